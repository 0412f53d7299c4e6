// The demo map: grid, doors, path search, view arithmetic and the shared timing helpers.
#include "journal/demo_map.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Checks the demo map's path search, floor and door lookups, view arithmetic, and the fade and
// cursor timing against fixed tables and one independently computed distance grid. Path searches
// all start at (9, 9). Views are set up through InitDemoMapViewWith with a blank sprite sheet,
// where passing or leaving out the smaller sheets decides the cell size, so no picture has to be
// loaded.
TEST(DemoMapPath, GoesRightThenUpToTheChestCorridor) {
    DemoMapPoint path[kDemoMapPathMax];
    const int count = FindDemoMapPath(9, 9, 14, 7, path);
    const DemoMapPoint expected[] = {{9, 9}, {10, 9}, {11, 9}, {12, 9}, {12, 8}, {12, 7}, {13, 7}, {14, 7}};
    // The count includes both ends: three steps right, two up and two right are seven steps, hence
    // eight points.
    ASSERT_EQ(count, 8);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(path[i].x, expected[i].x) << "point " << i;
        EXPECT_EQ(path[i].y, expected[i].y) << "point " << i;
    }
}

// A count of 0 is the one answer for a target that is rock, lies off the grid or is the start
// itself.
TEST(DemoMapPath, NoPathToRockOffTheGridOrTheStart) {
    struct Case {
        int toX, toY;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, "rock corner"}, {10, 5, "rock inside"}, {24, 9, "right of the grid"}, {-1, 9, "left of the grid"},
        {9, 14, "below the grid"}, {9, -1, "above the grid"}, {9, 9, "the start"},
    };
    for (const Case& c : cases) {
        DemoMapPoint path[kDemoMapPathMax];
        EXPECT_EQ(FindDemoMapPath(9, 9, c.toX, c.toY, path), 0) << c.why;
    }
}

// Every reachable cell gets a shortest path of adjacent floor cells from the start to it.
TEST(DemoMapPath, EveryPathIsAShortestWalkOverFloor) {
    int distance[kDemoMapHeight][kDemoMapWidth];
    for (auto& row : distance) {
        for (int& d : row) d = -1;
    }
    // Reference distances by relaxation.
    distance[9][9] = 0;
    // Sweeps the grid until a full pass changes nothing. A cell at -1 has not been reached yet,
    // and a reached cell's distance only ever goes down, so the loop ends with the shortest
    // distances.
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < kDemoMapHeight; ++y) {
            for (int x = 0; x < kDemoMapWidth; ++x) {
                if (distance[y][x] < 0) continue;
                for (int s = 0; s < 4; ++s) {
                    const int nx = x + kDemoStepX[s], ny = y + kDemoStepY[s];
                    // This test has to come before the array access below: neighbours of edge
                    // cells can lie off the grid, and the index relies on them being refused as
                    // floor.
                    if (!IsDemoMapFloor(nx, ny)) continue;
                    if (distance[ny][nx] < 0 || distance[ny][nx] > distance[y][x] + 1) {
                        distance[ny][nx] = distance[y][x] + 1;
                        changed = true;
                    }
                }
            }
        }
    }
    int reachable = 0;
    for (int y = 0; y < kDemoMapHeight; ++y) {
        for (int x = 0; x < kDemoMapWidth; ++x) {
            DemoMapPoint path[kDemoMapPathMax];
            const int count = FindDemoMapPath(9, 9, x, y, path);
            // Covers both unreached cells (-1) and the start (0), for which the search reports no
            // path.
            if (distance[y][x] <= 0) {
                EXPECT_EQ(count, 0) << x << "," << y;
                continue;
            }
            ++reachable;
            // Stops the test on a mismatch, because the checks below index the path with count -
            // 1.
            ASSERT_EQ(count, distance[y][x] + 1) << x << "," << y;
            EXPECT_EQ(path[0].x, 9);
            EXPECT_EQ(path[0].y, 9);
            EXPECT_EQ(path[count - 1].x, x);
            EXPECT_EQ(path[count - 1].y, y);
            for (int i = 1; i < count; ++i) {
                EXPECT_TRUE(IsDemoMapFloor(path[i].x, path[i].y));
                // The coordinate differences must add up to 1, which rules out diagonal steps,
                // jumps and repeated points.
                EXPECT_EQ(std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y), 1);
            }
        }
    }
    // Without this, a grid decoded as nearly all rock would pass the loop above with hardly a path
    // compared.
    EXPECT_GT(reachable, 100) << "the rows are encoded with their corridors";
}

