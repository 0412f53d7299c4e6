// The battle screen's arithmetic: arrival, slides, cursors, the backpack walk and the holds.
#include "battle/battle_screen_rules.h"

#include <algorithm>

namespace {

// Frame-by-frame arithmetic for the battle screen, free of drawing and input. The caller owns
// every counter, cursor and position, passes it in by value or pointer, and keeps the result;
// nothing is remembered here between calls. Timing therefore depends on the caller making one call
// per frame. The cursor searches hand back the old position when nothing fits.
constexpr int kOrderCount = 13;
constexpr int kPortraitCount = 6;
constexpr int kBackpackSlots = 40;
constexpr int kBackpackColumns = 8;
constexpr int kBackpackRows = 5;
constexpr int kRowStartLeft = 110;
constexpr int kRowStartRight = 497;
constexpr int kRowSpacing = 34;
constexpr int kHoldRingDivisor = 8;

// The occupied slot of a row nearest to column c: c, c - 1, c + 1, c - 2, c + 2 ...; -1 when none.
int NearestInRow(const bool* occupied, int row, int column) {
    // The left candidate is tested first, so ties go left: from column 3 with 2 and 4 occupied,
    // the result is column 2.
    for (int d = 0; d < kBackpackColumns; ++d) {
        for (int c : {column - d, column + d}) {
            if (c < 0 || c >= kBackpackColumns) continue;
            if (occupied[row * kBackpackColumns + c]) return row * kBackpackColumns + c;
            if (d == 0) break;
        }
    }
    return -1;
}

}  // namespace

bool AdvanceResultPanelArrival(int32_t* panelY, int32_t* fade) {
    *fade = *fade + 10 > 250 ? kFadeOpaque : *fade + 10;
    if (*panelY >= 324) {
        *panelY -= 2;
        return false;
    }
    if (*panelY >= 300) {
        *panelY -= 1;
        return false;
    }
    *panelY = kResultPanelRestY;
    // If the panel rests before the fade is full, later calls set 298 again and keep waiting.
    return *fade == kFadeOpaque;
}

bool IsLeftColumnMember(int member) { return member % 2 == 0; }

int GetOrderHomeX(int member) { return IsLeftColumnMember(member) ? kOrderHomeLeftX : kOrderHomeRightX; }

int GetMemberRowY(int member) { return kMemberRowY[std::clamp(member, 0, kPortraitCount - 1) / 2]; }

int GetOrderRowX(bool leftColumn, int index) {
    return leftColumn ? kRowStartLeft + kRowSpacing * index : kRowStartRight - kRowSpacing * index;
}

int SlideOrderButtonX(int x, int target) {
    if (x == target) return x;
    const int distance = x < target ? target - x : x - target;
    // Never overshoots: from 20 px away the remaining distances are 14, 8, 2, 1, 0.
    const int step = distance >= 7 ? 6 : 1;
    return x < target ? x + step : x - step;
}

int StepOrderCursor(const uint8_t* available, int currentOrder, int cursor, int step) {
    int at = cursor >= 0 ? cursor : currentOrder;
    for (int n = 0; n < kOrderCursorSteps; ++n) {
        // The second modulo is needed because % keeps the sign: stepping back from 0 gives -1,
        // which becomes 12.
        at = ((at + step) % kOrderCount + kOrderCount) % kOrderCount;
        if (available[at] && at != currentOrder) return at;
    }
    return cursor;
}

int MoveFortifyCursor(int cursor, int dx, int dy) {
    if (cursor < 0 || cursor >= kPortraitCount) return 0;
    if (dx != 0) cursor = ((cursor + dx) % kPortraitCount + kPortraitCount) % kPortraitCount;
    // Two members make a row and the total is even, so wrapping keeps the column: up from 1 gives
    // -1, then 5.
    if (dy != 0) cursor = ((cursor + 2 * dy) % kPortraitCount + kPortraitCount) % kPortraitCount;
    return cursor;
}

int GetPortraitCentreX(int member) { return IsLeftColumnMember(member) ? 28 : 612; }

int GetPortraitCentreY(int member) { return 102 + 80 * (std::clamp(member, 0, kPortraitCount - 1) / 2); }

int StepBackpackSelection(const bool* occupied, int current, GridStep step) {
    bool any = false;
    for (int i = 0; i < kBackpackSlots; ++i) any = any || occupied[i];
    if (!any) return current;
    if (step == GRID_LEFT || step == GRID_RIGHT) {
        const int dir = step == GRID_RIGHT ? 1 : -1;
        // Without a valid cursor the start is chosen so that the first step lands on slot 0 going
        // right or 39 going left.
        int at = current >= 0 && current < kBackpackSlots ? current : (dir > 0 ? kBackpackSlots - 1 : 0);
        for (int n = 0; n < kBackpackSlots; ++n) {
            at = (at + dir + kBackpackSlots) % kBackpackSlots;
            if (occupied[at]) return at;
        }
        return current;
    }
    if (current < 0 || current >= kBackpackSlots) return current;
    const int row = current / kBackpackColumns;
    const int column = current % kBackpackColumns;
    const int dir = step == GRID_DOWN ? 1 : -1;
    // Vertical steps do not wrap, but they pass over empty rows: down from 10 with row 2 empty and
    // only 25 filled in row 3 gives 25.
    for (int r = row + dir; r >= 0 && r < kBackpackRows; r += dir) {
        const int found = NearestInRow(occupied, r, column);
        if (found >= 0) return found;
    }
    return current;
}

bool AdvanceHoldCounter(int32_t* counter, bool held) {
    if (!held) {
        *counter = 0;
        return false;
    }
    if (*counter > kHoldFireAfter) {
        *counter = 0;
        return true;
    }
    ++*counter;
    return false;
}

int GetHoldRingFrame(int32_t counter, int frameCount) {
    if (frameCount <= 0) return 0;
    // Each ring frame lasts 8 counts; a short sheet stays on its last frame.
    return std::clamp(counter / kHoldRingDivisor, 0, frameCount - 1);
}

int32_t AdvanceGlyphClock(int32_t clock, int32_t period) { return clock < 0 || clock >= period ? 0 : clock + 1; }
