/*
 * Drives monster turns in battle with scripted random draws and checks who is struck, which
 * message results and what the party does in return. A shared fixture puts the party and the
 * initiative queue into a quiet state; a test then gives a monster an action through raw parameter
 * bytes, places it in a slot and runs one turn. Results are read back from the global battle
 * state, the party members and the queue entries after the running one. The order of draws is part
 * of the checked behaviour, so one draw added or removed in the battle code shifts every later
 * value of a script. Cases in a loop share the same globals and must reset whatever an earlier
 * case changed.
 */
#include "battle/monster_actions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "battle/battle_fixture.h"
#include "battle/initiative_queue.h"
#include "content/item_def_fixture.h"
#include "party/battle_orders.h"
#include "support/random_script.h"

namespace {

// Stands in the counter column of a case table where no queue entry is expected; it is not a
// battle order.
constexpr int kNoInsert = -1;

class MonsterActionTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Hide serves as the neutral order here: tests that want a counter or a protector's strike
        // set that order themselves.
        for (Character& c : members) c.battleOrder = ORDER_HIDE;
        // With every entry done, an inserted reaction shows up as a position whose done flag has
        // dropped to 0.
        for (int i = 0; i < kInitiativeCapacity; ++i) gBattleState.queue.done[i] = 1;
        WeaponData w{};
        w.damageMin = w.damageMax = 2;
        w.range = RANGE_SHORT;
        const struct {
            DefPtr* def;
            uint8_t type;
        } weapons[] = {{&sword, WEAPON_SWORD},   {&bow, WEAPON_BOW_CROSSBOW}, {&sling, WEAPON_SLING},
                       {&knife, WEAPON_THROWING}, {&gauntlet, WEAPON_HANDS_FEET}};
        for (const auto& weapon : weapons) {
            // The same WeaponData is reused for each weapon, so they differ in type alone and a
            // change of counter order can only come from that type.
            w.weaponType = weapon.type;
            *weapon.def = MakeItem(ITEM_WEAPON, w);
        }
        ArmorData s{};
        // This 10 is the shield's own share of the block chance that the shield tests count on, as
        // in 20 + 10 = 30.
        s.blockChanceOrSlot = 10;
        shield = MakeItem(ITEM_SHIELD, s);
        InstrumentData lute{};
        instrument = MakeItem(ITEM_INSTRUMENT, lute);
    }

    // An action with no damage bonus, no inflicts and the given shape.
    ActorAction* Attack(actor_fixture::TestActor& actor, int slot, bool strike, uint8_t reach, uint8_t scope = 3,
                        uint8_t threshold = 100) {
        ActorAction* a = actor.AddAction(slot, "hits");
        // Every parameter starts from zero, so inflicts and the always-hits flag stay off until a
        // test sets them after this call.
        std::memset(a->params, 0, sizeof a->params);
        // Equal bounds fix the damage at 1 whatever the damage draw returns, but that draw still
        // uses up a script value.
        a->params[PARAM_DAMAGE_MIN] = 1;
        a->params[PARAM_DAMAGE_MAX] = 1;
        a->params[PARAM_REACH] = reach;
        a->params[PARAM_SCOPE] = scope;
        a->params[PARAM_THRESHOLD] = threshold;
        a->params[PARAM_STRIKE] = strike ? 1 : 0;
        return a;
    }
    // Inflicts lie as consecutive triples of kind, chance and strength, so triple 1 begins 3 bytes
    // after triple 0. Call it after Attack, which clears them.
    static void SetInflict(ActorAction* a, int triple, uint8_t kind, uint8_t chance, uint8_t strength) {
        a->params[PARAM_INFLICTS + 3 * triple] = kind;
        a->params[PARAM_INFLICTS + 3 * triple + 1] = chance;
        a->params[PARAM_INFLICTS + 3 * triple + 2] = strength;
    }
    // The monster points at the actor's definition instead of copying it, so an action changed
    // later through Attack is seen on the next turn. Status strengths are not reset here.
    BattleMonster& Place(int slot, actor_fixture::TestActor& actor) {
        BattleMonster& m = gBattleMonsters[slot];
        m.definition = &actor.def;
        m.hitPoints = m.maxHitPoints = 20;
        return m;
    }
    // The argument is the number of members left alive: 1 leaves only the first member, 0 leaves
    // nobody.
    void KillMembersFrom(int first) {
        for (int i = first; i < kPartySize; ++i) members[i].deadMarker = 1;
    }
    // The current entry of the running monster is position 0.
    static void Act(int slot) {
        // The entry is reopened for each call, so a test can run several turns in a row. Reactions
        // to the turn are then looked for from position 1 on.
        gBattleState.queue.done[0] = 0;
        gBattleState.queue.isMonster[0] = 1;
        gBattleState.queue.actor[0] = static_cast<uint8_t>(slot);
        PerformMonsterAction(slot, 0);
    }
    // Refers to the global result itself, so it has to be read before the next Act writes its own
    // outcome there.
    static const MonsterActionResult& Result() { return gBattleState.monsterResult; }

    // Equipment slots receive plain pointers from get(), so these owners have to outlive every
    // turn of the test.
    DefPtr sword, bow, sling, knife, gauntlet, shield, instrument;
};

