// The battle screen under a real window with an empty data folder: a fixture battle of giant rats after a
// Quick Start, driven by real keys, mouse and clicks through the frame loop.
#include <gtest/gtest.h>

#include "battle/battle_screen_state.h"
#include "battle/battle_setup.h"
#include "battle/orders_panel.h"
#include "battle/battle_state.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/settings.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "frontend/frontend_fixture.h"
#include "party/battle_orders.h"
#include "party/party.h"
#include "support/config_fixture.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "world/encounters.h"
#include "world/world_state.h"

using frontend_fixture::MovePointerTo;
using frontend_fixture::Tap;

namespace {

constexpr int kGiantRat = 1;
constexpr int kOrdersWaitFrames = 600;

void StartRatBattle(int count) {
    ASSERT_TRUE(config_fixture::WriteTutorialsDoneConfig());
    ASSERT_TRUE(WriteSixCharacterRoster());
    ASSERT_TRUE(StartUpGameForTest());
    ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
    MonsterGroupBlock block;
    block.actorIds[0] = kGiantRat;
    block.percents[0] = 100;
    block.minCounts[0] = count;
    block.maxCounts[0] = count;
    SetUpBattle(&block);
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
    ASSERT_TRUE(config_fixture::WriteTutorialsDoneConfig());
    ASSERT_TRUE(WriteSixCharacterRoster());
    ASSERT_TRUE(StartUpGameForTest());
    ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
    MonsterGroupBlock block;
    block.actorIds[0] = kGiantRat;
    block.percents[0] = 100;
    block.minCounts[0] = block.maxCounts[0] = 2;
    SetUpBattle(&block);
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
