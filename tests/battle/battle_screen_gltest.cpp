// The battle screen under a real window with an empty data folder: a fixture battle of giant rats after a
// Quick Start, driven by real keys, mouse and clicks through the frame loop.
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/gfx_registry.h"
#include "battle/battle_screen_state.h"
#include "battle/rat_battle_road.h"
#include "battle/battle_setup.h"
#include "battle/use_item_popup.h"
#include "battle/orders_panel.h"
#include "battle/battle_state.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/settings.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "journal/log_window.h"
#include "ui/pad_glyphs.h"
#include "frontend/frontend_fixture.h"
#include "party/battle_orders.h"
#include "party/party.h"
#include "party/party_fixtures.h"
#include "party/party_portraits.h"
#include "support/config_fixture.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "world/encounters.h"
#include "world/world_state.h"

using frontend_fixture::MovePointerTo;
using frontend_fixture::Tap;

namespace {

constexpr int kOrdersWaitFrames = 600;

void StartRatBattle(int count) {
    ASSERT_NO_FATAL_FAILURE(SetUpRatBattleAfterQuickStart(count));
    gWorld.inGameScreen = SCREEN_BATTLE;
    ASSERT_EQ(gBattleState.phase, PHASE_OPENING);
    for (int i = 0; i < kOrdersWaitFrames && gBattleState.phase != PHASE_ORDERS; ++i) RunFrames(1);
    ASSERT_EQ(gBattleState.phase, PHASE_ORDERS);
    ASSERT_EQ(gExploration.panelBackdropY, 298);
    ASSERT_EQ(gBattleScreen.fadeAlpha, 255);
}

// The pointer moves away first: a move is what makes the mouse the device again after keys.
void ClickButton(const UiButton* button) {
    ASSERT_NE(button, nullptr);
    const int x = button->x + button->width / 2;
    const int y = button->y + button->height / 2;
    PushMouseMove(2 * x + 11, 2 * y + 11);
    RunFrames(1);
    PushMouseMove(2 * x + 1, 2 * y + 1);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
}

TEST(BattleScreen, FightFiresOnTheEightyFirstHeldFrameAndAnEarlyReleaseStartsAgain) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(2));
    PushKeyDown(KEY_F);
    RunFrames(1);  // the key reaches raylib at the end of this frame
    RunFrames(79);
    EXPECT_EQ(gBattleScreen.fightHold, 79);
    PushKeyUp(KEY_F);
    RunFrames(2);
    EXPECT_EQ(gBattleScreen.fightHold, 0);
    EXPECT_EQ(gBattleState.phase, PHASE_ORDERS);

    PushKeyDown(KEY_F);
    RunFrames(1);
    RunFrames(80);
    EXPECT_EQ(gBattleState.phase, PHASE_ORDERS);
    EXPECT_EQ(gBattleScreen.fightHold, 80);
    RunFrames(1);
    EXPECT_NE(gBattleState.phase, PHASE_ORDERS);
    EXPECT_EQ(gBattleScreen.fightHold, 0);
    PushKeyUp(KEY_F);
    RunFrames(2);
}

TEST(BattleScreen, GiveUpHeldKillsThePartyAndTheNextFrameEndsTheGame) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(1));
    PushKeyDown(KEY_Q);
    RunFrames(81);
    EXPECT_EQ(gGameState, STATE_IN_GAME);
    for (const Character* c : gParty.members) EXPECT_EQ(c->deadMarker, 0);
    RunFrames(1);
    for (const Character* c : gParty.members) {
        EXPECT_EQ(c->deadMarker, 1);
        EXPECT_EQ(c->hitPoints, 0);
    }
    EXPECT_EQ(gInput.keyboardLatch, 200);
    RunFrames(1);
    EXPECT_EQ(gGameState, STATE_GAME_OVER);
    PushKeyUp(KEY_Q);
    RunFrames(2);
}

TEST(BattleScreen, AutoBattleOneRoundStartsAtOnceAndFallsBack) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(5));
    gBattleState.reorganizing = 1;  // a pending swap holds the round back
    ClickButton(gGameButtons.autoBattleRound);
    EXPECT_EQ(gAutoBattleMode, 1);
    EXPECT_EQ(gBattleState.phase, PHASE_ORDERS);
    gBattleState.reorganizing = 0;
    RunFrames(1);
    EXPECT_EQ(gAutoBattleMode, 0);
    EXPECT_NE(gBattleState.phase, PHASE_ORDERS);
}

