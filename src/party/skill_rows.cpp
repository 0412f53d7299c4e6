// Which skill rows a character may raise on the creation sheet and on the game's sheet.
#include "party/skill_rows.h"

#include "party/race_class_rules.h"

namespace {

// Decides which skills of a character can be raised, under two sets of rules. The creation sheet
// wants a table entry of exactly 1, while the game's sheet mostly compares the entry with the
// character's level. In both, the skills that can't be begun from nothing also need a value above
// 0. Rows count from 0 and are checked against GetSkillRowCount before the table or a value is
// read, so an unknown area ends as not open.
uint8_t SkillValue(const Character* c, int area, int row) {
    switch (area) {
        case SKILL_AREA_FIGHTING: return GetFightingSkill(c, row);
        case SKILL_AREA_PHYSICAL: return GetPhysicalSkill(c, row);
        case SKILL_AREA_KNOWLEDGE: return GetKnowledgeSkill(c, row);
        case SKILL_AREA_ANCIENT: return GetAncientSkill(c, row);
        default: return 0;
    }
}

}  // namespace

int GetSkillRowCount(int area) {
    switch (area) {
        case SKILL_AREA_FIGHTING: return kFightingSkillCount;
        case SKILL_AREA_PHYSICAL: return kPhysicalSkillCount;
        case SKILL_AREA_KNOWLEDGE: return kKnowledgeSkillCount;
        case SKILL_AREA_ANCIENT: return kAncientSkillCount;
        default: return 0;
    }
}

bool IsCreationSkillRowOpen(const Character* character, int area, int row) {
    if (!character || row < 0 || row >= GetSkillRowCount(area)) return false;
    // An entry above 1 is a level to be reached on the game's sheet, so it stays shut during
    // creation.
    if (GetSkillAvailability(character->characterClass, area, row) != 1) return false;
    const bool needsValue = area == SKILL_AREA_ANCIENT ||
                            (area == SKILL_AREA_KNOWLEDGE && (row == SKILL_SHOZUMU || row == SKILL_NAH_ZAR));
    return !needsValue || SkillValue(character, area, row) > 0;
}

int FindFirstOpenSkillRow(const Character* character, int area) {
    // An unknown area has 0 rows, so the loop doesn't run and -1 comes back.
    for (int row = 0; row < GetSkillRowCount(area); ++row) {
        if (IsCreationSkillRowOpen(character, area, row)) return row;
    }
    return -1;
}

namespace {

bool OpenByLevel(const Character* c, int area, int row) {
    if (!c || row < 0 || row >= GetSkillRowCount(area)) return false;
    const uint8_t entry = GetSkillAvailability(c->characterClass, area, row);
    // Entry 0 has to be ruled out by itself, as a level of 0 or more would pass the comparison
    // with it. With entry 4, level 3 is refused and level 4 is open.
    return entry != 0 && c->level >= entry;
}

bool OpenByValue(const Character* c, int area, int row) {
    if (!c || row < 0 || row >= GetSkillRowCount(area)) return false;
    // Level plays no part here: with entry 1 the skill is open at value 1 and shut at 0, however
    // high the level.
    return GetSkillAvailability(c->characterClass, area, row) == 1 && SkillValue(c, area, row) > 0;
}

}  // namespace

bool IsFightingSkillOpen(const Character* character, int index) {
    return OpenByLevel(character, SKILL_AREA_FIGHTING, index);
}

bool IsPhysicalSkillOpen(const Character* character, int index) {
    return OpenByLevel(character, SKILL_AREA_PHYSICAL, index);
}

bool IsKnowledgeSkillOpen(const Character* character, int index) {
    if (index == SKILL_SHOZUMU || index == SKILL_NAH_ZAR) return OpenByValue(character, SKILL_AREA_KNOWLEDGE, index);
    return OpenByLevel(character, SKILL_AREA_KNOWLEDGE, index);
}

bool IsAncientSkillOpen(const Character* character, int index) {
    return OpenByValue(character, SKILL_AREA_ANCIENT, index);
}

bool IsSheetSkillRowOpen(const Character* character, int area, int row) {
    switch (area) {
        case SKILL_AREA_FIGHTING: return IsFightingSkillOpen(character, row);
        case SKILL_AREA_PHYSICAL: return IsPhysicalSkillOpen(character, row);
        case SKILL_AREA_KNOWLEDGE: return IsKnowledgeSkillOpen(character, row);
        case SKILL_AREA_ANCIENT: return IsAncientSkillOpen(character, row);
        default: return false;
    }
}
