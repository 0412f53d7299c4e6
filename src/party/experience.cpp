// Experience table, level-up gains and skill practice.
#include "party/experience.h"

#include <algorithm>

#include "core/random_rolls.h"

namespace {

// Keeps the experience and growth tables of the classes and uses them to answer how far a
// character has come and to carry out a level-up. The three experience queries share one threshold
// lookup. LevelUpCharacter does not ask it, so the caller has to check the experience first. Hit
// Points, Stamina, Mana and attribute picks are left on the character as pending entries, while
// skill and spell points are added at once. Practice of the Fighting skills works apart from
// levels, with one counter for each skill.
constexpr int kTableLevels = 14;
constexpr int kPracticeUses = 20;
constexpr uint8_t kPracticeCap = 100;
constexpr uint8_t kPrimaryPickBelow = 14;

// Entry 0: the step per level beyond 14; entry n: the threshold of level n.
constexpr uint32_t kFighterTable[15] = {400000, 450, 1500, 3000, 6000, 12000, 24000, 48000, 96000, 192000, 384000,
                                        576000, 876000, 1176000, 1476000};
constexpr uint32_t kKnightTable[15] = {560000, 750, 2100, 4200, 8400, 16800, 33600, 67200, 134400, 268800, 537600,
                                       806400, 1226400, 1646400, 2066400};
constexpr uint32_t kNinjaTable[15] = {600000, 825, 2250, 4500, 9000, 18000, 36000, 72000, 144000, 288000, 576000,
                                      864000, 1314000, 1764000, 2214000};
constexpr uint32_t kThiefTable[15] = {348000, 350, 1300, 2600, 5200, 10400, 20800, 41600, 83200, 166400, 332800,
                                      514000, 774000, 1034000, 1294000};
constexpr uint32_t kMageTable[15] = {480000, 600, 1800, 3600, 7200, 14400, 28800, 57600, 115200, 230400, 460800,
                                     690000, 1050000, 1410000, 1770000};
constexpr uint32_t kPriestTable[15] = {432000, 510, 1620, 3240, 6480, 12960, 25920, 51840, 103680, 207360, 414720,
                                       621000, 945000, 1269000, 1593000};
constexpr uint32_t kJesterTable[15] = {500000, 650, 1900, 3800, 7600, 15200, 30400, 60800, 121600, 243200, 486400,
                                       720000, 1095000, 1470000, 1845000};
constexpr uint32_t kPikemanTable[15] = {440000, 525, 1650, 3300, 6600, 13200, 26400, 52800, 105600, 211200, 422400,
                                        633000, 963000, 1293000, 1623000};

// Indexed by class number, and some classes share a table: rows 0 and 4 the fighter's, rows 2 and
// 3 the ninja's, rows 6, 8 and 11 the mage's.
const uint32_t* const kExperienceTables[kClassCount] = {
    kFighterTable, kKnightTable, kNinjaTable, kNinjaTable,  kFighterTable, kThiefTable,
    kMageTable,    kPriestTable, kMageTable,  kJesterTable, kPikemanTable, kMageTable,
};

// One row for each class and one column for each attribute. A row need not add up to 100 (rows 5
// and 9 make 97), because WeightedAttribute rolls below the row's own sum.
const uint8_t kLevelWeights[kClassCount][kAttributeCount] = {
    {37, 2, 7, 30, 15, 5, 2, 2},  {31, 5, 7, 23, 12, 5, 7, 10}, {22, 5, 10, 19, 19, 19, 5, 1},
    {24, 1, 9, 18, 19, 19, 7, 3}, {17, 2, 20, 16, 35, 6, 2, 2}, {10, 1, 30, 10, 19, 21, 5, 1},
    {1, 46, 5, 5, 5, 5, 32, 1},   {1, 40, 4, 5, 4, 4, 32, 10},  {1, 46, 5, 5, 5, 5, 32, 1},
    {8, 1, 30, 10, 19, 22, 6, 1}, {47, 1, 6, 30, 10, 4, 1, 1},  {12, 1, 22, 18, 32, 8, 1, 6},
};

// Hit Point gain: minimum + R(limit - minimum), so the limit is never rolled.
struct HitPointRange {
    uint8_t minimum, limit;
};
// The {5, 9} of row 0 gives 5 + 0..3, so 5 to 8 Hit Points before the vitality bonuses.
const HitPointRange kHitPointGains[kClassCount] = {
    {5, 9}, {5, 9}, {5, 9}, {5, 9}, {4, 8}, {3, 7}, {2, 5}, {2, 5}, {2, 5}, {3, 6}, {6, 11}, {2, 5},
};

// A class number outside the tables is treated as class 0, so the lookups stay within their
// arrays.
int ClassRow(int characterClass) { return (characterClass >= 0 && characterClass < kClassCount) ? characterClass : 0; }

bool IsCaster(int row) { return row == CLASS_MAGE || row == CLASS_PRIEST || row == CLASS_ALCHEMIST; }

// Mana and spell points: casters always, a Knight from level 4, a Ninja or Samurai from level 6.
bool GainsMagic(int row, int level) {
    if (IsCaster(row)) return true;
    if (row == CLASS_KNIGHT) return level >= 4;
    if (row == CLASS_NINJA || row == CLASS_SAMURAI) return level >= 6;
    return false;
}

// The roll is 0 to 19, so a lower target is easier: target 8 succeeds on 8 to 19, which is 12 in
// 20, and a target of 0 or less always succeeds.
bool RollAgainst(int target) { return RandomBelow(20) >= target; }

uint8_t PrimaryAttribute(int row) {
    switch (row) {
        case CLASS_ARCHER:
        case CLASS_BARD: return ATTR_ACCURACY;
        case CLASS_MAGE:
        case CLASS_PRIEST:
        case CLASS_ALCHEMIST: return ATTR_INTELLIGENCE;
        case CLASS_THIEF:
        case CLASS_JESTER: return ATTR_DEXTERITY;
        default: return ATTR_STRENGTH;
    }
}

uint8_t WeightedAttribute(int row) {
    const uint8_t* weights = kLevelWeights[row];
    int sum = 0;
    for (int a = 0; a < kAttributeCount; ++a) sum += weights[a];
    const int x = RandomBelow(sum);
    int running = 0;
    for (int a = 0; a < kAttributeCount; ++a) {
        // The test is strict so that each attribute gets exactly as many rolls as its weight. In
        // row 0, with weights 37, 2, 7 and so on, x from 0 to 36 gives attribute 0 and x of 37 or
        // 38 gives attribute 1.
        running += weights[a];
        if (running > x) return static_cast<uint8_t>(a);
    }
    return kAttributeCount - 1;
}

// Pending gains saturate rather than wrap negative, which would lose them.
void AddPendingGain(int8_t* pending, int gain) {
    // A pending value of 0 or below is replaced instead of added to: -3 with a gain of 6 becomes
    // 6. The sum is made as an int, so 120 + 10 reaches the clamp as 130 and is stored as 127.
    const int value = *pending < 1 ? gain : *pending + gain;
    *pending = static_cast<int8_t>(std::clamp(value, -128, 127));
}

// The sum is an int, so 254 + 5 stops at 255 instead of wrapping to 3.
void AddPoints(uint8_t* points, int amount) { *points = static_cast<uint8_t>(std::min(*points + amount, 255)); }

}  // namespace

