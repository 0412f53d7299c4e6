/*
 * Checks the adventure log and battle log as bounded lists that drop their oldest lines, and the
 * text bands that keep a battle message from being logged on every frame it is shown.
 * LogBattleTextLine compares a text with those of the current and the previous frame and adds a
 * log line only if it is new. RollBattleTextBands ends a frame by making the current bands the
 * previous ones, so it must run once after the frame's texts.
 */
#include "core/game_logs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Copies the lines oldest first into strings, so that comparisons look at content and not at
// pointers.
std::vector<std::string> BattleLogTexts() {
    std::vector<std::string> out;
    for (int i = 0; i < gBattleLog.count; ++i) out.emplace_back(GetBattleLogLine(i)->text);
    return out;
}

// The logs are globals shared by the tests, so both are emptied before each one.
class GameLogs : public ::testing::Test {
protected:
    void SetUp() override {
        ClearAdventureLog();
        ClearBattleLog();
    }
};

}  // namespace

TEST_F(GameLogs, FullAdventureLogDropsOldestAndReadsByAge) {
    for (int n = 1; n <= 1001; ++n) AddAdventureLogLine(static_cast<LogKind>(n % 7), "line %d", n);
    ASSERT_EQ(gAdventureLog.count, 1000);
    ASSERT_NE(GetAdventureLogLine(0), nullptr);
    EXPECT_STREQ(GetAdventureLogLine(0)->text, "line 2");
    EXPECT_EQ(GetAdventureLogLine(0)->kind, 2);
    EXPECT_STREQ(GetAdventureLogLine(999)->text, "line 1001");
    EXPECT_STREQ(GetAdventureLogLineFromNewest(0)->text, "line 1001");
    EXPECT_STREQ(GetAdventureLogLineFromNewest(999)->text, "line 2");
    EXPECT_EQ(GetAdventureLogLine(-1), nullptr);
    EXPECT_EQ(GetAdventureLogLine(1000), nullptr);
    EXPECT_EQ(GetAdventureLogLineFromNewest(1000), nullptr);
    EXPECT_EQ(GetAdventureLogLineFromNewest(-1), nullptr);
}

TEST_F(GameLogs, PartlyFilledLogReadsFromItsFirstSlot) {
    AddAdventureLogLine(1, "Battle! %s", "Wolves");
    // The continuation flag is stored along with the low value, so the kind reads back as 0x88.
    AddAdventureLogLine(kLogKindContinuation | 8, "%s", "second");
    EXPECT_EQ(gAdventureLog.count, 2);
    EXPECT_STREQ(GetAdventureLogLine(0)->text, "Battle! Wolves");
    EXPECT_STREQ(GetAdventureLogLine(1)->text, "second");
    EXPECT_EQ(GetAdventureLogLine(1)->kind, 0x88);
    EXPECT_STREQ(GetAdventureLogLineFromNewest(0)->text, "second");
    EXPECT_EQ(GetAdventureLogLine(2), nullptr);
}

TEST_F(GameLogs, ClearEmptiesTheLogsAndResetsTheirMarks) {
    AddAdventureLogLine(0, "Entered %s.", "Town");
    // Both marks are moved off their cleared values, -1 for the map and 0 for the round, so that
    // the checks after clearing mean something.
    gAdventureLog.lastAnnouncedMap = 4;
    AddBattleLogLine(3, "Round %d", 2);
    gBattleLog.lastAnnouncedRound = 2;
    ClearAdventureLog();
    ClearBattleLog();
    EXPECT_EQ(gAdventureLog.count, 0);
    EXPECT_EQ(gAdventureLog.lastAnnouncedMap, -1);
    EXPECT_EQ(GetAdventureLogLineFromNewest(0), nullptr);
    EXPECT_EQ(gBattleLog.count, 0);
    EXPECT_EQ(gBattleLog.lastAnnouncedRound, 0);
    EXPECT_EQ(GetBattleLogLine(0), nullptr);
    // The next line goes into the first slot again.
    AddAdventureLogLine(0, "after");
    EXPECT_STREQ(GetAdventureLogLine(0)->text, "after");
}

TEST_F(GameLogs, LongLinesAreCutNotRefused) {
    std::string longText(400, 'x');
    AddAdventureLogLine(0, "%s", longText.c_str());
    AddBattleLogLine(0, "%s", longText.c_str());
    EXPECT_EQ(std::string(GetAdventureLogLine(0)->text), std::string(319, 'x'));
    EXPECT_EQ(std::string(GetBattleLogLine(0)->text), std::string(159, 'x'));
}

TEST_F(GameLogs, NullFormatAddsNothing) {
    AddAdventureLogLine(0, nullptr);
    AddBattleLogLine(0, nullptr);
    EXPECT_EQ(gAdventureLog.count, 0);
    EXPECT_EQ(gBattleLog.count, 0);
}

TEST_F(GameLogs, SavedTextIsNeverTakenAsAFormat) {
    // The text must travel as an argument to "%s". Used as the format itself, its %d and %n would
    // reach for arguments that were never passed, and %n would write through one.
    AddAdventureLogLine(0, "%s", "100% sure %d %n");
    EXPECT_STREQ(GetAdventureLogLine(0)->text, "100% sure %d %n");
}

