// The waypoint globe's rules: selection, the hold keys and their ready flag, Set, Travel and closing.
#include "exploration/waypoint_globe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "assets/anim_player.h"
#include "exploration/exploration_state.h"
#include "exploration/movement_fixture.h"
#include "exploration/teleports.h"
#include "view/world_gfx_sets.h"
#include "view/world_loading.h"

namespace {

using movement_fixture::MovementTest;

// Feeds hand-made GlobeInput records to StepWaypointGlobe and checks the globe's rules without a
// window or devices. The selection, the hold counters and the waypoints live in shared globals,
// which the fixture resets around each test. A hold counts only after a frame with the hold keys
// up, so the tests send one Pad() frame before holding. Travel then either starts the portal,
// which moves the party at its end, or moves it at once if there is no departure animation.
constexpr int32_t kHomeMap = 5;  // the fixture's current map, party at (10, 10) facing 1
constexpr int32_t kFarMap = 7;

// Adds a second map, an empty set of waypoints and an open globe to the movement fixture. The
// departure animation is built here but not registered, so travel is immediate unless a test puts
// it into gPortalGfxSets.
class GlobeTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        far_ = &gMaps[1];
        far_->id = kFarMap;
        ResetMapRecord(far_);
        std::strcpy(far_->name, "Far Hills");
        std::strcpy(map_->name, "Home Vale");
        gParty.arrivedByTeleport = 0;
        ResetExplorationState();
        ResetTeleports();
        ResetWaypointGlobe();
        gWaypoints.fill(WaypointRecord{});
        gSoundSlots[kGlobeJourneySound].baseVolume = 1.0f;
        // Marks the sound as not yet played, so that Played() answers for this test alone.
        gSoundSlots[kGlobeJourneySound].volume = movement_fixture::kUnplayed;
        InitSpriteAnimPlayer(&departure_);
        AddSpriteAnimFrame(&departure_, &sprite_, 0, -1, 1.0f, 0.0f);
        AddSpriteAnimFrame(&departure_, &sprite_, 3, -1, 1.0f, 0.0f);
        gExploration.globeOpen = 1;
        gExploration.globeSelection = -1;
    }
    void TearDown() override {
        // Clears the globe's own state before the base fixture takes down the maps.
        ResetWaypointGlobe();
        ResetTeleports();
        ResetExplorationState();
        gWaypoints.fill(WaypointRecord{});
        MovementTest::TearDown();
    }

    static void Put(int32_t slot, int32_t map, int32_t x, int32_t y, uint8_t facing) {
        WaypointRecord& w = gWaypoints[slot];
        w.mapId = map;
        std::strcpy(w.mapName, "Far Hills");
        w.x = x;
        w.y = y;
        w.facing = facing;
    }
    // An idle frame in pad and keyboard mode: no row pressed and the hold keys up, which also
    // makes the globe ready to count a new hold.
    static GlobeInput Pad() {
        GlobeInput in{};
        in.padKeyboard = true;
        in.holdKeysUp = true;
        in.pressedRow = -1;
        return in;
    }
    static GlobeInput Pointer() {
        GlobeInput in{};
        in.holdKeysUp = true;
        in.pressedRow = -1;
        return in;
    }
    // holdKeysUp has to be false here, as a key is down; an idle frame must come first for the
    // hold to count.
    static GlobeInput HoldSet() {
        GlobeInput in = Pad();
        in.holdKeysUp = false;
        in.setHeld = true;
        return in;
    }
    static GlobeInput HoldTravel() {
        GlobeInput in = Pad();
        in.holdKeysUp = false;
        in.travelHeld = true;
        return in;
    }
    // Stops as soon as the globe closes, so a count larger than needed never steps a closed
    // window.
    static void Frames(int n, const GlobeInput& in) {
        for (int i = 0; i < n && gExploration.globeOpen; ++i) StepWaypointGlobe(in);
    }
    static bool At(int32_t map, int32_t x, int32_t y) {
        return gWorld.currentMap && gWorld.currentMap->id == map && gWorld.x == x && gWorld.y == y;
    }

    MapRecord* far_ = nullptr;
    SpriteImage sprite_ = view_fixture::FakeSprite(902, 420, 261);
    SpriteAnimPlayer departure_{};
};

