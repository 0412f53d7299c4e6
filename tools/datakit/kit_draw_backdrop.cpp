// Backdrops: whole-screen and whole-view scenes (a night sky over hills with a keep, a lit room, a camp) and
// the stone band along the main menu's bottom that carries the maker's notice.
#include <cmath>
#include <cstring>

#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

namespace {

constexpr Color kSkyTop{14, 18, 40, 255};
constexpr Color kSkyLow{70, 52, 88, 255};
// The far hills are lighter than the near ones, which keeps the two ridges apart where they
// overlap.
constexpr Color kHillFar{36, 34, 58, 255};
constexpr Color kHillNear{22, 24, 34, 255};
constexpr Color kWindowLight{250, 200, 110, 255};

// Paints rows 0 to bottom - 1 as a gradient, then stars, then the moon, which has to come last to
// cover the stars behind it.
void Sky(const KitCanvas& c, int bottom, uint32_t seed) {
    for (int y = 0; y < bottom; ++y) {
        const Color row = KitMix(kSkyTop, kSkyLow, static_cast<float>(y) / static_cast<float>(bottom));
        KitFill(c, 0, y, c.width, 1, row);
    }
    // One star per 900 pixels of sky: 640 x 360 gets 256. The second KitHash argument keeps the
    // draws for x, y and brightness apart, and the y range holds stars to the upper two thirds.
    for (int i = 0; i < c.width * bottom / 900; ++i) {
        const int x = static_cast<int>(KitHash(i, 1, seed) % static_cast<uint32_t>(c.width));
        const int y = static_cast<int>(KitHash(i, 2, seed) % static_cast<uint32_t>(bottom * 2 / 3 + 1));
        KitPlot(c, x, y, KitHash(i, 3, seed) % 4 == 0 ? Color{255, 250, 220, 255} : Color{170, 170, 200, 255});
    }
    KitDisc(c, c.width * 0.16f, bottom * 0.22f, 11.0f, Color{236, 232, 210, 255});
    // A second disc in the sky's colour at 22% of its height, shifted right and up, bites into the
    // first and leaves a crescent.
    KitDisc(c, c.width * 0.16f + 5, bottom * 0.22f - 3, 10.0f, KitMix(kSkyTop, kSkyLow, 0.22f));
}

// A ridge line of rolling hills from y0 to the bottom.
void Hills(const KitCanvas& c, int y0, int bottom, float amplitude, float period, Color colour, uint32_t seed) {
    const float phase = static_cast<float>(seed % 100);
    for (int x = 0; x < c.width; ++x) {
        // The second, shorter wave adds a third of the amplitude, so the ridge strays at most 4/3
        // of it from y0: 18 whole rows for 14. Callers keep y0 further than that above bottom, or
        // the column height would turn negative. One full wave is about 6.3 times period pixels
        // long.
        const float wave = std::sin((x + phase) / period) * amplitude + std::sin((x + phase * 3) / (period / 2.7f)) * amplitude / 3;
        const int top = y0 + static_cast<int>(wave);
        KitFill(c, x, top, 1, bottom - top, colour);
    }
}

// A keep with two towers and lit windows.
void Keep(const KitCanvas& c, int x, int ground, int scale) {
    // All sizes are multiples of scale, measured from the main block's left edge x and the ground
    // row. With the towers the keep spans x - 3 to x + 17 units and is 16 high, so scale 3 gives
    // 60 x 48 pixels.
    const Color wall = KitTone(kHillNear, -0.2f);
    KitFill(c, x, ground - 9 * scale, 14 * scale, 9 * scale, wall);
    KitFill(c, x - 3 * scale, ground - 15 * scale, 5 * scale, 15 * scale, wall);
    KitFill(c, x + 12 * scale, ground - 13 * scale, 5 * scale, 13 * scale, wall);
    // Three merlons one unit wide with one-unit gaps fill the five-unit top of each tower exactly.
    for (int k = 0; k < 3; ++k) {
        KitFill(c, x - 3 * scale + k * 2 * scale, ground - 16 * scale, scale, scale, wall);
        KitFill(c, x + 12 * scale + k * 2 * scale, ground - 14 * scale, scale, scale, wall);
    }
    KitFill(c, x - 1 * scale, ground - 12 * scale, scale, scale * 2, kWindowLight);
    KitFill(c, x + 14 * scale, ground - 10 * scale, scale, scale * 2, kWindowLight);
    KitFill(c, x + 6 * scale, ground - 4 * scale, 2 * scale, 4 * scale, KitTone(kWindowLight, -0.3f));
}

void Trees(const KitCanvas& c, int ground, uint32_t seed) {
    // One tree per 24 pixels of width, 18 to 39 pixels tall and two thirds as wide at the foot. A
    // canvas narrower than 24 gets none, which also keeps a zero width out of the modulo.
    for (int i = 0; i < c.width / 24; ++i) {
        const float x = static_cast<float>(KitHash(i, 9, seed) % static_cast<uint32_t>(c.width));
        const float h = 18.0f + static_cast<float>(KitHash(i, 10, seed) % 22);
        KitTriangle(c, Vector2{x, ground - h}, Vector2{x - h / 3, static_cast<float>(ground)},
                    Vector2{x + h / 3, static_cast<float>(ground)}, Color{16, 26, 22, 255});
    }
}

// A stone band along the bottom rows whose body carries the text the screen draws there.
void Band(const KitFrame& f, int top) {
    const KitCanvas& c = f.canvas;
    const Color body = ChooseKitBodyColour(f.name, kKitParchment);
    KitFill(c, 0, top, c.width, 1, KitTone(kKitStone, -0.5f));
    KitFill(c, 0, top + 1, c.width, 1, kKitGold);
    // The two rule lines take the first two rows, so the menu's 16-row band leaves 14 for the
    // body.
    KitTexturedBody(c, 0, top + 2, c.width, c.height - top - 2, body, 11);
}

void Room(const KitCanvas& c, uint32_t seed) {
    const Color wall = KitTone(kKitStone, -0.35f);
    KitFill(c, 0, 0, c.width, c.height, wall);
    for (int y = 0; y < c.height * 3 / 4; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const int row = y / 14;
            // Bricks are 28 x 14, with odd courses shifted by half a brick: upright joints fall at
            // x = 0, 28 in course 0 and at 14, 42 in course 1.
            if (y % 14 == 0 || (x + (row % 2) * 14) % 28 == 0) KitPlot(c, x, y, KitTone(wall, -0.3f));
        }
    }
    // The extra row makes up for both divisions rounding down: at height 482 the floor starts at
    // 361 and 120 rows would end one short.
    KitFill(c, 0, c.height * 3 / 4, c.width, c.height / 4 + 1, KitTone(kKitWood, -0.2f));
    // A window with the night outside.
    const int wx = c.width * 2 / 3, wy = c.height / 6;
    KitFill(c, wx, wy, 60, 80, kSkyTop);
    KitOutline(c, wx - 1, wy - 1, 62, 82, KitTone(kKitWood, 0.1f));
    KitFill(c, wx + 29, wy, 2, 80, KitTone(kKitWood, 0.1f));
    KitDisc(c, wx + 15.0f, wy + 18.0f, 6.0f, Color{236, 232, 210, 255});
    (void)seed;
}

