// Map 1 after a Quick Start with a six-character roster: the opening event, searching, camp, a lever, a
// fountain and a fixed encounter, with real keys, mouse and pad.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "frontend/frontend_fixture.h"
#include "party/party.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "ui/status_toast.h"
#include "world/encounters.h"
#include "world/events.h"
#include "world/levers_fountains.h"
#include "world/running_event.h"
#include "world/world_state.h"

using frontend_fixture::Tap;
using frontend_fixture::TapPad;

namespace {

// Config and roster are written before start-up so that the game finds them. A failed ASSERT only
// returns from this function, so callers test HasFatalFailure before going on. The party ends at
// (6, 2), the cell the lever and fountain test builds on.
void QuickStart() {
    frontend_fixture::WriteTutorialsDoneConfig();
    ASSERT_TRUE(WriteSixCharacterRoster());
    ASSERT_TRUE(StartUpGameForTest());
    ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
    ASSERT_EQ(gWorld.x, 6);
    ASSERT_EQ(gWorld.y, 2);
}

// The pointer moves away first: a move is what makes the mouse the device again after keys or a pad.
void ClickAt(int x, int y) {
    // Screen coordinates are doubled into window pixels, and the extra 1 stays inside the doubled
    // pixel. For (28, 102) the pointer goes to (67, 215) first and then to (57, 205). Press and
    // release get frames of their own, so the game can see both.
    PushMouseMove(2 * x + 11, 2 * y + 11);
    RunFrames(1);
    PushMouseMove(2 * x + 1, 2 * y + 1);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
}

void ClickButton(const UiButton* button) {
    ASSERT_NE(button, nullptr);
    ClickAt(button->x + button->width / 2, button->y + button->height / 2);
}

// The toast keeps its text after its time has run out, so the text counts only while frames remain
// or a search is running.
std::string Line() { return gStatusToast.frames > 0 || gExploration.searchRunning ? gStatusToast.text : ""; }

// Runs the same opening once for each way of closing it, each time from a fresh Quick Start,
// because the event opens only once in a game.
class OpeningEvent : public testing::TestWithParam<CloseBy> {};

TEST_P(OpeningEvent, OpensAfterTheFadeHoldsTheGameAndClosesPageByPage) {
    QuickStart();
    if (HasFatalFailure()) return;
    if (GetParam() == CloseBy::Pad) {
        ASSERT_TRUE(AttachRestingPad());
    }
    // The fade has no fixed length here: the loop stops as soon as the event is up, and the ASSERT
    // below catches the case where 600 frames were not enough.
    for (int i = 0; i < 600 && !gRunningEvent; ++i) RunFrames(1);
    ASSERT_NE(gRunningEvent, nullptr);
    EXPECT_EQ(gRunningEvent->id, 20);
    // While it is up nothing moves and Escape does not pause.
    Tap(KEY_UP);
    EXPECT_EQ(gWorld.y, 2);
    Tap(KEY_ESCAPE);
    EXPECT_FALSE(gPauseFlag);
    // Closing sets gRunningEvent to null, so the record is remembered here to read its done flag
    // afterwards.
    EventRecord* opening = gRunningEvent;
    ASSERT_TRUE(CloseOpeningEvent(GetParam()));
    EXPECT_EQ(opening->done, 1);
    RunFrames(5);
    EXPECT_EQ(gRunningEvent, nullptr);  // once only
    if (GetParam() == CloseBy::Pad) DetachVirtualPad();
}

// GoogleTest accepts only letters, digits and underscores in these names, hence the plain words.
std::string WayName(const testing::TestParamInfo<CloseBy>& info) {
    return info.param == CloseBy::Keys ? "Keys" : info.param == CloseBy::Pad ? "Pad" : "OkClicks";
}

INSTANTIATE_TEST_SUITE_P(Ways, OpeningEvent, testing::Values(CloseBy::Keys, CloseBy::Pad, CloseBy::OkClicks), WayName);

class Map1Reactions : public testing::Test {
protected:
    void SetUp() override {
        QuickStart();
        if (HasFatalFailure()) return;
        // The opening event holds the game, so keys would do nothing in the tests until it is
        // closed.
        ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
    }
};

TEST_F(Map1Reactions, LAndTheSearchButtonSearchTheStartCell) {
    Tap(KEY_L);
    EXPECT_EQ(Line(), "Searching ...");
    // The search takes time: the key first shows the status line, and the event comes up only
    // about sixty frames later.
    RunFrames(60);
    ASSERT_NE(gRunningEvent, nullptr);
    EXPECT_EQ(gRunningEvent->id, 1);  // the search event around the start
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
    ClickButton(gGameButtons.sideButtons[SIDE_SEARCH]);
    RunFrames(62);
    ASSERT_NE(gRunningEvent, nullptr);
    EXPECT_EQ(gRunningEvent->id, 1);  // repeatable
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::OkClicks));
}

