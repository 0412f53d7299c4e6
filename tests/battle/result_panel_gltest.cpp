// The result panel in the real frame loop: battles fought to the end with the keyboard and the pad, and the
// first line drawn where it belongs.
#include "battle/result_panel.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "battle/auto_battle.h"
#include "battle/battle_screen_state.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/settings.h"
#include "exploration/exploration_state.h"
#include "frontend/frontend_fixture.h"
#include "party/battle_orders.h"
#include "party/party.h"
#include "support/config_fixture.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "world/encounters.h"
#include "world/world_state.h"

namespace {

constexpr int kGiantRat = 1;
// Limits each round, so a battle that hangs fails the test instead of running forever.
constexpr int kBattleFrameBudget = 8000;

// A new game with six fighters punching, then two giant rats walking in until the orders phase.
void StartRatBattle(int count, int battleSpeed) {
    ASSERT_TRUE(config_fixture::WriteTutorialsDoneConfig());
    ASSERT_TRUE(WriteSixCharacterRoster());
    ASSERT_TRUE(StartUpGameForTest());
    ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
    // A fixed seed, set after start-up, gives the fight the same std::rand sequence on every run.
    std::srand(7);
    gSettings.battleSpeed = static_cast<uint8_t>(battleSpeed);
    for (Character* c : gParty.members) {  // the roster fixture's characters are blank; no items without data
        c->hitPoints = c->hitPointsMax = 60;
        c->stamina = c->staminaMax = 60;
        c->attributes[ATTR_ACCURACY] = 15;
        c->attributes[ATTR_STRENGTH] = 15;
        c->attributes[ATTR_DEXTERITY] = 12;
        c->fightingSkills[SKILL_HANDS_FEET] = 30;
    }
    MonsterGroupBlock block;
    block.actorIds[0] = kGiantRat;
    block.percents[0] = 100;
    block.minCounts[0] = count;
    block.maxCounts[0] = count;
    SetUpBattle(&block);
    // Setting up the battle does not change the screen, so the test switches to it here.
    gWorld.inGameScreen = SCREEN_BATTLE;
    for (int i = 0; i < 600 && gBattleState.phase != PHASE_ORDERS; ++i) RunFrames(1);
    ASSERT_EQ(gBattleState.phase, PHASE_ORDERS);
    // Punching needs no weapon, which suits members without items. Group 0 is the one the rats
    // were placed in.
    for (Character* c : gParty.members) {
        c->battleOrder = ORDER_PUNCH;
        c->targetGroup = 0;
    }
}

// A battle can end by leaving its screen or by leaving the game state, so both are checked.
bool BattleGoesOn() { return gWorld.inGameScreen == SCREEN_BATTLE && gGameState == STATE_IN_GAME; }

// Runs until the orders come back or the battle is over; the frames it took.
int RunRound(bool* sawVictory) {
    int frames = 0;
    // Returns at once if the orders phase is still on, so the caller has to start the round first.
    // The victory flag is only ever raised here, which lets it carry over several rounds.
    while (BattleGoesOn() && gBattleState.phase != PHASE_ORDERS && frames < kBattleFrameBudget) {
        RunFrames(1);
        ++frames;
        if (gBattleState.phase == PHASE_VICTORY) *sawVictory = true;
    }
    return frames;
}

// After a victory the party goes to the chest screen or straight back to exploring.
void ExpectLeftForLootOrExploration() {
    EXPECT_EQ(gGameState, STATE_IN_GAME);
    const uint8_t screen = gWorld.inGameScreen;
    EXPECT_TRUE(screen == SCREEN_CHEST || screen == SCREEN_EXPLORATION) << int{screen};
}

TEST(ResultPanelWindow, FHeldEachRoundFightsToVictoryAndLeavesTheBattle) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(2, 2));
    bool sawVictory = false;
    for (int round = 0; round < 40 && BattleGoesOn(); ++round) {
        ASSERT_EQ(gBattleState.phase, PHASE_ORDERS);
        PushKeyDown(KEY_F);
        RunFrames(1);
        // The key is held until the phase changes, for up to 120 frames, and let go before the
        // round runs. Each round therefore needs its own press.
        for (int i = 0; i < 120 && gBattleState.phase == PHASE_ORDERS; ++i) RunFrames(1);
        PushKeyUp(KEY_F);
        ASSERT_NE(gBattleState.phase, PHASE_ORDERS) << "Fight did not fire in round " << round;
        RunRound(&sawVictory);
    }
    EXPECT_TRUE(sawVictory);
    ExpectLeftForLootOrExploration();
    // The chest screen may only appear when there is loot to show.
    if (gWorld.inGameScreen == SCREEN_CHEST) {
        EXPECT_GT(gBattleState.lootCount, 0);
    }
    RunFrames(2);
}

