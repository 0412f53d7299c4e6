// Trade prices from the item's value, the trader's adjustment and the party's best Charisma.
#include "npc/trade_prices.h"

#include <gtest/gtest.h>

#include <climits>

#include "content/game_types.h"
#include "content/item_defs.h"
#include "party/party.h"

namespace {

// Checks the buy and sell prices a trader quotes, the Charisma percentage behind them and the
// label of an item not yet identified. The price functions are passed only the item and the
// adjustment and read Charisma from the global gParty, so the fixture puts its own members into
// that party before each test and restores the old pointers afterwards. A test changes members_
// first and then asks for a price, because the party's state at the moment of the call decides the
// result.
class TradePricesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < kPartySize; ++i) {
            // gParty outlives the fixture, so the old pointers must be kept: without them the
            // party would go on pointing into members_ after the test object is gone.
            saved_[i] = gParty.members[i];
            members_[i] = Character{};
            gParty.members[i] = &members_[i];
        }
    }
    void TearDown() override {
        for (int i = 0; i < kPartySize; ++i) gParty.members[i] = saved_[i];
    }
    // One member with this Charisma, the others empty slots.
    void OnlyCharisma(int charisma) {
        // Clearing every slot keeps a member from an earlier case from supplying a higher
        // Charisma.
        for (Character& c : members_) c = Character{};
        std::snprintf(members_[0].name, sizeof members_[0].name, "Ada");
        members_[0].attributes[ATTR_CHARISMA] = static_cast<uint8_t>(charisma);
    }
    static ItemDef Item(int32_t value) {
        ItemDef def{};
        def.id = 5;
        def.price = value;
        return def;
    }
    Character members_[kPartySize];
    Character* saved_[kPartySize] = {};
};

TEST_F(TradePricesTest, PricesByValueAdjustmentAndCharisma) {
    struct Case {
        int32_t value, adjust, charisma;
        int32_t buy, sell;
    };
    // Charisma 5 earns no discount, so the buy price is the value plus the adjustment percentage:
    // 2500 at 1 gives 2525. Charisma 20 takes a quarter off, 101 down to 75.75, and the fraction
    // is dropped. The least price is 1, even for value 0.
    const Case cases[] = {
        {100, 1, 5, 101, 54},    {100, 1, 12, 89, 60},  {100, 1, 20, 75, 67},  // the cap: 75 x 90 / 100
        {100, 50, 5, 150, 20},   {100, 50, 12, 132, 22},                       // m at its floor of 20
        {2500, 1, 5, 2525, 1350}, {1, 1, 5, 1, 1},      {3, 1, 5, 3, 1},
        {0, 1, 5, 1, 1},
    };
    for (const Case& c : cases) {
        OnlyCharisma(c.charisma);
        const ItemDef item = Item(c.value);
        EXPECT_EQ(GetBuyPrice(&item, c.adjust), c.buy) << c.value << " " << c.adjust << " " << c.charisma;
        EXPECT_EQ(GetSellPrice(&item, c.adjust), c.sell) << c.value << " " << c.adjust << " " << c.charisma;
    }
    // Without an item the price is 0, which is below the floor of 1 and so cannot be mistaken for
    // a real price.
    EXPECT_EQ(GetBuyPrice(nullptr, 1), 0);
    EXPECT_EQ(GetSellPrice(nullptr, 1), 0);
}

