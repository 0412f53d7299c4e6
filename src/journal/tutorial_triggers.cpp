// Tutorial topics that open by themselves once their situation has lasted a few frames.
#include "journal/tutorial_triggers.h"

#include "battle/battle_screen_state.h"
#include "battle/battle_state.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "core/view_camera.h"
#include "exploration/auto_walk.h"
#include "exploration/exploration_state.h"
#include "exploration/map_notes.h"
#include "journal/tutorial_flags.h"
#include "journal/tutorial_window.h"
#include "party/character_sheet.h"
#include "party/party.h"
#include "party/sheet_items.h"
#include "party/spellbook.h"
#include "view/front_lookups.h"
#include "world/locks_traps.h"
#include "world/map_record.h"
#include "world/world_state.h"

// Each frame, a Trigger function gathers screen, party and world state into a situation struct,
// and a Step function decides from that struct, the tutorial word and the open topic whether a
// topic is due; the Trigger function then opens it. The Step functions read no game globals:
// counters and the sheet mark reach them by pointer, so the state kept between frames lives in the
// variables here and in gTutorial.lockCounter. Most situations must hold for several consecutive
// frames, while Water and Battles open on the first. ResetTutorialTriggers clears all of that
// state together.
int32_t gSheetVisitMark = -1;

namespace {

constexpr int32_t kStrangeGlobeId = 173;

int32_t gInventoryCounter = 0;
int32_t gLevelUpCounter = 0;
int32_t gCraftingCounter = 0;
int32_t gBattleSpellCounter = 0;
int32_t gNpcCounter = 0;
int32_t gMappingCounter = 0;
ExplorationTutorialCounters gExplorationCounters{};

// The range check comes first because shifting a 32-bit word by a negative amount or by 32 or more
// is undefined. A topic outside 0 to 31, such as -1, reads as not set.
bool BitSet(uint32_t word, int bit) { return bit >= 0 && bit < 32 && ((word >> bit) & 1u) != 0; }
bool Skipped(uint32_t word) { return (word & TUTORIAL_FLAG_SKIP) != 0; }
// A trigger is blocked (its counter kept) while a topic is open, its bit is set or tutorials are skipped.
bool Blocked(int topic, uint32_t word, int openTopic) {
    return openTopic != TUTORIAL_NONE || BitSet(word, topic) || Skipped(word);
}

SheetTutorialSituation CurrentSheetSituation() {
    SheetTutorialSituation s{};
    s.onSheet = gGameState == STATE_CHARACTER_SHEET && gSheetMember != nullptr;
    s.bookOpen = gSpellbook.open != 0;
    s.itemHeld = gHeldItem.item != nullptr;
    // With no member shown, skillPointsLeft stays false, which keeps Leveling Up from counting.
    if (gSheetMember) {
        for (uint8_t points : gSheetMember->skillPoints) s.skillPointsLeft = s.skillPointsLeft || points > 0;
    }
    s.ingredient = PartyHasIngredient();
    s.openCount = gCharacterSheet.openCount;
    return s;
}

// The three sheet topics have their own counters but share gSheetVisitMark. If Inventory opens at
// openCount 5, the mark becomes 5, and Leveling Up and Crafting wait until the sheet has another
// count.
void RunSheetTrigger(int topic, int32_t* counter) {
    const SheetTutorialSituation s = CurrentSheetSituation();
    if (StepSheetTutorialTrigger(topic, s, gSettings.tutorialWord, gTutorial.currentTopic, counter, &gSheetVisitMark)) {
        OpenTutorial(topic, true);
    }
}

bool SlotHoldsGlobe(const ItemSlot& slot) { return slot.item && slot.item->id == kStrangeGlobeId; }

bool IsWaterCell(const MapCell* cell) { return cell && cell->water != 0; }

}  // namespace

bool StepTutorialCounter(bool holds, int threshold, int32_t* counter) {
    if (!holds) {
        *counter = 0;
        return false;
    }
    // With threshold 2, the first frame raises the counter to 1 and returns false; the second
    // reaches 2, clears it and returns true. A condition that goes on holding would fire again
    // after another full run, so callers need the topic's bit or an open topic to stop repeats.
    if (++*counter < threshold) return false;
    *counter = 0;
    return true;
}

