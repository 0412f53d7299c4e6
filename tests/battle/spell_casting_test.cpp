/*
 * Checks spell casting from the success chance to its effects on the party. A cast works out its
 * mana cost, rolls against a chance made from skill and difficulty, then either fizzles or applies
 * the spell's effect bytes, writes a log line and starts an animation in a free slot. The fixture
 * builds small spells from a few bytes, and one scripted draw decides each roll. Skill 100 and
 * level 1 spells make a draw of 0 succeed, so a test can look at a single effect.
 */
#include "battle/spell_casting.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/battle_effects.h"
#include "battle/battle_fixture.h"
#include "content/spells.h"
#include "support/random_script.h"
#include "ui/status_toast.h"
#include "view/effect_anims.h"

namespace {

TEST(CastChance, DifficultyAndChanceTable) {
    struct Case {
        int32_t level, power, skill;
        int32_t difficulty, chance;
    };
    // The chance is 50 when skill equals difficulty, and each point of distance moves it by 100 /
    // difficulty, rounded, within 0 to 100. At difficulty 15 the step is 7: skill 10 gives 50 - 5
    // x 7 = 15 and skill 20 gives 85. Difficulty grows faster than level times power: level 3 at
    // power 9 is 43, not 27.
    const Case cases[] = {
        {5, 3, 10, 15, 15}, {5, 3, 20, 15, 85}, {5, 3, 15, 15, 50}, {5, 3, 0, 15, 0},  // 15 x 7 >= 50
        {1, 1, 0, 1, 0},    {1, 1, 1, 1, 50},   {1, 1, 2, 1, 100},  {3, 1, 1, 3, 0},    // step 33: 2 x 33
        {3, 1, 2, 3, 17},   {0, 1, 5, 1, 100},                                          // level 0: D 1
        {3, 12, 43, 43, 50}, {3, 0, 3, 3, 50},                                          // power kept in 1..9
        {40, 1, 41, 40, 53}, {40, 1, 255, 40, 100},
    };
    for (const Case& c : cases) {
        const int32_t d = GetSpellDifficulty(c.level, c.power);
        EXPECT_EQ(d, c.difficulty) << c.level << " at " << c.power;
        EXPECT_EQ(GetCastSuccessChance(c.skill, d), c.chance) << c.level << " at " << c.power << " skill " << c.skill;
    }
    EXPECT_EQ(GetCastSuccessChance(0, 0), 0);  // a difficulty below 1 counts as 1
    EXPECT_EQ(GetCastSuccessChance(1, -5), 50);
}

// Saves the effect table and puts it back, because the tests replace it with a single entry that
// points at the fixture's own player.
class CastSpellTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        savedEffects = gBattleEffects;
        for (BattleEffectSlot& s : gBattleEffectSlots) s = BattleEffectSlot{};
        gStatusToast = StatusToast{};
        InitSpriteAnimPlayer(&player);
        gBattleEffects.fill(BattleEffect{});
        // 12 is the effect id that Make gives its spells; a cast finds the player by that id, not
        // by the position in the table.
        gBattleEffects[3] = BattleEffect{12, &player};
        caster = &members[0];
        caster->mana = caster->manaMax = 100;
        caster->physicalSkills[SKILL_MAGIC_CASTING] = 100;
        for (Character& m : members) {
            m.hitPoints = 10;
            m.hitPointsMax = 60;
            m.stamina = 5;
            m.staminaMax = 40;
        }
    }
    void TearDown() override {
        FreeSpellDef(spell);
        // The slots may still point at this fixture's player, which goes away with the test, so
        // they are emptied first.
        for (BattleEffectSlot& s : gBattleEffectSlots) s = BattleEffectSlot{};
        gBattleEffects = savedEffects;
        gStatusToast = StatusToast{};
        BattleTest::TearDown();
    }
    // Builds a spell from (index, value) pairs; all other bytes are zero and do nothing. The
    // fixture owns one spell at a time, so a pointer from an earlier call is dead after the next.
    const SpellDef* Make(uint8_t kind, uint8_t level, std::initializer_list<std::pair<int, uint8_t>> bytes) {
        uint8_t effect[kSpellEffectSize] = {};
        for (auto [index, value] : bytes) effect[index] = value;
        FreeSpellDef(spell);
        spell = NewSpellDef(40, "Mend", "", kind, 2, 1, 0, level, effect, 12, 0, 0);
        return spell;
    }
    std::string Newest() const {
        const AdventureLogEntry* e = GetAdventureLogLineFromNewest(0);
        return e ? e->text : "";
    }

    std::array<BattleEffect, kBattleEffectCount> savedEffects{};
    SpriteAnimPlayer player{};
    SpellDef* spell = nullptr;
    Character* caster = nullptr;
};

