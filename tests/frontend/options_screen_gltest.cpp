/*
 * Drives the options panel with injected keyboard, mouse and pad input and runs whole frames so
 * the game loop handles it as in play. Edits go into a working copy, gOptionsPanel.values. Saving
 * carries that copy into gSettings, the window globals and data/config.dat, while closing or
 * cancelling drops it. The tests therefore compare three places: the text shown for the copy, the
 * live settings and the bytes on disk. Input must be followed by frames before its effect can be
 * checked, and every hold is counted in frames. The last two tests check drawing and layout,
 * without and with pictures.
 */
#include "frontend/options_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "core/app.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "frontend/frontend_fixture.h"
#include "frontend/main_menu.h"
#include "raylib.h"
#include "support/game_harness.h"
#include "ui/screen_draw.h"

namespace {

using namespace frontend_fixture;

// Without the panel picture the panel is 300 x 330, its left edge at 170.
constexpr int kLeft = 170;

// Starts at the menu with the panel open, as on a first run.
void OpenOnFirstRun() {
    // A failed ASSERT in a helper returns from the helper only, so the calling test still goes on
    // to its next line.
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
    ASSERT_TRUE(IsOptionsScreenOpen());
}

// Starts at the menu with a stored settings file and opens the panel as a host does.
void OpenFromMenu() {
    // The file has to exist before start-up, since a start without one opens the panel by itself,
    // as OpenOnFirstRun shows.
    WriteDefaultConfig();
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
    OpenOptionsScreen();
    SetOptionsScreenOpen(true);
    RunFrames(1);
}

// Reads the panel's working copy, not gSettings, so it shows edits that are not saved yet.
const char* ShownText(int row) {
    return GetOptionValueText(row, GetOptionValue(gOptionsPanel.values, row), LANGUAGE_ENGLISH);
}

// Takes panel coordinates and doubles them for the mouse event, so (398, 303) is sent as (796,
// 606). Move, press and release each get two frames, because an event is seen only from the frame
// after it is pushed.
void ClickAt(int x, int y) {
    PushMouseMove(2 * x, 2 * y);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
}

void ClickButton(const UiButton* b) { ClickAt(b->x + b->width / 2, b->y + b->height / 2); }

// Walks the rows by keyboard, edits three of them and saves by holding Enter. The exact row steps
// matter: an added or moved row changes which option each tap reaches.
TEST(OptionsPanel, KeyboardEditAndEnterHoldWriteTheSettingsFile) {
    OpenOnFirstRun();
    Tap(KEY_DOWN);
    EXPECT_EQ(gOptionsPanel.focusedRow, OPTION_DISPLAY_MODE);
    Tap(KEY_DOWN);
    Tap(KEY_RIGHT);
    EXPECT_STREQ(ShownText(OPTION_RESOLUTION), "1920x1080");
    Tap(KEY_DOWN);
    Tap(KEY_DOWN);
    Tap(KEY_LEFT);
    EXPECT_STREQ(ShownText(OPTION_SOUND_FX), "Sound Fx OFF");
    for (int i = 0; i < 3; ++i) Tap(KEY_DOWN);
    Tap(KEY_RIGHT);
    Tap(KEY_RIGHT);
    EXPECT_STREQ(ShownText(OPTION_ENCOUNTERS), "Relentless");

    // The hold count trails the frames run by one. After 1 + 39 frames it stands at 39 and the
    // panel is open; the next frame makes it 40, which saves and closes.
    PushKeyDown(KEY_ENTER);
    RunFrames(1);   // seen from the next frame
    RunFrames(39);
    EXPECT_TRUE(IsOptionsScreenOpen());
    EXPECT_EQ(gOptionsPanel.saveHold, 39);
    EXPECT_EQ(gOptionsPanel.saveButton->state, BUTTON_PRESSED);
    RunFrames(1);
    EXPECT_FALSE(IsOptionsScreenOpen());
    // The whole file is compared, so a change to any stored option or default shows up here. The
    // second byte is the window scale: 3 gives 1920x1080, and 640 x 3 = 1920.
    const std::vector<uint8_t> expected = {0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01,
                                           0x02, 0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(ReadConfig(), expected);
    EXPECT_EQ(gSettings.windowScale, 3);
    EXPECT_EQ(gWindowWidth, 1920);
    EXPECT_EQ(gWindowHeight, 1080);
    EXPECT_FALSE(gWindowSizeRequest);  // carried out by the loop after the frame
    // Enter is still down when the panel closes; letting it go must not bring the panel back.
    PushKeyUp(KEY_ENTER);
    RunFrames(2);
    EXPECT_FALSE(IsOptionsScreenOpen());

    OpenOptionsScreen();
    EXPECT_STREQ(ShownText(OPTION_SOUND_FX), "Sound Fx OFF");
    EXPECT_STREQ(ShownText(OPTION_RESOLUTION), "1920x1080");
    EXPECT_EQ(gOptionsPanel.focusedRow, OPTION_ENCOUNTERS);  // kept between openings
}

// A stored window scale, the scale expected after applying, and whether applying must ask for a
// new window size.
struct ScaleCase {
    int stored;
    int expectedScale;
    bool resize;
};

class OptionsPanelScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(OptionsPanelScale, LargestResolutionIsScaleSix) {
    const ScaleCase& c = GetParam();
    WriteDefaultConfig();
    ASSERT_TRUE(StartUpGameForTest());
    // Set after start-up and before opening, because opening fills the working copy from
    // gSettings.
    gSettings.windowScale = c.stored;
    OpenOptionsScreen();
    EXPECT_STREQ(ShownText(OPTION_RESOLUTION), "3840x2160");
    // Applied directly, with no frame run afterwards, so the size request is still pending and can
    // be checked. In the Enter test above, the loop has already carried it out.
    ApplyOptions();
    EXPECT_EQ(gSettings.windowScale, c.expectedScale);
    EXPECT_EQ(gWindowSizeRequest, c.resize);
    EXPECT_EQ(ReadConfig()[1], c.expectedScale);
    if (c.resize) {
        EXPECT_EQ(gWindowWidth, 3840);
    }
    gWindowSizeRequest = false;  // too large for the test display
}

// Scale 5 is shown as the largest resolution too, so applying it without an edit raises it to 6
// and asks for a resize. A stored 6 stays 6 and asks for nothing.
INSTANTIATE_TEST_SUITE_P(Stored, OptionsPanelScale,
                         ::testing::Values(ScaleCase{6, 6, false}, ScaleCase{5, 6, true}));

// No frame runs between setting the flags and opening, so it is the opening that clears them and
// not the loop.
TEST(OptionsPanel, OpeningClearsPendingWindowRequests) {
    WriteDefaultConfig();
    ASSERT_TRUE(StartUpGameForTest());
    gWindowSizeRequest = true;
    gFullscreenRequest = true;
    OpenOptionsScreen();
    EXPECT_FALSE(gWindowSizeRequest);
    EXPECT_FALSE(gFullscreenRequest);
}

TEST(OptionsPanel, EnterHoldAppliesOnItsFortiethFrameEvenUnchanged) {
    OpenFromMenu();
    Tap(KEY_DOWN);  // the keyboard becomes the device
    ASSERT_EQ(gInput.device, INPUT_KEYBOARD);
    // With the file gone, its return proves that a save was written although no option was
    // changed.
    ASSERT_EQ(unlink("data/config.dat"), 0);
    PushKeyDown(KEY_ENTER);
    // One frame for the key to be seen and 20 that count, which is half of the hold.
    RunFrames(21);
    EXPECT_EQ(gOptionsPanel.saveHold, 20);
    Release(KEY_ENTER);
    EXPECT_EQ(gOptionsPanel.saveHold, 0);  // letting go starts again
    EXPECT_EQ(gOptionsPanel.saveButton->state, BUTTON_NORMAL);
    PushKeyDown(KEY_ENTER);
    // The count is at 39 after these 40 frames, so nothing may be written yet. Had the earlier 20
    // been kept, the panel would have closed by now.
    RunFrames(40);
    EXPECT_TRUE(IsOptionsScreenOpen());
    EXPECT_FALSE(FileExists("data/config.dat"));
    RunFrames(1);
    EXPECT_FALSE(IsOptionsScreenOpen());
    EXPECT_TRUE(FileExists("data/config.dat"));
    EXPECT_FALSE(gWindowSizeRequest);
    EXPECT_FALSE(gFullscreenRequest);
    Release(KEY_ENTER);
}

TEST(OptionsPanel, EscapeClosesAfterAHoldWithTheKeyboardAndAtOnceWithTheMouse) {
    OpenFromMenu();
    Tap(KEY_DOWN);
    Tap(KEY_RIGHT);  // toggles display mode in the working copy
    // With the keyboard as the device a tap is too short to close the panel.
    Tap(KEY_ESCAPE);
    EXPECT_TRUE(IsOptionsScreenOpen());
    PushKeyDown(KEY_ESCAPE);
    RunFrames(41);  // the hold completes on its 40th frame and closes on the next
    // Cancelling takes one frame more than saving: here the count is already 40 and the panel
    // still open, while a save closes in the frame that reaches 40.
    EXPECT_TRUE(IsOptionsScreenOpen());
    EXPECT_EQ(gOptionsPanel.cancelHold, 40);
    RunFrames(1);
    EXPECT_FALSE(IsOptionsScreenOpen());
    EXPECT_EQ(gOptionsPanel.cancelHold, 0);
    // The toggled display mode was only in the working copy, so neither the setting nor a window
    // request may show it.
    EXPECT_EQ(gSettings.fullscreen, 0);
    EXPECT_FALSE(gFullscreenRequest);
    Release(KEY_ESCAPE);

    OpenOptionsScreen();
    SetOptionsScreenOpen(true);
    // Moving the mouse changes the input device, and with it the rule for Escape: one tap is now
    // enough.
    PushMouseMove(50, 50);
    RunFrames(2);
    ASSERT_EQ(gInput.device, INPUT_MOUSE_KEYBOARD);
    Tap(KEY_ESCAPE);
    EXPECT_FALSE(IsOptionsScreenOpen());
}

TEST(OptionsPanel, MouseArrowsCloseButtonAndSave) {
    OpenFromMenu();
    ClickButton(gOptionsPanel.rightArrowButtons[OPTION_DIFFICULTY]);
    EXPECT_STREQ(ShownText(OPTION_DIFFICULTY), "Hard");
    ClickButton(gOptionsPanel.rightArrowButtons[OPTION_DIFFICULTY]);
    EXPECT_STREQ(ShownText(OPTION_DIFFICULTY), "Hard");  // clamped
    // This row wraps from its first value to its last, unlike difficulty, which stops at the end.
    ClickButton(gOptionsPanel.leftArrowButtons[OPTION_VIEWPORT_ENGINE]);
    EXPECT_STREQ(ShownText(OPTION_VIEWPORT_ENGINE), "3D");  // wrapped
    ClickButton(gOptionsPanel.closeButton);
    EXPECT_FALSE(IsOptionsScreenOpen());
    EXPECT_EQ(gSettings.difficulty, 2);  // discarded

    OpenOptionsScreen();
    SetOptionsScreenOpen(true);
    ClickButton(gOptionsPanel.rightArrowButtons[OPTION_MUSIC]);
    const SpriteButton* save = gOptionsPanel.saveButton;
    // The button hangs from the panel's centre and bottom edge: 320 + half of 300 - 72 = 398, and
    // 330 - 27 = 303.
    EXPECT_EQ(save->x, 320 + 150 - 72);
    EXPECT_EQ(save->y, 330 - 27);
    // A plain click saves at once; the hold is needed with the keyboard and the pad.
    ClickAt(save->x + save->width / 2, save->y + save->height / 2);
    EXPECT_FALSE(IsOptionsScreenOpen());
    EXPECT_EQ(gSettings.musicVolume, 0.5f);
    EXPECT_EQ(ReadConfig()[8], 2);
}

TEST(OptionsPanel, PadStepsRowsAndHoldsButtonSevenToSave) {
    OpenFromMenu();
    ASSERT_TRUE(AttachRestingPad()) << "no virtual pad at rest within " << kPadWaitFrames << " frames";
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_UP);
    EXPECT_EQ(gOptionsPanel.focusedRow, OPTION_INFO_FONT);
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);
    EXPECT_STREQ(ShownText(OPTION_INFO_FONT), "Large");
    // A stick push must return to rest to count as one step. Negative Y moves the focus up, like
    // the pad's up button.
    SetPadAxis(GAMEPAD_AXIS_LEFT_Y, -0.9f);
    RunFrames(2);
    SetPadAxis(GAMEPAD_AXIS_LEFT_Y, 0.0f);
    RunFrames(2);
    EXPECT_EQ(gOptionsPanel.focusedRow, OPTION_BATTLE_SPEED);
    SetPadAxis(GAMEPAD_AXIS_LEFT_X, 0.9f);
    RunFrames(2);
    SetPadAxis(GAMEPAD_AXIS_LEFT_X, 0.0f);
    RunFrames(2);
    EXPECT_STREQ(ShownText(OPTION_BATTLE_SPEED), "Faster");
    // This is raylib's button 7. It follows the same count as Enter: still open after 40 frames,
    // saved and closed on the 41st.
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, true);
    RunFrames(40);
    EXPECT_TRUE(IsOptionsScreenOpen());
    RunFrames(1);
    EXPECT_FALSE(IsOptionsScreenOpen());
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, false);
    RunFrames(2);
    EXPECT_EQ(gSettings.infoWindowFont, 2);
    EXPECT_EQ(gSettings.battleSpeed, 1);
}

