// Placeholder 2D view pictures: 420 x 261, transparent except a simple shape where the picture's slot stands
// in a view with one vanishing point at its centre. The slot is read from the entry name.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "kit.h"
#include "kit_paint.h"
#include "kit_texture.h"

namespace {

constexpr int kViewWidth = 420;
constexpr int kViewHeight = 261;
constexpr float kCentreX = 210.0f;
constexpr float kCentreY = 130.0f;
constexpr Color kLabelColor = {16, 16, 16, 255};

enum ViewShape : uint8_t {
    VIEW_WALL,          // a side or front face of a wall slot
    VIEW_PORTCULLIS,    // bars on a wall slot, raised by the frame number
    VIEW_WALL_FEATURE,  // a small box on a wall slot's face (levers, fountains)
    VIEW_DOOR,          // a door panel in the nearest front face, opening with the frame number
    VIEW_FLOOR_TILE,    // one floor position (water, grass)
    VIEW_OBJECT,        // a standing object at a floor position
    VIEW_CAMPFIRE,      // a low fire at a floor position whose flames change with the frame
    VIEW_BOX,           // a low container at a distance
    VIEW_PORTAL,        // a disc in front of the party
    VIEW_SNOW,          // scattered flakes
    VIEW_CEILING,
    VIEW_FLOOR,
    VIEW_SKY,
    VIEW_HORIZON,
    VIEW_CLOUD,
    VIEW_WATERFALL,
    VIEW_LAVA,
    VIEW_BOAT,
};

struct ViewRule {
    uint8_t archive;
    const char* pattern;
    uint8_t shape;
    uint8_t frames;  // frames side by side, each of the whole view size
};

const ViewRule kViewRules[] = {
    {PACK_ENV, "telepani-tele?.png", VIEW_PORTAL, 1},
    {PACK_ENV, "teleport1-front?.png", VIEW_PORTAL, 4},
    {PACK_ENV, "teleport1-*.png", VIEW_PORTAL, 1},
    {PACK_ENV, "snowani-snow?.png", VIEW_SNOW, 1},
    {PACK_ENV, "lavafloorani?.png", VIEW_LAVA, 1},
    {PACK_ENV, "chest?-*-?-c.png", VIEW_BOX, 1},
    {PACK_ENV, "bag?-*-?-c.png", VIEW_BOX, 1},
    {PACK_ENV, "water1-w?-*.png", VIEW_FLOOR_TILE, 1},
    {PACK_ENV, "grass1-floor-*.png", VIEW_FLOOR_TILE, 1},
    {PACK_ENV, "front-*.png", VIEW_OBJECT, 1},
    {PACK_ENV, "back-*.png", VIEW_OBJECT, 1},
    {PACK_ENV, "left-*.png", VIEW_OBJECT, 1},
    {PACK_ENV, "right-*.png", VIEW_OBJECT, 1},
    {PACK_ENV, "campani_*.png", VIEW_CAMPFIRE, 4},
    {PACK_ENV, "lvl1-door?.png", VIEW_DOOR, 1},
    {PACK_ENV, "city1-doorani?.png", VIEW_DOOR, 1},
    {PACK_ENV, "lever1-*.png", VIEW_WALL_FEATURE, 1},
    {PACK_ENV, "fountain?-*.png", VIEW_WALL_FEATURE, 1},
    {PACK_ENV2, "portcullis1-*.png", VIEW_PORTCULLIS, 1},
    {PACK_ENV2, "*.png", VIEW_WALL, 1},
    {PACK_MBASICS, "*-ceiling.png", VIEW_CEILING, 1},
    {PACK_MBASICS, "*horizon*.png", VIEW_HORIZON, 1},
    {PACK_MBASICS, "*-sky.png", VIEW_SKY, 1},
    {PACK_MBASICS, "*-sky3d.png", VIEW_SKY, 1},
    {PACK_MBASICS, "*-cloud*.png", VIEW_CLOUD, 1},
    {PACK_MBASICS, "*-floor.png", VIEW_FLOOR, 1},
    {PACK_MBASICS, "fallsani?.png", VIEW_WATERFALL, 1},
    {PACK_GUI, "viewport-boat-over.png", VIEW_BOAT, 1},
    {PACK_GUI, "viewport-boat.png", VIEW_BOAT, 1},
    {PACK_GUI, "snow[1-5].png", VIEW_SNOW, 1},
};

const ViewRule* FindViewRule(const PackEntry& entry) {
    for (const ViewRule& r : kViewRules) {
        if (r.archive == entry.archive && KitNameMatches(r.pattern, entry.name)) return &r;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Planes across the view: 0 the near edge of the party's cell, 1..4 the front faces at distances 1 to 4, 5 a
// far plane behind distance 4. The front faces are exactly as wide as the renderer shifts a classic centre
// picture (290, 184, 112, 70), so neighbouring faces meet; the party's plane is wider than the view.

constexpr int kPlaneCount = 6;
constexpr float kPlaneHalfWidth[kPlaneCount] = {260.0f, 145.0f, 92.0f, 56.0f, 35.0f, 22.0f};
constexpr float kWallRatio = 0.62f;  // half wall height per half cell width

// Half a cell's width at a plane; fractional planes lie on the straight line between two planes.
float HalfCell(float plane) {
    if (plane <= 0.0f) return kPlaneHalfWidth[0];
    if (plane >= kPlaneCount - 1) return kPlaneHalfWidth[kPlaneCount - 1];
    const int p = static_cast<int>(plane);
    const float t = plane - static_cast<float>(p);
    return kPlaneHalfWidth[p] + (kPlaneHalfWidth[p + 1] - kPlaneHalfWidth[p]) * t;
}
float HalfWall(float plane) { return HalfCell(plane) * kWallRatio; }
float ScreenX(float lateral, float plane) { return kCentreX + lateral * 2.0f * HalfCell(plane); }

// Sideways shift of a standing object's picture, by distance and lateral steps: where the renderer puts a
// shifted classic picture (its floor-object offsets).
constexpr float kObjectShift[5][4] = {
    {0, 290, 0, 0}, {0, 228, 0, 0}, {0, 149, 0, 0}, {0, 90, 149, 0}, {0, 58, 90, 149}};

// Where a slot or position stands: distance in cells and lateral offset (negative to the left).
struct ViewPlace {
    bool side;  // a side face (sideD-lN / sideD-rN) rather than a front face
    int distance;
    int lateral;
};

// "c", "l2" or "r1" into a lateral offset; false for anything else.
bool ParseLateral(const char* s, int* lateral) {
    if (s[0] == 'c') {
        *lateral = 0;
        return true;
    }
    if ((s[0] == 'l' || s[0] == 'r') && s[1] >= '0' && s[1] <= '9') {
        *lateral = (s[0] == 'l' ? -1 : 1) * (s[1] - '0');
        return true;
    }
    return false;
}

// A wall slot "sideD-xN" or "frontD-x" anywhere in the name.
bool ParseWallSlot(const char* name, ViewPlace* place) {
    for (const char* word : {"side", "front"}) {
        const char* p = std::strstr(name, word);
        if (!p) continue;
        p += std::strlen(word);
        if (p[0] < '0' || p[0] > '9' || p[1] != '-') continue;
        place->side = word[0] == 's';
        place->distance = p[0] - '0';
        return ParseLateral(p + 2, &place->lateral);
    }
    return false;
}

// A position "D-x" or "fD-x" at the end of the name (before ".png").
bool ParseTrailingPosition(const char* name, ViewPlace* place) {
    char base[PACK_NAME_SIZE];
    std::snprintf(base, sizeof base, "%s", name);
    char* dot = std::strrchr(base, '.');
    if (dot) *dot = '\0';
    char* dash = std::strrchr(base, '-');
    if (!dash || dash == base) return false;
    place->side = false;
    if (!ParseLateral(dash + 1, &place->lateral)) return false;
    const char digit = dash[-1];
    if (digit < '0' || digit > '9') return false;
    place->distance = digit - '0';
    return true;
}

// "campani_c1" stands one cell ahead; "campani_l0" beside the party.
bool ParseCampPlace(const char* name, ViewPlace* place) {
    const char* p = std::strchr(name, '_');
    if (!p || (p[1] != 'c' && p[1] != 'l' && p[1] != 'r') || p[2] < '0' || p[2] > '9') return false;
    place->side = false;
    place->distance = p[2] - '0';
    place->lateral = p[1] == 'c' ? 0 : (p[1] == 'l' ? -1 : 1);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Drawing

struct Canvas {
    Image* image;
    int originX;  // left edge of the frame being drawn
    bool textured = false;  // surfaces shaded by distance instead of flat boxes
    uint8_t surface = SURFACE_BRICK;
    float depth = 1.0f;  // distance of the shape in cells
};

// The colour of a shape's pixel at (u, v) of its face at the given distance.
Color SurfaceColour(const Canvas& c, bool border, Color edge, Color fill, float u, float v, float distance) {
    if (!c.textured) return border ? edge : fill;
    const Color texel = border ? KitTone(fill, -0.55f) : KitSurfaceTexel(c.surface, u, v, fill);
    return KitDistanceShade(texel, distance);
}

struct Bounds {
    int x0, y0, x1, y1;  // inclusive
};

void Grow(Bounds* b, int x, int y) {
    if (x < b->x0) b->x0 = x;
    if (y < b->y0) b->y0 = y;
    if (x > b->x1) b->x1 = x;
    if (y > b->y1) b->y1 = y;
}

void Plot(Canvas& c, int x, int y, Color color, Bounds* b) {
    if (x < 0 || y < 0 || x >= kViewWidth || y >= kViewHeight) return;
    ImageDrawPixel(c.image, c.originX + x, y, color);
    Grow(b, x, y);
}

// A filled box with a darker border, clipped to the view.
void Box(Canvas& c, int x, int y, int w, int h, Color fill, Bounds* b) {
    const Color edge = KitShade(fill, 0.45f);
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            const bool border = xx == x || yy == y || xx == x + w - 1 || yy == y + h - 1;
            const float u = (xx - x + 0.5f) / static_cast<float>(w), v = (yy - y + 0.5f) / static_cast<float>(h);
            Plot(c, xx, yy, SurfaceColour(c, border, edge, fill, u, v, c.depth), b);
        }
    }
}

// The face of a wall slot as columns from left to right with their top and bottom.
struct Face {
    float xa, topA, bottomA;  // one end
    float xb, topB, bottomB;  // the other end
};

Face SlotFace(const ViewPlace& p) {
    Face f;
    const float zNear = static_cast<float>(p.distance);
    if (p.side) {
        // The face between this cell and its neighbour towards the centre, from the near plane to the far one.
        const float zFar = static_cast<float>(p.distance + 1);
        const float u = p.lateral < 0 ? p.lateral + 0.5f : p.lateral - 0.5f;
        f.xa = ScreenX(u, zNear);
        f.topA = kCentreY - HalfWall(zNear);
        f.bottomA = kCentreY + HalfWall(zNear);
        f.xb = ScreenX(u, zFar);
        f.topB = kCentreY - HalfWall(zFar);
        f.bottomB = kCentreY + HalfWall(zFar);
    } else {
        f.xa = ScreenX(p.lateral - 0.5f, zNear);
        f.xb = ScreenX(p.lateral + 0.5f, zNear);
        f.topA = f.topB = kCentreY - HalfWall(zNear);
        f.bottomA = f.bottomB = kCentreY + HalfWall(zNear);
    }
    return f;
}

// Fills a face; with bars set only every sixth pair of columns and a top band are drawn, and the bottom is
// raised by lift (0 to 1) of the face's height.
void FillFace(Canvas& c, const Face& f, Color fill, bool bars, float lift, Bounds* b) {
    const Color edge = KitShade(fill, 0.45f);
    const float left = std::fmin(f.xa, f.xb), right = std::fmax(f.xa, f.xb);
    const int x0 = static_cast<int>(std::floor(left)), x1 = static_cast<int>(std::ceil(right)) - 1;
    for (int x = x0; x <= x1; ++x) {
        const float t = f.xb == f.xa ? 0.0f : (x + 0.5f - f.xa) / (f.xb - f.xa);
        const float top = f.topA + (f.topB - f.topA) * t;
        const float bottom = f.bottomA + (f.bottomB - f.bottomA) * t;
        const int y0 = static_cast<int>(std::lround(top));
        const int y1 = static_cast<int>(std::lround(bottom - lift * (bottom - top))) - 1;
        const bool barColumn = ((x - x0) % 6) < 2;
        // Side faces run from the near plane (t 0) to the far one.
        const float u = f.xb > f.xa ? t : 1.0f - t;
        const float distance = c.depth + (f.topA != f.topB ? (f.xb > f.xa ? u : 1.0f - u) : 0.0f);
        for (int y = y0; y <= y1; ++y) {
            const bool border = x == x0 || x == x1 || y == y0 || y == y1;
            if (bars && !barColumn && !border && y > y0 + 3) continue;
            const float v = bottom > top ? (y + 0.5f - top) / (bottom - top) : 0.0f;
            Plot(c, x, y, SurfaceColour(c, border, edge, fill, u, v, distance), b);
        }
    }
}

// One floor position: the cell's floor between its near and far planes, row by row.
void FillFloorTile(Canvas& c, const ViewPlace& p, Color fill, Bounds* b) {
    const Color edge = KitShade(fill, 0.45f);
    const float zNear = static_cast<float>(p.distance), zFar = static_cast<float>(p.distance + 1);
    const float yFar = kCentreY + HalfWall(zFar), yNear = kCentreY + HalfWall(zNear);
    const int yTop = static_cast<int>(std::lround(yFar));
    const int yBottom = static_cast<int>(std::lround(yNear)) - 1;
    for (int y = yTop; y <= yBottom; ++y) {
        // The tile's edges are straight lines from the far plane's corners to the near plane's.
        const float z = zFar - (y + 0.5f - yFar) / (yNear - yFar);
        const int x0 = static_cast<int>(std::lround(ScreenX(p.lateral - 0.5f, z)));
        const int x1 = static_cast<int>(std::lround(ScreenX(p.lateral + 0.5f, z))) - 1;
        for (int x = x0; x <= x1; ++x) {
            const bool border = x == x0 || x == x1 || y == yTop || y == yBottom;
            const float u = x1 > x0 ? (x - x0 + 0.5f) / static_cast<float>(x1 - x0 + 1) : 0.5f;
            Plot(c, x, y, SurfaceColour(c, border, edge, fill, u, zFar - z, z), b);
        }
    }
}

// Where a box standing on the floor of a place is drawn: centred on its row's floor, shifted sideways as the
// renderer shifts an object picture.
struct Standing {
    float cx, bottom, w, h;
};

Standing StandingPlace(const ViewPlace& p, float width, float height) {
    const float z = p.distance == 0 ? 1.0f : p.distance + 0.5f;
    const int steps = p.lateral < 0 ? -p.lateral : p.lateral;
    const float shift = p.distance >= 0 && p.distance <= 4 && steps <= 3 ? kObjectShift[p.distance][steps] : 0.0f;
    return Standing{kCentreX + (p.lateral < 0 ? -shift : shift), kCentreY + HalfWall(z),
                    2.0f * HalfCell(z) * width, 2.0f * HalfWall(z) * height};
}

// A box standing on the floor at the middle of a cell; width and height in parts of the cell. A lid raised
// above it when lid is set.
void StandingBox(Canvas& c, const ViewPlace& p, float width, float height, Color fill, Bounds* b,
                 bool lid = false) {
    const Standing s = StandingPlace(p, width, height);
    const float w = s.w, h = s.h, bottom = s.bottom;
    float cx = s.cx;
    // Beside the party the place lies outside the view; a strip at the edge still shows.
    if (cx + w / 2 < 30.0f) cx = 30.0f - w / 2;
    if (cx - w / 2 > kViewWidth - 30.0f) cx = kViewWidth - 30.0f + w / 2;
    Box(c, static_cast<int>(std::lround(cx - w / 2)), static_cast<int>(std::lround(bottom - h)),
        static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)), fill, b);
    if (lid) {
        const float lidHeight = std::fmax(h * 0.25f, 2.0f);
        Box(c, static_cast<int>(std::lround(cx - w / 2)), static_cast<int>(std::lround(bottom - h - 2 * lidHeight)),
            static_cast<int>(std::lround(w)), static_cast<int>(std::lround(lidHeight)), KitShade(fill, 0.7f), b);
    }
}

