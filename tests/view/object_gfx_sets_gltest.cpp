/*
 * Runs the fountain, floor-object and chest set loaders on pictures the tests write themselves,
 * then checks what ended up in the global set tables. A test opens a window first, because
 * textures need a graphics context, then writes its pictures, calls a loader and reads the set
 * directly or through its lookup. Archive pictures are recognised by name and loose ones by their
 * width. The checks cover which slots are filled, when a second load is skipped, and what an
 * unload or a missing frame leaves behind.
 */
#include "view/object_gfx_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "set_archive_fixture.h"
#include "support/game_harness.h"
#include "view/gfx_set_reset.h"

using namespace set_fixture;

namespace {

const char* kArchive = "env.zkd";

// The archive has two gaps on purpose: classic slot 5 lacks its second frame and full slot 9 lacks
// its own. The fountain tests depend on these slot numbers. The returned value maps a loaded
// picture back to its file name.
SetArchive WriteObjectArchive() {
    std::vector<std::string> n;
    AddNames(&n, "fc-", ClassicViewSlots);
    for (int i = 0; i < kClassicSlotCount; ++i) {
        if (i == 5) {
            n.push_back(std::string("fc-") + ClassicViewSlots[i] + "-f1.png");  // its "-f2" is missing
            continue;
        }
        n.push_back(std::string("fc-") + ClassicViewSlots[i] + "-f1.png");
        n.push_back(std::string("fc-") + ClassicViewSlots[i] + "-f2.png");
    }
    AddNames(&n, "ff-", FullViewSlots);
    // Full sets spell their frames "-frame-1" and "-frame-2", where classic sets use "-f1" and
    // "-f2".
    for (int i = 0; i < kFullSlotCount; ++i) {
        n.push_back(std::string("ff-") + FullViewSlots[i] + "-frame-1.png");
        if (i != 9) n.push_back(std::string("ff-") + FullViewSlots[i] + "-frame-2.png");
    }
    for (const char* object : {"boat", "grave", "sign"}) {
        // Side slots are written as well as centre ones, so an empty side slot in a classic set is
        // the loader's choice and not a missing file.
        for (const char* view : {"front-", "back-", "left-", "right-"}) AddNames(&n, std::string(view) + object, FloorObjectSlots);
    }
    // Names come out like "chest1-cb-0-c.png": 2 chests, 8 variants and 5 distances make 80
    // pictures.
    for (const char* chest : {"chest1", "chest2"}) {
        for (const char* v : {"cb", "cf", "ob", "of", "s1c", "s1o", "s2c", "s2o"}) {
            for (const char* d : {"0", "1", "2", "3", "4"}) n.push_back(std::string(chest) + "-" + v + "-" + d + "-c.png");
        }
    }
    return WriteSetArchive(kArchive, n);
}

int CountPictures(const std::array<SpriteImage*, kFloorObjectSlotCount>& pictures, int slot) {
    return pictures[slot] != nullptr;
}

}  // namespace

TEST(FountainSetLoader, ClassicSlotWithBothFramesGetsATwoFrameLoopNotRunning) {
    OpenTestWindow();
    WriteObjectArchive();
    FountainGfxSet& set = gFountainGfxSets[0];
    // The last two arguments are the set's code, used by the lookups below, and its classic flag.
    LoadFountainGfxSet(kArchive, "fc-", &set, 1, 1);
    const SpriteAnimPlayer* anim = GetFountainAnimation(1, 4);
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->frameCount, 2);
    EXPECT_EQ(anim->frameStart[0], 0);
    // The second frame starts at 20 and the length is 40, so both frames last 20 counts.
    EXPECT_EQ(anim->frameStart[1], 20);
    // The player points at pictures inside the set, so they are valid only while the set stays
    // where it is.
    EXPECT_EQ(anim->frameSprite[0], &set.classicFrames[4][0]);
    EXPECT_EQ(anim->frameSprite[1], &set.classicFrames[4][1]);
    EXPECT_EQ(anim->frameSheetCell[1], 0);
    EXPECT_EQ(anim->length, 40);
    EXPECT_EQ(anim->loop, 1);
    EXPECT_EQ(anim->running, 0);
    // The first frame is already current although the player is stopped, so there is a picture
    // before anything starts it.
    EXPECT_EQ(anim->currentSprite, &set.classicFrames[4][0]);

    // "-f1" without "-f2": no animation, and neither animation picture is loaded.
    EXPECT_EQ(GetFountainAnimation(1, 5)->frameCount, 0);
    // A texture id of 0 means nothing was loaded, even though the "-f1" file is in the archive.
    EXPECT_EQ(set.classicFrames[5][0].texture.id, 0u);
    EXPECT_EQ(set.classicFrames[5][1].texture.id, 0u);
    // The slot's still picture does not depend on its animation frames and is loaded all the same.
    EXPECT_NE(GetFountainSprite(1, 5)->texture.id, 0u);
    CloseWindow();
}

