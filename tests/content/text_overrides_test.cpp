// Text overrides: slots by key, repointed text-table entries and the "lang" section.
#include "content/text_overrides.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/archive_fixture.h"
#include "content/section_fixture.h"
#include "core/text_table.h"
#include "support/log_capture.h"

namespace {

using section_fixture::BuildSection;
using section_fixture::Record;

// Checks how replacement texts are kept in slots, put in front of the built-in text table, and
// written to and read from a section. Loading looks up or creates a slot by key, fills it and
// repoints the table entry, after which the ordinary text lookup gives the new text. Keys the
// table lacks are reachable only through the lookup that also searches the slots. Slots and table
// are global, so the fixture resets both before and after each test, and the reset also brings the
// built-in texts back.
class TextOverrides : public ::testing::Test {
  protected:
    void SetUp() override { ResetTextOverridesForTest(); }
    void TearDown() override {
        StopLogCapture();
        ResetTextOverridesForTest();
    }
};

// A lang record: each text behind its 2-byte length.
Record LangRecord(const std::string& key, const std::string& english, const std::string& slovenian) {
    ByteWriter w;
    // The order key, English, Slovenian is the stored order. No terminator is written, so an empty
    // text takes just its two length bytes, and 65535 is the longest length that fits.
    for (const std::string* text : {&key, &english, &slovenian}) {
        WriteU16(w, static_cast<uint16_t>(text->size()));
        WriteBytes(w, text->data(), text->size());
    }
    return w.bytes;
}

std::vector<uint8_t> LangSection(const std::vector<Record>& records) {
    return BuildSection("ZKL", 1, kTextOverridesKey, records);
}

// Adds up the flags, so the sum is a count only as long as a used slot holds exactly 1.
int SlotsInUse() {
    int used = 0;
    for (const TextOverride& slot : gTextOverrides) used += slot.inUse;
    return used;
}

TEST_F(TextOverrides, SectionRoundTripsAndRepointsTheTable) {
    TextOverride* race = GetOrCreateTextOverride("selCharRace");
    ASSERT_NE(race, nullptr);
    EXPECT_STREQ(race->englishText, "Select character race");
    EXPECT_STREQ(race->slovenianText, "Izberi raso");
    // Only the English text changes. The Slovenian one keeps the built-in text the slot started
    // with, and the section stores both.
    std::strcpy(race->englishText, "Choose a people");
    TextOverride* missing = GetOrCreateTextOverride("noSuchKey");
    std::strcpy(missing->slovenianText, "x");

    StartLogCapture();
    ByteWriter w;
    SaveLangSectionBytes(w, "lang.zkl");
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Saved 2 lang overrides to lang.zkl"));
    const section_fixture::Section written = section_fixture::SplitSection(w.bytes, "ZKL", kTextOverridesKey);
    // Each sum is key, English and Slovenian lengths plus three 2-byte lengths: 43 bytes for the
    // first record and 16 for the second, whose English text is empty.
    EXPECT_EQ(section_fixture::RecordSizes(written),
              (std::vector<size_t>{11 + 15 + 11 + 6, 9 + 0 + 1 + 6}));

    // Without this reset the slots would still hold the edited texts, and the checks after the
    // load would prove nothing about the section.
    ResetTextOverridesForTest();
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "selCharRace"), "Select character race");
    ASSERT_TRUE(LoadLangSectionBytes(w.bytes.data(), w.bytes.size(), "lang.zkl"));
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 2 lang overrides from lang.zkl"));
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "selCharRace"), "Choose a people");
    EXPECT_STREQ(GetText(LANGUAGE_SLOVENIAN, "selCharRace"), "Izberi raso");
    EXPECT_STREQ(gTextOverrides[0].key, "selCharRace");
    // GetText does not find this key, as the table has no entry to repoint.
    EXPECT_STREQ(GetTextWithOverride(LANGUAGE_SLOVENIAN, "noSuchKey"), "x");

    ResetTextOverridesForTest();
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "selCharRace"), "Select character race") << "the reset restores";
}