// An open chest or bag: its view code ("of", "s2o", "ob" ...) ends in or starts after an "o".
bool IsOpenContainer(const char* name) {
    const char* dash = std::strchr(name, '-');
    if (!dash) return false;
    const char* code = dash + 1;
    const char* end = std::strchr(code, '-');
    if (!end || end == code) return false;
    return code[0] == 'o' || end[-1] == 'o';
}

// A portal's disc stands on the floor of its distance and shrinks with it.
void PortalDisc(Canvas& c, int distance, int frame, Color fill, Bounds* b);

void Band(Canvas& c, int y0, int y1, Color fill, Bounds* b) { Box(c, -1, y0, kViewWidth + 2, y1 - y0 + 1, fill, b); }

// Deterministic scattered flakes; the frame number moves them down.
void Flakes(Canvas& c, int frame, Color fill, Bounds* b) {
    uint32_t seed = 12345u;
    for (int i = 0; i < 70; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % kViewWidth);
        seed = seed * 1103515245u + 12345u;
        const int y = static_cast<int>(((seed >> 8) + static_cast<uint32_t>(frame) * 9u) % kViewHeight);
        Box(c, x, y, 3, 3, fill, b);
    }
}

void Disc(Canvas& c, int cx, int cy, int radius, Color fill, Bounds* b) {
    const Color edge = KitShade(fill, 0.45f);
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            const int d = x * x + y * y;
            if (d > radius * radius) continue;
            Plot(c, cx + x, cy + y, d > (radius - 1) * (radius - 1) ? edge : fill, b);
        }
    }
}

