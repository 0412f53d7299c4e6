// Auto-Walk's steps: turns, doors and forward steps along the walk path.
#include "exploration/auto_walk_step.h"

#include "core/input.h"
#include "core/text_table.h"
#include "core/view_camera.h"
#include "exploration/auto_walk.h"
#include "exploration/exploration_state.h"
#include "exploration/party_movement.h"
#include "exploration/view_motion.h"
#include "raylib.h"
#include "ui/status_toast.h"
#include "view/front_lookups.h"
#include "world/locks_traps.h"
#include "world/running_event.h"
#include "world/world_state.h"

namespace {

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

}  // namespace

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
    ShowAutoWalkingLine();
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

