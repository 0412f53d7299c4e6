// The Casting Spells page's 480-frame demonstration of the spellbook: a spell picked, the power bar set
// three times and "Select" pressed. Frame functions are pure.
#pragma once

#include <cstdint>

#include "assets/sprite.h"
#include "raylib.h"
#include "ui/message_window_state.h"

struct SpellDef;

inline constexpr int kSpellbookDemoLastFrame = 479;
inline constexpr int kSpellbookDemoBurstFrame = 322;
inline constexpr int kSpellbookDemoRows = 6;
// Inks: the book's, the unlearned spells', and "Power level" on the bar.
inline constexpr Color kSpellbookDemoInk{124, 96, 63, 255};
inline constexpr Color kSpellbookDemoLightInk{175, 139, 85, 255};
inline constexpr Color kSpellbookDemoCaption{255, 244, 182, 255};

// The first six spells of school 1 with levels lowest..highest, in table order; gives the count.
int ListSpellsForDemo(int lowest, int highest, const SpellDef* (&out)[kSpellbookDemoRows]);

struct SpellbookDemoStep {
    int level;      // 1..5
    bool lowering;  // a lowering press shows (gamepad)
    bool raising;   // a raising press shows (gamepad)
};
SpellbookDemoStep GetSpellbookDemoStep(int frame, bool gamepad);
// The largest row r of 0..lastRow with value >= 20 + 12 r, or -1.
int GetSpellbookDemoRow(int value, int lastRow);
// The selected left row at a frame with j spells on the left page, or -1.
int GetSpellbookDemoSelectedRow(int frame, int leftCount, bool gamepad);
// A mouse click shows at this frame (the pointer drops one pixel).
bool IsSpellbookDemoClick(int frame);
// 1 until 439, falling to 0 at 470.
float GetSpellbookDemoSelectionFade(int frame);
// The same, rising over 0..14.
float GetSpellbookDemoCursorFade(int frame);
// The drawn book's height below the cut (H - 50, or 161 without the picture) and the bar's top (H - 54, or 157).
int GetSpellbookDemoTop(const SpriteImage* book);
int GetSpellbookDemoBarTop(const SpriteImage* book);
// The pointer relative to the illustration corner.
Vector2 GetSpellbookDemoCursor(int frame, int leftCount, int bookHeight, int halfButtonWidth);

// Width of "gfx-book-ma.png" x (its height - 54 + the bar frame's height, or 21); 0 x 0 without the book.
void SpellbookIllustrationArea(int32_t* width, int32_t* height);
// Advances the clock (0..479) and fires the burst over "Select" at 322.
void TickSpellbookDemo(MessageWindow* window);
void DrawSpellbookIllustration(MessageWindow* window);
