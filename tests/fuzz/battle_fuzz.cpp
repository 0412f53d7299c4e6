// Sets up battles and rolls random encounters from arbitrary monster types, groups and encounter settings,
// and checks the slots, the group list and the loot; then every member carries out every order against the
// spawned monsters with arbitrary items in hand, in the missile slot and in the backpack.
//
// Input: seed (4 bytes), difficulty, frequency, the party's Mythology, cell flags (bit 0 water here, bit 1
// water ahead, bit 2 a wall ahead); the map's ten actor ids, ten percents, ten maximum counts, maximum
// group count, chance and step threshold; a MonsterGroupBlock (4 x 36 signed 32-bit values); then an
// actor file read into the actor table, optionally followed by kItemMarker and an item file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/member_actions.h"
#include "battle/monster_death.h"
#include "battle/random_encounter.h"
#include "content/actor_defs.h"
#include "content/actor_file.h"
#include "content/item_defs.h"
#include "content/item_file.h"
#include "content/songs.h"
#include "content/spells.h"
#include "core/settings.h"
#include "party/battle_orders.h"
#include "party/party.h"
#include "world/encounters.h"
#include "world/map_record.h"
#include "world/world_state.h"

namespace {

constexpr size_t kHeaderSize = 8 + 40 + 10 + 40 + 3 + 4 * kMonsterGroupValues * 4;
constexpr char kItemMarker[] = "\xffITEMS\xff";
constexpr size_t kItemMarkerSize = sizeof kItemMarker - 1;
constexpr int kFuzzItemCapacity = 64;
ItemDef* gFuzzItems[kFuzzItemCapacity];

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

void CheckAction() {
    const PartyActionResult& r = gBattleState.partyResult;
    for (int i = 0; i < kPartyResultTargets; ++i) {
        if (r.damage[i] < 0 && r.damage[i] != kCriticalKillDamage) std::abort();
    }
    for (const BattleMonster& m : gBattleMonsters) {
        for (int k = 0; k < kMonsterStatusDeath; ++k) {
            if (m.statusStrengths[k] > 100) std::abort();
        }
    }
    for (const Character* c : gParty.members) {
        if (c->stamina < 0 || c->mana < 0) std::abort();
        for (uint8_t a : c->afflictions) {
            if (a > 100) std::abort();
        }
    }
}

// Hands out the items read from the input and lets every member carry out every order.
void RunMemberActions(int itemCount) {
    if (itemCount > 0) {
        for (int i = 0; i < kBackpackSize; ++i) gParty.backpack[i] = ItemSlot{gFuzzItems[i % itemCount], 1, 1, 0};
    }
    for (int i = 0; i < kPartySize; ++i) {
        Character& c = *gParty.members[i];
        if (itemCount > 0) {
            c.equipment[EQUIP_WEAPON] = ItemSlot{gFuzzItems[i % itemCount], 1, 1, 0};
            c.equipment[EQUIP_MISSILES] = ItemSlot{gFuzzItems[(i + 1) % itemCount], 5, 1, 0};
        }
        for (uint8_t& v : c.attributes) v = static_cast<uint8_t>(std::rand());
        for (uint8_t& v : c.fightingSkills) v = static_cast<uint8_t>(std::rand());
        for (uint8_t& v : c.physicalSkills) v = static_cast<uint8_t>(std::rand());
        for (uint8_t& v : c.knowledgeSkills) v = static_cast<uint8_t>(std::rand());
        for (uint8_t& v : c.ancientSkills) v = static_cast<uint8_t>(std::rand());
        for (uint8_t& v : c.afflictions) v = static_cast<uint8_t>(std::rand() % 101);
        c.stamina = c.staminaMax = std::rand() % 60;
        c.mana = c.manaMax = std::rand() % 300;
        c.hitPointsMax = 10 + std::rand() % 100;
        c.race = static_cast<uint8_t>(std::rand() % 10);
        c.powerLevel = static_cast<uint8_t>(std::rand() % 12);
        c.protectedMember = static_cast<uint8_t>(std::rand() % 8);
        c.targetGroup = static_cast<uint8_t>(std::rand() % 5);
        c.targetMonster = static_cast<uint8_t>(std::rand() % 22);
        c.hidden = static_cast<uint8_t>(std::rand() & 1);
    }
    for (int i = 0; i < kPartySize; ++i) {
        Character& c = *gParty.members[i];
        for (int order = 0; order < kBattleOrderCount; ++order) {
            for (int pass = 0; pass < 2; ++pass) {
                c.battleOrder = static_cast<uint8_t>(order);
                c.orderArgument = itemCount > 0 && order == ORDER_USE_ITEM ? gFuzzItems[(i + pass) % itemCount]->id
                                                                           : std::rand() % 40;
                gBattleState.queue.inserted[0] = static_cast<uint8_t>(pass);
                gBattleState.queue.protectorStrike[0] = static_cast<uint8_t>(pass);
                gBattleState.queue.target[0] = &gBattleMonsters[std::rand() % kBattleMonsterCount];
                PerformMemberAction(i, 0);
                CheckAction();
            }
        }
        c.stamina = c.staminaMax;
    }
    gBattleState.queue = InitiativeQueue{};
    for (Character* c : gParty.members) {
        c->equipment[EQUIP_WEAPON] = ItemSlot{};
        c->equipment[EQUIP_MISSILES] = ItemSlot{};
    }
    for (ItemSlot& slot : gParty.backpack) slot = ItemSlot{};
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
    static const bool tablesBuilt = [] {
        BuildSpellTable();
        BuildSongTable();
        return true;
    }();
    (void)tablesBuilt;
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
    size_t actorEnd = size;
    int itemCount = 0;
    if (size > kHeaderSize) {
        const uint8_t* rest = data + kHeaderSize;
        const void* marker = memmem(rest, size - kHeaderSize, kItemMarker, kItemMarkerSize);
        if (marker) {
            actorEnd = static_cast<size_t>(static_cast<const uint8_t*>(marker) - data);
            const size_t itemStart = actorEnd + kItemMarkerSize;
            ReadItemDefBytes(data + itemStart, size - itemStart, gFuzzItems, kFuzzItemCapacity, true);
            while (itemCount < kFuzzItemCapacity && gFuzzItems[itemCount]) ++itemCount;
        }
        ReadActorDefBytes(rest, actorEnd - kHeaderSize, gActorTable, kActorTableSize, true);
    }

    SetUpBattle(&block);
    Check();
    RunMemberActions(itemCount);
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
    for (ItemDef*& def : gFuzzItems) {
        FreeItemDef(def);
        def = nullptr;
    }
    for (Character*& m : gParty.members) m = nullptr;
    gWorld.currentMap = nullptr;
    return 0;
}