TEST_F(TradePricesTest, PercentFollowsTheBestCharismaOfMembersAbleToTrade) {
    // The numbers are (s - 5) * 100 / 15 in whole-number division: 12 gives 700 / 15 = 46.
    const int32_t expected[] = {6, 13, 20, 26, 33, 40, 46, 53, 60, 66, 73, 80, 86, 93};
    for (int s = 6; s <= 19; ++s) EXPECT_EQ(TradePercentForCharisma(s), expected[s - 6]) << s;
    EXPECT_EQ(TradePercentForCharisma(5), 0);
    EXPECT_EQ(TradePercentForCharisma(0), 0);
    EXPECT_EQ(TradePercentForCharisma(20), 100);
    EXPECT_EQ(TradePercentForCharisma(255), 100);

    for (Character& c : members_) c = Character{};
    const char* names[] = {"Dead", "Asleep", "Stiff", "Able"};
    for (int i = 0; i < 4; ++i) {
        std::snprintf(members_[i].name, sizeof members_[i].name, "%s", names[i]);
        // Charisma falls from 20 to 17, so each member ruled out below would win if counted.
        // Able's 17 remains: 12 * 100 / 15 = 80.
        members_[i].attributes[ATTR_CHARISMA] = static_cast<uint8_t>(20 - i);
    }
    members_[0].deadMarker = 1;
    members_[1].afflictions[AFFLICTION_ASLEEP] = 10;
    members_[2].afflictions[AFFLICTION_PARALYZED] = 10;
    EXPECT_EQ(GetBestCharisma(), 17);
    EXPECT_EQ(GetTradeDiscountPercent(), 80);
    members_[3].deadMarker = 1;  // nobody left who can trade
    EXPECT_EQ(GetBestCharisma(), 0);
    EXPECT_EQ(GetTradeDiscountPercent(), 0);
    // Read anew at every call: waking a member changes the price at once.
    const ItemDef item = Item(100);
    EXPECT_EQ(GetBuyPrice(&item, 1), 101);
    members_[1].afflictions[AFFLICTION_ASLEEP] = 0;
    EXPECT_EQ(GetBuyPrice(&item, 1), 77);  // Charisma 19: 93 %
}

TEST_F(TradePricesTest, HostileValuesStayWithinOneToTheLargestPrice) {
    const int32_t adjusts[] = {INT32_MIN, -101, -100, -55, 0, 1, 100'000, INT32_MAX};
    const int32_t values[] = {INT32_MIN, -1, 0, 1, 1000, INT32_MAX};
    // No discount, a partial one, and a Charisma beyond the cap of 20.
    for (int charisma : {0, 12, 25}) {
        OnlyCharisma(charisma);
        for (int32_t a : adjusts) {
            for (int32_t v : values) {
                const ItemDef item = Item(v);
                const int32_t buy = GetBuyPrice(&item, a);
                const int32_t sell = GetSellPrice(&item, a);
                EXPECT_GE(buy, 1) << a << " " << v;
                EXPECT_GE(sell, 1) << a << " " << v;
                EXPECT_LE(sell, buy < 2 ? 1 : buy) << a << " " << v;  // selling back never makes money
            }
        }
    }
    // With no discount to lower it, the price far exceeds 32 bits and has to stop at INT32_MAX
    // instead of wrapping.
    OnlyCharisma(5);
    const ItemDef dear = Item(INT32_MAX);
    EXPECT_EQ(GetBuyPrice(&dear, INT32_MAX), INT32_MAX);
}

TEST_F(TradePricesTest, UnidentifiedItemsAreNamedByTheirKind) {
    ItemDef ring{};
    std::snprintf(ring.name, sizeof ring.name, "Ring of Dawn");
    ring.category = ITEM_RING;
    ItemSlot slot{};
    EXPECT_STREQ(GetUnidentifiedKindLabel(slot), "");
    slot.item = &ring;
    slot.count = 1;
    EXPECT_STREQ(GetUnidentifiedKindLabel(slot), "?? Ring ??");
    slot.identified = 1;
    EXPECT_STREQ(GetUnidentifiedKindLabel(slot), "Ring of Dawn");
    const char* labels[] = {"?? Weapon ??", "?? Shield ??", "?? Armor ??", "?? Necklace ??",
                            "?? Ring ??",   "?? Potion ??", "?? Scroll ??", "?? Book ??",
                            "?? Ingredient ??", "?? Instrument ??", "?? Key ??", "?? Missile ??"};
    slot.identified = 0;
    // Categories 0 and 13 lie just outside the twelve kinds. The slot points at ring, so each new
    // category is seen by the next call.
    for (int category = 0; category <= 13; ++category) {
        ring.category = static_cast<uint8_t>(category);
        const char* want = category >= 1 && category <= 12 ? labels[category - 1] : "?? Unknown ??";
        EXPECT_STREQ(GetUnidentifiedKindLabel(slot), want) << category;
    }
}

}  // namespace
