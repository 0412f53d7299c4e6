// The Mapping pages' built-in map: its grid and doors, the path search, the zooming view and the timing
// helpers the scripted illustrations share.
#include "journal/demo_map.h"

#include <algorithm>

#include "assets/gfx_registry.h"
#include "ui/pad_glyphs.h"
#include "ui/text_draw.h"

namespace {

// Answers questions about one fixed map and draws it at three zoom steps. The character grid and
// the door list serve the floor and door lookups, which the path search and the drawing build on.
// A DemoMapView must be filled by one of the init functions first, because drawing and both
// conversions between cells and pixels depend on its origin, first cell and cell size. The cursor,
// fade and alpha helpers at the end work from their arguments alone.
constexpr const char* kRows[kDemoMapHeight] = {
    "                        ",  // 0
    " ......      ......     ",  // 1
    " ......      ...c..     ",  // 2
    " ..................     ",  // 3
    " ......      ......     ",  // 4
    "    .           .       ",  // 5
    "    .           .       ",  // 6
    "    .....   .......     ",  // 7
    "        .   ...o...  ...",  // 8
    "  .................  ...",  // 9
    "  ...   .   .......  ...",  // 10
    "  ...   .       .    ...",  // 11
    "        ..............  ",  // 12
    "                        ",  // 13
};

struct Door {
    int x, y, side;
};
// Each door is listed once, from one of the two cells it joins; IsDemoMapDoor also recognises it
// from the other.
constexpr Door kDoors[kDemoMapDoorCount] = {
    {6, 3, 1}, {13, 3, 3}, {4, 4, 2}, {16, 4, 2}, {12, 9, 3}, {4, 9, 1}, {21, 11, 2},
};

constexpr float kZoomScale[3] = {1.0f, 0.5f, 0.25f};
constexpr Color kPaperFill{226, 201, 150, 255};
constexpr Color kOutline{70, 46, 24, 255};

}  // namespace

// Cells outside the grid read as blank, so callers may probe the neighbours of an edge cell
// without a range check.
char GetDemoMapCell(int x, int y) {
    if (x < 0 || x >= kDemoMapWidth || y < 0 || y >= kDemoMapHeight) return ' ';
    return kRows[y][x];
}

bool IsDemoMapFloor(int x, int y) { return GetDemoMapCell(x, y) != ' '; }

bool IsDemoMapDoor(int x, int y, int side) {
    for (const Door& d : kDoors) {
        if (d.x == x && d.y == y && d.side == side) return true;
        // The second test looks from the neighbouring cell, where the side is the opposite one: a
        // door listed with side 1 answers to side 3 there, and one listed with side 3 to (3 + 2) %
        // 4 = 1.
        if (d.x + kDemoStepX[d.side] == x && d.y + kDemoStepY[d.side] == y && (d.side + 2) % 4 == side) return true;
    }
    return false;
}

// A breadth-first search over floor cells, moving in four directions; doors do not block it. The
// result holds both end cells in walking order. It returns 0 when the ends are the same, the
// target is not floor, the start is off the grid or no route exists.
int FindDemoMapPath(int fromX, int fromY, int toX, int toY, DemoMapPoint (&path)[kDemoMapPathMax]) {
    if (!IsDemoMapFloor(toX, toY) || (fromX == toX && fromY == toY)) return 0;
    if (fromX < 0 || fromX >= kDemoMapWidth || fromY < 0 || fromY >= kDemoMapHeight) return 0;
    constexpr int kCells = kDemoMapWidth * kDemoMapHeight;
    int16_t parent[kCells];
    int16_t queue[kCells];
    // The parent table also marks visited cells: -1 means not reached yet.
    std::fill(parent, parent + kCells, static_cast<int16_t>(-1));
    const int start = fromY * kDemoMapWidth + fromX;
    const int target = toY * kDemoMapWidth + toX;
    // The start is its own parent, so it counts as visited and is not queued again.
    parent[start] = static_cast<int16_t>(start);
    int head = 0, tail = 0;
    queue[tail++] = static_cast<int16_t>(start);
    // Cells are reached in order of distance, so the search can stop as soon as the target has a
    // parent: that route is already a shortest one.
    while (head < tail && parent[target] < 0) {
        const int cell = queue[head++];
        const int cx = cell % kDemoMapWidth, cy = cell / kDemoMapWidth;
        for (int side = 0; side < 4; ++side) {
            const int nx = cx + kDemoStepX[side], ny = cy + kDemoStepY[side];
            if (!IsDemoMapFloor(nx, ny)) continue;
            const int next = ny * kDemoMapWidth + nx;
            if (parent[next] >= 0) continue;
            parent[next] = static_cast<int16_t>(cell);
            // A cell is queued only when it gets its parent, so at most once, and a queue of
            // kCells entries cannot overflow.
            queue[tail++] = static_cast<int16_t>(next);
        }
    }
    if (parent[target] < 0) return 0;
    int count = 0;
    int cell = target;
    // The parents lead from the target back to the start, hence the reversal afterwards. A route
    // longer than kDemoMapPathMax keeps the cells nearest the target and loses its beginning.
    while (count < kDemoMapPathMax) {
        path[count++] = DemoMapPoint{cell % kDemoMapWidth, cell / kDemoMapWidth};
        if (cell == start) break;
        cell = parent[cell];
    }
    std::reverse(path, path + count);
    return count;
}

