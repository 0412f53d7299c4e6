/*
 * Checks what the party gets when it uses the square in front of it, and how the strip of floor
 * items for a cell is filled. The fixture places chests, fountains, objects, levers, odd spots and
 * hidden buttons within reach. Use() then runs the general action, which picks one of them, while
 * Drink() goes straight to the fountain with a chosen member. Results are read from globals such
 * as the running event, the open container, the status line, the log and the sound slots, so these
 * are reset between steps. The floor list tests call ListFloorItemsAt() directly and look at the
 * list and the selection it leaves.
 */
#include "exploration/front_square.h"
#include "exploration/loot_container.h"

#include <gtest/gtest.h>

#include <string>

#include "content/item_defs.h"
#include "core/input.h"
#include "exploration/chest_screen.h"
#include "exploration/reactions_fixture.h"
#include "frontend/options_screen.h"
#include "ui/status_toast.h"
#include "view/view2d_front.h"
#include "world/doors_chests.h"
#include "world/levers_fountains.h"
#include "world/secret_buttons.h"
#include "world/teleports_objects.h"

using reactions_fixture::ReactionsTest;

namespace {

// The party stands at (10, 10) facing +y: the front cell is (10, 11) and its side 2 faces the party.
constexpr int32_t kFrontX = 10;
constexpr int32_t kFrontY = 11;
constexpr int kSide = 2;

// Things come within reach in two ways. Chests and objects are records placed on the party's own
// cell (10, 10). Fountains, levers and odd spots are ids written on side 2 of the front cell, and
// a hidden button names that cell and side in its own record.
class FrontSquareTest : public ReactionsTest {
protected:
    void SetUp() override {
        ReactionsTest::SetUp();
        // A latch left running would make levers and odd spots ignore the use.
        gInput.mouseButtonLatch = 0;
        // An open options window blocks any use of the front square, so it has to be closed before
        // each test.
        gOptionsPanel.open = 0;
        gWorld.facing = 0;
        ClearFloorItems();
    }
    MapCell* Front() { return WritableCellAt(map_, kFrontX, kFrontY); }
    // A slot counts as played once its volume differs from the marker kUnplayed. To check the same
    // sound twice, call Unplay() in between.
    static bool Played(int32_t id) { return gSoundSlots[id].volume != movement_fixture::kUnplayed; }

