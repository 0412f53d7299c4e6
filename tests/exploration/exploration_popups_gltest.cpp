// The use-item popup and the cast flow over map 1 after a Quick Start: keys, pad and mouse, the member
// choice by portrait, the item panel, a book reaching the reader, and the caster stage.
#include <gtest/gtest.h>

#include "battle/use_item_popup.h"
#include "content/game_types.h"
#include "content/item_defs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "exploration/document_reader.h"
#include "exploration/exploration_popups.h"
#include "exploration/exploration_state.h"
#include "frontend/frontend_fixture.h"
#include "party/party.h"
#include "party/party_portraits.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "ui/ui_button.h"
#include "world/world_state.h"

using frontend_fixture::ClickPointAt;
using frontend_fixture::FlatPng;
using frontend_fixture::MovePointerTo;
using frontend_fixture::Near;
using frontend_fixture::Tap;
using frontend_fixture::TapPad;

namespace {

constexpr int32_t kSwordId = 950;
constexpr int32_t kManaPotionId = 951;
constexpr int32_t kLetterId = 952;
// Slots count along rows of eight: 2 and 5 lie in row 0, and 13 is column 5 of row 1, straight
// below the potion, so up and down move between those two.
constexpr int kSwordSlot = 2;
constexpr int kPotionSlot = 5;
constexpr int kLetterSlot = 13;
constexpr int kMage = 3;
// The window of the kit's size centred on the view.
constexpr int kOriginX = 184, kOriginY = 84;
constexpr Color kWindowBlue{20, 40, 150, 255};
constexpr Color kIconGreen{30, 200, 60, 255};

// Puts a definition into the first free entry of the shared item table and hands it back. A full
// table gives null, which the assert in SetUp catches.
ItemDef* AddDef(ItemDef* def) {
    int free = 0;
    while (free < kItemTableSize && gItemTable[free]) ++free;
    if (free >= kItemTableSize) return nullptr;
    gItemTable[free] = def;
    return def;
}

ItemBasics Named(int32_t id, const char* name) {
    ItemBasics b;
    b.id = id;
    b.name = name;
    return b;
}

// Top left corner of a slot's icon; icons are 24 pixels wide and stand 30 apart. Slot 13 is column
// 5, row 1: x = 184 + 18 + 150 = 352 and y = 84 + 25 + 30 = 139.
int IconX(int slot) { return kOriginX + 18 + 30 * (slot % 8); }
int IconY(int slot) { return kOriginY + 25 + 30 * (slot / 8); }

// Starts the game up to the exploration screen, fills three backpack slots and leaves the mage at
// index 3 as the one member who can cast. The tests then send input through the harness and read
// the result from gExploration, the pointer position and single screen pixels.
class PopupsInGame : public testing::Test {
protected:
    void SetUp() override {
        // The config and the pictures are written before the game starts, so that they are there
        // when it loads. Flat colours let one pixel tell what is drawn. The 272 by 190 window
        // gives the origin 320 - 136 = 184 and 179 - 95 = 84.
        frontend_fixture::WriteTutorialsDoneConfig();
        frontend_fixture::WriteInterfaceArchive(
            {{"viewport-selitemw.png", FlatPng(272, 190, kWindowBlue)}, {"items.png", FlatPng(24, 24, kIconGreen)}});
        ASSERT_TRUE(WriteSixCharacterRoster());
        ASSERT_TRUE(StartUpGameForTest());
        ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
        ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
        WeaponData sword{};
        sword.weaponType = WEAPON_SWORD;
        ItemDef* swordDef = AddDef(NewWeaponDef(Named(kSwordId, "Sword"), sword));
        // The 10 is the Mana the potion gives: the tests see the mage go from 5 to 15.
        ItemDef* potion = AddDef(NewPotionDef(Named(kManaPotionId, "Mana Potion"),
                                              PotionData{0, {{3, 10, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}));
        ItemBasics letter = Named(kLetterId, "Letter");
        letter.description = "Intro|Page one";
        ItemDef* letterDef = AddDef(NewBookDef(letter, BookData{0, 0}));
        ASSERT_TRUE(swordDef && potion && letterDef);
        for (ItemSlot& slot : gParty.backpack) slot = ItemSlot{};
        gParty.backpack[kSwordSlot] = ItemSlot{swordDef, 1, 1, 0};
        gParty.backpack[kPotionSlot] = ItemSlot{potion, 3, 1, 0};
        gParty.backpack[kLetterSlot] = ItemSlot{letterDef, 1, 1, 0};
        for (int m = 0; m < kPartySize; ++m) {
            ASSERT_NE(gParty.members[m], nullptr);
            // A Mana maximum of 0 means no caster, so this clears everyone before the mage is set
            // up below. Starting at 5 of 30 leaves the mage room for the whole potion.
            gParty.members[m]->mana = gParty.members[m]->manaMax = 0;
        }
        Character& mage = *gParty.members[kMage];
        mage.characterClass = CLASS_MAGE;
        mage.manaMax = 30;
        mage.mana = 5;
        gExploration.chosenBackpackSlot = -1;
        RunFrames(2);
        ASSERT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    }
    // Holds after a use as well as after a cancel. The chosen backpack slot is left out, because a
    // filled choice is kept for the next opening.
    static void ExpectClosed() {
        EXPECT_EQ(gExploration.useItemPopupOpen, 0);
        EXPECT_EQ(gExploration.itemMemberChoice, 0);
        EXPECT_EQ(gExploration.usedItemSlot, -1);
    }
};

TEST_F(PopupsInGame, KeysWalkTheGridAndGiveAPotionToTheChosenMember) {
    gParty.backpack[kSwordSlot].identified = 0;
    Tap(KEY_U);
    ASSERT_EQ(gExploration.useItemPopupOpen, 1);
    EXPECT_EQ(gExploration.chosenBackpackSlot, kSwordSlot);  // the first filled slot
    RunFrames(2);
    EXPECT_TRUE(Near(ScreenPixel(kOriginX + 4, kOriginY + 4), kWindowBlue));
    // The sample lies 20, 3 into the icon, away from its centre at 12, 12, where the pointer is
    // parked.
    EXPECT_TRUE(Near(ScreenPixel(IconX(kSwordSlot) + 20, IconY(kSwordSlot) + 3), kIconGreen));  // selected: bright
    EXPECT_FALSE(Near(ScreenPixel(IconX(kPotionSlot) + 20, IconY(kPotionSlot) + 3), kIconGreen, 20));  // dimmed
    Tap(KEY_ENTER);  // an unidentified item cannot be chosen
    EXPECT_EQ(gExploration.useItemPopupOpen, 1);
    EXPECT_EQ(gExploration.itemMemberChoice, 0);
    Tap(KEY_RIGHT);
    EXPECT_EQ(gExploration.chosenBackpackSlot, kPotionSlot);
    Tap(KEY_S);
    EXPECT_EQ(gExploration.chosenBackpackSlot, kLetterSlot);
    Tap(KEY_UP);
    EXPECT_EQ(gExploration.chosenBackpackSlot, kPotionSlot);
    // The pointer is parked on the selected slot without the mouse taking over.
    EXPECT_EQ(GetPointerX(), kOriginX + 30 + 30 * kPotionSlot);
    EXPECT_EQ(GetPointerY(), kOriginY + 37);
    EXPECT_EQ(gInput.device, INPUT_KEYBOARD);
    Tap(KEY_COMMA);
    ASSERT_EQ(gExploration.itemMemberChoice, 1);
    EXPECT_EQ(gExploration.usedItemSlot, kPotionSlot);
    Tap(KEY_UP);  // no member yet: up does nothing in the item's member choice
    EXPECT_EQ(gExploration.itemMember, -1);
    // From no member, right gives 1 and D gives 2; down adds a row of two to reach 4, and left
    // then gives 3.
    Tap(KEY_RIGHT);
    Tap(KEY_D);
    Tap(KEY_DOWN);
    EXPECT_EQ(gExploration.itemMember, 4);
    Tap(KEY_LEFT);
    ASSERT_EQ(gExploration.itemMember, kMage);
    // Portraits stand in two columns, odd members at x 612, with rows 80 apart from y 102, so
    // member 3 is at 102 + 80 = 182.
    EXPECT_EQ(GetPointerX(), 612);
    EXPECT_EQ(GetPointerY(), 182);
    Tap(KEY_ENTER);
    ExpectClosed();
    EXPECT_EQ(gParty.members[kMage]->mana, 15);
    EXPECT_EQ(gParty.backpack[kPotionSlot].count, 2);
    EXPECT_EQ(gInput.device, INPUT_KEYBOARD);
}

TEST_F(PopupsInGame, EscapeClosesWithoutPausingAndLeftRightKeepAnEmptyChoice) {
    Tap(KEY_U);
    ASSERT_EQ(gExploration.useItemPopupOpen, 1);
    Tap(KEY_ESCAPE);
    ExpectClosed();
    // The extra frames give the pause time to show up if the Escape that closed the popup were
    // also taken by the screen below.
    RunFrames(3);
    EXPECT_FALSE(gPauseFlag);
    EXPECT_FALSE(Near(ScreenPixel(kOriginX + 4, kOriginY + 4), kWindowBlue));
    // An empty backpack: the popup opens, left and right find nothing and nothing hangs.
    for (ItemSlot& slot : gParty.backpack) slot = ItemSlot{};
    // Slot 7 is empty but not -1, so the later check shows that neither opening nor walking
    // touches the old choice when there is nothing to find.
    gExploration.chosenBackpackSlot = 7;
    Tap(KEY_U);
    ASSERT_EQ(gExploration.useItemPopupOpen, 1);
    Tap(KEY_LEFT);
    Tap(KEY_RIGHT);
    EXPECT_EQ(gExploration.chosenBackpackSlot, 7);
    Tap(KEY_ENTER);
    EXPECT_EQ(gExploration.useItemPopupOpen, 1);
    Tap(KEY_ESCAPE);
    ExpectClosed();
}

// A book used from the popup opens the reader.
TEST_F(PopupsInGame, ALetterChosenInThePopupOpensTheReader) {
    Tap(KEY_U);
    // Slot 10, right below the sword, is empty, and the letter is the only filled slot in that
    // row, so down goes from 2 to 13.
    Tap(KEY_DOWN);
    ASSERT_EQ(gExploration.chosenBackpackSlot, kLetterSlot);
    Tap(KEY_ENTER);
    ExpectClosed();
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_DOCUMENT);
    EXPECT_EQ(gDocumentReader.open, gParty.backpack[kLetterSlot].item);
}

TEST_F(PopupsInGame, MouseClicksAPotionThenTheMagesPortrait) {
    MovePointerTo(300, 200);
    Tap(KEY_U);
    ASSERT_EQ(gExploration.useItemPopupOpen, 1);
    ClickPointAt(IconX(kSwordSlot) - 20, IconY(kSwordSlot));  // beside the grid: nothing taken
    EXPECT_EQ(gExploration.itemMemberChoice, 0);
    EXPECT_EQ(gExploration.useItemPopupOpen, 1);
    // With the mouse every icon is bright.
    EXPECT_TRUE(Near(ScreenPixel(IconX(kPotionSlot) + 20, IconY(kPotionSlot) + 3), kIconGreen));
    ClickPointAt(IconX(kPotionSlot) + 12, IconY(kPotionSlot) + 12);
    ASSERT_EQ(gExploration.itemMemberChoice, 1);
    EXPECT_EQ(gExploration.usedItemSlot, kPotionSlot);
    ClickPointAt(612, 182);
    ExpectClosed();
    EXPECT_EQ(gParty.members[kMage]->mana, 15);
    // The click that gave the potion landed on a portrait. If that portrait stayed armed, a later
    // frame could open the character sheet.
    EXPECT_EQ(gExploration.portraitArmed, 0);
    RunFrames(3);
    EXPECT_EQ(gGameState, STATE_IN_GAME);  // the portrait click opened no sheet
    Tap(KEY_U);
    ASSERT_EQ(gExploration.useItemPopupOpen, 1);
    ClickPointAt(kOriginX + 272 - 30 + 5, kOriginY + 7 + 6);  // the close button
    ExpectClosed();
}

TEST_F(PopupsInGame, MouseClickOnTheLetterOpensTheReader) {
    MovePointerTo(300, 200);
    Tap(KEY_U);
    // This point is near the lower left corner of the 24 pixel icon, so the click is not tied to
    // the icon's centre.
    ClickPointAt(IconX(kLetterSlot) + 5, IconY(kLetterSlot) + 20);
    ExpectClosed();
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_DOCUMENT);
}

TEST_F(PopupsInGame, PadWalksChoosesAMemberAndClosesOnAFaceRightRelease) {
    ASSERT_TRUE(AttachRestingPad());
    // A direct call opens the popup without a key press, so the first pad tap is what has to make
    // the pad the input device.
    OpenUseItemPopup();
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
    EXPECT_EQ(gExploration.chosenBackpackSlot, kPotionSlot);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    ASSERT_EQ(gExploration.itemMemberChoice, 1);
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_LEFT);  // none: left starts at 0, then wraps to 5
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_LEFT);
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_UP);
    EXPECT_EQ(gExploration.itemMember, kMage);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    ExpectClosed();
    EXPECT_EQ(gParty.members[kMage]->mana, 15);
    EXPECT_EQ(gInput.device, INPUT_GAMEPAD);

    OpenUseItemPopup();
    // Holding the button only shows the close button as pressed, and the popup ends on the
    // release. The frames after that show that the same press does not pause the game as well.
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT, true);
    RunFrames(3);
    EXPECT_EQ(gExploration.useItemPopupOpen, 1);
    ASSERT_NE(gUseItemPopup.closeButton, nullptr);
    EXPECT_EQ(gUseItemPopup.closeButton->state, BUTTON_PRESSED);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT, false);
    RunFrames(2);
    ExpectClosed();
    RunFrames(3);
    EXPECT_FALSE(gPauseFlag);
    DetachVirtualPad();
}

