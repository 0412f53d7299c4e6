// Run-wide flags shared by the frame loop, the input layer and the exploration screen.
#include "exploration/exploration_flags.h"

#include "exploration/game_screen_assets.h"

bool gPauseFlag = false;
bool gEscapeLatch = false;
SecretButton* ActiveSecretButton = nullptr;

void ResetViewArrowButtons() {
    for (UiButton* b : gGameButtons.viewArrows) {
        if (b) b->state = BUTTON_NORMAL;
    }
}
