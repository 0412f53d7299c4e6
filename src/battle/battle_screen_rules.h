// Rules of the battle screen and its orders panel without drawing: the panel's arrival and the fade, the
// sliding order buttons, the keyboard and pad cursors, the backpack walk of the item choice and the holds of
// Fight and Give up.
#pragma once

#include <cstdint>

inline constexpr int32_t kResultPanelRestY = 298;
inline constexpr int32_t kFadeOpaque = 255;
inline constexpr int32_t kHoldFireAfter = 79;       // the 81st held frame fires
inline constexpr int kOrderCursorSteps = 26;
inline constexpr int kEnterLatchFrames = 30;   // Enter and pad face down confirm again after this
inline constexpr int kOrderHomeLeftX = 76;
inline constexpr int kOrderHomeRightX = 531;
inline constexpr int kMemberRowY[3] = {74, 154, 234};

// One frame of the panel's arrival: the fade gains 10 (255 once it would pass 250), the panel rises 2 px
// while at 324 or below the screen, 1 px while 300..323, then sits at 298. True in the frame that sets 298
// with the fade at 255: the orders phase begins.
bool AdvanceResultPanelArrival(int32_t* panelY, int32_t* fade);

// The left column holds members 0, 2 and 4.
bool IsLeftColumnMember(int member);
int GetOrderHomeX(int member);
int GetMemberRowY(int member);
// x of the i-th button of the open order row: 110, 144, 178 ... or 497, 463, 429 ...
int GetOrderRowX(bool leftColumn, int index);
// One frame of a sliding button: 6 px while 7 or more away, else 1.
int SlideOrderButtonX(int x, int target);

// The next available order other than the current one from the cursor (the current order when the cursor
// is -1), a step of +1 or -1, wrapping within 0..12 for at most 26 steps; the cursor unchanged when none.
int StepOrderCursor(const uint8_t* available, int currentOrder, int cursor, int step);

// The protection cursor over the portraits 0 1 / 2 3 / 4 5: -1 starts at 0; dx moves within 0..5 with
// wrapping, dy by two within the column.
int MoveFortifyCursor(int cursor, int dx, int dy);
// The screen centre of a portrait: x 28 or 612, y 102, 182 or 262.
int GetPortraitCentreX(int member);
int GetPortraitCentreY(int member);

enum GridStep : uint8_t { GRID_LEFT, GRID_RIGHT, GRID_UP, GRID_DOWN };
// The backpack cursor (0..39, 8 per row) after a step over the occupied slots; unchanged when nothing fits.
int StepBackpackSelection(const bool* occupied, int current, GridStep step);

// One frame of a Fight or Give up hold; true in the frame that fires, when the counter restarts at 0.
bool AdvanceHoldCounter(int32_t* counter, bool held);
// The ring frame of a hold, within the sheet's frames.
int GetHoldRingFrame(int32_t counter, int frameCount);

// Pad glyph cells and blink periods of the battle screen's hints.
inline constexpr int kGlyphConfirmCell = 85;
inline constexpr int kGlyphRowEndFirstCell = 102;  // the open order row's end, first half of the blink
inline constexpr int kGlyphRowEndSecondCell = 100;
inline constexpr int kGlyphTargetingCell = 109;    // 110 while face up is held
inline constexpr int kGlyphFightCell = 111;        // 113 in the second part of the blink
inline constexpr int kGlyphGiveUpCell = 123;       // 125 in the second part of the blink
inline constexpr int kGlyphAutoRoundCell = 88;     // 87 while its button is held
inline constexpr int kGlyphAutoFullCell = 91;      // 92 while its button is held
inline constexpr int32_t kOrderGlyphPeriod = 120;
inline constexpr int32_t kFightGlyphPeriod = 140;
inline constexpr int32_t kFightGlyphFirstPart = 40;

// One frame of a blink clock that counts 0..period and starts again.
int32_t AdvanceGlyphClock(int32_t clock, int32_t period);