void InitDemoMapViewWith(DemoMapView* view, int32_t x, int32_t y, int32_t width, int32_t height, int centreX,
                         int centreY, int zoom, const SpriteImage* bigSheet, const SpriteImage* sheet50,
                         const SpriteImage* sheet25) {
    DemoMapView v{};
    v.x = x;
    v.y = y;
    v.width = width;
    v.height = height;
    v.zoom = std::clamp(zoom, 0, 2);
    // The smaller zooms prefer their own sheets, with cells of 10 and 5 pixels. If one is missing,
    // the big sheet is scaled instead and the cells become 9.5 or 4.75 pixels, so other code must
    // read cellSize and not assume it from the zoom.
    if (v.zoom == 1 && sheet50) {
        v.sheet = sheet50;
        v.scale = 1.0f;
        v.cellSize = 10.0f;
    } else if (v.zoom == 2 && sheet25) {
        v.sheet = sheet25;
        v.scale = 1.0f;
        v.cellSize = 5.0f;
    } else {
        v.sheet = bigSheet;
        v.scale = kZoomScale[v.zoom];
        v.cellSize = 19.0f * v.scale;
    }
    // Only whole cells are shown and the leftover is split evenly: a width of 200 at 19 pixels a
    // cell gives 10 columns and a margin of (200 - 190) / 2 = 5. With centreX 12 those columns are
    // 7 to 16.
    v.columns = std::max(0, static_cast<int32_t>(static_cast<float>(width) / v.cellSize));
    v.rows = std::max(0, static_cast<int32_t>(static_cast<float>(height) / v.cellSize));
    v.firstX = centreX - v.columns / 2;
    v.firstY = centreY - v.rows / 2;
    v.originX = x + static_cast<int32_t>((static_cast<float>(width) - static_cast<float>(v.columns) * v.cellSize) / 2);
    v.originY = y + static_cast<int32_t>((static_cast<float>(height) - static_cast<float>(v.rows) * v.cellSize) / 2);
    *view = v;
}

void InitDemoMapView(DemoMapView* view, int32_t x, int32_t y, int32_t width, int32_t height, int centreX, int centreY,
                     int zoom) {
    InitDemoMapViewWith(view, x, y, width, height, centreX, centreY, zoom, GetLoadedGfxSprite(kGfxDemoMapIcons),
                        GetLoadedGfxSprite(kGfxDemoMapIcons50), GetLoadedGfxSprite(kGfxDemoMapIcons25));
}

DemoMapPoint DemoMapCellToScreen(const DemoMapView& view, int cellX, int cellY) {
    // The offset is multiplied out before it is cut to whole pixels, so fractions do not add up:
    // at 9.5 pixels a cell, the cell three along starts at 28, not at 27.
    return DemoMapPoint{view.originX + static_cast<int32_t>(static_cast<float>(cellX - view.firstX) * view.cellSize),
                        view.originY + static_cast<int32_t>(static_cast<float>(cellY - view.firstY) * view.cellSize)};
}

bool IsDemoMapCellInView(const DemoMapView& view, int cellX, int cellY) {
    return cellX >= view.firstX && cellX < view.firstX + view.columns && cellY >= view.firstY &&
           cellY < view.firstY + view.rows;
}

DemoMapHit DemoMapScreenToCell(const DemoMapView& view, float px, float py) {
    DemoMapHit hit{};
    // Points left of or above the origin are refused here because the casts below round toward
    // zero and would put them in the first column or row. Points past the far edges still count as
    // found, with inView false.
    if (px < static_cast<float>(view.originX) || py < static_cast<float>(view.originY) || !(view.cellSize > 0.0f)) {
        return hit;
    }
    hit.found = true;
    hit.x = static_cast<int32_t>((px - static_cast<float>(view.originX)) / view.cellSize) + view.firstX;
    hit.y = static_cast<int32_t>((py - static_cast<float>(view.originY)) / view.cellSize) + view.firstY;
    hit.inView = IsDemoMapCellInView(view, hit.x, hit.y);
    return hit;
}