// The fire pit of the camp pictures.
Vector2 FirePit(const KitCanvas& c) { return Vector2{c.width / 2.0f, c.height * 0.82f}; }

// One frame of the camp fire: clear but for the flames over the pit, their height by the frame number.
void CampFire(const KitCanvas& c, int frame) {
    // Camp places its painted fire with the same FirePit, so on canvases of equal size the flames
    // line up with that picture.
    const Vector2 pit = FirePit(c);
    // Frames 0 to 4 give 0, 2, 4, 1, 3 and then repeat, so the outer flame's height jumps through
    // 36, 40, 44, 38, 42 instead of growing steadily.
    const float flicker = static_cast<float>((frame * 7) % 5);
    KitTriangle(c, Vector2{pit.x - 15, pit.y}, Vector2{pit.x + 15, pit.y}, Vector2{pit.x - 2 + flicker, pit.y - 36 - flicker * 2},
                Color{240, 110, 30, 255});
    // The inner flame leans the opposite way to the outer one as flicker grows, and is drawn
    // second to lie on top.
    KitTriangle(c, Vector2{pit.x - 8, pit.y}, Vector2{pit.x + 8, pit.y}, Vector2{pit.x + 2 - flicker, pit.y - 22 - flicker},
                Color{255, 220, 90, 255});
}

