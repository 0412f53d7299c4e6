// A small world for pixel tests of the 2D view: a corridor map with water, overlays, a chest, a teleport
// and an object, and an archive of marker pictures loaded through the graphics-set loaders. Every marker
// picture is 420 x 261 and clear but for a 4 x 4 square in a colour and at a spot of its own, off the
// centre line and above the indoor gradient, so one pixel tells which picture was drawn, mirrored, shifted or tinted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "raylib.h"
#include "support/game_harness.h"
#include "view/environment_sets.h"
#include "view/floor_pictures.h"
#include "view/object_gfx_sets.h"
#include "view/set_pictures.h"
#include "view/view2d_floor.h"
#include "view/view_slots.h"
#include "view/wall_sets.h"
#include "view/world_gfx_sets.h"
#include "view_world_fixture.h"

namespace view2d_fixture {

inline constexpr int kMarkerSize = 4;
inline constexpr const char* kArchive = "view2d.zkd";
inline constexpr int32_t kMapId = 1;
inline constexpr int32_t kEnvironmentId = 4;
inline constexpr int32_t kWhiteEnvironmentId = 5;
inline constexpr int32_t kChestSetId = 2;

struct Marker {
    std::string entry;
    int x;
    int y;
    Color colour;
};

// The entries of the fixture archive in order; entry k has its square at a spot and colour of its own.
inline std::vector<std::string> MarkerEntries() {
    std::vector<std::string> names = {"kit-floor.png", "kit-ceiling.png", "kit-horizon.png", "kit-sky.png"};
    for (int frame = 0; frame < 2; ++frame) {
        for (const char* position : FloorPositions) names.push_back("water1-w" + std::to_string(frame) + position + ".png");
    }
    for (const char* position : FloorPositions) names.push_back(std::string("grass1-floor") + position + ".png");
    for (const char* code : {"cf", "s2c", "s1c", "cb", "of", "s2o", "s1o", "ob"}) {
        for (int slot : kChestCentreSlots) names.push_back(std::string("chest1-") + code + ChestSlots[slot] + ".png");
    }
    return names;
}

inline Marker MarkerOf(int k, const std::string& entry) {
    // x 160..400, room for the widest left shift (149); column 5 would sit on the centre line.
    const int columns = 24;
    const int column = k % columns;
    return Marker{entry, 160 + column * 10 + (column >= 5 ? 10 : 0), 8 + (k / columns) * 10,
                  Color{static_cast<unsigned char>(40 + (k * 29) % 200), static_cast<unsigned char>(40 + (k * 71) % 200),
                        static_cast<unsigned char>(40 + (k * 113) % 200), 255}};
}

inline Marker FindMarker(const std::string& entry) {
    const std::vector<std::string> names = MarkerEntries();
    for (size_t k = 0; k < names.size(); ++k) {
        if (names[k] == entry) return MarkerOf(static_cast<int>(k), entry);
    }
    return Marker{entry, -1, -1, BLANK};
}

inline std::vector<uint8_t> MarkerPng(const Marker& m) {
    Image image = GenImageColor(420, 261, BLANK);
    ImageDrawRectangle(&image, m.x, m.y, kMarkerSize, kMarkerSize, m.colour);
    return archive_fixture::PngOf(image);
}

// Writes the archive (with a fully white "white-floor.png") into the working folder.
inline void WriteMarkerArchive() {
    std::vector<uint8_t> bytes;
    archive_fixture::AppendHeader(bytes);
    const std::vector<std::string> names = MarkerEntries();
    for (size_t k = 0; k < names.size(); ++k) {
        archive_fixture::AppendEntry(bytes, names[k], MarkerPng(MarkerOf(static_cast<int>(k), names[k])));
    }
    archive_fixture::AppendEntry(bytes, "white-floor.png", archive_fixture::PngOf(GenImageColor(420, 261, WHITE)));
    archive_fixture::WriteWholeFile(kArchive, bytes);
}

// The sets the view draws, loaded from the archive by the real loaders.
inline void LoadMarkerSets() {
    LoadEnvironmentSet(kArchive, "kit", kEnvironmentId);
    LoadEnvironmentSet(kArchive, "white", kWhiteEnvironmentId);
    LoadWaterFrames("water1", kArchive);
    LoadFloorOverlaySet("grass1", kArchive, &gFloorOverlaySetsA[0], 1);
    LoadChestGfxSet("chest1", kArchive, &gChestGfxSets[0], kChestSetId);
}

// Frees what LoadMarkerSets loaded (the game keeps its sets for the run; a test ends with them).
inline void UnloadMarkerSets() {
    for (int32_t id : {kEnvironmentId, kWhiteEnvironmentId}) UnloadEnvironmentSetPictures(FindEnvironmentSet(id));
    UnloadWaterFrames();
    UnloadFloorOverlaySet(&gFloorOverlaySetsA[0]);
    for (auto& variant : gChestGfxSets[0].pictures) FreeSetPictureRefs(variant.data(), kChestSlotCount);
}

// Map 1, indoor, the party at (5, 5) facing +y down a corridor: water four cells ahead, grass beside it,
// grass one ahead on the left, a chest, a teleport and an object further on.
inline MapRecord* BuildCorridorMap() {
    MapRecord* map = view_fixture::MakeCurrentMap(kMapId, 5, 5, FACING_PLUS_Y, 1);
    map->environmentSet = kEnvironmentId;
    WritableCellAt(map, 5, 9)->water = 1;
    WritableCellAt(map, 4, 6)->overlayA = 1;
    WritableCellAt(map, 6, 7)->teleport = 1;
    gTeleports[0].id = 1;
    gTeleports[0].portalSet = 255;
    InitChestRecord(&gChests[0], 1, kMapId, 3, 8, FACING_MINUS_Y, 0, 0, 0, 0, {}, {},
                    static_cast<uint32_t>(kChestSetId));
    InitWorldObject(&gWorldObjects[0], 3, kMapId, 5, 7, FACING_MINUS_Y, 0);
    gWorldObjects[0].kind = 1;
    return map;
}

inline bool IsMarkerColour(Color c, Color want, int tolerance = 1) {
    auto near = [&](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return near(c.r, want.r) && near(c.g, want.g) && near(c.b, want.b);
}

inline Color Tinted(Color c, int tint) {
    return Color{static_cast<unsigned char>(c.r * tint / 255), static_cast<unsigned char>(c.g * tint / 255),
                 static_cast<unsigned char>(c.b * tint / 255), 255};
}

// --- Wall faces, doors and secret buttons -----------------------------------------------------------------
// A second archive: a classic wall set "cls-" (code 7), a full one "full-" (code 8), five door pictures and
// the two-frame secret-button sheet. Classic wall markers sit at x 184 of the view, one row each: every
// classic shift (up to 290 either way, mirrored or not) still lands on the 640-wide screen target, and x 184
// is off the centre line, so a mirrored marker (x 232) is told apart.

inline constexpr const char* kWallArchive = "view2dwalls.zkd";
inline constexpr uint8_t kClassicWallCode = 7;
inline constexpr uint8_t kFullWallCode = 8;
inline constexpr int kDoorPictureCount = 5;
inline constexpr int kButtonFrame = 24;
inline constexpr Color kButtonUp{200, 40, 40, 255};
inline constexpr Color kButtonDown{40, 200, 40, 255};
// The spot full "front2-c" and "front3-c" share, to show which one is on top.
inline constexpr int kSharedSpotX = 300;
inline constexpr int kSharedSpotY = 150;

inline Color MarkerColour(int k) {
    return Color{static_cast<unsigned char>(40 + (k * 37) % 200), static_cast<unsigned char>(40 + (k * 83) % 200),
                 static_cast<unsigned char>(40 + (k * 131) % 200), 255};
}

inline Marker ClassicWallMarker(int c) {
    return Marker{std::string("cls-") + ClassicViewSlots[c] + ".png", 184, 100 + c * 6, MarkerColour(c)};
}

inline Marker FullWallMarker(int v) {
    const std::string name = FullViewSlots[v];
    if (name == "front2-c" || name == "front3-c") {
        return Marker{"full-" + name + ".png", kSharedSpotX, kSharedSpotY, MarkerColour(20 + v)};
    }
    return Marker{"full-" + name + ".png", 184 + (v % 14) * 4, 190 + (v / 14) * 8, MarkerColour(20 + v)};
}

inline Marker DoorMarker(int k) {
    return Marker{"door-" + std::to_string(k) + ".png", 320, 60, MarkerColour(70 + k)};
}

inline void WriteWallArchive() {
    std::vector<uint8_t> bytes;
    archive_fixture::AppendHeader(bytes);
    for (int c = 0; c < kClassicSlotCount; ++c) {
        const Marker m = ClassicWallMarker(c);
        archive_fixture::AppendEntry(bytes, m.entry, MarkerPng(m));
    }
    for (int v = 0; v < kFullSlotCount; ++v) {
        const Marker m = FullWallMarker(v);
        archive_fixture::AppendEntry(bytes, m.entry, MarkerPng(m));
    }
    for (int k = 0; k < kDoorPictureCount; ++k) {
        const Marker m = DoorMarker(k);
        archive_fixture::AppendEntry(bytes, m.entry, MarkerPng(m));
    }
    Image sheet = GenImageColor(2 * kButtonFrame, kButtonFrame, kButtonUp);
    ImageDrawRectangle(&sheet, kButtonFrame, 0, kButtonFrame, kButtonFrame, kButtonDown);
    archive_fixture::AppendEntry(bytes, "secret.png", archive_fixture::PngOf(sheet));
    archive_fixture::WriteWholeFile(kWallArchive, bytes);
}

// Pictures the view reads by pointer; they live as long as the test.
struct WallFixturePictures {
    std::array<SpriteImage, kDoorPictureCount> doors{};
    SpriteAnimPlayer doorAnimation{};
    SpriteImage button{SPRITE_SHEET, 0, 0, Texture2D{}};
};

inline void LoadWallMarkerSets(WallFixturePictures* pictures) {
    LoadWallSet(kWallArchive, "cls-", &gWallSets[0], kClassicWallCode, 1);
    LoadWallSet(kWallArchive, "full-", &gWallSets[1], kFullWallCode, 0);
    InitSpriteAnimPlayer(&pictures->doorAnimation);
    const int32_t starts[kDoorPictureCount] = {0, 16, 32, 47, 63};
    for (int k = 0; k < kDoorPictureCount; ++k) {
        LoadSetPicture(&pictures->doors[k], kWallArchive, DoorMarker(k).entry.c_str());
        AddSpriteAnimFrame(&pictures->doorAnimation, &pictures->doors[k], starts[k], -1, 1.0f, 0.0f);
    }
    pictures->doorAnimation.length = 68;
    gDoorKinds[0].id = 1;
    gDoorKinds[0].pictures = pictures->doors.data();
    gDoorKinds[0].openingAnimation = &pictures->doorAnimation;
    LoadSpriteImageFromArchive(&pictures->button, SPRITE_SHEET, kWallArchive, "secret.png", kButtonFrame,
                               kButtonFrame);
}

inline void ReleaseWallMarkerSets(WallFixturePictures* pictures) {
    for (SpriteImage& door : pictures->doors) UnloadTexture(door.texture);
    UnloadTexture(pictures->button.texture);
}

// A test window with both marker archives loaded and the corridor map current.
inline MapRecord* OpenWallViewWorld(WallFixturePictures* pictures) {
    OpenTestWindow();
    view_fixture::ClearViewWorld();
    WriteMarkerArchive();
    LoadMarkerSets();
    WriteWallArchive();
    LoadWallMarkerSets(pictures);
    return BuildCorridorMap();
}

inline void CloseWallViewWorld(WallFixturePictures* pictures) {
    ReleaseWallMarkerSets(pictures);
    UnloadMarkerSets();
    view_fixture::ClearViewWorld();
    CloseWindow();
}

// The map cell of a view position for the party's place and facing.
inline MapCell* ViewCell(MapRecord* map, int32_t distance, int32_t lateral) {
    int64_t cx = 0, cy = 0;
    if (!GetViewCell(gWorld.x, gWorld.y, gWorld.facing, ViewPosition{distance, lateral}, &cx, &cy)) return nullptr;
    return WritableCellAt(map, static_cast<int32_t>(cx), static_cast<int32_t>(cy));
}

// Blocks (walls on all four sides) one column left and right of the party, distances 0 to 4, and one
// across the corridor four cells ahead.
inline void AddBlockCorridor(MapRecord* map, int32_t code) {
    for (int32_t d = 0; d <= 4; ++d) {
        for (int32_t lateral : {-1, 1}) ViewCell(map, d, lateral)->walls = {code, code, code, code};
    }
    ViewCell(map, 4, 0)->walls = {code, code, code, code};
}

}  // namespace view2d_fixture
