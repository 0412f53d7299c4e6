// The game clock, resting, camp and ambient sounds.
#include "exploration/game_clock.h"

#include "exploration/cell_triggers.h"
#include "exploration/exploration_state.h"
#include "ui/status_toast.h"

void AdvanceClock() {
    if (gStatusToast.frames > 0) --gStatusToast.frames;
    if (gExploration.searchRunning) {
        const int32_t was = gExploration.searchFrames--;
        if (was <= 1) {
            gExploration.searchRunning = 0;
            gExploration.searchFrames = 0;
            SearchArea();
        }
    }
}

void DrawCampScreen() {}
void UpdateResting() {}
void UpdateCampKeys() {}
void PlayAmbientSounds() {}
