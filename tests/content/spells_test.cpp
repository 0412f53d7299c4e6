// The built-in spell table: lookups, fallbacks, the cap rule and bounds of every value function.
#include "content/spells.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "content/game_types.h"
#include "core/text_table.h"

namespace {

// Checks the built-in spell table and the functions that turn effect bytes and a power level into
// values. The fixture builds the global table for each test and frees it afterwards, setting the
// language back to English. Tests reach built-in spells by id through the lookup functions, or
// make a definition from hand-set bytes when they need values the table does not hold. Two kinds
// of arithmetic are kept apart: chances, strengths, modifiers and restores go through a signed
// rule capped at 100, while damage is a plain product cut to 8 bits.
constexpr int kMagicMissile = 1;
constexpr int kAcidAttack = 3;
constexpr int kCallSkeleton = 12;
constexpr int kElementalArrow = 16;
constexpr int kBless = 17;
constexpr int kParalyze = 18;
constexpr int kRejuvenate = 20;

class Spells : public ::testing::Test {
  protected:
    void SetUp() override { BuildSpellTable(); }
    void TearDown() override {
        FreeSpellTable();
        gLanguage = LANGUAGE_ENGLISH;
    }
};

// Compares pointers, not ids, so it finds the place of one particular definition. A null argument
// matches the first empty slot, 25 in the built-in table, and not -1; a failed lookup therefore
// still differs from the built-in slots expected here.
int SlotOf(const SpellDef* spell) {
    for (int i = 0; i < kSpellTableSize; ++i) {
        if (gSpellTable[i] == spell) return i;
    }
    return -1;
}

TEST_F(Spells, LookupsFallBackForUnknownIds) {
    // 257 and 272 have the low bytes 1 and 16, both ids in use, so they show that the whole 32-bit
    // id is compared.
    for (int32_t id : {0, 26, -1, 257, 256 + 16}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(FindSpellDef(id), nullptr);
        EXPECT_EQ(GetSpellName(id), nullptr);
        EXPECT_EQ(GetSpellDescription(id), nullptr);
        // The kind falls back to 99 and not to 0 like the other numbers, so callers can't test it
        // for zero to detect an unknown spell.
        EXPECT_EQ(GetSpellKind(id), 99);
        EXPECT_EQ(GetSpellSchool(id), 0);
        EXPECT_EQ(GetSpellRequiredSkill(id), 0);
        EXPECT_EQ(GetSpellPowerMode(id), 0);
        EXPECT_EQ(GetSpellLevel(id), 0);
        EXPECT_EQ(GetSpellManaCost(id), 0);
        EXPECT_EQ(GetSpellTargetScope(id), 0);
    }
}

// Id 16 sits in slot 13, ahead of 14 and 15, which pushes those two into slots 14 and 15. Code
// that takes id - 1 as the slot would return Elemental Arrow for id 14.
TEST_F(Spells, SlotOrderIsNotIdOrder) {
    struct Case { int32_t id; int slot; const char* name; };
    const Case cases[] = {
        {12, 11, "Call Skeleton"}, {13, 12, "Fireball"},         {16, 13, "Elemental Arrow"},
        {14, 14, "Terror"},        {15, 15, "Energy Strike"},    {25, 24, "Blinding Flash"},
    };
    for (const Case& c : cases) {
        const SpellDef* spell = FindSpellDef(c.id);
        // This has to stop the test, since the name is read through the pointer below.
        ASSERT_NE(spell, nullptr) << c.id;
        EXPECT_EQ(SlotOf(spell), c.slot) << c.id;
        EXPECT_STREQ(spell->name, c.name);
    }
}

TEST_F(Spells, LookupsReadTheFieldsOfTheFirstDefinition) {
    EXPECT_EQ(GetSpellKind(kBless), SPELL_PARTY);
    EXPECT_EQ(GetSpellSchool(kElementalArrow), 1);
    EXPECT_EQ(GetSpellRequiredSkill(kRejuvenate), 25);
    EXPECT_EQ(GetSpellLevel(kCallSkeleton), 6);
    EXPECT_EQ(GetSpellManaCost(kCallSkeleton), 7);
    EXPECT_EQ(GetSpellTargetScope(14), 2);
    EXPECT_EQ(GetSpellDefTargetScope(FindSpellDef(kBless)), 3);
    EXPECT_STREQ(GetSpellDescription(kBless),
                 "A warm divine mist engulfs the party. +1 bonus per PL on 'to hit', 'penetrate' and 'evade' actions");

    // A later definition with an id already present is never found.
    uint8_t bytes[kSpellEffectSize] = {};
    // Slot 25 is the first one behind the built-in spells. The definition stays in the table and
    // is left to the table's own cleanup, so it is not freed here.
    gSpellTable[25] = NewSpellDef(kBless, "Shadow", "", SPELL_ATTACK, 3, 1, 1, 1, bytes, 0, 0, 0);
    EXPECT_STREQ(GetSpellName(kBless), "Bless");
}

// The rule multiplies the byte by the level and stops at 100. Paralyze has 50 per level: 50 at
// level 1, 100 at level 2, and 450 cut to 100 at level 9. Its strength of 10 per level gives 30 at
// level 3.
TEST_F(Spells, CapRuleValues) {
    const SpellDef* paralyze = FindSpellDef(kParalyze);
    const SpellDef* acid = FindSpellDef(kAcidAttack);
    const SpellDef* missile = FindSpellDef(kMagicMissile);
    const SpellDef* rejuvenate = FindSpellDef(kRejuvenate);
    const SpellDef* bless = FindSpellDef(kBless);
    EXPECT_EQ(GetSpellInflictChance(paralyze, AFFLICTION_PARALYZED, 1), 50);
    EXPECT_EQ(GetSpellInflictChance(paralyze, AFFLICTION_PARALYZED, 2), 100);
    EXPECT_EQ(GetSpellInflictChance(paralyze, AFFLICTION_PARALYZED, 9), 100);
    EXPECT_EQ(GetSpellInflictStrength(paralyze, AFFLICTION_PARALYZED, 3), 30);
    EXPECT_EQ(GetSpellInflictChance(acid, AFFLICTION_POISONED, 3), 30);
    // Empty triples carry affliction 0 with chance 0: they never answer "poisoned".
    EXPECT_EQ(GetSpellInflictChance(missile, AFFLICTION_POISONED, 3), 0);
    EXPECT_EQ(GetSpellInflictStrength(missile, AFFLICTION_POISONED, 3), 0);
    EXPECT_EQ(GetSpellModifierForLevel(bless, 0, 9), 90);
    EXPECT_EQ(GetSpellModifierForLevel(bless, 1, 9), 0);
    for (int level = 1; level <= 9; ++level) {
        // This restore byte already reaches the cap at level 1, so higher levels add nothing,
        // while index 3 grows by 5 per level up to 45.
        EXPECT_EQ(GetSpellRestoreForLevel(rejuvenate, 1, level), 100) << level;
        EXPECT_EQ(GetSpellRestoreForLevel(rejuvenate, 3, level), 5 * level) << level;
    }
}

// Read as signed, 128 is -128 and 255 is -1, and a negative product gives 0. 127 is the largest
// positive byte and is cut to 100 at level 1; 12 at level 8 gives 96 and stays below the cap.
TEST_F(Spells, CapRuleReadsTheByteAsSigned) {
    EXPECT_EQ(ApplySpellCapRule(0, 5), 0);
    EXPECT_EQ(ApplySpellCapRule(127, 1), 100);
    EXPECT_EQ(ApplySpellCapRule(128, 9), 0);
    EXPECT_EQ(ApplySpellCapRule(255, 9), 0);
    EXPECT_EQ(ApplySpellCapRule(12, 8), 96);

    uint8_t bytes[kSpellEffectSize] = {};
    // A triple is affliction, chance and strength, the first at bytes 14 to 16 and the second at
    // 17 to 19. Both name the same affliction, so the search must pass over the first and answer
    // from the second: 20 * 2 = 40 and 7 * 2 = 14.
    bytes[14] = AFFLICTION_ASLEEP;
    bytes[15] = 200;  // -56: the triple does not count
    bytes[17] = AFFLICTION_ASLEEP;
    bytes[18] = 20;
    bytes[19] = 7;
    SpellDef* spell = NewSpellDef(30, "x", "y", SPELL_ATTACK, 1, 1, 1, 1, bytes, 0, 0, 0);
    EXPECT_EQ(GetSpellInflictChance(spell, AFFLICTION_ASLEEP, 2), 40);
    EXPECT_EQ(GetSpellInflictStrength(spell, AFFLICTION_ASLEEP, 2), 14);
    FreeSpellDef(spell);
}

TEST_F(Spells, DamageIsByteTimesLevelWithoutCap) {
    const SpellDef* skeleton = FindSpellDef(kCallSkeleton);
    // The bytes are 1 and 5, so level 9 gives 9 and 45.
    EXPECT_EQ(GetSpellMinDamage(skeleton, 9), 9);
    EXPECT_EQ(GetSpellMaxDamage(skeleton, 9), 45);
    EXPECT_EQ(GetSpellMinDamage(nullptr, 3), 0);
    EXPECT_EQ(GetSpellMaxDamage(nullptr, 3), 0);

    uint8_t low = 1;
    uint8_t high = 1;
    EXPECT_EQ(GetSpellElementDamage(FindSpellDef(kElementalArrow), &low, &high, ELEMENT_FIRE, 3), 6);
    EXPECT_EQ(low, 6);
    EXPECT_EQ(high, 6);
    EXPECT_EQ(GetSpellElementDamage(FindSpellDef(kElementalArrow), &low, &high, ELEMENT_MAGIC, 3), 0);

    // Products are stored as 8-bit values.
    uint8_t bytes[kSpellEffectSize] = {};
    // An element's pair starts at 4 + 2 * element, low before high. At level 3 the products are
    // 300 and 360, stored as 300 - 256 = 44 and 360 - 256 = 104; the return value is the stored
    // high, not 360.
    bytes[4 + 2 * ELEMENT_COLD] = 100;
    bytes[5 + 2 * ELEMENT_COLD] = 120;
    SpellDef* spell = NewSpellDef(30, "x", "y", SPELL_ATTACK, 1, 1, 1, 1, bytes, 0, 0, 0);
    EXPECT_EQ(GetSpellElementDamage(spell, &low, &high, ELEMENT_COLD, 3), 104);
    EXPECT_EQ(low, 44);
    EXPECT_EQ(high, 104);
    FreeSpellDef(spell);
}

TEST_F(Spells, IndexesOutsideTheirFieldGiveZero) {
    uint8_t bytes[kSpellEffectSize];
    // With no zero byte in the effect, a read from a neighbouring field shows up as 7 instead of
    // the expected 0.
    for (int i = 0; i < kSpellEffectSize; ++i) bytes[i] = 7;
    SpellDef* spell = NewSpellDef(30, "x", "y", SPELL_SUPPORT, 1, 1, 1, 1, bytes, 0, 0, 0);
    for (int element : {-1, 5, 26, 1000}) {
        uint8_t low = 9;
        uint8_t high = 9;
        EXPECT_EQ(GetSpellElementDamage(spell, &low, &high, element, 1), 0) << element;
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 0);
    }
    EXPECT_EQ(GetSpellModifierForLevel(spell, 3, 1), 7);
    for (int index : {-1, 4}) EXPECT_EQ(GetSpellModifierForLevel(spell, index, 1), 0) << index;
    EXPECT_EQ(GetSpellRestoreForLevel(spell, 10, 2), 14);  // byte 49 is multiplied like the others
    // Restore index 10 is byte 49, so index 0 is byte 39; -4 would reach back to byte 35 and 11 on
    // to byte 50.
    for (int index : {-1, -4, 11}) EXPECT_EQ(GetSpellRestoreForLevel(spell, index, 1), 0) << index;
    EXPECT_EQ(GetSpellRestoreForLevel(FindSpellDef(kRejuvenate), 11, 5), 0);
    EXPECT_EQ(GetSpellModifierForLevel(nullptr, 0, 1), 0);
    EXPECT_EQ(GetSpellRestoreForLevel(nullptr, 0, 1), 0);
    EXPECT_EQ(GetSpellInflictChance(nullptr, 0, 1), 0);
    FreeSpellDef(spell);
}

