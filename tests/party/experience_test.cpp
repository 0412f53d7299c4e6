// Experience thresholds, the level-up draw order and gains, and Fighting skill practice.
#include "party/experience.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "party/party_fixtures.h"
#include "support/random_script.h"

namespace {

// Attributes 10 (no Vitality or Study Devotion rolls), nothing queued, no Ancient skill.
Character Hero(int characterClass, uint8_t level = 1) {
    // Value-initialisation zeroes the record first, so experience, pending gains, skill points and
    // skills start at 0 and the tests can compare exact totals.
    Character c{};
    c.characterClass = static_cast<uint8_t>(characterClass);
    c.level = level;
    std::memset(c.attributes, 10, sizeof c.attributes);
    // memset writes one byte value into all entries. An entry holding anything else counts as
    // taken, and a queue with no free entry cuts the level-up short, as
    // FullPickQueueChangesOnlyLevelAndGains shows.
    std::memset(c.pendingPicks, kFreePick, sizeof c.pendingPicks);
    return c;
}

// Past level 14 the threshold grows by a fixed step per class: the Fighter goes from 1476000 at
// level 14 to 1476000 + 400000 = 1876000 at level 15. The Ninja at 255 is 241 steps of 600000
// above 2214000, which gives 146814000.
TEST(Experience, Thresholds) {
    struct Case {
        int cls, level;
        uint64_t threshold;
    };
    const Case cases[] = {
        {CLASS_FIGHTER, 1, 450},           {CLASS_FIGHTER, 14, 1476000},     {CLASS_FIGHTER, 15, 1876000},
        {CLASS_ARCHER, 15, 1876000},       {CLASS_KNIGHT, 2, 2100},          {CLASS_SAMURAI, 14, 2214000},
        {CLASS_NINJA, 255, 146814000},     {CLASS_THIEF, 14, 1294000},       {CLASS_THIEF, 15, 1642000},
        {CLASS_BARD, 11, 690000},          {CLASS_ALCHEMIST, 1, 600},        {CLASS_PRIEST, 13, 1269000},
        {CLASS_JESTER, 16, 1845000 + 2 * 500000ull}, {CLASS_PIKEMAN, 3, 3300},
        {CLASS_FIGHTER, 0, 400000},        // a level of 0 reads the step
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetLevelThreshold(c.cls, c.level), c.threshold) << c.cls << " level " << c.level;
    }
}

// The missing amount is the threshold minus the experience, so it turns negative once the level is
// earned: 450 - 1000 = -550. Reaching the threshold exactly is enough, and the missing amount is
// then 0. With UINT32_MAX the difference lies below the int32_t range and has to stop at
// INT32_MIN.
TEST(Experience, ExperienceStillMissing) {
    struct Case {
        int cls;
        uint8_t level;
        uint32_t experience;
        bool ready;
        int32_t missing;
    };
    const Case cases[] = {
        {CLASS_FIGHTER, 1, 450, true, 0},
        {CLASS_FIGHTER, 1, 449, false, 1},
        {CLASS_FIGHTER, 1, 1000, true, -550},
        {CLASS_FIGHTER, 15, 1875999, false, 1},
        {CLASS_FIGHTER, 1, UINT32_MAX, true, INT32_MIN},  // clamped, never wrapped positive
        {CLASS_NINJA, 255, 0, false, 146814000},
        {CLASS_FIGHTER, 0, 399999, false, 1},
    };
    for (const Case& c : cases) {
        Character ch = Hero(c.cls, c.level);
        ch.experience = c.experience;
        EXPECT_EQ(HasExperienceForNextLevel(&ch), c.ready) << c.experience;
        EXPECT_EQ(GetExperienceToNextLevel(&ch), c.missing) << c.experience;
    }
}

// The result is the first level whose threshold is still above the experience: a Fighter has level
// 1 at 449 and level 2 at 450. Level 255 is the ceiling, so a Ninja who has also met the threshold
// of level 255 (146814000) stays there. The values around 14 and 15 for the Thief cover the change
// from single thresholds to the fixed step.
TEST(Experience, LevelForExperienceStopsAt255) {
    struct Case {
        int cls;
        uint32_t experience;
        uint8_t level;
    };
    const Case cases[] = {
        {CLASS_FIGHTER, 0, 1},           {CLASS_FIGHTER, 449, 1},        {CLASS_FIGHTER, 450, 2},
        {CLASS_THIEF, 1293999, 14},      {CLASS_THIEF, 1294000, 15},     {CLASS_THIEF, 1642000, 16},
        {CLASS_NINJA, 146213999, 254},   {CLASS_NINJA, 146214000, 255},  {CLASS_NINJA, 146814000, 255},
        {CLASS_NINJA, UINT32_MAX, 255},  {CLASS_THIEF, UINT32_MAX, 255},
    };
    for (const Case& c : cases) {
        Character ch = Hero(c.cls);
        ch.experience = c.experience;
        EXPECT_EQ(GetLevelForExperience(&ch), c.level) << c.cls << " " << c.experience;
    }
}

