// Map 1, the dungeon every new game starts in, and its script hook.
#include "world/maps/map1.h"

#include <iterator>

#include "party/party.h"
#include "ui/interface_pictures.h"
#include "world/events.h"
#include "world/maps/map_builder.h"
#include "world/secret_buttons.h"
#include "world/world_state.h"

namespace {

// Fills the first record of gMaps with a hand-built dungeon and drives the events on it that
// depend on where the party stands. BuildMap1 starts with general settings, then writes the block
// runs, then puts doors, arches and stairs into cells the runs leave open, and ends with map
// symbols, secret buttons and the overlay animation. It also installs OnStepMap1 as the record's
// script hook. The hook takes position and map from gWorld and levels from gParty, and its only
// memory is the done flag of event records.
constexpr int32_t kMap1Id = 1;
constexpr int kSecretButtonPicture = 564;  // "secret1.png", two frames
constexpr int32_t kSecretButtonSound = 26;

// Wall codes of map 1.
constexpr uint8_t kStairsCode = 3;
constexpr uint8_t kArchCode = 4;
constexpr uint8_t kDoorCode = 5;

// The middle column adds up to 100 (50 + 35 + 15), so raising one row means lowering another to
// keep that sum.
constexpr MapEncounterEntry kMap1Encounters[] = {
    {1, 50, 4},   // Giant Rat
    {5, 35, 4},   // Mutated Beetle
    {56, 15, 4},  // CrudCreep
};

// Solid blocks as runs per row: {y, code, first x, last x}.
constexpr BlockRun kMap1Blocks[] = {
    {0, 1, 14, 14}, {0, 2, 15, 15}, {0, 1, 16, 17}, {0, 2, 18, 18}, {0, 1, 19, 19},
    {1, 1, 4, 5}, {1, 2, 6, 6}, {1, 1, 7, 9}, {1, 1, 14, 14}, {1, 1, 19, 19},
    {2, 1, 4, 4}, {2, 1, 9, 9}, {2, 1, 14, 14}, {2, 2, 19, 19},
    {3, 1, 4, 4}, {3, 1, 8, 9}, {3, 1, 14, 16}, {3, 1, 18, 26},
    {4, 1, 4, 5}, {4, 1, 7, 8}, {4, 1, 16, 16}, {4, 1, 18, 18}, {4, 1, 26, 26},
    {5, 2, 5, 5}, {5, 1, 7, 7}, {5, 1, 13, 16}, {5, 1, 18, 18}, {5, 1, 22, 24}, {5, 1, 26, 26},
    {6, 1, 5, 5}, {6, 1, 7, 7}, {6, 2, 13, 13}, {6, 1, 18, 18}, {6, 1, 22, 22}, {6, 1, 26, 26},
    {7, 1, 0, 1}, {7, 50, 2, 2}, {7, 1, 3, 3}, {7, 1, 5, 5}, {7, 2, 7, 7}, {7, 1, 9, 9}, {7, 2, 10, 10}, {7, 1, 11, 11}, {7, 1, 13, 13}, {7, 1, 15, 20}, {7, 2, 22, 22}, {7, 1, 24, 26},
    {8, 1, 0, 0}, {8, 1, 3, 5}, {8, 1, 7, 7}, {8, 1, 9, 9}, {8, 1, 11, 11}, {8, 1, 13, 13}, {8, 1, 15, 15}, {8, 1, 20, 20}, {8, 1, 22, 22}, {8, 1, 24, 24},
    {9, 2, 0, 0}, {9, 1, 7, 7}, {9, 1, 9, 9}, {9, 1, 11, 11}, {9, 2, 13, 13}, {9, 1, 15, 15}, {9, 1, 17, 20}, {9, 1, 22, 22}, {9, 1, 24, 25},
    {10, 1, 0, 0}, {10, 1, 3, 5}, {10, 1, 7, 7}, {10, 2, 8, 8}, {10, 1, 9, 9}, {10, 2, 11, 11}, {10, 1, 13, 13}, {10, 2, 15, 15}, {10, 1, 16, 17}, {10, 1, 20, 20}, {10, 1, 22, 22}, {10, 2, 25, 25},
    {11, 1, 0, 0}, {11, 1, 2, 3}, {11, 1, 5, 5}, {11, 1, 11, 11}, {11, 2, 12, 12}, {11, 1, 13, 13}, {11, 1, 15, 15}, {11, 1, 20, 20}, {11, 2, 21, 21}, {11, 1, 22, 22}, {11, 1, 25, 25},
    {12, 2, 0, 0}, {12, 2, 2, 2}, {12, 1, 5, 6}, {12, 1, 8, 9}, {12, 1, 15, 18}, {12, 1, 25, 25},
    {13, 2, 0, 0}, {13, 6, 1, 1}, {13, 2, 2, 2}, {13, 1, 6, 6}, {13, 1, 9, 13}, {13, 2, 18, 18}, {13, 1, 20, 20}, {13, 2, 21, 21}, {13, 1, 22, 22}, {13, 1, 25, 27},
    {14, 1, 0, 4}, {14, 2, 5, 5}, {14, 1, 6, 6}, {14, 2, 10, 10}, {14, 1, 13, 13}, {14, 2, 14, 14}, {14, 1, 15, 16}, {14, 1, 18, 18}, {14, 1, 20, 20}, {14, 1, 22, 22}, {14, 1, 27, 27},
    {15, 1, 0, 0}, {15, 1, 3, 4}, {15, 1, 10, 10}, {15, 1, 13, 13}, {15, 1, 16, 16}, {15, 1, 18, 18}, {15, 1, 20, 20}, {15, 1, 22, 22}, {15, 1, 25, 27},
    {16, 2, 0, 0}, {16, 1, 6, 8}, {16, 2, 9, 10}, {16, 1, 12, 13}, {16, 1, 16, 17}, {16, 2, 20, 20}, {16, 1, 22, 22}, {16, 1, 25, 25},
    {17, 1, 0, 0}, {17, 1, 3, 4}, {17, 1, 6, 6}, {17, 2, 12, 12}, {17, 1, 15, 16}, {17, 1, 19, 20}, {17, 1, 22, 22}, {17, 1, 24, 25},
    {18, 1, 0, 1}, {18, 2, 4, 4}, {18, 1, 6, 12}, {18, 1, 14, 16}, {18, 1, 18, 19}, {18, 2, 24, 24},
    {19, 1, 1, 1}, {19, 1, 4, 4}, {19, 2, 19, 19}, {19, 1, 21, 24},
    {20, 1, 1, 1}, {20, 1, 3, 6}, {20, 2, 7, 7}, {20, 1, 8, 10}, {20, 1, 12, 13}, {20, 2, 14, 14}, {20, 1, 15, 17}, {20, 2, 18, 18}, {20, 1, 19, 19}, {20, 1, 21, 21},
    {21, 1, 1, 1}, {21, 1, 3, 3}, {21, 1, 10, 10}, {21, 1, 12, 12}, {21, 1, 17, 17}, {21, 1, 21, 21},
    {22, 1, 1, 3}, {22, 1, 9, 10}, {22, 1, 12, 13}, {22, 1, 17, 18}, {22, 2, 19, 19}, {22, 1, 20, 21},
    {23, 1, 9, 9}, {23, 1, 13, 13},
    {24, 1, 9, 9}, {24, 1, 13, 13},
    {25, 1, 9, 13},
};

// One door, given by a cell and the side of it the door stands on. Side 0 borders the cell at y +
// 1 and side 3 the one at x - 1, so {1, 6, 3, 0} is the edge between (6, 3) and (6, 4).
struct DoorRow {
    int32_t id;
    int32_t x;
    int32_t y;
    uint8_t side;
};

// Both cells of a door must stay free in kMap1Blocks: row 4 has blocks at x 4..5 and 7..8, which
// leaves (6, 4) open for door 1.
constexpr DoorRow kMap1Doors[] = {
    {1, 6, 3, 0}, {2, 3, 9, 3}, {3, 17, 4, 0}, {4, 3, 16, 3}, {5, 11, 20, 0},
};

// One face of a cell. Side 1 borders x + 1, so {9, 19, 1} is the edge between (9, 19) and (10,
// 19).
struct FaceRow {
    int32_t x;
    int32_t y;
    uint8_t side;
};

// Walk-through arches; the first cell of each pair carries the arch symbol.
constexpr FaceRow kMap1Arches[] = {{6, 7, 0}, {9, 19, 1}, {21, 12, 1}, {23, 4, 1}};
constexpr uint8_t kArchSymbol = 37;

// Lives as long as the program because the map record keeps a plain pointer to the overlay inside
// it and frees nothing.
MapOverlayRecords gMap1Overlay;

void BuildMap1Overlay() {
    MapOverlayRecords& records = gMap1Overlay;
    LoadOverlaySheet(&records, "ani-mouse-shkra.png", 5);
    SpriteAnimPlayer& player = records.player;
    InitSpriteAnimPlayer(&player);
    // One start per frame, in rising order; the loop below runs to 5, so a frame added here needs
    // that bound and the sheet's frame count raised too.
    constexpr int32_t kFrameStarts[] = {0, 50, 70, 90, 120};
    for (int32_t frame = 0; frame < 5; ++frame) {
        AddSpriteAnimFrame(&player, &records.image, kFrameStarts[frame], frame, 1.0f, 0.0f);
    }
    // Lies past the last start: frame 4 begins at 120, which leaves it 20 before the end.
    player.length = 140;
    player.loop = 0;
    player.randomFrameFlag = 0;
    // Plays once at random moments after standing idle for a while.
    player.autoStartFlag = 1;
    player.autoStartChance = 160;
    player.autoStartDelay = 120;
    // Tied to cell (1, 12) and facing 0, drawn at (191, 92). The pointer leads back into the same
    // records object, so a copy of that object would still refer to the player of gMap1Overlay.
    records.overlay = CellOverlayAnimation{&player, 1, 12, 0, 191, 92};
}

void AddMap1SecretButtons() {
    const SpriteImage* picture = GetInterfacePicture(kSecretButtonPicture);
    SecretButton& first = gSecretButtons[0];
    // The button sits on side 2 of block (11, 13), the face towards (11, 12). OnStepMap1 tests the
    // same block and side, so moving the button means changing the hook as well.
    InitSecretButton(&first, 1, kMap1Id, 11, 13, 2, 1, -1, kMap1Id, 11, 13, picture, kSecretButtonSound);
    first.screenX = 168;
    first.screenY = 87;
    SecretButton& second = gSecretButtons[1];
    // Side 3 of block (15, 9) faces (14, 9), the cell OnStepMap1 watches for this button.
    InitSecretButton(&second, 2, kMap1Id, 15, 9, 3, 1, -1, kMap1Id, 15, 9, picture, kSecretButtonSound);
    second.screenX = 168;
    second.screenY = 87;
}

// An empty party slot counts as dead, so a caller that gets false may read the member without a
// null check of its own.
bool IsMemberDead(const Character* member) { return !member || member->deadMarker != 0; }

// The event at a cell of the current map, looked for in the search, area and scouting tables.
EventRecord* EventAtCell(int32_t mapId, int32_t x, int32_t y) { return FindEventAt(mapId, x, y, -1); }

// The hint at (x, y) is done once the block behind its secret button has lost its wall.
void RetireHintWhenOpened(int32_t mapId, int32_t x, int32_t y, int32_t blockX, int32_t blockY, int side) {
    // A null block covers both a missing current map and a place off the grid. Wall code 0 means
    // no wall, so any code from 1 up keeps the hint alive.
    const MapCell* block = CellAt(gWorld.currentMap, blockX, blockY);
    if (!block || block->walls[side] >= 1) return;
    if (EventRecord* hint = EventAtCell(mapId, x, y)) hint->done = 1;
}

}  // namespace

