/*
 * Tests the planner that fills in the party's orders for auto battle. Each test sets up members,
 * spells, potions and monster slots by hand, calls ChooseAutoBattleOrders or one of its rating
 * helpers, and compares the resulting order fields or numbers. The members, monsters and spell
 * table are globals or are reached through globals, so the fixture empties them before a test and
 * restores the spell table afterwards. Tests that call a helper directly run UpdateAvailableOrders
 * first where the helper depends on the Cast Spell order.
 */
#include "battle/auto_battle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "battle/battle_fixture.h"
#include "battle/order_availability.h"
#include "content/item_def_fixture.h"
#include "content/spells.h"
#include "party/battle_orders.h"
#include "support/random_script.h"

namespace {

// Describes a spell for AddSpell through designated initializers, so a test names only the values
// it cares about. The defaults give level 1, no cost and a single target.
struct SpellShape {
    uint8_t id;
    uint8_t kind;
    uint8_t level = 1;
    // Cost of one power level: at 4, a caster with 8 Mana reaches power 2.
    uint8_t mana = 0;
    uint8_t scope = 1;
    uint8_t damageMin = 0, damageMax = 0;
    uint8_t hpPoints = 0, hpPercent = 0;
};

// Adds a spell table, a sword and a weak biting rat to the shared battle set-up. Spells put in the
// table belong to the fixture, which frees them in TearDown.
class AutoBattleTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The table holds pointers, so this saves addresses only. The memset then empties the
        // slots without freeing the definitions behind them.
        std::memcpy(savedSpells, gSpellTable, sizeof savedSpells);
        std::memset(gSpellTable, 0, sizeof gSpellTable);
        for (Character& c : members) {
            // No test here expects ORDER_HIDE from the planner, so a member the planner skipped
            // stands out.
            c.battleOrder = ORDER_HIDE;
            c.targetMonster = kNoTargetMonster;
            c.attributes[ATTR_ACCURACY] = 12;
            c.attributes[ATTR_STRENGTH] = 10;
        }
        ActorAction* bite = rat.AddAction(0, "bites");
        std::memset(bite->params, 0, sizeof bite->params);
        // A fixed bite of 1 keeps the danger to the party low, so healing depends on wounds alone
        // unless a test raises the damage.
        bite->params[PARAM_DAMAGE_MIN] = 1;
        bite->params[PARAM_DAMAGE_MAX] = 1;
        // These two values enter the attack ratings worked out in the tests below; changing them
        // changes the expected numbers.
        rat.def.armorClass = 20;
        rat.def.defence = 8;
        WeaponData w{};
        w.damageMin = 2;
        w.damageMax = 8;
        w.range = RANGE_SHORT;
        w.weaponType = WEAPON_SWORD;
        sword = MakeItem(ITEM_WEAPON, w);
    }
    void TearDown() override {
        // The test's own spells must be freed before the saved pointers are copied back, or their
        // addresses would be lost.
        for (SpellDef*& s : gSpellTable) {
            FreeSpellDef(s);
            s = nullptr;
        }
        std::memcpy(gSpellTable, savedSpells, sizeof savedSpells);
        BattleTest::TearDown();
    }

    // Builds the raw effect block at the byte offsets the spell code reads and stores the new
    // definition in the slot. It does not free what the slot held, so a test that reuses a slot
    // calls FreeSpellDef first.
    SpellDef* AddSpell(int slot, const SpellShape& shape) {
        uint8_t effect[kSpellEffectSize] = {};
        effect[2] = shape.damageMin;
        effect[3] = shape.damageMax;
        effect[39] = shape.hpPoints;
        effect[40] = shape.hpPercent;
        effect[50] = shape.scope;
        effect[51] = shape.mana;
        gSpellTable[slot] = NewSpellDef(shape.id, "Spell", "", shape.kind, SKILL_MAGIC, 0, 0, shape.level, effect, 0, 0, 0);
        return gSpellTable[slot];
    }
    // Magic Casting L, the Magic school, the spells known and the Mana.
    void MakeCaster(Character& c, int skill, int mana, std::vector<uint8_t> spells) {
        c.physicalSkills[SKILL_MAGIC_CASTING] = static_cast<uint8_t>(skill);
        c.knowledgeSkills[SKILL_MAGIC] = 10;
        c.mana = c.manaMax = mana;
        // Overwrites only as many entries as the list has; spells known beyond that stay known.
        for (size_t i = 0; i < spells.size(); ++i) c.knownSpells[i] = spells[i];
    }
    void Arm(Character& c, int skill = 40) {
        // The slot only borrows the sword, which the fixture owns until after TearDown.
        c.equipment[EQUIP_WEAPON] = ItemSlot{sword.get(), 1, 1, 0};
        c.fightingSkills[SKILL_SWORD] = static_cast<uint8_t>(skill);
    }
    // Fills a slot directly instead of spawning, so the Hit Points are exact, with no roll or
    // difficulty scaling. A maxHp of 0 means the monster is at full health. The dead flag and
    // statuses are left as they were.
    BattleMonster& Place(int slot, int32_t hp, int32_t maxHp = 0) {
        BattleMonster& m = gBattleMonsters[slot];
        m.definition = &rat.def;
        m.hitPoints = hp;
        m.maxHitPoints = maxHp > 0 ? maxHp : hp;
        return m;
    }
    DefPtr Potion(int32_t id, uint8_t amount, uint8_t mode = 1) {
        PotionData p{};
        p.effects[0][0] = 1;
        p.effects[0][1] = amount;
        // Mode 1 heals a number of points, mode 2 a percentage of the drinker's maximum.
        p.effects[0][2] = mode;
        DefPtr def = MakeItem(ITEM_POTION, p);
        // An order to use an item carries the item's id in orderArgument, so distinct ids show
        // which potion was picked.
        def->id = id;
        return def;
    }

    SpellDef* savedSpells[kSpellTableSize] = {};
    DefPtr sword;
};

