/*
 * Guards the table of game texts: 908 entries, each a key with an English and a Slovenian text.
 * GetText finds the entry and picks the language column; the search relies on the table being in
 * CompareTextKeys order, so a lookup sorts first while gTextTableSorted is false. The table is a
 * shared global: the tests that reverse it or repoint an entry leave it sorted and with its own
 * texts again. Other tests walk the whole table to check that keys are unique and that percent
 * signs stand only where they are expected.
 */
#include "core/text_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Neighbours must be strictly increasing. Equal keys end up side by side after a sort, so a
// duplicate key also makes this false.
bool IsTableSortedByKey() {
    for (int i = 1; i < kTextTableCount; ++i) {
        if (CompareTextKeys(gTextTable[i - 1], gTextTable[i]) >= 0) return false;
    }
    return true;
}

// The conversion letters of a text, in order ("%s gains %d levels" gives "sd").
std::string Placeholders(const char* text) {
    std::string letters;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p != '%') continue;
        // Stepping past the sign first consumes "%%" as a pair, so "5%% of %s" gives just "s". The
        // character right after the sign is taken as it is: "%5d" would give "5". A text that ends
        // in a single "%" stops at the check below, before the loop could step beyond the
        // terminator.
        ++p;
        if (*p == '\0') break;
        if (*p != '%') letters += *p;
    }
    return letters;
}

}  // namespace

TEST(TextTable, HoldsEveryKeyOnceWithTwoTexts) {
    ASSERT_EQ(gTextTable.size(), 908u);
    std::set<std::string> keys;
    for (const TextTableEntry& entry : gTextTable) {
        // The pointers are asserted, not just expected, because the lines below read through them.
        ASSERT_NE(entry.key, nullptr);
        ASSERT_NE(entry.texts, nullptr) << entry.key;
        ASSERT_NE(entry.texts[LANGUAGE_ENGLISH], nullptr) << entry.key;
        ASSERT_NE(entry.texts[LANGUAGE_SLOVENIAN], nullptr) << entry.key;
        EXPECT_NE(entry.key[0], '\0');
        // The set holds std::string, so keys are compared by content: two equal keys at different
        // addresses still count as a duplicate.
        EXPECT_TRUE(keys.insert(entry.key).second) << "duplicate key " << entry.key;
        // Only one description is empty on purpose.
        if (std::strcmp(entry.key, "greenNettleDESC") != 0) {
            EXPECT_NE(entry.texts[LANGUAGE_ENGLISH][0], '\0') << entry.key;
        }
    }
    // An entry with an empty text comes back as "", unlike a missing key, which comes back as
    // itself.
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "greenNettleDESC"), "");
}

TEST(TextTable, SlovenianColumnHoldsOnlyTheTwoCreationTitles) {
    for (const TextTableEntry& entry : gTextTable) {
        const char* slovenian = entry.texts[LANGUAGE_SLOVENIAN];
        if (std::strcmp(entry.key, "selCharRace") == 0) {
            EXPECT_STREQ(slovenian, "Izberi raso");
        } else if (std::strcmp(entry.key, "selCharProfession") == 0) {
            EXPECT_STREQ(slovenian, "Izberi poklic");
        } else {
            EXPECT_STREQ(slovenian, "") << entry.key;
        }
    }
}

