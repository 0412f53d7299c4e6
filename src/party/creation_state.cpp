// The character being made and the transient state of the creation sheet.
#include "party/creation_state.h"

#include "party/spellbook.h"
#include "ui/ui_button.h"

// Holds the character being made and the sheet's passing state, and sets that state to its start
// values or another skill page.
Character gCreationRecord;
SheetUiState gSheetUi;

void ResetSheetUiState() {
    // Zeroes everything first; the fields set below are those that must not start at 0, such as
    // slot 0.
    gSheetUi = SheetUiState{};
    gSheetUi.highlightDirection = 1;
    gSheetUi.skillPage = 1;
    gSheetUi.equipmentFocus = gSheetUi.backpackFocus = -1;
    gSheetUi.pick.attribute = -1;
    gSheetUi.hoverKey = -1;
    ClearSpellbookState();
}

void SelectSkillPage(UiButton* const (&tabs)[kSkillAreaCount], int page) {
    if (page < 1 || page > kSkillAreaCount) return;
    for (int k = 0; k < kSkillAreaCount; ++k) {
        if (!tabs[k]) continue;
        tabs[k]->disabled = k == page - 1 ? 1 : 0;
        tabs[k]->state = BUTTON_NORMAL;
    }
    gSheetUi.skillPage = page;
}