TEST_F(TextOverrides, RecordsApplyByKey) {
    const std::vector<uint8_t> bytes = LangSection({
        LangRecord("fullscreenTXT", "Whole screen", "A"),
        LangRecord("fullscreenTXT", "Entire screen", "B"),  // the second one wins, in the same slot
        LangRecord("notInTheTable", "Hello", "Zdravo"),
        LangRecord("windowedTXT", "", ""),
    });
    StartLogCapture();
    ASSERT_TRUE(LoadLangSectionBytes(bytes.data(), bytes.size(), "lang"));
    // The log counts applied records and not slots: four records, but two share a key, so three
    // slots are in use.
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 4 lang overrides from lang"));
    EXPECT_EQ(SlotsInUse(), 3);
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "fullscreenTXT"), "Entire screen");
    EXPECT_STREQ(GetText(LANGUAGE_SLOVENIAN, "fullscreenTXT"), "B");
    // For an unknown key GetText gives back the key itself.
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "notInTheTable"), "notInTheTable");
    EXPECT_STREQ(GetTextWithOverride(LANGUAGE_ENGLISH, "notInTheTable"), "Hello");
    EXPECT_STREQ(GetTextWithOverride(LANGUAGE_ENGLISH, "displayModeTXT"), "Display Mode");
    EXPECT_STREQ(GetTextWithOverride(LANGUAGE_ENGLISH, "nothing"), "nothing");
    // An empty override is a real text and hides the built-in one; it does not mean "not set".
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "windowedTXT"), "");

    // Read again (a second new game): the same slots take the texts.
    ASSERT_TRUE(LoadLangSectionBytes(bytes.data(), bytes.size(), "lang"));
    // Reading the section again must find the slots by key. Appending would use six and fill the
    // table after enough new games.
    EXPECT_EQ(SlotsInUse(), 3);
}

// The built-in spell line is "Spells (lvl %d-%d)", so a replacement must hold exactly two plain %d
// or be empty. A built-in text without a '%' accepts none at all, not even "%%", because it is not
// run through a format.
TEST_F(TextOverrides, OverridesThatWouldChangeAFormatAreRefused) {
    struct Case {
        const char* key;
        const char* english;
        const char* slovenian;
        bool applied;
    };
    const Case cases[] = {
        {"spellsLvlTXT", "Spells %s %s %s %s", "", false},     // other conversions would crash the spellbook
        {"spellsLvlTXT", "Spells %d", "", false},              // fewer
        {"spellsLvlTXT", "Spells %d-%d %d", "", false},        // more
        {"spellsLvlTXT", "Spells %5d-%d", "", false},          // a width is another conversion
        {"spellsLvlTXT", "Spells %d-%d %", "", false},         // a '%' that ends the text
        {"spellsLvlTXT", "Spells %d-%d", "Uroki %n", false},   // the Slovenian text is checked too
        {"spellsLvlTXT", "Book (%d to %d)", "Uroki (%d-%d)", true},
        {"spellsLvlTXT", "100%% of spells %d-%d", "", true},   // "%%" is no conversion
        {"spellsLvlTXT", "", "", true},                        // an empty format prints nothing
        {"selCharRace", "Choose %s", "", false},               // a text drawn as it is takes no '%'
        {"selCharRace", "Choose 100%%", "", false},
        {"selCharRace", "Choose", "Izberi %d", false},
        {"selCharRace", "Choose a people", "Izberi ljudstvo", true},
        {"rejuvenateDESC", "Heals and gives back 9% of ST", "", true},  // its built-in text holds a plain '%'
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << ": \"" << c.english << "\" / \"" << c.slovenian << "\"");
        // Must come before the built-in texts are read, or an override applied by the case before
        // would be taken for the built-in one.
        ResetTextOverridesForTest();
        // Kept as a copy, so the comparison doesn't depend on what the load does to the table
        // entry.
        const std::string builtIn = GetText(LANGUAGE_ENGLISH, c.key);
        const std::string builtInSlovenian = GetText(LANGUAGE_SLOVENIAN, c.key);
        const std::vector<uint8_t> bytes = LangSection({LangRecord(c.key, c.english, c.slovenian)});
        StartLogCapture();
        ASSERT_TRUE(LoadLangSectionBytes(bytes.data(), bytes.size(), "lang"));
        StopLogCapture();
        int warnings = 0;
        for (const std::string& line : CapturedLogLines()) {
            // rfind with position 0 matches only at the start of the line, which makes it a prefix
            // test; each matching line adds 1.
            warnings += line.rfind(std::string("WARNING: CONTENT_IO: lang override of '") + c.key + "' refused", 0) == 0;
        }
        EXPECT_EQ(warnings, c.applied ? 0 : 1);
        // A refusal covers the whole record: with a good English and a bad Slovenian text, neither
        // is applied and no slot is taken.
        EXPECT_EQ(SlotsInUse(), c.applied ? 1 : 0);
        EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, c.key), c.applied ? c.english : builtIn.c_str());
        EXPECT_STREQ(GetTextWithOverride(LANGUAGE_SLOVENIAN, c.key), c.applied ? c.slovenian : builtInSlovenian.c_str());
    }
    // A refused record does not stop the ones after it.
    ResetTextOverridesForTest();
    const std::vector<uint8_t> both = LangSection(
        {LangRecord("spellsLvlTXT", "%s%s%s%s", ""), LangRecord("fullscreenTXT", "Whole screen", "")});
    ASSERT_TRUE(LoadLangSectionBytes(both.data(), both.size(), "lang"));
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "spellsLvlTXT"), "Spells (lvl %d-%d)");
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "fullscreenTXT"), "Whole screen");
}

