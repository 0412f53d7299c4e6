// Walking the real map 1 after a Quick Start, in each view mode, with keys and with the virtual pad.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "assets/archive_fixture.h"
#include "core/game_state.h"
#include "core/paths.h"
#include "core/view_camera.h"
#include "exploration/status_toast.h"
#include "frontend/frontend_fixture.h"
#include "party/party.h"
#include "party/roster_file.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "world/world_state.h"

namespace {

// Frames after a move until any slide (6) or glide (7) has ended and its latch has run out.
constexpr int kSettleFrames = 24;

bool WriteSixCharacterRoster() {
    InitDataDirectoriesAt(".");
    mkdir("data", 0755);
    std::remove("data/chars.zkc");
    for (int i = 0; i < kPartySize; ++i) {
        Character c{};
        std::snprintf(c.name, sizeof c.name, "Walker%d", i);
        c.characterClass = static_cast<uint8_t>(i);
        if (!AppendRosterCharacter(&c)) return false;
    }
    return CountRosterCharacters() == kPartySize;
}

// Quick Start from the main menu with config.dat byte 13 (the view mode) set.
void QuickStartInMode(uint8_t mode) {
    std::vector<uint8_t> config = {0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01,
                                   0x02, 0x06, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    config[13] = mode;
    mkdir("data", 0755);
    archive_fixture::WriteWholeFile("data/config.dat", config);
    if (!WriteSixCharacterRoster()) GTEST_SKIP() << "needs the roster file";
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
    frontend_fixture::Tap(KEY_DOWN);
    frontend_fixture::Tap(KEY_ENTER);
    for (int i = 0; i < 6 && (gGameState != STATE_IN_GAME || gWorld.inGameScreen != SCREEN_EXPLORATION); ++i) {
        RunFrames(1);
    }
    ASSERT_EQ(gGameState, STATE_IN_GAME);
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    ASSERT_EQ(gWorld.mapId, 1);
    ASSERT_EQ(gWorld.x, 6);
    ASSERT_EQ(gWorld.y, 2);
    ASSERT_EQ(gWorld.facing, 0);
    ASSERT_EQ(gViewCamera.isSmooth2D, mode == 1);
    ASSERT_EQ(gViewCamera.is3D, mode == 2);
}

void Key(int key) {
    PushKeyDown(key);
    RunFrames(2);
    PushKeyUp(key);
    RunFrames(kSettleFrames);
}

std::string Line() { return gStatusToast.frames > 0 ? gStatusToast.text : ""; }

class WalkMap1 : public ::testing::TestWithParam<int> {};

TEST_P(WalkMap1, KeysStepToTheLockedDoorAndBackToTheWall) {
    QuickStartInMode(static_cast<uint8_t>(GetParam()));
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
    Key(KEY_UP);
    EXPECT_EQ(gWorld.y, 3);
    EXPECT_EQ(Line(), "");
    Key(KEY_UP);  // door 1, lock 1 not unlocked
    EXPECT_EQ(gWorld.y, 3);
    EXPECT_EQ(Line(), "Locked!");
    Key(KEY_DOWN);
    EXPECT_EQ(gWorld.y, 2);
    RunFrames(kStatusDefaultFrames);
    EXPECT_EQ(Line(), "");
    Key(KEY_DOWN);  // (6, 1) is a block
    EXPECT_EQ(gWorld.y, 2);
    EXPECT_EQ(gWorld.x, 6);
    EXPECT_EQ(Line(), "Ouch!");
    EXPECT_EQ(gParty.stepCounter, 2);
    EXPECT_EQ(gWorld.currentMap->explored[6][3], 1);
}

TEST_P(WalkMap1, ThePadWalksWithTheDPadAndTheLeftStickAndStrafesWithTheRightStick) {
    QuickStartInMode(static_cast<uint8_t>(GetParam()));
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(AttachRestingPad());
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Pad));
    auto button = [](int b) {
        SetPadButton(b, true);
        RunFrames(2);
        SetPadButton(b, false);
        RunFrames(kSettleFrames);
    };
    auto axis = [](int a, float value) {
        SetPadAxis(a, value);
        RunFrames(2);
        SetPadAxis(a, 0.0f);
        RunFrames(kSettleFrames);
    };
    struct Move {
        const char* name;
        int button;  // -1: an axis
        int axis;
        float value;
        int32_t x, y;
    };
    const Move moves[] = {
        {"d-pad up", GAMEPAD_BUTTON_LEFT_FACE_UP, 0, 0.0f, 6, 3},
        {"d-pad down", GAMEPAD_BUTTON_LEFT_FACE_DOWN, 0, 0.0f, 6, 2},
        {"left stick up", -1, GAMEPAD_AXIS_LEFT_Y, -1.0f, 6, 3},
        {"left stick down", -1, GAMEPAD_AXIS_LEFT_Y, 1.0f, 6, 2},
        {"right stick left", -1, GAMEPAD_AXIS_RIGHT_X, -1.0f, 5, 2},
        {"right stick right", -1, GAMEPAD_AXIS_RIGHT_X, 1.0f, 6, 2},
    };
    for (const Move& m : moves) {
        if (m.button >= 0) {
            button(m.button);
        } else {
            axis(m.axis, m.value);
        }
        EXPECT_EQ(gWorld.x, m.x) << m.name;
        EXPECT_EQ(gWorld.y, m.y) << m.name;
    }
    EXPECT_EQ(gWorld.facing, 0);
    DetachVirtualPad();
}

std::string ModeName(const ::testing::TestParamInfo<int>& info) {
    static const char* const kNames[] = {"Classic2D", "Smooth2D", "View3D"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(ViewModes, WalkMap1, ::testing::Values(0, 1, 2), ModeName);

}  // namespace