TEST_F(Map1Reactions, CampByRAndTheRestButtonBrokenByEscapePadSixAndTheButton) {
    ASSERT_TRUE(AttachRestingPad());
    struct Way {
        const char* name;
        bool makeByButton;
        int breakBy;  // 0 Escape, 1 pad button 6, 2 the Rest button
    };
    const Way ways[] = {{"R, Escape", false, 0}, {"button, pad", true, 1}, {"R, button", false, 2}};
    // The ways share one game, so each pass has to leave the party awake for the next one to make
    // camp again.
    for (const Way& w : ways) {
        if (w.makeByButton) {
            ClickButton(gGameButtons.sideButtons[SIDE_REST]);
        } else {
            Tap(KEY_R);
        }
        ASSERT_EQ(gParty.resting, 1) << w.name;
        EXPECT_EQ(gParty.members[0]->afflictions[AFFLICTION_ASLEEP], 10) << w.name;
        const int32_t ticks = gWorld.clockTicks;
        RunFrames(10);
        // Ten frames must add at least 10 * 21 = 210 ticks.
        EXPECT_GE(gWorld.clockTicks - ticks, 10 * 21) << w.name;  // the dial runs 21 times faster
        if (w.breakBy == 0) {
            Tap(KEY_ESCAPE);
        } else if (w.breakBy == 1) {
            TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
        } else {
            ClickButton(gGameButtons.sideButtons[SIDE_REST]);
        }
        EXPECT_EQ(gParty.resting, 0) << w.name;
        EXPECT_EQ(gParty.members[0]->afflictions[AFFLICTION_ASLEEP], 0) << w.name;
        // The Escape that broke camp must not also pause the game; the extra frames give a late
        // pause time to show.
        RunFrames(3);
        EXPECT_FALSE(gPauseFlag) << w.name;
        EXPECT_EQ(GetAdventureLogLineFromNewest(0) ? std::string(GetAdventureLogLineFromNewest(0)->text) : "",
                  "Broke camp.")
            << w.name;
    }
    DetachVirtualPad();
}

TEST_F(Map1Reactions, SpacePullsALeverAndAFountainAsksWhoDrinks) {
    // A lever and a fountain on the wall of (6, 3) that faces the party at (6, 2).
    InitLeverRecord(&gLevers[kLeverSlots - 1], 200, 0, 0, 0, 0, 0, 0, {0, 0, -1, -1}, {0, 0, 0, 0});
    MapCell* front = WritableCellAt(gWorld.currentMap, 6, 3);
    ASSERT_NE(front, nullptr);
    front->levers[2] = 200;
    Tap(KEY_SPACE);
    EXPECT_EQ(gLevers[kLeverSlots - 1].state, 1);
    EXPECT_EQ(std::string(GetAdventureLogLineFromNewest(0)->text), "Pulled a lever.");

    InitFountainRecord(&gFountains[kFountainSlots - 1], 250, 0, -1, 12, 3, 0, 0);
    front->fountains[2] = 250;
    // Read before drinking, so the test checks the gain of 3 and does not depend on the roster's
    // values.
    const int32_t before = gParty.members[0]->hitPointsMax;
    RunFrames(70);  // the lever's repeat latch
    Tap(KEY_SPACE);
    // Space only opens the question of who drinks; the fountain acts when a portrait is clicked,
    // which also ends the choice.
    ASSERT_EQ(gExploration.frontUseChoice, 1);
    ClickAt(28, 102);  // member 0's portrait
    EXPECT_EQ(gExploration.frontUseChoice, 0);
    EXPECT_EQ(gParty.members[0]->hitPointsMax, before + 3);
    EXPECT_EQ(std::string(GetAdventureLogLineFromNewest(0)->text), "Walker0 drank from a fountain. Hit Points increased!");
}

TEST_F(Map1Reactions, AFixedEncounterStartsABattleThatEscapeDoesNotLeave) {
    // The party is set down on the encounter's cell directly, and the next frames notice the new
    // position and start the battle.
    gWorld.x = 6;
    gWorld.y = 9;
    RunFrames(2);
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_BATTLE);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_BATTLE);
    RunFrames(3);
    EXPECT_FALSE(gPauseFlag);
}

}  // namespace