TEST(BattleScreen, FullAutoBattleFightsRoundAfterRoundToVictory) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(2));
    gSettings.battleSpeed = 2;  // the round plays out in short steps
    for (Character* c : gParty.members) {  // the roster fixture's characters are blank; no items without data
        c->hitPoints = c->hitPointsMax = 60;
        c->stamina = c->staminaMax = 60;
        c->attributes[ATTR_ACCURACY] = 15;
        c->attributes[ATTR_STRENGTH] = 15;
        c->attributes[ATTR_DEXTERITY] = 12;
        c->fightingSkills[SKILL_HANDS_FEET] = 30;
    }
    ClickButton(gGameButtons.autoBattleFull);
    int frames = 0;
    int rounds = gBattleState.round;
    while (gWorld.inGameScreen == SCREEN_BATTLE && gGameState == STATE_IN_GAME && frames < 6000) {
        RunFrames(1);
        ++frames;
        EXPECT_NE(gBattleState.phase, PHASE_ORDERS) << "full auto battle stopped for orders after " << frames;
        if (gBattleState.phase == PHASE_ORDERS) break;
    }
    EXPECT_EQ(gGameState, STATE_IN_GAME);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_GE(gBattleState.round, rounds);
}

TEST(BattleScreen, KeyboardOpensTheOrderRowAndEscapeRestoresTheOldOrder) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(2));
    Character& c = *gParty.members[1];
    c.battleOrder = ORDER_DEFEND_COUNTER;
    c.orderArgument = 0;
    Tap(KEY_TWO);
    ASSERT_EQ(gBattleScreen.selectedMember, 1);
    Tap(KEY_ENTER);
    ASSERT_EQ(gBattleScreen.orderMenuMember, 1);
    int steps = 0;
    while (gBattleScreen.orderCursor != ORDER_USE_ITEM && steps < 14) {
        Tap(KEY_LEFT);  // a right-column member: Left walks towards higher codes
        ++steps;
    }
    ASSERT_EQ(gBattleScreen.orderCursor, ORDER_USE_ITEM);
    RunFrames(31);  // past Enter's latch
    Tap(KEY_ENTER);
    EXPECT_EQ(c.battleOrder, ORDER_USE_ITEM);
    EXPECT_EQ(gBattleScreen.itemPopupMember, 1);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(c.battleOrder, ORDER_DEFEND_COUNTER);
    EXPECT_EQ(gBattleScreen.itemPopupMember, kNoChoice);
    EXPECT_EQ(gBattleScreen.orderMenuMember, 1);
    EXPECT_EQ(gGameState, STATE_IN_GAME);
    EXPECT_FALSE(gPauseFlag);
}

TEST(BattleScreen, HoveringAPortraitSelectsOnlyWithNoChoiceOpen) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(2));
    MovePointerTo(612, 182);
    EXPECT_EQ(gBattleScreen.selectedMember, 3);
    gBattleScreen.fortifyMember = 3;
    MovePointerTo(28, 262);
    EXPECT_EQ(gBattleScreen.selectedMember, 3);
    // The protection choice takes the portrait that is clicked.
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
    EXPECT_EQ(gParty.members[3]->protectedMember, 4);
    EXPECT_EQ(gBattleScreen.fortifyMember, kNoChoice);
}

TEST(BattleScreen, ProtectionCursorParksTheMouseWithoutTakingTheDevice) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(2));
    Tap(KEY_ONE);
    gBattleScreen.fortifyMember = 0;
    gBattleScreen.fortifyCursor = 0;
    Tap(KEY_UP);
    EXPECT_EQ(gBattleScreen.fortifyCursor, 4);
    RunFrames(2);
    EXPECT_EQ(GetMouseX(), 28 * 2);
    EXPECT_EQ(GetMouseY(), 262 * 2);
    EXPECT_EQ(gInput.device, INPUT_KEYBOARD);
    Tap(KEY_ENTER);
    EXPECT_EQ(gParty.members[0]->protectedMember, 4);
    EXPECT_EQ(gBattleScreen.fortifyMember, kNoChoice);
}