void BuildMap1() {
    // Ids start at 1 and slots at 0, so map 1 lives in slot 0.
    MapRecord* map = &gMaps[kMap1Id - 1];
    BeginMapBuild(map, kMap1Id, 1, "dungeonOfPity", 1, nullptr, nullptr);

    SetMapEncounters(map, kMap1Encounters, static_cast<int>(std::size(kMap1Encounters)), 2, 8, 10);
    map->scriptHook = OnStepMap1;

    MarkExplored(map, 6, 2);

    PlaceBlockRuns(map, kMap1Blocks, static_cast<int>(std::size(kMap1Blocks)));
    // Doors and arches follow the block runs, since they change single faces of cells that the
    // runs have already shaped around them.
    for (const DoorRow& door : kMap1Doors) PlaceDoorFaces(map, door.id, door.x, door.y, door.side, kDoorCode);
    for (const FaceRow& arch : kMap1Arches) {
        PlaceWalkThroughFaces(map, arch.x, arch.y, arch.side, kArchCode);
        MarkCell(map, arch.x, arch.y, kArchSymbol);
    }
    // Row 15 has blocks at x 16 and x 18 and none at 17, so the stairs block is the only one
    // written to this cell; the teleport and the symbol go on the same cell.
    PlaceWalkInBlock(map, 17, 15, kStairsCode);
    PlaceTeleportCell(map, 17, 15, 1);
    MarkCell(map, 17, 15, 29);
    MarkCell(map, 19, 8, 36);  // foot of the ladder down
    MarkCell(map, 1, 12, 38);  // where the mouse shows on the wall

    AddMap1SecretButtons();
    BuildMap1Overlay();
    CellOverlayAnimation* const overlays[] = {&gMap1Overlay.overlay};
    SetMapOverlays(map, overlays, 1);

    map->footstepSound = 29;
    map->musicTrack = 25;
}

