/*
 * Drives the round sequencer over hand-placed monsters, party members and queue entries, and
 * checks how a round is ordered, carried out and ended. The tests share the global battle state: a
 * queue is either built from speeds or opened entry by entry, then each call for the next action
 * moves it on until the phase changes. Random draws come from a script in the order the code asks
 * for them, so one more or one fewer draw shifts the later results. The last test plays whole
 * rounds through the round driver, with a fixed seed instead of a script.
 */
#include "battle/round_sequencer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "battle/auto_battle.h"
#include "battle/battle_fixture.h"
#include "battle/round_driver.h"
#include "content/item_def_fixture.h"
#include "party/battle_orders.h"
#include "support/random_script.h"

namespace {

using Entry = std::pair<bool, int>;  // is monster, actor
constexpr Entry Monster(int slot) { return {true, slot}; }
constexpr Entry Member(int index) { return {false, index}; }

// Starts each test in round 1 with an empty queue and a slow party on Defend & Counter, an order
// that takes one action and draws no r. A test then changes only what it is about.
class RoundTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        for (Character& c : members) {
            c.battleOrder = ORDER_DEFEND_COUNTER;
            c.attributes[ATTR_SPEED] = 5;
            c.attributes[ATTR_VITALITY] = 10;
            c.stamina = c.staminaMax = 40;
            c.targetMonster = kNoTargetMonster;
        }
        // Twice the members' speed of 5, so monsters come before members without a coin flip
        // unless a test evens the speeds.
        rat.def.speed = 10;
        ghoul.def.speed = 10;
        gBattleState.phase = PHASE_ROUND;
        gBattleState.round = 1;
        gBattleAnnouncement[0] = '\0';
        // A done entry is passed over, so marking the whole queue done makes it empty. Without
        // this, entries left from another test would act.
        for (int i = 0; i < kInitiativeCapacity; ++i) gBattleState.queue.done[i] = 1;
    }

    // Wipes the slot first, so no status, position or death flag survives from an earlier use. The
    // slot keeps a pointer to the definition, not a copy: the definition must outlive the slot's
    // use, and a later change to it shows in every monster placed from it.
    BattleMonster& Place(int slot, ActorDef& def, int32_t hp = 10) {
        BattleMonster& m = gBattleMonsters[slot];
        m = BattleMonster{};
        m.definition = &def;
        m.hitPoints = m.maxHitPoints = hp;
        return m;
    }
    // Sets only the death marker and leaves hit points alone; the marker is enough to keep a
    // member out of the queue.
    void KillMembersFrom(int first) {
        for (int i = first; i < kPartySize; ++i) members[i].deadMarker = 1;
    }
    // Lists the entries still to act in queue order, which is how the tests compare a whole
    // initiative order at once. Done entries are left out wherever they stand.
    static std::vector<Entry> OpenEntries() {
        std::vector<Entry> out;
        const InitiativeQueue& q = gBattleState.queue;
        for (int i = 0; i < kInitiativeCapacity; ++i) {
            if (!q.done[i]) out.push_back({q.isMonster[i] != 0, q.actor[i]});
        }
        return out;
    }
    // Fills in the fields of an ordinary entry and leaves the inserted, protectorStrike and target
    // fields as they were. A test that needs a protector's strike sets those itself.
    static void OpenEntry(int i, bool monster, int actor, int actions = 1) {
        InitiativeQueue& q = gBattleState.queue;
        q.done[i] = 0;
        q.isMonster[i] = monster;
        q.actor[i] = static_cast<uint8_t>(actor);
        q.actions[i] = static_cast<uint8_t>(actions);
        q.actionsTaken[i] = 0;
    }
};

TEST(RoundRules, ActionsPerSpeedAtEveryBandEdge) {
    struct Case {
        int speed, r, actions;
    };
    // Each pair of neighbouring draws sits on both sides of a band edge. At speed 12 the second
    // action belongs to r 25 to 50 only: 24 gives one action, 25 and 50 give two, and 51 gives one
    // again, so more r does not always mean more actions.
    const Case cases[] = {
        {0, 99, 1},   {11, 99, 1},  {12, 24, 1},  {12, 25, 2},  {12, 50, 2},  {12, 51, 1},  {13, 50, 1},
        {13, 51, 2},  {14, 51, 2},  {15, 25, 1},  {15, 26, 2},  {16, 0, 2},   {16, 99, 2},  {17, 75, 2},
        {17, 76, 3},  {18, 50, 2},  {18, 51, 3},  {19, 25, 2},  {19, 26, 3},  {20, 75, 3},  {20, 76, 4},
        {21, 75, 4},  {22, 76, 5},  {23, 75, 5},  {24, 76, 6},  {25, 75, 6},  {25, 76, 7},  {255, 99, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetActionsForSpeed(static_cast<uint8_t>(c.speed), c.r), c.actions) << c.speed << " r " << c.r;
    }
}

