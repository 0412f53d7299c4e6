// The run-wide game state that the frame dispatch and the screens read and write.
#pragma once

#include <cstdint>

enum GameState : uint8_t {
    STATE_MAIN_MENU = 0,
    STATE_RACE_SELECT = 2,
    STATE_CLASS_SELECT = 3,
    STATE_CREATION_SHEET = 10,
    STATE_PARTY_SELECT = 20,
    STATE_SPLASH = 40,
    STATE_TITLE = 50,
    STATE_IN_GAME = 90,
    STATE_CHARACTER_SHEET = 91,
    STATE_GAME_OVER = 199,
};

// The screen that runs inside STATE_IN_GAME; the value lives in the world state and is saved.
enum InGameScreen : uint8_t {
    SCREEN_EXPLORATION = 1,
    SCREEN_BATTLE = 2,
    SCREEN_LOCKPICK = 3,
    SCREEN_CHEST = 4,
    SCREEN_AUTOMAP = 7,
    SCREEN_INTRO = 9,
    SCREEN_NPC = 10,
    SCREEN_DOCUMENT = 11,
};

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 360;
constexpr int kDefaultWindowScale = 2;

extern uint8_t gGameState;
extern bool gQuitFlag;
extern bool gFirstRunFlag;
extern bool gWindowSizeRequest;
extern bool gFullscreenRequest;
extern int gWindowWidth;
extern int gWindowHeight;
extern bool gPointerSuppressed;

// What the main menu does when it is entered next; the screen that leaves to it sets the bits it needs, the
// menu uses them up on entry.
enum MainMenuEntryWork : uint8_t {
    MENU_ENTRY_RESET_BUTTONS = 1,   // the six buttons back to their normal state
    MENU_ENTRY_HOVER_CREATE = 2,    // Create Character shown hovered, as when creation is left with Escape
    MENU_ENTRY_RECOUNT_ROSTER = 4,  // a character was stored: count the roster again, with what it enables
};
extern uint8_t gMainMenuEntryWork;

// Set by a screen outside the game that replaced pictures the in-game screens share: their assets load again
// before the next in-game frame.
extern bool gGameScreenAssetsStale;

// Frames until a load chosen in the load/save dialog runs; 0 when none is pending.
extern int32_t gLoadCountdown;
// The slot the load/save dialog chose last (-1 before any choice); quick save and quick load use 0.
extern int32_t gSelectedSaveSlot;

// The one per-frame tooltip request; cleared at the start of every frame.
struct TooltipRequest {
    const char* text;
    int x;
    int y;
};
extern TooltipRequest gTooltipRequest;
// Read by every screen that shows tooltips; 1 at start, not saved.
extern uint8_t gTooltipSwitch;

// Play time: frames 0..59 and whole seconds, advanced while in game and not paused.
// The wall-clock second at which the current game was started.
extern int64_t gGameStartTime;
extern int gPlayFrames;
extern int gPlaySeconds;
void AdvancePlayClock();
void ResetPlayClock();
