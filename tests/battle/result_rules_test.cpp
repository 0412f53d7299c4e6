/*
 * Checks the rules behind the battle result display without drawing anything: how long a step
 * lasts, at which step an action ends, how monster names and log keys are formed, and how rewards
 * are capped. The clock moves through the frames of a step, and each time a new step begins the
 * end rule decides whether the action is over. That rule is chosen from the message code together
 * with the order or the kind of attack. Most tests run tables of cases, so a new code or order
 * needs a row here.
 */
#include "battle/result_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "battle/battle_state.h"
#include "battle/member_actions.h"
#include "battle/monster_actions.h"
#include "content/actor_fixture.h"
#include "core/text_table.h"
#include "party/battle_orders.h"

namespace {

// Frames one step shows: from frame 1 to the frame the clock moves on to the next step (not counted).
int FramesPerStep(const ResultClockInput& in) {
    int32_t f = 1;
    uint8_t s = 1;
    int shown = 1;
    // The count starts at 1 because frame 1 is already on show. The call that returns true moves
    // to the next step and is not counted.
    while (!AdvanceResultClock(&f, &s, in)) {
        ++shown;
        // Keeps a clock that never moves on from hanging the test; -1 matches no expected length.
        if (shown > 1000) return -1;
    }
    EXPECT_EQ(s, 2);
    EXPECT_EQ(f, 1);
    return shown;
}

TEST(ResultClock, StepLengthFollowsBattleSpeedAndHeldKeysButNotWhileAnEffectRuns) {
    struct Case {
        bool effect, fast, slow;
        int speed;
        int frames;
    };
    // The fast key beats the slow key (11 frames with both held), and either one overrides the
    // speed setting. A running effect overrides them all and keeps 60 frames.
    const Case cases[] = {
        {false, false, false, 0, 60}, {false, false, false, 1, 31}, {false, false, false, 2, 11},
        {false, true, false, 0, 11},  {false, false, true, 0, 31},  {false, true, true, 1, 11},
        {true, true, false, 2, 60},   {true, false, true, 1, 60},   {true, false, false, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << c.effect << " fast " << c.fast << " slow " << c.slow
                                        << " speed " << c.speed);
        EXPECT_EQ(FramesPerStep(ResultClockInput{c.effect, c.fast, c.slow, c.speed}), c.frames);
    }
}

TEST(ResultClock, AnEffectEndingMidStepLetsTheShortcutTakeHoldAtOnce) {
    int32_t f = 1;
    uint8_t s = 1;
    // Twenty calls take the frame from 1 to 21, since the effect suppresses the held key.
    for (int i = 0; i < 20; ++i) ASSERT_FALSE(AdvanceResultClock(&f, &s, {true, true, false, 0}));
    EXPECT_EQ(f, 21);
    // Frame 21 is already past the short step's length, so the clock jumps straight to 60. The
    // last frame is still shown, so work tied to it is not lost, and the next call changes the
    // step.
    EXPECT_FALSE(AdvanceResultClock(&f, &s, {false, true, false, 0}));
    EXPECT_EQ(f, 60);
    EXPECT_TRUE(AdvanceResultClock(&f, &s, {false, true, false, 0}));
    EXPECT_EQ(s, 2);
}

// One row for the end rules: the inputs besides the step number, and the step they should end at.
struct EndCase {
    const char* what;
    ResultEndRule rule;
    int targets;
    bool struck;
    bool state;
    int lastStep;  // the step at whose start the action ends
};

// Tries the steps in the order in which they would begin and returns the first that ends the
// action. It starts at 2 because step 1 has to be shown first; -1 means that no step up to 10
// ended it.
int EndingStep(const EndCase& c) {
    for (int step = 2; step <= 10; ++step) {
        if (ShouldResultActionEnd({c.rule, static_cast<uint8_t>(step), c.targets, c.struck, c.state})) return step;
    }
    return -1;
}

TEST(ResultEndRules, EachRuleEndsAtItsStep) {
    // A strike ends at step 3 on a miss, 4 on a hit and 5 on a hit with a state. Target rules end
    // at 2 plus the number of targets, capped at four: three targets give 5, six give 6.
    const EndCase cases[] = {
        {"message only", END_NOW, 0, false, false, 2},
        {"song failed", END_NOW_BACK_TO_ITEM, 0, false, false, 2},
        {"strike missed", END_AFTER_STRIKE, 1, false, false, 3},
        {"strike hit, no state", END_AFTER_STRIKE, 1, true, false, 4},
        {"strike hit with a state", END_AFTER_STRIKE, 1, true, true, 5},
        {"spell on one", END_AFTER_TARGETS, 1, false, false, 3},
        {"spell on three", END_AFTER_TARGETS, 3, false, false, 5},
        {"spell on six: the first four only", END_AFTER_TARGETS, 6, false, false, 6},
        {"spell on nobody", END_AFTER_TARGETS, 0, false, false, 2},
        {"anything else", END_AT_LAST_STEP, 0, false, false, 6},
    };
    for (const EndCase& c : cases) EXPECT_EQ(EndingStep(c), c.lastStep) << c.what;
}

TEST(ResultEndRules, MemberTableByCodeThenOrder) {
    struct Case {
        uint8_t code, order;
        ResultEndRule rule;
    };
    // Messages that stop the member end at once whatever the order. Out of reach and armour holds
    // still run as a strike, a failed wardance still goes through its targets, and an unknown
    // order such as 200 falls back to the last step.
    const Case cases[] = {
        {ACTION_MSG_FEAR, ORDER_NORMAL_ATTACK, END_NOW},
        {ACTION_MSG_INSANE, ORDER_CAST_SPELL, END_NOW},
        {ACTION_MSG_BLIND, ORDER_KICK, END_NOW},
        {ACTION_MSG_TIRED, ORDER_SHOOT, END_NOW},
        {ACTION_MSG_HIDES, ORDER_HIDE, END_NOW},
        {ACTION_MSG_HIDE_FAILS, ORDER_HIDE, END_NOW},
        {ACTION_MSG_ITEM_UNUSABLE, ORDER_USE_ITEM, END_NOW},
        {ACTION_MSG_ITEM_USED, ORDER_USE_ITEM, END_NOW},
        {ACTION_MSG_SONG_FAILS, ORDER_PLAY_INSTRUMENT, END_NOW_BACK_TO_ITEM},
        {ACTION_MSG_FIZZLES, ORDER_CAST_SPELL, END_NOW},
        {ACTION_MSG_NO_AMMUNITION, ORDER_SHOOT, END_NOW},
        {ACTION_MSG_WARDANCE_FAILS, ORDER_WARDANCE, END_AFTER_TARGETS},
        {ACTION_MSG_OUT_OF_REACH, ORDER_NORMAL_ATTACK, END_AFTER_STRIKE},
        {ACTION_MSG_ARMOUR_HOLDS, ORDER_THROW, END_AFTER_STRIKE},
        {kNoResultMessage, ORDER_GO_BERSERK, END_AFTER_STRIKE},
        {kNoResultMessage, ORDER_PUNCH, END_AFTER_STRIKE},
        {kNoResultMessage, ORDER_CAST_SPELL, END_AFTER_TARGETS},
        {kNoResultMessage, ORDER_PLAY_INSTRUMENT, END_AFTER_TARGETS},
        {kNoResultMessage, ORDER_WARDANCE, END_AFTER_TARGETS},
        {kNoResultMessage, ORDER_FORTIFY, END_AT_LAST_STEP},
        {kNoResultMessage, ORDER_DEFEND_COUNTER, END_AT_LAST_STEP},
        {kNoResultMessage, 200, END_AT_LAST_STEP},
    };
    for (const Case& c : cases) {
        // The int conversions make a failure print numbers, since a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(GetMemberEndRule(c.code, c.order), c.rule) << "code " << int{c.code} << " order " << int{c.order};
    }
}

TEST(ResultEndRules, MonsterTableByCodeThenAttack) {
    struct Case {
        uint8_t code;
        bool attack, single;
        ResultEndRule rule;
    };
    // Fear, insanity, blindness and nobody left end at once for any attack. The other codes leave
    // the choice to the attack: single is a strike, several is a walk through targets, none runs
    // to the last step.
    const Case cases[] = {
        {MONSTER_MSG_FEAR, true, true, END_NOW},
        {MONSTER_MSG_INSANE, true, false, END_NOW},
        {MONSTER_MSG_BLIND, false, false, END_NOW},
        {MONSTER_MSG_NOBODY_LEFT, true, false, END_NOW},
        {MONSTER_MSG_ARMOUR_HOLDS, true, true, END_AFTER_STRIKE},
        {MONSTER_MSG_BLOCKED, true, true, END_AFTER_STRIKE},
        {3, true, true, END_AFTER_STRIKE},
        {kNoResultMessage, true, true, END_AFTER_STRIKE},
        {kNoResultMessage, true, false, END_AFTER_TARGETS},
        {kNoResultMessage, false, false, END_AT_LAST_STEP},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetMonsterEndRule(c.code, c.attack, c.single), c.rule)
            << "code " << int{c.code} << " attack " << c.attack << " single " << c.single;
    }
}

