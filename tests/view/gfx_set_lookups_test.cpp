// Lookups of the view's graphics sets: matching rules, first match wins, and the new-game id reset.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "view/environment_sets.h"
#include "view/gfx_set_reset.h"
#include "view/object_gfx_sets.h"
#include "view/wall_sets.h"
#include "view/world_gfx_sets.h"
#include "world/levers_fountains.h"

namespace {

// The cases use just the addresses of these pictures: they are stored in lever and overlay sets,
// and the pointer that comes back shows which entry answered. No picture is loaded.
SpriteImage gOnPicture, gOffPicture, gOtherPicture;

// The lookups read global tables and take the first match, so an entry left by one case could win
// over the entry the next case sets up. Putting the tables back to their initial values leaves a
// case with just what its own arrange step writes.
void ResetTables() {
    gWallSets = {};
    gEnvironmentSets = {};
    gFountainGfxSets = {};
    gFloorObjectGfxSets = {};
    gChestGfxSets = {};
    gPortcullisGfxSets = {};
    gPortalGfxSets = {};
    gLeverGfxSets = {};
    gDoorKinds = {};
    gFloorOverlaySetsA = {};
    gFloorOverlaySetsB = {};
    gLevers.fill(LeverRecord{});
}

// The results are functions, not values, because the tables must be filled by arrange before a
// lookup runs. Returning const void* lets wall sets, portal sets, sprites and other types share
// one table, and the comparison is then of addresses. The lambdas capture nothing, which is what
// lets them convert to plain function pointers.
struct Case {
    const char* what;
    void (*arrange)();
    const void* (*actual)();
    const void* (*expected)();
};

// The rows pin down how wide each comparison is. Wall, fountain and portcullis codes match on the
// low 8 bits, so 257 (256 + 1) finds code 1. Portal codes, floor-object kinds and chest ids
// compare the whole number, so 257 finds nothing there.
const Case kCases[] = {
    {"wall code 257 finds code 1",
     [] {
         // Set 0 holds a different code, so the search has to pass over it and go on to set 3.
         gWallSets[0].code = 2;
         gWallSets[3].code = 1;
     },
     []() -> const void* { return FindWallSet(257); }, []() -> const void* { return &gWallSets[3]; }},
    {"of two equal wall codes the earlier wins",
     [] {
         // The higher index is written first, so the result shows that table order decides and not
         // the order of writing.
         gWallSets[5].code = 9;
         gWallSets[2].code = 9;
     },
     []() -> const void* { return FindWallSet(9); }, []() -> const void* { return &gWallSets[2]; }},
    {"wall code 0 gives the first unused set",
     [] {
         // A reset set has code 0, so a search for 0 does not fail: it passes sets 0 and 1, which
         // are taken, and stops at index 2.
         gWallSets[0].code = 4;
         gWallSets[1].code = 5;
     },
     []() -> const void* { return FindWallSet(0); }, []() -> const void* { return &gWallSets[2]; }},
    {"a classic wall set answers slot 13 from its side4-l3 picture",
     [] {
         gWallSets[0].code = 1;
         gWallSets[0].classic = 1;
     },
     []() -> const void* { return GetWallSprite(1, 13); },
     []() -> const void* { return &gWallSets[0].classicPictures[13]; }},
    {"a wall flag of 2 reads the full array",
     [] {
         // The flag is not a plain true or false: 2 is not zero, yet it selects the full pictures,
         // where 1 selects the classic ones.
         gWallSets[0].code = 1;
         gWallSets[0].classic = 2;
     },
     []() -> const void* { return GetWallSprite(1, 13); }, []() -> const void* { return &gWallSets[0].fullPictures[13]; }},
    {"a classic wall set has no slot 14",
     [] {
         // Slot 13 is the last classic slot, so 14 is the first index that must be refused instead
         // of read past the end of the array.
         gWallSets[0].code = 1;
         gWallSets[0].classic = 1;
     },
     []() -> const void* { return GetWallSprite(1, 14); }, []() -> const void* { return nullptr; }},
    {"an unknown wall code gives none", [] {
         // With 7 in the whole table, a search for 3 runs to the end, and the sprite getter must
         // turn the missing set into null before it reads a picture.
         for (WallSet& w : gWallSets) w.code = 7;
     },
     []() -> const void* { return GetWallSprite(3, 0); }, []() -> const void* { return nullptr; }},
    {"portal 257 finds nothing even with a code-1 set", [] { gPortalGfxSets[0].code = 1; },
     []() -> const void* { return FindPortalGfxSet(257); }, []() -> const void* { return nullptr; }},
    {"portal 255 finds nothing without a set of 255", [] { gPortalGfxSets[0].code = 1; },
     []() -> const void* { return FindPortalGfxSet(255); }, []() -> const void* { return nullptr; }},
    {"portal 255 finds the set that has it", [] { gPortalGfxSets[4].code = 255; },
     []() -> const void* { return FindPortalGfxSet(255); }, []() -> const void* { return &gPortalGfxSets[4]; }},
    {"door kind -1 after the id reset is the first kind",
     [] {
         // The reset replaces id 1 in the first kind with -1, so a search for -1 stops there at
         // once and does not return null.
         gDoorKinds[0].id = 1;
         gDoorKinds[1].id = 2;
         ResetGfxSetIds();
     },
     []() -> const void* { return FindDoorKindById(-1); }, []() -> const void* { return &gDoorKinds[0]; }},
    {"fountain code 257 finds code 1", [] { gFountainGfxSets[2].code = 1; },
     []() -> const void* { return FindFountainGfxSet(257); }, []() -> const void* { return &gFountainGfxSets[2]; }},
    {"floor-object kinds compare all 32 bits", [] { gFloorObjectGfxSets[0].kind = 1; },
     []() -> const void* { return FindFloorObjectGfxSet(257); }, []() -> const void* { return nullptr; }},
    {"chest ids compare all 32 bits", [] { gChestGfxSets[0].id = 1; },
     []() -> const void* { return FindChestGfxSet(257); }, []() -> const void* { return nullptr; }},
    {"portcullis with an unknown code gives none", [] {
         for (PortcullisGfxSet& p : gPortcullisGfxSets) p.code = 1;
     },
     []() -> const void* { return GetPortcullisSprite(2, 1, 0); }, []() -> const void* { return nullptr; }},
    {"portcullis frame 7 (from a saved game) gives none",
     [] {
         // Frames run from 0 to 3. The set and slot 1 are both valid here, so the frame check
         // alone has to give null.
         gPortcullisGfxSets[0].code = 1;
         gPortcullisGfxSets[0].classic = 1;
     },
     []() -> const void* { return GetPortcullisSprite(1, 1, 7); }, []() -> const void* { return nullptr; }},
    {"portcullis frame 3 is the last",
     [] {
         // Asking for code 257 also covers the 8-bit match for portcullises, since its low byte is
         // 1.
         gPortcullisGfxSets[0].code = 1;
         gPortcullisGfxSets[0].classic = 1;
     },
     []() -> const void* { return GetPortcullisSprite(257, 1, 3); },
     []() -> const void* { return &gPortcullisGfxSets[0].classicFrames[1][3]; }},
    {"portcullis slot outside the classic array gives none",
     [] {
         // The slot limit depends on the classic flag: 20 is too high here, while the next case
         // reads slot 37 from a set whose flag is left at 0.
         gPortcullisGfxSets[0].code = 1;
         gPortcullisGfxSets[0].classic = 1;
     },
     []() -> const void* { return GetPortcullisSprite(1, 20, 0); }, []() -> const void* { return nullptr; }},
    {"full portcullis slot 37",
     [] { gPortcullisGfxSets[0].code = 1; },
     []() -> const void* { return GetPortcullisSprite(1, 37, 2); },
     []() -> const void* { return &gPortcullisGfxSets[0].fullFrames[37][2]; }},
    {"a lever that is on shows its on picture",
     [] {
         gLeverGfxSets[0].code = 1;
         gLeverGfxSets[0].onPictures[4] = &gOnPicture;
         gLeverGfxSets[0].offPictures[4] = &gOffPicture;
         // The record holds lever id 3, set code 1 and state 1. The getter goes from the id to the
         // record, from its code to the set, and then lets the state choose between the on and off
         // pictures at position 4.
         gLevers[0] = LeverRecord{3, 1, 1};
     },
     []() -> const void* { return GetLeverSprite(3, 4); }, []() -> const void* { return &gOnPicture; }},
    {"a lever id without a record gives none",
     [] {
         gLeverGfxSets[0].code = 1;
         // Set code 1 exists, but no record has id 4, so the lookup fails before it gets to the
         // sets.
         gLevers[0] = LeverRecord{3, 1, 1};
     },
     []() -> const void* { return GetLeverSprite(4, 4); }, []() -> const void* { return nullptr; }},
    {"a lever whose set code no set has gives none",
     [] {
         gLeverGfxSets[0].code = 1;
         // Here the record is found and the second step fails: its code 2 matches no set.
         gLevers[0] = LeverRecord{3, 2, 1};
     },
     []() -> const void* { return FindLeverGfxSetForLever(3); }, []() -> const void* { return nullptr; }},
    {"a later record with the lever's id and a known set code is found",
     [] {
         gLeverGfxSets[0].code = 1;
         gLeverGfxSets[1].code = 2;
         gLeverGfxSets[1].offPictures[0] = &gOtherPicture;
         // The first record for lever 3 names code 7, which no set has. The search must go on to
         // record 5, whose code 2 leads to set 1 and whose state 0 picks the off picture. Stopping
         // at the first matching id would give null.
         gLevers[0] = LeverRecord{3, 7, 1};
         gLevers[5] = LeverRecord{3, 2, 0};
     },
     []() -> const void* { return GetLeverSprite(3, 0); }, []() -> const void* { return &gOtherPicture; }},
    {"of two family-A overlay sets with one code the earlier wins",
     [] {
         gFloorOverlaySetsA[1].code = 4;
         // The two sets hold different pictures at position 18, so the pointer tells which of them
         // answered.
         gFloorOverlaySetsA[1].pictures[18] = &gOnPicture;
         gFloorOverlaySetsA[3].code = 4;
         gFloorOverlaySetsA[3].pictures[18] = &gOffPicture;
     },
     []() -> const void* { return GetFloorOverlaySprite(4, 18); }, []() -> const void* { return &gOnPicture; }},
    {"family B is looked up apart from family A",
     [] {
         // Both families use the same index, code and position, so only the picture can show that
         // the wrong table was searched.
         gFloorOverlaySetsA[0].code = 4;
         gFloorOverlaySetsA[0].pictures[2] = &gOnPicture;
         gFloorOverlaySetsB[0].code = 4;
         gFloorOverlaySetsB[0].pictures[2] = &gOffPicture;
     },
     []() -> const void* { return GetSecondOverlaySprite(4, 2); }, []() -> const void* { return &gOffPicture; }},
    {"an overlay position past 24 gives none",
     [] {
         gFloorOverlaySetsA[0].code = 4;
         gFloorOverlaySetsA[0].pictures[0] = &gOnPicture;
     },
     []() -> const void* { return GetFloorOverlaySprite(4, 25); }, []() -> const void* { return nullptr; }},
    {"the id reset frees every environment set",
     [] {
         gEnvironmentSets[0].id = 1;
         gEnvironmentSets[1].id = 2;
         ResetGfxSetIds();
     },
     []() -> const void* { return FindEnvironmentSet(1); }, []() -> const void* { return nullptr; }},
    {"the id reset gives every floor-object set kind -1",
     [] {
         // The free value for floor-object kinds is -1, so after the reset the first set answers a
         // search for -1.
         gFloorObjectGfxSets[0].kind = 1;
         ResetGfxSetIds();
     },
     []() -> const void* { return FindFloorObjectGfxSet(-1); }, []() -> const void* { return &gFloorObjectGfxSets[0]; }},
};

}  // namespace