TEST_F(GlobeTest, PadKeyboardModeSelectsTheFirstSlotAndSetsItOnThe80thHeldFrame) {
    Frames(1, Pad());
    EXPECT_EQ(gExploration.globeSelection, 0);
    // One frame short of the 80: the counter stands at 79 and the slot is still empty.
    Frames(79, HoldSet());
    EXPECT_EQ(gWaypoints[0].mapId, 0);
    EXPECT_EQ(gGlobe.setHold, 79);
    Frames(1, HoldSet());
    EXPECT_EQ(gWaypoints[0].mapId, kHomeMap);
    EXPECT_STREQ(gWaypoints[0].mapName, "Home Vale");
    EXPECT_EQ(gWaypoints[0].x, 10);
    EXPECT_EQ(gWaypoints[0].y, 10);
    EXPECT_EQ(gWaypoints[0].facing, 1);
    // The request holds the number of the slot that needs a picture, here 0; -1 means none.
    EXPECT_EQ(gExploration.pictureRequest, 0);
    EXPECT_STREQ(gStatusToast.text, "Waypoint set!");
    EXPECT_EQ(gStatusToast.frames, 60);
    // Held on, it does not fire again, also when the party has moved.
    gWorld.x = 3;
    gExploration.pictureRequest = -1;
    Frames(200, HoldSet());
    EXPECT_EQ(gWaypoints[0].x, 10);
    EXPECT_EQ(gExploration.pictureRequest, -1);
    // Released and held anew: another 80 frames.
    Frames(1, Pad());
    Frames(80, HoldSet());
    EXPECT_EQ(gWaypoints[0].x, 3);
}

// The keys are never seen up, so the counter stays at 0 even through 150 frames, although the
// first slot is selected as usual. This keeps the key press that was already under way from
// overwriting a waypoint.
TEST_F(GlobeTest, AHoldBegunBeforeTheWindowOpenedDoesNotCount) {
    Frames(150, HoldSet());
    EXPECT_EQ(gExploration.globeSelection, 0);
    EXPECT_EQ(gWaypoints[0].mapId, 0);
    EXPECT_EQ(gGlobe.setHold, 0);
}

// The twelve slots form a ring: 8 + 6 = 14 wraps to 2, and 0 - 1 wraps to 11. Progress made on one
// slot must not carry over to the next.
TEST_F(GlobeTest, NavigationWrapsAndChangingTheSlotClearsTheHolds) {
    struct Case {
        int32_t from, move, to;
    };
    const Case cases[] = {{2, 6, 8}, {8, 6, 2}, {11, 1, 0}, {0, -1, 11}, {5, 1, 6}, {3, -1, 2}};
    for (const Case& c : cases) {
        gExploration.globeSelection = c.from;
        Frames(1, Pad());
        Frames(10, HoldSet());
        // Set by hand, because HoldSet() builds up only the other counter.
        gGlobe.travelHold = 5;
        GlobeInput in = Pad();
        in.move = c.move;
        Frames(1, in);
        EXPECT_EQ(gExploration.globeSelection, c.to) << c.from << " by " << c.move;
        EXPECT_EQ(gGlobe.setHold, 0);
        EXPECT_EQ(gGlobe.travelHold, 0);
    }
}

// With map id 0 in the slot the travel counter does not even start, and a click does nothing
// either.
TEST_F(GlobeTest, NoTravelToAnEmptySlot) {
    Frames(1, Pad());
    Frames(200, HoldTravel());
    EXPECT_EQ(gExploration.globeOpen, 1);
    EXPECT_EQ(gGlobe.travelHold, 0);
    EXPECT_TRUE(At(kHomeMap, 10, 10));
    GlobeInput click = Pointer();
    click.pressedRow = 0;
    click.travelClicked = true;
    Frames(1, click);
    EXPECT_EQ(gExploration.globeOpen, 1);
    EXPECT_TRUE(At(kHomeMap, 10, 10));
}

TEST_F(GlobeTest, PointerModeNeedsAPressedRowFirst) {
    GlobeInput click = Pointer();
    click.setClicked = true;
    Frames(1, click);
    EXPECT_EQ(gExploration.globeSelection, -1);
    for (const WaypointRecord& w : gWaypoints) EXPECT_EQ(w.mapId, 0);
    // Row and button arrive in the same frame: the row is taken first, so Set already acts on slot
    // 9.
    click.pressedRow = 9;
    Frames(1, click);
    EXPECT_EQ(gExploration.globeSelection, 9);
    EXPECT_EQ(gWaypoints[9].mapId, kHomeMap);
}