TEST_F(AutoBattleTest, WeaponRatingAndTheSpellThatBeatsIt) {
    Arm(members[0]);
    Place(0, 30);
    // The target lowers the rating: the same attack is worth 6.0 with no target and 3.6 against
    // this rat.
    EXPECT_NEAR(RateAttackForAutoBattle(&members[0], ORDER_NORMAL_ATTACK, &gBattleMonsters[0]), 3.6f, 1e-5f);
    EXPECT_NEAR(RateAttackForAutoBattle(&members[0], ORDER_NORMAL_ATTACK, nullptr), 6.0f, 1e-5f);  // half of 3 + 9

    MakeCaster(members[0], 20, 5, {7});
    struct Case {
        uint8_t damageMin, damageMax;
        uint8_t order;
    };
    // The spell has to beat the weapon by a margin: 4.32 is 1.2 times the rating of 3.6. Damage
    // 4..4 averages 4.0 and loses although it is above 3.6; 4..5 averages 4.5 and wins.
    const Case cases[] = {{4, 4, ORDER_NORMAL_ATTACK}, {4, 5, ORDER_CAST_SPELL}};  // 4.0 and 4.5 against 4.32
    for (const Case& c : cases) {
        // AddSpell would overwrite the pointer from the previous case, so that spell is freed
        // first.
        FreeSpellDef(gSpellTable[0]);
        AddSpell(0, {.id = 7, .kind = SPELL_ATTACK, .mana = 5, .scope = 1, .damageMin = c.damageMin,
                     .damageMax = c.damageMax});
        ChooseAutoBattleOrders();
        EXPECT_EQ(members[0].battleOrder, c.order) << int(c.damageMax);
        EXPECT_EQ(members[0].targetMonster, 0);
        EXPECT_EQ(members[0].targetGroup, 0);
        // With 5 Mana and a cost of 5 per level, power 1 is the most the caster can pay for.
        EXPECT_EQ(members[0].powerLevel, 1);
    }
    EXPECT_EQ(members[0].orderArgument, 7);
    EXPECT_EQ(members[0].protectedMember, kNoMember);
}

