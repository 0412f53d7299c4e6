// Sets up battles and rolls random encounters from arbitrary monster types, groups and encounter settings,
// and checks the slots, the group list and the loot; then every member carries out every order against the
// spawned monsters with arbitrary items in hand, in the missile slot and in the backpack; then up to 20
// whole rounds run with auto-battle orders (or, with flag bit 3, every member on Defend & Counter or
// Fortify), a small stand-in for the result panel applying each action, within a budget of draws and actions.
//
// Input: seed (4 bytes), difficulty, frequency, the party's Mythology, cell flags (bit 0 water here, bit 1
// water ahead, bit 2 a wall ahead, bit 3 defensive orders); the map's ten actor ids, ten percents, ten maximum counts, maximum
// group count, chance and step threshold; a MonsterGroupBlock (4 x 36 signed 32-bit values); then an
// actor file read into the actor table, optionally followed by kItemMarker and an item file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "battle/auto_battle.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/member_actions.h"
#include "battle/monster_death.h"
#include "battle/random_encounter.h"
#include "battle/round_sequencer.h"
#include "content/actor_defs.h"
#include "content/actor_file.h"
#include "content/item_defs.h"
#include "content/item_file.h"
#include "content/songs.h"
#include "content/spells.h"
#include "core/random_rolls.h"
#include "core/settings.h"
#include "party/battle_orders.h"
#include "party/party.h"
#include "world/encounters.h"
#include "world/map_record.h"
#include "world/world_state.h"

namespace {

// Bytes before the actor file: 8 for seed, difficulty, frequency, Mythology and flags, 40 for ids,
// 10 for percents, 40 for maximum counts, 3 single bytes, then 4 x 36 x 4 = 576 for the group
// block, 677 in total. It must match the reads in LLVMFuzzerTestOneInput.
constexpr size_t kHeaderSize = 8 + 40 + 10 + 40 + 3 + 4 * kMonsterGroupValues * 4;
constexpr char kItemMarker[] = "\xffITEMS\xff";
// Leaves out the string's closing zero, so the marker is matched as 7 bytes.
constexpr size_t kItemMarkerSize = sizeof kItemMarker - 1;
constexpr int kFuzzItemCapacity = 64;
ItemDef* gFuzzItems[kFuzzItemCapacity];

// Reads the header in sequence. Past the end it yields zeros instead of failing, so a short input
// still gives a complete set-up. Int puts the lowest byte first: 01 02 00 00 becomes 513.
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

// Holds after set-up, rounds, kills and encounter rolls alike: the group list is terminated inside
// its buffer, no group counts more monsters than it has room for, and the loot count stays within
// its capacity.
void Check() {
    if (std::memchr(gBattleGroupList, 0, sizeof gBattleGroupList) == nullptr) std::abort();
    for (int g = 0; g < kMonsterGroupCount; ++g) {
        if (CountPresentMonsters(g) > kMonsterGroupSize) std::abort();
    }
    if (gBattleState.lootCount < 0 || gBattleState.lootCount > kLootCapacity) std::abort();
}

// Run after each action. Damage may be below zero only as the critical-kill marker, monster status
// strengths and party afflictions stay within 0 to 100, and stamina and mana may not be overspent.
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
    // Without items the index would be taken modulo zero, so the hands and the backpack are then
    // left as they are.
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
        // Kept to 0 to 100 because CheckAction aborts on a higher affliction; the skills above may
        // take the full byte range.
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
            // Each order runs twice, first with the inserted and protector-strike flags at 0, then
            // with both at 1.
            for (int pass = 0; pass < 2; ++pass) {
                c.battleOrder = static_cast<uint8_t>(order);
                // Use-item needs the id of an item that was really read; the other orders get a
                // number from 0 to 39, whether or not it means something to them.
                c.orderArgument = itemCount > 0 && order == ORDER_USE_ITEM ? gFuzzItems[(i + pass) % itemCount]->id
                                                                           : std::rand() % 40;
                gBattleState.queue.inserted[0] = static_cast<uint8_t>(pass);
                gBattleState.queue.protectorStrike[0] = static_cast<uint8_t>(pass);
                gBattleState.queue.target[0] = &gBattleMonsters[std::rand() % kBattleMonsterCount];
                // The second argument is 0 because the flags and the target were just written to
                // entry 0 of the queue.
                PerformMemberAction(i, 0);
                CheckAction();
            }
        }
        c.stamina = c.staminaMax;
    }
    // The hand-made queue entry and the item slots are cleared, so the rounds start from an empty
    // queue and only hold what RunRounds hands out.
    gBattleState.queue = InitiativeQueue{};
    for (Character* c : gParty.members) {
        c->equipment[EQUIP_WEAPON] = ItemSlot{};
        c->equipment[EQUIP_MISSILES] = ItemSlot{};
    }
    for (ItemSlot& slot : gParty.backpack) slot = ItemSlot{};
}

