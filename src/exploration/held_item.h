// The pointer over items (the information view, floor pickups, hand-slot use) and using an item.
#pragma once

#include <cstdint>

struct Character;
struct GfxAnimPlayer;
struct ItemDef;
struct ItemSlot;

inline constexpr int32_t kStrangeGlobeId = 173;
inline constexpr int32_t kItemUseToastFrames = 60;
inline constexpr int32_t kGlobeBoatToastFrames = 90;
inline constexpr int kPotionAppliedTriples = 3;  // the fourth triple is never applied

// The per-frame pointer-over-item handler; withBackpack: the use-item popup's grid is a target too. On the
// chest screen its caller runs the chest hover first.
void UpdateHeldItem(bool withBackpack);
// Uses the item of backpack slot backpackIndex (0..39), or slot when the index is below 0, for member
// memberIndex (0..5) or none (-1). An empty slot, or a potion without a living member slot, does nothing.
void UseItemOnMember(int backpackIndex, int memberIndex, ItemSlot* slot);
// End callback of the item-use animation: clears its flag.
void EndItemUseAnimation();
// Step 25: the item-use animation while its flag is set and the item-use effect while it plays.
void DrawItemUseAnimations();

// Applies the first three effect triples of a potion to a living member (kinds 1-3 restore Hit Points,
// Stamina, Mana; 4-8 lower poison, paralysis, fear, blindness, insanity; mode 1 points, mode 2 percent).
// True when any triple had a known kind and mode, also at full Hit Points; false for a dead member.
bool ApplyPotion(const ItemDef& potion, Character& member);

// The item-use effect the exploration screen draws; null when none plays.
GfxAnimPlayer* GetItemUseEffect();
// Identifies the first unidentified backpack slot (0..39) holding this definition.
void IdentifyFirstBackpackCopy(const ItemDef* def);
// Forgets the pickup latch and the item-use effect (a game is left).
void ResetHeldItem();