void Camp(const KitCanvas& c, uint32_t seed) {
    const int ground = c.height * 2 / 3;
    Sky(c, ground, seed);
    Hills(c, ground - 20, ground, 8.0f, 50.0f, kHillFar, seed);
    // The ground starts exactly where the sky and the hills end; the trees come afterwards because
    // they stand on that line.
    KitFill(c, 0, ground, c.width, c.height - ground, Color{24, 30, 22, 255});
    Trees(c, ground, seed);
    const float fx = FirePit(c).x, fy = FirePit(c).y;
    // The glow goes down before the flames, and the log last, so that it crosses their foot.
    KitEllipse(c, fx, fy, 70, 22, Color{120, 70, 30, 90});
    KitTriangle(c, Vector2{fx - 14, fy}, Vector2{fx + 14, fy}, Vector2{fx, fy - 34}, Color{240, 120, 30, 255});
    KitTriangle(c, Vector2{fx - 7, fy}, Vector2{fx + 7, fy}, Vector2{fx, fy - 20}, Color{255, 220, 90, 255});
    KitLine(c, fx - 18, fy + 2, fx + 18, fy - 2, 3.0f, KitTone(kKitWood, -0.2f));
}

void Grave(const KitCanvas& c, uint32_t seed) {
    const int ground = c.height * 3 / 4;
    for (int y = 0; y < ground; ++y) {
        KitFill(c, 0, y, c.width, 1, KitMix(Color{10, 6, 8, 255}, Color{70, 16, 16, 255}, y / static_cast<float>(ground)));
    }
    KitFill(c, 0, ground, c.width, c.height - ground, Color{18, 14, 14, 255});
    const float cx = c.width / 2.0f;
    KitFill(c, static_cast<int>(cx - 30), ground - 70, 60, 70, kKitStone);
    // A disc as wide as the slab, centred on its top edge, rounds the stone off at 100 pixels
    // above the ground.
    KitDisc(c, cx, ground - 70.0f, 30.0f, kKitStone);
    KitFill(c, static_cast<int>(cx - 3), ground - 80, 6, 40, KitTone(kKitStone, -0.4f));
    KitFill(c, static_cast<int>(cx - 14), ground - 68, 28, 6, KitTone(kKitStone, -0.4f));
    (void)seed;
}

}  // namespace

// Picks the scene by name prefix or material; whatever matches none of the tests gets the night
// view with the keep. The seed comes from the name alone, so a redrawn picture keeps its stars and
// trees.
void DrawKitBackdrop(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    const uint32_t seed = KitTextSeed(f.name);
    // This test has to come before the "camp-" one, which would also match these names.
    if (std::strncmp(f.name, "camp-fire", 9) == 0) {
        // Just one character is read as the frame number, so a digit must follow the prefix
        // directly: "camp-fire3.png" is frame 3.
        CampFire(c, f.name[9] - '0');
        return;
    }
    if (std::strncmp(f.name, "camp-", 5) == 0) {
        Camp(c, seed);
        return;
    }
    if (std::strncmp(f.name, "gameover", 8) == 0) {
        Grave(c, seed);
        return;
    }
    if (std::strncmp(f.name, "intro-", 6) == 0 || f.param == MAT_WOOD) {
        Room(c, seed);
        return;
    }
    const bool menu = std::strcmp(f.name, "mmenu.png") == 0;
    // The menu scene stops 16 rows early to leave room for the band: at height 480 bottom is 464
    // and ground 348.
    const int bottom = menu ? c.height - 16 : c.height;
    const int ground = bottom * 3 / 4;
    // The far ridge dips no lower than ground - 12, so a sky reaching ground + 20 leaves no gap
    // above the hills.
    Sky(c, ground + 20, seed);
    Hills(c, ground - 30, bottom, 14.0f, 70.0f, kHillFar, seed);
    // Drawn after the far hills, whose lowest ridge row is ground - 12, so the keep's foot at
    // ground - 10 does not float above them.
    Keep(c, c.width * 3 / 4, ground - 10, 3);
    Hills(c, ground, bottom, 8.0f, 40.0f, kHillNear, seed + 1);
    Trees(c, ground + 6, seed);
    if (menu) Band(f, bottom);
}
