// The quantity tag's count, drawn for real and read back.
#include "party/sheet_tooltips.h"

#include <gtest/gtest.h>

#include "core/render_targets.h"
#include "raylib.h"
#include "support/game_harness.h"

namespace {

void DrawTwelve() {
    BeginScreenTarget();
    ClearBackground(WHITE);
    SetSheetQuantityTagPicture(nullptr);
    DrawSheetQuantityTag(12, 100, 60);
    PresentScreenFrame();
}

TEST(SheetQuantityTag, CountIsCentredOnTheTagPoint) {
    OpenTestWindow();
    RunFrameWith(DrawTwelve);
    Image image = ReadScreenTarget();
    int left = 640, right = -1, top = 360, bottom = -1;
    for (int y = 40; y < 90; ++y) {
        for (int x = 70; x < 140; ++x) {
            const Color c = GetImageColor(image, x, y);
            if (c.r > 128) continue;
            if (x < left) left = x;
            if (x > right) right = x;
            if (y < top) top = y;
            if (y > bottom) bottom = y;
        }
    }
    UnloadImage(image);
    ASSERT_GE(right, left) << "no count drawn";
    // The ink's box centres on (x + 7, y + 5) to within a pixel of the font's rounding.
    EXPECT_NEAR((left + right) / 2.0, 107.0, 1.5);
    EXPECT_NEAR((top + bottom) / 2.0, 65.0, 1.5);
}

}  // namespace
