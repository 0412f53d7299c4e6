// Spell definitions: the built-in spell table and its lookups and value functions.
#include "content/spells.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "content/definition_helpers.h"
#include "content/game_types.h"
#include "core/text_table.h"

// Builds the table of built-in spell definitions and answers questions about them by id or by
// definition. BuildSpellTable turns constant rows into heap definitions: SpellEffectBytes packs a
// row's numbers into the effect block, and NewSpellDef copies that block and adds the texts.
// Lookups by id scan gSpellTable through FindSpellDef, while the value functions take a
// definition, read effect bytes by position and scale them by a level. Damage is a plain product;
// chances, strengths, modifiers and restores go through ApplySpellCapRule. Lookups find nothing
// until the table is built, and the table owns its definitions until FreeSpellTable runs.
SpellDef* gSpellTable[kSpellTableSize];

namespace {

constexpr int kPhysicalMin = 2;
// Element e keeps its minimum at 4 + 2e and its maximum one byte later: Electricity, element 3,
// uses bytes 10 and 11.
constexpr int kElementBase = 4;
// The four party bytes end at 38, directly before the restores, so a larger count here would run
// into byte 39.
constexpr int kModifierBase = 35;
constexpr int kModifierCount = 4;
constexpr int kRestoreBase = 39;
constexpr int kRestoreCount = 11;
constexpr int kScopeByte = 50;
constexpr int kManaByte = 51;
constexpr int kUnlistedDamageByte = 52;

// The schools start at 1, which keeps them apart from the 0 that GetSpellSchool returns for an
// unknown id.
constexpr uint8_t kMagic = 1;
constexpr uint8_t kDivine = 2;
constexpr uint8_t kBlack = 3;

struct InflictRow {
    uint8_t affliction = 0;
    uint8_t chance = 0;
    uint8_t strength = 0;
};

// One built-in spell; every effect byte not named here is 0 except byte 52 (100).
struct BuiltInSpell {
    // Designated initializers must follow the declaration order, so moving a field here means
    // reordering the rows below as well.
    uint8_t id;
    // Stem of two text-table keys, not a displayed name. Ids 21 and 22 share a stem, so they show
    // the same texts and differ in school.
    const char* key;
    SpellKind kind;
    uint8_t school;
    uint8_t requiredSkill;
    uint8_t level;
    uint8_t mana;
    uint8_t scope;
    int32_t battleEffect;
    int32_t castSound;
    int32_t impactSound;
    // Minimum and maximum per level: {1, 5} at level 3 gives 3 to 15.
    uint8_t physical[2] = {};
    // The outer position picks the element, so rows put empty braces before the one they need:
    // {{}, {1, 3}} sets Fire and leaves the others 0.
    uint8_t element[kElementCount][2] = {};  // Poison, Fire, Cold, Electricity, Magic
    InflictRow inflict = {};                 // the first of the six triples
    uint8_t party[kModifierCount] = {};
    // Entry i lands in byte 39 + i, and GetSpellRestoreForLevel reads it back with the same index.
    uint8_t restore[kRestoreCount] = {};
};

// In slot order; slot order is not id order (ids 16, 14, 15 sit in slots 13 to 15).
const BuiltInSpell kBuiltInSpells[] = {
    {.id = 1, .key = "magicMissile", .kind = SPELL_ATTACK, .school = kMagic, .requiredSkill = 1, .level = 1,
     .mana = 2, .scope = 1, .battleEffect = 1, .castSound = 30, .impactSound = 31,
     .element = {{}, {}, {}, {}, {1, 2}}},
    {.id = 2, .key = "minorHeal", .kind = SPELL_SUPPORT, .school = kDivine, .requiredSkill = 1, .level = 1,
     .mana = 2, .scope = 0, .battleEffect = 5, .castSound = 33, .impactSound = 0, .restore = {2}},
    {.id = 3, .key = "acidAttack", .kind = SPELL_ATTACK, .school = kBlack, .requiredSkill = 1, .level = 1,
     .mana = 2, .scope = 1, .battleEffect = 7, .castSound = 38, .impactSound = 31,
     .element = {{1, 2}}, .inflict = {AFFLICTION_POISONED, 10, 10}},
    {.id = 4, .key = "electroBlast", .kind = SPELL_ATTACK, .school = kMagic, .requiredSkill = 3, .level = 3,
     .mana = 2, .scope = 1, .battleEffect = 2, .castSound = 39, .impactSound = 31,
     .element = {{}, {}, {}, {1, 3}}},
    {.id = 5, .key = "magicKnives", .kind = SPELL_ATTACK, .school = kMagic, .requiredSkill = 3, .level = 4,
     .mana = 3, .scope = 1, .battleEffect = 3, .castSound = 40, .impactSound = 4, .physical = {1, 2},
     .element = {{}, {}, {}, {}, {1, 1}}},
    {.id = 6, .key = "freezingTouch", .kind = SPELL_ATTACK, .school = kMagic, .requiredSkill = 3, .level = 3,
     .mana = 2, .scope = 1, .battleEffect = 4, .castSound = 43, .impactSound = 31,
     .element = {{}, {}, {1, 3}}},
    {.id = 7, .key = "makeWounds", .kind = SPELL_ATTACK, .school = kDivine, .requiredSkill = 2, .level = 2,
     .mana = 2, .scope = 1, .battleEffect = 6, .castSound = 31, .impactSound = 0,
     .element = {{}, {}, {}, {}, {1, 2}}},
    {.id = 8, .key = "staminaSpell", .kind = SPELL_SUPPORT, .school = kDivine, .requiredSkill = 1, .level = 1,
     .mana = 1, .scope = 0, .battleEffect = 5, .castSound = 33, .impactSound = 0, .restore = {0, 0, 5}},
    {.id = 9, .key = "cureWounds", .kind = SPELL_SUPPORT, .school = kDivine, .requiredSkill = 4, .level = 3,
     .mana = 3, .scope = 0, .battleEffect = 5, .castSound = 33, .impactSound = 0, .restore = {4}},
    {.id = 10, .key = "mindCrush", .kind = SPELL_ATTACK, .school = kBlack, .requiredSkill = 5, .level = 3,
     .mana = 3, .scope = 1, .battleEffect = 8, .castSound = 32, .impactSound = 31, .physical = {1, 3},
     .element = {{}, {}, {}, {}, {1, 1}}},
    {.id = 11, .key = "poisonDarts", .kind = SPELL_ATTACK, .school = kBlack, .requiredSkill = 8, .level = 4,
     .mana = 3, .scope = 2, .battleEffect = 9, .castSound = 40, .impactSound = 4, .physical = {1, 1},
     .element = {{1, 2}}, .inflict = {AFFLICTION_POISONED, 14, 18}},
    {.id = 12, .key = "callSkeleton", .kind = SPELL_ATTACK, .school = kBlack, .requiredSkill = 10, .level = 6,
     .mana = 7, .scope = 1, .battleEffect = 10, .castSound = 42, .impactSound = 4, .physical = {1, 5},
     .inflict = {AFFLICTION_FRIGHTENED, 5, 10}},
    {.id = 13, .key = "fireball", .kind = SPELL_ATTACK, .school = kMagic, .requiredSkill = 4, .level = 3,
     .mana = 3, .scope = 1, .battleEffect = 12, .castSound = 45, .impactSound = 31,
     .element = {{}, {1, 3}}},
    {.id = 16, .key = "elarrow", .kind = SPELL_ATTACK, .school = kMagic, .requiredSkill = 12, .level = 7,
     .mana = 6, .scope = 1, .battleEffect = 13, .castSound = 46, .impactSound = 31,
     .element = {{}, {2, 2}, {2, 2}, {2, 2}}},
    {.id = 14, .key = "terror", .kind = SPELL_ATTACK, .school = kMagic, .requiredSkill = 8, .level = 4,
     .mana = 5, .scope = 2, .battleEffect = 14, .castSound = 47, .impactSound = 31,
     .element = {{}, {}, {}, {}, {1, 1}}, .inflict = {AFFLICTION_FRIGHTENED, 15, 20}},
    {.id = 15, .key = "energyStrike", .kind = SPELL_ATTACK, .school = kMagic, .requiredSkill = 10, .level = 6,
     .mana = 8, .scope = 2, .battleEffect = 19, .castSound = 39, .impactSound = 31,
     .element = {{}, {}, {}, {3, 5}}},
    {.id = 17, .key = "bless", .kind = SPELL_PARTY, .school = kDivine, .requiredSkill = 5, .level = 5,
     .mana = 5, .scope = 3, .battleEffect = 16, .castSound = 33, .impactSound = 0, .party = {10}},
    {.id = 18, .key = "paralyze", .kind = SPELL_ATTACK, .school = kDivine, .requiredSkill = 10, .level = 6,
     .mana = 5, .scope = 1, .battleEffect = 21, .castSound = 50, .impactSound = 31,
     .inflict = {AFFLICTION_PARALYZED, 50, 10}},
    {.id = 19, .key = "lightningStrike", .kind = SPELL_ATTACK, .school = kDivine, .requiredSkill = 15,
     .level = 7, .mana = 6, .scope = 1, .battleEffect = 20, .castSound = 49, .impactSound = 31,
     .element = {{}, {}, {}, {2, 4}}},
    // Hit Points 100 % of the maximum, Stamina 5 % of the maximum.
    {.id = 20, .key = "rejuvenate", .kind = SPELL_SUPPORT, .school = kDivine, .requiredSkill = 25, .level = 8,
     .mana = 10, .scope = 1, .battleEffect = 5, .castSound = 33, .impactSound = 0,
     .restore = {0, 100, 0, 5}},
    {.id = 21, .key = "curePoisonSpell", .kind = SPELL_SUPPORT, .school = kBlack, .requiredSkill = 15,
     .level = 7, .mana = 8, .scope = 1, .battleEffect = 5, .castSound = 33, .impactSound = 31,
     .restore = {0, 0, 0, 0, 10}},
    {.id = 22, .key = "curePoisonSpell", .kind = SPELL_SUPPORT, .school = kDivine, .requiredSkill = 15,
     .level = 7, .mana = 8, .scope = 1, .battleEffect = 5, .castSound = 33, .impactSound = 31,
     .restore = {0, 0, 0, 0, 10}},
    // An attack spell that also carries a poison restore byte (43).
    {.id = 23, .key = "confusion", .kind = SPELL_ATTACK, .school = kBlack, .requiredSkill = 12, .level = 7,
     .mana = 6, .scope = 2, .battleEffect = 18, .castSound = 50, .impactSound = 31,
     .inflict = {AFFLICTION_INSANE, 25, 10}, .restore = {0, 0, 0, 0, 10}},
    {.id = 24, .key = "acidBomb", .kind = SPELL_ATTACK, .school = kBlack, .requiredSkill = 18, .level = 8,
     .mana = 8, .scope = 2, .battleEffect = 15, .castSound = 38, .impactSound = 31, .physical = {1, 1},
     .element = {{2, 5}}, .inflict = {AFFLICTION_POISONED, 15, 10}},
    {.id = 25, .key = "blindingFlash", .kind = SPELL_ATTACK, .school = kBlack, .requiredSkill = 10, .level = 6,
     .mana = 6, .scope = 2, .battleEffect = 17, .castSound = 48, .impactSound = 31,
     .inflict = {AFFLICTION_BLINDED, 25, 10}},
};

// Shared by all built-in rows. As it is not 2, their power comes from Magic Casting plus twice
// Higher Magic.
constexpr uint8_t kBuiltInPowerMode = 1;

// Packs a row into the byte positions the getters read. The output is a reference to an array, so
// a buffer of another size does not compile and sizeof covers all 57 bytes.
void SpellEffectBytes(const BuiltInSpell& row, uint8_t (&bytes)[kSpellEffectSize]) {
    // The caller's buffer is uninitialised, and bytes 0, 1, 17 to 34 and 53 to 56 are not written
    // below; without this they would hold leftovers.
    std::memset(bytes, 0, sizeof(bytes));
    bytes[kPhysicalMin] = row.physical[0];
    bytes[kPhysicalMin + 1] = row.physical[1];
    for (int e = 0; e < kElementCount; ++e) {
        bytes[kElementBase + 2 * e] = row.element[e][0];
        bytes[kElementBase + 2 * e + 1] = row.element[e][1];
    }
    bytes[kInflictBase] = row.inflict.affliction;
    bytes[kInflictBase + 1] = row.inflict.chance;
    bytes[kInflictBase + 2] = row.inflict.strength;
    for (int i = 0; i < kModifierCount; ++i) bytes[kModifierBase + i] = row.party[i];
    for (int i = 0; i < kRestoreCount; ++i) bytes[kRestoreBase + i] = row.restore[i];
    bytes[kScopeByte] = row.scope;
    bytes[kManaByte] = row.mana;
    // 100 percent, so a built-in spell is not weakened against monster kinds that bytes 53 to 56
    // do not list.
    bytes[kUnlistedDamageByte] = 100;
}

// Shared checked read: a null spell, a missing effect block or an index outside the block reads as
// 0. This is how an unknown id becomes mana cost 0 without a check in GetSpellManaCost.
int SpellEffectByte(const SpellDef* spell, int index) {
    if (spell == nullptr || spell->effect == nullptr || index < 0 || index >= kSpellEffectSize) return 0;
    return spell->effect->bytes[index];
}

}  // namespace

