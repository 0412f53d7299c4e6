/*
 * Steps the two wheels frame by frame with made-up controls, without a window or a pad, and checks
 * the globals they change. One step with a trigger held opens a wheel and records the selection
 * under the stick; a later step with the trigger up closes it and acts on that recorded selection.
 * Quitting is the exception: StepQuitHold counts frames after the wheel's own step and needs the
 * quit sector selected. Since the wheels, popups and latches are shared globals, the fixture
 * resets them and the order of steps within a frame matters.
 */
#include "exploration/action_wheels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/input.h"
#include "exploration/exploration_state.h"
#include "exploration/reactions_fixture.h"
#include "frontend/load_save_dialog.h"
#include "frontend/options_screen.h"
#include "world/doors_chests.h"
#include "world/locks_traps.h"

using reactions_fixture::ReactionsTest;

namespace {

constexpr float kPi = 3.14159265f;

// The stick pushed fully at `degrees` clockwise from up (raylib's y grows downwards).
WheelControls Stick(float degrees, bool left = false, bool right = false) {
    // 90 degrees gives (1, 0), the stick to the right, and 180 gives (0, 1), the stick pulled
    // down.
    const float a = degrees * kPi / 180.0f;
    return WheelControls{left, right, false, std::sin(a), -std::cos(a)};
}

// Puts the wheels, the popups that block them and the stick latches into a known closed state
// around each test, on top of the party and map that the base fixture provides.
class ActionWheelsTest : public ReactionsTest {
protected:
    void SetUp() override {
        ReactionsTest::SetUp();
        gActionWheelOpen = false;
        // No action sector, no party member and a quit hold of zero.
        gWheels = WheelState{kWheelNone, 0, kWheelNone};
        gPauseFlag = false;
        gLoadSaveDialogOpen = 0;
        gLoadCountdown = 0;
        SetOptionsScreenOpen(false);
        // Cleared so that a test finding kWheelStickLatchFrames here knows its own release set it.
        gInput.padLatches[kPadStickLatchX] = 0;
        gInput.padLatches[kPadStickLatchY] = 0;
    }
    void TearDown() override {
        gActionWheelOpen = false;
        SetOptionsScreenOpen(false);
        // The lock-picking test places a chest on the party's cell; left there, it would be found
        // by later tests.
        gChests.fill(ChestRecord{});
        ReactionsTest::TearDown();
    }
    // Holds the left trigger with the stick at the sector's middle, then lets go of both trigger and stick.
    static void ChooseAction(int sector) {
        // Relies on the sector constants counting clockwise from up in steps of 45 degrees:
        // options at 0, rest at 45, search at 90.
        const WheelControls held = Stick(45.0f * static_cast<float>(sector), true);
        StepActionWheel(held);
        StepActionWheel(held);
        // The stick is centred in the same frame as the release, so the action can only come from
        // the sector recorded by the steps before.
        StepActionWheel(WheelControls{});
    }
};

// Needs no fixture, as both lookups depend on nothing but the two axis values.
TEST(WheelStick, SectorsAndMembersFollowTheStick) {
    struct Row {
        const char* name;
        float x, y;
        uint8_t sector, member;
    };
    // Sectors are 45 degrees wide and centred on their direction, so the border beside up lies at
    // 22.5 degrees; 22 and 23 fall on either side of it.
    const float s23 = std::sin(23.0f * kPi / 180.0f), c23 = std::cos(23.0f * kPi / 180.0f);
    const float s22 = std::sin(22.0f * kPi / 180.0f), c22 = std::cos(22.0f * kPi / 180.0f);
    // Straight up and straight down belong to no member, and the six others cover the rest. The
    // dead zone applies to each axis, not to the length: (0.1, -0.1) is 0.14 long and still counts
    // as centred, while (0, -0.11) is shorter and selects. A NaN on one axis selects nothing,
    // whatever the other holds.
    const Row rows[] = {
        {"right", 1.0f, 0.0f, SECTOR_SEARCH, 3},
        {"23 degrees right of up", s23, -c23, SECTOR_REST, 1},
        {"22 degrees right of up", s22, -c22, SECTOR_OPTIONS, kWheelNone},
        {"22 degrees left of up", -s22, -c22, SECTOR_OPTIONS, kWheelNone},
        {"23 degrees left of up", -s23, -c23, SECTOR_LOAD_SAVE, 0},
        {"down", 0.0f, 1.0f, SECTOR_QUIT, kWheelNone},
        {"down-left", -0.7f, 0.7f, SECTOR_CAST, 4},
        {"left", -1.0f, 0.0f, SECTOR_PICK_LOCK, 2},
        {"down-right", 0.7f, 0.7f, SECTOR_USE_ITEM, 5},
        {"centred", 0.0f, 0.0f, kWheelNone, kWheelNone},
        {"inside the dead zone", 0.1f, -0.1f, kWheelNone, kWheelNone},
        {"just past it", 0.0f, -0.11f, SECTOR_OPTIONS, kWheelNone},
        {"not a number", NAN, 0.5f, kWheelNone, kWheelNone},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(WheelSectorOfStick(r.x, r.y), r.sector) << r.name;
        EXPECT_EQ(WheelMemberOfStick(r.x, r.y), r.member) << r.name;
    }
}

TEST_F(ActionWheelsTest, TheWheelOpensOnTheTriggerAndItsSelectionFollowsTheStick) {
    // One step both opens the wheel and picks the sector; no second frame is needed.
    StepActionWheel(Stick(90.0f, true));
    EXPECT_TRUE(gActionWheelOpen);
    EXPECT_EQ(gWheels.actionSector, SECTOR_SEARCH);
    // The trigger is still held, so centring the stick drops the selection without acting on it.
    StepActionWheel(WheelControls{true, false, false, 0.0f, 0.0f});
    EXPECT_TRUE(gActionWheelOpen);
    EXPECT_EQ(gWheels.actionSector, kWheelNone);
    EXPECT_EQ(gExploration.searchRunning, 0);
}

TEST_F(ActionWheelsTest, ReleaseActsOnceAndLatchesTheStick) {
    struct Row {
        const char* name;
        int sector;
        bool (*done)();
        void (*undo)();
    };
    const Row rows[] = {
        {"options", SECTOR_OPTIONS, [] { return gOptionsPanel.open != 0; }, [] { SetOptionsScreenOpen(false); }},
        {"rest", SECTOR_REST, [] { return gParty.resting != 0; }, [] { gParty.resting = 0; }},
        {"search", SECTOR_SEARCH,
         [] { return gExploration.searchRunning != 0 && gExploration.searchFrames == kSearchFrames; },
         [] { gExploration.searchRunning = 0; }},
    };
    for (const Row& r : rows) {
        ChooseAction(r.sector);
        EXPECT_TRUE(r.done()) << r.name;
        EXPECT_FALSE(gActionWheelOpen) << r.name;
        EXPECT_EQ(gInput.padLatches[kPadStickLatchX], kWheelStickLatchFrames) << r.name;
        EXPECT_EQ(gInput.padLatches[kPadStickLatchY], kWheelStickLatchFrames) << r.name;
        // Undone before the next step, so that done() can turn true again only if the action ran a
        // second time.
        r.undo();
        // The stick still pushed after the release acts no more.
        StepActionWheel(Stick(45.0f * static_cast<float>(r.sector)));
        EXPECT_FALSE(r.done()) << r.name;
    }
    // Rest is the second row, so this also shows that the search after it wrote no newer line.
    EXPECT_EQ(NewestLog(), "Made camp to rest.");
}

TEST_F(ActionWheelsTest, ReleasingOnQuitOrWithTheStickCentredDoesNothing) {
    // Letting go on the quit sector ends nothing; only the hold of the button does.
    ChooseAction(SECTOR_QUIT);
    StepActionWheel(WheelControls{true, false, false, 0.0f, 0.0f});
    StepActionWheel(WheelControls{});
    EXPECT_FALSE(gActionWheelOpen);
    // The stick is latched even though neither release started an action.
    EXPECT_EQ(gInput.padLatches[kPadStickLatchX], kWheelStickLatchFrames);
    EXPECT_EQ(gParty.resting, 0);
    EXPECT_EQ(gExploration.searchRunning, 0);
    EXPECT_EQ(gOptionsPanel.open, 0);
    for (const Character* member : gParty.members) EXPECT_EQ(member->deadMarker, 0);
}

TEST_F(ActionWheelsTest, RestIsRefusedOnWaterAndWithTheTeleportQuestionUp) {
    gExploration.teleportPromptOpen = 1;
    // The question keeps the wheel shut; were it open already, its release still refuses.
    gActionWheelOpen = true;
    // Set by hand, because the open question would stop a normal step from opening the wheel. The
    // next step has the trigger up and so counts as the release.
    gWheels.actionSector = SECTOR_REST;
    StepActionWheel(WheelControls{});
    EXPECT_EQ(gParty.resting, 0);
    gExploration.teleportPromptOpen = 0;
    WritableCellAt(map_, gWorld.x, gWorld.y)->water = 1;
    ChooseAction(SECTOR_REST);
    EXPECT_EQ(gParty.resting, 0);
    // No line at all: the refusal is silent, and the camp message was not written either.
    EXPECT_EQ(GetAdventureLogLineFromNewest(0), nullptr);
}

TEST_F(ActionWheelsTest, PickLockTakesTheLockedChestOnTheCell) {
    gLocks[0] = LockRecord{4, 20, 5, 0, 0, 0};
    ChestRecord& chest = gChests[0];
    chest.id = 9;
    // The chest has to match the party's map and cell, and its lock number 4 has to match the lock
    // record above.
    chest.map = map_->id;
    chest.x = gWorld.x;
    chest.y = gWorld.y;
    chest.lock = 4;
    ChooseAction(SECTOR_PICK_LOCK);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_LOCKPICK);
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    // With the lock open the same choice finds nothing to pick, so the screen stays on
    // exploration.
    gLocks[0].unlocked = 1;
    ChooseAction(SECTOR_PICK_LOCK);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
}

