// The spellbook by keys and pad buttons on both sheets: moving the choice over the two pages, turning pages.
#pragma once

#include "party/party.h"
#include "party/sheet_navigation.h"

// Up and down walk the entries with a spell of the page that holds the choice, wrapping; left and right go
// to the first entry of the other page. Without a choice down takes the left page's first, up its last,
// right the right page's first. Choosing on one page clears the other page's choice.
void MoveSpellbookSelection(NavDirection direction);
// A page button held shows pressed when the page may turn; released while pressed it turns the page and
// fills both pages for the character.
void StepSpellbookPageButton(bool next, bool held, const Character* character);
