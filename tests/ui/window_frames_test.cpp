/*
 * Checks the arithmetic behind window frames and pad hint rows as plain numbers, with no window
 * opened and nothing drawn. One table feeds frame sizes to the nine-slice layout and compares the
 * resulting rectangles, converted to integer boxes that can be compared and printed. The other
 * feeds hint lists with given label widths to the centring and compares the start x.
 */
#include "ui/window_frames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Box {
    int x, y, w, h;
};

// The casts drop any fraction, so boxes are compared in whole pixels.
Box BoxOf(Rectangle r) {
    return Box{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
}

bool operator==(const Box& a, const Box& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Lets a failed EXPECT_EQ print the four numbers. It has to stay in the same namespace as Box,
// where googletest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "{" << b.x << "," << b.y << "," << b.w << "," << b.h << "}";
}

}  // namespace

TEST(NineSliceLayout, SmallFramesGrowToTheLeastSize) {
    struct Case {
        const char* name;
        const NineSliceFrame* frame;
        int width, height;
        int drawnWidth, drawnHeight;
        Box top, left, centre, right, bottom;
    };
    // Every frame is laid out at (100, 50). For info 200 x 120 the middle is what the borders
    // leave: 200 - 22 - 22 = 156 wide and 120 - 33 - 21 = 66 high. At 10 x 10 the middle stops at
    // 1 x 11, giving 22 + 1 + 22 = 45 by 33 + 11 + 21 = 65. The warn frame's least middle is 24 x
    // 2, giving 40 x 18.
    const Case cases[] = {
        {"info 10 x 10", &kInfoWindowFrame, 10, 10, 45, 65,
         {122, 50, 1, 33}, {100, 83, 22, 11}, {122, 83, 1, 11}, {123, 83, 22, 11}, {122, 94, 1, 21}},
        {"info 200 x 120", &kInfoWindowFrame, 200, 120, 200, 120,
         {122, 50, 156, 33}, {100, 83, 22, 66}, {122, 83, 156, 66}, {278, 83, 22, 66}, {122, 149, 156, 21}},
        {"warn 0 x 0", &kWarnWindowFrame, 0, 0, 40, 18,
         {108, 50, 24, 8}, {100, 58, 8, 2}, {108, 58, 24, 2}, {132, 58, 8, 2}, {108, 60, 24, 8}},
        {"warn 300 x 22", &kWarnWindowFrame, 300, 22, 300, 22,
         {108, 50, 284, 8}, {100, 58, 8, 6}, {108, 58, 284, 6}, {392, 58, 8, 6}, {108, 64, 284, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NineSliceLayout l = LayoutNineSlice(*c.frame, 100, 50, c.width, c.height);
        EXPECT_EQ(l.width, c.drawnWidth);
        EXPECT_EQ(l.height, c.drawnHeight);
        EXPECT_EQ(BoxOf(l.top), c.top);
        EXPECT_EQ(BoxOf(l.left), c.left);
        EXPECT_EQ(BoxOf(l.centre), c.centre);
        EXPECT_EQ(BoxOf(l.right), c.right);
        EXPECT_EQ(BoxOf(l.bottom), c.bottom);
        // Corners sit at the four ends of the drawn size.
        const NineSliceFrame& s = *c.frame;
        EXPECT_EQ(l.topLeft.x, 100);
        EXPECT_EQ(l.topLeft.y, 50);
        EXPECT_EQ(l.topRight.x, 100 + c.drawnWidth - s.right);
        EXPECT_EQ(l.bottomLeft.y, 50 + c.drawnHeight - s.bottom);
        EXPECT_EQ(l.bottomRight.x, l.topRight.x);
        EXPECT_EQ(l.bottomRight.y, l.bottomLeft.y);
    }
}

// The start is the centre less half the counted width, with the half rounded up. Two hints of 37
// count 74 with 109 second, so 100 - 37 = 63; with 111 second the 10-pixel gap counts too, so 100
// - 42 = 58. A single hint of 37 takes off 19.
TEST(PadHintBar, OnlyGapsBeforeBlinkCellsCountInTheCentring) {
    const Color c{255, 244, 182, 255};
    const int widths[kPadHintMax] = {20, 20, 20, 0, 0, 0};
    struct Case {
        const char* name;
        PadHintList hints;
        int start;
    };
    // Bar from x 0, 200 wide: centre 100. Hint = 16 glyph + 20 label + 1.
    const Case cases[] = {
        // Drawn 84 wide, counted 74: 5 right of the centred start 58.
        {"97 and 109", {{{97, "a", &c}, {109, "b", &c}}}, 63},
        {"97 and 111", {{{97, "a", &c}, {111, "b", &c}}}, 58},
        {"three, one counted gap", {{{97, "a", &c}, {109, "b", &c}, {123, "c", &c}}}, 100 - (3 * 37 + 10 + 1) / 2},
        {"empty", {}, 100},
        {"one", {{{85, "a", &c}}}, 100 - 19},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(PadHintBarStart(0, 200, k.hints, widths, 16), k.start) << k.name;
    }
    // An odd panel width rounds its half up.
    EXPECT_EQ(PadHintBarStart(10, 201, PadHintList{}, widths, 16), 111);
}