TEST(RoundRules, SpeedOfSnakeSteps) {
    // One step for every 15 points of skill begun, up to 7: skill 45 gives 3, skill 46 already
    // gives 4, and 255 is held at 7.
    const std::pair<int, int> cases[] = {{0, 0},  {1, 1},  {15, 1}, {16, 2}, {30, 2}, {31, 3}, {45, 3},
                                         {46, 4}, {60, 4}, {61, 5}, {75, 5}, {76, 6}, {90, 6}, {91, 7}, {255, 7}};
    for (const auto& [skill, bonus] : cases) EXPECT_EQ(GetSpeedOfSnakeBonus(skill), bonus) << skill;
}

TEST(RoundRules, AttackOrdersUseTheSpeedTable) {
    for (int order = 0; order < kBattleOrderCount; ++order) {
        const bool attack = order == ORDER_NORMAL_ATTACK || order == ORDER_GO_BERSERK || order == ORDER_PUNCH ||
                            order == ORDER_KICK || order == ORDER_SHOOT || order == ORDER_THROW;
        EXPECT_EQ(OrderUsesSpeedTable(static_cast<uint8_t>(order)), attack) << order;
    }
}

TEST_F(RoundTest, FastMemberStrikesFiveOrSixTimesButCastsOnce) {
    KillMembersFrom(1);
    Character& c = members[0];
    c.attributes[ATTR_SPEED] = 14;
    c.ancientSkills[SKILL_SPEED_OF_SNAKE] = 35;
    gParty.effects[3] = 50;
    // 14 from the attribute, 3 from the skill of 35, and 7 for the party effect, which adds 50
    // percent of the attribute alone: 14 + 3 + 7 = 24.
    EXPECT_EQ(GetMemberSpeed(&c), 24);

    struct Case {
        uint8_t order;
        std::vector<int32_t> draws;
        int actions;
        size_t drawsMade;
    };
    // At speed 24 the band edge lies between r 75 and r 76. Orders outside the speed table take
    // one action and must not ask for r at all, since an extra draw would shift all the draws
    // after it.
    const Case cases[] = {
        {ORDER_NORMAL_ATTACK, {75}, 5, 1},
        {ORDER_KICK, {76}, 6, 1},
        {ORDER_CAST_SPELL, {}, 1, 0},
        {ORDER_DEFEND_COUNTER, {}, 1, 0},
    };
    for (const Case& k : cases) {
        c.battleOrder = k.order;
        ScopedRandomScript script(k.draws);
        BuildInitiativeOrder();
        EXPECT_EQ(OpenEntries(), std::vector<Entry>{Member(0)});
        EXPECT_EQ(gBattleState.queue.actions[0], k.actions) << int(k.order);
        EXPECT_EQ(script.Requests().size(), k.drawsMade) << int(k.order);
    }
}

TEST_F(RoundTest, MemberSpeedIsTakenAsAByte) {
    KillMembersFrom(1);
    members[0].attributes[ATTR_SPEED] = 250;
    gParty.effects[3] = 100;  // 250 + 250 = 500, a byte of 244
    members[0].battleOrder = ORDER_NORMAL_ATTACK;
    ActorDef quick = rat.def;
    // One above the member's wrapped 244. A speed of 500, or one held at 255, would put the member
    // first, so the order of the entries shows the wrap.
    quick.speed = 245;
    Place(0, quick);
    ScopedRandomScript script({0, 76});  // the monster's draw r, then the member's
    BuildInitiativeOrder();
    EXPECT_EQ(OpenEntries(), (std::vector<Entry>{Monster(0), Member(0)}));
    // The wrapped speed is also the one looked up for the number of actions: 244 is still in the
    // top band, which gives 7 at r 76.
    EXPECT_EQ(gBattleState.queue.actions[1], 7);
}

TEST_F(RoundTest, EqualSpeedsGoInTheOrderOfTheCoinFlips) {
    KillMembersFrom(1);
    members[0].attributes[ATTR_SPEED] = 10;
    Place(0, rat.def);
    Place(1, rat.def);
    struct Case {
        std::vector<int32_t> draws;  // coin flips on ties, and r of each monster entry
        std::vector<Entry> order;
    };
    // A flip of 1 gives the place to the later candidate, a 0 keeps the earlier one. In the third
    // case 1 puts Monster 1 ahead of Monster 0, 0 keeps Member 0 from replacing it, and the next 0
    // is Monster 1's r. Then 1 puts Member 0 ahead of Monster 0, and the last 0 is Monster 0's r.
    // The member defends and draws no r.
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, {Monster(0), Monster(1), Member(0)}},
        {{1, 1, 1, 0}, {Member(0), Monster(1), Monster(0)}},
        {{1, 0, 0, 1, 0}, {Monster(1), Member(0), Monster(0)}},
    };
    for (const Case& k : cases) {
        ScopedRandomScript script(k.draws);
        BuildInitiativeOrder();
        EXPECT_EQ(OpenEntries(), k.order);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(gBattleState.queue.actions[i], 1);
    }
}

