/*
 * Covers the reset of the party's state to a new game, the step to the cell in front of the party,
 * and the choice of the current map. The first two work on local variables. The map tests change
 * gMaps and gWorld, so their fixture clears both afterwards, and a refused map must leave the
 * earlier choice in place.
 */
#include "world/world_state.h"

#include <gtest/gtest.h>

#include "map_fixture.h"
namespace {

TEST(WorldStateReset, GivesTheStartOfANewGameAndKeepsTheMap) {
    WorldState world;
    // Apart from currentMap, each field starts away from its expected value, so one that the reset
    // forgets is caught.
    world.reserved = -5;
    world.mapId = 14;
    world.currentMap = &gMaps[13];
    world.x = 200;
    world.y = -3;
    world.facing = 3;
    world.stepToggle = 1;
    world.dayPhase = DAY_PHASE_NIGHT;
    world.clockTicks = 999;
    world.inGameScreen = SCREEN_BATTLE;
    ResetWorldState(&world);
    EXPECT_EQ(world.reserved, 0);
    EXPECT_EQ(world.mapId, 1);
    // The pointer survives while mapId returns to 1, so the two can disagree after a reset: here
    // the pointer still names slot 13.
    EXPECT_EQ(world.currentMap, &gMaps[13]);
    EXPECT_EQ(world.x, 6);
    EXPECT_EQ(world.y, 2);
    EXPECT_EQ(world.facing, FACING_PLUS_Y);
    EXPECT_EQ(world.stepToggle, 0);
    EXPECT_EQ(world.dayPhase, DAY_PHASE_DAY);
    EXPECT_EQ(world.clockTicks, 0);
    EXPECT_EQ(world.inGameScreen, SCREEN_EXPLORATION);
}

TEST(CellAhead, FollowsTheFacingAndGivesNothingForOtherValues) {
    struct Case {
        uint8_t facing;
        int32_t x, y;
        uint8_t side;
    };
    // The side is that of the cell ahead which looks back at the party, (facing + 2) % 4: facing 3
    // steps from x 10 to x 9 and gives side 1.
    for (const Case& c : {Case{0, 10, 11, 2}, Case{1, 11, 10, 3}, Case{2, 10, 9, 0}, Case{3, 9, 10, 1}}) {
        int32_t x = -7, y = -7;
        ASSERT_TRUE(GetCellAhead(10, 10, c.facing, &x, &y)) << int(c.facing);
        EXPECT_EQ(x, c.x) << int(c.facing);
        EXPECT_EQ(y, c.y) << int(c.facing);
        EXPECT_EQ(GetSideFacingParty(c.facing), c.side);
    }
    for (uint8_t facing : {uint8_t{4}, uint8_t{255}}) {
        // A refused facing must leave both outputs as the caller set them.
        int32_t x = -7, y = -7;
        EXPECT_FALSE(GetCellAhead(10, 10, facing, &x, &y));
        EXPECT_EQ(x, -7);
        EXPECT_EQ(y, -7);
        EXPECT_LT(GetSideFacingParty(facing), 4);
    }
}

class CurrentMap : public ::testing::Test {
protected:
    void SetUp() override { ClearMapTable(); }
    void TearDown() override {
        ClearMapTable();
        // Without this, currentMap would carry a pointer into the cleared table to later tests.
        gWorld = WorldState{};
    }
};

TEST_F(CurrentMap, RefusesFreeSlotsAndMapsWithoutCells) {
    gMaps[0].id = 1;
    ResetMapRecord(&gMaps[0]);
    gMaps[1].id = 0;  // a free slot, even with cells
    ResetMapRecord(&gMaps[1]);
    gMaps[2].id = -4;
    ResetMapRecord(&gMaps[2]);
    gMaps[3].id = 5;  // never built: no cells
    gMaps[4].id = 6;
    ResetMapRecord(&gMaps[4]);

    ASSERT_TRUE(SetCurrentMapById(1));
    EXPECT_EQ(gWorld.currentMap, &gMaps[0]);
    struct Case {
        int32_t id;
        MapRecord* map;
    };
    // Cases with a record go through SetCurrentMap, the others through the lookup by id. Both
    // routes must refuse slot 3, reached by id 5 or directly.
    for (const Case& c : {Case{0, nullptr}, Case{-4, nullptr}, Case{5, nullptr}, Case{77, nullptr},
                          Case{0, &gMaps[1]}, Case{0, &gMaps[2]}, Case{0, &gMaps[3]}}) {
        if (c.map) {
            EXPECT_FALSE(SetCurrentMap(c.map)) << c.map - &gMaps[0];
        } else {
            EXPECT_FALSE(SetCurrentMapById(c.id)) << c.id;
        }
        EXPECT_EQ(gWorld.currentMap, &gMaps[0]);
    }
    EXPECT_FALSE(SetCurrentMap(nullptr));
    EXPECT_TRUE(SetCurrentMapById(6));
    EXPECT_EQ(gWorld.currentMap, &gMaps[4]);
}

}  // namespace
