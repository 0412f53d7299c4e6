// The tutorial window: the page builder, the per-frame runner and the openings of a topic.
#pragma once

#include <cstdint>

#include "journal/tutorial_clocks.h"
#include "journal/tutorial_flags.h"
#include "raylib.h"
#include "ui/message_window_state.h"

// The window's title and page heading.
constexpr Color kTutorialTitleColour{255, 209, 119, 255};

// The one tutorial window of the run.
extern MessageWindow gTutorialWindow;


// One row of the illustration table: the page, its callback and clock, and the area it takes (width 0: the
// page shows none, e.g. while its picture is not loaded).
struct TutorialIllustration {
    int topic;
    int page;
    MessageWindowCallback callback;
    void (*areaSize)(int32_t* width, int32_t* height);
    int clock;  // TutorialClock
    // Null: the clock never wraps; else it runs 0 .. period - 1, and from at or past the period back to 0.
    int32_t (*clockPeriod)() = nullptr;
};
const TutorialIllustration* FindTutorialIllustration(int topic, int page);

// Starts a topic at page 0 and marks it seen, whatever its bit; modal holds the window back one frame.
void OpenTutorial(int topic, bool modal);
// Starts a topic without the modal delay (the book's replay and the chained tip).
void StartTutorialTopic(int topic);
void BuildTutorialPage();
// True when the window took the frame (drawn and presented); the caller returns at once.
bool RunTutorialWindow();
// A key that could act on the screen below is still down.
bool IsConfirmHeld();

// What the runner does when a page's window has closed.
enum TutorialPageEnd : uint8_t {
    TUTORIAL_NEXT_PAGE,
    TUTORIAL_END_TOPIC,
    TUTORIAL_CHAIN_TIP,
};
TutorialPageEnd DecideTutorialPageEnd(const TutorialState& state, uint32_t tutorialWord);

// The modal delay of one frame: 0 nothing open (not taken), 1 the delay runs (not taken), 2 capture the
// backdrop then take the frame, 3 take the frame.
int StepTutorialDelay(TutorialState* state);

// Step 4's keys: escape and cancel set close requested while the window is opening or shown; confirm on a
// shown window starts its closing (true).
struct TutorialKeys {
    bool escapePressed;
    bool cancelPressed;   // pad button 6 with a known pad family
    bool confirmPressed;  // Enter, keypad Enter, Space, or pad button 7 with a known pad family
};
bool StepTutorialKeys(TutorialState* state, uint8_t phase, const TutorialKeys& keys);
