// The use-item window drawn alone over a black screen: tints by device and filter, counts on their tags.
#include "battle/use_item_popup.h"

#include <gtest/gtest.h>

#include "battle/battle_screen_state.h"
#include "content/game_types.h"
#include "content/item_defs.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "frontend/frontend_fixture.h"
#include "party/party.h"
#include "party/party_fixtures.h"
#include "support/game_harness.h"

using frontend_fixture::FlatPng;
using frontend_fixture::Near;

namespace {

// The icon and the tag are flat images in clearly different colours, so one pixel tells which of
// them was drawn.
constexpr Color kIconGreen{30, 200, 60, 255};
constexpr Color kTagRed{220, 30, 30, 255};
constexpr int kOriginX = 184, kOriginY = 84;  // the nominal window centred on the view

// The screen is cleared to black first, so a black pixel means the window drew nothing there.
void DrawPopupFiltered() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    RunBattleUseItemPopup();
    EndScreenTarget();
}

// Colour at the icon of a slot, clear of the count tag.
Color IconPixel(int slot) { return ScreenPixel(kOriginX + 18 + 30 * (slot % 8) + 4, kOriginY + 25 + 30 * (slot / 8) + 20); }
// Slots run eight to a row, so slot 9 is column 1 of row 1 and its tag is read at (246, 136).
Color TagPixel(int slot) { return ScreenPixel(kOriginX + 31 + 30 * (slot % 8) + 1, kOriginY + 21 + 30 * (slot / 8) + 1); }

// Starts the game with two made-up images and a human knight as the member using the window. The
// backpack holds a stack of two potions and a single shield.
class UseItemWindow : public testing::Test {
protected:
    void SetUp() override {
        // The config and the archive are written before the game starts, so that they are there
        // when it loads its assets.
        frontend_fixture::WriteTutorialsDoneConfig();
        frontend_fixture::WriteInterfaceArchive(
            {{"items.png", FlatPng(24, 24, kIconGreen)}, {"cc-qtytag.png", FlatPng(14, 10, kTagRed)}});
        ASSERT_TRUE(StartUpGameForTest());
        LoadGameScreenAssets();
        ASSERT_NE(gParty.members[0], nullptr);
        // A full copy taken before race and class are changed, so TearDown can put the member
        // back.
        member_ = *gParty.members[0];
        Character& m = *gParty.members[0];
        m.race = RACE_HUMAN;
        m.characterClass = CLASS_KNIGHT;
        for (ItemSlot& slot : gParty.backpack) slot = ItemSlot{};
        gParty.backpack[0] = ItemSlot{potion_.get(), 2, 1, 0};
        // Slot 9 lies in the second row, so the slot arithmetic is tested in both directions.
        gParty.backpack[9] = ItemSlot{shield_.get(), 1, 1, 0};
        gBattleScreen.itemPopupMember = 0;
    }
    void TearDown() override {
        // The slots hold plain pointers to items owned by this fixture. They are cleared here
        // because the items are destroyed right after TearDown.
        for (ItemSlot& slot : gParty.backpack) slot = ItemSlot{};
        if (gParty.members[0]) *gParty.members[0] = member_;
        gBattleScreen.itemPopupMember = -1;
        gExploration.chosenBackpackSlot = -1;
    }
    Character member_{};
    ItemDefPtr potion_{NewPotionDef(BasicsOf(31), PotionData{})};
    ItemDefPtr shield_{NewTestShield(32, 4)};
};

TEST_F(UseItemWindow, MouseWithTheFilterDimsWhatTheMemberCannotUseInBattle) {
    gInput.device = INPUT_MOUSE_KEYBOARD;
    RunFrameWith(DrawPopupFiltered);
    EXPECT_EQ(gUseItemPopup.originX, kOriginX);
    EXPECT_EQ(gUseItemPopup.originY, kOriginY);
    EXPECT_TRUE(Near(IconPixel(0), kIconGreen)) << "a potion is bright";
    // A dimmed icon must differ from full green and from black, each by more than the tolerance of
    // 20.
    EXPECT_FALSE(Near(IconPixel(9), kIconGreen, 20)) << "a shield is dimmed";
    EXPECT_FALSE(Near(IconPixel(9), BLACK, 20)) << "but drawn";
    EXPECT_TRUE(Near(TagPixel(0), kTagRed)) << "a count of 2 has its tag";
    EXPECT_TRUE(Near(TagPixel(9), BLACK)) << "a count of 1 has none";
    EXPECT_TRUE(Near(IconPixel(1), BLACK)) << "an empty slot draws nothing";
}

TEST_F(UseItemWindow, KeysBrightenOnlyTheSelectionAndParkThePointerWithoutTakingTheMouse) {
    gInput.device = INPUT_KEYBOARD;
    gInput.cursor.active = 0;
    // Slot 9 is the shield, so with the keyboard the selection is bright even though a knight
    // cannot use it in battle.
    gExploration.chosenBackpackSlot = 9;  // the battle's backpack cursor
    RunFrameWith(DrawPopupFiltered);
    EXPECT_FALSE(Near(IconPixel(0), kIconGreen, 20));
    EXPECT_TRUE(Near(IconPixel(9), kIconGreen));
    // These frames let the input code see the moved pointer, which must not be taken for a real
    // mouse movement.
    RunFrames(2);
    EXPECT_EQ(gInput.device, INPUT_KEYBOARD);
    // Slot 9 is column 1 of row 1, so the pointer rests at (244, 151).
    EXPECT_EQ(GetPointerX(), kOriginX + 30 + 30 * 1);
    EXPECT_EQ(GetPointerY(), kOriginY + 37 + 30 * 1);
    gExploration.chosenBackpackSlot = -1;  // no selection: every icon dimmed
    RunFrameWith(DrawPopupFiltered);
    EXPECT_FALSE(Near(IconPixel(0), kIconGreen, 20));
    EXPECT_FALSE(Near(IconPixel(9), kIconGreen, 20));
}

}  // namespace
