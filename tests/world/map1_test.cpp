/*
 * Checks the content BuildMap1 writes into gMaps[0] and gSecretButtons, the highest-level rule for
 * the party, and the step hook OnStepMap1. The fixture clears the global tables and builds the map
 * without an archive, so no window is needed. Map1Script adds events on top of that and makes the
 * map current; its tests then set a position and party levels, call the hook once and read back
 * which events are done and which one runs. Since the state is global, the set-up and tear-down of
 * both fixtures and TestParty must put it back.
 */
#include "world/maps/map1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/text_table.h"
#include "map_fixture.h"
#include "party/party.h"
#include "ui/transitions.h"
#include "world/builtin_encounters_events.h"
#include "world/encounters.h"
#include "world/events.h"
#include "world/maps/map_builder.h"
#include "world/running_event.h"
#include "world/secret_buttons.h"
#include "world/world_state.h"

namespace {

// Builds the block that side 0's wall code would give and compares the whole cell with it. One
// differing wall, a passable side or a map symbol is enough to fail: walls {3, 3, 3, 3} with
// passable {1, 1, 1, 1} is not a solid block.
bool IsSolidBlock(const MapCell& cell) {
    MapCell block;
    block.walls.fill(cell.walls[0]);
    block.passable.fill(0);
    return cell.walls[0] > 0 && cell == block;
}

void ClearEvents() {
    ClearEventTable(&gSearchEvents);
    ClearEventTable(&gAreaEvents);
    ClearEventTable(&gScoutEvents);
    ClearEncounters();
    // Nulled along with the tables, so that no test starts with an event left running by an
    // earlier one.
    gRunningEvent = nullptr;
}

// A party of six living members of the given levels, in records the test owns.
struct TestParty {
    Character members[kPartySize] = {};
    // Member initialisers run before the constructor body, so this copy still holds the old member
    // pointers when the body redirects them.
    Party saved = gParty;
    // Levels start at 1 and dead markers at zero. Tests change members directly, and gParty sees
    // the change through its pointers.
    TestParty() {
        for (int i = 0; i < kPartySize; ++i) {
            members[i].level = 1;
            gParty.members[i] = &members[i];
        }
    }
    // Without this, gParty would keep pointing into members after the test's stack frame is gone.
    // As a destructor it also runs when an ASSERT leaves the test early.
    ~TestParty() { gParty = saved; }
};

class Map1 : public ::testing::Test {
protected:
    void SetUp() override {
        ClearMapTable();
        // ClearMapTable does not reach the buttons, so they are put back to their defaults here;
        // the check that slot 2 is still free relies on it.
        for (SecretButton& button : gSecretButtons) button = SecretButton{};
        // Has to be set before BuildMap1. With no such archive to open, the overlay image stays
        // empty and the build needs no graphics.
        std::snprintf(gArchiveBase, sizeof gArchiveBase, "%s", "no-such-archive-base");
        gLanguage = LANGUAGE_ENGLISH;
        BuildMap1();
        map = &gMaps[0];
    }
    void TearDown() override {
        ClearMapTable();
        gLanguage = LANGUAGE_ENGLISH;
    }
    MapRecord* map = nullptr;
};

}  // namespace

