// Loading a saved game: what a load restores, the files it refuses with nothing applied, and what a
// refusal still resets.
#include "frontend/save_loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "battle/battle_state.h"
#include "core/paths.h"
#include "exploration/exploration_state.h"
#include "ui/status_toast.h"
#include "frontend/load_save_dialog.h"
#include "frontend/save_map_sections.h"
#include "fuzz/save_world_fixture.h"

namespace {

namespace fs = std::filesystem;

// A snapshot of the world as the save writer sees it. The save time is fixed, so equal worlds give
// equal bytes, and the tests compare two snapshots to show that a load restored everything saved
// or that a refused file changed nothing. Each test changes the globals set up by the fixture,
// loads a file and compares.
std::vector<uint8_t> SavedBytes() {
    std::vector<uint8_t> bytes;
    BuildSaveFile(kFixtureSaveTime, &bytes);
    return bytes;
}

// A "world" section of version 3 naming the map and the place.
std::vector<uint8_t> WorldPayload(int32_t mapId, int32_t x, int32_t y, uint8_t facing) {
    // Nothing is checked here, so the refusal cases can build maps, places and facings out of
    // range. The order of the writes is the section's layout and has to stay as it is.
    ByteWriter w;
    WriteI32(w, 0);
    WriteI32(w, mapId);
    WriteCountedText(w, "Somewhere", 98);
    WriteI32(w, x);
    WriteI32(w, y);
    WriteU8(w, facing);
    WriteI32(w, 0);
    WriteU8(w, 0);
    WriteI32(w, 0);
    WriteU8(w, SCREEN_EXPLORATION);
    WriteI64(w, kFixtureStartTime);
    WriteI32(w, 99);
    return w.bytes;
}

// Gives each test a world with something in every kind of record the loader handles, so a record
// that is lost, kept by mistake or doubled shows up.
class SaveLoader : public ::testing::Test {
protected:
    void SetUp() override {
        BuildSaveFixtureWorld();
        WritableCellAt(&gMaps[0], 3, 4)->walls = {2, 2, 2, 2};
        // The baseline is taken while these walls are all 2. The 7 set further down therefore
        // counts as a changed cell, which the save has to carry and the load lay over the rebuilt
        // map.
        BuildCellBaseline();
        // Records the file replaces whole, and play since the new game.
        gWaypoints[2].mapId = kFixtureMapA;
        gWaypoints[2].x = 4;
        AddAdventureLogLine(0, "before");
        std::snprintf(gNotesText, sizeof gNotesText, "notes before");
        gMaps[0].notes[0] = {1, 1.0f, 1.0f, "note"};
        gMaps[0].explored[6][2] = 1;
        WritableCellAt(&gMaps[0], 3, 4)->walls[1] = 7;
        // This becomes NPC 0, the record the tests look at.
        AddNpc(kFixtureMapA, 2, 2, 0, 0)->stepsSinceMet = 5;
        AddTalkKeyword(&gParty, "bell");
    }
    void TearDown() override { ClearSaveFixtureWorld(); }
};

TEST_F(SaveLoader, TwoLoadsOfOneFileGiveTheSameWorld) {
    const std::vector<uint8_t> saved = SavedBytes();
    // Play on: every kind of record moves on.
    gWorld.x = 9;
    gWorld.facing = 2;
    gWaypoints[2].mapId = 0;
    // More lines than the log's 1,000, so "before" is pushed out and only the load can bring it
    // back.
    for (int i = 0; i < 1005; ++i) AddAdventureLogLine(1, "later %d", i);
    std::snprintf(gNotesText, sizeof gNotesText, "later");
    gMaps[0].notes[0].used = 0;
    // A note the file does not have: the load must remove it as well as restore note 0.
    gMaps[0].notes[5] = {1, 2.0f, 2.0f, "later"};
    gMaps[0].explored[7][7] = 1;
    WritableCellAt(&gMaps[0], 3, 4)->walls[1] = 0;
    // Map B's cell is untouched in the saved file, so the load has to take this change back too.
    WritableCellAt(&gMaps[1], 8, 8)->teleport = 4;
    NpcTable[0].stepsSinceMet = 0;
    // Cutting the count drops "bell", which was added last.
    gParty.keywordCount = 3;
    // Without a difference here, the equality after the load would prove nothing.
    ASSERT_NE(SavedBytes(), saved);
    ASSERT_TRUE(ApplySaveFileBytes(saved.data(), saved.size()));
    EXPECT_EQ(SavedBytes(), saved);
    // Loading again with no play in between catches a section that adds to its records instead of
    // replacing them.
    ASSERT_TRUE(ApplySaveFileBytes(saved.data(), saved.size()));
    EXPECT_EQ(SavedBytes(), saved);
    EXPECT_EQ(CellAt(&gMaps[0], 3, 4)->walls[1], 7);
    EXPECT_STREQ(gNotesText, "notes before");
    EXPECT_STREQ(GetAdventureLogLine(0)->text, "before");
}

TEST_F(SaveLoader, AFileSavedOnAnotherMapMovesTheParty) {
    // The current map's pointer and the map id are separate, so both are set here, and both are
    // checked after the load.
    SetCurrentMapById(kFixtureMapB);
    gWorld.mapId = kFixtureMapB;
    gWorld.x = 11;
    gWorld.y = 12;
    gWorld.facing = 1;
    gMaps[1].explored[11][12] = 1;
    const std::vector<uint8_t> saved = SavedBytes();
    // The party goes back to map A before the load, so the move to map B can only come from the
    // file.
    SetCurrentMapById(kFixtureMapA);
    gWorld.mapId = kFixtureMapA;
    gWorld.x = 6;
    gMaps[1].explored[11][12] = 0;
    ASSERT_TRUE(ApplySaveFileBytes(saved.data(), saved.size()));
    EXPECT_EQ(gWorld.mapId, kFixtureMapB);
    EXPECT_EQ(gWorld.currentMap, &gMaps[1]);
    EXPECT_EQ(gWorld.x, 11);
    EXPECT_EQ(gWorld.y, 12);
    EXPECT_EQ(gWorld.facing, 1);
    EXPECT_EQ(gMaps[1].explored[11][12], 1);
    EXPECT_EQ(CellAt(&gMaps[0], 3, 4)->walls[1], 7) << "map A rebuilt and its changed cell laid over";
}

TEST_F(SaveLoader, RefusedFilesApplyNothing) {
    const std::vector<uint8_t> good = SavedBytes();
    std::vector<uint8_t> badMagic = good;
    badMagic[0] = 'X';
    std::vector<uint8_t> badVersion = good;
    // Byte 4 follows the four letters of the magic and holds the version of the whole file, which
    // is separate from each section's own version.
    badVersion[4] = 2;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each case from "map 30" to "facing 4" spoils one field of an otherwise good world section.
    // The case under 8 bytes has seven, one short of the first number and the map id.
    const Case cases[] = {
        {"wrong magic", badMagic},
        {"version 2", badVersion},
        {"empty", {}},
        {"world under 8 bytes", AssembleSaveFile(kFixtureSaveTime, false, {{"world", 3, {0, 0, 0, 0, 1, 0, 0}}})},
        {"map 30", AssembleSaveFile(kFixtureSaveTime, false, {{"world", 3, WorldPayload(30, 1, 1, 0)}})},
        {"map 0", AssembleSaveFile(kFixtureSaveTime, false, {{"world", 3, WorldPayload(0, 1, 1, 0)}})},
        {"x 299", AssembleSaveFile(kFixtureSaveTime, false, {{"world", 3, WorldPayload(kFixtureMapA, 299, 1, 0)}})},
        {"y -1", AssembleSaveFile(kFixtureSaveTime, false, {{"world", 3, WorldPayload(kFixtureMapA, 1, -1, 0)}})},
        {"facing 4", AssembleSaveFile(kFixtureSaveTime, false, {{"world", 3, WorldPayload(kFixtureMapA, 1, 1, 4)}})},
        // Only the first "world" is checked, but a bad first one refuses a good second one.
        {"bad first world", AssembleSaveFile(kFixtureSaveTime, false, {{"world", 3, WorldPayload(30, 1, 1, 0)},
                                                                       {"world", 3, WorldPayload(1, 1, 1, 0)}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so a case that did change something is reported under its own
        // name.
        const std::vector<uint8_t> before = SavedBytes();
        EXPECT_FALSE(ApplySaveFileBytes(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(SavedBytes(), before);
        EXPECT_EQ(gWaypoints[2].x, 4);
        EXPECT_STREQ(gNotesText, "notes before");
    }
}

TEST_F(SaveLoader, AFileWithOnlyWorldEmptiesTheRecordsItReplaces) {
    const std::vector<uint8_t> file =
        AssembleSaveFile(kFixtureSaveTime, false, {{"world", 3, WorldPayload(kFixtureMapB, 7, 8, 3)}});
    // Noted before the load, as keywords must stay when the file has no section for them.
    const int32_t keywords = gParty.keywordCount;
    ASSERT_TRUE(ApplySaveFileBytes(file.data(), file.size()));
    EXPECT_EQ(gWorld.mapId, kFixtureMapB);
    EXPECT_EQ(gWorld.x, 7);
    EXPECT_EQ(gWorld.facing, 3);
    // Waypoints, log, notes page and map notes are emptied even though the file has no sections
    // for them. Explored cells, changed cells, NPCs and keywords keep their values without one.
    EXPECT_EQ(gWaypoints[2].mapId, 0);
    EXPECT_EQ(gAdventureLog.count, 0);
    EXPECT_EQ(gNotesText[0], '\0');
    EXPECT_EQ(gMaps[0].notes[0].used, 0);
    EXPECT_EQ(gMaps[0].explored[6][2], 1) << "no maps section: the maps stay";
    EXPECT_EQ(CellAt(&gMaps[0], 3, 4)->walls[1], 7);
    EXPECT_EQ(NpcTable[0].stepsSinceMet, 5);
    EXPECT_EQ(gParty.keywordCount, keywords);
    // A file without "world" passes the check.
    const std::vector<uint8_t> notesOnly = AssembleSaveFile(kFixtureSaveTime, false, {{"notes", 1, {1, 0, 0, 0, 'n'}}});
    // The payload is a length of 1 and the letter n. With no world section there is no place to
    // check, and the file is accepted.
    ASSERT_TRUE(ApplySaveFileBytes(notesOnly.data(), notesOnly.size()));
    EXPECT_STREQ(gNotesText, "n");
}

// Adds the slot file on disk and three values outside the save: the status line's time, the
// teleport prompt and the event due after battle. They show how far a load got before it stopped.
class LoadSlot : public SaveLoader {
protected:
    void SetUp() override {
        SaveLoader::SetUp();
        char pattern[] = "/tmp/load-slot-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // Copied before the next line overwrites it, so that TearDown can put it back.
        std::memcpy(savedBase, gSaveBase, kPathSize);
        std::snprintf(gSaveBase, kPathSize, "%s", folder.c_str());
        fs::create_directories(folder + "/data");
        // These three start as non-zero, so a reset to 0 can be told from a value left alone.
        gStatusToast.frames = 50;
        gExploration.teleportPromptOpen = 1;
        gBattleState.eventAfterBattle = 12;
    }
    void TearDown() override {
        std::memcpy(gSaveBase, savedBase, kPathSize);
        std::error_code ec;
        fs::remove_all(folder, ec);
        gExploration.teleportPromptOpen = 0;
        gBattleState.eventAfterBattle = 0;
        gStatusToast.frames = 0;
        SaveLoader::TearDown();
    }
    void WriteSlot(const std::vector<uint8_t>& bytes) {
        // The bytes go to disk without passing through the save writer, so damaged files can be
        // placed in the slot.
        ASSERT_TRUE(WriteFileAtomic((folder + "/data/0.zks").c_str(), bytes.data(), bytes.size()));
    }
    std::string folder;
    char savedBase[kPathSize] = {};
};

TEST_F(LoadSlot, MissingFileChangesNothing) {
    EXPECT_FALSE(LoadGameFromSlot(0));
    // With no file to read, the load stops before it resets anything, so all three values are
    // still as SetUp left them.
    EXPECT_EQ(gStatusToast.frames, 50);
    EXPECT_EQ(gExploration.teleportPromptOpen, 1);
    EXPECT_EQ(gBattleState.eventAfterBattle, 12);
    // The slots run from 0 to 11, so 12 and -1 lie just outside at either end.
    EXPECT_FALSE(LoadGameFromSlot(12));
    EXPECT_FALSE(LoadGameFromSlot(-1));
}

TEST_F(LoadSlot, RefusedFileStillStopsWhatActsOnThePosition) {
    // The magic and version are right, but the data ends after five bytes. The file is found and
    // read, then refused.
    WriteSlot({'Z', 'K', 'S', 'V', 1});
    const std::vector<uint8_t> before = SavedBytes();
    EXPECT_FALSE(LoadGameFromSlot(0));
    EXPECT_EQ(gStatusToast.frames, 0);
    EXPECT_EQ(gExploration.teleportPromptOpen, 0);
    EXPECT_EQ(gBattleState.eventAfterBattle, 0);
    // The resets above do not show in these bytes, as none of the three values is part of a save.
    EXPECT_EQ(SavedBytes(), before);
}

TEST_F(LoadSlot, SavedSlotLoads) {
    ASSERT_TRUE(SaveGameToSlot(0));
    // Moved after the save, so the fixture's x of 6 must come back from the file.
    gWorld.x = 200;
    gNotesText[0] = '\0';
    EXPECT_TRUE(LoadGameFromSlot(0));
    EXPECT_EQ(gWorld.x, 6);
    EXPECT_STREQ(gNotesText, "notes before");
}

}  // namespace
