/*
 * Turns elapsed time into the number of letters shown and turns text positions into screen
 * positions. The narration is one text: after a start delay it reveals letters, then waits for a
 * skip or a timeout. The speech is cut into segments at "|": StepIntroSpeech types one,
 * BeginIntroPause reads what follows it, and BeginIntroSegment sets up the next, at once or when
 * the pause is over. Both states keep the caller's text pointer, which must outlive them, and must
 * be reset or started before they are stepped.
 */
#include "frontend/intro_rules.h"

#include <cstring>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Without a width function letters count as 0 wide, which leaves just the 1-pixel gaps.
int Width(const IntroTextLayout& layout, char c) { return layout.letterWidth ? layout.letterWidth(c, layout.userData) : 0; }

int TextLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

}  // namespace

int LayoutIntroText(const char* text, int start, int end, int shown, int top, const IntroTextLayout& layout,
                    IntroPlaceLetterFn place, void* placeData) {
    int x = kIntroTextLeft;
    int y = top;
    int lines = 1;
    if (!text) return lines;
    for (int i = start; i < end; ++i) {
        const char c = text[i];
        // shown counts every character from start, spaces and "|" included. Hidden letters still
        // move x, so the line breaks do not depend on how much is revealed.
        const bool drawn = i - start < shown;
        if (c == '|') {
            x = kIntroTextLeft;
            y += layout.lineHeight;
            ++lines;
            continue;
        }
        if (c == ' ') {
            int wordWidth = 0;
            int letters = 0;
            for (int k = i + 1; k < end && text[k] != ' ' && text[k] != '|'; ++k) {
                wordWidth += Width(layout, text[k]);
                ++letters;
            }
            const int spaceWidth = Width(layout, ' ');
            // Tests the whole next word with a 1-pixel gap per letter. At x 480, a space of 3 and
            // three letters of 5 give 480 + 4 + 15 + 3 = 502, past 495, so the word wraps and the
            // space is dropped. Only spaces trigger this, so a word too long for a line is not
            // split.
            if (x + spaceWidth + 1 + wordWidth + letters > kIntroTextRight) {
                x = kIntroTextLeft;
                y += layout.lineHeight;
                ++lines;
            } else {
                x += spaceWidth + 1;
            }
            continue;
        }
        if (drawn && place) place(c, x, y, placeData);
        x += Width(layout, c) + 1;
    }
    return lines;
}

int CountIntroLines(const char* text, int start, int end, const IntroTextLayout& layout) {
    return LayoutIntroText(text, start, end, 0, 0, layout, nullptr, nullptr);
}

void ResetIntroNarration(IntroNarrationState& state, const char* text) {
    state = IntroNarrationState{};
    state.text = text;
    state.length = TextLength(text);
}

bool IntroNarrationTakesSkip(const IntroNarrationState& state) {
    return state.startDelay >= kIntroNarrationStartDelay;
}

// An empty text (the Slovenian column) is complete once the start delay is over, so that the prompt, a skip
// and the 35-second end still lead on to the speech.
bool StepIntroNarration(IntroNarrationState& state, float frameTime, bool skip) {
    // The frame that crosses the delay types nothing, and its surplus time is not carried over.
    if (state.startDelay < kIntroNarrationStartDelay) {
        state.startDelay += frameTime;
        return false;
    }
    if (skip) {
        // The first skip shows the full text; a second one, or one after the typing is done, ends
        // the narration.
        if (state.complete) return true;
        state.revealed = state.length;
        state.complete = true;
        state.sinceComplete = 0.0f;
        return false;
    }
    if (!state.complete) {
        state.letterTimer += frameTime;
        // Loops so that a long frame catches up: 0.12 seconds from a zero timer types 2 letters
        // and keeps 0.02.
        while (state.letterTimer >= kIntroNarrationLetterDelay && state.revealed < state.length) {
            state.letterTimer -= kIntroNarrationLetterDelay;
            while (state.revealed < state.length && state.text[state.revealed] == '|') ++state.revealed;
            // Line breaks on either side of the letter are passed without using time, so a "|" at
            // the end does not hold up completion.
            if (state.revealed < state.length) ++state.revealed;
            while (state.revealed < state.length && state.text[state.revealed] == '|') ++state.revealed;
        }
        if (state.revealed >= state.length) {
            state.complete = true;
            state.sinceComplete = 0.0f;
        }
        return false;
    }
    state.sinceComplete += frameTime;
    return state.sinceComplete >= kIntroNarrationAutoEnd;
}

void StartIntroSpeech(IntroSpeechState& state, const char* text, const IntroTextLayout& layout) {
    state = IntroSpeechState{};
    state.text = text;
    state.length = TextLength(text);
    // An empty text must not begin a segment, since that would finish it at once and bypass the
    // start delay.
    if (state.length > 0) BeginIntroSegment(state, layout);
}

