// Door 1 on map 1 after a Quick Start: the lock panel by mouse, keys and pad, leaving it, and a trapped lock.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "core/random_rolls.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "exploration/lock_picking.h"
#include "exploration/traps.h"
#include "frontend/frontend_fixture.h"
#include "party/party.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "ui/status_toast.h"
#include "world/locks_traps.h"
#include "world/world_state.h"

using frontend_fixture::Tap;
using frontend_fixture::TapPad;

namespace {

constexpr int kSettleFrames = 24;

// RandomBelow scripted while a lock is picked: the highest value makes every target 5 and the light green;
// 0 makes the light red.
enum class Dice { Rand, Highest, Lowest };
Dice gDice = Dice::Rand;

int32_t ScriptedDice(int32_t n) { return gDice == Dice::Highest ? n - 1 : 0; }

void SetDice(Dice dice) {
    gDice = dice;
    SetRandomBelowSource(dice == Dice::Rand ? nullptr : ScriptedDice);
}

void Key(int key) {
    PushKeyDown(key);
    RunFrames(2);
    PushKeyUp(key);
    RunFrames(kSettleFrames);
}

// Frames until the light has been drawn anew at least once.
void WaitForLight() { RunFrames(kLockIndicatorFrames + 1); }

void ClickAt(int x, int y) {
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

const UiButton* ShownPinButton(int pin) { return gGameButtons.lockPins[pin][gLockPicking.current[pin]]; }

// Flat lock pictures: the panel (200 x 100, not the nominal size), a colour per frame of the sheets.
constexpr Color kPanelColour{0, 0, 200, 255};
constexpr Color kHiddenGrey{128, 128, 128, 255};
constexpr Color kLightColours[3] = {{220, 0, 0, 255}, {230, 160, 0, 255}, {0, 210, 0, 255}};
constexpr int kPanelWidth = 200, kPanelHeight = 100;

Color SymbolColour(int m) {
    return m == kLockHiddenFrame ? kHiddenGrey : Color{static_cast<unsigned char>(30 + 30 * m), 200, 100, 255};
}

Color PinButtonColour(int n) { return Color{10, 10, static_cast<unsigned char>(n * 10), 255}; }

void WriteLockPictures() {
    using frontend_fixture::FlatPng;
    using frontend_fixture::SheetPng;
    const std::vector<frontend_fixture::KitPicture> pictures = {
        {"viewport-view.png", FlatPng(64, 36, Color{90, 90, 90, 255})},
        {"lockpick-base.png", FlatPng(kPanelWidth, kPanelHeight, kPanelColour)},
        {"lockpick-symbols.png", SheetPng(3, 7, 17, 17, PinButtonColour)},
        {"lockpick-symbols2.png", SheetPng(7, 1, 14, 14, SymbolColour)},
        {"lockpick-unlockb.png", SheetPng(3, 1, 36, 36, [](int) { return Color{60, 40, 20, 255}; })},
        {"lockpick-lights.png", SheetPng(3, 1, 10, 10, [](int n) { return kLightColours[n]; })},
    };
    std::vector<uint8_t> bytes;
    archive_fixture::AppendHeader(bytes);
    for (const auto& p : pictures) archive_fixture::AppendEntry(bytes, p.name, p.png);
    mkdir("data", 0755);
    archive_fixture::WriteWholeFile("data/gui.zkd", bytes);
}

class DoorOneLock : public testing::Test {
protected:
    void SetUp() override {
        frontend_fixture::WriteTutorialsDoneConfig();
        if (withPictures) WriteLockPictures();
        ASSERT_TRUE(WriteSixCharacterRoster());
        ASSERT_TRUE(StartUpGameForTest());
        ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
        ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
        Key(KEY_UP);
        ASSERT_EQ(gWorld.y, 3);
        Key(KEY_UP);
        ASSERT_EQ(gWorld.y, 3);
        ASSERT_STREQ(gStatusToast.text, "Locked!");
        lock = FindLockById(1);
        ASSERT_NE(lock, nullptr);
        ASSERT_EQ(lock->pins, 2);
    }
    void TearDown() override { SetDice(Dice::Rand); }

    // P with the dice that make every target 5, then one light drawn.
    void OpenPanel(Dice dice = Dice::Highest) {
        SetDice(dice);
        Key(KEY_P);
        ASSERT_EQ(gWorld.inGameScreen, SCREEN_LOCKPICK);
        WaitForLight();
    }

    void PassTheDoor() {
        ASSERT_EQ(lock->unlocked, 1);
        SetDice(Dice::Rand);
        RunFrames(kLockToastFrames);
        // Up no longer bumps into a locked door. Without data the door's animation has no frames, so the
        // party stays in front of it: the walk through is the kit's end-to-end run.
        Key(KEY_UP);
        EXPECT_FALSE(gStatusToast.frames > 0 && std::string(gStatusToast.text) == "Locked!");
    }

    LockRecord* lock = nullptr;
    bool withPictures = false;
};

class DoorOneLockPictures : public DoorOneLock {
protected:
    void SetUp() override {
        withPictures = true;
        DoorOneLock::SetUp();
    }
};

TEST_F(DoorOneLock, ClicksTurnThePinsAndTheOpenButtonUnlocks) {
    OpenPanel();
    ASSERT_EQ(gLockPicking.indicator, LOCK_LIGHT_SUCCESS);
    // Without its picture the panel is centred from its nominal 176 x 144: corner (232, 107).
    EXPECT_EQ(ShownPinButton(0)->x, 232 + 43);
    EXPECT_EQ(ShownPinButton(0)->y, 107 + 6);
    EXPECT_EQ(gGameButtons.unlock->x, 232 + 64);
    EXPECT_EQ(gGameButtons.unlock->y, 107 + 52);
    EXPECT_EQ(gLockPicking.target[0], 5);
    EXPECT_EQ(gLockPicking.target[1], 5);
    for (int pin = 0; pin < 2; ++pin) {
        for (int turn = 1; turn <= 5; ++turn) {
            ClickButton(ShownPinButton(pin));
            ASSERT_EQ(gLockPicking.current[pin], turn) << pin;
        }
    }
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_LOCKPICK);
    ClickButton(gGameButtons.unlock);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_STREQ(gStatusToast.text, "Success!");
    const AdventureLogEntry* e = GetAdventureLogLineFromNewest(0);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->text, "Picked a lock.");
    PassTheDoor();
}

