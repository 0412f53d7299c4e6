// Random-encounter tables that several built-in maps share.
#pragma once

#include "world/maps/map_builder.h"

// The cemetery's dead and its swamp: maps 5, 9 and 12.
inline constexpr MapEncounterEntry kGraveyardEncounters[] = {
    {27, 35, 4},  // Swamp Troll
    {31, 25, 4},  // Fresh Corpse
    {32, 20, 4},  // Walking Cadaver
    {52, 20, 4},  // Ghost
};

// The crypt's undead: maps 6, 7 and 8.
inline constexpr MapEncounterEntry kCryptEncounters[] = {
    {43, 50, 4},  // Skeleton Warrior
    {52, 35, 4},  // Ghost
    {64, 15, 4},  // Skeleton Mage
};

// The mire: maps 10 and 13.
inline constexpr MapEncounterEntry kMireEncounters[] = {
    {70, 60, 4},  // Giant Croc
    {27, 30, 4},  // Swamp Troll
    {35, 10, 4},  // Tritoxa Snake
};

// The mountains: maps 15, 17 and 27.
inline constexpr MapEncounterEntry kMountainEncounters[] = {
    {80, 20, 4},  // Mountain Gorookh
    {15, 80, 4},  // Shkra Mauler
};

// The storage vaults: maps 22 and 28.
inline constexpr MapEncounterEntry kVaultEncounters[] = {
    {3, 40, 4},   // Insane Rat
    {7, 30, 4},   // Horror Beetle
    {57, 30, 4},  // Dung Devil
};

// Adds the entries of one shared table.
template <int N>
void SetMapEncounterSet(MapRecord* map, const MapEncounterEntry (&entries)[N], uint8_t maxGroups, uint8_t chance) {
    SetMapEncounters(map, entries, N, maxGroups, chance, 10);
}
