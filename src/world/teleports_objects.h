// Teleports standing in cells and world objects (ladders, signs, graves, passages).
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kTeleportSlots = 99;
inline constexpr int kWorldObjectSlots = 999;
inline constexpr int kTeleportTextSize = 999;

struct TeleportRecord {
    int32_t id = 0;                 // below 1: free
    int32_t destMap = 0;
    int32_t destX = 0;
    int32_t destY = 0;
    uint8_t ask = 0;                // 1: ask the question first
    uint8_t animated = 0;           // 1: the portal set's departure and arrival animations play
    char text[kTeleportTextSize] = {};  // the question; empty: the default one
    uint8_t portalSet = 255;        // 255 none
    int32_t departureSound = -1;    // -1 none
    int32_t arrivalSound = -1;
};

struct WorldObject {
    int32_t id = 0;                 // below 1: free
    int32_t map = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t facing = 0;
    uint8_t passable = 0;           // 0: blocks its cell
    int32_t kind = 0;               // floor-object graphics set
    uint8_t hasDestination = 0;
    std::array<int32_t, 4> clickArea = {-1, -1, -1, -1};  // x, y, width, height on the 2D view
    int32_t destMap = -1;
    int32_t destX = -1;
    int32_t destY = -1;
    uint8_t reserved = 0;
    uint8_t removed = 0;            // 1: gone, not drawn, not found, does not block
};

extern std::array<TeleportRecord, kTeleportSlots> gTeleports;
extern std::array<WorldObject, kWorldObjectSlots> gWorldObjects;

TeleportRecord* FindTeleportById(int32_t id);
// The teleport in cell (x, y) of that map now leads to (destX, destY) of the same map; nothing when the
// cell holds no teleport id above 0 or no record has it.
void SetTeleportDestination(int32_t mapId, int32_t x, int32_t y, int32_t destX, int32_t destY);

// Sets the given fields and the defaults of the rest; the kind stays for the caller to set.
void InitWorldObject(WorldObject* object, int32_t id, int32_t map, int32_t x, int32_t y, uint8_t facing,
                     uint8_t passable);
WorldObject* FindWorldObjectById(int32_t id);
// The first object with a destination at that map and cell now leads to (destX, destY) of the same map.
void SetObjectDestination(int32_t mapId, int32_t x, int32_t y, int32_t destX, int32_t destY);
