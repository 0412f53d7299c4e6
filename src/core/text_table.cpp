// Lookups in the localised text table: sort once, then search by halving.
#include "core/text_table.h"

#include <algorithm>
#include <cstring>

uint8_t gLanguage = LANGUAGE_ENGLISH;
bool gTextTableSorted = false;

int CompareTextKeys(const TextTableEntry& a, const TextTableEntry& b) {
    return std::strcmp(a.key, b.key);
}

void SortTextTable() {
    std::sort(gTextTable.begin(), gTextTable.end(),
              [](const TextTableEntry& a, const TextTableEntry& b) { return CompareTextKeys(a, b) < 0; });
    gTextTableSorted = true;
}

TextTableEntry* FindTextTableEntry(const char* key) {
    if (key == nullptr) return nullptr;
    if (!gTextTableSorted) SortTextTable();
    int low = 0;
    int high = kTextTableCount - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int order = std::strcmp(key, gTextTable[middle].key);
        if (order == 0) return &gTextTable[middle];
        if (order < 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return nullptr;
}

const char* GetText(uint8_t language, const char* key) {
    if (key == nullptr) return "";
    const TextTableEntry* entry = FindTextTableEntry(key);
    if (entry == nullptr) return key;
    // Any value but Slovenian reads the English column, so a bad language never indexes past the pair.
    return entry->texts[language == LANGUAGE_SLOVENIAN ? LANGUAGE_SLOVENIAN : LANGUAGE_ENGLISH];
}

namespace {

// Every key whose text is a format; the other texts are drawn as they are.
constexpr const char* kFormatKeys[] = {
    "foundItemTXT", "foundItemNoPlaceTXT", "reducedSeverityTXT", "attributeIncreasedTXT", "skillIncreasedTXT",
    "attribute2IncreasedTXT", "attribute3IncreasedTXT", "partyRecoversGoldTXT", "partyGetsXpTXT",
    "gainsLevelTXT", "gainsLevelsTXT", "cowersInFearlTXT", "laughsTXT", "stumblesBlindlyTXT", "tooTiredTXT",
    "hidesTXT", "hidesNotTXT", "cannotUseItTXT", "noAmmoTXT", "usesItTXT", "switchedEquipmentTXT", "attacksTXT",
    "countersTXT", "goesBerserkTXT", "punchesTXT", "kicksTXT", "throwsTXT", "shootsTXT", "playsTXT", "castsTXT",
    "performsWardanceTXT", "isHitTXT", "damageReportTXT", "spellsLvlTXT", "powerlevelInfoTXT",
    "npcReceivedItemTXT", "npcReceivedGoldTXT",
};

}  // namespace

bool IsTextFormatKey(const char* key) {
    if (key == nullptr) return false;
    for (const char* formatKey : kFormatKeys) {
        if (std::strcmp(formatKey, key) == 0) return true;
    }
    return false;
}
