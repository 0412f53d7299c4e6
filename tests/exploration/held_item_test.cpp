// Using items: potions, keys, the globe, the axe cut, books, the map's hook, and the floor pickup.
#include "exploration/held_item.h"

#include <string>

#include <gtest/gtest.h>

#include "exploration/floor_pickup.h"
#include "exploration/item_use_fixture.h"
#include "view/effect_anims.h"
#include "world/doors_chests.h"

namespace {

using item_use_fixture::ItemUseTest;
using namespace item_use_fixture;

// Drives item use, potion effects, floor pickup and identifying through global game state. A
// typical test puts an ItemSlot in gParty.backpack, calls UseItemOnMember with a slot index, a
// member index (-1 for nobody) and an optional slot pointer, then reads the result from the toast,
// the newest log line, the sounds and the world. The base fixture supplies the item definitions
// and the map; this class adds the doors, effect animations and cut animation that item use
// touches. These are globals, so they are reset around each test, after the base SetUp and before
// the base TearDown.
class HeldItemTest : public ItemUseTest {
protected:
    void SetUp() override {
        ItemUseTest::SetUp();
        gDoors.fill(DoorRecord{});
        gEffectAnimations.fill(EffectAnimation{});
    }
    // The cut animation is global and the axe test leaves a completion callback in it, so both its
    // running flag and the callback are cleared before the next test.
    void TearDown() override {
        gDoors.fill(DoorRecord{});
        gEffectAnimations.fill(EffectAnimation{});
        gCutAnimation.running = 0;
        gCutAnimation.onComplete = nullptr;
        ItemUseTest::TearDown();
    }
    // A potion with these triples (the fourth included) in backpack slot 0.
    ItemDef* SetPotion(std::initializer_list<std::array<uint8_t, 3>> triples, int32_t count = 1) {
        // This is the shared definition in the item table, not a copy, so the bytes written here
        // stay until the next call. All four triples are zeroed first; otherwise a one-triple case
        // would inherit the second triple of the case before it.
        ItemDef* def = Def(kPotionId);
        for (int t = 0; t < 4; ++t) {
            for (int b = 0; b < 3; ++b) def->categoryData[1 + 3 * t + b] = 0;
        }
        int t = 0;
        for (const auto& triple : triples) {
            // Triple t starts at byte 1 + 3 * t, so the fourth (t = 3) fills bytes 10 to 12 and
            // byte 0 is left alone. The list must hold at most four triples.
            for (int b = 0; b < 3; ++b) def->categoryData[1 + 3 * t + b] = triple[b];
            ++t;
        }
        gParty.backpack[0] = ItemSlot{def, count, 0, 0};
        return def;
    }
    // Door 7 with lock 4 (key kKeyId) on the wall ahead of the party at (10, 10) facing +x.
    LockRecord* PutLockedDoorAhead() {
        // The placement sits on cell (11, 10), side 3, which is the -x side of the neighbour and
        // so faces the party. The placement names door 7, and the door record names lock 4; both
        // links are needed to get from the wall to the lock.
        gDoors[0].id = 7;
        gDoors[0].lock = 4;
        map_->doors[0] = DoorPlacement{7, 11, 10, 3};
        return AddLock(10, 3, kKeyId, 0, 4);
    }
    // The text counts only while frames remain, so a toast that has run out reads as empty.
    static std::string Toast() { return gStatusToast.frames > 0 ? gStatusToast.text : ""; }
};

TEST_F(HeldItemTest, PotionTriplesApplyByKindAndMode) {
    struct Case {
        const char* name;
        std::initializer_list<std::array<uint8_t, 3>> triples;
        int32_t hp, poison;
        uint8_t dead;
        bool applied;
        int32_t hpAfter, poisonAfter;
    };
    // Worked numbers, with a maximum of 30 hit points: 15 + 20 is capped at 30, 50 percent of 30
    // lifts 5 to 20, and curing 30 from a poison of 10 stops at 0. The first case returns true
    // although nothing changes, so a potion at full health still counts as applied.
    const Case cases[] = {
        {"heal at full counts", {{1, 20, 1}}, 30, 0, 0, true, 30, 0},
        {"heal points, capped", {{1, 20, 1}}, 15, 0, 0, true, 30, 0},
        {"heal percent of maximum", {{1, 50, 2}}, 5, 0, 0, true, 20, 0},
        {"cure poison half of 80", {{4, 50, 2}}, 30, 80, 0, true, 30, 40},
        {"cure poison 30 of 10", {{4, 30, 1}}, 30, 10, 0, true, 30, 0},
        {"unknown kind and mode do nothing", {{9, 20, 1}, {1, 20, 3}}, 10, 0, 0, false, 10, 0},
        {"fourth triple never applies", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 20, 1}}, 10, 0, 0, false, 10, 0},
        {"dead member gets nothing", {{1, 20, 1}}, 10, 0, 1, false, 10, 0},
    };
    for (const Case& c : cases) {
        ItemDef* def = SetPotion(c.triples);
        // A copy, so no case alters the party or the starting values of the next case.
        Character member = members_[0];
        member.hitPoints = c.hp;
        member.afflictions[AFFLICTION_POISONED] = static_cast<uint8_t>(c.poison);
        member.deadMarker = c.dead;
        EXPECT_EQ(ApplyPotion(*def, member), c.applied) << c.name;
        EXPECT_EQ(member.hitPoints, c.hpAfter) << c.name;
        EXPECT_EQ(member.afflictions[AFFLICTION_POISONED], c.poisonAfter) << c.name;
    }
}