int ApplySpellCapRule(uint8_t value, int level) {
    // Bytes from 128 up turn negative here, for example 200 becomes -56, and so give 0 instead of
    // a large value.
    int signedValue = static_cast<int8_t>(value);
    if (signedValue <= 0) return 0;
    // The level is applied before the cap: 14 at level 3 gives 42, while 50 at level 3 makes 150
    // and is cut to 100.
    return std::min(signedValue * level, 100);
}

// Copies the name and the effect bytes, so a caller may pass a stack buffer as BuildSpellTable
// does. The result belongs to the caller until FreeSpellDef.
SpellDef* NewSpellDef(uint8_t id, const char* name, const char* description, uint8_t kind, uint8_t school,
                      uint8_t requiredSkill, uint8_t powerMode, uint8_t level,
                      const uint8_t (&effect)[kSpellEffectSize], int32_t battleEffect, int32_t castSound,
                      int32_t impactSound) {
    SpellDef* spell = new SpellDef;
    spell->id = id;
    // Cuts the name to 29 characters plus a terminator. A null must not reach %s, hence the empty
    // string.
    std::snprintf(spell->name, sizeof(spell->name), "%s", name != nullptr ? name : "");
    spell->kind = kind;
    spell->school = school;
    spell->requiredSkill = requiredSkill;
    spell->powerMode = powerMode;
    spell->level = level;
    // FreeSpellDef releases this text with delete[], so it has to come from an array new or be
    // null.
    spell->description = CopyDefinitionText(description);
    spell->effect = new SpellEffect;
    std::memcpy(spell->effect->bytes, effect, kSpellEffectSize);
    spell->battleEffect = battleEffect;
    spell->castSound = castSound;
    spell->impactSound = impactSound;
    return spell;
}