// Draws of one round; a round that needs more does not end.
constexpr int64_t kRoundDrawBudget = 4000000;
// Actions allowed in one round before the run aborts, which catches a round that keeps acting
// without using up its draws.
constexpr int kRoundActionBudget = 2000;
constexpr int kFuzzRounds = 20;
int64_t gRoundDraws = 0;

// Stands in for the game's random source during the rounds. It returns 0 to n - 1, or 0 when n is
// not positive, and aborts once the round's budget is spent, so an endless reroll ends as a
// failure and not as a hang.
int32_t CountedDraw(int32_t n) {
    if (++gRoundDraws > kRoundDrawBudget) std::abort();
    return n > 0 ? std::rand() % n : 0;
}

// Entries marked done are skipped; the open ones must name an existing monster or member, must not
// have taken more actions than they were given, at most 7, and must point at null or at a slot of
// gBattleMonsters.
void CheckQueue() {
    const InitiativeQueue& q = gBattleState.queue;
    if (gBattleState.queuePosition >= kInitiativeCapacity) std::abort();
    for (int i = 0; i < kInitiativeCapacity; ++i) {
        if (q.done[i]) continue;
        if (q.isMonster[i] ? q.actor[i] >= kBattleMonsterCount : q.actor[i] >= kPartySize) std::abort();
        if (q.actionsTaken[i] > q.actions[i] || q.actions[i] > 7) std::abort();
        if (q.target[i] && (q.target[i] < gBattleMonsters || q.target[i] >= gBattleMonsters + kBattleMonsterCount)) {
            std::abort();
        }
    }
    for (const Character* c : gParty.members) {
        if (c->targetGroup >= kMonsterGroupCount) std::abort();
        // Besides a slot number, the marker for no chosen monster is the one value allowed here.
        if (c->targetMonster >= kBattleMonsterCount && c->targetMonster != kNoTargetMonster) std::abort();
    }
}

// The result panel's part: damage and deaths, then the end of the action.
void ShowAction() {
    if (gBattleState.queue.isMonster[gBattleState.queuePosition]) {
        const MonsterActionResult& r = gBattleState.monsterResult;
        // The target list ends at the first null pointer or when the array is full.
        for (int t = 0; t < kMonsterResultTargets && r.targets[t]; ++t) {
            Character* c = r.targets[t];
            if (r.damage[t] <= 0) continue;
            // Damage equal to the hit points kills: with 20 left, 19 leaves 1, while 20 sets them
            // to 0 and marks the member dead.
            if (r.damage[t] < c->hitPoints) {
                c->hitPoints -= r.damage[t];
            } else {
                c->hitPoints = 0;
                c->deadMarker = 1;
            }
        }
        return;
    }
    PartyActionResult& r = gBattleState.partyResult;
    for (int t = 0; t < kPartyResultTargets && r.targets[t]; ++t) {
        BattleMonster* m = r.targets[t];
        // A monster can be dead by the time its entry is reached, for instance when it is listed
        // twice; skipping it keeps ApplyMonsterDeath from running again on the same monster.
        if (m->deadFlag) continue;
        // The critical-kill marker is compared by value, so it kills however many hit points are
        // left.
        if (r.damage[t] == kCriticalKillDamage || r.damage[t] >= m->hitPoints) ApplyMonsterDeath(m);
        else if (r.damage[t] > 0) m->hitPoints -= r.damage[t];
    }
    // A member whose inserted action was not a protector strike goes back to Defend & Counter.
    if (r.actor && r.inserted && gBattleState.queue.protectorStrike[r.queuePosition] == 0) {
        r.actor->battleOrder = ORDER_DEFEND_COUNTER;
    }
}

