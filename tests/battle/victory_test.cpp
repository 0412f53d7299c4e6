/*
 * Plays the end of a won battle frame by frame and checks what it pays, what it announces and
 * which screen it leads to. The fixture puts the battle at the first victory step, and each frame
 * updates the result panel and then the text bands until the battle screen is left. Rewards are
 * paid on the first frame, and the later steps only announce them, so the tests check amounts and
 * messages apart. The limit tests skip the frames and call the paying or finishing step directly.
 */
#include "battle/victory.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "battle/battle_fixture.h"
#include "battle/result_panel.h"
#include "core/text_table.h"
#include "exploration/exploration_state.h"
#include "exploration/loot_container.h"
#include "party/experience.h"
#include "ui/transitions.h"

namespace {

// Holds its own copy of the text and compares by value, so whole logs can be checked with one
// EXPECT_EQ.
struct LogLine {
    std::string text;
    int kind;
    bool operator==(const LogLine& o) const { return text == o.text && kind == o.kind; }
};

std::vector<LogLine> AdventureLines() {
    std::vector<LogLine> out;
    for (int i = 0; i < gAdventureLog.count; ++i) {
        const AdventureLogEntry* e = GetAdventureLogLine(i);
        out.push_back({e->text, e->kind});
    }
    return out;
}

// Starts every test with a party of level 1 fighters, 100 gold and no loot. The globals it changes
// are put back or cleared afterwards.
class VictoryTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        savedPanelY = gExploration.panelBackdropY;
        savedLanguage = gLanguage;
        // The tests compare whole sentences, so the language has to be fixed.
        gLanguage = LANGUAGE_ENGLISH;
        gExploration.panelBackdropY = 298;
        gBattleState.phase = PHASE_VICTORY;
        gBattleState.victoryStep = 1;
        gWorld.inGameScreen = SCREEN_BATTLE;
        gParty.gold = 100;
        for (Character& c : members) {
            c.characterClass = CLASS_FIGHTER;
            c.level = 1;
            c.experience = 0;
        }
        gLootContainer = LootContainer{};
        gOpenContainer = nullptr;
        // A fade already under way, so that a test can see the end of the battle clear it.
        gPixelateFade = PixelateFade{FADE_OUT, 200.0f, 12.0f};
        ClearResultLines();
        ClearBattleTextBands();
    }
    void TearDown() override {
        gExploration.panelBackdropY = savedPanelY;
        gLanguage = savedLanguage;
        gLootContainer = LootContainer{};
        gOpenContainer = nullptr;
        gPixelateFade = PixelateFade{};
        ClearResultLines();
        ClearBattleTextBands();
        // The base fixture goes last, in the reverse order of the setup.
        BattleTest::TearDown();
    }
    // One frame of the victory sequence, without a window or the frame loop.
    static void Frame() {
        UpdateActionResultPanel();
        RollBattleTextBands();
    }
    // Frames until the battle screen is left; the line 1 texts seen on the way, in order.
    static int RunToEnd(std::vector<std::string>* announcements = nullptr, int budget = 2000) {
        for (int i = 1; i <= budget; ++i) {
            Frame();
            const std::string line = gResultLines.text[1];
            // A text stays up for many frames, so it is noted only when it differs from the last
            // one noted.
            if (announcements && !line.empty() && (announcements->empty() || announcements->back() != line)) {
                announcements->push_back(line);
            }
            // Checked after the text is read, so the last frame counts in the result and its text
            // is not lost.
            if (gWorld.inGameScreen != SCREEN_BATTLE) return i;
        }
        // Out of frames: no real count is negative, so a stuck sequence fails the caller's check.
        return -1;
    }

    int32_t savedPanelY = 0;
    uint8_t savedLanguage = LANGUAGE_ENGLISH;
};

TEST_F(VictoryTest, NoGoldNoLevelNoLootTakesThreeStepsAndReturnsToExploration) {
    gBattleState.experienceWon = 40;
    std::vector<std::string> seen;
    // Three steps of 60 frames each.
    EXPECT_EQ(RunToEnd(&seen), 180);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(seen, (std::vector<std::string>{"All survivors get 40 XP"}));
    // No gold was won, so the purse is unchanged and neither the announcement nor the log line
    // mentions gold.
    EXPECT_EQ(gParty.gold, 100);
    EXPECT_EQ(AdventureLines(), (std::vector<LogLine>{{"Won the battle: 40 XP.", 129}}));
    EXPECT_EQ(gPixelateFade.kind, FADE_NONE);
    EXPECT_EQ(gPixelateFade.alpha, 0.0f);
    EXPECT_EQ(gOpenContainer, nullptr);
}