// The first action whose threshold lies above e is taken: 39 is below 40 and gives action 0, while
// 40 is not and moves on to action 1. At 100 no threshold is above e, and the last action is used.
TEST_F(MonsterActionTest, AttackIsChosenByThresholds) {
    KillMembersFrom(0);  // area attacks then find nobody and draw nothing more
    Attack(rat, 0, false, RANGE_SHORT, 3, 40);
    Attack(rat, 1, false, RANGE_SHORT, 3, 80);
    Attack(rat, 2, false, RANGE_SHORT, 3, 100);
    Place(0, rat);
    const struct {
        int e, attack;
    } cases[] = {{1, 0}, {39, 0}, {40, 1}, {79, 1}, {80, 2}, {99, 2}, {100, 2}};
    for (const auto& c : cases) {
        // The draw counts from 0 and e from 1, so a scripted 39 means e = 40.
        ScopedRandomScript script({c.e - 1});
        Act(0);
        EXPECT_EQ(gBattleMonsters[0].chosenAttack, c.attack) << c.e;
        EXPECT_EQ(Result().action, rat.def.actions[c.attack]) << c.e;
        EXPECT_EQ(Result().messageCode, MONSTER_MSG_NOBODY_LEFT);
        EXPECT_EQ(script.Requests(), std::vector<int32_t>{100});
    }
}

// Actions 0 and 2 exist with a gap between them, so the count is 1. A single action needs no draw,
// which is why the scripted 50 stays unused.
TEST_F(MonsterActionTest, CountingActionsStopsAtTheFirstMissingOne) {
    KillMembersFrom(0);
    Attack(rat, 0, false, RANGE_SHORT, 3, 10);
    Attack(rat, 2, false, RANGE_SHORT, 3, 100);
    rat.def.actions[1] = nullptr;
    // An old choice of 2 is planted to show that the turn overwrites it even when nothing is
    // drawn.
    Place(0, rat).chosenAttack = 2;
    ScopedRandomScript script({50});
    Act(0);
    EXPECT_EQ(gBattleMonsters[0].chosenAttack, 0);
    EXPECT_TRUE(script.Requests().empty());

    rat.def.actions[0] = nullptr;  // no first action: the turn ends silently
    Act(0);
    EXPECT_EQ(Result().action, nullptr);
    EXPECT_EQ(Result().messageCode, kNoResultMessage);
}

