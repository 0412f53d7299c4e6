// Animation Registry: filling rules, lookups, instantiation into players and the built-in table.
#include "assets/anim_registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/gfx_registry.h"
#include "support/log_capture.h"

namespace {

// The registry is global state, so it is emptied before each test. This lets the tests reuse ids
// and count entries from zero.
class AnimRegistry : public ::testing::Test {
  protected:
    void SetUp() override { ResetAnimRegistry(); }
};

TEST_F(AnimRegistry, IdsOutsideTheRangeAreRejectedEverywhere) {
    // Valid ids run from 1 to 394, so 0 and 395 are the nearest bad ones on either side. Both ends
    // of the valid range are registered after the loop.
    for (int id : {0, -1, 395, 1023, 1024}) {
        EXPECT_FALSE(RegisterAnim(id, "x", 1)) << id;
        EXPECT_FALSE(AddAnimFrame(id, 5, 0, -1, 1, 0, 1)) << id;
        // The setter reports nothing back, so the lookups after it are what show that a bad id
        // left no entry behind.
        SetAnimLength(id, 9);
        EXPECT_EQ(GetAnimEntry(id), nullptr) << id;
        EXPECT_FALSE(IsAnimRegistered(id)) << id;
        EXPECT_STREQ(GetAnimName(id), "") << id;
        EXPECT_EQ(GetAnimCategory(id), 0) << id;
        EXPECT_EQ(GetAnimFrameCount(id), 0) << id;
    }
    EXPECT_EQ(CountRegisteredAnims(), 0);
    EXPECT_TRUE(RegisterAnim(394, "last", 1));
    EXPECT_TRUE(RegisterAnim(1, "first", 1));
    EXPECT_EQ(CountRegisteredAnims(), 2);
}

TEST_F(AnimRegistry, UnregisteredNameIsEmptyNeverNull) {
    EXPECT_STREQ(GetAnimName(200), "");
    EXPECT_EQ(FindAnimIdByName(""), 0);  // free slots hold "" but are never found
}

// A frame that starts at s lifts the length to s + 1 if s is not below the current length. Starts
// 0, 3, 6 give 1, 4, 7. With a preset of 9 the same starts change nothing, but a start at 9 gives
// 10. Out of order, 6 gives 7 and the later 3 leaves it there.
TEST_F(AnimRegistry, LengthRisesWhenAFrameStartsAtOrPastIt) {
    struct Case {
        const char* label;
        int32_t presetLength;  // -1: none
        std::vector<int32_t> starts;
        int32_t length;
    };
    const Case cases[] = {
        {"three frames", -1, {0, 3, 6}, 7},
        {"lone frame at 0", -1, {0}, 1},
        {"preset above the starts", 9, {0, 3, 6}, 9},
        {"frame at the preset length", 9, {0, 3, 6, 9}, 10},
        {"out of order", -1, {6, 3}, 7},
    };
    int id = 10;
    for (const Case& c : cases) {
        ASSERT_TRUE(RegisterAnim(id, c.label, 0));
        // The preset has to follow RegisterAnim, because registering an entry again puts its
        // length back to 0.
        if (c.presetLength >= 0) SetAnimLength(id, c.presetLength);
        for (int32_t s : c.starts) EXPECT_TRUE(AddAnimFrame(id, 7, s, -1, 1, 0, 1));
        EXPECT_EQ(GetAnimEntry(id)->length, c.length) << c.label;
        EXPECT_EQ(GetAnimFrameCount(id), static_cast<int>(c.starts.size())) << c.label;
        // Each case gets an id of its own, so no frames or lengths carry over from the case
        // before.
        ++id;
    }
}

TEST_F(AnimRegistry, AddFrameNeedsARegisteredEntryWithRoom) {
    EXPECT_FALSE(AddAnimFrame(50, 7, 0, -1, 1, 0, 1));
    ASSERT_TRUE(RegisterAnim(50, "full", 0));
    // An entry holds 99 frames. Starts 0 to 98 fill it and bring the length to 99.
    for (int k = 0; k < 99; ++k) ASSERT_TRUE(AddAnimFrame(50, 7, k, -1, 1, 0, 1));
    // A refused frame must not touch the length either: had its start of 200 been taken into
    // account, the length would be 201 instead of 99.
    EXPECT_FALSE(AddAnimFrame(50, 7, 200, -1, 1, 0, 1));
    EXPECT_EQ(GetAnimFrameCount(50), 99);
    EXPECT_EQ(GetAnimEntry(50)->length, 99);
}

TEST_F(AnimRegistry, RegisteringAgainKeepsSettingsAndDropsFrames) {
    // Settings stored before the first registration stay too.
    SetAnimAutoTrigger(60, 1, 30, 40);
    ASSERT_TRUE(RegisterAnim(60, "first", 3));
    AddAnimFrame(60, 11, 0, 2, 1, 0, 1);
    AddAnimFrame(60, 12, 5, 3, 1, 0, 1);
    SetAnimLoop(60, 1);
    SetAnimRandomFrames(60, 1, 15, 25);

    // The second registration replaces name and category and drops both frames together with the
    // length of 6 they had built up. Loop, random-frame and auto-start settings live on, so a
    // caller that wants them off has to reset them itself.
    ASSERT_TRUE(RegisterAnim(60, "second", 4));
    const AnimEntry* e = GetAnimEntry(60);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->name, "second");
    EXPECT_EQ(e->category, 4);
    EXPECT_EQ(e->frameCount, 0);
    EXPECT_EQ(e->length, 0);
    EXPECT_EQ(e->loop, 1);
    EXPECT_EQ(e->randomFrameFlag, 1);
    EXPECT_EQ(e->randomFrameChance, 15);
    EXPECT_EQ(e->randomFrameMinimum, 25);
    EXPECT_EQ(e->autoStartFlag, 1);
    EXPECT_EQ(e->autoStartChance, 30);
    EXPECT_EQ(e->autoStartDelay, 40);
    // Name lookup goes by the current name, so the replaced one no longer leads to the entry.
    EXPECT_EQ(FindAnimIdByName("first"), 0);
}

