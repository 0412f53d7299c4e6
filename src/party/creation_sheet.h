// The creation sheet: the last step of making a character, with portrait, attribute picks, skill points,
// the starting kit and the spellbook.
#pragma once

#include <cstdint>

#include "party/creation_rules.h"
#include "party/creation_state.h"
#include "party/party.h"
#include "raylib.h"

struct SpriteImage;
struct UiButton;

// Text of the sheet: plain, the closed skill rows (a wash), numbers in orange, the bars' numbers, the tab and
// Learn captions and the "+1" of an attribute pick (its alpha fades).
inline constexpr Color kSheetText{255, 244, 182, 255};
inline constexpr Color kSheetDimText{255, 244, 182, 75};
inline constexpr Color kSheetOrange{255, 186, 19, 255};
inline constexpr Color kSheetBarNumbers{245, 245, 245, 255};
inline constexpr Color kSheetTabCaption{255, 219, 105, 255};
inline constexpr Color kSheetLearnCaption{124, 96, 63, 255};
inline constexpr Color kSheetPickPlus{255, 255, 255, 255};
// The pad's Equip hint over an item that equips nowhere.
inline constexpr Color kSheetHintGrey{50, 50, 50, 105};

// The sheet's buttons; the keys and the pad show some of them pressed. Null while the sheet is not loaded.
struct CreationSheetButtons {
    UiButton* done;
    UiButton* tabs[kSkillAreaCount];
    UiButton *portraitUp, *portraitDown;
    UiButton *potSpot, *bookSpot;
    UiButton* equipSpots[kEquipSlotCount];
    UiButton* backpackSpots[kBackpackSize];
    UiButton* minus[kSkillAreaCount][kSheetSkillRowsMax];
    UiButton* plus[kSkillAreaCount][kSheetSkillRowsMax];
};
extern CreationSheetButtons gCreationButtons;

// The sheet by keyboard and pad (creation_sheet_input.cpp): focus areas, skill rows, the item focus and its
// holds, the Done hold and the spellbook commands. Neither handler draws.
// Runs while the keyboard is the active device; with the virtual pointer in use only the book commands.
void HandleCreationSheetKeys();
// Runs while the pad is the active device and the virtual pointer is not in use; nothing without a pad family.
void HandleCreationSheetPad();

void LoadCreationSheet();
// The sheet's entry after a profession was chosen: loads it, shows the first portrait and gives the starting
// bonuses.
void EnterCreationSheet();
void UnloadCreationSheet();
bool IsCreationSheetLoaded();
void UpdateCreationSheet();

// Both sheets' focus cursor at a place, one frame further in its opening.
void DrawSheetFocusCursor(int x, int y);
// Both sheets' Hit Point, Stamina and Mana bars of a member from the three bar pictures; no Mana bar without a
// Mana maximum.
void DrawSheetBars(const Character& c, const SpriteImage bars[3]);
// Both sheets' locked slots, level, the party's gold, resistances and armour class of a member.
void DrawSheetNumbers(const Character& c, int32_t gold, const SpriteImage& lockSlot);

// Portrait n of the sheet's table; null outside it. The count is 0 without portraits.
SpriteImage* GetCreationPortrait(int index);
int GetCreationPortraitCount();
// Knight and Priest, Ninja and Alchemist, Samurai and Mage have a spellbook picture.
const char* GetSpellbookPictureName(int profession);
// Opens the book for a profession with a spellbook picture; false otherwise.
bool OpenCreationSpellbook();
// Shows skill page 1..4: its tab takes the selected look, the others lose it.
void SelectCreationSkillPage(int page);
// The previous (-1) or next (+1) portrait, wrapping; nothing without portraits.
void StepCreationPortrait(int step);

// The pointer's item moves over the equipment and backpack hot spots.
void HandleCreationSheetItems();
