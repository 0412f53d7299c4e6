// Which skill rows a new character may raise with its starting skill points.
#include "party/skill_rows.h"

#include "party/race_class_rules.h"

namespace {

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
    if (GetSkillAvailability(character->characterClass, area, row) != 1) return false;
    const bool needsValue = area == SKILL_AREA_ANCIENT ||
                            (area == SKILL_AREA_KNOWLEDGE && (row == SKILL_SHOZUMU || row == SKILL_NAH_ZAR));
    return !needsValue || SkillValue(character, area, row) > 0;
}

int FindFirstOpenSkillRow(const Character* character, int area) {
    for (int row = 0; row < GetSkillRowCount(area); ++row) {
        if (IsCreationSkillRowOpen(character, area, row)) return row;
    }
    return -1;
}
