// F5 and F8 in the real game after a Quick Start, the opening event closed, and a step: the status line says
// the game was saved and data/0.zks holds the 24 sections in their order, with the party's new place; F8
// brings it back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/paths.h"
#include "core/game_logs.h"
#include "ui/status_toast.h"
#include "ui/loading_box.h"
#include "frontend/frontend_fixture.h"
#include "frontend/save_container.h"
#include "party/party.h"
#include "party/roster_file.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "view/world_loading.h"
#include "world/map_record.h"
#include "world/world_state.h"

namespace {

using namespace frontend_fixture;

// Quick Start from the main menu with six roster characters, classic 2D, into exploration on map 1.
void QuickStartToExploration() {
    WriteTutorialsDoneConfig();
    InitDataDirectoriesAt(".");
    for (int i = 0; i < kPartySize; ++i) {
        Character c{};
        std::snprintf(c.name, sizeof c.name, "Saver%d", i);
        c.characterClass = static_cast<uint8_t>(i);
        ASSERT_TRUE(AppendRosterCharacter(&c));
    }
    ASSERT_TRUE(StartUpGameForTest());
    ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    // Map 1's opening event holds every move and key until it is closed.
    ASSERT_TRUE(CloseOpeningEvent());
}

TEST(SaveGameWindow, F5AfterAStepWritesTheQuickSave) {
    QuickStartToExploration();
    if (HasFatalFailure()) return;
    Tap(KEY_UP);
    RunFrames(24);
    ASSERT_EQ(gWorld.y, 3);
    ASSERT_EQ(gInput.device, INPUT_KEYBOARD);
    Tap(KEY_F5);
    EXPECT_STREQ(gStatusToast.text, "Game saved successfully!");
    EXPECT_GT(gStatusToast.frames, 100);

    const std::vector<uint8_t> bytes = archive_fixture::ReadWholeFile("data/0.zks");
    ParsedSaveFile file;
    ASSERT_TRUE(ParseSaveFile(bytes.data(), bytes.size(), &file));
    ASSERT_EQ(file.count, kSaveSectionCount);
    for (int i = 0; i < kSaveSectionCount; ++i) {
        EXPECT_STREQ(file.sections[i].name, GetSaveSectionKinds()[i].name) << i;
    }
    for (int i = 0; i < file.count; ++i) EXPECT_GT(file.sections[i].size, 0u) << file.sections[i].name;
    EXPECT_GT(FindSaveSection(file, "thumbnail")->size, 4u) << "a picture of the view";
    const SaveSectionView* world = FindSaveSection(file, "world");
    ASSERT_NE(world, nullptr);
    ByteReader r = MakeByteReader(world->data, world->available);
    int32_t reserved = 0, mapId = 0, x = 0, y = 0;
    uint32_t nameLength = 0;
    ASSERT_TRUE(ReadI32(r, &reserved) && ReadI32(r, &mapId) && ReadU32(r, &nameLength) && SkipBytes(r, nameLength) &&
                ReadI32(r, &x) && ReadI32(r, &y));
    EXPECT_EQ(mapId, 1);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(FindSaveSection(file, "members")->size, 28690u);
    for (const auto& item : std::filesystem::directory_iterator("data")) {
        EXPECT_EQ(item.path().filename().string().find(".tmp"), std::string::npos) << item.path();
    }
}

// Map notes, waypoints, lever pulls and door openings have no play path yet: their records are set as
// those paths will set them.
TEST(SaveGameWindow, F8BringsBackWhatF5Saved) {
    QuickStartToExploration();
    if (HasFatalFailure()) return;
    Tap(KEY_UP);
    RunFrames(24);
    ASSERT_EQ(gWorld.y, 3);
    MapRecord* map = gWorld.currentMap;
    ASSERT_NE(map, nullptr);
    WritableCellAt(map, 20, 20)->walls[2] = 5;
    map->notes[0] = {1, 6.0f, 3.0f, "start"};
    gWaypoints[0].mapId = 1;
    gWaypoints[0].x = 6;
    gWaypoints[0].y = 3;
    std::snprintf(gNotesText, sizeof gNotesText, "abc\ndef");
    for (int i = 0; i < 1005; ++i) AddAdventureLogLine(1, "walked %d", i);
    const uint8_t facing = gWorld.facing;
    Tap(KEY_F5);
    ASSERT_STREQ(gStatusToast.text, "Game saved successfully!");

    // Walk on and turn, and let play change the records.
    Tap(KEY_UP);
    RunFrames(24);
    Tap(KEY_RIGHT);
    RunFrames(24);
    ASSERT_TRUE(gWorld.y != 3 || gWorld.facing != facing);
    WritableCellAt(map, 20, 20)->walls[2] = 0;
    map->notes[0].used = 0;
    gWaypoints[0].mapId = 0;
    gNotesText[0] = '\0';
    AddAdventureLogLine(1, "after the save");

    Tap(KEY_F8);
    for (int i = 0; i < 6 && gLoadCountdown > 0; ++i) RunFrames(1);
    EXPECT_EQ(gLoadCountdown, 0);
    EXPECT_STREQ(gStatusToast.text, "Game loaded successfully!");
    EXPECT_EQ(gWorld.mapId, 1);
    EXPECT_EQ(gWorld.x, 6);
    EXPECT_EQ(gWorld.y, 3);
    EXPECT_EQ(gWorld.facing, facing);
    EXPECT_EQ(CellAt(gWorld.currentMap, 20, 20)->walls[2], 5);
    EXPECT_EQ(gWorld.currentMap->explored[6][3], 1);
    EXPECT_STREQ(gWorld.currentMap->notes[0].text, "start");
    EXPECT_EQ(gWaypoints[0].mapId, 1);
    EXPECT_STREQ(gNotesText, "abc\ndef");
    ASSERT_EQ(gAdventureLog.count, 1000);
    EXPECT_STREQ(GetAdventureLogLine(999)->text, "walked 1004");

    // A second F8 after more play gives the same world, byte for byte as the writer sees it.
    std::vector<uint8_t> first;
    BuildSaveFile(0, &first);
    Tap(KEY_UP);
    RunFrames(24);
    AddAdventureLogLine(1, "after the first load");
    Tap(KEY_F8);
    for (int i = 0; i < 6 && gLoadCountdown > 0; ++i) RunFrames(1);
    EXPECT_STREQ(gStatusToast.text, "Game loaded successfully!");
    std::vector<uint8_t> second;
    BuildSaveFile(0, &second);
    EXPECT_TRUE(first == second);
}

TEST(SaveGameWindow, F8WithoutAQuickSaveShowsError) {
    QuickStartToExploration();
    if (HasFatalFailure()) return;
    Tap(KEY_F8);
    for (int i = 0; i < 6 && gLoadCountdown > 0; ++i) RunFrames(1);
    EXPECT_STREQ(gStatusToast.text, "Error!");
    EXPECT_EQ(gWorld.x, 6);
    EXPECT_EQ(gWorld.y, 2);
}

// The save makes its pictures in the middle of the frame: the screen target keeps what the frame drew
// before (the HUD and the status line) and what it draws after.
TEST(SaveGameWindow, F5FrameKeepsTheScreenDrawnSoFar) {
    QuickStartToExploration();
    if (HasFatalFailure()) return;
    ShowStatusToast(600, "%s", "Status before the save");
    RunFrames(2);
    Image before = ReadScreenTarget();
    PushKeyDown(KEY_F5);
    RunFrames(1);  // the key reaches raylib at the end of this frame
    RunFrames(1);  // the F5 frame
    ASSERT_STREQ(gStatusToast.text, "Game saved successfully!");
    Image after = ReadScreenTarget();
    PushKeyUp(KEY_F5);
    RunFrames(2);
    int same = 0, lit = 0;
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            const Color a = GetImageColor(before, x, y);
            const Color b = GetImageColor(after, x, y);
            lit += (b.r | b.g | b.b) != 0 ? 1 : 0;
            same += SameColor(a, b) ? 1 : 0;
        }
    }
    // With the kit's empty data the frame shows the map name top left and the status line; both must be
    // there after the save, pixel for pixel as the frame before drew them.
    EXPECT_GT(lit, 100);
    EXPECT_EQ(same, 640 * 360);
    int statusText = 0;
    for (int y = 280; y < 320; ++y) {
        for (int x = 200; x < 440; ++x) statusText += SameColor(GetImageColor(after, x, y), kStatusLineColour) ? 1 : 0;
    }
    EXPECT_GT(statusText, 20);
    UnloadImage(before);
    UnloadImage(after);
}

}  // namespace