void PortalDisc(Canvas& c, int distance, int frame, Color fill, Bounds* b) {
    const int d = distance < 1 ? 1 : (distance > 4 ? 4 : distance);
    const float z = d + 0.5f;
    const int radius = static_cast<int>(std::lround(HalfCell(z) * (0.45f + 0.03f * frame)));
    const int bottom = static_cast<int>(std::lround(kCentreY + HalfWall(z)));
    Disc(c, static_cast<int>(kCentreX), bottom - radius, radius, fill, b);
}

// The rows of the far plane's wall: backdrops reach it.
int FarPlaneTop() { return static_cast<int>(std::lround(kCentreY - HalfWall(kPlaneCount - 1))); }
int FarPlaneBottom() { return static_cast<int>(std::lround(kCentreY + HalfWall(kPlaneCount - 1))); }

// A fountain's animation frame: 1 or 2 for "...-f1.png" / "...-f2.png", else 0 (the still picture).
int FountainFrame(const char* name) {
    if (std::strncmp(name, "fountain", 8) != 0) return 0;
    if (std::strstr(name, "-f1.png")) return 1;
    if (std::strstr(name, "-f2.png")) return 2;
    return 0;
}

// Light drops down the middle of a fountain's box; the frame moves them half a step, so the stream runs.
void StreamDrops(Canvas& c, float cx, float cy, float w, float h, int frame, Color fill, Bounds* b) {
    const Color water = KitShade(fill, 1.8f);
    const int dropW = std::max(1, static_cast<int>(w / 6));
    const int dropH = std::max(1, static_cast<int>(h / 8));
    const int top = static_cast<int>(cy - h / 2);
    for (int y = top + (frame - 1) * dropH; y + dropH <= static_cast<int>(cy + h / 2); y += 2 * dropH) {
        Box(c, static_cast<int>(cx) - dropW / 2, y, dropW, dropH, water, b);
    }
}

