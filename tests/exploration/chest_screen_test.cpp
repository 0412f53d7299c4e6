// The chest screen's rules: opening and locks, gold, taking, storing, loot on closing and the cursor.
#include "exploration/chest_screen.h"

#include <string>

#include <gtest/gtest.h>

#include "exploration/item_use_fixture.h"
#include "exploration/loot_container.h"
#include "world/floor_items.h"

namespace {

using namespace item_use_fixture;

class ChestScreenTest : public ItemUseTest {
protected:
    // Fills the same record on each call, so pointers from earlier calls in a test refer to the
    // newest chest. It stands on map 5, cell 10,10, and starts without items.
    ChestRecord* PutChest(int32_t lock = 0, int32_t goldMin = 0, int32_t goldMax = 0) {
        std::array<int32_t, kChestItems> ids{};
        std::array<uint8_t, kChestItems> counts{};
        InitChestRecord(&gChests[0], 3, 5, 10, 10, 0, 0, lock, goldMin, goldMax, ids, counts, 0);
        return &gChests[0];
    }
    // Returns nothing once the line has run out, so text left in the buffer does not count as
    // shown.
    static std::string Toast() { return gStatusToast.frames > 0 ? gStatusToast.text : ""; }
    // Leaves no free slot, which forces a take to look for stacks it can top up.
    static void FillBackpack(int32_t id) {
        for (ItemSlot& slot : gParty.backpack) slot = Slot(id);
    }
};

TEST_F(ChestScreenTest, LockedChestSaysSoOncePerStatusLine) {
    ChestRecord* chest = PutChest(4);
    // The last argument is the lock's id and matches the chest's lock 4. Without such a record the
    // chest would open, as the next test shows.
    AddLock(10, 3, 0, 0, 4);
    OpenChest(chest);
    EXPECT_EQ(Toast(), "Locked!");
    EXPECT_EQ(NewestLog(), "Tried to open a chest, but it is locked.");
    EXPECT_EQ(NewestKind(), 3);
    EXPECT_TRUE(Played(19));
    EXPECT_EQ(gOpenContainer, nullptr);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    ClearAdventureLog();
    // The first status line is still up, so trying again leaves the cleared log empty; a held key
    // cannot flood it.
    OpenChest(chest);
    EXPECT_EQ(NewestLog(), "");
}

TEST_F(ChestScreenTest, OpensWithoutLockUnlockedLockOrALockIdNamingNoRecord) {
    struct Case {
        const char* name;
        int32_t lock;
        bool addLock;
        uint8_t unlocked;
    };
    const Case cases[] = {
        {"no lock", 0, false, 0},
        {"unlocked lock", 4, true, 1},
        {"lock id without record", 77, false, 0},
    };
    for (const Case& c : cases) {
        // All rows share the globals, so locks, container, screen and sound are put back first.
        // Otherwise a later row could pass on what an earlier one left.
        gLocks.fill(LockRecord{});
        if (c.addLock) AddLock(10, 3, 0, 0, c.lock)->unlocked = c.unlocked;
        gOpenContainer = nullptr;
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        gChestScreenStart = 0;
        Unplay(20);
        ChestRecord* chest = PutChest(c.lock);
        OpenChest(chest);
        EXPECT_EQ(gOpenContainer, chest) << c.name;
        EXPECT_EQ(gWorld.inGameScreen, SCREEN_CHEST) << c.name;
        EXPECT_EQ(chest->opened, 1) << c.name;
        EXPECT_EQ(gChestScreenStart, 1) << c.name;  // the opening press takes nothing
        EXPECT_EQ(NewestLog(), "Opened a chest.") << c.name;
        EXPECT_TRUE(Played(20)) << c.name;
    }
}

TEST_F(ChestScreenTest, GoldRollsOnceWithinItsRangeAndNeverFromZero) {
    ChestRecord* chest = PutChest(0, 10, 20);
    OpenChest(chest);
    const int32_t gold = chest->gold;
    EXPECT_GE(gold, 10);
    EXPECT_LE(gold, 20);
    // Opening again keeps the amount, so a player cannot reopen a chest for a better roll.
    OpenChest(chest);
    EXPECT_EQ(chest->gold, gold);
    ChestRecord* poor = PutChest(0, 0, 0);
    OpenChest(poor);
    EXPECT_LT(poor->gold, 1);
    ChestRecord* emptied = PutChest(0, 10, 20);
    // A gold of 0 means taken, unlike the negative value of gold not yet rolled, so this chest
    // must stay empty despite its range of 10 to 20.
    emptied->gold = 0;
    OpenChest(emptied);
    EXPECT_EQ(emptied->gold, 0);
}

TEST_F(ChestScreenTest, TakeIntoAFullBackpackFillsStacksUpTo99) {
    FillBackpack(kRingId);
    // Of the 5 arrows 2 fit here, 97 + 2 = 99, and 3 stay in the chest. The stack in slot 8 is
    // already at the limit and takes none.
    gParty.backpack[3] = Slot(kArrowId, 97);
    gParty.backpack[8] = Slot(kArrowId, 99);
    ChestRecord* chest = PutChest();
    chest->itemIds[0] = kArrowId;
    chest->itemCounts[0] = 5;
    gOpenContainer = chest;
    EXPECT_TRUE(TakeChestItem(0));
    EXPECT_EQ(gParty.backpack[3].count, 99);
    EXPECT_EQ(gParty.backpack[8].count, 99);
    EXPECT_EQ(chest->itemIds[0], kArrowId);
    EXPECT_EQ(chest->itemCounts[0], 3);
    EXPECT_NE(NewestLog().find("(2x)"), std::string::npos) << NewestLog();
    EXPECT_TRUE(Played(21));
    // Nothing more fits, and a ring never stacks.
    Unplay(21);
    EXPECT_FALSE(TakeChestItem(0));
    EXPECT_TRUE(Played(22));
    // The backpack is full of rings with count 1, yet this ring is refused: topping up works just
    // for stackable items.
    chest->itemIds[1] = kRingId;
    chest->itemCounts[1] = 1;
    EXPECT_FALSE(TakeChestItem(1));
    EXPECT_EQ(chest->itemIds[1], kRingId);
    EXPECT_FALSE(Played(21));
}

TEST_F(ChestScreenTest, TakenItemGoesToTheFirstFreeSlotIdentifiedByTheParty) {
    ChestRecord* chest = PutChest();
    chest->itemIds[2] = kHiddenRingId;
    chest->itemCounts[2] = 1;
    chest->itemIds[3] = kHiddenRingId;
    chest->itemCounts[3] = 1;
    gOpenContainer = chest;
    // Slot 0 is occupied, so the first item must go to slot 1 and the second to slot 2.
    gParty.backpack[0] = Slot(kSwordId);
    EXPECT_TRUE(TakeChestItem(2));
    EXPECT_EQ(gParty.backpack[1].item, Def(kHiddenRingId));
    EXPECT_EQ(gParty.backpack[1].identified, 0);
    EXPECT_EQ(chest->itemIds[2], 0);
    EXPECT_EQ(chest->itemCounts[2], 0);
    // The skill belongs to the fifth member, so identifying looks beyond the first one. The ring
    // taken before is not affected.
    members_[4].knowledgeSkills[SKILL_ARTIFACTS] = 50;
    EXPECT_TRUE(TakeChestItem(3));
    EXPECT_EQ(gParty.backpack[2].identified, 1);
}

TEST_F(ChestScreenTest, StoringWaitsForTheGoldCellAndDropsTheItemState) {
    ChestRecord* chest = PutChest();
    // Seven cells hold items and the eighth shows the gold, so there is no room until the gold is
    // taken.
    for (int k = 0; k < 7; ++k) {
        chest->itemIds[k] = kRingId;
        chest->itemCounts[k] = 1;
    }
    chest->gold = 15;
    gOpenContainer = chest;
    gParty.gold = 5;
    // A chest cell keeps just an id and a count, so the last two values of this slot are lost when
    // it is stored.
    gParty.backpack[4] = ItemSlot{Def(kSwordId), 1, 1, 9};
    EXPECT_FALSE(StoreBackpackItem(4));
    EXPECT_TRUE(Played(22));
    EXPECT_EQ(gParty.backpack[4].item, Def(kSwordId));

    EXPECT_TRUE(TakeChestGold());
    EXPECT_EQ(gParty.gold, 20);
    EXPECT_EQ(chest->gold, 0);
    EXPECT_EQ(NewestLog(), "Took 15 gold.");
    EXPECT_TRUE(Played(23));
    // With no gold left, taking again reports failure.
    EXPECT_FALSE(TakeChestGold());

    EXPECT_TRUE(StoreBackpackItem(4));
    EXPECT_EQ(chest->itemIds[7], kSwordId);
    EXPECT_EQ(chest->itemCounts[7], 1);
    EXPECT_EQ(gParty.backpack[4].item, nullptr);
    EXPECT_EQ(NewestLog(), "Put Sword in the chest.");
}

TEST_F(ChestScreenTest, FreeChestSlotRules) {
    struct Case {
        const char* name;
        int filled;  // slots 0..filled-1 hold an item
        int32_t gold;
        int expected;
    };
    // Gold needs the last cell, but only when its amount is positive. With seven items, 12 gold
    // gives -1, while 0 or the unrolled -1 leaves cell 7 free.
    const Case cases[] = {
        {"empty", 0, 0, 0},
        {"after three", 3, 0, 3},
        {"seven full, no gold", 7, 0, 7},
        {"seven full, gold", 7, 12, -1},
        {"seven full, gold not rolled", 7, -1, 7},
        {"all eight full", 8, 0, -1},
    };
    for (const Case& c : cases) {
        ChestRecord chest{};
        for (int k = 0; k < c.filled; ++k) chest.itemIds[k] = kRingId;
        chest.gold = c.gold;
        EXPECT_EQ(FindFreeChestSlot(chest), c.expected) << c.name;
    }
}

TEST_F(ChestScreenTest, LootLeftOnClosingDropsIdentifiedAndStoringIsRefused) {
    ChestRecord& loot = gLootContainer.record;
    for (int k = 0; k < 3; ++k) {
        loot.itemIds[k] = kRingId;
        loot.itemCounts[k] = 1;
    }
    // One cell holds two rings but still makes a single floor item, so two cells left over give
    // two drops and not three.
    loot.itemCounts[1] = 2;
    loot.opened = 1;
    gLootContainer.loot = 1;
    gOpenContainer = &loot;
    gWorld.inGameScreen = SCREEN_CHEST;
    gParty.backpack[6] = Slot(kSwordId);
    // Cells are free here, so the refusal comes from the loot flag and not from lack of room.
    EXPECT_FALSE(StoreBackpackItem(6));
    EXPECT_EQ(gParty.backpack[6].item, Def(kSwordId));
    EXPECT_TRUE(TakeChestItem(0));
    // Set to 0 so that the value checked after closing must come from CloseChestScreen. The latch
    // keeps the closing key from acting again in exploration.
    gInput.keyboardLatch = 0;
    CloseChestScreen();
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(gOpenContainer, nullptr);
    EXPECT_EQ(gLootContainer.loot, 0);
    EXPECT_EQ(gInput.keyboardLatch, kChestCloseLatchFrames);
    int dropped = 0;
    for (const FloorItem& item : gFloorItems) {
        if (item.itemId < 1) continue;
        ++dropped;
        EXPECT_EQ(item.itemId, kRingId);
        EXPECT_EQ(item.identified, 1);
        EXPECT_EQ(item.charges, 1);
        EXPECT_EQ(item.map, 5);
        EXPECT_EQ(item.x, 10);
        EXPECT_EQ(item.y, 10);
    }
    EXPECT_EQ(dropped, 2);
    // A world chest keeps what is left.
    ClearFloorItems();
    // The same closing with a chest of the world: nothing falls to the floor and the ring stays in
    // its cell.
    ChestRecord* chest = PutChest();
    chest->itemIds[0] = kRingId;
    chest->itemCounts[0] = 1;
    gOpenContainer = chest;
    CloseChestScreen();
    EXPECT_EQ(gFloorItems[0].itemId, 0);
    EXPECT_EQ(chest->itemIds[0], kRingId);
}

TEST(ChestCursor, MovesWithinAndBetweenGridsWithoutWrapping) {
    struct Case {
        const char* name;
        int32_t chest, pack;
        ChestMove move;
        int32_t chestAfter, packAfter;
    };
    // The chest has 4 columns and 2 rows, the backpack 8 columns and 5 rows, and -1 marks the grid
    // without the cursor. Going down adds 3 to the column, so chest cell 6, column 2, leads to
    // backpack 5. Going up subtracts 3 and clamps to 0..3: column 0 gives cell 4, column 5 gives
    // cell 6 and column 7 gives cell 7.
    const Case cases[] = {
        {"chest down a row", 1, -1, CHEST_MOVE_DOWN, 5, -1},
        {"chest bottom row into backpack", 6, -1, CHEST_MOVE_DOWN, -1, 5},
        {"backpack down", 3, -1, CHEST_MOVE_DOWN, 7, -1},
        {"backpack down a row", -1, 10, CHEST_MOVE_DOWN, -1, 18},
        {"backpack last row stays", -1, 33, CHEST_MOVE_DOWN, -1, 33},
        {"backpack top row column 0 up", -1, 0, CHEST_MOVE_UP, 4, -1},
        {"backpack top row column 4 up", -1, 4, CHEST_MOVE_UP, 5, -1},
        {"backpack top row column 5 up", -1, 5, CHEST_MOVE_UP, 6, -1},
        {"backpack top row column 7 up", -1, 7, CHEST_MOVE_UP, 7, -1},
        {"backpack up a row", -1, 17, CHEST_MOVE_UP, -1, 9},
        {"chest up a row", 6, -1, CHEST_MOVE_UP, 2, -1},
        {"chest top row stays", 2, -1, CHEST_MOVE_UP, 2, -1},
        {"left stops at 0", 0, -1, CHEST_MOVE_LEFT, 0, -1},
        {"left in backpack", -1, 8, CHEST_MOVE_LEFT, -1, 7},
        {"right stops at 7", 7, -1, CHEST_MOVE_RIGHT, 7, -1},
        {"right stops at 39", -1, 39, CHEST_MOVE_RIGHT, -1, 39},
        {"right from chest 3 stays in chest", 3, -1, CHEST_MOVE_RIGHT, 4, -1},
    };
    for (const Case& c : cases) {
        // The last two values start non-zero, so the final check shows selectionFrame being reset
        // even by a move that is blocked at an edge.
        ChestScreenState s{c.chest, c.pack, 4, 1};
        MoveChestCursor(s, c.move);
        EXPECT_EQ(s.chestCursor, c.chestAfter) << c.name;
        EXPECT_EQ(s.backpackCursor, c.packAfter) << c.name;
        EXPECT_EQ(s.selectionFrame, 0) << c.name;
    }
}

TEST(ChestWindow, CentredOnTheView) {
    // Half of 260 and of 268 is taken from the view's centre at 320,179, giving 190 and 45.
    const ChestWindowPlace w = PlaceChestWindow(260, 268);
    EXPECT_EQ(w.a, 190);
    EXPECT_EQ(w.e, 45);
}

}  // namespace
