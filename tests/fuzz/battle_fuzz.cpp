// Sets up battles and rolls random encounters from arbitrary monster types, groups and encounter settings,
// and checks the slots, the group list and the loot.
//
// Input: seed (4 bytes), difficulty, frequency, the party's Mythology, cell flags (bit 0 water here, bit 1
// water ahead, bit 2 a wall ahead); the map's ten actor ids, ten percents, ten maximum counts, maximum
// group count, chance and step threshold; a MonsterGroupBlock (4 x 36 signed 32-bit values); then an
// actor file read into the actor table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/monster_death.h"
#include "battle/random_encounter.h"
#include "content/actor_defs.h"
#include "content/actor_file.h"
#include "core/settings.h"
#include "party/party.h"
#include "world/encounters.h"
#include "world/map_record.h"
#include "world/world_state.h"

namespace {

constexpr size_t kHeaderSize = 8 + 40 + 10 + 40 + 3 + 4 * kMonsterGroupValues * 4;

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Byte() { return at < size ? data[at++] : (at++, 0); }
    int32_t Int() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte()) << (8 * i);
        return static_cast<int32_t>(v);
    }
};

void Check() {
    if (std::memchr(gBattleGroupList, 0, sizeof gBattleGroupList) == nullptr) std::abort();
    for (int g = 0; g < kMonsterGroupCount; ++g) {
        if (CountPresentMonsters(g) > kMonsterGroupSize) std::abort();
    }
    if (gBattleState.lootCount < 0 || gBattleState.lootCount > kLootCapacity) std::abort();
}

void KillAll() {
    for (BattleMonster& m : gBattleMonsters) {
        if (IsMonsterPresent(&m)) ApplyMonsterDeath(&m);
    }
    Check();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MapRecord* map = new MapRecord();
    static Character members[kPartySize];
    Reader in{data, size};
    std::srand(static_cast<unsigned>(in.Int()));
    gSettings.difficulty = in.Byte();
    gSettings.encounterFrequency = in.Byte();
    gSettings.effectsOn = 0;
    const uint8_t lore = in.Byte();
    const uint8_t flags = in.Byte();

    ResetMapRecord(map);
    map->id = 1;
    for (int32_t& id : map->encounterActors) id = in.Int();
    for (uint8_t& p : map->encounterPercents) p = in.Byte();
    for (int32_t& c : map->encounterMaxCounts) c = in.Int();
    map->encounterMaxGroups = in.Byte();
    map->encounterChance = in.Byte();
    map->encounterStepThreshold = in.Byte();
    MonsterGroupBlock block;
    for (int32_t& v : block.actorIds) v = in.Int();
    for (int32_t& v : block.percents) v = in.Int();
    for (int32_t& v : block.minCounts) v = in.Int();
    for (int32_t& v : block.maxCounts) v = in.Int();

    gWorld.currentMap = map;
    gWorld.mapId = 1;
    gWorld.x = 6;
    gWorld.y = 2;
    gWorld.facing = FACING_PLUS_Y;
    if (MapCell* here = WritableCellAt(map, 6, 2)) here->water = flags & 1;
    if (MapCell* ahead = WritableCellAt(map, 6, 3)) {
        ahead->water = (flags >> 1) & 1;
        ahead->walls[GetSideFacingParty(FACING_PLUS_Y)] = (flags >> 2) & 1;
    }
    for (int i = 0; i < kPartySize; ++i) {
        members[i] = Character{};
        members[i].hitPoints = 10;
        members[i].attributes[3] = static_cast<uint8_t>(lore + i);
        members[i].afflictions[1] = lore;
        members[i].knowledgeSkills[9] = static_cast<uint8_t>(lore * (i + 1));
        gParty.members[i] = &members[i];
    }

    ClearActorDefTable();
    if (size > kHeaderSize) ReadActorDefBytes(data + kHeaderSize, size - kHeaderSize, gActorTable, kActorTableSize, true);

    SetUpBattle(&block);
    Check();
    KillAll();
    for (int step = 0; step < 40; ++step) {
        RollRandomEncounter(0, 0);
        Check();
    }
    for (int32_t tick = 120; tick <= 4800; tick += 120) {
        RollRandomEncounter(1, tick);
        Check();
    }
    KillAll();

    for (BattleMonster& m : gBattleMonsters) m.definition = nullptr;
    ClearActorDefTable();
    for (Character*& m : gParty.members) m = nullptr;
    gWorld.currentMap = nullptr;
    return 0;
}
