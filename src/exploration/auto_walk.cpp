// Auto-Walk: one step every 14 frames along the chosen path, doors pushed on the way, and the resume prompt.
#include "exploration/auto_walk.h"

#include <algorithm>

#include "assets/fonts.h"
#include "core/input.h"
#include "core/text_table.h"
#include "core/view_camera.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "exploration/party_movement.h"
#include "exploration/view_motion.h"
#include "raylib.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"
#include "ui/window_frames.h"
#include "view/front_lookups.h"
#include "world/locks_traps.h"
#include "world/running_event.h"
#include "world/world_state.h"

AutoWalkState gAutoWalk = [] {
    AutoWalkState s{};
    s.targetX = s.targetY = -1;
    s.suspendedTargetX = s.suspendedTargetY = -1;
    return s;
}();

namespace {

constexpr const char* kAutoWalkingText = "Auto Walking";
constexpr int kPromptX = 240;
constexpr int kPromptY = 150;
constexpr int kPromptWidth = 160;
constexpr int kPromptHeight = 50;

void ShowWalkingLine() { ShowStatusToast(kStatusDefaultFrames, "%s", kAutoWalkingText); }

// The direction 0..3 from the party's cell to a neighbour; -1 for any other cell.
int DirectionTo(int32_t x, int32_t y) {
    const int32_t dx = x - gWorld.x;
    const int32_t dy = y - gWorld.y;
    if (dx == 0 && dy == 1) return 0;
    if (dx == 1 && dy == 0) return 1;
    if (dx == 0 && dy == -1) return 2;
    if (dx == -1 && dy == 0) return 3;
    return -1;
}

// A smooth-2D slide, a 3D glide or a 3D turn still on its way.
bool IsMotionRunning() {
    return gViewCamera.slideKind != SLIDE_NONE || (gViewCamera.is3D && !IsViewCameraAtRest(gViewCamera));
}

void Turn(bool left) {
    if (TryStartViewSlide(left ? SLIDE_TURN_LEFT : SLIDE_TURN_RIGHT)) return;
    if (left) {
        TurnPartyLeft();
    } else {
        TurnPartyRight();
    }
}

// The forward step: a slide where the way is open; a door side refuses the slide, so the step through the
// door is made at once without pushing it again.
void StepForward() {
    if (TryStartViewSlide(SLIDE_FORWARD)) return;
    StepPartyForward(1, 0);
}

void ResetButtons() {
    if (gGameButtons.resume) gGameButtons.resume->state = BUTTON_NORMAL;
    if (gGameButtons.cancel) gGameButtons.cancel->state = BUTTON_NORMAL;
}

}  // namespace

bool IsAutoWalking() { return gAutoWalk.walking != 0; }

void CancelAutoWalk() {
    AutoWalkState& w = gAutoWalk;
    w.walking = 0;
    w.targetChosen = 0;
    w.doorOpened = 0;
    w.count = 0;
    w.position = 0;
    w.targetX = w.targetY = -1;
    w.targetCount = 0;
    w.countdown = 0;
    gStatusToast.frames = 0;
}

void SuspendAutoWalk() {
    AutoWalkState& w = gAutoWalk;
    if (!w.walking) return;
    const int32_t count = std::clamp(w.count, 0, kAutomapPathCapacity);
    std::copy_n(w.path, count, w.suspendedPath);
    w.suspendedCount = count;
    w.suspendedPosition = w.position;
    w.suspendedTargetX = w.targetX;
    w.suspendedTargetY = w.targetY;
    gExploration.resumeOffer = 1;
    CancelAutoWalk();
}

void ClearAutoWalkResume() {
    AutoWalkState& w = gAutoWalk;
    gExploration.resumeOffer = 0;
    gExploration.resumePromptOpen = 0;
    w.suspendedCount = 0;
    w.suspendedPosition = 0;
    w.suspendedTargetX = w.suspendedTargetY = -1;
}

void UpdateAutoWalkOffer() { gExploration.resumePromptOpen = 1; }

bool StartAutoWalk() {
    AutoWalkState& w = gAutoWalk;
    if (!w.targetChosen || w.targetCount < 2) return false;
    const int32_t count = std::min(w.targetCount, kAutomapPathCapacity);
    std::copy_n(w.targetPath, count, w.path);
    w.count = count;
    w.position = 1;  // entry 0 is the party's cell
    w.walking = 1;
    w.doorOpened = 0;
    w.countdown = 0;
    ShowWalkingLine();
    return true;
}