TEST_F(AutoBattleTest, AttackRatingsOfFistsFeetAndMissiles) {
    Character& c = members[0];
    // Half of 17 is 8.5 and half of 22 is 11; the C values 6.8 and 8.8 are 0.8 of these. The hit
    // chance is (T - 1) / 20, so T = 17 gives 16/20 and T = 13 gives 12/20. The stronger kick
    // therefore rates lower here, 5.28 against 5.44.
    c.fightingSkills[SKILL_HANDS_FEET] = 30;  // punch 6..10, kick 8..13, then +0..+1 for the skill
    Place(0, 30);
    // Punch: 6 + 11 = 17, C = 6.8, T = 12 + 1 - 8 + 12 = 17; kick: 8 + 14 = 22, C = 8.8, T = 13.
    EXPECT_NEAR(RateAttackForAutoBattle(&c, ORDER_PUNCH, &gBattleMonsters[0]), 16.0f / 20.0f * 6.8f, 1e-4f);
    EXPECT_NEAR(RateAttackForAutoBattle(&c, ORDER_KICK, &gBattleMonsters[0]), 12.0f / 20.0f * 8.8f, 1e-4f);
    EXPECT_EQ(RateAttackForAutoBattle(&c, ORDER_SHOOT, &gBattleMonsters[0]), 0.0f);  // nothing in hand
    c.afflictions[AFFLICTION_BLINDED] = 1;  // 17 - 16 = 1, then at least 2
    EXPECT_NEAR(RateAttackForAutoBattle(&c, ORDER_PUNCH, &gBattleMonsters[0]), 1.0f / 20.0f * 6.8f, 1e-4f);
    // Expected damage of 6.8 is cut to the 2 Hit Points left before the hit chance is applied.
    gBattleMonsters[0].hitPoints = 2;  // the expected damage is at most the Hit Points
    c.afflictions[AFFLICTION_BLINDED] = 0;
    EXPECT_NEAR(RateAttackForAutoBattle(&c, ORDER_PUNCH, &gBattleMonsters[0]), 16.0f / 20.0f * 2.0f, 1e-4f);
}

TEST_F(AutoBattleTest, HealingSpellChoiceStopsAtTheFirstSufficientPower) {
    Character& caster = members[0];
    Character& wounded = members[1];
    wounded.hitPointsMax = 100;
    wounded.hitPoints = 75;
    MakeCaster(caster, 20, 100, {3, 4});
    AddSpell(0, {.id = 3, .kind = SPELL_SUPPORT, .level = 3, .mana = 4, .hpPoints = 10});
    // The helper is called without the planner, so the Cast Spell order has to be made available
    // by hand.
    UpdateAvailableOrders();
    int power = 0;
    EXPECT_EQ(ChooseAutoBattleHealingSpell(&caster, &wounded, &power), gSpellTable[0]);
    EXPECT_EQ(power, 3);  // 10, 20, then 30 covers the 25 missing

    // A cheaper spell that covers the loss at power 1 wins; higher powers of it are not tried.
    AddSpell(1, {.id = 4, .kind = SPELL_SUPPORT, .level = 1, .mana = 2, .hpPercent = 30});
    // Spell 4 restores 30 % of 100, which is 30 points for 2 Mana; spell 3 needs power 3 and 12
    // Mana for the same amount.
    EXPECT_EQ(ChooseAutoBattleHealingSpell(&caster, &wounded, &power), gSpellTable[1]);
    EXPECT_EQ(power, 1);

    // Too little skill for even the first power drops a spell; Mana caps the power.
    caster.physicalSkills[SKILL_MAGIC_CASTING] = 2;
    EXPECT_EQ(ChooseAutoBattleHealingSpell(&caster, &wounded, &power), gSpellTable[1]);
    caster.physicalSkills[SKILL_MAGIC_CASTING] = 20;
    caster.mana = 8;  // spell 3 at most power 2: 20 points, not enough; spell 4: 30 % covers
    FreeSpellDef(gSpellTable[1]);
    // Without this the table would keep a freed pointer, which TearDown would free again.
    gSpellTable[1] = nullptr;
    // Nothing covers the missing 25 now. The choice falls back to the strongest affordable power,
    // 8 / 4 = 2, worth 20 points.
    EXPECT_EQ(ChooseAutoBattleHealingSpell(&caster, &wounded, &power), gSpellTable[0]);
    EXPECT_EQ(power, 2);
}

