// The built-in song table: lookups, accessors and their bounds.
#include "content/songs.h"

#include <gtest/gtest.h>

#include <cstring>

#include "content/game_types.h"
#include "core/text_table.h"

namespace {

// Checks the built-in songs and the functions that read their effect bytes. The fixture builds the
// global song table before a test and frees it afterwards, so tests share that table and the
// current language but pass no records on. One test switches the language and builds the table
// again; the teardown sets English back, which the text comparisons of the other tests rely on.
class Songs : public ::testing::Test {
  protected:
    void SetUp() override { BuildSongTable(); }
    void TearDown() override {
        FreeSongTable();
        gLanguage = LANGUAGE_ENGLISH;
    }
};

TEST_F(Songs, BuiltInSongsSitInSlotsZeroToTwo) {
    struct Case { int slot; const char* key; const char* name; int kind; int scope; };
    const Case cases[] = {
        {0, "praiseRatatra", "In Praise of Ratatra", SPELL_ATTACK, 2},
        {1, "odeToKarabhura", "Ode to Karabhura", SPELL_ATTACK, 3},
        {2, "raysOfKhimbru", "Rays of Khimbru", SPELL_PARTY, 3},
    };
    for (const Case& c : cases) {
        const SongDef* song = gSongTable[c.slot];
        ASSERT_NE(song, nullptr) << c.slot;
        EXPECT_EQ(song->id, c.slot + 1);
        EXPECT_EQ(FindSongDef(c.slot + 1), song);
        EXPECT_STREQ(song->name, c.name);
        // A std::string is needed to append the suffixes: "praiseRatatra" gives the keys
        // "praiseRatatraTXT" and "praiseRatatraDESC".
        std::string key = c.key;
        EXPECT_STREQ(song->name, GetText(LANGUAGE_ENGLISH, (key + "TXT").c_str()));
        EXPECT_STREQ(song->description, GetText(LANGUAGE_ENGLISH, (key + "DESC").c_str()));
        EXPECT_EQ(song->kind, c.kind);
        EXPECT_EQ(song->skillMode, 1);
        EXPECT_EQ(GetSongTargetScope(song), c.scope);
    }
    for (int slot = 3; slot < kSongTableSize; ++slot) EXPECT_EQ(gSongTable[slot], nullptr);
    EXPECT_EQ(gSongTable[1]->requiredSkill, 4);
    // 257 has the low byte 1, so a lookup that cut the id to 8 bits would wrongly return the first
    // song.
    for (int32_t id : {0, 4, 257, -1}) EXPECT_EQ(FindSongDef(id), nullptr) << id;
}

TEST_F(Songs, Accessors) {
    const SongDef* praise = FindSongDef(1);
    const SongDef* ode = FindSongDef(2);
    const SongDef* rays = FindSongDef(3);
    EXPECT_EQ(GetSongInflictChance(ode, AFFLICTION_POISONED), 20);
    EXPECT_EQ(GetSongInflictStrength(ode, AFFLICTION_POISONED), 20);
    EXPECT_EQ(GetSongInflictChance(praise, AFFLICTION_POISONED), 0);
    EXPECT_EQ(GetSongInflictStrength(praise, AFFLICTION_POISONED), 0);
    EXPECT_EQ(GetSongInflictChance(ode, AFFLICTION_ASLEEP), 0);

    // Both start at 9 so that a function which leaves its outputs alone cannot pass for one that
    // stores 0.
    uint8_t low = 9;
    uint8_t high = 9;
    // The return value is the upper bound, the same number that goes into high.
    EXPECT_EQ(GetSongDamageRange(praise, &low, &high), 2);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 2);
    for (int element = 0; element < kElementCount; ++element) {
        low = high = 9;
        EXPECT_EQ(GetSongElementDamageRange(praise, &low, &high, element), 0);
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 0);
    }
    EXPECT_EQ(GetSongPartyModifier(rays, 0), 0);
    EXPECT_EQ(GetSongStaminaRestore(rays), 5);
    EXPECT_EQ(GetSongHpRestore(rays), 0);
    EXPECT_EQ(GetSongManaRestore(rays), 0);
    EXPECT_EQ(GetSongCureAmount(rays), 0);
}

TEST_F(Songs, IndexesOutsideTheirFieldGiveZero) {
    uint8_t bytes[kSongEffectSize];
    // Each byte holds its own offset, so an expected value names the byte that was read: element 4
    // has its pair at 12 and 13, modifier 3 is byte 38.
    for (int i = 0; i < kSongEffectSize; ++i) bytes[i] = static_cast<uint8_t>(i);
    SongDef* song = NewSongDef(9, "x", "y", SPELL_PARTY, 1, 1, bytes);
    EXPECT_EQ(GetSongElementMinDamage(song, 4), 12);
    EXPECT_EQ(GetSongElementMaxDamage(song, 4), 13);
    EXPECT_EQ(GetSongPartyModifier(song, 3), 38);
    EXPECT_EQ(GetSongCuredAffliction(song), 43);
    EXPECT_EQ(GetSongCureAmount(song), 44);
    // Element -1 or 5 would still land inside the effect bytes, next to the element pairs, and
    // give a plausible number instead of 0.
    for (int element : {-1, 5, 21, 100}) {
        uint8_t low = 9;
        uint8_t high = 9;
        EXPECT_EQ(GetSongElementMinDamage(song, element), 0) << element;
        EXPECT_EQ(GetSongElementMaxDamage(song, element), 0) << element;
        EXPECT_EQ(GetSongElementDamageRange(song, &low, &high, element), 0) << element;
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 0);
    }
    for (int index : {-1, 4, 10}) EXPECT_EQ(GetSongPartyModifier(song, index), 0) << index;
    // This song was never put into the table, so the teardown would not free it.
    FreeSongDef(song);
}

TEST_F(Songs, SlovenianBuildHasEmptyTexts) {
    FreeSongTable();
    for (SongDef* slot : gSongTable) EXPECT_EQ(slot, nullptr);
    // The language has to change before the build, because the build picks the texts.
    gLanguage = LANGUAGE_SLOVENIAN;
    BuildSongTable();
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_STREQ(gSongTable[slot]->name, "");
        EXPECT_STREQ(gSongTable[slot]->description, "");
    }
}

}  // namespace