// Frees the two owned parts before the definition that points to them. It does not touch
// gSpellTable, so whoever frees a definition held there must also empty its slot.
void FreeSpellDef(SpellDef* spell) {
    if (spell == nullptr) return;
    delete spell->effect;
    delete[] spell->description;
    delete spell;
}

void BuildSpellTable() {
    // Drops the pointers without freeing them, so a filled table has to go through FreeSpellTable
    // before it is built again.
    for (SpellDef*& slot : gSpellTable) slot = nullptr;
    int slot = 0;
    for (const BuiltInSpell& row : kBuiltInSpells) {
        char nameKey[64];
        char descKey[64];
        // For magicMissile the keys are magicMissileTXT and magicMissileDESC. The texts are
        // fetched once, so names stay in the language that was current during the build.
        std::snprintf(nameKey, sizeof(nameKey), "%sTXT", row.key);
        std::snprintf(descKey, sizeof(descKey), "%sDESC", row.key);
        uint8_t bytes[kSpellEffectSize];
        SpellEffectBytes(row, bytes);
        gSpellTable[slot++] = NewSpellDef(row.id, GetText(gLanguage, nameKey), GetText(gLanguage, descKey),
                                          row.kind, row.school, row.requiredSkill, kBuiltInPowerMode, row.level,
                                          bytes, row.battleEffect, row.castSound, row.impactSound);
    }
}

