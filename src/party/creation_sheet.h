// The creation sheet: the last step of making a character, with portrait, attribute picks, skill points,
// the starting kit and the spellbook.
#pragma once

#include <cstdint>

#include "party/creation_rules.h"
#include "party/creation_state.h"
#include "party/party.h"
#include "raylib.h"

struct SpriteImage;

// Text of the sheet: plain, the closed skill rows (a wash), numbers in orange, the bars' numbers, the tab and
// Learn captions, the counts on the quantity tags and the "+1" of an attribute pick (its alpha fades).
inline constexpr Color kSheetText{255, 244, 182, 255};
inline constexpr Color kSheetDimText{255, 244, 182, 75};
inline constexpr Color kSheetOrange{255, 186, 19, 255};
inline constexpr Color kSheetBarNumbers{245, 245, 245, 255};
inline constexpr Color kSheetTabCaption{255, 219, 105, 255};
inline constexpr Color kSheetLearnCaption{124, 96, 63, 255};
inline constexpr Color kSheetTagText{0, 0, 0, 255};
inline constexpr Color kSheetPickPlus{255, 255, 255, 255};

void LoadCreationSheet();
// The sheet's entry after a profession was chosen: loads it, shows the first portrait and gives the starting
// bonuses.
void EnterCreationSheet();
void UnloadCreationSheet();
bool IsCreationSheetLoaded();
void UpdateCreationSheet();

// Portrait n of the sheet's table; null outside it. The count is 0 without portraits.
SpriteImage* GetCreationPortrait(int index);
int GetCreationPortraitCount();
// Knight and Priest, Ninja and Alchemist, Samurai and Mage have a spellbook picture.
const char* GetSpellbookPictureName(int profession);
// Opens the book for a profession with a spellbook picture; false otherwise.
bool OpenCreationSpellbook();

// Draws a count on the quantity tag with its top-left corner at (x, y).
void DrawSheetQuantityTag(int value, int x, int y);

// Keys and pad focus, tooltips and item moves of the sheet: not built yet.
void HandleCreationSheetKeys();
void HandleCreationSheetPad();
void DrawSheetTooltip();
void HandleCreationSheetItems();
