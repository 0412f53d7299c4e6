// Tutorial topics that open by themselves once their situation has lasted a few frames.
#pragma once

#include <cstdint>

struct MapRecord;

// The sheet's opening count at which a sheet tutorial last opened; -1 before any did.
extern int32_t gSheetVisitMark;

// One frame of a counted condition: 0 when it fails, else one more; true (and back to 0) on the
// threshold-th consecutive frame.
bool StepTutorialCounter(bool holds, int threshold, int32_t* counter);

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

// What the exploration triggers look at in one frame.
struct ExplorationTutorialSituation {
    bool paused;            // the pause menu is up
    bool bookOpen;          // the tutorial book is open
    bool onExploration;     // the in-game screen is the exploration screen
    bool popupOpen;         // IsPopupOpen
    bool otherOverlay;      // IsAnotherOverlayActive
    bool spellList;         // the cast popup shows its spell list for a chosen caster
    bool atWater;           // IsPartyAtWater
    bool globe;             // PartyHasStrangeGlobe
    bool needsRest;         // PartyNeedsRest
    bool standingInWater;   // the party's own cell has water
    bool closedLockAhead;   // the door in front has a lock that is not open
};

// The exploration triggers' counters (the Picking Locks counter lives in the tutorial state).
struct ExplorationTutorialCounters {
    int32_t spell;
    int32_t exploring;  // shared with the tip
    int32_t waypoints;
    int32_t resting;
};

// One frame of the exploration triggers in their order; the topic to open (modal), or -1.
int StepExplorationTutorials(const ExplorationTutorialSituation& s, uint32_t tutorialWord, int openTopic,
                             ExplorationTutorialCounters* counters, int32_t* lockCounter);

// What the battle triggers look at in one frame.
struct BattleTutorialSituation {
    bool spellChoice;   // the spell popup is open for a member and no member is being chosen
    bool ordersPhase;   // the orders phase, no auto battle, no reorganizing
    bool choiceOpen;    // the item, spell, protection or targeting choice is open
    bool effectRuns;    // a battle effect is playing
};
// Casting Spells first, then (no topic opened) Battles; the topic to open, or -1.
int StepBattleTutorials(const BattleTutorialSituation& s, uint32_t tutorialWord, int openTopic, int32_t* spellCounter);

// Meeting NPCs: the encounter menu shows, no attack confirmation, the menu's input cooldown over.
struct NpcTutorialSituation {
    bool menu;
    bool attackConfirmOpen;
    int32_t cooldown;
};
bool StepNpcTutorialTrigger(const NpcTutorialSituation& s, uint32_t tutorialWord, int openTopic, int32_t* counter);

// What the Mapping trigger looks at in one frame.
struct MappingTutorialSituation {
    bool onAutomap;     // the in-game screen is the automap
    bool noteEditing;   // its note editor is open
};
// Mapping: true on the second consecutive automap frame without note editing (the counter back to 0);
// nothing while a topic is open, its bit is set or tutorials are skipped.
bool StepMappingTutorialTrigger(const MappingTutorialSituation& s, uint32_t tutorialWord, int openTopic,
                                int32_t* counter);

// An ingredient in the backpack or anything in the crafting pot of the main party.
bool PartyHasIngredient();
// Item 173 in any backpack, crafting pot or equipment slot.
bool PartyHasStrangeGlobe();
// A living member with Hit Points, Stamina or (with a maximum) Mana below half.
bool PartyNeedsRest();
// Water on the party's cell, or water 1 on a neighbour whose side towards the party is passable; never
// without a map or in the boat. A missing cell is dry and closed.
bool IsPartyAtWaterOn(const MapRecord* map, int32_t x, int32_t y, bool inBoat);
bool IsPartyAtWater();
bool IsAnotherOverlayActive();

// The sheet's triggers, called at the start of its frame in this order.
void TriggerInventoryTutorial();
void TriggerLevelUpTutorial();
void TriggerCraftingTutorial();
// The battle frame's triggers.
void TriggerBattleTutorials();
// The NPC encounter frame's trigger, run with the screen's menu state in every mode but talking and trading.
void TriggerNpcTutorial(const NpcTutorialSituation& s);
// The exploration frame's triggers.
void TriggerExplorationTutorials();
// The automap frame's trigger.
void TriggerMappingTutorial();
// Counters back to 0 and the sheet-visit mark to -1.
void ResetTutorialTriggers();
