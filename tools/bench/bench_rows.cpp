// The benchmark's rows. A screen that a later change builds adds its row here.
#include "bench_rows.h"

#include <cstdio>
#include <cstring>

#include "core/frame_dispatch.h"
#include "core/game_state.h"
#include "core/input.h"
#include "content/game_types.h"
#include "content/item_info_panel.h"
#include "core/paths.h"
#include "core/render_targets.h"
#include "frontend/main_menu.h"
#include "frontend/options_screen.h"
#include "frontend/splash_timing.h"
#include "frontend/splash_title.h"
#include "ui/message_window.h"
#include "ui/text_entry.h"
#include "ui/transitions.h"
#include "view/floor_pictures.h"
#include "view/object_gfx_sets.h"
#include "view/view2d.h"
#include "view/world_gfx_sets.h"
#include "view/world_setup.h"
#include "world/map_record.h"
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

// A weapon and a necklace, both identified, drawn side by side over a blank screen.
ItemSlot gPanelWeapon;
ItemSlot gPanelNecklace;

void SetUpItemPanels() {
    SetUpState(STATE_MAIN_MENU);
    ItemBasics basics;
    basics.id = 1;
    basics.name = "Flame Tongue";
    basics.description = "A blade that burns with a cold light.|Forged for a king who never held it.";
    WeaponData weapon{};
    weapon.hands = 1;
    weapon.damageMin = 3;
    weapon.damageMax = 9;
    weapon.range = 1;
    weapon.elementDamage[1][0] = 2;
    weapon.elementDamage[1][1] = 6;
    weapon.inflicts[0][1] = 20;
    weapon.spellId = 13;
    for (uint8_t& allowed : weapon.raceAllowed) allowed = 1;
    gPanelWeapon = ItemSlot{NewWeaponDef(basics, weapon), 1, 1, 3};
    basics.id = 2;
    basics.name = "Amber Chain";
    basics.description = "Warm to the touch.";
    JewelryData necklace{};
    necklace.armorValue = 2;
    const uint8_t bonuses[4][3] = {{1, 0, 10}, {2, 5, 2}, {7, 0, 3}, {19, 0, 15}};
    std::memcpy(necklace.bonuses, bonuses, sizeof bonuses);
    gPanelNecklace = ItemSlot{NewJewelryDef(basics, ITEM_NECKLACE, necklace), 1, 1, 0};
}

void DrawItemPanels() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawItemInfoPanel(100, 60, &gPanelWeapon, -1);
    DrawItemInfoPanel(360, 60, &gPanelNecklace, -1);
    PresentScreenFrame();
}

void TearDownItemPanels() {
    FreeItemDef(gPanelWeapon.item);
    FreeItemDef(gPanelNecklace.item);
    gPanelWeapon = ItemSlot{};
    gPanelNecklace = ItemSlot{};
}

// The 2D view of a built-in map: the world's sets and maps, plus the water, floor overlay and chest sets
// that loading a map would bring.
void SetUpView2D(int32_t mapId, int32_t x, int32_t y, uint8_t facing) {
    SetUpState(STATE_MAIN_MENU);
    SetUpWorld();
    char env[kPathSize + 16];
    std::snprintf(env, sizeof env, "%s/data/env.zkd", gArchiveBase);
    LoadWaterFrames("water1", env);
    LoadFloorOverlaySet("grass1", env, &gFloorOverlaySetsA[0], 1);
    LoadChestGfxSet("chest1", env, &gChestGfxSets[0], 1);
    MapRecord* map = FindMapById(mapId);
    if (!map) std::fprintf(stderr, "vellomire-bench: map %d is not built yet; its view row draws nothing\n", mapId);
    SetCurrentMap(map);
    gWorld.x = x;
    gWorld.y = y;
    gWorld.facing = facing;
}

void SetUpView2DMap1() { SetUpView2D(1, 6, 2, 0); }
void SetUpView2DMap2() { SetUpView2D(2, 27, 8, 1); }

void DrawView2DFrame() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawDungeonView2D();
    PresentScreenFrame();
}

constexpr BenchRow kRows[] = {
    {"empty", SetUpEmpty, DrawNothing, nullptr, nullptr},
    {"splash", SetUpSplash, RunStateFrame, HoldSplash, nullptr},
    {"title", SetUpTitle, RunStateFrame, nullptr, nullptr},
    {"main_menu", SetUpMainMenu, RunStateFrame, nullptr, nullptr},
    {"options_panel", SetUpOptions, RunStateFrame, nullptr, TearDownOptions},
    {"message_window", SetUpMessageWindow, MenuWithMessageWindow, nullptr, TearDownMessageWindow},
    {"on_screen_keyboard", SetUpKeyboard, MenuWithKeyboard, WalkKeyboardFocus, TearDownKeyboard},
    {"item_panels", SetUpItemPanels, DrawItemPanels, nullptr, TearDownItemPanels},
    {"view2d_map1", SetUpView2DMap1, DrawView2DFrame, nullptr, nullptr},
    {"view2d_map2", SetUpView2DMap2, DrawView2DFrame, nullptr, nullptr},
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