// Draws the rule's shape; false when the name does not give the place the shape needs.
bool DrawShape(Canvas& c, const ViewRule& rule, const char* name, int frame, Color fill, Bounds* b) {
    ViewPlace place{false, 1, 0};
    const int number = KitTrailingNumber(name);
    (void)(ParseWallSlot(name, &place) || ParseTrailingPosition(name, &place) || ParseCampPlace(name, &place));
    c.depth = static_cast<float>(place.distance);
    place = ViewPlace{false, 1, 0};
    switch (rule.shape) {
        case VIEW_WALL:
            if (!ParseWallSlot(name, &place)) return false;
            FillFace(c, SlotFace(place), fill, false, 0.0f, b);
            break;
        case VIEW_PORTCULLIS:
            if (!ParseWallSlot(name, &place)) return false;
            FillFace(c, SlotFace(place), fill, true, number * 0.22f, b);
            break;
        case VIEW_WALL_FEATURE: {
            if (!ParseWallSlot(name, &place)) return false;
            const Face f = SlotFace(place);
            // Centred on the part of the face inside the view: far side faces are cut by its edge.
            const float left = std::fmax(std::fmin(f.xa, f.xb), 0.0f);
            const float right = std::fmin(std::fmax(f.xa, f.xb), static_cast<float>(kViewWidth));
            const float cx = (left + right) / 2, cy = (f.topA + f.bottomA + f.topB + f.bottomB) / 4;
            const float w = std::fmax(std::fabs(f.xb - f.xa) / 3, 4.0f), h = (f.bottomA - f.topA) / 4;
            Box(c, static_cast<int>(cx - w / 2), static_cast<int>(cy - h / 2), static_cast<int>(w),
                static_cast<int>(h), fill, b);
            const int stream = FountainFrame(name);
            if (stream > 0) StreamDrops(c, cx, cy, w, h, stream, fill, b);
            break;
        }
        case VIEW_DOOR: {
            const Face f = SlotFace(ViewPlace{false, 1, 0});
            Face door = f;
            const float inset = (f.xb - f.xa) * 0.2f;
            door.xa += inset;
            door.xb -= inset;
            door.topA = door.topB = f.topA + (f.bottomA - f.topA) * 0.2f;
            FillFace(c, door, fill, false, (number > 0 ? number - 1 : 0) * 0.18f, b);
            break;
        }
        case VIEW_FLOOR_TILE:
            if (!ParseTrailingPosition(name, &place)) return false;
            FillFloorTile(c, place, fill, b);
            break;
        case VIEW_OBJECT:
            if (!ParseTrailingPosition(name, &place) && !ParseCampPlace(name, &place)) return false;
            StandingBox(c, place, 0.35f, 0.4f, fill, b);
            break;
        case VIEW_CAMPFIRE: {
            if (!ParseCampPlace(name, &place)) return false;
            constexpr float kFlameHeights[] = {0.30f, 0.42f, 0.36f, 0.48f};
            StandingBox(c, place, 0.35f, kFlameHeights[frame % 4], fill, b);
            break;
        }
        case VIEW_BOX:
            if (!ParseTrailingPosition(name, &place)) return false;
            StandingBox(c, place, 0.4f, 0.22f, fill, b, IsOpenContainer(name));
            break;
        case VIEW_PORTAL: {
            const char* front = std::strstr(name, "-front");
            PortalDisc(c, front ? number : 1, frame, fill, b);
            break;
        }
        case VIEW_SNOW: Flakes(c, number, fill, b); break;
        case VIEW_CEILING: Band(c, 0, FarPlaneTop(), fill, b); break;
        case VIEW_FLOOR:
            Band(c, FarPlaneBottom(), kViewHeight - 1, fill, b);
            // A patch off to one side: the step toggle's mirroring shows.
            Box(c, 40, FarPlaneBottom() + 40, 90, 30, KitShade(fill, 0.75f), b);
            break;
        case VIEW_SKY:
            Band(c, 0, 130, fill, b);
            // The 3D sky takes the colour of the lowest opaque centre pixel: no border along the bottom.
            for (int x = 0; x < kViewWidth; ++x) Plot(c, x, 130, fill, b);
            break;
        case VIEW_HORIZON: Band(c, 105, 155, fill, b); break;
        case VIEW_CLOUD: Box(c, (number * 53) % 360, 8 + (number * 17) % 90, 60, 18, fill, b); break;
        case VIEW_WATERFALL: Box(c, 180, 40 + number * 6, 60, 170, fill, b); break;
        case VIEW_LAVA: Band(c, 175 + number * 4, kViewHeight - 1, fill, b); break;
        case VIEW_BOAT: Box(c, 110, 205, 200, 56, fill, b); break;
    }
    return true;
}

