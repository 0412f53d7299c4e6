// Traps: the power level, the damage and afflictions a trap spell deals, the messages and the box's layout.
#include "exploration/traps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "audio/sound.h"
#include "content/game_types.h"
#include "content/spells.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "party/party.h"
#include "raylib.h"
#include "ui/message_window_fixture.h"
#include "world/locks_traps.h"
#include "world/world_state.h"

namespace {

constexpr int kScope = 50;

// Effect bytes: damage pairs from byte 2, inflict triples from byte 14, the scope at byte 50.
struct EffectBuilder {
    // The methods return the builder, so effects can be written as a chain. Pairs 0 to 5 fill
    // bytes 2 to 13 and triples 0 to 11 fill bytes 14 to 49; a higher index would write into the
    // next area.
    uint8_t bytes[kSpellEffectSize] = {};
    EffectBuilder& Pair(int pair, uint8_t low, uint8_t high) {
        bytes[2 + 2 * pair] = low;
        bytes[3 + 2 * pair] = high;
        return *this;
    }
    EffectBuilder& Inflict(int triple, uint8_t kind, uint8_t chance, uint8_t strength) {
        // Triple 1, for example, takes bytes 17, 18 and 19.
        bytes[14 + 3 * triple] = kind;
        bytes[15 + 3 * triple] = chance;
        bytes[16 + 3 * triple] = strength;
        return *this;
    }
    EffectBuilder& Scope(uint8_t scope) {
        // The tests use 1 for a single target and 2 for the whole party.
        bytes[kScope] = scope;
        return *this;
    }
};

// Sets up a full party of healthy members and empties the spell table, the traps, the trap state
// and the log, since the trap code works on these globals. A test then adds a spell, a trap that
// names it and a lock that names the trap.
class TrapSprings : public ::testing::Test {
protected:
    void SetUp() override {
        FreeSpellTable();
        ResetParty(&gParty);
        for (int i = 0; i < kPartySize; ++i) {
            members[i] = Character{};
            std::snprintf(members[i].name, sizeof members[i].name, "M%d", i);
            members[i].hitPoints = members[i].hitPointsMax = 500;
            // The party points at the fixture's own characters, so TearDown resets it before they
            // are gone.
            gParty.members[i] = &members[i];
        }
        gTraps.fill(TrapRecord{});
        gTrap = TrapState{};
        ClearAdventureLog();
        ResetTrapSoundAsked();
        // TriggerTrap either leaves this screen or returns to exploration, and the tests tell the
        // two apart by it.
        gWorld.inGameScreen = SCREEN_LOCKPICK;
        // A fixed seed makes the damage draws repeat from run to run.
        SetRandomSeed(1234);
    }
    void TearDown() override {
        FreeSpellTable();
        ResetParty(&gParty);
        gTraps.fill(TrapRecord{});
        gTrap = TrapState{};
        gWorld.inGameScreen = SCREEN_EXPLORATION;
    }
    // The table owns the spell and FreeSpellTable releases it. Empty the table before filling the
    // same slot again.
    SpellDef* AddSpell(int slot, uint8_t id, const EffectBuilder& e, int32_t castSound = 0) {
        gSpellTable[slot] = NewSpellDef(id, "Test", "", 0, 0, 0, 0, 1, e.bytes, 0, castSound, 0);
        return gSpellTable[slot];
    }
    TrapRecord* AddTrap(int32_t id, const char* name, int32_t spell) {
        // Slot 0 is reused, so there is one trap at a time and a second call replaces the first.
        // Its spell is given by id, not by table slot.
        TrapRecord& t = gTraps[0];
        t.id = id;
        std::snprintf(t.name, sizeof t.name, "%s", name);
        t.spell = spell;
        return &t;
    }
    std::string Line(int i) const { return gTrap.lines[i]; }