uint64_t GetLevelThreshold(int characterClass, int level) {
    const uint32_t* table = kExperienceTables[ClassRow(characterClass)];
    if (level <= kTableLevels) return table[std::max(level, 0)];
    // Beyond the table each level adds the same step: for class 0, level 16 needs 2 * 400000 +
    // 1476000 = 2276000.
    return static_cast<uint64_t>(level - kTableLevels) * table[0] + table[kTableLevels];
}

bool HasExperienceForNextLevel(const Character* character) {
    return character->experience >= GetLevelThreshold(character->characterClass, character->level);
}

int32_t GetExperienceToNextLevel(const Character* character) {
    // The threshold is made signed before the subtraction, so experience past it gives a negative
    // number: 450 less 500 is -50.
    const int64_t missing =
        static_cast<int64_t>(GetLevelThreshold(character->characterClass, character->level)) - character->experience;
    return static_cast<int32_t>(std::clamp<int64_t>(missing, INT32_MIN, INT32_MAX));
}

uint8_t GetLevelForExperience(const Character* character) {
    for (int level = 1; level < kMaxLevel; ++level) {
        // Thresholds grow with the level, so the first one above the experience decides. With
        // class 0 and exactly 450 experience, level 1 is passed and 1500 is the first above, which
        // gives level 2.
        if (GetLevelThreshold(character->characterClass, level) > character->experience) {
            return static_cast<uint8_t>(level);
        }
    }
    return kMaxLevel;
}