// Shows how wounds and danger together decide who heals. Two members can cast the same healing
// spell, and the bite damage sets how threatened the party is.
TEST_F(AutoBattleTest, HealersByDanger) {
    MakeCaster(members[0], 20, 100, {3});
    MakeCaster(members[2], 20, 100, {3});
    AddSpell(0, {.id = 3, .kind = SPELL_SUPPORT, .level = 1, .mana = 1, .hpPoints = 10});
    struct Case {
        const char* name;
        int woundedHp;        // of member 4's 10
        int biteDamage;       // danger of the one monster: 0.7 x the damage
        std::vector<uint8_t> orders;  // members 1 and 3
    };
    // With the wounded member at 5, the party has 55 Hit Points. A bite of 30 gives danger 21, and
    // 55 / 21 is about 2.6; a bite of 40 gives 28, and 55 / 28 is about 1.96. These match the o
    // below 3 and below 2 in the names. At bite 1 the danger is only 0.7, so the 45 % limit
    // decides.
    const Case cases[] = {
        {"everybody at 45 % or more", 5, 1, {ORDER_DEFEND_COUNTER, ORDER_DEFEND_COUNTER}},
        {"below 45 %", 4, 1, {ORDER_CAST_SPELL, ORDER_DEFEND_COUNTER}},
        {"50 % in danger (o below 3)", 5, 30, {ORDER_CAST_SPELL, ORDER_DEFEND_COUNTER}},
        {"o below 2: every caster heals", 5, 40, {ORDER_CAST_SPELL, ORDER_CAST_SPELL}},
    };
    for (const Case& c : cases) {
        // Each case starts from full health, because the wound and the bite of the previous case
        // would otherwise carry over.
        for (Character& m : members) m.hitPoints = m.hitPointsMax = 10;
        members[3].hitPoints = c.woundedHp;
        rat.def.actions[0]->params[PARAM_DAMAGE_MIN] = static_cast<uint8_t>(c.biteDamage);
        rat.def.actions[0]->params[PARAM_DAMAGE_MAX] = static_cast<uint8_t>(c.biteDamage);
        Place(0, 10);
        ChooseAutoBattleOrders();
        EXPECT_EQ(members[0].battleOrder, c.orders[0]) << c.name;
        EXPECT_EQ(members[2].battleOrder, c.orders[1]) << c.name;
        if (c.orders[0] == ORDER_CAST_SPELL) {
            // An index counted from 0, so 3 is the wounded member 4. The 3 in orderArgument on the
            // next check is the spell's id.
            EXPECT_EQ(members[0].protectedMember, 3) << c.name;
            EXPECT_EQ(members[0].orderArgument, 3) << c.name;
            EXPECT_EQ(members[0].targetMonster, kNoTargetMonster) << c.name;
        }
    }
}

TEST_F(AutoBattleTest, PotionsCoverTheLossOrComeClosest) {
    DefPtr small = Potion(41, 20);
    DefPtr big = Potion(42, 50);
    DefPtr share = Potion(43, 50, 2);  // half of the maximum
    gParty.backpack[3] = ItemSlot{small.get(), 2, 1, 0};
    gParty.backpack[7] = ItemSlot{big.get(), 1, 1, 0};
    struct Case {
        int hp, maximum;
        int32_t potion;  // 0: none
    };
    // The first three rows lie below the 45 % limit: 40 %, 44 % and 5 %. The last one, at 50 %,
    // drinks nothing.
    const Case cases[] = {
        {20, 50, 42},   // missing 30: the 50 covers it, the 20 does not
        {8, 18, 41},    // missing 10: both cover, the smaller wins
        {5, 100, 42},   // missing 95: neither covers, the larger wins
        {5, 10, 41},    // 50 %: not below 45 %
    };
    for (const Case& c : cases) {
        members[1].hitPoints = c.hp;
        members[1].hitPointsMax = c.maximum;
        // Resets the order so that Use Item left by the previous case cannot pass for a new
        // decision.
        members[1].battleOrder = ORDER_HIDE;
        ChooseAutoBattleOrders();
        if (c.hp * 100 / c.maximum >= 45) {
            EXPECT_NE(members[1].battleOrder, ORDER_USE_ITEM) << c.hp;
            continue;
        }
        EXPECT_EQ(members[1].battleOrder, ORDER_USE_ITEM) << c.hp << "/" << c.maximum;
        EXPECT_EQ(members[1].orderArgument, c.potion) << c.hp << "/" << c.maximum;
        EXPECT_EQ(members[1].protectedMember, kNoMember);
        EXPECT_EQ(members[1].targetMonster, kNoTargetMonster);
    }

    // Percent potions count trunc(amount x maximum / 100 + 0.5); the earlier slot keeps a tie.
    gParty.backpack[3] = ItemSlot{share.get(), 1, 1, 0};
    gParty.backpack[7] = ItemSlot{big.get(), 1, 1, 0};
    members[1].hitPoints = 1;
    members[1].hitPointsMax = 100;
    ChooseAutoBattleOrders();
    EXPECT_EQ(members[1].orderArgument, 43);
    gParty.backpack[3].identified = 0;  // unidentified potions are not known to heal
    ChooseAutoBattleOrders();
    EXPECT_EQ(members[1].orderArgument, 42);
}

