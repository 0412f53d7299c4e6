// Song definitions: the built-in song table and its accessors.
#include "content/songs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "content/definition_helpers.h"
#include "content/game_types.h"
#include "core/text_table.h"

// Builds song definitions from a small constant table and reads values back out of their effect
// bytes. BuildSongTable turns each row into a 45-byte effect and hands it to NewSongDef, which
// allocates a definition that the global table then owns until FreeSongTable. The accessors go
// through the same byte offsets that the builder writes, so an offset changed here moves both
// sides together. Song names are copied at build time, so a later change of language does not
// reach them until the table is rebuilt.
SongDef* gSongTable[kSongTableSize];

namespace {

constexpr int kPhysicalMin = 2;
// Element e has its minimum at 4 + 2e and its maximum one byte later, so element 4 uses bytes 12
// and 13.
constexpr int kElementBase = 4;
constexpr int kPartyBase = 35;
constexpr int kPartyCount = 4;
constexpr int kScopeByte = 39;
constexpr int kHpByte = 40;
constexpr int kStaminaByte = 41;
constexpr int kManaByte = 42;
constexpr int kCuredAfflictionByte = 43;
constexpr int kCureAmountByte = 44;

constexpr uint8_t kSkillModeMusic = 1;

// One built-in song; every effect byte not named here is 0.
struct BuiltInSong {
    uint8_t id;
    const char* key;
    SpellKind kind;
    uint8_t requiredSkill;
    uint8_t scope;
    uint8_t physical[2] = {};
    uint8_t inflict[3] = {};  // the first triple: affliction, chance, strength
    uint8_t stamina = 0;
};

const BuiltInSong kBuiltInSongs[] = {
    {.id = 1, .key = "praiseRatatra", .kind = SPELL_ATTACK, .requiredSkill = 1, .scope = 2, .physical = {1, 2}},
    {.id = 2, .key = "odeToKarabhura", .kind = SPELL_ATTACK, .requiredSkill = 4, .scope = 3,
     .inflict = {AFFLICTION_POISONED, 20, 20}},
    {.id = 3, .key = "raysOfKhimbru", .kind = SPELL_PARTY, .requiredSkill = 1, .scope = 3, .stamina = 5},
};

// A definition without an effect, or an index outside the 45 bytes, reads as 0.
int SongByte(const SongDef* song, int index) {
    if (song->effect == nullptr || index < 0 || index >= kSongEffectSize) return 0;
    return song->effect->bytes[index];
}

int SongElementByte(const SongDef* song, int element, int which) {
    // Needed because SongByte only guards the whole array: element -1 would land on bytes 2 and 3,
    // the physical damage pair.
    if (element < 0 || element >= kElementCount) return 0;
    return SongByte(song, kElementBase + 2 * element + which);
}

}  // namespace

// Allocates the definition and its effect; the result goes back through FreeSongDef. The effect
// bytes are copied, so the caller's array may be a local one.
SongDef* NewSongDef(uint8_t id, const char* name, const char* description, uint8_t kind, uint8_t skillMode,
                    uint8_t requiredSkill, const uint8_t (&effect)[kSongEffectSize]) {
    SongDef* song = new SongDef;
    song->id = id;
    // Keeps at most 29 bytes of the name plus the terminator; a null name becomes an empty one.
    std::snprintf(song->name, sizeof(song->name), "%s", name != nullptr ? name : "");
    song->kind = kind;
    song->skillMode = skillMode;
    song->requiredSkill = requiredSkill;
    song->description = CopyDefinitionText(description);
    song->effect = new SongEffect;
    std::memcpy(song->effect->bytes, effect, kSongEffectSize);
    return song;
}

void FreeSongDef(SongDef* song) {
    // Lets FreeSongTable pass its empty slots without a test of its own.
    if (song == nullptr) return;
    delete song->effect;
    delete[] song->description;
    delete song;
}