// Pairs the members up: those at odd positions fortify and protect the one before them, so 1
// covers 0 and 3 covers 2, while the even ones defend and protect nobody.
void GiveDefensiveOrders() {
    for (int i = 0; i < kPartySize; ++i) {
        Character& c = *gParty.members[i];
        c.battleOrder = i % 2 ? ORDER_FORTIFY : ORDER_DEFEND_COUNTER;
        c.protectedMember = static_cast<uint8_t>(i % 2 ? i - 1 : kNoMember);
    }
}

// Up to 20 rounds from the set-up battle, with the battle screen's walk and group swap between them.
void RunRounds(int itemCount, bool defensive) {
    for (int i = 0; i < kPartySize; ++i) {
        Character& c = *gParty.members[i];
        c.hitPoints = c.hitPointsMax = 20 + std::rand() % 200;
        c.stamina = c.staminaMax;
        // About one member in eight enters the rounds already marked dead, though with hit points
        // left, so orders and targeting have to cope with dead members.
        c.deadMarker = static_cast<uint8_t>(std::rand() % 8 == 0);
        for (uint8_t& a : c.afflictions) a = static_cast<uint8_t>(std::rand() % 4 == 0 ? std::rand() % 101 : 0);
        for (int k = 0; k < 8; ++k) c.knownSpells[k] = static_cast<uint8_t>(1 + std::rand() % 30);
        c.targetGroup = static_cast<uint8_t>(std::rand() % kMonsterGroupCount);
        c.targetMonster = std::rand() % 2 ? static_cast<uint8_t>(std::rand() % kBattleMonsterCount) : kNoTargetMonster;
        if (itemCount > 0) {
            // The offsets 2 to 5 put different items in the four slots when at least four were
            // read; with fewer they wrap round and repeat.
            c.equipment[EQUIP_WEAPON] = ItemSlot{gFuzzItems[(i + 2) % itemCount], 1, 1, 0};
            c.equipment[EQUIP_SHIELD] = ItemSlot{gFuzzItems[(i + 3) % itemCount], 1, 1, 0};
            c.equipment[EQUIP_SECOND_SHIELD] = ItemSlot{gFuzzItems[(i + 4) % itemCount], 1, 1, 0};
            c.equipment[EQUIP_MISSILES] = ItemSlot{gFuzzItems[(i + 5) % itemCount], 9, 1, 0};
        }
    }
    if (itemCount > 0) {
        for (int i = 0; i < kBackpackSize; ++i) gParty.backpack[i] = ItemSlot{gFuzzItems[i % itemCount], 2, 1, 0};
    }
    // Installed after the set-up above, which calls std::rand directly, so only draws made by the
    // battle code count. It is taken out again after the last round.
    SetRandomBelowSource(&CountedDraw);
    for (int round = 0; round < kFuzzRounds && gBattleState.phase != PHASE_VICTORY; ++round) {
        // The draw budget applies to one round, so the count starts again here.
        gRoundDraws = 0;
        gAutoBattleMode = 2;
        if (defensive) GiveDefensiveOrders();
        else ChooseAutoBattleOrders();
        // Orders come first, since the queue is built for the orders the members hold at that
        // moment.
        BuildInitiativeOrder();
        int open = 0;
        for (int i = 0; i < kInitiativeCapacity; ++i) open += gBattleState.queue.done[i] ? 0 : 1;
        // There can be at most one open entry for each monster slot and each member.
        if (open > kBattleMonsterCount + kPartySize) std::abort();
        gBattleState.phase = PHASE_ROUND;
        // The first action is carried out before the loop, so each turn of the loop checks and
        // applies a finished action and then asks for the next. It ends when RunNextBattleAction
        // moves the phase away from PHASE_ROUND.
        RunNextBattleAction();
        for (int actions = 0; gBattleState.phase == PHASE_ROUND; ++actions) {
            if (actions > kRoundActionBudget) std::abort();
            CheckQueue();
            // Has to come before the next action: it takes off the hit points and records the
            // deaths that later actions build on.
            ShowAction();
            CheckAction();
            RunNextBattleAction();
        }
        CheckQueue();
        Check();
        // The walk is finished at once by putting each monster at its target position.
        for (BattleMonster& m : gBattleMonsters) m.xNow = m.targetX;
        // The swap asked for during the round is carried out once, between rounds, and the request
        // is cleared so it does not repeat.
        if (gBattleState.reorganizing == 1) {
            SwapMonsterGroups(gBattleState.reorganizeFrontGroup, gBattleState.reorganizeNewGroup);
            gBattleState.reorganizing = 0;
        }
    }
    SetRandomBelowSource(nullptr);
    // The slots point at items that are freed at the end of the input, so none may stay behind in
    // the party.
    for (Character* c : gParty.members) {
        for (ItemSlot& slot : c->equipment) slot = ItemSlot{};
    }
    for (ItemSlot& slot : gParty.backpack) slot = ItemSlot{};
}

