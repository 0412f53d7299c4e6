// Run-wide flags shared by the frame loop, the input layer and the exploration screen.
#pragma once

#include <cstdint>

#include "content/item_defs.h"
#include "world/secret_buttons.h"

extern bool gPauseFlag;
extern bool gEscapeLatch;

// The secret button being pressed, until its effect is over; null otherwise.
extern SecretButton* ActiveSecretButton;

// Puts the six view-arrow buttons back to normal.
void ResetViewArrowButtons();
