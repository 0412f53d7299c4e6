// Portcullises: gates on cell sides that rise and fall.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kPortcullisSlots = 199;
inline constexpr int32_t kPortcullisSound = 35;

struct PortcullisRecord {
    int32_t id = -1;              // -1: free; matched on its low 8 bits
    uint8_t setCode = 0;
    uint8_t lastFrame = 3;        // fully raised (open)
    uint8_t frame = 0;            // 0 fully lowered (closed)
    int8_t direction = 0;         // 1 raising, -1 lowering, 0 still
    uint8_t tick = 0;
    uint8_t effectFrame = 255;    // end frame at which the world effect applies; 255 never
    int32_t effectType = 0;       // 0 none
    std::array<int32_t, 4> effectArgs = {};
};

// Packed from slot 0: scans stop at the first free slot.
extern std::array<PortcullisRecord, kPortcullisSlots> gPortcullises;

void InitPortcullisRecord(PortcullisRecord* portcullis);
PortcullisRecord* FindPortcullisById(uint8_t id);
// Starts raising a still, fully lowered portcullis (with the sound unless silent).
void RaisePortcullis(PortcullisRecord* portcullis, uint8_t silent);
// Starts lowering a still, fully raised portcullis (with the sound unless silent).
void LowerPortcullis(PortcullisRecord* portcullis, uint8_t silent);
// Reverses a moving portcullis, starts a still one at either end; the sound plays unless silent.
void TogglePortcullis(PortcullisRecord* portcullis, uint8_t silent);
