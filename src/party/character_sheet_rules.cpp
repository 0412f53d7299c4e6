// Rules of the game's character sheet apart from drawing.
#include "party/character_sheet_rules.h"

#include <initializer_list>

#include "content/item_accessors.h"
#include "party/creation_rules.h"
#include "party/skill_rows.h"

namespace {

// Changes characters and party items by the rules of the in-game sheet, while its callers draw and
// read input. StartNextLevelUpGain and AdvanceLevelUpGain work as a pair around each drawn frame:
// the first fills an idle LevelUpGain from the character's pending queues, the second counts its
// frames and makes it idle again. Skill changes go through the creation rules once the row is
// known to be open. All state lives in the records passed in.
constexpr uint8_t kAttributeCap = 20;

// Entries that are passed over leave the queue too, so they cannot block the picks behind them.
// With an attribute at 20 queued before one at 12, the first is dropped and the second starts. The
// attribute itself rises later, in AdvanceLevelUpGain.
bool TakeAttributePick(Character* c, LevelUpGain* gain) {
    while (c->pendingPicks[0] != kFreePick) {
        const uint8_t attribute = c->pendingPicks[0];
        for (int i = 0; i + 1 < kPendingPickCount; ++i) c->pendingPicks[i] = c->pendingPicks[i + 1];
        c->pendingPicks[kPendingPickCount - 1] = kFreePick;
        // A queue from a saved game may hold anything: only the eight attributes are ever indexed.
        if (attribute >= kAttributeCount || c->attributes[attribute] >= kAttributeCap) continue;
        *gain = LevelUpGain{attribute, 1, 1};
        return true;
    }
    return false;
}

}  // namespace

int GetBestLivingArtifactsSkill(const Party* party) {
    int best = 0;
    if (!party) return 0;
    for (const Character* member : party->members) {
        if (!member || member->deadMarker != 0) continue;
        if (member->knowledgeSkills[SKILL_ARTIFACTS] > best) best = member->knowledgeSkills[SKILL_ARTIFACTS];
    }
    return best;
}

int IdentifySheetItems(Party* party) {
    const int best = GetBestLivingArtifactsSkill(party);
    // A null party also gives 0, so this return keeps the loops below from reading through it.
    if (best <= 0) return 0;
    int marked = 0;
    auto identify = [&](ItemSlot& slot) {
        if (!slot.item || slot.identified || GetSlotItemIdentifyLevel(slot) > best) return;
        slot.identified = 1;
        ++marked;
    };
    for (ItemSlot& slot : party->backpack) identify(slot);
    for (ItemSlot& slot : party->craftingPot) identify(slot);
    return marked;
}

void StartNextLevelUpGain(Character* character, LevelUpGain* gain) {
    if (!character || !gain || gain->kind != kGainNone || gain->frame != 0) return;
    if (TakeAttributePick(character, gain)) return;
    // The order must match pendingGains and the kGain numbers: index 2 is Mana, and kGainHitPoints
    // + 2 is kGainMana.
    int32_t* pools[3][2] = {{&character->hitPoints, &character->hitPointsMax},
                            {&character->stamina, &character->staminaMax},
                            {&character->mana, &character->manaMax}};
    for (int i = 0; i < 3; ++i) {
        const int amount = character->pendingGains[i];
        if (amount <= 0) continue;
        *pools[i][0] += amount;
        *pools[i][1] += amount;
        // The pool is paid before its glow plays, so the gain is cleared at once or it would be
        // paid again after frame 60.
        character->pendingGains[i] = 0;
        *gain = LevelUpGain{kGainHitPoints + i, 1, amount};
        return;
    }
}

void AdvanceLevelUpGain(Character* character, LevelUpGain* gain) {
    if (!gain || gain->kind == kGainNone) return;
    if (gain->frame == 1 && character && gain->kind >= 0 && gain->kind < kAttributeCount &&
        character->attributes[gain->kind] < 255) {
        ++character->attributes[gain->kind];
    }
    if (++gain->frame > kGainLastFrame) *gain = LevelUpGain{kGainNone, 0, 0};
}

// Climbs to 120 at frame 30, falls from 116 at frame 31 to 0 at frame 60; doubled for the text it
// still fits a byte.
int LevelUpGainAlpha(int32_t frame) { return frame < 31 ? 4 * frame : 240 - 4 * frame; }

bool RaiseSheetSkill(Character* character, int area, int row, uint8_t* pointsAdded, bool byMouse) {
    if (!IsSheetSkillRowOpen(character, area, row)) return false;
    const uint8_t* skill = FindSkillValue(character, area, row);
    if (byMouse && area == SKILL_AREA_FIGHTING && skill && *skill >= 99) return false;
    return RaiseSkillRow(character, area, row, pointsAdded);
}

bool LowerSheetSkill(Character* character, int area, int row, uint8_t* pointsAdded, bool byMouse) {
    (void)byMouse;  // every path stops at 0: a byte may not wrap
    if (!IsSheetSkillRowOpen(character, area, row)) return false;
    return LowerSkillRow(character, area, row, pointsAdded);
}

int SheetSpellToLearn(const Character* character, int32_t chosenLeft, int32_t chosenRight) {
    for (int32_t chosen : {chosenLeft, chosenRight}) {
        if (chosen > 0 && !KnowsSpell(character, chosen)) return chosen;
    }
    return -1;
}

bool StepSheetLearnHold(Character* character, uint8_t* hold, bool down, int32_t chosenLeft, int32_t chosenRight) {
    const int spell = SheetSpellToLearn(character, chosenLeft, chosenRight);
    if (spell <= 0 || !down) {
        *hold = 0;
        return false;
    }
    // Without spell points the hold keeps its count instead of going back to 0.
    if (character->spellPoints == 0) return false;
    if (*hold <= 39) ++*hold;
    // A hold of 39 becomes 40 above and passes this test, so the 40th frame learns the spell.
    if (*hold <= 39) return false;
    LearnSpell(character, spell);
    --character->spellPoints;
    *hold = 0;
    return true;
}

int StepSheetMemberIndex(int index, int step) {
    if (index < 0 || index >= kPartySize) return step < 0 ? kPartySize - 1 : 0;
    // Adding one less than the size steps back without a negative remainder: from 0 in a party of
    // six, (0 + 5) % 6 is 5.
    return (index + (step < 0 ? kPartySize - 1 : 1)) % kPartySize;
}

int FindSheetMemberIndex(const Party* party, const Character* character) {
    if (!party || !character) return -1;
    for (int i = 0; i < kPartySize; ++i) {
        if (party->members[i] == character) return i;
    }
    return -1;
}