TEST_F(Map1, WritesItsCellsInsideTheDungeonOnly) {
    int written = 0;
    std::map<int32_t, int> solidByCode;
    ForEachStoredCell(*map, [&](int32_t x, int32_t y, const MapCell& cell) {
        // Storage works in tiles, so the visit also passes cells that were never written; these
        // equal a default cell and must not be counted.
        if (cell == MapCell{}) return;
        ++written;
        EXPECT_TRUE(x >= 0 && x <= 27 && y >= 0 && y <= 25) << x << "," << y;
        if (IsSolidBlock(cell)) ++solidByCode[cell.walls[0]];
    });
    // The 298 cells are 237 + 38 + 1 + 1 = 277 solid blocks plus 21 others: the stairs, eight arch
    // cells, ten door cells and the two marked cells. Adding or removing anything on the map
    // changes these totals.
    EXPECT_EQ(written, 298);
    EXPECT_EQ(solidByCode[1], 237);
    EXPECT_EQ(solidByCode[2], 38);
    EXPECT_EQ(solidByCode[50], 1);
    EXPECT_EQ(solidByCode[6], 1);
    // Guards against a block with a fifth wall code, which the four lookups above would not
    // notice.
    EXPECT_EQ(solidByCode.size(), 4u);
    EXPECT_EQ(CellAt(map, 2, 7)->walls[0], 50);
    EXPECT_EQ(CellAt(map, 1, 13)->walls[0], 6);
    EXPECT_TRUE(IsSolidBlock(*CellAt(map, 11, 13)));  // behind secret button 1
    EXPECT_TRUE(IsSolidBlock(*CellAt(map, 15, 9)));   // behind secret button 2
}