// A member who casts the heal, and the member it is meant for, must not also use up a potion.
// Another wounded member still drinks.
TEST_F(AutoBattleTest, HealTargetAndHealerDrinkNothing) {
    DefPtr potion = Potion(41, 20);
    gParty.backpack[0] = ItemSlot{potion.get(), 5, 1, 0};
    MakeCaster(members[0], 20, 100, {3});
    AddSpell(0, {.id = 3, .kind = SPELL_SUPPORT, .level = 1, .mana = 1, .hpPoints = 10});
    members[0].hitPoints = 4;
    // 2 of 6 is 33 %, below the 40 % of members 0 and 2. Only 4 points are missing here against
    // their 6, so the size of the loss does not decide.
    members[1].hitPoints = 2;  // the most wounded
    members[1].hitPointsMax = 6;
    members[2].hitPoints = 4;
    Place(0, 10);
    ChooseAutoBattleOrders();
    EXPECT_EQ(members[0].battleOrder, ORDER_CAST_SPELL);
    EXPECT_EQ(members[0].protectedMember, 1);
    EXPECT_EQ(members[1].battleOrder, ORDER_DEFEND_COUNTER);
    EXPECT_EQ(members[2].battleOrder, ORDER_USE_ITEM);
    EXPECT_EQ(members[2].orderArgument, 41);
}

// Follows reach through the rows. Members stand two to a row, and monster slot 5 belongs to group
// 1. Fists and feet work from row 1 against group 0; a short weapon reaches group 1 from row 1 but
// only group 0 from row 2.
TEST_F(AutoBattleTest, MembersWithoutAReachableAttackDefend) {
    for (Character& c : members) c.fightingSkills[SKILL_HANDS_FEET] = 10;
    Place(0, 10);
    Place(1, 4);
    ChooseAutoBattleOrders();
    EXPECT_EQ(members[4].battleOrder, ORDER_DEFEND_COUNTER);  // row 3 with only Punch and Kick
    EXPECT_EQ(members[0].battleOrder, ORDER_KICK);           // kick rates higher at 10
    EXPECT_EQ(members[0].targetMonster, 1);                  // the weakest of group 0

    // Group 0 now has no living monster, leaving slot 5 in group 1 as the only target.
    for (int slot : {0, 1}) gBattleMonsters[slot].deadFlag = 1;
    Place(5, 10);
    ChooseAutoBattleOrders();
    EXPECT_EQ(members[0].battleOrder, ORDER_DEFEND_COUNTER);  // row 1, but group 0 is empty
    EXPECT_EQ(members[0].targetGroup, 0);
    EXPECT_EQ(members[0].targetMonster, kNoTargetMonster);

    Arm(members[2]);
    ChooseAutoBattleOrders();
    EXPECT_EQ(members[2].battleOrder, ORDER_DEFEND_COUNTER);  // row 2: a short weapon reaches group 0 only
    Arm(members[1]);
    ChooseAutoBattleOrders();
    EXPECT_EQ(members[1].battleOrder, ORDER_NORMAL_ATTACK);
    EXPECT_EQ(members[1].targetGroup, 1);
    EXPECT_EQ(members[1].targetMonster, 5);
}

TEST_F(AutoBattleTest, SpellsAimByTheirScope) {
    // Spell 6 is known but has no definition in the table; the planner must still find and plan
    // spell 5.
    MakeCaster(members[0], 20, 50, {5, 6});
    Place(0, 9);
    Place(1, 6);
    Place(2, 6);
    Place(5, 20);
    Place(6, 20);
    struct Case {
        uint8_t scope;
        int group, monster;
    };
    // Scope 1 takes the weakest of group 0, the first of the two with 6 Hit Points. Scope 2 goes
    // to group 1, whose two rats hold 40 Hit Points together, and not to group 0, whose three hold
    // 21. Scope 3 names no single monster and leaves the group at 0.
    const Case cases[] = {{1, 0, 1}, {2, 1, kNoTargetMonster}, {3, 0, kNoTargetMonster}};
    for (const Case& c : cases) {
        FreeSpellDef(gSpellTable[0]);
        AddSpell(0, {.id = 5, .kind = SPELL_ATTACK, .mana = 10, .scope = c.scope, .damageMin = 3, .damageMax = 3});
        ChooseAutoBattleOrders();
        EXPECT_EQ(members[0].battleOrder, ORDER_CAST_SPELL) << int(c.scope);
        EXPECT_EQ(members[0].targetGroup, c.group) << int(c.scope);
        EXPECT_EQ(members[0].targetMonster, c.monster) << int(c.scope);
    }
    // A scope that reaches nobody is never planned.
    FreeSpellDef(gSpellTable[0]);
    AddSpell(0, {.id = 5, .kind = SPELL_ATTACK, .mana = 10, .scope = 4, .damageMin = 3, .damageMax = 3});
    ChooseAutoBattleOrders();
    // This caster has no weapon or unarmed skill to fall back on, so it defends.
    EXPECT_EQ(members[0].battleOrder, ORDER_DEFEND_COUNTER);
}

