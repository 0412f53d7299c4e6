// The pad's wheels in the running game: a virtual pad's triggers and stick, flat fixture pictures read back.
#include <gtest/gtest.h>

#include "exploration/action_wheels.h"
#include "exploration/exploration_fixture.h"
#include "frontend/load_save_dialog.h"
#include "frontend/options_screen.h"
#include "party/character_sheet.h"

using namespace exploration_fixture;
using frontend_fixture::FlatPng;

namespace {

// Three flat colours far apart in hue, so a single pixel compared with a tolerance of 2 tells
// which picture lies on top there.
constexpr Color kRingColour{0, 0, 210, 255};
constexpr Color kWedgeColour{230, 30, 30, 255};
constexpr Color kBackdropColour{0, 170, 0, 255};
constexpr int kCentreX = 320, kCentreY = 179;  // the view's centre
// Frames run after a change of input, before the state or the screen is read.
constexpr int kSettle = 4;

// The sizes matter as much as the colours: the pixel checks below are worked out from 176 x 176,
// 220 x 182 and 48 x 8, so a picture of another size moves the edges they test.
void WriteWheelPictures() {
    frontend_fixture::WriteInterfaceArchive({
        {"radial1-base.png", FlatPng(176, 176, kRingColour)},
        {"radial2-base.png", FlatPng(220, 182, kBackdropColour)},
        {"radial1-r.png", FlatPng(48, 8, kWedgeColour)},
    });
}

// Runs the game on an open field with a virtual pad attached and drives the wheels through
// triggers and stick alone. The tests then read the game's globals and the drawn pixels, and the
// stick keeps its last position until a test changes it.
class PadWheels : public ::testing::Test {
protected:
    void SetUp() override {
        // The pictures have to be in the archive before the game starts and loads its interface.
        WriteWheelPictures();
        StartOnOpenField();
        // A fatal gtest failure inside a helper returns from that helper only, so without this
        // check the setup would go on with a game that did not start.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(AttachRestingPad());
    }
    // gtest runs this even when SetUp failed, so it can be reached before a pad was attached.
    void TearDown() override { DetachVirtualPad(); }

