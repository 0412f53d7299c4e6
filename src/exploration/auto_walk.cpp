// Auto-Walk's state: starting, cancelling, suspending and resuming a walk, and the resume prompt.
#include "exploration/auto_walk.h"

#include <algorithm>

#include "assets/fonts.h"
#include "core/text_table.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "raylib.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"
#include "ui/window_frames.h"

// Keeps a walk as three copies of a path: the chosen target, the walk under way and a suspended
// walk. StartAutoWalk copies target to walk, SuspendAutoWalk copies walk to suspended, and
// AnswerResumePrompt copies suspended back to both others. The counts and flags decide whether a
// copy is in use, so clearing them is enough and old cells may remain in the arrays. Whether a
// resume is offered or its prompt is open is kept in gExploration.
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

void ResetButtons() {
    if (gGameButtons.resume) gGameButtons.resume->state = BUTTON_NORMAL;
    if (gGameButtons.cancel) gGameButtons.cancel->state = BUTTON_NORMAL;
}

}  // namespace

void ShowAutoWalkingLine() { ShowStatusToast(kStatusDefaultFrames, "%s", kAutoWalkingText); }

bool IsAutoWalking() { return gAutoWalk.walking != 0; }

// The suspended copy is left alone, which lets SuspendAutoWalk call this last. Clearing the toast
// hides whatever message it shows, so a caller with its own message must show it after this call.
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

// resumeOffer is not tested here; the caller decides when an offer is due.
void UpdateAutoWalkOffer() { gExploration.resumePromptOpen = 1; }

bool StartAutoWalk() {
    AutoWalkState& w = gAutoWalk;
    // A path of one entry holds just the party's own cell and leaves nowhere to walk.
    if (!w.targetChosen || w.targetCount < 2) return false;
    const int32_t count = std::min(w.targetCount, kAutomapPathCapacity);
    std::copy_n(w.targetPath, count, w.path);
    w.count = count;
    w.position = 1;  // entry 0 is the party's cell
    w.walking = 1;
    w.doorOpened = 0;
    w.countdown = 0;
    ShowAutoWalkingLine();
    return true;
}

void AnswerResumePrompt(ResumeAnswer answer) {
    if (answer == RESUME_NONE || !gExploration.resumePromptOpen) return;
    AutoWalkState& w = gAutoWalk;
    // Accepting with no kept path starts nothing and falls through to the same clean-up as
    // declining. If the party has moved so that the next cell is neither its own nor a neighbour,
    // AdvanceAutoWalk cancels the resumed walk.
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
    // Releases count rather than presses, because any key press cancels a walk and could end the
    // one just resumed. Accept is tested first and wins if both answers come in one frame.
    if ((resume && resume->state == BUTTON_CLICKED) || IsKeyReleased(KEY_ENTER) || IsKeyReleased(KEY_KP_ENTER) ||
        IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN)) {
        answer = RESUME_ACCEPT;
    } else if ((cancel && cancel->state == BUTTON_CLICKED) || IsKeyReleased(KEY_ESCAPE) ||
               IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        answer = RESUME_DECLINE;
    }
    // Drawn before the answer is applied, since that resets the button states and the click would
    // not show.
    if (cancel) DrawSpriteButton(cancel, 255);
    if (resume) DrawSpriteButton(resume, 255);
    AnswerResumePrompt(answer);
}