TEST(BattleScreen, ATargetGroupWithoutMonstersFallsBackToTheFront) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(2));
    gParty.members[2]->targetGroup = 1;
    RunFrames(1);
    EXPECT_EQ(gParty.members[2]->targetGroup, 0);
}

}  // namespace

namespace {

void HoldPad(int button, int frames) {
    SetPadButton(button, true);
    RunFrames(frames);
}

void PullTrigger(int axis) {
    SetPadAxis(axis, 1.0f);
    RunFrames(2);
    SetPadAxis(axis, -1.0f);
    RunFrames(16);
}

TEST(BattleScreen, PadRoadThroughMembersOrdersAutoBattleAndFight) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(2));
    gSettings.battleSpeed = 2;  // the round plays out in short steps
    for (Character* c : gParty.members) {  // the roster fixture's characters are blank
        c->hitPoints = c->hitPointsMax = 60;
        c->stamina = c->staminaMax = 60;
        c->battleOrder = ORDER_DEFEND_COUNTER;
    }
    ASSERT_TRUE(AttachRestingPad("Xbox Wireless Controller"));
    frontend_fixture::TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
    ASSERT_EQ(gBattleScreen.selectedMember, 0);
    PullTrigger(GAMEPAD_AXIS_RIGHT_TRIGGER);
    EXPECT_EQ(gBattleScreen.selectedMember, 1);
    PullTrigger(GAMEPAD_AXIS_LEFT_TRIGGER);
    PullTrigger(GAMEPAD_AXIS_LEFT_TRIGGER);
    EXPECT_EQ(gBattleScreen.selectedMember, 5);

    // Face down opens the row; the d-pad walks it; face down again confirms; face right closes it.
    gParty.members[5]->physicalSkills[SKILL_HID_UN_CHET] = 10;  // Hide, 7, besides Use Item and Defend
    frontend_fixture::TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    ASSERT_EQ(gBattleScreen.orderMenuMember, 5);
    frontend_fixture::TapPad(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);  // a right-column member: towards lower codes
    EXPECT_EQ(gBattleScreen.orderCursor, ORDER_USE_ITEM);
    RunFrames(14);
    frontend_fixture::TapPad(GAMEPAD_BUTTON_LEFT_FACE_LEFT);  // back past Defend & Counter, wrapping to Hide
    EXPECT_EQ(gBattleScreen.orderCursor, ORDER_HIDE);
    RunFrames(30);
    frontend_fixture::TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    EXPECT_EQ(gParty.members[5]->battleOrder, ORDER_HIDE);
    EXPECT_EQ(gBattleScreen.orderMenuMember, -1);
    RunFrames(30);
    frontend_fixture::TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    ASSERT_EQ(gBattleScreen.orderMenuMember, 5);
    frontend_fixture::TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    EXPECT_EQ(gBattleScreen.orderMenuMember, -1);

    // The release of pad 15 selects full auto battle; outside the orders phase it stops it again.
    frontend_fixture::TapPad(GAMEPAD_BUTTON_MIDDLE_RIGHT);
    EXPECT_NE(gBattleState.phase, PHASE_ORDERS);
    if (gBattleState.phase != PHASE_VICTORY) {
        EXPECT_EQ(gAutoBattleMode, 2);
        frontend_fixture::TapPad(GAMEPAD_BUTTON_MIDDLE_RIGHT);
        EXPECT_EQ(gAutoBattleMode, 0);
    }
    for (int i = 0; i < 1200 && gBattleState.phase != PHASE_ORDERS && gWorld.inGameScreen == SCREEN_BATTLE; ++i) {
        RunFrames(1);
    }
    if (gWorld.inGameScreen != SCREEN_BATTLE) return;  // the rats fell in that round
    ASSERT_EQ(gBattleState.phase, PHASE_ORDERS);

    // The right thumb held: the 81st frame fights.
    HoldPad(GAMEPAD_BUTTON_RIGHT_THUMB, 1);
    RunFrames(80);
    EXPECT_EQ(gBattleState.phase, PHASE_ORDERS);
    RunFrames(1);
    EXPECT_NE(gBattleState.phase, PHASE_ORDERS);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_THUMB, false);
    RunFrames(2);
    DetachVirtualPad();
}

}  // namespace