// Fear is judged before blindness, and its message wins if both would cost the turn. At fear 60 a
// draw of 39 loses the turn and 40 does not; blindness and insanity of 30 both lose it at 29.
TEST_F(MonsterActionTest, FearBlindnessAndInsanityMayCostTheTurn) {
    Attack(rat, 0, true, RANGE_UNLIMITED);
    struct Case {
        int fear, blind, insane;
        std::vector<int32_t> draws;
        uint8_t code;  // kNoResultMessage: it attacks
    };
    const Case cases[] = {
        {25, 0, 0, {}, kNoResultMessage},     // fear below 26 is never rolled
        {60, 0, 0, {39}, MONSTER_MSG_FEAR},   {60, 0, 0, {40}, kNoResultMessage},
        {0, 30, 0, {29}, MONSTER_MSG_BLIND},  {0, 0, 30, {29}, MONSTER_MSG_INSANE},
        {60, 30, 30, {0, 0, 0}, MONSTER_MSG_FEAR}, {60, 30, 30, {99, 0, 0}, MONSTER_MSG_BLIND},
    };
    for (const Case& c : cases) {
        BattleMonster& m = Place(0, rat);
        // All three strengths are written for each case because the monster in slot 0 keeps them
        // from the case before.
        m.statusStrengths[AFFLICTION_FRIGHTENED] = static_cast<uint8_t>(c.fear);
        m.statusStrengths[AFFLICTION_BLINDED] = static_cast<uint8_t>(c.blind);
        m.statusStrengths[AFFLICTION_INSANE] = static_cast<uint8_t>(c.insane);
        ScopedRandomScript script(c.draws);
        Act(0);
        // When the monster does attack, the attack leaves a message of its own, so only the action
        // is checked in that case.
        if (c.code != kNoResultMessage) {
            EXPECT_EQ(Result().messageCode, c.code) << c.fear << " " << c.blind << " " << c.insane;
        }
        // A turn lost to a status leaves the action null, which tells it apart from an attack that
        // merely failed.
        EXPECT_EQ(Result().action != nullptr, c.code == kNoResultMessage) << c.fear << " " << c.blind;
    }
}

// The result is the highest member index that can be struck, with 0 standing for nobody. Short
// range gives 3 from group 0 and 2 from group 1, and each dead front member adds one: group 1 with
// one dead reaches 2 + 1 = 3. Groups 2 and 3 get nothing at short range, even with two front
// members dead.
TEST_F(MonsterActionTest, ReachOfASingleTargetAttack) {
    struct Case {
        uint8_t range;
        int group;
        int deadFront;  // members 1 and 2 dead, counted from the first
        int reach;
    };
    const Case cases[] = {
        {RANGE_SHORT, 0, 0, 3},     {RANGE_SHORT, 1, 0, 2},     {RANGE_SHORT, 1, 1, 3},
        {RANGE_SHORT, 0, 2, 5},     {RANGE_SHORT, 2, 0, 0},     {RANGE_LONG, 2, 0, 3},
        {RANGE_LONG, 1, 0, 4},      {RANGE_LONG, 3, 0, 0},      {RANGE_UNLIMITED, 3, 0, 2},
        {RANGE_UNLIMITED, 0, 0, 5}, {RANGE_SHORT, 3, 2, 0},
    };
    for (const Case& c : cases) {
        // Both markers are assigned in each case, which also revives members left dead by the
        // previous one.
        members[0].deadMarker = c.deadFront >= 1;
        members[1].deadMarker = c.deadFront >= 2;
        EXPECT_EQ(GetMonsterAttackReach(c.range, c.group), c.reach)
            << int(c.range) << " group " << c.group << " dead " << c.deadFront;
    }
}

TEST_F(MonsterActionTest, FarGroupsStrikeOnlyTheFrontMembersOrNobody) {
    Attack(rat, 0, true, RANGE_UNLIMITED);
    // Slot 15 belongs to group 3, where unlimited range still reaches only up to index 2.
    Place(15, rat);
    ScopedRandomScript script({3, 2});
    Act(15);
    EXPECT_EQ(Result().targets[0], &members[2]);  // 3 is out of reach from group 3
    // Only the two target draws are compared, since the rolls of the strike itself follow them in
    // the same list.
    EXPECT_EQ(std::vector<int32_t>(script.Requests().begin(), script.Requests().begin() + 2),
              (std::vector<int32_t>{4, 4}));

    // Slot 10 belongs to group 2, beyond short range, so the turn ends before a target is drawn.
    Attack(ghoul, 0, true, RANGE_SHORT);
    Place(10, ghoul);
    // Without this the draws of the first turn would still be listed and the final check for no
    // draws would fail.
    script.ClearRequests();
    Act(10);
    EXPECT_EQ(Result().messageCode, MONSTER_MSG_NO_REACH);
    EXPECT_EQ(Result().targets[0], nullptr);
    EXPECT_TRUE(script.Requests().empty());
}