TEST_F(AnimRegistry, LongNameIsCutTo63Characters) {
    std::string longName(80, 'a');
    ASSERT_TRUE(RegisterAnim(70, longName.c_str(), 0));
    EXPECT_EQ(std::string(GetAnimName(70)), std::string(63, 'a'));
    EXPECT_EQ(FindAnimIdByName(std::string(63, 'a').c_str()), 70);
    // The lookup compares the whole search text with the stored, shortened name. The original 80
    // characters therefore miss, and a caller with a long name must cut it to 63 characters before
    // searching.
    EXPECT_EQ(FindAnimIdByName(longName.c_str()), 0);
}

TEST_F(AnimRegistry, FindByNameTakesTheLowestExactMatch) {
    // The higher id is registered first, so the test tells the lowest id apart from the earliest
    // registration. Matching is by whole name and case: "TWIN" and "twi" both miss, and a miss or
    // a null name gives id 0 or a null entry.
    RegisterAnim(90, "twin", 0);
    RegisterAnim(40, "twin", 0);
    RegisterAnim(41, "Twin", 0);
    EXPECT_EQ(FindAnimIdByName("twin"), 40);
    EXPECT_EQ(FindAnimByName("twin"), GetAnimEntry(40));
    EXPECT_EQ(FindAnimIdByName("Twin"), 41);
    EXPECT_EQ(FindAnimIdByName("TWIN"), 0);
    EXPECT_EQ(FindAnimIdByName("twi"), 0);
    EXPECT_EQ(FindAnimIdByName(nullptr), 0);
    EXPECT_EQ(FindAnimByName("missing"), nullptr);
}

TEST_F(AnimRegistry, CategoryQueriesAndVisitsGoInIdOrder) {
    RegisterAnim(30, "c", ANIM_CAT_WORLD);
    RegisterAnim(5, "a", ANIM_CAT_SPELLS);
    RegisterAnim(12, "b", ANIM_CAT_WORLD);
    SetAnimLength(8, 4);  // a setter alone registers nothing
    EXPECT_EQ(CountRegisteredAnims(), 3);
    EXPECT_EQ(CountAnimsInCategory(ANIM_CAT_WORLD), 2);
    EXPECT_EQ(CountAnimsInCategory(ANIM_CAT_UI), 0);

    std::vector<int> visited;
    // The lambda captures nothing, so it can be passed as a plain callback; the vector it fills
    // travels through the user pointer.
    auto collect = [](uint16_t id, const AnimEntry* e, void* user) {
        EXPECT_EQ(e->id, id);
        static_cast<std::vector<int>*>(user)->push_back(id);
    };
    ForEachAnim(collect, &visited);
    // Registration went 30, 5, 12, so this order can only come from walking the ids upwards.
    EXPECT_EQ(visited, (std::vector<int>{5, 12, 30}));
    visited.clear();
    ForEachAnimInCategory(ANIM_CAT_WORLD, collect, &visited);
    EXPECT_EQ(visited, (std::vector<int>{12, 30}));
    // A null callback has to be accepted quietly, with or without a category filter.
    ForEachAnim(nullptr, nullptr);
    ForEachAnimInCategory(ANIM_CAT_WORLD, nullptr, nullptr);
}