TEST_F(CastSpellTest, ShortManaFizzlesOnceWhateverTheRoll) {
    for (int32_t draw : {0, 99}) {
        SCOPED_TRACE(draw);
        ClearAdventureLog();
        gStatusToast = StatusToast{};
        // One short of the cost: byte 51 is the mana per power level, 3 x 4 = 12. The cast then
        // takes all that is left.
        caster->mana = 11;
        Make(SPELL_SUPPORT, 1, {{51, 3}, {39, 5}});
        ScopedRandomScript script({draw});
        CastSpell(0, 1, spell, 4);
        EXPECT_EQ(caster->mana, 0);
        EXPECT_EQ(gStatusToast.frames, 60);
        EXPECT_STREQ(gStatusToast.text, "Fizzled!");
        ASSERT_EQ(gAdventureLog.count, 1);
        EXPECT_EQ(Newest(), "M1 tried to cast Mend, but it fizzled.");
        EXPECT_EQ(GetAdventureLogLineFromNewest(0)->kind, 6);
        // The roll is made even though the mana already decides the outcome. With 99 both reasons
        // to fail hold, and still there is one log line.
        EXPECT_EQ(script.Requests(), std::vector<int32_t>({100}));
        EXPECT_EQ(members[1].hitPoints, 10);
        EXPECT_EQ(gBattleEffectSlots[0].player, nullptr);
    }
}

TEST_F(CastSpellTest, PowerBelowOneCostsNothingAndCastsAtOne) {
    Make(SPELL_SUPPORT, 1, {{51, 10}, {39, 5}});
    ScopedRandomScript script({0});
    CastSpell(0, 1, spell, -3);
    // The cost follows the power given, which below 1 costs nothing, while the effect counts as
    // power 1: 5 points of healing.
    EXPECT_EQ(caster->mana, 100);
    EXPECT_EQ(members[1].hitPoints, 15);
}

TEST_F(CastSpellTest, FailedRollSpendsTheMana) {
    caster->physicalSkills[SKILL_MAGIC_CASTING] = 10;  // level 5 at power 3: 15 %
    Make(SPELL_SUPPORT, 5, {{51, 2}, {39, 5}});
    {
        // A cast succeeds when the draw is below the chance: at 15 percent a 15 fails and a 14
        // succeeds. Both casts cost 2 x 3 = 6 mana.
        ScopedRandomScript script({15});
        CastSpell(0, 1, spell, 3);
    }
    EXPECT_EQ(caster->mana, 94);
    EXPECT_EQ(Newest(), "M1 tried to cast Mend, but it fizzled.");
    EXPECT_EQ(members[1].hitPoints, 10);
    {
        ScopedRandomScript script({14});
        CastSpell(0, 1, spell, 3);
    }
    EXPECT_EQ(Newest(), "M1 cast Mend on M2.");
    EXPECT_EQ(members[1].hitPoints, 25);
}

TEST_F(CastSpellTest, SupportRestoresAndCures) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, uint8_t>> bytes;
        int32_t power;
        int32_t hp, stamina;
        uint8_t poison, fear;
    };
    // Byte 39 heals points and byte 40 a percentage, both times the power. Bytes are signed: 200
    // reads as -56, which is no healing, so the percentage of 10 applies: 6 of 60. Byte 42
    // restores stamina by percent, byte 43 cures poison and byte 46 fright, as in 80 - 10 x 5 =
    // 30.
    const Case cases[] = {
        {"5 points at power 9", {{39, 5}}, 9, 55, 5, 80, 80},
        {"capped at the maximum", {{39, 20}}, 9, 60, 5, 80, 80},
        {"percent of the maximum", {{40, 5}}, 1, 13, 5, 80, 80},       // 2.5 % ... 60 x 0.05 = 3
        {"points win over percent", {{39, 2}, {40, 50}}, 1, 12, 5, 80, 80},
        {"negative points fall back to percent", {{39, 200}, {40, 10}}, 1, 16, 5, 80, 80},
        {"stamina percent", {{42, 25}}, 1, 10, 15, 80, 80},
        {"cure 30 at power 5", {{43, 30}, {46, 30}}, 5, 10, 5, 0, 0},
        {"cure 10 at power 5", {{46, 10}}, 5, 10, 5, 80, 30},
        {"power above 9 heals as 9", {{39, 5}}, 12, 55, 5, 80, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same member serves all cases, so hit points, stamina, afflictions and the caster's
        // mana are set afresh each time.
        Character& t = members[2];
        t.hitPoints = 10;
        t.stamina = 5;
        t.afflictions[AFFLICTION_POISONED] = 80;
        t.afflictions[AFFLICTION_FRIGHTENED] = 80;
        caster->mana = 100;
        Make(SPELL_SUPPORT, 1, c.bytes);
        ScopedRandomScript script({0});
        CastSpell(0, 2, spell, c.power);
        EXPECT_EQ(t.hitPoints, c.hp);
        EXPECT_EQ(t.stamina, c.stamina);
        EXPECT_EQ(t.afflictions[AFFLICTION_POISONED], c.poison);
        EXPECT_EQ(t.afflictions[AFFLICTION_FRIGHTENED], c.fear);
    }
}

