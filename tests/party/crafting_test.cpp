// Brewing the crafting pot: gathering, the skill test, consumption, where the result goes and the reports.
#include "party/crafting.h"

#include <gtest/gtest.h>

#include <cstring>

#include "content/recipes.h"
#include "support/log_capture.h"
#include "core/settings.h"
#include "ui/ui_button.h"
#include "party/party_fixtures.h"
#include "world/floor_items.h"
#include "world/world_state.h"

namespace {

// Ids of the test's own item table. SetUp defines herb, root, elixir and sword, but nothing for
// kMissingResult, so recipe 2 names a result that cannot be found.
constexpr int32_t kHerb = 60;
constexpr int32_t kRoot = 61;
constexpr int32_t kElixir = 62;
constexpr int32_t kSword = 63;
constexpr int32_t kMissingResult = 70;

// SetUp rebuilds the global state that brewing works on: item and recipe tables, party, floor,
// log, toast, settings and the party's place in the world. A test then fills pot slots directly,
// calls BrewCraftingPot and reads the outcome back from the same globals. TearDown clears them
// again, because the tables and the party outlive the fixture.
class Crafting : public ::testing::Test {
protected:
    void SetUp() override {
        FreeItemDefs();
        ResetParty(&gParty);
        ClearFloorItems();
        ClearAdventureLog();
        gStatusToast = StatusToast{};
        gSettings.effectsOn = 1;
        // Blanks the whole table first, so that only the two recipes below can match what a test
        // puts in the pot.
        for (RecipeRecord& r : gRecipeTable) r = RecipeRecord{};
        // Recipe 1 turns two herbs into three elixirs and needs a skill of 20. Recipe 2 turns one
        // root into one kMissingResult and needs no skill.
        InitRecipe(&gRecipeTable[0], 1, kHerb, 2, 0, 0, 0, 0, 0, 0, kElixir, 3, 20);
        InitRecipe(&gRecipeTable[1], 2, kRoot, 1, 0, 0, 0, 0, 0, 0, kMissingResult, 1, 0);
        int slot = 0;
        for (int32_t id : {kHerb, kRoot}) {
            ItemBasics b = BasicsOf(id);
            // Herbs, roots and the elixir stack, while the sword is left as NewTestWeapon makes
            // it. The result count test depends on that difference: 99 elixirs fit a slot, but
            // only one sword.
            b.stackable = true;
            gItemTable[slot++] = NewIngredientDef(b);
        }
        ItemBasics elixir = BasicsOf(kElixir);
        elixir.name = "Elixir";
        elixir.stackable = true;
        gItemTable[slot++] = NewPotionDef(elixir, PotionData{});
        gItemTable[slot++] = NewTestWeapon(kSword);
        for (int i = 0; i < kPartySize; ++i) {
            members[i] = Character{};
            gParty.members[i] = &members[i];
        }
        // Exactly the 20 that recipe 1 asks for, and on one member only, so a single change to
        // this member decides the skill test.
        members[2].knowledgeSkills[SKILL_MICH_AN_POT] = 20;
        // The map id and cell that a result put on the floor must carry.
        map.id = 8;
        gWorld.currentMap = &map;
        gWorld.x = 12;
        gWorld.y = 13;
    }
    void TearDown() override {
        FreeItemDefs();
        ResetParty(&gParty);
        ClearFloorItems();
        ClearAdventureLog();
        // The tests overwrote the global recipe table, so the built-in recipes are put back for
        // whatever runs next in this process.
        BuildBuiltInRecipes();
        gWorld.currentMap = nullptr;
    }
    // Writes the slot directly, with no check of stack size or of what was there before. The id
    // must have a definition in the item table.
    void Pot(int i, int32_t id, int32_t count, uint8_t identified = 1) {
        gParty.craftingPot[i] = ItemSlot{FindItemDefById(id), count, identified, 0};
    }
    // Swords fill every slot and cannot share one with an elixir, so the backpack has no room for
    // a result.
    static void FillBackpack() {
        for (ItemSlot& s : gParty.backpack) s = ItemSlot{FindItemDefById(kSword), 1, 1, 0};
    }
    // Gives an empty string instead of null when the log has no line, so a failed comparison still
    // prints text.
    static const char* NewestLog() {
        const AdventureLogEntry* e = GetAdventureLogLineFromNewest(0);
        return e ? e->text : "";
    }