bool StepSheetTutorialTrigger(int topic, const SheetTutorialSituation& situation, uint32_t tutorialWord,
                              int openTopic, int32_t* counter, int32_t* mark) {
    // Returning before the counter is stepped freezes a started run instead of clearing it.
    if (Blocked(topic, tutorialWord, openTopic)) return false;
    // Inventory needs only this condition and ignores the mark, unlike the two topics below.
    bool holds = situation.onSheet && !situation.bookOpen && !situation.itemHeld;
    if (topic == TUTORIAL_LEVELING_UP) {
        holds = holds && *mark != situation.openCount && situation.skillPointsLeft;
    } else if (topic == TUTORIAL_CRAFTING) {
        // Crafting also waits for the Inventory bit, so the two topics come in that order.
        holds = holds && BitSet(tutorialWord, TUTORIAL_INVENTORY) && *mark != situation.openCount &&
                situation.ingredient;
    }
    if (!StepTutorialCounter(holds, 2, counter)) return false;
    *mark = situation.openCount;
    return true;
}

int StepExplorationTutorials(const ExplorationTutorialSituation& s, uint32_t word, int openTopic,
                             ExplorationTutorialCounters* c, int32_t* lockCounter) {
    // These cases leave the counters as they are, so a run continues after a pause.
    if (openTopic != TUTORIAL_NONE || s.paused || s.bookOpen) return TUTORIAL_NONE;
    // With tutorials skipped, the tip book is the sole topic left. Once its bit is set, quiet is
    // false and the shared exploring counter is held at 0.
    if (Skipped(word)) {
        const bool quiet = !BitSet(word, TUTORIAL_TIP_BOOK) && s.onExploration && !s.otherOverlay;
        return StepTutorialCounter(quiet, 60, &c->exploring) ? TUTORIAL_TIP_BOOK : TUTORIAL_NONE;
    }
    // The bit test comes first, so a finished topic's counter is no longer stepped. A run still
    // below its threshold falls through to the topics below, but a topic that returns here leaves
    // their counters unstepped for that frame.
    if (!BitSet(word, TUTORIAL_CASTING_SPELLS) && StepTutorialCounter(s.spellList, 2, &c->spell)) {
        return TUTORIAL_CASTING_SPELLS;
    }
    // Water has no counter and tests popupOpen rather than otherOverlay, so auto-walking or a
    // camera slide does not hold it back.
    if (!BitSet(word, TUTORIAL_WATER) && s.onExploration && !s.popupOpen && s.atWater) return TUTORIAL_WATER;
    if (!BitSet(word, TUTORIAL_EXPLORING) &&
        StepTutorialCounter(s.onExploration && !s.otherOverlay, 60, &c->exploring)) {
        return TUTORIAL_EXPLORING;
    }
    if (!BitSet(word, TUTORIAL_WAYPOINTS) &&
        StepTutorialCounter(s.onExploration && !s.otherOverlay && s.globe, 20, &c->waypoints)) {
        return TUTORIAL_WAYPOINTS;
    }
    // Resting does not count until the Exploring bit is set, and standing in water breaks its run.
    if (BitSet(word, TUTORIAL_EXPLORING) && !BitSet(word, TUTORIAL_RESTING) &&
        StepTutorialCounter(s.onExploration && !s.otherOverlay && s.needsRest && !s.standingInWater, 30,
                            &c->resting)) {
        return TUTORIAL_RESTING;
    }
    if (!BitSet(word, TUTORIAL_PICKING_LOCKS) &&
        StepTutorialCounter(!s.otherOverlay && s.closedLockAhead, 20, lockCounter)) {
        return TUTORIAL_PICKING_LOCKS;
    }
    return TUTORIAL_NONE;
}

int StepBattleTutorials(const BattleTutorialSituation& s, uint32_t word, int openTopic, int32_t* spellCounter) {
    // Casting Spells has a counter and Battles has none, so Battles can open on the first frame
    // that meets its condition.
    if (!Blocked(TUTORIAL_CASTING_SPELLS, word, openTopic) && StepTutorialCounter(s.spellChoice, 2, spellCounter)) {
        return TUTORIAL_CASTING_SPELLS;
    }
    if (!Blocked(TUTORIAL_BATTLES, word, openTopic) && s.ordersPhase && !s.choiceOpen && !s.effectRuns) {
        return TUTORIAL_BATTLES;
    }
    return TUTORIAL_NONE;
}

