// Text overrides: replacement texts for text-table keys, and the "lang" content section that loads them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/byte_io.h"

inline constexpr int kTextOverrideSlots = 256;
inline constexpr int kTextOverrideKeySize = 64;    // 63 characters and a terminator
inline constexpr int kTextOverrideTextSize = 128;  // 127 characters and a terminator
inline constexpr uint8_t kLangSectionVersion = 1;

struct TextOverride {
    char key[kTextOverrideKeySize];
    char englishText[kTextOverrideTextSize];
    char slovenianText[kTextOverrideTextSize];
    const char* textPair[2];  // this slot's own two texts; a text-table entry is pointed at it
    uint8_t inUse;
};

// Never moves: applied text-table entries point into it. Slots are never freed during a run.
extern std::array<TextOverride, kTextOverrideSlots> gTextOverrides;

// Clears the in-use flags once per run; every operation but ApplyTextOverride calls it first.
void ClearTextOverrides();
// The slot holding the key (cut to 63 characters), else the first free slot, filled with the key and the
// text table's current texts of it (empty when the table lacks the key); null when all 256 are in use.
TextOverride* GetOrCreateTextOverride(const char* key);
// Points the text-table entry of the override's key at the override's texts; nothing without an entry.
void ApplyTextOverride(TextOverride* override);
// The override's text of that column, else the text table's, else the key itself.
const char* GetTextWithOverride(uint8_t language, const char* key);

// The section "ZKL": one record per slot in use, in slot order. The name is the one the log line shows.
bool SaveLangSection(const char* path);
void SaveLangSectionBytes(ByteWriter& w, const char* name);
// False on a missing file or a wrong magic; otherwise every record is applied by key, and true.
bool LoadLangSection(const char* path);
bool LoadLangSectionBytes(const uint8_t* data, size_t size, const char* name);

// Tests: empties all 256 slots and points every entry an override took back at its built-in texts.
void ResetTextOverridesForTest();