TEST_F(ActionWheelsTest, NoWheelOpensOverAnOpenPopupOrTheOtherWheel) {
    struct Row {
        const char* name;
        void (*set)();
        void (*clear)();
    };
    const Row rows[] = {
        {"resting", [] { gParty.resting = 1; }, [] { gParty.resting = 0; }},
        {"search", [] { gExploration.searchRunning = 1; }, [] { gExploration.searchRunning = 0; }},
        {"teleport prompt", [] { gExploration.teleportPromptOpen = 1; }, [] { gExploration.teleportPromptOpen = 0; }},
        {"use-item popup", [] { gExploration.useItemPopupOpen = 1; }, [] { gExploration.useItemPopupOpen = 0; }},
        {"cast popup", [] { gExploration.castPopupOpen = 1; }, [] { gExploration.castPopupOpen = 0; }},
        {"item animation", [] { gExploration.itemUseAnimation = 1; }, [] { gExploration.itemUseAnimation = 0; }},
        {"globe", [] { gExploration.globeOpen = 1; }, [] { gExploration.globeOpen = 0; }},
        {"options", [] { SetOptionsScreenOpen(true); }, [] { SetOptionsScreenOpen(false); }},
        {"load/save dialog", [] { gLoadSaveDialogOpen = 1; }, [] { gLoadSaveDialogOpen = 0; }},
        {"pause menu", [] { gPauseFlag = true; }, [] { gPauseFlag = false; }},
    };
    for (const Row& r : rows) {
        // Each row sets one flag and clears it before the next, so a wheel that opens points to
        // the one condition named in the message.
        r.set();
        StepActionWheel(Stick(90.0f, true));
        StepPartyWheel(Stick(90.0f, false, true));
        EXPECT_FALSE(gActionWheelOpen) << r.name;
        EXPECT_EQ(gExploration.partyWheelOpen, 0) << r.name;
        r.clear();
    }
    // Both triggers: the action wheel, run first, keeps the party wheel shut, and the other way round.
    const WheelControls both{true, true, false, 0.0f, 0.0f};
    StepActionWheel(both);
    StepPartyWheel(both);
    EXPECT_TRUE(gActionWheelOpen);
    EXPECT_EQ(gExploration.partyWheelOpen, 0);
    // The action wheel's step sees its trigger up and closes, which lets the party wheel open in
    // the same frame.
    StepActionWheel(WheelControls{false, true, false, 0.0f, 0.0f});
    StepPartyWheel(WheelControls{false, true, false, 0.0f, 0.0f});
    EXPECT_EQ(gExploration.partyWheelOpen, 1);
    StepActionWheel(both);
    EXPECT_FALSE(gActionWheelOpen);
    // Closed by hand, since a step with the trigger up would be a release and latch the stick.
    gExploration.partyWheelOpen = 0;
}

