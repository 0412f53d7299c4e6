// The built-in world records of every new game: teleports, world objects, locks, doors and chests.
#pragma once

// Teleports 1 to 4 into slots 0 to 3 (the table reset before).
void AddBuiltinTeleports();
// World objects 1 to 35 into slots 0 to 34.
void AddBuiltinWorldObjects();
// Locks 1 to 13 in id order, each into the first free slot.
void AddBuiltinLocks();
// Doors 1 to 6 into slots 0 to 5 and chests 1 to 17 into slots 0 to 16.
void AddBuiltinDoorsAndChests();