TEST(ResultTexts, MonsterNameFollowsTheIdentifiedFlag) {
    actor_fixture::TestActor rat{1};
    std::strcpy(rat.def.nameKey, "Giant Rat");
    std::strcpy(rat.def.unidentifiedNameKey, "Big Rodent");
    char out[64];
    FormatMonsterDisplayName(out, sizeof out, &rat.def, true, LANGUAGE_ENGLISH);
    EXPECT_STREQ(out, "Giant Rat");
    FormatMonsterDisplayName(out, sizeof out, &rat.def, false, LANGUAGE_ENGLISH);
    EXPECT_STREQ(out, "?? Big Rodent ??");
    // A null definition must give an empty string and not be read.
    FormatMonsterDisplayName(out, sizeof out, nullptr, true, LANGUAGE_ENGLISH);
    EXPECT_STREQ(out, "");
    char tiny[6];
    FormatMonsterDisplayName(tiny, sizeof tiny, &rat.def, false, LANGUAGE_ENGLISH);
    EXPECT_STREQ(tiny, "?? Bi");
}

TEST(ResultLog, BandKeyAndKindOfALine) {
    const int32_t panel = 298;
    for (int line = 0; line < kResultLineCount; ++line) {
        // Adding an offset to the panel position and looking up the band must give back the same
        // line index.
        EXPECT_EQ(GetResultLineBand(panel + kResultLineOffsets[line], panel), line);
        EXPECT_EQ(IsFirstResultLine(panel + kResultLineOffsets[line], panel), line == 0);
    }
    EXPECT_FALSE(IsFirstResultLine(panel - 2, panel));
    EXPECT_EQ(GetResultLineKey(3, ORDER_CAST_SPELL, 2, false), 3);
    // For spell, song and wardance the first argument stays in the key, and the flag adds 256
    // times the third: 3 + 2 * 256 = 515. A normal attack drops the first argument, leaving 5 *
    // 256 = 1280 or 0.
    EXPECT_EQ(GetResultLineKey(3, ORDER_PLAY_INSTRUMENT, 2, true), 3 + 512);
    EXPECT_EQ(GetResultLineKey(4, ORDER_WARDANCE, 0, false), 4);
    EXPECT_EQ(GetResultLineKey(3, ORDER_NORMAL_ATTACK, 5, true), 5 * 256);
    EXPECT_EQ(GetResultLineKey(3, ORDER_NORMAL_ATTACK, 5, false), 0);
    // Earlier arguments take precedence: the first gives 4 whatever follows, then the second gives
    // 0, and the third chooses between 2 and 1.
    EXPECT_EQ(GetResultLineKind(true, true, true), 4);
    EXPECT_EQ(GetResultLineKind(false, true, true), 0);
    EXPECT_EQ(GetResultLineKind(false, false, true), 2);
    EXPECT_EQ(GetResultLineKind(false, false, false), 1);
}

TEST(ResultRewards, GoldAndExperienceStopAtTheirLimits) {
    EXPECT_EQ(AddGoldSaturated(10, 25), 35);
    EXPECT_EQ(AddGoldSaturated(INT32_MAX - 5, 100), INT32_MAX);
    // Only the upper end is capped; a negative balance is added to normally.
    EXPECT_EQ(AddGoldSaturated(-20, 5), -15);
    EXPECT_EQ(AddExperienceSaturated(100u, 50), 150u);
    // The plain unsigned sum would wrap to 0 here.
    EXPECT_EQ(AddExperienceSaturated(UINT32_MAX - 10, 11), UINT32_MAX);
    EXPECT_EQ(AddExperienceSaturated(UINT32_MAX, INT32_MAX), UINT32_MAX);
    // A negative gain is ignored; converted to unsigned it would become a huge one.
    EXPECT_EQ(AddExperienceSaturated(7u, -3), 7u);
}

}  // namespace
