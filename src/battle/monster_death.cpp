// The death rule and the loot roll.
#include "battle/monster_death.h"

#include <climits>
#include <cmath>

#include "audio/sound.h"
#include "battle/battle_state.h"
#include "content/actor_defs.h"
#include "core/random_rolls.h"
#include "core/settings.h"

namespace {

// Turns a monster's death into battle winnings. ApplyMonsterDeath sets the death marks, starts the
// animation and sound, adds spread experience and gold to the totals in gBattleState, then has
// RollMonsterLoot append drops to the same state. It keeps no record of monsters already paid out,
// so a second call would add the rewards again.
constexpr int kMonsterDeathSound = 25;
constexpr int32_t kDropDraws = 1000000;
constexpr float kDropDrawScale = 10000.0f;

// A draw of 0..20 gives 0.90 .. 1.10.
float SpreadFactor() {
    const int32_t r = RandomBelow(21);
    if (r >= 11) return 1.0f + static_cast<float>(r - 10) / 100.0f;
    if (r == 10) return 1.0f;
    return 1.0f - static_cast<float>(10 - r) / 100.0f;
}

void AddWithSpread(int32_t* total, int32_t value) {
    if (value <= 0) return;
    // A value of 50 with the highest draw adds 55, with the lowest 45.
    const float sum = static_cast<float>(*total) + std::roundf(static_cast<float>(value) * SpreadFactor());
    // The limits are tested in float because converting an out-of-range float to int is undefined.
    if (sum >= 2147483647.0f) *total = INT32_MAX;
    else if (sum <= -2147483648.0f) *total = INT32_MIN;
    else *total = static_cast<int32_t>(std::trunc(sum));
}

}  // namespace

void ApplyMonsterDeath(BattleMonster* monster) {
    if (!monster) return;
    monster->hitPoints = 0;
    monster->deadFlag = 1;
    // 1 means dying; DrawBattleMonsters sets 2 when the animation ends.
    monster->statusStrengths[kMonsterStatusDeath] = 1;
    if (monster->deathAnimAvailable) {
        monster->deathAnim.running = 1;
        monster->deathAnim.counter = 0;
        if (gSettings.effectsOn) {
            if (SoundSlot* slot = FindSoundSlot(kMonsterDeathSound)) PlaySoundSlot(slot, false);
        }
    }
    if (const ActorDef* def = monster->definition) {
        AddWithSpread(&gBattleState.experienceWon, def->experience);
        AddWithSpread(&gBattleState.goldWon, def->gold);
    }
    RollMonsterLoot(monster);
}

void RollMonsterLoot(const BattleMonster* monster) {
    BattleState& b = gBattleState;
    if (b.lootCount >= kLootCapacity || !monster || !monster->definition) return;
    const ActorDef& def = *monster->definition;
    for (int d = 0; d < kActorDropSlots && b.lootCount < kLootCapacity; ++d) {
        if (def.dropItemIds[d] <= 0) continue;
        const float v = static_cast<float>(RandomBelow(kDropDraws)) / kDropDrawScale;
        // The draw is 0 to 99.9999, so a chance of 25 succeeds in a quarter of cases, 0 never and
        // 100 always.
        if (def.dropChances[d] > v) {
            if (b.lootCount < 0) b.lootCount = 0;
            b.lootItemIds[b.lootCount] = def.dropItemIds[d];
            b.lootCounts[b.lootCount] = def.dropCounts[d] == 0 ? 1 : def.dropCounts[d];
            ++b.lootCount;
        }
    }
}