TEST_F(AnimRegistry, ClearWorksOncePerRun) {
    // This call uses up the single clear, so the next one finds nothing left to do and entry 7
    // survives it. ResetAnimRegistry has no such limit and empties the registry whenever it is
    // called.
    ClearAnimRegistry();
    RegisterAnim(7, "kept", 0);
    ClearAnimRegistry();
    EXPECT_TRUE(IsAnimRegistered(7));
    ResetAnimRegistry();
    EXPECT_FALSE(IsAnimRegistered(7));
}

TEST_F(AnimRegistry, PlayerFromEntryCopiesFramesAndSettingsAndStaysIdle) {
    ResetGfxRegistry();
    // Entry 300 gets a sprite so that the player has a loaded picture to point at, while 301 stays
    // unknown to the GFX registry. Its frame must be copied all the same.
    RegisterGfx(300, "fx", 0, GFX_SOURCE_NONE, nullptr, nullptr, 0, SPRITE_SHEET, 0, 0, 0);
    SpriteImage pic{};
    pic.kind = SPRITE_SHEET;
    SetGfxSprite(300, &pic);

    RegisterAnim(80, "effect", ANIM_CAT_SPELLS);
    AddAnimFrame(80, 300, 0, 4, 2.0f, 90.0f, 5);
    AddAnimFrame(80, 301, 10, -1, 1.0f, 0.0f, 1);  // 301 is not registered
    // The two frames alone would give a length of 11, so a copied 25 shows that the player takes
    // the stored length instead of working it out from the frames.
    SetAnimLength(80, 25);
    SetAnimLoop(80, 1);
    SetAnimRandomFrames(80, 1, 9, 8);
    SetAnimAutoTrigger(80, 1, 70, 60);

    // The player is first put to other use: three frames, a callback, started and updated once.
    // Each check for zero or null below then proves a reset and not just a fresh player. The third
    // frame matters most, since the entry has only two and would leave slot 2 stale if the copy
    // stopped there.
    GfxAnimPlayer p;
    InitGfxAnimPlayer(&p);
    AddGfxAnimFrame(&p, 7, 0, -1, 1, 0, 1);
    AddGfxAnimFrame(&p, 8, 50, -1, 1, 0, 1);
    AddGfxAnimFrame(&p, 9, 60, -1, 1, 0, 1);
    StartGfxAnimPlayer(&p, [](GfxAnimPlayer*) {});
    UpdateGfxAnimPlayer(&p);

    InitGfxAnimPlayerFromAnim(80, &p);
    EXPECT_EQ(p.running, 0);
    EXPECT_EQ(p.counter, 0);
    EXPECT_EQ(p.onComplete, nullptr);
    EXPECT_EQ(p.sourceAnimId, 80);
    EXPECT_EQ(p.frameCount, 2);
    EXPECT_EQ(p.frameGfxId[2], 0) << "slots past the entry's frames are reset";
    EXPECT_EQ(p.frameStart[2], 0);
    EXPECT_EQ(p.frameGfxId[1], 301);
    EXPECT_EQ(p.frameStart[1], 10);
    EXPECT_EQ(p.length, 25);
    EXPECT_EQ(p.loop, 1);
    EXPECT_EQ(p.randomFrameFlag, 1);
    EXPECT_EQ(p.randomFrameChance, 9);
    EXPECT_EQ(p.randomFrameMinimum, 8);
    EXPECT_EQ(p.autoStartFlag, 1);
    EXPECT_EQ(p.autoStartChance, 70);
    EXPECT_EQ(p.autoStartDelay, 60);
    // The player is idle but already shows frame 0 of the entry, with its picture, cell, scale,
    // rotation and marker, so it can be drawn before it is started.
    EXPECT_EQ(p.currentGfxId, 300);
    EXPECT_EQ(p.currentSprite, GetLoadedGfxSprite(300));
    EXPECT_EQ(p.currentSheetCell, 4);
    EXPECT_FLOAT_EQ(p.currentScale, 2.0f);
    EXPECT_FLOAT_EQ(p.currentRotation, 90.0f);
    EXPECT_EQ(p.currentMarker, 5);
}

