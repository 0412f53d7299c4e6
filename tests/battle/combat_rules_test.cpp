/*
 * Checks the arithmetic of combat: rounding, damage tables, d20 target numbers, damage rolls, and
 * the effects of wardance, songs and spells on a monster. Random draws come from a scripted list,
 * so a test can fix the outcome and also check how many values each draw could take. The fixture
 * holds one member with a sword and one monster, registered as the first target of the party's
 * result, which is where damage and inflicted afflictions are written. Hit and penetration tests
 * recover the target number by trying all twenty d20 draws, while damage tests follow a single
 * roll through its steps.
 */
#include "battle/combat_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "battle/battle_fixture.h"
#include "content/item_def_fixture.h"
#include "content/songs.h"
#include "content/spells.h"
#include "party/battle_orders.h"
#include "support/random_script.h"

namespace {

TEST(CombatFloats, RoundingHelpersWorkInSinglePrecision) {
    // Halves round away from zero on both sides, so -2.5 gives -3. The negative cases for ceiling
    // and floor tell them apart from a cast to int, which would give -1 for both.
    EXPECT_EQ(RoundToInt(2.5f), 3);
    EXPECT_EQ(RoundToInt(-2.5f), -3);
    EXPECT_EQ(RoundToInt(2.49f), 2);
    EXPECT_EQ(CeilToInt(1.01f), 2);
    EXPECT_EQ(CeilToInt(-1.5f), -1);
    EXPECT_EQ(FloorToInt(1.99f), 1);
    EXPECT_EQ(FloorToInt(-1.5f), -2);
}

TEST(CombatFloats, PercentAndAtLeastOneScaling) {
    struct Case {
        int32_t value;
        float percent;
        int32_t expected;
    };
    // The percentage is added to the value and the result rounded, halves away from zero: 10 and
    // 25 % make 12.5 and then 13. A negative value grows in size, so -4 and 50 % make -6.
    for (const Case& c : {Case{10, 25, 13}, Case{3, 50, 5}, Case{40, 0, 40}, Case{7, 26, 9}, Case{-4, 50, -6}}) {
        EXPECT_EQ(ScaleByPercent(c.value, c.percent), c.expected) << c.value << " x " << c.percent;
    }
    struct Scale {
        int32_t a;
        float factor;
        int32_t expected;
    };
    // A raise rounds up and a cut rounds down, so small values still move: 3 becomes 4 at 1.1 and
    // 2 at 0.9. The products must be single precision. In double precision 20 x 0.9f lies just
    // below 18 and would round down to 17, and 10 x 1.1f lies just above 11 and would round up to
    // 12.
    for (const Scale& c : {Scale{3, 1.1f, 4}, Scale{10, 1.1f, 11}, Scale{20, 1.1f, 22}, Scale{3, 0.9f, 2},
                           Scale{20, 0.9f, 18}, Scale{0, 0.9f, 0}, Scale{1, 0.9f, 0}, Scale{5, 1.0f, 5}}) {
        EXPECT_EQ(ScaleAtLeastOne(c.a, c.factor), c.expected) << c.a << " x " << c.factor;
    }
}

TEST(CombatFloats, DifficultyFactorIsNormalForUnknownSettings) {
    EXPECT_FLOAT_EQ(GetDifficultyFactor(1), 0.75f);
    EXPECT_FLOAT_EQ(GetDifficultyFactor(2), 1.0f);
    EXPECT_FLOAT_EQ(GetDifficultyFactor(3), 1.25f);
    EXPECT_FLOAT_EQ(GetDifficultyFactor(0), 1.0f);
    EXPECT_FLOAT_EQ(GetDifficultyFactor(200), 1.0f);
}

TEST(CombatFloats, ElementRollsKeepReversedPairsInRange) {
    {
        ScopedRandomScript script({3});
        // The script's requests list the number of possible values for each draw. A request of 1
        // leaves only the minimum, so the scripted 3 has no effect here.
        EXPECT_EQ(RollElementPair(5, 2), 5);  // maximum below minimum: one value, no wider span
        EXPECT_EQ(script.Requests(), std::vector<int32_t>({1}));
    }
    {
        ScopedRandomScript script({3});
        // An empty pair must not use up a draw, or later draws in the same roll would shift.
        EXPECT_EQ(RollElementPair(0, 0), 0);
        EXPECT_TRUE(script.Requests().empty());
    }
    {
        ScopedRandomScript script({3});
        // The range 2..9 has eight values, and draw 3 gives 2 + 3.
        EXPECT_EQ(RollElementPair(2, 9), 5);
        EXPECT_EQ(script.Requests(), std::vector<int32_t>({8}));
    }
    EXPECT_EQ(ResistElementDamage(10, 0), 10);
    EXPECT_EQ(ResistElementDamage(10, 100), 0);
    EXPECT_EQ(ResistElementDamage(10, 25), 8);  // 7.5 rounds up
}

TEST(CombatTables, AttributeAndSkillDamageBands) {
    struct Case {
        int32_t value;
        int32_t lo, hi;
    };
    // Starting from 3..7.
    for (const Case& c : {Case{0, 1, 5}, Case{4, 1, 5}, Case{5, 2, 6}, Case{10, 3, 7}, Case{11, 3, 8}, Case{13, 4, 8},
                          Case{16, 4, 9}, Case{17, 5, 9}, Case{20, 8, 12}, Case{21, 3, 7}, Case{250, 3, 7}}) {
        int32_t lo = 3, hi = 7;
        GetAttributeDamageBonus(c.value, &lo, &hi);
        EXPECT_EQ(lo, c.lo) << "Strength " << c.value;
        EXPECT_EQ(hi, c.hi) << "Strength " << c.value;
    }
    // The skill bands have other limits than the attribute bands. Skill below 10 takes 1 from both
    // ends, 100 and 101 add 6, and 102 is past the last band and changes nothing.
    for (const Case& c : {Case{0, 2, 6}, Case{9, 2, 6}, Case{10, 3, 7}, Case{22, 3, 8}, Case{45, 4, 9},
                          Case{99, 8, 12}, Case{100, 9, 13}, Case{101, 9, 13}, Case{102, 3, 7}}) {
        int32_t lo = 3, hi = 7;
        GetSkillDamageBonus(c.value, &lo, &hi);
        EXPECT_EQ(lo, c.lo) << "skill " << c.value;
        EXPECT_EQ(hi, c.hi) << "skill " << c.value;
    }
    // Skill 0 would take 1 from both ends and make 0..0, which is why the function limits the
    // range after the shift.
    int32_t lo = 1, hi = 1;
    GetSkillDamageBonus(0, &lo, &hi);
    EXPECT_EQ(lo, 1);  // never below 1
    EXPECT_EQ(hi, 1);
}

TEST(CombatTables, UnarmedAndWardanceRanges) {
    Character c{};
    struct Case {
        uint8_t hands;
        uint8_t order;
        int32_t lo, hi;
    };
    // Punch and kick have separate ranges for the same skill. An order that is neither of them,
    // such as Hide, gives the fixed range 1..1.
    for (const Case& k : {Case{0, ORDER_PUNCH, 1, 2}, Case{0, ORDER_KICK, 1, 3}, Case{30, ORDER_PUNCH, 6, 10},
                          Case{30, ORDER_KICK, 8, 13}, Case{7, ORDER_PUNCH, 1, 2}, Case{50, ORDER_HIDE, 1, 1}}) {
        c.fightingSkills[SKILL_HANDS_FEET] = k.hands;
        EXPECT_EQ(GetUnarmedDamageMin(&c, k.order), k.lo) << int(k.hands) << " order " << int(k.order);
        EXPECT_EQ(GetUnarmedDamageMax(&c, k.order), k.hi) << int(k.hands) << " order " << int(k.order);
    }
    EXPECT_EQ(GetWardanceDamageMin(26), 4);
    EXPECT_EQ(GetWardanceDamageMax(26), 8);
    EXPECT_EQ(GetWardanceDamageMin(0), 1);
    EXPECT_EQ(GetWardanceDamageMax(0), 2);
}

// Sets up one member against one monster with numbers that add little of their own: Strength 10
// has no damage bonus, resistances and armour are 0, and full Stamina brings no tiredness penalty.
// Tests then change one value at a time. The sword is owned by the fixture, and the equipment slot
// holds only a plain pointer to it.
class CombatRulesTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        monster = &gBattleMonsters[0];
        monster->definition = &rat.def;
        monster->hitPoints = monster->maxHitPoints = 100;
        rat.def.defence = 8;  // dexterity
        rat.def.armorClass = 0;
        rat.def.strength = 8;
        rat.def.kind = 3;
        for (uint8_t& r : rat.def.resistances) r = 0;
        member = &members[0];
        member->attributes[ATTR_ACCURACY] = 12;
        member->attributes[ATTR_STRENGTH] = 10;
        member->stamina = member->staminaMax = 50;
        WeaponData w{};
        w.hands = 1;
        w.damageMin = 3;
        w.damageMax = 7;
        w.range = RANGE_SHORT;
        w.weaponType = WEAPON_SWORD;
        sword = MakeItem(ITEM_WEAPON, w, "", "Sword");
        member->equipment[EQUIP_WEAPON] = ItemSlot{sword.get(), 1, 1, 0};
        member->fightingSkills[SKILL_SWORD] = 40;
        // Wardance, song and spell effects look for the monster among the result's targets.
        // Without this entry nothing would be written for it.
        gBattleState.partyResult.targets[0] = monster;
    }

    // T of a d20 rule: the number of hitting draws among all twenty, plus one. Draws before the d20 are 0.
    static int32_t CountTarget(const std::function<bool()>& roll, int drawsBefore = 0) {
        int hits = 0;
        for (int32_t r = 0; r < 20; ++r) {
            std::vector<int32_t> values;
            // The last scripted value is the d20 draw, and those before it are 0. A rule that
            // draws something else first needs drawsBefore set to match, or the loop would vary
            // the wrong draw.
            for (int i = 0; i <= drawsBefore; ++i) values.push_back(i < drawsBefore ? 0 : r);
            ScopedRandomScript script(values);
            hits += roll() ? 1 : 0;
        }
        return hits + 1;
    }

    const ItemSlot* Weapon() const { return &member->equipment[EQUIP_WEAPON]; }

