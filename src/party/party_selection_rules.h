// Rules of the party selection screen, free of drawing and input: pages, cursors, holds, fades and the
// refusal of a character already in the party.
#pragma once

#include <cstdint>

#include "party/party.h"

inline constexpr int kSpreadPlaces = 6;
inline constexpr int kChooseHoldFrames = 40;
inline constexpr int kDimMax = 124;
inline constexpr int kDimStep = 4;
inline constexpr int kPulseLow = 12;
inline constexpr int kPulseHigh = 140;
inline constexpr int kPulseStep = 4;
inline constexpr int kIdleTutorialFrames = 20;
inline constexpr int kNoPlace = -1;

// Offsets from the book's corner.
struct SpreadPlace {
    int portraitX, portraitY;
    int textX, textY;  // left-aligned on the left page, right-aligned on the right
    int deleteX, deleteY;
};
const SpreadPlace& GetSpreadPlace(int place);
inline bool IsRightPage(int place) { return place >= 3; }

// ceil(count / 6), at least 1.
int PartyPageCount(int rosterCount);
// Roster entry shown at a place of a 1-based page.
int RosterEntryIndex(int page, int place);
// The page pulled back into 1..page count.
int ClampPage(int page, int pageCount);

// A character equal to a member in name, maxima of Hit Points and Stamina, race and class.
bool IsAlreadyInParty(const Party& party, const Character& candidate);

// Roster cursor moves in cursor mode (-1: none).
int8_t RosterCursorUp(int8_t cursor);
int8_t RosterCursorDown(int8_t cursor);
int8_t RosterCursorAcross(int8_t cursor);
// Party cursor: +1 or -1, wrapping 0 <-> 5.
int8_t PartyCursorStep(int8_t cursor, int delta);

// The pulse over the party cursor's slot: value moves by step, then the step turns at the bounds.
void StepPulse(int32_t* value, int8_t* step);
// The dark overlay of an unselected place: brighter while hovered, else darker up to 124.
int32_t StepDim(int32_t dim, bool hovered);
// A hold counter: one more while held and at most 39, else 0.
uint8_t StepHold(uint8_t hold, bool held);
// The idle count; true on the frame the tutorial is due (the count then starts again).
bool StepIdleCount(int32_t* count, bool idleFrame);
