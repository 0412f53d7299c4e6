// F5 in the real game after a Quick Start and a step: the status line says the game was saved and
// data/0.zks holds the 24 sections in their order, with the party's new place.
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
#include "exploration/status_toast.h"
#include "frontend/frontend_fixture.h"
#include "frontend/save_container.h"
#include "party/party.h"
#include "party/roster_file.h"
#include "support/game_harness.h"
#include "world/world_state.h"

namespace {

using namespace frontend_fixture;

// Quick Start from the main menu with six roster characters, classic 2D, into exploration on map 1.
void QuickStartToExploration() {
    WriteDefaultConfig();
    InitDataDirectoriesAt(".");
    for (int i = 0; i < kPartySize; ++i) {
        Character c{};
        std::snprintf(c.name, sizeof c.name, "Saver%d", i);
        c.characterClass = static_cast<uint8_t>(i);
        ASSERT_TRUE(AppendRosterCharacter(&c));
    }
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
    Tap(KEY_DOWN);
    Tap(KEY_ENTER);
    for (int i = 0; i < 6 && (gGameState != STATE_IN_GAME || gWorld.inGameScreen != SCREEN_EXPLORATION); ++i) {
        RunFrames(1);
    }
    ASSERT_EQ(gGameState, STATE_IN_GAME);
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    ASSERT_EQ(gWorld.mapId, 1);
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
    for (const char* later : {"thumbnail", "maps", "npcs", "conversations", "keywords", "waypoints", "gamelog",
                              "mapnotes", "notes"}) {
        EXPECT_EQ(FindSaveSection(file, later)->size, 0u) << later;
    }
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

}  // namespace
