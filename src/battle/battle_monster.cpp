// The battle's monster slots and the spawn of a monster into one.
#include "battle/battle_monster.h"

#include <climits>
#include <cmath>

#include "assets/anim_registry.h"
#include "content/actor_defs.h"
#include "core/random_rolls.h"
#include "core/settings.h"

// Holds the monsters of the battle and fills one slot from an actor definition. The spawn rolls
// Hit Points, scales them by the difficulty setting, prepares three animation players and links
// the definition last. The slot keeps that pointer, so the definition has to outlive its use
// there.
BattleMonster gBattleMonsters[kBattleMonsterCount];

namespace {

// The player is initialised even for id 0; the flag tells whether it holds an animation.
void SetUpMonsterPlayer(GfxAnimPlayer* player, int16_t animId, uint8_t* available) {
    InitGfxAnimPlayer(player);
    if (animId != 0) {
        InitGfxAnimPlayerFromAnim(animId, player);
        *available = 1;
    } else {
        *available = 0;
    }
}

// hpMin + R(range), with the range taken in 64 bits and a reversed range giving hpMin.
int64_t RollHitPoints(const ActorDef& def) {
    if (def.hpMax < def.hpMin) return def.hpMin;
    const int64_t range = static_cast<int64_t>(def.hpMax) - def.hpMin + 1;
    return def.hpMin + RandomBelowWide(range);
}

// Easy and hard round up after multiplying; other difficulties leave the value alone. Clamping in
// double comes before the cast, because converting an out-of-range double to int32_t is undefined.
int32_t ScaleByDifficulty(int64_t value, uint8_t difficulty) {
    double scaled = static_cast<double>(value);
    if (difficulty == kDifficultyEasy) scaled = std::ceil(scaled * kEasyDifficultyMultiplier);
    if (difficulty == kDifficultyHard) scaled = std::ceil(scaled * kHardDifficultyMultiplier);
    if (scaled > INT32_MAX) return INT32_MAX;
    if (scaled < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(scaled);
}

}  // namespace

void SpawnBattleMonster(BattleMonster* monster, ActorDef* def) {
    if (!monster || !def) return;
    // Clears what the slot's previous monster left behind.
    for (uint8_t& strength : monster->statusStrengths) strength = 0;
    monster->deadFlag = 0;
    const int32_t hp = ScaleByDifficulty(RollHitPoints(*def), gSettings.difficulty);
    monster->hitPoints = hp;
    monster->maxHitPoints = hp;
    monster->actionPlaying = 0;
    monster->chosenAttack = 0;
    SetUpMonsterPlayer(&monster->idleAnim, def->idleAnimId, &monster->idleAnimAvailable);
    SetUpMonsterPlayer(&monster->hitAnim, def->hitAnimId, &monster->hitAnimAvailable);
    SetUpMonsterPlayer(&monster->deathAnim, def->deathAnimId, &monster->deathAnimAvailable);
    monster->definition = def;
}