TEST_F(TextOverrides, AFullTableDropsNewKeysOnly) {
    // Fills all slots but one; "musicLowTXT" takes the last.
    for (int i = 0; i < kTextOverrideSlots - 1; ++i) {
        ASSERT_NE(GetOrCreateTextOverride(("key" + std::to_string(i)).c_str()), nullptr);
    }
    ASSERT_NE(GetOrCreateTextOverride("musicLowTXT"), nullptr);
    EXPECT_EQ(GetOrCreateTextOverride("musicMidTXT"), nullptr);
    const std::vector<uint8_t> bytes =
        LangSection({LangRecord("musicMidTXT", "Mid", ""), LangRecord("musicLowTXT", "Quiet", "")});
    StartLogCapture();
    ASSERT_TRUE(LoadLangSectionBytes(bytes.data(), bytes.size(), "lang"));
    // "musicMidTXT" finds no free slot and is not counted, while "musicLowTXT" already has one and
    // is updated. The load still succeeds.
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 1 lang overrides from lang"));
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "musicLowTXT"), "Quiet");
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "musicMidTXT"), "Medium");
}

TEST_F(TextOverrides, ANewSlotStartsFromTheCurrentTextsCut) {
    const TextOverride* ode = GetOrCreateTextOverride("odeToKarabhuraDESC");
    ASSERT_NE(ode, nullptr);
    const char* full = GetText(LANGUAGE_ENGLISH, "odeToKarabhuraDESC");
    // The built-in text must be longer than the field, or nothing would be cut and the
    // 127-character copy below would read past its end.
    ASSERT_GT(std::strlen(full), 127u);
    EXPECT_EQ(std::string(ode->englishText), std::string(full, 127));
    EXPECT_STREQ(ode->slovenianText, "");
    // The pair points into the slot's own buffers, so a text written there later shows without
    // repointing.
    EXPECT_EQ(ode->textPair[0], ode->englishText);
    // A key without a built-in text starts empty, not with the key that GetText would return.
    EXPECT_STREQ(GetOrCreateTextOverride("nope")->englishText, "");
}

TEST_F(TextOverrides, LengthsBeyondTheFieldsAreCutAndShortRecordsEndTheReading) {
    // 65535 is the largest 16-bit length. The reader must step over the whole stored text and not
    // just the part it keeps: the English length of this record stands at offset 2 + 65535.
    const std::string longKey(65535, 'k');
    const std::string longText(65535, 'e');
    Record cut = LangRecord("noSlotForMe", "a", "b");
    // The last length still says 1, but its byte is gone, so the record ends inside the Slovenian
    // text.
    cut.pop_back();
    const std::vector<uint8_t> bytes = LangSection({
        LangRecord(longKey, longText, longText),
        LangRecord("displayModeTXT", "Mode", ""),
        cut,
        LangRecord("difficultyTXT", "Never read", ""),
    });
    StartLogCapture();
    ASSERT_TRUE(LoadLangSectionBytes(bytes.data(), bytes.size(), "lang"));
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 2 lang overrides from lang"));
    // The buffers keep 63 and 127 characters, each with a terminator behind them.
    EXPECT_EQ(std::strlen(gTextOverrides[0].key), 63u);
    EXPECT_EQ(std::strlen(gTextOverrides[0].englishText), 127u);
    EXPECT_EQ(std::strlen(gTextOverrides[0].slovenianText), 127u);
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "displayModeTXT"), "Mode");
    EXPECT_STREQ(GetText(LANGUAGE_ENGLISH, "difficultyTXT"), "Game Difficulty");
    EXPECT_EQ(SlotsInUse(), 2);

    std::vector<uint8_t> wrong = bytes;
    wrong[0] = 'X';
    EXPECT_FALSE(LoadLangSectionBytes(wrong.data(), wrong.size(), "lang"));
}

TEST_F(TextOverrides, SectionFiles) {
    archive_fixture::TempDir dir;
    GetOrCreateTextOverride("musicHighTXT");
    EXPECT_FALSE(SaveLangSection((dir / "missing/lang.zkl").c_str()));
    // The file does not exist yet, since the failed save above went to another path.
    EXPECT_FALSE(LoadLangSection((dir / "lang.zkl").c_str()));
    ASSERT_TRUE(SaveLangSection((dir / "lang.zkl").c_str()));
    ResetTextOverridesForTest();
    StartLogCapture();
    ASSERT_TRUE(LoadLangSection((dir / "lang.zkl").c_str()));
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 1 lang overrides from " + dir / "lang.zkl"));
}

}  // namespace