    Character members[kPartySize];
};

TEST_F(TrapSprings, PowerLevelFollowsTheDifficulty) {
    // The level is difficulty / 10 + 1 in whole numbers, at most 9: 79 gives 7 + 1 = 8, 80 gives
    // 9, and 255 would give 26 but is held at 9.
    const int cases[][2] = {{95, 9}, {5, 1}, {0, 1}, {10, 2}, {79, 8}, {80, 9}, {255, 9}};
    for (const auto& c : cases) EXPECT_EQ(TrapPowerLevel(static_cast<uint8_t>(c[0])), c[1]) << c[0];
}

TEST_F(TrapSprings, DamageBoundsAreScaledAndCutToEightBits) {
    // 20..40 at level 9: 180 and 360 cut to 104, drawn from 104..180 with the bounds swapped.
    const SpellDef* spell = AddSpell(0, 40, EffectBuilder{}.Pair(0, 20, 40));
    int lowest = 1000, highest = 0;
    for (int i = 0; i < 300; ++i) {
        // Refilled each time, so the member survives all 300 hits and the loss can be compared
        // with the reported damage.
        members[0].hitPoints = 500;
        TrapHit hit{};
        ASSERT_TRUE(ApplyTrapToMember(spell, &members[0], 9, &hit));
        lowest = std::min(lowest, hit.damage);
        highest = std::max(highest, hit.damage);
        EXPECT_EQ(members[0].hitPoints, 500 - hit.damage);
    }
    EXPECT_GE(lowest, 104);
    EXPECT_LE(highest, 180);
    // The range has 77 values, so 300 draws should come near both ends. This catches a draw that
    // sticks to one bound.
    EXPECT_LT(lowest, 120);
    EXPECT_GT(highest, 165);

    // Every pair counts, a pair whose scaled maximum is 0 draws nothing; resistances play no part.
    const SpellDef* mixed = AddSpell(1, 41, EffectBuilder{}.Pair(0, 1, 1).Pair(3, 2, 2).Pair(5, 5, 0));
    members[1].elementResistances[2] = 100;
    TrapHit hit{};
    // At level 2 the pairs give 1 x 2 = 2 and 2 x 2 = 4, and the third adds nothing: 6 in all,
    // with a resistance of 100 making no difference.
    ApplyTrapToMember(mixed, &members[1], 2, &hit);
    EXPECT_EQ(hit.damage, 6);
}

TEST_F(TrapSprings, AfflictionsScaleCapAndTakeTheFirstKindThatLands) {
    struct Case {
        const char* name;
        EffectBuilder effect;
        int level;
        int affliction;  // -1 none
        int slot;        // affliction slot read back (6: dead marker)
        int strength;
    };
    const Case cases[] = {
        // Kinds tried in order 0..6: the frightened triple first in the list still loses to asleep.
        {"kind order",
         EffectBuilder{}.Inflict(0, AFFLICTION_FRIGHTENED, 100, 5).Inflict(1, AFFLICTION_ASLEEP, 100, 7), 1,
         AFFLICTION_ASLEEP, AFFLICTION_ASLEEP, 37},
        // 60 x 2 = 120 strength, capped at 100; the slot stops at 100.
        {"strength capped", EffectBuilder{}.Inflict(0, AFFLICTION_POISONED, 50, 60), 2, AFFLICTION_POISONED,
         AFFLICTION_POISONED, 100},
        // 64 x 4 = 256 cuts to 0 before the cap: never lands (without the cut it would always land).
        {"chance cut to 0", EffectBuilder{}.Inflict(0, AFFLICTION_POISONED, 64, 10), 4, -1, AFFLICTION_POISONED, 30},
        // A chance of 200 is negative as a signed byte: skipped, the later triple of the kind is used.
        {"signed chance",
         EffectBuilder{}.Inflict(0, AFFLICTION_BLINDED, 200, 10).Inflict(1, AFFLICTION_BLINDED, 100, 4), 1,
         AFFLICTION_BLINDED, AFFLICTION_BLINDED, 34},
        // Kind 6 raises the dead marker and leaves the Hit Points.
        {"dead marker", EffectBuilder{}.Inflict(0, 6, 100, 1), 1, 6, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scaled chances here come out as 100 or 0, so the result must be the same in all 40
        // rounds. A chance that were merely high or low would show up sooner or later.
        for (int round = 0; round < 40; ++round) {
            Character m{};
            std::strcpy(m.name, "X");
            m.hitPoints = 50;
            // Starting at 30 shows that strength is added to what is there: 30 + 7 = 37 in the
            // first case. Where nothing lands, the 30 remains.
            for (int k = 0; k < kAfflictionCount; ++k) m.afflictions[k] = 30;
            // Not placed in the spell table, so it is freed by hand after use.
            SpellDef* spell = NewSpellDef(60, "T", "", 0, 0, 0, 0, 1, c.effect.bytes, 0, 0, 0);
            TrapHit hit{};
            const bool affected = ApplyTrapToMember(spell, &m, c.level, &hit);
            FreeSpellDef(spell);
            ASSERT_EQ(hit.affliction, c.affliction);
            ASSERT_EQ(affected, c.affliction >= 0);
            // The six afflictions have slots 0 to 5; 6 stands for the dead marker, which is a
            // field of its own.
            const int value = c.slot < kAfflictionCount ? m.afflictions[c.slot] : m.deadMarker;
            ASSERT_EQ(value, c.strength);
            ASSERT_EQ(m.hitPoints, 50);
            // Even the dead marker case reports no kill: killed is for deaths by damage.
            ASSERT_EQ(hit.killed, 0);
        }
    }
}

TEST_F(TrapSprings, AKilledMemberGetsNoAfflictionAndTheDeadAreSkipped) {
    const SpellDef* spell = AddSpell(0, 42, EffectBuilder{}.Pair(0, 12, 12).Inflict(0, AFFLICTION_POISONED, 100, 9));
    // 10 Hit Points against 12 damage: the report keeps the full 12, while the Hit Points stop at
    // 0. The poison would land with certainty, so its absence shows that death comes first.
    members[0].hitPoints = 10;
    TrapHit hit{};
    EXPECT_TRUE(ApplyTrapToMember(spell, &members[0], 1, &hit));
    EXPECT_EQ(hit.damage, 12);
    EXPECT_EQ(hit.killed, 1);
    EXPECT_EQ(hit.affliction, -1);
    EXPECT_EQ(members[0].hitPoints, 0);
    EXPECT_EQ(members[0].deadMarker, 1);
    EXPECT_EQ(members[0].afflictions[AFFLICTION_POISONED], 0);

    // The same hit is passed again on purpose: its old damage of 12 has to be cleared even when
    // the member is skipped.
    EXPECT_FALSE(ApplyTrapToMember(spell, &members[0], 1, &hit));  // already dead
    EXPECT_EQ(hit.damage, 0);
    EXPECT_FALSE(ApplyTrapToMember(nullptr, &members[1], 1, &hit));
    EXPECT_FALSE(ApplyTrapToMember(spell, nullptr, 1, &hit));
}

TEST_F(TrapSprings, MessagesTellEachOutcome) {
    // One member alive, a party-wide spell at level 1: each fate's line, after the title line.
    AddTrap(3, "Test", 43);
    LockRecord lock{};
    lock.trap = 3;
    // Difficulty 5 gives level 1, so the damage in the messages equals the numbers in the effects.
    lock.difficulty = 5;
    // The rows cover death, damage with an affliction, damage alone, an affliction alone, the kind
    // without a wording of its own, and no effect at all.
    struct Fate {
        EffectBuilder effect;
        int hitPoints;
        const char* line;
    } fates[] = {
        {EffectBuilder{}.Scope(2).Pair(0, 12, 12), 10, "M0 takes 12 damage and dies!"},
        {EffectBuilder{}.Scope(2).Pair(0, 3, 3).Inflict(0, AFFLICTION_POISONED, 100, 5), 50,
         "M0 takes 3 damage and is poisoned!"},
        {EffectBuilder{}.Scope(2).Pair(0, 3, 3), 50, "M0 takes 3 damage."},
        {EffectBuilder{}.Scope(2).Inflict(0, AFFLICTION_ASLEEP, 100, 5), 50, "M0 is put to sleep!"},
        {EffectBuilder{}.Scope(2).Inflict(0, 6, 100, 5), 50, "M0 is afflicted!"},
        {EffectBuilder{}.Scope(2), 50, "...but no one is harmed."},
    };
    // The others are dead and get no line, which leaves the title and the line for M0.
    for (int i = 1; i < kPartySize; ++i) members[i].deadMarker = 1;
    for (const Fate& f : fates) {
        SCOPED_TRACE(f.line);
        // Releases the spell of the previous round before slot 0 is filled again.
        FreeSpellTable();
        AddSpell(0, 43, f.effect);
        // A new character, since the first round leaves this one dead.
        members[0] = Character{};
        std::strcpy(members[0].name, "M0");
        members[0].hitPoints = f.hitPoints;
        gWorld.inGameScreen = SCREEN_LOCKPICK;
        TriggerTrap(&lock);
        ASSERT_EQ(gTrap.lineCount, 2);
        EXPECT_EQ(Line(0), "You triggered Test trap!");
        EXPECT_EQ(Line(1), f.line);
        EXPECT_EQ(gTrap.active, 1);
        // While the box is up the lockpicking screen stays.
        EXPECT_EQ(gWorld.inGameScreen, SCREEN_LOCKPICK);
    }
}

TEST_F(TrapSprings, EveryMemberDeadOrNoSpellGivesFewLines) {
    AddSpell(0, 44, EffectBuilder{}.Scope(2).Pair(0, 5, 5), 30);
    TrapRecord* trap = AddTrap(4, "Dart", 44);
    SoundSlot own{};
    trap->fallbackSound = &own;
    LockRecord lock{};
    lock.trap = 4;
    // With nobody alive the spell is still cast: its sound and the closing line come, but no line
    // for a member.
    for (Character& m : members) m.deadMarker = 1;
    TriggerTrap(&lock);
    ASSERT_EQ(gTrap.lineCount, 2);
    EXPECT_EQ(Line(0), "You triggered Dart trap!");
    EXPECT_EQ(Line(1), "...but no one is harmed.");
    EXPECT_EQ(GetTrapSoundAsked(), FindSoundSlot(30));  // the spell's cast sound comes first

    trap->spell = 45;  // unknown: only the first line and the trap's own sound
    // Clears the sound of the first trigger, so that the next check cannot pass on an old value.
    ResetTrapSoundAsked();
    TriggerTrap(&lock);
    ASSERT_EQ(gTrap.lineCount, 1);
    EXPECT_EQ(Line(0), "You triggered Dart trap!");
    EXPECT_EQ(GetTrapSoundAsked(), &own);

    // 256 + 44 = 300, whose low 8 bits are 44 again. The second line shows that the spell was
    // found.
    trap->spell = 0x100 + 44;  // matched on its low 8 bits
    TriggerTrap(&lock);
    EXPECT_EQ(gTrap.lineCount, 2);
}

TEST_F(TrapSprings, ASingleTargetIsMirroredInTheLeftColumn) {
    AddSpell(0, 46, EffectBuilder{}.Scope(1).Pair(0, 1, 1));
    AddTrap(5, "Bolt", 46);
    LockRecord lock{};
    lock.trap = 5;
    const struct {
        int alive;
        uint8_t mirror;
    } cases[] = {{3, 0}, {2, 1}, {0, 1}, {5, 0}};
    // Members 0 and 2 are mirrored, 3 and 5 are not: the even places form the left column.
    for (const auto& c : cases) {
        // A single living member leaves the choice of target no room for chance.
        for (int i = 0; i < kPartySize; ++i) members[i].deadMarker = i == c.alive ? 0 : 1;
        const int before = members[c.alive].hitPoints;
        TriggerTrap(&lock);
        EXPECT_EQ(gTrap.mirror, c.mirror) << c.alive;
        // The lock's difficulty is 0, which still means level 1, so the pair of 1 and 1 takes
        // exactly one Hit Point.
        EXPECT_EQ(members[c.alive].hitPoints, before - 1) << c.alive;
        EXPECT_EQ(gTrap.lineCount, 2) << c.alive;
    }
}

TEST_F(TrapSprings, WithoutATrapTheScreenReturns) {
    LockRecord lock{};
    lock.trap = 9;  // names no trap
    TriggerTrap(&lock);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(gTrap.active, 0);
    // The first call has already changed the screen, so it is put back for the null lock to be
    // tested from the same start.
    gWorld.inGameScreen = SCREEN_LOCKPICK;
    TriggerTrap(nullptr);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(gTrap.lineCount, 0);
}

TEST_F(TrapSprings, EveryMessageIsLoggedAndTheBoxKeepsTwelveCutLines) {
    // Longer than a line of the box, which keeps 119 characters and the terminator.
    const std::string longText(200, 'x');
    for (int i = 0; i < 15; ++i) AddTrapMessage("%d %s", i, longText.c_str());
    EXPECT_EQ(gTrap.lineCount, kTrapMessageLines);
    EXPECT_EQ(std::strlen(gTrap.lines[0]), 119u);
    // The first twelve messages stay, so the last line holds number 11. Later ones do not push
    // older ones out.
    EXPECT_EQ(std::string(gTrap.lines[11], 3), "11 ");
    for (int i = 0; i < 15; ++i) {
        // Counted back from the newest: message 14 is at 0, message 0 at 14. All 15 are there
        // although the box stopped at twelve.
        const AdventureLogEntry* e = GetAdventureLogLineFromNewest(14 - i);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, kTrapLogKind);
        const std::string prefix = std::to_string(i) + " ";
        // Compares the number in front and leaves open how much of the long text the log keeps.
        EXPECT_EQ(std::string(e->text).substr(0, prefix.size()), prefix);
    }
}

TEST_F(TrapSprings, AfflictionNames) {
    const char* names[] = {"poisoned", "put to sleep", "paralyzed", "frightened", "blinded", "driven insane",
                           "afflicted", "afflicted"};
    // Kinds 0 to 5 have their own words; 6, 7 and negative numbers share the general one.
    for (int k = 0; k < 8; ++k) EXPECT_STREQ(GetAfflictionName(k), names[k]) << k;
    EXPECT_STREQ(GetAfflictionName(-1), "afflicted");
}

TEST(TrapBox, LayoutFollowsTheWidestTextAndTheLineCount) {
    // The rows agree with these sums. The width is the widest text plus 48 without its fraction,
    // between 90 and 412, and the box is centred on x 320: 200 + 48 = 248 starts at 196. The
    // height is t + c + 24 and c + 4 for each line, at least 55, plus 10: with c 12 and twelve
    // lines, 43 + 192 + 10 = 245.
    const struct {
        float widest;
        int t, c, lines;
        TrapBoxRect box;
    } cases[] = {
        {42.9f, 7, 7, 0, {275, 147, 90, 65}},     // below 43: 90 wide; height below 56 is 55, plus 10
        {43.0f, 7, 7, 1, {274, 147, 91, 65}},     // 7 + 7 + 11 + 24 = 49 -> 55
        {200.0f, 7, 7, 12, {196, 89, 248, 180}},  // 7 + 7 + 132 + 24 = 170
        {380.0f, 7, 7, 2, {114, 144, 412, 70}},   // at most 412: 7 + 7 + 22 + 24 = 60
        {100.0f, 7, 20, 12, {246, 49, 148, 349}}, // taller than the view: y 49
        {100.0f, 7, 12, 12, {246, 57, 148, 245}},
    };
    for (const auto& c : cases) {
        // The top is 179 less half the height, rounded down, but not above 49: a height of 245
        // gives 179 - 122 = 57, while 349 would give 5 and is held at 49.
        const TrapBoxRect r = LayoutTrapBox(c.widest, c.t, c.c, c.lines);
        EXPECT_EQ(r.x, c.box.x) << c.widest << " " << c.lines;
        EXPECT_EQ(r.y, c.box.y) << c.widest << " " << c.lines;
        EXPECT_EQ(r.width, c.box.width) << c.widest << " " << c.lines;
        EXPECT_EQ(r.height, c.box.height) << c.widest << " " << c.lines;
    }
}

TEST(TrapBox, WidestCountsOnlyTheKeptLines) {
    const Font font = MakeGlyphFont(false);
    gTrap = TrapState{};
    // "(click to continue)": 16 letters and 2 spaces; the title is narrower.
    const float hint = static_cast<float>(FixtureWidth(17, 2));
    EXPECT_FLOAT_EQ(MeasureTrapBoxWidest(font, 7, font, 7, 1.0f), hint);
    // Twelve short lines fill the box without being wider than the hint, so the hint still
    // decides.
    for (int i = 0; i < kTrapMessageLines; ++i) AddTrapMessage("abc");
    AddTrapMessage("%s", std::string(40, 'w').c_str());  // the 13th line is not kept and not measured
    EXPECT_FLOAT_EQ(MeasureTrapBoxWidest(font, 7, font, 7, 1.0f), hint);
    // Written straight into a kept line, because a full box takes no further message. At 30
    // letters it is wider than the hint and now sets the width.
    std::snprintf(gTrap.lines[3], sizeof gTrap.lines[3], "%s", std::string(30, 'w').c_str());
    EXPECT_FLOAT_EQ(MeasureTrapBoxWidest(font, 7, font, 7, 1.0f), static_cast<float>(FixtureWidth(30, 0)));
    // The test owns the glyph font's two arrays and frees them itself.
    delete[] font.recs;
    delete[] font.glyphs;
    gTrap = TrapState{};
    ClearAdventureLog();
}

}  // namespace
