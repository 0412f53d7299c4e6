/*
 * Runs the whole game loop on injected keys, mouse and pad input, then checks the main menu
 * through its globals and through pixels read back from the screen. A test writes its settings,
 * roster or picture archive first, starts the game, sets the game state to the menu and runs a
 * frame, which loads the menu. That order matters, because the files are read at start-up or when
 * the menu loads. Focus has no variable of its own here: it is worked out from the button states
 * in gMainMenu, which the keyboard, mouse and pad tests all share.
 */
#include "frontend/main_menu.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <map>

#include "core/app.h"
#include "assets/gfx_registry.h"
#include "core/input.h"
#include "party/party.h"
#include "ui/transitions.h"
#include "ui/screen_draw.h"
#include "frontend/frontend_fixture.h"
#include "frontend/load_save_dialog.h"
#include "frontend/options_screen.h"
#include "party/roster_file.h"
#include "raylib.h"
#include "support/game_harness.h"
#include "support/log_capture.h"
#include "content/content_container.h"
#include "core/paths.h"
#include "content/map_file.h"
#include "world/world_state.h"

namespace {

using namespace frontend_fixture;

// Expected at a point outside the buttons when no backdrop picture is loaded.
constexpr Color kMenuClear{245, 245, 245, 255};

// The pointer away from every button.
void ParkMouse() {
    // Window pixel (4, 4) is virtual pixel (2, 2), far from the button column that starts near x
    // 270, so no hover disturbs the focus checks.
    PushMouseMove(4, 4);
    RunFrames(2);
}

// Starts the game and goes straight to the menu; without a settings file the run is a first run.
void EnterMenu(bool firstRun) {
    // The settings file has to exist before start-up. Leaving it out is what makes the options
    // open by themselves.
    if (!firstRun) WriteDefaultConfig();
    ASSERT_TRUE(StartUpGameForTest());
    // Setting the state by hand goes straight to the menu, and the next frame loads it. The
    // buttons must not be read before that frame.
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
    ParkMouse();
}

// Copies the states into a plain array for the same focus rule that menu_focus_test.cpp checks.
// The result is -1 when no button is hovered or pressed.
int Focused() {
    uint8_t states[MENU_BUTTON_COUNT];
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) states[i] = gMainMenu.buttons[i]->state;
    return FindFocusedMenuButton(states);
}

// Window pixel of the middle of a menu button (the window is twice the virtual screen).
void MoveMouseToButton(int button) {
    const UiButton* b = gMainMenu.buttons[button];
    PushMouseMove(2 * (b->x + b->width / 2), 2 * (b->y + b->height / 2));
    RunFrames(2);
}

// Press and release get frames of their own, so the loop sees both edges. The menu acts on the
// release, which makes the click's effect visible on return.
void ClickMouse() {
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
}


TEST(MainMenu, FirstRunOpensTheOptionsOnce) {
    EnterMenu(true);
    EXPECT_TRUE(IsOptionsScreenOpen());
    EXPECT_FALSE(gFirstRunFlag);
    // Moving the mouse makes mouse and keyboard the active device, which is asserted before Escape
    // is sent.
    PushMouseMove(100, 100);
    RunFrames(2);
    ASSERT_EQ(gInput.device, INPUT_MOUSE_KEYBOARD);
    Tap(KEY_ESCAPE);
    EXPECT_FALSE(IsOptionsScreenOpen());
    // Several more frames show that the cleared first-run flag does not open the panel again.
    RunFrames(5);
    EXPECT_FALSE(IsOptionsScreenOpen());
}