bool StepNpcTutorialTrigger(const NpcTutorialSituation& s, uint32_t word, int openTopic, int32_t* counter) {
    if (Blocked(TUTORIAL_MEETING_NPCS, word, openTopic)) return false;
    // A cooldown other than 0 clears the run, so both frames must come after it has ended.
    return StepTutorialCounter(s.menu && !s.attackConfirmOpen && s.cooldown == 0, 2, counter);
}

bool StepMappingTutorialTrigger(const MappingTutorialSituation& s, uint32_t word, int openTopic, int32_t* counter) {
    if (Blocked(TUTORIAL_MAPPING, word, openTopic)) return false;
    return StepTutorialCounter(s.onAutomap && !s.noteEditing, 2, counter);
}

bool PartyHasIngredient() {
    for (const ItemSlot& slot : gParty.backpack) {
        if (slot.item && slot.item->category == ITEM_INGREDIENT) return true;
    }
    // The pot is not checked by category: one item of whatever kind is enough.
    for (const ItemSlot& slot : gParty.craftingPot) {
        if (slot.item) return true;
    }
    return false;
}

bool PartyHasStrangeGlobe() {
    for (const ItemSlot& slot : gParty.backpack) {
        if (SlotHoldsGlobe(slot)) return true;
    }
    for (const ItemSlot& slot : gParty.craftingPot) {
        if (SlotHoldsGlobe(slot)) return true;
    }
    for (const Character* member : gParty.members) {
        // Empty member places are skipped, but the equipment of dead members is searched too.
        if (!member) continue;
        for (const ItemSlot& slot : member->equipment) {
            if (SlotHoldsGlobe(slot)) return true;
        }
    }
    return false;
}

bool PartyNeedsRest() {
    for (const Character* m : gParty.members) {
        if (!m || m->deadMarker || m->hitPoints <= 0) continue;
        // Doubling the current value avoids rounding a halved maximum: 12 of 25 gives 24 < 25 and
        // counts, 13 gives 26 and does not. Exactly half does not count.
        if (2 * m->hitPoints < m->hitPointsMax || 2 * m->stamina < m->staminaMax ||
            (m->manaMax != 0 && 2 * m->mana < m->manaMax)) {
            return true;
        }
    }
    return false;
}

bool IsPartyAtWaterOn(const MapRecord* map, int32_t x, int32_t y, bool inBoat) {
    if (!map || inBoat) return false;
    // Underfoot, water of whatever nonzero value counts; the neighbours below must have exactly 1.
    if (IsWaterCell(CellAt(map, x, y))) return true;
    for (uint8_t facing = 0; facing < 4; ++facing) {
        int32_t nx = 0, ny = 0;
        // A direction that leads off the grid is passed over and the others are still tried.
        if (!GetCellAhead(x, y, facing, &nx, &ny) || !IsOnMapGrid(nx, ny)) continue;
        const MapCell* cell = CellAt(map, nx, ny);
        // The side tested belongs to the neighbour and faces back to the party; the party's own
        // cell sides are not consulted.
        if (cell && cell->water == 1 && cell->passable[GetSideFacingParty(facing)] == 1) return true;
    }
    return false;
}

bool IsPartyAtWater() { return IsPartyAtWaterOn(gWorld.currentMap, gWorld.x, gWorld.y, gParty.inBoat != 0); }

bool IsAnotherOverlayActive() {
    if (IsPopupOpen() || IsAutoWalking() || gViewCamera.slideKind != SLIDE_NONE) return true;
    // The camera's resting position matters only in the 3D view, while the slide test above
    // applies in every view mode.
    return gSettings.viewMode == VIEW_3D && !IsViewCameraAtRest(gViewCamera);
}

