// The random-encounter roll: step counting, the chance, the camp ambush and the block of a random battle.
#include "battle/random_encounter.h"

#include "audio/sound.h"
#include "battle/battle_setup.h"
#include "content/game_types.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "core/random_rolls.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/game_screen_assets.h"
#include "party/party.h"
#include "ui/status_toast.h"
#include "ui/ui_button.h"
#include "world/encounters.h"
#include "world/map_record.h"
#include "world/world_state.h"

// Decides on a step or during a rest whether a random battle starts, and builds its monsters.
// RollRandomEncounter passes a chain of early exits before it touches more than the scouting flag
// and the step counter; then it fills one shared block, hands it to SetUpBattle and switches to
// the battle screen. The step counter lives in the map record, so each map counts for itself.
uint8_t gScoutingRolledThisStep = 0;

namespace {

constexpr int kCampMusicSound = 11;
constexpr int kCampAmbienceSound = 12;
constexpr int kFirstWaterActor = 7;
constexpr int32_t kCampRollPeriod = 120;
constexpr int32_t kCampTicksPerStep = 180;
constexpr LogKind kAdventureKindBattle = 1;

MonsterGroupBlock gRandomBlock;

// The list ends at id -1. A fixed battle still to be fought on the party's cell suppresses the
// random roll there.
bool FixedEncounterHere(int32_t mapId) {
    for (const EncounterRecord& e : gEncounters) {
        if (e.id == -1) break;
        if (e.id > 0 && e.groups && !e.done && e.map == mapId && e.x == gWorld.x && e.y == gWorld.y) {
            return true;
        }
    }
    return false;
}

int32_t AdjustThreshold(int32_t threshold, uint8_t level) {
    switch (level) {
        case 20: return threshold - 7;
        case 12: return threshold - 3;
        case 1: return threshold + 5;
        default: return threshold;
    }
}

void WakeMembers() {
    for (Character* c : gParty.members) {
        if (!c) continue;
        const uint8_t vitality = c->attributes[ATTR_VITALITY];
        // Vitality 20 wakes on 6 of 7 draws, vitality 10 on 3. Whoever sleeps on has the remaining
        // sleep cut to 3 at most.
        const int32_t chance = vitality > 19 ? 6 : vitality >= 16 ? 5 : vitality >= 11 ? 4 : 3;
        uint8_t& sleep = c->afflictions[AFFLICTION_ASLEEP];
        if (RandomBelow(7) < chance) sleep = 0;
        else if (sleep > 3) sleep = 3;
    }
}

void AmbushCamp() {
    gParty.resting = 0;
    gParty.restCounter = 0;
    if (UiButton* rest = gGameButtons.sideButtons[SIDE_REST]) rest->state = BUTTON_NORMAL;
    AddAdventureLogLine(kAdventureKindBattle, "%s", GetText(gLanguage, "The camp was ambushed!"));
    if (IsSoundIdPlaying(kCampMusicSound)) StopSoundId(kCampMusicSound);
    if (IsSoundIdPlaying(kCampAmbienceSound)) StopSoundId(kCampAmbienceSound);
    WakeMembers();
}

// One wall ahead or water ahead: room for a single group.
bool NarrowAhead(const MapRecord* map) {
    int32_t ax = 0;
    int32_t ay = 0;
    if (!GetCellAhead(gWorld.x, gWorld.y, gWorld.facing, &ax, &ay)) return false;
    const MapCell* ahead = CellAt(map, ax, ay);
    if (!ahead) return false;
    return ahead->walls[GetSideFacingParty(gWorld.facing)] != 0 || ahead->water != 0;
}

int32_t CountGroups(const MapRecord* map) {
    int32_t maxGroups = map->encounterMaxGroups;
    if (maxGroups < 1) maxGroups = 1;
    if (maxGroups > kMonsterGroups) maxGroups = kMonsterGroups;
    int32_t groups = RandomBelow(maxGroups) + 1;
    if (NarrowAhead(map)) groups = 1;
    // With a map limit of 4 and open ground, easy gives 1 group, hard 1 to 4, and the rest turn
    // draws of 3 and 4 into 2.
    if (gSettings.difficulty == kDifficultyEasy) return 1;
    if (gSettings.difficulty == kDifficultyHard) return groups;
    return groups > 2 ? 2 : groups;
}

void FillGroup(const MapRecord* map, int first, int group) {
    const int32_t draw = RandomBelow(100);
    int32_t chosen = -1;
    int32_t sum = 0;
    for (int a = first; a < kMapEncounterActors; ++a) {
        if (map->encounterActors[a] <= 0) continue;
        // A running sum against the draw: with 30 and 50 and a draw of 45, 30 is too small, 80
        // exceeds it, and the second slot is chosen.
        sum += map->encounterPercents[a];
        if (sum > draw) {
            chosen = a;
            break;
        }
    }
    // The percentages can add up to no more than the draw; then the first slot stands in, and if
    // that is empty the group is left unfilled.
    if (chosen < 0) {
        if (map->encounterActors[first] <= 0) return;
        chosen = first;
    }
    const int i = group * kMonsterGroupEntries;
    gRandomBlock.actorIds[i] = map->encounterActors[chosen];
    gRandomBlock.percents[i] = 100;
    gRandomBlock.minCounts[i] = RandomBelow(4) + 1;
    // Held in 64 bits so that adding or taking 1 cannot overflow before the clamp to 1..5.
    int64_t maxCount = map->encounterMaxCounts[chosen];
    if (gSettings.difficulty == kDifficultyHard) maxCount += 1;
    if (gSettings.difficulty == kDifficultyEasy) maxCount -= 1;
    if (maxCount < 1) maxCount = 1;
    if (maxCount > 5) maxCount = 5;
    gRandomBlock.maxCounts[i] = static_cast<int32_t>(maxCount);
}

}  // namespace

