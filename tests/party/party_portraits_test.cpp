// Hit tests, hovers and bar maths of the portrait column.
#include "party/party_portraits.h"

#include <gtest/gtest.h>

#include <cstring>

#include "party_fixtures.h"

namespace {

// The fixture owns the records and the party just points at them. The zeroed records have empty
// names, and a slot with an empty name counts as empty even though its pointer is set, so a test
// calls Name() for each slot it wants occupied.
struct PortraitParty : ::testing::Test {
    Character members[kPartySize]{};
    Party party{};
    void SetUp() override {
        for (int i = 0; i < kPartySize; ++i) party.members[i] = &members[i];
    }
    void Name(int slot) { std::strcpy(members[slot].name, "Ada"); }
};

// The first and last pixel both count: slot 0 starts at x 4 and still hits at 52, which makes 49
// columns, while 3 and 53 miss. Slot 3 repeats this from x 588 to 636.
TEST_F(PortraitParty, PortraitHitIncludesBothEdgesAndSkipsEmptySlots) {
    Name(0);
    Name(3);
    struct Case {
        int x, y;
        uint8_t slot;
    } cases[] = {
        {4, 78, 0}, {52, 126, 0}, {53, 126, kNoPortraitSlot}, {3, 78, kNoPortraitSlot}, {588, 158, 3},
        {636, 206, 3}, {637, 206, kNoPortraitSlot},
        {600, 90, kNoPortraitSlot},  // slot 1 has no member
        {10, 170, kNoPortraitSlot},  // slot 2 has no member
    };
    for (const Case& c : cases) EXPECT_EQ(PortraitSlotAt(party, c.x, c.y), c.slot) << c.x << "," << c.y;
}

TEST_F(PortraitParty, HandHoverIsACopyAndNeedsAnItem) {
    Name(1);
    ItemDefPtr sword(NewTestWeapon(5));
    ItemDefPtr shield(NewTestShield(6, 2));
    members[1].equipment[EQUIP_WEAPON] = ItemSlot{sword.get(), 1, 1, 3};
    members[1].equipment[EQUIP_SHIELD] = ItemSlot{shield.get(), 1, 0, 0};
    ItemSlot hovered = HandItemAt(party, 563 + 24, 78 + 24);
    EXPECT_EQ(hovered.item, sword.get());
    // Changing the returned slot must leave the member's own weapon at 3 charges.
    hovered.charges = 0;
    EXPECT_EQ(members[1].equipment[EQUIP_WEAPON].charges, 3);
    EXPECT_EQ(HandItemAt(party, 563, 78 + 26).item, shield.get());
    EXPECT_EQ(HandItemAt(party, 563, 78 + 51).item, nullptr);
    // An empty weapon hand answers with no item; it does not fall through to the shield that is
    // still equipped.
    members[1].equipment[EQUIP_WEAPON] = ItemSlot{};
    EXPECT_EQ(HandItemAt(party, 570, 80).item, nullptr);
    // An empty slot never hovers, even with equipment left in it.
    members[0].equipment[EQUIP_WEAPON] = ItemSlot{sword.get(), 1, 1, 0};
    EXPECT_EQ(HandItemAt(party, 60, 80).item, nullptr);
}

TEST_F(PortraitParty, BackpackHoverFindsTheGridCell) {
    ItemDefPtr sword(NewTestWeapon(5));
    party.backpack[9] = ItemSlot{sword.get(), 2, 1, 0};  // row 1, column 1
    // The grid's corner is passed in as (100, 50). Offsets (48, 55) and (74, 81) both lie in the
    // cell of entry 9, and x offset 75 is one pixel past it.
    EXPECT_EQ(BackpackItemAt(party, 100, 50, 100 + 48, 50 + 55).item, sword.get());
    EXPECT_EQ(BackpackItemAt(party, 100, 50, 100 + 74, 50 + 81).item, sword.get());
    EXPECT_EQ(BackpackItemAt(party, 100, 50, 100 + 75, 50 + 81).item, nullptr);
    EXPECT_EQ(BackpackItemAt(party, 100, 50, 100 + 18, 50 + 25).item, nullptr);
}

// The full bar is 73 wide. Half gives 50 * 0.73 = 36.5, rounded up to 37. Taken as unsigned, -1 is
// huge: as the current value it fills the bar, as the maximum it empties it. 0/0 is full, so a
// zero maximum must never reach a division.
TEST(PortraitBars, FillWidthRoundsAndComparesUnsigned) {
    struct Case {
        int32_t current, maximum;
        int fill;
    } cases[] = {
        {10, 10, 73}, {0, 10, 0}, {5, 10, 37}, {1, 3, 24}, {12, 10, 73}, {-1, 10, 73}, {5, -1, 0}, {0, 0, 73},
    };
    for (const Case& c : cases) EXPECT_EQ(BarFillWidth(c.current, c.maximum), c.fill) << c.current << "/" << c.maximum;
}

// Icons step 15 pixels across and 16 down. Index 2 of slot 0 lands at 5 + 2 * 15 = 35; index 3
// wraps to the next row, at 79 + 16 = 95.
TEST(PortraitMarks, AfflictionsRunThreeToARow) {
    int x = 0, y = 0;
    AfflictionIconPlace(0, 2, &x, &y);
    EXPECT_EQ(x, 35);
    EXPECT_EQ(y, 79);
    AfflictionIconPlace(1, 3, &x, &y);
    EXPECT_EQ(x, 589);
    EXPECT_EQ(y, 95);
}

}  // namespace
