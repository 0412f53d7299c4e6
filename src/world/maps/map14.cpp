// Map 14, Bilebite's Nest, with its two walls that the right item clears.
#include "world/maps/map14.h"

#include <cstdio>
#include <iterator>

#include "content/game_types.h"
#include "content/item_accessors.h"
#include "content/item_defs.h"
#include "core/text_table.h"
#include "world/events.h"
#include "world/maps/map_builder.h"
#include "world/world_sound.h"
#include "world/world_state.h"

namespace {

// Builds one map record and handles two walls on it that vanish when the right item is used in
// front of them. BuildMap14 writes blocks first, then water, arches and special cells, and
// installs both hooks. OnItemUseMap14 picks the wall from the item and the party's exact place and
// facing, then CutWall opens the cell, plays the sound and starts the matching event. The cell's
// own wall code records whether a wall is still there, so no separate flag is kept.
constexpr int32_t kMap14Id = 14;

constexpr uint8_t kDungeonCode = 1;
constexpr uint8_t kArchCode = 4;

constexpr int32_t kWallCutSound = 27;
constexpr int32_t kWallCutItem = 163;

// The map's name is its own, not a text-table key: {English, Slovenian}.
constexpr const char* kMap14Name[] = {"Bilebite's Nest", ""};

// The middle column adds up to 100 (25 + 25 + 25 + 5 + 15 + 5).
constexpr MapEncounterEntry kMap14Encounters[] = {
    {2, 25, 4},   // Khathathra Rat
    {6, 25, 4},   // Terror Beetle
    {57, 25, 4},  // Dung Devil
    {3, 5, 4},    // Insane Rat
    {56, 15, 4},  // CrudCreep
    {58, 5, 4},   // Crawling Muck
};

// Solid blocks of code 1: {y, code, first x, last x}.
constexpr BlockRun kMap14Blocks[] = {
    {1, 1, 6, 13},
    {2, 1, 6, 6}, {2, 1, 23, 23},
    {3, 1, 2, 6}, {3, 1, 8, 26},
    {4, 1, 2, 2}, {4, 1, 12, 12}, {4, 1, 17, 17}, {4, 1, 26, 26},
    {5, 1, 2, 2}, {5, 1, 4, 10}, {5, 1, 12, 12}, {5, 1, 14, 18}, {5, 1, 20, 20}, {5, 1, 24, 24}, {5, 1, 26, 26},
    {6, 1, 2, 2}, {6, 1, 4, 4}, {6, 1, 10, 10}, {6, 1, 13, 14}, {6, 1, 18, 18}, {6, 1, 20, 21}, {6, 1, 23, 24},
    {6, 1, 26, 26},
    {7, 1, 0, 2}, {7, 1, 4, 12}, {7, 1, 14, 16}, {7, 1, 18, 18}, {7, 1, 26, 26},
    {8, 1, 0, 0}, {8, 1, 11, 11}, {8, 1, 16, 16}, {8, 1, 18, 18}, {8, 1, 20, 20}, {8, 1, 24, 24}, {8, 1, 26, 29},
    {9, 1, 0, 2}, {9, 1, 4, 9}, {9, 1, 11, 14}, {9, 1, 16, 16}, {9, 1, 18, 18}, {9, 1, 29, 29},
    {10, 1, 2, 2}, {10, 1, 4, 4}, {10, 1, 9, 9}, {10, 1, 14, 14}, {10, 1, 16, 16}, {10, 1, 18, 21}, {10, 1, 23, 27},
    {10, 1, 29, 29},
    {11, 1, 2, 2}, {11, 1, 4, 7}, {11, 1, 9, 12}, {11, 1, 14, 14}, {11, 1, 16, 16}, {11, 1, 18, 18}, {11, 1, 21, 21},
    {11, 1, 23, 23}, {11, 1, 29, 29},
    {12, 1, 2, 2}, {12, 1, 7, 7}, {12, 1, 12, 12}, {12, 1, 16, 16}, {12, 1, 18, 21}, {12, 1, 23, 27}, {12, 1, 29, 29},
    {13, 1, 2, 5}, {13, 1, 7, 10}, {13, 1, 12, 12}, {13, 1, 14, 16}, {13, 1, 27, 27}, {13, 1, 29, 29},
    {14, 1, 3, 3}, {14, 1, 5, 5}, {14, 1, 7, 7}, {14, 1, 10, 10}, {14, 1, 12, 12}, {14, 1, 14, 14}, {14, 1, 18, 25},
    {14, 1, 27, 27}, {14, 1, 29, 29},
    {15, 1, 3, 3}, {15, 1, 5, 5}, {15, 1, 7, 8}, {15, 1, 10, 10}, {15, 1, 12, 12}, {15, 1, 14, 14}, {15, 1, 16, 18},
    {15, 1, 27, 27}, {15, 1, 29, 29},
    {16, 1, 3, 3}, {16, 1, 5, 5}, {16, 1, 10, 10}, {16, 1, 12, 12}, {16, 1, 14, 14}, {16, 1, 16, 16}, {16, 1, 18, 18},
    {16, 1, 20, 29},
    {17, 1, 3, 3}, {17, 1, 5, 5}, {17, 1, 7, 10}, {17, 1, 12, 12}, {17, 1, 14, 14}, {17, 1, 16, 16}, {17, 1, 20, 20},
    {18, 1, 3, 3}, {18, 1, 5, 5}, {18, 1, 12, 12}, {18, 1, 14, 14}, {18, 1, 16, 20},
    {19, 1, 3, 3}, {19, 1, 5, 12}, {19, 1, 14, 14}, {19, 1, 16, 16}, {19, 1, 20, 20},
    {20, 1, 3, 3}, {20, 1, 14, 14}, {20, 1, 20, 20},
    {21, 1, 3, 9}, {21, 1, 11, 20},
    {22, 1, 3, 3}, {22, 1, 20, 20},
    {23, 1, 3, 11}, {23, 1, 13, 16}, {23, 1, 18, 20},
    {24, 1, 3, 3}, {24, 1, 13, 13}, {24, 1, 20, 20},
    {25, 1, 3, 13}, {25, 1, 20, 20},
    {26, 1, 13, 13}, {26, 1, 20, 20},
    {27, 1, 13, 20},
};

// Each row is y, first x, last x, both ends included: {7, 19, 21} covers (19, 7), (20, 7) and (21,
// 7). No run touches a cell of kMap14Blocks.
constexpr CellRun kMap14Water[] = {
    {5, 19, 19}, {5, 25, 25}, {6, 19, 19}, {6, 25, 25}, {7, 19, 21}, {7, 23, 25}, {8, 19, 19}, {8, 21, 21},
    {8, 23, 23}, {8, 25, 25}, {9, 19, 21}, {9, 23, 25}, {9, 27, 28}, {10, 28, 28},
};

// All three must match, so standing on the right cell but looking elsewhere does not count.
bool PartyStandsAt(int32_t x, int32_t y, uint8_t facing) {
    return gWorld.x == x && gWorld.y == y && gWorld.facing == facing;
}

// Opens the wall block at (x, y) of map 14 when it still has its face towards the party; its water and ids
// stay. True when the wall went, whether or not the event could start.
bool CutWall(int32_t x, int32_t y, int32_t eventId) {
    // The map is found by id, not taken from gWorld; if no record has the id, the cell comes back
    // null and the call ends below.
    MapCell* cell = WritableCellAt(FindMapById(kMap14Id), x, y);
    // Side 2 faces y - 1, where a party looking along +y stands. Both walls are approached that
    // way; a wall approached from another direction would need another side tested. A second use
    // finds code 0 and returns false, with no sound or event.
    if (!cell || cell->walls[2] == 0) return false;
    ResetMapCellAlt(cell);
    PlayWorldSound(kWallCutSound);
    StartAutoEventById(eventId, 0, kMap14Id);
    return true;
}

}  // namespace