void RollRandomEncounter(uint8_t camping, int32_t restCounter) {
    gScoutingRolledThisStep = 0;
    // A running rest counter forces level 1, which raises the threshold by 5 and lets the roll go
    // on even when the setting is 0.
    const uint8_t level = restCounter != 0 ? 1 : gSettings.encounterFrequency;
    if (level == 0) return;
    MapRecord* map = gWorld.currentMap;
    if (!map || FixedEncounterHere(map->id)) return;

    int32_t steps = 0;
    if (camping) {
        // Rest time is turned into steps: with a map threshold of 0, raised to 5, a counter of 960
        // gives 5 steps and no roll, while 1080 gives 6 and rolls.
        if (restCounter % kCampRollPeriod == 0) steps = restCounter / kCampTicksPerStep;
    } else {
        if (map->encounterStepCounter < INT32_MAX) ++map->encounterStepCounter;
        steps = map->encounterStepCounter;
    }
    const int32_t threshold = AdjustThreshold(map->encounterStepThreshold, level);
    if (map->encounterChance == 0 || steps <= threshold) return;
    // The setting itself counts here, not the level: setting 12 with map chance 10 passes draws
    // below 22. A failed roll keeps the step counter, so each further step rolls again.
    if (RandomBelow(101) >= gSettings.encounterFrequency + map->encounterChance) return;

    if (camping) AmbushCamp();

    const MapCell* here = CellAt(map, gWorld.x, gWorld.y);
    const int first = here && here->water ? kFirstWaterActor : 0;
    bool any = false;
    for (int a = first; a < kMapEncounterActors; ++a) any = any || map->encounterActors[a] > 0;
    if (!any) return;

    const int32_t groups = CountGroups(map);
    // The block is reused between battles, so old monsters must go before the new groups are
    // filled.
    ClearMonsterGroupBlock(&gRandomBlock);
    for (int g = 0; g < groups; ++g) FillGroup(map, first, g);

    map->encounterStepCounter = 0;
    gStatusToast.frames = 0;
    SetUpBattle(&gRandomBlock);
    gWorld.inGameScreen = SCREEN_BATTLE;
}