// Expects read to be at the "|". For "|30:50|" it returns 30, sets the next delay to 50 ms and
// leaves read after the closing bar.
int ParseIntroPauseCommand(IntroSpeechState& state) {
    int i = state.read + 1;  // past the "|"
    int frames = 0;
    while (i < state.length && IsDigit(state.text[i])) {
        // Growth stops at 100000, so the value cannot pass 999999 and overflow; further digits are
        // still consumed.
        if (frames < 100000) frames = frames * 10 + (state.text[i] - '0');
        ++i;
    }
    state.nextDelayMs = 0;
    if (i < state.length && state.text[i] == ':') {
        ++i;
        int ms = 0;
        while (i < state.length && IsDigit(state.text[i])) {
            if (ms < 100000) ms = ms * 10 + (state.text[i] - '0');
            ++i;
        }
        state.nextDelayMs = ms;
    }
    if (i < state.length && state.text[i] == '|') {
        state.read = i + 1;
    } else if (i >= state.length) {
        state.read = state.length;
    } else {
        state.read = i;  // a code not followed by "|": the rest is the next segment
    }
    return frames;
}

bool BeginIntroPause(IntroSpeechState& state) {
    // A bar with no digit after it just separates segments. nextDelayMs is left alone, so the next
    // segment keeps the delay of the last code.
    if (state.read + 1 >= state.length || !IsDigit(state.text[state.read + 1])) {
        ++state.read;
        return false;
    }
    const int frames = ParseIntroPauseCommand(state);
    // A pause of 0 frames can still change the typing speed; the caller then begins the next
    // segment directly.
    if (frames <= 0) return false;
    state.pausing = true;
    state.pauseTimer = 0.0f;
    // Counts frames as sixtieths of a second, so 30 means 0.5 seconds whatever the real frame
    // rate.
    state.pauseLength = static_cast<float>(frames) / 60.0f;
    return true;
}

void BeginIntroSegment(IntroSpeechState& state, const IntroTextLayout& layout) {
    state.letterDelay = state.nextDelayMs >= 1 ? static_cast<float>(state.nextDelayMs) / 1000.0f
                                               : kIntroSpeechDefaultDelay;
    state.segmentStart = state.read;
    state.revealed = 0;
    state.letterTimer = 0.0f;
    state.segmentDone = false;
    int end = state.read;
    while (end < state.length && state.text[end] != '|') ++end;
    state.segmentEnd = end;
    // Reached when a pause code was the last thing in the text: the speech finishes as that pause
    // runs out.
    if (state.read >= state.length) {
        state.finished = true;
        return;
    }
    const int lines = CountIntroLines(state.text, state.segmentStart, state.segmentEnd, layout);
    // Moves the block up by half its extra lines to keep it centred: 3 lines of height 7 start at
    // 273.
    state.topLine = kIntroSpeechCentreLine - (lines - 1) * layout.lineHeight / 2;
}

bool IntroSpeechTakesSkip(const IntroSpeechState& state) {
    return state.length > 0 && !state.finished && state.startDelay >= kIntroSpeechStartDelay;
}

bool IsIntroSpeechTalking(const IntroSpeechState& state) {
    if (state.length <= 0 || state.finished || state.startDelay < kIntroSpeechStartDelay) return false;
    // In the closing pause the last segment is still shown, but the mage is silent.
    return !(state.pausing && state.read >= state.length);
}

void StepIntroSpeech(IntroSpeechState& state, float frameTime, bool skip, const IntroTextLayout& layout) {
    if (state.length <= 0 || state.finished) {
        // An empty text finishes once its start delay has passed.
        if (state.length <= 0 && !state.finished) {
            state.startDelay += frameTime;
            if (state.startDelay >= kIntroSpeechStartDelay) state.finished = true;
        }
        return;
    }
    if (state.startDelay < kIntroSpeechStartDelay) {
        state.startDelay += frameTime;
        return;
    }
    if (state.pausing) {
        state.pauseTimer += frameTime;
        if (state.pauseTimer >= state.pauseLength) {
            state.pausing = false;
            // Typing can go on in this same frame; the check further down catches a speech that
            // this call has finished.
            BeginIntroSegment(state, layout);
        }
    }
    if (skip) {
        state.finished = true;
        return;
    }
    if (state.finished || state.segmentDone || state.pausing) return;
    const int segmentLength = state.segmentEnd - state.segmentStart;
    state.letterTimer += frameTime;
    while (state.letterTimer >= state.letterDelay && state.revealed < segmentLength) {
        state.letterTimer -= state.letterDelay;
        ++state.revealed;
    }
    if (state.revealed < segmentLength) return;
    state.segmentDone = true;
    state.read = state.segmentEnd;
    // Without a closing pause code the speech ends on the frame its last letter is typed.
    if (state.read >= state.length) {
        state.finished = true;
        return;
    }
    if (!BeginIntroPause(state)) BeginIntroSegment(state, layout);
}