void BuildMap14() {
    MapRecord* map = &gMaps[kMap14Id - 1];
    BeginMapBuild(map, kMap14Id, 1, nullptr, 1, nullptr, nullptr);
    const char* name = kMap14Name[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0];
    // The name is set after BeginMapBuild, which gets no name key here. The precision of 98 plus
    // the closing zero fits the 99 bytes of the field.
    std::snprintf(map->name, sizeof map->name, "%.*s", kMapNameSize - 1, name);

    SetMapEncounters(map, kMap14Encounters, static_cast<int>(std::size(kMap14Encounters)), 2, 8, 10);
    map->scriptHook = OnStepMap14;
    map->itemUseHook = OnItemUseMap14;

    PlaceBlockRuns(map, kMap14Blocks, static_cast<int>(std::size(kMap14Blocks)));
    PlaceWaterRuns(map, kMap14Water, static_cast<int>(std::size(kMap14Water)));
    // Arches keep their walls on the maps.
    SetCellWalls(WritableCellAt(map, 6, 8), 0, kArchCode, 0, 0, 1, 1, 1, 1);
    // The counterpart of the arch face at (6, 8); the two calls have to be changed together.
    SetCellWalls(WritableCellAt(map, 7, 8), 0, 0, 0, kArchCode, 1, 1, 1, 1);
    SetCellWalls(WritableCellAt(map, 13, 15), kArchCode, 0, 0, 0, 1, 1, 1, 1);
    SetCellWalls(WritableCellAt(map, 13, 16), 0, 0, kArchCode, 0, 1, 1, 1, 1);
    // Row 21 has blocks at x 3..9 and 11..20, and this block fills the gap at 10. The other
    // removable wall, (16, 5), is an ordinary part of the run {5, 1, 14, 18}.
    PlaceWalkInBlock(map, 10, 21, kDungeonCode);  // the wall a sword cuts away
    PlaceWalkInBlock(map, 26, 9, kDungeonCode);
    // Joins the water runs 23..25 and 27..28 of row 9, which leave x 26 out because this cell also
    // carries walls.
    PlaceWaterCell(map, 26, 9);

    map->footstepSound = 29;
    map->musicTrack = 400;
}

void OnStepMap14() {
    // Nothing here remembers that the event ran, so it is requested at each call while the party
    // stands and looks this way.
    if (PartyStandsAt(15, 20, FACING_PLUS_X)) StartAutoEventById(30, 0, kMap14Id);
}

bool OnItemUseMap14(int32_t kind, int32_t itemId, int32_t, int32_t) {
    // The result is true only when a wall was removed; another kind, an unknown item or a wrong
    // place gives false.
    if (kind != 1) return false;
    const ItemDef* item = FindItemDefById(itemId);
    if (!item) return false;
    // Any sword works, whatever its id. This branch returns in each case, so a sword never gets to
    // the test for the second wall.
    if (item->category == ITEM_WEAPON && GetWeaponType(item) == WEAPON_SWORD) {
        if (!PartyStandsAt(10, 20, FACING_PLUS_Y)) return false;
        return CutWall(10, 21, 27);
    }
    // Here the exact item id counts. The party at (16, 4) looks along +y at the wall in (16, 5),
    // and event 29 follows instead of 27.
    if (itemId != kWallCutItem || !PartyStandsAt(16, 4, FACING_PLUS_Y)) return false;
    return CutWall(16, 5, 29);
}
