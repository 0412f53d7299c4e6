// The party selection screen: the roster as a book of spreads, the six party slots, deleting roster
// characters and starting a new adventure.
#pragma once

#include <cstdint>

#include "party/party.h"
#include "party/roster_file.h"
#include "raylib.h"

// Text colours of the party book: the entry at the cursor, the others, and captions.
constexpr Color kSelectedText{124, 96, 63, 255};
constexpr Color kOtherText{255, 244, 182, 75};
constexpr Color kCaptionActive{255, 244, 182, 255};

struct PartySelectionState {
    int32_t page, pageCount;
    int8_t rosterCursor, partyCursor;
    int32_t dims[6];
    int32_t pulse;
    int8_t pulseStep;
    uint8_t chooseHold, deleteHold;
    uint8_t dialogOpen;
    int32_t pendingDelete;
    uint8_t confirmArmed;  // a Delete or face-down press seen while the box is open
    uint8_t escapeSwallowed;  // the Escape that closed the box; its release does not leave the screen
    int32_t startCountdown;
    int32_t idleCount;
    Character* roster[kRosterCapacity];
    int32_t rosterCount;
    uint8_t loaded;
};

void LoadPartySelectionScreen();
void UpdatePartySelectionScreen();
void UnloadPartySelectionScreen();
bool IsPartySelectionLoaded();
const PartySelectionState& GetPartySelectionState();
bool IsPartyComplete();
void HandlePartySelectionPad();
void HandlePartySelectionKeys();
// Counts the screen's idle frames for the new-party tutorial; true on the frame it is due. While the tutorial
// is done (seen or skipped) the count stays 0.
bool StepPartySelectionIdle(bool tutorialDone);
// Opens the "Are you sure?" box about the character at a spread place.
void OpenDeleteCharacterDialog(int place);
void RunDeleteCharacterDialog();