// The scripted draws are consumed strictly in sequence, so an added, dropped or moved roll in
// LevelUpCharacter shifts every later value. Comparing the recorded limits as well as the results
// shows which roll moved.
TEST(LevelUp, DrawsInOrder) {
    // Vitality 16 and Study Devotion 15: every optional roll happens; an Ancient skill adds its points.
    Character c = Hero(CLASS_FIGHTER);
    c.attributes[ATTR_VITALITY] = 16;
    c.attributes[ATTR_STUDY_DEVOTION] = 15;
    // Strength 11 is below 14, so the primary attribute takes the first of the two picks and just
    // one weighted draw follows.
    c.attributes[ATTR_STRENGTH] = 11;
    c.ancientSkills[SKILL_WAY_OF_MIND] = 1;
    // The pick count draw of 1 means two picks. The weighted draw of 50 falls in the range from 46
    // up to but not including 76, which is Vitality.
    ScopedRandomScript script({3, 2, 19, 0, 0, 19, 1, 50, 2, 1, 1, 19, 0, 19, 2, 19});
    LevelUpCharacter(&c);
    const std::vector<int32_t> expected = {
        4, 4,            // Hit Points 5 + R(9 - 5), Stamina R(4) + 6
        20, 20, 20, 20,  // Vitality: g, s against 22 - Vit, then g, s against 30 - Vit
        2,               // pick count (no Mana for a Fighter)
        100,             // one weighted pick after the primary Strength pick
        3, 3, 2,         // skill points
        20, 20, 20,      // Study Devotion rolls for Fighting, Physical and Knowledge
        3, 20,           // Ancient points and their roll (no spell points for a Fighter)
    };
    EXPECT_EQ(script.Requests(), expected);
    EXPECT_EQ(c.level, 2);
    EXPECT_EQ(c.pendingGains[0], 5 + 3 + 1);  // g wins against 6, loses against 14
    EXPECT_EQ(c.pendingGains[1], 6 + 2 + 1);  // s loses against 6, wins against 14
    EXPECT_EQ(c.pendingGains[2], 0);
    EXPECT_EQ(QueuedPicks(c), (std::vector<uint8_t>{ATTR_STRENGTH, ATTR_VITALITY}));
    // Each area adds a base, its draw and one point for a won Study Devotion roll. The rolls 19, 0
    // and 19 win, lose and win, so Physical is the area without the extra point.
    EXPECT_EQ(c.skillPoints[SKILL_AREA_FIGHTING], 3 + 2 + 1);
    EXPECT_EQ(c.skillPoints[SKILL_AREA_PHYSICAL], 3 + 1 + 0);
    EXPECT_EQ(c.skillPoints[SKILL_AREA_KNOWLEDGE], 2 + 1 + 1);
    EXPECT_EQ(c.skillPoints[SKILL_AREA_ANCIENT], 1 + 2 + 1);
    EXPECT_EQ(c.spellPoints, 0);
}