namespace {

TEST(BattleScreen, TargetingButtonsSelectOnHoverAndOpenThePanelOnAClick) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(2));
    const UiButton* button = GetTargetingButton(3);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->x, 542);
    EXPECT_EQ(button->y, 154 + 47);
    MovePointerTo(button->x + 10, button->y + 10);
    EXPECT_EQ(gBattleScreen.selectedMember, 3);
    ClickButton(button);
    EXPECT_EQ(gBattleScreen.targetingMember, 3);
    EXPECT_GE(gBattleState.markers[0].monster, 0);  // the markers were laid out
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gBattleScreen.targetingMember, kNoChoice);
    EXPECT_FALSE(gPauseFlag);
}

}  // namespace

namespace {

// Flat pictures in the interface archive: the opening banner over the top of the view while the monsters
// walk in, gone once the orders phase begins; the result panel's parchment at its resting place.
TEST(BattleScreen, OpeningBannerIsCentredAtTheTopOfTheViewUntilTheOrdersBegin) {
    constexpr Color kBanner{250, 0, 250, 255};
    constexpr Color kParchment{0, 200, 0, 255};
    frontend_fixture::WriteInterfaceArchive({{"viewport-ambush.png", frontend_fixture::FlatPng(200, 40, kBanner)},
                                             {"viewport-fightinf.png", frontend_fixture::FlatPng(294, 62, kParchment)}});
    ASSERT_NO_FATAL_FAILURE(SetUpRatBattleAfterQuickStart(2));
    gWorld.inGameScreen = SCREEN_BATTLE;
    RunFrames(2);
    ASSERT_EQ(gBattleState.phase, PHASE_OPENING);
    // 110 + 420 / 2 - 200 / 2 = 220 across, 49 down.
    EXPECT_TRUE(frontend_fixture::Near(ScreenPixel(220, 49), kBanner));
    EXPECT_TRUE(frontend_fixture::Near(ScreenPixel(419, 88), kBanner));
    EXPECT_FALSE(frontend_fixture::Near(ScreenPixel(219, 60), kBanner));
    EXPECT_FALSE(frontend_fixture::Near(ScreenPixel(300, 89), kBanner));
    for (int i = 0; i < kOrdersWaitFrames && gBattleState.phase != PHASE_ORDERS; ++i) RunFrames(1);
    ASSERT_EQ(gBattleState.phase, PHASE_ORDERS);
    RunFrames(1);
    EXPECT_FALSE(frontend_fixture::Near(ScreenPixel(320, 60), kBanner));
    EXPECT_TRUE(frontend_fixture::Near(ScreenPixel(173, 298), kParchment));
    EXPECT_TRUE(frontend_fixture::Near(ScreenPixel(173 + 293, 298 + 61), kParchment));
    EXPECT_FALSE(frontend_fixture::Near(ScreenPixel(172, 320), kParchment));
}

}  // namespace

namespace {

// Items of the backpack fixtures below; they live for the whole run, so no slot ever points at a freed one.
ItemDef* TestShield() {
    static ItemDef* shield = NewTestShield(901, 5);
    return shield;
}

ItemDef* TestPotion(int which) {
    static ItemDef* potions[2] = {NewPotionDef(BasicsOf(902), PotionData{}), NewPotionDef(BasicsOf(903), PotionData{})};
    return potions[which];
}

void EmptyBackpack() {
    for (ItemSlot& slot : gParty.backpack) slot = ItemSlot{};
}

// Member 0 chooses an item: its old order saved, the popup open.
Character& OpenItemChoiceForFirstMember() {
    Character& c = *gParty.members[0];
    c.battleOrder = ORDER_DEFEND_COUNTER;
    c.orderArgument = 0;
    SaveMemberOrder(0, c.battleOrder);
    c.battleOrder = ORDER_USE_ITEM;
    gBattleScreen.itemPopupMember = 0;
    return c;
}

void PressLeftAt(int x, int y) {
    MovePointerTo(x + 5, y + 5);
    MovePointerTo(x, y);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
}

TEST(BattleScreen, MouseItemChoiceTakesOnlyAnItemTheMemberMayUse) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(2));
    EmptyBackpack();
    gParty.backpack[9] = ItemSlot{TestShield(), 1, 1, 0};
    gParty.backpack[10] = ItemSlot{TestPotion(0), 1, 1, 0};
    Character& c = OpenItemChoiceForFirstMember();
    MovePointerTo(300, 20);
    const int ox = gUseItemPopup.originX;
    const int oy = gUseItemPopup.originY;
    // Cells start at (x + 18 + 30 c, y + 25 + 30 r); slot 9 is row 1, column 1.
    PressLeftAt(ox + 18 + 30 + 13, oy + 25 + 30 + 13);
    EXPECT_EQ(gBattleScreen.itemPopupMember, 0) << "a shield is never used in battle";
    EXPECT_EQ(c.orderArgument, 0);
    PressLeftAt(ox + 18 + 60 + 13, oy + 25 + 30 + 13);
    EXPECT_EQ(gBattleScreen.itemPopupMember, kNoChoice);
    EXPECT_EQ(c.battleOrder, ORDER_USE_ITEM);
    EXPECT_EQ(c.orderArgument, 902);
    EmptyBackpack();
}