TEST(MainMenu, WithoutPicturesDrawsStandInButtonsAndKeepsThem) {
    EnterMenu(false);
    ASSERT_TRUE(IsMainMenuLoaded());
    UiButton* first[MENU_BUTTON_COUNT];
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) {
        first[i] = gMainMenu.buttons[i];
        EXPECT_EQ(first[i]->x, 271);
        // Tops are 36 apart, at 113, 149, 185, 221, 257 and 293, and the left edge 271 centres a
        // width of 98 on the 640 wide screen.
        EXPECT_EQ(first[i]->y, 113 + 36 * i);
        EXPECT_EQ(first[i]->width, 98);
        EXPECT_EQ(first[i]->height, 30);
    }
    // Later frames must keep the same button objects, so the pointers are compared and not just
    // the positions.
    RunFrames(3);
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) EXPECT_EQ(gMainMenu.buttons[i], first[i]);  // never re-created

    EXPECT_TRUE(Near(ScreenPixel(100, 100), kMenuClear));
    // Button 1 starts at (271, 149), so this point lies two pixels inside its corner, and x 271 on
    // the next line is its left edge column.
    EXPECT_TRUE(Near(ScreenPixel(273, 151), kFallbackFill));  // party selection, away from its caption
    EXPECT_TRUE(Near(ScreenPixel(271, 160), kFallbackEdge));
    EXPECT_TRUE(gMainMenu.buttons[MENU_QUICK_START]->disabled);  // an empty roster
    EXPECT_FALSE(gMainMenu.buttons[MENU_CREATE_CHARACTER]->disabled);
    EXPECT_FALSE(Near(ScreenPixel(273, 115), kFallbackFill));  // the disabled shade over quick start
    // The captions are drawn in the stand-in buttons.
    Image screen = ReadScreenTarget();
    // Counts pixels close to the text colour inside the Quit button, rows 293 to 322. The wide
    // tolerance of 60 and the low threshold of 10 accept blended glyph edges without fixing the
    // exact glyph shapes.
    int captionPixels = 0;
    for (int y = 113 + 36 * MENU_QUIT; y < 113 + 36 * MENU_QUIT + 30; ++y) {
        for (int x = 275; x < 365; ++x) captionPixels += Near(GetImageColor(screen, x, y), kFallbackText, 60) ? 1 : 0;
    }
    UnloadImage(screen);
    EXPECT_GT(captionPixels, 10);
}

TEST(MainMenu, KeyboardFocusWrapsBothWays) {
    EnterMenu(false);
    EXPECT_EQ(Focused(), -1);
    // With no focus, Up chooses the last button. Down from there wraps to the first.
    Tap(KEY_UP);
    EXPECT_EQ(Focused(), MENU_QUIT);
    Tap(KEY_DOWN);
    EXPECT_EQ(Focused(), MENU_QUICK_START);
    Tap(KEY_UP);
    EXPECT_EQ(Focused(), MENU_QUIT);
    // Keypad 8 and 2 act as Up and Down.
    Tap(KEY_KP_8);
    EXPECT_EQ(Focused(), MENU_OPTIONS);
    Tap(KEY_KP_2);
    EXPECT_EQ(Focused(), MENU_QUIT);

    // Resetting the state is enough to drop the focus, since nothing else remembers it.
    gMainMenu.buttons[MENU_QUIT]->state = BUTTON_NORMAL;
    Tap(KEY_DOWN);
    EXPECT_EQ(Focused(), MENU_QUICK_START);  // from no focus
}

TEST(MainMenu, HoldingDownMovesOneButtonPer14Frames) {
    EnterMenu(false);
    // The first move comes with the press itself. After that 13 frames pass without a move and the
    // 14th makes the next one, and the second repeat keeps the same interval.
    Press(KEY_DOWN);
    EXPECT_EQ(Focused(), MENU_QUICK_START);
    RunFrames(13);
    EXPECT_EQ(Focused(), MENU_QUICK_START);
    RunFrames(1);
    EXPECT_EQ(Focused(), MENU_PARTY_SELECTION);
    RunFrames(13);
    EXPECT_EQ(Focused(), MENU_PARTY_SELECTION);
    RunFrames(1);
    EXPECT_EQ(Focused(), MENU_CREATE_CHARACTER);
    Release(KEY_DOWN);
}

TEST(MainMenu, EnterOnDisabledQuickStartDoesNothing) {
    EnterMenu(false);
    ASSERT_EQ(gMainMenu.rosterCount, 0);
    Tap(KEY_DOWN);
    ASSERT_EQ(Focused(), MENU_QUICK_START);
    // A disabled button can still take the focus, so Enter does reach it. The copy taken here
    // shows that no fade was started.
    const PixelateFade before = gPixelateFade;
    Tap(KEY_ENTER);
    EXPECT_FALSE(gMainMenu.quickStartPending);
    EXPECT_EQ(gMainMenu.loadingBoxCountdown, 0);
    EXPECT_EQ(gPixelateFade.kind, before.kind);
    EXPECT_EQ(Focused(), MENU_QUICK_START);
}

