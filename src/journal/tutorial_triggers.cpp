// Tutorial topics that open by themselves once their situation has lasted a few frames.
#include "journal/tutorial_triggers.h"

#include "core/game_state.h"
#include "core/settings.h"
#include "journal/tutorial_window.h"
#include "party/character_sheet.h"
#include "party/party.h"
#include "party/sheet_items.h"
#include "party/spellbook.h"

int32_t gSheetVisitMark = -1;

namespace {

int32_t gInventoryCounter = 0;
int32_t gLevelUpCounter = 0;
int32_t gCraftingCounter = 0;

bool BitSet(uint32_t word, int bit) { return bit >= 0 && bit < 32 && ((word >> bit) & 1u) != 0; }

SheetTutorialSituation CurrentSheetSituation() {
    SheetTutorialSituation s{};
    s.onSheet = gGameState == STATE_CHARACTER_SHEET && gSheetMember != nullptr;
    s.bookOpen = gSpellbook.open != 0;
    s.itemHeld = gHeldItem.item != nullptr;
    if (gSheetMember) {
        for (uint8_t points : gSheetMember->skillPoints) s.skillPointsLeft = s.skillPointsLeft || points > 0;
    }
    s.ingredient = PartyHasIngredient();
    s.openCount = gCharacterSheet.openCount;
    return s;
}

void RunSheetTrigger(int topic, int32_t* counter) {
    const SheetTutorialSituation s = CurrentSheetSituation();
    if (StepSheetTutorialTrigger(topic, s, gSettings.tutorialWord, gOpenTutorialTopic, counter, &gSheetVisitMark)) {
        OpenTutorial(topic, true);
    }
}

}  // namespace

bool StepSheetTutorialTrigger(int topic, const SheetTutorialSituation& situation, uint32_t tutorialWord,
                              int openTopic, int32_t* counter, int32_t* mark) {
    if (openTopic != -1 || BitSet(tutorialWord, topic) || BitSet(tutorialWord, kTutorialSkipBit)) return false;
    bool holds = situation.onSheet && !situation.bookOpen && !situation.itemHeld;
    if (topic == TUTORIAL_LEVELING_UP) {
        holds = holds && *mark != situation.openCount && situation.skillPointsLeft;
    } else if (topic == TUTORIAL_CRAFTING) {
        holds = holds && BitSet(tutorialWord, TUTORIAL_INVENTORY) && *mark != situation.openCount &&
                situation.ingredient;
    }
    if (!holds) {
        *counter = 0;
        return false;
    }
    if (++*counter < 2) return false;
    *counter = 0;
    *mark = situation.openCount;
    return true;
}

bool PartyHasIngredient() {
    for (const ItemSlot& slot : gParty.backpack) {
        if (slot.item && slot.item->category == ITEM_INGREDIENT) return true;
    }
    for (const ItemSlot& slot : gParty.craftingPot) {
        if (slot.item) return true;
    }
    return false;
}

void TriggerInventoryTutorial() { RunSheetTrigger(TUTORIAL_INVENTORY, &gInventoryCounter); }
void TriggerLevelUpTutorial() { RunSheetTrigger(TUTORIAL_LEVELING_UP, &gLevelUpCounter); }
void TriggerCraftingTutorial() { RunSheetTrigger(TUTORIAL_CRAFTING, &gCraftingCounter); }

void TriggerNpcTutorial() {}
