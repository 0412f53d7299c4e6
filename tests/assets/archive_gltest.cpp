/*
 * Writes small archives into the working directory and loads textures, fonts and sounds back out
 * of them through the real window, GL context and audio device. The rule running through the tests
 * is that a loader's result says whether the entry was found, not whether it decoded: a damaged
 * entry gives true and an empty resource, a missing one gives false and leaves the caller's
 * resource as it was. Log capture is used to check that refused data leaves one warning naming its
 * source. Window and audio device have to be open before anything is loaded and are closed last.
 */
#include "assets/archive.h"

#include <GL/gl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "assets/fonts.h"
#include "assets/sprite.h"
#include "assets/ttf_fixture.h"
#include "core/paths.h"
#include "support/log_capture.h"
#include "audio/sound.h"
#include "raylib.h"
#include "support/game_harness.h"

using namespace archive_fixture;

namespace {

// Each test overwrites this file with its own entries. The warnings are expected to contain the
// name exactly as written here.
const char* kArchive = "test.zkd";

// The order of the entries matters, because the loaders that work by position count from 0 in this
// order. A failed write marks the test as failed but only leaves this helper, as ASSERT macros
// return from the function they stand in.
void WriteArchive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    std::vector<uint8_t> bytes;
    AppendHeader(bytes);
    for (const auto& [name, payload] : entries) AppendEntry(bytes, name, payload);
    ASSERT_TRUE(WriteWholeFile(kArchive, bytes));
}

// A bitmap-font sheet: glyphs of 3 x glyphHeight white pixels in one line, magenta around and between.
std::vector<uint8_t> FontSheet(int glyphs, int glyphHeight) {
    // One magenta column comes first, then 4 columns per glyph: 3 white and 1 magenta. 95 glyphs
    // need 1 + 95 * 4 = 381 columns, and the 2 extra rows form the border above and below.
    Image image = GenImageColor(1 + glyphs * 4, glyphHeight + 2, MAGENTA);
    for (int g = 0; g < glyphs; ++g) ImageDrawRectangle(&image, 1 + g * 4, 1, 3, glyphHeight, WHITE);
    return PngOf(image);
}

// A mono 16-bit PCM WAV of the given number of samples.
std::vector<uint8_t> Wav(int samples) {
    ByteWriter w;
    WriteBytes(w, "RIFF", 4);
    // The RIFF size counts everything after its own field: 36 bytes of remaining header plus 2
    // bytes per sample. 2205 samples give 36 + 4410 = 4446.
    WriteU32(w, static_cast<uint32_t>(36 + samples * 2));
    WriteBytes(w, "WAVEfmt ", 8);
    WriteU32(w, 16);
    WriteU16(w, 1);
    WriteU16(w, 1);
    WriteU32(w, 22050);
    WriteU32(w, 22050 * 2);
    WriteU16(w, 2);
    WriteU16(w, 16);
    WriteBytes(w, "data", 4);
    WriteU32(w, static_cast<uint32_t>(samples * 2));
    // A sawtooth that repeats every 50 samples and runs from -10000 to 49 * 400 - 10000 = 9600,
    // well inside 16 bits.
    for (int i = 0; i < samples; ++i) WriteI16(w, static_cast<int16_t>((i % 50) * 400 - 10000));
    return w.bytes;
}

}  // namespace