TEST_F(RoundTest, AScanThatFindsNobodyIsRepeated) {
    KillMembersFrom(0);
    // At speed 0 even a lone monster has to win a coin flip to be picked, so a scan can end with
    // nobody chosen although somebody is still waiting.
    rat.def.speed = 0;
    Place(3, rat.def);
    ScopedRandomScript script({0, 0, 1, 0});  // two lost coin flips, a won one, then r
    BuildInitiativeOrder();
    EXPECT_EQ(OpenEntries(), std::vector<Entry>{Monster(3)});
    // Three flips out of 2 and one r out of 100. The scan goes on until the monster has its entry;
    // stopping at the first empty scan would lose its turn.
    EXPECT_EQ(script.Requests(), (std::vector<int32_t>{2, 2, 2, 100}));
}

TEST_F(RoundTest, SleepersMayWakeByVitalityBeforeTheQueue) {
    struct Case {
        int vitality, draw;
        bool wakes;
    };
    // The highest draw that wakes is 5 at vitality 20, 4 from 16 to 19, 3 from 11 to 15 and 2 at
    // vitality 10. The pairs test both sides of each limit.
    const Case cases[] = {{20, 5, true},  {20, 6, false}, {16, 4, true},  {19, 5, false},
                          {11, 3, true},  {15, 4, false}, {10, 2, true},  {10, 3, false}};
    KillMembersFrom(1);
    for (const Case& k : cases) {
        members[0].attributes[ATTR_VITALITY] = static_cast<uint8_t>(k.vitality);
        members[0].afflictions[AFFLICTION_ASLEEP] = 30;
        ScopedRandomScript script({k.draw});
        BuildInitiativeOrder();
        // Waking clears the whole affliction at once, from 30 to 0; a failed draw leaves it
        // untouched.
        EXPECT_EQ(members[0].afflictions[AFFLICTION_ASLEEP], k.wakes ? 0 : 30) << k.vitality << " " << k.draw;
        // The wake roll comes before the queue is filled, so a member who wakes acts in this same
        // round.
        EXPECT_EQ(OpenEntries().size(), k.wakes ? 1u : 0u) << k.vitality << " " << k.draw;
        EXPECT_EQ(script.Requests().front(), 7);
    }
}

TEST_F(RoundTest, OnlyActorsAbleToActGetAnEntry) {
    Place(0, rat.def).statusStrengths[AFFLICTION_ASLEEP] = 5;
    Place(1, rat.def).statusStrengths[AFFLICTION_PARALYZED] = 5;
    Place(2, rat.def).deadFlag = 1;
    Place(3, rat.def).statusStrengths[AFFLICTION_FRIGHTENED] = 90;  // fear still acts
    members[0].deadMarker = 1;
    members[1].afflictions[AFFLICTION_PARALYZED] = 10;
    members[2].afflictions[AFFLICTION_ASLEEP] = 10;
    members[2].attributes[ATTR_VITALITY] = 10;
    // The draw belongs to members[2]: with vitality 10, a 3 is one too high to wake.
    ScopedRandomScript script({3});  // member 3 stays asleep
    BuildInitiativeOrder();
    EXPECT_EQ(OpenEntries(), (std::vector<Entry>{Monster(3), Member(3), Member(4), Member(5)}));
}

TEST_F(RoundTest, AFullBattleFieldHasTwentySixEntries) {
    for (int slot = 0; slot < kBattleMonsterCount; ++slot) Place(slot, slot % 2 ? ghoul.def : rat.def);
    // No script here, so the seed fixes the draws. The checks count entries and do not depend on
    // who wins the ties.
    std::srand(7);
    BuildInitiativeOrder();
    const std::vector<Entry> entries = OpenEntries();
    ASSERT_EQ(entries.size(), 26u);
    int monsters = 0;
    for (const Entry& e : entries) monsters += e.first ? 1 : 0;
    EXPECT_EQ(monsters, 20);
    // 20 monsters and 6 members fill entries 0 to 25, and the entry behind them must stay done, or
    // the round would run on into leftovers.
    EXPECT_EQ(gBattleState.queue.done[26], 1);
}