TEST(TextTable, GivenTextsComeBackExactly) {
    struct Case {
        const char* key;
        const char* english;
    };
    // Several rows are close neighbours, such as HPABBTXT and HPTXT or gratName and gratNameID; a
    // lookup that landed on the wrong one would return a different text.
    const Case cases[] = {
        {"displayModeTXT", "Display Mode"},
        {"dungeonOfPity", "Dungeon of Pity"},
        {"foundItemTXT", "Found %s | Added to the inventory"},
        {"gainsLevelsTXT", "%s gains %d levels"},
        {"weaponNotID", "?? Weapon ??"},
        {"damageABB", "Dmg"},
        {"HPABBTXT", "HP"},
        {"HPTXT", "Hit Points"},
        {"saveTXT", "SAVE"},
        {"ninjaGarbUTXT", "Ninja Garb(U)"},
        {"gratName", "Giant Rat"},
        {"gratNamePl", "Giant Rats"},
        {"gratNameID", "Rat"},
        {"gratNamePlID", "Rats"},
        {"biteAttack", "bites"},
        {"viewportEngine2DSmoothTXT", "2D (smooth)"},
        {"pressSpaceContinueTXT", "Press SPACE/ESC to continue"},
        {"saveSuccessTXT", "Game saved successfully!"},
        {"errorTXT", "Error!"},
        {"resolutionTXT", "Display Resolution"},
        {"necklaceTXT", "Neklace"},
        {"kingsFalls", "King's Falls"},
        {"transcendentalPlane", "Transcendental Plane"},
        // Keys that break their family's naming pattern.
        {"hexfangsNamePl", "Hexfangs"},
        {"antelionWeevilPl", "Antelion Weevils"},
        {"ghostOfHalardoName", "Ghost of Halardo"},
        {"cowersInFearlTXT", "%s cowers in fear!"},
        {"kicksAttackTXT", "kicks"},
        {"npc_panorius_intro",
         "A lonely knight stands before you, looking devastated, as though something heavy burdens him."},
        {"curePoisonSpellTXT", "Cure Poison"},
        {"elarrowTXT", "Elemental Arrow"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, c.key), c.english) << c.key;
    }
}

TEST(TextTable, LanguageColumnIsChosenAndBadValuesReadEnglish) {
    // An empty Slovenian text is returned as it is, with no switch to English. A caller that wants
    // a substitute has TextOrFallback.
    EXPECT_STREQ(GetText(LANGUAGE_SLOVENIAN, "saveTXT"), "");
    EXPECT_STREQ(GetText(LANGUAGE_SLOVENIAN, "selCharRace"), "Izberi raso");
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "selCharRace"), "Select character race");
    EXPECT_STREQ(GetText(LANGUAGE_SLOVENIAN, "selCharProfession"), "Izberi poklic");
    // Each entry has two columns, 0 and 1, so 2 is the first value that would index past them.
    for (uint8_t bad : {uint8_t{2}, uint8_t{7}, uint8_t{255}}) {
        EXPECT_STREQ(GetText(bad, "selCharRace"), "Select character race") << int(bad);
    }
    // The language is an argument of GetText, so the lookups above must leave the global setting
    // alone.
    EXPECT_EQ(gLanguage, LANGUAGE_ENGLISH);
}

TEST(TextTable, MissingKeyComesBackAsItself) {
    const char* const missing[] = {
        "hptxt",     // keys differ by case
        "SAVETXT",
        "saveTXT ",  // no trimming
        "save",      // a prefix is not a match
        "",
        "zzzzNotAKey",
        "\xC3\xA9TXT",
    };
    for (const char* key : missing) {
        // This compares addresses, not characters: GetText hands back the caller's own pointer
        // without a copy, so the result lives only as long as the key passed in.
        EXPECT_EQ(GetText(LANGUAGE_ENGLISH, key), key) << key;
        EXPECT_EQ(GetText(LANGUAGE_SLOVENIAN, key), key) << key;
        EXPECT_EQ(FindTextTableEntry(key), nullptr) << key;
    }
    // A null key gives an empty string rather than null, so the result can always be read as text.
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, nullptr), "");
}

TEST(TextTable, LookupBeforeSortingSortsFirstAndFindsEveryKey) {
    // Start from an unsorted table, as at load.
    std::reverse(gTextTable.begin(), gTextTable.end());
    // The flag has to be cleared by hand, since reversing the table does not touch it; a lookup
    // would otherwise search the reversed table as if it were in order.
    gTextTableSorted = false;
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "HPTXT"), "Hit Points");
    EXPECT_TRUE(gTextTableSorted);
    EXPECT_TRUE(IsTableSortedByKey());

    // Sorting and searching agree on the order: every key is reachable.
    std::vector<const char*> keys;
    for (const TextTableEntry& entry : gTextTable) keys.push_back(entry.key);
    for (const char* key : keys) {
        const TextTableEntry* entry = FindTextTableEntry(key);
        ASSERT_NE(entry, nullptr) << key;
        // Compares addresses again: the entry found must be the very one the key was taken from.
        EXPECT_EQ(entry->key, key);
    }

    std::reverse(gTextTable.begin(), gTextTable.end());
    // The flag is still true from the lookup above, so this also shows that SortTextTable sorts
    // whatever the flag says.
    SortTextTable();
    EXPECT_TRUE(gTextTableSorted);
    EXPECT_TRUE(IsTableSortedByKey());
}

