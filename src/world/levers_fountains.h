// Levers and fountains on cell walls.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kLeverSlots = 199;
inline constexpr int kFountainSlots = 299;

struct LeverRecord {
    int32_t id = 0;               // below 1: free; 1..255
    uint8_t setCode = 0;
    uint8_t state = 0;            // 0 off, 1 on
    uint8_t jammed = 0;
    uint8_t reversible = 0;
    int32_t extra = 0;
    int32_t effectType = 0;       // world effect of each switch; 0 none
    std::array<int32_t, 4> effectArgs = {0, 0, -1, -1};  // value, map id, x, y
    std::array<int32_t, 4> hotspot = {};                 // x, y, width, height on the 2D view
};

struct FountainRecord {
    int32_t id = 0;               // below 1: free
    int32_t setCode = 0;
    int32_t usesLeft = 0;         // -1 unlimited, 0 dry
    int32_t effectKind = 0;       // 1..16
    int32_t amount = 0;
    int32_t amountMode = 0;       // 1 points, 2 percent of the maximum
    int32_t extra = 0;
};

extern std::array<LeverRecord, kLeverSlots> gLevers;
extern std::array<FountainRecord, kFountainSlots> gFountains;

void InitLeverRecord(LeverRecord* lever, uint8_t id, uint8_t setCode, uint8_t state, uint8_t reversible,
                     uint8_t jammed, int32_t extra, int32_t effectType, const std::array<int32_t, 4>& effectArgs,
                     const std::array<int32_t, 4>& hotspot);
// Id, set code, state and jammed 0; extra, effect type and the first two arguments 0, the last two -1.
void ResetLevers();
LeverRecord* FindLeverById(int32_t id);

void InitFountainRecord(FountainRecord* fountain, int32_t id, int32_t setCode, int32_t usesLeft,
                        int32_t effectKind, int32_t amount, int32_t amountMode, int32_t extra);
FountainRecord* FindFountainById(int32_t id);