TEST_F(RoundTest, EntryOfAMemberWhoFellAsleepIsSkippedButDone) {
    Place(0, rat.def);
    // Two actions, so that skipping has to use up both and not just one.
    OpenEntry(0, false, 2, 2);
    OpenEntry(1, true, 0);
    members[2].afflictions[AFFLICTION_ASLEEP] = 20;
    ScopedRandomScript script;
    // One call passes over the sleeper and carries on to the monster. The caller gets an action to
    // show, not an empty step.
    RunNextBattleAction();
    EXPECT_EQ(gBattleState.queue.done[0], 1);
    // The skipped entry counts all its actions as taken, which closes it for good: waking later in
    // the round brings nothing back.
    EXPECT_EQ(gBattleState.queue.actionsTaken[0], 2);
    EXPECT_EQ(gBattleState.queue.done[1], 1);
    EXPECT_EQ(gBattleState.queuePosition, 1);
    EXPECT_EQ(gBattleState.monsterResult.actor, &gBattleMonsters[0]);
    EXPECT_EQ(gBattleState.phase, PHASE_ROUND);
}

TEST_F(RoundTest, MonsterEntryWithActionsLeftStaysOpen) {
    Place(4, rat.def);
    OpenEntry(0, true, 4, 3);
    ScopedRandomScript script;
    // Each call takes a single action. The entry is closed only when the actions taken reach the
    // entry's count, here 3, so the same monster is up again at the next call.
    RunNextBattleAction();
    EXPECT_EQ(gBattleState.queue.actionsTaken[0], 1);
    EXPECT_EQ(gBattleState.queue.done[0], 0);
    EXPECT_EQ(gBattleState.monsterResult.actor, &gBattleMonsters[4]);
}

TEST_F(RoundTest, DoneProtectorStrikeTurnsNormalAttackBackIntoFortify) {
    Place(0, rat.def);
    InitiativeQueue& q = gBattleState.queue;
    // Entry 0 stays done from SetUp and so stands for a strike already carried out; entry 1 is
    // opened below and is still to come.
    for (int i : {0, 1}) {
        q.inserted[i] = 1;
        q.protectorStrike[i] = 1;
    }
    q.actor[0] = 2;
    q.actor[1] = 3;
    members[2].battleOrder = ORDER_NORMAL_ATTACK;
    members[3].battleOrder = ORDER_NORMAL_ATTACK;
    OpenEntry(1, false, 3);  // not yet done: left alone
    q.protectorStrike[1] = 1;
    members[3].battleOrder = ORDER_HIDE;  // it acts with Hide: a draw
    ScopedRandomScript script({99});
    // Cleans up after the finished strike of entry 0, then runs entry 1. That entry was still open
    // during the cleanup, so its flag stays until the following call.
    RunNextBattleAction();
    EXPECT_EQ(members[2].battleOrder, ORDER_FORTIFY);
    EXPECT_EQ(q.protectorStrike[0], 0);
    EXPECT_EQ(q.protectorStrike[1], 1);
    // Entry 1 is done by now and loses its flag, but the order goes back to Fortify only if it is
    // Normal Attack.
    RunNextBattleAction();
    EXPECT_EQ(q.protectorStrike[1], 0);
    EXPECT_EQ(members[3].battleOrder, ORDER_HIDE);  // only Normal Attack goes back
}

TEST_F(RoundTest, VictoryAtTheFirstCallAfterTheLastMonsterDied) {
    Place(0, rat.def).deadFlag = 1;
    OpenEntry(0, true, 0);
    OpenEntry(1, false, 1);
    members[1].hidden = 1;
    members[4].hidden = 1;
    ScopedRandomScript script;
    // Victory is tested before an entry is taken, so neither the dead monster nor the waiting
    // member acts. The round number stays as it was, and all members come out of hiding.
    RunNextBattleAction();
    EXPECT_EQ(gBattleState.phase, PHASE_VICTORY);
    EXPECT_EQ(gBattleState.queue.actionsTaken[0], 0);
    EXPECT_EQ(gBattleState.queue.actionsTaken[1], 0);
    EXPECT_EQ(gBattleState.partyResult.actor, nullptr);
    EXPECT_EQ(gBattleState.round, 1);
    for (const Character& c : members) EXPECT_EQ(c.hidden, 0);
    EXPECT_TRUE(script.Requests().empty());
}

