// Race and profession set-up: tables, draw order, starting picks, kits and backpack items.
#include "party/race_class_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "party/party_fixtures.h"
#include "support/random_script.h"

namespace {

// Weapons carry charges of 100 + id so that a kit weapon shows where its charges came from.
class RaceClassRules : public ::testing::Test {
protected:
    // Kits and backpack gifts are found by id in gItemTable, so the table must be filled before a
    // profession is applied. gScratchParty is shared by the calls to Made within one test, and its
    // backpack is emptied only here.
    void SetUp() override {
        ResetParty(&gScratchParty);
        FillItems({});
    }
    void TearDown() override { FreeItemDefs(); }

    // Every kit and backpack id, less the ones given.
    static void FillItems(std::initializer_list<int32_t> missing) {
        // Clearing first lets a test call FillItems again halfway through. Slots filled from the
        // old table must not be read after that.
        FreeItemDefs();
        int slot = 0;
        // Takes over the definition it is given: either the table keeps it or it is freed at once.
        // The slot index moves on only for a stored item, so a missing id leaves no gap in the
        // table.
        auto add = [&](int32_t id, ItemDef* def) {
            if (std::find(missing.begin(), missing.end(), id) != missing.end()) {
                FreeItemDef(def);
                return;
            }
            gItemTable[slot++] = def;
        };
        for (int32_t id = 1; id <= 12; ++id) add(id, NewTestWeapon(id, static_cast<uint8_t>(100 + id)));
        // Follows the same charge rule as the others, 100 + 81 = 181, which still fits in a
        // uint8_t.
        add(81, NewTestWeapon(81, 181));
        add(13, NewTestShield(13, 3));
        add(14, NewTestShield(14, 5));
        for (int32_t id = 15; id <= 39; ++id) add(id, NewTestArmor(id, 1, ARMOR_SLOT_HELM));
        for (int32_t id = 40; id <= 45; ++id) add(id, NewIngredientDef(BasicsOf(id)));
        add(46, NewMissileDef(BasicsOf(46), MissileData{}));
        add(47, NewInstrumentDef(BasicsOf(47), InstrumentData{}));
    }

