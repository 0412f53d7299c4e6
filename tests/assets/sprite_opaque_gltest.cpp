// Single pictures drawn through their opaque bounds give the same pixels as the whole texture.
#include "assets/sprite.h"

#include <gtest/gtest.h>

#include "assets/archive_fixture.h"
#include "core/render_targets.h"
#include "support/game_harness.h"

namespace {

// A picture with a soft-edged patch off the centre and a clear border.
Image PatchImage() {
    // The two patches touch: columns 7 to 26 and 27 to 29, rows 5 to 16 and 9 to 14. The smallest
    // rectangle around both is x 7, y 5, 23 wide and 12 high.
    Image image = GenImageColor(60, 40, BLANK);
    ImageDrawRectangle(&image, 7, 5, 20, 12, Color{200, 120, 40, 255});
    ImageDrawRectangle(&image, 27, 9, 3, 6, Color{30, 220, 90, 128});
    return image;
}

// Draws at a fixed place on a cleared viewport, so two images differ only through the sprite, the
// tint or the flip. The caller releases the result.
Image DrawToImage(const SpriteImage& sprite, Color tint, bool mirrored) {
    BeginTextureMode(gTargets.viewport1);
    ClearBackground(Color{5, 6, 7, 255});
    if (mirrored) {
        DrawSpriteFrameMirrored(&sprite, 11, 13, tint, -1, 0, 0, 0.0f, 1.0f);
    } else {
        DrawSpriteFrame(&sprite, 11, 13, tint, -1, 0, 0, 0.0f, 1.0f);
    }
    EndTextureMode();
    return ReadRenderTarget(gTargets.viewport1);
}

// Takes its size from the first image alone, so the second must be at least as large. Tests that
// cannot be sure of that compare the sizes first.
bool SameImages(const Image& a, const Image& b) {
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (!SameColor(GetImageColor(a, x, y), GetImageColor(b, x, y))) return false;
        }
    }
    return true;
}

TEST(OpaqueBounds, RecordedWhenDecodedAndDrawnAlike) {
    OpenTestWindow();
    archive_fixture::WriteWholeFile("patch.png", archive_fixture::PngOf(PatchImage()));
    SpriteImage* sprite = NewSpriteImage(SPRITE_SINGLE, "patch.png", 0, 0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->opaqueKnown, 1);
    EXPECT_EQ(sprite->opaqueBounds.x, 7);
    EXPECT_EQ(sprite->opaqueBounds.y, 5);
    // 23 is 20 opaque columns plus the 3 at alpha 128: a texel that is only partly transparent
    // still belongs to the bounds.
    EXPECT_EQ(sprite->opaqueBounds.width, 23);
    EXPECT_EQ(sprite->opaqueBounds.height, 12);

    // This is a shallow copy that uses the same texture, so it must not be freed on its own. Only
    // opaqueKnown differs between the two records, which leaves the use of the bounds as the one
    // thing compared.
    SpriteImage whole = *sprite;
    whole.opaqueKnown = 0;
    for (bool mirrored : {false, true}) {
        for (Color tint : {WHITE, Color{165, 165, 165, 255}, Color{50, 90, 200, 180}}) {
            Image a = DrawToImage(*sprite, tint, mirrored);
            Image b = DrawToImage(whole, tint, mirrored);
            EXPECT_TRUE(SameImages(a, b)) << mirrored << " " << int(tint.r);
            UnloadImage(a);
            UnloadImage(b);
        }
    }
    // The mirrored patch lands flipped within the picture's own rectangle.
    Image m = DrawToImage(*sprite, WHITE, true);
    // Column 7 of the 60-wide picture mirrors to 59 - 7 = 52, which lies at 11 + 52 = 63 on the
    // target. Mirroring within the 23-wide patch alone would leave it in the wrong place.
    EXPECT_TRUE(SameColor(GetImageColor(m, 11 + 59 - 7, 13 + 5), Color{200, 120, 40, 255}));
    UnloadImage(m);
    // The sprite goes before the window, because closing the window ends the graphics context that
    // owns the texture.
    FreeSpriteImage(&sprite);
    CloseWindow();
}

