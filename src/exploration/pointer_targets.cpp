// What the pointer is on in the view, drawing the pointer for it, and acting on it.
#include "exploration/pointer_targets.h"

#include <cstdint>

#include "assets/gfx_registry.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "exploration/automap_screen.h"
#include "exploration/cell_triggers.h"
#include "exploration/chest_screen.h"
#include "exploration/exploration_popups.h"
#include "exploration/exploration_state.h"
#include "exploration/front_square.h"
#include "exploration/party_movement.h"
#include "frontend/load_save_dialog.h"
#include "frontend/options_screen.h"
#include "party/party.h"
#include "raylib.h"
#include "ui/screen_draw.h"
#include "view/front_lookups.h"
#include "view/view2d_front.h"
#include "world/doors_chests.h"
#include "world/events.h"
#include "world/floor_items.h"
#include "world/levers_fountains.h"
#include "world/map_record.h"
#include "world/secret_buttons.h"
#include "world/teleports_objects.h"
#include "world/world_state.h"

namespace {

// Works out what the pointer touches in the view, draws the matching pointer picture and acts
// while the primary button is held. RunViewPointer drives it: unless a window, a rest or a portal
// effect blocks the search, FindViewHoverTarget tests the party's own cell, then the wall in
// front, then the floor item strip, and stores the hit in the hover fields of gExploration.
// ActOnViewHoverTarget reads those fields, so it must run after the search. Hit tests in the view
// use coordinates relative to its corner, while the automap icon uses screen coordinates. The
// mouse button latch keeps a held button from repeating some actions on each frame.
constexpr int kGfxPointerSheet = 2;
constexpr int kTargetFrame = 1;
constexpr int kChoiceFrame = 3;
constexpr int32_t kStripStep = 26;

// Whole-pixel copies of the view rectangle, so the hit tests below need no float arithmetic.
const int kViewX = static_cast<int>(kViewRect.x);
const int kViewY = static_cast<int>(kViewRect.y);
const int kViewW = static_cast<int>(kViewRect.width);
const int kViewH = static_cast<int>(kViewRect.height);

// Inclusive at both ends; wide sums, since the rectangles come from content and saved games.
bool Inside(int64_t px, int64_t py, int64_t x, int64_t y, int64_t w, int64_t h) {
    // With both ends included, x 10 and width 20 cover 10 to 30, which is 21 pixels.
    return px >= x && px <= x + w && py >= y && py <= y + h;
}

// Called just before a hit is stored, so two kinds are never hovered at once. The chest and object
// of the party's cell are separate fields and stay.
void ClearHovered() {
    ExplorationState& s = gExploration;
    s.hoveredChest = nullptr;
    s.hoveredObject = nullptr;
    s.hoveredLever = nullptr;
    s.hoveredEvent = nullptr;
    s.hoveredFountain = nullptr;
    s.hoveredFloorItem = nullptr;
}

bool InsideChest(const ChestRecord& chest, int rx, int ry) {
    const auto& r = chest.hoverRect;
    // Content floats: anything not finite or beyond the int range is never under the pointer.
    for (float v : r) {
        // Written as a negated range test because comparisons with NaN are false: NaN fails the
        // range and is rejected here. The bound of 2,000,000,000 lies inside the 32-bit int range,
        // so the casts below are well defined.
        if (!(v > -2.0e9f && v < 2.0e9f)) return false;
    }
    return Inside(rx, ry, static_cast<int64_t>(r[0]), static_cast<int64_t>(r[1]), static_cast<int64_t>(r[2]),
                  static_cast<int64_t>(r[3]));
}

// Entries run from right to left in steps of 26. Entry 0 takes view x from width - 50 to width -
// 26 and entry 1 from width - 76 to width - 52, so neighbours never overlap. Vertically they take
// the bottom 24 pixels of the view.
bool InsideStripEntry(int i, int rx, int ry) {
    const int x = kViewW - 46 - kStripStep * i;
    return rx + 4 >= x && rx <= x + 20 && ry >= kViewH - 24 && ry <= kViewH;
}

// Who may act on a found target.
bool IsPointerActionBlocked() {
    const ExplorationState& s = gExploration;
    // Each of these takes the pointer for itself, so a click must not reach the view behind it.
    return gLoadSaveDialogOpen || s.globeOpen || s.teleportPromptOpen || gOptionsPanel.open || s.searchRunning ||
           s.useItemPopupOpen || s.itemMemberChoice || s.castPopupOpen || s.frontUseChoice;
}

void UseObjectUnderPointer(const WorldObject& object) {
    // A nonzero latch means an earlier action still holds the button, so nothing happens yet.
    if (object.hasDestination != 1 || gInput.mouseButtonLatch != 0) return;
    // Set before the move, so a refused destination is not tried again on the next frame of the
    // same press.
    gInput.mouseButtonLatch = kRepeatFrames;
    // The destination is content: a place the checked move refuses leaves the party where it is.
    PlacePartyAt(object.destMap, object.destX, object.destY, -1);
}

void DrawPointerFrame(int x, int y, int frame) {
    DrawGfxCursorFrame(kGfxPointerSheet, x, y, WHITE, frame, 0, 0, 0.0f, 1.0f);
}

}  // namespace

