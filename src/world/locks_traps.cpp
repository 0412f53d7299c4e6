// The lock and trap tables.
#include "world/locks_traps.h"

#include <cstdio>

#include "core/text_table.h"
#include "view/trap_effects.h"
#include "world/record_lookup.h"

// Holds the traps and locks in two fixed tables and finds them by id. Traps are a built-in set
// written by ResetTraps, while locks are added one at a time. A lock refers to its trap by id
// rather than by pointer, so the trap table can be rewritten without touching the locks.
std::array<TrapRecord, kTrapSlots> gTraps;
std::array<LockRecord, kLockSlots> gLocks;

namespace {

void SetTrap(TrapRecord* trap, int32_t id, int32_t spell, const char* nameKey, SpriteAnimPlayer* effect) {
    trap->id = id;
    trap->spell = spell;
    // The precision cuts the name to 28 bytes, which with the terminator fits the 32-byte field.
    // The text is copied, so a later language change shows only after ResetTraps runs again.
    std::snprintf(trap->name, sizeof trap->name, "%.*s", kTrapNameMaxLength, GetText(gLanguage, nameKey));
    trap->effect = effect;
}

}  // namespace

void ResetTraps() {
    gTraps.fill(TrapRecord{});
    SetTrap(&gTraps[0], 1, 1, "magicMissileTXT", &gMagicMissileTrapEffect);
    SetTrap(&gTraps[1], 2, 11, "poisonDartsTXT", &gPoisonDartsTrapEffect);
}

TrapRecord* FindTrapById(int32_t id) {
    return FindRecordById(gTraps, id);
}

LockRecord* AddLock(uint8_t difficulty, uint8_t pins, int32_t keyItem, int32_t trap, int32_t id) {
    for (int slot = 0; slot < kLockSlots; ++slot) {
        LockRecord& lock = gLocks[slot];
        if (lock.id != -1) continue;
        // The slot before is taken, so its id is real: if it holds lock 7, this one becomes 8.
        if (id < 0) id = slot == 0 ? 1 : gLocks[slot - 1].id + 1;
        // The final 0 is the unlocked flag: a new lock starts closed.
        lock = {id, difficulty, pins, keyItem, trap, 0};
        return &lock;
    }
    return nullptr;
}

LockRecord* FindLockById(int32_t id) {
    return FindRecordById(gLocks, id);
}

LockRecord* FindClosedLock(int32_t id) {
    // Doors and chests use 0 for no lock, and free slots carry -1, so neither value names a lock.
    if (id <= 0) return nullptr;
    LockRecord* lock = FindLockById(id);
    return lock && lock->unlocked == 0 ? lock : nullptr;
}