TEST(MainMenu, QuickStartWithSixCharactersShowsTheBoxThenStartsTheGame) {
    InitDataDirectoriesAt(".");  // the roster path is made below the save base
    // The result is ignored, so a directory that is already there does no harm.
    mkdir("data", 0755);
    for (int i = 0; i < 6; ++i) {
        Character c{};
        std::snprintf(c.name, sizeof c.name, "Member%d", i);
        // The roster must be filled before the menu loads, because quick start needs at least six
        // characters.
        ASSERT_TRUE(AppendRosterCharacter(&c));
    }
    EnterMenu(false);
    ASSERT_EQ(gMainMenu.rosterCount, 6);
    Tap(KEY_DOWN);
    // Holding the key only shows the pressed look. The choice is made on the release.
    Press(KEY_SPACE);
    EXPECT_TRUE(gMainMenu.buttons[MENU_QUICK_START]->state == BUTTON_PRESSED);
    Release(KEY_SPACE);  // the release is seen on the second frame
    EXPECT_EQ(gPixelateFade.kind, FADE_OUT);
    EXPECT_FALSE(gMainMenu.quickStartPending);
    EXPECT_EQ(gMainMenu.loadingBoxCountdown, 2);  // the box is on screen from the frame of the choice
    EXPECT_TRUE(Near(ScreenPixel(245, 170), Color{40, 30, 22, 255}, 12));
    // One more frame runs the countdown out, unloads the menu and enters the game at the intro
    // screen.
    RunFrames(1);
    EXPECT_EQ(gMainMenu.loadingBoxCountdown, 0);
    EXPECT_EQ(gGameState, STATE_IN_GAME);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_INTRO);
    EXPECT_FALSE(IsMainMenuLoaded());
}

// A roster file of count blank characters, written before start-up.
void WriteFixtureRoster(int count) {
    // The game's own append routine builds the bytes, so the file has the layout the loader reads.
    // Each pass appends one blank character to the previous result, starting from an empty buffer,
    // and swaps the grown copy in.
    mkdir("data", 0755);
    std::vector<uint8_t> roster;
    Character blank{};
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> grown;
        BuildRosterWithAppend(roster, &blank, &grown);
        roster.swap(grown);
    }
    archive_fixture::WriteWholeFile("data/chars.zkc", roster);
}

TEST(MainMenu, SixRosterCharactersEnableQuickStart) {
    // Six is the smallest roster that enables quick start. It is still far below the 99 that
    // closes character creation.
    WriteFixtureRoster(6);
    EnterMenu(false);
    EXPECT_EQ(gMainMenu.rosterCount, 6);
    EXPECT_FALSE(gMainMenu.buttons[MENU_QUICK_START]->disabled);
    EXPECT_FALSE(gMainMenu.buttons[MENU_CREATE_CHARACTER]->disabled);
}

TEST(MainMenu, FullRosterDisablesCharacterCreation) {
    WriteFixtureRoster(kRosterCapacity);
    EnterMenu(false);
    EXPECT_EQ(gMainMenu.rosterCount, 99);
    EXPECT_TRUE(gMainMenu.buttons[MENU_CREATE_CHARACTER]->disabled);
    // From no focus, three moves go through quick start and party selection to character creation.
    for (int i = 0; i < 3; ++i) Tap(KEY_DOWN);
    StartLogCapture();
    Tap(KEY_ENTER);
    int lines = 0;
    // Each captured line that mentions character creation adds one, so a total of 0 means that
    // Enter on the disabled button started nothing.
    for (const std::string& line : CapturedLogLines()) lines += line.find("Character creation") != std::string::npos;
    EXPECT_EQ(lines, 0);
    StopLogCapture();
}

TEST(MainMenu, EnterOnOptionsOpensThePanel) {
    EnterMenu(false);
    Tap(KEY_UP);
    Tap(KEY_UP);
    ASSERT_EQ(Focused(), MENU_OPTIONS);
    Tap(KEY_ENTER);
    EXPECT_TRUE(IsOptionsScreenOpen());
    // Opening the panel also clears the button's hover. If the menu still took keys, keypad 8
    // would now move the focus from none to Quit.
    EXPECT_EQ(gMainMenu.buttons[MENU_OPTIONS]->state, BUTTON_NORMAL);
    // While the panel is open the menu takes no keys.
    Tap(KEY_KP_8);
    EXPECT_EQ(Focused(), -1);
}