TEST(FountainSetLoader, FullSlotMissingAFrameHasNoFramesAndAReloadRestartsThePlayers) {
    OpenTestWindow();
    WriteObjectArchive();
    FountainGfxSet& set = gFountainGfxSets[2];
    LoadFountainGfxSet(kArchive, "ff-", &set, 3, 0);
    EXPECT_EQ(GetFountainAnimation(3, 9)->frameCount, 0);
    EXPECT_EQ(GetFountainAnimation(3, 8)->frameCount, 2);
    EXPECT_EQ(set.classicAnimations[0].frameCount, 0);

    // This pointer is used again after the reload, which works because the player lives inside the
    // global set and is reset in place.
    SpriteAnimPlayer* anim = GetFountainAnimation(3, 8);
    StartSpriteAnimPlayer(anim, nullptr);
    // At one count per update, 25 updates go past the second frame's start at 20, so a reload that
    // kept the old progress would show the wrong frame.
    for (int i = 0; i < 25; ++i) UpdateSpriteAnimPlayer(anim);
    set.code = 0;  // as the new-game set-up resets it
    LoadFountainGfxSet(kArchive, "ff-", &set, 3, 0);
    EXPECT_EQ(anim->running, 0);
    EXPECT_EQ(anim->counter, 0);
    EXPECT_EQ(anim->currentSprite, &set.fullFrames[8][0]);
    CloseWindow();
}

TEST(FloorObjectSetLoader, LoadsOncePerKindAndAgainAfterTheIdReset) {
    OpenTestWindow();
    const SetArchive a = WriteObjectArchive();
    FloorObjectGfxSet& set = gFloorObjectGfxSets[0];
    LoadFloorObjectGfxSet("boat", kArchive, &set, 1, 1);
    EXPECT_EQ(a.NameOf(set.front[0]), "front-boat-f0-c.png");

    // The set already holds kind 1, so this load does nothing, although the object name is
    // different.
    LoadFloorObjectGfxSet("sign", kArchive, &set, 1, 1);
    EXPECT_EQ(a.NameOf(set.front[0]), "front-boat-f0-c.png");

    ResetGfxSetIds();
    EXPECT_EQ(set.kind, -1);
    LoadFloorObjectGfxSet("sign", kArchive, &set, 1, 1);
    EXPECT_EQ(set.kind, 1);
    EXPECT_EQ(a.NameOf(set.front[0]), "front-sign-f0-c.png");
    CloseWindow();
}

TEST(FloorObjectSetLoader, ClassicSetsHoldOnlyTheCentreSlots) {
    OpenTestWindow();
    const SetArchive a = WriteObjectArchive();
    FloorObjectGfxSet& classic = gFloorObjectGfxSets[0];
    FloorObjectGfxSet& full = gFloorObjectGfxSets[1];
    LoadFloorObjectGfxSet("boat", kArchive, &classic, 1, 1);
    LoadFloorObjectGfxSet("grave", kArchive, &full, 5, 0);
    for (int slot = 0; slot < kFloorObjectSlotCount; ++slot) {
        // These are the centre slots: slot 3 is "f1-c" and slot 14 is "f4-c", while slot 11 is the
        // side slot "f3-l2" and stays null in a classic set.
        const bool centre = slot == 0 || slot == 3 || slot == 6 || slot == 9 || slot == 14;
        for (const auto* view : {&classic.front, &classic.back, &classic.left, &classic.right}) {
            EXPECT_EQ(CountPictures(*view, slot), centre ? 1 : 0) << slot;
        }
        for (const auto* view : {&full.front, &full.back, &full.left, &full.right}) EXPECT_EQ(CountPictures(*view, slot), 1) << slot;
    }
    EXPECT_EQ(a.NameOf(full.left[11]), "left-grave-f3-l2.png");
    EXPECT_EQ(FindFloorObjectGfxSet(5), &full);

    // The id is copied now because the unload clears the pointer it is read through.
    const unsigned frontId = full.front[0]->texture.id;
    UnloadFloorObjectGfxSet(&full);
    for (const auto* view : {&full.front, &full.back, &full.left, &full.right}) {
        for (const SpriteImage* p : *view) EXPECT_EQ(p, nullptr);
    }
    // Null pointers alone would not show that the texture itself was freed, so its old id is
    // checked too.
    EXPECT_FALSE(IsLiveTexture(frontId));
    CloseWindow();
}