bool AdvanceAutoWalk(bool inputPressed) {
    AutoWalkState& w = gAutoWalk;
    if (!w.walking) return false;
    if (gRunningEvent) {
        SuspendAutoWalk();
        return false;
    }
    if (inputPressed) {
        CancelAutoWalk();
        return true;
    }
    if (w.countdown > 0) --w.countdown;
    if (w.countdown > 0 || IsMotionRunning()) return false;
    if (w.position >= w.count) {
        CancelAutoWalk();
        return false;
    }
    if (w.path[w.position].x == gWorld.x && w.path[w.position].y == gWorld.y) {
        // The door's own animation may have walked the party in already.
        w.doorOpened = 0;
        if (++w.position >= w.count) {
            CancelAutoWalk();
            return true;
        }
    }
    const int direction = DirectionTo(w.path[w.position].x, w.path[w.position].y);
    if (direction < 0 || gWorld.facing > 3) {
        CancelAutoWalk();
        return false;
    }
    if (direction != gWorld.facing) {
        Turn((direction - gWorld.facing + 4) % 4 == 3);
        w.countdown = kAutoWalkStepFrames;
        return false;
    }
    if (const DoorRecord* door = FindDoorInFront()) {
        if (door->lock > 0 && FindClosedLock(door->lock)) {
            CancelAutoWalk();
            ShowStatusToast(kStatusDefaultFrames, "%s", GetText(gLanguage, "lockedTXT"));
            return false;
        }
        if (!w.doorOpened) {
            StepPartyForward(0, 0);  // pushes the door open
            w.doorOpened = 1;
            return false;
        }
        if (door->opening != 0) return false;
    }
    w.doorOpened = 0;
    StepForward();
    w.countdown = kAutoWalkStepFrames;
    ++w.position;
    ShowWalkingLine();
    return false;
}

bool IsAutoWalkCancelPressed() {
    // GetKeyPressed would drain a queue other code reads; key 0 is never pressed.
    for (int key = 1; key < 512; ++key) {
        if (IsKeyPressed(key)) return true;
    }
    return AnyPadButtonPressed() || IsActionButtonPressed(ACTION_PRIMARY);
}

bool StepAutoWalk() { return AdvanceAutoWalk(IsAutoWalkCancelPressed()); }

void AnswerResumePrompt(ResumeAnswer answer) {
    if (answer == RESUME_NONE || !gExploration.resumePromptOpen) return;
    AutoWalkState& w = gAutoWalk;
    if (answer == RESUME_ACCEPT && w.suspendedCount > 0) {
        const int32_t count = std::min(w.suspendedCount, kAutomapPathCapacity);
        std::copy_n(w.suspendedPath, count, w.path);
        std::copy_n(w.suspendedPath, count, w.targetPath);
        w.count = w.targetCount = count;
        w.position = w.suspendedPosition;
        w.targetX = w.suspendedTargetX;
        w.targetY = w.suspendedTargetY;
        w.walking = 1;
        w.targetChosen = 1;
        w.doorOpened = 0;
        w.countdown = 0;
    }
    w.suspendedCount = 0;
    w.suspendedPosition = 0;
    w.suspendedTargetX = w.suspendedTargetY = -1;
    gExploration.resumeOffer = 0;
    gExploration.resumePromptOpen = 0;
    ResetButtons();
}

void RunResumeAutoWalkPrompt() {
    if (!gExploration.resumePromptOpen) return;
    DrawInfoWindowFrame(kPromptX, kPromptY, kPromptWidth, kPromptHeight);
    const Font font = UsableFont(GetGameFont(FONT_3X6));
    DrawTextAligned(font, GetText(gLanguage, "autoWalkResumePromptTXT"), kPromptX + kPromptWidth / 2, 170,
                    GameFontSize(FONT_3X6), 1.0f, kGameCaptionLight, 1, 1, 0);
    SpriteButton* cancel = gGameButtons.cancel;
    SpriteButton* resume = gGameButtons.resume;
    if (cancel) {
        cancel->x = 260;
        cancel->y = 190;
        UpdateSpriteButton(cancel);
    }
    if (resume) {
        resume->x = 340;
        resume->y = 190;
        UpdateSpriteButton(resume);
    }
    ResumeAnswer answer = RESUME_NONE;
    if ((resume && resume->state == BUTTON_CLICKED) || IsKeyReleased(KEY_ENTER) || IsKeyReleased(KEY_KP_ENTER) ||
        IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN)) {
        answer = RESUME_ACCEPT;
    } else if ((cancel && cancel->state == BUTTON_CLICKED) || IsKeyReleased(KEY_ESCAPE) ||
               IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        answer = RESUME_DECLINE;
    }
    if (cancel) DrawSpriteButton(cancel, 255);
    if (resume) DrawSpriteButton(resume, 255);
    AnswerResumePrompt(answer);
}