TEST(GfxSetLookups, MatchRulesAndFirstMatch) {
    // A failed EXPECT_EQ does not end the loop, so the remaining rows still run, and the row's
    // text says which one failed. The reset after the loop keeps the last row's entries from
    // reaching later tests.
    for (const Case& c : kCases) {
        ResetTables();
        c.arrange();
        EXPECT_EQ(c.actual(), c.expected()) << c.what;
    }
    ResetTables();
}

// The getter must read the lever's state on each call. If it kept the picture from the first call,
// the second check would still see the on picture.
TEST(GfxSetLookups, LeverPictureFollowsTheRecordStateOnTheNextCall) {
    ResetTables();
    gLeverGfxSets[0].code = 1;
    gLeverGfxSets[0].onPictures[2] = &gOnPicture;
    gLeverGfxSets[0].offPictures[2] = &gOffPicture;
    gLevers[0] = LeverRecord{9, 1, 1};
    EXPECT_EQ(GetLeverSprite(9, 2), &gOnPicture);
    // Nothing but the state changes, so the set and position stay the same and only the choice
    // between the two arrays differs.
    gLevers[0].state = 0;
    EXPECT_EQ(GetLeverSprite(9, 2), &gOffPicture);
    ResetTables();
}

// Start values come from the records' own initialisers, so start-up needs no call into the view.
TEST(GfxSetLookups, RecordsStartWithNoModelAndTheirPlacementDefaults) {
    // Exact float comparison works here because the fields hold the initialiser's constant with no
    // arithmetic in between.
    auto same = [](Vector3 v, float x, float y, float z) { return v.x == x && v.y == y && v.z == z; };
    // The records are fresh locals, not table entries, so what other tests wrote to the globals
    // cannot affect these checks.
    const WallSet wall{};
    EXPECT_TRUE(wall.model == nullptr && same(wall.modelOffset, 0, 0, 0) && same(wall.modelScale, 1.02f, 1.02f, 1.02f));
    EXPECT_EQ(wall.grounded, 0);
    const EnvironmentSet env{};
    EXPECT_TRUE(env.floorModel == nullptr && env.ceilingModel == nullptr);
    // Floor and ceiling scales start at exactly 1, unlike the 1.02 of walls and placed objects.
    EXPECT_TRUE(same(env.floorScale, 1, 1, 1) && same(env.ceilingScale, 1, 1, 1));
    EXPECT_TRUE(same(env.floorOffset, 0, 0, 0) && same(env.ceilingOffset, 0, 0, 0));
    // ColorToInt packs the four channels into one integer, so a single comparison covers alpha as
    // well.
    EXPECT_EQ(ColorToInt(env.floorTint), ColorToInt(WHITE));
    EXPECT_EQ(ColorToInt(env.ceilingTint), ColorToInt(WHITE));
    // BLACK is opaque, with alpha 255, so a sky colour that was merely zeroed would fail this
    // check.
    for (Color c : env.skyColours) EXPECT_EQ(ColorToInt(c), ColorToInt(BLACK));
    const FountainGfxSet fountain{};
    EXPECT_TRUE(fountain.model == nullptr && same(fountain.modelScale, 1.02f, 1.02f, 1.02f));
    const FloorObjectGfxSet object{};
    EXPECT_TRUE(object.model == nullptr && same(object.modelScale, 1.02f, 1.02f, 1.02f));
    const ChestGfxSet chest{};
    EXPECT_TRUE(chest.closedModel == nullptr && chest.openModel == nullptr && same(chest.modelScale, 1.02f, 1.02f, 1.02f));
    const PortcullisGfxSet portcullis{};
    EXPECT_TRUE(portcullis.models[3] == nullptr && same(portcullis.modelScale, 1.02f, 1.02f, 1.02f));
    const PortalGfxSet portal{};
    EXPECT_TRUE(portal.model == nullptr && same(portal.modelScale, 1.02f, 1.02f, 1.02f));
    const LeverGfxSet lever{};
    EXPECT_TRUE(lever.upModel == nullptr && lever.downModel == nullptr && same(lever.modelScale, 1.02f, 1.02f, 1.02f));
    const DoorKind door{};
    EXPECT_TRUE(door.model == nullptr && same(door.modelScale, 1.02f, 1.02f, 1.02f) && door.grounded == 0);
    const FloorOverlaySet overlay{};
    EXPECT_TRUE(overlay.model == nullptr && same(overlay.modelScale, 1.0f, 1.0f, 1.0f));
}
