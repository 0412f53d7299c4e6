/*
 * Checks the settings file in both directions: SerializeConfig writes 18 bytes, and
 * ParseConfigBytes reads as many fields as the file holds, after which SanitizeSettings replaces
 * values out of range. Fields past the end of a short file keep what the Settings had before,
 * except the tutorial word, which a 14-byte file clears. LoadConfigFile and ApplyViewModeFlags
 * work on the global gSettings, so the tests that use them put the defaults back at the end.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/view_camera.h"

namespace {

std::vector<uint8_t> Save(const Settings& s) {
    uint8_t out[kConfigFileSize];
    SerializeConfig(s, out);
    return std::vector<uint8_t>(out, out + kConfigFileSize);
}

// Byte 0 is fullscreen, 1..4 the window scale with the low byte first, 5 the effects switch, 6 the
// effects level, 8 the music level, 9 difficulty, 10 encounter frequency, 11 battle speed, 12 the
// info window font, 13 the view mode and 14..17 the tutorial word, low byte first.
const std::vector<uint8_t> kDefaults = {0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01,
                                        0x02, 0x06, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};

// Starts from default settings, so whatever the bytes do not reach shows up as a default.
Settings Parse(const std::vector<uint8_t>& bytes) {
    Settings s;
    ParseConfigBytes(bytes.data(), static_cast<int>(bytes.size()), &s);
    SanitizeSettings(&s);
    return s;
}

}  // namespace

TEST(SettingsFile, DefaultsSerializeToTheKnownBytes) { EXPECT_EQ(Save(Settings{}), kDefaults); }

TEST(SettingsFile, NineByteFileKeepsLaterDefaults) {
    // The file ends after the music level. Effects level 3 reads as 1.2 and music level 2 as 0.5,
    // and saving again writes the full 18 bytes.
    Settings s = Parse({0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x03, 0x01, 0x02});
    EXPECT_EQ(s.effectsOffset, 1.2f);
    EXPECT_EQ(s.musicVolume, 0.5f);
    std::vector<uint8_t> expected = {0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x03, 0x01, 0x02,
                                     0x02, 0x06, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Save(s), expected);
}

TEST(SettingsFile, FourteenByteFileClearsTheTutorialWord) {
    std::vector<uint8_t> bytes = kDefaults;
    bytes[13] = 2;
    Settings before;
    // A nonzero word is needed here: the default is already 0 and would hide whether the parser
    // cleared it.
    before.tutorialWord = 0xFFFF;
    bytes.resize(14);
    ParseConfigBytes(bytes.data(), 14, &before);
    EXPECT_EQ(before.viewMode, VIEW_3D);
    EXPECT_EQ(before.tutorialWord, 0u);
}

TEST(SettingsFile, ViewModeAboveTwoReadsAsClassic) {
    std::vector<uint8_t> bytes = kDefaults;
    bytes[13] = 7;
    gSettings = Parse(bytes);
    EXPECT_EQ(ApplyViewModeFlags(), VIEW_CLASSIC_2D);
    EXPECT_FALSE(gViewCamera.is3D);
    EXPECT_FALSE(gViewCamera.isSmooth2D);
    gSettings = Settings{};
}

TEST(SettingsFile, LevelsRoundTripAndSwitchedOffSoundStoresNoLevel) {
    Settings s;
    s.musicVolume = 0.8f;
    EXPECT_EQ(Save(s)[8], 3);
    EXPECT_EQ(Parse(Save(s)).musicVolume, 0.8f);
    s.effectsOffset = 1.2f;
    // Level 3 would stand for 1.2, but with effects off both the switch and the level are stored
    // as 0. Reading level 0 then leaves the default -0.75, so the chosen offset does not survive
    // the round trip.
    s.effectsOn = 0;
    std::vector<uint8_t> bytes = Save(s);
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes[6], 0);
    Settings back = Parse(bytes);
    EXPECT_EQ(back.effectsOn, 0);
    EXPECT_EQ(back.effectsOffset, -0.75f);
    // A level that matches no table value is stored as no level.
    s.musicVolume = 0.3f;
    EXPECT_EQ(Save(s)[8], 0);
}

TEST(SettingsFile, FaultyValuesAreKeptInRange) {
    struct Case {
        std::vector<uint8_t> bytes;
        int32_t scale;
        uint8_t font;
    };
    // Rejected scales fall back to 2. FF FF FF 7F reads as 2147483647 and FF FF FF FF as -1. Rows
    // shorter than 13 bytes have no font byte and keep the default font 1.
    const Case cases[] = {
        {{0x00, 0x00, 0x00, 0x00, 0x00}, 2, 1},                    // scale 0
        {{0x00, 0xFF, 0xFF, 0xFF, 0x7F}, 2, 1},                    // huge scale
        {{0x00, 0xFF, 0xFF, 0xFF, 0xFF}, 2, 1},                    // negative scale
        {{0x00, 0x03}, 2, 1},                                      // file ends inside the scale
        {{0x00, 0x06, 0x00, 0x00, 0x00}, 6, 1},                    // largest scale kept
        {{0x00, 0x03, 0, 0, 0, 1, 1, 1, 1, 2, 6, 0, 9}, 3, 1},     // font setting above 2
        {{0x00, 0x03, 0, 0, 0, 1, 1, 1, 1, 2, 6, 0, 2}, 3, 2},
    };
    for (const Case& c : cases) {
        Settings s = Parse(c.bytes);
        EXPECT_EQ(s.windowScale, c.scale);
        EXPECT_EQ(s.infoWindowFont, c.font);
    }
}

TEST(SettingsFile, OtherBytesKeepWhatWasRead) {
    // 0x14 is encounter frequency 20, and the last four bytes, low byte first, make 0x12345678.
    std::vector<uint8_t> bytes = {0x01, 0x03, 0, 0, 0, 0x00, 0x09, 0x01, 0x00, 0x03, 0x14, 0x02, 0x00, 0x01,
                                  0x78, 0x56, 0x34, 0x12};
    Settings s = Parse(bytes);
    EXPECT_EQ(s.fullscreen, 1);
    EXPECT_EQ(s.effectsOn, 0);
    EXPECT_EQ(s.effectsOffset, -0.75f);  // level 9 keeps the default
    EXPECT_EQ(s.difficulty, 3);
    EXPECT_EQ(s.encounterFrequency, 20);
    EXPECT_EQ(s.battleSpeed, 2);
    EXPECT_EQ(s.infoWindowFont, 0);
    EXPECT_EQ(s.viewMode, VIEW_SMOOTH_2D);
    EXPECT_EQ(s.tutorialWord, 0x12345678u);
}

TEST(SettingsFile, LoadReadsTheFirstBytesOfAnyFileThatOpens) {
    std::string path = ::testing::TempDir() + "settings_load_config.dat";
    std::vector<uint8_t> bytes = kDefaults;
    bytes[1] = 3;      // window scale
    bytes[11] = 2;     // battle speed
    bytes[14] = 0x2A;  // tutorial word
    // Trailing bytes, far more than the file's 18, do not make it unreadable.
    bytes.resize(kConfigFileSize + 5000, 0xEE);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    gSettings = Settings{};
    EXPECT_TRUE(LoadConfigFile(path.c_str()));
    EXPECT_EQ(gSettings.windowScale, 3);
    EXPECT_EQ(gSettings.battleSpeed, 2);
    EXPECT_EQ(gSettings.tutorialWord, 0x2Au);
    std::remove(path.c_str());

    // A file that cannot be opened changes nothing.
    gSettings.difficulty = 3;
    EXPECT_FALSE(LoadConfigFile(path.c_str()));
    EXPECT_EQ(gSettings.windowScale, 3);
    EXPECT_EQ(gSettings.difficulty, 3);
    gSettings = Settings{};
}
