/*
 * Compares GetOpaqueBounds with raylib's GetImageAlphaBorder, which serves as the reference. Each
 * case starts from a transparent picture, sets a few pixels and expects the same rectangle from
 * both functions, so no expected numbers are kept here.
 */
#include "assets/decoded_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

// The in-place scan of 8-bit RGBA pixels finds raylib's alpha border in every shape of picture.
TEST(OpaqueBoundsScan, MatchesTheAlphaBorderOfRaylib) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<std::array<int, 3>> pixels;  // x, y, alpha
    };
    // In the widening case the first row found has only x = 5, but the bottom row spans 1 to 7, so
    // a scan can't settle the sides from the first hit.
    const Case cases[] = {
        {"clear", 9, 7, {}},
        {"one pixel inside", 9, 7, {{4, 3, 1}}},
        {"corners", 9, 7, {{0, 0, 255}, {8, 6, 20}}},
        {"left edge only", 9, 7, {{0, 2, 255}, {0, 5, 255}}},
        {"bottom row, widening late", 9, 7, {{5, 1, 255}, {1, 6, 255}, {7, 6, 3}}},
        {"one column picture", 1, 7, {{0, 4, 255}}},
        {"one row picture", 7, 1, {{2, 0, 255}, {3, 0, 255}}},
    };
    for (const Case& c : cases) {
        Image image = GenImageColor(c.width, c.height, Color{200, 100, 50, 0});
        for (const auto& p : c.pixels) {
            ImageDrawPixel(&image, p[0], p[1], Color{10, 20, 30, static_cast<unsigned char>(p[2])});
        }
        // A threshold of 0 makes even alpha 1 count as opaque.
        const Rectangle want = GetImageAlphaBorder(image, 0.0f);
        const Rectangle got = GetOpaqueBounds(image);
        EXPECT_EQ(got.x, want.x) << c.what;
        EXPECT_EQ(got.y, want.y) << c.what;
        EXPECT_EQ(got.width, want.width) << c.what;
        EXPECT_EQ(got.height, want.height) << c.what;
        UnloadImage(image);
    }
}