TEST_F(Spells, BuiltInTableInvariants) {
    // Indexed by the id itself, so it needs 26 entries for ids 1 to 25, and entry 0 stays unused.
    int seen[26] = {};
    int count = 0;
    for (int slot = 0; slot < kSpellTableSize; ++slot) {
        const SpellDef* spell = gSpellTable[slot];
        if (slot >= 25) {
            EXPECT_EQ(spell, nullptr) << slot;
            continue;
        }
        ASSERT_NE(spell, nullptr) << slot;
        ++count;
        SCOPED_TRACE(spell->name);
        // The two range checks must stop the test before the id is used as an index into seen.
        ASSERT_GE(spell->id, 1);
        ASSERT_LE(spell->id, 25);
        ++seen[spell->id];
        const uint8_t* b = spell->effect->bytes;
        EXPECT_EQ(b[52], 100);
        for (int i : {0, 1, 32, 33, 34}) EXPECT_EQ(b[i], 0) << i;
        for (int i = 17; i < 32; ++i) EXPECT_EQ(b[i], 0) << "only the first triple is used: " << i;
        EXPECT_EQ(spell->powerMode, 1);
        EXPECT_GE(spell->kind, SPELL_ATTACK);
        EXPECT_LE(spell->kind, SPELL_PARTY);
        EXPECT_GE(spell->school, 1);
        EXPECT_LE(spell->school, 3);
        EXPECT_GT(std::strlen(spell->name), 0u);
        // strlen leaves out the terminator, so the longest name allowed takes 30 bytes.
        EXPECT_LE(std::strlen(spell->name), 29u);
        EXPECT_GT(std::strlen(spell->description), 0u);
        // At most 45 per product, so no 8-bit store wraps.
        for (int i = 2; i < 14; ++i) EXPECT_LE(b[i] * 9, 45) << i;
    }
    EXPECT_EQ(count, 25);
    // With 25 filled slots and ids limited to 1 to 25, one hit for each id rules out both gaps and
    // duplicates.
    for (int id = 1; id <= 25; ++id) EXPECT_EQ(seen[id], 1) << id;

    const SpellDef* cure21 = FindSpellDef(21);
    const SpellDef* cure22 = FindSpellDef(22);
    EXPECT_STREQ(cure21->name, "Cure Poison");
    // Ids 21 and 22 are separate spells built from one text pair, so a spell can't be identified
    // by its name.
    EXPECT_STREQ(cure22->name, cure21->name);
    EXPECT_STREQ(cure22->description, cure21->description);
    EXPECT_STREQ(cure21->name, GetText(LANGUAGE_ENGLISH, "curePoisonSpellTXT"));
}

