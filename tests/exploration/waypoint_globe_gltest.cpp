// The waypoint globe in the running game, by keys, by the pad and by the mouse.
#include "exploration/waypoint_globe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "exploration/exploration_fixture.h"
#include "ui/interface_pictures.h"
#include "ui/status_toast.h"
#include "view/world_loading.h"

using namespace exploration_fixture;

namespace {

// Plays the globe through whole game frames, with real key, pad and mouse input, on a small open
// field. Each test opens the globe through the shared gExploration flags, sets a slot in
// gWaypoints and looks at the record, the toast or the screen. For a journey the party is first
// moved to a second field, so that arriving back at the start proves the travel. The portal runs
// over many frames, so FinishJourney has to come before any check of the place.
class GlobeInGame : public ::testing::Test {
protected:
    void SetUp() override {
        StartOnOpenField();
        // A fatal failure inside a helper leaves only that helper, so SetUp has to stop by itself.
        if (HasFatalFailure()) return;
        // Map id 0 marks an empty slot.
        for (WaypointRecord& w : gWaypoints) w.mapId = 0;
    }
    static void OpenGlobe() {
        // -1 means that no slot is chosen yet.
        gExploration.globeSelection = -1;
        gExploration.globeOpen = 1;
        RunFrames(1);
    }
    // Runs frames until the globe's journey has ended.
    static void FinishJourney() {
        for (int i = 0; i < 600 && gExploration.portalEffect; ++i) RunFrames(1);
        ASSERT_EQ(gExploration.portalEffect, 0);
    }
    static void ClickButton(const UiButton* b) {
        ASSERT_NE(b, nullptr);
        // Aims at the middle of the button, so the click does not depend on its edges.
        frontend_fixture::ClickPointAt(b->x + b->width / 2, b->y + b->height / 2);
    }
    static bool At(int32_t map, int32_t x, int32_t y) {
        return gWorld.currentMap && gWorld.currentMap->id == map && gWorld.x == x && gWorld.y == y;
    }
};

TEST_F(GlobeInGame, KeysPickASlotSetItAndTravelBack) {
    OpenGlobe();
    Tap(KEY_DOWN);
    ASSERT_EQ(gInput.device, INPUT_KEYBOARD);
    const int32_t first = gExploration.globeSelection;
    ASSERT_GE(first, 0);
    Tap(KEY_RIGHT);
    // Right moves by six, one column, and wraps at twelve: slot 8 would lead to 2.
    const int32_t slot = (first + 6) % 12;
    EXPECT_EQ(gExploration.globeSelection, slot);
    gWorld.facing = 2;
    // A hold fires on its 80th frame; 90 leaves some margin.
    HoldKey(KEY_S, 90);
    EXPECT_EQ(gWaypoints[slot].mapId, kFieldId);
    EXPECT_EQ(gWaypoints[slot].x, kStartX);
    EXPECT_EQ(gWaypoints[slot].facing, 2);
    EXPECT_STREQ(gWaypoints[slot].mapName, "Open Field");
    EXPECT_NE(gWaypoints[slot].picture.id, 0u);
    EXPECT_EQ(gWaypoints[slot].picture.width, 84);
    EXPECT_EQ(std::string(gStatusToast.text), "Waypoint set!");
    EXPECT_EQ(gExploration.globeOpen, 1);
    // Elsewhere, T held travels back through the portal, facing the slot's way.
    ASSERT_TRUE(SetCurrentMapById(kSecondFieldId));
    // Placed with facing 1, so that facing 2 after the journey can only come from the slot.
    PlaceParty(4, 4, 1);
    HoldKey(KEY_T, 90);
    EXPECT_EQ(gExploration.globeOpen, 0);
    FinishJourney();
    EXPECT_TRUE(At(kFieldId, kStartX, kStartY));
    EXPECT_EQ(gWorld.facing, 2);
}

TEST_F(GlobeInGame, EscapeClosesWithoutPausing) {
    OpenGlobe();
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gExploration.globeOpen, 0);
    // Gives the same Escape time to reach the pause menu, which it must not do.
    RunFrames(2);
    EXPECT_FALSE(gPauseFlag);
}

TEST_F(GlobeInGame, TheMousePicksARowSetsAndTravels) {
    OpenGlobe();
    frontend_fixture::MovePointerTo(20, 20);
    ASSERT_EQ(gInput.device, INPUT_MOUSE_KEYBOARD);
    // Unlike keys and pad, the mouse selects nothing until a row is clicked.
    EXPECT_EQ(gExploration.globeSelection, -1);
    // The right page holds slots 6 to 11, so its third row is slot 8.
    ClickButton(gDialogWidgets.rightPageTabs[2]);
    EXPECT_EQ(gExploration.globeSelection, 8);
    ClickButton(gDialogWidgets.globeSetButton);
    EXPECT_EQ(gWaypoints[8].mapId, kFieldId);
    ASSERT_TRUE(SetCurrentMapById(kSecondFieldId));
    PlaceParty(5, 6, 3);
    RunFrames(2);
    ClickButton(gDialogWidgets.globeTravelButton);
    EXPECT_EQ(gExploration.globeOpen, 0);
    FinishJourney();
    EXPECT_TRUE(At(kFieldId, kStartX, kStartY));
    // The close button.
    OpenGlobe();
    ClickButton(gDialogWidgets.bookClose);
    EXPECT_EQ(gExploration.globeOpen, 0);
}

TEST_F(GlobeInGame, ThePadSelectsSetsWithFaceDownAndClosesWithFaceRight) {
    ASSERT_TRUE(AttachRestingPad());
    OpenGlobe();
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
    const int32_t slot = gExploration.globeSelection;
    ASSERT_GE(slot, 0);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, true);
    // 60 frames are too few for the hold; the 30 that follow carry it past 80.
    RunFrames(60);
    EXPECT_EQ(gWaypoints[slot].mapId, 0);
    RunFrames(30);
    EXPECT_EQ(gWaypoints[slot].mapId, kFieldId);
    // A second set would store this x, so the old one in the slot shows that the hold fired once.
    gWorld.x = 3;  // held on: no second set
    RunFrames(100);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, false);
    RunFrames(2);
    EXPECT_EQ(gWaypoints[slot].x, kStartX);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    EXPECT_EQ(gExploration.globeOpen, 0);
}

TEST_F(GlobeInGame, TheChosenSetSlotShowsItsPicture) {
    Image magenta = GenImageColor(84, 54, MAGENTA);
    Texture2D picture = LoadTextureFromImage(magenta);
    UnloadImage(magenta);
    // Every slot gets the picture, so the test does not depend on which one Down selects.
    for (WaypointRecord& w : gWaypoints) {
        w.mapId = kSecondFieldId;
        std::snprintf(w.mapName, sizeof w.mapName, "%s", "Second Field");
        w.picture = picture;
    }
    OpenGlobe();
    Tap(KEY_DOWN);
    RunFrames(2);
    // The window picture is missing: its nominal 315 x 211 centres it at (162, 74).
    EXPECT_TRUE(SameColor(ScreenPixel(162 + 52 + 42, 74 + 129 + 27), MAGENTA));
    // One pixel up and left of the picture's corner at (52, 129), where the colour around it must
    // show.
    EXPECT_TRUE(SameColor(ScreenPixel(162 + 51, 74 + 128), Color{118, 96, 67, 255}));
    // All records share this texture, so they let go of it before it is unloaded.
    for (WaypointRecord& w : gWaypoints) w.picture = Texture2D{};
    UnloadTexture(picture);
}

}  // namespace
