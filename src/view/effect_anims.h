// Effect animations of spells, thrown items, traps and item use, found by id by battle and exploration.
#pragma once

#include <array>
#include <cstdint>

#include "assets/anim_player.h"

inline constexpr int kEffectAnimationCount = 99;
inline constexpr int kBattleEffectCount = 99;

// Animations made from the Animation Registry.
struct EffectAnimation {
    int32_t id = -1;  // -1: free
    int16_t animationId = 0;
    GfxAnimPlayer player{};
    uint8_t active = 0;  // 1: defined
};

// Animations made from numbered pictures of the effect archive.
struct BattleEffect {
    int32_t id = 0;  // 0: free
    SpriteAnimPlayer* animation = nullptr;
};

extern std::array<EffectAnimation, kEffectAnimationCount> gEffectAnimations;
extern std::array<BattleEffect, kBattleEffectCount> gBattleEffects;
// The cutting animation of the exploration screen ("cutani%d.png").
extern SpriteAnimPlayer gCutAnimation;

// The first active entry with that id.
EffectAnimation* FindEffectAnimationById(int32_t id);
// The first entry with that id and an animation.
BattleEffect* FindBattleEffectById(int32_t id);

// Builds both tables, the trap players and the cutting animation from the effect archive. The pictures of
// an earlier call are released first.
void LoadEffectAnimations(const char* effectArchive);