TEST(ArchiveTextures, EntriesBecomeTextures) {
    OpenTestWindow();
    // The last entry is one pixel wider than the largest side allowed. It is a valid PNG, so only
    // the size limit can turn it away.
    WriteArchive({{"pic.png", PngOf(GenImageChecked(8, 4, 2, 2, RED, BLUE))},
                  {"wide.png", PngOf(GenImageColor(16, 2, GREEN))},
                  {"empty.png", {}},
                  {"junk.png", Bytes("not a picture")},
                  {"huge.png", PngOf(GenImageColor(ARCHIVE_MAX_IMAGE_SIDE + 1, 1, GREEN))}});

    Texture2D pic = {};
    ASSERT_TRUE(LoadTextureFromArchive(&pic, kArchive, "pic.png"));
    EXPECT_NE(pic.id, 0u);
    EXPECT_EQ(pic.width, 8);
    EXPECT_EQ(pic.height, 4);

    Texture2D wide = {};
    ASSERT_TRUE(LoadTextureFromArchiveIndex(&wide, kArchive, 1));
    EXPECT_EQ(wide.width, 16);
    // Positions run from 0 to 4 here, so 5 is the first one past the end. The texture already held
    // must survive the failed call.
    EXPECT_FALSE(LoadTextureFromArchiveIndex(&wide, kArchive, 5));
    EXPECT_EQ(wide.width, 16);

    // Found entries that do not decode still count as found and give an empty texture.
    for (const char* name : {"empty.png", "junk.png", "huge.png"}) {
        Texture2D t = {};
        EXPECT_TRUE(LoadTextureFromArchive(&t, kArchive, name)) << name;
        EXPECT_EQ(t.id, 0u) << name;
    }
    EXPECT_FALSE(LoadTextureFromArchive(&pic, "missing.zkd", "pic.png"));
    CloseWindow();
}

TEST(ArchiveTextures, HeldTextureIsReleasedOnlyWhenTheEntryIsFound) {
    OpenTestWindow();
    WriteArchive({{"pic.png", PngOf(GenImageColor(8, 4, RED))}, {"wide.png", PngOf(GenImageColor(16, 2, GREEN))}});
    Texture2D t = {};
    ASSERT_TRUE(LoadTextureFromArchive(&t, kArchive, "pic.png"));
    // A copy of the handle is needed because the later load overwrites t, while the old id still
    // has to be looked up in GL.
    const Texture2D held = t;

    EXPECT_FALSE(LoadTextureFromArchive(&t, kArchive, "missing.png"));
    EXPECT_EQ(t.id, held.id);
    EXPECT_EQ(t.width, held.width);
    EXPECT_TRUE(glIsTexture(held.id));

    ASSERT_TRUE(LoadTextureFromArchive(&t, kArchive, "wide.png"));
    EXPECT_NE(t.id, 0u);
    EXPECT_EQ(t.width, 16);
    // GL may give the freed id to the new texture. The old id would then be in use again, so its
    // release can only be checked when the ids differ.
    if (t.id != held.id) {
        EXPECT_FALSE(glIsTexture(held.id));
    }
    CloseWindow();
}

TEST(ArchiveFonts, BitmapSheetsAreCutAtMagenta) {
    OpenTestWindow();
    WriteArchive({{"fnt5x7.png", FontSheet(95, 7)},
                  {"toomany.png", FontSheet(300, 5)},
                  {"blank.png", PngOf(GenImageColor(20, 10, MAGENTA))},
                  {"junk.png", Bytes("not a picture")}});
    Font font = {};
    ASSERT_TRUE(LoadFontFromArchive(&font, kArchive, ".png", 0, "fnt5x7.png"));
    EXPECT_EQ(font.glyphCount, 95);
    EXPECT_EQ(font.baseSize, 7);
    EXPECT_NE(font.texture.id, 0u);
    ASSERT_NE(font.glyphs, nullptr);
    // Cells are numbered on from the space character, 32, so the 95th glyph is 32 + 94 = 126, the
    // tilde. Its cell starts at x = 1 + 94 * 4 = 377.
    EXPECT_EQ(font.glyphs[0].value, 32);
    EXPECT_EQ(font.glyphs[94].value, 126);
    EXPECT_EQ(font.recs[94].x, 1 + 94 * 4);
    EXPECT_EQ(font.recs[94].width, 3);

    Font byPosition = {};
    ASSERT_TRUE(LoadFontFromArchiveIndex(&byPosition, kArchive, ".png", 0, 0));
    EXPECT_EQ(byPosition.glyphCount, 95);

    // More cells than the cutter holds, no cell, no picture: found, and the font stays empty.
    for (const char* name : {"toomany.png", "blank.png", "junk.png"}) {
        Font f = {};
        EXPECT_TRUE(LoadFontFromArchive(&f, kArchive, ".png", 0, name)) << name;
        EXPECT_EQ(f.glyphCount, 0) << name;
        EXPECT_EQ(f.texture.id, 0u) << name;
    }
    // This is a shallow copy that shares its texture and glyph arrays with font, so only font is
    // unloaded at the end.
    Font untouched = font;
    EXPECT_FALSE(LoadFontFromArchive(&untouched, kArchive, ".png", 0, "missing.png"));
    EXPECT_EQ(untouched.texture.id, font.texture.id);
    UnloadFont(font);
    UnloadFont(byPosition);
    CloseWindow();
}

