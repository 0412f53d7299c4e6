// The saved-game fuzz seeds follow the writer: each committed seed is what the writer makes from the
// fixture world now, and the main seed applies back onto that world.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz/save_world_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(SaveFileSeeds, CommittedSeedsAreWhatTheWriterMakesNow) {
    const std::vector<SaveSeed> seeds = BuildSaveFileSeeds();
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
        ADD_FAILURE() << "fresh seeds written to " << fs::absolute("save_file_seeds").string();
    }
    ClearSaveFixtureWorld();
}

TEST(SaveFileSeeds, MainSeedAppliesToTheFixtureWorld) {
    const std::string path = std::string(VELLOMIRE_FUZZ_CORPUS) + "/save_file/current";
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(path.c_str(), kSaveFileMaxSize, &bytes));
    BuildSaveFixtureWorld();
    gParty.gold = 999;
    gFixtureMembers[3].name[0] = 'X';
    gChests[0].opened = 1;
    gGameStartTime = 1;
    ASSERT_TRUE(ApplyWholeSaveFile(bytes));
    EXPECT_EQ(gParty.gold, 10);
    EXPECT_STREQ(gFixtureMembers[3].name, "Member 4");
    EXPECT_EQ(gChests[0].opened, 0);
    EXPECT_EQ(gGameStartTime, kFixtureStartTime);
    EXPECT_EQ(gWorld.currentMap, &gMaps[0]);

    const std::string shortPath = std::string(VELLOMIRE_FUZZ_CORPUS) + "/save_file/short_time";
    ASSERT_TRUE(ReadFileBytes(shortPath.c_str(), kSaveFileMaxSize, &bytes));
    gGameStartTime = 1;
    gPlaySeconds = 0;
    ASSERT_TRUE(ApplyWholeSaveFile(bytes));
    EXPECT_EQ(gGameStartTime, kFixtureStartTime);
    EXPECT_EQ(gPlaySeconds, 1234);
    ClearSaveFixtureWorld();
}

}  // namespace