TEST_F(HeldItemTest, DrinkingUsesUpOneAndLogsWhileRefusalKeepsThePotion) {
    SetPotion({{1, 20, 1}}, 3);
    UseItemOnMember(0, 1, nullptr);
    EXPECT_EQ(gParty.backpack[0].count, 2);
    EXPECT_EQ(NewestLog(), "Swimmer drank Tonic.");
    EXPECT_EQ(NewestKind(), 5);
    EXPECT_TRUE(Played(14));

    // The last potion empties the slot itself: the item pointer becomes null, rather than a count
    // of 0 staying beside a definition.
    gParty.backpack[0].count = 1;
    UseItemOnMember(0, 1, nullptr);
    EXPECT_EQ(gParty.backpack[0].item, nullptr);

    // The slot was emptied above, so it is refilled. Sound 14 is set back to unplayed because the
    // earlier drinks played it; without that the final check could not tell that the refusal was
    // silent.
    SetPotion({{1, 20, 1}}, 1);
    members_[2].deadMarker = 1;
    Unplay(14);
    UseItemOnMember(0, 2, nullptr);
    EXPECT_EQ(Toast(), "Cannot use this item!");
    EXPECT_EQ(gStatusToast.frames, 60);
    EXPECT_EQ(gParty.backpack[0].count, 1);
    EXPECT_FALSE(Played(14));
}

// These calls must be silent as well as harmless: unlike a dead member or a wrong key, they raise
// no toast. The count of 2 shows that neither the missing member nor slot 55 used up a potion.
TEST_F(HeldItemTest, EmptySlotOrPotionWithoutMemberDoesNothing) {
    UseItemOnMember(0, 0, nullptr);
    UseItemOnMember(-1, 0, nullptr);
    SetPotion({{1, 20, 1}}, 2);
    UseItemOnMember(0, -1, nullptr);
    UseItemOnMember(55, 0, nullptr);
    EXPECT_EQ(gParty.backpack[0].count, 2);
    EXPECT_EQ(Toast(), "");
    EXPECT_EQ(NewestLog(), "");
}

TEST_F(HeldItemTest, UseEffectRestartsUnlessItIsTheRunningOne) {
    ItemDef* def = SetPotion({{1, 20, 1}}, 5);
    def->useEffect = 12;
    // The effect is found by its id, not its position: id 12 sits at index 3 here, and the
    // returned player must be the one inside that entry.
    gEffectAnimations[3].id = 12;
    gEffectAnimations[3].active = 1;
    GfxAnimPlayer& player = gEffectAnimations[3].player;
    UseItemOnMember(0, 0, nullptr);
    ASSERT_EQ(GetItemUseEffect(), &player);
    EXPECT_EQ(player.running, 1);
    // The 7 is a marker. A use while the effect runs must leave it alone, and a use after running
    // drops to 0 must start again from 0.
    player.counter = 7;
    UseItemOnMember(0, 0, nullptr);
    EXPECT_EQ(player.counter, 7);
    player.running = 0;
    UseItemOnMember(0, 0, nullptr);
    EXPECT_EQ(player.counter, 0);
    EXPECT_EQ(player.running, 1);
}

TEST_F(HeldItemTest, KeyUnlocksOnlyItsOwnLockAhead) {
    LockRecord* lock = PutLockedDoorAhead();
    gParty.backpack[0] = Slot(kOtherKeyId);
    UseItemOnMember(0, 0, nullptr);
    EXPECT_EQ(Toast(), "Cannot use this item!");
    EXPECT_EQ(lock->unlocked, 0);

    // The wrong key stays in slot 0, so this also shows that the slot index picks the key and
    // other slots are not searched.
    gParty.backpack[1] = Slot(kKeyId);
    UseItemOnMember(1, 0, nullptr);
    EXPECT_EQ(lock->unlocked, 1);
    EXPECT_EQ(Toast(), "Success!");
    EXPECT_EQ(gStatusToast.frames, 60);
    EXPECT_TRUE(Played(18));
    EXPECT_EQ(NewestLog(), "Swimmer unlocked a door with Iron Key.");
    EXPECT_EQ(gParty.backpack[1].count, 1);  // never used up

    // Without a member nothing is logged.
    lock->unlocked = 0;
    // The line logged by the previous unlock would otherwise still be the newest and hide whether
    // this use logged anything.
    ClearAdventureLog();
    UseItemOnMember(1, -1, nullptr);
    EXPECT_EQ(lock->unlocked, 1);
    EXPECT_EQ(NewestLog(), "");
}

