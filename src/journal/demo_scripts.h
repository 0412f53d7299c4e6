// The scripted demonstrations of the tutorial illustrations as pure functions of their clock: fades, the
// gliding pointer, and the state each demonstration shows at a frame.
#pragma once

#include <cstdint>

// Clock periods: the first while a pad drives the game, the second with mouse and keyboard.
int32_t InventoryDemoPeriod(bool gamepad);
int32_t CraftingDemoPeriod(bool gamepad);
int32_t ExploringDemoPeriod(bool gamepad);
int32_t LevelUpDemoPeriod(bool gamepad);
// The Resting clock runs 0..479.
inline constexpr int32_t kRestingDemoPeriod = 480;

// Content envelope: up over 20 frames, 1, down over 30 frames from p - 60, 0 for the last 30.
float DemoContentEnvelope(int32_t f, int32_t period);
// Pointer envelope: the same, rising over 15 frames.
float DemoPointerEnvelope(int32_t f, int32_t period);
// envelope x alpha, truncated to a byte.
uint8_t DemoAlpha(float envelope, uint8_t alpha);

struct DemoWaypoint {
    int32_t time;
    int32_t x, y;
};
struct DemoPoint {
    int32_t x, y;
};
// Smoothstep glide between the rows around f; past the last row, its position.
DemoPoint DemoPointerAt(const DemoWaypoint* rows, int count, int32_t f);
// True during the 8 frames from any of the click times.
bool DemoClickPressed(const int32_t* clickTimes, int count, int32_t f);
// The face of the focus frame that grows in from start frame s: min(5, (f - s) / 2).
int32_t DemoFocusFrame(int32_t f, int32_t start);

// Slot positions, relative to the illustration corner.
inline int32_t InventoryDemoSlotX(int32_t n) { return 213 + 30 * n; }
inline int32_t InventoryDemoSlotY(int32_t n) { return 23 + 30 * n; }
inline int32_t CraftingDemoSlotX(int32_t n) { return 90 + 30 * n; }
inline int32_t CraftingDemoSlotY(int32_t n) { return 25 + 30 * n; }
inline int32_t CraftingDemoPotSlotY(int32_t n) { return 14 + 32 * n; }

// --- Inventory -----------------------------------------------------------------------------------------------

inline constexpr int kInventoryDemoSlots = 25;  // 5 rows of 5
struct InventoryDemoState {
    int32_t item[kInventoryDemoSlots];
    int32_t count[kInventoryDemoSlots];
    int32_t weapon;  // slot W
    int32_t head;    // slot H
    int32_t carried;
};
void InitInventoryDemoState(InventoryDemoState* state, int32_t f, bool gamepad);
extern const DemoWaypoint kInventoryDemoWaypoints[14];
extern const int32_t kInventoryDemoClicks[5];

// --- Crafting ------------------------------------------------------------------------------------------------

struct CraftingDemoState {
    int32_t item[4], count[4];        // backpack slots 0..3 of the first row
    int32_t potItem[4], potCount[4];  // pot slots 0..3
    int32_t carried;
    bool brewing;     // the fire circle plays
    int32_t brewFrame;  // frames since brewing began
    bool potLit;      // the lit pot shows
    bool pressed;     // the pointer shows pressed
    DemoPoint pointer;  // mouse and keyboard only
};
void InitCraftingDemoState(CraftingDemoState* state, int32_t f, bool gamepad);
extern const DemoWaypoint kCraftingDemoWaypoints[14];
extern const int32_t kCraftingDemoClicks[4];

// --- Leveling Up ---------------------------------------------------------------------------------------------

inline constexpr int kLevelUpDemoRows = 10;
struct LevelUpDemoState {
    int32_t value[kLevelUpDemoRows];
    int32_t added[kLevelUpDemoRows];
    int32_t unspent;
    int32_t focusRow;
};
void InitLevelUpDemoState(LevelUpDemoState* state, int32_t f, bool gamepad);
// Rows 0..4 and 9: the Fighter's Fighting skills.
bool IsLevelUpDemoRowAvailable(int row);
// The pad glyph cell beside the focus: 100 for 12 frames from a +1 row's time, 101 for a move, 102 for a -1,
// else 99.
int32_t LevelUpDemoGlyphCell(int32_t f);
// The focus box pulse: ((f / 4) mod 11) x 25 x e / 255.
int32_t LevelUpDemoPulse(int32_t f, uint8_t e);
extern const DemoWaypoint kLevelUpDemoWaypoints[12];
extern const int32_t kLevelUpDemoClicks[5];

// --- Exploring -----------------------------------------------------------------------------------------------

// The icon list entry lit at f (60 frames each); -1 past the list.
int32_t ExploringDemoEntry(int32_t f);
// The wheel segment lit at f: f / 50 from the 8th frame of each 50; -1 in the first 8 and past the wheel.
int32_t ExploringDemoSegment(int32_t f);
// The y of the wheel's first label after a sentence of n lines.
inline int32_t ExploringDemoFirstLabelY(int32_t lines) { return 10 * lines + 12; }

// --- Resting -------------------------------------------------------------------------------------------------

// The bar value of row 0..2 at that frame; *lastStep the time of the last step taken, -1 when none.
int32_t GetRestingDemoValue(int row, int32_t frame, int32_t* lastStep);
int32_t RestingDemoMaximum(int row);
// The bars' envelope: up over 20 frames, 1 until 440, down until 470, then 0.
float RestingBarEnvelope(int32_t f);
// Letter i of the sleeper's "z"s: its place and its alpha factor.
struct RestingLetter {
    int32_t x, y;
    float alpha;
};
RestingLetter RestingDemoLetter(int i, int32_t f);
