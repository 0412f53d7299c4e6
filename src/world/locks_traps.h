// Locks and the traps they fire.
#pragma once

#include <array>
#include <cstdint>

struct SpriteAnimPlayer;
struct SoundSlot;

inline constexpr int kTrapSlots = 99;
inline constexpr int kLockSlots = 499;
inline constexpr int kTrapNameSize = 32;
inline constexpr int kTrapNameMaxLength = 28;

struct TrapRecord {
    int32_t id = 0;                           // 0: free
    char name[kTrapNameSize] = {};
    int32_t spell = 0;                        // SpellDef id, matched on its low 8 bits
    SpriteAnimPlayer* effect = nullptr;
    SoundSlot* fallbackSound = nullptr;       // played when the spell has no sound
    SpriteAnimPlayer* secondEffect = nullptr;
    SoundSlot* secondSound = nullptr;
};

struct LockRecord {
    int32_t id = -1;          // -1: free
    uint8_t difficulty = 0;   // above 200 with a key item: only the key opens it
    uint8_t pins = 0;
    int32_t keyItem = 0;      // ItemDef id; 0 none
    int32_t trap = 0;         // TrapRecord id; 0 none
    uint8_t unlocked = 0;
};

extern std::array<TrapRecord, kTrapSlots> gTraps;
extern std::array<LockRecord, kLockSlots> gLocks;

// Clears every trap and writes trap 1 (Magic Missile, spell 1) and trap 2 (Poison Darts, spell 11),
// named in the current language.
void ResetTraps();
TrapRecord* FindTrapById(int32_t id);

// Takes the first free slot; an id below 0 becomes the id of the slot before plus 1 (1 in slot 0).
// Null when the table is full.
LockRecord* AddLock(uint8_t difficulty, uint8_t pins, int32_t keyItem, int32_t trap, int32_t id);
LockRecord* FindLockById(int32_t id);
// The lock this id names while it is still closed; null for an id of 0 or below, an open lock, or an id that
// names no record (no lock).
LockRecord* FindClosedLock(int32_t id);
