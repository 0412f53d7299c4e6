// The options panel's rows, their values and texts, arrow stepping, and the mapping to and from the settings.
#include "frontend/options_rules.h"

#include "core/text_table.h"

// Describes the options panel as a table and keeps all its value logic here, without drawing.
// Settings become OptionValues, the panel reads, steps and sets those by row, and
// WriteOptionValues puts them back and reports which window changes are needed. Rows are indexed
// by the OPTION_ constants, so the table must keep their order. The values of a row must rise from
// left to right because StepOptionValue searches by size.
const OptionRowDef kOptionRows[OPTION_ROW_COUNT] = {
    {"displayModeTXT", 2, {0, 1}, {"windowedTXT", "fullscreenTXT"}, true, OPTION_STEP_TOGGLE},
    {"resolutionTXT", 5, {1, 2, 3, 4, 5}, {"640x360", "1280x720", "1920x1080", "2560x1440", "3840x2160"}, false,
     OPTION_STEP_WRAP},
    {"viewportEngineTXT", 3, {0, 1, 2}, {"viewportEngine2DTXT", "viewportEngine2DSmoothTXT", "viewportEngine3DTXT"},
     true, OPTION_STEP_WRAP},
    {"soundVolumeTXT", 4, {0, 1, 2, 3}, {"noSoundTXT", "soundLowTXT", "soundMidTXT", "soundHighTXT"}, true,
     OPTION_STEP_WRAP},
    {"musicVolumeTXT", 4, {0, 1, 2, 3}, {"noMusicTXT", "musicLowTXT", "musicMidTXT", "musicHighTXT"}, true,
     OPTION_STEP_WRAP},
    {"difficultyTXT", 3, {1, 2, 3}, {"difficultyEasyTXT", "difficultyNormalTXT", "difficultyHardTXT"}, true,
     OPTION_STEP_CLAMP},
    {"encountersFreqTXT", 5, {0, 1, 6, 12, 20},
     {"encountersNoneTXT", "encountersSporadicTXT", "encountersModerateTXT", "encountersFrequentTXT",
      "encountersRelentlessTXT"},
     true, OPTION_STEP_CLAMP},
    {"battleSpeedTXT", 3, {0, 1, 2}, {"battleSpeedNormalTXT", "battleSpeedMediumTXT", "battleSpeedFastTXT"}, true,
     OPTION_STEP_CLAMP},
    {"infoWinSizeTXT", 3, {0, 1, 2}, {"infoWinSizeSmallTXT", "infoWinSizeMediumTXT", "infoWinSizeLargeTXT"}, true,
     OPTION_STEP_CLAMP},
};

namespace {

// Each row of options owns five icon frames, enough for the longest value list.
constexpr int kIconColumns = 5;

bool IsRow(int row) { return row >= 0 && row < OPTION_ROW_COUNT; }

// The three stored numbers of the sound levels 1..3; 0 when the number matches none exactly.
int LevelOfStoredNumber(float number, const float levels[3]) {
    // Exact comparison of floats works here because WriteSoundLevel stores numbers copied from
    // these same tables: level 2 stores levels[1], which is found again as 2.
    for (int i = 0; i < 3; ++i) {
        if (number == levels[i]) return i + 1;
    }
    return 0;
}

// Off is level 0 whatever number is stored. An unknown number while the sound is on keeps the
// level shown before instead of guessing a near one.
float LevelFromSettings(uint8_t on, float number, const float levels[3], float previous) {
    if (!on) return 0.0f;
    const int level = LevelOfStoredNumber(number, levels);
    return level > 0 ? static_cast<float>(level) : previous;
}

// Level 0 switches the sound off and keeps its number; 1..3 switch it on at that level's number.
void WriteSoundLevel(float level, uint8_t* on, float* number, const float levels[3]) {
    // The fraction is cut off, so 2.9 counts as level 2. A whole level outside 0 to 3 changes
    // nothing.
    const int whole = static_cast<int>(level);
    if (whole == 0) {
        *on = 0;
    } else if (whole >= 1 && whole <= 3) {
        *on = 1;
        *number = levels[whole - 1];
    }
}

}  // namespace

// Fields not set here stay 0, which means windowed, the first viewport engine, normal battle speed
// and the small info window. The others start at 1280x720, normal difficulty, moderate encounters,
// low music and middle sound.
OptionValues DefaultOptionValues() {
    OptionValues v{};
    v.resolution = 2;
    v.difficulty = 2;
    v.encounterFrequency = 6;
    v.musicLevel = 1.0f;
    v.soundFxLevel = 2.0f;
    return v;
}

// Gives every setting as a whole number so that it can be looked up among the row's values,
// whatever type the field has. An unknown row gives 0.
int GetOptionValue(const OptionValues& v, int row) {
    switch (row) {
        case OPTION_DISPLAY_MODE: return v.displayMode;
        case OPTION_RESOLUTION: return v.resolution;
        case OPTION_VIEWPORT_ENGINE: return v.viewportEngine;
        case OPTION_SOUND_FX: return static_cast<int>(v.soundFxLevel);
        case OPTION_MUSIC: return static_cast<int>(v.musicLevel);
        case OPTION_DIFFICULTY: return v.difficulty;
        case OPTION_ENCOUNTERS: return v.encounterFrequency;
        case OPTION_BATTLE_SPEED: return v.battleSpeed;
        case OPTION_INFO_FONT: return v.infoWindowFont;
        default: return 0;
    }
}

