// HUD rules: orb alpha and glow, the day dial, the log button's rest count and the small map's tiles.
#include "exploration/hud_rules.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/game_types.h"
#include "core/game_state.h"
#include "world/doors_chests.h"
#include "world/teleports_objects.h"

namespace {

TEST(HudOrbs, AlphaIsOpaqueAboveEightAndFadesBelow) {
    struct Case {
        uint8_t duration, alpha;
    } cases[] = {{9, 255}, {200, 255}, {8, 228}, {1, 116}};
    for (const Case& c : cases) EXPECT_EQ(OrbAlpha(c.duration), c.alpha) << int(c.duration);
}

TEST(HudOrbs, OneGlowCounterStepsOncePerShownOrb) {
    EXPECT_EQ(AdvanceOrbGlow(0), 1);
    EXPECT_EQ(AdvanceOrbGlow(118), 119);
    EXPECT_EQ(AdvanceOrbGlow(119), 0);
    // Two orbs in one frame: two steps, and the second glow shows the later frame.
    int counter = 4;
    counter = AdvanceOrbGlow(counter);
    const int first = counter / 5;
    counter = AdvanceOrbGlow(counter);
    EXPECT_EQ(counter, 6);
    EXPECT_EQ(first, 1);
}

TEST(HudDial, FrameBySheetAndPhase) {
    struct Case {
        uint8_t phase;
        int32_t ticks;
        int gfx, frame;
    } cases[] = {
        {DAY_PHASE_DAY, 0, kGfxDialDay, 0},
        {DAY_PHASE_DAY, 35999, kGfxDialDay, 63},
        {DAY_PHASE_DUSK, 0, kGfxDialDay, 63},
        {DAY_PHASE_NIGHT, 0, kGfxDialNight, 0},
        {DAY_PHASE_DAWN, 0, kGfxDialNight, 63},
        {DAY_PHASE_DAWN, 7199, kGfxDialNight, 76},
        // The frame that reaches the end of a twilight, and a rest that runs past it: clamped to the sheet.
        {DAY_PHASE_DUSK, 7200, kGfxDialDay, 76},
        {DAY_PHASE_DAWN, 7219, kGfxDialNight, 76},
        // A negative count from a saved game.
        {DAY_PHASE_DAY, -5000, kGfxDialDay, 0},
    };
    for (const Case& c : cases) {
        const DialFrame d = GetDialFrame(c.phase, c.ticks);
        EXPECT_EQ(d.gfxId, c.gfx) << int(c.phase) << " " << c.ticks;
        EXPECT_EQ(d.frame, c.frame) << int(c.phase) << " " << c.ticks;
    }
}

TEST(HudLogButton, TooltipFromTheTwentiethStillFrameAndAMoveRestarts) {
    LogButtonRest rest{0, -1, -1};
    EXPECT_FALSE(StepLogButtonRest(&rest, true, 510, 30));  // arriving is a move
    for (int i = 1; i < 20; ++i) EXPECT_FALSE(StepLogButtonRest(&rest, true, 510, 30)) << i;
    EXPECT_TRUE(StepLogButtonRest(&rest, true, 510, 30));
    EXPECT_TRUE(StepLogButtonRest(&rest, true, 510, 30));
    EXPECT_EQ(rest.counter, 20);
    EXPECT_FALSE(StepLogButtonRest(&rest, true, 511, 30));
    EXPECT_EQ(rest.counter, 0);
    for (int i = 1; i < 20; ++i) StepLogButtonRest(&rest, true, 511, 30);
    EXPECT_TRUE(StepLogButtonRest(&rest, true, 511, 30));
    EXPECT_FALSE(StepLogButtonRest(&rest, false, 511, 30));
    EXPECT_EQ(rest.counter, 0);
}

TEST(HudLogButton, HoveredOnlyOnExplorationAndBattleInPointerModeWithTheLogClosed) {
    struct Case {
        uint8_t state;
        bool logOpen;
        uint8_t screen;
        bool live;
        int x, y;
        bool hovered;
    } cases[] = {
        {STATE_IN_GAME, false, SCREEN_EXPLORATION, true, 507, 21, true},
        {STATE_IN_GAME, false, SCREEN_BATTLE, true, 528, 42, true},
        {STATE_IN_GAME, false, SCREEN_EXPLORATION, true, 529, 30, false},
        {STATE_IN_GAME, false, SCREEN_EXPLORATION, true, 510, 43, false},
        {STATE_IN_GAME, false, SCREEN_CHEST, true, 510, 30, false},
        {STATE_IN_GAME, false, SCREEN_NPC, true, 510, 30, false},
        {STATE_IN_GAME, true, SCREEN_EXPLORATION, true, 510, 30, false},
        {STATE_IN_GAME, false, SCREEN_EXPLORATION, false, 510, 30, false},
        {STATE_CHARACTER_SHEET, false, SCREEN_EXPLORATION, true, 510, 30, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLogButtonHovered(c.state, c.logOpen, c.screen, c.live, c.x, c.y), c.hovered)
            << int(c.screen) << " " << c.x << "," << c.y;
    }
}

TEST(HudArrows, ShownOnEveryScreenButTheNpcScreen) {
    for (uint8_t s : {SCREEN_EXPLORATION, SCREEN_BATTLE, SCREEN_LOCKPICK, SCREEN_CHEST, SCREEN_AUTOMAP, SCREEN_INTRO,
                      SCREEN_DOCUMENT}) {
        EXPECT_TRUE(AreViewArrowsShown(s)) << int(s);
    }
    EXPECT_FALSE(AreViewArrowsShown(SCREEN_NPC));
}

// A 12 x 12 map with id 7; the tests mark cells explored and set walls, doors, objects and chests.
class Minimap : public ::testing::Test {
protected:
    std::unique_ptr<MapRecord> map = std::make_unique<MapRecord>();
    Party party{};

