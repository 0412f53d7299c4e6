/*
 * Checks how a sky colour is picked from a picture: the centre column is searched from the bottom
 * up for the first pixel that is opaque enough. The images are built in memory, so no window is
 * needed.
 */
#include "view/environment_sets.h"

#include <gtest/gtest.h>

#include "raylib.h"

namespace {

// A 5 x 4 image, transparent but for the pixels given (centre column x = 2).
struct Pixel {
    // Counted from the top-left corner, so y = 3 is the bottom row of the 4-pixel-high images.
    int x, y;
    Color c;
};

}  // namespace

TEST(SkyColourScan, TakesTheLowestCentrePixelAboveHalfAlpha) {
    // Red at alpha 129 and blue at 128 sit on either side of the limit, which shows that 128
    // itself does not qualify.
    const Color red{200, 10, 10, 129}, green{10, 200, 10, 255}, blue{10, 10, 200, 128};
    struct Case {
        const char* what;
        int width;
        std::initializer_list<Pixel> pixels;
        Color expected;
    };
    const Case cases[] = {
        {"alpha 129 at the bottom is taken", 5, {{2, 3, red}, {2, 0, green}}, red},
        {"alpha 128 at the bottom is passed over", 5, {{2, 3, blue}, {2, 1, green}}, green},
        {"a transparent centre column gives opaque black", 5, {{1, 3, green}, {3, 0, green}}, Color{0, 0, 0, 255}},
        {"the centre of an even width is width / 2", 4, {{2, 2, green}, {1, 3, red}}, green},
    };
    for (const Case& c : cases) {
        Image image = GenImageColor(c.width, 4, BLANK);
        for (const Pixel& p : c.pixels) ImageDrawPixel(&image, p.x, p.y, p.c);
        EXPECT_EQ(ColorToInt(ScanSkyColour(image)), ColorToInt(c.expected)) << c.what;
        UnloadImage(image);
    }
}

// A zeroed image has no pixel data and a zeroed texture has id 0; both must give a colour without
// being read.
TEST(SkyColourScan, NoPictureGivesOpaqueBlack) {
    EXPECT_EQ(ColorToInt(ScanSkyColour(Image{})), ColorToInt(BLACK));
    EXPECT_EQ(ColorToInt(GetSkyColourFromTexture(Texture2D{})), ColorToInt(BLACK));
}
