// Closing the event that opens over map 1 after every new game's fade, with real input.
#include "support/opening_event.h"

#include "exploration/game_screen_assets.h"
#include "core/game_state.h"
#include "raylib.h"
#include "support/game_harness.h"
#include "support/intro_skip.h"
#include "world/events.h"
#include "world/running_event.h"
#include "world/world_state.h"

namespace {

constexpr int kOpenWaitFrames = 600;
constexpr int kPageWaitFrames = 300;
constexpr int kPageLimit = 120;

bool PageTurned(const EventRecord* event, int page) { return gRunningEvent != event || event->page != page; }

void Confirm(CloseBy how, bool down) {
    if (how == CloseBy::Pad) {
        SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, down);
    } else if (how == CloseBy::Keys) {
        if (down) PushKeyDown(KEY_ENTER);
        else PushKeyUp(KEY_ENTER);
    }
}

void ShowWhole(CloseBy how) {
    if (how == CloseBy::Pad) {
        SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, true);
        RunFrames(2);
        SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, false);
    } else if (how == CloseBy::Keys) {
        PushKeyDown(KEY_SPACE);
        RunFrames(2);
        PushKeyUp(KEY_SPACE);
    }
    RunFrames(2);
}

// A click on OK once it shows: the pointer on it, then the left button down and up.
bool ClickOk(const EventRecord* event, int page) {
    for (int i = 0; i < kPageWaitFrames && !PageTurned(event, page); ++i) {
        const SpriteButton* ok = gGameButtons.ok;
        if (ok && event->timer == 0) {
            // The window is twice the screen; a move away first makes the mouse the device again.
            PushMouseMove(2 * (ok->x + ok->width / 2) + 10, 2 * (ok->y + ok->height / 2) + 10);
            RunFrames(1);
            PushMouseMove(2 * (ok->x + ok->width / 2), 2 * (ok->y + ok->height / 2));
            RunFrames(2);
            PushMouseButton(MOUSE_BUTTON_LEFT, true);
            RunFrames(2);
            PushMouseButton(MOUSE_BUTTON_LEFT, false);
            RunFrames(3);
        } else {
            RunFrames(1);
        }
    }
    return PageTurned(event, page);
}

}  // namespace

bool CloseOpeningEvent(CloseBy how) {
    if (gGameState == STATE_IN_GAME && gWorld.inGameScreen == SCREEN_INTRO &&
        !SkipIntroAsPlayer(how == CloseBy::Pad ? SkipBy::Pad : SkipBy::Keys)) {
        return false;
    }
    for (int i = 0; i < kOpenWaitFrames && !gRunningEvent; ++i) RunFrames(1);
    if (!gRunningEvent) return false;
    for (int pages = 0; pages < kPageLimit && gRunningEvent; ++pages) {
        const EventRecord* event = gRunningEvent;
        const int page = event->page;
        if (how == CloseBy::OkClicks) {
            if (!ClickOk(event, page)) return false;
            continue;
        }
        ShowWhole(how);
        Confirm(how, true);
        for (int i = 0; i < kPageWaitFrames && !PageTurned(event, page); ++i) RunFrames(1);
        Confirm(how, false);
        RunFrames(2);
        if (!PageTurned(event, page)) return false;
    }
    // The frame after the last page ends the event.
    for (int i = 0; i < 3 && gRunningEvent; ++i) RunFrames(1);
    return gRunningEvent == nullptr;
}