TEST_F(Map1, StairsArchesAndMarkedCells) {
    const MapCell* stairs = CellAt(map, 17, 15);
    EXPECT_EQ(stairs->walls, (std::array<int32_t, 4>{3, 3, 3, 3}));
    EXPECT_EQ(stairs->passable, (std::array<uint8_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(stairs->teleport, 1);
    EXPECT_EQ(stairs->mapSymbol, 29);

    // An arch is one opening seen from two cells: (x, y) carries the wall on side, and its
    // neighbour (nx, ny) carries it on the opposite side.
    struct Arch {
        int32_t x, y, nx, ny;
        int side;
    };
    for (const Arch& a : {Arch{6, 7, 6, 8, 0}, Arch{9, 19, 10, 19, 1}, Arch{21, 12, 22, 12, 1}, Arch{23, 4, 24, 4, 1}}) {
        const MapCell* near = CellAt(map, a.x, a.y);
        const MapCell* far = CellAt(map, a.nx, a.ny);
        EXPECT_EQ(near->walls[a.side], 4) << a.x << "," << a.y;
        // Sides run 0 for +y, 1 for +x, 2 for -y and 3 for -x, so adding 2 modulo 4 gives the
        // opposite one. For the arch from (9, 19) to (10, 19), side 1 becomes side 3.
        EXPECT_EQ(far->walls[(a.side + 2) % 4], 4) << a.nx << "," << a.ny;
        EXPECT_EQ(near->mapWalls, 0);
        EXPECT_EQ(far->mapWalls, 0);
        EXPECT_EQ(near->passable, (std::array<uint8_t, 4>{1, 1, 1, 1}));
        EXPECT_EQ(far->passable, (std::array<uint8_t, 4>{1, 1, 1, 1}));
        EXPECT_EQ(near->mapSymbol, 37);
        // The symbol belongs to the near cell alone; on both cells it would mark one arch twice.
        EXPECT_EQ(far->mapSymbol, 0);
    }
    EXPECT_EQ(CellAt(map, 19, 8)->mapSymbol, 36);
    EXPECT_EQ(CellAt(map, 1, 12)->mapSymbol, 38);
    EXPECT_EQ(CellAt(map, 19, 8)->walls, (std::array<int32_t, 4>{0, 0, 0, 0}));
}

TEST_F(Map1, SettingsDoorsButtonsAndExploredCell) {
    EXPECT_EQ(map->id, 1);
    EXPECT_STREQ(map->name, "Dungeon of Pity");
    EXPECT_EQ(map->indoor, 1);
    EXPECT_EQ(map->environmentSet, 1);
    EXPECT_EQ(map->footstepSound, 29);
    EXPECT_EQ(map->musicTrack, 25);
    EXPECT_EQ(map->weatherAnimation, nullptr);
    EXPECT_EQ(map->backdropAnimation, nullptr);
    EXPECT_EQ(map->scriptHook, OnStepMap1);
    EXPECT_EQ(map->itemUseHook, nullptr);
    for (uint8_t count : map->ambientCounts) EXPECT_EQ(count, 0);
    EXPECT_EQ(map->encounterActors, (std::array<int32_t, 10>{1, 5, 56, 0, 0, 0, 0, 0, 0, 0}));
    // The shares of the three listed actors add up to 100: 50 + 35 + 15.
    EXPECT_EQ(map->encounterPercents, (std::array<uint8_t, 10>{50, 35, 15, 0, 0, 0, 0, 0, 0, 0}));
    // Holds for the seven unlisted entries too, because 4 is also the value a reset leaves there.
    for (int32_t count : map->encounterMaxCounts) EXPECT_EQ(count, 4);
    EXPECT_EQ(map->encounterMaxGroups, 2);
    EXPECT_EQ(map->encounterChance, 8);
    EXPECT_EQ(map->encounterStepThreshold, 10);

    struct Placement {
        int32_t door, x, y;
        uint8_t side;
    };
    // Entries come in pairs, one for each cell the door joins. Door 2 is side 3 of (3, 9) and also
    // side 1 of (2, 9), the same face seen from the other cell.
    const Placement doors[] = {{1, 6, 3, 0},   {1, 6, 4, 2},   {2, 3, 9, 3},   {2, 2, 9, 1},   {3, 17, 4, 0},
                               {3, 17, 5, 2},  {4, 3, 16, 3},  {4, 2, 16, 1},  {5, 11, 20, 0}, {5, 11, 21, 2}};
    for (int i = 0; i < 10; ++i) {
        const DoorPlacement& placed = map->doors[i];
        EXPECT_EQ(placed.doorId, doors[i].door) << i;
        EXPECT_EQ(placed.x, doors[i].x) << i;
        EXPECT_EQ(placed.y, doors[i].y) << i;
        EXPECT_EQ(placed.side, doors[i].side) << i;
        // A placement needs a matching wall: the side it names must carry code 5 in the cell grid.
        EXPECT_EQ(CellAt(map, placed.x, placed.y)->walls[placed.side], 5) << i;
    }
    // An id below 1 marks a free entry, so this shows that the list ends after the ten expected
    // placements.
    EXPECT_LT(map->doors[10].doorId, 1);

    struct Button {
        int32_t id, x, y, side;
    };
    const Button buttons[] = {{1, 11, 13, 2}, {2, 15, 9, 3}};
    for (int slot = 0; slot < 2; ++slot) {
        const SecretButton& b = gSecretButtons[slot];
        EXPECT_EQ(b.id, buttons[slot].id);
        EXPECT_EQ(b.map, 1);
        EXPECT_EQ(b.x, buttons[slot].x);
        EXPECT_EQ(b.y, buttons[slot].y);
        EXPECT_EQ(b.side, buttons[slot].side);
        EXPECT_EQ(b.screenX, 168);
        EXPECT_EQ(b.screenY, 87);
        EXPECT_EQ(b.action, 1);
        EXPECT_EQ(b.lock, -1);
        EXPECT_EQ(b.targetMap, 1);
        // The target is the button's own cell, which is the solid block that opens when the button
        // is used.
        EXPECT_EQ(b.targetX, buttons[slot].x);
        EXPECT_EQ(b.targetY, buttons[slot].y);
        EXPECT_EQ(b.sound, 26);
        EXPECT_EQ(b.pressed, 0);
        EXPECT_EQ(b.picture, nullptr);  // no interface pictures without a window
    }
    EXPECT_EQ(gSecretButtons[2].id, -1);

    int explored = 0;
    for (const auto& column : map->explored) {
        // Adding up the flags rather than counting them also catches a cell whose flag holds
        // something other than 1.
        for (uint8_t seen : column) explored += seen;
    }
    EXPECT_EQ(explored, 1);
    EXPECT_EQ(map->explored[6][2], 1);
}

// The map still points at its overlay and the player still has its five frames, since the timing
// is written by the build and not taken from the sheet. Only the image record depends on the
// archive.
TEST_F(Map1, TheOverlayIsOneEntryAndStaysEmptyWithoutTheArchive) {
    ASSERT_NE(map->overlays[0], nullptr);
    EXPECT_EQ(map->overlays[1], nullptr);
    const MapOverlayRecords& records = GetMap1OverlayRecords();
    const CellOverlayAnimation* overlay = map->overlays[0];
    EXPECT_EQ(overlay, &records.overlay);
    EXPECT_EQ(overlay->x, 1);
    EXPECT_EQ(overlay->y, 12);
    EXPECT_EQ(overlay->facing, 0);
    EXPECT_EQ(overlay->screenX, 191);
    EXPECT_EQ(overlay->screenY, 92);
    EXPECT_EQ(overlay->animation, &records.player);
    EXPECT_EQ(records.image.texture.id, 0u);
    EXPECT_EQ(records.image.frameWidth, 0);
    EXPECT_EQ(records.image.frameHeight, 0);
    EXPECT_EQ(records.player.frameCount, 5);
    EXPECT_EQ(records.player.length, 140);
}

TEST_F(Map1, BuildingTwiceGivesTheSameMap) {
    std::vector<std::pair<std::array<int32_t, 2>, MapCell>> first;
    // Cells are visited in a fixed x-major order, so two builds can be compared as plain lists
    // without sorting.
    ForEachStoredCell(*map, [&](int32_t x, int32_t y, const MapCell& cell) {
        if (!(cell == MapCell{})) first.push_back({{x, y}, cell});
    });
    // The doors and the name are copied by value, because the second build writes into the same
    // record and a reference would compare it with itself.
    const auto doors = map->doors;
    const std::string name = map->name;
    // These two changes stand for play between two games. A build that wrote over the old map
    // without a reset would leave both in place.
    WritableCellAt(map, 3, 3)->walls[0] = 9;  // changed in play
    map->explored[8][8] = 1;

    BuildMap1();
    std::vector<std::pair<std::array<int32_t, 2>, MapCell>> second;
    ForEachStoredCell(*map, [&](int32_t x, int32_t y, const MapCell& cell) {
        if (!(cell == MapCell{})) second.push_back({{x, y}, cell});
    });
    EXPECT_EQ(first, second);
    for (int i = 0; i < kMapDoorPlacements; ++i) {
        EXPECT_EQ(map->doors[i].doorId, doors[i].doorId) << i;
        EXPECT_EQ(map->doors[i].x, doors[i].x) << i;
    }
    EXPECT_EQ(map->name, name);
    EXPECT_EQ(map->explored[8][8], 0);
    EXPECT_NE(map->overlays[0], nullptr);
    EXPECT_EQ(map->overlays[1], nullptr);  // one overlay entry, not two
    EXPECT_EQ(GetMap1OverlayRecords().player.frameCount, 5);
}

TEST_F(Map1, SlovenianGamesHaveAnUnnamedMap) {
    gLanguage = LANGUAGE_SLOVENIAN;
    // The name is looked up during the build, so the language must be set first. SetUp already
    // built the English map, which means the empty name has to replace an existing one.
    BuildMap1();
    EXPECT_STREQ(map->name, "");
}

TEST(HighestPartyLevel, CountsLivingMembersAsUnsignedBytes) {
    struct Member {
        uint8_t level;
        uint8_t dead;
    };
    struct Case {
        const char* name;
        Member members[kPartySize];
        uint8_t expected;
    };
    // The result never drops below 1, whatever the members hold. As a signed byte 200 would read
    // as -56 and lose to 5, so that case fails if the comparison is signed.
    const Case cases[] = {
        {"all dead but one of level 0", {{9, 1}, {9, 1}, {0, 0}, {9, 1}, {9, 1}, {9, 1}}, 1},
        {"member 0 dead starts at 1", {{40, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 1},
        {"member 0 at level 0 counts as 1", {{0, 0}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}, 1},
        {"level 200 beats 5", {{5, 0}, {200, 0}, {3, 0}, {1, 0}, {1, 0}, {1, 0}}, 200},
        {"member 0 highest", {{7, 0}, {5, 0}, {3, 0}, {1, 0}, {1, 0}, {1, 0}}, 7},
        {"any dead marker value counts", {{2, 0}, {9, 100}, {9, 10}, {1, 0}, {1, 0}, {4, 0}}, 4},
    };
    TestParty party;
    for (const Case& c : cases) {
        for (int i = 0; i < kPartySize; ++i) {
            party.members[i].level = c.members[i].level;
            // Any non-zero marker excludes the member: with 100 and 10 on the two level 9 members,
            // the highest that counts is 4.
            party.members[i].deadMarker = c.members[i].dead;
        }
        EXPECT_EQ(GetHighestPartyLevel(), c.expected) << c.name;
    }
    // Only the pointers in gParty are nulled; the destructor of party puts the earlier ones back.
    for (Character*& member : gParty.members) member = nullptr;  // members never allocated
    EXPECT_EQ(GetHighestPartyLevel(), 1);
}

namespace {

// Map 1 with the built-in events and the world-content events the hook looks for.
class Map1Script : public Map1 {
protected:
    void SetUp() override {
        // The base set-up must run first, because it rebuilds the map and sets map, which becomes
        // the current map at the end.
        Map1::SetUp();
        ClearEvents();
        gPixelateFade = PixelateFade{};
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        AddBuiltinEncountersAndEvents();
        passed = NewAreaEvent(1, 30, 1, 33, 1, 1, 1, 1);
        warning = NewAreaEvent(1, 31, 1, 24, 1, 1, 1, 1);
        weakParty = NewAreaEvent(1, 35, 1, 40, 40, 1, 1, 0);
        // The three events go in after the built-in ones have been added. The pointers are kept as
        // well, so that a test can change or remove an event without looking it up.
        gAreaEvents[8] = passed;
        gAreaEvents[9] = warning;
        gAreaEvents[10] = weakParty;
        gWorld.currentMap = map;
    }
    void TearDown() override {
        ClearEvents();
        // Cleared before the base tear-down empties the map table, so that no current map is left
        // pointing into it.
        gWorld.currentMap = nullptr;
        Map1::TearDown();
    }
    EventRecord* passed = nullptr;
    EventRecord* warning = nullptr;
    EventRecord* weakParty = nullptr;
};

}  // namespace

TEST_F(Map1Script, MarksHintsDoneAndStartsEventsForWeakParties) {
    struct Case {
        const char* name;
        int32_t x, y;
        bool openBlocks;      // both secret buttons have opened their blocks
        bool searchDone;      // search event 6 at (1, 8) has been found
        bool passedDone;      // the event at (33, 1) is already done
        uint8_t level;
        bool eventRunning;
        // What the frame leaves:
        std::vector<int32_t> doneIds;  // among 13, 14, 15, 30, 31
        int32_t runningId;             // 0 none, -1 the event that was running
    };
    // The ladder at (19, 8) splits at level 4: up to 3 starts event 35, from 4 on event 30 is
    // marked done, and once it is done event 35 no longer starts. The room at (11, 13) splits at
    // level 6: up to 5 starts event 31, from 6 on it is marked done without running. An event that
    // is already running stays, and nothing is marked.
    const Case cases[] = {
        {"hint 14 stays while block (11, 13) stands", 11, 12, false, false, false, 1, false, {}, 0},
        {"hint 14 done once the block is open", 11, 12, true, false, false, 1, false, {14}, 0},
        {"hint 15 stays while block (15, 9) stands", 14, 9, false, false, false, 1, false, {}, 0},
        {"hint 15 done once the block is open", 14, 9, true, false, false, 1, false, {15}, 0},
        {"scouting 13 stays before the search", 1, 8, false, false, false, 1, false, {}, 0},
        {"scouting 13 done after the search", 1, 8, false, true, false, 1, false, {13}, 0},
        {"level 3 at the ladder starts event 35", 19, 8, false, false, false, 3, false, {}, 35},
        {"level 4 at the ladder remembers the pass", 19, 8, false, false, false, 4, false, {30}, 0},
        {"a running event holds event 35 back", 19, 8, false, false, false, 3, true, {}, -1},
        {"after a strong pass a weak party gets nothing", 19, 8, false, false, true, 1, false, {30}, 0},
        {"level 5 behind button 1 is warned", 11, 13, true, false, false, 5, false, {}, 31},
        {"level 6 behind button 1 is not", 11, 13, true, false, false, 6, false, {31}, 0},
        {"a running event holds the warning back", 11, 13, true, false, false, 5, true, {}, -1},
        {"any other cell does nothing", 12, 12, true, true, false, 1, false, {}, 0},
        {"the start cell does nothing", 6, 2, true, true, false, 1, false, {}, 0},
    };
    TestParty party;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets fresh events and a fresh map. Tearing down first keeps the calls paired
        // with the ones the test framework makes before and after the whole test.
        TearDown();
        SetUp();
        if (c.openBlocks) {
            // Resetting the cell clears its walls, which has the same effect on the hook's check
            // as a used button.
            ResetMapCell(WritableCellAt(map, 11, 13));
            ResetMapCell(WritableCellAt(map, 15, 9));
        }
        FindEventAt(1, 1, 8, EVENT_SEARCH)->done = c.searchDone ? 1 : 0;
        passed->done = c.passedDone ? 1 : 0;
        // The other five members stay at level 1, so this value is the party's highest level.
        party.members[0].level = c.level;
        // Fetched inside the loop because SetUp has just created the events anew. It serves only
        // as an identity to compare with later.
        EventRecord* other = gAreaEvents[0];
        gRunningEvent = c.eventRunning ? other : nullptr;
        gWorld.x = c.x;
        gWorld.y = c.y;

        OnStepMap1();

        std::vector<int32_t> done;
        for (int32_t id : {13, 14, 15, 30, 31}) {
            // Hints 13 to 15 are scouting events while 30 and 31 are area events, so the lookup
            // needs a different type for each group.
            const EventRecord* event = id < 30 ? FindEventByIdOnMap(id, 1, EVENT_SCOUTING) : FindEventByIdOnMap(id, 1, EVENT_AREA);
            if (event->done) done.push_back(id);
        }
        EXPECT_EQ(done, c.doneIds);
        const int32_t running = !gRunningEvent ? 0 : gRunningEvent == other ? -1 : gRunningEvent->id;
        EXPECT_EQ(running, c.runningId);
    }
}

TEST_F(Map1Script, WithoutTheWorldContentEventsTheLadderAndTheHiddenRoomDoNothing) {
    TestParty party;
    // The slots are emptied before the events are freed, so that neither the hook nor ClearEvents
    // in TearDown meets a freed pointer.
    gAreaEvents[8] = gAreaEvents[9] = gAreaEvents[10] = nullptr;
    FreeEvent(passed);
    FreeEvent(warning);
    FreeEvent(weakParty);
    for (int32_t x : {19, 11}) {
        gWorld.x = x;
        gWorld.y = x == 19 ? 8 : 13;
        OnStepMap1();
        EXPECT_EQ(gRunningEvent, nullptr);
    }
    gWorld.currentMap = nullptr;  // no current map: nothing to do
    // There is nothing to compare here: the call passes by returning without a crash.
    OnStepMap1();
}

TEST_F(Map1Script, EventsOfAnotherMapAtTheSameCellsAreNotTouched) {
    TestParty party;
    passed->map = 2;
    warning->map = 2;
    // Level 9 is above both limits, 4 at the ladder and 6 in the room, so on map 1 this party
    // would get both events marked done. That makes the map number the only thing holding them
    // back.
    party.members[0].level = 9;
    for (int32_t x : {19, 11}) {
        gWorld.x = x;
        gWorld.y = x == 19 ? 8 : 13;
        OnStepMap1();
    }
    EXPECT_EQ(passed->done, 0);
    EXPECT_EQ(warning->done, 0);
}