// A small reach draws from the four front members and repeats until the pick is in reach, alive
// and visible. A long reach first draws q from 101: below 60 it tries the back row, as 59 then 1
// gives 4 + 1 = 5, otherwise the whole party. If the back row has nobody to offer, a low q falls
// through to all six.
TEST_F(MonsterActionTest, PickMonsterTarget) {
    struct Case {
        const char* name;
        int reach;
        std::vector<int> hidden, dead;
        std::vector<int32_t> draws;
        int victim;
        std::vector<int32_t> requests;
    };
    const Case cases[] = {
        {"front reach redraws past it", 2, {}, {}, {3, 1}, 1, {4, 4}},
        {"hidden and dead are skipped", 2, {0}, {1}, {0, 1, 2}, 2, {4, 4, 4}},
        {"back row below 60", 5, {}, {}, {59, 1}, 5, {101, 2}},
        {"whole party at 60", 5, {}, {}, {60, 3}, 3, {101, 6}},
        {"member 6 beyond a reach of 4", 4, {}, {}, {10, 1, 0}, 4, {101, 2, 2}},
        {"back row hidden", 5, {4, 5}, {}, {10, 4, 2}, 2, {101, 6, 6}},
        {"everybody hidden", 5, {0, 1, 2, 3, 4, 5}, {}, {}, -1, {}},
    };
    for (const Case& c : cases) {
        for (Character& m : members) m.hidden = m.deadMarker = 0;
        for (int i : c.hidden) members[i].hidden = 1;
        for (int i : c.dead) members[i].deadMarker = 1;
        ScopedRandomScript script(c.draws);
        EXPECT_EQ(PickMonsterTarget(c.reach), c.victim) << c.name;
        // The bounds reveal which group was drawn from: 4 for the front, 2 for the back row, 6 for
        // the whole party. With nobody to pick the result is -1 and nothing is drawn, so the
        // redraw loop cannot run on forever.
        EXPECT_EQ(script.Requests(), c.requests) << c.name;
    }
}

// Mode 1 picks one victim and respects hiding; modes 2 and 3 strike a row or the whole party,
// hidden members included. The dead are passed over in all three.
TEST_F(MonsterActionTest, AreaModesAndHiddenMembers) {
    for (Character& m : members) m.hidden = 1;
    members[3].hidden = 0;
    Place(0, rat);

    Attack(rat, 0, false, RANGE_SHORT, 1);
    {
        ScopedRandomScript script({60, 0, 1, 2, 3});  // q, then picks until the one visible member
        Act(0);
        EXPECT_EQ(Result().targets[0], &members[3]);
        EXPECT_EQ(Result().targets[1], nullptr);
    }
    // A drawn row r covers members 2r and 2r + 1, so a draw of 2 strikes indices 4 and 5.
    Attack(rat, 0, false, RANGE_SHORT, 2);
    members[0].deadMarker = members[1].deadMarker = 1;
    {
        ScopedRandomScript script({0, 2});  // row 1 is dead: drawn again; row 3 is members 5 and 6, hidden
        Act(0);
        EXPECT_EQ(Result().targets[0], &members[4]);
        EXPECT_EQ(Result().targets[1], &members[5]);
        EXPECT_EQ(Result().targets[2], nullptr);
    }
    Attack(rat, 0, false, RANGE_SHORT, 3);
    ScopedRandomScript script;
    Act(0);
    // Victims are packed from the start of the list with a null after the last, so the two dead
    // members leave no gaps.
    const Character* expected[] = {&members[2], &members[3], &members[4], &members[5], nullptr};
    for (int t = 0; t < 5; ++t) EXPECT_EQ(Result().targets[t], expected[t]) << t;
    EXPECT_EQ(Result().damage[0], 1);
}

