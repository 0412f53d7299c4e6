// The trade screen's rules without drawing: the grid's cells and keyboard walk, buying and selling on the
// records, and release detection.
#pragma once

#include <cstdint>

struct ItemDef;
struct NpcRecord;
struct Party;

inline constexpr int kTradeColumns = 8;
inline constexpr int kTradeWareRows = 2;
inline constexpr int kTradeWareCells = 16;
inline constexpr int kTradeBackpackRows = 5;
inline constexpr int kTradeBackpackCells = 40;
inline constexpr int kTradePitch = 30;
inline constexpr uint8_t kUnlimitedStock = 255;

// A cell of the grid: a ware (0..15) or a backpack slot (0..39); at most one is set, -1 none.
struct TradeCell {
    int8_t ware = -1;
    int8_t backpack = -1;
};
inline bool operator==(const TradeCell& a, const TradeCell& b) { return a.ware == b.ware && a.backpack == b.backpack; }

// The cell under the pointer, cells 28 px square at a 30 px pitch (half-open ranges).
TradeCell HitTradeCell(int32_t panelX, int32_t panelY, int32_t px, int32_t py);

enum TradeMove : uint8_t { TRADE_MOVE_DOWN, TRADE_MOVE_UP, TRADE_MOVE_LEFT, TRADE_MOVE_RIGHT };
// The keyboard's walk over the wares and the backpack.
TradeCell MoveTradeSelection(TradeCell cell, TradeMove move);

enum TradeResult : uint8_t {
    TRADE_DONE,
    TRADE_NO_ITEM,
    TRADE_NOT_ENOUGH_GOLD,
    TRADE_BACKPACK_FULL,
};

// The definition of a ware, or null for an empty cell or an id that is no item.
ItemDef* GetWareItem(const NpcRecord& npc, int ware);
// Buys one of a ware at the price: into a stack below 99 of a stackable item, else the first empty slot;
// both purses change, the stock counts down (255 never runs out, 0 wraps to 255) and an empty stock clears
// the cell. A refusal changes nothing. The slot that received the item goes to *slotOut.
TradeResult BuyWareAt(NpcRecord* npc, Party* party, int ware, int32_t price, int* slotOut);
// Whether the trader can pay the price of a sale.
TradeResult CheckSale(const NpcRecord& npc, int32_t price);
// Sells one of the slot at the price: both purses change and the slot counts down.
TradeResult SellSlotAt(NpcRecord* npc, Party* party, int slot, int32_t price);
// Gold added without passing 2,147,483,647; the result never goes below 0 for a non-negative purse.
int32_t AddGold(int32_t purse, int32_t amount);