TEST_F(Spells, NamesAndDescriptionsComeFromTheirTextPairs) {
    // Entry i belongs to id i + 1. The same key stands twice, for ids 21 and 22.
    const char* keys[] = {"magicMissile",  "minorHeal",   "acidAttack",  "electroBlast", "magicKnives",
                          "freezingTouch", "makeWounds",  "staminaSpell", "cureWounds",  "mindCrush",
                          "poisonDarts",   "callSkeleton", "fireball",   "terror",       "energyStrike",
                          "elarrow",       "bless",       "paralyze",    "lightningStrike", "rejuvenate",
                          "curePoisonSpell", "curePoisonSpell", "confusion", "acidBomb",  "blindingFlash"};
    const int ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    for (int i = 0; i < 25; ++i) {
        // Goes through the id, because slots 13 to 15 are not in id order and would pair the wrong
        // keys.
        const SpellDef* spell = FindSpellDef(ids[i]);
        ASSERT_NE(spell, nullptr);
        std::string key = keys[i];
        EXPECT_STREQ(spell->name, GetText(LANGUAGE_ENGLISH, (key + "TXT").c_str())) << key;
        EXPECT_STREQ(spell->description, GetText(LANGUAGE_ENGLISH, (key + "DESC").c_str())) << key;
    }
    EXPECT_STREQ(GetSpellName(8), "Stamina");
    EXPECT_STRNE(GetSpellName(21), GetText(LANGUAGE_ENGLISH, "curePoisonTXT"));  // that is the potion
}

TEST_F(Spells, SlovenianBuildHasEmptyTextsAndRebuildAfterFreeMatches) {
    FreeSpellTable();
    for (SpellDef* slot : gSpellTable) EXPECT_EQ(slot, nullptr);
    gLanguage = LANGUAGE_SLOVENIAN;
    BuildSpellTable();
    for (int slot = 0; slot < 25; ++slot) {
        EXPECT_STREQ(gSpellTable[slot]->name, "") << slot;
        EXPECT_STREQ(gSpellTable[slot]->description, "") << slot;
    }
    // Frees the Slovenian table before the next build fills the slots again; the language changes
    // in between, as the texts are fixed at build time.
    FreeSpellTable();
    gLanguage = LANGUAGE_ENGLISH;
    BuildSpellTable();
    EXPECT_STREQ(GetSpellName(kElementalArrow), "Elemental Arrow");
    EXPECT_EQ(SlotOf(FindSpellDef(kElementalArrow)), 13);
}

}  // namespace
