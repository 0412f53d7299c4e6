// The options panel's rows, their values and texts, arrow stepping, and the mapping to and from the settings.
#pragma once

#include <cstdint>

#include "core/settings.h"

enum OptionRow : int8_t {
    OPTION_NONE = -1,
    OPTION_DISPLAY_MODE = 0,
    OPTION_RESOLUTION = 1,
    OPTION_VIEWPORT_ENGINE = 2,
    OPTION_SOUND_FX = 3,
    OPTION_MUSIC = 4,
    OPTION_DIFFICULTY = 5,
    OPTION_ENCOUNTERS = 6,
    OPTION_BATTLE_SPEED = 7,
    OPTION_INFO_FONT = 8,
    OPTION_ROW_COUNT = 9,
};

// How the arrows move a row's value through its list.
enum OptionStepMode : uint8_t {
    OPTION_STEP_TOGGLE,  // either arrow switches between the two values
    OPTION_STEP_WRAP,    // past either end to the other end
    OPTION_STEP_CLAMP,   // stops at both ends
};

constexpr int kOptionMaxValues = 5;

// One row: its label key, its values in ascending order with their texts, and its stepping.
struct OptionRowDef {
    const char* labelKey;
    int count;
    int values[kOptionMaxValues];
    // Text-table keys, or literal texts when textsAreKeys is false.
    const char* texts[kOptionMaxValues];
    bool textsAreKeys;
    uint8_t stepMode;  // OptionStepMode
};

extern const OptionRowDef kOptionRows[OPTION_ROW_COUNT];

// The nine values the panel edits, a private copy of the settings.
struct OptionValues {
    uint8_t displayMode;    // 1 full screen, 0 windowed
    int32_t resolution;     // 1..5; 5 stands for window scale 6
    uint8_t viewportEngine; // ViewMode
    float soundFxLevel;     // 0 off, 1..3
    float musicLevel;       // 0 off, 1..3
    uint8_t difficulty;
    uint8_t encounterFrequency;
    uint8_t battleSpeed;
    uint8_t infoWindowFont;
};

// The working values before the panel is first opened.
OptionValues DefaultOptionValues();

int GetOptionValue(const OptionValues& values, int row);
void SetOptionValue(OptionValues* values, int row, int value);

// Position of the value in the row's list, -1 when the list does not hold it.
int FindOptionValueIndex(int row, int value);
// The value one arrow press gives (direction -1 left, +1 right). A value not in the list moves to
// the nearest list value on that side, wrapping or staying as the row does.
int StepOptionValue(int row, int value, int direction);
// The text of a value in the given language, or null when the list does not hold the value.
const char* GetOptionValueText(int row, int value, uint8_t language);
// The icon sheet frame of a value (5 x row + position; rows 0 and 1 always their first), -1 when none.
int GetOptionIconFrame(int row, int value);

// Resolution value to window scale: 1..4 as they are, 5 to 6; 0 for any other value.
int ResolutionToWindowScale(int resolution);
// Window scale to resolution value: 6 to 5, any other scale as it is.
int WindowScaleToResolution(int scale);

// The working values taken from the settings; a level whose stored number matches none of the
// three levels of a switched-on sound keeps its value from previous.
OptionValues OptionValuesFromSettings(const Settings& settings, const OptionValues& previous);

// What writing the values into the settings asks of the main loop.
struct OptionsApplyResult {
    bool fullscreenChanged;
    bool windowScaleChanged;
};
// Writes the values into the settings. A resolution outside the list leaves the window scale alone;
// a sound switched off keeps its stored offset or volume.
OptionsApplyResult WriteOptionValues(const OptionValues& values, Settings* settings);