    // gParty keeps pointers into this array, and each test has a new fixture object, so SetUp has
    // to set them again every time.
    Character members[kPartySize];
    static MapRecord map;
};

MapRecord Crafting::map;

// Neither stack is identified, so nothing is brewed. Each filled slot still loses one: slot 0 goes
// from 2 to 1 and slot 2 from 1 to empty. The player gets the toast and the sound, but no log
// line.
TEST_F(Crafting, UnidentifiedPotFailsSilentlyInTheLogAndCostsEverySlotOne) {
    Pot(0, kHerb, 2, 0);
    Pot(2, kHerb, 1, 0);
    EXPECT_EQ(BrewCraftingPot(), kCraftFailSound);
    EXPECT_STREQ(gStatusToast.text, "Failed!");
    EXPECT_EQ(gStatusToast.frames, 60);
    EXPECT_EQ(gAdventureLog.count, 0);
    EXPECT_EQ(gParty.craftingPot[0].count, 1);
    EXPECT_TRUE(IsSlotEmpty(gParty.craftingPot[2]));
}

// Recipe 1 needs two herbs. Slot 0 gives its only one and empties, slot 1 gives the other and goes
// from 3 to 2, and the three elixirs then land in slot 0.
TEST_F(Crafting, SplitIngredientsAreTakenInSlotOrderAndTheEmptiedSlotGetsTheResult) {
    Pot(0, kHerb, 1);
    Pot(1, kHerb, 3);
    EXPECT_EQ(BrewCraftingPot(), kCraftSuccessSound);
    EXPECT_EQ(gParty.craftingPot[0].item->id, kElixir);
    EXPECT_EQ(gParty.craftingPot[0].count, 3);
    EXPECT_EQ(gParty.craftingPot[0].identified, 1);
    EXPECT_EQ(gParty.craftingPot[0].charges, 1);
    EXPECT_EQ(gParty.craftingPot[1].count, 2);
    EXPECT_STREQ(NewestLog(), "Crafted Elixir (3x).");
    EXPECT_EQ(GetAdventureLogLineFromNewest(0)->kind, kCraftLogKind);
    EXPECT_EQ(gStatusToast.frames, 0);
}

TEST_F(Crafting, TheResultCountIsWhatAnItemSlotHoldsOfTheItem) {
    struct Case {
        int32_t result;
        int32_t count;
        int32_t made;  // 0: as the recipe says, no warning
    };
    // Counts below 1 are raised to 1 and counts above the slot's limit are cut to it: 500 elixirs
    // become 99, 3 swords become 1. The counts 1 and 99 sit on the edges and pass unchanged.
    const Case cases[] = {
        {kElixir, 1, 0},   {kElixir, 99, 0}, {kElixir, -5, 1}, {kElixir, 0, 1},
        {kElixir, 500, 99}, {kSword, 1, 0},   {kSword, 3, 1},   {kSword, -5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result << " x " << c.count);
        // The result of the case before is still in the pot and has to go before the next brew.
        for (ItemSlot& slot : gParty.craftingPot) slot = ItemSlot{};
        gRecipeTable[0].resultItemId = c.result;
        gRecipeTable[0].resultCount = c.count;
        Pot(0, kHerb, 2);
        StartLogCapture();
        EXPECT_EQ(BrewCraftingPot(), kCraftSuccessSound);
        StopLogCapture();
        const int32_t made = c.made == 0 ? c.count : c.made;
        ASSERT_NE(gParty.craftingPot[0].item, nullptr);
        EXPECT_EQ(gParty.craftingPot[0].item->id, c.result);
        EXPECT_EQ(gParty.craftingPot[0].count, made);
        // Compared with whether a warning is due, so a warning for a count that was fine fails the
        // test too.
        EXPECT_EQ(LogContains("WARNING: CRAFT: recipe 1 makes " + std::to_string(c.count) + " of item " +
                              std::to_string(c.result) + "; made " + std::to_string(made)),
                  c.made != 0);
    }
}

TEST_F(Crafting, FullPotAndBackpackPutTheResultOnTheFloorOfThePartysCell) {
    // Two of the four herbs stay behind, so slot 0 does not free up for the elixirs.
    Pot(0, kHerb, 4);
    Pot(1, kSword, 1, 0);  // not gathered: the recipe still matches
    Pot(2, kSword, 1, 0);
    Pot(3, kSword, 1, 0);
    FillBackpack();
    EXPECT_EQ(BrewCraftingPot(), kCraftSuccessSound);
    EXPECT_EQ(gParty.craftingPot[0].count, 2);
    EXPECT_EQ(gFloorItems[0].itemId, kElixir);
    EXPECT_EQ(gFloorItems[0].count, 3);
    EXPECT_EQ(gFloorItems[0].map, 8);
    EXPECT_EQ(gFloorItems[0].x, 12);
    EXPECT_EQ(gFloorItems[0].y, 13);
    EXPECT_STREQ(gStatusToast.text, "No room in the backpack | Elixir was put on the ground!");
}

// Slot 0 keeps two herbs and swords hold the other slots, so the result moves on to the first
// backpack slot.
TEST_F(Crafting, BackpackTakesTheResultWhenNoPotSlotFrees) {
    Pot(0, kHerb, 4);
    for (int i = 1; i < kCraftingPotSize; ++i) Pot(i, kSword, 1, 0);
    EXPECT_EQ(BrewCraftingPot(), kCraftSuccessSound);
    EXPECT_EQ(gParty.backpack[0].item->id, kElixir);
}

TEST_F(Crafting, NoRoomAnywhereConsumesNothing) {
    Pot(0, kHerb, 4);
    for (int i = 1; i < kCraftingPotSize; ++i) Pot(i, kSword, 1, 0);
    FillBackpack();
    // Without a current map the floor is no longer a place for the result either, so pot, backpack
    // and floor are all ruled out.
    gWorld.currentMap = nullptr;
    EXPECT_EQ(BrewCraftingPot(), kCraftFailSound);
    EXPECT_STREQ(gStatusToast.text, "No room for Elixir | Free a backpack slot!");
    // The place for the result is settled before anything is taken: all four herbs remain, and the
    // swords lose nothing either.
    EXPECT_EQ(gParty.craftingPot[0].count, 4);
    EXPECT_EQ(gParty.craftingPot[1].count, 1);
    EXPECT_EQ(gAdventureLog.count, 0);
}

TEST_F(Crafting, OnlySkilledMemberDeadFailsTheSkillTest) {
    Pot(0, kHerb, 2);
    // The dead member's 20 no longer counts, and the living member 3 is one point short with 19.
    // The failed attempt costs one herb, not the two of the recipe.
    members[2].deadMarker = 1;
    members[3].knowledgeSkills[SKILL_MICH_AN_POT] = 19;
    EXPECT_EQ(BrewCraftingPot(), kCraftFailSound);
    EXPECT_STREQ(NewestLog(), "Tried to craft something, but failed.");
    EXPECT_EQ(gParty.craftingPot[0].count, 1);
}

// An empty pot fails without a log line. Identified items that match no recipe do write one, and
// cost one item from the slot.
TEST_F(Crafting, EmptyPotAndUnmatchedPotFail) {
    EXPECT_EQ(BrewCraftingPot(), kCraftFailSound);
    EXPECT_EQ(gAdventureLog.count, 0);
    Pot(1, kSword, 2);
    EXPECT_EQ(BrewCraftingPot(), kCraftFailSound);
    EXPECT_EQ(gAdventureLog.count, 1);
    EXPECT_EQ(gParty.craftingPot[1].count, 1);
}

TEST_F(Crafting, MissingResultDefinitionFailsAndKeepsTheIngredients) {
    // Recipe 2 asks for no skill, so the skill test cannot be what fails here. The root must
    // survive because there is nothing to give for it.
    Pot(0, kRoot, 1);
    EXPECT_EQ(BrewCraftingPot(), kCraftFailSound);
    EXPECT_STREQ(gStatusToast.text, "Failed!");
    EXPECT_EQ(gParty.craftingPot[0].count, 1);
    EXPECT_EQ(gAdventureLog.count, 0);
}

// The sheet's Craft hot spot, held down, is back to normal after each brew.
TEST_F(Crafting, EachBrewSetsTheCraftHotSpotBackToNormal) {
    UiButton spot{};
    spot.state = BUTTON_PRESSED;
    gCraftHotSpot = &spot;
    Pot(0, kHerb, 2);
    BrewCraftingPot();
    EXPECT_EQ(spot.state, BUTTON_NORMAL);
    spot.state = BUTTON_PRESSED;
    BrewCraftingPot();  // an empty pot fails, and still resets it
    EXPECT_EQ(spot.state, BUTTON_NORMAL);
    // The global points at a local variable and must be cleared before that goes out of scope.
    gCraftHotSpot = nullptr;
}

TEST_F(Crafting, NoSoundIsRequestedWithTheEffectsOff) {
    gSettings.effectsOn = 0;
    Pot(0, kHerb, 2);
    // Zero takes the place of the sound, but the brew itself goes ahead: the two herbs are used up
    // and slot 0 holds the elixir.
    EXPECT_EQ(BrewCraftingPot(), 0);
    EXPECT_EQ(gParty.craftingPot[0].item->id, kElixir);
    gSettings.effectsOn = 1;
}

TEST_F(Crafting, PlanChangesNothing) {
    Pot(0, kHerb, 3);
    CraftingOutcome outcome;
    // Planning only fills the outcome: how many each slot gives and where the result would go. The
    // pot and the log are checked afterwards to be as they were.
    PlanCraftingPot(&outcome);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.potTakes[0], 2);
    EXPECT_EQ(outcome.resultPlace, CRAFT_RESULT_POT);  // slot 0 keeps one herb; slot 1 is empty
    EXPECT_EQ(outcome.resultIndex, 1);
    EXPECT_EQ(gParty.craftingPot[0].count, 3);
    EXPECT_EQ(gAdventureLog.count, 0);
}

}  // namespace
