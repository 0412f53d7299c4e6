// Which archive entry each set loader puts into which slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "set_archive_fixture.h"
#include "support/game_harness.h"
#include "view/environment_sets.h"
#include "view/floor_pictures.h"
#include "view/object_gfx_sets.h"
#include "view/wall_sets.h"
#include "view/world_gfx_sets.h"

using namespace set_fixture;

namespace {

// A name's position in this list fixes its picture's width, and NameOf on the written archive
// turns that width back into the name. The order is therefore free, and a name may occur twice:
// l1-dungn2-D2_front1-c.png is added by both of the first two calls, at widths 2 and 17, and
// either copy reads back as the same text.
std::vector<std::string> AllSetEntries() {
    std::vector<std::string> n;
    AddNames(&n, "l1-dungn2-D2_", ClassicViewSlots);
    AddNames(&n, "l1-dungn2-D2_", FullViewSlots);  // present, but a classic set loads only its 14
    AddNames(&n, "l1-shkr-W1_", FullViewSlots);
    AddNames(&n, "fountain1-", ClassicViewSlots);
    // Frame numbers in the names start at 1 while the frame arrays start at 0, so the -f1 picture
    // of slot 4 is expected in classicFrames[4][0] and the -f2 picture in classicFrames[4][1].
    AddNames(&n, "fountain1-", ClassicViewSlots, "-f1.png");
    AddNames(&n, "fountain1-", ClassicViewSlots, "-f2.png");
    AddNames(&n, "fountain2-", FullViewSlots);
    // The full layout spells its frame suffix differently from the classic one, so a loader that
    // used one spelling for both would leave these slots empty.
    AddNames(&n, "fountain2-", FullViewSlots, "-frame-1.png");
    AddNames(&n, "fountain2-", FullViewSlots, "-frame-2.png");
    // The entries of FloorObjectSlots bring their own leading dash, so none is added after the
    // object's name: "front-" + "boat" + "-f1-c" gives front-boat-f1-c.png.
    for (const char* view : {"front-", "back-", "left-", "right-"}) AddNames(&n, std::string(view) + "boat", FloorObjectSlots);
    // Eight variant codes with five digits each make 40 chest entries, with "-c" as the one
    // column. The digit is not the slot index: the cases below expect digits 0, 1, 2, 3 and 4 in
    // slots 0, 1, 4, 7 and 12.
    for (const char* v : {"cb", "cf", "ob", "of", "s1c", "s1o", "s2c", "s2o"}) {
        for (const char* d : {"0", "1", "2", "3", "4"}) n.push_back(std::string("chest1-") + v + "-" + d + "-c.png");
    }
    // The frame number comes after the slot name and starts at 0 here, unlike the fountain frames:
    // slot 1, frame 2 is portcullis1-front1-c-2.png.
    for (int f = 0; f < 4; ++f) AddNames(&n, "portcullis1-", ClassicViewSlots, "-" + std::to_string(f) + ".png");
    AddNames(&n, "lever1-on-", ClassicViewSlots);
    AddNames(&n, "lever1-off-", ClassicViewSlots);
    for (const char* s : {"ceiling", "horizon", "floor"}) n.push_back(std::string("lvl1-") + s + ".png");
    // The empty phase stands for day, whose names carry no phase word. This order is not that of
    // the loaded arrays: the cases expect dawn at index 1, night at 2 and dusk at 3.
    for (const char* phase : {"", "dawn-", "dusk-", "night-"}) {
        const std::string p = std::string("lvl1-") + phase;
        n.push_back(p + "sky.png");
        n.push_back(p + "sky3d.png");
        // Only eleven clouds are written for a phase, which lets the "twelfth cloud" case check
        // that clouds[0][11] stays empty.
        for (int k = 1; k <= 11; ++k) n.push_back(p + "cloud" + std::to_string(k) + ".png");
    }
    // The digit after "w" is the frame, the first index of gWaterFrames; the position name follows
    // with its own dash, as in water1-w1-0-c.png for frame 1, position 24.
    AddNames(&n, "water1-w0", FloorPositions);
    AddNames(&n, "water1-w1", FloorPositions);
    AddNames(&n, "grass1-floor", FloorPositions);
    return n;
}

// The picture is fetched through a function because the table is built before any set is loaded;
// the test calls it once all loaders have run.
struct Case {
    const char* what;
    // A lambda converts to this pointer type only if it returns exactly const SpriteImage*, which
    // is why the cases that read a non-const field cast it first.
    const SpriteImage* (*picture)();
    const char* entry;  // "" when the slot holds nothing
};

// The cases with an empty entry matter as much as the others. The full array of a classic wall set
// must stay empty although the archive holds full-layout names under that prefix, and slot 1 of a
// classic floor object must stay empty too.
const Case kCases[] = {
    {"classic wall slot 1", [] { return GetWallSprite(1, 1); }, "l1-dungn2-D2_front1-c.png"},
    {"classic wall slot 13", [] { return GetWallSprite(1, 13); }, "l1-dungn2-D2_side4-l3.png"},
    {"classic wall, full array", [] { return static_cast<const SpriteImage*>(&gWallSets[0].fullPictures[2]); }, ""},
    {"full wall slot 16", [] { return GetWallSprite(6, 16); }, "l1-shkr-W1_front3-l2.png"},
    {"classic fountain still 4", [] { return GetFountainSprite(1, 4); }, "fountain1-side2-l1.png"},
    {"classic fountain frame 1 of slot 4",
     [] { return static_cast<const SpriteImage*>(&gFountainGfxSets[0].classicFrames[4][0]); },
     "fountain1-side2-l1-f1.png"},
    {"classic fountain frame 2 of slot 4",
     [] { return static_cast<const SpriteImage*>(&gFountainGfxSets[0].classicFrames[4][1]); },
     "fountain1-side2-l1-f2.png"},
    {"classic fountain animation of slot 4", [] { return GetFountainAnimation(1, 4)->currentSprite; },
     "fountain1-side2-l1-f1.png"},
    {"full fountain frame 1 of slot 2",
     [] { return static_cast<const SpriteImage*>(&gFountainGfxSets[1].fullFrames[2][0]); },
     "fountain2-front1-c-frame-1.png"},
    {"full fountain still 37", [] { return GetFountainSprite(2, 37); }, "fountain2-side4-r3.png"},
    {"floor object front 3", [] { return static_cast<const SpriteImage*>(FindFloorObjectGfxSet(1)->front[3]); },
     "front-boat-f1-c.png"},
    {"floor object right 14", [] { return static_cast<const SpriteImage*>(FindFloorObjectGfxSet(1)->right[14]); },
     "right-boat-f4-c.png"},
    {"classic floor object front 1", [] { return static_cast<const SpriteImage*>(FindFloorObjectGfxSet(1)->front[1]); },
     ""},
    {"chest closed back 0", [] { return static_cast<const SpriteImage*>(FindChestGfxSet(1)->pictures[CHEST_CLOSED_BACK][0]); },
     "chest1-cb-0-c.png"},
    {"chest closed front 1",
     [] { return static_cast<const SpriteImage*>(FindChestGfxSet(1)->pictures[CHEST_CLOSED_FRONT][1]); },
     "chest1-cf-1-c.png"},
    {"chest open side 2, slot 12",
     [] { return static_cast<const SpriteImage*>(FindChestGfxSet(1)->pictures[CHEST_OPEN_SIDE2][12]); },
     "chest1-s2o-4-c.png"},
    {"chest closed side 1, slot 7",
     [] { return static_cast<const SpriteImage*>(FindChestGfxSet(1)->pictures[CHEST_CLOSED_SIDE1][7]); },
     "chest1-s1c-3-c.png"},
    {"chest open back, slot 4",
     [] { return static_cast<const SpriteImage*>(FindChestGfxSet(1)->pictures[CHEST_OPEN_BACK][4]); },
     "chest1-ob-2-c.png"},
    {"chest slot 2 never loaded",
     [] { return static_cast<const SpriteImage*>(FindChestGfxSet(1)->pictures[CHEST_CLOSED_BACK][2]); }, ""},
    {"portcullis slot 1 frame 2", [] { return GetPortcullisSprite(1, 1, 2); }, "portcullis1-front1-c-2.png"},
    {"portcullis slot 0 frame 0", [] { return GetPortcullisSprite(1, 0, 0); }, "portcullis1-side0-l1-0.png"},
    {"lever on picture 4", [] { return static_cast<const SpriteImage*>(gLeverGfxSets[0].onPictures[4]); },
     "lever1-on-side2-l1.png"},
    {"lever off picture 13", [] { return static_cast<const SpriteImage*>(gLeverGfxSets[0].offPictures[13]); },
     "lever1-off-side4-l3.png"},
    {"dawn cloud 3", [] { return static_cast<const SpriteImage*>(FindEnvironmentSet(1)->clouds[1][2]); },
     "lvl1-dawn-cloud3.png"},
    {"dusk sky", [] { return static_cast<const SpriteImage*>(FindEnvironmentSet(1)->sky[3]); }, "lvl1-dusk-sky.png"},
    {"night sky 3d", [] { return static_cast<const SpriteImage*>(FindEnvironmentSet(1)->sky3d[2]); },
     "lvl1-night-sky3d.png"},
    {"day cloud 11", [] { return static_cast<const SpriteImage*>(FindEnvironmentSet(1)->clouds[0][10]); },
     "lvl1-cloud11.png"},
    {"twelfth cloud", [] { return static_cast<const SpriteImage*>(FindEnvironmentSet(1)->clouds[0][11]); }, ""},
    {"ceiling", [] { return static_cast<const SpriteImage*>(FindEnvironmentSet(1)->ceiling); }, "lvl1-ceiling.png"},
    {"floor", [] { return static_cast<const SpriteImage*>(FindEnvironmentSet(1)->floor); }, "lvl1-floor.png"},
    {"water frame 1, position 24", [] { return static_cast<const SpriteImage*>(gWaterFrames[1][24]); },
     "water1-w1-0-c.png"},
    {"water frame 0, position 0", [] { return static_cast<const SpriteImage*>(gWaterFrames[0][0]); },
     "water1-w0-4-l3.png"},
    {"grass position 18", [] { return GetFloorOverlaySprite(1, 18); }, "grass1-floor-2-c.png"},
    {"grass position 12", [] { return GetFloorOverlaySprite(1, 12); }, "grass1-floor-3-r1.png"},
};

}  // namespace