TEST(TextTable, CompareTextKeysIsByteWise) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // HPABBTXT and HPTXT first differ at the third character, where "A" is below "T". For "ab" and
    // "abc" the terminator is below "c". The byte 0xC3 is 195 and sorts after "z" (122); read as a
    // signed char it would be -61 and sort before it.
    const Case cases[] = {
        {"HPABBTXT", "HPTXT", -1},
        {"HPTXT", "HPABBTXT", 1},
        {"Zebra", "apple", -1},  // upper case sorts before lower case
        {"ab", "abc", -1},
        {"saveTXT", "saveTXT", 0},
        {"\xC3", "z", 1},  // bytes compare unsigned
    };
    for (const Case& c : cases) {
        // The texts are null because the comparison needs the key alone.
        const TextTableEntry a{c.a, nullptr};
        const TextTableEntry b{c.b, nullptr};
        const int result = CompareTextKeys(a, b);
        // Folds the result to -1, 0 or 1, as only the sign of a comparison has a meaning.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(TextTable, RepointedEntryIsWhatGetTextReturns) {
    TextTableEntry* entry = FindTextTableEntry("loadGameTXT");
    ASSERT_NE(entry, nullptr);
    const char* const* original = entry->texts;
    // The entry keeps a pointer to this array, not a copy, so the array must last until the old
    // pointer is put back. Index 0 is English, index 1 Slovenian.
    static const char* const kOverride[2] = {"Restore", "Nalozi"};
    entry->texts = kOverride;
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "loadGameTXT"), "Restore");
    EXPECT_STREQ(GetText(LANGUAGE_SLOVENIAN, "loadGameTXT"), "Nalozi");
    // Other tests read the same table; left in place, "Nalozi" would break the check that the
    // Slovenian column is otherwise empty.
    entry->texts = original;
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "loadGameTXT"), "Load Game");
}

TEST(TextTable, PlaceholdersAreSafeAndInCallerOrder) {
    // Any text but a description may reach a printf-style formatter: only %s, %d and %% are allowed.
    // Descriptions are drawn as they are ("5% of ST") and never used as a format.
    for (const TextTableEntry& entry : gTextTable) {
        const size_t length = std::strlen(entry.key);
        // The length check keeps the pointer from landing before the start of a short key.
        if (length > 4 && std::strcmp(entry.key + length - 4, "DESC") == 0) continue;
        const char* text = entry.texts[LANGUAGE_ENGLISH];
        // Moves on by two so that "%%" counts as one unit: in "%%s" the "s" is plain text. The
        // assertion has by then ruled out a terminator at p[1], so p + 2 is at most the end of the
        // text.
        for (const char* p = std::strchr(text, '%'); p != nullptr; p = std::strchr(p + 2, '%')) {
            ASSERT_TRUE(p[1] == 's' || p[1] == 'd' || p[1] == '%') << entry.key << ": " << text;
        }
    }
    struct Case {
        const char* key;
        const char* letters;
    };
    // The order matters as much as the letters: gainsLevelsTXT is "sd", so a caller passes a
    // string and then a number. With the two swapped, a formatter would read the number as a
    // string pointer.
    const Case cases[] = {
        {"foundItemTXT", "s"},
        {"foundItemNoPlaceTXT", "s"},
        {"gainsLevelTXT", "s"},
        {"gainsLevelsTXT", "sd"},
        {"partyRecoversGoldTXT", "d"},
        {"partyGetsXpTXT", "d"},
        {"spellsLvlTXT", "dd"},
        {"powerlevelInfoTXT", "d"},
        {"reducedSeverityTXT", "s"},
        {"attributeIncreasedTXT", "s"},
        {"attribute2IncreasedTXT", "ss"},
        {"attribute3IncreasedTXT", "sss"},
        {"attacksTXT", "ss"},
        {"usesItTXT", "ss"},
        {"castsTXT", "ss"},
        {"performsWardanceTXT", "s"},
        {"damageReportTXT", "d"},
        {"victoryTXT", ""},
        {"gameOverInfoTXT", ""},
        {"saveSuccessTXT", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Placeholders(GetText(LANGUAGE_ENGLISH, c.key)), c.letters) << c.key;
    }
}