TEST(DemoMapGrid, ChestObjectAndRowsAsListed) {
    EXPECT_EQ(GetDemoMapCell(16, 2), 'c');
    EXPECT_EQ(GetDemoMapCell(15, 8), 'o');
    EXPECT_FALSE(IsDemoMapFloor(0, 1));
    EXPECT_TRUE(IsDemoMapFloor(1, 1));
    EXPECT_TRUE(IsDemoMapFloor(6, 1));
    EXPECT_FALSE(IsDemoMapFloor(7, 1));
    EXPECT_TRUE(IsDemoMapFloor(23, 8));
    EXPECT_FALSE(IsDemoMapFloor(20, 9));
    EXPECT_TRUE(IsDemoMapFloor(21, 12));
    EXPECT_FALSE(IsDemoMapFloor(22, 12));
    // The top row, 0, and the bottom row, 13, must be rock along their whole width.
    for (int x = 0; x < kDemoMapWidth; ++x) {
        EXPECT_FALSE(IsDemoMapFloor(x, 0));
        EXPECT_FALSE(IsDemoMapFloor(x, 13));
    }
}

// A door between two cells is reported from both. Side 1 of (6, 3) faces larger x and meets side 3
// of (7, 3); side 2 of (4, 4) faces larger y and meets side 0 of (4, 5).
TEST(DemoMapGrid, ADoorCountsOnBothFacingSides) {
    struct Case {
        int x, y, side;
        bool door;
    };
    const Case cases[] = {
        {6, 3, 1, true},   {7, 3, 3, true},    // listed, and its neighbour's facing side
        {13, 3, 3, true},  {12, 3, 1, true},   {4, 4, 2, true},   {4, 5, 0, true},  {16, 4, 2, true},
        {16, 5, 0, true},  {12, 9, 3, true},   {11, 9, 1, true},  {4, 9, 1, true},  {5, 9, 3, true},
        {21, 11, 2, true}, {21, 12, 0, true},
        {7, 3, 1, false},  {6, 3, 3, false},   {4, 5, 2, false},  {9, 9, 1, false},  // other sides stay doorless
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDemoMapDoor(c.x, c.y, c.side), c.door) << c.x << "," << c.y << " side " << c.side;
    }
}

// With the small sheets the cells are 19, 10 and 5 pixels; without them the 19-pixel cell is
// halved to 9.5 and 4.75. Columns and rows are the whole cells that fit 190 by 152 pixels, so
// 10-pixel cells give 19 columns and 15 rows, with 2 pixels of height left over.
TEST(DemoMapView, CellSizesFollowTheSheetsThatAreLoaded) {
    SpriteImage sheet{};
    struct Case {
        int zoom;
        bool small;  // the 10- and 5-pixel sheets are loaded
        float cell;
        int columns, rows;
    };
    const Case cases[] = {
        {0, true, 19.0f, 10, 8},   {1, true, 10.0f, 19, 15},  {2, true, 5.0f, 38, 30},
        {0, false, 19.0f, 10, 8},  {1, false, 9.5f, 20, 16},  {2, false, 4.75f, 40, 32},
    };
    for (const Case& c : cases) {
        DemoMapView view;
        InitDemoMapViewWith(&view, 160, 5, 190, 152, 11, 7, c.zoom, &sheet, c.small ? &sheet : nullptr,
                            c.small ? &sheet : nullptr);
        EXPECT_FLOAT_EQ(view.cellSize, c.cell) << "zoom " << c.zoom << " small " << c.small;
        EXPECT_EQ(view.columns, c.columns);
        EXPECT_EQ(view.rows, c.rows);
        // The view is centred on (11, 7) with integer halves: 19 columns start at 11 - 9 = 2,
        // while 38 columns start at 11 - 19 = -8, so the first cell may lie off the map.
        EXPECT_EQ(view.firstX, 11 - c.columns / 2);
        EXPECT_EQ(view.firstY, 7 - c.rows / 2);
    }
    DemoMapView whole;
    InitDemoMapViewWith(&whole, 160, 5, 190, 152, 11, 7, 2, &sheet, &sheet, &sheet);
    EXPECT_TRUE(IsDemoMapCellInView(whole, 0, 0));
    EXPECT_TRUE(IsDemoMapCellInView(whole, 23, 13)) << "the whole map fits at the smallest zoom";
    EXPECT_EQ(whole.originX, 160);
    // Thirty rows of 5 pixels fill 150 of the 152, so the origin moves down from 5 to 6. The 38
    // columns fill the 190 pixels exactly, which leaves x at 160.
    EXPECT_EQ(whole.originY, 6) << "two rows of pixels left over, split";
}

