// The pointer over map 1's view after a Quick Start: chest 3, the ladder, a hidden button, a floor item and
// the small map, each clicked with the real mouse.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "assets/archive_fixture.h"
#include "content/item_defs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "exploration/loot_container.h"
#include "exploration/party_movement.h"
#include "frontend/frontend_fixture.h"
#include "party/party.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "view/front_lookups.h"
#include "world/doors_chests.h"
#include "world/floor_items.h"
#include "world/map_record.h"
#include "world/running_event.h"
#include "world/secret_buttons.h"
#include "world/world_state.h"

using frontend_fixture::Tap;
using frontend_fixture::TapPad;

namespace {

// Frames run after a click or a placement, so that its effects have happened before anything is
// checked.
constexpr int kSettle = 20;
// Screen position of the view's top left corner. Chest rectangles, ladder areas and hidden button
// positions are relative to it and need it added.
constexpr int kViewX = 110, kViewY = 49;
constexpr int kTestItemId = 991;

// The hidden buttons' sheet: two frames of 12 x 10.
void WriteSecretButtonArchive() {
    std::vector<uint8_t> bytes;
    archive_fixture::AppendHeader(bytes);
    archive_fixture::AppendEntry(bytes, "secret1.png", frontend_fixture::FlatPng(24, 10, Color{200, 200, 40, 255}));
    // The result is ignored on purpose: the directory may already exist, and the write below needs
    // only that it is there.
    mkdir("data", 0755);
    archive_fixture::WriteWholeFile("data/env.zkd", bytes);
}

// The window is twice the virtual screen, so x 590 becomes 1181. The first move goes 5 virtual
// pixels too far, which makes the second a real movement even when the pointer already stood at
// the goal.
void MoveTo(int x, int y) {
    PushMouseMove(2 * x + 11, 2 * y + 11);
    RunFrames(1);
    PushMouseMove(2 * x + 1, 2 * y + 1);
    RunFrames(2);
}

// Press and release get frames of their own, so the game sees the button held before it is let go.
void ClickAt(int x, int y) {
    MoveTo(x, y);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(kSettle);
}

// The settings, archive and roster files must be on disk before the game starts and a Quick Start
// uses them. The opening event is closed as well, so every test begins in plain exploration.
class PointerOnMapOne : public testing::Test {
protected:
    void SetUp() override {
        frontend_fixture::WriteTutorialsDoneConfig();
        WriteSecretButtonArchive();
        ASSERT_TRUE(WriteSixCharacterRoster());
        ASSERT_TRUE(StartUpGameForTest());
        // An ASSERT inside a helper only leaves that helper, so this wrapper is needed to stop
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
        ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
    }
    // Placed by the checked move; the frames after it run the cell's triggers.
    void Place(int32_t x, int32_t y, int32_t facing) {
        ASSERT_TRUE(PlacePartyAt(1, x, y, facing));
        RunFrames(kSettle);
        // A running event or another open screen would take the clicks meant for the view.
        ASSERT_EQ(gRunningEvent, nullptr);
        ASSERT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    }
};

// The pointer sheet: four frames of 18 x 24, the plain pointer red, the hand green.
constexpr Color kPlain{220, 30, 30, 255};
constexpr Color kHand{30, 220, 30, 255};

// The pointer pictures must be written before the base SetUp starts the game. Flat colours let one
// screen pixel tell which pointer is drawn; the two unused frames are blue and match neither.
class PointerPictures : public PointerOnMapOne {
protected:
    void SetUp() override {
        frontend_fixture::WriteInterfaceArchive({{"cursors.png", frontend_fixture::SheetPng(4, 1, 18, 24, [](int n) {
                                                      return n == 0 ? kPlain : n == 1 ? kHand : Color{30, 30, 220, 255};
                                                  })}});
        PointerOnMapOne::SetUp();
    }
};

TEST_F(PointerPictures, TheHandShowsOverTargetsAndThePlainPointerElsewhere) {
    ASSERT_NO_FATAL_FAILURE(Place(1, 9, 0));
    ChestRecord* chest = FindChestById(3);
    ASSERT_NE(chest, nullptr);
    const int cx = kViewX + static_cast<int>(chest->hoverRect[0]) + 10;
    const int cy = kViewY + static_cast<int>(chest->hoverRect[1]) + 10;
    MoveTo(cx, cy);
    // Over the view the picture starts at the pointer itself, so a point 6 pixels further in lies
    // well inside the 18 x 24 frame.
    EXPECT_TRUE(SameColor(ScreenPixel(cx + 6, cy + 6), kHand, 8));
    MoveTo(kViewX + 20, kViewY + 20);
    EXPECT_TRUE(SameColor(ScreenPixel(kViewX + 26, kViewY + 26), kPlain, 8));
    // Over the small map the hand stands 4 to the left and 2 up.
    MoveTo(590, 35);
    // At (590, 35) the shifted hand covers x 586 to 603. Without the shift it would cover 590 to
    // 607, and both checks would turn out the other way.
    EXPECT_TRUE(SameColor(ScreenPixel(588, 40), kHand, 8));
    EXPECT_FALSE(SameColor(ScreenPixel(605, 40), kHand, 8));
}

TEST_F(PointerPictures, ThePauseBackdropHoldsNoPointer) {
    // The pointer stands in the view when the game is paused, so a backdrop that had caught it
    // would still show red here after it moves away.
    MoveTo(kViewX + 20, kViewY + 20);
    ASSERT_TRUE(SameColor(ScreenPixel(kViewX + 26, kViewY + 26), kPlain, 8));
    Tap(KEY_ESCAPE);
    RunFrames(kSettle);
    ASSERT_TRUE(gPauseFlag);
    MoveTo(kViewX + 200, kViewY + 200);
    EXPECT_FALSE(SameColor(ScreenPixel(kViewX + 26, kViewY + 26), kPlain, 8));
    EXPECT_TRUE(SameColor(ScreenPixel(kViewX + 206, kViewY + 206), kPlain, 8));
    Tap(KEY_ESCAPE);
    RunFrames(kSettle);
}

TEST_F(PointerOnMapOne, ChestThreeOpensOnAClickInItsRectangle) {
    ASSERT_NO_FATAL_FAILURE(Place(1, 9, 0));
    ChestRecord* chest = FindChestById(3);
    ASSERT_NE(chest, nullptr);
    const int x = kViewX + static_cast<int>(chest->hoverRect[0] + chest->hoverRect[2] / 2);
    const int y = kViewY + static_cast<int>(chest->hoverRect[1] + chest->hoverRect[3] / 2);
    MoveTo(x, y);
    EXPECT_TRUE(gExploration.pointerOnTarget);
    EXPECT_EQ(gExploration.hoveredChest, chest);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);  // hovering alone opens nothing
    ClickAt(x, y);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_CHEST);
    EXPECT_EQ(gOpenContainer, chest);
    const UiButton* close = gGameButtons.chestClose;
    ASSERT_NE(close, nullptr);
    // The button's position is already in screen coordinates, so the view's corner is not added.
    ClickAt(close->x + close->width / 2, close->y + close->height / 2);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
}

