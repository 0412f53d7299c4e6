// View mode switching in the running game (Tab, the held stick press) and the waypoint picture.
#include "exploration/view_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/render_targets.h"
#include "core/settings.h"
#include "core/view_camera.h"
#include "exploration/exploration_fixture.h"
#include "support/log_capture.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "ui/status_toast.h"
#include "view/world_loading.h"

using namespace exploration_fixture;

namespace {

// Drives the running game with simulated keys and pad presses, then checks that a view mode switch
// reaches the settings, the camera flags, the status line and byte 13 of the config file. The
// second group paints the 2D view target itself and checks the small texture that a waypoint
// capture reads from it. The game tests must bring the game to the exploration view first, as
// input is only meaningful there; the picture tests need just a window and cleared globals.
std::string Line() { return gStatusToast.frames > 0 ? gStatusToast.text : ""; }

// Gives -1 for a config of any length but 18, so a missing or cut file fails the comparison
// instead of being indexed past its end.
int ConfigViewByte() {
    const std::vector<uint8_t> bytes = frontend_fixture::ReadConfig();
    return bytes.size() == 18 ? bytes[13] : -1;
}

// The config and the roster are written before start-up, so the game finds both when it loads. The
// opening event must be closed before the first Tab.
TEST(ViewModeInGame, TabCyclesTheThreeModesAndWritesTheConfigAtOnce) {
    frontend_fixture::WriteTutorialsDoneConfig();
    ASSERT_TRUE(WriteSixCharacterRoster());
    ASSERT_TRUE(StartUpGameForTest());
    ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
    ASSERT_EQ(ConfigViewByte(), 0);
    struct Step {
        const char* line;
        int byte;
        bool is3D, smooth;
    };
    // Starting from mode 0, the taps give 1, 2 and 0, so the last row also proves the wrap back to
    // classic 2D.
    const Step steps[] = {{"Viewport engine: 2D (smooth)", 1, false, true},
                          {"Viewport engine: 3D", 2, true, false},
                          {"Viewport engine: 2D", 0, false, false}};
    for (const Step& s : steps) {
        Tap(KEY_TAB);
        EXPECT_EQ(Line(), s.line);
        EXPECT_EQ(ConfigViewByte(), s.byte);
        EXPECT_EQ(gViewCamera.is3D, s.is3D);
        EXPECT_EQ(gViewCamera.isSmooth2D, s.smooth);
    }
}

TEST(ViewModeInGame, TabSwitchesAlsoWhileAPopupIsOpen) {
    StartOnOpenField();
    if (HasFatalFailure()) return;
    // The popup state is set directly, with no selection, so the test doesn't depend on how the
    // globe is opened.
    gExploration.globeOpen = 1;
    gExploration.globeSelection = -1;
    Tap(KEY_TAB);
    EXPECT_EQ(gSettings.viewMode, VIEW_SMOOTH_2D);
    EXPECT_EQ(ConfigViewByte(), 1);
}

TEST(ViewModeInGame, AHeldStickPressSwitchesOnceAfterThirtyFrames) {
    StartOnOpenField();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(AttachRestingPad());
    ASSERT_EQ(gSettings.viewMode, VIEW_CLASSIC_2D);
    SetPadButton(kViewModeHoldButton, true);
    // Twenty frames stay short of the thirty needed. The counter is only required to be above 10,
    // which leaves room for a few frames before the press registers.
    RunFrames(20);
    EXPECT_EQ(gSettings.viewMode, VIEW_CLASSIC_2D);
    EXPECT_GT(gViewModeHold, 10);
    RunFrames(20);
    EXPECT_EQ(gSettings.viewMode, VIEW_SMOOTH_2D);
    // After the switch the counter rests at -1, which marks a press that has already been used.
    EXPECT_EQ(gViewModeHold, -1);
    EXPECT_EQ(ConfigViewByte(), 1);
    // Sixty more held frames would be enough for two further switches if the counter simply
    // started over.
    RunFrames(60);
    EXPECT_EQ(gSettings.viewMode, VIEW_SMOOTH_2D);
    SetPadButton(kViewModeHoldButton, false);
    RunFrames(3);
    EXPECT_EQ(gViewModeHold, 0);
    // The release brought the counter back to 0, so this second hold counts afresh and moves from
    // smooth 2D on to 3D.
    SetPadButton(kViewModeHoldButton, true);
    RunFrames(40);
    SetPadButton(kViewModeHoldButton, false);
    RunFrames(2);
    EXPECT_EQ(gSettings.viewMode, VIEW_3D);
}

// The view target painted with a red top band; with no map the 2D view draws nothing over it.
class WaypointPicture : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestWindow();
        gWorld = WorldState{};
        for (WaypointRecord& w : gWaypoints) w = WaypointRecord{};
        BeginTextureMode(gTargets.viewport1);
        ClearBackground(BLUE);
        // The band makes top and bottom differ, so a picture stored upside down, as render
        // textures are in OpenGL, would show blue in row 0.
        DrawRectangle(0, 0, 420, 60, RED);
        EndTextureMode();
    }
    void TearDown() override {
        for (WaypointRecord& w : gWaypoints) {
            // Textures have to be released while the window's GL context still exists, so this
            // loop comes before CloseWindow.
            if (w.picture.id != 0) UnloadTexture(w.picture);
            w = WaypointRecord{};
        }
        gViewCamera.is3D = false;
        CloseWindow();
    }
    static bool IsRed(Color c) { return c.r > 200 && c.g < 60 && c.b < 60; }
    static bool IsBlue(Color c) { return c.b > 200 && c.r < 60; }
};

