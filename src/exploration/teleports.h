// Teleport cells, the teleport prompt and the portal journey.
#pragma once

#include <cstdint>

#include "world/teleports_objects.h"

inline constexpr int32_t kTeleportHoldFrames = 40;

// The prompt asked about one teleport; open while gExploration.teleportPromptOpen is set.
struct TeleportPromptState {
    TeleportRecord* record;  // the teleport asked about, null none
    int32_t shown;           // characters of the question shown so far
    int32_t hold;            // frames Enter or pad button 7 has been held, 0..40
    char shownText[kTeleportTextSize];
};
extern TeleportPromptState gTeleportPrompt;

// The controls of one prompt frame; the clicks come from the YES and NO buttons.
struct TeleportPromptInput {
    bool cancel;       // Escape or pad button 6 released
    bool skip;         // Space, Enter or pad button 7 pressed
    bool confirmHeld;  // Enter or pad button 7 down
    bool yesClicked;
    bool noClicked;
};

enum TeleportPromptOutcome : uint8_t {
    PROMPT_STAYS = 0,
    PROMPT_CANCELLED = 1,
    PROMPT_CONFIRMED = 2,
};

// Closed, nothing asked, no portal effect, no record in use.
void ResetTeleports();

// A teleport on the party's cell moves the party or opens the prompt.
void CheckTeleportCell();
// Travels by the teleport record in use.
void EnterTeleport();
// One frame of the running portal effect; moves the party when its first animation ends.
void AdvancePortalEffect();
// Draws the running portal effect's animations at the view origin.
void DrawPortalEffect();

// The question shown: the record's own text, else the localised default (English when that is empty).
const char* TeleportQuestion(const TeleportRecord* record);
// Opens the prompt on a record: nothing shown, no hold.
void OpenTeleportPrompt(TeleportRecord* record);
// The slide towards the resting top and one more character once there.
void SlideAndTypeTeleportPrompt();
// Cancel, show-all and the answer; a confirmation travels.
TeleportPromptOutcome AnswerTeleportPrompt(const TeleportPromptInput& input);
// The resting top y and panel x of the current info-window font.
int32_t TeleportPromptRestY();
int32_t TeleportPromptPanelX();
// Updates and draws the prompt for one frame; nothing while no prompt is open.
void RunTeleportPrompt();
