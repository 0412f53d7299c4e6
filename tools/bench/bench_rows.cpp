// The benchmark's rows. A screen that a later change builds adds its row here.
#include "bench_rows.h"

#include <cstdio>
#include <cstring>

#include "core/frame_dispatch.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "content/game_types.h"
#include "content/item_info_panel.h"
#include "frontend/main_menu.h"
#include "frontend/options_screen.h"
#include "frontend/splash_timing.h"
#include "frontend/splash_title.h"
#include "party/party_selection.h"
#include "party/roster_file.h"
#include "ui/message_window.h"
#include "ui/text_entry.h"
#include "ui/transitions.h"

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

// A roster of seven characters (two pages), chosen in cursor mode with the pad's automatic cursor.
void SetUpPartySelection() {
    SetUpState(STATE_PARTY_SELECT);
    char path[1024];
    if (FormatRosterPath(path, sizeof path)) std::remove(path);
    for (int i = 0; i < 7; ++i) {
        Character c{};
        std::snprintf(c.name, sizeof c.name, "Bench %d", i);
        c.characterClass = static_cast<uint8_t>(i);
        c.portrait = static_cast<uint8_t>(i);
        c.hitPoints = c.hitPointsMax = 20 + i;
        c.stamina = c.staminaMax = 12;
        c.mana = c.manaMax = i % 2 == 0 ? 0 : 9;
        AppendRosterCharacter(&c);
    }
    LoadPartySelectionScreen();
    gInput.device = INPUT_GAMEPAD;
    gInput.cursor.active = 0;
}

void KeepPadDevice(int) { gInput.device = INPUT_GAMEPAD; }

void SetUpPartyDeleteBox() {
    SetUpPartySelection();
    OpenDeleteCharacterDialog(0);
}

void TearDownPartySelection() {
    UnloadPartySelectionScreen();
    gGameState = STATE_MAIN_MENU;
    gInput.device = INPUT_KEYBOARD;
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
    {"party_selection", SetUpPartySelection, RunStateFrame, KeepPadDevice, TearDownPartySelection},
    {"party_delete_box", SetUpPartyDeleteBox, RunStateFrame, KeepPadDevice, TearDownPartySelection},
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
