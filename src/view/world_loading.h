// Once-per-run loading of the wall sets, the portcullis set, the shared 3D models, the water model and the
// effects; and the waypoint book's reset.
#pragma once

#include <array>
#include <cstdint>

#include "raylib.h"

struct ExtModel;
struct ExtAnimation;

// The animated water of the 3D view.
struct WaterModelState {
    ExtModel* model = nullptr;
    ExtAnimation* clips = nullptr;
    int32_t clipCount = 0;
};
extern WaterModelState gWaterModel;

inline constexpr int kWaypointCount = 12;
inline constexpr int kWaypointNameSize = 99;

struct WaypointRecord {
    int32_t mapId = 0;
    char mapName[kWaypointNameSize] = {};
    int32_t x = 0;
    int32_t y = 0;
    uint8_t facing = 0;
    Texture2D picture{};  // id 0: none
};
extern std::array<WaypointRecord, kWaypointCount> gWaypoints;

// A built-in wall set and the 3D model it gets with it; a scale x of 0 or a lift of 0 keeps the default.
struct WallSetRow {
    uint8_t slot;
    uint8_t code;
    const char* prefix;
    uint8_t classic;
    const char* model;  // null: none
    Vector3 scale;
    float lift;
};
inline constexpr int kBuiltInWallSetCount = 58;
extern const std::array<WallSetRow, kBuiltInWallSetCount> kBuiltInWallSets;

// Loads once per run; later calls return at once.
void LoadWallSetsAndModels();
bool AreWallSetsLoaded();

// Every waypoint back to empty; a picture with a texture is unloaded.
void ClearWaypoints();

// The "WATER_DBG:" lines of a clip array; Clip has the fields of the water model's clip records.
template <typename Clip>
void LogWaterClips(const Clip* clips, int32_t count) {
    static const char* const kPaths[] = {"TRANSLATION", "ROTATION", "SCALE", "WEIGHTS"};
    static const char* const kInterps[] = {"STEP", "LINEAR", "CUBIC"};
    constexpr int kMaxChannels = 20;
    constexpr int kMaxKeys = 6;
    constexpr int kScalePath = 2;
    if (!clips || count <= 0) {
        TraceLog(LOG_WARNING, "WATER_DBG: Animation is NULL or count=0 (count=%d)", count);
        return;
    }
    TraceLog(LOG_INFO, "WATER_DBG: Animation loaded - count=%d", count);
    for (int32_t i = 0; i < count; ++i) {
        const Clip& clip = clips[i];
        TraceLog(LOG_INFO, "WATER_DBG:   anim[%d] name='%s' channels=%d duration=%.3fs", i, clip.name,
                 clip.channelCount, clip.duration);
        for (int32_t j = 0; j < clip.channelCount && j < kMaxChannels; ++j) {
            const auto& ch = clip.channels[j];
            const char* path = ch.path >= 0 && ch.path < 4 ? kPaths[ch.path] : "UNKNOWN";
            const char* interp = ch.interpolation >= 0 && ch.interpolation < 3 ? kInterps[ch.interpolation] : "UNKNOWN";
            TraceLog(LOG_INFO, "WATER_DBG:     ch[%d] node=%d path=%s(%d) interp=%s keyframes=%d", j, ch.node, path,
                     ch.path, interp, ch.keyCount);
            if (ch.path != kScalePath) continue;
            for (int32_t k = 0; k < ch.keyCount && k < kMaxKeys; ++k) {
                TraceLog(LOG_INFO, "WATER_DBG:       kf[%d] t=%.3f val=(%.2f,%.2f,%.2f)", k, ch.keys[k].time,
                         ch.keys[k].value[0], ch.keys[k].value[1], ch.keys[k].value[2]);
            }
        }
    }
}
