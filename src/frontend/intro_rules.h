// The intro's typewriter: the narration's letters, the speech's segments and pause codes, and the line
// layout shared by drawing and counting. No window: letter widths and the frame time come from the caller.
#pragma once

inline constexpr float kIntroNarrationStartDelay = 3.0f;
inline constexpr float kIntroNarrationLetterDelay = 0.05f;
inline constexpr float kIntroNarrationAutoEnd = 35.0f;
inline constexpr float kIntroCrossFadeLength = 2.5f;
inline constexpr float kIntroSpeechStartDelay = 1.0f;
inline constexpr float kIntroSpeechDefaultDelay = 0.0625f;
inline constexpr int kIntroTextLeft = 144;
inline constexpr int kIntroTextRight = 495;
inline constexpr int kIntroNarrationTop = 64;
inline constexpr int kIntroSpeechCentreLine = 280;

// How the intro's text is laid out: letter widths come from the caller so drawing and counting agree.
using IntroLetterWidthFn = int (*)(char letter, void* userData);
using IntroPlaceLetterFn = void (*)(char letter, int x, int y, void* userData);
struct IntroTextLayout {
    IntroLetterWidthFn letterWidth = nullptr;
    void* userData = nullptr;
    int lineHeight = 7;
};

// Lays text[start, end) out from (left, top): the first shown characters are handed to place (may be
// null). "|" breaks the line; a space breaks it when the next word would pass the right edge. Returns
// the number of lines of the whole range.
int LayoutIntroText(const char* text, int start, int end, int shown, int top, const IntroTextLayout& layout,
                    IntroPlaceLetterFn place, void* placeData);
int CountIntroLines(const char* text, int start, int end, const IntroTextLayout& layout);

struct IntroNarrationState {
    const char* text = nullptr;
    int length = 0;
    int revealed = 0;
    float letterTimer = 0.0f;
    bool complete = false;
    float sinceComplete = 0.0f;
    float startDelay = 0.0f;
};

void ResetIntroNarration(IntroNarrationState& state, const char* text);
// True when a skip would be looked at this frame (after the start delay).
bool IntroNarrationTakesSkip(const IntroNarrationState& state);
// One frame; true when the narration is over and the cross-fade should start.
bool StepIntroNarration(IntroNarrationState& state, float frameTime, bool skip);

struct IntroSpeechState {
    const char* text = nullptr;
    int length = 0;
    int read = 0;
    int segmentStart = 0;
    int segmentEnd = 0;
    int revealed = 0;
    float letterTimer = 0.0f;
    float letterDelay = kIntroSpeechDefaultDelay;
    int nextDelayMs = 0;
    bool segmentDone = false;
    bool pausing = false;
    float pauseTimer = 0.0f;
    float pauseLength = 0.0f;
    float startDelay = 0.0f;
    bool finished = false;
    int topLine = kIntroSpeechCentreLine;
};

void StartIntroSpeech(IntroSpeechState& state, const char* text, const IntroTextLayout& layout);
// Reads the code after the "|" at the read position; the pause in frames (n), the next delay set.
int ParseIntroPauseCommand(IntroSpeechState& state);
// At a "|": steps over it, or reads a code; true when a pause started.
bool BeginIntroPause(IntroSpeechState& state);
void BeginIntroSegment(IntroSpeechState& state, const IntroTextLayout& layout);
bool IntroSpeechTakesSkip(const IntroSpeechState& state);
// The mage talks: the start delay is over, the speech runs and it is not in the pause that ends the text.
bool IsIntroSpeechTalking(const IntroSpeechState& state);
// One frame; a skip finishes the speech.
void StepIntroSpeech(IntroSpeechState& state, float frameTime, bool skip, const IntroTextLayout& layout);
