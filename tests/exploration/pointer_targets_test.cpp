/*
 * Puts chests, world objects, levers, search spots, fountains and floor items around a party
 * standing still, then checks which one the pointer finds and what a held mouse button does with
 * it. Tests either call FindViewHoverTarget and read the hover fields of gExploration back through
 * Hovered, or run Frame, which imitates the input layer and ends in RunViewPointer. The scene
 * lives entirely in globals, so tests that walk a table call TearDown and SetUp before each row
 * and place their records afterwards. Repeat rates are measured by counting Adventure Log lines or
 * moves over a fixed number of held frames.
 */
#include "exploration/pointer_targets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/game_logs.h"
#include "core/input.h"
#include "exploration/automap_layout.h"
#include "exploration/automap_screen.h"
#include "exploration/chest_screen.h"
#include "exploration/exploration_popups.h"
#include "exploration/front_square.h"
#include "exploration/loot_container.h"
#include "exploration/reactions_fixture.h"
#include "frontend/load_save_dialog.h"
#include "frontend/options_screen.h"
#include "ui/status_toast.h"
#include "view/view2d_front.h"
#include "world/doors_chests.h"
#include "world/floor_items.h"
#include "world/levers_fountains.h"
#include "world/secret_buttons.h"
#include "world/teleports_objects.h"

using reactions_fixture::ReactionsTest;

namespace {

// The party stands at (10, 10) of map 5 facing +y: the cell ahead is (10, 11), its side 2 faces the party.
constexpr int32_t kFrontX = 10;
constexpr int32_t kFrontY = 11;
constexpr int kSide = 2;
// Screen position of the view's corner. Point adds it to view coordinates; a test aiming at a
// screen position subtracts it first, so screen (600, 30) is passed as (490, -19).
constexpr int kViewX = 110;
constexpr int kViewY = 49;
// Inside every rectangle this scene sets up.
constexpr int kSpotX = 200;
constexpr int kSpotY = 100;

enum Kind { NONE, CHEST, OBJECT, LEVER, EVENT, FOUNTAIN, FLOOR };

// The Put helpers are public because the case tables call them from lambdas through a
// PointerTargets reference, which protected members would not allow.
class PointerTargets : public ReactionsTest {
public:
    // The base class resets the world first; the lines after it then override what the pointer
    // depends on. The input state is copied before any change so that TearDown can put it back.
    void SetUp() override {
        ReactionsTest::SetUp();
        savedInput_ = gInput;
        // With a latch of 0 the first held frame of a test may act at once.
        gInput.mouseButtonLatch = 0;
        gInput.device = INPUT_MOUSE_KEYBOARD;
        gInput.cursor = VirtualCursor{};
        gInput.cursor.active = 1;  // the pointer is read from here, no window needed
        gOptionsPanel.open = 0;
        gLoadSaveDialogOpen = 0;
        gOpenContainer = nullptr;
        gWorld.facing = 0;
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        // Must follow the cursor reset above, which would otherwise wipe the position.
        Point(kSpotX, kSpotY);
    }
    void TearDown() override {
        gInput = savedInput_;
        gOpenContainer = nullptr;
        ReactionsTest::TearDown();
    }

    // View-relative pointer.
    static void Point(int x, int y) {
        gInput.cursor.x = static_cast<float>(kViewX + x);
        gInput.cursor.y = static_cast<float>(kViewY + y);
    }
    // Fixed at (10, 11): it does not follow the party when a test changes facing or position.
    MapCell* Front() { return WritableCellAt(map_, kFrontX, kFrontY); }