// The journey is handed to the portal as a teleport record, gGlobeJourney. Until the effect ends,
// the party keeps its old cell and facing; the slot's facing waits in facingRequest, which is back
// at -1 after the move.
TEST_F(GlobeTest, TravelWithADepartureRunsThePortalAndTurnsThePartyOnTheMove) {
    gPortalGfxSets[0].code = kGlobePortalSet;
    gPortalGfxSets[0].departureAnimation = &departure_;
    Put(4, kFarMap, 20, 30, 2);
    gExploration.globeSelection = 4;
    // Starts at 1 so that the reset to 0 by the journey can be seen.
    gWorld.stepToggle = 1;
    Frames(1, Pad());
    Frames(80, HoldTravel());
    EXPECT_EQ(gExploration.globeOpen, 0);
    EXPECT_EQ(gExploration.portalEffect, 1);
    EXPECT_EQ(gParty.arrivedByTeleport, 1);
    EXPECT_EQ(gWorld.stepToggle, 0);
    ASSERT_EQ(gExploration.teleportInUse, &gGlobeJourney);
    EXPECT_EQ(gGlobeJourney.id, 0);
    EXPECT_EQ(gGlobeJourney.destMap, kFarMap);
    EXPECT_EQ(gGlobeJourney.portalSet, kGlobePortalSet);
    EXPECT_EQ(gGlobeJourney.departureSound, kGlobeJourneySound);
    EXPECT_LE(gGlobeJourney.arrivalSound, 0);
    EXPECT_TRUE(Played(kGlobeJourneySound));
    EXPECT_TRUE(departure_.running);
    EXPECT_TRUE(At(kHomeMap, 10, 10));
    EXPECT_EQ(gWorld.facing, 1);
    // The game loop is not running here, so the effect is advanced by hand, with a limit in case
    // it never ends.
    for (int i = 0; i < 100 && gExploration.portalEffect; ++i) AdvancePortalEffect();
    EXPECT_EQ(gExploration.portalEffect, 0);
    EXPECT_TRUE(At(kFarMap, 20, 30));
    EXPECT_EQ(gWorld.facing, 2);
    EXPECT_EQ(gExploration.facingRequest, -1);
}

TEST_F(GlobeTest, TravelWithoutADepartureMovesAtOnceAndSnapsTheCamera) {
    Put(7, kFarMap, 20, 30, 3);
    GlobeInput click = Pointer();
    click.pressedRow = 7;
    click.travelClicked = true;
    gWorld.stepToggle = 1;
    Frames(1, click);
    EXPECT_EQ(gExploration.globeOpen, 0);
    EXPECT_EQ(gExploration.portalEffect, 0);
    EXPECT_TRUE(At(kFarMap, 20, 30));
    EXPECT_EQ(gWorld.facing, 3);
    EXPECT_EQ(gWorld.stepToggle, 0);
    EXPECT_EQ(gExploration.facingRequest, -1);
    // Facing 3 looks towards -x: the eye 0.9 to the east of the cell's centre.
    EXPECT_FLOAT_EQ(gViewCamera.eyeX, 2 * 20 + 1 + 0.9f);
    EXPECT_FLOAT_EQ(gViewCamera.eyeZ, -(2 * 30 + 1.0f));
    EXPECT_FLOAT_EQ(gViewCamera.dirX, -1.0f);
    // The glide target moves along with the eye; otherwise the camera would glide across from the
    // old place.
    EXPECT_FLOAT_EQ(gViewCamera.glideTargetX, gViewCamera.eyeX);
    // The target cell has to follow too, since an arriving glide writes it into the party's
    // position.
    EXPECT_EQ(gViewCamera.glideTargetCellX, 20);
    EXPECT_EQ(gViewCamera.glideTargetCellY, 30);
}

// Saved waypoints are outside bytes: a bad place moves nobody and closes the window.
TEST_F(GlobeTest, AnUnusableWaypointLeavesThePartyInPlace) {
    struct Case {
        const char* name;
        int32_t map, x, y;
        uint8_t facing;
    };
    const Case cases[] = {
        {"no such map", 12, 20, 30, 0}, {"x past the grid", kFarMap, 300, 30, 0},
        {"negative y", kFarMap, 20, -2, 0}, {"facing past 3", kFarMap, 20, 30, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call below closes the globe even when it refuses to travel, so each case opens it
        // again.
        gExploration.globeOpen = 1;
        Put(1, c.map, c.x, c.y, c.facing);
        TravelToWaypoint(1);
        EXPECT_TRUE(At(kHomeMap, 10, 10));
        EXPECT_EQ(gWorld.facing, 1);
        EXPECT_EQ(gExploration.globeOpen, 0);
        EXPECT_EQ(gExploration.facingRequest, -1);
    }
}

TEST_F(GlobeTest, SettingCopiesAtMost98CharactersOfTheMapName) {
    // Fills the whole field, so the copy has to stop by its own limit and add the terminator
    // itself.
    std::memset(map_->name, 'n', sizeof map_->name);  // no terminator
    SetWaypoint(3);
    EXPECT_EQ(std::strlen(gWaypoints[3].mapName), 98u);
    EXPECT_EQ(gExploration.pictureRequest, 3);
}

TEST_F(GlobeTest, ClosingClearsBothHolds) {
    // Slot 0 needs a destination, since the travel hold does not count on an empty slot.
    Put(0, kFarMap, 20, 30, 0);
    Frames(1, Pad());
    GlobeInput both = Pad();
    both.holdKeysUp = false;
    both.setHeld = both.travelHeld = true;
    Frames(20, both);
    // Closing wins over the holds that are still down: both counters drop to 0 and nobody travels.
    both.close = true;
    Frames(1, both);
    EXPECT_EQ(gExploration.globeOpen, 0);
    EXPECT_EQ(gGlobe.setHold, 0);
    EXPECT_EQ(gGlobe.travelHold, 0);
    EXPECT_TRUE(At(kHomeMap, 10, 10));
}

}  // namespace