// The keyboard: Enter on Use Item starts on the first occupied slot; an unusable or unidentified item leaves
// the choice open; Down takes the nearest row first, then the nearest column.
TEST(BattleScreen, KeyboardItemChoiceWalksTheBackpackAndTakesAUsableItem) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(2));
    EmptyBackpack();
    gParty.backpack[2] = ItemSlot{TestShield(), 1, 1, 0};
    gParty.backpack[5] = ItemSlot{TestPotion(0), 1, 0, 0};   // not identified
    gParty.backpack[11] = ItemSlot{TestPotion(1), 1, 1, 0};  // row 1, column 3
    gParty.backpack[21] = ItemSlot{TestPotion(0), 1, 1, 0};  // row 2, same column as slot 5
    gExploration.chosenBackpackSlot = -1;
    Character& c = *gParty.members[0];
    c.battleOrder = ORDER_DEFEND_COUNTER;
    c.orderArgument = 0;
    Tap(KEY_ONE);
    Tap(KEY_ENTER);
    ASSERT_EQ(gBattleScreen.orderMenuMember, 0);
    gBattleScreen.orderCursor = ORDER_USE_ITEM;
    RunFrames(31);  // past Enter's latch
    Tap(KEY_ENTER);
    ASSERT_EQ(gBattleScreen.itemPopupMember, 0);
    EXPECT_EQ(gExploration.chosenBackpackSlot, 2);
    RunFrames(31);
    Tap(KEY_ENTER);
    EXPECT_EQ(gBattleScreen.itemPopupMember, 0) << "the shield is not taken";
    EXPECT_EQ(gHoveredItem.item, TestShield());
    EXPECT_EQ(c.orderArgument, 0);
    Tap(KEY_RIGHT);
    EXPECT_EQ(gExploration.chosenBackpackSlot, 5);
    Tap(KEY_ENTER);
    EXPECT_EQ(gBattleScreen.itemPopupMember, 0) << "an unidentified item is not taken";
    frontend_fixture::Press(KEY_I);  // the details of the selected slot
    EXPECT_EQ(gHoveredItem.item, TestPotion(0));
    frontend_fixture::Release(KEY_I);
    RunFrames(15);
    Tap(KEY_DOWN);
    EXPECT_EQ(gExploration.chosenBackpackSlot, 11);
    RunFrames(15);
    Tap(KEY_LEFT);
    EXPECT_EQ(gExploration.chosenBackpackSlot, 5);
    RunFrames(15);
    Tap(KEY_UP);
    EXPECT_EQ(gExploration.chosenBackpackSlot, 5) << "nothing above row 0";
    Tap(KEY_DOWN);
    RunFrames(15);
    Tap(KEY_COMMA);
    EXPECT_EQ(gBattleScreen.itemPopupMember, kNoChoice);
    EXPECT_EQ(c.battleOrder, ORDER_USE_ITEM);
    EXPECT_EQ(c.orderArgument, 903);
    EXPECT_EQ(gInput.device, INPUT_KEYBOARD);
    EmptyBackpack();
}

