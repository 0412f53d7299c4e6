/*
 * Checks the rules behind the options screen without drawing it: how an arrow steps a value, which
 * text and icon a value shows, and how values travel to and from the settings.
 * OptionValuesFromSettings turns stored settings into working values, an edit changes those, and
 * WriteOptionValues stores them and reports whether the window scale or display mode changed.
 * Working values are not always the stored numbers: resolution 5 stands for window scale 6, and
 * sound levels stand for volumes or offsets.
 */
#include "frontend/options_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/text_table.h"

namespace {

// Direction is 1 for the arrow that raises the value and -1 for the one that lowers it.
struct StepCase {
    int row;
    int value;
    int direction;
    int expected;
};

class OptionStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(OptionStep, MovesAsTheRowDoes) {
    const StepCase& c = GetParam();
    EXPECT_EQ(StepOptionValue(c.row, c.value, c.direction), c.expected);
}

// Rows differ in what happens at the ends. Resolution runs from 1 to 5 and wraps, so 5 up gives 1,
// while difficulty runs from 1 to 3 and stops, so 3 up stays 3. A clamped value outside its list
// moves only if a listed value lies on that side: encounters 30 up stays 30, but difficulty 9 down
// becomes 3.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionStep,
    ::testing::Values(
        // Display mode toggles either way.
        StepCase{OPTION_DISPLAY_MODE, 0, 1, 1}, StepCase{OPTION_DISPLAY_MODE, 0, -1, 1},
        StepCase{OPTION_DISPLAY_MODE, 1, 1, 0}, StepCase{OPTION_DISPLAY_MODE, 1, -1, 0},
        // Wrapping rows.
        StepCase{OPTION_RESOLUTION, 1, -1, 5}, StepCase{OPTION_RESOLUTION, 5, 1, 1}, StepCase{OPTION_RESOLUTION, 2, 1, 3},
        StepCase{OPTION_VIEWPORT_ENGINE, 2, 1, 0}, StepCase{OPTION_VIEWPORT_ENGINE, 0, -1, 2},
        StepCase{OPTION_SOUND_FX, 0, -1, 3}, StepCase{OPTION_SOUND_FX, 3, 1, 0}, StepCase{OPTION_MUSIC, 1, 1, 2},
        // Clamped rows.
        StepCase{OPTION_DIFFICULTY, 3, 1, 3}, StepCase{OPTION_DIFFICULTY, 1, -1, 1}, StepCase{OPTION_DIFFICULTY, 2, 1, 3},
        StepCase{OPTION_BATTLE_SPEED, 2, 1, 2}, StepCase{OPTION_BATTLE_SPEED, 0, -1, 0},
        StepCase{OPTION_INFO_FONT, 0, -1, 0}, StepCase{OPTION_INFO_FONT, 1, 1, 2},
        // Encounters step through their five values and stop at both ends.
        StepCase{OPTION_ENCOUNTERS, 0, 1, 1}, StepCase{OPTION_ENCOUNTERS, 1, 1, 6}, StepCase{OPTION_ENCOUNTERS, 6, 1, 12},
        StepCase{OPTION_ENCOUNTERS, 12, 1, 20}, StepCase{OPTION_ENCOUNTERS, 20, 1, 20},
        StepCase{OPTION_ENCOUNTERS, 20, -1, 12}, StepCase{OPTION_ENCOUNTERS, 0, -1, 0},
        // Values outside the list move to the nearest list value on the arrow's side.
        StepCase{OPTION_ENCOUNTERS, 7, 1, 12}, StepCase{OPTION_ENCOUNTERS, 7, -1, 6},
        StepCase{OPTION_ENCOUNTERS, 30, 1, 30}, StepCase{OPTION_DIFFICULTY, 0, -1, 0}, StepCase{OPTION_DIFFICULTY, 9, -1, 3},
        StepCase{OPTION_RESOLUTION, 0, -1, 5}, StepCase{OPTION_RESOLUTION, 6, 1, 1}, StepCase{OPTION_RESOLUTION, 6, -1, 5}));