TEST(OpaqueBounds, AClearPictureDrawsNothingAndArchiveLoadsRecordToo) {
    OpenTestWindow();
    std::vector<uint8_t> bytes;
    // The header has to come first; the entries are then appended to the same buffer and the
    // finished archive is written in one go.
    archive_fixture::AppendHeader(bytes);
    archive_fixture::AppendEntry(bytes, "clear.png", archive_fixture::PngOf(GenImageColor(30, 20, BLANK)));
    archive_fixture::AppendEntry(bytes, "patch.png", archive_fixture::PngOf(PatchImage()));
    archive_fixture::WriteWholeFile("pics.zkd", bytes);
    SpriteImage* clear = NewSpriteImageFromArchive(SPRITE_SINGLE, "pics.zkd", "clear.png", 0, 0);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->opaqueKnown, 1);
    // Width 0 with opaqueKnown set means "nothing to draw", which is different from bounds that
    // are not known, where the picture would be drawn whole.
    EXPECT_EQ(clear->opaqueBounds.width, 0);
    Image a = DrawToImage(*clear, WHITE, false);
    EXPECT_TRUE(SameColor(GetImageColor(a, 15, 15), Color{5, 6, 7, 255}));
    UnloadImage(a);
    SpriteImage patch{};
    ASSERT_TRUE(LoadSpriteImageFromArchive(&patch, SPRITE_SINGLE, "pics.zkd", "patch.png", 0, 0));
    EXPECT_EQ(patch.opaqueKnown, 1);
    EXPECT_EQ(patch.opaqueBounds.x, 7);
    // A missing entry is no find and leaves the record as it was.
    EXPECT_FALSE(PutSpriteTextureFromArchive(&patch, "pics.zkd", "none.png"));
    EXPECT_EQ(patch.opaqueBounds.x, 7);
    // A sheet keeps drawing whole.
    SpriteImage sheet{};
    ASSERT_TRUE(LoadSpriteImageFromArchive(&sheet, SPRITE_SHEET, "pics.zkd", "patch.png", 30, 20));
    // The same entry loaded as a single picture had its bounds recorded; loaded as a sheet it must
    // not.
    EXPECT_EQ(sheet.opaqueKnown, 0);
    FreeSpriteImage(&clear);
    UnloadTexture(patch.texture);
    UnloadTexture(sheet.texture);
    CloseWindow();
}