// A view of 133 by 114 pixels holds 7 columns and 6 rows of 19. Centred on (17, 3) it spans x 14
// to 20 and y 0 to 5, so (20, 5) is its last cell and one step right or down is outside.
TEST(DemoMapView, SmallViewsShowTheNamedCells) {
    SpriteImage sheet{};
    DemoMapView notes, walk;
    InitDemoMapViewWith(&notes, 1, 1, 133, 114, 17, 3, 0, &sheet, nullptr, nullptr);
    InitDemoMapViewWith(&walk, 1, 1, 133, 114, 11, 9, 0, &sheet, nullptr, nullptr);
    EXPECT_EQ(notes.firstX, 14);
    EXPECT_EQ(notes.firstY, 0);
    EXPECT_TRUE(IsDemoMapCellInView(notes, 20, 5));
    EXPECT_FALSE(IsDemoMapCellInView(notes, 21, 5));
    EXPECT_FALSE(IsDemoMapCellInView(notes, 20, 6));
    EXPECT_EQ(walk.firstX, 8);
    EXPECT_EQ(walk.firstY, 6);
    EXPECT_TRUE(IsDemoMapCellInView(walk, 14, 11));
    EXPECT_FALSE(IsDemoMapCellInView(walk, 7, 11));
}

TEST(DemoMapView, ScreenAndCellConversions) {
    SpriteImage sheet{};
    DemoMapView walk;
    InitDemoMapViewWith(&walk, 1, 1, 133, 114, 11, 9, 0, &sheet, nullptr, nullptr);
    struct Case {
        float px, py;
        bool found, inView;
        int x, y;
    };
    // The first case works out as (124.5 - 1) / 19 = 6.5, column 6, x = 8 + 6 = 14, and (29.5 - 1)
    // / 19 = 1.5, row 1, y = 6 + 1 = 7. Points left of or above the origin find no cell, but one
    // past the last column still yields its cell, marked as out of view.
    const Case cases[] = {
        {124.5f, 29.5f, true, true, 14, 7},  // the walk's target
        {1.0f, 1.0f, true, true, 8, 6},      // the origin itself
        {0.9f, 50.0f, false, false, 0, 0},   // left of the origin
        {50.0f, 0.5f, false, false, 0, 0},   // above it
        {134.0f, 1.0f, true, false, 15, 6},  // right of the last column
    };
    for (const Case& c : cases) {
        const DemoMapHit hit = DemoMapScreenToCell(walk, c.px, c.py);
        EXPECT_EQ(hit.found, c.found) << c.px << "," << c.py;
        EXPECT_EQ(hit.inView, c.inView) << c.px << "," << c.py;
        // The cell is compared only for a hit; the zeros in the other cases are placeholders.
        if (c.found) {
            EXPECT_EQ(hit.x, c.x) << c.px << "," << c.py;
            EXPECT_EQ(hit.y, c.y) << c.px << "," << c.py;
        }
    }
    DemoMapView half;
    // Zoom 1 without the small sheets gives 9.5-pixel cells, so odd cell offsets fall on half
    // pixels.
    InitDemoMapViewWith(&half, 0, 0, 190, 152, 11, 7, 1, &sheet, nullptr, nullptr);
    EXPECT_EQ(DemoMapCellToScreen(half, half.firstX + 1, half.firstY).x, 9) << "9.5 truncated";
    EXPECT_EQ(DemoMapCellToScreen(half, half.firstX + 3, half.firstY + 3).y, 28) << "28.5 truncated";
}

// The ramp rises over the first 15 frames, holds at 1 until 300 and falls to 0 at 320. At 310 it
// is (320 - 310) / 20 = 0.5, and it stays at 0 afterwards.
TEST(DemoTiming, FadeRamp) {
    struct Case {
        float t, expected;
    };
    const Case cases[] = {{0, 0.0f}, {7.5f, 0.5f}, {15, 1.0f}, {299, 1.0f}, {300, 1.0f}, {310, 0.5f}, {320, 0.0f},
                          {400, 0.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(FadeRamp(c.t, 15, 300, 320), c.expected) << c.t;
}

// Between two keyframes the share of elapsed time t is eased by t * t * (3 - 2t). Frame 29 lies at
// t = 0.95 between keys 10 and 30, which gives 0.99275 and so x 99.275 and y 39.71. Two keys with
// the same position, like the first pair, hold the cursor still.
TEST(DemoTiming, CursorSmoothstepsBetweenKeyframesAndRestsOnTheLast) {
    const DemoKeyframe keys[] = {{0, 0, 0}, {10, 0, 0}, {30, 100, 40}, {50, 100, 40}};
    struct Case {
        int frame;
        float x, y;
    };
    const Case cases[] = {
        {5, 0, 0},          {10, 0, 0},         {15, 15.625f, 6.25f},  // t 0.25: s = 0.15625
        {20, 50, 20},       {29, 99.275f, 39.71f}, {30, 100, 40},
        {60, 100, 40},      {-3, 100, 40},      // outside every pair: the last keyframe
    };
    for (const Case& c : cases) {
        const Vector2 at = GetDemoMapCursor(keys, 4, c.frame);
        EXPECT_NEAR(at.x, c.x, 1e-3) << c.frame;
        EXPECT_NEAR(at.y, c.y, 1e-3) << c.frame;
    }
}

}  // namespace
