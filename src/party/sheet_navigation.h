// Focus moves of the character sheets by keyboard and pad: focus areas, skill rows, the equipment and
// backpack focus, the area highlight, the focus cursor and the hold-to-confirm counters. No drawing.
#pragma once

#include <cstdint>

enum NavDirection : uint8_t {
    NAV_DOWN = 0,
    NAV_UP = 1,
    NAV_LEFT = 2,
    NAV_RIGHT = 3,
};

inline constexpr int kSheetFocusAreas = 4;
inline constexpr int kSheetHoldFrames = 40;
inline constexpr int kSheetRepeatFrames = 14;

// The equipment focus after one move; -1 (none) is a start like any slot. Out of range counts as none.
int NextEquipmentFocus(int from, NavDirection direction);
// The backpack focus after one move over the 40 cells, 8 a row; from none every move gives 0.
int NextBackpackFocus(int from, NavDirection direction);
// The next focus area 1, 2, 3, 4, 1, or the previous one 1, 4, 3, 2; from none (0) forward gives 1.
int NextFocusArea(int area, bool forward);
// Rows of a skill page 1..4 (10, 8, 10, 7); 0 for another page.
int SheetSkillRowCount(int page);
// The next page 1..4 with wrapping, or the previous one.
int NextSkillPage(int page, bool forward);
// The 1-based row after a move up or down; 0 (none) goes to row 1 down and to the last row up.
int NextSkillRow(int row, int rowCount, bool down);

// One frame of the highlight ping-pong 0,1,2,3,4,3,...: six frames a step.
void AdvanceHighlight(int8_t& frame, int8_t& tick, int8_t& direction);
// One frame of the focus cursor's opening: frame 1..5, a step every other frame, then staying at 5.
void AdvanceFocusCursor(int32_t& frame, int32_t& tick);

// One frame of a hold-to-confirm counter. While `down` it counts when `counts` holds and keeps its value
// otherwise; it returns to 0 when let go and in the frame after it has passed 39. True in the frame it
// reaches 40.
bool StepHoldCounter(uint8_t& hold, bool down, bool counts);

// One frame of a repeat latch of the sheet's own: back to 0 when let go, counting down while held; true
// on the press and again every 14 frames held.
bool StepRepeatLatch(int32_t& latch, bool held);
