// The trade screen's rules without drawing: the grid's cells and keyboard walk, buying and selling on the
// records, and release detection.
#include "npc/trade_rules.h"

#include "content/item_defs.h"
#include "party/party.h"
#include "world/npc_table.h"

namespace {

// Holds the trade logic that works only on its arguments: pointer positions and key moves become
// cells, and purchases and sales change the trader's record and the party. A cell index runs row
// by row over 8 columns and is the same index used in the goods arrays and the backpack. Buying
// and selling finish all their checks before the first write, so a refused trade leaves both sides
// as they were.
constexpr int32_t kStackMax = 99;

int8_t Cell(int row, int column) { return static_cast<int8_t>(row * kTradeColumns + column); }

}  // namespace

TradeCell HitTradeCell(int32_t panelX, int32_t panelY, int32_t px, int32_t py) {
    TradeCell cell;
    const int32_t dx = px - (panelX + 53);
    // Division truncates toward zero, so without this test a pointer up to 29 px left of the grid
    // would count as column 0.
    if (dx < 0) return cell;
    const int32_t column = dx / kTradePitch;
    // Each 30 px step has 28 px of cell and 2 px of gap: dx 35 is column 1 at offset 5, while dx
    // 28 falls in the gap and hits nothing.
    if (column >= kTradeColumns || dx - column * kTradePitch >= 28) return cell;
    const int32_t wareY = py - (panelY + 15);
    if (wareY >= 0) {
        const int32_t row = wareY / kTradePitch;
        if (row < kTradeWareRows && wareY - row * kTradePitch < 28) {
            cell.ware = Cell(row, column);
            return cell;
        }
    }
    const int32_t packY = py - (panelY + 94);
    if (packY >= 0) {
        const int32_t row = packY / kTradePitch;
        if (row < kTradeBackpackRows && packY - row * kTradePitch < 28) cell.backpack = Cell(row, column);
    }
    return cell;
}

TradeCell MoveTradeSelection(TradeCell cell, TradeMove move) {
    TradeCell next = cell;
    if (cell.ware >= 0 && cell.ware < kTradeWareCells) {
        const int row = cell.ware / kTradeColumns;
        const int column = cell.ware % kTradeColumns;
        switch (move) {
            case TRADE_MOVE_DOWN:
                if (row == 0) {
                    next.ware = Cell(1, column);
                } else {
                    // Leaving the lower ware row clears the ware index, since a cell may have just
                    // one index set; the column is kept.
                    next.ware = -1;
                    next.backpack = Cell(0, column);
                }
                break;
            case TRADE_MOVE_UP:
                if (row == 1) next.ware = Cell(0, column);
                break;
            case TRADE_MOVE_LEFT:
                // Among the wares, left and right stop at the ends of a row.
                if (column > 0) next.ware = Cell(row, column - 1);
                break;
            case TRADE_MOVE_RIGHT:
                if (column < kTradeColumns - 1) next.ware = Cell(row, column + 1);
                break;
        }
        return next;
    }
    if (cell.backpack >= 0 && cell.backpack < kTradeBackpackCells) {
        const int row = cell.backpack / kTradeColumns;
        const int column = cell.backpack % kTradeColumns;
        switch (move) {
            case TRADE_MOVE_DOWN:
                if (row < kTradeBackpackRows - 1) next.backpack = Cell(row + 1, column);
                break;
            case TRADE_MOVE_UP:
                if (row > 0) {
                    next.backpack = Cell(row - 1, column);
                } else {
                    next.backpack = -1;
                    next.ware = Cell(1, column);
                }
                break;
            case TRADE_MOVE_LEFT:
                // In the backpack, left and right walk the slots in order across row ends, so
                // right from slot 7 goes to slot 8.
                if (cell.backpack > 0) next.backpack = static_cast<int8_t>(cell.backpack - 1);
                break;
            case TRADE_MOVE_RIGHT:
                if (cell.backpack < kTradeBackpackCells - 1) next.backpack = static_cast<int8_t>(cell.backpack + 1);
                break;
        }
        return next;
    }
    // A cell with nothing selected, or with an index out of range, starts at the first ware
    // whatever the move was.
    return TradeCell{0, -1};
}

