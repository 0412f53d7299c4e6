// The settings kept in data/config.dat and their file format.
#include "core/settings.h"

#include <cstdio>

#include "core/byte_io.h"
#include "core/paths.h"
#include "core/view_camera.h"

Settings gSettings;

const float kEffectsOffsetLevels[3] = {-0.75f, 0.75f, 1.2f};
const float kMusicVolumeLevels[3] = {0.2f, 0.5f, 0.8f};

uint8_t ApplyViewModeFlags() {
    gViewCamera.is3D = gSettings.viewMode == VIEW_3D;
    gViewCamera.isSmooth2D = gSettings.viewMode == VIEW_SMOOTH_2D;
    return gSettings.viewMode;
}

static void ApplyLevel(uint8_t level, const float* table, float* value) {
    if (level >= 1 && level <= 3) *value = table[level - 1];
}

// Fields in file order; a short file stops at its first failed read.
bool ParseConfigBytes(const uint8_t* bytes, int size, Settings* s) {
    ByteReader r = MakeByteReader(bytes, size > 0 ? static_cast<size_t>(size) : 0);
    uint8_t level = 0;
    int32_t scale = 0;
    bool scaleRead = false;
    [&] {
        if (!ReadU8(r, &s->fullscreen)) return;
        if (!ReadI32(r, &scale)) return;
        scaleRead = true;
        s->windowScale = scale;
        if (!ReadU8(r, &s->effectsOn)) return;
        if (!ReadU8(r, &level)) return;
        ApplyLevel(level, kEffectsOffsetLevels, &s->effectsOffset);
        if (!ReadU8(r, &s->musicOn)) return;
        level = 0;
        if (!ReadU8(r, &level)) return;
        ApplyLevel(level, kMusicVolumeLevels, &s->musicVolume);
        if (!ReadU8(r, &s->difficulty)) return;
        if (!ReadU8(r, &s->encounterFrequency)) return;
        if (!ReadU8(r, &s->battleSpeed)) return;
        ReadU8(r, &s->infoWindowFont);
    }();
    // After a short read the reader stays failed, so the view mode and the word become 0.
    uint8_t view = 0;
    if (!ReadU8(r, &view) || view > VIEW_3D) view = VIEW_CLASSIC_2D;
    s->viewMode = view;
    uint32_t word = 0;
    if (!ReadU32(r, &word)) word = 0;
    s->tutorialWord = word;
    if (!scaleRead) s->windowScale = -1;  // a file ending inside the scale leaves it unusable
    return true;
}

void SanitizeSettings(Settings* s) {
    if (s->windowScale < kMinWindowScale || s->windowScale > kMaxWindowScale) s->windowScale = 2;
    if (s->infoWindowFont > 2) s->infoWindowFont = 1;
}

static uint8_t LevelOf(uint8_t on, float value, const float* table) {
    if (!on) return 0;
    for (int i = 0; i < 3; ++i) {
        if (value == table[i]) return static_cast<uint8_t>(i + 1);
    }
    return 0;
}

void SerializeConfig(const Settings& s, uint8_t out[kConfigFileSize]) {
    ByteWriter w;
    WriteU8(w, s.fullscreen);
    WriteI32(w, s.windowScale);
    WriteU8(w, s.effectsOn);
    WriteU8(w, LevelOf(s.effectsOn, s.effectsOffset, kEffectsOffsetLevels));
    WriteU8(w, s.musicOn);
    WriteU8(w, LevelOf(s.musicOn, s.musicVolume, kMusicVolumeLevels));
    WriteU8(w, s.difficulty);
    WriteU8(w, s.encounterFrequency);
    WriteU8(w, s.battleSpeed);
    WriteU8(w, s.infoWindowFont);
    WriteU8(w, s.viewMode);
    WriteU32(w, s.tutorialWord);
    for (int i = 0; i < kConfigFileSize; ++i) out[i] = w.bytes[i];
}

bool LoadConfigFile(const char* path) {
    if (!path) return false;
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    // Only the first 18 bytes matter: a longer file is read like a whole one, and a read
    // that fails part way counts as a file ending there.
    uint8_t bytes[kConfigFileSize];
    size_t size = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    ParseConfigBytes(bytes, static_cast<int>(size), &gSettings);
    SanitizeSettings(&gSettings);
    ApplyViewModeFlags();
    return true;
}

bool SaveConfigFile(const char* path) {
    uint8_t bytes[kConfigFileSize];
    SerializeConfig(gSettings, bytes);
    return WriteFileAtomic(path, bytes, sizeof bytes);
}

bool SaveSettings() {
    char path[kPathSize];
    if (!FormatPath(path, sizeof path, "%s/data/config.dat", gSaveBase)) return false;
    return SaveConfigFile(path);
}
