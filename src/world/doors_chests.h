// Doors and chests.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kDoorSlots = 299;
inline constexpr int kChestSlots = 299;
inline constexpr int kChestItems = 10;

struct DoorRecord {
    int32_t id = -1;          // -1: free
    int32_t kind = 0;         // door kind: pictures, animation and 3D model
    int32_t lock = 0;         // LockRecord id; 0 none
    int32_t openSound = 0;    // 0 or below: none
    uint8_t opening = 0;      // 1 once pushed open
    int32_t frame = 0;        // frame of the opening animation
};

struct ChestRecord {
    int32_t id = -1;          // -1: free
    int32_t map = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t side = 0;         // Facing of the wall it stands against
    uint8_t opened = 0;
    int32_t lock = 0;         // LockRecord id; 0 none
    int32_t goldMin = 0;      // no gold when 0 or below
    int32_t goldMax = 0;
    int32_t gold = -1;        // -1 until rolled at the first opening
    std::array<int32_t, kChestItems> itemIds = {};
    std::array<uint8_t, kChestItems> itemCounts = {};
    uint32_t picture = 0;     // chest graphics set
    std::array<float, 4> hoverRect = {};  // x, y, width, height on the view: the chest's tooltip area
};

extern std::array<DoorRecord, kDoorSlots> gDoors;
extern std::array<ChestRecord, kChestSlots> gChests;

DoorRecord* FindDoorById(int32_t id);

// Fills every field; gold -1 and the built-in tooltip area (160, 160, 112, 90).
void InitChestRecord(ChestRecord* chest, int32_t id, int32_t map, int32_t x, int32_t y, uint8_t side,
                     uint8_t opened, int32_t lock, int32_t goldMin, int32_t goldMax,
                     const std::array<int32_t, kChestItems>& itemIds,
                     const std::array<uint8_t, kChestItems>& itemCounts, uint32_t picture);
ChestRecord* FindChestById(int32_t id);
// The first chest with an id above 0 on that map at that cell, whatever its side.
ChestRecord* FindChestAt(int32_t map, int32_t x, int32_t y);
// Rolls the gold once: only while gold is -1 and goldMin is above 0, within goldMin..goldMax (a goldMax
// below goldMin counts as goldMin).
void RollChestGold(ChestRecord* chest);
