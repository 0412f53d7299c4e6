// The game-over screen in the real frame loop after a party dies on map 1: the defeat picture chosen by the
// map, the panel at rest, the message typed at the run's first game over and whole at the next, and Quit Game
// on the release of Q, never while the load dialog is open.
#include "frontend/game_over.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "core/game_state.h"
#include "exploration/exploration_state.h"
#include "frontend/frontend_fixture.h"
#include "frontend/load_save_dialog.h"
#include "frontend/save_container.h"
#include "party/party.h"
#include "raylib.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "ui/loading_box.h"
#include "world/map_record.h"
#include "world/world_state.h"

namespace {

using frontend_fixture::FlatPng;
using frontend_fixture::KitPicture;
using frontend_fixture::Tap;

constexpr Color kIndoorColour{30, 160, 60, 255};
constexpr Color kOutdoorColour{160, 40, 150, 255};

void WriteGuiArchive(const std::vector<KitPicture>& pictures) {
    std::vector<uint8_t> bytes;
    archive_fixture::AppendHeader(bytes);
    for (const KitPicture& p : pictures) archive_fixture::AppendEntry(bytes, p.name, p.png);
    archive_fixture::WriteWholeFile("data/gui.zkd", bytes);
}

// Map 1 after Quick Start with the intro and the opening event behind it; both defeat pictures in the archive.
void StartOnMap1() {
    frontend_fixture::WriteDefaultConfig();
    WriteGuiArchive({{"gameover-gover1.png", FlatPng(420, 261, kIndoorColour)},
                     {"gameover-gover2.png", FlatPng(420, 261, kOutdoorColour)}});
    ASSERT_TRUE(WriteSixCharacterRoster());
    ASSERT_TRUE(StartUpGameForTest());
    ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
    ASSERT_TRUE(CloseOpeningEvent());
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
}

void KillParty() {
    for (Character* member : gParty.members) {
        member->hitPoints = 0;
        member->deadMarker = 1;
    }
    for (int i = 0; i < 4 && gGameState != STATE_GAME_OVER; ++i) RunFrames(1);
}

// Frames until the panel has slid up to its resting top (15 from below the screen).
bool RunUntilPanelRests() {
    for (int i = 0; i < 40 && gExploration.panelBackdropY != 298; ++i) RunFrames(1);
    return gExploration.panelBackdropY == 298;
}

// Pixels of the message's colour in the panel's text column.
int MessagePixels() {
    Image image = ReadScreenTarget();
    const auto* pixels = static_cast<const Color*>(image.data);
    int count = 0;
    for (int y = 300; y < 345; ++y) {
        for (int x = 185; x < 470; ++x) count += SameColor(pixels[y * image.width + x], kGameOverText, 8) ? 1 : 0;
    }
    UnloadImage(image);
    return count;
}

// The first game over of the run shows the defeat picture of the map, slides the panel to 298 and types
// the message; Q quits only when let go and not while the load dialog is open.
TEST(GameOverScreen, PictureTypedMessageAndQuitOnTheReleaseOfQ) {
    StartOnMap1();
    if (HasFatalFailure()) return;
    const bool indoor = gWorld.currentMap && gWorld.currentMap->indoor;
    KillParty();
    ASSERT_EQ(gGameState, STATE_GAME_OVER);
    RunFrames(3);
    EXPECT_TRUE(SameColor(ScreenPixel(110 + 40, 49 + 40), indoor ? kIndoorColour : kOutdoorColour));
    EXPECT_TRUE(SameColor(ScreenPixel(110 + 419, 49 + 200), indoor ? kIndoorColour : kOutdoorColour));
    ASSERT_TRUE(RunUntilPanelRests());
    const int early = MessagePixels();  // about half the letters after the slide's frames
    RunFrames(70);
    EXPECT_EQ(gExploration.panelBackdropY, 298);
    const int whole = MessagePixels();
    EXPECT_GT(whole, early);
    RunFrames(10);
    EXPECT_EQ(MessagePixels(), whole);  // typed out

    // L opens the load-only dialog; Q does nothing while it is open, and Escape closes it.
    Tap(KEY_L);
    ASSERT_EQ(gLoadSaveDialogOpen, 1);
    Tap(KEY_Q);
    EXPECT_FALSE(gQuitFlag);
    Tap(KEY_ESCAPE);
    ASSERT_EQ(gLoadSaveDialogOpen, 0);

    PushKeyDown(KEY_Q);
    RunFrames(10);
    EXPECT_FALSE(gQuitFlag);  // held
    PushKeyUp(KEY_Q);
    RunFrames(3);
    EXPECT_TRUE(gQuitFlag);
    gQuitFlag = false;
}

// A load from the game-over screen resumes with a fresh exploration state but the panel where it is; a later
// game over of the run shows the message whole at once; a load from it that fails keeps the screen.
TEST(GameOverScreen, ASecondGameOverShowsTheMessageAtOnceAndAFailedLoadStays) {
    StartOnMap1();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(SaveGameToSlot(2));
    KillParty();
    ASSERT_EQ(gGameState, STATE_GAME_OVER);
    RunFrames(80);
    const int whole = MessagePixels();
    ASSERT_GT(whole, 0);
    // The party died with a popup open and a search running: the loaded game must not resume them.
    gExploration.useItemPopupOpen = 1;
    gExploration.searchRunning = 1;
    gSelectedSaveSlot = 2;
    Tap(KEY_L);
    PushKeyDown(KEY_L);
    for (int i = 0; i < 200 && gGameState == STATE_GAME_OVER; ++i) RunFrames(1);
    PushKeyUp(KEY_L);
    ASSERT_EQ(gGameState, STATE_IN_GAME);
    EXPECT_EQ(gExploration.useItemPopupOpen, 0);
    EXPECT_EQ(gExploration.searchRunning, 0);
    EXPECT_EQ(gExploration.panelBackdropY, 298);  // kept: exploration slides the panel away
    RunFrames(5);

    KillParty();
    ASSERT_EQ(gGameState, STATE_GAME_OVER);
    ASSERT_TRUE(RunUntilPanelRests());
    EXPECT_EQ(MessagePixels(), whole);

    // The slot's file gone: its summary stays, the load fails and the screen stays.
    char path[1100];
    ASSERT_TRUE(FormatSaveSlotPath(2, path, sizeof path));
    ASSERT_EQ(std::remove(path), 0);
    gSelectedSaveSlot = 2;
    Tap(KEY_L);
    ASSERT_EQ(gLoadSaveDialogOpen, 1);
    PushKeyDown(KEY_L);
    for (int i = 0; i < 200 && gLoadSaveDialogOpen; ++i) RunFrames(1);
    RunFrames(5);
    PushKeyUp(KEY_L);
    RunFrames(2);
    EXPECT_EQ(gGameState, STATE_GAME_OVER);
    EXPECT_EQ(gLoadCountdown, 0);
}

}  // namespace
