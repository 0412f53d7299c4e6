// The automap's step rule and path search on small fixture maps.
#include "exploration/automap_path.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "view/front_lookups.h"
#include "view/view_world_fixture.h"
#include "world/locks_traps.h"

namespace {

// An object on (5, 6) of the map.
void PlaceObject(MapRecord* map, uint8_t passable, uint8_t removed) {
    // Slot 0 is rebuilt from an empty record, so nothing from an earlier case stays in it.
    WorldObject& o = gWorldObjects[0];
    o = WorldObject{};
    o.id = 1;
    o.map = map->id;
    o.x = 5;
    o.y = 6;
    o.passable = passable;
    o.removed = removed;
}

class AutomapPathTest : public ::testing::Test {
protected:
    // The locks are emptied on their own, next to the view world. Every cell starts unexplored,
    // which bars stepping onto it, so a test must explore the cells it wants walked. The step rule
    // test also calls this by hand between its cases.
    void SetUp() override {
        view_fixture::ClearViewWorld();
        gLocks.fill(LockRecord{});
        map_ = view_fixture::MakeCurrentMap(4, 5, 5, 0);
        for (auto& column : map_->explored) column.fill(0);
    }
    void TearDown() override { view_fixture::ClearViewWorld(); }

    // Both corners are inclusive and nothing is clamped, so the ranges must lie on the map's grid.
    void Explore(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        for (int32_t x = x0; x <= x1; ++x) {
            for (int32_t y = y0; y <= y1; ++y) map_->explored[x][y] = 1;
        }
    }
    // Closes side `side` of (x, y) for entering.
    void Close(int32_t x, int32_t y, int side) { WritableCellAt(map_, x, y)->passable[side] = 0; }