public:
    BattleMonster* monster = nullptr;
    Character* member = nullptr;
    DefPtr sword;
};

TEST_F(CombatRulesTest, MemberHitTargetNumbers) {
    struct Case {
        const char* name;
        std::function<void(CombatRulesTest&)> setUp;
        int32_t target;
    };
    // The plain case is Accuracy 12 + 2 for the skill - Dexterity 8 + 10 = 16. Difficulty scales
    // the monster's Dexterity: 8 x 1.25 is 10 and gives 14, 8 x 0.75 is 6 and gives 18. The target
    // has a lower limit of 2, so one draw in twenty still hits.
    const Case cases[] = {
        {"plain", [](CombatRulesTest&) {}, 16},
        {"hard", [](CombatRulesTest&) { gSettings.difficulty = 3; }, 14},
        {"easy", [](CombatRulesTest&) { gSettings.difficulty = 1; }, 18},
        {"skill 99 adds one", [](CombatRulesTest& t) { t.member->fightingSkills[SKILL_SWORD] = 99; }, 19},
        {"kick", [](CombatRulesTest& t) { t.member->battleOrder = ORDER_KICK; }, 14},
        {"berserk", [](CombatRulesTest& t) { t.member->battleOrder = ORDER_GO_BERSERK; }, 12},
        {"hidden capped at 19", [](CombatRulesTest& t) { t.member->hidden = 1; }, 19},
        {"first party effect", [](CombatRulesTest&) { gParty.effects[0] = 15; }, 18},
        {"tired band 3", [](CombatRulesTest& t) { t.member->stamina = 9; }, 13},
        {"blinded after the first limit", [](CombatRulesTest& t) {
             // Accuracy 40 would go far past 19 and is limited to 19 before blindness takes 16,
             // leaving 3. Taking 16 first would leave a target still above 19.
             t.member->attributes[ATTR_ACCURACY] = 40;
             t.member->afflictions[AFFLICTION_BLINDED] = 5;
         }, 3},
        {"blind, frightened and insane", [](CombatRulesTest& t) {
             t.member->afflictions[AFFLICTION_BLINDED] = 5;
             t.member->afflictions[AFFLICTION_FRIGHTENED] = 5;
             t.member->afflictions[AFFLICTION_INSANE] = 5;
         }, 2},
        {"eagle eye 20", [](CombatRulesTest& t) { t.member->ancientSkills[SKILL_EAGLE_EYE] = 20; }, 17},
        {"eagle eye 45 past 19", [](CombatRulesTest& t) {
             // Eagle Eye is added after the limit of 19 and can lift the target to 20, where only
             // the highest draw misses.
             t.member->attributes[ATTR_ACCURACY] = 40;
             t.member->ancientSkills[SKILL_EAGLE_EYE] = 45;
         }, 20},
        {"non-weapon in hand uses Hands & Feet", [](CombatRulesTest& t) {
             // With no weapon in the weapon slot the Sword skill 40 does not count. Hands & Feet 0
             // adds nothing, so 12 - 8 + 10 gives 14.
             t.member->equipment[EQUIP_WEAPON].item->category = ITEM_SHIELD;
             t.member->fightingSkills[SKILL_HANDS_FEET] = 0;
         }, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each value that a case may change goes back to the
        // fixture's own before the next case. A new case that touches another field needs a reset
        // here too.
        gSettings.difficulty = 2;
        gParty.effects[0] = 0;
        member->attributes[ATTR_ACCURACY] = 12;
        member->fightingSkills[SKILL_SWORD] = 40;
        member->battleOrder = ORDER_NORMAL_ATTACK;
        member->hidden = 0;
        member->stamina = 50;
        for (uint8_t& a : member->afflictions) a = 0;
        for (uint8_t& a : member->ancientSkills) a = 0;
        sword->category = ITEM_WEAPON;
        c.setUp(*this);
        EXPECT_EQ(CountTarget([&] { return RollMemberHit(member, monster, Weapon()); }), c.target);
    }
}

TEST_F(CombatRulesTest, MonsterPenetrationByArmourAndFortify) {
    member->timedArmorBonus = 60;
    EXPECT_EQ(CountTarget([&] { return RollMonsterPenetration(monster, member); }), 6);

    member->timedArmorBonus = 100;
    // The protector is tied to the target through its order and protectedMember, which holds the
    // index of the protected member.
    Character& protector = members[1];
    protector.battleOrder = ORDER_FORTIFY;
    protector.protectedMember = 0;
    protector.physicalSkills[SKILL_FORTIFY] = 50;
    EXPECT_EQ(CountTarget([&] { return RollMonsterPenetration(monster, member); }), 5);

    member->timedArmorBonus = 0;
    // With another order the second member no longer fortifies, so the last count sees the
    // monster's Strength against a member without the armour bonus.
    protector.battleOrder = ORDER_NORMAL_ATTACK;
    gSettings.difficulty = 3;  // strength 10
    EXPECT_EQ(CountTarget([&] { return RollMonsterPenetration(monster, member); }), 20);
}

TEST_F(CombatRulesTest, MemberPenetrationNeedsTheSkillWeapon) {
    member->attributes[ATTR_STRENGTH] = 15;  // a = 10
    rat.def.armorClass = 8;
    // 10 + 4 + (10 - 8)
    EXPECT_EQ(CountTarget([&] { return RollMemberPenetration(member, monster, Weapon()); }), 16);
    member->battleOrder = ORDER_THROW;  // Accuracy 12 gives 8
    EXPECT_EQ(CountTarget([&] { return RollMemberPenetration(member, monster, Weapon()); }), 14);
    member->battleOrder = ORDER_GO_BERSERK;  // a draw of 2 takes 4
    // Go Berserk draws once before the d20. The count therefore passes 1, which fixes that first
    // draw at 0 and varies the second.
    EXPECT_EQ(CountTarget([&] { return RollMemberPenetration(member, monster, Weapon()); }, 1), 14);

    // Without skill in the weapon the answer is false before any draw. The empty request list
    // shows that it does not come from unlucky draws.
    member->fightingSkills[SKILL_SWORD] = 0;
    ScopedRandomScript script;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(RollMemberPenetration(member, monster, Weapon()));
    EXPECT_TRUE(script.Requests().empty());
}

TEST_F(CombatRulesTest, MonsterHitTargetNumbers) {
    rat.def.accuracy = 10;
    rat.def.skill = 40;
    member->attributes[ATTR_DEXTERITY] = 12;
    ActorAction action{};
    EXPECT_EQ(CountTarget([&] { return RollMonsterHit(monster, member, &action); }), 10);  // 10 + 2 - 12 + 10
    // Tiger Moves 45 takes 3 from the target, 10 to 7, so fewer of the monster's draws hit.
    member->ancientSkills[SKILL_TIGER_MOVES] = 45;
    EXPECT_EQ(CountTarget([&] { return RollMonsterHit(monster, member, &action); }), 7);
    monster->statusStrengths[AFFLICTION_BLINDED] = 1;  // 10 - 16, Tiger Moves cannot lower it further
    EXPECT_EQ(CountTarget([&] { return RollMonsterHit(monster, member, &action); }), 2);
    // The flag is read before any draw. Even a blinded monster with a scripted 19, which would
    // miss at target 2, hits.
    action.params[PARAM_ALWAYS_HITS] = 1;
    ScopedRandomScript script({19});
    EXPECT_TRUE(RollMonsterHit(monster, member, &action));
    EXPECT_TRUE(script.Requests().empty());
}

TEST_F(CombatRulesTest, SnakeHatredAndVoolkElements) {
    member->race = RACE_VOOLK;
    rat.def.kind = kActorKindSnake;
    // The bonus needs both a Voolk member and a monster of the snake kind; the checks below take
    // away one condition at a time. Zero damage stays 0, so a blow without effect does not gain a
    // point.
    EXPECT_EQ(ApplySnakeHatred(member, monster, 3), 4);
    EXPECT_EQ(ApplySnakeHatred(member, monster, 10), 13);
    EXPECT_EQ(ApplySnakeHatred(member, monster, 0), 0);
    rat.def.kind = 23;
    EXPECT_EQ(ApplySnakeHatred(member, monster, 10), 10);
    // Fire is raised and cold lowered by at least one point, while magic is left alone. Results
    // are limited to 255, as 250 shows.
    EXPECT_EQ(ApplyVoolkElementFactor(member, 3, ELEMENT_FIRE), 4);
    EXPECT_EQ(ApplyVoolkElementFactor(member, 3, ELEMENT_COLD), 2);
    EXPECT_EQ(ApplyVoolkElementFactor(member, 3, ELEMENT_MAGIC), 3);
    EXPECT_EQ(ApplyVoolkElementFactor(member, 250, ELEMENT_FIRE), 255);
    member->race = RACE_HUMAN;
    rat.def.kind = kActorKindSnake;
    EXPECT_EQ(ApplySnakeHatred(member, monster, 10), 10);
    EXPECT_EQ(ApplyVoolkElementFactor(member, 3, ELEMENT_FIRE), 3);
}

TEST_F(CombatRulesTest, CriticalHitsAndCounterAttacks) {
    // An empty hand makes the damage exactly 1, so any other result must come from the critical
    // hit.
    member->equipment[EQUIP_WEAPON] = ItemSlot{};
    member->battleOrder = ORDER_PUNCH;  // 1..2 unarmed, +0 Strength, -1 skill: 1..1
    struct Case {
        uint8_t tho;
        bool inserted;
        std::vector<int32_t> draws;
        int32_t expected;
        std::vector<int32_t> requests;
    };
    // The first request is the damage roll and the second the critical roll, which succeeds on 13
    // and not on 12. Its span shrinks from 1010 at skill 1 to 20 at skill 100, so the same winning
    // number becomes more likely. Skill 0 and counters skip the second roll altogether.
    const Case cases[] = {
        {100, false, {0, 13}, kCriticalKillDamage, {1, 20}},
        {100, false, {0, 12}, 1, {1, 20}},
        {1, false, {0, 13}, kCriticalKillDamage, {1, 1010}},
        {0, false, {0, 13}, 1, {1}},
        {102, false, {0, 13}, kCriticalKillDamage, {1, 20}},  // limited to 100: no division by zero
        {255, false, {0, 13}, kCriticalKillDamage, {1, 20}},
        {100, true, {0, 13}, 1, {1}},  // a counter never crits
    };
    for (const Case& c : cases) {
        member->knowledgeSkills[SKILL_THO_HAI_DOH] = c.tho;
        ScopedRandomScript script(c.draws);
        EXPECT_EQ(RollMemberDamage(member, monster, nullptr, c.inserted), c.expected) << int(c.tho);
        EXPECT_EQ(script.Requests(), c.requests) << int(c.tho);
    }
}

TEST_F(CombatRulesTest, MemberDamageSteps) {
    // Sword 3..7 with Strength 20 (+5) and skill 40 (+1): 9..13.
    member->attributes[ATTR_STRENGTH] = 20;
    {
        // The range 9..13 has five values, and draw 4 picks the highest.
        ScopedRandomScript script({4});
        EXPECT_EQ(RollMemberDamage(member, monster, Weapon()), 13);
        EXPECT_EQ(script.Requests(), std::vector<int32_t>({5}));
    }
    {
        ScopedRandomScript script({4});
        EXPECT_EQ(RollMemberDamage(member, monster, Weapon(), true), 7);  // half of 13, rounded
    }
    {
        // Armour class 50 removes half the damage. Halves round up, so 4.5 becomes 5.
        rat.def.armorClass = 50;
        ScopedRandomScript script({0});
        EXPECT_EQ(RollMemberDamage(member, monster, Weapon()), 5);  // 9 x 0.5 = 4.5
        rat.def.armorClass = 0;
    }
    {
        member->battleOrder = ORDER_GO_BERSERK;
        // Go Berserk makes a second draw after the damage roll, and its value sets the percentage:
        // here 25 stands for 150 %. The product 13.5 rounds to 14.
        ScopedRandomScript script({0, 25});  // 9 x 150 %
        EXPECT_EQ(RollMemberDamage(member, monster, Weapon()), 14);
        member->battleOrder = ORDER_NORMAL_ATTACK;
    }
    {
        member->stamina = 9;  // band 3
        ScopedRandomScript script({0});
        EXPECT_EQ(RollMemberDamage(member, monster, Weapon()), 5);
        member->stamina = 50;
    }
    {
        // A reversed weapon range rolls one value; a non-weapon in hand hits for 1..1 with no element rolls.
        sword->categoryData[1] = 9;
        sword->categoryData[2] = 2;
        ScopedRandomScript script({0});
        EXPECT_EQ(RollMemberDamage(member, monster, Weapon()), 15);
        EXPECT_EQ(script.Requests(), std::vector<int32_t>({1}));
        sword->category = ITEM_SCROLL;
        script.ClearRequests();
        EXPECT_EQ(RollMemberDamage(member, monster, Weapon()), 5);  // 1..1, +5 Strength, -1 for Hands & Feet 0
    }
}

TEST_F(CombatRulesTest, LargeDamageStaysPositive) {
    member->attributes[ATTR_STRENGTH] = 20;
    // The base is 250 + 5 + 1 = 256, which rises to 282 and is then doubled. Neither the base nor
    // the result fits in a byte, so the steps in between must use a wider type.
    sword->categoryData[1] = 250;
    sword->categoryData[2] = 250;
    gParty.effects[2] = 100;
    ScopedRandomScript script({0});
    EXPECT_EQ(RollMemberDamage(member, monster, Weapon()), 564);  // ceil(2 x round(256 x 1.1))
}

TEST_F(CombatRulesTest, MonsterDamageArmourAndElements) {
    ActorAction action{};
    action.params[PARAM_DAMAGE_MIN] = 10;
    action.params[PARAM_DAMAGE_MAX] = 10;
    // Elements are stored as pairs of lowest and highest damage. Fire is 10..10, and cold has a
    // highest damage of 0 and adds nothing, so the total is 10 + 10.
    action.params[PARAM_ELEMENTS + 2 * ELEMENT_FIRE] = 10;
    action.params[PARAM_ELEMENTS + 2 * ELEMENT_FIRE + 1] = 10;
    action.params[PARAM_ELEMENTS + 2 * ELEMENT_COLD] = 10;
    action.params[PARAM_ELEMENTS + 2 * ELEMENT_COLD + 1] = 0;  // one byte 0: no roll
    {
        ScopedRandomScript script;
        EXPECT_EQ(RollMonsterDamage(monster, member, &action), 20);
    }
    member->race = RACE_VOOLK;
    {
        ScopedRandomScript script;
        // The Voolk factor touches the fire part alone: 10 becomes 11 and the physical 10 stays.
        EXPECT_EQ(RollMonsterDamage(monster, member, &action), 21);
    }
    // The reduction applies to the sum of physical and element damage: 21 less 10 % is 18.9 and
    // gives 19, and 21 less 13 % is 18.27 and gives 18. Reducing each part separately would give
    // 19 in both cases.
    member->timedArmorBonus = 40;  // R 10
    {
        ScopedRandomScript script;
        EXPECT_EQ(RollMonsterDamage(monster, member, &action), 19);
    }
    member->battleOrder = ORDER_DEFEND_COUNTER;  // J 50, R 13
    {
        ScopedRandomScript script;
        EXPECT_EQ(RollMonsterDamage(monster, member, &action), 18);
    }
    // With no physical damage and one fire byte at 0, nothing is left to roll. A blow that lands
    // still does 1.
    action.params[PARAM_DAMAGE_MIN] = 0;
    action.params[PARAM_DAMAGE_MAX] = 0;
    action.params[PARAM_ELEMENTS + 2 * ELEMENT_FIRE] = 0;
    {
        ScopedRandomScript script;
        EXPECT_EQ(RollMonsterDamage(monster, member, &action), 1);
    }
}

TEST_F(CombatRulesTest, ShootAddsLauncherAndMissile) {
    WeaponData bow{};
    bow.damageMin = 2;
    bow.damageMax = 4;
    bow.weaponType = WEAPON_BOW_CROSSBOW;
    bow.elementDamage[ELEMENT_FIRE][0] = 2;
    bow.elementDamage[ELEMENT_FIRE][1] = 2;
    DefPtr launcher = MakeItem(ITEM_WEAPON, bow, "", "Bow");
    MissileData arrow{};
    arrow.damageMin = 1;
    arrow.damageMax = 3;
    arrow.elementDamage[ELEMENT_FIRE][0] = 3;
    arrow.elementDamage[ELEMENT_FIRE][1] = 3;
    DefPtr missile = MakeItem(ITEM_MISSILE, arrow, "", "Arrow");
    member->equipment[EQUIP_WEAPON] = ItemSlot{launcher.get(), 1, 1, 0};
    member->equipment[EQUIP_MISSILES] = ItemSlot{missile.get(), 10, 1, 0};
    member->fightingSkills[SKILL_BOW_CROSSBOW] = 15;  // no skill change
    member->battleOrder = ORDER_SHOOT;
    rat.def.resistances[ELEMENT_FIRE] = 50;
    // The element rolls of launcher and missile come first, each with one possible value, and the
    // base roll comes last. Base damage is the sum of both items, 2 + 1 to 4 + 3, so draw 4 gives
    // 7.
    ScopedRandomScript script({0, 0, 4});
    // Base 3..7 drawn 7, fire (2 + 3) halved to 3 (2.5 rounds up).
    EXPECT_EQ(RollShootDamage(member, monster, Weapon()), 10);
    EXPECT_EQ(script.Requests(), std::vector<int32_t>({1, 1, 5}));
}

TEST_F(CombatRulesTest, MonsterResistancesMoveWithDifficulty) {
    rat.def.resistances[ELEMENT_FIRE] = 90;
    rat.def.resistances[ELEMENT_COLD] = 10;
    // Hard adds 25 points to a resistance and easy takes 25, within 0 to 100: 90 + 25 stops at 100
    // and 10 - 25 stops at 0. An unknown setting leaves the value unchanged.
    gSettings.difficulty = 3;
    EXPECT_EQ(GetMonsterElementResistance(monster, ELEMENT_FIRE), 100);
    EXPECT_EQ(GetMonsterElementResistance(monster, ELEMENT_COLD), 35);
    gSettings.difficulty = 1;
    EXPECT_EQ(GetMonsterElementResistance(monster, ELEMENT_FIRE), 65);
    EXPECT_EQ(GetMonsterElementResistance(monster, ELEMENT_COLD), 0);
    gSettings.difficulty = 7;
    EXPECT_EQ(GetMonsterElementResistance(monster, ELEMENT_COLD), 10);
}

TEST_F(CombatRulesTest, WardanceDamageAndEffect) {
    member->physicalSkills[SKILL_WARDANCE] = 26;
    rat.def.specialResistances[2] = 3;  // fear
    struct Case {
        std::vector<int32_t> draws;
        int32_t damage;
        uint8_t fear;
    };
    // The draws are, in order, the damage, the chance of an effect, the choice of effect, and the
    // monster's resistance. Skill 26 gives 4..8, so draw 4 makes 8. With a resistance of 3, a roll
    // of 2 stops the fear and a roll of 3 does not.
    const Case cases[] = {
        {{4, 1, 50, 3}, 8, 8},   // chance 2: the draw 1 starts fear, the resistance roll 3 fails to stop it
        {{0, 1, 50, 2}, 4, 0},   // the resistance stops it
        {{0, 2, 50, 0}, 4, 0},   // no effect
    };
    for (const Case& c : cases) {
        // Fear from the first case would otherwise remain and hide a wrong result in the next two.
        monster->statusStrengths[AFFLICTION_FRIGHTENED] = 0;
        gBattleState.partyResult.inflicted[AFFLICTION_FRIGHTENED][0] = 0;
        ScopedRandomScript script(c.draws);
        ApplyWardanceToMonster(member, monster);
        EXPECT_EQ(gBattleState.partyResult.damage[0], c.damage);
        EXPECT_EQ(monster->statusStrengths[AFFLICTION_FRIGHTENED], c.fear);
        EXPECT_EQ(gBattleState.partyResult.inflicted[AFFLICTION_FRIGHTENED][0], c.fear);
    }
    {
        ScopedRandomScript script({0, 0, 0, 99});
        ApplyWardanceToMonster(member, monster);
        ASSERT_EQ(script.Draws().size(), 4u);
        // The third draw selects the effect: 50 gave fear above, and 0 gives sleep here. It has to
        // come from the value generator, not merely have the right number.
        EXPECT_EQ(script.Draws()[2].generator, ScopedRandomScript::kValue);
        EXPECT_EQ(monster->statusStrengths[AFFLICTION_ASLEEP], 8);
    }
    // A monster missing from the result's targets gets nothing written.
    gBattleState.partyResult.targets[0] = nullptr;
    // The value 77 is a marker, since a damage of 0 could not show whether the entry was written.
    gBattleState.partyResult.damage[0] = 77;
    ApplyWardanceToMonster(member, monster);
    EXPECT_EQ(gBattleState.partyResult.damage[0], 77);
}

TEST_F(CombatRulesTest, SongDamageElementsAndFirstInflict) {
    // Bytes 2 and 3 are the damage range, the pairs from byte 4 the elements, and bytes 14 to 16
    // and 17 to 19 two afflictions, each with its kind, chance and strength.
    uint8_t effect[kSongEffectSize] = {};
    effect[2] = 6;
    effect[3] = 2;  // reversed: 6 only
    effect[4 + 2 * ELEMENT_FIRE] = 4;
    effect[4 + 2 * ELEMENT_FIRE + 1] = 8;
    effect[4 + 2 * ELEMENT_COLD] = 9;  // maximum 0: not rolled
    effect[14] = AFFLICTION_ASLEEP;
    effect[15] = 30;
    effect[16] = 70;
    effect[17] = AFFLICTION_FRIGHTENED;
    effect[18] = 100;
    effect[19] = 20;
    SongDef* song = NewSongDef(5, "Din", "", SPELL_ATTACK, 1, 0, effect);
    rat.def.resistances[ELEMENT_FIRE] = 50;
    monster->statusStrengths[AFFLICTION_ASLEEP] = 50;
    {
        // Damage is 6 plus fire 8 halved to 4, which makes 10. A chance of 30 succeeds on draws 0
        // to 29, so 30 misses, and the second affliction gets its turn.
        ScopedRandomScript script({0, 4, 30, 99});  // fire 8 halved; sleep missed at 30, fear hit
        ApplySongToMonster(song, monster);
        EXPECT_EQ(script.Requests(), std::vector<int32_t>({1, 5, 100, 100}));
    }
    EXPECT_EQ(gBattleState.partyResult.damage[0], 10);
    EXPECT_EQ(monster->statusStrengths[AFFLICTION_ASLEEP], 50);
    EXPECT_EQ(monster->statusStrengths[AFFLICTION_FRIGHTENED], 20);
    EXPECT_EQ(gBattleState.partyResult.inflicted[AFFLICTION_FRIGHTENED][0], 20);
    {
        // Sleep 50 + 70 would be 120 and stops at 100. The single request of 100 shows that the
        // second affliction is not rolled once the first succeeds.
        ScopedRandomScript script({0, 4, 0});  // sleep hits first, capped at 100, and ends the rule
        ApplySongToMonster(song, monster);
        EXPECT_EQ(script.Requests(), std::vector<int32_t>({1, 5, 100}));
    }
    EXPECT_EQ(monster->statusStrengths[AFFLICTION_ASLEEP], 100);
    // The damage is 10 again, so exactly equal hit points already count as a kill.
    monster->hitPoints = 10;  // the damage reaches the hit points: no inflict roll
    {
        ScopedRandomScript script({0, 4, 0});
        ApplySongToMonster(song, monster);
        EXPECT_EQ(script.Requests(), std::vector<int32_t>({1, 5}));
    }
    FreeSongDef(song);
}

// Adds a spell made from raw effect bytes to the fixture and frees it in TearDown. The fixture
// keeps a single pointer, so a second Make in the same test would lose the first spell.
class SpellOnMonsterTest : public CombatRulesTest {
protected:
    SpellDef* Make(const uint8_t (&effect)[kSpellEffectSize]) {
        spell = NewSpellDef(50, "Bolt", "", SPELL_ATTACK, 1, 1, 0, 1, effect, 0, 0, 0);
        return spell;
    }
    void TearDown() override {
        FreeSpellDef(spell);
        CombatRulesTest::TearDown();
    }
    SpellDef* spell = nullptr;
};

TEST_F(SpellOnMonsterTest, FamilyScalingCutsDamageAndChance) {
    uint8_t effect[kSpellEffectSize] = {};
    effect[2] = 10;
    effect[3] = 10;
    effect[14] = AFFLICTION_FRIGHTENED;
    effect[15] = 50;
    effect[16] = 30;
    // Byte 53 names a monster kind, and byte 52 is the percentage of damage and chance that other
    // kinds suffer. Against kind 3, damage 10 becomes 4 and chance 50 becomes 20, so draw 19
    // inflicts fear and draw 20 does not. The fear strength 30 is not scaled.
    effect[52] = 40;
    effect[53] = 7;
    Make(effect);
    member->powerLevel = 1;
    struct Case {
        uint8_t family;
        int32_t draw;
        int32_t damage;
        uint8_t fear;
        int32_t chanceDraws;
    };
    for (const Case& c : {Case{7, 49, 10, 30, 1}, Case{7, 50, 10, 0, 1}, Case{3, 19, 4, 30, 1}, Case{3, 20, 4, 0, 1}}) {
        rat.def.kind = c.family;
        monster->statusStrengths[AFFLICTION_FRIGHTENED] = 0;
        ScopedRandomScript script({0, c.draw});
        ApplySpellToMonster(member, spell, monster);
        EXPECT_EQ(gBattleState.partyResult.damage[0], c.damage) << int(c.family) << " " << c.draw;
        EXPECT_EQ(monster->statusStrengths[AFFLICTION_FRIGHTENED], c.fear) << int(c.family) << " " << c.draw;
    }
}

TEST_F(SpellOnMonsterTest, PowerMultipliesWithoutWrapping) {
    uint8_t effect[kSpellEffectSize] = {};
    effect[2] = 15;
    effect[3] = 15;
    // Power multiplies the limits before the draw, so the magic range has 271 values at power 9.
    // Multiplying the result afterwards would request 31 and yield only multiples of 9.
    effect[4 + 2 * ELEMENT_MAGIC + 1] = 30;  // 0..270 at power 9
    Make(effect);
    member->powerLevel = 9;
    monster->hitPoints = 1000;
    ScopedRandomScript script({0, 270});
    ApplySpellToMonster(member, spell, monster);
    // The total of 405 is more than a byte can hold, as is the upper limit 270 on its own.
    EXPECT_EQ(gBattleState.partyResult.damage[0], 135 + 270);
    EXPECT_EQ(script.Requests(), std::vector<int32_t>({1, 271}));
    member->powerLevel = 12;  // outside 1..9: power 1
    script.ClearRequests();
    ApplySpellToMonster(member, spell, monster);
    EXPECT_EQ(script.Requests(), std::vector<int32_t>({1, 31}));
}

}  // namespace