TEST(OptionsPanel, WithoutPicturesShowsTheStandInPanelAndItsTexts) {
    OpenFromMenu();
    // Puts the pointer at (10, 10), left of the panel, so that no button is under it when the
    // screen is read.
    PushMouseMove(20, 20);
    RunFrames(2);
    Image screen = ReadScreenTarget();
    // Counts pixels in the text's yellowish colour, with the right and bottom bounds left out. The
    // checks ask for a minimum only, so they prove that text is drawn there without fixing its
    // glyphs.
    auto textPixels = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Color c = GetImageColor(screen, x, y);
                count += (c.r > 150 && c.g > 100 && c.b < 120) ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(textPixels(280, 17, 360, 30), 20);                                    // "Game Options"
    for (int row : {OPTION_DISPLAY_MODE, OPTION_ENCOUNTERS, OPTION_INFO_FONT}) {
        const int y = kOptionRowY[row] + 13;
        EXPECT_GT(textPixels(kLeft + 55, y, kLeft + 150, y + 8), 10) << "label of row " << row;
        EXPECT_GT(textPixels(kLeft + 185, y, kLeft + 223, y + 8), 5) << "value of row " << row;  // right of the left arrow
    }
    EXPECT_EQ(textPixels(kLeft + 224, 45, kLeft + 240, 53), 0);  // values end at the right edge
    // The stand-in panel and buttons.
    EXPECT_TRUE(Near(GetImageColor(screen, kLeft + 10, 200), Color{40, 30, 22, 255}, 4));
    EXPECT_TRUE(Near(GetImageColor(screen, kLeft, 200), kFallbackEdge, 8));
    // One pixel in from the corner tests the fill and not the edge.
    const UiButton* arrow = gOptionsPanel.rightArrowButtons[OPTION_MUSIC];
    EXPECT_TRUE(Near(GetImageColor(screen, arrow->x + 1, arrow->y + 1), kFallbackFill, 8));
    const SpriteButton* cancel = gOptionsPanel.cancelButton;
    EXPECT_TRUE(Near(GetImageColor(screen, cancel->x + 1, cancel->y + 1), kFallbackFill, 8));
    UnloadImage(screen);
}