    MapRecord* map_ = nullptr;
    AutomapCell path_[kAutomapPathCapacity] = {};
};

TEST(AutomapSearchWindow, SpansAtMost257CellsClampedToTheMap) {
    struct Case {
        int32_t s, low, high;
    };
    // The window runs from s - 128 to s + 128, cut to 0..298. For 150 that is 22..278, the full
    // 257 cells; for 200 the upper end 328 becomes 298, and for 5 the lower end -123 becomes 0.
    const Case cases[] = {{5, 0, 133}, {200, 72, 298}, {0, 0, 128}, {150, 22, 278}, {298, 170, 298}};
    for (const Case& c : cases) {
        const AutomapWindow w = GetAutomapSearchWindow(c.s);
        EXPECT_EQ(w.low, c.low) << c.s;
        EXPECT_EQ(w.high, c.high) << c.s;
    }
}

TEST_F(AutomapPathTest, CanAutomapStepFollowsTheCellsSidesDoorsPortcullisesAndObjects) {
    Explore(0, 0, 20, 20);
    // (5, 6) is the cell above the party; it is entered through its side 2.
    struct Case {
        // Lambdas without captures convert to this plain function pointer, so each one gets the
        // map as an argument and reaches the rest through globals.
        const char* name;
        void (*arrange)(MapRecord* map);
        int32_t x, y, dir;
        bool allowed;
    };
    // x, y is the cell being left and dir the way out: 0 is up, 1 right, 2 down, 3 left. The side
    // checked belongs to the cell entered and faces back, so going up (0) asks for side 2 of the
    // cell above, and closing its side 0 changes nothing.
    const Case cases[] = {
        {"open and explored", [](MapRecord*) {}, 5, 5, 0, true},
        {"unexplored", [](MapRecord* m) { m->explored[5][6] = 0; }, 5, 5, 0, false},
        {"entered side closed", [](MapRecord* m) { WritableCellAt(m, 5, 6)->passable[2] = 0; }, 5, 5, 0, false},
        {"another side closed", [](MapRecord* m) { WritableCellAt(m, 5, 6)->passable[0] = 0; }, 5, 5, 0, true},
        {"locked door",
         [](MapRecord* m) {
             // The placement puts door 7 on side 2 of (5, 6), the side being entered, and lock 3
             // is left with unlocked at 0.
             gDoors[0] = DoorRecord{7, 1, 3, 0, 0, 0};
             gLocks[0].id = 3;
             AddDoorPlacement(7, m, 5, 6, 2);
         },
         5, 5, 0, false},
        {"unlocked door",
         [](MapRecord* m) {
             gDoors[0] = DoorRecord{7, 1, 3, 0, 0, 0};
             gLocks[0].id = 3;
             // This flag is the only difference from the locked case, so the lock's state alone
             // decides the step.
             gLocks[0].unlocked = 1;
             AddDoorPlacement(7, m, 5, 6, 2);
         },
         5, 5, 0, true},
        {"portcullis half open",
         [](MapRecord* m) {
             gPortcullises[0].id = 2;
             // Frame 2 still bars the way and frame 3 in the next case lets the party through.
             gPortcullises[0].frame = 2;
             WritableCellAt(m, 5, 6)->portcullises[2] = 2;
         },
         5, 5, 0, false},
        {"portcullis open, id matched as a byte",
         [](MapRecord* m) {
             gPortcullises[0].id = 2;
             gPortcullises[0].frame = 3;
             // The low byte of 0x102 is 2, which matches the portcullis id above. Its frame 3 then
             // allows the step.
             WritableCellAt(m, 5, 6)->portcullises[2] = 0x102;
         },
         5, 5, 0, true},
        {"blocking object", [](MapRecord* m) { PlaceObject(m, 0, 0); }, 5, 5, 0, false},
        {"passable object", [](MapRecord* m) { PlaceObject(m, 1, 0); }, 5, 5, 0, true},
        {"removed object", [](MapRecord* m) { PlaceObject(m, 0, 1); }, 5, 5, 0, true},
        {"the boat",
         [](MapRecord* m) {
             gParty.boatMap = m->id;
             gParty.boatX = 5;
             gParty.boatY = 6;
         },
         5, 5, 0, false},
        {"off the grid below", [](MapRecord*) {}, 0, 0, 2, false},
        {"off the grid left", [](MapRecord*) {}, 0, 3, 3, false},
        {"off the grid right", [](MapRecord* m) { m->explored[298][4] = 1; }, 298, 4, 1, false},
        {"a direction out of range", [](MapRecord*) {}, 5, 5, 4, false},
    };
    for (const Case& c : cases) {
        // The cases write to shared globals and to the map, so the fixture is rebuilt before each
        // one. That also wipes the explored cells, hence the repeated Explore. Without it a lock
        // or object from one case would decide the next.
        SetUp();
        Explore(0, 0, 20, 20);
        c.arrange(map_);
        EXPECT_EQ(CanAutomapStep(c.x, c.y, c.dir), c.allowed) << c.name;
    }
}

TEST_F(AutomapPathTest, FindsTheShortestPathInOrderFromTheParty) {
    Explore(0, 0, 10, 10);
    // Two steps right and one up make 3 steps. The count includes the party's own cell and the
    // target, so 4 is returned.
    const int n = FindAutomapPath(5, 5, 7, 6, path_, kAutomapPathCapacity);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(path_[0].x, 5);
    EXPECT_EQ(path_[0].y, 5);
    // Directions are tried 0, 1, 2, 3: the first cell queued towards the target is (5, 6).
    EXPECT_EQ(path_[1].x, 5);
    EXPECT_EQ(path_[1].y, 6);
    EXPECT_EQ(path_[3].x, 7);
    EXPECT_EQ(path_[3].y, 6);
    // Neighbouring cells differ by one on a single axis, which rules out gaps and diagonal steps.
    for (int i = 1; i < n; ++i) {
        EXPECT_EQ(std::abs(path_[i].x - path_[i - 1].x) + std::abs(path_[i].y - path_[i - 1].y), 1) << i;
    }
}

TEST_F(AutomapPathTest, AWindingCorridorOf300StepsGives301CellsStartingAtTheParty) {
    // A serpentine in the window: rows 5, 7, 9, ... joined at alternate ends.
    gWorld.x = 5;
    gWorld.y = 5;
    int32_t x = 5, y = 5, steps = 0;
    map_->explored[x][y] = 1;
    int dir = 1;
    // A lap is 20 steps across and 2 up. 13 laps use 286 steps and end at (25, 31); the last 14 go
    // left and end at (11, 31).
    while (steps < 300) {
        for (int i = 0; i < 20 && steps < 300; ++i, ++steps) {
            x += dir;
            map_->explored[x][y] = 1;
        }
        // Climbing two rows leaves an unexplored row between the runs. Adjacent runs would let the
        // search cut across, and the path would be shorter than 301 cells.
        for (int i = 0; i < 2 && steps < 300; ++i, ++steps) {
            ++y;
            map_->explored[x][y] = 1;
        }
        dir = -dir;
    }
    const int n = FindAutomapPath(5, 5, x, y, path_, kAutomapPathCapacity);
    ASSERT_EQ(n, 301);
    EXPECT_EQ(path_[0].x, 5);
    EXPECT_EQ(path_[0].y, 5);
    EXPECT_EQ(path_[300].x, x);
    EXPECT_EQ(path_[300].y, y);
}

TEST_F(AutomapPathTest, RefusedTargetsGiveNoPath) {
    // The explored strip reaches column 140, past the window's last column 133, so (134, 5) is
    // refused for the window and not for being unexplored. Row 11 is just outside the strip.
    Explore(0, 0, 140, 10);
    Close(8, 5, 3);  // (8, 5) cannot be entered from (7, 5)
    Close(8, 5, 0);
    Close(8, 5, 2);
    Close(8, 5, 1);
    struct Case {
        const char* name;
        int32_t tx, ty;
    };
    const Case cases[] = {
        {"the party's own cell", 5, 5},
        {"unexplored", 5, 11},
        {"blocked on every side", 8, 5},
        {"outside the window", 134, 5},
        {"off the grid", -1, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindAutomapPath(5, 5, c.tx, c.ty, path_, kAutomapPathCapacity), 0) << c.name;
    }
    // This is the counterpart of the refused column 134: one column nearer, the same row gives a
    // path.
    EXPECT_GT(FindAutomapPath(5, 5, 133, 5, path_, kAutomapPathCapacity), 0) << "the window's last column";
}

TEST_F(AutomapPathTest, APathLongerThan512CellsIsRefusedLikeAnUnreachableOne) {
    // A serpentine of 520 steps: rows 0..40 apart in a 60-wide band.
    int32_t x = 5, y = 5, steps = 0;
    map_->explored[x][y] = 1;
    int dir = 1;
    int32_t at511x = 0, at511y = 0;
    while (steps < 520) {
        // Laps here are 60 across and 2 up, so 520 steps stay within columns 5..65 and well inside
        // the search window. Length is then the only reason for a refusal.
        for (int i = 0; i < 60 && steps < 520; ++i) {
            x += dir;
            map_->explored[x][y] = 1;
            // The cell reached after 511 steps is the longest target that fits, as the path also
            // holds the starting cell: 511 + 1 = 512.
            if (++steps == 511) at511x = x, at511y = y;
        }
        for (int i = 0; i < 2 && steps < 520; ++i) {
            ++y;
            map_->explored[x][y] = 1;
            if (++steps == 511) at511x = x, at511y = y;
        }
        dir = -dir;
    }
    // 520 steps need 521 cells. The result is 0, not a path cut short at the capacity.
    EXPECT_EQ(FindAutomapPath(5, 5, x, y, path_, kAutomapPathCapacity), 0);
    EXPECT_EQ(FindAutomapPath(5, 5, at511x, at511y, path_, kAutomapPathCapacity), 512) << "512 cells still fit";
    EXPECT_EQ(path_[0].x, 5);
}

TEST_F(AutomapPathTest, VisitedCellsAreClearedBetweenSearches) {
    Explore(0, 0, 10, 10);
    ASSERT_GT(FindAutomapPath(5, 5, 9, 9, path_, kAutomapPathCapacity), 0);
    // 4 steps left and 4 down make 9 cells. The first search has already spread over this field,
    // so marks left from it would block or lengthen this one.
    EXPECT_EQ(FindAutomapPath(5, 5, 1, 1, path_, kAutomapPathCapacity), 9);
    EXPECT_EQ(FindAutomapPath(5, 5, 9, 9, path_, kAutomapPathCapacity), 9);
}

}  // namespace

