// Chest 3 on map 1 after a Quick Start: the chest screen by mouse, keys and pad, its window's place, and the
// held item in exploration (the right-button panel, a hand-icon click and a pickup from the pointer).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "content/item_defs.h"
#include "core/frame_dispatch.h"
#include "core/game_state.h"
#include "core/input.h"
#include "exploration/chest_screen.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "exploration/loot_container.h"
#include "exploration/party_movement.h"
#include "frontend/frontend_fixture.h"
#include "party/party.h"
#include "party/party_portraits.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "ui/status_toast.h"
#include "world/doors_chests.h"
#include "world/floor_items.h"
#include "world/world_state.h"

using frontend_fixture::Tap;
using frontend_fixture::TapPad;

namespace {

// Frames run after an input so that the game has dealt with it before the next input or check.
constexpr int kSettle = 20;
// A flat colour well apart from the grey of the view image, so that single pixels tell window from
// background.
constexpr Color kWindowColour{0, 90, 200, 255};
// Smaller than the nominal 260 x 268, so the window test passes only if the real image size is
// used for centring.
constexpr int kWindowWidth = 200, kWindowHeight = 240;

// Puts a small GUI archive on disk with just the view and the chest window. It has to exist before
// the game starts, which is why SetUp calls it first.
void WriteChestWindow() {
    std::vector<uint8_t> bytes;
    archive_fixture::AppendHeader(bytes);
    archive_fixture::AppendEntry(bytes, "viewport-view.png", frontend_fixture::FlatPng(64, 36, Color{90, 90, 90, 255}));
    archive_fixture::AppendEntry(bytes, "gfx-chestcnt.png", frontend_fixture::FlatPng(kWindowWidth, kWindowHeight, kWindowColour));
    mkdir("data", 0755);
    archive_fixture::WriteWholeFile("data/gui.zkd", bytes);
}

// Takes interface coordinates, which are half the pushed mouse coordinates; the extra 1 keeps the
// point inside the doubled pixel. For x = 100 the pointer goes to 211 and then 201, so there is
// real movement even if it already rested on the target. The button stays down for two frames so
// that the press is seen before the release.
void ClickAt(int x, int y, int button = MOUSE_BUTTON_LEFT) {
    PushMouseMove(2 * x + 11, 2 * y + 11);
    RunFrames(1);
    PushMouseMove(2 * x + 1, 2 * y + 1);
    RunFrames(2);
    PushMouseButton(button, true);
    RunFrames(2);
    PushMouseButton(button, false);
    RunFrames(kSettle);
}

// Every item of chest 3 gets a definition of its own, so the test needs no item file.
void DefineChestItems() {
    const ChestRecord* chest = FindChestById(3);
    ASSERT_NE(chest, nullptr);
    for (int k = 0; k < kChestScreenCells; ++k) {
        const int32_t id = chest->itemIds[k];
        // Skips empty cells and ids that already have a definition, including one added by an
        // earlier pass when the chest holds the same id twice.
        if (id < 1 || FindItemDefById(id)) continue;
        int free = 0;
        while (free < kItemTableSize && gItemTable[free]) ++free;
        // A failed ASSERT leaves just this helper, so SetUp wraps the call in
        // ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_LT(free, kItemTableSize);
        ItemBasics basics;
        basics.id = id;
        basics.name = "Chest Thing";
        basics.stackable = true;
        gItemTable[free] = NewIngredientDef(basics);
    }
}

class ChestThree : public testing::Test {
protected:
    // Files come first because start-up reads them, and the items are defined before the chest is
    // used. The party is then placed where Space opens chest 3.
    void SetUp() override {
        frontend_fixture::WriteDefaultConfig();
        if (withWindow) WriteChestWindow();
        ASSERT_TRUE(WriteSixCharacterRoster());
        ASSERT_TRUE(StartUpGameForTest());
        ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
        ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
        ASSERT_NO_FATAL_FAILURE(DefineChestItems());
        ASSERT_TRUE(PlacePartyAt(1, 1, 9, 0));
        RunFrames(kSettle);
        chest = FindChestById(3);
        ASSERT_NE(chest, nullptr);
        // Remembered now because the tests empty the cell and compare against what was there.
        firstItem = chest->itemIds[0];
        // With an empty backpack the first item taken is sure to land in slot 0, which the tests
        // rely on.
        for (ItemSlot& slot : gParty.backpack) slot = ItemSlot{};
    }
    // Opens the chest with the keyboard even in the pad test. The ASSERTs stop this helper, not
    // the calling test.
    void Open() {
        Tap(KEY_SPACE);
        RunFrames(kSettle);
        ASSERT_EQ(gWorld.inGameScreen, SCREEN_CHEST);
        ASSERT_EQ(gOpenContainer, chest);
    }
    ChestRecord* chest = nullptr;
    int32_t firstItem = 0;
    bool withWindow = false;
};

class ChestThreeWindow : public ChestThree {
protected:
    void SetUp() override {
        // The base SetUp reads this flag, so it must be set before that call.
        withWindow = true;
        ChestThree::SetUp();
    }
};

TEST_F(ChestThree, MouseTakesAnItemAndTheGoldThenTheCloseButtonLeaves) {
    Open();
    EXPECT_EQ(chest->gold, 20);
    EXPECT_EQ(chest->itemIds[0], firstItem);  // the Space that opened took nothing
    // This fixture writes no window image, so the nominal size applies: 320 - 130 = 190 across and
    // 179 - 134 = 45 down.
    const ChestWindowPlace w = CurrentChestWindow();
    EXPECT_EQ(w.a, 110 + 210 - 130);  // the nominal 260 x 268
    EXPECT_EQ(w.e, 49 + 130 - 134);
    // The first chest cell starts 116 right and 40 down from the window's corner; the extra 10
    // puts the click well inside it.
    ClickAt(w.a + 116 + 10, w.e + 40 + 10);
    EXPECT_EQ(chest->itemIds[0], 0);
    EXPECT_EQ(gParty.backpack[0].item, FindItemDefById(firstItem));
    const int32_t gold = gParty.gold;
    ClickAt(w.a + 210, w.e + 80);
    EXPECT_EQ(gParty.gold, gold + 20);
    EXPECT_EQ(chest->gold, 0);
    // The backpack item goes back into the free cell 0.
    ClickAt(w.a + 18 + 10, w.e + 119 + 10);
    EXPECT_EQ(chest->itemIds[0], firstItem);
    EXPECT_EQ(gParty.backpack[0].item, nullptr);
    // The close button is read from the live button set and clicked at its centre, so the click
    // follows its real place and size.
    const UiButton* close = gGameButtons.chestClose;
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->x, w.a + 235);
    ClickAt(close->x + close->width / 2, close->y + close->height / 2);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(gOpenContainer, nullptr);
}

