// The in-game character sheet: one party member with portrait, bars, attributes, skills and points, worn
// kit, backpack and crafting pot, the level-up gains and the spellbook.
#pragma once

#include <cstdint>

#include "party/character_sheet_rules.h"
#include "party/party.h"

struct UiButton;

extern Character* gSheetMember;  // the member whose sheet is open

// The game sheet's own state beside the shared SheetUiState; the open count is never reset.
struct CharacterSheetState {
    int32_t openCount;
    LevelUpGain gain;
    float dropSlide;
    uint8_t blink;
    uint8_t closeBookByPad;  // set by the pad handler when its B release closed the book this frame
    int32_t dropHold;        // frames of the right button, or the pad's right stick, held toward a drop
    int32_t craftHold;       // frames the Craft hot spot has been pressed
    uint8_t craftDone;       // the hold has brewed; nothing more until the release
    uint8_t craftByKey;      // C or pad A holds the Craft hot spot this frame
    int32_t potLatch;        // the pad's right bumper emptying the pot, apart from the tab's latch
    uint8_t shiftWithTab;    // Left Shift served a Shift+Tab while held, so its release fills no pot
    uint8_t mouseWithDrop;   // the mouse was in use when D went down
};
extern CharacterSheetState gCharacterSheet;

// The sheet's buttons; the keys and the pad show some of them pressed. Null while the sheet is not loaded.
struct CharacterSheetButtons {
    UiButton* done;
    UiButton* potSpot;
    UiButton* bookSpot;
    UiButton* tabs[kSkillAreaCount];
    UiButton *previousMember, *nextMember;
    UiButton* equipSpots[kEquipSlotCount];
    UiButton* itemSpots[kBackpackSize + kCraftingPotSize];
    UiButton* minus[kSkillAreaCount][10];
    UiButton* plus[kSkillAreaCount][10];
};
extern CharacterSheetButtons gCharacterSheetButtons;

// Prepares the sheet of gSheetMember: counts the opening, identifies what the party can, resets the shared
// state and loads the pictures; the caller then enters STATE_CHARACTER_SHEET.
void OpenCharacterSheet();
// Frame function of STATE_CHARACTER_SHEET: updates, draws and presents one frame.
void UpdateCharacterSheet();
// Frees the sheet's pictures and buttons; nothing while it is not loaded.
void UnloadCharacterSheet();
bool IsCharacterSheetLoaded();
// The previous or next party member, wrapping, the dead included; every points-added counter back to 0.
void ShowPreviousMemberSheet();
void ShowNextMemberSheet();
// Closes the sheet back to the game.
void CloseCharacterSheet();
// A profession with a spellbook whose member has a Mana maximum or spell points above 0.
bool CanOpenSheetSpellbook(const Character* member);
// Opens the book at page 1 for the member; false when it cannot open.
bool OpenSheetSpellbook();
// Shows skill tab 1..4.
void SelectSheetSkillTab(int tab);
// Closes the spellbook: its close and page buttons normal, both choices cleared; the pad's B also resets
// the pages.
void CloseSheetSpellbook(bool resetPages);

// Keyboard and pad, run before the sheet draws (character_sheet_input.cpp): the keyboard alone without the
// virtual pointer; a pad family, no virtual pointer and the pad as the device.
void HandleCharacterSheetKeys();
void HandleCharacterSheetPad();
