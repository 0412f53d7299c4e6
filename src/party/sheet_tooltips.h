// Tooltips of the character sheets' numbers and the quantity tag.
#pragma once

#include <cstdint>

#include "raylib.h"

struct SpriteImage;

inline constexpr int kSheetTooltipDelay = 60;
inline constexpr int kSheetTooltipWidth = 200;
// The count on a quantity tag.
inline constexpr Color kSheetTagText{0, 0, 0, 255};

// What lies under the pointer: key -1 none, 0..4 an element resistance, 10 + Attribute, 100 * page + row for a
// skill row (row 0-based). The tooltip's anchor; for a skill row x is 26 and the name's half width is added when
// drawn.
struct SheetTooltipHit {
    int key;
    int x, y;
};
SheetTooltipHit MapSheetTooltip(int px, int py, int page);

// The text of a key in a language, an empty Slovenian text falling back to the English one; null for none.
const char* GetSheetTooltipText(int key, int language);

// The hover delay on a stored key and counter: true from the 60th consecutive call with one key on.
bool StepHoverDelay(int32_t& storedKey, int32_t& counter, int key);
// The same on the sheet's own hover key and counter.
bool UpdateHoldCounter(int key);

// Shows the tooltip of the number under the pointer once it has rested there for 60 frames.
void DrawSheetTooltip();

// The tag picture the sheets draw counts on; null draws the count alone.
void SetSheetQuantityTagPicture(const SpriteImage* picture);
// Draws a count on the quantity tag with its top-left corner at (x, y), centred on (x + 7, y + 5).
void DrawSheetQuantityTag(int value, int x, int y);
// The same on a given tag picture (null: the count alone) with tag and count in the tint's alpha.
void DrawQuantityTagOn(const SpriteImage* tag, int value, int x, int y, uint8_t alpha);