void SetOptionValue(OptionValues* v, int row, int value) {
    // The listed values of the byte fields reach at most 20, so nothing is lost for them; other
    // values would be cut to their low eight bits. The resolution and the sound levels use the
    // full number.
    const uint8_t byte = static_cast<uint8_t>(value);
    switch (row) {
        case OPTION_DISPLAY_MODE: v->displayMode = byte; break;
        case OPTION_RESOLUTION: v->resolution = value; break;
        case OPTION_VIEWPORT_ENGINE: v->viewportEngine = byte; break;
        case OPTION_SOUND_FX: v->soundFxLevel = static_cast<float>(value); break;
        case OPTION_MUSIC: v->musicLevel = static_cast<float>(value); break;
        case OPTION_DIFFICULTY: v->difficulty = byte; break;
        case OPTION_ENCOUNTERS: v->encounterFrequency = byte; break;
        case OPTION_BATTLE_SPEED: v->battleSpeed = byte; break;
        case OPTION_INFO_FONT: v->infoWindowFont = byte; break;
        default: break;
    }
}

// Turns a value into its place in the row, which also selects text and icon: 12 encounters is
// index 3. A row out of range or an unlisted value gives -1.
int FindOptionValueIndex(int row, int value) {
    if (!IsRow(row)) return -1;
    const OptionRowDef& def = kOptionRows[row];
    for (int i = 0; i < def.count; ++i) {
        if (def.values[i] == value) return i;
    }
    return -1;
}

// Searches for the nearest listed value rather than stepping an index, so a value missing from the
// list still moves sensibly: encounters at 8 go up to 12 and down to 6.
int StepOptionValue(int row, int value, int direction) {
    if (!IsRow(row) || direction == 0) return value;
    const OptionRowDef& def = kOptionRows[row];
    // Both arrows do the same on a two-way row, and anything other than 1 becomes 1.
    if (def.stepMode == OPTION_STEP_TOGGLE) return value == 1 ? 0 : 1;
    const int first = def.values[0];
    const int last = def.values[def.count - 1];
    if (direction > 0) {
        for (int i = 0; i < def.count; ++i) {
            if (def.values[i] > value) return def.values[i];
        }
        // Nothing larger is listed: sound level 3 wraps to 0, while difficulty 3 stays at 3.
        return def.stepMode == OPTION_STEP_WRAP ? first : value;
    }
    // Runs from the end so that the first smaller value met is the nearest one.
    for (int i = def.count - 1; i >= 0; --i) {
        if (def.values[i] < value) return def.values[i];
    }
    return def.stepMode == OPTION_STEP_WRAP ? last : value;
}

// Gives null for an unlisted value, which callers must expect. Resolution texts are shown as they
// stand, since they are the same in every language; the others are looked up.
const char* GetOptionValueText(int row, int value, uint8_t language) {
    const int index = FindOptionValueIndex(row, value);
    if (index < 0) return nullptr;
    const OptionRowDef& def = kOptionRows[row];
    return def.textsAreKeys ? GetText(language, def.texts[index]) : def.texts[index];
}

int GetOptionIconFrame(int row, int value) {
    const int index = FindOptionValueIndex(row, value);
    if (index < 0) return -1;
    // These two rows show the first icon of their row for every listed value. Elsewhere the index
    // is added, so the third value of row 5 gives frame 27.
    if (row == OPTION_DISPLAY_MODE || row == OPTION_RESOLUTION) return kIconColumns * row;
    return kIconColumns * row + index;
}

// The scale multiplies a 640x360 picture, so 2560x1440 is 4 and the fifth choice, 3840x2160, is 6.
// A result of 0 means the choice is not listed.
int ResolutionToWindowScale(int resolution) {
    if (resolution >= 1 && resolution <= 4) return resolution;
    if (resolution == 5) return 6;
    return 0;
}

// Undoes ResolutionToWindowScale: 6 becomes choice 5, and 1 to 4 stay as they are.
int WindowScaleToResolution(int scale) { return scale == 6 ? 5 : scale; }

// The earlier values are needed for the two sound levels, which fall back to them when a stored
// number is not recognised.
OptionValues OptionValuesFromSettings(const Settings& s, const OptionValues& previous) {
    OptionValues v = previous;
    v.resolution = WindowScaleToResolution(s.windowScale);
    v.displayMode = s.fullscreen;
    v.difficulty = s.difficulty;
    v.viewportEngine = s.viewMode;
    v.battleSpeed = s.battleSpeed;
    v.infoWindowFont = s.infoWindowFont;
    v.encounterFrequency = s.encounterFrequency;
    v.musicLevel = LevelFromSettings(s.musicOn, s.musicVolume, kMusicVolumeLevels, previous.musicLevel);
    v.soundFxLevel = LevelFromSettings(s.effectsOn, s.effectsOffset, kEffectsOffsetLevels, previous.soundFxLevel);
    return v;
}

// The window settings are compared before they are written, so the flags report real changes only
// and the caller can skip window work otherwise. The remaining settings are simply copied.
OptionsApplyResult WriteOptionValues(const OptionValues& v, Settings* s) {
    OptionsApplyResult result{};
    if (v.displayMode != s->fullscreen) {
        s->fullscreen = v.displayMode;
        result.fullscreenChanged = true;
    }
    // Only the listed scales are written: any other would give an empty window.
    const int scale = ResolutionToWindowScale(v.resolution);
    if (scale != 0 && scale != s->windowScale) {
        s->windowScale = scale;
        result.windowScaleChanged = true;
    }
    s->difficulty = v.difficulty;
    s->encounterFrequency = v.encounterFrequency;
    s->battleSpeed = v.battleSpeed;
    s->infoWindowFont = v.infoWindowFont;
    WriteSoundLevel(v.soundFxLevel, &s->effectsOn, &s->effectsOffset, kEffectsOffsetLevels);
    WriteSoundLevel(v.musicLevel, &s->musicOn, &s->musicVolume, kMusicVolumeLevels);
    s->viewMode = v.viewportEngine;
    return result;
}
