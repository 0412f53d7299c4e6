// The front of the party in the 2D view: door, secret buttons, own cell, boat overlay, overlays, weather.
#include "view/view2d_front.h"

#include <gtest/gtest.h>

#include <vector>

#include "view/front_lookups.h"
#include "view/view2d_objects.h"
#include "view_world_fixture.h"

namespace {

using view_fixture::ClearViewWorld;
using view_fixture::FakeSprite;
using view_fixture::MakeCurrentMap;

// Returns the texture ids in the order the draws were listed, so comparing with an expected vector
// checks the drawing order as well as the choice of pictures.
std::vector<unsigned int> Ids() {
    std::vector<unsigned int> out;
    for (int32_t i = 0; i < gViewDraws.count; ++i) out.push_back(gViewDraws.draws[i].sprite->texture.id);
    return out;
}

// Door pictures 11..15 at frames 0, 16, 32, 47, 63 (length 68), as door kind 1.
class DoorKindOne : public ::testing::Test {
protected:
    // The animation player and the door kind hold pointers into this array, so it belongs to the
    // fixture and outlives each test body.
    std::array<SpriteImage, 5> pictures{};
    SpriteAnimPlayer player{};
    DoorKind kind;
    void SetUp() override {
        ClearViewWorld();
        InitSpriteAnimPlayer(&player);
        const int32_t starts[5] = {0, 16, 32, 47, 63};
        for (int i = 0; i < 5; ++i) {
            pictures[i] = FakeSprite(11 + i);
            // Each frame is added with its start counter, in ascending order; a frame then shows
            // until the next start is reached.
            AddSpriteAnimFrame(&player, &pictures[i], starts[i], -1, 1.0f, 0.0f);
        }
        // The length is set separately from the frames. The last frame starts at 63, so it covers
        // the counters 63 to 67.
        player.length = 68;
        kind.id = 1;
        kind.pictures = pictures.data();
        kind.openingAnimation = &player;
    }
    void TearDown() override { ClearViewWorld(); }
};

// The picture comes from the counter alone. No player is started here, so the lookup must not
// depend on a running animation.
TEST_F(DoorKindOne, FramePictureFollowsTheCounter) {
    struct Case {
        int32_t counter;
        unsigned int id;
    };
    // The values sit on both sides of the frame starts: 15 still shows picture 11 while 16 shows
    // 12, and 46 shows 13 while 47 shows 14. Counters outside the animation clamp, -1 to the first
    // picture and 100 to the last.
    const Case cases[] = {{-1, 11}, {0, 11}, {15, 11}, {16, 12}, {46, 13}, {47, 14}, {62, 14}, {63, 15}, {100, 15}};
    for (const Case& c : cases) EXPECT_EQ(GetDoorFrameSprite(&kind, c.counter)->texture.id, c.id) << c.counter;
    EXPECT_EQ(GetDoorAnimLength(&kind), 68);
    EXPECT_EQ(GetDoorAnimLength(nullptr), 0);
    EXPECT_EQ(GetDoorFrameSprite(nullptr, 20), nullptr);
    // Without an animation the counter no longer matters: 50 would select picture 14, but the kind
    // falls back to its first picture and reports length 0.
    kind.openingAnimation = nullptr;
    EXPECT_EQ(GetDoorAnimLength(&kind), 0);
    EXPECT_EQ(GetDoorFrameSprite(&kind, 50)->texture.id, 11u);
}

TEST_F(DoorKindOne, OnlyTheDoorOnTheWallInFrontIsDrawn) {
    // The table gets a copy of the kind, whose pointers still lead to the fixture's pictures and
    // player.
    gDoorKinds[0] = kind;
    MapRecord* map = MakeCurrentMap(1, 10, 10, 0);
    // The door record is found through the id 4 in the map's placement, and its kind number 1 then
    // leads to the kind copied above.
    gDoors[0].id = 4;
    gDoors[0].kind = 1;
    int32_t cx = 0, cy = 0;
    uint8_t side = 0;
    // Gives the cell one step ahead and the side of it that is turned to the party. The cases are
    // built from this result, so they don't repeat the direction rules.
    ASSERT_TRUE(GetFrontCell(10, 10, 0, &cx, &cy, &side));
    struct Case {
        const char* name;
        int32_t x, y;
        uint8_t side;
        uint8_t opening;
        int32_t counter;
        std::vector<unsigned int> ids;
    };
    // A closed door ignores its counter, so 46 still shows picture 11, while an opening one shows
    // 13 for the same value. The last two cases move the placement to a neighbouring side and one
    // cell further: from 10 and a front coordinate of 11, 2 * 11 - 10 gives 12.
    const Case cases[] = {
        {"closed", cx, cy, side, 0, 46, {11}},
        {"opening at 46", cx, cy, side, 1, 46, {13}},
        {"opening at 47", cx, cy, side, 1, 47, {14}},
        {"opening at 100", cx, cy, side, 1, 100, {15}},
        {"opening at -1", cx, cy, side, 1, -1, {11}},
        {"a side wall of the cell ahead", cx, cy, static_cast<uint8_t>((side + 1) % 4), 0, 0, {}},
        {"two cells ahead", 2 * cx - 10, 2 * cy - 10, side, 0, 0, {}},
    };
    for (const Case& c : cases) {
        map->doors[0] = DoorPlacement{4, c.x, c.y, c.side};
        gDoors[0].opening = c.opening;
        gDoors[0].frame = c.counter;
        // Planning appends to the list, so it must be emptied before each case or the ids of
        // earlier cases would remain in the comparison.
        ClearViewDraws();
        PlanPartyFront(map, kNoPointer, kNoPointer);
        EXPECT_EQ(Ids(), c.ids) << c.name;
    }
    // A kind that no set has draws nothing.
    map->doors[0] = DoorPlacement{4, cx, cy, side};
    // The placement is valid again at this point, so the unknown kind is the one reason left for
    // an empty list.
    gDoors[0].kind = 3;
    ClearViewDraws();
    PlanPartyFront(map, kNoPointer, kNoPointer);
    EXPECT_EQ(gViewDraws.count, 0);
}

// Map 1's first button: on side 2 of (11, 13), drawn at (168, 87) from the view origin; a two-frame
// sheet of 24 x 24 frames.
class FrontSecretButtons : public ::testing::Test {
protected:
    // The texture is 48 pixels wide and 24 high, which gives two frames side by side.
    SpriteImage sheet{SPRITE_SHEET, 24, 24, Texture2D{70, 48, 24, 1, 7}};
    MapRecord* map = nullptr;
    void SetUp() override {
        ClearViewWorld();
        map = MakeCurrentMap(1, 11, 12, 0);
        // A button is drawn only while its target cell has a wall. The target here is the button's
        // own cell, so the walls are set before any planning.
        WritableCellAt(map, 11, 13)->walls = {1, 1, 1, 1};
        AddButton(0, 1);
    }
    void TearDown() override { ClearViewWorld(); }
    // Each slot gets the same wall, target, picture and position, and only the id differs. Buttons
    // added this way overlap exactly, which the test of the later button relies on.
    void AddButton(int slot, int32_t id) {
        SecretButton& b = gSecretButtons[slot];
        InitSecretButton(&b, id, 1, 11, 13, 2, 1, -1, 1, 11, 13, &sheet, 0);
        b.screenX = 168;
        b.screenY = 87;
    }
    // Without arguments there is no pointer, so tests that only look at draws can't hover a button
    // by accident.
    void Plan(int32_t px = kNoPointer, int32_t py = kNoPointer) {
        ClearViewDraws();
        PlanPartyFront(map, px, py);
    }
};

TEST_F(FrontSecretButtons, DrawnOnTheWallAheadWhileTheTargetHasWalls) {
    int32_t cx = 0, cy = 0;
    uint8_t side = 0;
    ASSERT_TRUE(GetFrontCell(11, 12, 0, &cx, &cy, &side));
    ASSERT_EQ(cx, 11);
    ASSERT_EQ(cy, 13);
    ASSERT_EQ(side, 2);
    Plan();
    ASSERT_EQ(gViewDraws.count, 1);
    // The button's position is relative to the view, whose origin is (110, 49), so it lands at
    // (278, 136) on the screen.
    EXPECT_EQ(gViewDraws.draws[0].x, 110 + 168);
    EXPECT_EQ(gViewDraws.draws[0].y, 49 + 87);
    EXPECT_EQ(gViewDraws.draws[0].frame, 0);
    // The pressed flag selects the second frame of the sheet; the position stays the same.
    gSecretButtons[0].pressed = 1;
    Plan();
    EXPECT_EQ(gViewDraws.draws[0].frame, 1);

    WritableCellAt(map, 11, 13)->walls = {0, 0, 0, 0};
    Plan();
    EXPECT_EQ(gViewDraws.count, 0);
    // One wall on any side of the target is enough. Side 3 is not the side the button hangs on,
    // and its code 5 needs no wall set for this check.
    WritableCellAt(map, 11, 13)->walls[3] = 5;
    Plan();
    EXPECT_EQ(gViewDraws.count, 1);

    gSecretButtons[0].targetMap = 42;  // no map has it
    Plan();
    EXPECT_EQ(gViewDraws.count, 0);
    gSecretButtons[0].targetMap = 1;
    // Facing is part of the match: after turning, the party looks at another cell, and the button
    // disappears although its own record is unchanged.
    gWorld.facing = 1;  // another wall
    Plan();
    EXPECT_EQ(gViewDraws.count, 0);
}

TEST_F(FrontSecretButtons, HoverCases) {
    const int32_t bx = 110 + 168, by = 49 + 87;
    struct Case {
        const char* name;
        int32_t px, py;
        uint8_t pressed;
        bool active;
        bool hovered;
    };
    // The hit area includes the far edges. With the left edge at 278 and a width of 24, x from 278
    // to 302 hits and 303 misses. A pressed button or the active one is not hovered even with the
    // pointer inside.
    const Case cases[] = {
        {"top-left corner", bx, by, 0, false, true},
        {"right edge", bx + 24, by + 5, 0, false, true},
        {"bottom edge", bx + 5, by + 24, 0, false, true},
        {"bottom-right corner", bx + 24, by + 24, 0, false, true},
        {"past the right edge", bx + 25, by, 0, false, false},
        {"above", bx, by - 1, 0, false, false},
        {"left of it", bx - 1, by, 0, false, false},
        {"pressed", bx + 3, by + 3, 1, false, false},
        {"the active button", bx + 3, by + 3, 0, true, false},
        {"no pointer", kNoPointer, kNoPointer, 0, false, false},
    };
    for (const Case& c : cases) {
        gSecretButtons[0].pressed = c.pressed;
        gActiveSecretButton = c.active ? &gSecretButtons[0] : nullptr;
        // Starting from a pointer to an unrelated slot shows that planning resets the result,
        // instead of only setting it on a hit.
        gHoveredSecretButton = &gSecretButtons[5];  // stale
        Plan(c.px, c.py);
        EXPECT_EQ(gHoveredSecretButton, c.hovered ? &gSecretButtons[0] : nullptr) << c.name;
    }
}

TEST_F(FrontSecretButtons, LaterButtonWinsAndScansStopAtTheEnd) {
    AddButton(1, 2);
    // The point (300, 150) lies inside both buttons, which cover x 278 to 302 and y 136 to 160.
    // Both are drawn, and the later slot overwrites the hover set by the earlier one.
    Plan(300, 150);
    EXPECT_EQ(gHoveredSecretButton, &gSecretButtons[1]);
    EXPECT_EQ(gViewDraws.count, 2);
    // A button without a picture is neither drawn nor hovered.
    gSecretButtons[1].picture = nullptr;
    Plan(300, 150);
    EXPECT_EQ(gHoveredSecretButton, &gSecretButtons[0]);
    EXPECT_EQ(gViewDraws.count, 1);
    // Id -1 ends the table.
    gSecretButtons[1] = SecretButton{};
    // Slot 2 holds a valid button under the pointer, but the ended slot 1 comes first, so the scan
    // does not reach it and slot 0 stays hovered.
    AddButton(2, 3);
    Plan(300, 150);
    EXPECT_EQ(gHoveredSecretButton, &gSecretButtons[0]);
    // The whole table in use: the scan stops at its end.
    for (int i = 0; i < kSecretButtonSlots; ++i) {
        AddButton(i, i + 1);
        // Moving the buttons to another map keeps them from matching, so the scan must pass every
        // slot, with no id of -1 to stop it.
        gSecretButtons[i].map = 2;
    }
    Plan(300, 150);
    EXPECT_EQ(gHoveredSecretButton, nullptr);
    EXPECT_EQ(gViewDraws.count, 0);
}

TEST_F(FrontSecretButtons, EveryViewCallClearsTheHoveredButton) {
    Plan(300, 150);
    ASSERT_EQ(gHoveredSecretButton, &gSecretButtons[0]);
    // Facings run from 0 to 3. The call refuses 4 and plans no view, yet it must still clear the
    // hover, or a click could act on a button from an earlier frame.
    gWorld.facing = 4;
    EXPECT_FALSE(PlanDungeonView2D(300, 150));
    EXPECT_EQ(gHoveredSecretButton, nullptr);
    gWorld.facing = 0;
    EXPECT_TRUE(PlanDungeonView2D(300, 150));
    EXPECT_EQ(gHoveredSecretButton, &gSecretButtons[0]);
    EXPECT_TRUE(PlanDungeonView2D(0, 0));
    EXPECT_EQ(gHoveredSecretButton, nullptr);
}

class OwnCell : public ::testing::Test {
protected:
    SpriteImage chest = FakeSprite(31), object = FakeSprite(32), boat = FakeSprite(33);
    SpriteImage weather = FakeSprite(40), overlay = FakeSprite(41);
    SpriteAnimPlayer weatherPlayer{}, overlayPlayer{};
    // The -1 stands for any x, so this overlay matches the whole row y 12 when the party faces 0.
    // The last two numbers are its offset from the view origin.
    CellOverlayAnimation row12{&overlayPlayer, -1, 12, 0, 5, 6};
    MapRecord* map = nullptr;
    void SetUp() override {
        ClearViewWorld();
        map = MakeCurrentMap(1, 10, 12, 0);
        gChestGfxSets[0].id = 3;
        // The chests, objects and party in these tests all have facing 0, so only the back
        // pictures are needed.
        gChestGfxSets[0].pictures[CHEST_CLOSED_BACK][0] = &chest;
        gFloorObjectGfxSets[0].kind = 1;
        gFloorObjectGfxSets[0].back[0] = &object;
        gFloorObjectGfxSets[1].kind = 2;
        gFloorObjectGfxSets[1].back[0] = &boat;
        InitSpriteAnimPlayer(&weatherPlayer);
        AddSpriteAnimFrame(&weatherPlayer, &weather, 0, -1, 1.0f, 0.0f);
        // One looping frame with a long length keeps the same picture up however often a test
        // plans the view.
        weatherPlayer.length = 100;
        weatherPlayer.loop = 1;
        InitSpriteAnimPlayer(&overlayPlayer);
        AddSpriteAnimFrame(&overlayPlayer, &overlay, 0, -1, 1.0f, 0.0f);
        overlayPlayer.length = 1000;
        overlayPlayer.loop = 1;
    }
    void TearDown() override { ClearViewWorld(); }
    void Plan() {
        ClearViewDraws();
        PlanPartyFront(map, kNoPointer, kNoPointer);
    }
};

TEST_F(OwnCell, ChestObjectOrBoatThenOverlaysThenWeather) {
    InitChestRecord(&gChests[0], 1, 1, 10, 12, 0, 0, 0, 0, 0, {}, {}, 3u);
    InitWorldObject(&gWorldObjects[0], 3, 1, 10, 12, 0, 0);
    gWorldObjects[0].kind = 1;
    map->weatherAnimation = &weatherPlayer;
    map->overlays[0] = &row12;
    // The view never starts overlay players, so the test has to do it, while the weather player is
    // left stopped.
    StartSpriteAnimPlayer(&overlayPlayer, nullptr);
    Plan();
    EXPECT_EQ(Ids(), (std::vector<unsigned int>{31, 32, 41, 40}));
    // The offset (5, 6) added to the origin (110, 49) gives (115, 55).
    EXPECT_EQ(gViewDraws.draws[2].x, 115);
    EXPECT_EQ(gViewDraws.draws[2].y, 55);

    // The boat is put on the party's cell while the world object is still there. The boat takes
    // the object's place in the list, and the chest below stays.
    gBoatObject.id = 5;
    gBoatObject.kind = 2;
    gParty.boatMap = 1;
    gParty.boatX = 10;
    gParty.boatY = 12;
    map->overlays[0] = nullptr;
    map->weatherAnimation = nullptr;
    Plan();
    EXPECT_EQ(Ids(), (std::vector<unsigned int>{31, 33}));
    // The boat-overlay picture is not loaded yet: nothing on top, whatever the flag.
    gParty.inBoat = 1;
    Plan();
    EXPECT_EQ(Ids(), (std::vector<unsigned int>{31, 33}));
}

TEST_F(OwnCell, OverlaysMatchTheirCellAndFacingAndAreNeverStarted) {
    map->overlays[0] = &row12;
    Plan();
    EXPECT_EQ(gViewDraws.count, 0);  // stopped: updated, not started, not drawn
    EXPECT_EQ(overlayPlayer.running, 0);

    StartSpriteAnimPlayer(&overlayPlayer, nullptr);
    struct Case {
        int32_t x, y;
        uint8_t facing;
        bool drawn;
    };
    // The x values 200 and 0 match through the overlay's -1; a different y or facing does not.
    const Case cases[] = {{10, 12, 0, true}, {200, 12, 0, true}, {0, 12, 0, true},
                          {10, 13, 0, false}, {10, 12, 1, false}, {10, 12, 3, false}};
    for (const Case& c : cases) {
        gWorld.x = c.x;
        gWorld.y = c.y;
        gWorld.facing = c.facing;
        const int32_t before = overlayPlayer.counter;
        Plan();
        EXPECT_EQ(gViewDraws.count, c.drawn ? 1 : 0) << c.x << "," << c.y << " f" << int(c.facing);
        // A matching overlay advances by being planned, so its counter tells whether it was
        // updated, independent of the draw count.
        EXPECT_EQ(overlayPlayer.counter != before, c.drawn) << "frozen unless matched";
    }
    // The list ends at the first null.
    gWorld.x = 10;
    gWorld.facing = 0;
    // The overlay itself would match here, but the null in entry 0 hides everything behind it.
    map->overlays[0] = nullptr;
    map->overlays[1] = &row12;
    Plan();
    EXPECT_EQ(gViewDraws.count, 0);
}

TEST_F(OwnCell, WeatherStartsItselfAndPlaysLast) {
    map->weatherAnimation = &weatherPlayer;
    // Nothing in the test starts the player. One planning call must both start it and draw its
    // first frame.
    Plan();
    EXPECT_EQ(Ids(), std::vector<unsigned int>{40});
    EXPECT_EQ(weatherPlayer.running, 1);
}

}  // namespace
