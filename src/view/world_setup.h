// The world set-up of every new game: graphics sets and models, the built-in world records and the maps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "raylib.h"

// A built-in wall set's 3D model, placement and grounded flag, written when the set in slot holds code.
struct WallModelRow {
    uint8_t code;
    uint8_t slot;
    const char* prefix;  // identifies the row only
    const char* model;   // null: none
    Vector3 scale;       // x 0: keep the set's scale
    float lift;          // 0: keep the set's offset
    uint8_t grounded;
};
inline constexpr int kWallModelRowCount = 55;
extern const std::array<WallModelRow, kWallModelRowCount> kWallModelRows;

using MapBuilder = void (*)();
struct MapBuilderEntry {
    int32_t mapId;
    MapBuilder build;  // null until the map's builder exists
};
inline constexpr int kMapBuilderCount = 22;
// The built-in maps in the order they are built.
extern const std::array<MapBuilderEntry, kMapBuilderCount> kMapBuilders;
// Runs the entries' builders in table order; entries without one are passed over.
void RunMapBuilders(const MapBuilderEntry* entries, size_t count);

// The wall-model rows over the loaded wall sets.
void ApplyWallModelRows(const char* modelArchive);

void SetUpWorld();
