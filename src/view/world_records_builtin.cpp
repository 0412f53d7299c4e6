// The built-in world records as data tables.
#include "view/world_records_builtin.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "world/doors_chests.h"
#include "world/locks_traps.h"
#include "world/teleports_objects.h"

namespace {

// Copies constant tables of teleports, objects, locks, doors and chests into the global world
// records. The teleport, object, door and chest functions write from slot 0 upwards and replace
// what was there, while locks go through AddLock. Locks, doors and chests take their ids from
// their row position, starting at 1, and doors and chests name a lock by that id. Inserting or
// moving a lock row therefore changes which lock they refer to.
constexpr int32_t kPortalSound = 13;
constexpr int32_t kDoorSound = 28;

struct TeleportRow {
    int32_t id, destMap, destX, destY;
    uint8_t animated, portalSet;
    int32_t departureSound;
};
// Id 3 leads to map 3, cell (13, 5), with portal set 1 and a departure sound; ids 1 and 2 are not
// animated and have -1 as their sound.
constexpr TeleportRow kTeleports[] = {
    {1, 2, 14, 2, 0, 0, -1},
    {2, 1, 17, 14, 0, 0, -1},
    {3, 3, 13, 5, 1, 1, kPortalSound},
    {4, 2, 15, 11, 1, 1, kPortalSound},
};

struct ObjectRow {
    int32_t id, map, x, y;
    uint8_t facing, passable;
    int32_t kind;
    // Map, x and y of the target cell.
    std::array<int32_t, 3> destination;  // destMap -1: none
    std::array<int32_t, 4> clickArea;
};
constexpr std::array<int32_t, 3> kNoDestination = {-1, -1, -1};
constexpr std::array<int32_t, 4> kNoArea = {-1, -1, -1, -1};
// Objects 1 and 2 form a pair: the first stands on map 1 at (19, 8) and leads to map 14 at (1, 8),
// the second leads back. A change to one end needs the same change in the other's destination.
constexpr ObjectRow kObjects[] = {
    {1, 1, 19, 8, 3, 1, 2, {14, 1, 8}, {100, 190, 225, 50}},
    {2, 14, 1, 8, 1, 1, 3, {1, 19, 8}, {150, 20, 117, 180}},
    {3, 2, 6, 8, 3, 1, 2, {11, 6, 5}, {100, 190, 225, 50}},
    {4, 2, 30, 8, 3, 0, 6, kNoDestination, kNoArea},
    {5, 3, 24, 23, 2, 0, 4, kNoDestination, kNoArea},
};

// The 30 graves of map 5, objects 6 to 35.
constexpr int kGraveCount = 30;
constexpr int32_t kGraveMap = 5;
constexpr int32_t kGraveKind = 5;
// The three grave arrays are read with the same index: entry 0 is object 6 at (8, 3) with facing
// 1. A new grave needs a value in each of them, as a missing one would silently become 0.
constexpr uint8_t kGraveX[kGraveCount] = {8, 9, 12, 23, 6, 9, 3, 4, 5, 6, 7, 9, 10, 11, 14,
                                          15, 8, 22, 6, 8, 10, 17, 18, 19, 14, 4, 21, 19, 21, 20};
constexpr uint8_t kGraveY[kGraveCount] = {3, 3, 3, 3, 4, 4, 5, 6, 6, 6, 6, 7, 7, 7, 8,
                                          8, 9, 10, 11, 11, 11, 12, 12, 12, 14, 15, 15, 17, 17, 21};
constexpr uint8_t kGraveFacing[kGraveCount] = {1, 1, 1, 3, 0, 0, 1, 2, 2, 2, 2, 0, 0, 0, 3,
                                               1, 0, 3, 2, 2, 2, 2, 2, 2, 1, 1, 3, 2, 2, 2};

struct LockRow {
    uint8_t difficulty, pins;
    int32_t keyItem;
};
// The row position gives the id: the second row is lock 2, with key item 52, and the second chest
// uses it.
constexpr LockRow kLocks[] = {
    {0, 2, 0},   {255, 6, 52}, {5, 3, 0},  {70, 4, 79}, {20, 5, 0},  {12, 4, 0}, {20, 4, 0},
    {255, 6, 153}, {20, 3, 0}, {30, 5, 0}, {60, 2, 0},  {50, 5, 0},  {15, 4, 0},
};

struct DoorRow {
    int32_t kind, lock;
};
// The second number is a lock id. Ids start at 1, so 0 refers to none of the rows in kLocks.
constexpr DoorRow kDoors[] = {{1, 1}, {1, 0}, {1, 4}, {1, 5}, {1, 13}, {2, 0}};

struct ChestRow {
    int32_t map, x, y;
    uint8_t side;
    int32_t lock, goldMin, goldMax;
    std::array<int32_t, 10> items;  // item id, count, ...; 0: none
    uint32_t picture;
};
// The first chest is on map 1 at (16, 1), has lock 3 and exactly 50 gold, and its items begin with
// one of item 12 and three of item 44. Different gold limits give a range, as in the fourth row
// with 250 to 300.
constexpr ChestRow kChests[] = {
    {1, 16, 1, 0, 3, 50, 50, {12, 1, 44, 3, 45, 1, 86, 35, 46, 35}, 3},
    {1, 7, 17, 1, 2, 95, 95, {50, 1, 51, 1, 53, 25, 54, 1}, 1},
    {1, 1, 9, 1, 0, 20, 20, {19, 1, 43, 3, 65, 5, 64, 5}, 2},
    {4, 9, 4, 1, 0, 250, 300, {12, 1, 44, 1, 45, 1}, 1},
    {2, 20, 8, 3, 0, 22, 22, {55, 1}, 1},
    {1, 17, 1, 0, 6, 30, 30, {81, 1, 43, 5, 42, 5, 67, 5, 65, 5}, 3},
    {1, 2, 21, 2, 0, 10, 10, {85, 1, 86, 35, 44, 5, 57, 1, 66, 10}, 2},
    {1, 21, 10, 2, 0, 17, 17, {46, 30, 53, 10, 86, 20}, 2},
    {2, 22, 2, 1, 10, 100, 100, {6, 25, 84, 1, 53, 10, 146, 1, 158, 1}, 1},
    {2, 10, 11, 0, 0, 50, 50, {46, 25, 86, 25, 103, 1, 14, 1, 20, 1}, 1},
    {2, 1, 5, 2, 7, 75, 75, {58, 1, 80, 1, 65, 10, 68, 10, 64, 10}, 1},
    {2, 20, 10, 0, 0, 200, 200, {}, 2},
    {11, 4, 21, 2, 8, 250, 250, {154, 1, 58, 1, 57, 1, 137, 1, 135, 1}, 1},
    {11, 21, 19, 1, 9, 50, 50, {141, 1, 142, 25, 11, 1, 153, 1}, 1},
    {2, 21, 13, 0, 0, 300, 300, {104, 1, 91, 1, 113, 1, 42, 5, 59, 1}, 1},
    {2, 35, 8, 2, 11, 300, 300, {2, 1, 108, 25, 46, 25, 146, 1, 41, 5}, 1},
    {2, 24, 10, 0, 12, 500, 500, {133, 1}, 1},
};

void WriteObject(WorldObject* object, const ObjectRow& row) {
    InitWorldObject(object, row.id, row.map, row.x, row.y, row.facing, row.passable);
    object->kind = row.kind;
    object->reserved = 0;
    object->removed = 0;
    // The destination map alone decides. Without one, the click area is not copied either, and
    // those fields stay as InitWorldObject left them.
    if (row.destination[0] < 0) return;
    object->hasDestination = 1;
    object->destMap = row.destination[0];
    object->destX = row.destination[1];
    object->destY = row.destination[2];
    object->clickArea = row.clickArea;
}

}  // namespace