struct TextCase {
    int row;
    int value;
    const char* expected;  // null: no text
};

class OptionText : public ::testing::TestWithParam<TextCase> {};

TEST_P(OptionText, ShowsOnlyListedValues) {
    const TextCase& c = GetParam();
    const char* text = GetOptionValueText(c.row, c.value, LANGUAGE_ENGLISH);
    // Null means that the value is not in the row's list, as with encounters 5 or resolution 6.
    // Code that draws the text has to allow for it.
    if (!c.expected) {
        EXPECT_EQ(text, nullptr);
    } else {
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionText,
    ::testing::Values(TextCase{OPTION_DISPLAY_MODE, 1, "Full Screen"}, TextCase{OPTION_DISPLAY_MODE, 0, "Windowed"},
                      TextCase{OPTION_RESOLUTION, 1, "640x360"}, TextCase{OPTION_RESOLUTION, 3, "1920x1080"},
                      TextCase{OPTION_RESOLUTION, 5, "3840x2160"}, TextCase{OPTION_RESOLUTION, 6, nullptr},
                      TextCase{OPTION_RESOLUTION, 0, nullptr}, TextCase{OPTION_VIEWPORT_ENGINE, 1, "2D (smooth)"},
                      TextCase{OPTION_SOUND_FX, 0, "Sound Fx OFF"}, TextCase{OPTION_MUSIC, 0, "Music OFF"},
                      TextCase{OPTION_MUSIC, 3, "High"}, TextCase{OPTION_DIFFICULTY, 3, "Hard"},
                      TextCase{OPTION_ENCOUNTERS, 20, "Relentless"}, TextCase{OPTION_ENCOUNTERS, 6, "Moderate"},
                      TextCase{OPTION_ENCOUNTERS, 5, nullptr}, TextCase{OPTION_BATTLE_SPEED, 1, "Faster"},
                      TextCase{OPTION_INFO_FONT, 2, "Large"}, TextCase{OPTION_INFO_FONT, 3, nullptr}));

TEST(OptionText, SlovenianColumnIsEmpty) {
    const char* text = GetOptionValueText(OPTION_DIFFICULTY, 1, LANGUAGE_SLOVENIAN);
    // A listed value must give a text in this language too, since null is kept for unlisted
    // values.
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    // The row's label is found through the key in kOptionRows, separately from the texts of its
    // values.
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, kOptionRows[OPTION_ENCOUNTERS].labelKey), "Encounters Frequency");
}

TEST(OptionIcon, FrameIsRowTimesFivePlusPosition) {
    EXPECT_EQ(GetOptionIconFrame(OPTION_DISPLAY_MODE, 1), 0);
    EXPECT_EQ(GetOptionIconFrame(OPTION_DISPLAY_MODE, 0), 0);
    // Resolution has row 1 and gives its first icon, 5, although 4 is the fourth value in its
    // list.
    EXPECT_EQ(GetOptionIconFrame(OPTION_RESOLUTION, 4), 5);
    EXPECT_EQ(GetOptionIconFrame(OPTION_VIEWPORT_ENGINE, 2), 12);
    EXPECT_EQ(GetOptionIconFrame(OPTION_SOUND_FX, 0), 15);
    // The position in the list counts, not the value itself. Encounters is row 6 and 12 is at
    // position 3 of 0, 1, 6, 12, 20, so the frame is 6 * 5 + 3 = 33.
    EXPECT_EQ(GetOptionIconFrame(OPTION_ENCOUNTERS, 12), 33);
    EXPECT_EQ(GetOptionIconFrame(OPTION_INFO_FONT, 2), 42);
    // A value outside the row's list has no icon and gives -1.
    EXPECT_EQ(GetOptionIconFrame(OPTION_DIFFICULTY, 7), -1);
    EXPECT_EQ(GetOptionIconFrame(OPTION_RESOLUTION, 6), -1);
}