// Mode 1 sees at once that nobody can be picked. Mode 2 keeps drawing rows and gives up after 101
// draws, which bounds the loop when the party is dead. Mode 3 has nothing to draw.
TEST_F(MonsterActionTest, AreaAttacksWithoutVictims) {
    KillMembersFrom(0);
    Place(0, rat);
    const struct {
        uint8_t mode, code;
        size_t draws;
    } cases[] = {{1, MONSTER_MSG_NO_REACH, 0}, {2, MONSTER_MSG_NOBODY_LEFT, 101}, {3, MONSTER_MSG_NOBODY_LEFT, 0}};
    for (const auto& c : cases) {
        Attack(rat, 0, false, RANGE_SHORT, c.mode);
        ScopedRandomScript script;
        Act(0);
        EXPECT_EQ(Result().messageCode, c.code) << int(c.mode);
        EXPECT_EQ(script.Requests().size(), c.draws) << int(c.mode);
    }
}

// Resistance lowers the chance of an area inflict, not its strength: 50 with a resistance of 40
// becomes 50 * 60 / 100 = 30, so 29 succeeds and 30 fails. A member's affliction is capped at 100,
// so 90 + 20 ends at 100 although the result still reports 20.
TEST_F(MonsterActionTest, InflictsAndTheResistanceOfAreaAttacks) {
    KillMembersFrom(1);
    members[0].elementResistances[ELEMENT_POISON] = 40;
    members[0].afflictions[AFFLICTION_POISONED] = 90;
    Place(0, rat);
    struct Case {
        bool strike;
        uint8_t kind, chance, strength;
        std::vector<int32_t> draws;  // after the victim pick: damage, then the inflict roll
        int inflicted;               // -1 none
    };
    const Case cases[] = {
        {false, AFFLICTION_POISONED, 50, 20, {0, 29}, 20},  // 50 cut to 30
        {false, AFFLICTION_POISONED, 50, 20, {0, 30}, -1},
        {true, AFFLICTION_POISONED, 50, 20, {0, 49}, 20},   // a single target: no resistance
        {false, AFFLICTION_BLINDED, 50, 150, {0, 49}, 100},  // area strength limited to 100
        {true, 6, 100, 3, {0, 99}, 3},                       // death adds to the dead marker
    };
    for (const Case& c : cases) {
        ActorAction* a = Attack(rat, 0, c.strike, RANGE_UNLIMITED);
        // This removes the hit roll, so the third draw of a single-target attack is the
        // penetration roll.
        a->params[PARAM_ALWAYS_HITS] = 1;
        SetInflict(a, 0, c.kind, c.chance, c.strength);
        // Each case starts from the same strengths, as the afflictions and the dead marker outlast
        // a turn.
        members[0].afflictions[AFFLICTION_POISONED] = 90;
        members[0].afflictions[AFFLICTION_BLINDED] = 0;
        members[0].deadMarker = 0;
        std::vector<int32_t> draws = c.strike ? std::vector<int32_t>{0, 0, 0} : std::vector<int32_t>{};
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());  // single: q, pick, penetration first
        ScopedRandomScript script(draws);
        Act(0);
        const int got = Result().inflicted[c.kind][0];
        EXPECT_EQ(got, c.inflicted < 0 ? 0 : c.inflicted) << int(c.kind) << " " << c.draws[1];
        if (c.kind == AFFLICTION_POISONED) {
            EXPECT_EQ(members[0].afflictions[AFFLICTION_POISONED], c.inflicted < 0 ? 90 : 100);
        } else if (c.kind == 6) {
            EXPECT_EQ(members[0].deadMarker, 3);
        } else {
            EXPECT_EQ(members[0].afflictions[c.kind], 100);
        }
    }
}