// The loaders upload a single picture's opaque part only; every way of drawing it gives the pixels of the
// same picture uploaded whole: plain, tinted, mirrored, scaled, turned and a part of it tiled.
TEST(OpaqueBounds, CroppedUploadsDrawLikeTheWholePicture) {
    OpenTestWindow();
    struct PictureCase {
        const char* what;
        Rectangle patch;  // the opaque patch of a 60 x 40 picture; empty: fully transparent
    };
    const PictureCase pictures[] = {
        {"patch inside", {7, 5, 20, 12}},
        {"patch on the left edge", {0, 9, 14, 20}},
        {"patch on every edge", {0, 0, 60, 40}},
        {"fully transparent", {0, 0, 0, 0}},
    };
    for (const PictureCase& p : pictures) {
        Image image = GenImageColor(60, 40, BLANK);
        // An empty patch leaves the picture blank, which is the fully transparent case.
        if (p.patch.width > 0) {
            ImageDrawRectangleRec(&image, p.patch, Color{200, 120, 40, 255});
            // Every texel distinct inside the patch, and a half-transparent corner.
            for (int y = 0; y < static_cast<int>(p.patch.height); ++y) {
                // Steps of 3 repaint columns 0, 3, 6 and so on, and the texels between keep the
                // flat colour. For the largest patch the values still fit a byte: 57 * 4 = 228 and
                // 39 * 6 = 234.
                for (int x = 0; x < static_cast<int>(p.patch.width); x += 3) {
                    ImageDrawPixel(&image, static_cast<int>(p.patch.x) + x, static_cast<int>(p.patch.y) + y,
                                   Color{static_cast<unsigned char>(x * 4), static_cast<unsigned char>(y * 6), 99, 255});
                }
            }
            // Alpha 100 at the patch's first texel puts blending right at the corner of the
            // cropped upload, where a shift by one texel would show.
            ImageDrawPixel(&image, static_cast<int>(p.patch.x), static_cast<int>(p.patch.y), Color{9, 240, 9, 100});
        }
        // A copy is encoded because the image itself is still needed for the reference texture
        // below.
        archive_fixture::WriteWholeFile("picture.png", archive_fixture::PngOf(ImageCopy(image)));
        SpriteImage* cropped = NewSpriteImage(SPRITE_SINGLE, "picture.png", 0, 0);
        ASSERT_NE(cropped, nullptr) << p.what;
        // The record reports the size of the whole picture even when a smaller part was uploaded,
        // so callers can go on computing with 60 x 40.
        EXPECT_EQ(cropped->texture.width, 60) << p.what;
        EXPECT_EQ(cropped->texture.height, 40) << p.what;
        // Only the patch that covers the full 60 x 40 has nothing to crop. The fully transparent
        // picture counts as held too, with an empty part.
        EXPECT_EQ(cropped->held, p.patch.width == 60 ? 0 : 1) << p.what;
        // The reference bypasses the loaders: the full image is uploaded directly, and the fields
        // not named here, such as held and opaqueKnown, start at zero.
        SpriteImage whole{SPRITE_SINGLE, 0, 0, LoadTextureFromImage(image)};
        UnloadImage(image);

        struct DrawCase {
            const char* what;
            void (*draw)(const SpriteImage& s);
        };
        static const DrawCase draws[] = {
            {"plain", [](const SpriteImage& s) { DrawSpriteFrame(&s, 11, 13, WHITE, 0, 0, 0, 0.0f, 1.0f); }},
            {"tinted", [](const SpriteImage& s) { DrawSpriteFrame(&s, 11, 13, Color{50, 90, 200, 180}, 0, 0, 0, 0.0f, 1.0f); }},
            {"mirrored", [](const SpriteImage& s) { DrawSpriteFrameMirrored(&s, 11, 13, WHITE, 0, 0, 0, 0.0f, 1.0f); }},
            {"scale 2", [](const SpriteImage& s) { DrawSpriteFrame(&s, 11, 13, WHITE, 0, 0, 0, 0.0f, 2.0f); }},
            // A scale at which no texel edge meets a pixel centre (where rounding may pick either texel).
            {"scale 4/3 mirrored", [](const SpriteImage& s) {
                 // Texel edges fall on multiples of 4/3, whose fractions are 0, 1/3 or 2/3, while
                 // pixel centres lie at one half.
                 DrawSpriteFrameMirrored(&s, 3, 2, WHITE, 0, 0, 0, 0.0f, 4.0f / 3.0f);
             }},
            {"turned", [](const SpriteImage& s) { DrawSpriteFrame(&s, 150, 13, WHITE, 0, 0, 0, 90.0f, 2.0f); }},
            {"part, tiled", [](const SpriteImage& s) {
                 // The source starts at (4, 3), off the patches' corners, so it mixes clear and
                 // painted texels. At scale 1 the 95 x 70 destination takes three full tiles and a
                 // cut one in both directions.
                 DrawSpriteTiled(s, Rectangle{4, 3, 30, 20}, Rectangle{20, 100, 95, 70}, Vector2{0, 0}, 0.0f, 1.0f, WHITE);
             }},
            {"part, mirrored at scale 2", [](const SpriteImage& s) {
                 // The negative width asks for a mirrored source; 40 x 25 texels onto 80 x 50
                 // pixels makes the scale 2.
                 DrawSpriteTexturePro(s, Rectangle{10, 8, -40, 25}, Rectangle{130, 100, 80, 50}, Vector2{0, 0}, 0.0f,
                                      WHITE);
             }},
        };
        for (const DrawCase& d : draws) {
            Image images[2];
            // Both sprites go through the same clear, draw and read steps on the same target, one
            // after the other, so the upload is the only difference.
            const SpriteImage* sprites[2] = {cropped, &whole};
            for (int k = 0; k < 2; ++k) {
                BeginTextureMode(gTargets.viewport1);
                ClearBackground(Color{5, 6, 7, 255});
                d.draw(*sprites[k]);
                EndTextureMode();
                images[k] = ReadRenderTarget(gTargets.viewport1);
            }
            EXPECT_TRUE(SameImages(images[0], images[1])) << p.what << ", " << d.what;
            UnloadImage(images[0]);
            UnloadImage(images[1]);
        }
        // The picture read back is the whole picture again.
        Image back = LoadSpritePicture(*cropped);
        // The image was released after its upload, so the expected pixels come back from the
        // reference texture.
        Image original = LoadImageFromTexture(whole.texture);
        // SameImages indexes both images by the size of the first, so the sizes must be settled
        // before it runs.
        ASSERT_EQ(back.width, 60);
        ASSERT_EQ(back.height, 40);
        EXPECT_TRUE(SameImages(back, original)) << p.what;
        UnloadImage(back);
        UnloadImage(original);
        FreeSpriteImage(&cropped);
        UnloadTexture(whole.texture);
    }
    CloseWindow();
}

}  // namespace
