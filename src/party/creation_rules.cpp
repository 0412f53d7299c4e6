// The rules of the character creation screens apart from drawing.
#include "party/creation_rules.h"

#include <cmath>
#include <cstring>

#include "party/armor_rules.h"
#include "party/skill_rows.h"

namespace {

// Holds the arithmetic and record changes behind the creation screens, with no drawing or input
// reading. StartNextPick and AdvancePick are called before and after a pick's frame is drawn and
// pass one PickAnimation between them. The skill functions reach the bytes through FindSkillValue
// and move points between a row and its area's pool. Animation and repeat counters belong to the
// caller.
constexpr int kShiftedPickPlaces = 9;
constexpr int kBarPixels = 80;

// The last index of the column the index stands in.
int LastInColumn(int count, int column) {
    // Steps by whole rows: of 11 buttons, column 0 ends at 10 and column 1 at 9.
    int last = column;
    while (last + 2 < count) last += 2;
    return last;
}

}  // namespace

int StepSelectionFocus(int count, int focus, FocusMove move) {
    if (count < 1) return -1;
    const bool none = focus < 0 || focus >= count;
    switch (move) {
        case FOCUS_MOVE_UP:
            if (none) return LastInColumn(count, 0);
            // Up and down keep the column: with 12 buttons, up from 1 goes to 11 and down from 11
            // goes back to 1.
            return focus - 2 < 0 ? LastInColumn(count, focus % 2) : focus - 2;
        case FOCUS_MOVE_DOWN:
            if (none) return 0;
            return focus + 2 >= count ? focus % 2 : focus + 2;
        case FOCUS_MOVE_LEFT:
            // Left and right follow the reading order through all buttons, so they cross from one
            // row to the next.
            if (none || focus == 0) return count - 1;
            return focus - 1;
        case FOCUS_MOVE_RIGHT:
            if (none || focus == count - 1) return 0;
            return focus + 1;
    }
    return focus;
}

int BarFillPixels(int32_t current, int32_t maximum) {
    // Also catches a maximum of 0, which would otherwise be divided by below.
    if (maximum <= 0 || current >= maximum) return kBarPixels;
    if (current <= 0) return 0;
    // The percentage is rounded first, which can change the result: 3 of 500 is 0.6, rounded to 1
    // percent, and gives 1 pixel, while 80 x 3 / 500 would round to 0.
    const double percent = std::round(static_cast<double>(current) / static_cast<double>(maximum) * 100.0);
    return static_cast<int>(std::round(percent * 0.8));
}

bool StartNextPick(Character* character, PickAnimation* pick) {
    if (pick->attribute != -1 || pick->frame != 0 || character->pendingPicks[0] == kFreePick) return false;
    pick->attribute = character->pendingPicks[0];
    pick->frame = 1;
    for (int i = 0; i + 1 < kShiftedPickPlaces; ++i) character->pendingPicks[i] = character->pendingPicks[i + 1];
    character->pendingPicks[kShiftedPickPlaces - 1] = kFreePick;
    return true;
}

void AdvancePick(Character* character, PickAnimation* pick) {
    // A pick runs through frames 1 to 60. The attribute rises only on leaving frame 1, so it is
    // paid once however long the glow lasts.
    if (pick->attribute < 0) return;
    if (pick->frame == 1) {
        // A queue entry outside the attributes shows its glow but raises nothing.
        if (pick->attribute < kAttributeCount && character->attributes[pick->attribute] < 255) {
            ++character->attributes[pick->attribute];
        }
        pick->frame = 2;
    } else if (pick->frame >= kPickLastFrame) {
        pick->attribute = -1;
        pick->frame = 0;
    } else {
        ++pick->frame;
    }
}

int PickGlowAlpha(int32_t frame) {
    const int a = frame < 31 ? 4 * frame : 240 - 4 * frame;
    // The clamp matters for frames outside 0 to 60, where the formula goes below 0.
    return a < 0 ? 0 : (a > 255 ? 255 : a);
}

uint8_t* FindSkillValue(Character* character, int area, int row) {
    if (!character || row < 0 || row >= GetSkillRowCount(area)) return nullptr;
    switch (area) {
        case SKILL_AREA_FIGHTING: return &character->fightingSkills[row];
        case SKILL_AREA_PHYSICAL: return &character->physicalSkills[row];
        case SKILL_AREA_KNOWLEDGE: return &character->knowledgeSkills[row];
        case SKILL_AREA_ANCIENT: return &character->ancientSkills[row];
        default: return nullptr;
    }
}

bool RaiseSkillRow(Character* character, int area, int row, uint8_t* pointsAdded) {
    uint8_t* skill = FindSkillValue(character, area, row);
    // A null skill also stands for a bad area, so it is tested before area is used as an index.
    if (!skill || character->skillPoints[area] == 0 || *skill == 255) return false;
    const int before = *skill;
    ++*skill;
    --character->skillPoints[area];
    ++*pointsAdded;
    // The Mana rule receives the old value and runs after the byte has changed, so both sides of
    // the step are available to it.
    if (area == SKILL_AREA_ANCIENT && row == SKILL_HIGHER_MAGIC) AdjustManaForHigherMagic(character, before);
    return true;
}

bool LowerSkillRow(Character* character, int area, int row, uint8_t* pointsAdded) {
    uint8_t* skill = FindSkillValue(character, area, row);
    // pointsAdded limits the way down to what was added on this visit; points the row had before
    // cannot be turned back into free ones.
    if (!skill || *pointsAdded == 0 || *skill == 0) return false;
    const int before = *skill;
    --*skill;
    ++character->skillPoints[area];
    --*pointsAdded;
    if (area == SKILL_AREA_ANCIENT && row == SKILL_HIGHER_MAGIC) AdjustManaForHigherMagic(character, before);
    return true;
}

bool IsCreationComplete(const Character* character) {
    if (character->bonusPicks != 0 || character->spellPoints != 0) return false;
    for (uint8_t points : character->skillPoints) {
        if (points != 0) return false;
    }
    return true;
}

bool AppendNameChar(char* name, int codepoint) {
    if (codepoint < 32 || codepoint > 125) return false;
    const size_t length = std::strlen(name);
    // The name buffer needs room for 14 characters and the terminator, 15 bytes in all.
    if (length >= static_cast<size_t>(kNameTypedMax)) return false;
    name[length] = static_cast<char>(codepoint);
    name[length + 1] = '\0';
    return true;
}

void StepNameBackspace(char* name, int32_t* repeat, bool held) {
    if (!held) {
        *repeat = 0;
        return;
    }
    // A press finds 0, deletes at once and sets 30. Held, it counts down to 1, deletes on the 30th
    // frame after and sets 10 for the repeats.
    if (*repeat < 2) {
        const size_t length = std::strlen(name);
        if (length > 0) name[length - 1] = '\0';
        *repeat = *repeat == 0 ? 30 : 10;
    } else {
        --*repeat;
    }
}
