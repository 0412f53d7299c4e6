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
#include "view/environment_sets.h"
#include "view/floor_pictures.h"
#include "view/object_gfx_sets.h"
#include "view/view_slots.h"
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

}  // namespace view2d_fixture