    void PutChest() {
        gChests[0].id = 1;
        gChests[0].map = 5;
        gChests[0].x = 10;
        gChests[0].y = 10;
    }
    // The meaning of a, b and c depends on the kind; the table in TheSixteenKinds shows them. The
    // default of -1 uses never runs out: the count stays at -1 after a drink.
    FountainRecord* PutFountain(int32_t kind, int32_t a, int32_t b, int32_t c, int32_t uses = -1) {
        InitFountainRecord(&gFountains[0], 3, 0, uses, kind, a, b, c);
        Front()->fountains[kSide] = 3;
        return &gFountains[0];
    }
    // With hasDestination 0 the object leads nowhere, yet it is still found and keeps the things
    // behind it in the order from being used.
    void PutObject(uint8_t hasDestination, int32_t map, int32_t x, int32_t y) {
        WorldObject& o = gWorldObjects[0];
        o = WorldObject{};
        o.id = 1;
        o.map = 5;
        o.x = 10;
        o.y = 10;
        o.passable = 1;
        o.hasDestination = hasDestination;
        o.destMap = map;
        o.destX = x;
        o.destY = y;
    }
    // The value belongs to the effect: effect 2 with value 12 unlocks the lock whose id is 12.
    LeverRecord* PutLever(uint8_t reversible, uint8_t jammed, int32_t effect = 0, int32_t value = 0) {
        InitLeverRecord(&gLevers[0], 6, 0, 0, reversible, jammed, 0, effect, {value, 0, 0, 0}, {0, 0, 0, 0});
        Front()->levers[kSide] = 6;
        return &gLevers[0];
    }
    EventRecord* PutSpot() {
        EventRecord* spot = AddEvent(&gSearchEvents, 9, 10, 10, 0);
        Front()->events[kSide] = 9;
        return spot;
    }
    // Places a button on the side facing the party with cell (20, 20) as its target. The target
    // gets walls because a button whose target is already open can't be pressed. Slot and id are
    // parameters so that two buttons can share the same side.
    SecretButton* PutButton(int slot = 0, int32_t id = 1) {
        SecretButton* b = &gSecretButtons[slot];
        InitSecretButton(b, id, 5, kFrontX, kFrontY, kSide, 1, -1, 5, 20, 20, nullptr, 0);
        SetCellWalls(WritableCellAt(map_, 20, 20), 3, 3, 3, 3, 0, 0, 0, 0);
        return b;
    }
    void Use() {
        InteractWithFront();
    }
};

// Fixes the order of choice: chest, fountain, object, lever, odd spot, hidden button. Each of the
// upper rows drops the winner of the row before and expects the next one to act.
TEST_F(FrontSquareTest, TheFirstThingThatExistsIsUsed) {
    struct Case {
        const char* name;
        bool chest, fountain, object, boat, lever, spot, button;
        const char* acted;  // chest, fountain, object, lever, spot, button, none
    };
    // In a boat the chest and the fountain still work, while a lever, an odd spot or a hidden
    // button in front does nothing.
    const Case cases[] = {
        {"chest over fountain", true, true, false, false, true, true, true, "chest"},
        {"fountain over object", false, true, true, false, true, true, true, "fountain"},
        {"object over lever", false, false, true, false, true, true, true, "none"},  // an object without a way stops the rest
        {"lever over spot", false, false, false, false, true, true, true, "lever"},
        {"spot over button", false, false, false, false, false, true, true, "spot"},
        {"button", false, false, false, false, false, false, true, "button"},
        {"nothing", false, false, false, false, false, false, false, "none"},
        {"boat and chest", true, false, false, true, true, false, false, "chest"},
        {"boat and fountain", false, true, false, true, false, false, false, "fountain"},
        {"boat and lever", false, false, false, true, true, false, false, "none"},
        {"boat and spot", false, false, false, true, false, true, false, "none"},
        {"boat and button", false, false, false, true, false, false, true, "none"},
    };
    for (const Case& c : cases) {
        // Running the fixture by hand gives each row a fresh world inside one test. TearDown()
        // comes first because the framework has already called SetUp(), and its own TearDown()
        // closes the last row.
        TearDown();
        SetUp();
        if (c.chest) PutChest();
        if (c.fountain) PutFountain(1, 5, 1, 0);
        if (c.object) PutObject(0, 0, 0, 0);
        if (c.boat) {
            // The boat is put on the party's map and cell, so its position agrees with inBoat.
            gParty.boatMap = 5;
            gParty.boatX = 10;
            gParty.boatY = 10;
            gParty.inBoat = 1;
        }
        LeverRecord* lever = c.lever ? PutLever(0, 0) : nullptr;
        if (c.spot) PutSpot();
        SecretButton* button = c.button ? PutButton() : nullptr;
        gOpenContainer = nullptr;
        Use();
        // Names the thing that acted by the trace it leaves: an open container, the member choice,
        // a moved lever, a running event or a pending button. An object without a way leaves no
        // trace and therefore reads as "none".
        const std::string acted = gOpenContainer != nullptr                    ? "chest"
                                  : gExploration.frontUseChoice               ? "fountain"
                                  : lever && lever->state == 1                ? "lever"
                                  : gRunningEvent != nullptr                  ? "spot"
                                  : button && gActiveSecretButton == button    ? "button"
                                                                              : "none";
        gOpenContainer = nullptr;
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        EXPECT_EQ(acted, c.acted) << c.name;
        if (button) {
            // The button is remembered here even when something else was used, and forgotten once
            // it is pressed. In "lever over spot" the lever moves and the pointer still holds the
            // button; in the row "button" it is null.
            EXPECT_EQ(gHoveredSecretButton, acted == "button" ? nullptr : button) << c.name;
        }
    }
}

// The lever serves as the probe. It is neither pulled nor jammed, so a use that got through would
// turn its state from 0 to 1.
TEST_F(FrontSquareTest, NothingIsUsedWhileSomethingIsOpen) {
    PutLever(0, 0);
    struct Case {
        const char* name;
        // Each condition is opened and closed again, so the next row is blocked by its own
        // condition alone.
        void (*open)();
        void (*close)();
    };
    const Case cases[] = {
        {"resting", [] { gParty.resting = 1; }, [] { gParty.resting = 0; }},
        {"search", [] { gExploration.searchRunning = 1; }, [] { gExploration.searchRunning = 0; }},
        {"fountain choice", [] { gExploration.frontUseChoice = 1; }, [] { gExploration.frontUseChoice = 0; }},
        {"teleport prompt", [] { gExploration.teleportPromptOpen = 1; }, [] { gExploration.teleportPromptOpen = 0; }},
        {"options", [] { gOptionsPanel.open = 1; }, [] { gOptionsPanel.open = 0; }},
    };
    for (const Case& c : cases) {
        c.open();
        Use();
        EXPECT_EQ(gLevers[0].state, 0) << c.name;
        c.close();
    }
    // Handled outside the table because the event is a local pointer, which a lambda without
    // captures can't reach.
    EventRecord* event = AddEvent(&gAreaEvents, 33, 40, 40, 0);
    gRunningEvent = event;
    Use();
    EXPECT_EQ(gLevers[0].state, 0) << "event panel";
}

TEST_F(FrontSquareTest, AnObjectWithADestinationCarriesThePartyKeepingTheFacing) {
    ResetMapRecord(&gMaps[1]);
    // Gives the destination a map record to be found by; without id 6 in the table the first jump
    // would have nowhere to go.
    gMaps[1].id = 6;
    gWorld.facing = 0;
    PutObject(1, 6, 30, 40);
    Use();
    EXPECT_EQ(CurrentMapId(), 6);
    EXPECT_EQ(gWorld.x, 30);
    EXPECT_EQ(gWorld.y, 40);
    EXPECT_EQ(gWorld.facing, 0);

    struct Case {
        int32_t map, x, y;
    };
    // Destinations that must leave the party where it is: map 44, for which the test makes no
    // record, then a negative column and row 299 on map 6.
    for (const Case& c : {Case{44, 1, 1}, Case{6, -1, 5}, Case{6, 5, 299}}) {
        // The successful jump above left the party on map 6. It has to return to map 5 and (10,
        // 10), or the object would be out of reach and the check would prove nothing.
        ASSERT_TRUE(SetCurrentMap(map_));
        gWorld.x = 10;
        gWorld.y = 10;
        PutObject(1, c.map, c.x, c.y);
        Use();
        EXPECT_EQ(CurrentMapId(), 5) << c.map << " " << c.x << " " << c.y;
        EXPECT_EQ(gWorld.x, 10);
    }
}

TEST_F(FrontSquareTest, LeversPullJamAndComeBack) {
    gLocks[0].id = 12;
    // A reversible lever, not jammed, whose effect unlocks lock 12, the one prepared above.
    LeverRecord* lever = PutLever(1, 0, 2, 12);
    Use();
    EXPECT_EQ(lever->state, 1);
    EXPECT_EQ(gLocks[0].unlocked, 1);
    // A pull starts the latch, and further uses are ignored while it runs. No frames pass in this
    // test, so it is set to 0 by hand before the next pull.
    EXPECT_EQ(gInput.mouseButtonLatch, kLeverRepeatFrames);
    EXPECT_EQ(NewestLog(), "Pulled a lever.");
    EXPECT_TRUE(Played(34));
    Use();  // the repeat latch runs: nothing
    EXPECT_EQ(lever->state, 1);
    gInput.mouseButtonLatch = 0;
    // Locked again by hand, so the 1 checked below can only come from the second pull.
    gLocks[0].unlocked = 0;
    Use();  // reversible: back, and its effect applies again
    EXPECT_EQ(lever->state, 0);
    EXPECT_EQ(gLocks[0].unlocked, 1);

    gInput.mouseButtonLatch = 0;
    // A one-way lever that has already been pulled answers the same as a jammed one.
    lever->reversible = 0;
    lever->state = 1;
    ClearAdventureLog();
    Use();
    EXPECT_EQ(Line(), "Jammed!");
    EXPECT_EQ(NewestLog(), "Tried a lever, but it is jammed.");
    EXPECT_TRUE(Played(19));
    Use();  // "Jammed!" still shows: nothing, not even a second log line
    EXPECT_EQ(gAdventureLog.count, 1);
    // Takes the shown message away, since it would hold the lever. The jammed lever then gets its
    // turn: the state stays 0 and the log grows from one line to two.
    gStatusToast.frames = 0;
    lever->jammed = 1;
    lever->state = 0;
    Use();
    EXPECT_EQ(lever->state, 0);
    EXPECT_EQ(gAdventureLog.count, 2);
    ShowOtherLine();  // any message holds the lever
    // With the jam lifted, it can no longer be the reason why the state stays at 0.
    lever->jammed = 0;
    Use();
    EXPECT_EQ(lever->state, 0);
}

TEST_F(FrontSquareTest, AnOddSpotSearchesWhenTheLatchIsFree) {
    PutSpot();
    // With the latch at 5 the spot is passed over and no event starts; at 0 the same use makes the
    // event added by PutSpot() the running one.
    gInput.mouseButtonLatch = 5;
    Use();
    EXPECT_EQ(gRunningEvent, nullptr);
    gInput.mouseButtonLatch = 0;
    Use();
    EXPECT_EQ(gRunningEvent, gSearchEvents[0]);
}

// Two buttons share the side in front. The first has an open target and must be skipped, not end
// the search, so that the second gets pressed.
TEST_F(FrontSquareTest, AHiddenButtonIsPressedOnlyWhileItsTargetHasAWall) {
    SecretButton* dead = PutButton(0, 1);
    SecretButton* live = PutButton(1, 2);
    // Moves the second target to (21, 20), so the two buttons no longer depend on the same cell.
    live->targetX = 21;
    SetCellWalls(WritableCellAt(map_, 21, 21), 0, 0, 0, 0, 1, 1, 1, 1);
    // A single wall, on side 0, is enough to keep the second button alive.
    SetCellWalls(WritableCellAt(map_, 21, 20), 4, 0, 0, 0, 1, 1, 1, 1);
    // Has to come after both PutButton() calls, because each of them puts walls on (20, 20) again.
    ResetMapCell(WritableCellAt(map_, 20, 20));  // the first button's target is already open
    Use();
    EXPECT_EQ(gActiveSecretButton, live);
    EXPECT_EQ(live->pressed, 1);
    EXPECT_EQ(dead->pressed, 0);
    EXPECT_EQ(NewestLog(), "Pressed a hidden button.");
    EXPECT_TRUE(Played(26));
    // The press only makes the button pending. The target cell changes after
    // FirePendingSecretButton() has been called kSecretButtonFrames times.
    for (int i = 0; i < kSecretButtonFrames; ++i) FirePendingSecretButton();
    EXPECT_EQ(CellAt(map_, 21, 20)->walls[0], 0);  // the target cell is cleared
    Use();  // now dead too: nothing
    EXPECT_EQ(gActiveSecretButton, nullptr);
}

class FountainTest : public FrontSquareTest {
protected:
    // Member 1 is the same index that Drink() passes on, so changes made here affect the one who
    // drinks.
    Character& M() { return members_[1]; }
    std::string Drink() {
        // Drops the message of the drink before, so the returned line belongs to this one.
        gStatusToast.frames = 0;
        UseFrontSquare(1);
        return Line();
    }
};

// Runs accepted and refused drinks for each kind, and one kind past the end. Refusals share one
// message, whether the cause is a bad mode, an index out of range, a value that would leave its
// range or nothing to restore.
TEST_F(FountainTest, TheSixteenKinds) {
    struct Case {
        const char* name;
        int32_t kind, a, b, c;
        void (*prepare)(Character&);
        const char* message;
        // Null where the message and the shared checks below already say enough.
        bool (*check)(const Character&);
        // A harmful drink plays sound 37 in addition to sound 14, which goes with each accepted
        // drink.
        bool harmful;
    };
    auto none = [](Character&) {};
    // Mode 1 means points and mode 2 percent. Restoring stops at the maximum: 20 hit points plus
    // 50 percent of 30 would be 35 and becomes 30. Mana takes its percentage from the maximum, 10
    // percent of 40 being 4, while an affliction of 30 is halved to 15. Raising an attribute or
    // skill is refused rather than cut: 19 + 2 passes 20 and 98 + 5 passes 100, so both stay as
    // they were. A worsened affliction is cut instead, 80 + 30 ending at 100.
    const Case cases[] = {
        {"1 points", 1, 5, 1, 0, [](Character& m) { m.hitPoints = 10; }, "Healed!",
         [](const Character& m) { return m.hitPoints == 15; }, false},
        {"1 percent to the top", 1, 50, 2, 0, [](Character& m) { m.hitPoints = 20; }, "Healed!",
         [](const Character& m) { return m.hitPoints == 30; }, false},
        {"1 bad mode", 1, 5, 3, 0, none, "Can't do this!", [](const Character& m) { return m.hitPoints == 30; }, false},
        {"2", 2, 10, 1, 0, [](Character& m) { m.stamina = 1; }, "Refreshed!",
         [](const Character& m) { return m.stamina == 11; }, false},
        {"3", 3, 10, 2, 0, [](Character& m) { m.manaMax = 40; m.mana = 0; }, "Mana points restored!",
         [](const Character& m) { return m.mana == 4; }, false},
        {"4 by points", 4, 0, 5, 1, [](Character& m) { m.afflictions[0] = 12; }, "Reduced Poison severity!",
         [](const Character& m) { return m.afflictions[0] == 7; }, false},
        {"4 by percent", 4, 3, 50, 2, [](Character& m) { m.afflictions[3] = 30; }, "Reduced Fear severity!",
         [](const Character& m) { return m.afflictions[3] == 15; }, false},
        {"4 not afflicted", 4, 0, 5, 1, none, "Can't do this!", nullptr, false},
        {"4 index 7", 4, 7, 5, 1, none, "Can't do this!", nullptr, false},
        {"4 negative index", 4, -1, 5, 1, none, "Can't do this!", nullptr, false},
        {"5", 5, 0, 2, 0, [](Character& m) { m.attributes[0] = 18; }, "Strength increased!",
         [](const Character& m) { return m.attributes[0] == 20; }, false},
        {"5 past 20", 5, 0, 2, 0, [](Character& m) { m.attributes[0] = 19; }, "Can't do this!",
         [](const Character& m) { return m.attributes[0] == 19; }, false},
        {"5 index 8", 5, 8, 1, 0, none, "Can't do this!", nullptr, false},
        {"5 below 0", 5, 0, -5, 0, [](Character& m) { m.attributes[0] = 3; }, "Can't do this!",
         [](const Character& m) { return m.attributes[0] == 3; }, false},
        {"6 kills", 6, 40, 1, 0, none, "Ouch!",
         [](const Character& m) { return m.hitPoints == 0 && m.deadMarker != 0; }, true},
        {"6 percent", 6, 10, 2, 0, none, "Ouch!", [](const Character& m) { return m.hitPoints == 27; }, true},
        {"6 at 0", 6, 1, 1, 0, [](Character& m) { m.hitPoints = 0; }, "Can't do this!", nullptr, false},
        {"7", 7, 2, 30, 0, [](Character& m) { m.afflictions[2] = 80; }, "Drinker is paralyzed!",
         [](const Character& m) { return m.afflictions[2] == 100; }, true},
        {"7 index 7", 7, 7, 30, 0, none, "Can't do this!", nullptr, false},
        {"8", 8, 9, 5, 0, none, "Shield skill increased!", [](const Character& m) { return m.fightingSkills[9] == 5; },
         false},
        {"9 index 8", 9, 8, 5, 0, none, "Can't do this!", nullptr, false},
        {"10 past 100", 10, 0, 5, 0, [](Character& m) { m.knowledgeSkills[0] = 98; }, "Can't do this!",
         [](const Character& m) { return m.knowledgeSkills[0] == 98; }, false},
        {"11", 11, 0, 5, 0, none, "Speed Of Snake skill increased!",
         [](const Character& m) { return m.ancientSkills[0] == 5; }, false},
        {"11 index 7", 11, 7, 5, 0, none, "Can't do this!", nullptr, false},
        {"12", 12, 4, 0, 0, none, "Hit Points increased!",
         [](const Character& m) { return m.hitPoints == 34 && m.hitPointsMax == 34; }, false},
        {"13", 13, 4, 0, 0, none, "Stamina increased!", [](const Character& m) { return m.staminaMax == 54; }, false},
        {"14 without mana", 14, 4, 0, 0, none, "Can't do this!", nullptr, false},
        {"15 all full", 15, 5, 1, 0, none, "Can't do this!", nullptr, false},
        {"15", 15, 5, 1, 0, [](Character& m) { m.stamina = 10; }, "Refreshed!",
         [](const Character& m) { return m.stamina == 15 && m.hitPoints == 30; }, false},
        {"16 without mana", 16, 1, 2, 3, none, "Hit Points and Stamina increased!",
         [](const Character& m) { return m.hitPointsMax == 31 && m.staminaMax == 52 && m.manaMax == 0; }, false},
        {"16 with mana", 16, 1, 2, 3, [](Character& m) { m.manaMax = m.mana = 10; },
         "Hit Points, Stamina and Mana Points increased!", [](const Character& m) { return m.manaMax == 13; }, false},
        {"kind 17", 17, 1, 1, 1, none, "Can't do this!", nullptr, false},
    };
    for (const Case& c : cases) {
        // Starts each row with a new member at full hit points and stamina and with no mana, so a
        // drink that restores is refused unless prepare() lowers something first. The name is
        // needed because a slot without one can't drink.
        members_[1] = Character{};
        std::snprintf(M().name, sizeof M().name, "Drinker");
        M().hitPoints = M().hitPointsMax = 30;
        M().stamina = M().staminaMax = 50;
        c.prepare(M());
        // Two uses are enough to tell the outcomes apart: a refused drink leaves 2, an accepted
        // one 1.
        FountainRecord* f = PutFountain(c.kind, c.a, c.b, c.c, 2);
        ClearAdventureLog();
        Unplay(14);
        Unplay(37);
        EXPECT_EQ(Drink(), c.message) << c.name;
        if (c.check) {
            EXPECT_TRUE(c.check(M())) << c.name;
        }
        // A refusal costs nothing: no use is taken, neither sound plays and no log line is
        // written.
        const bool refused = std::string(c.message) == "Can't do this!";
        EXPECT_EQ(f->usesLeft, refused ? 2 : 1) << c.name;
        EXPECT_EQ(Played(14), !refused) << c.name;
        EXPECT_EQ(Played(37), c.harmful) << c.name;
        EXPECT_EQ(gAdventureLog.count, refused ? 0 : 1) << c.name;
        if (!refused) {
            EXPECT_EQ(NewestLog(), std::string("Drinker drank from a fountain. ") + c.message) << c.name;
            EXPECT_EQ(NewestKind(), 5) << c.name;
        }
    }
}

// Follows the count from 1 to 0, where the next drink is refused, and then shows that -1 neither
// refuses nor changes. With uses no longer a limit, the refusals after it come from the member:
// first the dead marker, then the missing name.
TEST_F(FountainTest, UsesRunOutAndDeadOrEmptyMembersCannotDrink) {
    FountainRecord* f = PutFountain(12, 1, 0, 0, 1);
    EXPECT_EQ(Drink(), "Hit Points increased!");
    EXPECT_EQ(f->usesLeft, 0);
    EXPECT_EQ(Drink(), "Can't do this!");
    f->usesLeft = -1;
    EXPECT_EQ(Drink(), "Hit Points increased!");
    EXPECT_EQ(f->usesLeft, -1);
    M().deadMarker = 10;
    EXPECT_EQ(Drink(), "Can't do this!");
    M().deadMarker = 0;
    M().name[0] = '\0';
    EXPECT_EQ(Drink(), "Can't do this!");
    Front()->fountains[kSide] = 0;  // no fountain in front: silence
    EXPECT_EQ(Drink(), "");
}

// Puts a definition with id 500 into the shared item table, so floor items with that id can be
// listed and those with id 777 can't.
class FloorListTest : public FrontSquareTest {
protected:
    ItemDef def_{};
    void SetUp() override {
        FrontSquareTest::SetUp();
        saved_ = gItemTable[0];
        def_.id = 500;
        gItemTable[0] = &def_;
        savedNext_ = gItemTable[1];
        // Empties the slot after the test's definition. Its old entry is kept, like the first one,
        // for TearDown().
        gItemTable[1] = nullptr;
    }
    void TearDown() override {
        // The table must let go of def_ before the fixture is destroyed, or it would keep a
        // pointer to a dead member.
        gItemTable[0] = saved_;
        gItemTable[1] = savedNext_;
        FrontSquareTest::TearDown();
    }
    ItemDef* saved_ = nullptr;
    ItemDef* savedNext_ = nullptr;
};

// The list holds indexes into the floor item table. Records 0 and 4 to 8 match the cell, but the
// strip has room for five, so 8 is left out.
TEST_F(FloorListTest, TheFirstFiveWithADefinitionInTableOrder) {
    AddFloorItem(500, 5, 3, 3, 1, 1, 0);   // 0
    AddFloorItem(777, 5, 3, 3, 1, 1, 0);   // 1: no definition
    AddFloorItem(500, 5, 4, 3, 1, 1, 0);   // 2: another cell
    AddFloorItem(500, 6, 3, 3, 1, 1, 0);   // 3: another map
    for (int i = 0; i < 5; ++i) AddFloorItem(500, 5, 3, 3, 1, 1, 0);  // 4..8
    ListFloorItemsAt(5, 3, 3);
    EXPECT_EQ(std::vector<int32_t>(gExploration.floorItems, gExploration.floorItems + kFloorStripSize),
              (std::vector<int32_t>{0, 4, 5, 6, 7}));
    EXPECT_EQ(gExploration.selectedFloorItem, 0);
}

// The selection is a position in the list, not a table index. Listing the same cell keeps it
// within the range, while another cell starts it at 0, or at -1 if nothing lies there.
TEST_F(FloorListTest, TheSelectionResetsOnANewCellAndIsClampedOnTheSame) {
    AddFloorItem(500, 5, 3, 3, 1, 1, 0);
    AddFloorItem(500, 5, 3, 3, 1, 1, 0);
    AddFloorItem(500, 5, 3, 3, 1, 1, 0);
    AddFloorItem(500, 5, 4, 4, 1, 1, 0);
    ListFloorItemsAt(5, 3, 3);
    gExploration.selectedFloorItem = 2;
    ListFloorItemsAt(5, 3, 3);
    EXPECT_EQ(gExploration.selectedFloorItem, 2);
    // Two items remain, so position 2 no longer exists and the selection moves back to the last
    // one, 1.
    gFloorItems[2].itemId = 0;  // picked up
    ListFloorItemsAt(5, 3, 3);
    EXPECT_EQ(gExploration.selectedFloorItem, 1);
    gExploration.selectedFloorItem = -1;
    ListFloorItemsAt(5, 3, 3);
    EXPECT_EQ(gExploration.selectedFloorItem, 0);
    // Set to 1 so that the reset to 0 on the new cell can be seen.
    gExploration.selectedFloorItem = 1;
    ListFloorItemsAt(5, 4, 4);
    EXPECT_EQ(gExploration.selectedFloorItem, 0);
    ListFloorItemsAt(5, 5, 5);
    EXPECT_EQ(gExploration.selectedFloorItem, -1);
    EXPECT_EQ(gExploration.floorItems[0], -1);
    // Together with record 2 emptied above, this removes the last items from (3, 3), so a cell
    // that once had a list now gives -1.
    gFloorItems[0].itemId = 0;
    gFloorItems[1].itemId = 0;
    ListFloorItemsAt(5, 3, 3);
    EXPECT_EQ(gExploration.selectedFloorItem, -1);
}

}  // namespace