// The surface a view shape is drawn with: walls by their set's name, the rest by their shape.
uint8_t ShapeSurface(const ViewRule& rule, const char* name) {
    switch (rule.shape) {
        case VIEW_DOOR: case VIEW_PORTCULLIS: return SURFACE_DOOR;
        case VIEW_FLOOR_TILE: return std::strncmp(name, "water", 5) == 0 ? SURFACE_WATER : SURFACE_GRASS;
        case VIEW_CEILING: return SURFACE_BEAMS;
        case VIEW_FLOOR: return SURFACE_FLAGSTONE;
        case VIEW_WATERFALL: case VIEW_LAVA: return SURFACE_WATER;
        case VIEW_BOX: case VIEW_BOAT: return SURFACE_PLANKS;
        case VIEW_CAMPFIRE: return SURFACE_ROUGH;
        case VIEW_OBJECT: case VIEW_WALL_FEATURE: return KitSurfaceOfName(name);
        case VIEW_WALL: return KitSurfaceOfName(name);
        default: return SURFACE_ROUGH;
    }
}

// A colour of the surface's own material, tinted a little by the set so that sets stay apart.
Color SurfaceBase(const ViewRule& rule, const char* name, const char* group) {
    const uint8_t surface = ShapeSurface(rule, name);
    Color base = KitSurfaceColour(surface);
    if (rule.shape == VIEW_LAVA) base = Color{220, 90, 30, 255};
    if (rule.shape == VIEW_CAMPFIRE) base = Color{240, 130, 40, 255};
    if (rule.shape == VIEW_PORTAL) base = Color{150, 110, 230, 255};
    if (rule.shape == VIEW_SNOW) base = Color{240, 244, 250, 255};
    if (rule.shape == VIEW_SKY || rule.shape == VIEW_CLOUD || rule.shape == VIEW_HORIZON) return KitGroupColor(group);
    return KitMix(base, KitGroupColor(group), 0.2f);
}