// Pad face right, pressed and released, cancels the item choice (the old order back, its row open again)
// and closes the protection choice without a choice.
TEST(BattleScreen, PadFaceRightCancelsTheItemAndProtectionChoices) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(2));
    ASSERT_TRUE(AttachRestingPad("Xbox Wireless Controller"));
    frontend_fixture::TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
    Character& c = OpenItemChoiceForFirstMember();
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT, true);
    RunFrames(3);
    EXPECT_EQ(gBattleScreen.itemPopupMember, 0) << "a held button only shows pressed";
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT, false);
    RunFrames(2);
    EXPECT_EQ(gBattleScreen.itemPopupMember, kNoChoice);
    EXPECT_EQ(c.battleOrder, ORDER_DEFEND_COUNTER);
    EXPECT_EQ(gBattleScreen.orderMenuMember, 0);

    frontend_fixture::TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);  // the row closes
    c.protectedMember = 255;
    gBattleScreen.fortifyMember = 0;
    frontend_fixture::TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    EXPECT_EQ(gBattleScreen.fortifyMember, kNoChoice);
    EXPECT_EQ(c.protectedMember, 255);
    DetachVirtualPad();
}

}  // namespace

namespace {

// A flat picture made in the test, shown by a player that never steps (no frames of its own).
struct FlatSprite {
    SpriteImage sprite{};
    FlatSprite(int w, int h, Color colour) {
        Image image = GenImageColor(w, h, colour);
        sprite.texture = LoadTextureFromImage(image);
        UnloadImage(image);
        sprite.frameWidth = w;
        sprite.frameHeight = h;
    }
    ~FlatSprite() { UnloadTexture(sprite.texture); }
};

void ShowStill(GfxAnimPlayer& p, const SpriteImage& sprite) {
    p.frameCount = 0;
    p.running = 1;
    p.currentSprite = &sprite;
    p.currentSheetCell = 0;
    p.currentScale = 1.0f;
    p.currentRotation = 0.0f;
}

void PlaceStill(int slot, int x, const SpriteImage& sprite) {
    BattleMonster& m = gBattleMonsters[slot];
    if (!m.definition) m.definition = gBattleMonsters[0].definition;
    m.deadFlag = 0;
    m.hitPoints = 10;
    m.xNow = m.targetX = x;
    m.y = 0;
    m.idleAnimAvailable = 1;
    m.hitAnimAvailable = 0;
    m.actionPlaying = 0;
    ShowStill(m.idleAnim, sprite);
}

// The second row (slot 5, drawn at 0.75) goes under the front row; an effect's layer byte puts it before
// slot 5 (3 and above), before slot 0 (2) or before slot 4 (0 and 1).
TEST(BattleScreen, MonstersDrawSecondRowFirstAndTheEffectAtItsLayer) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(5));
    ASSERT_NE(gBattleMonsters[0].definition, nullptr);
    for (BattleMonster& m : gBattleMonsters) m.idleAnimAvailable = 0;
    const FlatSprite blue(40, 40, Color{0, 0, 255, 255});
    const FlatSprite red(40, 40, Color{255, 0, 0, 255});
    const FlatSprite green(40, 40, Color{0, 255, 0, 255});
    const FlatSprite yellow(60, 20, Color{255, 255, 0, 255});
    PlaceStill(5, 25, blue.sprite);   // 135..164 on screen
    PlaceStill(0, 40, red.sprite);    // 150..189
    PlaceStill(4, 55, green.sprite);  // 165..204
    for (int slot : {1, 2, 3}) gBattleMonsters[slot].idleAnimAvailable = 0;
    RunFrames(1);
    EXPECT_TRUE(frontend_fixture::Near(ScreenPixel(140, 55), Color{0, 0, 255, 255}));
    EXPECT_TRUE(frontend_fixture::Near(ScreenPixel(155, 55), Color{255, 0, 0, 255})) << "front row over the second";
    EXPECT_TRUE(frontend_fixture::Near(ScreenPixel(170, 55), Color{0, 255, 0, 255}));

    static GfxAnimPlayer effect{};
    constexpr Color kBlue{0, 0, 255, 255};
    constexpr Color kRed{255, 0, 0, 255};
    constexpr Color kYellow{255, 255, 0, 255};
    struct Case {
        uint8_t layer;
        Color at140;
        Color at155;
    };
    const Case cases[] = {{3, kBlue, kRed}, {4, kBlue, kRed}, {2, kYellow, kRed}, {1, kYellow, kYellow},
                          {0, kYellow, kYellow}};
    for (const Case& c : cases) {
        effect = GfxAnimPlayer{};
        ShowStill(effect, yellow.sprite);  // 110..169 across, 49..68 down
        effect.currentMarker = c.layer;
        gBattleEffectGfx = &effect;
        RunFrames(1);
        EXPECT_TRUE(frontend_fixture::Near(ScreenPixel(120, 55), kYellow)) << int(c.layer);
        EXPECT_TRUE(frontend_fixture::Near(ScreenPixel(140, 55), c.at140)) << int(c.layer);
        EXPECT_TRUE(frontend_fixture::Near(ScreenPixel(155, 55), c.at155)) << int(c.layer);
        EXPECT_TRUE(frontend_fixture::Near(ScreenPixel(167, 55), Color{0, 255, 0, 255})) << int(c.layer);
    }
    gBattleEffectGfx = nullptr;
    for (BattleMonster& m : gBattleMonsters) {
        m.idleAnim.currentSprite = nullptr;
        m.idleAnimAvailable = 0;
    }
}