TEST_F(GameLogs, FullBattleLogKeepsTheNewest1500) {
    // 1503 lines into 1500 places drops b1 to b3, so the oldest one left is b4.
    for (int n = 1; n <= 1503; ++n) AddBattleLogLine(0, "b%d", n);
    EXPECT_EQ(gBattleLog.count, 1500);
    EXPECT_STREQ(GetBattleLogLine(0)->text, "b4");
    EXPECT_STREQ(GetBattleLogLine(1499)->text, "b1503");
    EXPECT_EQ(GetBattleLogLine(1500), nullptr);
}

TEST_F(GameLogs, NotesClearEmptiesTheText) {
    snprintf(gNotesText, sizeof gNotesText, "find the key");
    ClearNotes();
    EXPECT_STREQ(gNotesText, "");
}

TEST_F(GameLogs, MessageShownOnManyFramesIsLoggedOnce) {
    for (int frame = 0; frame < 100; ++frame) {
        // After the text come the band, the key and the log kind. Each roll carries the message
        // into the previous frame, where the next call finds it and adds nothing.
        LogBattleTextLine("The wolf bites!", 2, 7, 5);
        RollBattleTextBands();
    }
    ASSERT_EQ(BattleLogTexts(), std::vector<std::string>{"The wolf bites!"});
    EXPECT_EQ(GetBattleLogLine(0)->kind, 5);
}

TEST_F(GameLogs, SameFrameDistinctMessagesAreLoggedAndRepeatsAreNot) {
    LogBattleTextLine("one", 1, 3, 0);
    LogBattleTextLine("two", 1, 3, 0);
    LogBattleTextLine("one", 1, 3, 0);
    // Empty and null texts are ignored and add no blank line.
    LogBattleTextLine("", 1, 3, 0);
    LogBattleTextLine(nullptr, 1, 3, 0);
    EXPECT_EQ(BattleLogTexts(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(GameLogs, MessageBackAfterAMissingFrameIsLoggedAgain) {
    LogBattleTextLine("Round text", 1, 9, 0);
    // The first roll makes the text part of the previous frame; the second replaces that with an
    // empty frame, so nothing is left to match.
    RollBattleTextBands();
    RollBattleTextBands();  // a frame that did not show it
    LogBattleTextLine("Round text", 1, 9, 0);
    EXPECT_EQ(BattleLogTexts().size(), 2u);
}

// Whether a message shown in the previous frame is logged again depends on the band number
// passed and the band's key.
TEST_F(GameLogs, RepeatDependsOnBandAndKey) {
    struct Case {
        int bandBefore, keyBefore, bandNow, keyNow;
        size_t logged;  // lines after the second frame
    };
    const Case cases[] = {
        {2, 1, 2, 1, 1},   // same band, same key
        {2, 1, 2, 4, 2},   // the band's source changed
        {2, 1, 3, 1, 2},   // another band
        {0, 1, 0, 4, 1},   // the top band ignores the key
        {0, 1, -5, 4, 1},  // below 0 counts as the top band, tested before clamping
        {3, 1, 9, 1, 1},   // above 3 is clamped to band 3
        {3, 1, 9, 4, 2},
    };
    for (const Case& c : cases) {
        // This has to forget the text bands too. Otherwise the "hit" left by the preceding case
        // could suppress this case's first line and make the count too low.
        ClearBattleLog();
        LogBattleTextLine("hit", c.bandBefore, c.keyBefore, 0);
        RollBattleTextBands();
        LogBattleTextLine("hit", c.bandNow, c.keyNow, 0);
        EXPECT_EQ(BattleLogTexts().size(), c.logged)
            << c.bandBefore << "/" << c.keyBefore << " -> " << c.bandNow << "/" << c.keyNow;
    }
}

TEST_F(GameLogs, FourthTextInABandIsLoggedButNotKept) {
    // A band stores three texts. The fourth matches none of them, so it is logged but finds no
    // free place.
    for (const char* t : {"a", "b", "c", "d"}) LogBattleTextLine(t, 1, 0, 0);
    EXPECT_EQ(gBattleTextBands[1].count, 3);
    RollBattleTextBands();
    // "d" was never stored, so showing it again in the next frame logs it again.
    LogBattleTextLine("d", 1, 0, 0);
    LogBattleTextLine("a", 1, 0, 0);
    EXPECT_EQ(BattleLogTexts(), (std::vector<std::string>{"a", "b", "c", "d", "d"}));
}

// The two texts have 160 characters and differ only in the last. Comparison uses the cut form, so
// the second counts as a repeat within the same frame.
TEST_F(GameLogs, LongMessagesCompareOnTheirFirst159Characters) {
    std::string first = std::string(159, 'm') + "A";
    std::string second = std::string(159, 'm') + "B";
    LogBattleTextLine(first.c_str(), 1, 0, 0);
    LogBattleTextLine(second.c_str(), 1, 0, 0);
    EXPECT_EQ(BattleLogTexts(), std::vector<std::string>{std::string(159, 'm')});
}

TEST_F(GameLogs, ClearingTheBandsForgetsThePreviousFrame) {
    LogBattleTextLine("hit", 1, 0, 0);
    RollBattleTextBands();
    // Clears the previous frame's bands as well as the current ones; if they stayed, the second
    // "hit" would count as a repeat and the log would hold one line.
    ClearBattleTextBands();
    LogBattleTextLine("hit", 1, 0, 0);
    EXPECT_EQ(BattleLogTexts().size(), 2u);
    EXPECT_EQ(gPreviousBattleTextBands[1].count, 0);
}