TEST(MainMenu, PadMovesTheFocusAndConfirmsOnButton7) {
    EnterMenu(false);
    // Without a virtual pad at rest, the later button and axis checks would say nothing about the
    // menu, so the test stops here.
    ASSERT_TRUE(AttachRestingPad()) << "no virtual pad at rest within " << kPadWaitFrames << " frames";
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_UP);
    EXPECT_EQ(gInput.device, INPUT_GAMEPAD);
    EXPECT_EQ(Focused(), MENU_QUIT);
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    EXPECT_EQ(Focused(), MENU_QUICK_START);
    // A positive Y on the left stick moves down and a negative one moves up. The stick goes back
    // to 0 between pushes, and each push moves the focus by one button.
    SetPadAxis(GAMEPAD_AXIS_LEFT_Y, 0.8f);
    RunFrames(2);
    EXPECT_EQ(Focused(), MENU_PARTY_SELECTION);
    SetPadAxis(GAMEPAD_AXIS_LEFT_Y, 0.0f);
    RunFrames(2);
    SetPadAxis(GAMEPAD_AXIS_LEFT_Y, -0.8f);
    RunFrames(2);
    EXPECT_EQ(Focused(), MENU_QUICK_START);
    SetPadAxis(GAMEPAD_AXIS_LEFT_Y, 0.0f);
    RunFrames(2);
    // Up twice from quick start wraps to Quit and then reaches Options.
    for (int i = 0; i < 2; ++i) TapPad(GAMEPAD_BUTTON_LEFT_FACE_UP);
    ASSERT_EQ(Focused(), MENU_OPTIONS);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    EXPECT_TRUE(IsOptionsScreenOpen());
}

TEST(MainMenu, ClickOnQuitFadesToBlackThenSetsTheQuitFlag) {
    EnterMenu(false);
    MoveMouseToButton(MENU_QUIT);
    EXPECT_EQ(gMainMenu.buttons[MENU_QUIT]->state, BUTTON_HOVER);
    ClickMouse();
    EXPECT_TRUE(gMainMenu.quitPending);
    // The click acted on the last frame, with the fade's first step of 64.
    RunFrames(62);
    EXPECT_FALSE(gQuitFlag);
    RunFrames(1);
    EXPECT_TRUE(gQuitFlag);
    EXPECT_TRUE(ShouldGameLoopEnd());
    EXPECT_TRUE(Near(ScreenPixel(100, 100), BLACK));
    // Shutting down must release the menu and leave the options panel's save button pointer null.
    ShutDownGame();
    EXPECT_FALSE(IsMainMenuLoaded());
    EXPECT_EQ(gOptionsPanel.saveButton, nullptr);
}

TEST(MainMenu, ClickOnPartySelectionOpensItAndEscapeComesBack) {
    EnterMenu(false);
    MoveMouseToButton(MENU_PARTY_SELECTION);
    ClickMouse();
    EXPECT_EQ(gGameState, STATE_PARTY_SELECT);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_TRUE(IsMainMenuLoaded());
    // A second click after the return shows that the menu's buttons still work after the visit to
    // another screen.
    MoveMouseToButton(MENU_OPTIONS);
    ClickMouse();
    EXPECT_TRUE(IsOptionsScreenOpen());
}

TEST(MainMenu, KitPicturesGiveTheLookAndTheButtonSize) {
    constexpr Color kBack{20, 120, 120, 255};
    constexpr Color kPanel{120, 80, 40, 255};
    // Each sheet frame gets its own colour, so a pixel tells which frame was drawn. Frame 9 is
    // (120, 60, 155), and even the last one, 17, stays within a byte at (200, 60, 115).
    auto frameColour = [](int n) {
        return Color{static_cast<unsigned char>(10 * n + 30), 60, static_cast<unsigned char>(200 - 5 * n), 255};
    };
    WriteInterfaceArchive({{"mmenu.png", FlatPng(640, 360, kBack)},
                           {"panel.png", FlatPng(166, 230, kPanel)},
                           {"btns_0.png", SheetPng(3, 6, 100, 32, frameColour)}});
    WriteDefaultConfig();
    ASSERT_TRUE(StartUpGameForTest());
    // Start-up alone has to load these three pictures, before the menu runs its first frame.
    EXPECT_TRUE(IsGfxLoaded(8));
    EXPECT_TRUE(IsGfxLoaded(9));
    EXPECT_TRUE(IsGfxLoaded(10));
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
    ParkMouse();
    // The size now comes from the sheet: three columns of 100 and six rows of 32.
    EXPECT_EQ(gMainMenu.buttons[MENU_LOAD_GAME]->width, 100);
    EXPECT_EQ(gMainMenu.buttons[MENU_LOAD_GAME]->height, 32);
    EXPECT_TRUE(Near(ScreenPixel(5, 5), kBack));
    EXPECT_TRUE(Near(ScreenPixel(240, 95), kPanel));
    // Frames count along the rows with three per button, in the order normal, hover, pressed. Load
    // game is button 3, so it uses frames 9, 10 and 11.
    EXPECT_TRUE(Near(ScreenPixel(275, 113 + 36 * 3 + 5), frameColour(9)));  // load game, normal
    Tap(KEY_UP);
    Tap(KEY_UP);
    Tap(KEY_UP);
    ASSERT_EQ(Focused(), MENU_LOAD_GAME);
    EXPECT_TRUE(Near(ScreenPixel(275, 113 + 36 * 3 + 5), frameColour(10)));  // hover
    Press(KEY_ENTER);
    EXPECT_TRUE(Near(ScreenPixel(275, 113 + 36 * 3 + 5), frameColour(11)));  // pressed
    Release(KEY_ENTER);
    EXPECT_EQ(gLoadSaveDialogOpen, 1);  // the dialog in load-only mode
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gLoadSaveDialogOpen, 0);

    // The game state is still the main menu, so the unload lasts only until the next frame.
    UnloadMainMenu();
    EXPECT_FALSE(IsMainMenuLoaded());
    EXPECT_FALSE(IsGfxLoaded(8));
    RunFrames(1);  // the loop loads it again
    EXPECT_TRUE(IsMainMenuLoaded());
    EXPECT_TRUE(IsGfxLoaded(8));
    EXPECT_TRUE(Near(ScreenPixel(5, 5), kBack));
}