// The members not selected are darkened: black at alpha 150 over the portrait square, reached 10 a frame.
TEST(BattleScreen, PortraitShadeDarkensEveryMemberButTheSelectedOne) {
    constexpr Color kWhite{255, 255, 255, 255};
    {
        std::vector<uint8_t> bytes;  // every portrait plain white
        archive_fixture::AppendHeader(bytes);
        for (int i = 1; i <= 32; ++i) {
            archive_fixture::AppendEntry(bytes, "port-" + std::to_string(i) + ".png",
                                         frontend_fixture::FlatPng(48, 48, kWhite));
        }
        mkdir("data", 0755);
        archive_fixture::WriteWholeFile("data/port.zkd", bytes);
    }
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(2));
    MovePointerTo(28, 102);  // hovering member 0's portrait selects it
    ASSERT_EQ(gBattleScreen.selectedMember, 0);
    RunFrames(20);
    EXPECT_EQ(gBattleScreen.memberShade[0], 0);
    EXPECT_EQ(gBattleScreen.memberShade[1], 150);
    // The square (4 or 588, 78 / 158 / 238, 48 x 48) is white where not shaded, 255 x (1 - 150 / 255) = 105
    // under the shade.
    constexpr Color kShaded{105, 105, 105, 255};
    struct Probe {
        int x, y;
        Color colour;
    };
    const Probe probes[] = {{5, 79, kWhite},    {51, 125, kWhite}, {589, 79, kShaded},
                            {635, 125, kShaded}, {5, 159, kShaded}, {635, 285, kShaded}};
    for (const Probe& p : probes) {
        const Color got = ScreenPixel(p.x, p.y);
        EXPECT_TRUE(frontend_fixture::Near(Color{got.r, got.g, got.b, 255}, p.colour, 4))
            << p.x << "," << p.y << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b);
    }
    MovePointerTo(612, 262);  // member 5 now: its shade falls 10 a frame, member 0's rises
    EXPECT_EQ(gBattleScreen.selectedMember, 5);
    RunFrames(3);
    EXPECT_LT(gBattleScreen.memberShade[5], 150);
    EXPECT_EQ(gBattleScreen.memberShade[5] + gBattleScreen.memberShade[0], 150) << "both move 10 a frame";
}

}  // namespace

