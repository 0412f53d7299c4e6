// The content container: layout, dispatch by name, damaged directories and the game-content paths.
#include "content/content_container.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "content/item_npc_sections.h"
#include "content/object_sections.h"
#include "content/recipes.h"
#include "content/text_overrides.h"
#include "content/world_sections.h"
#include "core/paths.h"
#include "core/text_table.h"
#include "support/log_capture.h"
#include "world/doors_chests.h"
#include "world/encounters.h"
#include "world/events.h"
#include "world/npc_table.h"
#include "world/teleports_objects.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One directory entry and the blob it names. Setting offset or size makes the directory disagree
// with the bytes really written, which is how the tests build damaged, overlapping and shared
// ranges.
struct Entry {
    std::string name;
    Bytes blob;
    int64_t offset = -1;  // -1: where the blob lands
    int64_t size = -1;    // -1: the blob's size
};

// A raw container; storedCount < 0 stores the number of entries.
Bytes BuildContainer(const std::vector<Entry>& entries, int64_t storedCount = -1) {
    ByteWriter w;
    WriteBytes(w, "ZKGD", 4);
    WriteU8(w, 1);
    WriteU32(w, static_cast<uint32_t>(storedCount < 0 ? static_cast<int64_t>(entries.size()) : storedCount));
    // The header takes 9 bytes: magic 4, version 1, count 4. Each directory entry adds its name
    // plus 9 for the length byte, offset and size, so a lone "npcs" entry puts its blob at 9 + 13
    // = 22.
    uint32_t offset = 9;
    for (const Entry& e : entries) offset += static_cast<uint32_t>(e.name.size() + 9);
    for (const Entry& e : entries) {
        WriteU8(w, static_cast<uint8_t>(e.name.size()));
        WriteBytes(w, e.name.data(), e.name.size());
        WriteU32(w, e.offset < 0 ? offset : static_cast<uint32_t>(e.offset));
        WriteU32(w, e.size < 0 ? static_cast<uint32_t>(e.blob.size()) : static_cast<uint32_t>(e.size));
        // Advances by the blob's real size even when the entry stores another offset or size, so
        // later entries still get the place where their blobs land.
        offset += static_cast<uint32_t>(e.blob.size());
    }
    for (const Entry& e : entries) WriteBytes(w, e.blob.data(), e.blob.size());
    return w.bytes;
}

// Runs a section writer on a fresh ByteWriter and returns its bytes, ready to be used as an
// entry's blob.
template <typename Write>
Bytes Blob(Write write) {
    ByteWriter w;
    write(w);
    return w.bytes;
}

// Shared by the AddEncounter calls here; the tests compare ids, maps, positions and done flags,
// not the group's contents.
MonsterGroupBlock gBlock;

// Sections load into global tables, so every test starts from emptied encounters, NPCs and world
// objects and the built-in recipes. With NpcCount at 0, the tests expect their first AddNpc in
// NpcTable[0].
class ContentContainer : public ::testing::Test {
protected:
    void SetUp() override {
        ClearEncounters();
        BuildBuiltInRecipes();
        NpcCount = 0;
        gWorldObjects.fill(WorldObject{});
        // Started last, so lines logged by the resets above are not counted by the tests.
        StartLogCapture();
    }
    void TearDown() override {
        StopLogCapture();
        ResetTextOverridesForTest();
        ClearEncounters();
        gWorldObjects.fill(WorldObject{});
        for (EventTable* table : {&gSearchEvents, &gAreaEvents, &gScoutEvents}) ClearEventTable(table);
    }
    static bool Load(const Bytes& bytes) { return LoadContentContainerBytes(bytes.data(), bytes.size()); }
    static int Warnings() {
        int count = 0;
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        for (const std::string& line : CapturedLogLines()) count += line.rfind("WARNING: ", 0) == 0 ? 1 : 0;
        return count;
    }
};

TEST_F(ContentContainer, TheWriterLaysOutSixteenSections) {
    archive_fixture::TempDir dir;
    const std::string path = dir / "gamedata.zkd";
    ASSERT_TRUE(SaveContentContainer(path.c_str()));
    const auto size = std::filesystem::file_size(path);
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Saved gamedata.zkd (16 sections, " + std::to_string(size) + " bytes)"));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(path.c_str(), kContentContainerMaxSize, &bytes));
    // Magic, version 1, a count of 16, then the first entry: name length 10, "encounters" and its
    // offset. The offset bytes 0x14 0x01 are 0x0114 = 276 in little-endian order, which is where
    // the directory ends and the first blob must begin.
    const Bytes start = {'Z', 'K', 'G', 'D', 1, 16, 0, 0, 0, 10, 'e', 'n', 'c', 'o', 'u', 'n', 't', 'e', 'r', 's',
                         0x14, 0x01, 0, 0};
    ASSERT_GE(bytes.size(), 276u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + start.size()), start);
    EXPECT_EQ(std::memcmp(bytes.data() + 276, "ZKE", 3), 0);

    ASSERT_TRUE(LoadContentContainer(path.c_str()));
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded gamedata.zkd (16/16 sections)"));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(ContentContainer, AWriteFailureIsReported) {
    EXPECT_FALSE(SaveContentContainer("/nonexistent-folder/gamedata.zkd"));
    EXPECT_FALSE(LogContains("INFO: CONTENT_IO: Saved gamedata.zkd"));
}

