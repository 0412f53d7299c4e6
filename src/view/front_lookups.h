// What stands in front of, beside and around the party: doors, portcullises, objects, levers, fountains
// and events on the walls and in the cells the views and exploration ask about.
#pragma once

#include <cstdint>

#include "world/doors_chests.h"
#include "world/events.h"
#include "world/levers_fountains.h"
#include "world/map_record.h"
#include "world/portcullises.h"
#include "world/teleports_objects.h"

// Cell ahead of (x, y) for a facing 0..3 and the side of it that faces the party; false for another facing
// or when that cell lies off the grid. Wide arithmetic: any x and y are safe.
bool GetFrontCell(int32_t x, int32_t y, uint8_t facing, int32_t* cellX, int32_t* cellY, uint8_t* side);
// The neighbour to the left (1), right (2) or behind (3) and its side facing the party; false otherwise.
bool GetNeighbourCell(int32_t x, int32_t y, uint8_t facing, int32_t which, int32_t* cellX, int32_t* cellY,
                      uint8_t* side);

// The map's placements in order up to the first free one (or all 20): the first at (x, y, side) names the door.
DoorRecord* FindDoorPlacementAt(const MapRecord* map, int32_t x, int32_t y, uint8_t side);
DoorRecord* FindDoorInFront();
// which: 1 left, 2 right, 3 behind; anything else finds nothing.
DoorRecord* FindDoorBesideParty(int32_t which);
PortcullisRecord* FindPortcullisOnCellSide(int32_t x, int32_t y, uint8_t side);
// The boat when it lies on the current map at (x, y), else the first object of that map and cell that is
// not removed.
WorldObject* FindObjectAtCell(int32_t x, int32_t y, int32_t mapId);
// The wall ahead of (x, y) for the party's facing.
LeverRecord* FindLeverInFront(int32_t x, int32_t y);
FountainRecord* FindFountainInFront(int32_t x, int32_t y);
// By id alone, whatever its map: search, then area, then scouting events.
EventRecord* FindEventInFront(int32_t x, int32_t y);
// 1..4: the smallest square around the party holding a fountain with uses left; 0 when none or no map.
int32_t GetNearestFountainRing();