void FreeSpellTable() {
    for (SpellDef*& slot : gSpellTable) {
        FreeSpellDef(slot);
        // An emptied slot is skipped by later lookups, and a second call finds nothing to free
        // there.
        slot = nullptr;
    }
}

// Scans the slots instead of indexing by id, because the two orders differ. Empty slots are passed
// over rather than ending the search, so gaps are allowed.
SpellDef* FindSpellDef(int32_t id) {
    for (SpellDef* spell : gSpellTable) {
        // The stored 8-bit id is widened instead of the argument being narrowed, so 257 does not
        // match id 1.
        if (spell != nullptr && static_cast<int32_t>(spell->id) == id) return spell;
    }
    return nullptr;
}

// The returned pointer leads into the definition itself and is valid only until that definition is
// freed.
const char* GetSpellName(int32_t id) {
    const SpellDef* spell = FindSpellDef(id);
    return spell != nullptr ? spell->name : nullptr;
}

const char* GetSpellDescription(int32_t id) {
    const SpellDef* spell = FindSpellDef(id);
    return spell != nullptr ? spell->description : nullptr;
}

int GetSpellKind(int32_t id) {
    const SpellDef* spell = FindSpellDef(id);
    return spell != nullptr ? spell->kind : kSpellFallbackKind;
}