TEST_F(ChestThree, KeysTakeWithSpaceMoveTheCursorAndEscapeLeaves) {
    Open();
    RunFrames(kSettle);
    Tap(KEY_SPACE);
    RunFrames(kSettle);
    EXPECT_EQ(chest->itemIds[0], 0);
    EXPECT_EQ(gParty.backpack[0].item, FindItemDefById(firstItem));
    Tap(KEY_RIGHT);
    EXPECT_EQ(gChestScreen.chestCursor, 1);
    RunFrames(kSettle);
    Tap(KEY_DOWN);
    // The chest grid has four columns, so down from cell 1 leads to cell 5.
    EXPECT_EQ(gChestScreen.chestCursor, 5);
    RunFrames(kSettle);
    Tap(KEY_DOWN);
    // Down from the bottom row enters the backpack: chest column 1 lies above backpack column 4.
    // The chest cursor becomes -1, since one grid at a time holds the cursor.
    EXPECT_EQ(gChestScreen.chestCursor, -1);
    EXPECT_EQ(gChestScreen.backpackCursor, 4);
    Tap(KEY_ESCAPE);
    RunFrames(kSettle);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    // Escape closes the chest and must not open the pause menu with the same press.
    EXPECT_FALSE(gPauseFlag);
    Open();
    EXPECT_EQ(chest->itemIds[0], 0);  // the world chest kept its change
    Tap(KEY_ESCAPE);
    RunFrames(kSettle);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
}

TEST_F(ChestThree, PadTakesWithFaceLeftMovesWithTheDpadAndLeavesWithFaceRight) {
    ASSERT_TRUE(AttachRestingPad());
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    RunFrames(kSettle);
    Open();
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);
    RunFrames(kSettle);
    // The chest was opened by keyboard, so this shows that a pad press switches the active device.
    EXPECT_EQ(gInput.device, INPUT_GAMEPAD);
    EXPECT_EQ(gChestScreen.chestCursor, 1);
    // Read before the take, because the cell is 0 afterwards.
    const int32_t second = chest->itemIds[1];
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_LEFT);
    RunFrames(kSettle);
    EXPECT_EQ(chest->itemIds[1], 0);
    EXPECT_EQ(gParty.backpack[0].item, FindItemDefById(second));
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    RunFrames(kSettle);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    DetachVirtualPad();
}

TEST_F(ChestThreeWindow, WindowIsCentredOnTheView) {
    Open();
    // The 200 x 240 image gives 320 - 100 = 220 and 179 - 120 = 59. Points just inside two
    // opposite corners must have the window colour and points just outside must not, which fixes
    // both place and size.
    const int a = 110 + 210 - kWindowWidth / 2, e = 49 + 130 - kWindowHeight / 2;
    EXPECT_TRUE(SameColor(ScreenPixel(a + 2, e + 2), kWindowColour, 8));
    EXPECT_TRUE(SameColor(ScreenPixel(a + kWindowWidth - 3, e + kWindowHeight - 3), kWindowColour, 8));
    EXPECT_FALSE(SameColor(ScreenPixel(a - 2, e + 2), kWindowColour, 8));
    EXPECT_FALSE(SameColor(ScreenPixel(a + 2, e - 2), kWindowColour, 8));
}

