// The automap's layout: grid sizes, cell and screen positions, the map area and the centre's range.
#include "exploration/automap_layout.h"

#include <gtest/gtest.h>

namespace {

// The kit's 330 x 225 scroll: x0 155, y0 67.
AutomapLayout Kit(int zoom, int32_t cx = 50, int32_t cy = 60) { return GetAutomapLayout(330, 225, zoom, cx, cy); }

// Out-of-range zooms take the nearest level, so -1 gives the grid of level 0 and 3 that of level
// 2. The three grids fill almost the same space: 15 * 19 = 285 by 9 * 19 = 171 pixels at level 0,
// 57 * 5 = 285 by 34 * 5 = 170 at level 2.
TEST(AutomapLayout, GridSizesByZoomAndTheScrollsCorner) {
    struct Case {
        int zoom, d, cols, rows;
    };
    const Case cases[] = {{0, 19, 15, 9}, {1, 10, 28, 17}, {2, 5, 57, 34}, {-1, 19, 15, 9}, {3, 5, 57, 34}};
    for (const Case& c : cases) {
        const AutomapLayout l = Kit(c.zoom);
        EXPECT_EQ(l.d, c.d) << c.zoom;
        EXPECT_EQ(l.cols, c.cols) << c.zoom;
        EXPECT_EQ(l.rows, c.rows) << c.zoom;
        EXPECT_EQ(l.x0, 155);
        EXPECT_EQ(l.y0, 67);
    }
}

TEST(AutomapLayout, TheCentreCellSitsInTheMiddleColumnAndPlusYIsUp) {
    const AutomapLayout l = Kit(0);
    int32_t x = 0, y = 0;
    AutomapGridCell(l, 7, 4, &x, &y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    // Rows count downwards while the map's y grows upwards, so the top left cell is 50 - 7 = 43
    // and 60 + 4 = 64.
    AutomapGridCell(l, 0, 0, &x, &y);
    EXPECT_EQ(x, 43);
    EXPECT_EQ(y, 64);
    const Vector2 p = AutomapGridPosition(l, 7, 4);
    EXPECT_EQ(p.x, 155 + 26 + 7 * 19);
    EXPECT_EQ(p.y, 67 + 30 + 4 * 19);
    // The party two cells right of the centre at zoom 0 lies at the virtual screen's (361, 182).
    int32_t cx = 0, cy = 0;
    // (361 - 155 - 26) / 19 gives column 9, two past the middle column 7, and (182 - 67 - 30) / 19
    // gives row 4, the middle one.
    ASSERT_TRUE(AutomapCellAtPoint(l, 361, 182, &cx, &cy));
    EXPECT_EQ(cx, 52);
    EXPECT_EQ(cy, 60);
}

TEST(AutomapLayout, CellToScreenAndBackAgreeAtEveryZoom) {
    for (int zoom = 0; zoom < kAutomapZoomLevels; ++zoom) {
        const AutomapLayout l = Kit(zoom, 100, 120);
        // Fractional cells check that a position inside a cell survives the round trip, not just
        // its corner.
        for (const Vector2 cell : {Vector2{100.0f, 120.0f}, Vector2{97.25f, 122.5f}, Vector2{104.75f, 118.0f}}) {
            const Vector2 s = AutomapCellToScreen(l, cell.x, cell.y);
            const Vector2 back = AutomapScreenToCell(l, s.x, s.y);
            EXPECT_NEAR(back.x, cell.x, 1e-4) << zoom;
            EXPECT_NEAR(back.y, cell.y, 1e-4) << zoom;
        }
        const Vector2 corner = AutomapCellToScreen(l, 100.0f, 120.0f);
        const Vector2 grid = AutomapCellCorner(l, 100, 120);
        EXPECT_EQ(corner.x, grid.x + 1) << "one pixel inside the cell's square";
        EXPECT_EQ(corner.y, grid.y + 1);
    }
}

TEST(AutomapLayout, TheMapAreaIncludesItsEdges) {
    const AutomapLayout l = Kit(0);
    struct Case {
        int x, y;
        bool inside;
    };
    // The edges are inclusive on both axes, x 195..453 and y 113..256. Each outside case misses a
    // single edge by one pixel.
    const Case cases[] = {{195, 113, true}, {453, 256, true}, {194, 150, false}, {454, 150, false},
                          {300, 112, false}, {300, 257, false}};
    for (const Case& c : cases) EXPECT_EQ(IsInAutomapArea(l, c.x, c.y), c.inside) << c.x << "," << c.y;
    int32_t x = 0, y = 0;
    // The grid starts at 155 + 26, so this point is at offset -1. A plain -1 / 19 truncates to
    // column 0, so the sign has to be tested before dividing.
    EXPECT_FALSE(AutomapCellAtPoint(l, 155 + 25, 150, &x, &y)) << "left of the grid";
}

TEST(AutomapLayout, TheCentreStaysWithinItsRangeAndDragsByWholeCells) {
    EXPECT_EQ(ClampAutomapCentre(-17), -16);
    EXPECT_EQ(ClampAutomapCentre(284), 283);
    EXPECT_EQ(ClampAutomapCentre(12), 12);
    int32_t x = 0, y = 0;
    // The arguments are the old centre, the drag in pixels and the cell size. 38 / 19 is 2 cells,
    // taken from x: 50 - 2 = 48.
    DragAutomapCentre(50, 60, 38, -18, 19, &x, &y);
    EXPECT_EQ(x, 48) << "dragging right shows cells to the left";
    EXPECT_EQ(y, 60) << "int(-18 / 19) is 0";
    DragAutomapCentre(50, 60, -10, 20, 10, &x, &y);
    EXPECT_EQ(x, 51);
    EXPECT_EQ(y, 62) << "dragging down shows cells above";
    // 5000 / 5 is 1000 cells, far past both ends, so the result is clamped after the drag is
    // applied.
    DragAutomapCentre(-10, 280, 5000, 5000, 5, &x, &y);
    EXPECT_EQ(x, -16);
    EXPECT_EQ(y, 283);
}

}  // namespace
