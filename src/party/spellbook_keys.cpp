// The spellbook by keys and pad buttons on both sheets: moving the choice over the two pages, turning pages.
#include "party/spellbook_keys.h"

#include "party/spellbook.h"
#include "ui/ui_button.h"

namespace {

// Moves the spell choice by direction and turns pages by a button that is held and then let go.
// Both work on the shared gSpellbook state and show the result through the looks of the buttons in
// gSpellbookWidgets, any of which may be null. At most one page holds the choice, since selecting
// on one side sets the other side's cursor to -1. After a page turn the entry lists are filled
// again for the character.
void SetState(UiButton* b, uint8_t state) {
    if (b) b->state = state;
}

bool IsPressedLook(const UiButton* b) { return b && b->state == BUTTON_PRESSED; }

void ShowSelection() {
    SpellbookWidgets& w = gSpellbookWidgets;
    for (int i = 0; i < kSpellbookRows; ++i) {
        SetState(w.left[i], i == gSpellbook.leftCursor ? BUTTON_PRESSED : BUTTON_NORMAL);
        SetState(w.right[i], i == gSpellbook.rightCursor ? BUTTON_PRESSED : BUTTON_NORMAL);
    }
}

// A walk that finds nothing gives -1, and returning here keeps the present choice instead of
// clearing it.
void SelectLeft(int8_t entry) {
    if (entry < 0) return;
    gSpellbook.leftCursor = entry;
    gSpellbook.rightCursor = -1;
    gSpellbook.chosenRight = -1;
    ShowSelection();
}

void SelectRight(int8_t entry) {
    if (entry < 0) return;
    gSpellbook.rightCursor = entry;
    gSpellbook.leftCursor = -1;
    gSpellbook.chosenLeft = -1;
    ShowSelection();
}

int8_t FirstEntry(const int32_t (&entries)[kSpellbookRows]) { return SpellbookCursorOf(NextSpellbookEntry(entries, -1)); }

}  // namespace

void MoveSpellbookSelection(NavDirection direction) {
    SpellbookState& s = gSpellbook;
    const bool left = s.leftCursor >= 0;
    const bool right = !left && s.rightCursor >= 0;
    if (left || right) {
        if (direction == NAV_DOWN || direction == NAV_UP) {
            const bool down = direction == NAV_DOWN;
            const uint8_t entry = left ? (down ? NextLeftSpellbookEntry() : PrevLeftSpellbookEntry())
                                       : (down ? NextRightSpellbookEntry() : PrevRightSpellbookEntry());
            if (left) {
                SelectLeft(SpellbookCursorOf(entry));
            } else {
                SelectRight(SpellbookCursorOf(entry));
            }
        } else if (left) {
            // Either sideways direction crosses over, so left from the left page also goes to the
            // right one.
            SelectRight(FirstEntry(s.right));
        } else {
            SelectLeft(FirstEntry(s.left));
        }
        return;
    }
    switch (direction) {
        case NAV_DOWN: SelectLeft(FirstEntry(s.left)); break;
        case NAV_UP: SelectLeft(SpellbookCursorOf(PrevSpellbookEntry(s.left, -1))); break;
        case NAV_RIGHT: SelectRight(FirstEntry(s.right)); break;
        // With nothing to choose on the left page the choice falls to the right page; NAV_RIGHT
        // has no such second try.
        case NAV_LEFT:
            if (FirstEntry(s.left) >= 0) {
                SelectLeft(FirstEntry(s.left));
            } else {
                SelectRight(FirstEntry(s.right));
            }
            break;
    }
}

void StepSpellbookPageButton(bool next, bool held, const Character* character) {
    UiButton* button = next ? gSpellbookWidgets.next : gSpellbookWidgets.prev;
    // Pages run from 1 to 5, so next is allowed on 1 to 4 and previous on 2 to 5.
    const bool allowed = next ? gSpellbook.page <= kSpellbookPages - 1 : gSpellbook.page >= 2;
    if (held) {
        if (allowed) SetState(button, BUTTON_PRESSED);
        return;
    }
    // The pressed look is the memory of an earlier hold, so a release without one turns nothing.
    // The test also stops a null button before the next line writes to it.
    if (!IsPressedLook(button)) return;
    button->state = BUTTON_NORMAL;
    if (!allowed) return;
    gSpellbook.page = static_cast<uint8_t>(gSpellbook.page + (next ? 1 : -1));
    FillSpellbookPages(character);
}