    // The race must come first, because InitCharacterForRace resets the class and skills, while
    // ApplyCharacterClass adds to the skills the race gave. Backpack gifts go to gScratchParty.
    static Character Made(int race, int characterClass) {
        Character c{};
        InitCharacterForRace(&c, race);
        ApplyCharacterClass(&gScratchParty, &c, characterClass);
        return c;
    }
};

// Returns 0 for an empty slot. The ids in the table start at 1, so 0 cannot be mistaken for an
// item.
int32_t EquippedId(const Character& c, int slot) {
    return c.equipment[slot].item ? c.equipment[slot].item->id : 0;
}

TEST_F(RaceClassRules, RaceTablesAndSkillStarts) {
    // Each row holds the race values and one skill to look up. A race with several starting
    // skills, such as RACE_KORANUM, takes one row per skill.
    struct Case {
        int race;
        uint8_t strength, charisma;
        uint8_t poison, magic;
        uint8_t fear, insanity;
        int area, skill, value;
    };
    const Case cases[] = {
        {RACE_HUMAN, 7, 8, 25, 0, 0, 0, SKILL_AREA_PHYSICAL, SKILL_SWIMMING, 2},
        {RACE_HUMAN, 7, 8, 25, 0, 0, 0, SKILL_AREA_KNOWLEDGE, SKILL_MYTHOLOGY, 1},
        {RACE_VOOLK, 7, 4, 25, 0, 20, 0, SKILL_AREA_KNOWLEDGE, SKILL_MICH_AN_POT, 5},
        {RACE_GIANT, 14, 4, 20, 20, 20, 0, SKILL_AREA_FIGHTING, SKILL_MACE_FLAIL, 5},
        {RACE_MELNAR, 4, 6, 25, 75, 0, 40, SKILL_AREA_PHYSICAL, SKILL_MAGIC_CASTING, 5},
        {RACE_NERKAI, 5, 8, 40, 15, 15, 0, SKILL_AREA_PHYSICAL, SKILL_SCOUTING, 5},
        {RACE_MRMMUCK, 6, 5, 40, 10, 15, 0, SKILL_AREA_KNOWLEDGE, SKILL_ARTIFACTS, 5},
        {RACE_KORANUM, 5, 8, 30, 50, 100, 20, SKILL_AREA_PHYSICAL, SKILL_MAGIC_CASTING, 3},
        {RACE_KORANUM, 5, 8, 30, 50, 100, 20, SKILL_AREA_KNOWLEDGE, SKILL_MICH_AN_POT, 2},
        {RACE_KEHK_GRAWUR, 12, 3, 50, 0, 50, 0, SKILL_AREA_FIGHTING, SKILL_SWORD, 2},
        {RACE_KEHK_GRAWUR, 12, 3, 50, 0, 50, 0, SKILL_AREA_FIGHTING, SKILL_AXE, 3},
        {RACE_HIMSHA, 4, 5, 30, 0, 0, 30, SKILL_AREA_PHYSICAL, SKILL_LOCKS_TRAPS, 5},
    };
    for (const Case& c : cases) {
        Character ch{};
        InitCharacterForRace(&ch, c.race);
        SCOPED_TRACE(GetRaceName(c.race));
        EXPECT_EQ(ch.race, c.race);
        EXPECT_EQ(ch.attributes[ATTR_STRENGTH], c.strength);
        EXPECT_EQ(ch.attributes[ATTR_CHARISMA], c.charisma);
        EXPECT_EQ(ch.elementResistances[ELEMENT_POISON], c.poison);
        EXPECT_EQ(ch.elementResistances[ELEMENT_MAGIC], c.magic);
        EXPECT_EQ(ch.specialResistances[2], c.fear);
        EXPECT_EQ(ch.specialResistances[4], c.insanity);
        // Indexed by c.area, so the order here has to match the SKILL_AREA constants: fighting,
        // physical, knowledge, ancient.
        const uint8_t* skills[] = {ch.fightingSkills, ch.physicalSkills, ch.knowledgeSkills, ch.ancientSkills};
        EXPECT_EQ(skills[c.area][c.skill], c.value);
    }
    // Only the listed skills start above 0.
    Character human{};
    InitCharacterForRace(&human, RACE_HUMAN);
    int total = 0;
    for (uint8_t v : human.fightingSkills) total += v;
    for (uint8_t v : human.physicalSkills) total += v;
    for (uint8_t v : human.knowledgeSkills) total += v;
    for (uint8_t v : human.ancientSkills) total += v;
    // Swimming 2, Mythology 1 and Mich An Pot 1 make 4 of the 5. The sum would also reveal a stray
    // start in a skill that no row names.
    EXPECT_EQ(total, 5);
}

TEST_F(RaceClassRules, InitForRaceResetsAllButPracticeAndBattleTargets) {
    Character c;
    // Fills every byte with a nonzero pattern, so a field that the reset misses still shows 0x77
    // afterwards instead of a zero that was there by chance.
    std::memset(static_cast<void*>(&c), 0x77, sizeof c);
    // The fill also overwrites the pointers, and a pointer made of 0x77 bytes must not be
    // followed, so these are cleared before the call.
    c.portraitPicture = nullptr;
    for (ItemSlot& slot : c.equipment) slot.item = nullptr;
    InitCharacterForRace(&c, RACE_NERKAI);
    EXPECT_EQ(c.name[0], '\0');
    EXPECT_EQ(c.characterClass, 0);
    EXPECT_EQ(c.level, 1);
    EXPECT_EQ(c.hitPointsMax, 0);
    EXPECT_EQ(c.experience, 0u);
    EXPECT_EQ(c.battleOrder, 0);
    EXPECT_EQ(c.orderArgument, 0);
    // The reset value is 255 because 0 is itself a valid member index.
    EXPECT_EQ(c.protectedMember, 255);
    EXPECT_EQ(c.skillPoints[3], 0);
    EXPECT_EQ(c.deadMarker, 0);
    EXPECT_EQ(c.afflictions[5], 0);
    EXPECT_EQ(c.physicalSkills[SKILL_SCOUTING], 5);
    EXPECT_EQ(c.fightingSkills[SKILL_SWORD], 0);
    // ASSERT_EQ ends the test at the first wrong entry; with EXPECT_EQ a forgotten reset of
    // knownSpells would report some 300 failures.
    for (uint8_t pick : c.pendingPicks) ASSERT_EQ(pick, kFreePick);
    for (int8_t gain : c.pendingGains) EXPECT_EQ(gain, 0);
    for (uint8_t spell : c.knownSpells) ASSERT_EQ(spell, 0);
    for (int32_t v : c.battleScratch) ASSERT_EQ(v, 0);
    for (const ItemSlot& slot : c.equipment) EXPECT_EQ(slot.count, 0);
    EXPECT_EQ(c.timedAttributeMalusDuration[7], 0);
    EXPECT_EQ(c.timedArmorBonus, 0);
    EXPECT_EQ(c.timedSpecialMalus[5], 0);
    EXPECT_EQ(c.timedSpecialMalusDuration[5], 0);
    // Left as they were.
    EXPECT_EQ(c.fightingPractice[3], 0x77);
    EXPECT_EQ(c.targetGroup, 0x77);
    EXPECT_EQ(c.targetMonster, 0x77);
    EXPECT_EQ(c.orderAvailable[19], 0x77);
    EXPECT_EQ(c.hidden, 0x77);
    EXPECT_EQ(c.savedOrder, 0x77);
    EXPECT_EQ(c.savedProtectedMember, 0x77);
}

TEST_F(RaceClassRules, ProfessionsPerRace) {
    for (int race = 0; race < kRaceCount; ++race) {
        // Checks both directions at once: RACE_HIMSHA may be a Jester and no other race may.
        EXPECT_EQ(IsClassAllowedForRace(race, CLASS_JESTER), race == RACE_HIMSHA) << race;
    }
    EXPECT_FALSE(IsClassAllowedForRace(RACE_MELNAR, CLASS_KNIGHT));
    EXPECT_TRUE(IsClassAllowedForRace(RACE_MELNAR, CLASS_BARD));
    EXPECT_TRUE(IsClassAllowedForRace(RACE_GIANT, CLASS_FIGHTER));
    EXPECT_FALSE(IsClassAllowedForRace(RACE_GIANT, CLASS_ARCHER));
    EXPECT_TRUE(IsClassAllowedForRace(RACE_KORANUM, CLASS_PRIEST));
    EXPECT_FALSE(IsClassAllowedForRace(RACE_MRMMUCK, CLASS_PRIEST));
    EXPECT_FALSE(IsClassAllowedForRace(RACE_VOOLK, CLASS_BARD));
    EXPECT_TRUE(IsClassAllowedForRace(RACE_KEHK_GRAWUR, CLASS_PIKEMAN));
    // 9 and 12 are one past the last race and profession. Numbers outside the tables, negative
    // ones included, must give false rather than index the table.
    EXPECT_FALSE(IsClassAllowedForRace(9, CLASS_FIGHTER));
    EXPECT_FALSE(IsClassAllowedForRace(RACE_HUMAN, 12));
    EXPECT_FALSE(IsClassAllowedForRace(-1, -1));
    int allowed = 0;
    for (int race = 0; race < kRaceCount; ++race) {
        for (int cls = 0; cls < kClassCount; ++cls) allowed += IsClassAllowedForRace(race, cls);
    }
    // 52 of the 9 * 12 = 108 pairs are allowed. The total notices a changed pair that the checks
    // above do not name, so a deliberate change to the table has to change this number too.
    EXPECT_EQ(allowed, 52);
}

TEST_F(RaceClassRules, NamesAndSkillAvailability) {
    EXPECT_STREQ(GetRaceName(RACE_KEHK_GRAWUR), "Kehk Grawur");
    EXPECT_STREQ(GetClassName(CLASS_BARD), "Bard");
    EXPECT_STREQ(GetClassName(12), "");
    EXPECT_STREQ(GetAttributeLabel(ATTR_STUDY_DEVOTION), "SDE");
    EXPECT_STREQ(GetAttributeName(ATTR_STUDY_DEVOTION), "Study Devotion");
    EXPECT_STREQ(GetSkillAreaName(SKILL_AREA_ANCIENT), "Ancient");
    EXPECT_STREQ(GetSkillName(SKILL_AREA_KNOWLEDGE, SKILL_NAH_ZAR), "Nah'Zar");
    EXPECT_STREQ(GetSkillName(SKILL_AREA_FIGHTING, SKILL_SHIELD), "Shield");
    // There are seven Ancient skills, so 7 is one past the end, as area 4 is in the next check.
    // Bad indices give an empty string, not a null pointer, so callers can print the result
    // directly.
    EXPECT_STREQ(GetSkillName(SKILL_AREA_ANCIENT, 7), "");
    EXPECT_STREQ(GetSkillName(4, 0), "");

    struct Case {
        int cls, area, skill;
        uint8_t value;
    };
    // The last two rows are out of range, a Fighting skill of 10 and a class of 12, and both must
    // give 0, the same answer as for a skill the profession does not have.
    const Case cases[] = {
        {CLASS_KNIGHT, SKILL_AREA_PHYSICAL, SKILL_MAGIC_CASTING, 4},
        {CLASS_NINJA, SKILL_AREA_KNOWLEDGE, SKILL_BLACK_MAGIC, 6},
        {CLASS_SAMURAI, SKILL_AREA_KNOWLEDGE, SKILL_MAGIC, 6},
        {CLASS_MAGE, SKILL_AREA_FIGHTING, SKILL_SWORD, 0},
        {CLASS_MAGE, SKILL_AREA_FIGHTING, SKILL_POLE_STAFF, 1},
        {CLASS_PIKEMAN, SKILL_AREA_PHYSICAL, SKILL_FORTIFY, 1},
        {CLASS_BARD, SKILL_AREA_ANCIENT, SKILL_ANCIENT_MUSIC, 1},
        {CLASS_ALCHEMIST, SKILL_AREA_KNOWLEDGE, SKILL_NAH_ZAR, 1},
        {CLASS_THIEF, SKILL_AREA_ANCIENT, SKILL_ROAR_OF_GIANT, 0},
        {CLASS_FIGHTER, SKILL_AREA_FIGHTING, 10, 0},
        {12, SKILL_AREA_FIGHTING, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetSkillAvailability(c.cls, c.area, c.skill), c.value) << c.cls << " " << c.area << " " << c.skill;
    }
}

TEST_F(RaceClassRules, HumanMageDrawsInOrder) {
    Character c{};
    InitCharacterForRace(&c, RACE_HUMAN);
    // The script hands out these numbers in order, and Requests() records the bound asked for with
    // each draw. A draw lies from 0 up to one less than its bound, so changing the order of calls
    // in the code under test changes both lists.
    ScopedRandomScript script({2, 6, 3, 1, 2, /* bonuses */ 2, 1, 5});
    ApplyCharacterClass(&gScratchParty, &c, CLASS_MAGE);
    // The first three bounds are the sizes of the Mage's ranges: Hit Points 5 to 7 give 3, Stamina
    // 16 to 22 give 7 and Mana 5 to 8 give 4. With draws 2, 6 and 3 that makes 5 + 2 = 7, 16 + 6 =
    // 22 and 5 + 3 = 8. The last two draws belong to the class skills.
    EXPECT_EQ(script.Requests(), (std::vector<int32_t>{3, 7, 4, 2, 3}));
    EXPECT_EQ(c.hitPoints, 7);
    EXPECT_EQ(c.hitPointsMax, 7);
    EXPECT_EQ(c.stamina, 22);
    EXPECT_EQ(c.manaMax, 8);
    EXPECT_EQ(c.fightingSkills[SKILL_POLE_STAFF], 1);
    EXPECT_EQ(c.physicalSkills[SKILL_MAGIC_CASTING], 4);
    EXPECT_EQ(c.knowledgeSkills[SKILL_MAGIC], 4);
    EXPECT_EQ(c.knowledgeSkills[SKILL_MICH_AN_POT], 1);  // the race start stays
    EXPECT_EQ(EquippedId(c, EQUIP_WEAPON), 10);
    EXPECT_EQ(EquippedId(c, EQUIP_HELM), 31);
    ASSERT_NE(gScratchParty.backpack[0].item, nullptr);
    EXPECT_EQ(gScratchParty.backpack[0].item->id, 40);
    EXPECT_EQ(gScratchParty.backpack[0].count, 5);

    // Only the recorded bounds are cleared. The script goes on with its three unused draws, 2, 1
    // and 5.
    script.ClearRequests();
    AssignStartingBonuses(&c);
    EXPECT_EQ(script.Requests(), (std::vector<int32_t>{3, 2, 8}));
    EXPECT_EQ(c.skillPoints[SKILL_AREA_FIGHTING], 1);
    // Physical starts at 2 and gets the draw of 2, Knowledge starts at 2 and gets the draw of 1.
    // Fighting is a fixed 1 and uses no draw.
    EXPECT_EQ(c.skillPoints[SKILL_AREA_PHYSICAL], 4);
    EXPECT_EQ(c.skillPoints[SKILL_AREA_KNOWLEDGE], 3);
    EXPECT_EQ(c.skillPoints[SKILL_AREA_ANCIENT], 0);
    EXPECT_EQ(c.spellPoints, 1);
    EXPECT_EQ(c.bonusPicks, 0);
    // A Mage needs Intelligence 12 and a human has 8, so four of the five picks go there. The
    // fifth is drawn from the eight attributes, and 5 is ATTR_SPEED.
    EXPECT_EQ(QueuedPicks(c), (std::vector<uint8_t>{ATTR_INTELLIGENCE, ATTR_INTELLIGENCE, ATTR_INTELLIGENCE,
                                                    ATTR_INTELLIGENCE, ATTR_SPEED}));
    EXPECT_EQ(c.attributes[ATTR_INTELLIGENCE], 8);  // queued, not applied
}

// Five picks are handed out. They first go to attributes below the profession's minimums, in
// attribute order, until the picks run out; only picks left after that are drawn at random.
TEST_F(RaceClassRules, StartingPicksAimAtTheMinimums) {
    struct Case {
        int race, cls;
        std::vector<uint8_t> picks;  // random picks drawn as 0 (Strength)
        int randomDraws;
    };
    // The Bard row has no note: a human's Intelligence 8 is 1 short of 9, and Dexterity is short
    // by at least the 4 picks that remain, so nothing is drawn.
    const Case cases[] = {
        // Strength 14 already reaches 11: five random picks.
        {RACE_GIANT, CLASS_FIGHTER, {0, 0, 0, 0, 0}, 5},
        // Strength 7 → 4 picks, Intelligence 8 reaches 7, Vitality 7 → the last pick of 2 missing.
        {RACE_HUMAN, CLASS_KNIGHT, {0, 0, 0, 0, 3}, 0},
        // Intelligence 14 reaches 12.
        {RACE_MELNAR, CLASS_MAGE, {0, 0, 0, 0, 0}, 5},
        // Dexterity 8 → 1, Vitality 7 → 1, Accuracy 7 → the 3 picks left of 4 missing.
        {RACE_HUMAN, CLASS_ARCHER, {2, 3, 4, 4, 4}, 0},
        {RACE_HIMSHA, CLASS_JESTER, {0, 0, 0, 0, 0}, 5},
        {RACE_HUMAN, CLASS_BARD, {1, 2, 2, 2, 2}, 0},
    };
    for (const Case& c : cases) {
        Character ch{};
        InitCharacterForRace(&ch, c.race);
        // The class is set directly instead of through ApplyCharacterClass, so the script sees no
        // draws for pools or class skills.
        ch.characterClass = static_cast<uint8_t>(c.cls);
        ScopedRandomScript script;
        AssignStartingBonuses(&ch);
        SCOPED_TRACE(GetClassName(c.cls));
        EXPECT_EQ(QueuedPicks(ch), c.picks);
        // A bound of 8 marks the draw of a random attribute. The count depends on no other draw
        // using that bound; the Mage's skill points, for instance, ask for 3 and 2.
        EXPECT_EQ(std::count(script.Requests().begin(), script.Requests().end(), 8), c.randomDraws);
    }
}

TEST_F(RaceClassRules, ProfessionRangesAndStartingPoints) {
    struct Case {
        int cls;
        int hpMin, hpMax, stMin, stMax, manaMin, manaMax;
        uint8_t fighting, physical, knowledge;  // with every draw 0
    };
    const Case cases[] = {
        {CLASS_FIGHTER, 12, 17, 20, 30, 0, 0, 2, 1, 1},   {CLASS_KNIGHT, 11, 16, 18, 29, 0, 0, 2, 1, 1},
        {CLASS_NINJA, 11, 16, 22, 35, 0, 0, 2, 1, 1},     {CLASS_SAMURAI, 11, 16, 22, 35, 0, 0, 2, 1, 1},
        {CLASS_ARCHER, 9, 12, 18, 27, 0, 0, 2, 1, 1},     {CLASS_THIEF, 8, 12, 16, 25, 0, 0, 1, 1, 1},
        {CLASS_MAGE, 5, 7, 16, 22, 5, 8, 1, 2, 2},        {CLASS_PRIEST, 6, 8, 17, 23, 5, 8, 1, 2, 2},
        {CLASS_ALCHEMIST, 5, 7, 17, 24, 5, 8, 1, 2, 2},   {CLASS_JESTER, 7, 10, 21, 30, 0, 0, 1, 2, 1},
        {CLASS_PIKEMAN, 12, 18, 19, 28, 0, 0, 2, 1, 1},   {CLASS_BARD, 6, 10, 18, 25, 0, 0, 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GetClassName(c.cls));
        {
            // An empty script answers every draw with 0, which gives the bottom of each range. The
            // inner block ends this script before the next one is set up.
            ScopedRandomScript low;
            const Character ch = Made(RACE_HUMAN, c.cls);
            EXPECT_EQ(ch.hitPointsMax, c.hpMin);
            EXPECT_EQ(ch.staminaMax, c.stMin);
            EXPECT_EQ(ch.manaMax, c.manaMin);
            EXPECT_EQ(ch.mana, ch.manaMax);
            // Works on a copy, so ch keeps the values it had straight after the profession was
            // applied.
            Character picks = ch;
            AssignStartingBonuses(&picks);
            EXPECT_EQ(picks.skillPoints[0], c.fighting);
            EXPECT_EQ(picks.skillPoints[1], c.physical);
            EXPECT_EQ(picks.skillPoints[2], c.knowledge);
        }
        // A draw of 1000 is cut to the top of the range: the Fighter's bound of 6 gives 5, and 12
        // + 5 = 17. Three draws cover Hit Points, Stamina and Mana; for a profession without Mana
        // the third goes to a class skill, which is not checked here.
        ScopedRandomScript high(std::vector<int32_t>(3, 1000));
        const Character ch = Made(RACE_HUMAN, c.cls);
        EXPECT_EQ(ch.hitPointsMax, c.hpMax);
        EXPECT_EQ(ch.staminaMax, c.stMax);
        EXPECT_EQ(ch.manaMax, c.manaMax);
    }
}

TEST_F(RaceClassRules, FighterSkillsAndWeaponFollowTheRace) {
    struct Case {
        int race;
        int32_t weapon;
        int sword, axe, mace;
    };
    // Every draw 2: the weapon skill R(3) + 2 = 4, Shield R(3) + 1 = 3.
    const Case cases[] = {
        {RACE_GIANT, 3, 0, 0, 5 + 4},
        {RACE_KEHK_GRAWUR, 4, 2, 3 + 4, 0},
        {RACE_HUMAN, 1, 4, 0, 0},
    };
    for (const Case& c : cases) {
        ScopedRandomScript script(std::vector<int32_t>(8, 2));
        const Character ch = Made(c.race, CLASS_FIGHTER);
        SCOPED_TRACE(GetRaceName(c.race));
        // Hit Points 12 to 17 and Stamina 20 to 30 give the bounds 6 and 11. There is no Mana
        // draw, so the weapon skill and Shield follow directly.
        EXPECT_EQ(script.Requests(), (std::vector<int32_t>{6, 11, 3, 3}));
        EXPECT_EQ(EquippedId(ch, EQUIP_WEAPON), c.weapon);
        // The class skill is added to the weapon the race favours and to no other: a Kehk Grawur
        // reaches Axe 3 + 4 = 7 but keeps the Sword 2 of its race.
        EXPECT_EQ(ch.fightingSkills[SKILL_SWORD], c.sword);
        EXPECT_EQ(ch.fightingSkills[SKILL_AXE], c.axe);
        EXPECT_EQ(ch.fightingSkills[SKILL_MACE_FLAIL], c.mace);
        EXPECT_EQ(ch.fightingSkills[SKILL_SHIELD], 3);
        EXPECT_EQ(ch.manaMax, 0);
    }
}

TEST_F(RaceClassRules, ClassSkillDrawOrder) {
    struct Case {
        int cls;
        std::vector<int32_t> requests;  // after Hit Points, Stamina and Mana
    };
    const Case cases[] = {
        {CLASS_NINJA, {2, 2}},    {CLASS_ARCHER, {2, 2}}, {CLASS_THIEF, {2, 3}},  {CLASS_PRIEST, {2, 3}},
        {CLASS_JESTER, {3, 2}},   {CLASS_PIKEMAN, {3, 3}}, {CLASS_BARD, {3}},     {CLASS_SAMURAI, {3}},
    };
    for (const Case& c : cases) {
        ScopedRandomScript script(std::vector<int32_t>(10, 1));
        Made(RACE_HUMAN, c.cls);
        const bool mana = c.cls == CLASS_PRIEST;
        // Skips the pool draws, of which there are three with Mana and two without. Among these
        // professions only the Priest has Mana.
        const std::vector<int32_t> skills(script.Requests().begin() + (mana ? 3 : 2), script.Requests().end());
        EXPECT_EQ(skills, c.requests) << GetClassName(c.cls);
    }
    // One script serves all three characters. They use 4 + 4 + 3 = 11 of its 30 draws, and since
    // every draw is 1 it does not matter which character takes which.
    ScopedRandomScript script(std::vector<int32_t>(30, 1));
    const Character pikeman = Made(RACE_HUMAN, CLASS_PIKEMAN);
    EXPECT_EQ(pikeman.fightingSkills[SKILL_LANCE_SPEAR], 2);
    EXPECT_EQ(pikeman.fightingSkills[SKILL_SHIELD], 2);
    EXPECT_EQ(pikeman.physicalSkills[SKILL_FORTIFY], 4);
    const Character ninja = Made(RACE_HUMAN, CLASS_NINJA);
    EXPECT_EQ(ninja.fightingSkills[SKILL_HANDS_FEET], 3);
    EXPECT_EQ(ninja.physicalSkills[SKILL_HID_UN_CHET], 1);
    EXPECT_EQ(ninja.knowledgeSkills[SKILL_THO_HAI_DOH], 1);
    const Character bard = Made(RACE_HUMAN, CLASS_BARD);
    EXPECT_EQ(bard.physicalSkills[SKILL_MUSIC], 3);
    EXPECT_EQ(bard.physicalSkills[SKILL_SCOUTING], 1);
    EXPECT_EQ(bard.knowledgeSkills[SKILL_MAPPING], 1);
}

TEST_F(RaceClassRules, StartingKits) {
    struct Case {
        int cls;
        // An id of 0 means the slot must be empty, and second is the item in EQUIP_SECOND_SHIELD.
        // The Pikeman has his shield there and nothing in EQUIP_SHIELD.
        int32_t weapon, weaponCount, shield, helm, upper, lower, shoes, missiles, missileCount, second;
    };
    const Case cases[] = {
        {CLASS_FIGHTER, 1, 1, 13, 15, 16, 17, 18, 0, 0, 0},   {CLASS_KNIGHT, 5, 1, 14, 19, 20, 17, 18, 0, 0, 0},
        {CLASS_NINJA, 6, 20, 0, 21, 22, 23, 24, 0, 0, 0},     {CLASS_SAMURAI, 7, 1, 0, 25, 26, 27, 28, 0, 0, 0},
        {CLASS_ARCHER, 8, 1, 0, 29, 16, 17, 18, 46, 40, 0},   {CLASS_THIEF, 9, 1, 0, 30, 16, 17, 18, 0, 0, 0},
        {CLASS_MAGE, 10, 1, 0, 31, 32, 33, 34, 0, 0, 0},      {CLASS_PRIEST, 10, 1, 0, 35, 32, 33, 34, 0, 0, 0},
        {CLASS_ALCHEMIST, 1, 1, 0, 36, 32, 33, 34, 0, 0, 0},  {CLASS_JESTER, 1, 1, 0, 15, 37, 38, 39, 0, 0, 0},
        {CLASS_PIKEMAN, 81, 1, 0, 15, 16, 17, 18, 0, 0, 14},  {CLASS_BARD, 1, 1, 0, 15, 16, 17, 18, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Character ch{};
        InitCharacterForRace(&ch, RACE_HUMAN);
        ch.characterClass = static_cast<uint8_t>(c.cls);
        ch.equipment[EQUIP_GLOVES] = ItemSlot{FindItemDefById(38), 1, 1, 0};  // emptied first
        EquipStartingKit(&ch);
        SCOPED_TRACE(GetClassName(c.cls));
        EXPECT_EQ(EquippedId(ch, EQUIP_WEAPON), c.weapon);
        EXPECT_EQ(ch.equipment[EQUIP_WEAPON].count, c.weaponCount);
        // The charges come from the weapon's definition and do not depend on the count: the
        // Ninja's stack of 20 still has 106. Armour gets 0, as the helm shows below.
        EXPECT_EQ(ch.equipment[EQUIP_WEAPON].charges, (c.weapon == 81 ? 181 : 100 + c.weapon));
        EXPECT_EQ(EquippedId(ch, EQUIP_SHIELD), c.shield);
        EXPECT_EQ(EquippedId(ch, EQUIP_HELM), c.helm);
        EXPECT_EQ(EquippedId(ch, EQUIP_UPPER_ARMOR), c.upper);
        EXPECT_EQ(EquippedId(ch, EQUIP_LOWER_ARMOR), c.lower);
        EXPECT_EQ(EquippedId(ch, EQUIP_SHOES), c.shoes);
        EXPECT_EQ(EquippedId(ch, EQUIP_MISSILES), c.missiles);
        EXPECT_EQ(ch.equipment[EQUIP_MISSILES].count, c.missileCount);
        EXPECT_EQ(EquippedId(ch, EQUIP_SECOND_SHIELD), c.second);
        // The gloves put on before the call are gone although no kit contains any, so
        // EquipStartingKit clears slots that it does not fill.
        EXPECT_EQ(EquippedId(ch, EQUIP_GLOVES), 0);
        EXPECT_EQ(EquippedId(ch, EQUIP_NECKLACE), 0);
        EXPECT_EQ(ch.equipment[EQUIP_HELM].identified, 1);
        EXPECT_EQ(ch.equipment[EQUIP_HELM].charges, 0);
    }
}

TEST_F(RaceClassRules, MissingKitItemsLeaveSlotsEmpty) {
    // Takes away the Fighter's weapon, id 1, and shield, id 13, so looking them up finds nothing.
    FillItems({13, 1});
    Character ch{};
    InitCharacterForRace(&ch, RACE_HUMAN);
    ApplyCharacterClass(&gScratchParty, &ch, CLASS_FIGHTER);
    for (int field : {EQUIP_WEAPON, EQUIP_SHIELD}) {
        const ItemSlot& slot = ch.equipment[field];
        // The whole slot has to be zero. A count or identified mark beside a null item would make
        // an empty slot look occupied.
        EXPECT_TRUE(slot.item == nullptr && slot.count == 0 && slot.identified == 0 && slot.charges == 0) << field;
    }
    EXPECT_EQ(EquippedId(ch, EQUIP_HELM), 15);
}

TEST_F(RaceClassRules, StartingBackpackItems) {
    struct Case {
        int cls;
        int32_t item;
        int count;
    };
    const Case cases[] = {{CLASS_MAGE, 40, 5},  {CLASS_PRIEST, 41, 5}, {CLASS_ALCHEMIST, 42, 5},
                          {CLASS_BARD, 47, 1},  {CLASS_FIGHTER, 0, 0}, {CLASS_JESTER, 0, 0}};
    ItemDef stone{};
    for (const Case& c : cases) {
        Party party{};
        ResetParty(&party);
        // Occupies the first slot, so a gift has to go to slot 1 instead of replacing what is
        // already there.
        party.backpack[0] = ItemSlot{&stone, 1, 0, 0};
        Character ch{};
        ch.characterClass = static_cast<uint8_t>(c.cls);
        GiveStartingBackpackItems(&ch, &party);
        SCOPED_TRACE(GetClassName(c.cls));
        // The backpack has 40 slots. The stone leaves 39 free, and one gift leaves 38 even when it
        // is a stack of 5.
        EXPECT_EQ(CountFreeBackpackSlots(&party), c.item ? 38 : 39);
        if (!c.item) continue;
        const ItemSlot& slot = party.backpack[1];
        ASSERT_NE(slot.item, nullptr);
        EXPECT_EQ(slot.item->id, c.item);
        EXPECT_EQ(slot.count, c.count);
        EXPECT_EQ(slot.identified, 1);
    }
    // A full backpack or a missing item gives nothing.
    Party full{};
    for (ItemSlot& slot : full.backpack) slot = ItemSlot{&stone, 1, 0, 0};
    Character mage{};
    mage.characterClass = CLASS_MAGE;
    GiveStartingBackpackItems(&mage, &full);
    EXPECT_EQ(full.backpack[39].item, &stone);
    // Builds the table again without the Mage's item 40. The parties that held items from the old
    // table went out of scope with the loop.
    FillItems({40});
    Party empty{};
    GiveStartingBackpackItems(&mage, &empty);
    EXPECT_TRUE(IsBackpackEmpty(&empty));
}

}  // namespace
