/*
 * Pure rules for the result panel: numbers come in and a decision, a name or a position comes out,
 * with nothing kept between calls. The clock moves the step, and on a new step
 * ShouldResultActionEnd applies the end rule that the member or monster lookup chose. The
 * remaining functions place a drawn line in the Battle Log and add rewards to totals without
 * wrapping.
 */
#include "battle/result_rules.h"

#include <cstdint>
#include <cstdio>

#include "content/actor_defs.h"
#include "core/text_table.h"
#include "party/battle_orders.h"

namespace {

struct CodeRule {
    uint8_t code;
    ResultEndRule rule;
};

constexpr CodeRule kMemberCodeRules[] = {
    {1, END_NOW},  {2, END_NOW},  {6, END_NOW},  {7, END_NOW},  {8, END_NOW},  {9, END_NOW},
    {10, END_NOW}, {11, END_NOW}, {12, END_NOW_BACK_TO_ITEM}, {13, END_NOW}, {15, END_NOW},
};

// Indexed directly by order number, so the rows must stay in the numbering of the battle orders.
constexpr ResultEndRule kMemberOrderRules[kBattleOrderCount] = {
    END_AFTER_STRIKE,   // Normal Attack
    END_AFTER_STRIKE,   // Go Berserk!
    END_AFTER_STRIKE,   // Punch
    END_AFTER_STRIKE,   // Kick
    END_AFTER_TARGETS,  // Cast Spell
    END_AFTER_STRIKE,   // Shoot
    END_AFTER_TARGETS,  // Play Instrument
    END_AT_LAST_STEP,   // Hide
    END_AT_LAST_STEP,   // Fortify
    END_AFTER_TARGETS,  // Wardance
    END_AT_LAST_STEP,   // Use Item
    END_AT_LAST_STEP,   // Defend & Counter
    END_AFTER_STRIKE,   // Throw
};

constexpr CodeRule kMonsterCodeRules[] = {
    {1, END_NOW}, {2, END_NOW}, {6, END_NOW},  {7, END_NOW},  {8, END_NOW},
    {9, END_NOW}, {10, END_NOW}, {11, END_NOW}, {12, END_NOW}, {13, END_NOW},
};

// On a miss *rule is left as it was, so callers can fall back to their own choice.
template <size_t N>
bool FindCodeRule(const CodeRule (&table)[N], uint8_t code, ResultEndRule* rule) {
    for (const CodeRule& row : table) {
        if (row.code == code) {
            *rule = row.rule;
            return true;
        }
    }
    return false;
}

}  // namespace

bool AdvanceResultClock(int32_t* frames, uint8_t* step, const ResultClockInput& in) {
    int32_t& f = *frames;
    ++f;
    if (!in.effectRunning) {
        // The shortcut only jumps to frame 60; the step itself advances on the next call. A
        // running effect blocks both shortcuts, but not the normal count.
        if (f > 10 && f < kResultStepFrames && (in.fastHeld || in.battleSpeed == 2)) f = kResultStepFrames;
        if (f > 30 && f < kResultStepFrames && (in.slowHeld || in.battleSpeed == 1)) f = kResultStepFrames;
    }
    if (f <= kResultStepFrames) return false;
    f = 1;
    if (*step < UINT8_MAX) ++*step;
    return true;
}

ResultEndRule GetMemberEndRule(uint8_t code, uint8_t order) {
    ResultEndRule rule = END_AT_LAST_STEP;
    if (FindCodeRule(kMemberCodeRules, code, &rule)) return rule;
    return order < kBattleOrderCount ? kMemberOrderRules[order] : END_AT_LAST_STEP;
}

ResultEndRule GetMonsterEndRule(uint8_t code, bool hasAttack, bool singleTarget) {
    ResultEndRule rule = END_AT_LAST_STEP;
    if (FindCodeRule(kMonsterCodeRules, code, &rule)) return rule;
    if (!hasAttack) return END_AT_LAST_STEP;
    return singleTarget ? END_AFTER_STRIKE : END_AFTER_TARGETS;
}

bool ShouldResultActionEnd(const ResultEndInput& in) {
    if (in.step >= kResultLastStep) return true;
    if (in.step < 2) return false;
    switch (in.rule) {
        case END_NOW:
        case END_NOW_BACK_TO_ITEM: return true;
        // With 2 targets the action ends at step 4. With 5 or more, the last-step check above ends
        // it first.
        case END_AFTER_TARGETS: return in.step > in.targets + 1;
        case END_AFTER_STRIKE:
            if (in.step >= 3 && !in.struck) return true;
            // A state to show buys exactly one more step: step 4 is kept and step 5 ends the
            // action.
            return in.step >= 4 && !(in.step == 4 && in.stateToShow);
        default: return false;
    }
}

void FormatMonsterDisplayName(char* out, size_t size, const ActorDef* def, bool identified, uint8_t language) {
    if (!out || size == 0) return;
    out[0] = '\0';
    if (!def) return;
    if (identified) std::snprintf(out, size, "%s", GetText(language, def->nameKey));
    else std::snprintf(out, size, "?? %s ??", GetText(language, def->unidentifiedNameKey));
}

// The line offsets 14, 25, 36 and 47 give bands 0, 1, 2 and 3; for example (36 - 9) / 11 = 2.
int GetResultLineBand(int32_t y, int32_t panelY) { return static_cast<int>((int64_t{y} - panelY - 9) / 11); }

int GetResultLineKey(uint8_t partyStep, uint8_t memberOrder, uint8_t monsterStep, bool monsterAllTargets) {
    int key = 0;
    if (memberOrder == ORDER_CAST_SPELL || memberOrder == ORDER_PLAY_INSTRUMENT || memberOrder == ORDER_WARDANCE) {
        key = partyStep;
    }
    // The monster step sits above the party step's byte, so the two cannot collide: party step 3
    // with monster step 2 gives 515.
    if (monsterAllTargets) key += monsterStep * 256;
    return key;
}

uint8_t GetResultLineKind(bool victory, bool firstLine, bool red) {
    if (victory) return 4;
    if (firstLine) return 0;
    return red ? 2 : 1;
}

bool IsFirstResultLine(int32_t y, int32_t panelY) {
    const int64_t d = int64_t{y} - panelY + 1;
    return d >= 0 && d <= 20;
}

int32_t AddGoldSaturated(int32_t gold, int32_t won) {
    const int64_t sum = int64_t{gold} + won;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
}

uint32_t AddExperienceSaturated(uint32_t experience, int32_t won) {
    // A zero or negative reward leaves the total unchanged, which also makes the unsigned cast
    // below valid.
    if (won <= 0) return experience;
    const uint64_t sum = uint64_t{experience} + static_cast<uint32_t>(won);
    return sum > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(sum);
}
