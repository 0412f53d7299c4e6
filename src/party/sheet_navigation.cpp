// Focus moves of the character sheets by keyboard and pad.
#include "party/sheet_navigation.h"

namespace {

// Turns one step of keyboard or pad into the next focus position and keeps the small counters that
// go with it. Callers hold all the state: the moves take the old position and return the new one,
// while the counters are changed through references and expect one call a frame. A start outside
// the valid range counts as no focus, so a move leads back to a valid position.
constexpr int kBackpackCells = 40;
constexpr int kBackpackColumns = 8;

// Row 0 is "no focus", row s + 1 is EquipSlot s; columns down, up, left, right; -2 keeps the focus.
constexpr int kKeep = -2;
constexpr int kEquipmentMoves[13][4] = {
    {0, 3, 5, 8},           // none
    {1, 3, 5, 11},          // helm
    {2, 0, 9, 10},          // upper armour
    {3, 1, 7, 4},           // lower armour
    {0, 2, kKeep, kKeep},   // shoes
    {11, 10, 2, 7},         // gloves
    {9, 9, 8, 0},           // necklace
    {7, 8, 10, 9},          // ring 1
    {8, 6, 4, 2},           // ring 2
    {6, 7, 11, 5},          // missiles
    {5, 5, 6, 1},           // weapon
    {4, 11, 1, 6},          // shield
    {10, 4, 0, 8},          // second shield
};

}  // namespace

int NextEquipmentFocus(int from, NavDirection direction) {
    if (direction > NAV_RIGHT) return from;
    // The added 1 makes room for row 0, so -1 and 12 both read the moves from no focus; shoes (3)
    // read row 4, where left and right give back 3.
    const int row = from >= 0 && from < 12 ? from + 1 : 0;
    const int to = kEquipmentMoves[row][direction];
    return to == kKeep ? from : to;
}

int NextBackpackFocus(int from, NavDirection direction) {
    if (from < 0 || from >= kBackpackCells) return 0;
    switch (direction) {
        // 40 is a multiple of 8, so wrapping by the cell count keeps the column: down from 35
        // gives 43 - 40 = 3, and up from 3 gives 35.
        case NAV_DOWN: return from + kBackpackColumns >= kBackpackCells ? from + kBackpackColumns - kBackpackCells
                                                                        : from + kBackpackColumns;
        case NAV_UP: return from - kBackpackColumns < 0 ? from - kBackpackColumns + kBackpackCells
                                                        : from - kBackpackColumns;
        case NAV_LEFT: return from == 0 ? kBackpackCells - 1 : from - 1;
        case NAV_RIGHT: return from == kBackpackCells - 1 ? 0 : from + 1;
    }
    return from;
}

int NextFocusArea(int area, bool forward) {
    if (area < 1 || area > kSheetFocusAreas) return forward ? 1 : kSheetFocusAreas;
    if (forward) return area == kSheetFocusAreas ? 1 : area + 1;
    return area == 1 ? kSheetFocusAreas : area - 1;
}

int SheetSkillRowCount(int page) {
    constexpr int kRows[4] = {10, 8, 10, 7};
    return page >= 1 && page <= 4 ? kRows[page - 1] : 0;
}

int NextSkillPage(int page, bool forward) {
    if (page < 1 || page > 4) return 1;
    if (forward) return page == 4 ? 1 : page + 1;
    return page == 1 ? 4 : page - 1;
}

int NextSkillRow(int row, int rowCount, bool down) {
    if (rowCount <= 0) return 0;
    if (down) return row >= rowCount || row < 0 ? 1 : row + 1;
    return row <= 1 || row > rowCount ? rowCount : row - 1;
}

void AdvanceHighlight(int8_t& frame, int8_t& tick, int8_t& direction) {
    if (direction != 1 && direction != -1) direction = 1;
    ++tick;
    if (tick <= 5) return;
    tick = 0;
    frame = static_cast<int8_t>(frame + direction);
    // The direction turns on arrival, so an end frame lasts one step like the others: 3, 4, 3.
    if (frame >= 4) {
        frame = 4;
        direction = -1;
    } else if (frame <= 0) {
        frame = 0;
        direction = 1;
    }
}

void AdvanceFocusCursor(int32_t& frame, int32_t& tick) {
    if (tick > 0) {
        tick = 0;
        frame = (frame < 4 ? frame : 4) + 1;
    } else {
        ++tick;
    }
}

bool StepHoldCounter(uint8_t& hold, bool down, bool counts) {
    // A counter already at 40 is cleared even while held, so holding on gives the next true 41
    // calls later.
    if (!down || hold >= kSheetHoldFrames) {
        hold = 0;
        return false;
    }
    if (!counts) return false;
    ++hold;
    return hold == kSheetHoldFrames;
}

bool StepRepeatLatch(int32_t& latch, bool held) {
    if (!held) {
        latch = 0;
        return false;
    }
    // Set to 14 on call 1, the latch runs out on call 15, which fires and loads it again.
    if (latch > 0 && --latch > 0) return false;
    latch = kSheetRepeatFrames;
    return true;
}
