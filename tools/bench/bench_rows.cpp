// The benchmark's rows. A screen that a later change builds adds its row here.
#include "bench_rows.h"

#include <cstring>

#include "core/frame_dispatch.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/view_camera.h"
#include "exploration/exploration_screens.h"
#include "frontend/main_menu.h"
#include "frontend/options_screen.h"
#include "frontend/splash_timing.h"
#include "frontend/splash_title.h"
#include "ui/message_window.h"
#include "ui/text_entry.h"
#include "ui/transitions.h"
#include "view/gfx_set_reset.h"
#include "view/world_setup.h"
#include "world/doors_chests.h"
#include "world/levers_fountains.h"
#include "world/locks_traps.h"
#include "world/teleports_objects.h"
#include "world/world_state.h"

namespace {

MessageWindow gBenchWindow;
char gEntryText[15] = "Quendrik";

void DrawNothing() {}

void RunStateFrame() {
    NormalizeGameState();
    RunGameStateFrame();
}

void SetUpState(uint8_t state) {
    gFirstRunFlag = false;
    SetOptionsScreenOpen(false);
    gGameState = state;
}

void SetUpEmpty() { SetUpState(STATE_MAIN_MENU); }

void SetUpSplash() {
    SetUpState(STATE_SPLASH);
    gSplash = SplashScreenState{};
}

// The splash stays on its logo, past the fade-in and short of the hand-over.
void HoldSplash(int) {
    if (gSplash.frameCounter > kSplashLastFrame - 2) gSplash.frameCounter = kSplashLastFrame / 2;
}

void SetUpTitle() {
    SetUpState(STATE_TITLE);
    gTitle.leaving = 0;
}

void SetUpMainMenu() { SetUpState(STATE_MAIN_MENU); }

void SetUpOptions() {
    SetUpState(STATE_MAIN_MENU);
    OpenOptionsScreen();
    SetOptionsScreenOpen(true);
}

void TearDownOptions() { SetOptionsScreenOpen(false); }

void SetUpMessageWindow() {
    SetUpState(STATE_MAIN_MENU);
    InitMessageWindow(&gBenchWindow);
    OpenMessageWindow(&gBenchWindow, "A Message", "Caption",
                      "A body of text with a **bold** run,|a forced break and enough words to wrap over more "
                      "than one line of the window.",
                      0, 320, 180, 0, 0);
}

void MenuWithMessageWindow() {
    DrawMainMenuFrame();
    UpdateMessageWindow(&gBenchWindow);
    DrawMessageWindow(&gBenchWindow, WHITE);
}

void TearDownMessageWindow() { FreeMessageWindow(&gBenchWindow); }

void SetUpKeyboard() {
    SetUpState(STATE_MAIN_MENU);
    gInput.device = INPUT_GAMEPAD;
    BeginTextEntry(gEntryText, 14, 8, nullptr);
    gOnScreenKeyboard.areaX = 0;
    gOnScreenKeyboard.areaY = 0;
    gOnScreenKeyboard.areaWidth = kScreenWidth;
    gOnScreenKeyboard.areaHeight = kScreenHeight;
}

// The focus walks along the keys, one step every eight frames.
void WalkKeyboardFocus(int n) {
    gInput.device = INPUT_GAMEPAD;
    if (n % 8 == 0) StepKeyboardFocus(gOnScreenKeyboard, false, false, false, true);
}

void MenuWithKeyboard() {
    DrawMainMenuFrame();
    UpdateOnScreenKeyboard();
    DrawOnScreenKeyboard();
}

void TearDownKeyboard() {
    EndTextEntry();
    gInput.device = INPUT_KEYBOARD;
}

// A new game's world with the party placed by hand, shown in 3D by the exploration screen.
void SetUpView3D(int32_t mapId, int32_t x, int32_t y, uint8_t facing) {
    SetUpState(STATE_IN_GAME);
    for (ChestRecord& c : gChests) c.id = -1;
    for (WorldObject& o : gWorldObjects) o.id = -1;
    for (LockRecord& l : gLocks) l.id = -1;
    for (DoorRecord& d : gDoors) d = DoorRecord{};
    ResetGfxSetIds();
    ResetLevers();
    SetUpWorld();
    SetCurrentMapById(mapId);
    gWorld.x = x;
    gWorld.y = y;
    gWorld.facing = facing;
    ResetViewCamera();
    gViewCamera.is3D = true;
}

void SetUpView3DMap1() { SetUpView3D(1, 6, 2, FACING_PLUS_Y); }
void SetUpView3DMap2() { SetUpView3D(2, 14, 2, FACING_PLUS_X); }
void TearDownView3D() { gViewCamera.is3D = false; }

constexpr BenchRow kRows[] = {
    {"empty", SetUpEmpty, DrawNothing, nullptr, nullptr},
    {"splash", SetUpSplash, RunStateFrame, HoldSplash, nullptr},
    {"title", SetUpTitle, RunStateFrame, nullptr, nullptr},
    {"main_menu", SetUpMainMenu, RunStateFrame, nullptr, nullptr},
    {"options_panel", SetUpOptions, RunStateFrame, nullptr, TearDownOptions},
    {"message_window", SetUpMessageWindow, MenuWithMessageWindow, nullptr, TearDownMessageWindow},
    {"on_screen_keyboard", SetUpKeyboard, MenuWithKeyboard, WalkKeyboardFocus, TearDownKeyboard},
    {"view3d_map1", SetUpView3DMap1, RunExplorationScreen, nullptr, TearDownView3D},
    {"view3d_map2", SetUpView3DMap2, RunExplorationScreen, nullptr, TearDownView3D},
};

}  // namespace

int CountBenchRows() { return static_cast<int>(sizeof kRows / sizeof kRows[0]); }
const BenchRow& GetBenchRow(int index) { return kRows[index]; }

const BenchRow* FindBenchRow(const char* name) {
    for (const BenchRow& row : kRows) {
        if (std::strcmp(row.name, name) == 0) return &row;
    }
    return nullptr;
}