namespace {

TEST_F(AutomapPathTest, TheSearchGoesAroundObjectsThatBarTheWayAndThroughOthers) {
    Explore(0, 0, 10, 10);
    struct Case {
        const char* name;
        uint8_t passable, removed;
        bool boat;
        int cells;  // from (5, 5) to (5, 7): 3 straight through (5, 6), 5 around it
    };
    const Case cases[] = {
        {"a blocking object", 0, 0, false, 5},
        {"a passable object", 1, 0, false, 3},
        {"a removed object", 0, 1, false, 3},
        {"the boat", 0, 0, true, 5},
    };
    for (const Case& c : cases) {
        // Both kinds of obstacle are cleared before each case, since an object left on (5, 6)
        // would hide whether the boat bars the way, and the reverse.
        gWorldObjects.fill(WorldObject{});
        gParty.boatMap = 0;
        if (c.boat) {
            gParty.boatMap = map_->id;
            gParty.boatX = 5;
            gParty.boatY = 6;
        } else {
            PlaceObject(map_, c.passable, c.removed);
        }
        EXPECT_EQ(FindAutomapPath(5, 5, 5, 7, path_, kAutomapPathCapacity), c.cells) << c.name;
    }
    // gParty is a global that outlives the test, so the boat is taken off the map again.
    gParty.boatMap = 0;
}

}  // namespace