TEST_F(HeldItemTest, KeyBeforeAnOpenWallOrTheMapEdgeCannotBeUsed) {
    PutLockedDoorAhead();
    gParty.backpack[0] = Slot(kKeyId);
    gWorld.facing = FACING_MINUS_Y;  // no door that way
    UseItemOnMember(0, 0, nullptr);
    EXPECT_EQ(Toast(), "Cannot use this item!");
    // Both halves expect the same text, so the first toast is wiped; otherwise the second check
    // would pass on the old one.
    gStatusToast = StatusToast{};
    // On the last column facing +x the cell ahead lies off the map, and the use must end in a
    // refusal.
    gWorld.x = kMapSize - 1;
    gWorld.facing = FACING_PLUS_X;
    UseItemOnMember(0, 0, nullptr);
    EXPECT_EQ(Toast(), "Cannot use this item!");
}

TEST_F(HeldItemTest, GlobeOpensOutsideTheBoatOnly) {
    ItemBasics globe = Basics(kStrangeGlobeId, "Strange Globe", false);
    // The globe is not among the fixture's definitions. AddDef also records it, so TearDown frees
    // it with the rest.
    AddDef(NewIngredientDef(globe));
    gParty.backpack[0] = Slot(kStrangeGlobeId);
    gParty.inBoat = 1;
    UseItemOnMember(0, -1, nullptr);
    EXPECT_EQ(Toast(), "The boat's power source prevents you from using the globe.");
    EXPECT_EQ(gStatusToast.frames, 90);
    EXPECT_EQ(gExploration.globeOpen, 0);
    gParty.inBoat = 0;
    // A leftover selection, set so that the reset to -1 on opening can be seen.
    gExploration.globeSelection = 4;
    UseItemOnMember(0, -1, nullptr);
    EXPECT_EQ(gExploration.globeOpen, 1);
    EXPECT_EQ(gExploration.globeSelection, -1);
}

int gHookCalls = 0;
int32_t gHookItem = 0;
bool gHookAnswer = false;
// Stands in for a map's item hook. It is a plain function, so what it saw and what it answers live
// in globals that each test sets beforehand. Only calls with kind 1 are counted, so an expected
// count of 1 also checks the kind; a true answer means handled, a false one leads to the refusal
// toast.
bool RecordHook(int32_t kind, int32_t item, int32_t, int32_t) {
    if (kind == 1) ++gHookCalls;
    gHookItem = item;
    return gHookAnswer;
}

TEST_F(HeldItemTest, AxeCutsTheTreesOnceThenGoesToTheHook) {
    // The party stands at (7, 10) facing -y, so the cell ahead is (7, 9).
    MapRecord* trees = view_fixture::MakeCurrentMap(3, 7, 10, FACING_MINUS_Y);
    trees->itemUseHook = RecordHook;
    gHookCalls = 0;
    gHookAnswer = true;
    MapCell* ahead = WritableCellAt(trees, 7, 9);
    ahead->kind = 4;
    ahead->passable = {0, 0, 0, 0};
    gParty.backpack[0] = Slot(kAxeId);
    UseItemOnMember(0, -1, nullptr);
    const MapCell* cut = CellAt(trees, 7, 9);
    EXPECT_EQ(cut->kind, 1);
    // Sides 0 and 2 are +y and -y, the two along the party's line of sight, so the opening runs
    // straight through the cell.
    EXPECT_EQ(cut->walls[0], 58);
    EXPECT_EQ(cut->walls[2], 58);
    EXPECT_EQ(cut->passable[0], 1);
    EXPECT_EQ(cut->passable[2], 1);
    EXPECT_EQ(gExploration.itemUseAnimation, 1);
    EXPECT_TRUE(Played(258));
    EXPECT_EQ(NewestLog(), "Cut a path through the trees.");
    EXPECT_EQ(gHookCalls, 0);
    ASSERT_NE(gCutAnimation.onComplete, nullptr);

    // The cell is now kind 1 and no longer a tree cell, so the same axe falls through to the hook,
    // which the first use never reached.
    UseItemOnMember(0, -1, nullptr);
    EXPECT_EQ(gHookCalls, 1);
    // Called by hand in place of playing the animation to its end; the callback is what clears
    // itemUseAnimation.
    gCutAnimation.onComplete(&gCutAnimation);
    EXPECT_EQ(gExploration.itemUseAnimation, 0);
}