// The first hit wins, in the order chest, object, lever, event spot, fountain, floor item. Besides
// the hover fields it refreshes the chest and object of the party's cell, even when the pointer is
// on neither; a chest hit returns before the object lookup.
bool FindViewHoverTarget() {
    ExplorationState& s = gExploration;
    // The rectangles tested below are measured from the view's corner, so the pointer is moved
    // into that system first.
    const int rx = GetPointerX() - kViewX;
    const int ry = GetPointerY() - kViewY;
    const int32_t mapId = CurrentMapId();
    s.hoveredFloorItem = nullptr;
    s.cellChest = FindChestAt(mapId, gWorld.x, gWorld.y);
    if (s.cellChest && InsideChest(*s.cellChest, rx, ry)) {
        ClearHovered();
        s.hoveredChest = s.cellChest;
        return true;
    }
    s.cellObject = FindObjectAtCell(gWorld.x, gWorld.y, mapId);
    if (s.cellObject) {
        const auto& r = s.cellObject->clickArea;
        if (Inside(rx, ry, r[0], r[1], r[2], r[3])) {
            ClearHovered();
            s.hoveredObject = s.cellObject;
            return true;
        }
    }
    int32_t fx = 0, fy = 0;
    uint8_t side = 0;
    // Stays null when there is no front cell, which skips the three wall tests. The side index
    // picks which wall of that cell is looked at.
    const MapCell* front =
        GetFrontCell(gWorld.x, gWorld.y, gWorld.facing, &fx, &fy, &side) ? CellAt(gWorld.currentMap, fx, fy) : nullptr;
    if (front) {
        // Ids of 0 or less mean that the wall has no lever; events and fountains follow the same
        // rule.
        LeverRecord* lever = front->levers[side] > 0 ? FindLeverById(front->levers[side]) : nullptr;
        if (lever && Inside(rx, ry, lever->hotspot[0], lever->hotspot[1], lever->hotspot[2], lever->hotspot[3])) {
            ClearHovered();
            s.hoveredLever = lever;
            return true;
        }
        s.hoveredLever = nullptr;
        EventRecord* spot = front->events[side] > 0 ? FindEventById(front->events[side]) : nullptr;
        // The spot leaves 80 pixels free at the left and right, 30 at the top and 130 at the
        // bottom of the view.
        if (spot && Inside(rx, ry, 80, 30, kViewW - 160, kViewH - 160)) {
            ClearHovered();
            s.hoveredEvent = spot;
            return true;
        }
        s.hoveredEvent = nullptr;
        FountainRecord* fountain = front->fountains[side] > 0 ? FindFountainById(front->fountains[side]) : nullptr;
        // This area encloses the one for event spots, so on a wall with both the event wins in the
        // middle and the fountain gets only the border around it.
        if (fountain && Inside(rx, ry, 50, 25, kViewW - 100, kViewH - 60)) {
            ClearHovered();
            s.hoveredFountain = fountain;
            return true;
        }
        s.hoveredFountain = nullptr;
    }
    for (int i = 0; i < kFloorStripSize; ++i) {
        const int32_t index = s.floorItems[i];
        // The first invalid index ends the list, so the strip must be filled from entry 0 without
        // gaps; an item behind a gap could not be hovered.
        if (index < 0 || index >= kFloorItemSlots) break;
        if (InsideStripEntry(i, rx, ry)) {
            ClearHovered();
            s.hoveredFloorItem = &gFloorItems[index];
            return true;
        }
    }
    ClearHoverFields();
    return false;
}