TEST_F(PopupsInGame, IHeldShowsTheChosenItemsPanel) {
    Tap(KEY_U);
    Tap(KEY_RIGHT);
    ASSERT_EQ(gExploration.chosenBackpackSlot, kPotionSlot);
    RunFrames(2);
    const int without = CountLitPixels();
    PushKeyDown(KEY_I);
    RunFrames(3);
    EXPECT_EQ(gHoveredItem.item, gParty.backpack[kPotionSlot].item);
    EXPECT_GT(CountLitPixels(), without);
    PushKeyUp(KEY_I);
    RunFrames(2);
    EXPECT_EQ(gExploration.useItemPopupOpen, 1);
}

TEST_F(PopupsInGame, CasterStageByKeysStartsOnTheFirstCasterAndRefusesOthers) {
    Tap(KEY_C);
    ASSERT_EQ(gExploration.castPopupOpen, 1);
    EXPECT_EQ(gExploration.castStage, CAST_STAGE_CASTER);
    // Opening leaves castMember at -1, and the first caster is picked while frames run: member 3
    // here, since 0 to 2 have a Mana maximum of 0.
    RunFrames(2);
    EXPECT_EQ(gExploration.castMember, kMage);
    EXPECT_EQ(GetPointerX(), 612);
    EXPECT_EQ(GetPointerY(), 182);
    Tap(KEY_RIGHT);
    ASSERT_EQ(gExploration.castMember, 4);
    Tap(KEY_ENTER);  // no Mana: refused
    EXPECT_EQ(gExploration.castStage, CAST_STAGE_CASTER);
    Tap(KEY_LEFT);
    Tap(KEY_ENTER);
    EXPECT_EQ(gExploration.casterIndex, kMage);
    EXPECT_EQ(gExploration.castStage, CAST_STAGE_SPELL);
    EXPECT_EQ(gExploration.castPopupOpen, 1);  // waits in the spell stage
    // More frames without input show that the spell stage neither moves on nor falls back by
    // itself.
    RunFrames(5);
    EXPECT_EQ(gExploration.castStage, CAST_STAGE_SPELL);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gExploration.castPopupOpen, 0);
    RunFrames(3);
    EXPECT_FALSE(gPauseFlag);
}