// The block chance here is 40: half of the skill of 60 plus the shield's 10. A roll of 39 blocks
// and 40 does not.
TEST_F(MonsterActionTest, ShieldBlocksAndPractises) {
    KillMembersFrom(1);
    ActorAction* a = Attack(rat, 0, true, RANGE_UNLIMITED);
    a->params[PARAM_ALWAYS_HITS] = 1;
    Place(0, rat);
    members[0].fightingSkills[SKILL_SHIELD] = 60;
    members[0].equipment[EQUIP_SHIELD] = ItemSlot{shield.get(), 1, 1, 0};
    members[0].equipment[EQUIP_WEAPON] = ItemSlot{sling.get(), 1, 1, 0};
    members[0].battleOrder = ORDER_DEFEND_COUNTER;
    {
        // A q of 0 would favour the back row, but it is dead, so the pick covers the whole party
        // and 0 names the first member.
        ScopedRandomScript script({0, 0, 39});  // q, pick, the block roll
        Act(0);
        EXPECT_EQ(Result().messageCode, MONSTER_MSG_BLOCKED);
        // A blocked attack still counts as a hit, so the message is what separates a block from a
        // wound.
        EXPECT_EQ(Result().hit, 1);
        EXPECT_EQ(script.Requests().back(), 101);
        EXPECT_EQ(members[0].fightingPractice[SKILL_SHIELD], 1);
        EXPECT_EQ(gBattleState.queue.done[1], 1);  // no counter after a block
        EXPECT_EQ(members[0].battleOrder, ORDER_DEFEND_COUNTER);
    }
    {
        ScopedRandomScript script({0, 0, 40, 19});  // no block, no penetration
        Act(0);
        EXPECT_EQ(Result().messageCode, MONSTER_MSG_ARMOUR_HOLDS);
        // Still 1 from the first block: a failed block earns no practice.
        EXPECT_EQ(members[0].fightingPractice[SKILL_SHIELD], 1);
        EXPECT_EQ(gBattleState.queue.done[1], 0);  // the counter after a hit
        // The order changes to fit the sling in hand, so that the inserted entry is carried out as
        // a shot.
        EXPECT_EQ(members[0].battleOrder, ORDER_SHOOT);
    }
}

// The protector's Fortify skill of 40 gives half its value, and the shield adds 10, so 29 is the
// highest roll that blocks. The victim stays the recorded target, while the practice goes to the
// protector.
TEST_F(MonsterActionTest, ProtectorsSecondShieldBlocksWithFortify) {
    KillMembersFrom(2);
    ActorAction* a = Attack(rat, 0, true, RANGE_UNLIMITED);
    a->params[PARAM_ALWAYS_HITS] = 1;
    Place(0, rat);
    Character& protector = members[1];
    protector.battleOrder = ORDER_FORTIFY;
    protector.protectedMember = 0;
    protector.physicalSkills[SKILL_FORTIFY] = 40;
    protector.equipment[EQUIP_SECOND_SHIELD] = ItemSlot{shield.get(), 1, 1, 0};
    ScopedRandomScript script({0, 0, 29});  // q, the pick, a block of 20 + 10 = 30
    Act(0);
    EXPECT_EQ(Result().targets[0], &members[0]);
    EXPECT_EQ(Result().messageCode, MONSTER_MSG_BLOCKED);
    EXPECT_EQ(protector.fightingPractice[SKILL_SHIELD], 1);
    EXPECT_EQ(members[0].fightingPractice[SKILL_SHIELD], 0);
}