TEST_F(PointerOnMapOne, TheLadderTakesThePartyDown) {
    ASSERT_NO_FATAL_FAILURE(Place(19, 8, 3));
    const WorldObject* ladder = FindObjectAtCell(19, 8, 1);
    ASSERT_NE(ladder, nullptr);
    ASSERT_EQ(ladder->hasDestination, 1);
    // Read before the click, so the checks do not depend on the ladder's record once the party has
    // changed maps.
    const int32_t map = ladder->destMap, x = ladder->destX, y = ladder->destY;
    ClickAt(kViewX + ladder->clickArea[0] + ladder->clickArea[2] / 2,
            kViewY + ladder->clickArea[1] + ladder->clickArea[3] / 2);
    EXPECT_EQ(CurrentMapId(), map);
    EXPECT_EQ(gWorld.x, x);
    EXPECT_EQ(gWorld.y, y);
}

TEST_F(PointerOnMapOne, AHiddenButtonIsPressedAndOpensItsWall) {
    ASSERT_NO_FATAL_FAILURE(Place(11, 12, 0));
    SecretButton* button = FindSecretButtonById(1);
    ASSERT_NE(button, nullptr);
    // Side 2 of (11, 13) is the wall the party at (11, 12) looks at. It must be there first, or
    // its absence at the end would prove nothing.
    ASSERT_GT(CellAt(gWorld.currentMap, 11, 13)->walls[2], 0);
    MoveTo(kViewX + button->screenX + 5, kViewY + button->screenY + 5);
    // The button can be clicked, but the pointer gives no hint of it.
    EXPECT_FALSE(gExploration.pointerOnTarget);
    ClickAt(kViewX + button->screenX + 5, kViewY + button->screenY + 5);
    EXPECT_EQ(button->pressed, 1);
    // The wall takes time to open after the press, more than the frames ClickAt runs.
    RunFrames(120);
    EXPECT_EQ(CellAt(gWorld.currentMap, 11, 13)->walls[2], 0);
}