TEST_F(ActionWheelsTest, TheQuitHoldEndsTheGameOnThe61stHeldFrame) {
    // One frame is a wheel step followed by the hold's step, as the hold reads the sector the
    // wheel has just recorded. It stops early once the game ends and returns whether it did.
    const auto holdOnQuit = [](int frames, bool pad) {
        bool ended = false;
        for (int i = 0; i < frames && !ended; ++i) {
            StepActionWheel(Stick(180.0f, true));
            ended = StepQuitHold(pad, true);
        }
        return ended;
    };
    EXPECT_FALSE(holdOnQuit(60, true));
    // The count has reached the limit but not passed it, so the hold is not yet complete.
    EXPECT_EQ(gWheels.quitHold, kQuitHoldFrames);
    // A frame without the button starts the count again.
    StepActionWheel(Stick(180.0f, true));
    EXPECT_FALSE(StepQuitHold(true, false));
    EXPECT_EQ(gWheels.quitHold, 0);
    // Had the earlier count survived, the first of these frames would have ended the game.
    EXPECT_FALSE(holdOnQuit(60, true));
    // So does a frame on another sector.
    StepActionWheel(Stick(135.0f, true));
    // The button is held here, so the reset comes from the sector alone.
    EXPECT_FALSE(StepQuitHold(true, true));
    EXPECT_EQ(gWheels.quitHold, 0);
    // Without the pad in use the hold never counts.
    EXPECT_FALSE(holdOnQuit(100, false));
    for (const Character* member : gParty.members) EXPECT_EQ(member->deadMarker, 0);

    // The count stands at the limit again after 60 frames, and the single frame below is the 61st.
    EXPECT_FALSE(holdOnQuit(60, true));
    EXPECT_TRUE(holdOnQuit(1, true));
    EXPECT_FALSE(gActionWheelOpen);
    for (const Character* member : gParty.members) {
        EXPECT_EQ(member->hitPoints, 0);
        EXPECT_NE(member->deadMarker, 0);
    }
}

TEST_F(ActionWheelsTest, PartyWheelReleaseOnAnEmptySlotOrNoMemberOpensNoSheet) {
    // An empty name marks a slot without a character.
    gParty.members[3]->name[0] = '\0';
    const uint8_t before = gGameState;
    for (float degrees : {90.0f, 0.0f, 180.0f}) {  // member 3 (empty), then the two sectors without a member
        StepPartyWheel(Stick(degrees, false, true));
        EXPECT_EQ(gExploration.partyWheelOpen, 1) << degrees;
        StepPartyWheel(WheelControls{});
        EXPECT_EQ(gExploration.partyWheelOpen, 0) << degrees;
        // The latch is set on closing even when no sheet opens.
        EXPECT_EQ(gInput.padLatches[kPadStickLatchY], kWheelStickLatchFrames) << degrees;
        EXPECT_EQ(gGameState, before) << degrees;
    }
}

}  // namespace
