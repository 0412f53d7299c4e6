// The settings kept in data/config.dat and their file format.
#pragma once

#include <cstdint>

enum ViewMode : uint8_t {
    VIEW_CLASSIC_2D = 0,
    VIEW_SMOOTH_2D = 1,
    VIEW_3D = 2,
};

struct Settings {
    uint8_t fullscreen = 0;
    int32_t windowScale = 2;
    uint8_t effectsOn = 1;
    float effectsOffset = -0.75f;
    uint8_t musicOn = 1;
    float musicVolume = 0.2f;
    uint8_t difficulty = 2;
    uint8_t encounterFrequency = 6;
    uint8_t battleSpeed = 0;
    uint8_t infoWindowFont = 1;
    uint8_t viewMode = VIEW_CLASSIC_2D;
    uint32_t tutorialWord = 0;
};

extern Settings gSettings;

// Difficulty 1 is easy, 3 hard; monster Hit Points and the battle's statistics scale by these, rounded up.
constexpr uint8_t kDifficultyEasy = 1;
constexpr uint8_t kDifficultyHard = 3;
constexpr float kEasyDifficultyMultiplier = 0.75f;
constexpr float kHardDifficultyMultiplier = 1.25f;

constexpr int kConfigFileSize = 18;
constexpr int kMinWindowScale = 1;
constexpr int kMaxWindowScale = 6;
extern const float kEffectsOffsetLevels[3];  // -0.75, 0.75, 1.2
extern const float kMusicVolumeLevels[3];    // 0.2, 0.5, 0.8

bool LoadConfigFile(const char* path);
bool SaveConfigFile(const char* path);
// Sets the 3D and smooth-2D flags of the view camera from the view mode and returns it.
uint8_t ApplyViewModeFlags();

// Pure parts, used by the file functions and by tests.
bool ParseConfigBytes(const uint8_t* bytes, int size, Settings* settings);
void SerializeConfig(const Settings& settings, uint8_t out[kConfigFileSize]);
// Keeps values that would break the window or the text layout inside their ranges.
void SanitizeSettings(Settings* settings);
// Writes the settings to the save base's config.dat.
bool SaveSettings();