TEST_F(RoundTest, RoundEndTicksOnceAndAsecondCallChangesNothing) {
    // A copy, so the poison resistance stays out of the shared rat definition.
    ActorDef poisoned = rat.def;
    poisoned.resistances[ELEMENT_POISON] = 45;
    BattleMonster& m = Place(0, poisoned, 10);
    m.statusStrengths[AFFLICTION_POISONED] = 12;
    m.statusStrengths[AFFLICTION_ASLEEP] = 3;
    m.statusStrengths[AFFLICTION_INSANE] = 1;
    gParty.effects[0] = 3;
    gParty.effects[2] = 1;
    members[0].afflictions[AFFLICTION_FRIGHTENED] = 5;
    members[0].timedArmorBonus = 4;
    members[0].timedArmorBonusDuration = 2;
    JewelryData ringData{};
    ringData.bonuses[0][0] = BONUS_HP_RESTORE;
    ringData.bonuses[0][1] = 200;  // every second round
    ringData.bonuses[0][2] = 3;
    // The equipment slot below keeps a raw pointer, so the owning pointer has to live as long as
    // the rounds that read the ring.
    DefPtr ring = MakeItem(ITEM_RING, ringData);
    members[1].equipment[EQUIP_RING_1] = ItemSlot{ring.get(), 1, 1, 0};
    members[1].hitPoints = 4;
    members[0].battleOrder = ORDER_NORMAL_ATTACK;
    members[0].orderArgument = 7;

    ScopedRandomScript script;
    // No entry is open and the monster lives, so this call goes straight to the end of the round:
    // poison takes 3 hit points, timers drop by one, and the round number goes up.
    RunNextBattleAction();
    EXPECT_EQ(gBattleState.phase, PHASE_ROUND_END);
    EXPECT_EQ(m.hitPoints, 7);
    EXPECT_EQ(m.statusStrengths[AFFLICTION_POISONED], 9);  // 12 - 1 - 45 / 20
    EXPECT_EQ(m.statusStrengths[AFFLICTION_ASLEEP], 2);
    EXPECT_EQ(m.statusStrengths[AFFLICTION_INSANE], 0);
    EXPECT_EQ(gParty.effects[0], 2);
    EXPECT_EQ(gParty.effects[2], 0);
    EXPECT_EQ(members[0].afflictions[AFFLICTION_FRIGHTENED], 4);
    EXPECT_EQ(members[0].timedArmorBonusDuration, 1);
    EXPECT_EQ(members[1].hitPoints, 4);  // round 1: the ring waits for round 2
    EXPECT_EQ(gBattleState.round, 2);
    // The order and its argument are saved at the end of the round. After a used item, the end of
    // a member's action puts these saved values back.
    EXPECT_EQ(members[0].savedOrder, ORDER_NORMAL_ATTACK);
    EXPECT_EQ(members[0].savedArgument, 7);

    // The phase is already PHASE_ROUND_END, which makes the call do nothing. Otherwise asking once
    // too often would apply poison and timers twice.
    RunNextBattleAction();
    EXPECT_EQ(gBattleState.phase, PHASE_ROUND_END);
    EXPECT_EQ(m.hitPoints, 7);
    EXPECT_EQ(m.statusStrengths[AFFLICTION_POISONED], 9);
    EXPECT_EQ(gParty.effects[0], 2);
    EXPECT_EQ(members[1].hitPoints, 4);
    EXPECT_EQ(gBattleState.round, 2);

    gBattleState.phase = PHASE_ROUND;  // the next round: the ring restores on round 2
    RunNextBattleAction();
    EXPECT_EQ(members[1].hitPoints, 7);
    EXPECT_EQ(gBattleState.round, 3);
}

TEST_F(RoundTest, PoisonThatTakesTheLastHitPointsKills) {
    rat.def.experience = 100;
    BattleMonster& m = Place(0, rat.def, 3);
    m.statusStrengths[AFFLICTION_POISONED] = 12;
    m.statusStrengths[AFFLICTION_FRIGHTENED] = 4;
    ScopedRandomScript script({10});  // the experience spread: exactly 100
    ApplyMonsterDamageOverTime();
    // Held at 0, not below, although the poison was strong enough to take the last 3.
    EXPECT_EQ(m.hitPoints, 0);
    EXPECT_EQ(m.deadFlag, 1);
    EXPECT_EQ(m.statusStrengths[kMonsterStatusDeath], 1);
    EXPECT_EQ(m.statusStrengths[AFFLICTION_FRIGHTENED], 3);  // also for the monster that just died
    EXPECT_EQ(gBattleState.experienceWon, 100);

    // Placing into slot 0 again wipes the dead monster. No entry is open, so the call reaches the
    // round end, the poison kills the only monster, and victory replaces PHASE_ROUND_END.
    BattleMonster& last = Place(0, rat.def, 2);  // at a round end the battle is then won
    last.statusStrengths[AFFLICTION_POISONED] = 10;
    RunNextBattleAction();
    EXPECT_EQ(gBattleState.phase, PHASE_VICTORY);
}