TEST_F(WaypointPicture, ThePictureIsTheUpright2DViewAlsoIn3D) {
    for (bool in3D : {false, true}) {
        SCOPED_TRACE(in3D ? "3D" : "2D");
        gViewCamera.is3D = in3D;
        CaptureWaypointPicture(5);
        const Texture2D& picture = gWaypoints[5].picture;
        ASSERT_NE(picture.id, 0u);
        EXPECT_EQ(picture.width, 84);
        EXPECT_EQ(picture.height, 54);
        Image image = LoadImageFromTexture(picture);
        ASSERT_NE(image.data, nullptr);
        for (int x : {0, 42, 83}) {
            EXPECT_TRUE(IsRed(GetImageColor(image, x, 0)));
            // The picture is about a fifth of the view's size, so the 60 pixel band fills roughly
            // its first 12 rows: row 10 is still red and row 53 is blue.
            EXPECT_TRUE(IsRed(GetImageColor(image, x, 10)));
            EXPECT_TRUE(IsBlue(GetImageColor(image, x, 53)));
        }
        UnloadImage(image);
    }
}

TEST_F(WaypointPicture, SlotsPastElevenAreIgnoredAndASecondCaptureReplacesTheFirst) {
    // 12 is the first index past the last slot, and -1 covers the signed side of the range check.
    for (int32_t slot : {12, 99, -1}) CaptureWaypointPicture(slot);
    for (const WaypointRecord& w : gWaypoints) EXPECT_EQ(w.picture.id, 0u);
    CaptureWaypointPicture(11);
    const unsigned first = gWaypoints[11].picture.id;
    ASSERT_NE(first, 0u);
    StartLogCapture();
    CaptureWaypointPicture(11);
    StopLogCapture();
    EXPECT_NE(gWaypoints[11].picture.id, 0u);
    EXPECT_NE(gWaypoints[11].picture.id, first);
    // Matches raylib's own log text for an unload, which is how the test sees that the first
    // texture was freed and not leaked.
    EXPECT_TRUE(LogContains("INFO: TEXTURE: [ID " + std::to_string(first) + "] Unloaded texture data from VRAM (GPU)"));
}

}  // namespace