TEST(OptionScale, ResolutionFiveIsScaleSixAndOtherValuesWriteNothing) {
    // The index is the resolution and 0 means that it has no scale. Scale 5 is skipped, so
    // resolution 5 gives 6.
    const int expectedScale[] = {0, 1, 2, 3, 4, 6, 0, 0, 0, 0};
    for (int r = 0; r < 10; ++r) EXPECT_EQ(ResolutionToWindowScale(r), expectedScale[r]) << "resolution " << r;
    EXPECT_EQ(WindowScaleToResolution(6), 5);
    // The two directions are not exact inverses: scales 5 and 6 both read as resolution 5, which
    // is written back as 6.
    EXPECT_EQ(WindowScaleToResolution(5), 5);  // shown as 3840x2160 too
    EXPECT_EQ(WindowScaleToResolution(2), 2);
}

TEST(OptionValues, DefaultsBeforeTheFirstOpening) {
    const OptionValues v = DefaultOptionValues();
    EXPECT_EQ(v.resolution, 2);
    EXPECT_EQ(v.difficulty, 2);
    EXPECT_EQ(v.encounterFrequency, 6);
    // The two sound levels are floats while the other rows hold whole numbers, so they are
    // compared with float constants.
    EXPECT_EQ(v.musicLevel, 1.0f);
    EXPECT_EQ(v.soundFxLevel, 2.0f);
    EXPECT_EQ(v.displayMode, 0);
    EXPECT_EQ(v.viewportEngine, 0);
    EXPECT_EQ(v.battleSpeed, 0);
    EXPECT_EQ(v.infoWindowFont, 0);
}

TEST(OptionValues, CopiedFromTheSettings) {
    Settings s;
    s.fullscreen = 1;
    // Scale 6 has to come back as resolution 5, the position in the list and not the scale.
    s.windowScale = 6;
    s.viewMode = VIEW_3D;
    s.difficulty = 3;
    s.encounterFrequency = 12;
    s.battleSpeed = 2;
    s.infoWindowFont = 2;
    s.musicOn = 1;
    s.musicVolume = 0.5f;
    // With effects switched off the level is 0, whatever offset is stored. Music is on, so its
    // volume of 0.5 gives level 2.
    s.effectsOn = 0;
    s.effectsOffset = 1.2f;
    const OptionValues v = OptionValuesFromSettings(s, DefaultOptionValues());
    EXPECT_EQ(v.displayMode, 1);
    EXPECT_EQ(v.resolution, 5);
    EXPECT_EQ(v.viewportEngine, VIEW_3D);
    EXPECT_EQ(v.difficulty, 3);
    EXPECT_EQ(v.encounterFrequency, 12);
    EXPECT_EQ(v.battleSpeed, 2);
    EXPECT_EQ(v.infoWindowFont, 2);
    EXPECT_EQ(v.musicLevel, 2.0f);
    EXPECT_EQ(v.soundFxLevel, 0.0f);
}

TEST(OptionValues, UnmatchedLevelKeepsThePreviousWorkingValue) {
    Settings s;
    s.effectsOn = 1;
    // An offset that matches no level cannot be turned into one, so the level passed in as
    // previous stays.
    s.effectsOffset = 0.3f;  // none of -0.75, 0.75, 1.2
    s.musicOn = 1;
    s.musicVolume = 0.8f;
    OptionValues previous = DefaultOptionValues();
    // Set to 3 because the default is 2. A result of 2 would mean that the previous value was
    // ignored.
    previous.soundFxLevel = 3.0f;
    const OptionValues v = OptionValuesFromSettings(s, previous);
    EXPECT_EQ(v.soundFxLevel, 3.0f);
    EXPECT_EQ(v.musicLevel, 3.0f);
}