TEST_F(RoundTest, RanksCloseUpWhenTheFrontGroupDies) {
    // Each group owns five slots: 0 to 4, 5 to 9, 10 to 14 and 15 to 19. Here group 0 is dead,
    // group 1 holds two ghouls and group 2 one rat.
    for (int k = 0; k < 2; ++k) Place(k, rat.def).deadFlag = 1;
    Place(5, ghoul.def, 10);
    Place(7, ghoul.def, 12);
    Place(10, rat.def, 8);
    // Group targets and monster targets are treated differently when ranks close up. A monster
    // target moves with its slot, while a group number stays and falls back to 0 only if that
    // group is now empty.
    members[0].targetGroup = 2;
    members[0].targetMonster = 12;
    members[1].targetGroup = 1;
    members[1].targetMonster = 7;
    members[2].targetGroup = 3;
    members[3].targetMonster = kNoTargetMonster;
    ScopedRandomScript script({5, 0});  // ratings: the front group wins
    RunNextBattleAction();
    EXPECT_EQ(gBattleState.phase, PHASE_ROUND_END);
    EXPECT_EQ(gBattleMonsters[0].definition, &ghoul.def);
    EXPECT_EQ(gBattleMonsters[2].hitPoints, 12);
    EXPECT_EQ(gBattleMonsters[5].definition, &rat.def);
    EXPECT_EQ(gBattleMonsters[5].hitPoints, 8);
    EXPECT_EQ(gBattleMonsters[10].deadFlag, 1);  // the dead front group is now group 2
    EXPECT_EQ(members[0].targetGroup, 0);        // group 2 is empty now
    EXPECT_EQ(members[0].targetMonster, 7);      // slot 12 went to group 1
    EXPECT_EQ(members[1].targetGroup, 1);
    // Slot 7 was place 2 of group 1, and the group is now in front, so the member still aims at
    // the same ghoul in slot 2.
    EXPECT_EQ(members[1].targetMonster, 2);
    EXPECT_EQ(members[2].targetGroup, 0);
    EXPECT_EQ(members[3].targetMonster, kNoTargetMonster);
    EXPECT_EQ(gBattleMonsters[0].targetX, 140 - 32 - 43);  // laid out for two: (140, 250), 64 wide, pushed out
    EXPECT_EQ(gBattleState.reorganizing, 0);
}

TEST_F(RoundTest, ReorganizationSendsTheFrontGroupOff) {
    BattleMonster& left = Place(0, rat.def, 10);
    BattleMonster& right = Place(1, rat.def, 10);
    left.hitPoints = 5;
    right.hitPoints = 5;
    // 210 and 211 lie on both sides of the middle: each monster walks 300 away on its own side, to
    // 210 - 300 = -90 and 211 + 300 = 511.
    left.xNow = 210;
    right.xNow = 211;
    Place(5, ghoul.def, 10);
    members[0].targetGroup = 0;
    members[1].targetGroup = 1;
    members[2].targetGroup = 2;
    // A rating is 70 times the hit point share of the living, plus 30 times the share of the
    // group's monsters still alive, plus the draw. The front has half its hit points and everybody
    // alive; group 1 is unhurt and draws 0: 70 + 30 + 0.
    ScopedRandomScript script({9, 0});  // front 35 + 30 + 9 = 74; group 1 100
    ReorganizeMonsterRanks();
    EXPECT_EQ(gBattleState.reorganizing, 1);
    EXPECT_EQ(gBattleState.reorganizeFrontGroup, 0);
    EXPECT_EQ(gBattleState.reorganizeNewGroup, 1);
    // The references still name the front group, because this step only starts the walk. The slots
    // change places later, in SwapMonsterGroups.
    EXPECT_EQ(left.targetX, -90);
    EXPECT_EQ(right.targetX, 511);
    // Group targets 0 and 1 are exchanged at once so members keep aiming at the same monsters
    // after the swap. Monster targets are left for SwapMonsterGroups to remap.
    EXPECT_EQ(members[0].targetGroup, 1);
    EXPECT_EQ(members[1].targetGroup, 0);
    EXPECT_EQ(members[2].targetGroup, 2);
    EXPECT_STREQ(gBattleAnnouncement, "The monsters reorganize their ranks!");
}

TEST_F(RoundTest, ALaterGroupWinsOnlyWithAStrictlyHigherRating) {
    Place(0, rat.def);
    Place(5, rat.def);
    Place(10, rat.def);
    struct Case {
        std::vector<int32_t> draws;  // front, group 1, group 2
        int winner;                  // -1: none
    };
    // All three groups are unhurt and rate 100 plus their draw, so the draws alone decide. With 5,
    // 6, 6 the first group to reach 6 keeps the win; with 9, 8, 9 the tie leaves the front where
    // it is.
    const Case cases[] = {{{5, 5, 5}, -1}, {{5, 6, 6}, 1}, {{5, 6, 7}, 2}, {{5, 4, 6}, 2}, {{9, 8, 9}, -1}};
    for (const Case& k : cases) {
        // The flag and the text outlast a call, so both are cleared, or a case without a winner
        // would see the previous one's result.
        gBattleState.reorganizing = 0;
        gBattleAnnouncement[0] = '\0';
        ScopedRandomScript script(k.draws);
        ReorganizeMonsterRanks();
        EXPECT_EQ(gBattleState.reorganizing, k.winner < 0 ? 0 : 1);
        if (k.winner >= 0) {
            EXPECT_EQ(gBattleState.reorganizeNewGroup, k.winner);
        }
        EXPECT_EQ(gBattleAnnouncement[0] != '\0', k.winner >= 0);
    }
}