// Texts reach the logs as "%s" arguments; only these keys are used as formats, so only their texts may
// hold "%", and only as %s or %d. A new format key is added here.
TEST(TextTable, TextOrFallbackTakesTheTextUnlessItIsMissingOrEmpty) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Only null and the empty string give way to the fallback; a single space counts as a text.
    const Case cases[] = {{"Odpri", "Odpri"}, {"", "Show"}, {nullptr, "Show"}, {" ", " "}};
    for (const Case& c : cases) EXPECT_STREQ(TextOrFallback(c.text, "Show"), c.expected);
}

TEST(TextTable, OnlyFormatKeysHoldPercentSigns) {
    const std::set<std::string> formatKeys = {
        "foundItemTXT", "foundItemNoPlaceTXT", "reducedSeverityTXT", "attributeIncreasedTXT", "skillIncreasedTXT",
        "attribute2IncreasedTXT", "attribute3IncreasedTXT", "partyRecoversGoldTXT", "partyGetsXpTXT",
        "gainsLevelTXT", "gainsLevelsTXT", "cowersInFearlTXT", "laughsTXT", "stumblesBlindlyTXT", "tooTiredTXT",
        "hidesTXT", "hidesNotTXT", "cannotUseItTXT", "noAmmoTXT", "usesItTXT", "switchedEquipmentTXT", "attacksTXT",
        "countersTXT", "goesBerserkTXT", "punchesTXT", "kicksTXT", "throwsTXT", "shootsTXT", "playsTXT", "castsTXT",
        "performsWardanceTXT", "isHitTXT", "damageReportTXT", "spellsLvlTXT", "powerlevelInfoTXT",
        "npcReceivedItemTXT", "npcReceivedGoldTXT"};
    // Texts whose "%" is a plain percent sign: never used as a format.
    const std::set<std::string> plainPercent = {"rejuvenateDESC"};
    // The two lists are compared for each key in both directions, so a key that is in just one of
    // them fails.
    for (const TextTableEntry& e : gTextTable) {
        // The game's own list of formats (it guards text overrides) is this one.
        EXPECT_EQ(IsTextFormatKey(e.key), formatKeys.count(e.key) == 1) << e.key;
        // Both columns are checked, because a translated text is used with the same arguments as
        // the English one.
        for (uint8_t language : {LANGUAGE_ENGLISH, LANGUAGE_SLOVENIAN}) {
            const std::string text = e.texts[language];
            if (text.find('%') == std::string::npos || plainPercent.count(e.key)) continue;
            EXPECT_TRUE(formatKeys.count(e.key)) << e.key << ": \"" << text << "\" holds % but is no format key";
            const std::string letters = Placeholders(text.c_str());
            // Anything but a plain %s or %d is caught here, for example "%5d", whose collected
            // letter is "5".
            EXPECT_EQ(letters.find_first_not_of("sd"), std::string::npos) << e.key << ": " << text;
        }
    }
    // An exempt key must not be a format key, and its text must still hold a percent sign, or the
    // exemption would have no purpose.
    for (const std::string& key : plainPercent) {
        EXPECT_FALSE(formatKeys.count(key)) << key;
        EXPECT_NE(std::strchr(GetText(LANGUAGE_ENGLISH, key.c_str()), '%'), nullptr) << key;
    }
}