TEST_F(HeldItemTest, OtherItemsGoToTheMapHook) {
    struct Case {
        const char* name;
        int32_t item;
        bool hook;
        bool answer;
        bool refused;
    };
    const Case cases[] = {
        {"handled ring", kRingId, true, true, false},
        {"ring the hook refuses", kRingId, true, false, true},
        {"ring without hook", kRingId, false, false, true},
        {"axe elsewhere", kAxeId, true, false, true},
        {"sword handled", kSwordId, true, true, false},
    };
    for (const Case& c : cases) {
        // Without this reset the refusal of one case would still show in the next, such as "sword
        // handled", which expects no toast.
        gStatusToast = StatusToast{};
        map_->itemUseHook = c.hook ? RecordHook : nullptr;
        gHookCalls = 0;
        gHookItem = 0;
        gHookAnswer = c.answer;
        ItemSlot slot = Slot(c.item);
        // With slot index -1 the item comes from the passed slot, so the backpack can stay empty.
        UseItemOnMember(-1, -1, &slot);
        EXPECT_EQ(gHookCalls, c.hook ? 1 : 0) << c.name;
        if (c.hook) {
            EXPECT_EQ(gHookItem, c.item) << c.name;
        }
        EXPECT_EQ(Toast(), c.refused ? "Cannot use this item!" : "") << c.name;
    }
}

TEST_F(HeldItemTest, BookOpensTheReaderAndLogsOnlyWithAMember) {
    gParty.backpack[0] = Slot(kBookId);
    UseItemOnMember(0, -1, nullptr);
    EXPECT_EQ(gDocumentReader.open, Def(kBookId));
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_DOCUMENT);
    EXPECT_EQ(NewestLog(), "");
    // Opening the book switched the screen to the document, so exploration is restored before the
    // next use.
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    UseItemOnMember(0, 3, nullptr);
    EXPECT_EQ(NewestLog(), "Swimmer read ?? Book ??.");  // the name as the slot's flag shows it
    gParty.backpack[0].identified = 1;
    UseItemOnMember(0, 3, nullptr);
    EXPECT_EQ(NewestLog(), "Swimmer read Letter.");
    EXPECT_EQ(gParty.backpack[0].item, Def(kBookId));
}

TEST_F(HeldItemTest, PickupTakesAFreeSlotNeverAStackAndLeavesWhatCannotBeCarried) {
    // Arrows are stackable, yet the 4 from the floor must not join these 10: they go to slot 1
    // with their own charges.
    gParty.backpack[0] = Slot(kArrowId, 10);
    ASSERT_TRUE(AddFloorItem(kArrowId, 5, 10, 10, 4, 1, 2));
    FloorItem& arrows = gFloorItems[0];
    PickUpFloorItem(arrows);
    EXPECT_EQ(gParty.backpack[0].count, 10);
    EXPECT_EQ(gParty.backpack[1].item, Def(kArrowId));
    EXPECT_EQ(gParty.backpack[1].count, 4);
    EXPECT_EQ(gParty.backpack[1].charges, 2);
    EXPECT_EQ(arrows.itemId, 0);
    EXPECT_TRUE(Played(21));

    // The pickup set the first floor entry's itemId to 0, which frees it, so the new item lands in
    // entry 0 again.
    ASSERT_TRUE(AddFloorItem(4321, 5, 10, 10, 1, 0, 0));  // no definition
    PickUpFloorItem(gFloorItems[0]);
    EXPECT_EQ(gFloorItems[0].itemId, 4321);
    EXPECT_EQ(gParty.backpack[2].item, nullptr);

    for (ItemSlot& slot : gParty.backpack) slot = Slot(kRingId);
    // Turning the leftover into a sword gives it a valid definition, so the full backpack is the
    // only thing left to stop the pickup.
    gFloorItems[0].itemId = kSwordId;
    PickUpFloorItem(gFloorItems[0]);
    EXPECT_EQ(gFloorItems[0].itemId, kSwordId);
    EXPECT_TRUE(Played(19));
}

TEST_F(HeldItemTest, IdentifyingFindsTheFirstUnidentifiedCopyOnly) {
    // Slot 2 is already identified and must be passed over; slot 5 takes the flag and the search
    // ends there, leaving slot 9 as it was.
    gParty.backpack[2] = Slot(kRingId);
    gParty.backpack[2].identified = 1;
    gParty.backpack[5] = Slot(kRingId);
    gParty.backpack[9] = Slot(kRingId);
    IdentifyFirstBackpackCopy(Def(kRingId));
    EXPECT_EQ(gParty.backpack[5].identified, 1);
    EXPECT_EQ(gParty.backpack[9].identified, 0);
}

}  // namespace
