// Trade prices: the party's best Charisma gives a percent that lowers what a trader asks and raises what it
// pays; what it pays stays below what it would ask.
#include "npc/trade_prices.h"

#include <cstdint>

#include "content/game_types.h"
#include "content/item_defs.h"
#include "party/item_panel_layout.h"
#include "party/party.h"

namespace {

// Turns an item's base price into what a trader asks and what it pays. The party's best Charisma
// becomes a percent from 0 to 100, which is combined with the trader's own adjustment in 64-bit
// products and cut to a 32-bit price at the end. GetBuyPrice and GetSellPrice read the party
// afresh on each call, so a price can move when a member falls asleep or dies.
constexpr int64_t kPriceMax = 2'147'483'647;

// Hostile data is held within sound ranges before the 64-bit products.
int64_t ClampedAdjust(int32_t a) { return a < -100 ? -100 : (a > 100'000 ? 100'000 : a); }
int64_t ClampedValue(const ItemDef* item) { return item->price < 0 ? 0 : item->price; }
int64_t ClampedPercent(int32_t p) { return p < 0 ? 0 : (p > 100 ? 100 : p); }

int32_t AsPrice(int64_t v) {
    if (v < 2) return 1;
    return static_cast<int32_t>(v > kPriceMax ? kPriceMax : v);
}

// x * y * v / 1,000,000, truncated; within the clamped ranges the product stays below 2^62.
int64_t ScaledProduct(int64_t x, int64_t y, int64_t v) { return x * y * v / 1'000'000; }

}  // namespace

int32_t GetBestCharisma() {
    int32_t best = 0;
    for (const Character* member : gParty.members) {
        if (member == nullptr || member->name[0] == '\0' || member->deadMarker != 0) continue;
        if (member->afflictions[AFFLICTION_ASLEEP] != 0 || member->afflictions[AFFLICTION_PARALYZED] != 0) continue;
        if (member->attributes[ATTR_CHARISMA] > best) best = member->attributes[ATTR_CHARISMA];
    }
    return best;
}

int32_t TradePercentForCharisma(int32_t s) {
    if (s < 6) return 0;
    if (s > 19) return 100;
    // Charisma 12 gives 700 / 15 = 46. Both ends are steps: 6 already gives 6, and 19 gives 93
    // before 20 jumps to 100.
    return (100 * s - 500) / 15;
}

int32_t GetTradeDiscountPercent() { return TradePercentForCharisma(GetBestCharisma()); }

int32_t GetPriceForPercent(const ItemDef* item, int32_t adjustPercent, int32_t percent) {
    if (item == nullptr) return 0;
    const int64_t p = ClampedPercent(percent);
    const int64_t a = ClampedAdjust(adjustPercent);
    // A base price of 100 with adjustment 0 at percent 46 gives 8850 * 100 * 100 / 1,000,000 = 88;
    // an adjustment of -100 makes the product 0, which AsPrice lifts to 1.
    return AsPrice(ScaledProduct(10000 - 25 * p, a + 100, ClampedValue(item)));
}

int32_t GetSellPriceForPercent(const ItemDef* item, int32_t adjustPercent, int32_t percent) {
    if (item == nullptr) return 0;
    const int64_t p = ClampedPercent(percent);
    const int64_t a = ClampedAdjust(adjustPercent);
    const int64_t v = ClampedValue(item);
    // A higher adjustment raises the asking price but lowers this factor, until it rests at 20
    // from adjustment 35 upwards.
    const int64_t m = 55 - a >= 21 ? 55 - a : 20;
    const int64_t offer = ScaledProduct(m, 10000 + 25 * p, v);
    // 7500 is the buy factor at percent 100, so the cap is 90% of the lowest asking price,
    // whatever the party's real percent. For base price 100 and adjustment 0 it is 75, then 67,
    // which trims an offer of 68 at percent 100.
    int64_t cap = ScaledProduct(7500, a + 100, v);
    if (cap < 2) cap = 1;
    cap = cap * 90 / 100;
    return AsPrice(offer < cap ? offer : cap);
}

int32_t GetBuyPrice(const ItemDef* item, int32_t adjustPercent) {
    return GetPriceForPercent(item, adjustPercent, GetTradeDiscountPercent());
}

int32_t GetSellPrice(const ItemDef* item, int32_t adjustPercent) {
    return GetSellPriceForPercent(item, adjustPercent, GetTradeDiscountPercent());
}

const char* GetUnidentifiedKindLabel(const ItemSlot& slot) {
    if (slot.item == nullptr) return "";
    if (slot.identified == 1) return slot.item->name;
    return UnidentifiedItemName(slot.item->category);
}