TEST_F(ContentContainer, AtMostThirtyTwoEntriesAreRead) {
    std::vector<Entry> entries;
    // Each unknown name gives one warning, so the number of warnings shows how many entries were
    // read. The summary still reports the stored count of 40, and the load fails because no
    // section was loaded.
    for (int i = 0; i < 40; ++i) entries.push_back({"x" + std::to_string(i), {1}});
    EXPECT_FALSE(Load(BuildContainer(entries)));
    EXPECT_EQ(Warnings(), 32);
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded gamedata.zkd (0/40 sections)"));
}

TEST_F(ContentContainer, UnknownAndHostileNamesAreOnlyWarnedAbout) {
    archive_fixture::TempDir dir;
    // The base lies two folders down, so a path built from "../../x" would still land inside dir,
    // where the file scan below would find it. With data/tmp in place, such a write would not fail
    // merely for want of a folder.
    const std::string base = dir / "a/b";
    std::filesystem::create_directories(base + "/data/tmp");
    char savedSave[kPathSize];
    char savedDefinitions[kPathSize];
    std::memcpy(savedSave, gSaveBase, kPathSize);
    std::memcpy(savedDefinitions, gDefinitionsBase, kPathSize);
    std::snprintf(gSaveBase, kPathSize, "%s", base.c_str());
    std::snprintf(gDefinitionsBase, kPathSize, "%s", base.c_str());

    // Marking every recipe unused makes the saved section empty. The built-in recipes are then
    // restored, so a first id below 1 after loading proves that the section was applied.
    for (RecipeRecord& recipe : gRecipeTable) recipe.id = -1;
    const Bytes recipes = Blob([](ByteWriter& w) { SaveRecipesSectionBytes(w); });
    BuildBuiltInRecipes();
    // Only the exact name "recipes" matches; "Recipes" differs in case and counts as unknown,
    // hence 1 of 4.
    EXPECT_TRUE(Load(BuildContainer({{"foo", recipes}, {"../../x", recipes}, {"recipes", recipes}, {"Recipes", recipes}})));
    EXPECT_TRUE(LogContains("WARNING: CONTENT_IO: Unknown section 'foo' in gamedata.zkd"));
    EXPECT_TRUE(LogContains("WARNING: CONTENT_IO: Unknown section '../../x' in gamedata.zkd"));
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded gamedata.zkd (1/4 sections)"));
    EXPECT_LT(gRecipeTable[0].id, 1);  // the empty recipes section loaded
    size_t files = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(dir.path)) files += item.is_regular_file();
    EXPECT_EQ(files, 0u);

    std::memcpy(gSaveBase, savedSave, kPathSize);
    std::memcpy(gDefinitionsBase, savedDefinitions, kPathSize);
}

TEST_F(ContentContainer, EntriesOutsideTheFileArePassedOver) {
    for (RecipeRecord& recipe : gRecipeTable) recipe.id = -1;
    const Bytes recipes = Blob([](ByteWriter& w) { SaveRecipesSectionBytes(w); });
    BuildBuiltInRecipes();
    struct Case {
        const char* what;
        int64_t offset;
        int64_t size;
    };
    // In the last case 0xFFFFFFF0 + 0x20 is 0x100000010. Kept to 32 bits it would be 0x10, which
    // looks like an end inside the file, so the bounds check must not wrap.
    const Case cases[] = {
        {"size 0", -1, 0},
        {"past the end", -1, 100000},
        {"offset past the end", 5000, -1},
        {"sum beyond 32 bits", 0xFFFFFFF0, 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Load(BuildContainer({{"recipes", recipes, c.offset, c.size}})));
        // The blob is an empty recipes section, so a positive id shows that the built-in recipes
        // were not overwritten.
        EXPECT_GT(gRecipeTable[0].id, 0);
    }
    EXPECT_EQ(Warnings(), 0);
}