TEST_F(RoundTest, RatingOfGroupsWithoutHitPointsIsZero) {
    // Maximum hit points of 0 would make the hit point share 0 / 0. Such a group rates a plain
    // zero, without the draw added.
    Place(0, rat.def, 0);
    Place(1, rat.def, 0);
    ScopedRandomScript script({9});
    EXPECT_EQ(RateMonsterGroup(0), 0.0f);
    Place(5, rat.def, 10).hitPoints = 5;
    Place(6, rat.def).deadFlag = 1;
    // The dead monster's hit points count neither as present nor as maximum: 70 x 5 / 10 = 35. It
    // does count as a lost member of the group: 30 x 1 / 2 = 15.
    EXPECT_FLOAT_EQ(RateMonsterGroup(1), 35.0f + 15.0f + 9.0f);
    EXPECT_EQ(RateMonsterGroup(2), 0.0f);
}

TEST_F(RoundTest, SwapMovesWholeSlotsAndRemapsTargets) {
    Place(0, rat.def, 4).statusStrengths[AFFLICTION_BLINDED] = 9;
    Place(16, ghoul.def, 7).xNow = 33;
    members[0].targetMonster = 1;
    members[1].targetMonster = 16;
    members[2].targetMonster = 7;
    members[3].targetMonster = kNoTargetMonster;
    // Slots 0 to 4 change places with 15 to 19, place by place. Empty slots move too, which is why
    // slot 0 ends up without a definition.
    SwapMonsterGroups(0, 3);
    EXPECT_EQ(gBattleMonsters[15].definition, &rat.def);
    EXPECT_EQ(gBattleMonsters[15].hitPoints, 4);
    EXPECT_EQ(gBattleMonsters[15].statusStrengths[AFFLICTION_BLINDED], 9);
    EXPECT_EQ(gBattleMonsters[1].definition, &ghoul.def);
    EXPECT_EQ(gBattleMonsters[1].xNow, 33);
    EXPECT_EQ(gBattleMonsters[0].definition, nullptr);
    EXPECT_EQ(members[0].targetMonster, 16);
    EXPECT_EQ(members[1].targetMonster, 1);
    // Slot 7 belongs to a group that takes no part, so its number must not change.
    EXPECT_EQ(members[2].targetMonster, 7);
    EXPECT_EQ(members[3].targetMonster, kNoTargetMonster);
}

TEST_F(RoundTest, InsertionsGoRightAfterTheCurrentEntry) {
    OpenEntry(0, true, 3);
    OpenEntry(1, true, 4);
    BattleMonster* target = &gBattleMonsters[3];
    // Each insertion lands at position 1, directly behind the current entry, and pushes earlier
    // ones back. What should run first has to be inserted last.
    ASSERT_TRUE(InsertQueuedAction(0, 2, target, 0));  // the counter first
    ASSERT_TRUE(InsertQueuedAction(0, 5, target, 1));  // then the strike, which runs first
    const InitiativeQueue& q = gBattleState.queue;
    EXPECT_EQ(OpenEntries(), (std::vector<Entry>{Monster(3), Member(5), Member(2), Monster(4)}));
    EXPECT_EQ(q.protectorStrike[1], 1);
    EXPECT_EQ(q.protectorStrike[2], 0);
    EXPECT_EQ(q.inserted[1], 1);
    EXPECT_EQ(q.target[2], target);
    EXPECT_EQ(q.actions[1], 1);
    EXPECT_TRUE(HasQueuedAction(5));
    // Member 2's counter is still open, yet the answer is false; only the protector's strike of
    // Member 5 counts here, and only until it is done.
    EXPECT_FALSE(HasQueuedAction(2));
    gBattleState.queue.done[1] = 1;
    EXPECT_FALSE(HasQueuedAction(5));
}

TEST_F(RoundTest, InsertionAtTheEndOfTheQueueIsRefusedOrDropsTheLast) {
    for (int i = 0; i < kInitiativeCapacity; ++i) OpenEntry(i, true, i % kBattleMonsterCount);
    // There is no place behind entry 198, and -1 means no current entry; both are refused and
    // leave the queue as it was.
    EXPECT_FALSE(InsertQueuedAction(198, 1, nullptr, 0));
    EXPECT_FALSE(InsertQueuedAction(-1, 1, nullptr, 0));
    EXPECT_EQ(gBattleState.queue.isMonster[198], 1);
    // The new entry takes 197, the old 197 moves to 198, and what stood there is dropped.
    EXPECT_TRUE(InsertQueuedAction(196, 1, nullptr, 0));
    EXPECT_EQ(gBattleState.queue.isMonster[197], 0);
    EXPECT_EQ(gBattleState.queue.actor[198], 197 % kBattleMonsterCount);  // 198's own entry is gone
    // Going in at 198 itself, the new entry replaces the last one and nothing is left to shift.
    EXPECT_TRUE(InsertQueuedAction(197, 2, nullptr, 1));
    EXPECT_EQ(gBattleState.queue.actor[198], 2);
}