TEST_F(DoorOneLock, KeysSelectTurnAndOpen) {
    OpenPanel();
    EXPECT_EQ(gLockPicking.selectedPin, 0);  // the keyboard is the device
    for (int turn = 0; turn < 5; ++turn) Tap(KEY_SPACE);
    EXPECT_EQ(gLockPicking.current[0], 5);
    Tap(KEY_D);
    EXPECT_EQ(gLockPicking.selectedPin, 1);
    RunFrames(kSettleFrames);
    Tap(KEY_D);  // wraps
    EXPECT_EQ(gLockPicking.selectedPin, 0);
    RunFrames(kSettleFrames);
    Tap(KEY_LEFT);  // wraps back to the last pin
    EXPECT_EQ(gLockPicking.selectedPin, 1);
    for (int turn = 0; turn < 5; ++turn) Tap(KEY_SPACE);
    EXPECT_EQ(gLockPicking.current[1], 5);
    Tap(KEY_ENTER);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(lock->unlocked, 1);
    PassTheDoor();
}

TEST_F(DoorOneLock, PadBumpersFaceButtonsAndLeaving) {
    ASSERT_TRUE(AttachRestingPad());
    OpenPanel();
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_UP);
    EXPECT_EQ(gLockPicking.current[0], 1);
    TapPad(GAMEPAD_BUTTON_RIGHT_TRIGGER_1);
    EXPECT_EQ(gLockPicking.selectedPin, 1);
    RunFrames(kSettleFrames);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_UP);
    EXPECT_EQ(gLockPicking.current[1], 1);
    TapPad(GAMEPAD_BUTTON_LEFT_TRIGGER_1);
    EXPECT_EQ(gLockPicking.selectedPin, 0);
    RunFrames(kSettleFrames);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);  // leaves with the lock still locked
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(lock->unlocked, 0);
    EXPECT_FALSE(gPauseFlag);

    OpenPanel();  // a new attempt starts fresh
    EXPECT_EQ(gLockPicking.current[0], 0);
    for (int pin = 0; pin < 2; ++pin) {
        for (int turn = 0; turn < 5; ++turn) TapPad(GAMEPAD_BUTTON_RIGHT_FACE_UP);
        TapPad(GAMEPAD_BUTTON_RIGHT_TRIGGER_1);
        RunFrames(kSettleFrames);
    }
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(lock->unlocked, 1);
    DetachVirtualPad();
}

