// Battle set-up: the groups of a block spawned into the slots, recognised, laid out and announced.
#include "battle/battle_setup.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "audio/sound.h"
#include "battle/battle_state.h"
#include "battle/order_availability.h"
#include "content/actor_defs.h"
#include "core/game_logs.h"
#include "core/random_rolls.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/auto_walk.h"
#include "exploration/game_screen_assets.h"
#include "party/party.h"
#include "party/party_queries.h"
#include "ui/ui_button.h"
#include "world/doors_chests.h"
#include "world/encounters.h"
#include "world/world_state.h"

// Turns a block of monster groups into a ready battle. The battle state is reset first; then each
// group with a first actor id draws one entry, a count and a recognition result, and fills its own
// slots. The group list is built after spawning because it is read back from those slots, and both
// logs then announce it.
char gBattleGroupList[kBattleGroupListSize] = {};

namespace {

int32_t gSetUpCalls = 0;
const MonsterGroupBlock* gLastGroups = nullptr;

constexpr int kBattleStartSound = 2;
constexpr uint8_t kBattleLogKindStart = 4;
constexpr LogKind kAdventureKindBattle = 1;
constexpr int32_t kLeftOrderColumnX = 76;
constexpr int32_t kRightOrderColumnX = 531;

// The entry of group g chosen by one percent draw; -1 when the chances do not reach the draw.
int ChooseEntry(const MonsterGroupBlock& block, int g) {
    const int base = g * kMonsterGroupEntries;
    int used = 1;
    // Filled entries must follow each other without gaps, since only the first "used" entries take
    // part in the draw.
    for (int e = 1; e < kMonsterGroupEntries; ++e) used += block.actorIds[base + e] > 0 ? 1 : 0;
    const int32_t u = RandomBelow(100);
    int64_t sum = 0;
    for (int e = 0; e < used; ++e) {
        // With percents 60 and 30, a draw of 75 passes over the sum 60 and picks entry 1 at 90; a
        // draw of 95 picks nothing and the group stays empty.
        sum += block.percents[base + e];
        if (sum > u) return e;
    }
    return -1;
}

// m + a draw over (M - m + 1) mod 256 when M > m; a span that wraps to 0 gives m without a draw.
uint8_t RollCount(int32_t minimum, int32_t maximum) {
    if (maximum <= minimum) return static_cast<uint8_t>(minimum);
    // The subtraction is done in 64 bits so that distant bounds cannot overflow. For 2 to 5 the
    // span is 4.
    const int32_t span = static_cast<int32_t>((static_cast<int64_t>(maximum) - minimum + 1) & 0xFF);
    return static_cast<uint8_t>(minimum + RandomBelow(span));
}

uint8_t AdjustForDifficulty(uint8_t n) {
    if (gSettings.difficulty == kDifficultyHard) {
        // Hard turns 1 into 2 or 3 and 2 into 3 or 4, while 4 and above stay. Easy turns 5 into 4
        // or 3 and 3 into 2 or 1, so it never empties a group that had monsters.
        if (n <= 2) return static_cast<uint8_t>(n + 1 + RandomBelow(2));
        if (n == 3) return 4;
    } else if (gSettings.difficulty == kDifficultyEasy) {
        if (n >= 3) return static_cast<uint8_t>(n - 1 - RandomBelow(2));
        if (n == 2) return 1;
    }
    return n;
}

bool RecogniseGroup(const ActorDef& def) {
    const int lore = GetBestKnowledgeSkill(SKILL_MYTHOLOGY);
    const int level = def.identifyLevel;
    // With a lore of 0 or more this also catches level 0, which keeps the division below from a
    // zero divisor.
    if (lore >= level) return true;
    const int p = static_cast<int>(std::roundf(static_cast<float>(lore) / static_cast<float>(level) * 100.0f));
    // Below 75 percent of the level there is no chance; at 75 it is 25 percent, and lore 9 against
    // level 10 gives p = 90 and 55 percent.
    return p >= 75 && RandomBelow(100) < 2 * p - 125;
}

void PlayBattleCry() {
    for (const BattleMonster& m : gBattleMonsters) {
        if (!m.definition) continue;
        const int32_t id = m.definition->battleCrySoundId;
        if (id > 0) {
            if (SoundSlot* slot = FindSoundSlot(id)) PlaySoundSlot(slot, false);
        }
        // Only the first occupied slot counts; if its type has no cry, the call stays silent.
        return;
    }
}

void SpawnGroup(const MonsterGroupBlock& block, int g) {
    const int e = ChooseEntry(block, g);
    if (e < 0) return;
    const int i = g * kMonsterGroupEntries + e;
    uint8_t n = AdjustForDifficulty(RollCount(block.minCounts[i], block.maxCounts[i]));
    ActorDef* def = FindActorDef(block.actorIds[i]);
    if (!def) return;
    // Applied after the difficulty change, so hard cannot add a second unique monster.
    if (def->unique) n = 1;
    // The cap keeps the spawn loop from running into the next group's slots.
    if (n > kMonsterGroupSize) n = kMonsterGroupSize;
    BattleMonster* first = &gBattleMonsters[g * kMonsterGroupSize];
    for (int k = 0; k < n; ++k) SpawnBattleMonster(&first[k], def);
    const bool known = RecogniseGroup(*def);
    // One roll serves the whole group, so its members are all recognised or all unknown. It is
    // written after spawning, which makes the slots fresh.
    for (int k = 0; k < n; ++k) first[k].identified = known ? 1 : 0;
    LayOutMonsterGroup(gBattleMonsters, g, CountPresentMonsters(g));
    if (gSettings.effectsOn) PlayBattleCry();
}

void PrepareOrders() {
    gBattleScreen.orderMenuMember = -1;
    for (int s = 0; s < kPartySize; ++s) {
        const int32_t x = s % 2 == 0 ? kLeftOrderColumnX : kRightOrderColumnX;
        for (int o = 0; o < kBattleOrderCount; ++o) {
            // Target and position start equal, so no button slides when the battle opens.
            gBattleScreen.orderTargetX[o][s] = x;
            if (UiButton* b = gGameButtons.battleOrders[o][s]) b->x = x;
        }
    }
    for (Character* c : gParty.members) {
        if (!c) continue;
        c->savedOrder = c->battleOrder;
        c->savedArgument = c->orderArgument;
        c->savedPowerLevel = c->powerLevel;
        c->savedProtectedMember = c->protectedMember;
        c->targetGroup = 0;
        c->targetMonster = kNoTargetMonster;
    }
}

}  // namespace