    // The chest stands on the party's own cell, not on the cell ahead. Its rectangle covers x
    // 150..250 and y 90..110 after truncation, so the usual spot (200, 100) is inside and x 260 is
    // beside it. A nonzero lock is the id of a record in gLocks, which the test has to supply.
    ChestRecord* PutChest(int32_t lock = 0) {
        ChestRecord& c = gChests[2];
        c.id = 7;
        c.map = 5;
        c.x = 10;
        c.y = 10;
        c.lock = lock;
        c.hoverRect = {150.9f, 90.7f, 100.0f, 20.0f};
        return &c;
    }
    // A negative destMap makes an object that leads nowhere. The record is cleared first, so
    // nothing from an earlier use of the slot survives, and the id is slot + 1 so that slot 0
    // still gets a nonzero id.
    WorldObject* PutObject(int slot, int32_t x, int32_t y, int32_t destMap, int32_t destX, int32_t destY) {
        WorldObject& o = gWorldObjects[slot];
        o = WorldObject{};
        o.id = slot + 1;
        o.map = 5;
        o.x = x;
        o.y = y;
        o.passable = 1;
        o.hasDestination = destMap >= 0 ? 1 : 0;
        o.destMap = destMap;
        o.destX = destX;
        o.destY = destY;
        o.clickArea = {190, 95, 20, 10};
        return &o;
    }
    // Wall things are tied to a cell by id, not by table position: the record sits in slot 3 while
    // the cell's side stores 6. Both halves are needed for a hit. The rectangle surrounds the
    // usual spot.
    LeverRecord* PutLever(uint8_t reversible, uint8_t jammed, int side = kSide) {
        InitLeverRecord(&gLevers[3], 6, 0, 0, reversible, jammed, 0, 0, {0, 0, 0, 0}, {195, 95, 10, 10});
        Front()->levers[side] = 6;
        return &gLevers[3];
    }
    EventRecord* PutSpot() {
        EventRecord* spot = AddEvent(&gSearchEvents, 9, 40, 40, 0);  // covers another cell: nothing is found
        Front()->events[kSide] = 9;
        return spot;
    }
    FountainRecord* PutFountain() {
        InitFountainRecord(&gFountains[4], 3, 0, -1, 1, 5, 1, 0);
        Front()->fountains[kSide] = 3;
        return &gFountains[4];
    }
    // The strip entry holds an index into gFloorItems rather than an item: entry 1 refers to
    // gFloorItems[11]. The offset of 10 keeps the two numberings apart, so mixing them up makes a
    // test fail.
    FloorItem* PutFloor(int entry) {
        gFloorItems[entry + 10].itemId = 500;
        gExploration.floorItems[entry] = entry + 10;
        return &gFloorItems[entry + 10];
    }

    // Counts the set fields instead of stopping at the first, so that a stale pointer left beside
    // the right one shows up as a mismatch.
    static Kind Hovered() {
        const ExplorationState& s = gExploration;
        int set = 0;
        Kind kind = NONE;
        if (s.hoveredChest) ++set, kind = CHEST;
        if (s.hoveredObject) ++set, kind = OBJECT;
        if (s.hoveredLever) ++set, kind = LEVER;
        if (s.hoveredEvent) ++set, kind = EVENT;
        if (s.hoveredFountain) ++set, kind = FOUNTAIN;
        if (s.hoveredFloorItem) ++set, kind = FLOOR;
        return set > 1 ? static_cast<Kind>(-1) : kind;
    }
    // Stale values of every kind, so that a hit must clear the others.
    static void FillHoverFields() {
        ExplorationState& s = gExploration;
        s.hoveredChest = &gChests[100];
        s.hoveredObject = &gWorldObjects[100];
        s.hoveredLever = &gLevers[100];
        s.hoveredEvent = reinterpret_cast<EventRecord*>(&gLevers[101]);
        s.hoveredFountain = &gFountains[100];
        s.hoveredFloorItem = &gFloorItems[100];
    }

