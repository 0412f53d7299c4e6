// Map tiles, by the small map's frame numbers: floors and water as flat ground, walls and doors as a line on
// one edge over transparency (a door with a gap), the party as an arrow pointing its way, and a flat colour
// with a faint edge for every other symbol.
#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

namespace {

constexpr Color kCellColours[] = {
    {64, 58, 52, 255},   {150, 140, 120, 255}, {60, 100, 170, 255}, {130, 90, 50, 255},  {200, 180, 90, 255},
    {70, 120, 60, 255},  {110, 110, 120, 255}, {170, 60, 50, 255},  {90, 70, 110, 255},  {200, 200, 190, 255},
    {40, 40, 44, 255},   {120, 150, 90, 255},  {160, 120, 80, 255}, {80, 150, 160, 255}, {180, 100, 140, 255},
    {230, 220, 160, 255},
};

constexpr int kOutdoorFloor = 2;
constexpr int kWater = 6;
constexpr int kIndoorFloor = 7;
constexpr int kFirstWall = 8;    // up, left, right, down
constexpr int kFirstDoor = 12;   // up, left, right, down
constexpr int kFirstParty = 16;  // up, left, right, down

constexpr Color kOutdoorColour{84, 118, 62, 255};
constexpr Color kIndoorColour{128, 118, 104, 255};
constexpr Color kWaterColour{46, 92, 170, 255};
constexpr Color kWallColour{236, 226, 204, 255};
constexpr Color kDoorColour{226, 160, 70, 255};
constexpr Color kPartyColour{255, 226, 80, 255};

void Ground(const KitCanvas& c, Color colour, uint32_t seed) {
    KitFill(c, 0, 0, c.width, c.height, colour);
    if (c.width < 6) return;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            if (KitNoise(x, y, seed) > 0.8f) KitPlot(c, x, y, KitTone(colour, -0.12f));
        }
    }
}

// A line along edge 0 up, 1 left, 2 right, 3 down; a door leaves a gap in its middle third.
void EdgeLine(const KitCanvas& c, int edge, Color colour, bool gap) {
    KitFill(c, 0, 0, c.width, c.height, BLANK);
    const bool across = edge == 0 || edge == 3;
    const int length = across ? c.width : c.height;
    const int thick = length >= 10 ? 2 : 1;
    const int gapStart = length / 3, gapEnd = length - length / 3;
    for (int i = 0; i < length; ++i) {
        if (gap && i >= gapStart && i < gapEnd) continue;
        for (int t = 0; t < thick; ++t) {
            switch (edge) {
                case 0: KitPlot(c, i, t, colour); break;
                case 1: KitPlot(c, t, i, colour); break;
                case 2: KitPlot(c, c.width - 1 - t, i, colour); break;
                default: KitPlot(c, i, c.height - 1 - t, colour); break;
            }
        }
    }
}

// An arrow pointing up (0), left (1), right (2) or down (3), outlined so that it reads on any floor.
void PartyArrow(const KitCanvas& c, int way) {
    KitFill(c, 0, 0, c.width, c.height, BLANK);
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    // The arrow pointing up, in parts of the tile; turned for the other ways.
    const Vector2 head[3] = {{0.5f, 0.0f}, {0.0f, 0.6f}, {1.0f, 0.6f}};
    const Vector2 shaft[4] = {{0.32f, 0.55f}, {0.68f, 0.55f}, {0.68f, 1.0f}, {0.32f, 1.0f}};
    auto turn = [&](Vector2 p) {
        switch (way) {
            case 1: return Vector2{p.y * w, (1.0f - p.x) * h};
            case 2: return Vector2{(1.0f - p.y) * w, p.x * h};
            case 3: return Vector2{p.x * w, (1.0f - p.y) * h};
            default: return Vector2{p.x * w, p.y * h};
        }
    };
    KitTriangle(c, turn(head[0]), turn(head[1]), turn(head[2]), kPartyColour);
    if (c.width < 6) return;
    KitTriangle(c, turn(shaft[0]), turn(shaft[1]), turn(shaft[2]), kPartyColour);
    KitTriangle(c, turn(shaft[0]), turn(shaft[2]), turn(shaft[3]), kPartyColour);
    KitOutlineShape(c, KitTone(kPartyColour, -0.7f));
}

}  // namespace

void DrawKitMapTile(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    const int i = f.index;
    if (i == kOutdoorFloor) return Ground(c, kOutdoorColour, 11);
    if (i == kIndoorFloor) return Ground(c, kIndoorColour, 13);
    if (i == kWater) return Ground(c, kWaterColour, 17);
    if (i >= kFirstWall && i < kFirstWall + 4) return EdgeLine(c, i - kFirstWall, kWallColour, false);
    if (i >= kFirstDoor && i < kFirstDoor + 4) return EdgeLine(c, i - kFirstDoor, kDoorColour, true);
    if (i >= kFirstParty && i < kFirstParty + 4) return PartyArrow(c, i - kFirstParty);
    const Color fill = kCellColours[i % static_cast<int>(sizeof kCellColours / sizeof kCellColours[0])];
    KitFill(c, 0, 0, c.width, c.height, fill);
    if (c.width >= 6) KitOutline(c, 0, 0, c.width, c.height, KitTone(fill, -0.3f));
}
