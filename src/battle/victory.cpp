/*
 * Plays the sequence after a won battle, one step at a time, driven by one RunVictoryFrame call
 * per frame. The step and frame counters in gBattleState decide what happens: the first frame of
 * step 1 pays gold and experience, and the following steps announce gold, experience, one line per
 * member who gained levels, and loot. The last step slides the result panel away. Then the log
 * lines are written and the game goes on to the chest screen with the loot, or to exploration if
 * there is none.
 */
#include "battle/victory.h"

#include <cstdarg>
#include <cstdio>

#include "battle/battle_state.h"
#include "battle/result_lines.h"
#include "battle/result_rules.h"
#include "core/game_logs.h"
#include "core/text_table.h"
#include "exploration/chest_screen.h"
#include "exploration/exploration_state.h"
#include "exploration/loot_container.h"
#include "party/experience.h"
#include "party/party.h"
#include "ui/transitions.h"
#include "world/world_state.h"

namespace {

constexpr LogKind kVictoryLogKind = 1 | kLogKindContinuation;
constexpr int32_t kSlideFastBelow = 336;
constexpr int32_t kSlideSlowBelow = 360;

// {English, Slovenian}
constexpr const char* kWonWithGold[2] = {"Won the battle: %d XP and %d gold.", ""};
constexpr const char* kWon[2] = {"Won the battle: %d XP.", ""};
constexpr const char* kGainsLevel[2] = {"%s gains a level", ""};
constexpr const char* kGainsLevels[2] = {"%s gains %d levels", ""};
constexpr const char* kSearched[2] = {"Searched the fallen foes.", ""};

// Slovenian takes the second text; any other language setting falls back to English.
const char* InLanguage(const char* const (&texts)[2]) { return texts[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0]; }

// An Adventure Log line of the battle class; a text left empty in the language is not logged.
__attribute__((format(printf, 1, 2))) void LogVictoryLine(const char* format, ...) {
    char line[kAdventureLogTextSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // The finished line is passed as an argument, not as a format, so a percent sign in a name is
    // not interpreted.
    if (line[0] != '\0') AddAdventureLogLine(kVictoryLogKind, "%s", line);
}

// Limits the stored count to 0..kLootCapacity, so the step logic and the copy loop work with the
// same bounded number.
int32_t LootCount() {
    const int32_t n = gBattleState.lootCount;
    return n < 0 ? 0 : (n > kLootCapacity ? kLootCapacity : n);
}

// The (index)-th member, in party order, among those with levels gained; null when there is none.
const Character* LevelledMember(int index, int32_t* levels) {
    for (int i = 0; i < kPartySize; ++i) {
        if (gBattleState.levelsGained[i] <= 0 || !gParty.members[i]) continue;
        if (index-- == 0) {
            *levels = gBattleState.levelsGained[i];
            return gParty.members[i];
        }
    }
    return nullptr;
}

// Rebuilds the result lines from scratch for the current step, so a step's text vanishes by itself
// when the step changes.
void Announce() {
    BattleState& b = gBattleState;
    ClearResultLines();
    // Without gold, step 2 is skipped before anything is shown, and experience gets its full time
    // from here.
    if (b.victoryStep == 2 && b.goldWon <= 0) {
        b.victoryStep = 3;
        b.victoryFrames = 0;
    }
    const int32_t step = b.victoryStep;
    SetResultLine(0, kResultWhite, "%s", GetText(gLanguage, "victoryTXT"));
    int32_t levels = 0;
    if (step == 2) {
        // The translated text is itself the format, so in each language it must take a single
        // number here. The text for several levels takes the name first and then the count.
        SetResultLine(1, kResultYellow, GetText(gLanguage, "partyRecoversGoldTXT"), b.goldWon);
    } else if (step == 3) {
        SetResultLine(1, kResultYellow, GetText(gLanguage, "partyGetsXpTXT"), b.experienceWon);
    } else if (step >= 4 && step < 4 + b.membersLevelled) {
        // Step 4 is the first member with a level gained, step 5 the second, and so on.
        if (const Character* c = LevelledMember(step - 4, &levels)) {
            if (levels == 1) SetResultLine(1, kResultYellow, GetText(gLanguage, "gainsLevelTXT"), c->name);
            else SetResultLine(1, kResultYellow, GetText(gLanguage, "gainsLevelsTXT"), c->name, levels);
        }
    } else if (step == 4 + b.membersLevelled && LootCount() > 0) {
        SetResultLine(1, kResultYellow, "%s", GetText(gLanguage, "lootFoundTXT"));
    } else if (step >= 4 + b.membersLevelled) {
        int32_t& y = gExploration.panelBackdropY;
        // Two pixels per frame up to the first limit, then one, then a jump to the hidden
        // position: from 335 the panel goes to 337, and by single pixels to 360.
        if (y < kSlideFastBelow) y += 2;
        else if (y < kSlideSlowBelow) y += 1;
        else y = kResultPanelHiddenY;
    }
}

}  // namespace

int32_t GetVictoryLastStep() {
    // The last step is the slide. With two members levelled and loot found, steps 4 and 5 name the
    // members, step 6 announces the loot and step 7 slides; without loot, step 6 slides.
    return 4 + gBattleState.membersLevelled + (LootCount() > 0 ? 1 : 0);
}

// Must run once per battle, as it adds to the gold, the experience and membersLevelled.
// levelsGained is written just for members who rise, so both level records must be zero
// beforehand.
void PayVictoryRewards() {
    BattleState& b = gBattleState;
    gParty.gold = AddGoldSaturated(gParty.gold, b.goldWon);
    for (int i = 0; i < kPartySize; ++i) {
        Character* c = gParty.members[i];
        // Empty places and the dead get nothing. The others each receive the full experienceWon;
        // it is not divided here.
        if (!c || c->name[0] == '\0' || c->deadMarker != 0) continue;
        c->experience = AddExperienceSaturated(c->experience, b.experienceWon);
        const uint8_t level = GetLevelForExperience(c);
        if (level <= c->level) continue;
        // The difference is taken before the loop, so one large reward can bring several levels:
        // from level 3 to 5, LevelUpCharacter runs twice.
        const int gained = level - c->level;
        ++b.membersLevelled;
        b.levelsGained[i] = gained;
        for (int k = 0; k < gained; ++k) LevelUpCharacter(c);
    }
}

void FinishVictory() {
    BattleState& b = gBattleState;
    gPixelateFade.kind = FADE_NONE;
    gPixelateFade.alpha = 0.0f;
    if (b.goldWon < 1) LogVictoryLine(InLanguage(kWon), b.experienceWon);
    else LogVictoryLine(InLanguage(kWonWithGold), b.experienceWon, b.goldWon);
    for (int i = 0; i < kPartySize; ++i) {
        const Character* c = gParty.members[i];
        const int32_t levels = b.levelsGained[i];
        if (!c || levels <= 0) continue;
        if (levels == 1) LogVictoryLine(InLanguage(kGainsLevel), c->name);
        else LogVictoryLine(InLanguage(kGainsLevels), c->name, levels);
    }
    const int32_t loot = LootCount();
    if (loot == 0) {
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        return;
    }
    // The record is emptied first so that no items of an earlier container remain in the slots
    // this loot does not fill.
    gLootContainer.record = ChestRecord{};
    gLootContainer.record.gold = 0;
    gLootContainer.record.opened = 1;
    gLootContainer.loot = 1;
    // Bounded by the container's size as well as by the loot count, since the two capacities are
    // separate constants.
    for (int k = 0; k < loot && k < kLootItems; ++k) {
        gLootContainer.record.itemIds[k] = b.lootItemIds[k];
        gLootContainer.record.itemCounts[k] = b.lootCounts[k];
    }
    gOpenContainer = &gLootContainer.record;
    gChestScreenStart = 1;
    gChestScreen = ChestScreenState{-1, -1, 0, 0};
    LogVictoryLine("%s", InLanguage(kSearched));
    gWorld.inGameScreen = SCREEN_CHEST;
}

void RunVictoryFrame() {
    BattleState& b = gBattleState;
    const int32_t before = b.victoryFrames;
    ++b.victoryFrames;
    if (b.victoryFrames < kResultStepFrames) {
        // Pays on the first frame of step 1, so the number of levelled members is known before the
        // later steps and the last step are worked out from it.
        if (before == 0 && b.victoryStep == 1) PayVictoryRewards();
    } else {
        const int32_t ended = b.victoryStep;
        ++b.victoryStep;
        b.victoryFrames = 0;
        // Compares the step that has just ended, not the new one, so the last step also gets its
        // full time. The return skips Announce, which would fill the cleared lines again.
        if (ended >= GetVictoryLastStep()) {
            ClearResultLines();
            FinishVictory();
            return;
        }
    }
    Announce();
}