    // One frame as the input layer and the view run it, then the pointer step.
    void Frame(bool held) {
        if (!held) {
            gInput.mouseButtonLatch = 0;
        } else if (gInput.mouseButtonLatch > 0) {
            --gInput.mouseButtonLatch;
        }
        // Stands in for the status line's own countdown; messages that wait for the line to expire
        // would otherwise come only once.
        if (gStatusToast.frames > 0) --gStatusToast.frames;
        // Offers the hidden button only while it is unpressed and not the active one. Without
        // button_ the global is left untouched, so a test that stops using the button must clear
        // gHoveredSecretButton itself.
        if (button_) gHoveredSecretButton = button_->pressed == 0 && button_ != gActiveSecretButton ? button_ : nullptr;
        RunViewPointer(held);
    }
    // Compares whole lines, so a longer message containing the text does not count.
    int LogLines(const std::string& text) {
        int n = 0;
        for (int i = 0; i < gAdventureLog.count; ++i) n += NewestLog(i) == text;
        return n;
    }

    // Hidden button that Frame offers to the pointer. SetUp does not reset it, so a test that
    // loops over cases has to clear it between rows.
    SecretButton* button_ = nullptr;
    InputState savedInput_{};
};

// The rows remove one kind after another from the top of the order: chest, object, lever, spot,
// fountain. Each winner therefore still has lower-ranked rivals under the same pointer, except
// where the row is about a miss.
TEST_F(PointerTargets, OneTargetWinsInAFixedOrder) {
    struct Case {
        const char* name;
        bool chest, object, boat, lever, spot, fountain, floor;
        int px, py;
        Kind hovered;
    };
    // Entry 1 of the floor strip: x 348 (pointer + 4 from there) .. 368, y 237 .. 261.
    const Case cases[] = {
        {"chest over all", true, true, false, true, true, true, true, kSpotX, kSpotY, CHEST},
        {"object over the wall", false, true, false, true, true, true, true, kSpotX, kSpotY, OBJECT},
        {"boat on the cell", false, false, true, true, true, true, false, kSpotX, kSpotY, OBJECT},
        {"lever over spot", false, false, false, true, true, true, true, kSpotX, kSpotY, LEVER},
        {"spot over fountain", false, false, false, false, true, true, true, kSpotX, kSpotY, EVENT},
        {"fountain", false, false, false, false, false, true, true, kSpotX, kSpotY, FOUNTAIN},
        {"floor item under all", true, true, false, true, true, true, true, 360, 250, FLOOR},
        {"beside the chest's rectangle", true, false, false, false, false, false, false, 260, 100, NONE},
        {"nothing", false, false, false, false, false, false, false, kSpotX, kSpotY, NONE},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp once, so each row tears down first; the last row is
        // left set up for the framework's own TearDown.
        TearDown();
        SetUp();
        if (c.chest) PutChest();
        if (c.object) PutObject(0, 10, 10, -1, 0, 0);
        if (c.boat) {
            gParty.boatMap = 5;
            gParty.boatX = 10;
            gParty.boatY = 10;
            gBoatObject.clickArea = {190, 95, 20, 10};
        }
        if (c.lever) PutLever(1, 0);
        if (c.spot) PutSpot();
        if (c.fountain) PutFountain();
        FloorItem* floor = nullptr;
        if (c.floor) {
            // Entry 0 has to be filled as well, because the strip is read only up to its first
            // empty entry.
            PutFloor(0);
            floor = PutFloor(1);
        }
        // Comes after the scene is built and before the search, so whatever is set afterwards was
        // either found or wrongly left behind.
        FillHoverFields();
        Point(c.px, c.py);
        EXPECT_EQ(FindViewHoverTarget(), c.hovered != NONE) << c.name;
        EXPECT_EQ(Hovered(), c.hovered) << c.name;
        const ExplorationState& s = gExploration;
        if (c.hovered == CHEST) {
            EXPECT_EQ(s.hoveredChest, &gChests[2]) << c.name;
        }
        // The boat has its own record outside gWorldObjects but is reported through the same field
        // as any other object.
        if (c.boat) {
            EXPECT_EQ(s.hoveredObject, &gBoatObject) << c.name;
        }
        if (c.hovered == FLOOR) {
            EXPECT_EQ(s.hoveredFloorItem, floor) << c.name;
        }
        if (c.hovered == NONE) {
            EXPECT_EQ(s.cellChest, nullptr) << c.name;  // nothing hit clears every field
        }
        // cellChest is the chest on the party's cell, whether or not the pointer is on it. In the
        // floor item row the chest is missed, so hoveredChest is empty while cellChest still names
        // it.
        if (c.hovered == OBJECT || c.hovered == FLOOR) {
            EXPECT_EQ(s.cellChest, c.chest ? &gChests[2] : nullptr);
        }
    }
}

TEST_F(PointerTargets, TheWallIsReadOnlyOnTheSideAheadFacingTheParty) {
    PutLever(1, 0, 0);  // the far side of the cell ahead
    EXPECT_FALSE(FindViewHoverTarget());
    Front()->levers[0] = 0;
    PutLever(1, 0);
    // Replaces the id PutLever has just stored. An id that matches no lever must not end the
    // search, so the spot on the same side is found instead.
    Front()->levers[kSide] = 44;  // an id without a record
    PutSpot();
    EXPECT_TRUE(FindViewHoverTarget());
    EXPECT_EQ(Hovered(), EVENT);
    gWorld.facing = 1;  // now (11, 10) is ahead
    EXPECT_FALSE(FindViewHoverTarget());
    // The cell ahead off the grid: nothing on the wall, the floor strip still answers.
    gWorld.y = 0;
    // Facing 2 looks towards -y, so from y 0 the cell ahead would be (10, -1).
    gWorld.facing = 2;
    PutFloor(0);
    Point(380, 240);
    EXPECT_TRUE(FindViewHoverTarget());
    EXPECT_EQ(Hovered(), FLOOR);
}

// Both edges belong to a rectangle. The rows test a corner pixel and its neighbour one step
// outside, such as x 160 hit and x 161 missed.
TEST_F(PointerTargets, RectanglesAreInclusive) {
    struct Case {
        const char* name;
        void (*put)(PointerTargets&);
        int px, py;
        bool hit;
    };
    // Origin and size are truncated separately: 150 + 10 gives a right edge of 160. Adding the
    // floats first would give 161.8, and the row at x 161 would wrongly hit.
    auto chest = [](PointerTargets& t) {
        t.PutChest()->hoverRect = {150.9f, 90.7f, 10.9f, 10.9f};  // truncated: x 150..160, y 90..100
    };
    // Floats from content or a saved game that no pixel can be inside.
    auto nanChest = [](PointerTargets& t) { t.PutChest()->hoverRect = {std::nanf(""), 0.0f, 400.0f, 200.0f}; };
    // Compared as floats this rectangle would contain each pixel of the view. The values do not
    // fit an int, and converting them is undefined in C++, so the expected answer is a miss.
    auto hugeChest = [](PointerTargets& t) { t.PutChest()->hoverRect = {-1.0e30f, -1.0e30f, 1.0e31f, 1.0e31f}; };
    // Neither the spot nor the fountain is given a rectangle here. The rows expect fixed ones: x
    // 80..340, y 30..131 for the spot and x 50..370, y 25..226 for the fountain.
    auto spot = [](PointerTargets& t) { t.PutSpot(); };
    auto fountain = [](PointerTargets& t) { t.PutFountain(); };
    // Entries run from right to left, 26 pixels apart. With the 4 added to the pointer, entry 0
    // answers to x 370..394 and entry 1 to 344..368, which leaves x 369 as the single column
    // between them.
    auto strip = [](PointerTargets& t) {
        t.PutFloor(0);  // x 374 (pointer + 4 from there) .. 394, y 237 .. 261
        t.PutFloor(1);  // x 348 .. 368
    };
    // Entry 2 would answer to x 318..342, so the pointer at 330 is on it and misses only because
    // entry 1 is empty.
    auto gap = [](PointerTargets& t) {
        t.PutFloor(0);
        gExploration.floorItems[2] = 12;  // after an empty entry: never read
        gFloorItems[12].itemId = 500;
    };
    const Case cases[] = {
        {"chest corner", chest, 150, 90, true},       {"chest far corner", chest, 160, 100, true},
        {"chest left", chest, 149, 95, false},         {"chest right", chest, 161, 95, false},
        {"chest below", chest, 155, 101, false},       {"spot corner", spot, 80, 30, true},
        {"spot far corner", spot, 340, 131, true},     {"spot left", spot, 79, 30, false},
        {"spot right", spot, 341, 131, false},         {"spot below", spot, 340, 132, false},
        {"fountain corner", fountain, 50, 25, true},   {"fountain far corner", fountain, 370, 226, true},
        {"fountain above", fountain, 50, 24, false},   {"fountain right", fountain, 371, 226, false},
        {"fountain below", fountain, 370, 227, false}, {"entry 0 left", strip, 370, 237, true},
        {"entry 0 right", strip, 394, 261, true},      {"past entry 0", strip, 395, 261, false},
        {"above the strip", strip, 370, 236, false},   {"between entries", strip, 369, 240, false},
        {"entry 1 right", strip, 368, 240, true},      {"after an empty entry", gap, 330, 240, false},
        {"chest at NaN", nanChest, 100, 100, false},  {"chest beyond int", hugeChest, 100, 100, false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        c.put(*this);
        Point(c.px, c.py);
        EXPECT_EQ(FindViewHoverTarget(), c.hit) << c.name;
    }
    struct Icon {
        int x, y;
        bool over;
    };
    // These are screen positions, not view-relative ones: the icon covers x 550..635 and y 5..70,
    // edges included.
    for (const Icon& i : {Icon{550, 5, true}, Icon{635, 70, true}, Icon{549, 5, false}, Icon{636, 70, false},
                          Icon{550, 4, false}, Icon{550, 71, false}}) {
        EXPECT_EQ(IsOverAutomapIcon(i.x, i.y), i.over) << i.x << " " << i.y;
    }
}

// The frame counts end exactly on the third action. At one action per 60 frames, frames 0, 60 and
// 120 act, hence 121 frames; at one per 14, frames 0, 14 and 28 act, hence 29. A pace one frame
// slower would lose the third line.
TEST_F(PointerTargets, HeldButtonRepeatsAtTheOwnersPace) {
    struct Case {
        const char* name;
        void (*put)(PointerTargets&);
        int frames;
        const char* line;
        int lines;
    };
    const Case cases[] = {
        // A reversible lever flips every 60 frames.
        {"reversible lever", [](PointerTargets& t) { t.PutLever(1, 0); }, 121, "Pulled a lever.", 3},
        // Jammed: once per status-line lifetime (60 frames).
        {"jammed lever", [](PointerTargets& t) { t.PutLever(1, 1); }, 121, "Tried a lever, but it is jammed.", 3},
        {"lever on for good", [](PointerTargets& t) { t.PutLever(0, 0)->state = 1; }, 121,
         "Tried a lever, but it is jammed.", 3},
        {"locked chest",
         [](PointerTargets& t) {
             // The lock record must carry the same id as the chest's lock field, here 4.
             gLocks[0].id = 4;
             t.PutChest(4);
         },
         121, "Tried to open a chest, but it is locked.", 3},
        // Searching on a wall spot: once per 14 frames, not every frame.
        {"event spot", [](PointerTargets& t) { t.PutSpot(); }, 29, "Searched the area, but found nothing.", 3},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        c.put(*this);
        for (int f = 0; f < c.frames; ++f) Frame(true);
        EXPECT_EQ(LogLines(c.line), c.lines) << c.name;
        // The total equals the count of the expected line, so no other message was logged in
        // between.
        EXPECT_EQ(gAdventureLog.count, c.lines) << c.name;
        EXPECT_EQ(gOpenContainer, nullptr) << c.name;
    }
}

TEST_F(PointerTargets, AClickOpensTheChestOrTheFountainChoice) {
    ChestRecord* chest = PutChest();
    // A frame without the button finds the target but must not act on it.
    Frame(false);
    EXPECT_EQ(gOpenContainer, nullptr);
    EXPECT_TRUE(gExploration.pointerOnTarget);
    Frame(true);
    EXPECT_EQ(gOpenContainer, chest);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_CHEST);

    TearDown();
    SetUp();
    PutFountain();
    // No hovering frame comes first: a single held frame both finds the fountain and acts on it.
    Frame(true);
    EXPECT_TRUE(gExploration.frontUseChoice);
    // While a member is chosen nothing is searched or acted on.
    EXPECT_TRUE(IsChoosingMember());
    // The button stays down, yet the open choice makes this frame drop the fountain instead of
    // finding it again.
    Frame(true);
    EXPECT_FALSE(gExploration.pointerOnTarget);
    EXPECT_EQ(gExploration.hoveredFountain, nullptr);
}

TEST_F(PointerTargets, ALadderCarriesThePartyOncePer14Frames) {
    // Two ladders lead to each other's cell: the held button moves at frames 0, 14 and 28.
    PutObject(0, 10, 10, 5, 12, 10);
    PutObject(1, 12, 10, 5, 10, 10);
    int moves = 0;
    int32_t x = gWorld.x;
    for (int f = 0; f < 29; ++f) {
        Frame(true);
        if (gWorld.x != x) ++moves;
        x = gWorld.x;
    }
    EXPECT_EQ(moves, 3);
    // The moves go 10 to 12, 12 to 10 and 10 to 12, so an odd number of them ends on 12.
    EXPECT_EQ(gWorld.x, 12);
    EXPECT_EQ(gWorld.facing, 0);
}

TEST_F(PointerTargets, AnObjectsDestinationGoesThroughTheCheckedMove) {
    ResetMapRecord(&gMaps[1]);
    gMaps[1].id = 6;
    ResetMapRecord(&gMaps[2]);
    gMaps[2].id = 8;
    gMaps[2].cells.present = 0;  // a map without cells
    struct Case {
        int32_t map, x, y;
        bool moves;
    };
    // Only the first row is a valid move. The others name an unknown map, a negative x, a y far
    // off the grid, a map without cells, and no destination at all.
    for (const Case& c : {Case{6, 30, 40, true}, Case{44, 1, 1, false}, Case{6, -1, 5, false},
                          Case{6, 5, 100000, false}, Case{8, 1, 1, false}, Case{-1, 0, 0, false}}) {
        TearDown();
        SetUp();
        ResetMapRecord(&gMaps[1]);
        gMaps[1].id = 6;
        ResetMapRecord(&gMaps[2]);
        gMaps[2].id = 8;
        gMaps[2].cells.present = 0;
        PutObject(0, 10, 10, c.map, c.x, c.y);
        if (c.map == -1) gWorldObjects[0].hasDestination = 0;
        Frame(true);
        // A refused move has to leave map, x and y all as they were, not just one of them.
        EXPECT_EQ(CurrentMapId(), c.moves ? 6 : 5) << c.map << " " << c.x << " " << c.y;
        EXPECT_EQ(gWorld.x, c.moves ? 30 : 10) << c.map << " " << c.x << " " << c.y;
        EXPECT_EQ(gWorld.y, c.moves ? 40 : 10) << c.map << " " << c.x << " " << c.y;
    }
}

TEST_F(PointerTargets, AHiddenButtonIsPressedOnceAndTheIconOpensTheAutomap) {
    SecretButton* b = &gSecretButtons[0];
    // The button sits on the wall facing the party. The (20, 20) passed here is the cell whose
    // walls are set on the next line.
    InitSecretButton(b, 1, 5, kFrontX, kFrontY, kSide, 1, -1, 5, 20, 20, nullptr, 0);
    SetCellWalls(WritableCellAt(map_, 20, 20), 3, 3, 3, 3, 0, 0, 0, 0);
    button_ = b;
    Frame(false);
    EXPECT_EQ(b->pressed, 0);
    // Thirty held frames are more than two 14-frame repeats, so a button that could be pressed
    // again would log further lines.
    for (int f = 0; f < 30; ++f) Frame(true);
    EXPECT_EQ(b->pressed, 1);
    EXPECT_EQ(gActiveSecretButton, b);
    EXPECT_EQ(LogLines("Pressed a hidden button."), 1);
    EXPECT_TRUE(Played(26));

    // In view coordinates this is (490, -19), above the view: the icon lies outside the picture of
    // the world.
    Point(600 - kViewX, 30 - kViewY);
    // Cleared so that the centre checked below has to come from opening the map.
    gAutomap.centreX = gAutomap.centreY = 0;
    // Releasing the button resets the latch, so the next press can act at once; it also shows that
    // hovering alone does not open the map.
    Frame(false);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    Frame(true);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_AUTOMAP);
    // Centred on the party, as the M key opens it.
    EXPECT_EQ(gAutomap.centreX, ClampAutomapCentre(gWorld.x));
    EXPECT_EQ(gAutomap.centreY, ClampAutomapCentre(gWorld.y));
}

