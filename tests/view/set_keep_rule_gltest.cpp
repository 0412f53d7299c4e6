// Filling a set again from the same archive, prefix and layout keeps its pictures; filling it from anything
// else releases them first, so that no texture of the old pictures stays loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "set_archive_fixture.h"
#include "support/game_harness.h"
#include "view/environment_sets.h"
#include "view/floor_pictures.h"
#include "view/gfx_set_reset.h"
#include "view/object_gfx_sets.h"
#include "view/wall_sets.h"
#include "view/world_gfx_sets.h"

using namespace set_fixture;

namespace {

// A relative path, so the archive is written to and read from the working folder.
const char* kArchive = "keep.zkd";

// Every picture of the "a" sets, and a single picture of each "b" set.
std::vector<std::string> KeepRuleEntries() {
    // The "a" entries must give each set more than ten textures and the "b" entries exactly one,
    // since the test checks both numbers. For example, "wa_" fills 14 classic wall slots and "wb_"
    // only front1-c.
    std::vector<std::string> n;
    AddNames(&n, "wa_", ClassicViewSlots);
    n.push_back("wb_front1-c.png");
    AddNames(&n, "fa-", ClassicViewSlots);
    AddNames(&n, "fa-", ClassicViewSlots, "-f1.png");
    AddNames(&n, "fa-", ClassicViewSlots, "-f2.png");
    // Only a still is written for this prefix, without -f1 or -f2 frames, so a load from it leaves
    // the fountain with one texture in all.
    n.push_back("fb-front1-c.png");
    for (int f = 0; f < 4; ++f) AddNames(&n, "pa-", ClassicViewSlots, "-" + std::to_string(f) + ".png");
    n.push_back("pb-front1-c-0.png");
    for (const char* view : {"front-", "back-", "left-", "right-"}) AddNames(&n, std::string(view) + "oa", FloorObjectSlots);
    n.push_back("front-ob-f0-c.png");
    for (const char* v : {"cb", "cf", "ob", "of", "s1c", "s1o", "s2c", "s2o"}) {
        for (const char* d : {"0", "1", "2", "3", "4"}) n.push_back(std::string("ca-") + v + "-" + d + "-c.png");
    }
    // The first "cb" is the set's name and the second the variant code, so this is digit 0 of that
    // variant in the set "cb".
    n.push_back("cb-cb-0-c.png");
    AddNames(&n, "la-on-", ClassicViewSlots);
    AddNames(&n, "la-off-", ClassicViewSlots);
    n.push_back("lb-on-front1-c.png");
    for (const char* s : {"ceiling", "horizon", "floor"}) n.push_back(std::string("ea-") + s + ".png");
    // Two skies and eleven clouds for each of four phases make 52 pictures; with ceiling, horizon
    // and floor the set has 55.
    for (const char* phase : {"", "dawn-", "dusk-", "night-"}) {
        const std::string p = std::string("ea-") + phase;
        n.push_back(p + "sky.png");
        n.push_back(p + "sky3d.png");
        for (int k = 1; k <= 11; ++k) n.push_back(p + "cloud" + std::to_string(k) + ".png");
    }
    n.push_back("eb-floor.png");
    AddNames(&n, "wta-w0", FloorPositions);
    AddNames(&n, "wta-w1", FloorPositions);
    n.push_back("wtb-w0-0-c.png");
    AddNames(&n, "ga-floor", FloorPositions);
    n.push_back("gb-floor-0-c.png");
    return n;
}

using Ids = std::vector<unsigned>;

// Texture id 0 means no texture. Skipping it makes the length of the list the number of loaded
// pictures.
void Add(Ids* ids, const SpriteImage& p) {
    if (p.texture.id != 0) ids->push_back(p.texture.id);
}
// Some sets hold pointers to pictures instead of the pictures themselves; a null pointer is an
// empty slot and adds nothing.
void Add(Ids* ids, const SpriteImage* p) {
    if (p) Add(ids, *p);
}
// Overload resolution picks the matching Add for each element, so the same loop serves arrays of
// pictures and arrays of pointers.
template <typename Range>
void AddAll(Ids* ids, const Range& pictures) {
    for (const auto& p : pictures) Add(ids, p);
}

// The test calls these in the order loadFirst, loadSame, loadOther and takes textureIds after each
// one. The lambdas capture nothing, so they convert to plain function pointers and work on the
// global sets.
struct Case {
    const char* what;
    void (*loadFirst)();
    void (*loadSame)();  // what a later new game does
    void (*loadOther)();
    Ids (*textureIds)();
};

// The loads of a case fill the same set, so the second and third meet the pictures of the one
// before. The chest's loadOther changes the code from 1 to 3 as well as the name.
const Case kCases[] = {
    {"wall set", [] { LoadWallSet(kArchive, "wa_", &gWallSets[0], 1, 1); },
     [] { LoadWallSet(kArchive, "wa_", &gWallSets[0], 1, 1); }, [] { LoadWallSet(kArchive, "wb_", &gWallSets[0], 1, 1); },
     [] {
         // Both layouts are collected, so a picture left behind in the array that a classic load
         // does not fill would be counted too.
         Ids ids;
         AddAll(&ids, gWallSets[0].classicPictures);
         AddAll(&ids, gWallSets[0].fullPictures);
         return ids;
     }},
    {"fountain set", [] { LoadFountainGfxSet(kArchive, "fa-", &gFountainGfxSets[0], 1, 1); },
     [] {
         // Clearing the code first shows that keeping the pictures must not depend on it: the set
         // has to recognise its archive, prefix and layout with code 0.
         gFountainGfxSets[0].code = 0;
         LoadFountainGfxSet(kArchive, "fa-", &gFountainGfxSets[0], 1, 1);
     },
     [] { LoadFountainGfxSet(kArchive, "fb-", &gFountainGfxSets[0], 1, 1); },
     [] {
         Ids ids;
         const FountainGfxSet& s = gFountainGfxSets[0];
         AddAll(&ids, s.classicStills);
         AddAll(&ids, s.fullStills);
         // The outer index is the slot and the inner one the frame, so each slot's frames are
         // added in turn.
         for (const auto& frames : s.classicFrames) AddAll(&ids, frames);
         for (const auto& frames : s.fullFrames) AddAll(&ids, frames);
         return ids;
     }},
    {"portcullis set", [] { LoadPortcullisGfxSet(kArchive, "pa-", &gPortcullisGfxSets[0], 1, 1); },
     [] { LoadPortcullisGfxSet(kArchive, "pa-", &gPortcullisGfxSets[0], 1, 1); },
     [] { LoadPortcullisGfxSet(kArchive, "pb-", &gPortcullisGfxSets[0], 1, 1); },
     [] {
         Ids ids;
         for (const auto& frames : gPortcullisGfxSets[0].classicFrames) AddAll(&ids, frames);
         return ids;
     }},
    {"floor-object set", [] { LoadFloorObjectGfxSet("oa", kArchive, &gFloorObjectGfxSets[0], 1, 0); },
     [] {
         // The ids are reset before the same load, so the pictures have to survive the reset as
         // well.
         ResetGfxSetIds();
         LoadFloorObjectGfxSet("oa", kArchive, &gFloorObjectGfxSets[0], 1, 0);
     },
     [] {
         // The reset comes before this load too, and the old pictures must still be released
         // although the ids were cleared in between.
         ResetGfxSetIds();
         LoadFloorObjectGfxSet("ob", kArchive, &gFloorObjectGfxSets[0], 1, 0);
     },
     [] {
         Ids ids;
         const FloorObjectGfxSet& s = gFloorObjectGfxSets[0];
         // The loop goes over pointers to the four views so that their arrays are not copied.
         for (const auto* view : {&s.front, &s.back, &s.left, &s.right}) AddAll(&ids, *view);
         return ids;
     }},
    {"chest set", [] { LoadChestGfxSet("ca", kArchive, &gChestGfxSets[0], 1); },
     [] { LoadChestGfxSet("ca", kArchive, &gChestGfxSets[0], 1); },
     [] { LoadChestGfxSet("cb", kArchive, &gChestGfxSets[0], 3); },
     [] {
         Ids ids;
         for (const auto& variant : gChestGfxSets[0].pictures) AddAll(&ids, variant);
         return ids;
     }},
    {"lever set", [] { LoadLeverGfxSet(kArchive, "la", &gLeverGfxSets[0], 1); },
     [] { LoadLeverGfxSet(kArchive, "la", &gLeverGfxSets[0], 1); },
     [] { LoadLeverGfxSet(kArchive, "lb", &gLeverGfxSets[0], 1); },
     [] {
         Ids ids;
         AddAll(&ids, gLeverGfxSets[0].onPictures);
         AddAll(&ids, gLeverGfxSets[0].offPictures);
         return ids;
     }},
    {"environment set", [] { LoadEnvironmentSet(kArchive, "ea", 1); },
     [] {
         ResetGfxSetIds();
         LoadEnvironmentSet(kArchive, "ea", 1);
     },
     [] {
         ResetGfxSetIds();
         LoadEnvironmentSet(kArchive, "eb", 1);
     },
     [] {
         Ids ids;
         // LoadEnvironmentSet is given no set to fill, so this case relies on each load landing in
         // the first element once the ids are reset.
         const EnvironmentSet& s = gEnvironmentSets[0];
         for (const SpriteImage* p : {s.ceiling, s.horizon, s.floor}) Add(&ids, p);
         AddAll(&ids, s.sky);
         AddAll(&ids, s.sky3d);
         for (const auto& row : s.clouds) AddAll(&ids, row);
         return ids;
     }},
    {"water frames", [] { LoadWaterFrames("wta", kArchive); }, [] { LoadWaterFrames("wta", kArchive); },
     [] { LoadWaterFrames("wtb", kArchive); },
     [] {
         Ids ids;
         for (const auto& frame : gWaterFrames) AddAll(&ids, frame);
         return ids;
     }},
    {"floor-overlay set", [] { LoadFloorOverlaySet("ga", kArchive, &gFloorOverlaySetsA[0], 1); },
     [] {
         // The overlay codes have a reset of their own, separate from ResetGfxSetIds.
         ResetFloorOverlayCodes();
         LoadFloorOverlaySet("ga", kArchive, &gFloorOverlaySetsA[0], 1);
     },
     [] { LoadFloorOverlaySet("gb", kArchive, &gFloorOverlaySetsA[0], 1); },
     [] {
         Ids ids;
         AddAll(&ids, gFloorOverlaySetsA[0].pictures);
         return ids;
     }},
};

}  // namespace