// The ids stand for the three ways to miss: below the range, free, and above the range. The player
// is running and two updates in, so a stray reset would change it.
TEST_F(AnimRegistry, PlayerFromUnknownEntryIsLeftAlone) {
    GfxAnimPlayer p;
    InitGfxAnimPlayer(&p);
    AddGfxAnimFrame(&p, 7, 0, -1, 1, 0, 1);
    AddGfxAnimFrame(&p, 8, 3, -1, 1, 0, 1);
    StartGfxAnimPlayer(&p, nullptr);
    UpdateGfxAnimPlayer(&p);
    UpdateGfxAnimPlayer(&p);
    GfxAnimPlayer before = p;

    for (int id : {0, 81, 395}) {
        InitGfxAnimPlayerFromAnim(id, &p);
        // The whole struct is compared, so a write to any field would show, not only to those a
        // list of checks might name.
        EXPECT_EQ(memcmp(&before, &p, sizeof p), 0) << id;
    }
    // Id 81 is registered first so that the null player, and not an unknown id, is what the call
    // has to cope with.
    RegisterAnim(81, "x", 0);
    InitGfxAnimPlayerFromAnim(81, nullptr);
}

TEST_F(AnimRegistry, StatsLogCountsFilledCategoriesOnly) {
    RegisterAnim(1, "a", ANIM_CAT_SPELLS);
    RegisterAnim(2, "b", ANIM_CAT_SPELLS);
    RegisterAnim(3, "c", ANIM_CAT_UI);
    StartLogCapture();
    LogAnimRegistryStats();
    StopLogCapture();
    // The total comes first, then one line for each category that has entries. Categories with a
    // count of zero leave no line at all.
    const std::vector<std::string> expected = {
        "INFO: Animation Registry Stats: 3 registered",
        "INFO:   [Spells] 2 animations",
        "INFO:   [UI] 1 animations",
    };
    EXPECT_EQ(CapturedLogLines(), expected);
}

// Both registries are emptied before the table is filled, so entries and sprites left by other
// tests cannot change the counts or what a player shows.
class BuiltinAnims : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGfxRegistry();
        ResetAnimRegistry();
        RegisterBuiltinAnims();
    }
};

TEST_F(BuiltinAnims, HoldsTheGameTableWithItsGaps) {
    // The category counts below add up to this total: 0 + 5 + 24 + 34 + 4 + 90 = 157. A new row in
    // the table changes the total and one category count together.
    EXPECT_EQ(CountRegisteredAnims(), 157);
    EXPECT_EQ(FindAnimIdByName("ANI_ID_HEAL"), ANI_ID_HEAL);
    EXPECT_EQ(ANI_ID_HEAL, 23);
    EXPECT_EQ(FindAnimIdByName("giant_rat_idle"), 178);
    // These ids lie in gaps of the table or past its last row, and must stay free.
    for (int id : {6, 14, 39, 138, 267, 394}) EXPECT_FALSE(IsAnimRegistered(id)) << id;
    EXPECT_EQ(CountAnimsInCategory(ANIM_CAT_CORE), 0);
    EXPECT_EQ(CountAnimsInCategory(ANIM_CAT_PHYSICAL), 5);
    EXPECT_EQ(CountAnimsInCategory(ANIM_CAT_SPELLS), 24);
    EXPECT_EQ(CountAnimsInCategory(ANIM_CAT_WORLD), 34);
    EXPECT_EQ(CountAnimsInCategory(ANIM_CAT_UI), 4);
    EXPECT_EQ(CountAnimsInCategory(ANIM_CAT_ACTORS), 90);
}

