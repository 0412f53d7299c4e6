// Environment sets: a map's ceiling, horizon and floor backdrops, skies and clouds per day phase, cloud
// drift, 3D sky colours and the 3D floor and ceiling models.
#pragma once

#include <array>
#include <cstdint>

#include "assets/anim_player.h"
#include "assets/sprite.h"
#include "raylib.h"
#include "view/set_pictures.h"
#include "world/map_record.h"  // kDayPhaseCount

inline constexpr int kEnvironmentSetCount = 20;
inline constexpr int kCloudCount = 11;
inline constexpr int kCloudSlots = 12;      // the twelfth stays empty
inline constexpr int kCloudOffsetRows = 4;  // one per Facing

struct EnvironmentSet {
    int32_t id = 0;  // 0: free
    SpriteImage* ceiling = nullptr;
    SpriteAnimPlayer* ceilingAnimation = nullptr;
    SpriteImage* horizon = nullptr;
    SpriteAnimPlayer* horizonAnimation = nullptr;
    SpriteImage* floor = nullptr;
    SpriteAnimPlayer* floorAnimation = nullptr;
    std::array<SpriteImage*, kDayPhaseCount> sky{};
    std::array<SpriteImage*, kDayPhaseCount> sky3d{};
    std::array<SpriteAnimPlayer*, kDayPhaseCount> skyAnimation{};
    std::array<std::array<SpriteImage*, kCloudSlots>, kDayPhaseCount> clouds{};
    std::array<std::array<SpriteAnimPlayer*, kCloudSlots>, kDayPhaseCount> cloudAnimations{};
    std::array<float, kCloudCount> cloudSpeeds{};
    std::array<std::array<float, kCloudCount>, kCloudOffsetRows> cloudOffsets{};
    Model* ceilingModel = nullptr;
    Model* floorModel = nullptr;
    Vector3 ceilingOffset{0.0f, 0.0f, 0.0f};
    Vector3 ceilingScale{1.0f, 1.0f, 1.0f};
    Vector3 floorOffset{0.0f, 0.0f, 0.0f};
    Vector3 floorScale{1.0f, 1.0f, 1.0f};  // x exactly 1.0: the 3D floor tiles every second cell
    std::array<Color, kDayPhaseCount> skyColours{Color{0, 0, 0, 255}, Color{0, 0, 0, 255}, Color{0, 0, 0, 255},
                                                 Color{0, 0, 0, 255}};
    Color floorTint{255, 255, 255, 255};
    Color ceilingTint{255, 255, 255, 255};
    GfxSetSource source;
};

extern std::array<EnvironmentSet, kEnvironmentSetCount> gEnvironmentSets;

EnvironmentSet* FindEnvironmentSet(int32_t id);

// Loads the set of module m ("%s-sky.png" and the like) under id into the first free slot (the first slot
// when none is free); nothing when a set already has the id. The 3D fields are left as they are.
void LoadEnvironmentSet(const char* archivePath, const char* moduleName, int32_t id);
// The set's four 3D skies from "<archive base>/resource/modules/<m>/sky/..." unless all four are present.
void LoadEnvironmentSky3dFromFolder(const char* moduleName, int32_t id);
// Developer mode: the same pictures from loose files below "<archive base>/<folder>/".
void LoadEnvironmentSetFromFolder(const char* moduleFolder, int32_t id);
// Frees the set's pictures and forgets their source; the id and the rest stay.
void UnloadEnvironmentSetPictures(EnvironmentSet* set);

// The colour of the 3D sky: going up the centre column from the bottom row, the first pixel with alpha above
// 128; opaque black when there is none or the image is empty.
Color ScanSkyColour(const Image& image);
// ScanSkyColour of the texture read back; opaque black for texture id 0.
Color GetSkyColourFromTexture(Texture2D texture);
