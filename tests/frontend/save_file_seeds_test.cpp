// The saved-game fuzz seeds follow the writer: each committed seed is what the writer makes from the
// fixture world now, and the main seed applies back onto that world.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz/save_world_fixture.h"

namespace {

namespace fs = std::filesystem;

// Fails when the writer's output or the fixture world changes without the seeds being renewed, and
// then writes a full new set.
TEST(SaveFileSeeds, CommittedSeedsAreWhatTheWriterMakesNow) {
    const std::vector<SaveSeed> seeds = BuildSaveFileSeeds();
    // Gathers the result over all seeds, so every difference is reported before the fresh set is
    // written.
    bool allMatch = true;
    for (const SaveSeed& seed : seeds) {
        const std::string path = std::string(VELLOMIRE_FUZZ_CORPUS) + "/save_file/" + seed.name;
        std::vector<uint8_t> committed;
        EXPECT_TRUE(ReadFileBytes(path.c_str(), kSaveFileMaxSize, &committed)) << path;
        EXPECT_TRUE(committed == seed.bytes) << seed.name << " differs from the writer's";
        allMatch = allMatch && committed == seed.bytes;
    }
    if (!allMatch) {
        // Fresh seeds to copy into the corpus folder.
        fs::create_directories("save_file_seeds");
        for (const SaveSeed& seed : seeds) {
            FILE* f = std::fopen((std::string("save_file_seeds/") + seed.name).c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(seed.bytes.data(), 1, seed.bytes.size(), f);
            std::fclose(f);
        }
        // Gives the absolute path, because the folder is made in whatever directory the test was
        // started from.
        ADD_FAILURE() << "fresh seeds written to " << fs::absolute("save_file_seeds").string();
    }
    // Building the seeds leaves the fixture world in the globals, so it is cleared for later
    // tests.
    ClearSaveFixtureWorld();
}

TEST(SaveFileSeeds, MainSeedAppliesToTheFixtureWorld) {
    const std::string path = std::string(VELLOMIRE_FUZZ_CORPUS) + "/save_file/current";
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(path.c_str(), kSaveFileMaxSize, &bytes));
    BuildSaveFixtureWorld();
    // Changes the party, a member, a chest and the start time away from what the seed holds; a
    // section that is not applied leaves one of them wrong.
    gParty.gold = 999;
    gFixtureMembers[3].name[0] = 'X';
    gChests[0].opened = 1;
    gGameStartTime = 1;
    ASSERT_TRUE(ApplyWholeSaveFile(bytes));
    EXPECT_EQ(gParty.gold, 10);
    EXPECT_STREQ(gFixtureMembers[3].name, "Member 4");
    EXPECT_EQ(gChests[0].opened, 0);
    EXPECT_EQ(gGameStartTime, kFixtureStartTime);
    // The current map is a pointer, so loading has to set it to the entry in gMaps again.
    EXPECT_EQ(gWorld.currentMap, &gMaps[0]);

    const std::string shortPath = std::string(VELLOMIRE_FUZZ_CORPUS) + "/save_file/short_time";
    ASSERT_TRUE(ReadFileBytes(shortPath.c_str(), kSaveFileMaxSize, &bytes));
    // The first load has just set the right start time, so it is spoiled again; otherwise the
    // second file could pass without restoring it.
    gGameStartTime = 1;
    gPlaySeconds = 0;
    ASSERT_TRUE(ApplyWholeSaveFile(bytes));
    EXPECT_EQ(gGameStartTime, kFixtureStartTime);
    EXPECT_EQ(gPlaySeconds, 1234);
    ClearSaveFixtureWorld();
}

// Loads four files with the same journal content and expects the same result from each, apart from
// the wall.
TEST(SaveFileSeeds, JournalSeedsLoadIntoTheFixtureWorld) {
    const std::string folder = std::string(VELLOMIRE_FUZZ_CORPUS) + "/save_file/";
    for (const char* name : {"journal", "maps_v1", "maps_v2", "maps_v3"}) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadFileBytes((folder + name).c_str(), kSaveFileMaxSize, &bytes));
        BuildSaveFixtureWorld();
        // Sets up the journal data first, so that the map notes, doors and waypoints are there to
        // load into.
        AddJournalFixture(false);
        // The file's records, not these, must come back.
        gNotesText[0] = '\0';
        ClearAdventureLog();
        gParty.keywordCount = 0;
        // The files hold 9 for this wall. After the load, 0 means that the cells were left alone
        // and 9 that they were read.
        WritableCellAt(&gMaps[0], 17, 33)->walls[1] = 0;
        gMaps[0].explored[6][3] = 0;
        ASSERT_TRUE(ApplySaveFileBytes(bytes.data(), bytes.size()));
        EXPECT_STREQ(gNotesText, "abc\ndef");
        EXPECT_EQ(gAdventureLog.count, 1000);
        EXPECT_STREQ(GetAdventureLogLine(0)->text, "Line 10 of the log");
        EXPECT_EQ(gParty.keywordCount, 5);
        EXPECT_STREQ(gMaps[0].notes[1].text, "lever");
        EXPECT_EQ(gWaypoints[1].facing, 2);
        EXPECT_EQ(gMaps[0].explored[6][3], 1);
        EXPECT_EQ(gMaps[0].doors[0].doorId, 1);
        EXPECT_EQ(NpcTable[2].stepsSinceMet, 2);
        // Version 1 carries no cells: the changed wall stays as the world had it.
        EXPECT_EQ(CellAt(&gMaps[0], 17, 33)->walls[1], std::string(name) == "maps_v1" ? 0 : 9);
        // Each file starts from a newly built world, so nothing from one load can satisfy the
        // checks of the next.
        ClearSaveFixtureWorld();
    }
}

}  // namespace
