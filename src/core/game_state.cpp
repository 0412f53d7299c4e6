// The run-wide game state and the play clock.
#include "core/game_state.h"

// Defines the shared run state with its start values: the splash screen, no save slot chosen, and
// a window of 1280 by 720, twice the 640 by 360 screen. The play clock counts calls, 60 to a
// second.
uint8_t gGameState = STATE_SPLASH;
bool gQuitFlag = false;
bool gFirstRunFlag = false;
bool gWindowSizeRequest = false;
bool gFullscreenRequest = false;
int gWindowWidth = kDefaultWindowScale * kScreenWidth;
int gWindowHeight = kDefaultWindowScale * kScreenHeight;
bool gPointerSuppressed = false;
TooltipRequest gTooltipRequest{nullptr, -1, -1};
uint8_t gTooltipSwitch = 1;
int64_t gGameStartTime = 0;
int gPlayFrames = 0;
int gPlaySeconds = 0;
uint8_t gMainMenuEntryWork = 0;
bool gGameScreenAssetsStale = false;
int32_t gLoadCountdown = 0;
int32_t gSelectedSaveSlot = -1;

void AdvancePlayClock() {
    int before = gPlayFrames;
    gPlayFrames = before + 1;
    // The 60th call finds 59, puts the frames back to 0 and adds a second.
    if (before >= 59) {
        gPlayFrames = 0;
        gPlaySeconds += 1;
    }
}

void ResetPlayClock() {
    gPlayFrames = 0;
    gPlaySeconds = 0;
}
