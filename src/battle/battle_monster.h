// The battle's monster slots: four groups of five.
#pragma once

#include <cstdint>

#include "assets/anim_player.h"

struct ActorDef;

constexpr int kBattleMonsterCount = 20;
constexpr int kMonsterGroupCount = 4;
constexpr int kMonsterGroupSize = 5;

// Status kinds use the numbering of the inflict triples: 0..5 the Afflictions, 6 the death state.
constexpr int kMonsterStatusCount = 7;
constexpr int kMonsterStatusDeath = 6;  // 0 alive, 1 dying, 2 death animation finished

struct BattleMonster {
    int32_t hitPoints;
    int32_t maxHitPoints;
    uint8_t identified;
    int32_t xNow;       // sprite's left edge, relative to the view
    int32_t y;
    int32_t targetX;
    int32_t targetY;
    uint8_t statusStrengths[kMonsterStatusCount];
    ActorDef* definition;   // null: an empty slot
    uint8_t actionPlaying;
    uint8_t chosenAttack;   // index 0..2 of the type's actions
    uint8_t deadFlag;
    GfxAnimPlayer idleAnim;
    GfxAnimPlayer hitAnim;
    GfxAnimPlayer deathAnim;
    uint8_t idleAnimAvailable;
    uint8_t hitAnimAvailable;
    uint8_t deathAnimAvailable;
};

// Group g, position k is slot 5g + k.
extern BattleMonster gBattleMonsters[kBattleMonsterCount];

// Makes the battle slot a fresh monster of the type; a null type leaves the slot untouched.
void SpawnBattleMonster(BattleMonster* monster, ActorDef* def);
