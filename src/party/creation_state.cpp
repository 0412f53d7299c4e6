// The character being made and the transient state of the creation sheet.
#include "party/creation_state.h"

#include "party/spellbook.h"

Character gCreationRecord;
SheetUiState gSheetUi;

void ResetSheetUiState() {
    gSheetUi = SheetUiState{};
    gSheetUi.highlightDirection = 1;
    gSheetUi.skillPage = 1;
    gSheetUi.equipmentFocus = gSheetUi.backpackFocus = -1;
    gSheetUi.pick.attribute = -1;
    gSheetUi.hoverKey = -1;
    ClearSpellbookState();
}