TEST(ChestSetLoader, LoadsOnlyTheCentreChestSlotsOncePerId) {
    OpenTestWindow();
    const SetArchive a = WriteObjectArchive();
    ChestGfxSet& set = gChestGfxSets[0];
    LoadChestGfxSet("chest1", kArchive, &set, 1);
    for (int variant = 0; variant < kChestVariantCount; ++variant) {
        for (int slot = 0; slot < kChestSlotCount; ++slot) {
            // Chest slots are numbered differently from floor-object slots: distance 2 is slot 4
            // and distance 3 is slot 7.
            const bool centre = slot == 0 || slot == 1 || slot == 4 || slot == 7 || slot == 12;
            EXPECT_EQ(set.pictures[variant][slot] != nullptr, centre) << variant << " " << slot;
        }
    }
    // Id 1 is already in this set, so "chest2" is ignored here; the next call loads it into
    // another set under id 3.
    LoadChestGfxSet("chest2", kArchive, &set, 1);
    EXPECT_EQ(a.NameOf(set.pictures[CHEST_CLOSED_BACK][0]), "chest1-cb-0-c.png");
    LoadChestGfxSet("chest2", kArchive, &gChestGfxSets[2], 3);
    EXPECT_EQ(FindChestGfxSet(3), &gChestGfxSets[2]);
    EXPECT_EQ(a.NameOf(FindChestGfxSet(3)->pictures[CHEST_OPEN_FRONT][7]), "chest2-of-3-c.png");
    CloseWindow();
}

TEST(ObjectSetLoaders, FromFolderReadLooseCentreSlotPictures) {
    OpenTestWindow();
    UseWorkingFolderAsArchiveBase();
    // The number is the picture's width, different for each file, so the checks below can tell
    // which one was read. In a folder the view is a subfolder, not a name prefix as in the
    // archive.
    WriteLoosePicture("objects/front/boat-f1-c.png", 50);
    WriteLoosePicture("objects/right/boat-f4-c.png", 51);
    WriteLoosePicture("objects/front/boat-f1-l1.png", 52);  // not a centre slot: never read
    WriteLoosePicture("chest9-s2o-2-c.png", 53);

    FloorObjectGfxSet& object = gFloorObjectGfxSets[0];
    LoadFloorObjectGfxSetFromFolder("objects", "boat", &object, 1);
    EXPECT_EQ(object.kind, 1);
    // The pointer must be asserted first, since the next line reads through it and a missing
    // picture leaves null.
    ASSERT_NE(object.front[3], nullptr);
    EXPECT_EQ(object.front[3]->texture.width, 50);
    ASSERT_NE(object.right[14], nullptr);
    EXPECT_EQ(object.right[14]->texture.width, 51);
    EXPECT_EQ(object.front[4], nullptr);
    EXPECT_EQ(object.back[3], nullptr);

    ChestGfxSet& chest = gChestGfxSets[0];
    LoadChestGfxSetFromFolder("chest9", &chest, 4);
    EXPECT_EQ(chest.id, 4);
    ASSERT_NE(chest.pictures[CHEST_OPEN_SIDE2][4], nullptr);
    EXPECT_EQ(chest.pictures[CHEST_OPEN_SIDE2][4]->texture.width, 53);
    EXPECT_EQ(chest.pictures[CHEST_CLOSED_BACK][0], nullptr);
    CloseWindow();
}