bool ClaimsViewPicture(const PackEntry& entry) { return FindViewRule(entry) != nullptr; }

bool MakeViewPicture(const PackEntry& entry, const char* path) {
    const ViewRule* rule = FindViewRule(entry);
    if (!rule) return false;
    char label[PACK_NAME_SIZE];
    FormatKitLabel(label, sizeof label, entry.name);
    // Pictures of one set share a colour: the name up to its slot or position.
    char group[PACK_NAME_SIZE];
    std::snprintf(group, sizeof group, "%s", label);
    for (const char* word : {"side", "front"}) {
        char* cut = std::strstr(group, word);
        if (cut && cut != group) *cut = '\0';
    }
    const Color fill = AreKitLabelsOn() ? KitGroupColor(group) : SurfaceBase(*rule, entry.name, group);

    Image image = GenImageColor(kViewWidth * rule->frames, kViewHeight, BLANK);
    for (int frame = 0; frame < rule->frames; ++frame) {
        Canvas canvas{&image, frame * kViewWidth};
        // Skies, horizons and clouds stay flat: the 3D sky takes its colour from the 2D sky's lowest row.
        canvas.textured = !AreKitLabelsOn() && rule->shape != VIEW_SKY && rule->shape != VIEW_HORIZON &&
                          rule->shape != VIEW_CLOUD;
        canvas.surface = ShapeSurface(*rule, entry.name);
        Bounds b{kViewWidth, kViewHeight, -1, -1};
        if (!DrawShape(canvas, *rule, entry.name, frame, fill, &b)) {
            UnloadImage(image);
            return false;
        }
        if (AreKitLabelsOn() && b.x1 >= b.x0) {
            const int x = canvas.originX + b.x0, w = b.x1 - b.x0 + 1, h = b.y1 - b.y0 + 1;
            if (!DrawKitLabelCentred(&image, label, x, b.y0, w, h, kLabelColor)) {
                char number[8];
                std::snprintf(number, sizeof number, "%d", KitTrailingNumber(entry.name));
                DrawKitLabelCentred(&image, number, x, b.y0, w, h, kLabelColor);
            }
        }
    }
    const bool ok = ExportKitImage(image, path);
    UnloadImage(image);
    return ok;
}

}  // namespace

extern const KitGenerator kViewPictureGenerator = {"view pictures", ClaimsViewPicture, MakeViewPicture, nullptr};