void TriggerInventoryTutorial() { RunSheetTrigger(TUTORIAL_INVENTORY, &gInventoryCounter); }
void TriggerLevelUpTutorial() { RunSheetTrigger(TUTORIAL_LEVELING_UP, &gLevelUpCounter); }
void TriggerCraftingTutorial() { RunSheetTrigger(TUTORIAL_CRAFTING, &gCraftingCounter); }

void TriggerBattleTutorials() {
    const BattleScreenState& b = gBattleScreen;
    BattleTutorialSituation s{};
    s.spellChoice = b.spellPopupMember >= 0 && b.fortifyMember == -1;
    s.ordersPhase = gBattleState.phase == PHASE_ORDERS && gAutoBattleMode == 0 && gBattleState.reorganizing == 0;
    // An open spell popup also sets choiceOpen, so Battles cannot open while the Casting Spells
    // run is counting.
    s.choiceOpen = b.itemPopupMember != -1 || b.spellPopupMember != -1 || b.fortifyMember != -1 ||
                   b.targetingMember != -1;
    s.effectRuns = gBattleEffectSprite != nullptr || gBattleEffectGfx != nullptr;
    const int topic = StepBattleTutorials(s, gSettings.tutorialWord, gTutorial.currentTopic, &gBattleSpellCounter);
    if (topic != TUTORIAL_NONE) OpenTutorial(topic, true);
}

void TriggerNpcTutorial(const NpcTutorialSituation& s) {
    if (StepNpcTutorialTrigger(s, gSettings.tutorialWord, gTutorial.currentTopic, &gNpcCounter)) {
        OpenTutorial(TUTORIAL_MEETING_NPCS, true);
    }
}

void TriggerExplorationTutorials() {
    // The step function repeats these checks; leaving here saves the party and map scans, and is
    // why paused and bookOpen are not filled in below.
    if (gTutorial.currentTopic != TUTORIAL_NONE || gPauseFlag || IsTutorialBookOpen()) return;
    const uint32_t word = gSettings.tutorialWord;
    ExplorationTutorialSituation s{};
    s.onExploration = gWorld.inGameScreen == SCREEN_EXPLORATION;
    s.otherOverlay = IsAnotherOverlayActive();
    // With tutorials skipped, the step function reads only onExploration and otherOverlay, so the
    // costlier lookups are left out.
    if (!Skipped(word)) {
        s.popupOpen = IsPopupOpen();
        s.spellList = gExploration.castPopupOpen != 0 && gExploration.castStage <= 0;
        s.atWater = IsPartyAtWater();
        s.globe = PartyHasStrangeGlobe();
        s.needsRest = PartyNeedsRest();
        s.standingInWater = IsWaterCell(CellAt(gWorld.currentMap, gWorld.x, gWorld.y));
        // The door is looked up only while Picking Locks can still count. Under an overlay the
        // flag stays false, which matches the step function's own test.
        if (!BitSet(word, TUTORIAL_PICKING_LOCKS) && !s.otherOverlay) {
            const DoorRecord* door = FindDoorInFront();
            s.closedLockAhead = door && door->lock > 0 && FindClosedLock(door->lock) != nullptr;
        }
    }
    const int topic = StepExplorationTutorials(s, word, gTutorial.currentTopic, &gExplorationCounters,
                                               &gTutorial.lockCounter);
    if (topic != TUTORIAL_NONE) OpenTutorial(topic, true);
}

void TriggerMappingTutorial() {
    MappingTutorialSituation s{};
    s.onAutomap = gWorld.inGameScreen == SCREEN_AUTOMAP;
    s.noteEditing = gNoteEditor.open != 0;
    if (StepMappingTutorialTrigger(s, gSettings.tutorialWord, gTutorial.currentTopic, &gMappingCounter)) {
        OpenTutorial(TUTORIAL_MAPPING, true);
    }
}

void ResetTutorialTriggers() {
    gInventoryCounter = gLevelUpCounter = gCraftingCounter = gBattleSpellCounter = gNpcCounter = 0;
    gMappingCounter = 0;
    gExplorationCounters = ExplorationTutorialCounters{};
    gTutorial.lockCounter = 0;
    // A mark left at 3 would hold back Leveling Up and Crafting on a later visit whose openCount
    // is 3 again.
    gSheetVisitMark = -1;
}