TEST_F(PointerOnMapOne, AFloorItemIsPickedUpFromTheStrip) {
    int free = 0;
    while (free < kItemTableSize && gItemTable[free]) ++free;
    ASSERT_LT(free, kItemTableSize);
    ItemBasics basics;
    basics.id = kTestItemId;
    basics.name = "Floor Thing";
    gItemTable[free] = NewIngredientDef(basics);
    // An empty backpack makes slot 0 the place where the item arrives.
    for (ItemSlot& slot : gParty.backpack) slot = ItemSlot{};
    // The item has to lie in the cell before the party is placed there, so that the strip shows
    // it.
    ASSERT_TRUE(AddFloorItem(kTestItemId, 1, 1, 9, 1, 1, 0));
    ASSERT_NO_FATAL_FAILURE(Place(1, 9, 0));
    // Entry 0 of the strip: x 484 .. 504, y 286 .. 310.
    ClickAt(494, 298);
    EXPECT_EQ(gParty.backpack[0].item, FindItemDefById(kTestItemId));
    // -1 marks an empty entry in the strip.
    EXPECT_EQ(gExploration.floorItems[0], -1);
}

TEST_F(PointerOnMapOne, TheSmallMapOpensTheAutomapAndEscapeReturns) {
    ClickAt(590, 35);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_AUTOMAP);
    Tap(KEY_ESCAPE);
    RunFrames(kSettle);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    // The Escape that closes the automap must not open the pause menu as well.
    EXPECT_FALSE(gPauseFlag);
}

TEST_F(PointerOnMapOne, WithThePadAndNoVirtualPointerNothingIsSearched) {
    ASSERT_NO_FATAL_FAILURE(Place(1, 9, 0));
    ChestRecord* chest = FindChestById(3);
    ASSERT_NE(chest, nullptr);
    MoveTo(kViewX + static_cast<int>(chest->hoverRect[0]) + 4, kViewY + static_cast<int>(chest->hoverRect[1]) + 4);
    // The chest is found with the mouse first, so the null below means that the hover was dropped.
    ASSERT_EQ(gExploration.hoveredChest, chest);
    ASSERT_TRUE(AttachRestingPad());
    // A press on the pad makes it the current device; attaching it is not relied on for that.
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    RunFrames(2);
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
    ASSERT_FALSE(gInput.cursor.active);
    RunFrames(kSettle);
    EXPECT_EQ(gExploration.hoveredChest, nullptr);
    EXPECT_FALSE(gExploration.pointerOnTarget);
    DetachVirtualPad();
}

}  // namespace
