// The odds, the light and the panel's rules of lock picking, and what opening and failing leave behind.
#include "exploration/lock_picking.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/game_logs.h"
#include "core/game_state.h"
#include "core/random_rolls.h"
#include "core/settings.h"
#include "exploration/traps.h"
#include "ui/status_toast.h"
#include "ui/ui_button.h"
#include "world/locks_traps.h"
#include "world/world_state.h"

namespace {

// RandomBelow scripted: values handed out in order (0 once they run out), every call's n recorded.
std::vector<int32_t> gScript;
// Index of the next unread entry in gScript. A test that loads a second script has to set it back
// to 0, or reading goes on from where the last script stopped.
size_t gNext = 0;
// Grows over the whole test, since only SetUp clears it. An empty list therefore proves that no
// draw was made, and back() is the latest range asked for.
std::vector<int32_t> gAsked;

// Hands the scripted value over without fitting it to n, so a script has to keep each entry below
// the n of the call that will take it.
int32_t Scripted(int32_t n) {
    gAsked.push_back(n);
    return gNext < gScript.size() ? gScript[gNext++] : 0;
}

// Replaces the random source and resets the global panel state around each test, so a test can
// predict each draw and starts with no lock in progress.
class LockPicking : public ::testing::Test {
protected:
    void SetUp() override {
        gScript.clear();
        gAsked.clear();
        gNext = 0;
        SetRandomBelowSource(Scripted);
        gLockPicking = LockPickingState{};
    }
    void TearDown() override {
        // The source is global and would outlive the fixture, so the script is taken out again
        // before other tests draw numbers.
        SetRandomBelowSource(nullptr);
        gLockPicking = LockPickingState{};
        // A failed pick can set off a trap and leave gTrap active, so it is cleared along with the
        // panel.
        gTrap = TrapState{};
    }
};

// Looks only at the first pinCount slots. Slots past the lock's pins also hold shown = 0, so
// counting all six would report unused slots as hidden pins.
int CountHidden(const LockPickingState& s) {
    int hidden = 0;
    for (int i = 0; i < s.pinCount; ++i) hidden += s.shown[i] ? 0 : 1;
    return hidden;
}

// One row of lock and party values, with the hidden pins and the three light weights they must
// give. The weights are relative and need not add up to 100: the first row adds up to 56 + 16 + 12
// = 84.
struct OddsCase {
    const char* name;
    uint8_t difficulty, pins;
    int32_t keyItem;
    uint8_t best;
    int dexterity;  // -1: no lock picker
    int hidden, fail, neutral, success;
};

TEST_F(LockPicking, OddsFollowTheLockPickerAgainstTheDifficulty) {
    // The rows with a lock picker fit a skill of best / 2 + dexterity, set against the difficulty.
    // In the first row 20 / 2 + 18 = 28, which is 12 below 40. The sum is kept in one byte: 10 +
    // 250 = 260 becomes 4, which equals difficulty 4 and gives the weights of an even match. With
    // best 0, an even match gives those weights at difficulty 9 but far worse ones at 10.
    const OddsCase cases[] = {
        {"diff 12 below", 40, 5, 0, 20, 18, 2, 56, 16, 12},
        {"60 above", 10, 5, 0, 20, 60, 0, 5, 30, 75},
        {"equal", 40, 5, 0, 20, 30, 0, 15, 30, 50},
        {"8 below, 6 pins", 40, 6, 0, 20, 22, 1, 54, 14, 13},
        {"4 above", 40, 3, 0, 20, 34, 0, 14, 12, 52},
        {"diff 45 still by chance", 55, 6, 0, 20, 0, 6, 73, 33, 4},
        {"diff 46 all hidden", 56, 4, 0, 20, 0, 4, 73, 33, 3},
        {"diff 50 all hidden", 60, 4, 0, 20, 0, 4, 75, 35, 2},
        {"diff above 50", 70, 4, 0, 20, 0, 4, 75, 30, 5},
        {"nobody skilled, difficulty 10", 10, 3, 0, 0, 10, 0, 64, 30, 1},
        {"nobody skilled, difficulty 9", 9, 3, 0, 0, 9, 0, 15, 30, 50},
        {"key-only lock", 201, 3, 7, 90, 90, 3, 100, 0, 0},
        {"key item below 201 is pickable", 200, 3, 7, 100, 150, 0, 15, 30, 50},
        {"Dexterity 250 wraps to 4", 4, 3, 0, 20, 250, 0, 15, 30, 50},
        {"no lock picker", 5, 2, 0, 0, -1, 1, 53, 13, 14},
    };
    for (const OddsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With an empty script each draw returns 0. That fixes the rows where pins are hidden by
        // chance: a roll of 0 hides the pin, so all six are hidden at a difference of 45.
        gScript.clear();
        gNext = 0;
        LockRecord lock{};
        lock.id = 1;
        lock.difficulty = c.difficulty;
        lock.pins = c.pins;
        lock.keyItem = c.keyItem;
        LockPickingState s{};
        SetUpLockPicking(s, &lock, c.best, c.dexterity);
        EXPECT_EQ(CountHidden(s), c.hidden);
        EXPECT_EQ(s.fail, c.fail);
        EXPECT_EQ(s.neutral, c.neutral);
        EXPECT_EQ(s.success, c.success);
        // Whatever the odds, a fresh panel has no pin selected, shows the fail light and accepts a
        // press.
        EXPECT_EQ(s.selectedPin, kNoSelectedPin);
        EXPECT_EQ(s.indicator, LOCK_LIGHT_FAIL);
        EXPECT_EQ(s.busy, 0);
    }
}

TEST_F(LockPicking, TargetsAndHiddenPinsFollowTheDrawOrder) {
    LockRecord lock{};
    lock.difficulty = 40;
    lock.pins = 5;
    // Five targets, then the partial shuffle of the five shown pins: RandomBelow(5) = 3 hides pin 3,
    // RandomBelow(4) = 0 takes entry 1 (pin 1).
    gScript = {1, 2, 3, 4, 5, 3, 0};
    LockPickingState s{};
    SetUpLockPicking(s, &lock, 20, 18);
    // The order of the draws is part of the contract: one draw below 6 for each pin's target, then
    // one draw for each hidden pin over a range that shrinks by one. Swapping pin 3 to the front
    // leaves 3, 1, 2, 0, 4, so offset 0 from the second place lands on pin 1.
    EXPECT_EQ(gAsked, (std::vector<int32_t>{6, 6, 6, 6, 6, 5, 4}));
    // The sixth slot lies past the five pins. It gets the no-target mark and counts as not shown,
    // while its current symbol is 0 like the others.
    const uint8_t targets[kLockPinSlots] = {1, 2, 3, 4, 5, kNoLockTarget};
    const uint8_t shown[kLockPinSlots] = {1, 0, 1, 0, 1, 0};
    for (int i = 0; i < kLockPinSlots; ++i) {
        EXPECT_EQ(s.target[i], targets[i]) << i;
        EXPECT_EQ(s.shown[i], shown[i]) << i;
        EXPECT_EQ(s.current[i], 0) << i;
    }
}

TEST_F(LockPicking, MoreThanSixPinsAreCutToSix) {
    LockRecord lock{};
    lock.difficulty = 55;  // diff 45: every one of the pins hidden by chance, no endless search for a seventh
    lock.pins = 200;
    LockPickingState s{};
    SetUpLockPicking(s, &lock, 20, 0);
    EXPECT_EQ(s.pinCount, kLockPinSlots);
    EXPECT_EQ(CountHidden(s), kLockPinSlots);
    // A real symbol in each of the six slots shows that all were drawn as pins, since the
    // no-target mark is 255.
    for (int i = 0; i < kLockPinSlots; ++i) EXPECT_LT(s.target[i], kLockSymbolCount) << i;
}

TEST_F(LockPicking, TheLightDrawsFromTheWeights) {
    LockPickingState s{};
    s.fail = 100;
    s.neutral = 50;
    s.success = 50;
    // A fail weight of 100 settles the light without a draw, even with other weights present, and
    // so does a total of 0. The script would return 0 and give the fail light anyway, so only the
    // empty gAsked below proves that nothing was drawn.
    EXPECT_EQ(DrawLockIndicator(s), LOCK_LIGHT_FAIL);
    s.fail = s.neutral = s.success = 0;
    EXPECT_EQ(DrawLockIndicator(s), LOCK_LIGHT_FAIL);
    EXPECT_TRUE(gAsked.empty());

    s.fail = 56;
    s.neutral = 16;
    s.success = 12;
    const struct {
        int32_t r;
        uint8_t light;
    } draws[] = {{0, LOCK_LIGHT_FAIL},     {55, LOCK_LIGHT_FAIL},    {56, LOCK_LIGHT_NEUTRAL},
                 {71, LOCK_LIGHT_NEUTRAL}, {72, LOCK_LIGHT_SUCCESS}, {83, LOCK_LIGHT_SUCCESS}};
    // The roll is below 56 + 16 + 12 = 84 and walks the weights in the order fail, neutral,
    // success. Rolls 0 to 55 fail, 56 to 71 are neutral and 72 to 83 succeed; the rows test both
    // ends of each range.
    for (const auto& d : draws) {
        gScript = {d.r};
        gNext = 0;
        EXPECT_EQ(DrawLockIndicator(s), d.light) << d.r;
    }
    EXPECT_EQ(gAsked.back(), 84);
}

TEST_F(LockPicking, TheLightChangesEveryThirtyFrames) {
    LockPickingState s{};
    s.fail = 0;
    s.neutral = 0;
    s.success = 10;
    // Twenty-nine calls only count. The thirtieth draws once and sets the counter back to 0. With
    // fail and neutral at 0, the default roll of 0 already falls in the success range.
    for (int i = 0; i < kLockIndicatorFrames - 1; ++i) RollLockIndicator(s);
    EXPECT_EQ(s.indicator, LOCK_LIGHT_FAIL);
    EXPECT_TRUE(gAsked.empty());
    RollLockIndicator(s);
    EXPECT_EQ(s.indicator, LOCK_LIGHT_SUCCESS);
    EXPECT_EQ(s.indicatorCounter, 0);
    EXPECT_EQ(gAsked.size(), 1u);
}

// Builds a lock that is already solved: pin 0 stands at its target 1, and pin 1 stands at its
// target 0 through the zero initialisation. A test spoils one pin when it needs a wrong setting.
LockPickingState TwoPins(uint8_t light) {
    LockPickingState s{};
    s.pinCount = 2;
    s.target[0] = 1;
    s.target[1] = 0;
    s.target[2] = s.target[3] = s.target[4] = s.target[5] = kNoLockTarget;
    s.current[0] = 1;
    s.indicator = light;
    return s;
}

TEST_F(LockPicking, PinPressesTurnOnlyOnSuccess) {
    const struct {
        uint8_t light;
        uint8_t after;
        LockStepOutcome outcome;
    } cases[] = {{LOCK_LIGHT_SUCCESS, 2, LOCK_STEP_NONE},
                 {LOCK_LIGHT_NEUTRAL, 1, LOCK_STEP_NONE},
                 {LOCK_LIGHT_FAIL, 1, LOCK_STEP_FAIL}};
    for (const auto& c : cases) {
        LockPickingState s = TwoPins(c.light);
        uint8_t pin = BUTTON_PRESSED, open = BUTTON_NORMAL;
        // A press on success moves pin 0 from 1 to 2, although 1 was its target: turning takes no
        // account of whether the pin was right. Neutral does nothing and fail ends the attempt.
        EXPECT_EQ(StepLockPin(s, 0, pin, open, true), c.outcome);
        EXPECT_EQ(s.current[0], c.after);
        EXPECT_EQ(s.busy, 1);  // the press is spent whatever the light
        EXPECT_EQ(pin, BUTTON_NORMAL);
    }
    LockPickingState s = TwoPins(LOCK_LIGHT_SUCCESS);
    // Symbols run from 0 to 5, so a turn from the last one wraps to 0.
    s.current[1] = 5;
    uint8_t pin = BUTTON_PRESSED, open = BUTTON_NORMAL;
    StepLockPin(s, 1, pin, open, true);
    EXPECT_EQ(s.current[1], 0);
}

TEST_F(LockPicking, AHeldPressActsOnceUntilTheButtonIsUp) {
    LockPickingState s = TwoPins(LOCK_LIGHT_SUCCESS);
    uint8_t pin = BUTTON_PRESSED, open = BUTTON_NORMAL;
    // The last argument tells whether the mouse button is up. While it is false, busy stays 1 and
    // further presses are ignored; a step with it true and no press clears busy, and the next
    // press turns the pin again.
    StepLockPin(s, 0, pin, open, false);
    EXPECT_EQ(s.current[0], 2);
    pin = BUTTON_PRESSED;
    StepLockPin(s, 0, pin, open, false);  // still held
    EXPECT_EQ(s.current[0], 2);
    EXPECT_EQ(s.busy, 1);
    pin = BUTTON_NORMAL;
    StepLockPin(s, 0, pin, open, true);  // released
    EXPECT_EQ(s.busy, 0);
    pin = BUTTON_PRESSED;
    StepLockPin(s, 0, pin, open, false);
    EXPECT_EQ(s.current[0], 3);
}

TEST_F(LockPicking, TheOpenButtonWantsEveryPinRightAndTheLight) {
    // Wrong pins fail even on neutral, where right pins merely have to wait for another light.
    // Opening needs both the right pins and the success light.
    const struct {
        const char* name;
        uint8_t light;
        bool right;
        LockStepOutcome outcome;
    } cases[] = {
        {"right on success", LOCK_LIGHT_SUCCESS, true, LOCK_STEP_OPEN},
        {"right on neutral", LOCK_LIGHT_NEUTRAL, true, LOCK_STEP_NONE},
        {"right on fail", LOCK_LIGHT_FAIL, true, LOCK_STEP_FAIL},
        {"wrong on success", LOCK_LIGHT_SUCCESS, false, LOCK_STEP_FAIL},
        {"wrong on neutral", LOCK_LIGHT_NEUTRAL, false, LOCK_STEP_FAIL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LockPickingState s = TwoPins(c.light);
        if (!c.right) s.current[1] = 3;
        EXPECT_EQ(AreLockPinsRight(s), c.right);  // pins beyond the lock (target 255) are not compared
        uint8_t pin = BUTTON_NORMAL, open = BUTTON_PRESSED;
        EXPECT_EQ(StepLockPin(s, 0, pin, open, true), c.outcome);
        EXPECT_EQ(open, BUTTON_NORMAL);
        EXPECT_EQ(s.busy, 1);
    }
}

// Adds a real lock and clean log, toast, sound and trap state, so that the effects of opening and
// failing can be read back.
class LockOutcomes : public LockPicking {
protected:
    void SetUp() override {
        // The base has to run first: it resets gLockPicking, which would wipe the lock pointer set
        // at the end of this method.
        LockPicking::SetUp();
        ClearAdventureLog();
        gStatusToast = StatusToast{};
        ResetLockSoundAsked();
        gWorld.inGameScreen = SCREEN_LOCKPICK;
        gTraps.fill(TrapRecord{});
        lock = LockRecord{};
        lock.id = 1;
        lock.difficulty = 40;
        lock.pins = 2;
        gLockPicking.lock = &lock;
    }
    void TearDown() override {
        gTraps.fill(TrapRecord{});
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        LockPicking::TearDown();
    }
    // gLockPicking holds a pointer to this member, so the base TearDown has to clear that state
    // before the fixture is destroyed.
    LockRecord lock;
};

TEST_F(LockOutcomes, OpeningUnlocksAndReturns) {
    gLockPicking.busy = 1;
    OpenPickedLock(gLockPicking);
    EXPECT_EQ(lock.unlocked, 1);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_STREQ(gStatusToast.text, "Success!");
    EXPECT_EQ(gStatusToast.frames, 60);
    ASSERT_NE(GetAdventureLogLineFromNewest(0), nullptr);
    EXPECT_STREQ(GetAdventureLogLineFromNewest(0)->text, "Picked a lock.");
    EXPECT_EQ(GetAdventureLogLineFromNewest(0)->kind, 3);
    EXPECT_EQ(GetLockSoundAsked(), 18);
    // The spent press does not outlast the panel, so the next lock starts ready for input.
    EXPECT_EQ(gLockPicking.busy, 0);
}

TEST_F(LockOutcomes, ATraplessFailureReturnsAndATrappedOneStays) {
    FailLockPicking(gLockPicking);
    EXPECT_EQ(lock.unlocked, 0);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_STREQ(gStatusToast.text, "!! FAILED !!");
    EXPECT_EQ(gStatusToast.frames, 60);
    EXPECT_STREQ(GetAdventureLogLineFromNewest(0)->text, "Failed to pick a lock.");
    EXPECT_EQ(GetAdventureLogLineFromNewest(0)->kind, 3);
    EXPECT_EQ(GetLockSoundAsked(), 19);
    EXPECT_EQ(gTrap.active, 0);

    // The trap is found by its id and not by its slot: id 5 sits in slot 0, and gTrap must point
    // to that record.
    gTraps[0].id = 5;
    std::strcpy(gTraps[0].name, "Needle");
    gTraps[0].spell = 250;  // no such spell: the first line only
    lock.trap = 5;
    gWorld.inGameScreen = SCREEN_LOCKPICK;
    FailLockPicking(gLockPicking);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_LOCKPICK);
    EXPECT_EQ(gTrap.active, 1);
    EXPECT_EQ(gTrap.trap, &gTraps[0]);

    // The screen is still the lock panel and gTrap still active from the step before, so this
    // shows that an unknown trap id both returns to exploration and clears the old trap.
    lock.trap = 6;  // names no trap
    FailLockPicking(gLockPicking);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(gTrap.active, 0);
}

TEST_F(LockOutcomes, ZeroPinsLeaveTheOpenButtonIdle) {
    lock.pins = 0;
    LockPickingState s{};
    SetUpLockPicking(s, &lock, 50, 50);
    EXPECT_EQ(s.pinCount, 0);
    // The open button is tested inside the per-pin loop: with no pin nothing reads it.
    for (int i = 0; i < kLockPinSlots; ++i) EXPECT_EQ(s.shown[i], 0);
    // With no pins to compare the check is true, so it cannot by itself keep a lock without pins
    // shut.
    EXPECT_TRUE(AreLockPinsRight(s));
}

}  // namespace
