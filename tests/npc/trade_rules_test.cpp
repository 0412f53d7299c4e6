// The trade grid's cells and walk, and buying and selling on the records.
#include "npc/trade_rules.h"

#include <gtest/gtest.h>

#include <climits>

#include "content/item_defs.h"
#include "party/party.h"
#include "world/npc_table.h"

namespace {

// Covers the rules beneath the trade screen: which cell a pixel hits, where a keyboard move leads,
// and what a purchase or sale does to the records. A TradeCell names a ware or a backpack slot,
// with -1 for the one not meant. The record tests put two item definitions in the global table,
// then let BuyWareAt and SellSlotAt move gold and items between one NpcRecord and one Party.
// Prices are passed in by the caller, so nothing here depends on Charisma.
TEST(TradeGrid, CellsAreHalfOpenRangesAtAThirtyPixelPitch) {
    struct Case {
        int32_t px, py;
        int8_t ware, backpack;
    };
    // Panel at (145, 54): wares from (198, 69), the backpack from (198, 148).
    const Case cases[] = {
        {198, 69, 0, -1},  {225, 96, 0, -1},   {226, 69, -1, -1}, {197, 69, -1, -1}, {198, 97, -1, -1},
        {228, 69, 1, -1},  {198, 99, 8, -1},   {408, 126, 15, -1}, {436, 69, -1, -1},
        {198, 148, -1, 0}, {225, 175, -1, 0},  {198, 176, -1, -1}, {228, 178, -1, 9}, {408, 295, -1, 39},
        {408, 296, -1, -1}, {198, 130, -1, -1},
    };
    // A cell fills 28 pixels of the 30: x 225 still hits column 0, 226 falls in the gap and 228
    // begins column 1. Point (408, 295) is 210 right of and 147 below the backpack's corner, which
    // is column 7, row 4 with 27 left over, so slot 4 * 8 + 7 = 39. One pixel lower misses.
    for (const Case& c : cases) {
        const TradeCell cell = HitTradeCell(145, 54, c.px, c.py);
        EXPECT_EQ(cell.ware, c.ware) << c.px << "," << c.py;
        EXPECT_EQ(cell.backpack, c.backpack) << c.px << "," << c.py;
    }
}

TEST(TradeGrid, KeyboardWalksBetweenWaresAndBackpack) {
    struct Case {
        TradeCell from;
        TradeMove move;
        TradeCell to;
    };
    // Up and down move by a row of 8, and down from the second ware row enters the backpack in the
    // same column: ware 12 is column 4, so slot 4. Left and right stop at the ends of a ware row,
    // but in the backpack they run on from slot 7 to 8. With nothing selected, down picks ware 0.
    const Case cases[] = {
        {{12, -1}, TRADE_MOVE_DOWN, {-1, 4}},  {{-1, 4}, TRADE_MOVE_UP, {12, -1}},
        {{3, -1}, TRADE_MOVE_DOWN, {11, -1}},  {{3, -1}, TRADE_MOVE_UP, {3, -1}},
        {{11, -1}, TRADE_MOVE_UP, {3, -1}},    {{8, -1}, TRADE_MOVE_LEFT, {8, -1}},
        {{7, -1}, TRADE_MOVE_RIGHT, {7, -1}},  {{9, -1}, TRADE_MOVE_LEFT, {8, -1}},
        {{-1, 8}, TRADE_MOVE_LEFT, {-1, 7}},   {{-1, 0}, TRADE_MOVE_LEFT, {-1, 0}},
        {{-1, 39}, TRADE_MOVE_RIGHT, {-1, 39}}, {{-1, 7}, TRADE_MOVE_RIGHT, {-1, 8}},
        {{-1, 35}, TRADE_MOVE_DOWN, {-1, 35}}, {{-1, 27}, TRADE_MOVE_DOWN, {-1, 35}},
        {{-1, 9}, TRADE_MOVE_UP, {-1, 1}},     {{-1, -1}, TRADE_MOVE_DOWN, {0, -1}},
    };
    for (const Case& c : cases) {
        const TradeCell to = MoveTradeSelection(c.from, c.move);
        EXPECT_EQ(to.ware, c.to.ware) << int(c.from.ware) << "/" << int(c.from.backpack) << " move " << int(c.move);
        EXPECT_EQ(to.backpack, c.to.backpack) << int(c.from.ware) << "/" << int(c.from.backpack) << " move "
                                              << int(c.move);
    }
}

class TradeRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is global, so it is emptied before ids 41 and 114 are entered.
        FreeItemDefs();
        gItemTable[0] = NewUnknownItemDef(ItemBasics{.id = 41, .name = "Arrow", .stackable = true});
        gItemTable[1] = NewUnknownItemDef(ItemBasics{.id = 114, .name = "Sword"});
        ResetNpcRecord(&npc_);
        party_ = Party{};
        party_.gold = 100;
        npc_.traderGold = 50;
    }
    void TearDown() override { FreeItemDefs(); }
    void Fill(int slot, int32_t id, int32_t count) {
        // The lookup goes through the item table, so only an id entered in SetUp yields an item.
        party_.backpack[slot].item = FindItemDefById(id);
        party_.backpack[slot].count = count;
    }
    NpcRecord npc_;
    Party party_{};
};

