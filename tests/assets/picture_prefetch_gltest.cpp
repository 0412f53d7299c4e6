// Pictures decoded ahead on worker threads load exactly as pictures decoded one by one: the same records,
// pixels and log lines in the same order.
#include "assets/picture_prefetch.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "assets/sprite.h"
#include "support/game_harness.h"
#include "support/log_capture.h"

namespace {

// Picture k: 30 + k wide, a patch of its own place and colour; some fully transparent or fully opaque.
Image FixturePicture(int k) {
    Image image = GenImageColor(30 + k, 20, BLANK);
    if (k % 7 == 3) return image;
    if (k % 7 == 5) {
        ImageDrawRectangle(&image, 0, 0, 30 + k, 20, Color{10, 20, static_cast<unsigned char>(k), 255});
        return image;
    }
    ImageDrawRectangle(&image, k % 11, k % 5, 6 + k % 9, 4 + k % 7,
                       Color{static_cast<unsigned char>(40 + k), 90, 200, static_cast<unsigned char>(100 + k)});
    return image;
}

constexpr int kPictures = 40;

std::string Name(int k) { return "pic" + std::to_string(k) + ".png"; }

void WriteFixtureArchive() {
    std::vector<uint8_t> bytes;
    archive_fixture::AppendHeader(bytes);
    for (int k = 0; k < kPictures; ++k) {
        archive_fixture::AppendEntry(bytes, Name(k), archive_fixture::PngOf(FixturePicture(k)));
        if (k == 10) archive_fixture::AppendEntry(bytes, "broken.png", archive_fixture::Bytes("not a png at all"));
        if (k == 20) archive_fixture::AppendEntry(bytes, "notes.txt", archive_fixture::Bytes("plain text"));
        // A second entry of a name already used: a read by name never reaches it.
        if (k == 30) archive_fixture::AppendEntry(bytes, Name(2), archive_fixture::PngOf(FixturePicture(33)));
    }
    archive_fixture::WriteWholeFile("pics.zkd", bytes);
}

// The loaders' order differs from the archive's: backwards, with a missing and a broken entry, one entry
// twice and one sheet.
std::vector<std::string> RequestOrder() {
    std::vector<std::string> names;
    for (int k = kPictures - 1; k >= 0; --k) names.push_back(Name(k));
    names.insert(names.begin() + 5, "missing.png");
    names.insert(names.begin() + 9, "broken.png");
    names.push_back(Name(7));
    return names;
}

struct Loaded {
    std::vector<SpriteImage> sprites;
    std::vector<bool> found;
    std::vector<std::string> log;
};

Loaded LoadAll(bool prefetch) {
    Loaded out;
    SetPictureDecodeThreads(prefetch ? 4 : 1);
    StartLogCapture();
    const char* archives[] = {"pics.zkd"};
    BeginPicturePrefetch(archives, 1);
    EXPECT_EQ(IsPicturePrefetchRunning(), prefetch);
    const std::vector<std::string> names = RequestOrder();
    for (size_t i = 0; i < names.size(); ++i) {
        const uint8_t kind = i == 12 ? SPRITE_SHEET : SPRITE_SINGLE;
        SpriteImage sprite{kind, 0, 0, Texture2D{}};
        out.found.push_back(PutSpriteTextureFromArchive(&sprite, "pics.zkd", names[i].c_str()));
        out.sprites.push_back(sprite);
    }
    EndPicturePrefetch();
    StopLogCapture();
    SetPictureDecodeThreads(0);
    // Texture ids differ between the runs; everything else in a line must not.
    const std::regex id("\\[ID [0-9]+\\]");
    for (const std::string& line : CapturedLogLines()) out.log.push_back(std::regex_replace(line, id, "[ID n]"));
    return out;
}

bool SamePixels(const SpriteImage& a, const SpriteImage& b) {
    Image x = LoadSpritePicture(a);
    Image y = LoadSpritePicture(b);
    bool same = x.width == y.width && x.height == y.height;
    for (int py = 0; same && py < x.height; ++py) {
        for (int px = 0; same && px < x.width; ++px) same = SameColor(GetImageColor(x, px, py), GetImageColor(y, px, py), 0);
    }
    UnloadImage(x);
    UnloadImage(y);
    return same;
}

TEST(PicturePrefetch, LoadsTheSameRecordsPixelsAndLogLinesAsDecodingOneByOne) {
    OpenTestWindow();
    WriteFixtureArchive();
    const Loaded one = LoadAll(false);
    const Loaded ahead = LoadAll(true);
    ASSERT_EQ(one.sprites.size(), ahead.sprites.size());
    const std::vector<std::string> names = RequestOrder();
    int loaded = 0;
    for (size_t i = 0; i < one.sprites.size(); ++i) {
        const SpriteImage& a = one.sprites[i];
        const SpriteImage& b = ahead.sprites[i];
        const std::string& what = names[i];
        EXPECT_EQ(one.found[i], ahead.found[i]) << what;
        EXPECT_EQ(a.texture.id != 0, b.texture.id != 0) << what;
        EXPECT_EQ(a.texture.width, b.texture.width) << what;
        EXPECT_EQ(a.texture.height, b.texture.height) << what;
        EXPECT_EQ(a.held, b.held) << what;
        EXPECT_EQ(a.opaqueKnown, b.opaqueKnown) << what;
        EXPECT_EQ(a.heldPart.x, b.heldPart.x) << what;
        EXPECT_EQ(a.heldPart.width, b.heldPart.width) << what;
        EXPECT_EQ(a.opaqueBounds.y, b.opaqueBounds.y) << what;
        EXPECT_EQ(a.opaqueBounds.height, b.opaqueBounds.height) << what;
        EXPECT_TRUE(SamePixels(a, b)) << what;
        loaded += b.texture.id != 0 ? 1 : 0;
    }
    EXPECT_EQ(loaded, kPictures + 1);  // every picture, the one asked twice included; not the missing or broken
    EXPECT_FALSE(ahead.found[5]);      // missing
    EXPECT_TRUE(ahead.found[9]);       // broken: found, no texture
    EXPECT_EQ(ahead.sprites[9].texture.id, 0u);
    EXPECT_EQ(ahead.sprites[12].held, 0);  // the sheet is uploaded whole
    EXPECT_EQ(one.log, ahead.log);
    for (Loaded* l : {const_cast<Loaded*>(&one), const_cast<Loaded*>(&ahead)}) {
        for (SpriteImage& s : l->sprites) {
            if (s.texture.id != 0) UnloadTexture(s.texture);
        }
    }
    CloseWindow();
}

TEST(PicturePrefetch, OneThreadOrNoArchiveStartsNothing) {
    OpenTestWindow();
    WriteFixtureArchive();
    SetPictureDecodeThreads(1);
    const char* archives[] = {"pics.zkd"};
    BeginPicturePrefetch(archives, 1);
    EXPECT_FALSE(IsPicturePrefetchRunning());
    SetPictureDecodeThreads(3);
    const char* none[] = {"absent.zkd"};
    BeginPicturePrefetch(none, 1);
    EXPECT_FALSE(IsPicturePrefetchRunning());
    BeginPicturePrefetch(archives, 1);
    EXPECT_TRUE(IsPicturePrefetchRunning());
    DecodedPicture picture;
    ASSERT_TRUE(TakePrefetchedPicture("pics.zkd", "pic1.png", &picture));
    EXPECT_EQ(picture.width, 31);
    UnloadDecodedPicture(&picture);
    EXPECT_FALSE(TakePrefetchedPicture("pics.zkd", "pic1.png", &picture));  // handed out once
    EXPECT_FALSE(TakePrefetchedPicture("other.zkd", "pic1.png", &picture));
    EndPicturePrefetch();
    EXPECT_FALSE(IsPicturePrefetchRunning());
    SetPictureDecodeThreads(0);
    CloseWindow();
}

}  // namespace