TEST(OptionsPanel, KitPanelSizePlacesTheButtons) {
    auto arrowColour = [](int n) { return Color{static_cast<unsigned char>(60 + 60 * n), 30, 30, 255}; };
    // Must come before OpenFromMenu, so the pictures are there when the game starts. The arrow
    // sheet has three frames with red 60, 120 and 180, which lets a pixel tell which frame is
    // drawn.
    WriteInterfaceArchive({{"options-main.png", FlatPng(280, 320, Color{30, 30, 90, 255})},
                           {"options-rightarr.png", SheetPng(3, 1, 11, 16, arrowColour)}});
    OpenFromMenu();
    const OptionsLayout l = GetOptionsLayout();
    // The panel is centred on x = 320, so a 280 wide picture starts at 320 - 140 = 180, and the
    // buttons move with its size.
    EXPECT_EQ(l.left, 180);
    EXPECT_EQ(gOptionsPanel.saveButton->x, 320 + 140 - 72);
    EXPECT_EQ(gOptionsPanel.saveButton->y, 320 - 27);
    EXPECT_EQ(gOptionsPanel.cancelButton->x, 180 + 22);
    const UiButton* arrow = gOptionsPanel.rightArrowButtons[OPTION_RESOLUTION];
    EXPECT_EQ(arrow->x, 180 + 262);
    EXPECT_EQ(arrow->y, 9 + 59);
    // The pointer is not on the arrow, so frame 0 is the one to expect.
    EXPECT_TRUE(Near(ScreenPixel(arrow->x + 2, arrow->y + 2), arrowColour(0)));
    EXPECT_TRUE(Near(ScreenPixel(185, 300), Color{30, 30, 90, 255}));
}

}  // namespace
