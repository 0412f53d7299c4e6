/*
 * Checks that starting a new game rebuilds the world, its tables and the party's battle state
 * whatever came before, and that quick start also takes its party from the roster. The tests reach
 * the main menu, put telltale values into globals, start a game directly or through the menu keys,
 * then read the globals back. Whole worlds are compared through WorldDigest, so two starts can be
 * held equal without listing their contents. A nonzero gLoadCountdown keeps the menu loaded, and
 * since it is global, the tests that set it put it back to 0.
 */
#include "world/new_game.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "party/battle_orders.h"
#include "core/app.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "core/view_camera.h"
#include "frontend/frontend_fixture.h"
#include "ui/loading_box.h"
#include "frontend/main_menu.h"
#include "party/party.h"
#include "support/game_harness.h"
#include "support/intro_skip.h"
#include "ui/transitions.h"
#include "world/cell_baseline.h"
#include "world/doors_chests.h"
#include "world/encounters.h"
#include "world/events.h"
#include "world/floor_items.h"
#include "world/levers_fountains.h"
#include "world/locks_traps.h"
#include "world/map_record.h"
#include "content/content_container.h"
#include "core/paths.h"
#include "content/map_file.h"
#include "party/roster_file.h"
#include "view/view3d_camera.h"
#include "world/portcullises.h"
#include "world/teleports_objects.h"
#include "world/world_state.h"

namespace {

// Start-up in a fresh working folder with an empty data/ (no kit, no roster), then the main menu.
void StartInMenu() {
    frontend_fixture::WriteDefaultConfig();
    ASSERT_TRUE(StartUpGameForTest());
    // The state is set by hand and the menu is expected only after a frame has run in that state,
    // so the frame must come before the check.
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
    ASSERT_TRUE(IsMainMenuLoaded());
}

// FNV-1a over the values the world is made of: every stored cell of every map, the map settings, the
// baseline and the world tables. Pointers are left out.
struct Digest {
    // Digests are compared only with others of the same run, so no test depends on the start
    // value.
    uint64_t h = 1469598103934665603ull;
    // Takes each value as eight bytes, lowest first, whatever its original type, so neighbouring
    // values cannot run together. A -1 goes in as eight bytes of 0xFF.
    void Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<uint8_t>(v >> (8 * i));
            h *= 1099511628211ull;
        }
    }
};

// The result depends on the order of the values as well as on the values, so everything is walked
// in slot order. Only fields added here count: a map's explored squares, for example, make no
// difference. A new field that a start must reproduce has to be added here to be noticed.
uint64_t WorldDigest() {
    Digest d;
    for (const MapRecord& map : gMaps) {
        d.Add(map.id);
        // Stops at the terminator, so leftover characters behind a shorter name do not change the
        // digest.
        for (const char* c = map.name; *c; ++c) d.Add(*c);
        d.Add(map.musicTrack);
        d.Add(map.encounterChance);
        for (const DoorPlacement& p : map.doors) {
            d.Add(p.doorId);
            d.Add(p.x);
            d.Add(p.y);
            d.Add(p.side);
        }
        ForEachStoredCell(map, [&d](int32_t x, int32_t y, const MapCell& c) {
            // The position goes in with the contents, so the same cell stored elsewhere gives
            // another digest. Cell 17,15 becomes 17015.
            d.Add(x * 1000 + y);
            d.Add(c.kind);
            for (int s = 0; s < kCellSides; ++s) {
                d.Add(c.walls[s]);
                d.Add(c.levers[s]);
                d.Add(c.fountains[s]);
                d.Add(c.events[s]);
                d.Add(c.portcullises[s]);
                d.Add(c.passable[s]);
            }
            d.Add(c.teleport);
            // Packs the small fields into one number; they stay apart as long as water and roof
            // are 0 or 1 and each overlay is below 4. With mapWalls 1, roof 1 and overlayB 2 the
            // sum is 64 + 16 + 2 = 82.
            d.Add(c.mapWalls * 64 + c.water * 32 + c.roof * 16 + c.overlayA * 4 + c.overlayB);
            d.Add(c.mapSymbol);
        });
    }
    for (const MapBaseline& b : gMapBaselines) {
        d.Add(b.count);
        // Only the first count snapshots are in use; whatever lies behind them is ignored.
        for (int32_t i = 0; i < b.count; ++i) {
            d.Add(b.snapshots[i].x * 1000 + b.snapshots[i].y);
            // Two walls of 3 give 3 + 768 = 771.
            d.Add(b.snapshots[i].walls[0] + b.snapshots[i].walls[1] * 256);
        }
    }
    for (const EncounterRecord& e : gEncounters) d.Add(e.id * 1000003 + e.map * 1000 + e.x * 10 + e.y);
    for (EventTable* t : {&gSearchEvents, &gAreaEvents, &gScoutEvents}) {
        // An empty slot still adds a -1, so the same events in different slots give a different
        // digest.
        for (const EventRecord* e : *t) d.Add(e ? e->id * 1000 + e->map : -1);
    }
    for (const ChestRecord& c : gChests) d.Add(c.id * 1000 + c.map);
    for (const DoorRecord& r : gDoors) d.Add(r.id * 1000 + r.kind);
    for (const LockRecord& l : gLocks) d.Add(l.id * 1000 + l.difficulty);
    for (const LeverRecord& l : gLevers) d.Add(l.id * 1000 + l.setCode);
    // Slots below id 1 are free whether 0 (the first game's once-per-run loading) or -1.
    for (const PortcullisRecord& p : gPortcullises) d.Add(p.id < 1 ? -1 : p.id * 1000 + p.frame);
    for (const FountainRecord& f : gFountains) d.Add(f.id * 1000 + f.usesLeft);
    for (const TeleportRecord& t : gTeleports) d.Add(t.id * 1000 + t.destMap);
    for (const WorldObject& o : gWorldObjects) d.Add(o.id * 1000 + o.map);
    return d.h;
}

