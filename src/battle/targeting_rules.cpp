// The group list's hit test, the lore thresholds and the bars and tints of the targeting panel.
#include "battle/targeting_rules.h"

#include "battle/battle_state.h"
#include "exploration/exploration_state.h"
#include "party/party.h"
#include "party/party_queries.h"

namespace {

// Both edges count. Relative to the panel the four lines cover 14..23, 25..34, 36..45 and 47..56,
// so a pointer at 24 lies between two lines and hits neither.
constexpr int32_t kGroupRowTop = 14;
constexpr int32_t kGroupRowBottom = 23;
constexpr int32_t kGroupRowStep = 11;
constexpr int32_t kLoreCap = 99;

}  // namespace

uint8_t HitTestGroupRowAt(int32_t x, int32_t y, int32_t panelY) {
    if (x < kGroupRowLeft || x > kGroupRowRight) return kNoGroupRow;
    for (int g = 0; g < kMonsterGroupCount; ++g) {
        const int32_t top = panelY + kGroupRowTop + kGroupRowStep * g;
        const int32_t bottom = panelY + kGroupRowBottom + kGroupRowStep * g;
        if (y >= top && y <= bottom && CountPresentMonsters(g) > 0) return static_cast<uint8_t>(g);
    }
    return kNoGroupRow;
}

uint8_t HitTestGroupRow(int32_t x, int32_t y) { return HitTestGroupRowAt(x, y, gExploration.panelBackdropY); }

int32_t GetLoreThreshold(LoreKind kind, uint8_t monsterLevel) {
    // Factors in hundredths, rounded in integers so that 5 x 1.1 lands on 6 and not on a hair below.
    static constexpr int32_t kFactors[] = {110, 120, 135, 160};
    // A kind beyond the table takes the last factor, so the index stays in range.
    const int32_t factor = kFactors[kind <= LORE_ATTRIBUTES ? kind : LORE_ATTRIBUTES];
    // Adding 50 before the division rounds to the nearest whole number. Level 62 with factor 160
    // gives 9970 / 100 = 99; level 63 gives 101, which the cap brings back to 99.
    const int32_t rounded = (monsterLevel * factor + 50) / 100;
    return rounded > kLoreCap ? kLoreCap : rounded;
}

int32_t GetMonsterLore() { return GetBestKnowledgeSkill(SKILL_MYTHOLOGY); }

int32_t GetHealthPercent(int32_t hitPoints, int32_t maxHitPoints) {
    // Tested first, so 0 of 0 counts as 100 percent. Below that the result is truncated: 1 of 200
    // gives 0. The product is formed in 64 bits so that it cannot overflow.
    if (hitPoints >= maxHitPoints) return 100;
    if (hitPoints <= 0 || maxHitPoints <= 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(hitPoints) * 100 / maxHitPoints);
}

int32_t GetHealthBarLength(int32_t percent, int32_t fullLength) {
    const int32_t p = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    // Truncation can leave a weakened monster without a bar: 4 percent of 24 pixels is 0.
    return p * fullLength / 100;
}

HealthBarColours GetHealthBarColours(int32_t percent, bool known) {
    if (!known) return {Color{150, 150, 150, 255}, Color{100, 100, 100, 255}};
    if (percent > 74) return {Color{0, 255, 0, 255}, Color{0, 180, 0, 255}};
    if (percent >= 30) return {Color{255, 150, 0, 255}, Color{180, 100, 0, 255}};
    return {Color{255, 0, 0, 255}, Color{180, 0, 0, 255}};
}

uint8_t GetResistanceIconAlpha(uint8_t resistance) {
    if (resistance < 11) return 25;
    // The scale starts just above the floor of 25: resistance 11 gives 28, 50 gives 127, and from
    // 100 on the icon is opaque.
    const int32_t alpha = resistance * 255 / 100;
    return static_cast<uint8_t>(alpha > 255 ? 255 : alpha);
}

uint8_t GetStateIconAlpha(uint8_t counter) { return counter < 20 ? 180 : counter < 30 ? 210 : 255; }

uint8_t StepMarkerAlpha(uint8_t alpha, bool isTarget, bool isHovered) {
    int32_t a = alpha;
    // Being the target takes precedence over being hovered. From 125 a new target needs 13 steps
    // to reach 255. Limits are met exactly, and a marker below 125 that is neither jumps straight
    // to 125.
    if (isTarget) {
        a = a + 10 > 255 ? 255 : a + 10;
    } else if (isHovered) {
        if (a < 205) a = a + 10 > 205 ? 205 : a + 10;
        else if (a > 205) a = a - 10 < 205 ? 205 : a - 10;
    } else {
        a = a - 10 < 125 ? 125 : a - 10;
    }
    return static_cast<uint8_t>(a);
}