TEST(OptionApply, FirstRunEditWritesTheExpectedFile) {
    Settings s;  // the defaults a first run writes
    // The values start from the same settings they are written back to, so only the three edits
    // below can cause changes.
    OptionValues v = OptionValuesFromSettings(s, DefaultOptionValues());
    v.resolution = 3;
    v.soundFxLevel = 0.0f;
    v.encounterFrequency = 20;
    const OptionsApplyResult r = WriteOptionValues(v, &s);
    // Resolution 3 differs from the default scale of 2, so a change is reported. The display mode
    // was left alone.
    EXPECT_TRUE(r.windowScaleChanged);
    EXPECT_FALSE(r.fullscreenChanged);
    uint8_t bytes[kConfigFileSize];
    SerializeConfig(s, bytes);
    // The whole file is compared, so a write that touched any other setting would show here as
    // well.
    const std::vector<uint8_t> expected = {0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01,
                                           0x02, 0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + kConfigFileSize), expected);
    EXPECT_EQ(s.effectsOffset, -0.75f);  // switched off, offset kept
}

TEST(OptionApply, SoundOffKeepsTheStoredNumbersAndLevelsSetThem) {
    Settings s;
    // Neither number is a default to fall back on: they are set here so that a reset during the
    // write below would be noticed.
    s.effectsOffset = 1.2f;
    s.musicVolume = 0.5f;
    OptionValues v = OptionValuesFromSettings(s, DefaultOptionValues());
    v.soundFxLevel = 0.0f;
    v.musicLevel = 0.0f;
    // Level 0 only clears the on switches. The offset and volume stay as they were.
    WriteOptionValues(v, &s);
    EXPECT_EQ(s.effectsOn, 0);
    EXPECT_EQ(s.effectsOffset, 1.2f);
    EXPECT_EQ(s.musicOn, 0);
    EXPECT_EQ(s.musicVolume, 0.5f);
    // Any level above 0 switches the sound on again and replaces the stored number: effects level
    // 2 stores 0.75 and music level 3 stores 0.8.
    v.soundFxLevel = 2.0f;
    v.musicLevel = 3.0f;
    WriteOptionValues(v, &s);
    EXPECT_EQ(s.effectsOn, 1);
    EXPECT_EQ(s.effectsOffset, 0.75f);
    EXPECT_EQ(s.musicOn, 1);
    EXPECT_EQ(s.musicVolume, 0.8f);
}

// One write of a resolution over a stored window scale, with the scale and the change report
// expected after it.
struct ScaleCase {
    int storedScale;
    int resolution;  // working value written
    int expectedScale;
    bool changed;
};

class OptionApplyScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(OptionApplyScale, OnlyListedScalesAreWritten) {
    const ScaleCase& c = GetParam();
    Settings s;
    s.windowScale = c.storedScale;
    // Everything but the resolution is taken from the settings, so the scale is the only thing
    // under test.
    OptionValues v = OptionValuesFromSettings(s, DefaultOptionValues());
    v.resolution = c.resolution;
    const OptionsApplyResult r = WriteOptionValues(v, &s);
    EXPECT_EQ(s.windowScale, c.expectedScale);
    EXPECT_EQ(r.windowScaleChanged, c.changed);
}

// A stored scale of 5 reads as resolution 5 and is written as 6, so it reports a change although
// the choice is the same. Resolutions 0 and 9 have no scale, so the stored 2 and 3 stay and no
// change is reported.
INSTANTIATE_TEST_SUITE_P(Table, OptionApplyScale,
                         ::testing::Values(ScaleCase{6, 5, 6, false}, ScaleCase{5, 5, 6, true},
                                           ScaleCase{2, 1, 1, true}, ScaleCase{2, 2, 2, false},
                                           ScaleCase{2, 0, 2, false}, ScaleCase{3, 9, 3, false}));

TEST(OptionApply, DisplayModeChangeAsksForTheToggleOnce) {
    Settings s;
    OptionValues v = OptionValuesFromSettings(s, DefaultOptionValues());
    v.displayMode = 1;
    // The report compares the new value with the stored one and the write then updates the store,
    // so repeating the same write reports nothing. The caller has to act on the first result.
    EXPECT_TRUE(WriteOptionValues(v, &s).fullscreenChanged);
    EXPECT_EQ(s.fullscreen, 1);
    EXPECT_FALSE(WriteOptionValues(v, &s).fullscreenChanged);
}

}  // namespace