// The menu keeps its backdrop drawn between frames: a new visit must show the pictures it loads, not the old ones.
TEST(MainMenu, ANewVisitDrawsItsOwnBackdrop) {
    constexpr Color kFirst{20, 120, 120, 255};
    constexpr Color kSecond{150, 40, 90, 255};
    WriteInterfaceArchive({{"mmenu.png", FlatPng(640, 360, kFirst)}});
    WriteDefaultConfig();
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_MAIN_MENU;
    // The second frame draws from the kept backdrop, so there is something old that could wrongly
    // survive the next visit.
    RunFrames(2);
    EXPECT_TRUE(Near(ScreenPixel(5, 5), kFirst));

    UnloadMainMenu();
    // The archive is replaced after the unload and before the next frame, so the reload reads the
    // new picture.
    WriteInterfaceArchive({{"mmenu.png", FlatPng(640, 360, kSecond)}});
    RunFrames(2);
    EXPECT_TRUE(Near(ScreenPixel(5, 5), kSecond));
    // A point near the opposite corner shows that the new picture covers the whole screen.
    EXPECT_TRUE(Near(ScreenPixel(630, 350), kSecond));
}

// One owner per texture: registry unloads leave the menu's installed pictures alone, and the menu's own
// unload then releases each exactly once.
TEST(MainMenu, InstalledPicturesAreReleasedOnceByTheMenu) {
    WriteInterfaceArchive({{"mmenu.png", FlatPng(640, 360, RED)},
                           {"panel.png", FlatPng(166, 230, GREEN)},
                           {"btns_0.png", FlatPng(300, 192, BLUE)}});
    WriteDefaultConfig();
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
    ASSERT_TRUE(IsMainMenuLoaded());
    // The ids are copied while the menu is loaded, since they are still needed after its unload.
    const unsigned int menuIds[] = {gFrontBackdrop.background.texture.id, gFrontBackdrop.panel.texture.id,
                                    gMainMenu.buttonSheet.texture.id};
    for (unsigned int id : menuIds) ASSERT_NE(id, 0u);

    StartLogCapture();
    UnloadGfxCategory(GFX_CAT_MENU);
    UnloadAllGfx();
    // OpenGL itself is asked whether the textures exist, so a registry that merely still lists
    // them cannot pass.
    for (unsigned int id : menuIds) EXPECT_TRUE(glIsTexture(id)) << id;
    EXPECT_TRUE(IsGfxLoaded(8));
    UnloadMainMenu();
    StopLogCapture();
    // Counts releases by texture id, taken from raylib's log lines. The capture therefore has to
    // be running before the first unload call.
    std::map<unsigned int, int> releases;
    for (const std::string& line : CapturedLogLines()) {
        unsigned int id = 0;
        if (std::sscanf(line.c_str(), "INFO: TEXTURE: [ID %u] Unloaded texture data from VRAM", &id) == 1) ++releases[id];
    }
    for (const auto& [id, count] : releases) EXPECT_EQ(count, 1) << "texture " << id;
    // Looking up an id that was never logged yields 0, so a texture that was not released fails
    // here just as one released twice does.
    for (unsigned int id : menuIds) EXPECT_EQ(releases[id], 1) << "menu texture " << id;
    EXPECT_FALSE(IsGfxLoaded(8));
}

}  // namespace