// Sends the remaining monsters through the death path, then checks that the loot they leave still
// fits.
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
    // The spell and song tables do not depend on the input, so they are built once, on the first
    // call.
    static const bool tablesBuilt = [] {
        BuildSpellTable();
        BuildSongTable();
        return true;
    }();
    (void)tablesBuilt;
    Reader in{data, size};
    // Seeding from the input makes the same bytes replay the same rolls, so a failure can be
    // repeated.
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
    // The party stands at (6, 2) facing plus Y, which makes (6, 3) the cell ahead. Flags of 6 put
    // water there and a wall on the side towards the party.
    if (MapCell* ahead = WritableCellAt(map, 6, 3)) {
        ahead->water = (flags >> 1) & 1;
        ahead->walls[GetSideFacingParty(FACING_PLUS_Y)] = (flags >> 2) & 1;
    }
    for (int i = 0; i < kPartySize; ++i) {
        members[i] = Character{};
        members[i].hitPoints = 10;
        // The sums and products wrap at 256: with lore 100 the third member's knowledge skill is
        // 300 - 256 = 44.
        members[i].attributes[3] = static_cast<uint8_t>(lore + i);
        members[i].afflictions[1] = lore;
        members[i].knowledgeSkills[9] = static_cast<uint8_t>(lore * (i + 1));
        gParty.members[i] = &members[i];
    }

    ClearActorDefTable();
    size_t actorEnd = size;
    int itemCount = 0;
    // An input no longer than the header brings no actors or items, and the battle is set up with
    // an empty actor table.
    if (size > kHeaderSize) {
        const uint8_t* rest = data + kHeaderSize;
        const void* marker = memmem(rest, size - kHeaderSize, kItemMarker, kItemMarkerSize);
        if (marker) {
            // The actor bytes stop where the marker begins and the items start 7 bytes later;
            // without a marker everything after the header belongs to the actors.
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
    RunRounds(itemCount, (flags & 8) != 0);
    KillAll();
    // Forty rolls with both arguments 0, then forty more with 1 and a tick climbing from 120 to
    // 4800 in steps of 120.
    for (int step = 0; step < 40; ++step) {
        RollRandomEncounter(0, 0);
        Check();
    }
    for (int32_t tick = 120; tick <= 4800; tick += 120) {
        RollRandomEncounter(1, tick);
        Check();
    }
    KillAll();

    // Monsters drop their definitions before the actor table is cleared, so no slot keeps pointing
    // at a record from this input.
    for (BattleMonster& m : gBattleMonsters) m.definition = nullptr;
    ClearActorDefTable();
    // Taken by reference so that the slot itself becomes null; the next input counts its items up
    // to the first null slot.
    for (ItemDef*& def : gFuzzItems) {
        FreeItemDef(def);
        def = nullptr;
    }
    // The party and the world are global, so their pointers to this input's members and map are
    // taken away.
    for (Character*& m : gParty.members) m = nullptr;
    gWorld.currentMap = nullptr;
    return 0;
}
