// Finishing the intro of a new game as a player would, with real input.
#include "support/intro_skip.h"

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "frontend/intro_cutscene.h"
#include "raylib.h"
#include "support/game_harness.h"
#include "ui/transitions.h"
#include "world/world_state.h"

namespace {

constexpr int kWaitFrames = 600;

float SixtiethOfASecond() { return 1.0f / 60.0f; }

bool InGame() { return gGameState == STATE_IN_GAME; }
bool InIntro() { return InGame() && gWorld.inGameScreen == SCREEN_INTRO; }

template <typename Done>
bool RunUntil(Done done, int limit = kWaitFrames) {
    for (int i = 0; i < limit && !done(); ++i) RunFrames(1);
    return done();
}

// A press the intro sees on a key's hold or a pad button's release.
void Skip(SkipBy how) {
    if (how == SkipBy::Pad) {
        SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, true);
        RunFrames(2);
        SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, false);
    } else {
        PushKeyDown(KEY_SPACE);
        RunFrames(2);
        PushKeyUp(KEY_SPACE);
    }
    RunFrames(2);
}

bool Steps(SkipBy how) {
    const IntroCutsceneState& c = gIntroCutscene;
    // The narration takes a skip once its start delay is over: every letter shows.
    if (!RunUntil([&] { return !InIntro() || (IsIntroCutsceneLoaded() && IntroNarrationTakesSkip(c.narration)); }) || !InIntro()) {
        ADD_FAILURE() << "the narration never took a skip";
        return false;
    }
    Skip(how);
    if (!c.narration.complete) {
        ADD_FAILURE() << "the first skip did not show the whole narration";
        return false;
    }
    // The second skip once the keyboard latch a held key leaves has run out: the cross-fade starts.
    RunFrames(kIntroSkipLatchFrames);
    Skip(how);
    if (!c.crossFading && c.phase != 2) {
        ADD_FAILURE() << "the second skip did not start the cross-fade";
        return false;
    }
    // The speech takes a skip after its own start delay: the speech ends.
    if (!RunUntil([&] { return !InIntro() || IntroSpeechTakesSkip(c.speech); })) {
        ADD_FAILURE() << "the speech never took a skip";
        return false;
    }
    // An empty speech (the Slovenian column) ends by itself a second into it.
    if (InIntro()) Skip(how);
    if (!RunUntil([] { return InGame() && gWorld.inGameScreen == SCREEN_EXPLORATION && !IsPixelateFadeActive(); })) {
        ADD_FAILURE() << "exploration did not follow the speech's skip";
        return false;
    }
    return true;
}

}  // namespace

bool SkipIntroAsPlayer(SkipBy how) {
    if (!RunUntil([] { return InGame() && (gWorld.inGameScreen == SCREEN_INTRO ||
                                           gWorld.inGameScreen == SCREEN_EXPLORATION); })) {
        ADD_FAILURE() << "the game did not reach the intro";
        return false;
    }
    if (!InIntro()) return true;
    SetIntroFrameTimeSource(SixtiethOfASecond);
    const bool ok = Steps(how);
    SetIntroFrameTimeSource(nullptr);
    return ok;
}