// Only battleOrder may change for a sleeping member. The other fields hold values that a new plan
// would not give, such as target slot 11, which is empty, so an overwrite would show.
TEST_F(AutoBattleTest, SleepingMemberDefendsAndKeepsItsPlan) {
    Character& c = members[2];
    c.afflictions[AFFLICTION_ASLEEP] = 10;
    c.battleOrder = ORDER_CAST_SPELL;
    c.orderArgument = 9;
    c.powerLevel = 4;
    c.protectedMember = 1;
    c.targetGroup = 2;
    c.targetMonster = 11;
    Place(0, 5);
    ChooseAutoBattleOrders();
    EXPECT_EQ(c.battleOrder, ORDER_DEFEND_COUNTER);
    EXPECT_EQ(c.orderArgument, 9);
    EXPECT_EQ(c.powerLevel, 4);
    EXPECT_EQ(c.protectedMember, 1);
    EXPECT_EQ(c.targetGroup, 2);
    EXPECT_EQ(c.targetMonster, 11);
}

// Sets up work for the different parts of the planner at once: members at 30 % health, healing and
// attack spells, a potion, weapons and monsters in several groups. A draw during planning would
// shift the random sequence of the round that follows.
TEST_F(AutoBattleTest, PlanningDrawsNoRandomNumber) {
    DefPtr potion = Potion(41, 20);
    gParty.backpack[0] = ItemSlot{potion.get(), 5, 1, 0};
    for (Character& c : members) {
        Arm(c);
        c.fightingSkills[SKILL_HANDS_FEET] = 10;
        MakeCaster(c, 30, 40, {3, 5});
        c.hitPoints = 3;
    }
    AddSpell(0, {.id = 3, .kind = SPELL_SUPPORT, .level = 2, .mana = 3, .hpPoints = 4});
    AddSpell(1, {.id = 5, .kind = SPELL_ATTACK, .level = 2, .mana = 3, .scope = 2, .damageMin = 2, .damageMax = 9});
    for (int slot : {0, 1, 5, 10, 16}) Place(slot, 12);
    // Installed after the set-up, so only draws made by the planner are recorded.
    ScopedRandomScript script;
    ChooseAutoBattleOrders();
    EXPECT_TRUE(script.Draws().empty());
}

TEST_F(AutoBattleTest, CanUseSpellInAutoBattle) {
    Character& c = members[0];
    MakeCaster(c, 20, 10, {5});
    // Level 10 and cost 10 sit at the limits: the caster has 10 in the school and 10 Mana, so a
    // change of one in either requirement or Mana turns the answer around.
    SpellDef* spell = AddSpell(0, {.id = 5, .kind = SPELL_ATTACK, .level = 10, .mana = 10, .scope = 1});
    UpdateAvailableOrders();
    struct Case {
        const char* name;
        // Captures the caster and the spell by reference, so it must run after the reset at the
        // top of the loop.
        std::function<void()> change;
        bool usable;
    };
    // The two chance rows bracket the limit: three levels short of the spell's 10 gives 20 and is
    // refused, two levels short gives 30 and is accepted.
    const Case cases[] = {
        {"known, skilled, paid", [] {}, true},
        {"not known", [&] { c.knownSpells[0] = 6; }, false},
        {"school below the required skill", [&] { spell->requiredSkill = 11; }, false},
        {"school outside the Knowledge skills", [&] { spell->school = 10; }, false},
        {"too little Mana", [&] { c.mana = 9; }, false},
        {"chance 30 at L = D - 2", [&] { c.physicalSkills[SKILL_MAGIC_CASTING] = 8; }, true},
        {"chance 20 at L = D - 3", [&] { c.physicalSkills[SKILL_MAGIC_CASTING] = 7; }, false},
        {"no Cast Spell order", [&] { c.physicalSkills[SKILL_MAGIC_CASTING] = 0; }, false},
    };
    for (const Case& k : cases) {
        // Undoes the previous change. MakeCaster restores the member's side; the spell's required
        // skill and school have to be put back separately.
        MakeCaster(c, 20, 10, {5});
        spell->requiredSkill = 0;
        spell->school = SKILL_MAGIC;
        k.change();
        // Runs after the change because the Cast Spell order depends on the Magic Casting skill,
        // which the last case sets to 0.
        UpdateAvailableOrders();
        EXPECT_EQ(CanUseSpellInAutoBattle(&c, spell), k.usable) << k.name;
    }
}