    void SetUp() override {
        ResetMapRecord(map.get());
        map->id = 7;
        map->indoor = 1;
        for (DoorRecord& d : gDoors) d = DoorRecord{};
        for (ChestRecord& c : gChests) c = ChestRecord{};
        for (WorldObject& o : gWorldObjects) o = WorldObject{};
        party.boatMap = 3;
        party.boatX = party.boatY = -1;
    }
    void TearDown() override {
        for (DoorRecord& d : gDoors) d = DoorRecord{};
        for (ChestRecord& c : gChests) c = ChestRecord{};
        for (WorldObject& o : gWorldObjects) o = WorldObject{};
    }
    MapCell* Cell(int x, int y) {
        map->explored[x][y] = 1;
        return WritableCellAt(map.get(), x, y);
    }
    MinimapTile Tile(int x, int y, int mapping) { return GetMinimapTile(map.get(), x, y, mapping, party); }
};

TEST_F(Minimap, FloorShowsOnlyOnExploredCells) {
    EXPECT_EQ(Tile(5, 5, 100).floor, -1);
    Cell(5, 5);
    EXPECT_EQ(Tile(5, 5, 0).floor, kTileIndoorFloor);
    map->indoor = 0;
    EXPECT_EQ(Tile(5, 5, 0).floor, kTileOutdoorFloor);
    Cell(5, 5)->water = 1;
    EXPECT_EQ(Tile(5, 5, 0).floor, kTileWater);
    EXPECT_EQ(Tile(-1, 5, 100).floor, -1);
    EXPECT_EQ(Tile(5, 299, 100).floor, -1);
    EXPECT_EQ(GetMinimapTile(nullptr, 5, 5, 100, party).floor, -1);
}

TEST_F(Minimap, WallsFromTenOnInTheOrderUpLeftRightDown) {
    MapCell* c = Cell(5, 5);
    c->walls = {1, 1, 1, 1};  // +y, +x, -y, -x
    const MinimapTile nine = Tile(5, 5, 9);
    for (int8_t e : nine.edges) EXPECT_EQ(e, -1);
    const MinimapTile ten = Tile(5, 5, 10);
    EXPECT_EQ(ten.edges[0], 8);   // up is side 0
    EXPECT_EQ(ten.edges[1], 9);   // left is side 3
    EXPECT_EQ(ten.edges[2], 10);  // right is side 1
    EXPECT_EQ(ten.edges[3], 11);  // down is side 2
    // Walls show only while the cell's small-map flag is set.
    c->mapWalls = 0;
    for (int8_t e : Tile(5, 5, 10).edges) EXPECT_EQ(e, -1);
}

TEST_F(Minimap, NeighbourWallsFacingTheCellCountWhenItsFlagIsOne) {
    Cell(5, 5);
    WritableCellAt(map.get(), 5, 6)->walls[2] = 3;  // the cell above, its -y side
    WritableCellAt(map.get(), 4, 5)->walls[1] = 3;  // the cell to the left, its +x side
    const MinimapTile t = Tile(5, 5, 10);
    EXPECT_EQ(t.edges[0], 8);
    EXPECT_EQ(t.edges[1], 9);
    EXPECT_EQ(t.edges[2], -1);
    WritableCellAt(map.get(), 5, 6)->mapWalls = 2;
    EXPECT_EQ(Tile(5, 5, 10).edges[0], -1);
}

TEST_F(Minimap, AnEdgeCellShowsWallsFromItsOwnSideCodesOnly) {
    Cell(0, 0)->walls = {0, 0, 2, 2};
    const MinimapTile t = Tile(0, 0, 100);
    EXPECT_EQ(t.edges[1], 9);
    EXPECT_EQ(t.edges[3], 11);
    EXPECT_EQ(t.edges[0], -1);
    EXPECT_EQ(t.edges[2], -1);
    Cell(298, 298);
    for (int8_t e : Tile(298, 298, 100).edges) EXPECT_EQ(e, -1);
}

TEST_F(Minimap, DoorsReplaceWallsFromTwentyWhenTheirIdNamesADoor) {
    Cell(5, 5)->walls[0] = 1;
    Cell(5, 5)->walls[1] = 1;
    map->doors[0] = DoorPlacement{12, 5, 5, 0};  // on this cell's up side
    map->doors[1] = DoorPlacement{13, 6, 5, 3};  // on the right neighbour's side facing this cell
    map->doors[2] = DoorPlacement{99, 5, 5, 2};  // no such door record
    gDoors[0].id = 12;
    gDoors[1].id = 13;
    EXPECT_EQ(Tile(5, 5, 19).edges[0], 8);  // a door is known, but shown only from 20
    const MinimapTile t = Tile(5, 5, 20);
    EXPECT_EQ(t.edges[0], 12);
    EXPECT_EQ(t.edges[2], 14);
    EXPECT_EQ(t.edges[3], -1);
    // The list ends at the first placement below 1.
    map->doors[0].doorId = 0;
    EXPECT_EQ(Tile(5, 5, 20).edges[0], 8);
    EXPECT_EQ(Tile(5, 5, 20).edges[2], 10);
}

TEST_F(Minimap, SymbolsObjectsBoatAndChestsByMapping) {
    Cell(2, 2)->mapSymbol = 30;
    gWorldObjects[0] = WorldObject{1, 7, 2, 2};
    EXPECT_EQ(Tile(2, 2, 29).symbol, -1);
    EXPECT_EQ(Tile(2, 2, 30).symbol, 30);
    EXPECT_EQ(Tile(2, 2, 50).symbol, 30);  // a cell symbol hides the objects

    Cell(3, 3);
    gWorldObjects[1] = WorldObject{2, 7, 3, 3};
    EXPECT_EQ(Tile(3, 3, 39).symbol, -1);
    EXPECT_EQ(Tile(3, 3, 40).symbol, kTileObject);
    gWorldObjects[1].reserved = 33;
    EXPECT_EQ(Tile(3, 3, 40).symbol, 33);
    gWorldObjects[1].removed = 1;
    EXPECT_EQ(Tile(3, 3, 40).symbol, -1);

    party.boatMap = 7;
    party.boatX = 3;
    party.boatY = 3;
    EXPECT_EQ(Tile(3, 3, 40).symbol, kTileBoat);

    gChests[4].id = 8;
    gChests[4].map = 7;
    gChests[4].x = 3;
    gChests[4].y = 3;
    EXPECT_FALSE(Tile(3, 3, 49).chest);
    EXPECT_TRUE(Tile(3, 3, 50).chest);
    gChests[4].map = 8;
    EXPECT_FALSE(Tile(3, 3, 50).chest);
}

TEST(MinimapParty, FrameByFacingAndTilePlaces) {
    EXPECT_EQ(PartyTileFrame(FACING_PLUS_Y), 16);
    EXPECT_EQ(PartyTileFrame(FACING_PLUS_X), 18);
    EXPECT_EQ(PartyTileFrame(FACING_MINUS_Y), 19);
    EXPECT_EQ(PartyTileFrame(FACING_MINUS_X), 17);
    int32_t x = 0, y = 0;
    MinimapTileCell(10, 20, 4, 3, &x, &y);  // the tile at (585, 32)
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    MinimapTileCell(10, 20, 0, 0, &x, &y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 23);  // +y up: the top row is north
    MinimapTileCell(10, 20, 8, 6, &x, &y);
    EXPECT_EQ(x, 14);
    EXPECT_EQ(y, 17);
}

}  // namespace