// Tells how often a line was logged, where LogContains tells only whether it was; the overlap test
// needs the number.
int CountLinesStartingWith(const std::string& start) {
    int count = 0;
    for (const std::string& line : CapturedLogLines()) count += line.rfind(start, 0) == 0 ? 1 : 0;
    return count;
}

TEST_F(ContentContainer, EntriesOverlappingAnEarlierOneArePassedOver) {
    ResetTextOverridesForTest();
    std::strcpy(GetOrCreateTextOverride("selCharRace")->englishText, "Choose a people");
    const Bytes lang = Blob([](ByteWriter& w) { SaveLangSectionBytes(w, "t"); });
    ResetTextOverridesForTest();
    AddNpc(4, 5, 6, 0, 0);
    const Bytes npcs = Blob([](ByteWriter& w) { SaveNpcsSectionBytes(w); });
    // Clears the value after saving it, so finding 4 there later can only come from the load.
    NpcTable[0].mapId = 0;

    // Thirty-two entries naming the one lang blob: it is parsed once.
    std::vector<Entry> same = {{"lang", lang}};
    // Header plus 32 entries of 4 + 9 bytes: 9 + 416 = 425, the start of the only blob. The other
    // 31 entries have no bytes of their own and point there.
    const int64_t blobAt = 9 + 32 * (4 + 9);
    for (int i = 1; i < 32; ++i) same.push_back({"lang", {}, blobAt, static_cast<int64_t>(lang.size())});
    StartLogCapture();
    EXPECT_TRUE(Load(BuildContainer(same)));
    EXPECT_EQ(CountLinesStartingWith("INFO: CONTENT_IO: Loaded 1 lang overrides"), 1);
    EXPECT_EQ(CountLinesStartingWith("WARNING: CONTENT_IO: Section 'lang' in gamedata.zkd overlaps an earlier section"),
              31);
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded gamedata.zkd (1/32 sections)"));
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "selCharRace"), "Choose a people");
    ResetTextOverridesForTest();

    // A range reaching into an earlier one by a byte is passed over; ranges that only touch are both read.
    const int64_t dirEnd = 9 + 4 + 9 + 4 + 9 + 4 + 9;
    // The directory ends at 9 + 3 * 13 = 48, where npcs begins. The first lang starts exactly
    // where npcs ends; the second starts one byte earlier, on the last byte of npcs.
    const std::vector<Entry> touching = {{"npcs", npcs},
                                         {"lang", lang},
                                         {"lang", {}, dirEnd + static_cast<int64_t>(npcs.size()) - 1,
                                          static_cast<int64_t>(lang.size())}};
    // Capture starts afresh, so the lang line from the first load does not add to the counts
    // below.
    StartLogCapture();
    EXPECT_TRUE(Load(BuildContainer(touching)));
    EXPECT_EQ(NpcTable[0].mapId, 4);
    EXPECT_EQ(CountLinesStartingWith("INFO: CONTENT_IO: Loaded 1 lang overrides"), 1);
    EXPECT_EQ(CountLinesStartingWith("WARNING: CONTENT_IO: Section 'lang' in gamedata.zkd overlaps"), 1);
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded gamedata.zkd (2/3 sections)"));
    ResetTextOverridesForTest();
}

TEST_F(ContentContainer, ACutDirectoryKeepsTheEntriesReadWhole) {
    NpcRecord* npc = AddNpc(4, 5, 6, 0, 0);
    const Bytes npcs = Blob([](ByteWriter& w) { SaveNpcsSectionBytes(w); });
    npc->mapId = 0;
    Bytes bytes = BuildContainer({{"npcs", npcs}});
    // A stored count of 3 with one entry: the second entry's name is the first blob's bytes.
    bytes[5] = 3;
    EXPECT_TRUE(Load(bytes));
    EXPECT_EQ(npc->mapId, 4);
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded gamedata.zkd (1/3 sections)"));
    // Twelve bytes hold the header, a name length and two letters of the name. No entry is whole,
    // so nothing loads.
    EXPECT_FALSE(Load(Bytes(bytes.begin(), bytes.begin() + 12)));
}

TEST_F(ContentContainer, ALongNameKeepsItsOffsetAndSize) {
    AddNpc(4, 5, 6, 0, 0);
    const Bytes npcs = Blob([](ByteWriter& w) { SaveNpcsSectionBytes(w); });
    NpcTable[0].mapId = 0;
    // The warning shows 63 of the 70 letters, but the reader must still step over the other 7.
    // Otherwise the offset and size would be taken from the name, and the npcs entry after it
    // would be misread.
    EXPECT_TRUE(Load(BuildContainer({{std::string(70, 'n'), npcs}, {"npcs", npcs}})));
    EXPECT_TRUE(LogContains("WARNING: CONTENT_IO: Unknown section '" + std::string(63, 'n') + "' in gamedata.zkd"));
    EXPECT_EQ(NpcTable[0].mapId, 4);
}