uint8_t GetHighestPartyLevel() {
    const Character* first = gParty.members[0];
    // A dead or missing first member starts the search at 1 instead of ending it. With a dead
    // first member, a living one of level 5 and a dead one of level 7 the result is 5.
    uint8_t highest = IsMemberDead(first) ? 1 : first->level;
    if (highest == 0) highest = 1;
    for (int i = 1; i < kPartySize; ++i) {
        const Character* member = gParty.members[i];
        if (!IsMemberDead(member) && member->level > highest) highest = member->level;
    }
    return highest;
}

void OnStepMap1() {
    const MapRecord* map = gWorld.currentMap;
    if (!map) return;
    const int32_t mapId = map->id;
    const int32_t x = gWorld.x;
    const int32_t y = gWorld.y;

    // The branches exclude each other by position, so one call handles at most one cell, and an
    // early return inside a branch skips nothing else.
    if (x == 11 && y == 12) {
        RetireHintWhenOpened(mapId, 11, 12, 11, 13, 2);
    } else if (x == 14 && y == 9) {
        RetireHintWhenOpened(mapId, 14, 9, 15, 9, 3);
    } else if (x == 1 && y == 8) {
        const EventRecord* search = FindEventAt(mapId, 1, 8, EVENT_SEARCH);
        // The scouting event of this cell is retired only after its search event is done; until
        // then the branch changes nothing.
        if (!search || !search->done) return;
        if (EventRecord* scouting = FindEventAt(mapId, 1, 8, EVENT_SCOUTING)) scouting->done = 1;
    } else if (x == 19 && y == 8) {
        // The event at (33, 1) only remembers that a strong enough party passed the ladder.
        EventRecord* passed = EventAtCell(mapId, 33, 1);
        if (!passed || passed->done) return;
        // Level 3 starts event 35 and leaves the marker undone, so the test repeats while the
        // party stands here. Level 4 sets the marker, and from then on the check above ends the
        // branch, even if the party's highest level drops later.
        if (GetHighestPartyLevel() <= 3) {
            StartAutoEventById(35, 0, mapId);
        } else {
            passed->done = 1;
        }
    } else if (x == 11 && y == 13) {
        EventRecord* warning = EventAtCell(mapId, 24, 1);
        if (!warning || warning->done) return;
        // Same pattern with a higher limit: the warning starts up to level 5, and a party of level
        // 6 retires it unseen. The cell is the one behind the first secret button.
        if (GetHighestPartyLevel() <= 5) {
            StartEvent(warning, 0);
        } else {
            warning->done = 1;
        }
    }
}

const MapOverlayRecords& GetMap1OverlayRecords() { return gMap1Overlay; }