// Gives -1 for an id without a slot, which keeps an absent map apart from a present one whose
// baseline is empty.
int32_t BaselineCount(int32_t mapId) {
    const int32_t slot = FindMapIndexById(mapId);
    return slot < 0 ? -1 : gMapBaselines[slot].count;
}

// Writes n roster records through the roster writer; false when the roster file cannot be written.
bool WriteRoster(int n) {
    static const uint8_t kClasses[] = {CLASS_FIGHTER, CLASS_KNIGHT, CLASS_NINJA, CLASS_ARCHER, CLASS_MAGE, CLASS_THIEF};
    InitDataDirectoriesAt(".");  // the roster path is made below the save base
    // The result is ignored because the folder may already exist.
    mkdir("data", 0755);
    // The writer appends, so an old file has to go first. Otherwise two calls with n = 5 would
    // leave ten records and the count below would not match.
    std::remove("data/chars.zkc");
    for (int i = 0; i < n; ++i) {
        // Everything but the name and the class stays zero.
        Character c{};
        std::snprintf(c.name, sizeof c.name, "Member%d", i);
        c.characterClass = kClasses[i % 6];
        if (!AppendRosterCharacter(&c)) return false;
    }
    // Reads the count back, so a file that holds the wrong number of records fails even if every
    // append reported success.
    return CountRosterCharacters() == n;
}

// Play time, log, notes and floor are filled before the start, so the empty values checked
// afterwards prove a reset and not merely an untouched default.
TEST(NewGame, EmptyDataBuildsTheStartWorld) {
    StartInMenu();
    gPlaySeconds = 77;
    gPlayFrames = 5;
    AddAdventureLogLine(1, "an old line");
    std::snprintf(gNotesText, sizeof gNotesText, "old notes");
    AddFloorItem(3, 1, 6, 2, 1, 1, 0);
    // Taken before the start so that the recorded time can be bracketed. The clock counts whole
    // seconds, which is why both bounds below allow equality.
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    StartNewGame();

    EXPECT_EQ(gWorld.mapId, 1);
    EXPECT_EQ(gWorld.currentMap, &gMaps[0]);
    EXPECT_EQ(gWorld.x, 6);
    EXPECT_EQ(gWorld.y, 2);
    EXPECT_EQ(gWorld.facing, 0);
    EXPECT_EQ(gWorld.dayPhase, DAY_PHASE_DAY);
    EXPECT_EQ(gWorld.clockTicks, 0);
    EXPECT_EQ(gGameState, 90);
    EXPECT_EQ(gWorld.inGameScreen, 9);
    EXPECT_STREQ(gMaps[0].name, "Dungeon of Pity");
    // The start square is already explored before the party takes a step.
    EXPECT_EQ(gMaps[0].explored[6][2], 1);
    const MapCell* cell = CellAt(&gMaps[0], 17, 15);
    ASSERT_NE(cell, nullptr);
    for (int s = 0; s < kCellSides; ++s) EXPECT_EQ(cell->walls[s], 3) << s;
    EXPECT_EQ(cell->teleport, 1);
    EXPECT_EQ(cell->mapSymbol, 29);
    EXPECT_EQ(gAdventureLog.count, 0);
    EXPECT_EQ(gAdventureLog.lastAnnouncedMap, -1);
    EXPECT_STREQ(gNotesText, "");
    // An id below 1 marks a free slot, so the item dropped before the start must be gone as well.
    for (const FloorItem& item : gFloorItems) ASSERT_LT(item.itemId, 1);
    EXPECT_EQ(gPlaySeconds, 0);
    EXPECT_EQ(gPlayFrames, 0);
    EXPECT_GE(gGameStartTime, before);
    EXPECT_LE(gGameStartTime, static_cast<int64_t>(std::time(nullptr)));
    // No frame has run since the start, so the fade is still at its first value of 255.
    EXPECT_EQ(gPixelateFade.kind, FADE_IN);
    EXPECT_FLOAT_EQ(gPixelateFade.alpha, 255.0f);
    EXPECT_FALSE(IsMainMenuLoaded());
    const std::vector<uint8_t> actors = archive_fixture::ReadWholeFile("data/001.zka");
    // The next checks read four bytes, so a shorter file has to stop the test here.
    ASSERT_GE(actors.size(), 4u);
    EXPECT_EQ(std::string(actors.begin(), actors.begin() + 3), "ZKA");
    EXPECT_EQ(actors[3], 1);
}

