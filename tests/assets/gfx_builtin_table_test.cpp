/*
 * Checks the built-in picture table against fixed expectations: row counts, free ids, sample rows,
 * archive paths and the size of the table once saved. The fixture fills an emptied registry under
 * the base folder "/base", so a test starts from the same 378 registered, unloaded rows and reads
 * them back by id, by name, by category or through a visitor. No picture is opened and no window
 * is needed. The expectations are tied together: a new row changes the total, its category, its
 * archive, the free ids and the file size, so they have to be updated as a set.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "assets/gfx_registry.h"
#include "gfx_file_fixture.h"
#include "support/log_capture.h"

namespace {

// The registry is global state behind free functions, so it is reset at both ends of a test. A
// test may then register another base folder or load a file without affecting the next one.
class BuiltinGfx : public ::testing::Test {
protected:
    void SetUp() override {
        // Registering writes only the ids the table uses. Rows left under other ids would survive
        // it and push the count past 378, so the reset comes first.
        ResetGfxRegistry();
        RegisterBuiltinGfx("/base");
    }
    void TearDown() override {
        // Also ends the capture that the statistics test leaves running, and runs even when a
        // failed ASSERT has ended the test body early.
        StopLogCapture();
        ResetGfxRegistry();
    }
};

}  // namespace

TEST_F(BuiltinGfx, RegistersEveryRowAndLoadsNothing) {
    EXPECT_EQ(CountRegisteredGfx(), 378);
    EXPECT_EQ(CountLoadedGfx(), 0);
    // The values add up to 378. A row filed under the wrong category leaves the total intact but
    // breaks two of these numbers.
    const std::map<int32_t, int> expected = {
        {GFX_CAT_CORE, 5},   {GFX_CAT_MENU, 5},    {GFX_CAT_GUI, 44},       {GFX_CAT_BATTLE, 68},
        {GFX_CAT_NAVIGATION, 40}, {GFX_CAT_PORTRAITS, 99}, {GFX_CAT_ITEMS, 7}, {GFX_CAT_SPELLS, 50},
        {GFX_CAT_WORLD, 1},  {GFX_CAT_ACTORS, 36}, {GFX_CAT_GAME_OVER, 2},  {GFX_CAT_CAMP, 11},
        {GFX_CAT_LOCKPICK, 5}, {GFX_CAT_WEATHER, 5},
    };
    // Walks the category numbers rather than the map, so a row in a category that is not listed
    // shows up as a count other than 0.
    for (int32_t c = 0; c < kGfxCategoryCount; ++c) {
        const auto it = expected.find(c);
        EXPECT_EQ(CountGfxInCategory(c), it == expected.end() ? 0 : it->second) << GetGfxCategoryName(c);
    }
}

TEST_F(BuiltinGfx, StartUpStatisticsWithoutAFile) {
    StartLogCapture();
    LogGfxRegistryStats();
    // One total line and one line for each of the 14 categories that have rows; empty categories
    // get no line. Comparing whole vectors checks the order as well.
    EXPECT_EQ(CapturedLogLines(), (std::vector<std::string>{
                                      "INFO: GFX Registry Stats: 378 registered, 0 loaded",
                                      "INFO:   [Core] 0/5 loaded",
                                      "INFO:   [Menu] 0/5 loaded",
                                      "INFO:   [GUI] 0/44 loaded",
                                      "INFO:   [Battle] 0/68 loaded",
                                      "INFO:   [Navigation] 0/40 loaded",
                                      "INFO:   [Portraits] 0/99 loaded",
                                      "INFO:   [Items] 0/7 loaded",
                                      "INFO:   [Spells] 0/50 loaded",
                                      "INFO:   [World] 0/1 loaded",
                                      "INFO:   [Actors] 0/36 loaded",
                                      "INFO:   [GameOver] 0/2 loaded",
                                      "INFO:   [Camp] 0/11 loaded",
                                      "INFO:   [Lockpick] 0/5 loaded",
                                      "INFO:   [Weather] 0/5 loaded",
                                  }));
}

TEST_F(BuiltinGfx, IdsTheTableLeavesFree) {
    // First and last id of each gap, both inclusive; {48, 48} is a gap of one id.
    const int ranges[][2] = {{48, 48},   {92, 115},  {195, 323}, {331, 399}, {439, 563},
                             {702, 735}, {738, 811}, {835, 866}};
    int free = 0;
    for (const auto& r : ranges) {
        for (int id = r[0]; id <= r[1]; ++id) {
            EXPECT_FALSE(IsGfxRegistered(id)) << id;
            ++free;
        }
    }
    // The gaps hold 1 + 24 + 129 + 69 + 125 + 34 + 74 + 32 = 488 ids, and 488 + 378 = 866. Gaps
    // and rows together therefore account for the whole id range.
    EXPECT_EQ(free + 378, kGfxMaxId);
}

TEST_F(BuiltinGfx, RowsByNameAndId) {
    // The meaning of width and height depends on grid. With grid 1 they are the columns and rows
    // of the sheet, such as 5 and 1 for grat.png; with grid 0 they are a frame size in pixels,
    // such as 18 x 24 for the cursors.
    struct Case {
        const char* name;
        uint16_t id;
        int32_t category;
        const char* archive;
        const char* entry;
        uint8_t kind;
        int32_t width, height;
        uint8_t grid;
    };
    // Samples sit at the ends of numbered runs, where a shift by one would show: portrait_0 is id
    // 603 with port-1.png and portrait_98 is id 701 with port-99.png, so names count from 0 and
    // pictures from 1. Two rows may share a picture, as cursor and cursor_who do, but not a name.
    const Case cases[] = {
        {"blank", 1, GFX_CAT_CORE, "/base/data/gui.zkd", "blank.png", SPRITE_SINGLE, 0, 0, 0},
        {"cursor", 2, GFX_CAT_CORE, "/base/data/gui.zkd", "cursors.png", SPRITE_SHEET, 18, 24, 0},
        {"cursor_who", 3, GFX_CAT_CORE, "/base/data/gui.zkd", "cursors.png", SPRITE_SHEET, 18, 24, 0},
        {"orb_animation", 39, GFX_CAT_GUI, "/base/data/gui.zkd", "orbani.png", SPRITE_SHEET, 0, 0, 0},
        {"map_icons", 65, GFX_CAT_NAVIGATION, "/base/data/gui.zkd", "map-ico.png", SPRITE_SHEET, 0, 0, 0},
        {"spellbook_confirm", 162, GFX_CAT_SPELLS, "/base/data/gui.zkd", "gfx-sconfirm.png", SPRITE_SHEET, 0, 0, 0},
        {"hidden_button_1", 564, GFX_CAT_WORLD, "/base/data/env.zkd", "secret1.png", SPRITE_SHEET, 0, 0, 0},
        {"spell_left_1", 171, GFX_CAT_SPELLS, "/base/data/gui.zkd", "gfx-spell-l1.png", SPRITE_SHEET, 121, 13, 0},
        {"spell_right_menu_6", 194, GFX_CAT_SPELLS, "/base/data/gui.zkd", "gfx-spell-r6.png", SPRITE_SHEET, 121, 13,
         0},
        {"spellbook_menu", 158, GFX_CAT_SPELLS, "/base/data/gui.zkd", "gfx-book-pr.png", SPRITE_SINGLE, 0, 0, 0},
        {"shuriken_1", 324, GFX_CAT_BATTLE, "/base/data/fx.zkd", "shuriken-shur1.png", SPRITE_SINGLE, 0, 0, 0},
        {"shuriken_7", 330, GFX_CAT_BATTLE, "/base/data/fx.zkd", "shuriken-shur7.png", SPRITE_SINGLE, 0, 0, 0},
        {"heal_potion_16", 415, GFX_CAT_BATTLE, "/base/data/fx.zkd", "heal-heal16.png", SPRITE_SINGLE, 0, 0, 0},
        {"swoosh_5", 438, GFX_CAT_BATTLE, "/base/data/fx.zkd", "swoosh-sw5.png", SPRITE_SINGLE, 0, 0, 0},
        {"victory", 137, GFX_CAT_BATTLE, "/base/data/gui.zkd", "victory.png", SPRITE_SINGLE, 0, 0, 0},
        {"actor_die", 565, GFX_CAT_ACTORS, "/base/data/actors.zkd", "actordie.png", SPRITE_SHEET, 32, 32, 0},
        {"giant_rat_actor", 566, GFX_CAT_ACTORS, "/base/data/actors.zkd", "grat.png", SPRITE_SHEET, 5, 1, 1},
        {"skeleton_mage_actor", 584, GFX_CAT_ACTORS, "/base/data/actors.zkd", "skelpriest.png", SPRITE_SHEET, 7, 1, 1},
        {"undead_fithoro_actor", 586, GFX_CAT_ACTORS, "/base/data/actors.zkd", "troll.png", SPRITE_SHEET, 5, 1, 1},
        {"blackraven_actor", 594, GFX_CAT_ACTORS, "/base/data/actors.zkd", "blackraven.png", SPRITE_SHEET, 6, 1, 1},
        {"npc_warden", 597, GFX_CAT_ACTORS, "/base/data/actors.zkd", "npc/warden.png", SPRITE_SHEET, 2, 1, 1},
        {"avatar_npc_warden", 601, GFX_CAT_ACTORS, "/base/data/actors.zkd", "avatars/warden.png", SPRITE_SINGLE, 0, 0,
         0},
        {"npc_talk_panel", 598, GFX_CAT_NAVIGATION, "/base/data/gui.zkd", "npc-talk.png", SPRITE_SINGLE, 0, 0, 0},
        {"map_icons-25", 71, GFX_CAT_NAVIGATION, "/base/data/gui.zkd", "map-ico-25.png", SPRITE_SHEET, 5, 5, 0},
        {"portrait_0", 603, GFX_CAT_PORTRAITS, "/base/data/port.zkd", "port-1.png", SPRITE_SINGLE, 0, 0, 0},
        {"portrait_98", 701, GFX_CAT_PORTRAITS, "/base/data/port.zkd", "port-99.png", SPRITE_SINGLE, 0, 0, 0},
        {"levelup_ico", 834, GFX_CAT_GUI, "/base/data/gui.zkd", "levelupico.png", SPRITE_SINGLE, 0, 0, 0},
        {"gameover", 736, GFX_CAT_GAME_OVER, "/base/data/gui.zkd", "gameover-gover1.png", SPRITE_SINGLE, 0, 0, 0},
        {"camp_fire_9", 822, GFX_CAT_CAMP, "/base/data/gui.zkd", "camp-fire9.png", SPRITE_SINGLE, 0, 0, 0},
        {"lock_lights", 827, GFX_CAT_LOCKPICK, "/base/data/gui.zkd", "lock-lights.png", SPRITE_SHEET, 5, 5, 0},
        {"snow_5", 832, GFX_CAT_WEATHER, "/base/data/gui.zkd", "snow5.png", SPRITE_SINGLE, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindGfxIdByName(c.name), c.id) << c.name;
        const GfxEntry* e = GetGfxEntry(c.id);
        // ASSERT rather than EXPECT, because the checks below dereference the entry.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->id, c.id);
        EXPECT_EQ(e->state, GFX_REGISTERED) << c.name;
        EXPECT_STREQ(e->name, c.name);
        EXPECT_EQ(e->category, c.category) << c.name;
        EXPECT_EQ(e->source, GFX_SOURCE_ARCHIVE_NAME) << c.name;
        EXPECT_STREQ(e->archivePath, c.archive) << c.name;
        EXPECT_STREQ(e->entryName, c.entry) << c.name;
        // These rows are found in their archive by entry name, so the index stays at 0.
        EXPECT_EQ(e->entryIndex, 0) << c.name;
        EXPECT_EQ(e->spriteKind, c.kind) << c.name;
        EXPECT_EQ(e->width, c.width) << c.name;
        EXPECT_EQ(e->height, c.height) << c.name;
        EXPECT_EQ(e->gridFlag, c.grid) << c.name;
    }
}

namespace {
// Totals that one walk over the table builds up; allArchiveNamed starts true and a single odd row
// turns it false for good.
struct TableTally {
    std::map<std::string, int> perArchive;
    std::map<std::string, int> names;
    int gridRows = 0;
    bool allArchiveNamed = true;
};
// Has the signature ForEachGfx expects. userData must point to a TableTally that lives as long as
// the walk.
void Tally(uint16_t, GfxEntry* e, void* userData) {
    TableTally* t = static_cast<TableTally*>(userData);
    t->perArchive[e->archivePath]++;
    t->names[e->name]++;
    // Adding the flag itself counts the grid rows, which works because the flag is 0 or 1.
    t->gridRows += e->gridFlag;
    t->allArchiveNamed = t->allArchiveNamed && e->source == GFX_SOURCE_ARCHIVE_NAME && e->entryIndex == 0 &&
                         e->entryName[0] != '\0';
}
}  // namespace

TEST_F(BuiltinGfx, ArchivesAndNamesAcrossTheTable) {
    TableTally t;
    ForEachGfx(Tally, &t);
    // 196 + 99 + 46 + 36 + 1 = 378. A misspelt archive path would appear as an extra key and fail
    // the comparison.
    EXPECT_EQ(t.perArchive, (std::map<std::string, int>{{"/base/data/gui.zkd", 196},
                                                        {"/base/data/port.zkd", 99},
                                                        {"/base/data/fx.zkd", 46},
                                                        {"/base/data/actors.zkd", 36},
                                                        {"/base/data/env.zkd", 1}}));
    EXPECT_EQ(t.names.size(), 378u);  // every name once
    EXPECT_EQ(t.gridRows, 32);
    EXPECT_TRUE(t.allArchiveNamed);
}

TEST_F(BuiltinGfx, RegisteringAgainGivesTheSameTableAndLongBasesAreNeverCut) {
    // The second call writes to the same ids, so the count must not grow.
    RegisterBuiltinGfx("/base");
    EXPECT_EQ(CountRegisteredGfx(), 378);
    const std::string base(300, 'd');
    RegisterBuiltinGfx(base.c_str());
    // 300 + 13 = 313 characters: longer than the 255 that fit the path field of a saved file, yet
    // kept whole in memory.
    EXPECT_EQ(std::string(GetGfxEntry(1)->archivePath), base + "/data/gui.zkd");
    EXPECT_EQ(GetGfxEntry(1)->source, GFX_SOURCE_ARCHIVE_NAME);
    // gui.zkd fits in the field and port.zkd does not: only the port entries lose their source.
    const std::string edge(kGfxArchivePathSize - 1 - 13, 'e');
    // "/data/gui.zkd" has 13 characters, so with its terminator the path fills the field exactly.
    // "/data/port.zkd" has 14 and is one too long.
    RegisterBuiltinGfx(edge.c_str());
    EXPECT_EQ(std::string(GetGfxEntry(1)->archivePath), edge + "/data/gui.zkd");
    EXPECT_EQ(GetGfxEntry(603)->source, GFX_SOURCE_NONE);
    EXPECT_STREQ(GetGfxEntry(603)->archivePath, "");
    // An entry whose path was refused still counts as registered; it has lost its source, not its
    // slot.
    EXPECT_EQ(CountRegisteredGfx(), 378);
    RegisterBuiltinGfx(nullptr);
    // A null base acts as an empty one and the joining slash stays. Registering again also
    // restores the path that was emptied above.
    EXPECT_STREQ(GetGfxEntry(603)->archivePath, "/data/port.zkd");
}

TEST_F(BuiltinGfx, WrittenAsAFileItIs152342Bytes) {
    TestFolder dir;
    ASSERT_TRUE(SaveGfxRegistryFile(dir.File("gfx.zkg").c_str(), "/base"));
    // 8 header bytes plus 378 frames of 403 bytes (a 4-byte length and a 399-byte record): 8 +
    // 152334 = 152342.
    EXPECT_EQ(ReadBytesFrom(dir.File("gfx.zkg")).size(), 152342u);
    // Without this the rows from SetUp would satisfy the checks below even if the file gave
    // nothing.
    ResetGfxRegistry();
    ASSERT_TRUE(LoadGfxRegistryFile(dir.File("gfx.zkg").c_str(), "/elsewhere"));
    EXPECT_EQ(CountRegisteredGfx(), 378);
    // Saving stripped "/base" and loading joined "/elsewhere", so a saved table can move to
    // another folder.
    EXPECT_STREQ(GetGfxEntry(566)->archivePath, "/elsewhere/data/actors.zkd");
    EXPECT_EQ(GetGfxEntry(566)->gridFlag, 1);
}