TEST_F(VictoryTest, GoldLevelsAndLootTakeSevenStepsAndOpenTheLootOnTheChestScreen) {
    gBattleState.experienceWon = 1600;  // a fighter at 0 passes 450 and 1,500: two levels
    gBattleState.goldWon = 55;
    // The dead get nothing: this member stays at level 1 with 0 experience.
    members[1].deadMarker = 1;
    members[2].experience = 1000;        // at level 2, one level: past 1,500 only
    members[2].level = 2;
    // Already at the level that 1,600 experience gives, so these members gain points but no level
    // and no announcement.
    for (int i = 3; i < kPartySize; ++i) members[i].level = 3;
    gBattleState.lootCount = 2;
    gBattleState.lootItemIds[0] = 17;
    gBattleState.lootCounts[0] = 1;
    gBattleState.lootItemIds[1] = 23;
    gBattleState.lootCounts[1] = 4;

    Frame();
    EXPECT_EQ(gParty.gold, 155);  // paid on the first frame
    EXPECT_EQ(members[0].level, 3);
    EXPECT_EQ(members[0].experience, 1600u);
    EXPECT_EQ(members[1].experience, 0u);
    EXPECT_EQ(members[1].level, 1);
    EXPECT_EQ(members[2].level, 3);
    EXPECT_EQ(members[3].experience, 1600u);
    EXPECT_EQ(gBattleState.membersLevelled, 2);
    EXPECT_EQ(gBattleState.levelsGained[0], 2);
    EXPECT_EQ(gBattleState.levelsGained[2], 1);
    EXPECT_STREQ(gResultLines.text[0], "VICTORY !");

    std::vector<std::string> seen;
    int32_t lowestPanelBeforeEnd = 0;
    // Starts at 1 because the frame above already ran.
    int frames = 1;
    for (; frames < 1000 && gWorld.inGameScreen == SCREEN_BATTLE; ++frames) {
        // Taken before each frame, so it ends as the panel's place just before the battle screen
        // was left.
        lowestPanelBeforeEnd = gExploration.panelBackdropY;
        Frame();
        const std::string line = gResultLines.text[1];
        if (!line.empty() && (seen.empty() || seen.back() != line)) seen.push_back(line);
    }
    // Seven steps of 60 frames each. The gold, the second level-up line and the loot are among
    // those the short run lacks.
    EXPECT_EQ(frames, 420);
    // The panel has slid fully out of view before the screen changes.
    EXPECT_EQ(lowestPanelBeforeEnd, kResultPanelHiddenY);
    EXPECT_EQ(seen, (std::vector<std::string>{"Party recovers 55 gold", "All survivors get 1600 XP", "M1 gains 2 levels",
                                              "M3 gains a level", "Items found!"}));
    // Still the amount of the first frame, so the later steps do not pay again.
    EXPECT_EQ(gParty.gold, 155);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_CHEST);
    ASSERT_EQ(gOpenContainer, &gLootContainer.record);
    EXPECT_EQ(gLootContainer.loot, 1);
    EXPECT_EQ(gChestScreenStart, 1);
    EXPECT_EQ(gLootContainer.record.itemIds[0], 17);
    EXPECT_EQ(gLootContainer.record.itemCounts[0], 1);
    EXPECT_EQ(gLootContainer.record.itemIds[1], 23);
    EXPECT_EQ(gLootContainer.record.itemCounts[1], 4);
    // The slot after the last find stays 0, so nothing is added beyond the two items.
    EXPECT_EQ(gLootContainer.record.itemIds[2], 0);
    EXPECT_EQ(AdventureLines(), (std::vector<LogLine>{{"Won the battle: 1600 XP and 55 gold.", 129},
                                                      {"M1 gains 2 levels", 129},
                                                      {"M3 gains a level", 129},
                                                      {"Searched the fallen foes.", 129}}));
    // The announcements reach the Battle Log once each, as victory lines.
    int victoryLines = 0;
    for (int i = 0; i < gBattleLog.count; ++i) {
        EXPECT_EQ(GetBattleLogLine(i)->kind, 4) << GetBattleLogLine(i)->text;
        ++victoryLines;
    }
    EXPECT_EQ(victoryLines, 6);
}

TEST_F(VictoryTest, TheRewardsStopAtTheirLimitsInsteadOfWrapping) {
    // Ten below the limit, so 50 more gold would overflow a signed 32-bit number.
    gParty.gold = INT32_MAX - 10;
    gBattleState.goldWon = 50;
    gBattleState.experienceWon = 1000;
    // Five below the limit: an unsigned sum would wrap to a small number and cost the member all
    // experience.
    members[0].experience = UINT32_MAX - 5;
    // The level is worked out from the experience, so it already fits and the payment has no level
    // left to grant.
    members[0].level = GetLevelForExperience(&members[0]);
    const uint8_t levelBefore = members[0].level;
    PayVictoryRewards();
    EXPECT_EQ(gParty.gold, INT32_MAX);
    EXPECT_EQ(members[0].experience, UINT32_MAX);
    EXPECT_EQ(members[0].level, levelBefore);
    EXPECT_EQ(gBattleState.levelsGained[0], 0);
    EXPECT_EQ(members[1].experience, 1000u);
    // 1,000 experience is past 450 but short of 1,500, so level 2.
    EXPECT_EQ(members[1].level, 2);
}

TEST_F(VictoryTest, ExperienceBeyondTheTableKeepsRaisingTheLevel) {
    // Fighter: level 14 ends at 1,476,000; every further level takes 400,000 more.
    members[0].experience = 1476000;
    members[0].level = 15;
    gBattleState.experienceWon = 800000;
    PayVictoryRewards();
    // 800,000 is two steps of 400,000, so level 15 becomes 17.
    EXPECT_EQ(members[0].level, 17);
    EXPECT_EQ(gBattleState.levelsGained[0], 2);
}

TEST_F(VictoryTest, MoreLootThanTheContainerHoldsIsCutToSeven) {
    gBattleState.experienceWon = 1;
    gBattleState.lootCount = 99;  // a count no roll leaves
    // Fills just the room there is, so reading on to 99 would leave the arrays.
    for (int k = 0; k < kLootCapacity; ++k) {
        gBattleState.lootItemIds[k] = 100 + k;
        gBattleState.lootCounts[k] = 1;
    }
    // Called directly: the contents of the container matter here, not the steps before it.
    FinishVictory();
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_CHEST);
    for (int k = 0; k < kLootCapacity; ++k) EXPECT_EQ(gLootContainer.record.itemIds[k], 100 + k);
    // The slot after the last one allowed must stay empty.
    EXPECT_EQ(gLootContainer.record.itemIds[kLootCapacity], 0);
}

}  // namespace
