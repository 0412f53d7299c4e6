// Rules of the game's character sheet: identification, level-up gains, skill plus and minus, openness,
// the learn hold and the member steps.
#include "party/character_sheet_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "party/creation_rules.h"
#include "party/party_fixtures.h"
#include "party/race_class_rules.h"
#include "party/skill_rows.h"

namespace {

// Zero is a valid attribute number, so the zeroed pick queue has to be filled with kFreePick.
// Otherwise the member would start with a queue full of picks for attribute 0.
Character NewMember(uint8_t cls, uint8_t level) {
    Character c{};
    c.characterClass = cls;
    c.level = level;
    std::fill(std::begin(c.pendingPicks), std::end(c.pendingPicks), kFreePick);
    for (uint8_t& a : c.attributes) a = 10;
    return c;
}

// Returns a new definition that the caller owns; the tests wrap it in an ItemDefPtr at once.
ItemDef* NewIdentifiedAt(int32_t id, uint8_t level) {
    WeaponData data{};
    data.hands = 1;
    data.identifyLevel = level;
    return NewWeaponDef(BasicsOf(id), data);
}

// The party points into this struct's own array, so a copy would still point at the members of the
// original. Tests build a new one in place.
struct PartyFixture {
    Character members[kPartySize];
    Party party{};
    PartyFixture() {
        for (int i = 0; i < kPartySize; ++i) {
            members[i] = NewMember(CLASS_FIGHTER, 1);
            party.members[i] = &members[i];
        }
    }
};

TEST(SheetIdentification, MarksBackpackAndPotItemsUpToTheBestLivingArtifactsSkill) {
    // Two items of each level go into every case, so a skill of 3 marks 2 items and a skill of 5
    // marks all 4.
    ItemDefPtr easy(NewIdentifiedAt(1, 3)), hard(NewIdentifiedAt(2, 5));
    struct Case {
        const char* name;
        uint8_t aliveSkill, deadSkill;
        bool allDead;
        int marked;
    };
    const Case cases[] = {
        {"alive at 3 marks the level-3 items", 3, 0, false, 2},
        {"a dead member's 9 does not count", 0, 9, false, 0},
        {"alive at 5 marks all", 5, 0, false, 4},
        {"everyone dead marks nothing", 9, 9, true, 0},
    };
    for (const Case& c : cases) {
        // Identification changes the slots, so every case starts from a new party.
        PartyFixture f;
        f.members[1].knowledgeSkills[SKILL_ARTIFACTS] = c.aliveSkill;
        f.members[2].knowledgeSkills[SKILL_ARTIFACTS] = c.deadSkill;
        // Member 2 is dead in every case. In the second case that member has the one skill above
        // zero, which must not help the others.
        f.members[2].deadMarker = 1;
        if (c.allDead) {
            for (Character& m : f.members) m.deadMarker = 1;
        }
        // Uses cells at different ends of the backpack and the pot, so a search that stops early
        // would show up in the count.
        f.party.backpack[0] = ItemSlot{easy.get(), 1, 0, 0};
        f.party.backpack[39] = ItemSlot{hard.get(), 1, 0, 0};
        f.party.craftingPot[3] = ItemSlot{easy.get(), 1, 0, 0};
        f.party.craftingPot[0] = ItemSlot{hard.get(), 1, 0, 0};
        // The worn item is easy enough for a skill of 3, yet it must stay unidentified and out of
        // the count.
        f.members[1].equipment[EQUIP_WEAPON] = ItemSlot{easy.get(), 1, 0, 0};
        EXPECT_EQ(IdentifySheetItems(&f.party), c.marked) << c.name;
        EXPECT_EQ(f.members[1].equipment[EQUIP_WEAPON].identified, 0) << c.name << ": worn items never";
        // A total of 2 or more means that the level-3 items were marked, and a total of 4 that the
        // level-5 ones were too.
        EXPECT_EQ(f.party.backpack[0].identified, c.marked >= 2 ? 1 : 0) << c.name;
        EXPECT_EQ(f.party.craftingPot[3].identified, c.marked >= 2 ? 1 : 0) << c.name;
        EXPECT_EQ(f.party.craftingPot[0].identified, c.marked == 4 ? 1 : 0) << c.name;
    }
}

TEST(SheetIdentification, ItemsOfLevelZeroNeedAnArtifactsSkillAboveZero) {
    ItemDefPtr plain(NewIdentifiedAt(1, 0));
    PartyFixture f;
    f.party.backpack[5] = ItemSlot{plain.get(), 1, 0, 0};
    // A skill of 0 does reach level 0, so comparing the two is not enough: without any skill above
    // zero nothing is identified.
    EXPECT_EQ(IdentifySheetItems(&f.party), 0);
    f.members[0].knowledgeSkills[SKILL_ARTIFACTS] = 1;
    EXPECT_EQ(IdentifySheetItems(&f.party), 1);
    EXPECT_EQ(f.party.backpack[5].identified, 1);
}

// Runs the gain steps as the sheet does, one frame at a time.
void RunFrames(Character* c, LevelUpGain* gain, int frames) {
    for (int i = 0; i < frames; ++i) {
        // Starting comes first and does nothing while a gain is still running, so calling it every
        // frame is harmless. A gain that ends in one frame makes way for the next one in the
        // following frame.
        StartNextLevelUpGain(c, gain);
        AdvanceLevelUpGain(c, gain);
    }
}

TEST(LevelUpGains, PicksOneAtATimeThenHitPointsStaminaManaEachSixtyFrames) {
    Character c = NewMember(CLASS_MAGE, 2);
    c.pendingPicks[0] = ATTR_SPEED;
    c.pendingPicks[1] = ATTR_STRENGTH;
    c.hitPoints = 5, c.hitPointsMax = 10, c.stamina = 7, c.staminaMax = 7, c.mana = 0, c.manaMax = 3;
    c.pendingGains[0] = 4, c.pendingGains[1] = 0, c.pendingGains[2] = 2;
    // One record serves every kind of gain. For a pick the kind is the attribute's own number, and
    // the point gains have values of their own.
    LevelUpGain gain{kGainNone, 0, 0};
    StartNextLevelUpGain(&c, &gain);
    EXPECT_EQ(gain.kind, ATTR_SPEED);
    EXPECT_EQ(gain.frame, 1);
    EXPECT_EQ(c.pendingPicks[0], ATTR_STRENGTH) << "the queue shifts";
    EXPECT_EQ(c.pendingPicks[kPendingPickCount - 1], kFreePick);
    AdvanceLevelUpGain(&c, &gain);
    // Starting took the pick off the queue, but the attribute rises just with the first advance.
    EXPECT_EQ(c.attributes[ATTR_SPEED], 11) << "raised on frame 1";
    // The first advance moved the gain to frame 2, so 58 more bring it to 60. It must still be
    // there then, as the sheet has that frame to draw.
    RunFrames(&c, &gain, 58);
    EXPECT_EQ(gain.frame, 60);
    EXPECT_EQ(gain.kind, ATTR_SPEED) << "frame 60 still to draw";
    EXPECT_EQ(c.attributes[ATTR_SPEED], 11) << "raised once";
    RunFrames(&c, &gain, 1);
    EXPECT_EQ(gain.kind, kGainNone);
    // A full gain for Strength: started in the first of these frames and finished in the last.
    RunFrames(&c, &gain, 60);
    EXPECT_EQ(c.attributes[ATTR_STRENGTH], 11);
    StartNextLevelUpGain(&c, &gain);
    EXPECT_EQ(gain.kind, kGainHitPoints);
    EXPECT_EQ(gain.amount, 4);
    // Point gains are added at the start, unlike picks: 5 + 4 = 9 now and 10 + 4 = 14 at most. The
    // waiting amount is cleared in the same step, so it cannot be added twice.
    EXPECT_EQ(c.hitPoints, 9);
    EXPECT_EQ(c.hitPointsMax, 14);
    EXPECT_EQ(c.pendingGains[0], 0);
    RunFrames(&c, &gain, 60);
    StartNextLevelUpGain(&c, &gain);
    EXPECT_EQ(gain.kind, kGainMana) << "a Stamina gain of 0 is passed over";
    // Mana rises from 3 to 5. The zero for Stamina takes up no frames of its own.
    EXPECT_EQ(c.manaMax, 5);
    EXPECT_EQ(c.staminaMax, 7);
}

TEST(LevelUpGains, CappedAndForeignPicksEmptyTheQueueInOneFrame) {
    Character c = NewMember(CLASS_FIGHTER, 2);
    // 20 is the highest an attribute goes by picks, so none of the queued ones can be used.
    for (uint8_t& a : c.attributes) a = 20;
    // Runs through all eight attributes again and again. The two values written below lie outside
    // them and stand for picks that name no attribute.
    for (int i = 0; i < kPendingPickCount; ++i) c.pendingPicks[i] = static_cast<uint8_t>(i % 8);
    c.pendingPicks[10] = 8;
    c.pendingPicks[11] = 254;
    c.pendingGains[0] = -3;
    c.pendingGains[1] = 5;
    c.staminaMax = 10;
    LevelUpGain gain{kGainNone, 0, 0};
    // A single call must get past everything unusable. If it stopped at each entry, the sheet
    // would stand still for a frame per dead pick.
    StartNextLevelUpGain(&c, &gain);
    EXPECT_EQ(gain.kind, kGainStamina) << "picks at 20, values 8 and 254 and a gain of -3 are passed over";
    EXPECT_EQ(c.pendingPicks[0], kFreePick);
    EXPECT_EQ(c.staminaMax, 15);
    // The negative gain is dropped and not subtracted, so the zero maximum cannot fall below zero.
    EXPECT_EQ(c.hitPointsMax, 0);
    for (uint8_t a : c.attributes) EXPECT_EQ(a, 20);
}

// Up to frame 30 the value is 4 * frame, so 30 gives 120. After that it is 4 * (60 - frame), so 31
// gives 116 and 60 gives 0.
TEST(LevelUpGains, AlphaRisesThenFalls) {
    EXPECT_EQ(LevelUpGainAlpha(1), 4);
    EXPECT_EQ(LevelUpGainAlpha(30), 120);
    EXPECT_EQ(LevelUpGainAlpha(31), 116);
    EXPECT_EQ(LevelUpGainAlpha(60), 0);
}

TEST(SheetSkillOpenness, LevelOpensByEntryValueGatedRowsNeedEntryOne) {
    // The checks below rest on this table value: an entry of 4 opens the row from level 4. If the
    // table changes, this fails first and says why.
    ASSERT_EQ(GetSkillAvailability(CLASS_KNIGHT, SKILL_AREA_PHYSICAL, SKILL_MAGIC_CASTING), 4);
    Character knight = NewMember(CLASS_KNIGHT, 3);
    EXPECT_FALSE(IsPhysicalSkillOpen(&knight, SKILL_MAGIC_CASTING));
    knight.level = 4;
    EXPECT_TRUE(IsPhysicalSkillOpen(&knight, SKILL_MAGIC_CASTING));
    // The sheet and the creation screen judge the same row differently, so one function cannot
    // stand in for the other.
    EXPECT_FALSE(IsCreationSkillRowOpen(&knight, SKILL_AREA_PHYSICAL, SKILL_MAGIC_CASTING)) << "the creation rule";

    // Level 30 shows that no level opens a gated row. Such a row needs a table entry of 1 and a
    // skill value above 0.
    Character mage = NewMember(CLASS_MAGE, 30);
    ASSERT_EQ(GetSkillAvailability(CLASS_MAGE, SKILL_AREA_KNOWLEDGE, SKILL_SHOZUMU), 1);
    EXPECT_FALSE(IsKnowledgeSkillOpen(&mage, SKILL_SHOZUMU)) << "at 0";
    mage.knowledgeSkills[SKILL_SHOZUMU] = 1;
    EXPECT_TRUE(IsKnowledgeSkillOpen(&mage, SKILL_SHOZUMU));
    // Goes through every class, area and row against the table, so a changed entry is followed
    // without editing this test.
    for (int cls = 0; cls < kClassCount; ++cls) {
        Character c = NewMember(static_cast<uint8_t>(cls), 1);
        for (int area = 0; area < kSkillAreaCount; ++area) {
            for (int row = 0; row < GetSkillRowCount(area); ++row) {
                const uint8_t entry = GetSkillAvailability(cls, area, row);
                const bool gated = area == SKILL_AREA_ANCIENT ||
                                   (area == SKILL_AREA_KNOWLEDGE && (row == SKILL_SHOZUMU || row == SKILL_NAH_ZAR));
                if (gated) {
                    // The lookup may return null, so the pointer is checked before it is written
                    // to.
                    if (uint8_t* v = FindSkillValue(&c, area, row)) *v = 1;
                    EXPECT_EQ(IsSheetSkillRowOpen(&c, area, row), entry == 1) << cls << " " << area << " " << row;
                    // The value goes back to 0 to show that the row closes again. It also keeps
                    // this row from affecting the others, which share the character.
                    if (uint8_t* v = FindSkillValue(&c, area, row)) *v = 0;
                    EXPECT_FALSE(IsSheetSkillRowOpen(&c, area, row));
                } else {
                    // An entry of 0 also sets the level to 0, and the row must stay closed: zero
                    // means not for this class, not open from the start.
                    c.level = entry;
                    EXPECT_EQ(IsSheetSkillRowOpen(&c, area, row), entry != 0) << cls << " " << area << " " << row;
                    if (entry > 1) {
                        // One level short must be closed: entry 4 is tried at level 3. An entry of
                        // 1 is left out, as there is no level below it to try.
                        c.level = static_cast<uint8_t>(entry - 1);
                        EXPECT_FALSE(IsSheetSkillRowOpen(&c, area, row));
                    }
                }
            }
        }
    }
    // An area or row outside the table and a missing character give false instead of reading out
    // of bounds.
    EXPECT_FALSE(IsSheetSkillRowOpen(&mage, 4, 0));
    EXPECT_FALSE(IsSheetSkillRowOpen(&mage, SKILL_AREA_FIGHTING, 10));
    EXPECT_FALSE(IsSheetSkillRowOpen(nullptr, SKILL_AREA_FIGHTING, 0));
}

TEST(SheetSkillPoints, PlusAndMinusStopWhereTheyMust) {
    struct Case {
        const char* name;
        int area, row;
        uint8_t value;
        bool byMouse, plus;
        bool changes;
    };
    Character base = NewMember(CLASS_FIGHTER, 10);
    // Both rows must be open to the class, or the cases that expect no change would pass for the
    // wrong reason.
    ASSERT_NE(GetSkillAvailability(CLASS_FIGHTER, SKILL_AREA_FIGHTING, SKILL_SWORD), 0);
    ASSERT_NE(GetSkillAvailability(CLASS_FIGHTER, SKILL_AREA_PHYSICAL, SKILL_SWIMMING), 0);
    // The limit of 99 holds for one combination alone: the mouse in the Fighting area. Elsewhere
    // the value may go on to 255, where one more would wrap the byte to 0.
    const Case cases[] = {
        {"mouse plus stops a Fighting skill at 99", SKILL_AREA_FIGHTING, SKILL_SWORD, 99, true, true, false},
        {"key plus passes 99", SKILL_AREA_FIGHTING, SKILL_SWORD, 99, false, true, true},
        {"mouse plus of another area passes 99", SKILL_AREA_PHYSICAL, SKILL_SWIMMING, 99, true, true, true},
        {"no plus wraps at 255", SKILL_AREA_PHYSICAL, SKILL_SWIMMING, 255, false, true, false},
        {"mouse minus stops at 0", SKILL_AREA_FIGHTING, SKILL_SWORD, 0, true, false, false},
        {"key minus stops at 0", SKILL_AREA_PHYSICAL, SKILL_SWIMMING, 0, false, false, false},
        {"minus gives a point back", SKILL_AREA_PHYSICAL, SKILL_SWIMMING, 5, true, false, true},
    };
    for (const Case& c : cases) {
        Character m = base;
        m.skillPoints[c.area] = 2;
        *FindSkillValue(&m, c.area, c.row) = c.value;
        // One point counts as added on this visit, so minus is allowed and what stops it in these
        // cases is the value.
        uint8_t added = 1;
        const bool changed = c.plus ? RaiseSheetSkill(&m, c.area, c.row, &added, c.byMouse)
                                    : LowerSheetSkill(&m, c.area, c.row, &added, c.byMouse);
        EXPECT_EQ(changed, c.changes) << c.name;
        // A point moves between the skill and the pool and the sum stays the same. Minus on 5 with
        // 2 points and 1 added gives 4, 3 and 0.
        const int step = !c.changes ? 0 : (c.plus ? 1 : -1);
        EXPECT_EQ(*FindSkillValue(&m, c.area, c.row), c.value + step) << c.name;
        EXPECT_EQ(m.skillPoints[c.area], 2 - step) << c.name;
        EXPECT_EQ(added, 1 + step) << c.name;
    }
}

TEST(SheetSkillPoints, ClosedRowsAndEmptyAreasDoNothingHigherMagicMovesMana) {
    // Level 3 is one short of this row's entry of 4. The refused plus must not cost a point
    // either.
    Character knight = NewMember(CLASS_KNIGHT, 3);
    knight.skillPoints[SKILL_AREA_PHYSICAL] = 3;
    uint8_t added = 0;
    EXPECT_FALSE(RaiseSheetSkill(&knight, SKILL_AREA_PHYSICAL, SKILL_MAGIC_CASTING, &added, false));
    EXPECT_EQ(knight.skillPoints[SKILL_AREA_PHYSICAL], 3);

    Character mage = NewMember(CLASS_MAGE, 10);
    ASSERT_EQ(GetSkillAvailability(CLASS_MAGE, SKILL_AREA_ANCIENT, SKILL_HIGHER_MAGIC), 1);
    // Higher Magic gives 1 Mana for every full five: 9 / 5 is 1 and 10 / 5 is 2, so this one step
    // shows in the Mana.
    mage.ancientSkills[SKILL_HIGHER_MAGIC] = 9;
    mage.mana = mage.manaMax = 20;
    EXPECT_FALSE(RaiseSheetSkill(&mage, SKILL_AREA_ANCIENT, SKILL_HIGHER_MAGIC, &added, true)) << "no points";
    mage.skillPoints[SKILL_AREA_ANCIENT] = 1;
    EXPECT_TRUE(RaiseSheetSkill(&mage, SKILL_AREA_ANCIENT, SKILL_HIGHER_MAGIC, &added, true));
    EXPECT_EQ(mage.manaMax, 21) << "9 -> 10 is one more fifth";
    EXPECT_EQ(mage.mana, 21);
    // Lowering undoes the step completely, including the Mana it brought.
    EXPECT_TRUE(LowerSheetSkill(&mage, SKILL_AREA_ANCIENT, SKILL_HIGHER_MAGIC, &added, false));
    EXPECT_EQ(mage.manaMax, 20);
    EXPECT_EQ(added, 0);
    // Points from earlier visits cannot be taken back. With the added count at 0 minus is refused,
    // although the skill still stands at 9.
    EXPECT_FALSE(LowerSheetSkill(&mage, SKILL_AREA_ANCIENT, SKILL_HIGHER_MAGIC, &added, false)) << "nothing added";
}

TEST(SheetLearnHold, FortiethFrameLearnsTheChosenSpellAndSpendsAPoint) {
    Character mage = NewMember(CLASS_MAGE, 5);
    mage.spellPoints = 1;
    uint8_t hold = 0;
    // 39 frames must learn nothing. The 40th, run by itself below, does the learning and resets
    // the counter.
    for (int f = 1; f < 40; ++f) EXPECT_FALSE(StepSheetLearnHold(&mage, &hold, true, 7, -1)) << f;
    EXPECT_EQ(hold, 39);
    EXPECT_TRUE(StepSheetLearnHold(&mage, &hold, true, 7, -1));
    EXPECT_TRUE(KnowsSpell(&mage, 7));
    EXPECT_EQ(mage.spellPoints, 0);
    EXPECT_EQ(hold, 0);
    // Known now: the right page's choice is the one left; without points the hold does not start.
    EXPECT_EQ(SheetSpellToLearn(&mage, 7, 9), 9);
    EXPECT_FALSE(StepSheetLearnHold(&mage, &hold, true, 7, 9));
    EXPECT_EQ(hold, 0);
    mage.spellPoints = 1;
    // One frame held and one released: letting go loses all progress, so short presses do not add
    // up.
    StepSheetLearnHold(&mage, &hold, true, 7, 9);
    StepSheetLearnHold(&mage, &hold, false, 7, 9);
    EXPECT_EQ(hold, 0) << "released";
    // Brings the counter above 0 first, so that the check below proves a reset and not just a hold
    // that did not start.
    StepSheetLearnHold(&mage, &hold, true, 7, 9);
    StepSheetLearnHold(&mage, &hold, true, 0, -1);
    EXPECT_EQ(hold, 0) << "nothing to learn";
}

TEST(SheetMembers, StepsWrapOverSixPlacesAndANonMemberEntersAtTheEnds) {
    // Each row is index, step and result. An index outside the six places, such as -1 or 9, enters
    // at the far end when stepping back and at the first place when stepping forward.
    const int cases[][3] = {{0, -1, 5}, {5, +1, 0}, {2, +1, 3}, {2, -1, 1}, {-1, -1, 5}, {-1, +1, 0}, {9, +1, 0}};
    for (const auto& c : cases) EXPECT_EQ(StepSheetMemberIndex(c[0], c[1]), c[2]) << c[0] << " " << c[1];
    PartyFixture f;
    // Members are found by address and not by content. The -1 for a stranger is a valid start for
    // the step function above.
    Character stranger{};
    EXPECT_EQ(FindSheetMemberIndex(&f.party, &f.members[4]), 4);
    EXPECT_EQ(FindSheetMemberIndex(&f.party, &stranger), -1);
}

}  // namespace