// A counter follows a miss as well as a hit. The order comes from the type of weapon held; with an
// empty hand and some Hands & Feet skill a coin decides, 0 for a punch and 1 for a kick, while
// without the skill it is a normal attack whatever the coin shows.
TEST_F(MonsterActionTest, DefendAndCounterStrikesBackWithWhatIsInHand) {
    KillMembersFrom(1);
    Attack(rat, 0, true, RANGE_UNLIMITED);
    Place(0, rat);
    struct Case {
        const char* name;
        ItemDef* hand;
        int handsFeet;
        int32_t coin;
        int counter;  // kNoInsert: none
    };
    const Case cases[] = {
        {"sling, after a miss", sling.get(), 0, 0, ORDER_SHOOT},
        {"bow", bow.get(), 0, 0, ORDER_SHOOT},
        {"sword", sword.get(), 0, 0, ORDER_NORMAL_ATTACK},
        {"throwing knife", knife.get(), 0, 0, ORDER_THROW},
        {"a weapon of no counter type", gauntlet.get(), 0, 0, kNoInsert},
        {"an instrument", instrument.get(), 0, 0, kNoInsert},
        {"empty hand, no Hands & Feet", nullptr, 0, 1, ORDER_NORMAL_ATTACK},
        {"empty hand, punch", nullptr, 10, 0, ORDER_PUNCH},
        {"empty hand, kick", nullptr, 10, 1, ORDER_KICK},
    };
    for (const Case& c : cases) {
        // The previous case may have left its counter open at position 1, which would look like a
        // counter of this one.
        for (int i = 0; i < kInitiativeCapacity; ++i) gBattleState.queue.done[i] = 1;
        members[0].battleOrder = ORDER_DEFEND_COUNTER;
        members[0].equipment[EQUIP_WEAPON] = ItemSlot{c.hand, 1, 1, 0};
        members[0].fightingSkills[SKILL_HANDS_FEET] = static_cast<uint8_t>(c.handsFeet);
        ScopedRandomScript script({0, 0, 19, c.coin});  // q, pick, a missed hit roll, the fist coin
        Act(0);
        EXPECT_EQ(Result().hit, 0) << c.name;
        const InitiativeQueue& q = gBattleState.queue;
        if (c.counter == kNoInsert) {
            EXPECT_EQ(q.done[1], 1) << c.name;
            // Without a counter the member keeps the defensive order and can still react to a
            // later attack.
            EXPECT_EQ(members[0].battleOrder, ORDER_DEFEND_COUNTER) << c.name;
            continue;
        }
        EXPECT_EQ(q.done[1], 0) << c.name;
        EXPECT_EQ(q.inserted[1], 1) << c.name;
        EXPECT_EQ(q.actor[1], 0) << c.name;
        EXPECT_EQ(q.target[1], &gBattleMonsters[0]) << c.name;
        // This flag separates a counter from a Fortify strike, which is queued in the same way.
        EXPECT_EQ(q.protectorStrike[1], 0) << c.name;
        EXPECT_EQ(members[0].battleOrder, c.counter) << c.name;
    }
}

