// The localised text table: every interface text by key, as an {English, Slovenian} pair.
#pragma once

#include <array>
#include <cstdint>

enum Language : uint8_t {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_SLOVENIAN = 1,
};

// The language column shown for the whole run; nothing in the game changes it.
extern uint8_t gLanguage;

struct TextTableEntry {
    const char* key;            // case-sensitive, compared byte by byte
    const char* const* texts;   // [LANGUAGE_ENGLISH, LANGUAGE_SLOVENIAN]; a text may be "" but never null
};

inline constexpr int kTextTableCount = 908;

// The built-in table (text_table_data.cpp), in its listed order until it is sorted.
extern std::array<TextTableEntry, kTextTableCount> gTextTable;
// False at load; set once the table is sorted by key.
extern bool gTextTableSorted;

// strcmp of the two keys: the sort order of the table.
int CompareTextKeys(const TextTableEntry& a, const TextTableEntry& b);
// Sorts the whole table by key and sets the sorted flag.
void SortTextTable();
// The entry of a key (sorting the table first when needed), or null. A text override repoints its texts.
TextTableEntry* FindTextTableEntry(const char* key);
// The text of a key in a language column, or the key itself when the table has no such key.
const char* GetText(uint8_t language, const char* key);
// The text when it is present and not empty, else the fallback (a language's empty text shows the English one).
inline const char* TextOrFallback(const char* text, const char* fallback) {
    return text != nullptr && text[0] != '\0' ? text : fallback;
}
// True for the keys whose texts the game passes to a printf-style formatter.
bool IsTextFormatKey(const char* key);
