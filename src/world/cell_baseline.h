// The per-map snapshot of the cells that differ from an open cell, taken once per new game.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "world/map_record.h"

struct CellSnapshot {
    uint16_t x = 0;
    uint16_t y = 0;
    uint8_t kind = 0;
    uint8_t mapWalls = 0;
    uint8_t water = 0;
    uint8_t roof = 0;
    uint8_t overlayA = 0;
    uint8_t overlayB = 0;
    uint8_t mapSymbol = 0;
    std::array<uint8_t, kCellSides> passable = {};
    std::array<int32_t, kCellSides> walls = {};
    std::array<int32_t, kCellSides> levers = {};
    std::array<int32_t, kCellSides> fountains = {};
    std::array<int32_t, kCellSides> events = {};
    std::array<int32_t, kCellSides> portcullises = {};
    int32_t teleport = 0;
};

// Entry n belongs to map slot n.
struct MapBaseline {
    std::unique_ptr<CellSnapshot[]> snapshots;  // x-major; null when count is 0
    int32_t count = 0;
    int32_t stepCounter = 0;                    // the map's encounter step counter at the snapshot
};

extern std::array<MapBaseline, kMapCount> gMapBaselines;

// Frees the old snapshots, then records every non-open cell of each map whose id is above 0.
void BuildCellBaseline();