// A Mage adds a Mana draw between the Stamina and pick count draws, and two spell point rolls at
// the end. Vitality 10 and the lack of an Ancient skill leave out their draws, so the requests
// have no Vitality pairs and no Ancient entries.
TEST(LevelUp, MageManaAndSpellPoints) {
    Character c = Hero(CLASS_MAGE);
    c.attributes[ATTR_INTELLIGENCE] = 19;
    c.attributes[ATTR_STUDY_DEVOTION] = 15;
    // The last two draws, 7 and 15, equal 22 - 15 and 30 - 15 for Study Devotion 15, and both win.
    // With the base point that makes three spell points.
    ScopedRandomScript script({1, 0, /* mana */ 0, /* picks */ 0, /* weighted */ 0, 0, 0, 0, 7, 7, 7,
                               /* spell rolls */ 7, 15});
    LevelUpCharacter(&c);
    const std::vector<int32_t> expected = {3, 4, 3, 2, 100, 2, 3, 3, 20, 20, 20, 20, 20};
    EXPECT_EQ(script.Requests(), expected);
    EXPECT_EQ(c.pendingGains[0], 3);
    EXPECT_EQ(c.pendingGains[2], 6);  // 6..8 at Intelligence 19
    EXPECT_EQ(QueuedPicks(c), (std::vector<uint8_t>{ATTR_STRENGTH}));  // Intelligence 19: no primary pick
    EXPECT_EQ(c.skillPoints[SKILL_AREA_FIGHTING], 3);
    EXPECT_EQ(c.skillPoints[SKILL_AREA_KNOWLEDGE], 4);
    EXPECT_EQ(c.skillPoints[SKILL_AREA_ANCIENT], 0);
    EXPECT_EQ(c.spellPoints, 1 + 1 + 1);
}

// The lowest gain depends on Intelligence: 3 at 10, 4 at 11 and 14, 5 at 15, and 7 at both 20 and
// 255. The draw adds 0 to 2, so a Mage with 14 and a draw of 2 gets 4 + 2 = 6. A Knight gains Mana
// when leaving level 3 but not level 2, and a Ninja does when leaving level 5, while a Bard gets
// none even with Intelligence 20.
TEST(LevelUp, ManaGainByIntelligenceAndProfession) {
    struct Case {
        int cls;
        uint8_t level;  // before the level-up
        uint8_t intelligence;
        int manaDraw;   // -1: no Mana draw
        int8_t mana;
    };
    const Case cases[] = {
        {CLASS_PRIEST, 1, 10, 0, 3},    {CLASS_PRIEST, 1, 10, 2, 5},   {CLASS_ALCHEMIST, 1, 11, 0, 4},
        {CLASS_MAGE, 1, 14, 2, 6},      {CLASS_MAGE, 1, 15, 0, 5},     {CLASS_MAGE, 1, 20, 0, 7},
        {CLASS_MAGE, 1, 255, 2, 9},     {CLASS_KNIGHT, 3, 10, 0, 3},   {CLASS_KNIGHT, 2, 10, -1, 0},
        {CLASS_NINJA, 5, 10, 1, 4},     {CLASS_SAMURAI, 4, 10, -1, 0}, {CLASS_BARD, 9, 20, -1, 0},
    };
    for (const Case& c : cases) {
        Character ch = Hero(c.cls, c.level);
        ch.attributes[ATTR_INTELLIGENCE] = c.intelligence;
        // The two zeros serve Hit Points and Stamina. Without a Mana draw the third value goes to
        // the pick count, so the script has the same shape in both situations.
        ScopedRandomScript script({0, 0, c.manaDraw < 0 ? 0 : c.manaDraw});
        LevelUpCharacter(&ch);
        SCOPED_TRACE(testing::Message() << c.cls << " level " << int(c.level) << " int " << int(c.intelligence));
        EXPECT_EQ(ch.pendingGains[2], c.mana);
        EXPECT_EQ(script.Requests()[2], c.manaDraw < 0 ? 2 : 3);  // the Mana draw, else the pick count
        const int spellPointsBefore = 0;
        // Spell points come with Mana: a level-up that draws for Mana must leave some, and one
        // that doesn't must leave none.
        EXPECT_EQ(ch.spellPoints > spellPointsBefore, c.manaDraw >= 0);
    }
}