void AddBuiltinTeleports() {
    int slot = 0;
    for (const TeleportRow& row : kTeleports) {
        TeleportRecord& t = gTeleports[slot++];
        t.id = row.id;
        t.destMap = row.destMap;
        t.destX = row.destX;
        t.destY = row.destY;
        t.ask = 0;
        t.animated = row.animated;
        t.text[0] = '\0';
        t.portalSet = row.portalSet;
        t.departureSound = row.departureSound;
        // No built-in teleport has an arrival sound, so the table has no column for it.
        t.arrivalSound = -1;
    }
}

void AddBuiltinWorldObjects() {
    int slot = 0;
    for (const ObjectRow& row : kObjects) WriteObject(&gWorldObjects[slot++], row);
    for (int i = 0; i < kGraveCount; ++i) {
        // The ids continue after the five rows of kObjects, so a row added there must also raise
        // this 6 or two objects would share an id.
        const ObjectRow grave{6 + i, kGraveMap, kGraveX[i], kGraveY[i], kGraveFacing[i], 0, kGraveKind,
                              kNoDestination, kNoArea};
        WriteObject(&gWorldObjects[slot++], grave);
    }
}

void AddBuiltinLocks() {
    int32_t id = 1;
    // The id is passed before it is raised: the first row becomes lock 1, the last lock 13.
    for (const LockRow& row : kLocks) AddLock(row.difficulty, row.pins, row.keyItem, 0, id++);
}

void AddBuiltinDoorsAndChests() {
    int slot = 0;
    for (const DoorRow& row : kDoors) {
        DoorRecord& d = gDoors[slot];
        // Raises slot as well: gDoors[0] gets id 1, and the next row goes to gDoors[1].
        d.id = ++slot;
        d.kind = row.kind;
        d.lock = row.lock;
        d.openSound = kDoorSound;
    }
    slot = 0;
    for (const ChestRow& row : kChests) {
        std::array<int32_t, kChestItems> ids{};
        std::array<uint8_t, kChestItems> counts{};
        // Reads pairs until an item id of 0 or the end of the row, testing the end first so that a
        // full row of five pairs is not overrun. The third chest has four pairs and stops at k =
        // 4, where the id is 0; the remaining places keep id and count 0.
        for (std::size_t k = 0; 2 * k < row.items.size() && row.items[2 * k] != 0; ++k) {
            ids[k] = row.items[2 * k];
            // Counts are stored in one byte, so a table entry must not exceed 255.
            counts[k] = static_cast<uint8_t>(row.items[2 * k + 1]);
        }
        InitChestRecord(&gChests[slot], slot + 1, row.map, row.x, row.y, row.side, 0, row.lock, row.goldMin,
                        row.goldMax, ids, counts, row.picture);
        ++slot;
    }
}
