// The teleport and world-object tables.
#include "world/teleports_objects.h"

#include "world/map_record.h"
#include "world/record_lookup.h"

// Keeps the teleport and world-object tables, finds records by id and redirects them to another
// cell of the same map. A teleport is reached through the id in its map cell, an object by its own
// map and coordinates. Both lookups pass over free slots, so these tables may have gaps.
std::array<TeleportRecord, kTeleportSlots> gTeleports;
std::array<WorldObject, kWorldObjectSlots> gWorldObjects;

TeleportRecord* FindTeleportById(int32_t id) {
    return FindRecordById(gTeleports, id);
}

void SetTeleportDestination(int32_t mapId, int32_t x, int32_t y, int32_t destX, int32_t destY) {
    const MapCell* cell = CellAt(FindMapById(mapId), x, y);
    if (!cell || cell->teleport < 1) return;
    TeleportRecord* teleport = FindTeleportById(cell->teleport);
    if (!teleport) return;
    // The record belongs to the id, so other cells with the same teleport id now lead here too.
    teleport->destMap = mapId;
    teleport->destX = destX;
    teleport->destY = destY;
}

void InitWorldObject(WorldObject* object, int32_t id, int32_t map, int32_t x, int32_t y, uint8_t facing,
                     uint8_t passable) {
    if (!object) return;
    object->id = id;
    object->map = map;
    object->x = x;
    object->y = y;
    object->facing = facing;
    object->passable = passable;
    // SetObjectDestination passes this object over until the flag is set to 1.
    object->hasDestination = 0;
    object->clickArea = {-1, -1, -1, -1};
    object->destMap = -1;
    object->destX = -1;
    object->destY = -1;
    object->reserved = 0;
    object->removed = 0;
}

WorldObject* FindWorldObjectById(int32_t id) {
    return FindRecordById(gWorldObjects, id);
}

void SetObjectDestination(int32_t mapId, int32_t x, int32_t y, int32_t destX, int32_t destY) {
    for (WorldObject& object : gWorldObjects) {
        if (object.id >= 1 && object.hasDestination == 1 && object.map == mapId && object.x == x &&
            object.y == y) {
            object.destMap = mapId;
            object.destX = destX;
            object.destY = destY;
            return;
        }
    }
}