TEST_F(CastSpellTest, RevivalOnlyForTheDeadAndNothingElse) {
    // Byte 49 makes it a revival spell, and then the healing in byte 39 is ignored. On a living
    // target the mana is spent and the cast logged, but nothing changes.
    Make(SPELL_SUPPORT, 1, {{51, 10}, {49, 40}, {39, 20}});
    {
        ScopedRandomScript script({0});
        CastSpell(0, 1, spell, 2);
    }
    EXPECT_EQ(caster->mana, 80);
    EXPECT_EQ(Newest(), "M1 cast Mend on M2.");
    EXPECT_EQ(members[1].hitPoints, 10);
    EXPECT_EQ(members[1].deadMarker, 0);

    members[1].deadMarker = 100;
    members[1].hitPoints = 0;
    {
        ScopedRandomScript script({0});
        CastSpell(0, 1, spell, 2);
    }
    // 100 - 40 = 60 at power 2. The marker is not yet zero, so the member is still dead and gets
    // no hit points.
    EXPECT_EQ(members[1].deadMarker, 60);  // not multiplied
    EXPECT_EQ(members[1].hitPoints, 0);
}

TEST_F(CastSpellTest, PartySpellSkipsTheDeadButRaisesEffects) {
    members[3].deadMarker = 1;
    members[3].hitPoints = 0;
    gParty.effects[1] = 90;
    // Bytes 35 to 38 raise party effects 0 to 3, times the power: 10 x 3 = 30 for the first, while
    // the second goes from 90 to its limit of 100.
    Make(SPELL_PARTY, 1, {{35, 10}, {36, 10}, {38, 200}, {39, 5}});
    ScopedRandomScript script({0});
    // A party spell has no single target, so -1 is passed and the log names nobody.
    CastSpell(0, -1, spell, 3);
    EXPECT_EQ(Newest(), "M1 cast Mend.");
    EXPECT_EQ(gParty.effects[0], 30);
    EXPECT_EQ(gParty.effects[1], 100);
    EXPECT_EQ(gParty.effects[2], 0);
    EXPECT_EQ(gParty.effects[3], 0);  // a negative byte adds nothing
    for (int i = 0; i < kPartySize; ++i) EXPECT_EQ(members[i].hitPoints, i == 3 ? 0 : 25) << i;
}

TEST_F(CastSpellTest, SelfTargetLogsWithoutATarget) {
    Make(SPELL_SUPPORT, 1, {{39, 5}});
    ScopedRandomScript script({0});
    CastSpell(0, 0, spell, 1);
    EXPECT_EQ(Newest(), "M1 cast Mend.");
    EXPECT_EQ(caster->hitPoints, 15);
}

TEST_F(CastSpellTest, EffectGoesIntoTheFirstFreeSlot) {
    Make(SPELL_SUPPORT, 1, {{39, 5}});
    // A slot is free only if it is neither busy nor holding a player. Slots 0 and 1 each fail one
    // half of that, which leaves slot 2.
    gBattleEffectSlots[0].busy = 1;
    gBattleEffectSlots[1].player = &player;
    EXPECT_EQ(FindFreeBattleEffectSlot(), 2);
    // Stopped by hand, so that running being 1 afterwards can only come from the cast.
    player.running = 0;
    {
        ScopedRandomScript script({0});
        CastSpell(0, 1, spell, 1);
    }
    EXPECT_EQ(gBattleEffectSlots[2].player, &player);
    EXPECT_EQ(gBattleEffectSlots[2].busy, 1);
    EXPECT_EQ(player.running, 1);

    for (BattleEffectSlot& s : gBattleEffectSlots) s = BattleEffectSlot{nullptr, 1};
    EXPECT_EQ(FindFreeBattleEffectSlot(), -1);
    player.running = 0;
    {
        ScopedRandomScript script({0});
        CastSpell(0, 1, spell, 1);
    }
    EXPECT_EQ(player.running, 0);  // ten busy slots: no effect starts
    for (const BattleEffectSlot& s : gBattleEffectSlots) EXPECT_EQ(s.player, nullptr);

    gBattleEffectSlots[9] = BattleEffectSlot{};
    // Slot 9 is free again, but no table entry has id 12 any more, so the cast leaves the slot
    // empty.
    gBattleEffects[3].id = 13;  // no effect of the spell's id
    {
        ScopedRandomScript script({0});
        CastSpell(0, 1, spell, 1);
    }
    EXPECT_EQ(gBattleEffectSlots[9].player, nullptr);
}

}  // namespace