// Pins the exact number of baseline snapshots of each map in a plain new game. One more walled
// cell can move a count by one, as the map file test below shows with 298 and 299, so a deliberate
// change to a built map needs its row updated.
TEST(NewGame, BaselineCountsByMap) {
    StartInMenu();
    StartNewGame();
    struct Row {
        int32_t id;
        int32_t count;
    };
    const Row rows[] = {{1, 298}, {2, 369},  {3, 738},  {4, 521}, {5, 295}, {6, 202}, {7, 112},
                        {8, 173}, {9, 44},   {10, 85},  {11, 207}, {12, 46}, {13, 98}, {14, 335},
                        {15, 93}, {16, 146}, {17, 85},  {19, 51}, {27, 85}, {22, 0},  {28, 0},
                        {29, 0}};
    // Ids without a slot are collected and the loop goes on, so one failure names all of them.
    std::string missing;
    for (const Row& row : rows) {
        if (FindMapIndexById(row.id) < 0) {
            missing += " " + std::to_string(row.id);
            continue;
        }
        EXPECT_EQ(BaselineCount(row.id), row.count) << "map " << row.id;
    }
    // A slot that holds no map must not carry snapshots either.
    for (int slot = 0; slot < kMapCount; ++slot) {
        if (gMaps[slot].id <= 0) {
            EXPECT_EQ(gMapBaselines[slot].count, 0) << slot;
        }
    }
    EXPECT_EQ(missing, "") << "maps without a slot";
}

// Each member starts with leftover battle values, and the start must replace them with an order
// that suits the class. The second row only swaps the knight in second place for a priest, which
// turns that order from 0 to 11 and leaves the other five as they were.
TEST(NewGame, BattleOrdersFollowProfessionAndRank) {
    StartInMenu();
    struct Row {
        uint8_t classes[kPartySize];
        uint8_t orders[kPartySize];
    };
    const Row rows[] = {
        {{CLASS_FIGHTER, CLASS_KNIGHT, CLASS_NINJA, CLASS_ARCHER, CLASS_MAGE, CLASS_THIEF}, {0, 0, 2, 5, 11, 11}},
        {{CLASS_FIGHTER, CLASS_PRIEST, CLASS_NINJA, CLASS_ARCHER, CLASS_MAGE, CLASS_THIEF}, {0, 11, 2, 5, 11, 11}},
    };
    // The menu is not loaded again between the rows, so the second start runs over the game the
    // first one left.
    for (const Row& row : rows) {
        for (int i = 0; i < kPartySize; ++i) {
            Character* m = gParty.members[i];
            ASSERT_NE(m, nullptr);
            m->characterClass = row.classes[i];
            m->battleOrder = ORDER_KICK;
            m->orderArgument = 9;
            m->powerLevel = 3;
            m->protectedMember = 2;
            m->targetGroup = 3;
            m->hidden = 1;
            m->pendingGains[0] = m->pendingGains[1] = m->pendingGains[2] = 4;
        }
        StartNewGame();
        for (int i = 0; i < kPartySize; ++i) {
            const Character* m = gParty.members[i];
            EXPECT_EQ(m->battleOrder, row.orders[i]) << i;
            EXPECT_EQ(m->orderArgument, 0);
            EXPECT_EQ(m->powerLevel, 0);
            EXPECT_EQ(m->protectedMember, 255);
            EXPECT_EQ(m->targetGroup, 0);
            EXPECT_EQ(m->hidden, 0);
            for (int8_t gain : m->pendingGains) EXPECT_EQ(gain, 0);
        }
    }
}