// Whole rounds with auto-battle orders until the battle is won.
TEST_F(RoundTest, AutoBattleRoundsRunToVictory) {
    WeaponData w{};
    w.damageMin = 4;
    w.damageMax = 8;
    w.range = RANGE_SHORT;
    w.weaponType = WEAPON_SWORD;
    DefPtr sword = MakeItem(ITEM_WEAPON, w);
    for (Character& c : members) {
        c.equipment[EQUIP_WEAPON] = ItemSlot{sword.get(), 1, 1, 0};
        c.fightingSkills[SKILL_SWORD] = 40;
        c.attributes[ATTR_ACCURACY] = 15;
        c.attributes[ATTR_STRENGTH] = 14;
        c.attributes[ATTR_DEXTERITY] = 12;
        c.hitPoints = c.hitPointsMax = 60;
    }
    // One member without a weapon stays on Defend & Counter, so the run also covers counters and
    // the way their order is restored.
    members[1].battleOrder = ORDER_DEFEND_COUNTER;
    members[1].equipment[EQUIP_WEAPON] = ItemSlot{};
    ActorAction& bite = *rat.AddAction(0, "bites");
    bite.params[PARAM_DAMAGE_MIN] = 1;
    bite.params[PARAM_DAMAGE_MAX] = 3;
    bite.params[PARAM_REACH] = RANGE_SHORT;
    bite.params[PARAM_STRIKE] = 1;
    bite.params[PARAM_ALWAYS_HITS] = 0;
    // Clears the run of parameters between the elements and PARAM_ALWAYS_HITS, which relies on
    // their indices being in that order.
    for (int i = PARAM_ELEMENTS; i < PARAM_ALWAYS_HITS; ++i) bite.params[i] = 0;
    bite.params[PARAM_THRESHOLD] = 100;
    rat.def.armorClass = 0;
    // Three rats in group 0 and two in group 1, so the ranks have something to close up when the
    // front dies.
    for (int slot : {0, 1, 2, 5, 6}) Place(slot, rat.def, 12);
    gBattleMonsters[5].statusStrengths[AFFLICTION_POISONED] = 20;

    std::srand(20261218);
    int rounds = 0;
    // The limit of 40 turns a battle that never ends into a failed victory check instead of a
    // hanging test.
    while (gBattleState.phase != PHASE_VICTORY && rounds < 40) {
        ChooseAutoBattleOrders();
        BuildInitiativeOrder();
        // Read before the round is played, since the round end raises it. A victory does not,
        // hence the check on the phase below.
        const int round = gBattleState.round;
        ASSERT_GE(round_driver::PlayRound(), 0);
        ++rounds;
        if (gBattleState.phase == PHASE_ROUND_END) {
            EXPECT_EQ(gBattleState.round, round + 1);
            // The closed ranks put every present group in front of the empty ones.
            bool gap = false;
            // Once an empty group has been seen, a later group with monsters present is an error.
            for (int g = 0; g < kMonsterGroupCount; ++g) {
                if (CountPresentMonsters(g) == 0) gap = true;
                else EXPECT_FALSE(gap) << "group " << g;
            }
        }
        // There is no screen to walk the monsters, so they jump to their targets before the groups
        // change slots.
        for (BattleMonster& m : gBattleMonsters) m.xNow = m.targetX;  // the walk of the battle screen
        if (gBattleState.reorganizing) {
            // Finishes the reorganization that the round end only started. The flag is cleared by
            // hand afterwards, or the same swap would be made again after the next round.
            SwapMonsterGroups(gBattleState.reorganizeFrontGroup, gBattleState.reorganizeNewGroup);
            gBattleState.reorganizing = 0;
        }
    }
    EXPECT_EQ(gBattleState.phase, PHASE_VICTORY);
    // Makes sure the run really passed through round ends and not just one quick win.
    EXPECT_GT(rounds, 2);
    EXPECT_GT(gBattleState.experienceWon, 0);
    for (const BattleMonster& m : gBattleMonsters) EXPECT_FALSE(IsMonsterPresent(&m));
    for (const Character& c : members) EXPECT_EQ(c.hidden, 0);
    EXPECT_EQ(members[1].battleOrder, ORDER_DEFEND_COUNTER);  // every counter was put back
}

}  // namespace