// Spot checks of every kind of row: GFX range or sheet cells, timing and flags.
TEST_F(BuiltinAnims, RowsHaveTheirFramesTimingAndFlags) {
    // Rows that run through a range of GFX entries have differing first and last ids and a cell of
    // -1. Rows cut from one sheet repeat the same GFX id, and the cell tells their frames apart.
    struct Row {
        int id;
        const char* name;
        int frames;
        int firstGfx;  // frame 0
        int lastGfx;   // last frame
        int lastCell;
        int lastStart;
        int length;
        int loop;
        int random;
        int autoStart;
    };
    // Evenly timed rows follow one pattern: n frames that are d ticks apart start the last one at
    // (n - 1) * d and have length n * d. For id 1 that is 5 frames 3 apart, so 12 and 15; for id
    // 177 it is 10 frames 5 apart, so 45 and 50. Others hold a frame longer, such as id 179, whose
    // single frame at 0 lasts 60.
    const Row rows[] = {
        {1, "ANI_ID_SWOOSH", 5, 434, 438, -1, 12, 15, 0, 0, 0},
        {2, "ANI_ID_SHURIKEN", 7, 324, 330, -1, 18, 21, 0, 0, 0},
        {15, "ANI_ID_MAGIC_MISSILE", 11, 195, 205, -1, 30, 33, 0, 0, 0},
        {31, "ANI_ID_CALL_SKELETON", 17, 383, 399, -1, 48, 51, 0, 0, 0},
        {38, "ANI_ID_HEAL_POTION", 16, 400, 415, -1, 45, 48, 0, 0, 0},
        {139, "ANI_ID_DOOR_DUNGEON", 5, 439, 443, -1, 16, 20, 0, 0, 0},
        {140, "ANI_ID_DOOR_CITY", 5, 444, 448, -1, 16, 20, 0, 0, 0},
        {141, "teleport_1_0", 4, 449, 452, -1, 9, 12, 1, 0, 0},
        {144, "teleport_1_3", 4, 449, 452, -1, 9, 12, 1, 0, 0},
        {146, "teleport_end_1_1", 6, 453, 458, -1, 15, 18, 0, 0, 0},
        {147, "ANI_ID_FALLS", 3, 561, 563, -1, 12, 18, 1, 0, 0},
        {148, "ANI_ID_LAVA_FLOOR", 3, 484, 486, -1, 16, 24, 1, 0, 0},
        {149, "mouse_shkra", 0, 0, 0, -1, 0, 1, 0, 0, 0},
        {153, "tel_r0", 0, 0, 0, -1, 0, 1, 0, 0, 0},
        {154, "cursed_camp_0", 5, 555, 559, -1, 12, 15, 1, 0, 0},
        {158, "cursed_camp_4", 5, 555, 559, -1, 12, 15, 1, 0, 0},
        {159, "hut_front1_flower_a", 1, 541, 541, -1, 0, 1, 0, 0, 1},
        {167, "hut_sidel_flower", 1, 549, 549, -1, 0, 1, 0, 0, 1},
        {172, "hut_sider_reflection", 1, 554, 554, -1, 0, 1, 0, 0, 1},
        {173, "ANI_ID_TITLE_STAR", 8, 728, 735, -1, 42, 48, 1, 0, 0},
        {174, "ANI_ID_CAMP_FIRE", 9, 814, 822, -1, 48, 54, 1, 0, 0},
        {175, "ANI_ID_SNOW", 5, 828, 832, -1, 32, 40, 1, 0, 0},
        {176, "orb_animation", 1, 39, 39, -1, 0, 1, 0, 0, 0},
        {177, "actor_die", 10, 565, 565, 9, 45, 50, 0, 0, 0},
        {178, "giant_rat_idle", 2, 566, 566, 1, 60, 120, 0, 1, 0},
        {179, "giant_rat_hit", 1, 566, 566, 2, 0, 60, 0, 0, 0},
        {180, "giant_rat_attack", 2, 566, 566, 4, 40, 60, 0, 0, 0},
        {196, "bilebite_idle", 2, 567, 567, 1, 60, 120, 0, 1, 0},
        {222, "mikolash_attack", 2, 571, 571, 4, 40, 60, 0, 0, 0},
        {234, "skeleton_mage_attack", 2, 584, 584, 4, 40, 60, 0, 0, 0},
        {235, "skeleton_mage_attack2", 2, 584, 584, 6, 20, 40, 0, 0, 0},
        {236, "giant_croc_idle", 2, 585, 585, 1, 60, 120, 0, 1, 0},
        {245, "antelion_scarab_idle", 2, 589, 589, 1, 60, 120, 0, 1, 0},
        {253, "prisoner_attack", 2, 591, 591, 4, 40, 60, 0, 0, 0},
        {254, "prisoner_attack2", 2, 591, 591, 6, 40, 60, 0, 0, 0},
        {255, "warden_idle", 2, 592, 592, 1, 60, 120, 0, 1, 0},
        {262, "black_raven_hit", 1, 594, 594, 2, 0, 60, 0, 0, 0},
        {263, "black_raven_attack", 3, 594, 594, 5, 40, 60, 0, 0, 0},
        {264, "npc_panorius_idle", 2, 595, 595, 1, 30, 60, 0, 1, 0},
        {266, "npc_warden_idle", 2, 597, 597, 1, 30, 60, 0, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const AnimEntry* e = GetAnimEntry(r.id);
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->name, r.name);
        // This check ends the test on a mismatch, because the frame count is used below to index
        // the entry's arrays.
        ASSERT_EQ(e->frameCount, r.frames);
        EXPECT_EQ(e->length, r.length);
        EXPECT_EQ(e->loop, r.loop);
        EXPECT_EQ(e->randomFrameFlag, r.random);
        EXPECT_EQ(e->autoStartFlag, r.autoStart);
        // Placeholder rows such as id 149 have no frames, and their last index would be -1.
        if (r.frames > 0) {
            int last = r.frames - 1;
            EXPECT_EQ(e->frameGfxId[0], r.firstGfx);
            EXPECT_EQ(e->frameGfxId[last], r.lastGfx);
            EXPECT_EQ(e->frameSheetCell[last], r.lastCell);
            EXPECT_EQ(e->frameStart[last], r.lastStart);
            EXPECT_EQ(e->frameStart[0], 0);
            EXPECT_EQ(e->frameMarker[last], 1);
            EXPECT_FLOAT_EQ(e->frameScale[last], 1.0f);
        }
        if (r.random) {
            EXPECT_EQ(e->randomFrameChance, 15);
            EXPECT_EQ(e->randomFrameMinimum, 20);
        }
        if (r.autoStart) {
            EXPECT_EQ(e->autoStartChance, 200);
            EXPECT_EQ(e->autoStartDelay, 200);
        }
    }
}