// Compares two starts by digest to show that the result does not depend on the world that was
// there before.
TEST(NewGame, PendingLoadBuildsTheWorldButKeepsTheMenu) {
    StartInMenu();
    gLoadCountdown = 2;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    StartNewGame();
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_TRUE(IsMainMenuLoaded());
    EXPECT_NE(gPixelateFade.kind, FADE_IN);
    EXPECT_EQ(gWorld.currentMap, &gMaps[0]);
    const uint64_t first = WorldDigest();
    // A second game over the first, with its tables played with, builds the same world.
    WritableCellAt(&gMaps[0], 40, 40)->walls[0] = 9;
    // This id and the wall set above both enter the digest, so either one surviving the second
    // start would change it.
    gChests[0].id = 77;
    gLevers[0].state = 1;
    StartNewGame();
    EXPECT_EQ(WorldDigest(), first);
    gLoadCountdown = 0;
}

// The start facing looks toward negative z: the target keeps the x and height of the position and
// lies one unit further on, from -4.1 to -5.1.
TEST(NewGame, ThreeDViewPlacesTheCameraAtTheStart) {
    StartInMenu();
    gSettings.viewMode = VIEW_3D;
    StartNewGame();
    AimViewCamera(0.0f, 0.0f);  // the first exploration frame aims the camera placed at the start
    const Camera3D& c = gViewCamera.camera;
    EXPECT_NEAR(c.position.x, 13.0f, 1e-4f);
    EXPECT_NEAR(c.position.y, 0.6f, 1e-4f);
    EXPECT_NEAR(c.position.z, -4.1f, 1e-4f);
    EXPECT_NEAR(c.target.x, 13.0f, 1e-4f);
    EXPECT_NEAR(c.target.y, 0.6f, 1e-4f);
    EXPECT_NEAR(c.target.z, -5.1f, 1e-4f);
}

// Slot 98 (never built) serves as the scratch map the writer saves from: no cells but the one written.
void ForgetScratchCells(MapRecord* scratch) {
    OpenAllMapCells(scratch);
    // Cleared as well as opened, so that the writer finds no stored cells from an earlier call.
    scratch->cells.present = 0;
}

// Saves a file without doors that holds either no cells or one wall of 5 at cell 2,2. The slot is
// emptied before the save, to keep out older cells, and again afterwards, because WorldDigest
// walks this slot too.
bool WriteScratchMapFile(const char* path, bool wallAt22) {
    MapRecord* scratch = &gMaps[kMapCount - 1];
    ForgetScratchCells(scratch);
    for (DoorPlacement& p : scratch->doors) p.doorId = -1;
    if (wallAt22) WritableCellAt(scratch, 2, 2)->walls[0] = 5;
    mkdir("data/maps", 0755);
    // The result is kept so that the slot is emptied even when the save fails.
    const bool ok = SaveMapFile(path, kMapCount - 1, true);
    ForgetScratchCells(scratch);
    return ok;
}

// A file for an unbuilt map must change nothing. A file for map 1 without cells replaces the door
// list but leaves the name, music, encounter chance and built cells. A file with one extra wall
// raises the baseline from 298 to 299.
TEST(NewGame, MapFilesMergeIntoBuiltMapsOnly) {
    StartInMenu();
    gLoadCountdown = 1;  // keep the menu: several games in a row
    StartNewGame();
    const uint64_t plain = WorldDigest();
    // A map file of a map that no builder makes is never read.
    ASSERT_TRUE(WriteScratchMapFile("data/maps/018.zkm", true));
    StartNewGame();
    EXPECT_EQ(WorldDigest(), plain);
    std::remove("data/maps/018.zkm");

    ASSERT_TRUE(WriteScratchMapFile("data/maps/001.zkm", false));
    StartNewGame();
    const MapRecord& map1 = gMaps[0];
    for (const DoorPlacement& p : map1.doors) EXPECT_LT(p.doorId, 1);
    EXPECT_STREQ(map1.name, "Dungeon of Pity");
    EXPECT_EQ(map1.musicTrack, 25);
    EXPECT_EQ(map1.encounterChance, 8);
    EXPECT_EQ(BaselineCount(1), 298);
    EXPECT_EQ(CellAt(&map1, 17, 15)->teleport, 1);

    // Cells are stored by tiles of 16 x 16, so the file is written from map 1 itself with one more wall:
    // a lone scratch cell would bring its tile's open cells along.
    WritableCellAt(&gMaps[0], 2, 2)->walls[0] = 5;
    // Replaces the file without cells from the step before. The next start builds map 1 afresh, so
    // the extra wall can only come back through this file.
    ASSERT_TRUE(SaveMapFile("data/maps/001.zkm", 0, true));
    StartNewGame();
    EXPECT_EQ(BaselineCount(1), 299);
    gLoadCountdown = 0;
}