TEST_F(ContentContainer, ASecondEncountersSectionReplacesTheFirst) {
    AddEncounter(1, 1, 1, &gBlock);
    AddEncounter(1, 2, 2, &gBlock);
    const Bytes two = Blob([](ByteWriter& w) { SaveEncountersSectionBytes(w, "t"); });
    ClearEncounters();
    AddEncounter(3, 9, 9, &gBlock);
    const Bytes one = Blob([](ByteWriter& w) { SaveEncountersSectionBytes(w, "t"); });
    ClearEncounters();
    // The same name may come twice when the blobs do not overlap. The first section fills two
    // slots and the second only one, so the -1 in slot 1 shows that the earlier records were
    // cleared, not merged or partly overwritten.
    EXPECT_TRUE(Load(BuildContainer({{"encounters", two}, {"encounters", one}})));
    EXPECT_EQ(gEncounters[0].map, 3);
    EXPECT_EQ(gEncounters[1].id, -1);
}

TEST_F(ContentContainer, ANpcsOnlyContainerLeavesTheOtherTables) {
    AddEncounter(1, 1, 1, &gBlock);
    AddNpc(4, 5, 6, 0, 0);
    const Bytes npcs = Blob([](ByteWriter& w) { SaveNpcsSectionBytes(w); });
    // Only the NPC is changed after saving: its x must return to 5, while the encounter and the
    // recipes, which have no section here, must stay as they are.
    NpcTable[0].x = 0;
    EXPECT_TRUE(Load(BuildContainer({{"npcs", npcs}})));
    EXPECT_EQ(NpcTable[0].x, 5);
    EXPECT_EQ(gEncounters[0].x, 1);
    EXPECT_GT(gRecipeTable[0].id, 0);
}

TEST_F(ContentContainer, PlayedStateDoesNotTravel) {
    AddEncounter(1, 1, 1, &gBlock);
    gEncounters[0].done = 1;
    EventRecord* event = NewAreaEvent(0, 7, 1, 2, 2, 1, 1, 1);
    event->done = 1;
    gAreaEvents[0] = event;
    InitWorldObject(&gWorldObjects[0], 1, 1, 3, 3, 0, 1);
    InitWorldObject(&gWorldObjects[1], 2, 1, 4, 4, 0, 1);
    // The removed object is left out of the saved section and the next one moves up, so slot 0
    // holds id 2 after loading.
    gWorldObjects[0].removed = 1;
    ByteWriter w;
    ASSERT_EQ(WriteContentContainerBytes(w), kContainerSectionKinds);
    // Encounters and area events are emptied so that what is checked comes from the load. World
    // objects are not, but slot 0 changing from id 1 to 2 shows that they were replaced.
    ClearEncounters();
    ClearEventTable(&gAreaEvents);
    ASSERT_TRUE(Load(w.bytes));
    EXPECT_EQ(gEncounters[0].id, 1);
    EXPECT_EQ(gEncounters[0].done, 0);
    ASSERT_NE(gAreaEvents[0], nullptr);
    EXPECT_EQ(gAreaEvents[0]->done, 0);
    EXPECT_EQ(gWorldObjects[0].id, 2);
    for (const WorldObject& object : gWorldObjects) EXPECT_EQ(object.removed, 0);
}

TEST_F(ContentContainer, GameContentUsesTheContainerOrTheSingleFiles) {
    archive_fixture::TempDir dir;
    char saved[kPathSize];
    std::memcpy(saved, gDefinitionsBase, kPathSize);
    std::snprintf(gDefinitionsBase, kPathSize, "%s", dir.path.c_str());

    // The folder holds neither a container nor single section files, so there is nothing to load.
    EXPECT_FALSE(LoadGameContent());
    AddEncounter(1, 1, 1, &gBlock);
    std::filesystem::create_directories(dir / "data/content");
    // A single section file is enough for success when there is no container.
    ASSERT_TRUE(SaveEncountersSection((dir / "data/content/encounters.zke").c_str()));
    ClearEncounters();
    EXPECT_TRUE(LoadGameContent());
    EXPECT_EQ(gEncounters[0].x, 1);

    ASSERT_TRUE(SaveGameContent());
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: All content saved to gamedata.zkd"));
    ClearEncounters();
    // Both the container and encounters.zke exist now; the 16/16 line shows that the container was
    // used.
    EXPECT_TRUE(LoadGameContent());
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded gamedata.zkd (16/16 sections)"));
    EXPECT_EQ(gEncounters[0].x, 1);

    std::memcpy(gDefinitionsBase, saved, kPathSize);
}

}  // namespace
