// Single pictures drawn through their opaque bounds give the same pixels as the whole texture.
#include "assets/sprite.h"

#include <gtest/gtest.h>

#include "assets/archive_fixture.h"
#include "core/render_targets.h"
#include "support/game_harness.h"

namespace {

// A picture with a soft-edged patch off the centre and a clear border.
Image PatchImage() {
    Image image = GenImageColor(60, 40, BLANK);
    ImageDrawRectangle(&image, 7, 5, 20, 12, Color{200, 120, 40, 255});
    ImageDrawRectangle(&image, 27, 9, 3, 6, Color{30, 220, 90, 128});
    return image;
}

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
    EXPECT_EQ(sprite->opaqueBounds.width, 23);
    EXPECT_EQ(sprite->opaqueBounds.height, 12);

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
    EXPECT_TRUE(SameColor(GetImageColor(m, 11 + 59 - 7, 13 + 5), Color{200, 120, 40, 255}));
    UnloadImage(m);
    FreeSpriteImage(&sprite);
    CloseWindow();
}

TEST(OpaqueBounds, AClearPictureDrawsNothingAndArchiveLoadsRecordToo) {
    OpenTestWindow();
    std::vector<uint8_t> bytes;
    archive_fixture::AppendHeader(bytes);
    archive_fixture::AppendEntry(bytes, "clear.png", archive_fixture::PngOf(GenImageColor(30, 20, BLANK)));
    archive_fixture::AppendEntry(bytes, "patch.png", archive_fixture::PngOf(PatchImage()));
    archive_fixture::WriteWholeFile("pics.zkd", bytes);
    SpriteImage* clear = NewSpriteImageFromArchive(SPRITE_SINGLE, "pics.zkd", "clear.png", 0, 0);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->opaqueKnown, 1);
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
    EXPECT_EQ(sheet.opaqueKnown, 0);
    FreeSpriteImage(&clear);
    UnloadTexture(patch.texture);
    UnloadTexture(sheet.texture);
    CloseWindow();
}

}  // namespace