void DrawDemoMap(const DemoMapView& view, unsigned char alpha, int partyX, int partyY, int facing,
                 unsigned char arrowAlpha) {
    const Color tint{255, 255, 255, alpha};
    const Rectangle rect{static_cast<float>(view.x), static_cast<float>(view.y), static_cast<float>(view.width),
                         static_cast<float>(view.height)};
    if (const SpriteImage* paper = GetLoadedGfxSprite(kGfxDemoMapPaper)) {
        // The source rectangle has the size of the destination, so the paper is cut to fit and not
        // stretched.
        DrawSpriteTexturePro(*paper, Rectangle{40, 40, rect.width, rect.height}, rect, Vector2{0, 0}, 0.0f, tint);
    } else {
        DrawRectangle(view.x, view.y, view.width, view.height, Color{kPaperFill.r, kPaperFill.g, kPaperFill.b, alpha});
    }
    if (view.sheet) {
        for (int cy = view.firstY; cy < view.firstY + view.rows; ++cy) {
            for (int cx = view.firstX; cx < view.firstX + view.columns; ++cx) {
                const char cell = GetDemoMapCell(cx, cy);
                if (cell == ' ') continue;
                const DemoMapPoint p = DemoMapCellToScreen(view, cx, cy);
                const auto put = [&](int frame) {
                    DrawSpriteFrame(view.sheet, p.x - 1, p.y - 1, tint, frame, 0, 0, 0.0f, view.scale);
                };
                // Order matters: the floor lies beneath, then the edges, then a chest or object on
                // top.
                put(kDemoCellFloor);
                for (int side = 0; side < 4; ++side) {
                    // The door test comes first so that a door is drawn in place of a wall. An
                    // edge between two floor cells without a door gets nothing.
                    if (IsDemoMapDoor(cx, cy, side)) {
                        put(kDemoCellDoor[side]);
                    } else if (!IsDemoMapFloor(cx + kDemoStepX[side], cy + kDemoStepY[side])) {
                        put(kDemoCellWall[side]);
                    }
                }
                if (cell == 'c') put(kDemoCellChest);
                if (cell == 'o') put(kDemoCellObject);
            }
        }
        // A facing outside 0 to 3 hides the arrow, and the check also keeps the index into
        // kDemoCellArrow in range.
        if (facing >= 0 && facing < 4 && arrowAlpha > 0 && IsDemoMapCellInView(view, partyX, partyY)) {
            const DemoMapPoint p = DemoMapCellToScreen(view, partyX, partyY);
            DrawSpriteFrame(view.sheet, p.x - 1, p.y - 1, Color{255, 255, 255, arrowAlpha}, kDemoCellArrow[facing], 0,
                            0, 0.0f, view.scale);
        }
    }
    DrawRectOutline(view.x - 1, view.y - 1, view.width + 2, view.height + 2,
                    Color{kOutline.r, kOutline.g, kOutline.b, alpha});
}

Vector2 GetDemoMapCursor(const DemoKeyframe* keys, int count, int frame) {
    if (!keys || count <= 0) return Vector2{0, 0};
    // The last key's position is the answer for any frame outside the keys, including one before
    // the first.
    Vector2 at{keys[count - 1].x, keys[count - 1].y};
    for (int k = 0; k + 1 < count; ++k) {
        const DemoKeyframe& a = keys[k];
        const DemoKeyframe& b = keys[k + 1];
        // Each span includes its first frame but not its last. Two keys on the same frame
        // therefore never match, which keeps the division below from dividing by zero.
        if (frame < a.frame || frame >= b.frame) continue;
        const float t = static_cast<float>(frame - a.frame) / static_cast<float>(b.frame - a.frame);
        // Eases in and out of each key: a quarter of the way in time, t = 0.25, gives s = 0.15625
        // of the distance.
        const float s = t * t * (3.0f - 2.0f * t);
        at = Vector2{a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s};
        break;
    }
    return at;
}

// Rises to 1 at a, holds until b and falls to 0 at c. With 10, 50 and 60, t = 5 and t = 55 both
// give 0.5. Testing c before b means that equal values of b and c never reach the division.
float FadeRamp(float t, float a, float b, float c) {
    if (t < a) return t / a;
    if (t >= c) return 0.0f;
    if (t < b) return 1.0f;
    return 1.0f - (t - b) / (c - b);
}

void DrawTutorialPadGlyph(int x, int y, bool moving, int cellOffset, Color colour) {
    const SpriteImage* sheet = CurrentPadGlyphSheet();
    if (!sheet) return;
    // While moving, cell 111 is shown and cellOffset has no effect.
    DrawSpriteFrame(sheet, x + 10, y + 4, colour, moving ? 111 : 85 + cellOffset, 0, 0, 0.0f, 1.0f);
}

unsigned char DemoAlphaByte(float alpha) {
    // Clamping comes before the cast because converting a float that is out of range for the byte
    // is undefined; 0.5 becomes 127.
    return static_cast<unsigned char>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
}