// roster size x load pending: nothing, or the party from records 0..5 and a new game.
TEST(QuickStart, RosterAndPendingLoadTable) {
    struct Row {
        int roster;
        int32_t loadCountdown;
        bool newGame;
        bool partyFromRoster;
    };
    // Five records with nothing pending do nothing, while five with a load pending start a game
    // with the old party. With six records the party is replaced whether or not a load is pending.
    const Row rows[] = {{5, 0, false, false}, {5, 2, true, false}, {6, 0, true, true}, {6, 2, true, true}};
    StartInMenu();
    for (const Row& row : rows) {
        // Labels failures with both inputs in one number: roster 5 with countdown 2 shows as 52.
        SCOPED_TRACE(row.roster * 10 + row.loadCountdown);
        ASSERT_TRUE(WriteRoster(row.roster));
        for (int i = 0; i < kPartySize; ++i) std::snprintf(gParty.members[i]->name, kCharacterNameSize, "Old%d", i);
        gParty.backpack[3].count = 5;
        // Zero serves as a marker: a new game stores the current time here, so a nonzero value
        // afterwards means that one was started.
        gGameStartTime = 0;
        gLoadCountdown = row.loadCountdown;
        StartQuickGame();
        EXPECT_EQ(gGameStartTime != 0, row.newGame);
        EXPECT_STREQ(gParty.members[0]->name, row.partyFromRoster ? "Member0" : "Old0");
        EXPECT_STREQ(gParty.members[5]->name, row.partyFromRoster ? "Member5" : "Old5");
        if (row.partyFromRoster) {
            EXPECT_NE(gParty.backpack[3].count, 5);
        } else {
            EXPECT_EQ(gParty.backpack[3].count, 5);
        }
    }
    gLoadCountdown = 0;
}

TEST(QuickStart, ThroughTheMenuReachesExploration) {
    frontend_fixture::WriteDefaultConfig();
    // Written before start-up, so the menu already counts six records after its first frame.
    ASSERT_TRUE(WriteRoster(6));
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
    ASSERT_EQ(gMainMenu.rosterCount, 6);
    frontend_fixture::Tap(KEY_DOWN);
    frontend_fixture::Tap(KEY_ENTER);
    // The change of state may take some frames. The limit of four makes a start that never comes
    // fail at the next check instead of looping forever.
    for (int i = 0; i < 4 && gGameState != STATE_IN_GAME; ++i) RunFrames(1);
    ASSERT_EQ(gGameState, STATE_IN_GAME);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_INTRO);
    ASSERT_TRUE(SkipIntroAsPlayer());
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(gWorld.currentMap, &gMaps[0]);
    EXPECT_EQ(gWorld.x, 6);
    EXPECT_EQ(gWorld.y, 2);
    EXPECT_FALSE(IsMainMenuLoaded());
    RunFrames(1);
    // Without data the screen shows the map name once the fade-in is over.
    for (int i = 0; i < 600 && IsPixelateFadeActive(); ++i) RunFrames(1);
    EXPECT_GT(CountLitPixels(), 0);
}

// Sends the same keys as the test above with one record too few. The three frames afterwards give
// a game that was started by mistake time to show itself.
TEST(QuickStart, FiveCharactersKeepItDisabled) {
    frontend_fixture::WriteDefaultConfig();
    ASSERT_TRUE(WriteRoster(5));
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
    EXPECT_TRUE(gMainMenu.buttons[MENU_QUICK_START]->disabled);
    frontend_fixture::Tap(KEY_DOWN);
    frontend_fixture::Tap(KEY_ENTER);
    RunFrames(3);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_TRUE(IsMainMenuLoaded());
}

}  // namespace