TEST_F(DoorOneLock, EscapeLeavesWithoutPausingAndANeutralOrRedPressDoesNotTurn) {
    OpenPanel();
    Tap(KEY_SPACE);
    EXPECT_EQ(gLockPicking.current[0], 1);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    RunFrames(3);
    EXPECT_FALSE(gPauseFlag);
    EXPECT_EQ(lock->unlocked, 0);

    // Red light: the press fails; lock 1 has no trap, so exploration comes back at once.
    OpenPanel(Dice::Lowest);
    ASSERT_EQ(gLockPicking.indicator, LOCK_LIGHT_FAIL);
    Tap(KEY_SPACE);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_STREQ(gStatusToast.text, "!! FAILED !!");
    EXPECT_STREQ(GetAdventureLogLineFromNewest(0)->text, "Failed to pick a lock.");
    EXPECT_EQ(lock->unlocked, 0);
    Key(KEY_UP);
    EXPECT_EQ(gWorld.y, 3);

    // Without pins the open button is never read: Enter on green does nothing, only leaving works.
    lock->pins = 0;
    OpenPanel();
    ASSERT_EQ(gLockPicking.indicator, LOCK_LIGHT_SUCCESS);
    Tap(KEY_ENTER);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_LOCKPICK);
    EXPECT_EQ(lock->unlocked, 0);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
}

TEST_F(DoorOneLock, ATrappedLockPlaysTheSequenceUntilAClick) {
    ASSERT_NE(FindTrapById(1), nullptr);
    lock->trap = 1;  // Magic Missile
    lock->difficulty = 95;
    SetRandomSeed(7);
    OpenPanel(Dice::Lowest);
    Tap(KEY_SPACE);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_LOCKPICK);
    EXPECT_EQ(gTrap.active, 1);
    for (int i = 0; i < 600 && !gTrap.boxReady; ++i) RunFrames(1);
    ASSERT_EQ(gTrap.boxReady, 1);
    ASSERT_GE(gTrap.lineCount, 2);
    EXPECT_EQ(std::string(gTrap.lines[0]), std::string("You triggered ") + FindTrapById(1)->name + " trap!");
    EXPECT_NE(std::string(gTrap.lines[1]), "...but no one is harmed.");  // a living member was hit
    Tap(KEY_D);  // the panel's keys do nothing under the box
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_LOCKPICK);
    ClickAt(320, 180);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(gTrap.active, 0);
    RunFrames(3);
    EXPECT_FALSE(gPauseFlag);
}

TEST_F(DoorOneLockPictures, ThePanelIsCentredFromItsPictureWithTheLightAndTheTargets) {
    const int px = 110 + 210 - kPanelWidth / 2;
    const int py = 49 + 130 - kPanelHeight / 2;
    OpenPanel();
    ASSERT_EQ(gLockPicking.indicator, LOCK_LIGHT_SUCCESS);
    EXPECT_TRUE(SameColor(ScreenPixel(px + 1, py + 1), kPanelColour, 2));
    EXPECT_TRUE(SameColor(ScreenPixel(px + kPanelWidth - 1, py + kPanelHeight - 1), kPanelColour, 2));
    EXPECT_FALSE(SameColor(ScreenPixel(px - 1, py + 1), kPanelColour, 2));
    EXPECT_FALSE(SameColor(ScreenPixel(px + 1, py - 1), kPanelColour, 2));
    EXPECT_EQ(ShownPinButton(1)->x, px + 104);
    EXPECT_TRUE(SameColor(ScreenPixel(px + 52 + 5, py + 42 + 5), kLightColours[LOCK_LIGHT_SUCCESS], 2));
    EXPECT_TRUE(SameColor(ScreenPixel(px + 20 + 7, py + 8 + 7), SymbolColour(5), 2));    // pin 0's target
    EXPECT_TRUE(SameColor(ScreenPixel(px + 129 + 7, py + 8 + 7), SymbolColour(5), 2));   // pin 1's target
    Tap(KEY_ESCAPE);

    lock->difficulty = 255;  // far beyond the party: every target hidden
    OpenPanel(Dice::Lowest);
    ASSERT_EQ(gLockPicking.indicator, LOCK_LIGHT_FAIL);
    EXPECT_TRUE(SameColor(ScreenPixel(px + 52 + 5, py + 42 + 5), kLightColours[LOCK_LIGHT_FAIL], 2));
    EXPECT_TRUE(SameColor(ScreenPixel(px + 20 + 7, py + 8 + 7), kHiddenGrey, 2));
    EXPECT_TRUE(SameColor(ScreenPixel(px + 129 + 7, py + 8 + 7), kHiddenGrey, 2));
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
}

}  // namespace