void BuildBattleGroupList(char* out, size_t size) {
    if (!out || size == 0) return;
    out[0] = '\0';
    bool counted[kBattleMonsterCount] = {};
    size_t used = 0;
    for (int i = 0; i < kBattleMonsterCount; ++i) {
        const ActorDef* def = gBattleMonsters[i].definition;
        if (!def || counted[i]) continue;
        int count = 0;
        // Types are matched by definition pointer across groups: three in group 0 and two of the
        // same type in group 1 become one "x5" entry. The first slot found decides whether the
        // real name is shown.
        for (int j = i; j < kBattleMonsterCount; ++j) {
            if (gBattleMonsters[j].definition == def) {
                counted[j] = true;
                ++count;
            }
        }
        char name[kBattleGroupNameSize];
        if (gBattleMonsters[i].identified) {
            std::snprintf(name, sizeof name, "%s", GetText(gLanguage, def->nameKey));
        } else {
            std::snprintf(name, sizeof name, "?? %s ??", GetText(gLanguage, def->unidentifiedNameKey));
        }
        if (used + 1 >= size) continue;
        const char* separator = used == 0 ? "" : ", ";
        const int written = count >= 2 ? std::snprintf(out + used, size - used, "%s%s x%d", separator, name, count)
                                       : std::snprintf(out + used, size - used, "%s%s", separator, name);
        // snprintf returns the length it wanted, not what fitted. With size 16, 10 used and 9
        // wanted, "used" stops at 15, the terminator, and later names are skipped.
        if (written > 0) used += static_cast<size_t>(written) < size - used ? written : size - used - 1;
    }
}

void SetUpBattle(const MonsterGroupBlock* groups) {
    ++gSetUpCalls;
    gLastGroups = groups;
    if (IsAutoWalking()) SuspendAutoWalk();
    ResetBattleState();
    for (DoorRecord& door : gDoors) {
        door.opening = 0;
        door.frame = 0;
    }
    if (gWorld.currentMap) gWorld.currentMap->encounterStepCounter = 0;
    if (gSettings.effectsOn) {
        if (SoundSlot* slot = FindSoundSlot(kBattleStartSound)) PlaySoundSlot(slot, true);
    }
    ResetViewArrowButtons();
    if (groups) {
        for (int g = 0; g < kMonsterGroupCount; ++g) {
            // The first entry decides for the group: without an id there, its other entries are
            // ignored.
            if (groups->actorIds[g * kMonsterGroupEntries] > 0) SpawnGroup(*groups, g);
        }
    }
    UpdateAvailableOrders();
    PrepareOrders();
    BuildBattleGroupList(gBattleGroupList, sizeof gBattleGroupList);
    // Cleared before the announcement, so that line opens the new battle's log.
    ClearBattleLog();
    AddBattleLogLine(kBattleLogKindStart, "Battle! %s", gBattleGroupList);
    AddAdventureLogLine(kAdventureKindBattle, "Battle! %s", gBattleGroupList);
}

int32_t GetSetUpBattleCalls() { return gSetUpCalls; }

// This is the caller's own pointer, not a copy, so it is usable only while that block exists; null
// after a set-up without groups.
const MonsterGroupBlock* GetLastBattleGroups() { return gLastGroups; }
