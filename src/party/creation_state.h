// The character being made and the transient state of the creation sheet, shared by the sheet, its name box
// and the in-game sheet.
#pragma once

#include <cstdint>

#include "party/creation_rules.h"
#include "party/party.h"

// The character being made; kept until the next race selection starts afresh.
extern Character gCreationRecord;

inline constexpr int kSheetSkillRowsMax = 10;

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

// Every field, the spellbook's state with it, to its reset value.
void ResetSheetUiState();
struct UiButton;
// Shows skill page 1..4: its tab disabled, the others back to normal; another page does nothing.
void SelectSkillPage(UiButton* const (&tabs)[kSkillAreaCount], int page);