// A draw wins when it is at least 22 - Vitality in the first pair and 30 - Vitality in the second.
// At 16 the limits are 6 and 14, so 6 and 14 win for Hit Points while 5 and 13 lose for Stamina.
// Vitality 11 gets only the first pair. At 255 the limits are negative, so even a draw of 0 wins.
TEST(LevelUp, HitPointAndVitalityRolls) {
    struct Case {
        int cls;
        uint8_t vitality;
        std::vector<int32_t> draws;
        std::vector<int32_t> requests;  // up to the pick count
        int8_t hitPoints, stamina;
    };
    const Case cases[] = {
        {CLASS_BARD, 10, {2, 3}, {3, 4, 2}, 4, 9},                   // limit 5 never rolled
        {CLASS_PIKEMAN, 10, {4, 0}, {5, 4, 2}, 10, 6},
        {CLASS_ARCHER, 11, {0, 0, 11, 10}, {4, 4, 20, 20, 2}, 5, 6},  // 11 >= 22 - 11 wins, 10 loses
        {CLASS_THIEF, 16, {0, 0, 6, 5, 14, 13}, {4, 4, 20, 20, 20, 20, 2}, 3 + 1 + 1, 6},
        {CLASS_JESTER, 255, {0, 0, 0, 0, 0, 0}, {3, 4, 20, 20, 20, 20, 2}, 3 + 2, 6 + 2},
    };
    for (const Case& c : cases) {
        Character ch = Hero(c.cls);
        ch.attributes[ATTR_VITALITY] = c.vitality;
        ScopedRandomScript script(c.draws);
        LevelUpCharacter(&ch);
        SCOPED_TRACE(testing::Message() << c.cls << " vit " << int(c.vitality));
        // Only the front of the request list is compared, because the draws after the pick count
        // depend on attributes outside this test. The list must be at least as long as the
        // expected part for the iterators to be valid.
        const std::vector<int32_t> head(script.Requests().begin(), script.Requests().begin() + c.requests.size());
        EXPECT_EQ(head, c.requests);
        EXPECT_EQ(ch.pendingGains[0], c.hitPoints);
        EXPECT_EQ(ch.pendingGains[1], c.stamina);
    }
}

// A weighted draw selects the first attribute whose running total is above it: 36 gives Strength,
// and 37 gives Intelligence because the first total is 37. A primary attribute of 13 claims a pick
// before any weighted draw, while 14 no longer does.
TEST(LevelUp, AttributePicks) {
    struct Case {
        int cls;
        uint8_t primaryValue;
        int32_t count;             // R(2)
        std::vector<int32_t> weighted;
        std::vector<uint8_t> picks;
    };
    // Fighter weights run 37, 39, 46, 76, 91, 96, 98, 100.
    const Case cases[] = {
        {CLASS_FIGHTER, 14, 1, {36, 37}, {ATTR_STRENGTH, ATTR_INTELLIGENCE}},
        {CLASS_FIGHTER, 14, 1, {39, 99}, {ATTR_DEXTERITY, ATTR_CHARISMA}},
        {CLASS_FIGHTER, 13, 0, {}, {ATTR_STRENGTH}},               // the primary pick uses the only pick
        {CLASS_ARCHER, 13, 1, {0}, {ATTR_ACCURACY, ATTR_STRENGTH}},
        {CLASS_THIEF, 13, 0, {}, {ATTR_DEXTERITY}},
        {CLASS_PRIEST, 13, 0, {}, {ATTR_INTELLIGENCE}},
        {CLASS_PIKEMAN, 13, 0, {}, {ATTR_STRENGTH}},
        {CLASS_BARD, 14, 0, {0}, {ATTR_STRENGTH}},
    };
    // This table is indexed by class number, so its order must follow the class constants. It
    // tells the loop which attribute to set to primaryValue.
    const uint8_t primaries[kClassCount] = {ATTR_STRENGTH, ATTR_STRENGTH, ATTR_STRENGTH, ATTR_STRENGTH,
                                            ATTR_ACCURACY, ATTR_DEXTERITY, ATTR_INTELLIGENCE, ATTR_INTELLIGENCE,
                                            ATTR_INTELLIGENCE, ATTR_DEXTERITY, ATTR_STRENGTH, ATTR_ACCURACY};
    for (const Case& c : cases) {
        Character ch = Hero(c.cls);
        ch.attributes[primaries[c.cls]] = c.primaryValue;
        // Hit Points and Stamina use the two zeros, then comes the pick count. For the Priest the
        // third value feeds the Mana draw instead, and the pick count is requested after the
        // listed draws.
        std::vector<int32_t> draws = {0, 0, c.count};
        draws.insert(draws.end(), c.weighted.begin(), c.weighted.end());
        ScopedRandomScript script(draws);
        LevelUpCharacter(&ch);
        EXPECT_EQ(QueuedPicks(ch), c.picks) << c.cls;
    }
}