int32_t AddGold(int32_t purse, int32_t amount) {
    // The sum is taken in 64 bits, because two large 32-bit amounts would overflow before the
    // limits could be tested.
    const int64_t sum = static_cast<int64_t>(purse) + amount;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
}

ItemDef* GetWareItem(const NpcRecord& npc, int ware) {
    if (ware < 0 || ware >= kTradeWareCells) return nullptr;
    const int32_t id = npc.goodsItemIds[ware];
    // Both 0 and -1 mark an empty cell; BuyWareAt writes -1 when the last copy is sold.
    if (id == 0 || id == -1) return nullptr;
    return FindItemDefById(id);
}

TradeResult BuyWareAt(NpcRecord* npc, Party* party, int ware, int32_t price, int* slotOut) {
    ItemDef* def = GetWareItem(*npc, ware);
    if (def == nullptr) return TRADE_NO_ITEM;
    if (price < 0) price = 0;
    if (party->gold < price) return TRADE_NOT_ENOUGH_GOLD;
    int slot = -1;
    if (def->stackable) {
        for (int i = 0; i < kBackpackSize && slot < 0; ++i) {
            const ItemSlot& s = party->backpack[i];
            // Stacks match by item id, and a stack of 99 is passed over so that the search goes on
            // to another stack or to an empty slot.
            if (s.item != nullptr && s.item->id == def->id && s.count < kStackMax) slot = i;
        }
    }
    if (slot >= 0) {
        ++party->backpack[slot].count;
    } else {
        for (int i = 0; i < kBackpackSize && slot < 0; ++i) {
            if (party->backpack[i].item == nullptr) slot = i;
        }
        if (slot < 0) return TRADE_BACKPACK_FULL;
        ItemSlot& s = party->backpack[slot];
        s.item = def;
        s.count = 1;
        s.identified = 1;
        s.charges = 0;
    }
    // A plain subtraction is enough here, since the price is at least 0 and at most the party's
    // gold; the trader's purse can reach the limit and goes through AddGold.
    party->gold -= price;
    npc->traderGold = AddGold(npc->traderGold, price);
    if (npc->goodsCounts[ware] != kUnlimitedStock) {
        npc->goodsCounts[ware] = static_cast<uint8_t>(npc->goodsCounts[ware] - 1);
        // Clearing the id makes GetWareItem return null for this cell from now on: a stock of 1
        // drops to 0 and the ware is gone.
        if (npc->goodsCounts[ware] == 0) npc->goodsItemIds[ware] = -1;
    }
    if (slotOut != nullptr) *slotOut = slot;
    return TRADE_DONE;
}

TradeResult CheckSale(const NpcRecord& npc, int32_t price) {
    return npc.traderGold < price ? TRADE_NOT_ENOUGH_GOLD : TRADE_DONE;
}

TradeResult SellSlotAt(NpcRecord* npc, Party* party, int slot, int32_t price) {
    if (slot < 0 || slot >= kBackpackSize || party->backpack[slot].item == nullptr) return TRADE_NO_ITEM;
    if (price < 0) price = 0;
    if (npc->traderGold < price) return TRADE_NOT_ENOUGH_GOLD;
    // The item is not added to the trader's goods, so a sold item cannot be bought back from the
    // wares.
    party->gold = AddGold(party->gold, price);
    npc->traderGold -= price;
    ItemSlot& s = party->backpack[slot];
    // A count of 0 or 1 empties the whole slot, so no identified flag or charges stay behind for
    // the next item.
    if (s.count < 2) {
        s = ItemSlot{};
    } else {
        --s.count;
    }
    return TRADE_DONE;
}
