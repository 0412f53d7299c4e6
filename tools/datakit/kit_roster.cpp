// The roster template charsdef.zkc: six ready characters made by the character rules from a fixed seed.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "content/spells.h"
#include "core/byte_io.h"
#include "core/paths.h"
#include "kit.h"
#include "party/armor_rules.h"
#include "party/race_class_rules.h"
#include "party/roster_file.h"
#include "party/skill_rows.h"

namespace {

// Builds six heroes one after another through the shared scratch party and appends each to a
// growing byte buffer, which is written to disk once at the end. For each hero, race comes before
// class, then bonuses, then skill points and, for the mage, a spell. The random generator is
// seeded once before the loop, so any draws made for one hero shift those of the heroes after it.
constexpr unsigned kRosterSeed = 20261217;

struct KitHero {
    const char* name;  // at most 14 characters
    uint8_t race;
    uint8_t characterClass;
};

// Quick start and new games take records 0-5 in this order.
constexpr KitHero kHeroes[] = {
    {"Brannoch", RACE_GIANT, CLASS_FIGHTER},   {"Ysolde Varn", RACE_HUMAN, CLASS_KNIGHT},
    {"Kesh Tallow", RACE_VOOLK, CLASS_NINJA},  {"Tamsin Reed", RACE_NERKAI, CLASS_ARCHER},
    {"Olwen Ashby", RACE_MELNAR, CLASS_MAGE},  {"Pip Quickfoot", RACE_MRMMUCK, CLASS_THIEF},
};

// Returns a pointer into the character itself, so the caller's increment changes the skill in
// place. An area without its own case falls to the ancient skills, and row is not range-checked.
uint8_t* SkillSlot(Character* c, int area, int row) {
    switch (area) {
        case SKILL_AREA_FIGHTING: return &c->fightingSkills[row];
        case SKILL_AREA_PHYSICAL: return &c->physicalSkills[row];
        case SKILL_AREA_KNOWLEDGE: return &c->knowledgeSkills[row];
        default: return &c->ancientSkills[row];
    }
}

// Each point goes on the first row the creation sheet would open, one at a time.
void SpendStartingSkillPoints(Character* c) {
    for (int area = 0; area < kSkillAreaCount; ++area) {
        while (c->skillPoints[area] > 0) {
            const int row = FindFirstOpenSkillRow(c, area);
            // With no open row left, the area's remaining points stay unspent; without this exit
            // the loop would never end.
            if (row < 0) break;
            uint8_t* skill = SkillSlot(c, area, row);
            // The mana adjustment needs the skill's value from before the increment.
            const int before = *skill;
            ++*skill;
            --c->skillPoints[area];
            if (area == SKILL_AREA_ANCIENT && row == SKILL_HIGHER_MAGIC) AdjustManaForHigherMagic(c, before);
        }
    }
}

// The first Magic spell of the built-in table that the character's Magic skill may learn.
void LearnFirstMagicSpell(Character* c) {
    for (const SpellDef* spell : gSpellTable) {
        if (!spell || spell->school != SKILL_MAGIC || spell->requiredSkill > c->knowledgeSkills[SKILL_MAGIC]) continue;
        // Without a spell point nothing is learned, so the decrement below cannot pass zero.
        if (c->spellPoints == 0) return;
        LearnSpell(c, spell->id);
        --c->spellPoints;
        return;
    }
}

bool MakeRosterTemplate(const char* dataDir) {
    char path[kPathSize];
    if (!FormatPath(path, sizeof path, "%s/charsdef.zkc", dataDir)) return false;
    // An empty first entry means the table is not built yet; only a table built here is freed at
    // the end.
    const bool ownSpells = gSpellTable[0] == nullptr;
    if (ownSpells) BuildSpellTable();
    std::srand(kRosterSeed);
    std::vector<uint8_t> roster;
    static Character hero;
    for (size_t i = 0; i < sizeof kHeroes / sizeof kHeroes[0]; ++i) {
        hero = Character{};
        ResetParty(&gScratchParty);
        InitCharacterForRace(&hero, kHeroes[i].race);
        ApplyCharacterClass(&gScratchParty, &hero, kHeroes[i].characterClass);
        AssignStartingBonuses(&hero);
        hero.portrait = static_cast<uint8_t>(i);
        std::snprintf(hero.name, sizeof hero.name, "%s", kHeroes[i].name);
        SpendStartingSkillPoints(&hero);
        // This follows the spending of skill points because the spell choice reads the Magic skill
        // they may have raised.
        if (hero.characterClass == CLASS_MAGE) LearnFirstMagicSpell(&hero);
        std::vector<uint8_t> grown;
        BuildRosterWithAppend(roster, &hero, &grown);
        roster.swap(grown);
    }
    ResetParty(&gScratchParty);
    if (ownSpells) FreeSpellTable();
    return WriteFileAtomic(path, roster.data(), roster.size());
}

}  // namespace

extern const KitGenerator kRosterGenerator = {"roster", nullptr, nullptr, MakeRosterTemplate};