// All sets are loaded before the first check, so a loader that overwrote another one's slots would
// show up as a wrong name.
TEST(SetEntryNames, EveryLoaderPutsEachEntryIntoItsSlot) {
    // The window comes first because the loaders create textures, which need a current OpenGL
    // context.
    OpenTestWindow();
    // The archive object has to stay alive through the test: path points into its string, and its
    // name list translates the widths.
    const SetArchive a = WriteSetArchive("sets.zkd", AllSetEntries());
    const char* path = a.path.c_str();
    // The last two arguments are the code that GetWallSprite looks up and the layout, 1 for
    // classic and 0 for full.
    LoadWallSet(path, "l1-dungn2-D2_", &gWallSets[0], 1, 1);
    // Code 6 sits in array element 1, so the case GetWallSprite(6, 16) finds its set only if the
    // lookup goes by code and not by index.
    LoadWallSet(path, "l1-shkr-W1_", &gWallSets[1], 6, 0);
    LoadFountainGfxSet(path, "fountain1-", &gFountainGfxSets[0], 1, 1);
    LoadFountainGfxSet(path, "fountain2-", &gFountainGfxSets[1], 2, 0);
    LoadFloorObjectGfxSet("boat", path, &gFloorObjectGfxSets[0], 1, 1);
    LoadChestGfxSet("chest1", path, &gChestGfxSets[0], 1);
    LoadPortcullisGfxSet(path, "portcullis1-", &gPortcullisGfxSets[0], 1, 1);
    LoadLeverGfxSet(path, "lever1", &gLeverGfxSets[0], 1);
    LoadEnvironmentSet(path, "lvl1", 1);
    LoadWaterFrames("water1", path);
    LoadFloorOverlaySet("grass1", path, &gFloorOverlaySetsA[0], 1);

    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong slot. NameOf
    // returns a std::string, so the comparison is by text, and a null picture and one without a
    // texture both match "".
    for (const Case& c : kCases) EXPECT_EQ(a.NameOf(c.picture()), c.entry) << c.what;
    CloseWindow();
}