// A strike comes from the victim itself or from its protector, provided that member is on Fortify
// and the attacker stands in group 0. Slot 5 is in group 1 and so provokes none.
TEST_F(MonsterActionTest, FortifyStrikesFrontRankAttackersOnce) {
    KillMembersFrom(2);
    Attack(rat, 0, true, RANGE_UNLIMITED);
    Place(0, rat);
    Place(5, rat);
    struct Case {
        const char* name;
        int attacker;
        uint8_t victimOrder;
        // Runs after the members and the queue have been reset, so it can change either without
        // being undone.
        std::function<void(MonsterActionTest&)> setUp;
        std::vector<int> strikers;  // protector strikes in queue order after the current entry
        bool counter;
    };
    const Case cases[] = {
        {"the victim on Fortify", 0, ORDER_FORTIFY, [](MonsterActionTest&) {}, {0}, false},
        {"not from group 1", 5, ORDER_FORTIFY, [](MonsterActionTest&) {}, {}, false},
        {"its protector", 0, ORDER_HIDE,
         [](MonsterActionTest&) {
             gParty.members[1]->battleOrder = ORDER_FORTIFY;
             gParty.members[1]->protectedMember = 0;
         },
         {1}, false},
        {"one pending strike per member", 0, ORDER_FORTIFY,
         [](MonsterActionTest&) {
             // A strike for member 0 is already waiting when the monster acts, so the expected
             // list holds one 0 and not two.
             InsertQueuedAction(0, 0, &gBattleMonsters[0], 1);
         },
         {0}, false},
        {"an insane protector", 0, ORDER_HIDE,
         [](MonsterActionTest&) {
             gParty.members[1]->battleOrder = ORDER_FORTIFY;
             gParty.members[1]->protectedMember = 0;
             // The setup is otherwise that of the plain protector case, so the insanity alone
             // accounts for the missing strike.
             gParty.members[1]->afflictions[AFFLICTION_INSANE] = 5;
         },
         {}, false},
        {"strike before the counter", 0, ORDER_DEFEND_COUNTER,
         [](MonsterActionTest&) {
             // The victim is on Defend & Counter and its protector on Fortify, so one attack
             // brings two entries and their order matters.
             gParty.members[1]->battleOrder = ORDER_FORTIFY;
             gParty.members[1]->protectedMember = 0;
         },
         {1}, true},
    };
    for (const Case& c : cases) {
        gBattleState.queue = InitiativeQueue{};
        for (int i = 0; i < kInitiativeCapacity; ++i) gBattleState.queue.done[i] = 1;
        for (int i : {0, 1}) {
            // A fresh Character drops orders and afflictions of earlier cases, so hit points and
            // weapon have to be given back. Index 0 is a real member, hence the explicit
            // kNoMember.
            members[i] = Character{};
            members[i].hitPoints = members[i].hitPointsMax = 10;
            members[i].protectedMember = kNoMember;
            members[i].battleOrder = ORDER_HIDE;
            members[i].equipment[EQUIP_WEAPON] = ItemSlot{sword.get(), 1, 1, 0};
        }
        members[0].battleOrder = c.victimOrder;
        c.setUp(*this);
        // The attacker goes for the first member: q, the pick, a miss.
        ScopedRandomScript script({0, 0, 19});
        Act(c.attacker);
        // Stops here if someone else was struck, because the expected strikers only make sense for
        // an attack on the first member.
        ASSERT_EQ(Result().targets[0], &members[0]) << c.name;
        std::vector<int> strikers;
        bool counter = false;
        const InitiativeQueue& q = gBattleState.queue;
        // Pending reactions lie directly behind the current entry, so the first finished position
        // ends the list.
        for (int i = 1; i < kInitiativeCapacity && !q.done[i]; ++i) {
            if (q.protectorStrike[i]) strikers.push_back(q.actor[i]);
            else counter = true;
            if (q.protectorStrike[i]) {
                EXPECT_FALSE(counter) << c.name;  // the strike comes first
            }
        }
        EXPECT_EQ(strikers, c.strikers) << c.name;
        EXPECT_EQ(counter, c.counter) << c.name;
    }
}

}  // namespace

namespace {

// At the last queue position there is no place for a counter: the member keeps Defend & Counter rather than
// being left on an attack order that no shown counter would put back.
TEST_F(MonsterActionTest, CounterWithoutAPlaceInTheQueueKeepsDefendAndCounter) {
    KillMembersFrom(1);
    Attack(rat, 0, true, RANGE_UNLIMITED);
    Place(0, rat);
    members[0].battleOrder = ORDER_DEFEND_COUNTER;
    members[0].equipment[EQUIP_WEAPON] = ItemSlot{sword.get(), 1, 1, 0};
    // Act works at position 0 only, so the running entry is set up by hand here.
    gBattleState.queue.done[198] = 0;
    gBattleState.queue.isMonster[198] = 1;
    // A miss by these same draws would normally earn the sword's counter, so only the lack of a
    // place can prevent it.
    ScopedRandomScript script({0, 0, 19});
    PerformMonsterAction(0, 198);
    EXPECT_EQ(Result().targets[0], &members[0]);
    EXPECT_EQ(members[0].battleOrder, ORDER_DEFEND_COUNTER);
    // The running entry must remain a monster's; a counter written over it would turn it into a
    // member's.
    EXPECT_EQ(gBattleState.queue.isMonster[198], 1);
}

}  // namespace
