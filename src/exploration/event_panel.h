// The event panel: an event's pages typed out over the view, its item rewards and its closing battle.
#pragma once

#include <cstdint>

#include "raylib.h"

inline constexpr int32_t kEventTextSize = 999;
inline constexpr int32_t kOkHoldFrames = 40;
// Event texts and the trap box share the light info text colour.
inline constexpr Color kInfoTextColour{255, 244, 182, 255};
// The closing hint under an info box's lines.
inline constexpr Color kHintTextColour{255, 209, 119, 200};

struct EventRecord;

struct EventPanelState {
    int32_t okHold;                 // frames Enter or pad button 7 has been held, 0..40
    const EventRecord* lastLoggedEvent;
    int32_t lastLoggedPage;
    const EventRecord* builtEvent;  // the (event, page) the full text was built for
    int32_t builtPage;
    char fullText[kEventTextSize];
    char shownText[kEventTextSize];
};

extern EventPanelState gEventPanel;

// Everything forgotten: nothing logged, nothing built, no search prefix pending.
void ResetEventPanel();
// Each frame while an event is current: slide in, type, log, draw, and move on by OK or a held confirm.
void RunEventPanel();
// Each frame without a current event: the search prefix that found nothing to log, and the logged event forgotten.
void SettleEventPanel();

// The whole text of a page: "<scout> says: " before a scouting event's page when a scout can speak, member
// names substituted, at most 998 characters.
void BuildEventPageText(const EventRecord& event, int32_t page, char* out, int32_t size);
// The part of the text shown at this timer: 181 - timer characters while the timer is 2 or more and the
// text is that long, else all of it.
void CutTypedText(const char* full, int32_t timer, char* out, int32_t size);