TEST(ArchiveFonts, TrueTypeFontsLoadAtTheirSize) {
    std::vector<uint8_t> ttf = ReadWholeFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (ttf.empty()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    OpenTestWindow();
    // The first 200 bytes still look like the start of a font, but the tables they point to have
    // been cut off.
    std::vector<uint8_t> cut(ttf.begin(), ttf.begin() + 200);
    std::vector<uint8_t> crafted = ttf;
    ttf_fixture::BreakCmapRecords(crafted);
    WriteArchive({{"kindly.ttf", ttf}, {"cut.ttf", cut}, {"crafted.ttf", crafted}});
    Font font = {};
    ASSERT_TRUE(LoadFontFromArchive(&font, kArchive, ".ttf", 22, "kindly.ttf"));
    EXPECT_TRUE(IsFontValid(font));
    EXPECT_EQ(font.baseSize, 22);
    EXPECT_EQ(font.glyphCount, 95);

    // A font file whose tables run past its end never reaches the rasteriser.
    Font broken = {};
    EXPECT_TRUE(LoadFontFromArchive(&broken, kArchive, ".ttf", 22, "cut.ttf"));
    EXPECT_FALSE(IsFontValid(broken));
    EXPECT_EQ(broken.texture.id, 0u);

    // Tables in bounds, but cmap subtables far outside the file: refused with one warning naming it.
    StartLogCapture();
    Font refused = {};
    EXPECT_TRUE(LoadFontFromArchive(&refused, kArchive, ".ttf", 22, "crafted.ttf"));
    StopLogCapture();
    EXPECT_FALSE(IsFontValid(refused));
    int warnings = 0;
    for (const std::string& line : CapturedLogLines()) {
        // A match at position 0 makes this a test for the prefix, so the word inside another
        // message does not count.
        if (line.rfind("WARNING: ", 0) == 0) {
            ++warnings;
            EXPECT_NE(line.find("crafted.ttf"), std::string::npos) << line;
            EXPECT_NE(line.find(kArchive), std::string::npos) << line;
        }
    }
    EXPECT_EQ(warnings, 1);
    UnloadFont(font);
    CloseWindow();
}

// A kit font whose cmap records point far outside the file: the game starts with the default font.
TEST(ArchiveFonts, CraftedGameFontFallsBackToTheDefault) {
    std::vector<uint8_t> ttf = ReadWholeFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (ttf.empty()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    OpenTestWindow();
    ttf_fixture::BreakCmapRecords(ttf);
    std::vector<uint8_t> bytes;
    AppendHeader(bytes);
    AppendEntry(bytes, "kindly.ttf", ttf);
    mkdir("data", 0755);
    ASSERT_TRUE(WriteWholeFile("data/fnt.zkd", bytes));
    // The data folder has to be set before the fonts are loaded, as LoadGameFonts takes no path
    // and has to find data/fnt.zkd through it.
    InitDataDirectoriesAt(".");
    LoadGameFonts();
    EXPECT_FALSE(IsGameFontLoaded(FONT_KINDLY));
    EXPECT_EQ(GetGameFont(FONT_KINDLY).texture.id, GetFontDefault().texture.id);
    CloseWindow();
}

TEST(ArchiveSounds, WavEntriesFillSoundSlots) {
    OpenTestWindow();
    InitAudioDevice();
    ASSERT_TRUE(IsAudioDeviceReady());
    // The second entry begins with the right four letters, so it fails on its contents and not for
    // want of a RIFF mark.
    WriteArchive({{"beep.wav", Wav(2205)}, {"junk.wav", Bytes("RIFF but nothing else")}});
    SoundSlot slot;
    ASSERT_TRUE(LoadSoundFromArchive(&slot, kArchive, ".wav", "beep.wav", 17, 0.4f));
    EXPECT_TRUE(IsSoundValid(slot.sound));
    EXPECT_GT(slot.sound.frameCount, 0u);
    EXPECT_EQ(slot.id, 17);
    EXPECT_FLOAT_EQ(slot.baseVolume, 0.4f);

    SoundSlot junk;
    EXPECT_TRUE(LoadSoundFromArchive(&junk, kArchive, ".wav", "junk.wav", 18, 1.0f));
    EXPECT_FALSE(IsSoundValid(junk.sound));
    // The entry was found, so the slot takes the new id even though it holds no playable sound.
    EXPECT_EQ(junk.id, 18);

    // The copy shares its audio buffer with slot. An unchanged buffer pointer and id show that the
    // failed load neither released nor relabelled it, and the sound is unloaded once, through
    // slot.
    SoundSlot kept = slot;
    EXPECT_FALSE(LoadSoundFromArchive(&kept, kArchive, ".wav", "missing.wav", 99, 1.0f));
    EXPECT_EQ(kept.sound.stream.buffer, slot.sound.stream.buffer);
    EXPECT_EQ(kept.id, 17);
    UnloadSound(slot.sound);
    CloseAudioDevice();
    CloseWindow();
}

// A payload the PNG pre-check refuses is a missing picture with one warning that names where it lay.
TEST(ArchiveTextures, RefusedPngPayloadsAreNamedInOneWarning) {
    OpenTestWindow();
    std::vector<uint8_t> tooWide = PngOf(GenImageColor(4, 4, RED));
    // Byte 16 follows the 8-byte signature and the length and type of the first chunk, 4 bytes
    // each. It is the highest byte of the big-endian width, so 4 becomes 0x7F000004, over two
    // billion.
    tooWide[16] = 0x7F;  // IHDR width far past 8,192
    WriteArchive({{"good.png", PngOf(GenImageColor(4, 4, RED))}, {"junk.png", Bytes("not a picture at all")},
                  {"wide.png", tooWide}});
    ASSERT_TRUE(WriteWholeFile("loose.png", Bytes("not a picture either")));
    struct Case {
        const char* what;
        bool (*load)();
        std::vector<std::string> named;
    };
    // Each loader names what it knows: the entry's name, its position when no name was given, or
    // the path of a loose file. The archive loaders still return true for a refused picture, while
    // the loose file gives false.
    const Case cases[] = {
        {"texture by name",
         [] {
             Texture2D t{};
             return LoadTextureFromArchive(&t, kArchive, "junk.png") && t.id == 0;
         },
         {"junk.png", kArchive}},
        {"texture by position",
         [] {
             Texture2D t{};
             return LoadTextureFromArchiveIndex(&t, kArchive, 2) && t.id == 0;
         },
         {"entry 2", kArchive}},
        {"sprite from the archive",
         [] {
             SpriteImage sprite{};
             return PutSpriteTextureFromArchive(&sprite, kArchive, "wide.png") && sprite.texture.id == 0;
         },
         {"wide.png", kArchive}},
        {"loose sprite file",
         [] {
             SpriteImage sprite{};
             return !LoadSpriteImage(&sprite, SPRITE_SINGLE, "loose.png", 0, 0);
         },
         {"loose.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartLogCapture();
        EXPECT_TRUE(c.load());
        StopLogCapture();
        int warnings = 0;
        for (const std::string& line : CapturedLogLines()) {
            // Other log lines may come up during a load, so only those from the PNG check are
            // counted.
            if (line.rfind("WARNING: PNG:", 0) != 0) continue;
            ++warnings;
            for (const std::string& name : c.named) EXPECT_NE(line.find(name), std::string::npos) << line;
        }
        EXPECT_EQ(warnings, 1);
    }
    // A good picture logs nothing of the kind.
    StartLogCapture();
    Texture2D good{};
    EXPECT_TRUE(LoadTextureFromArchive(&good, kArchive, "good.png"));
    StopLogCapture();
    EXPECT_NE(good.id, 0u);
    for (const std::string& line : CapturedLogLines()) EXPECT_EQ(line.find("PNG:"), std::string::npos) << line;
    UnloadTexture(good);
    CloseWindow();
}