TEST_F(TradeRecordsTest, AStackableWareJoinsAStackBelow99ElseTheFirstEmptySlot) {
    npc_.goodsItemIds[0] = 41;
    npc_.goodsCounts[0] = 255;
    // The full stack in slot 0 has to be passed over, and the stack in slot 3 preferred to the
    // empty slot 2 before it.
    Fill(0, 41, 99);
    Fill(1, 114, 1);
    Fill(3, 41, 98);
    int slot = -1;
    ASSERT_EQ(BuyWareAt(&npc_, &party_, 0, 10, &slot), TRADE_DONE);
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(party_.backpack[3].count, 99);
    ASSERT_EQ(BuyWareAt(&npc_, &party_, 0, 10, &slot), TRADE_DONE);
    EXPECT_EQ(slot, 2);  // both stacks full: the first empty slot, identified, no charges
    EXPECT_EQ(party_.backpack[2].count, 1);
    EXPECT_EQ(party_.backpack[2].identified, 1);
    EXPECT_EQ(party_.backpack[2].charges, 0);
    EXPECT_EQ(party_.gold, 80);
    EXPECT_EQ(npc_.traderGold, 70);
    EXPECT_EQ(npc_.goodsCounts[0], 255);  // never runs out
}

TEST_F(TradeRecordsTest, StockCountsDownAndEmptiesTheCellOrWrapsFromZero) {
    npc_.goodsItemIds[0] = 114;
    npc_.goodsCounts[0] = 3;
    npc_.goodsItemIds[1] = 114;
    // A listed ware with count 0 can still be bought. Its count wraps to 255, the value that marks
    // endless stock, so the cell keeps its id.
    npc_.goodsCounts[1] = 0;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(BuyWareAt(&npc_, &party_, 0, 1, nullptr), TRADE_DONE) << i;
    EXPECT_EQ(npc_.goodsItemIds[0], -1);
    EXPECT_EQ(GetWareItem(npc_, 0), nullptr);
    EXPECT_EQ(BuyWareAt(&npc_, &party_, 0, 1, nullptr), TRADE_NO_ITEM);
    ASSERT_EQ(BuyWareAt(&npc_, &party_, 1, 1, nullptr), TRADE_DONE);
    EXPECT_EQ(npc_.goodsCounts[1], 255);
    EXPECT_EQ(npc_.goodsItemIds[1], 114);
}

TEST_F(TradeRecordsTest, RefusalsChangeNeitherPurseNorSlot) {
    npc_.goodsItemIds[0] = 114;
    npc_.goodsCounts[0] = 2;
    party_.gold = 9;
    EXPECT_EQ(BuyWareAt(&npc_, &party_, 0, 10, nullptr), TRADE_NOT_ENOUGH_GOLD);
    party_.gold = 100;
    // Swords do not stack, so one in every slot leaves no room for another.
    for (int i = 0; i < kBackpackSize; ++i) Fill(i, 114, 1);
    EXPECT_EQ(BuyWareAt(&npc_, &party_, 0, 10, nullptr), TRADE_BACKPACK_FULL);
    EXPECT_EQ(party_.gold, 100);
    EXPECT_EQ(npc_.traderGold, 50);
    EXPECT_EQ(npc_.goodsCounts[0], 2);
    npc_.goodsItemIds[5] = 999;  // no such item
    // Price 0 rules out gold as the cause and the backpack is still full, so a ware without an
    // item is reported ahead of a lack of room.
    EXPECT_EQ(BuyWareAt(&npc_, &party_, 5, 0, nullptr), TRADE_NO_ITEM);
    // Wares run from 0 to 15, so 16 is the first index out of range.
    EXPECT_EQ(BuyWareAt(&npc_, &party_, 16, 0, nullptr), TRADE_NO_ITEM);
}

TEST_F(TradeRecordsTest, SellingCountsTheSlotDownAndNeedsTheTradersGold) {
    Fill(4, 41, 5);
    Fill(6, 114, 1);
    npc_.traderGold = 1;
    EXPECT_EQ(CheckSale(npc_, 2), TRADE_NOT_ENOUGH_GOLD);
    // The sale refuses by itself as well, so a caller that skips CheckSale cannot overdraw the
    // trader.
    EXPECT_EQ(SellSlotAt(&npc_, &party_, 4, 2), TRADE_NOT_ENOUGH_GOLD);
    EXPECT_EQ(party_.backpack[4].count, 5);
    EXPECT_EQ(party_.gold, 100);
    npc_.traderGold = 50;
    EXPECT_EQ(CheckSale(npc_, 2), TRADE_DONE);
    ASSERT_EQ(SellSlotAt(&npc_, &party_, 4, 2), TRADE_DONE);
    EXPECT_EQ(party_.backpack[4].count, 4);
    // Selling the last piece clears the item pointer. Both sales together move 2 + 20 gold, 100 to
    // 122 and 50 to 28.
    ASSERT_EQ(SellSlotAt(&npc_, &party_, 6, 20), TRADE_DONE);
    EXPECT_EQ(party_.backpack[6].item, nullptr);
    EXPECT_EQ(party_.gold, 122);
    EXPECT_EQ(npc_.traderGold, 28);
    EXPECT_EQ(SellSlotAt(&npc_, &party_, 6, 1), TRADE_NO_ITEM);  // emptied meanwhile
}

TEST_F(TradeRecordsTest, PursesSaturateAtTheLargestAmount) {
    Fill(0, 114, 1);
    // There is room for 5 more but the sale brings 10, so a plain sum would overflow.
    party_.gold = INT32_MAX - 5;
    ASSERT_EQ(SellSlotAt(&npc_, &party_, 0, 10), TRADE_DONE);
    EXPECT_EQ(party_.gold, INT32_MAX);
    npc_.goodsItemIds[0] = 114;
    npc_.goodsCounts[0] = 255;
    npc_.traderGold = INT32_MAX - 1;
    ASSERT_EQ(BuyWareAt(&npc_, &party_, 0, 100, nullptr), TRADE_DONE);
    EXPECT_EQ(npc_.traderGold, INT32_MAX);
    // A negative amount is taken off, so the same function serves the paying side.
    EXPECT_EQ(AddGold(5, -3), 2);
}

}  // namespace