TEST_F(BuiltinAnims, MagicMissilePlayerShowsItsFramesOnTime) {
    // Every frame of the animation gets its own GFX entry and sprite, so the pointer check below
    // can tell one frame from the next.
    for (int id = 195; id <= 205; ++id) {
        RegisterGfx(id, "mm", 0, GFX_SOURCE_NONE, nullptr, nullptr, 0, SPRITE_SINGLE, 0, 0, 0);
        SpriteImage pic{};
        SetGfxSprite(id, &pic);
    }
    GfxAnimPlayer p;
    InitGfxAnimPlayer(&p);
    InitGfxAnimPlayerFromAnim(ANI_ID_MAGIC_MISSILE, &p);
    EXPECT_EQ(p.frameCount, 11);
    EXPECT_EQ(p.length, 33);
    StartGfxAnimPlayer(&p, nullptr);
    for (int t = 1; t <= 33; ++t) {
        UpdateGfxAnimPlayer(&p);
        // Frame k starts at tick 3k and each update moves one tick on. Ticks 1 and 2 still show
        // 195, tick 3 shows 196 and tick 30 shows 205. At tick 33 the division gives 11, one past
        // the last frame, hence the limit of 10.
        int expected = 195 + (t / 3 < 10 ? t / 3 : 10);
        EXPECT_EQ(p.currentGfxId, expected) << "t = " << t;
        EXPECT_EQ(p.currentSprite, GetLoadedGfxSprite(expected)) << "t = " << t;
    }
    // One update past the length of 33 the player has stopped, since the entry does not loop, and
    // it keeps showing its last frame.
    UpdateGfxAnimPlayer(&p);
    EXPECT_EQ(p.running, 0);
    EXPECT_EQ(p.currentGfxId, 205);
}

TEST_F(BuiltinAnims, EntryWithoutFramesNeverShowsAnything) {
    GfxAnimPlayer p;
    InitGfxAnimPlayer(&p);
    InitGfxAnimPlayerFromAnim(FindAnimIdByName("mouse_shkra"), &p);
    // A player is left alone when its entry is unknown, so this check proves that the entry was
    // found and the empty display comes from its lack of frames.
    EXPECT_EQ(p.sourceAnimId, 149);
    StartGfxAnimPlayer(&p, nullptr);
    // The entry's length is 1, so ten updates cover both the run itself and the time after its
    // end.
    for (int u = 0; u < 10; ++u) {
        UpdateGfxAnimPlayer(&p);
        EXPECT_EQ(p.currentGfxId, 0);
        EXPECT_EQ(p.currentSprite, nullptr);
    }
}

}  // namespace
