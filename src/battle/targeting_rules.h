// Rules of the target choice without drawing: the group list's lines, the monster lore thresholds, the
// health bars and the tints of the targeting panel.
#pragma once

#include <cstdint>

#include "raylib.h"

inline constexpr uint8_t kNoGroupRow = 255;
inline constexpr int32_t kGroupRowLeft = 190;
inline constexpr int32_t kGroupRowRight = 445;

// The group 0..3 whose line in the group list lies under (x, y) for a result panel at panelY, or
// kNoGroupRow; a group without a present monster has no line.
uint8_t HitTestGroupRowAt(int32_t x, int32_t y, int32_t panelY);
// The same against the result panel's current position.
uint8_t HitTestGroupRow(int32_t x, int32_t y);

// What the detail box shows once the party's monster lore reaches the threshold.
enum LoreKind : uint8_t {
    LORE_HIT_POINTS,
    LORE_ELEMENTS,
    LORE_SPECIAL,
    LORE_ATTRIBUTES,
};
// round(level x 1.1, 1.2, 1.35 or 1.6), half away from zero, at most 99.
int32_t GetLoreThreshold(LoreKind kind, uint8_t monsterLevel);
// The best Mythology among the living members.
int32_t GetMonsterLore();

// Hit Points as a percentage of the maximum: 100 from the maximum up, 0 for none left.
int32_t GetHealthPercent(int32_t hitPoints, int32_t maxHitPoints);
// trunc(percent x fullLength / 100).
int32_t GetHealthBarLength(int32_t percent, int32_t fullLength);
struct HealthBarColours {
    Color upper;
    Color lower;
};
// Green above 74, orange from 30, red below; grey when the lore is too low to tell.
HealthBarColours GetHealthBarColours(int32_t percent, bool known);

// A resistance icon's alpha: 25 below 11, else trunc(resistance / 100 x 255), at most 255.
uint8_t GetResistanceIconAlpha(uint8_t resistance);
// A state icon's alpha by its counter: 180 below 20, 210 below 30, else opaque.
uint8_t GetStateIconAlpha(uint8_t counter);
// One frame of a marker's fade: up to 255 for the target, towards 205 when hovered, down to 125 else.
uint8_t StepMarkerAlpha(uint8_t alpha, bool isTarget, bool isHovered);
