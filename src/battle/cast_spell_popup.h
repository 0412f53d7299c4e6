// The spell window: the current member's spellbook with the power level, opened for a cast order in battle
// and by exploration's cast flow.
#pragma once

#include <cstdint>

#include "raylib.h"

struct Character;

// Headings, known spells' names and descriptions on the book; names of spells not known yet and the glyphs
// of those out of reach; the power level on the bar base.
inline constexpr Color kSpellWindowBrown{124, 96, 63, 255};
inline constexpr Color kSpellWindowLightBrown{175, 139, 85, 255};
inline constexpr Color kPowerLevelColour{255, 244, 182, 255};

// The window's corner, set by DrawSpellWindow each frame and used by the rest of the popup.
struct SpellWindowOrigin {
    int32_t x;
    int32_t y;
};
extern SpellWindowOrigin gSpellWindowOrigin;

// outsideBattle: false from the battle screen, true from exploration.
void RunCastSpellPopup(bool outsideBattle);
// Draws the member's book centred on the screen with its list; nothing for a profession without a book.
void DrawSpellWindow();
// Both pages of the book with the corner at (x, y), with their input.
void DrawSpellList(Character* member, int32_t x, int32_t y);
// The member the popup works on: the spell-popup member in battle, the chosen caster outside; null none.
Character* GetSpellPopupMember();
