/*
 * Checks the flags and counters that exploration shares through globals: which of them count as an
 * open popup, how the clock runs down the status text and the search, and what is reset when a
 * game is left. Tables of small setter functions raise the flags, so one loop body can cover each
 * of them. The globals outlive a test, so the checks that depend on popups begin with
 * ClearEverything(), and the ones that touch the actor table put it back.
 */
#include "exploration/exploration_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/battle_state.h"
#include "battle/battle_monster.h"
#include "content/actor_defs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "exploration/game_clock.h"
#include "exploration/loot_container.h"
#include "exploration/party_movement.h"
#include "exploration/pause_menu.h"
#include "frontend/load_save_dialog.h"
#include "frontend/options_screen.h"
#include "npc/npc_encounter.h"
#include "party/party.h"
#include "ui/status_toast.h"
#include "view/view2d_front.h"
#include "world/doors_chests.h"
#include "world/running_event.h"
#include "world/secret_buttons.h"
#include "world/world_state.h"

namespace {

// Every field of the popup list: its name and how to set it.
struct PopupFlag {
    // Goes to SCOPED_TRACE, so a failing check inside the loop tells which row it came from.
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing and
    // write straight to globals.
    void (*set)();
    // The answer expected from IsEscapeBlockingPopupOpen() with this flag alone. The quick-load
    // countdown is the one row with false: it counts as a popup but leaves Escape free.
    bool blocksEscape;
};

// Borrows the address of gExploration to get a non-null pointer of the right type. It may be
// compared with null but must not be read through, because the memory holds no event; the same
// goes for FakeNpc().
EventRecord* FakeEvent() { return reinterpret_cast<EventRecord*>(&gExploration); }
NpcRecord* FakeNpc() { return reinterpret_cast<NpcRecord*>(&gExploration); }

// A row needs a setter that raises its own flag and no other, otherwise the test can't tell which
// of them opened the list.
const PopupFlag kPopupFlags[] = {
    {"load/save dialog", [] { gLoadSaveDialogOpen = 1; }, true},
    {"globe", [] { gExploration.globeOpen = 1; }, true},
    {"item-use animation", [] { gExploration.itemUseAnimation = 1; }, true},
    {"options window", [] { gOptionsPanel.open = 1; }, true},
    {"search", [] { gExploration.searchRunning = 1; }, true},
    {"teleport prompt", [] { gExploration.teleportPromptOpen = 1; }, true},
    {"use-item popup", [] { gExploration.useItemPopupOpen = 1; }, true},
    {"member choice for an item", [] { gExploration.itemMemberChoice = 1; }, true},
    {"cast popup", [] { gExploration.castPopupOpen = 1; }, true},
    {"fountain choice", [] { gExploration.frontUseChoice = 1; }, true},
    {"resting", [] { gParty.resting = 1; }, true},
    {"portal effect", [] { gExploration.portalEffect = 1; }, true},
    {"action wheel", [] { gActionWheelOpen = true; }, true},
    {"party wheel", [] { gExploration.partyWheelOpen = 1; }, true},
    {"resume prompt", [] { gExploration.resumePromptOpen = 1; }, true},
    {"quick-load countdown", [] { gLoadCountdown = 1; }, false},
    {"event panel", [] { gRunningEvent = FakeEvent(); }, true},
    {"current NPC", [] { gCurrentNpc = FakeNpc(); }, true},
    {"open container", [] { gOpenContainer = &gChests[0]; }, true},
};

// ResetExplorationState() is relied on for the fields of gExploration; the globals that live
// elsewhere are reset by hand. A new row in kPopupFlags that sets another global needs its line
// here too, or it stays raised and makes the rows after it pass by accident.
void ClearEverything() {
    ResetExplorationState();
    gLoadSaveDialogOpen = 0;
    gOptionsPanel.open = 0;
    gParty.resting = 0;
    gActionWheelOpen = false;
    gLoadCountdown = 0;
    gRunningEvent = nullptr;
    gCurrentNpc = nullptr;
    gOpenContainer = nullptr;
}

TEST(PopupTests, EachFlagAloneOpensThePopupList) {
    ClearEverything();
    EXPECT_FALSE(IsPopupOpen());
    EXPECT_FALSE(IsEscapeBlockingPopupOpen());
    // Pins the size of the table, so a row that gets lost is noticed although the loop would still
    // pass without it.
    EXPECT_EQ(std::size(kPopupFlags), 19u);
    for (const PopupFlag& flag : kPopupFlags) {
        SCOPED_TRACE(flag.name);
        // Lowers the flag of the row before, so a true answer below can come from this row alone.
        ClearEverything();
        flag.set();
        EXPECT_TRUE(IsPopupOpen());
        EXPECT_EQ(IsEscapeBlockingPopupOpen(), flag.blocksEscape);
    }
    ClearEverything();
    gLoadCountdown = -3;  // only a count above 0 runs
    EXPECT_FALSE(IsPopupOpen());
    ClearEverything();
}

TEST(PopupTests, NoPadMeansNoButtonPressed) { EXPECT_FALSE(AnyPadButtonPressed()); }

TEST(StatusLine, WriterKeepsTheLongestTextAndCutsLongerOnes) {
    const std::string fits(998, 'a');
    ShowStatusToast(60, "%s", fits.c_str());
    EXPECT_EQ(std::strlen(gStatusToast.text), 998u);
    EXPECT_EQ(gStatusToast.frames, 60);
    const std::string longer(1500, 'b');
    // The formatted text has 1501 characters and the first 998 stay, so index 997 is the last one
    // kept and the closing exclamation mark is cut off.
    ShowStatusToast(120, "%s!", longer.c_str());
    EXPECT_EQ(std::strlen(gStatusToast.text), 998u);
    EXPECT_EQ(gStatusToast.text[997], 'b');
    SetStatusToastText("Searching %s", "...");
    EXPECT_STREQ(gStatusToast.text, "Searching ...");
    EXPECT_EQ(gStatusToast.frames, 120);  // the text alone changes
}

// Starting from 2, three calls give 1, 0 and 0 again: the count must not run below zero.
TEST(GameClock, StatusLineCountsDownToZeroAndStays) {
    ClearEverything();
    ShowStatusToast(2, "x");
    AdvanceClock();
    EXPECT_EQ(gStatusToast.frames, 1);
    AdvanceClock();
    AdvanceClock();
    EXPECT_EQ(gStatusToast.frames, 0);
}

// Sets the flag and its counter directly instead of going through the key. Calls 1 to 59 must
// leave the search running and call 60 must end it; ASSERT stops at the first wrong frame and
// prints its number.
TEST(GameClock, SearchEndsInTheSixtiethFrame) {
    ClearEverything();
    gExploration.searchRunning = 1;
    gExploration.searchFrames = kSearchFrames;
    for (int frame = 1; frame < 60; ++frame) {
        AdvanceClock();
        ASSERT_TRUE(gExploration.searchRunning) << frame;
    }
    AdvanceClock();
    EXPECT_FALSE(gExploration.searchRunning);
    EXPECT_FALSE(IsPopupOpen());
}

TEST(LeavingAGame, FreesOnlyHeapMonsterTypesAndLeavesNoPointerToThem) {
    // Static storage stands for a built-in type: deleting it would be an error, so the cleanup has
    // to leave it alone.
    static ActorDef builtIn{};
    builtIn.id = 1;
    ActorDef* fromFile = new ActorDef{};
    fromFile->id = 2;
    // This mark tells a heap definition from a built-in one, whose mark stays 0. The action below
    // is allocated separately, so the cleanup has to free both.
    fromFile->loadedFromFile = 1;
    fromFile->actions[0] = new ActorAction{};
    ActorDef* saved[kActorTableSize];
    std::memcpy(saved, gActorTable, sizeof saved);
    // The table is emptied after being copied, so the cleanup meets just the two entries of this
    // test.
    std::fill(std::begin(gActorTable), std::end(gActorTable), nullptr);
    gActorTable[0] = &builtIn;
    gActorTable[1] = fromFile;
    // One monster refers to the type that will be freed and one to the type that stays: the first
    // pointer must become null, the second must survive.
    gBattleMonsters[0].definition = fromFile;
    gBattleMonsters[1].definition = &builtIn;

    CleanUpLeftGame();  // ASan reports a leak or a double free

    EXPECT_EQ(gActorTable[0], &builtIn);
    EXPECT_EQ(gActorTable[1], nullptr);
    EXPECT_EQ(gBattleMonsters[0].definition, nullptr);
    EXPECT_EQ(gBattleMonsters[1].definition, &builtIn);
    // The cleanup rightly kept this pointer, so the test takes it back itself before later tests
    // use the monster slot.
    gBattleMonsters[1].definition = nullptr;
    std::memcpy(gActorTable, saved, sizeof saved);
}

TEST(LeavingAGame, ClearsEveryFlagOfItsList) {
    struct Flag {
        const char* name;
        void (*set)();
        // Reads back the same global that set() wrote, so each row can be checked on its own after
        // one shared cleanup.
        bool (*isSet)();
    };
    const Flag flags[] = {
        {"open container", [] { gOpenContainer = &gChests[0]; }, [] { return gOpenContainer != nullptr; }},
        {"current NPC", [] { gCurrentNpc = FakeNpc(); }, [] { return gCurrentNpc != nullptr; }},
        {"event panel", [] { gRunningEvent = FakeEvent(); }, [] { return gRunningEvent != nullptr; }},
        {"chest on the cell", [] { gExploration.cellChest = &gChests[1]; },
         [] { return gExploration.cellChest != nullptr; }},
        {"event after battle", [] { gBattleState.eventAfterBattle = 7; }, [] { return gBattleState.eventAfterBattle != 0; }},
        {"NPC check", [] { gNpcCheckRequested = 1; }, [] { return gNpcCheckRequested != 0; }},
        {"talk keywords", [] { gTalkKeywordCount = 4; }, [] { return gTalkKeywordCount != 0; }},
        {"paused", [] { gPauseFlag = true; }, [] { return gPauseFlag; }},
        {"load/save dialog", [] { gLoadSaveDialogOpen = 1; }, [] { return gLoadSaveDialogOpen != 0; }},
        {"search", [] { gExploration.searchRunning = 1; }, [] { return gExploration.searchRunning != 0; }},
        {"teleport prompt", [] { gExploration.teleportPromptOpen = 1; },
         [] { return gExploration.teleportPromptOpen != 0; }},
        {"use-item popup", [] { gExploration.useItemPopupOpen = 1; }, [] { return gExploration.useItemPopupOpen != 0; }},
        {"member choice", [] { gExploration.itemMemberChoice = 1; }, [] { return gExploration.itemMemberChoice != 0; }},
        {"cast popup", [] { gExploration.castPopupOpen = 1; }, [] { return gExploration.castPopupOpen != 0; }},
        {"fountain choice", [] { gExploration.frontUseChoice = 1; }, [] { return gExploration.frontUseChoice != 0; }},
        {"options", [] { gOptionsPanel.open = 1; }, [] { return gOptionsPanel.open != 0; }},
        {"action wheel", [] { gActionWheelOpen = true; }, [] { return gActionWheelOpen; }},
        {"party wheel", [] { gExploration.partyWheelOpen = 1; }, [] { return gExploration.partyWheelOpen != 0; }},
        {"resume prompt", [] { gExploration.resumePromptOpen = 1; }, [] { return gExploration.resumePromptOpen != 0; }},
        {"resume offer", [] { gExploration.resumeOffer = 1; }, [] { return gExploration.resumeOffer != 0; }},
        {"portrait click", [] { gExploration.portraitArmed = 1; }, [] { return gExploration.portraitArmed != 0; }},
        {"resting", [] { gParty.resting = 1; }, [] { return gParty.resting != 0; }},
        {"pending hidden button", [] { gActiveSecretButton = &gSecretButtons[0]; },
         [] { return gActiveSecretButton != nullptr; }},
    };
    // All flags are up at once here, unlike in the popup test, so one call has to clear the whole
    // list.
    for (const Flag& flag : flags) flag.set();
    // This value is reset to 1, not 0, so it starts at 0 to make the change visible.
    gChestScreenStart = 0;
    gWorld.inGameScreen = SCREEN_BATTLE;

    CleanUpLeftGame();

    for (const Flag& flag : flags) EXPECT_FALSE(flag.isSet()) << flag.name;
    EXPECT_EQ(gChestScreenStart, 1);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_FALSE(IsPopupOpen());
}

}  // namespace