// With no free entry the level-up ends after the pick count draw. Study Devotion 20 and the
// Ancient skill are set so that skill, Ancient or spell point draws would show up in the requests
// or the record if it went on.
TEST(LevelUp, FullPickQueueChangesOnlyLevelAndGains) {
    Character c = Hero(CLASS_MAGE);
    std::memset(c.pendingPicks, ATTR_SPEED, sizeof c.pendingPicks);
    c.pendingGains[0] = 3;
    c.pendingGains[1] = -4;  // below 1 counts as none
    c.ancientSkills[0] = 5;
    c.attributes[ATTR_STUDY_DEVOTION] = 20;
    Character before = c;
    ScopedRandomScript script({1, 2, 1});
    LevelUpCharacter(&c);
    EXPECT_EQ(script.Requests(), (std::vector<int32_t>{3, 4, 3, 2}));
    EXPECT_EQ(c.level, 2);
    EXPECT_EQ(c.pendingGains[0], 3 + 3);
    // The pending -4 is replaced rather than added to: 6 + 2 = 8, not 4. The positive Hit Points
    // gain above is added to normally.
    EXPECT_EQ(c.pendingGains[1], 8);
    EXPECT_EQ(c.pendingGains[2], 4);
    // The copy taken before the call receives the two permitted changes, level and gains. The byte
    // comparison then catches a change to any other field.
    before.level = 2;
    std::memcpy(before.pendingGains, c.pendingGains, sizeof c.pendingGains);
    EXPECT_EQ(std::memcmp(&before, &c, sizeof c), 0);
}

TEST(LevelUp, PendingGainsSaturateAndLevelStaysAt255) {
    Character c = Hero(CLASS_PIKEMAN, 250);
    // A scripted 19 acts as the highest result of these smaller rolls. A Pikeman therefore gains 6
    // + 4 = 10 Hit Points and 6 + 3 = 9 Stamina per call, and 13 calls give 13 x 9 = 117 Stamina.
    ScopedRandomScript script(std::vector<int32_t>(2000, 19));
    for (int i = 0; i < 13; ++i) {
        // Freeing the queue keeps the later stages of the level-up running in each round.
        std::memset(c.pendingPicks, kFreePick, sizeof c.pendingPicks);
        LevelUpCharacter(&c);
    }
    EXPECT_EQ(c.level, 255);
    EXPECT_EQ(c.pendingGains[0], 127);  // 13 x 10 Hit Points would wrap a signed byte
    EXPECT_EQ(c.pendingGains[1], 117);
    // The level is already 255 and the queue is no longer freed, yet gains still accumulate.
    // Stamina goes from 117 to 126 and then stops at 127 on the second call.
    for (int i = 0; i < 12; ++i) LevelUpCharacter(&c);
    EXPECT_EQ(c.pendingGains[1], 127);
    EXPECT_EQ(c.level, 255);
}

// The counter rises with each use, and on reaching 20 it returns to 0 and the skill gains a point.
// It returns to 0 at the cap too, and a skill already above 100 is left as it is, not lowered. A
// counter beyond 20, such as 200, is handled like a completed one, and a dead character's values
// don't move.
TEST(Practice, TwentiethUseRaisesTheSkill) {
    struct Case {
        const char* name;
        uint8_t skill, counter;
        uint8_t dead;
        int index;
        uint8_t skillAfter, counterAfter;
    };
    const Case cases[] = {
        {"counts", 40, 0, 0, SKILL_SWORD, 40, 1},
        {"19th use", 40, 18, 0, SKILL_SWORD, 40, 19},
        {"20th use", 40, 19, 0, SKILL_SWORD, 41, 0},
        {"capped", 100, 19, 0, SKILL_SWORD, 100, 0},
        {"over the cap", 120, 19, 0, SKILL_SWORD, 120, 0},
        {"counter from a file", 40, 200, 0, SKILL_SWORD, 41, 0},
        {"dead", 40, 19, 1, SKILL_SWORD, 40, 19},
        {"shield", 0, 19, 0, SKILL_SHIELD, 1, 0},
    };
    for (const Case& c : cases) {
        Character ch{};
        ch.fightingSkills[c.index] = c.skill;
        ch.fightingPractice[c.index] = c.counter;
        ch.deadMarker = c.dead;
        PracticeFightingSkill(&ch, c.index);
        EXPECT_EQ(ch.fightingSkills[c.index], c.skillAfter) << c.name;
        EXPECT_EQ(ch.fightingPractice[c.index], c.counterAfter) << c.name;
    }
    // Indexes outside the skill range and a null character must be ignored. The comparison with a
    // zeroed record shows that neither bad index wrote into the character.
    Character ch{};
    const Character untouched{};
    PracticeFightingSkill(&ch, 10);
    PracticeFightingSkill(&ch, -1);
    PracticeFightingSkill(nullptr, 0);
    EXPECT_EQ(std::memcmp(&ch, &untouched, sizeof ch), 0);
}

}  // namespace