    // Holds a trigger and points the stick; the wheel opens first, so the stick never moves the party.
    static void HoldWheel(int trigger, float x, float y) {
        SetPadButton(trigger, true);
        RunFrames(kSettle);
        SetPadAxis(GAMEPAD_AXIS_LEFT_X, x);
        SetPadAxis(GAMEPAD_AXIS_LEFT_Y, y);
        RunFrames(kSettle);
    }
    // Leaves the stick where it was: the release should act on the sector still pointed at. Tests
    // centre the stick afterwards.
    static void LetGo(int trigger) {
        SetPadButton(trigger, false);
        RunFrames(kSettle);
    }
    // Runs no frames itself; the game sees the centred stick only at the next RunFrames.
    static void CentreStick() {
        SetPadAxis(GAMEPAD_AXIS_LEFT_X, 0.0f);
        SetPadAxis(GAMEPAD_AXIS_LEFT_Y, 0.0f);
    }
};

TEST_F(PadWheels, ActionWheelShowsItsRingAndTheSectorsHighlightAtTheirPlaces) {
    HoldWheel(GAMEPAD_BUTTON_LEFT_TRIGGER_2, 1.0f, 0.0f);
    ASSERT_TRUE(gActionWheelOpen);
    EXPECT_EQ(gWheels.actionSector, SECTOR_SEARCH);
    EXPECT_EQ(gInput.device, INPUT_GAMEPAD);
    // The stick pushed fully right would turn the party if the wheel did not take it.
    EXPECT_EQ(gWorld.facing, 0);
    // The ring's corner at the centre less 88; the right highlight's at (c + 7, m - 4).
    EXPECT_TRUE(SameColor(ScreenPixel(kCentreX - 88, kCentreY - 88), kRingColour, 2));
    // A ring 176 wide that starts at -88 ends at -88 + 175 = 87, so 87 is still ring while -89 and
    // 88 lie just outside.
    EXPECT_TRUE(SameColor(ScreenPixel(kCentreX + 87, kCentreY + 87), kRingColour, 2));
    EXPECT_FALSE(SameColor(ScreenPixel(kCentreX - 89, kCentreY), kRingColour, 2));
    EXPECT_FALSE(SameColor(ScreenPixel(kCentreX, kCentreY + 88), kRingColour, 2));
    // The 48 x 8 highlight covers x from 7 to 54 and y from -4 to 3; one pixel further left or
    // down, the ring shows again.
    EXPECT_TRUE(SameColor(ScreenPixel(kCentreX + 7, kCentreY - 4), kWedgeColour, 2));
    EXPECT_TRUE(SameColor(ScreenPixel(kCentreX + 54, kCentreY + 3), kWedgeColour, 2));
    EXPECT_TRUE(SameColor(ScreenPixel(kCentreX + 6, kCentreY - 4), kRingColour, 2));
    EXPECT_TRUE(SameColor(ScreenPixel(kCentreX + 7, kCentreY + 4), kRingColour, 2));

    // Centred, nothing is highlighted; letting go then does nothing.
    CentreStick();
    RunFrames(kSettle);
    EXPECT_EQ(gWheels.actionSector, kWheelNone);
    EXPECT_TRUE(SameColor(ScreenPixel(kCentreX + 7, kCentreY - 4), kRingColour, 2));
    LetGo(GAMEPAD_BUTTON_LEFT_TRIGGER_2);
    EXPECT_FALSE(gActionWheelOpen);
    EXPECT_EQ(gExploration.searchRunning, 0);
    EXPECT_FALSE(SameColor(ScreenPixel(kCentreX - 88, kCentreY - 88), kRingColour, 2));
}

TEST_F(PadWheels, ReleasedSectorsOpenTheirWindows) {
    struct Row {
        const char* name;
        float x, y;
        bool (*opened)();
        void (*close)();
    };
    // The lambdas capture nothing, so they convert to plain function pointers and can reach only
    // globals. Search has no close call: its row waits until kSearchFrames have run out.
    const Row rows[] = {
        {"search", 1.0f, 0.0f, [] { return gExploration.searchRunning != 0; },
         [] { RunFrames(kSearchFrames + 2); }},
        {"options", 0.0f, -1.0f, [] { return gOptionsPanel.open != 0; }, [] { SetOptionsScreenOpen(false); }},
        {"load/save", -0.7f, -0.7f, [] { return gLoadSaveDialogOpen != 0; }, [] { Tap(KEY_ESCAPE); }},
    };
    for (const Row& r : rows) {
        HoldWheel(GAMEPAD_BUTTON_LEFT_TRIGGER_2, r.x, r.y);
        LetGo(GAMEPAD_BUTTON_LEFT_TRIGGER_2);
        // Centred only after the release, or the wheel would have had no sector to act on.
        CentreStick();
        EXPECT_FALSE(gActionWheelOpen) << r.name;
        EXPECT_TRUE(r.opened()) << r.name;
        r.close();
        RunFrames(kSettle);
        EXPECT_FALSE(r.opened()) << r.name;
    }
}

// After a release the stick stays latched: held on, it does not turn the party at once.
TEST_F(PadWheels, TheStickHeldThroughTheReleaseDoesNotMoveTheParty) {
    HoldWheel(GAMEPAD_BUTTON_LEFT_TRIGGER_2, -1.0f, 0.0f);  // Pick Lock, with nothing to pick
    ASSERT_EQ(gWheels.actionSector, SECTOR_PICK_LOCK);
    LetGo(GAMEPAD_BUTTON_LEFT_TRIGGER_2);
    // With the 4 frames inside LetGo, the stick has now been held for 34 frames since the release,
    // and the latch must still cover them.
    RunFrames(30);
    EXPECT_EQ(gWorld.facing, 0);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    RunFrames(40);
    EXPECT_NE(gWorld.facing, 0);  // the latch has run out
    CentreStick();
}

TEST_F(PadWheels, QuitNeedsAnUnbrokenHoldOfFaceDownAndEndsTheGame) {
    HoldWheel(GAMEPAD_BUTTON_LEFT_TRIGGER_2, 0.0f, 1.0f);
    ASSERT_EQ(gWheels.actionSector, SECTOR_QUIT);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, true);
    RunFrames(40);
    // Not an exact count, since a few of the 40 frames may pass before the press reaches the
    // wheel.
    EXPECT_GT(gWheels.quitHold, 30);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, false);
    RunFrames(kSettle);
    EXPECT_EQ(gWheels.quitHold, 0);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, true);
    // The two presses add up to 80 frames, more than the hold needs, yet the game goes on: only
    // the current press counts.
    RunFrames(40);
    EXPECT_EQ(gGameState, STATE_IN_GAME);
    // One frame at a time, so the checks see the state right after the game ends.
    for (int i = 0; i < 40 && gGameState == STATE_IN_GAME; ++i) RunFrames(1);
    ASSERT_EQ(gGameState, STATE_GAME_OVER);
    for (const Character* member : gParty.members) EXPECT_NE(member->deadMarker, 0);
    EXPECT_FALSE(gActionWheelOpen);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, false);
    LetGo(GAMEPAD_BUTTON_LEFT_TRIGGER_2);
    // The trigger is released only now, and that release must not start an action or leave the
    // game-over state.
    EXPECT_EQ(gGameState, STATE_GAME_OVER);
}

TEST_F(PadWheels, PartyWheelHighlightsTheMemberAndOpensTheirSheet) {
    HoldWheel(GAMEPAD_BUTTON_RIGHT_TRIGGER_2, 1.0f, 0.0f);
    ASSERT_EQ(gExploration.partyWheelOpen, 1);
    EXPECT_EQ(gWheels.partyMember, 3);
    // The backdrop's corner at (c - 110, m - 91); member 3's highlight at (117, 86) on it.
    EXPECT_TRUE(SameColor(ScreenPixel(kCentreX - 110, kCentreY - 91), kBackdropColour, 2));
    // From -110 a width of 220 ends at 109, and from -91 a height of 182 ends at 90.
    EXPECT_TRUE(SameColor(ScreenPixel(kCentreX + 109, kCentreY + 90), kBackdropColour, 2));
    EXPECT_FALSE(SameColor(ScreenPixel(kCentreX - 111, kCentreY), kBackdropColour, 2));
    // That is screen pixel (320 - 110 + 117, 179 - 91 + 86) = (327, 174), the highlight's first
    // pixel.
    EXPECT_TRUE(SameColor(ScreenPixel(kCentreX - 110 + 117, kCentreY - 91 + 86), kWedgeColour, 2));
    // The left trigger does not open the action wheel over it.
    SetPadButton(GAMEPAD_BUTTON_LEFT_TRIGGER_2, true);
    RunFrames(kSettle);
    EXPECT_FALSE(gActionWheelOpen);
    SetPadButton(GAMEPAD_BUTTON_LEFT_TRIGGER_2, false);
    RunFrames(kSettle);
    EXPECT_FALSE(gActionWheelOpen);
    // The stick still points right here, so the release opens the sheet of member 3.
    LetGo(GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
    CentreStick();
    EXPECT_EQ(gExploration.partyWheelOpen, 0);
    EXPECT_EQ(gGameState, STATE_CHARACTER_SHEET);
    EXPECT_EQ(gSheetMember, gParty.members[3]);
}

}  // namespace