void BuildSongTable() {
    // The slots are emptied without freeing, so FreeSongTable has to run before a rebuild or the
    // old definitions leak.
    for (SongDef*& slot : gSongTable) slot = nullptr;
    int slot = 0;
    for (const BuiltInSong& row : kBuiltInSongs) {
        char nameKey[64];
        char descKey[64];
        // The row key "praiseRatatra" looks up "praiseRatatraTXT" for the name and
        // "praiseRatatraDESC" for the description.
        std::snprintf(nameKey, sizeof(nameKey), "%sTXT", row.key);
        std::snprintf(descKey, sizeof(descKey), "%sDESC", row.key);
        // Starts at zero, so only the bytes set below differ: the first song gets 1 and 2 in bytes
        // 2 and 3 and scope 2 in byte 39.
        uint8_t bytes[kSongEffectSize] = {};
        bytes[kPhysicalMin] = row.physical[0];
        bytes[kPhysicalMin + 1] = row.physical[1];
        std::memcpy(bytes + kInflictBase, row.inflict, sizeof(row.inflict));
        bytes[kScopeByte] = row.scope;
        bytes[kStaminaByte] = row.stamina;
        gSongTable[slot++] = NewSongDef(row.id, GetText(gLanguage, nameKey), GetText(gLanguage, descKey), row.kind,
                                        kSkillModeMusic, row.requiredSkill, bytes);
    }
}

void FreeSongTable() {
    for (SongDef*& slot : gSongTable) {
        FreeSongDef(slot);
        // Keeps FindSongDef off freed memory and makes a second call do nothing.
        slot = nullptr;
    }
}

SongDef* FindSongDef(int32_t id) {
    for (SongDef* song : gSongTable) {
        // The stored id is widened rather than the argument narrowed, so 257 does not match song
        // 1.
        if (song != nullptr && static_cast<int32_t>(song->id) == id) return song;
    }
    return nullptr;
}

int GetSongTargetScope(const SongDef* song) { return SongByte(song, kScopeByte); }
int GetSongMinDamage(const SongDef* song) { return SongByte(song, kPhysicalMin); }
int GetSongMaxDamage(const SongDef* song) { return SongByte(song, kPhysicalMin + 1); }

// Either output may be null. The outputs get the bytes as stored, while the result is the larger
// of the two, so a pair of 5 and 3 still returns 5.
int GetSongDamageRange(const SongDef* song, uint8_t* minOut, uint8_t* maxOut) {
    uint8_t low = static_cast<uint8_t>(GetSongMinDamage(song));
    uint8_t high = static_cast<uint8_t>(GetSongMaxDamage(song));
    if (minOut != nullptr) *minOut = low;
    if (maxOut != nullptr) *maxOut = high;
    return std::max(low, high);
}

int GetSongElementMinDamage(const SongDef* song, int element) { return SongElementByte(song, element, 0); }
int GetSongElementMaxDamage(const SongDef* song, int element) { return SongElementByte(song, element, 1); }

int GetSongElementDamageRange(const SongDef* song, uint8_t* minOut, uint8_t* maxOut, int element) {
    uint8_t low = static_cast<uint8_t>(GetSongElementMinDamage(song, element));
    uint8_t high = static_cast<uint8_t>(GetSongElementMaxDamage(song, element));
    if (minOut != nullptr) *minOut = low;
    if (maxOut != nullptr) *maxOut = high;
    return std::max(low, high);
}

int GetSongInflictChance(const SongDef* song, int affliction) {
    if (song->effect == nullptr) return 0;
    int t = FindInflictTriple(song->effect->bytes, affliction);
    // Triple t starts at kInflictBase + 3t and holds affliction, chance and strength in that
    // order; a negative t means the affliction is not listed.
    return t < 0 ? 0 : song->effect->bytes[kInflictBase + 3 * t + 1];
}

int GetSongInflictStrength(const SongDef* song, int affliction) {
    if (song->effect == nullptr) return 0;
    int t = FindInflictTriple(song->effect->bytes, affliction);
    return t < 0 ? 0 : song->effect->bytes[kInflictBase + 3 * t + 2];
}

int GetSongHpRestore(const SongDef* song) { return SongByte(song, kHpByte); }
int GetSongStaminaRestore(const SongDef* song) { return SongByte(song, kStaminaByte); }
int GetSongManaRestore(const SongDef* song) { return SongByte(song, kManaByte); }
int GetSongCuredAffliction(const SongDef* song) { return SongByte(song, kCuredAfflictionByte); }
int GetSongCureAmount(const SongDef* song) { return SongByte(song, kCureAmountByte); }

int GetSongPartyModifier(const SongDef* song, int index) {
    // Index 3 is byte 38; without the limit, index 4 would return the scope in byte 39.
    if (index < 0 || index >= kPartyCount) return 0;
    return SongByte(song, kPartyBase + index);
}