int GetSpellSchool(int32_t id) {
    const SpellDef* spell = FindSpellDef(id);
    return spell != nullptr ? spell->school : 0;
}

int GetSpellRequiredSkill(int32_t id) {
    const SpellDef* spell = FindSpellDef(id);
    return spell != nullptr ? spell->requiredSkill : 0;
}

int GetSpellPowerMode(int32_t id) {
    const SpellDef* spell = FindSpellDef(id);
    return spell != nullptr ? spell->powerMode : 0;
}

int GetSpellLevel(int32_t id) {
    const SpellDef* spell = FindSpellDef(id);
    return spell != nullptr ? spell->level : 0;
}

int GetSpellManaCost(int32_t id) { return SpellEffectByte(FindSpellDef(id), kManaByte); }
int GetSpellTargetScope(int32_t id) { return SpellEffectByte(FindSpellDef(id), kScopeByte); }
int GetSpellDefTargetScope(const SpellDef* spell) { return SpellEffectByte(spell, kScopeByte); }

int GetSpellMinDamage(const SpellDef* spell, int level) { return SpellEffectByte(spell, kPhysicalMin) * level; }
int GetSpellMaxDamage(const SpellDef* spell, int level) {
    return SpellEffectByte(spell, kPhysicalMin + 1) * level;
}

int GetSpellElementDamage(const SpellDef* spell, uint8_t* minOut, uint8_t* maxOut, int element, int level) {
    uint8_t low = 0;
    uint8_t high = 0;
    // The bounds check in SpellEffectByte is not enough here: element 5 would read byte 14, the
    // first affliction, as damage.
    if (element >= 0 && element < kElementCount) {
        // Both products are narrowed before they are compared, so the return value is one of the
        // stored values. For energyStrike, bytes 3 and 5, level 4 stores 12 and 20 and returns 20.
        // A product above 255 keeps its low 8 bits.
        low = static_cast<uint8_t>(SpellEffectByte(spell, kElementBase + 2 * element) * level);
        high = static_cast<uint8_t>(SpellEffectByte(spell, kElementBase + 2 * element + 1) * level);
    }
    // Either output may be null when the caller wants only the other values.
    if (minOut != nullptr) *minOut = low;
    if (maxOut != nullptr) *maxOut = high;
    return std::max(low, high);
}

int GetSpellInflictChance(const SpellDef* spell, int affliction, int level) {
    if (spell == nullptr || spell->effect == nullptr) return 0;
    int t = FindInflictTriple(spell->effect->bytes, affliction);
    // Triple t begins 3t bytes after the first, with its chance in the second byte. The first
    // triple of poisonDarts holds 14, so Poisoned at level 3 gives 42.
    return t < 0 ? 0 : ApplySpellCapRule(spell->effect->bytes[kInflictBase + 3 * t + 1], level);
}

int GetSpellInflictStrength(const SpellDef* spell, int affliction, int level) {
    if (spell == nullptr || spell->effect == nullptr) return 0;
    int t = FindInflictTriple(spell->effect->bytes, affliction);
    // The strength is the third byte of the triple: 18 for poisonDarts gives 54 at level 3, and at
    // level 6 the product 108 is cut to 100.
    return t < 0 ? 0 : ApplySpellCapRule(spell->effect->bytes[kInflictBase + 3 * t + 2], level);
}

int GetSpellModifierForLevel(const SpellDef* spell, int index, int level) {
    // Without this check index 4 would read byte 39, the first restore, as a party effect.
    if (index < 0 || index >= kModifierCount) return 0;
    return ApplySpellCapRule(static_cast<uint8_t>(SpellEffectByte(spell, kModifierBase + index)), level);
}

int GetSpellRestoreForLevel(const SpellDef* spell, int index, int level) {
    // Index 11 would otherwise read byte 50, the target scope.
    if (index < 0 || index >= kRestoreCount) return 0;
    // For rejuvenate, index 1 holds 100 and is at the cap from level 1, while index 3 holds 5 and
    // gives 40 at level 8.
    return ApplySpellCapRule(static_cast<uint8_t>(SpellEffectByte(spell, kRestoreBase + index)), level);
}
