// Trade prices: the party's best Charisma gives a percent that lowers what a trader asks and raises what it
// pays; what it pays stays below what it would ask.
#pragma once

#include <cstdint>

struct ItemDef;
struct ItemSlot;

// The highest Charisma among the members alive, awake and not paralyzed; 0 when none.
int32_t GetBestCharisma();
// 0 below Charisma 6, 100 above 19, else (100 s - 500) / 15.
int32_t GetTradeDiscountPercent();
int32_t TradePercentForCharisma(int32_t charisma);
// What the trader asks for one item (at least 1); 0 without an item.
int32_t GetBuyPrice(const ItemDef* item, int32_t adjustPercent);
// What the trader pays for one item (at least 1); 0 without an item.
int32_t GetSellPrice(const ItemDef* item, int32_t adjustPercent);
// The buy rule at a given percent.
int32_t GetPriceForPercent(const ItemDef* item, int32_t adjustPercent, int32_t percent);
int32_t GetSellPriceForPercent(const ItemDef* item, int32_t adjustPercent, int32_t percent);
// The item's name when the slot is identified, else its kind's label ("?? Ring ??"); "" for an empty slot.
const char* GetUnidentifiedKindLabel(const ItemSlot& slot);