namespace {

// The glyph sheet's cell n is a flat (n, 100, 200); a probe reads the cell drawn there, -1 for none.
int GlyphCellAt(int x, int y) {
    const Color c = ScreenPixel(x, y);
    return c.g == 100 && c.b == 200 ? c.r : -1;
}

// The pad hints: beside the selected portrait, beside the current order, on Fight, Give up and the auto
// buttons, and at the end of an open order row; none once the mouse is the device. A hold of pad 13 that
// opened the log window does not choose auto battle on its release.
TEST(BattleScreen, PadHintsShowOnlyWhileThePadIsTheDevice) {
    frontend_fixture::WriteInterfaceArchive({{"xbox-ui.png", frontend_fixture::SheetPng(16, 8, 16, 16, [](int i) {
                                                  return Color{static_cast<unsigned char>(i), 100, 200, 255};
                                              })}});
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(2));
    Character& c = *gParty.members[0];
    c.battleOrder = ORDER_FORTIFY;
    ASSERT_TRUE(AttachRestingPad("Xbox Wireless Controller"));
    frontend_fixture::TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
    ASSERT_NE(CurrentPadGlyphSheet(), nullptr);
    ASSERT_EQ(gBattleScreen.selectedMember, 0);
    RunFrames(1);
    EXPECT_GE(GlyphCellAt(8, 80), 0) << "left trigger beside member 0";
    EXPECT_GE(GlyphCellAt(39 + 8, 80), 0) << "right trigger";
    EXPECT_EQ(GlyphCellAt(584 + 8, 80), -1) << "member 1 is not selected";
    EXPECT_GE(GlyphCellAt(76 + 26 + 8, 74 + 8 + 8), 0) << "confirm beside the current order";
    EXPECT_GE(GlyphCellAt(76 - 10 + 8, 74 + 8 + 8), 0) << "face left: Fortify has a choice to reopen";
    EXPECT_EQ(GlyphCellAt(78 + 10 + 8, 74 + 47 + 12 + 8), 109) << "targeting, face up";
    const UiButton* fight = gGameButtons.battleFight;
    const UiButton* giveUp = gGameButtons.battleGiveUp;
    const UiButton* round = gGameButtons.autoBattleRound;
    const UiButton* full = gGameButtons.autoBattleFull;
    ASSERT_TRUE(fight && giveUp && round && full);
    const int fightCell = GlyphCellAt(fight->x + 8, fight->y + 14 + 8);
    EXPECT_TRUE(fightCell == 111 || fightCell == 113) << fightCell;
    const int giveUpCell = GlyphCellAt(giveUp->x + giveUp->width - 16 + 8, giveUp->y + 12 + 8);
    EXPECT_TRUE(giveUpCell == 123 || giveUpCell == 125) << giveUpCell;
    EXPECT_EQ(GlyphCellAt(round->x - 12 + 8, round->y - 6 + 8), 88);
    EXPECT_EQ(GlyphCellAt(full->x + full->width - 4 + 8, full->y - 6 + 8), 91);
    // A long hold of pad 13 opens the log window; the release of 13 that lets it close is not a click on
    // Auto one round.
    SetPadButton(GAMEPAD_BUTTON_MIDDLE_LEFT, true);
    RunFrames(40);
    ASSERT_TRUE(IsLogWindowOpen());
    frontend_fixture::TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);  // asks to close; it closes once 13 is up
    SetPadButton(GAMEPAD_BUTTON_MIDDLE_LEFT, false);
    RunFrames(3);
    EXPECT_FALSE(IsLogWindowOpen());
    EXPECT_EQ(gAutoBattleMode, 0);
    EXPECT_EQ(gBattleState.phase, PHASE_ORDERS);

    // The open row: its end marker blinks beyond the outermost button.
    RunFrames(31);
    frontend_fixture::TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    ASSERT_EQ(gBattleScreen.orderMenuMember, 0);
    RunFrames(60);
    int outermost = 76;
    for (int o = 0; o < kBattleOrderCount; ++o) {
        if (const UiButton* b = gGameButtons.battleOrders[o][0]) outermost = std::max(outermost, b->x);
    }
    ASSERT_GT(outermost, 76);
    const int endCell = GlyphCellAt(outermost + 31 + 8, 74 + 8 + 8);
    EXPECT_TRUE(endCell == 100 || endCell == 102) << endCell;

    MovePointerTo(300, 200);
    ASSERT_EQ(gInput.device, INPUT_MOUSE_KEYBOARD);
    EXPECT_EQ(GlyphCellAt(8, 80), -1);
    EXPECT_EQ(GlyphCellAt(fight->x + 8, fight->y + 14 + 8), -1);
    frontend_fixture::TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
    frontend_fixture::TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);  // the row closes
    ASSERT_EQ(gBattleScreen.orderMenuMember, -1);
    SetPadButton(GAMEPAD_BUTTON_MIDDLE_RIGHT, true);
    RunFrames(2);
    EXPECT_EQ(GlyphCellAt(full->x + full->width - 4 + 8, full->y - 6 + 8), 92) << "held: its pressed cell";
    SetPadButton(GAMEPAD_BUTTON_MIDDLE_RIGHT, false);  // full auto starts
    RunFrames(2);
    EXPECT_EQ(gAutoBattleMode, 2);
    SetPadButton(GAMEPAD_BUTTON_MIDDLE_RIGHT, true);  // and stops on the next release outside the orders phase
    RunFrames(2);
    SetPadButton(GAMEPAD_BUTTON_MIDDLE_RIGHT, false);
    RunFrames(2);
    EXPECT_EQ(gAutoBattleMode, 0);
    DetachVirtualPad();
}

}  // namespace
