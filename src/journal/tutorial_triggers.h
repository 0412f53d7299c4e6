// Tutorial topics that open by themselves once their situation has lasted a few frames.
#pragma once

#include <cstdint>

// The sheet's opening count at which a sheet tutorial last opened; -1 before any did.
extern int32_t gSheetVisitMark;

// What the sheet triggers look at in one frame.
struct SheetTutorialSituation {
    bool onSheet;          // the character sheet is the state and shows a member
    bool bookOpen;         // its spellbook is open
    bool itemHeld;         // an item is carried on the pointer
    bool skillPointsLeft;  // the shown member has unspent skill points in some area
    bool ingredient;       // PartyHasIngredient
    int32_t openCount;     // the sheet's opening count
};

// One frame of a sheet trigger for TUTORIAL_INVENTORY, TUTORIAL_LEVELING_UP or TUTORIAL_CRAFTING: nothing
// while a topic is open, its bit is set or tutorials are skipped; else the counter counts while the
// condition holds and goes to 0 when it fails. True on the second consecutive frame (the counter back to 0
// and the mark recorded): the caller opens the topic.
bool StepSheetTutorialTrigger(int topic, const SheetTutorialSituation& situation, uint32_t tutorialWord,
                              int openTopic, int32_t* counter, int32_t* mark);

// An ingredient in the backpack or anything in the crafting pot of the main party.
bool PartyHasIngredient();

// The sheet's triggers, called at the start of its frame in this order.
void TriggerInventoryTutorial();
void TriggerLevelUpTutorial();
void TriggerCraftingTutorial();
// The encounter screen's trigger (none yet).
void TriggerNpcTutorial();