TEST(SetKeepRule, SameSourceKeepsEveryTextureAndAnotherLeavesNoOldTextureLoaded) {
    OpenTestWindow();
    WriteSetArchive(kArchive, KeepRuleEntries());
    for (const Case& c : kCases) {
        c.loadFirst();
        // A copy of the ids, taken by value, so it outlives the release of the pictures it lists.
        const Ids first = c.textureIds();
        // Without this check a failed load would give an empty list, and the comparisons below
        // would pass without testing anything. The smallest count worked out from the entries is
        // the wall set's 14.
        ASSERT_GT(first.size(), 10u) << c.what;

        c.loadSame();
        // The lists are compared in slot order, so the same textures in other slots would fail as
        // well.
        EXPECT_EQ(c.textureIds(), first) << c.what;

        c.loadOther();
        const Ids other = c.textureIds();
        // Exactly one texture must remain: the slots for which the new source has no entry have to
        // be emptied, not left with their old pictures.
        EXPECT_EQ(other.size(), 1u) << c.what;
        for (unsigned id : first) {
            // OpenGL may hand a deleted texture's id out again, so an old id that the new picture
            // now uses does not count as a leftover.
            const bool heldAgain = std::find(other.begin(), other.end(), id) != other.end();
            EXPECT_TRUE(heldAgain || !IsLiveTexture(id)) << c.what << ": texture " << id << " still loaded";
        }
    }
    CloseWindow();
}