ItemDef* gTestSword = nullptr;

class HeldItemInGame : public ChestThree {
protected:
    // The sword belongs to the item table, which is gone after the game ends. Clearing the pointer
    // makes ArmedMember build a new one in the next test instead of using a dead one.
    void TearDown() override { gTestSword = nullptr; }  // the item table goes with the game
};

// The first present member, given a sword of its own (the test has no item file for the kits).
int ArmedMember() {
    if (!gTestSword) {
        int free = 0;
        while (free < kItemTableSize && gItemTable[free]) ++free;
        // A full table or a party without a present member gives -1, which the callers catch with
        // ASSERT_GE.
        if (free >= kItemTableSize) return -1;
        ItemBasics basics;
        basics.id = 990;
        basics.name = "Test Sword";
        gTestSword = gItemTable[free] = NewWeaponDef(basics, WeaponData{});
    }
    for (int i = 0; i < kPartySize; ++i) {
        Character* m = gParty.members[i];
        if (!IsMemberPresent(m)) continue;
        m->equipment[EQUIP_WEAPON] = ItemSlot{gTestSword, 1, 0, 0};
        return i;
    }
    return -1;
}

TEST_F(HeldItemInGame, HandIconClickOnMapOneCannotBeUsed) {
    const int armed = ArmedMember();
    ASSERT_GE(armed, 0);
    const PortraitSlotPlace& at = GetPortraitSlotPlace(armed);
    gStatusToast.frames = 0;
    ClickAt(at.handX + 10, at.y + 10);
    EXPECT_STREQ(gStatusToast.text, "Cannot use this item!");
}

TEST_F(HeldItemInGame, RightButtonOverTheWeaponShowsIt) {
    const int armed = ArmedMember();
    ASSERT_GE(armed, 0);
    const PortraitSlotPlace& at = GetPortraitSlotPlace(armed);
    PushMouseMove(2 * (at.handX + 10) + 1, 2 * (at.y + 10) + 1);
    RunFrames(2);
    // Emptied after the pointer is already in place, so the item found below was set while the
    // right button was held.
    gHoveredItem = ItemSlot{};
    PushMouseButton(MOUSE_BUTTON_RIGHT, true);
    RunFrames(3);
    EXPECT_EQ(gHoveredItem.item, gParty.members[armed]->equipment[EQUIP_WEAPON].item);
    PushMouseButton(MOUSE_BUTTON_RIGHT, false);
    RunFrames(2);
}

FloorItem* gHovered = nullptr;
void FrameWithFloorHover() {
    // Sets the hovered item again before each frame's logic, so the test decides what lies under
    // the pointer. RunFrameWith takes a plain function, hence the global.
    gExploration.hoveredFloorItem = gHovered;
    RunGameStateFrame();
}

TEST_F(HeldItemInGame, LeftPressOnAHoveredFloorItemPicksItUpOnce) {
    ASSERT_TRUE(AddFloorItem(firstItem, 1, 1, 9, 2, 1, 0));
    gHovered = nullptr;
    // AddFloorItem reports only success, so the record is looked up by item and cell.
    for (FloorItem& item : gFloorItems) {
        if (item.itemId == firstItem && item.x == 1 && item.y == 9) gHovered = &item;
    }
    ASSERT_NE(gHovered, nullptr);
    PushMouseMove(2 * 300 + 1, 2 * 150 + 1);
    RunFrameWith(FrameWithFloorHover);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    // The button stays down for all four frames, yet the item is picked up once.
    for (int i = 0; i < 4; ++i) RunFrameWith(FrameWithFloorHover);
    EXPECT_EQ(gHovered->itemId, 0);
    EXPECT_EQ(gParty.backpack[0].item, FindItemDefById(firstItem));
    // Still held: a second item under the pointer waits for the next press.
    gHovered->itemId = firstItem;
    gHovered->count = 1;
    for (int i = 0; i < 3; ++i) RunFrameWith(FrameWithFloorHover);
    EXPECT_EQ(gHovered->itemId, firstItem);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    for (int i = 0; i < 3; ++i) RunFrameWith(FrameWithFloorHover);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    for (int i = 0; i < 3; ++i) RunFrameWith(FrameWithFloorHover);
    EXPECT_EQ(gHovered->itemId, 0);
    // Slot 1 and not slot 0: with free slots left, the second item does not join the stack of the
    // same kind.
    EXPECT_EQ(gParty.backpack[1].item, FindItemDefById(firstItem));
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
    gHovered = nullptr;
}

}  // namespace