TEST_F(AutoBattleTest, MonsterQueriesAndSpellEstimates) {
    Place(5, 9);
    Place(6, 4);
    Place(7, 4);
    // Its 30 Hit Points must not count: the total of group 1 below is 9 + 4 + 4 = 17.
    Place(8, 30).statusStrengths[kMonsterStatusDeath] = 1;  // dying: not living
    Place(15, 2);
    EXPECT_EQ(FindFirstLivingGroup(), 1);
    EXPECT_EQ(FindWeakestMonsterInGroup(1), 6);  // the first of the tie
    EXPECT_EQ(FindWeakestMonsterInGroup(0), -1);
    EXPECT_EQ(GetGroupTotalHp(1), 17);
    EXPECT_EQ(GetGroupTotalHp(4), 0);

    rat.def.resistances[ELEMENT_FIRE] = 50;
    rat.def.kind = 7;
    SpellDef* spell = AddSpell(0, {.id = 5, .kind = SPELL_ATTACK, .scope = 2, .damageMin = 1, .damageMax = 3});
    // Each element has a minimum and maximum byte pair starting at byte 4.
    spell->effect->bytes[4 + 2 * ELEMENT_FIRE] = 2;
    spell->effect->bytes[5 + 2 * ELEMENT_FIRE] = 4;
    // Power 2: base (2 + 6) / 2 = 4, fire (4 + 8) / 2 = 6 halved to 3.
    EXPECT_FLOAT_EQ(ApplyMonsterResistances(spell, 2, &gBattleMonsters[5]), 7.0f);
    // Bytes 53 and 54 name favoured families and byte 52 the percentage left for others: 40 % of
    // 7.0 is 2.8. Once byte 54 matches the rat's kind 7, the full 7.0 returns, so one match is
    // enough.
    spell->effect->bytes[53] = 9;  // a favoured family the rat is not of
    spell->effect->bytes[52] = 40;
    EXPECT_FLOAT_EQ(ApplyMonsterResistances(spell, 2, &gBattleMonsters[5]), 2.8f);
    spell->effect->bytes[54] = 7;
    EXPECT_FLOAT_EQ(ApplyMonsterResistances(spell, 2, &gBattleMonsters[5]), 7.0f);

    SpellEstimate group = SumSpellEffectOverTargets(spell, 2, 1, -1);
    EXPECT_EQ(group.targets, 3);
    // Three targets at 7.0 each. The sum is not limited to their Hit Points, which are only 17;
    // the single-target estimate below is limited.
    EXPECT_FLOAT_EQ(group.damage, 21.0f);
    spell->effect->bytes[50] = 3;
    // Scope 3 adds slot 15 from another group to the three living monsters of group 1.
    EXPECT_EQ(SumSpellEffectOverTargets(spell, 2, 1, -1).targets, 4);
    spell->effect->bytes[50] = 1;
    SpellEstimate one = SumSpellEffectOverTargets(spell, 2, 1, 6);
    EXPECT_EQ(one.targets, 1);
    EXPECT_FLOAT_EQ(one.damage, 4.0f);  // at most its Hit Points
    // Aimed at the dying monster in slot 8, the spell finds no target.
    EXPECT_EQ(SumSpellEffectOverTargets(spell, 2, 1, 8).targets, 0);
    spell->effect->bytes[50] = 0;
    EXPECT_EQ(SumSpellEffectOverTargets(spell, 2, 1, -1).targets, 0);
}

}  // namespace
