// The creation sheet: the last step of making a character, with portrait, attribute picks, skill points,
// the starting kit and the spellbook.
#pragma once

#include <cstdint>

#include "party/creation_rules.h"
#include "party/party.h"
#include "raylib.h"

struct SpriteImage;
struct UiButton;

// The character being made; kept until the next race selection starts afresh.
extern Character gCreationRecord;

inline constexpr int kSheetSkillRowsMax = 10;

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

// The transient state of the creation sheet, shared with the in-game sheet; reset when the sheet is left.
struct SheetUiState {
    int8_t focusArea;  // 0 none, 1 portrait and attributes, 2 skills, 3 backpack, 4 equipment
    int8_t highlightFrame, highlightTick, highlightDirection;
    int32_t skillPage;  // 1 Fighting .. 4 Ancient
    int8_t skillRow;    // 1-based; 0 none
    int8_t equipmentFocus, backpackFocus;
    uint8_t pointsAdded[kSkillAreaCount][kSheetSkillRowsMax];
    uint8_t pickLatch, dropLatch;
    PickAnimation pick;
    uint8_t nameBoxOpen;
    int32_t nameBoxFrame, nameBoxResult, backspaceRepeat;
    uint8_t equipHold, unequipHold, doneHold, saveHold, learnHold, cancelHold;
    uint8_t infoHeld;
    int32_t cursorFrame, cursorTick;
    uint8_t glyphBlink;
    int32_t hoverKey, hoverCounter;
};
extern SheetUiState gSheetUi;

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

// Every field, the spellbook's state with it, to its reset value.
void ResetSheetUiState();

void LoadCreationSheet();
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
// Shows skill page 1..4: its tab takes the selected look, the others lose it.
void SelectCreationSkillPage(int page);
// The previous (-1) or next (+1) portrait, wrapping; nothing without portraits.
void StepCreationPortrait(int step);

// The pointer's item moves over the equipment and backpack hot spots.
void HandleCreationSheetItems();