TEST(ResultPanelWindow, PadFightsWithTheRightThumbAndFullAutoWithMiddleRight) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(3, 2));
    ASSERT_TRUE(AttachRestingPad("Xbox Wireless Controller"));
    // Any pad press makes the pad the active input device, which the next line relies on.
    frontend_fixture::TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
    // One round fought with the right thumb held (pad 17) ...
    SetPadButton(GAMEPAD_BUTTON_RIGHT_THUMB, true);
    for (int i = 0; i < 120 && gBattleState.phase == PHASE_ORDERS; ++i) RunFrames(1);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_THUMB, false);
    EXPECT_NE(gBattleState.phase, PHASE_ORDERS);
    bool sawVictory = false;
    RunRound(&sawVictory);
    // ... then the rest on full auto (pad 15 released).
    if (BattleGoesOn()) {
        ASSERT_EQ(gBattleState.phase, PHASE_ORDERS);
        frontend_fixture::TapPad(GAMEPAD_BUTTON_MIDDLE_RIGHT);
        EXPECT_EQ(gAutoBattleMode, 2);
        // On full auto the orders phase must not come back to wait for the player. A round that
        // returns there while the battle goes on is a failure, and the break avoids repeating it.
        for (int i = 0; i < 40 && BattleGoesOn(); ++i) {
            RunRound(&sawVictory);
            EXPECT_TRUE(!BattleGoesOn() || gBattleState.phase != PHASE_ORDERS) << "full auto stopped";
            if (gBattleState.phase == PHASE_ORDERS) break;
        }
    }
    EXPECT_TRUE(sawVictory);
    ExpectLeftForLootOrExploration();
    // Takes the virtual pad away, so that later tests do not start with one attached.
    DetachVirtualPad();
    RunFrames(2);
}

TEST(ResultPanelWindow, TheFirstLineIsDrawnInItsBandCentredOnTheView) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle(2, 0));
    ASSERT_EQ(gExploration.panelBackdropY, 298);
    PushKeyDown(KEY_F);
    RunFrames(1);
    for (int i = 0; i < 120 && gBattleState.phase == PHASE_ORDERS; ++i) RunFrames(1);
    PushKeyUp(KEY_F);
    // Waits only while the round runs, since the first result line appears during it.
    for (int i = 0; i < 200 && gResultLines.text[0][0] == '\0' && gBattleState.phase == PHASE_ROUND; ++i) RunFrames(1);
    ASSERT_NE(gResultLines.text[0][0], '\0');
    // One more frame gets the line drawn. The text is checked again because it could have been
    // cleared in that frame.
    RunFrames(1);
    ASSERT_NE(gResultLines.text[0][0], '\0');
    // The line starts 14 below the backdrop: 298 + 14 = 312.
    const int top = gExploration.panelBackdropY + 14;
    Image screen = ReadScreenTarget();
    const Color* px = static_cast<const Color*>(screen.data);
    int lit = 0;
    // Starting from the far ends lets the first matching pixel set both edges.
    int left = screen.width;
    int right = -1;
    for (int y = top; y <= top + 7; ++y) {
        // The view is 294 wide from x = 173, so its middle is 173 + 147 = 320, the centre expected
        // below.
        for (int x = 173; x < 173 + 294; ++x) {
            const Color c = px[y * screen.width + x];
            // The tolerance lets pixels that are slightly off the line's colour count as part of
            // it.
            if (!SameColor(c, gResultLines.colour[0], 40)) continue;
            ++lit;
            left = x < left ? x : left;
            right = x > right ? x : right;
        }
    }
    int outside = 0;  // the band above the line holds none of its colour
    for (int y = top - 8; y < top; ++y) {
        for (int x = 173; x < 173 + 294; ++x) outside += SameColor(px[y * screen.width + x], gResultLines.colour[0], 40);
    }
    // The image read from the screen belongs to the test, and px must not be used after this.
    UnloadImage(screen);
    EXPECT_GT(lit, 20) << gResultLines.text[0];
    EXPECT_EQ(outside, 0);
    EXPECT_NEAR((left + right) / 2.0, 320.0, 4.0) << left << ".." << right;
    // Leaves the unfinished battle directly, and the two frames let the game loop run on the
    // exploration screen before the test ends.
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    RunFrames(2);
}

}  // namespace
