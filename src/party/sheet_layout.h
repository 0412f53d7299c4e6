// Places and captions both character sheets draw at: slots, attribute cells, skill rows, tabs and spellbooks.
#pragma once

#include <cstdint>

#include "content/game_types.h"
#include "party/party.h"

struct SheetPoint {
    int x, y;
};

// Hot spots and icon places of the equipment slots, by EquipSlot.
inline constexpr SheetPoint kSheetEquipSpots[kEquipSlotCount] = {
    {441, 42}, {441, 76}, {441, 110}, {441, 144}, {475, 112}, {407, 33},
    {511, 78}, {511, 112}, {528, 26}, {407, 78}, {475, 78}, {494, 26}};
inline constexpr SheetPoint kSheetEquipIcons[kEquipSlotCount] = {
    {441, 42}, {441, 76}, {441, 110}, {441, 144}, {475, 110}, {407, 33},
    {511, 76}, {511, 110}, {528, 26}, {407, 76}, {475, 76}, {494, 26}};
// Focus marks of the equipment slots, by EquipSlot: the hot spots' corners less 3; the item panel goes 30
// pixels below.
inline constexpr SheetPoint kSheetEquipFocusMarks[kEquipSlotCount] = {
    {438, 39}, {438, 73}, {438, 107}, {438, 141}, {472, 107}, {404, 30},
    {508, 73}, {508, 107}, {525, 23}, {403, 73}, {472, 73}, {491, 23}};

// The attribute table: rows of (attribute, name x, value right edge, top).
struct SheetAttributeCell {
    uint8_t attribute;
    int nameX, valueRight, top;
};
inline constexpr SheetAttributeCell kSheetAttributeCells[] = {
    {ATTR_STRENGTH, 127, 190, 51},     {ATTR_DEXTERITY, 209, 272, 51},      {ATTR_SPEED, 291, 354, 51},
    {ATTR_ACCURACY, 127, 190, 65},     {ATTR_VITALITY, 209, 272, 65},       {ATTR_CHARISMA, 291, 354, 65},
    {ATTR_INTELLIGENCE, 127, 190, 79}, {ATTR_STUDY_DEVOTION, 209, 272, 79},
};

inline constexpr int kSheetSkillRowTop = 204;
inline constexpr int kSheetSkillRowStep = 14;
inline constexpr int kSheetPointTagX[kSkillAreaCount] = {70, 136, 202, 268};
inline constexpr const char* kSheetTabCaptions[kSkillAreaCount] = {"Fighting", "Physical", "Knowledge", "Ancient"};
inline constexpr const char* kSheetBookPictures[3] = {"gfx-book-pr.png", "gfx-book-al.png", "gfx-book-ma.png"};

// The spellbook picture of a profession: 0 Knight and Priest, 1 Ninja and Alchemist, 2 Samurai and Mage, -1 none.
inline int SheetBookIndex(int profession) {
    switch (profession) {
        case CLASS_KNIGHT:
        case CLASS_PRIEST: return 0;
        case CLASS_NINJA:
        case CLASS_ALCHEMIST: return 1;
        case CLASS_SAMURAI:
        case CLASS_MAGE: return 2;
        default: return -1;
    }
}