void LevelUpCharacter(Character* character) {
    const int row = ClassRow(character->characterClass);
    // Raised before anything else, since GainsMagic has to see the level just reached: a Knight
    // going from 3 to 4 gets Mana at once.
    if (character->level < kMaxLevel) ++character->level;
    const int level = character->level;
    const int vitality = character->attributes[ATTR_VITALITY];
    const int intelligence = character->attributes[ATTR_INTELLIGENCE];
    const int devotion = character->attributes[ATTR_STUDY_DEVOTION];

    const HitPointRange& range = kHitPointGains[row];
    int hitPoints = range.minimum + RandomBelow(range.limit - range.minimum);
    int stamina = RandomBelow(4) + 6;
    // Hit Points and Stamina roll separately, and a vitality of 16 or more gets both pairs of
    // rolls. Vitality 17 rolls against 5 (15 in 20) here and against 13 (7 in 20) below.
    if (vitality > 10) {
        if (RollAgainst(22 - vitality)) ++hitPoints;
        if (RollAgainst(22 - vitality)) ++stamina;
    }
    if (vitality >= 16) {
        if (RollAgainst(30 - vitality)) ++hitPoints;
        if (RollAgainst(30 - vitality)) ++stamina;
    }

    int mana = 0;
    if (GainsMagic(row, level)) {
        // The base is 4 to 6. Intelligence 10 gives 3 to 5, 19 gives 6 to 8 and 20 gives 7 to 9,
        // as the deduction ends there.
        mana = RandomBelow(3) + 4 + (intelligence > 10) + (intelligence > 14) + (intelligence > 18) -
               (intelligence < 20);
    }

    AddPendingGain(&character->pendingGains[0], hitPoints);
    AddPendingGain(&character->pendingGains[1], stamina);
    AddPendingGain(&character->pendingGains[2], mana);

    int picks = RandomBelow(2) + 1;
    if (FindFreePendingPick(character) < 0) return;
    const uint8_t primary = PrimaryAttribute(row);
    // A primary attribute below 14 takes the first of the one or two picks for certain; what is
    // left goes by the class weights.
    if (character->attributes[primary] < kPrimaryPickBelow) {
        QueueAttributePick(character, primary);
        --picks;
    }
    // Room is checked before each pick, and picks that no longer fit are dropped.
    for (; picks > 0 && FindFreePendingPick(character) >= 0; --picks) {
        QueueAttributePick(character, WeightedAttribute(row));
    }

    uint8_t* points = character->skillPoints;
    // Casters get 2 to 3 Fighting and 3 to 5 Knowledge points, the others the reverse; Physical is
    // 3 to 5 for both.
    if (IsCaster(row)) {
        AddPoints(&points[SKILL_AREA_FIGHTING], RandomBelow(2) + 2);
        AddPoints(&points[SKILL_AREA_PHYSICAL], RandomBelow(3) + 3);
        AddPoints(&points[SKILL_AREA_KNOWLEDGE], RandomBelow(3) + 3);
    } else {
        AddPoints(&points[SKILL_AREA_FIGHTING], RandomBelow(3) + 3);
        AddPoints(&points[SKILL_AREA_PHYSICAL], RandomBelow(3) + 3);
        AddPoints(&points[SKILL_AREA_KNOWLEDGE], RandomBelow(2) + 2);
    }
    if (devotion > 10) {
        // Relies on the three areas having consecutive numbers. Each rolls for itself; Ancient is
        // left out because it first needs an Ancient skill.
        for (int area = SKILL_AREA_FIGHTING; area <= SKILL_AREA_KNOWLEDGE; ++area) {
            if (RollAgainst(22 - devotion)) AddPoints(&points[area], 1);
        }
    }

    if (HasAncientSkill(character)) {
        AddPoints(&points[SKILL_AREA_ANCIENT], RandomBelow(3) + 1);
        if (devotion > 10 && RollAgainst(22 - devotion)) AddPoints(&points[SKILL_AREA_ANCIENT], 1);
    }

    if (GainsMagic(row, level)) {
        AddPoints(&character->spellPoints, 1);
        if (devotion > 10 && RollAgainst(22 - devotion)) AddPoints(&character->spellPoints, 1);
        // Devotion of 15 or more makes this roll in addition to the one above, so a level brings 1
        // to 3 spell points.
        if (devotion >= 15 && RollAgainst(30 - devotion)) AddPoints(&character->spellPoints, 1);
    }
}

void PracticeFightingSkill(Character* character, int skill) {
    if (!character || skill < 0 || skill >= kFightingSkillCount || character->deadMarker != 0) return;
    uint8_t& counter = character->fightingPractice[skill];
    ++counter;
    if (counter < kPracticeUses) return;
    // The counter starts over even when the skill already stands at 100.
    counter = 0;
    if (character->fightingSkills[skill] < kPracticeCap) ++character->fightingSkills[skill];
}