TEST_F(PopupsInGame, CasterStageWithoutCastersParksOnTheFirstPortraitAndEscapeCancels) {
    // Only the maximum is cleared and the mage still has 5 Mana, so the test shows that the
    // maximum decides who is a caster.
    gParty.members[kMage]->manaMax = 0;
    Tap(KEY_C);
    RunFrames(2);
    EXPECT_EQ(gExploration.castMember, -1);
    EXPECT_EQ(GetPointerX(), 28);
    EXPECT_EQ(GetPointerY(), 102);
    Tap(KEY_ENTER);
    EXPECT_EQ(gExploration.castStage, CAST_STAGE_CASTER);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gExploration.castPopupOpen, 0);
    RunFrames(3);
    EXPECT_FALSE(gPauseFlag);
}

TEST_F(PopupsInGame, CasterStageByPad) {
    ASSERT_TRUE(AttachRestingPad());
    OpenCastPopup();
    // Down from no member would give 2, so reaching 5 shows that the first caster was already
    // chosen when the step was made.
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);  // from the Mage (3) down to 5
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
    EXPECT_EQ(gExploration.castMember, 5);
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_UP);
    EXPECT_EQ(gExploration.castMember, kMage);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    EXPECT_EQ(gExploration.castStage, CAST_STAGE_SPELL);
    EXPECT_EQ(gExploration.casterIndex, kMage);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gExploration.castPopupOpen, 0);
    // The flow is opened a second time because the Escape above ended it from the spell stage;
    // this time the pad cancels it in the caster stage.
    OpenCastPopup();
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    EXPECT_EQ(gExploration.castPopupOpen, 0);
    DetachVirtualPad();
}

TEST_F(PopupsInGame, CasterStageByMouse) {
    MovePointerTo(300, 200);
    Tap(KEY_C);
    ClickPointAt(28, 102);  // member 0 has no Mana
    EXPECT_EQ(gExploration.castStage, CAST_STAGE_CASTER);
    EXPECT_EQ(gExploration.castPopupOpen, 1);
    // The same kind of click is accepted for the mage, and it must not open the character sheet
    // either, so the game state is checked too.
    ClickPointAt(612, 182);
    EXPECT_EQ(gExploration.castStage, CAST_STAGE_SPELL);
    EXPECT_EQ(gExploration.casterIndex, kMage);
    EXPECT_EQ(gGameState, STATE_IN_GAME);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gExploration.castPopupOpen, 0);
    // The right button cancels the caster stage.
    Tap(KEY_C);
    // Press and release get frames of their own, so that the game sees the button go down and come
    // up again.
    PushMouseButton(MOUSE_BUTTON_RIGHT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_RIGHT, false);
    RunFrames(2);
    EXPECT_EQ(gExploration.castPopupOpen, 0);
}

}  // namespace