// Tests for open windows itself, so RunViewPointer need not do so for targets. A hovered floor
// item has no branch here and only changes the pointer picture.
void ActOnViewHoverTarget() {
    if (IsPointerActionBlocked()) return;
    ExplorationState& s = gExploration;
    if (s.hoveredChest) {
        OpenChest(s.hoveredChest);  // a locked chest answers "Locked!" once per status line
    } else if (s.hoveredFountain) {
        // Once set, this flag also blocks further pointer actions, so a held button does not
        // choose again on the next frame.
        s.frontUseChoice = 1;
    } else if (s.hoveredObject) {
        UseObjectUnderPointer(*s.hoveredObject);
    } else if (s.hoveredLever) {
        PullLever(*s.hoveredLever);
    } else if (s.hoveredEvent) {
        if (gInput.mouseButtonLatch != 0) return;
        SearchArea();
        // A held button would otherwise search, and log the result, every frame.
        gInput.mouseButtonLatch = kRepeatFrames;
    }
}

// Takes screen coordinates, not the view-relative ones used for the targets.
bool IsOverAutomapIcon(int x, int y) {
    return x >= kAutomapIconLeft && x <= kAutomapIconRight && y >= kAutomapIconTop && y <= kAutomapIconBottom;
}

bool IsPointerSearchBlocked() {
    const ExplorationState& s = gExploration;
    // The search stops for two more reasons than the action does: a resting party and a running
    // portal effect.
    return gParty.resting || s.portalEffect || IsPointerActionBlocked();
}

// One case is handled per frame, in this order: choosing a member, a target, a secret button, the
// automap icon, the plain pointer. Each case but the last returns, so one press cannot act on two
// things lying over each other.
void RunViewPointer(bool primaryHeld) {
    ExplorationState& s = gExploration;
    const int px = GetPointerX();
    const int py = GetPointerY();
    const bool blocked = IsPointerSearchBlocked();
    if (blocked) {
        // Nothing under a window stays hovered for the held item or the next click.
        ClearHoverFields();
    } else {
        s.pointerOnTarget = FindViewHoverTarget() ? 1 : 0;
    }
    // A target under the icon takes precedence over it.
    const bool overIcon = !s.pointerOnTarget && IsOverAutomapIcon(px, py);
    // Only the drawing is left out on a capture frame; the actions below still run.
    const bool draw = !s.capturePending;
    // While a member is being chosen the view only shows the choice pointer; returning here keeps
    // the press from also acting on a target.
    if (IsChoosingMember()) {
        if (draw) DrawPointerFrame(px, py, kChoiceFrame);
        return;
    }
    if (s.pointerOnTarget) {
        if (draw) DrawPointerFrame(px, py, kTargetFrame);
        if (primaryHeld) ActOnViewHoverTarget();
        return;
    }
    if (gHoveredSecretButton) {
        if (draw) DrawPointerFrame(px - 4, py - 2, kTargetFrame);
        // The hovered button is not set in this function and may outlast the opening of a window,
        // so the block is tested again here.
        if (primaryHeld && !blocked) PressButton(gHoveredSecretButton);
        return;
    }
    if (overIcon) {
        if (draw) DrawPointerFrame(px - 4, py - 2, kTargetFrame);
        if (primaryHeld && !blocked) OpenAutomapCentred();
        return;
    }
    if (draw) DrawGamePointer();
}