// A click on a window over the view reaches nothing behind it.
TEST_F(PointerTargets, WindowsOverTheViewHoldTheSearchAndTheActions) {
    struct Case {
        const char* name;
        void (*open)();
        // False for resting and the portal effect: they stop the search for a target, but acting
        // on one already found still works.
        bool holdsActing;  // the list of who may act, a part of the list of who may search
    };
    const Case cases[] = {
        {"resting", [] { gParty.resting = 1; }, false},
        {"portal effect", [] { gExploration.portalEffect = 1; }, false},
        {"search", [] { gExploration.searchRunning = 1; }, true},
        {"use-item popup", [] { gExploration.useItemPopupOpen = 1; }, true},
        {"options", [] { gOptionsPanel.open = 1; }, true},
        {"cast popup", [] { gExploration.castPopupOpen = 1; }, true},
        {"load/save", [] { gLoadSaveDialogOpen = 1; }, true},
        {"globe", [] { gExploration.globeOpen = 1; }, true},
        {"teleport prompt", [] { gExploration.teleportPromptOpen = 1; }, true},
        {"item member choice", [] { gExploration.itemMemberChoice = 1; }, true},
        {"fountain choice", [] { gExploration.frontUseChoice = 1; }, true},
    };
    SecretButton* b = &gSecretButtons[0];
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        LeverRecord* lever = PutLever(1, 0);
        InitSecretButton(b, 1, 5, kFrontX, kFrontY, kSide, 1, -1, 5, 20, 20, nullptr, 0);
        SetCellWalls(WritableCellAt(map_, 20, 20), 3, 3, 3, 3, 0, 0, 0, 0);
        PutFloor(0);
        c.open();
        // The fields are filled while the window is already open, so the frame must clear them
        // even though it may not search.
        FillHoverFields();
        Frame(true);
        EXPECT_FALSE(gExploration.pointerOnTarget) << c.name;
        EXPECT_EQ(Hovered(), NONE) << c.name;  // nothing stale for the held item to pick up
        EXPECT_EQ(lever->state, 0) << c.name;
        // The hidden button and the automap icon act without a target: held back all the same.
        button_ = b;
        Frame(true);
        EXPECT_EQ(b->pressed, 0) << c.name;
        button_ = nullptr;
        // Frame no longer writes this global once button_ is null, so the last offered button has
        // to be removed by hand before the icon is tried.
        gHoveredSecretButton = nullptr;
        Point(600 - kViewX, 30 - kViewY);
        Frame(true);
        EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION) << c.name;
        // Acting alone, on a lever found before the window opened.
        gExploration.hoveredLever = lever;
        // With the latch at 0, only the open window can keep the lever from moving.
        gInput.mouseButtonLatch = 0;
        ActOnViewHoverTarget();
        EXPECT_EQ(lever->state, c.holdsActing ? 0 : 1) << c.name;
        gExploration.hoveredLever = nullptr;
        button_ = nullptr;
    }
}

}  // namespace
