// The saved-game container: the bytes the writer lays down and how the reader takes headers and
// directories apart, good and damaged.
#include "frontend/save_container.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/save_party_sections.h"
#include "fuzz/save_world_fixture.h"

namespace {

// All eight bytes differ, so a swapped or dropped byte shows up in the comparison.
constexpr int64_t kSaveTime = 0x0123456789ABCDEF;

// Reads four bytes, lowest first: 18 00 00 00 gives 24. The caller makes sure that at + 4 lies
// within the vector. Each byte is widened before the shift, since shifting a large byte by 24
// would not fit a signed int.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// One section for MakeContainer. The name's length is stored in a single byte, so it must stay
// below 256.
struct FakeSection {
    std::string name;
    std::vector<uint8_t> payload;
    uint8_t version = 1;
};

// Header variations for MakeContainer. The tests fill it by position, as in {false, 100, 1, 65},
// so the order of the fields must not change.
struct ContainerShape {
    bool shortTime = false;
    int64_t time = kSaveTime;
    uint8_t formatVersion = 1;
    // A value of 0 or more is written as it stands, even when it disagrees with the sections that
    // follow; this is how damaged counts are made.
    int64_t count = -1;  // -1: the number of sections
};

// A container laid out by hand, so the reader is checked against the format, not against the writer.
std::vector<uint8_t> MakeContainer(const std::vector<FakeSection>& sections, const ContainerShape& shape = {}) {
    ByteWriter w;
    WriteBytes(w, "ZKSV", 4);
    WriteU8(w, shape.formatVersion);
    if (shape.shortTime) {
        // Keeps the low 32 bits only, so tests with a short time pass a small value of their own.
        WriteI32(w, static_cast<int32_t>(shape.time));
    } else {
        WriteI64(w, shape.time);
    }
    WriteU32(w, static_cast<uint32_t>(shape.count >= 0 ? shape.count : static_cast<int64_t>(sections.size())));
    // The header takes 4 + 1 + 8 + 4 = 17 bytes, or 13 with a short time.
    uint32_t offset = static_cast<uint32_t>(w.bytes.size());
    // Payloads start after the whole directory, so its size is needed before the first entry is
    // written. An entry takes 10 bytes plus its name: length 1, offset 4, size 4, version 1. A
    // lone "world" section therefore has its payload at 17 + 15 = 32.
    for (const FakeSection& s : sections) offset += static_cast<uint32_t>(10 + s.name.size());
    for (const FakeSection& s : sections) {
        WriteU8(w, static_cast<uint8_t>(s.name.size()));
        WriteBytes(w, s.name.data(), s.name.size());
        WriteU32(w, offset);
        WriteU32(w, static_cast<uint32_t>(s.payload.size()));
        WriteU8(w, s.version);
        // An empty payload does not move the offset, so the next section gets the same one.
        offset += static_cast<uint32_t>(s.payload.size());
    }
    for (const FakeSection& s : sections) WriteBytes(w, s.payload.data(), s.payload.size());
    return w.bytes;
}

// For tests that run the real writer, which saves the global game state. The header tests below
// use hand-made bytes and need no world.
class SaveContainer : public ::testing::Test {
protected:
    void SetUp() override { BuildSaveFixtureWorld(); }
    void TearDown() override { ClearSaveFixtureWorld(); }
};

TEST_F(SaveContainer, WrittenHeaderAndDirectoryHaveTheFileLayout) {
    std::vector<uint8_t> bytes;
    BuildSaveFile(kSaveTime, &bytes);
    // 453 is the header and directory together: 17 + 24 entries x 10 + 196 bytes of names. The
    // check also guards the slices below.
    ASSERT_GT(bytes.size(), 453u);
    // The 17 header bytes and the first name's length. 0x18 is the section count, 24, and 0x09 the
    // length of "thumbnail".
    const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 18);
    const std::vector<uint8_t> expected = {0x5A, 0x4B, 0x53, 0x56, 0x01, 0xEF, 0xCD, 0xAB, 0x89,
                                           0x67, 0x45, 0x23, 0x01, 0x18, 0x00, 0x00, 0x00, 0x09};
    EXPECT_EQ(head, expected);
    EXPECT_EQ(std::string(bytes.begin() + 18, bytes.begin() + 27), "thumbnail");
    // Walk the directory: each offset follows the one before, and the payloads end the file.
    size_t at = 17;
    uint32_t expectedOffset = 453;
    for (int i = 0; i < kSaveSectionCount; ++i) {
        const uint8_t length = bytes[at];
        EXPECT_EQ(std::string(bytes.begin() + at + 1, bytes.begin() + at + 1 + length),
                  GetSaveSectionKinds()[i].name);
        // Steps over the length and the name to the fixed part of the entry. For "thumbnail" that
        // is 17 + 1 + 9 = 27, with the offset at 27, the size at 31, the version at 35 and the
        // next entry at 36.
        at += 1 + length;
        EXPECT_EQ(U32At(bytes, at), expectedOffset) << GetSaveSectionKinds()[i].name;
        expectedOffset += U32At(bytes, at + 4);
        EXPECT_EQ(bytes[at + 8], GetSaveSectionKinds()[i].version);
        at += 9;
    }
    EXPECT_EQ(at, 453u);
    // Together with the offset checks this proves that there are no gaps between payloads and no
    // bytes after the last.
    EXPECT_EQ(expectedOffset, bytes.size());
}

// Pins the size of each section for the fixture world. A changed record layout or a changed
// fixture makes a number here differ.
TEST_F(SaveContainer, SectionsHaveTheirSizes) {
    std::vector<uint8_t> bytes;
    BuildSaveFile(kSaveTime, &bytes);
    ParsedSaveFile file;
    // The sections point into bytes, so the vector must outlive the parsed file and stay unchanged
    // in size.
    ASSERT_TRUE(ParseSaveFile(bytes.data(), bytes.size(), &file));
    ASSERT_EQ(file.count, kSaveSectionCount);
    EXPECT_EQ(file.saveTime, kSaveTime);
    EXPECT_FALSE(file.shortTime);
    // Headless: no thumbnail picture, an empty waypoint book, log, notes and NPC table, the default
    // keywords.
    const std::pair<const char*, uint32_t> sizes[] = {{"thumbnail", 4},     {"npcs", 4},  {"conversations", 4},
                                                      {"keywords", 55},     {"waypoints", 256}, {"gamelog", 4},
                                                      {"mapnotes", 4},      {"notes", 4}};
    for (const auto& [name, size] : sizes) {
        ASSERT_NE(FindSaveSection(file, name), nullptr) << name;
        EXPECT_EQ(FindSaveSection(file, name)->size, size) << name;
    }
    // Grows with the location's name: 43 + 12 = 55 here.
    EXPECT_EQ(FindSaveSection(file, "world")->size, 43u + std::strlen("Fixture Keep"));
    EXPECT_EQ(FindSaveSection(file, "members")->size, 28690u);
    EXPECT_EQ(FindSaveSection(file, "party")->size, 345u);
    EXPECT_EQ(FindSaveSection(file, "map_basics")->size, 3524u);
    // Two untouched maps without a baseline.
    EXPECT_EQ(FindSaveSection(file, "maps")->size, 4u + 2u * 24u);
    // Five occupied event slots over the three tables.
    EXPECT_EQ(FindSaveSection(file, "events_seen")->size, 12u + 9u * 5u);
    // A section made of a four-byte record count and records of one fixed size; two chests of 59
    // bytes give 4 + 118 = 122.
    struct Case {
        const char* name;
        uint32_t records;
        uint32_t entrySize;
    };
    const Case cases[] = {{"battle_events", 2, 5}, {"locks", 2, 5},          {"fountains", 2, 8},
                          {"chests", 2, 59},       {"portcullis", 2, 8},     {"levers", 2, 6},
                          {"secret_buttons", 2, 5}, {"objects", 1, 5},       {"ground_items", 2, 19},
                          {"teleports", 2, 4}};
    for (const Case& c : cases) {
        const SaveSectionView* s = FindSaveSection(file, c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->size, 4 + c.records * c.entrySize) << c.name;
        // Checks the count itself, since a right size alone would not show a wrong count in front.
        EXPECT_EQ(U32At(std::vector<uint8_t>(s->data, s->data + 4), 0), c.records) << c.name;
    }
}

// Runs good and damaged headers through the reader. For refused ones only the refusal is checked,
// so their remaining columns are placeholders.
TEST(SaveContainerHeader, ReaderTakesTheHeaderAsTheFormatSays) {
    const FakeSection world{"world", {1, 2, 3}, 3};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool accepted;
        bool shortTime;
        int64_t time;
        int count;
    };
    std::vector<uint8_t> wrongMagic = MakeContainer({world});
    wrongMagic[3] = 'X';
    // Nothing in the header tells the width of the time. In the 4-byte case the bytes after the
    // version are FB FF FF FF 02 00 00 00; taken as an 8-byte time, the count would come from 05
    // 'w' 'o' 'r', far too large. Where the shape gives no count, it is the real number of
    // sections.
    const Case cases[] = {
        {"8-byte time", MakeContainer({world}), true, false, kSaveTime, 1},
        {"4-byte time, sign-extended", MakeContainer({world, world}, {true, -5}), true, true, -5, 2},
        {"count 0", MakeContainer({}, {false, 100, 1, 0}), false, false, 0, 0},
        {"count 0 after a 4-byte time", MakeContainer({}, {true, 100, 1, 0}), false, false, 0, 0},
        {"count 65", MakeContainer({world}, {false, 100, 1, 65}), false, false, 0, 0},
        {"format version 0", MakeContainer({world}, {false, 7, 0}), true, false, 7, 1},
        {"format version 2", MakeContainer({world}, {false, 7, 2}), false, false, 0, 0},
        {"wrong magic", wrongMagic, false, false, 0, 0},
        {"header cut short", std::vector<uint8_t>{'Z', 'K', 'S', 'V', 1, 0, 0}, false, false, 0, 0},
        {"empty", std::vector<uint8_t>{}, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        ParsedSaveFile file;
        ASSERT_EQ(ParseSaveFile(c.bytes.data(), c.bytes.size(), &file), c.accepted) << c.what;
        if (!c.accepted) continue;
        EXPECT_EQ(file.shortTime, c.shortTime) << c.what;
        EXPECT_EQ(file.saveTime, c.time) << c.what;
        EXPECT_EQ(file.count, c.count) << c.what;
        EXPECT_STREQ(file.sections[0].name, "world") << c.what;
        EXPECT_EQ(file.sections[0].version, 3) << c.what;
        EXPECT_EQ(file.sections[0].available, 3u) << c.what;
        EXPECT_EQ(file.sections[0].data[2], 3) << c.what;
    }
}

// The reader keeps 47 characters and a terminator but must still step over all 48 bytes. Stepping
// over 47 would shift the offset, size and version of this entry and everything in the next.
TEST(SaveContainerHeader, LongNameIsCutAndTheEntryReadAfterTheWholeName) {
    const std::string longName(48, 'n');
    const std::vector<uint8_t> bytes = MakeContainer({{longName, {9, 9}, 4}, {"world", {5}, 2}});
    ParsedSaveFile file;
    ASSERT_TRUE(ParseSaveFile(bytes.data(), bytes.size(), &file));
    ASSERT_EQ(file.count, 2);
    EXPECT_EQ(std::string(file.sections[0].name), std::string(47, 'n'));
    EXPECT_EQ(file.sections[0].size, 2u);
    EXPECT_EQ(file.sections[0].version, 4);
    EXPECT_EQ(file.sections[0].data[0], 9);
    EXPECT_STREQ(file.sections[1].name, "world");
    EXPECT_EQ(file.sections[1].data[0], 5);
    // A name the game does not know is passed over.
    EXPECT_FALSE(ApplySaveSection(file, file.sections[0]));
}

// Both payloads would start at 17 + 15 + 15 = 47. The empty section still counts as applied and
// sets its fields to zero; it does not leave the old values.
TEST(SaveContainerHeader, EmptySectionSharesTheNextOffsetAndItsApplierReadsZeros) {
    const std::vector<uint8_t> bytes = MakeContainer({{"party", {}, 1}, {"notes", {1, 2}, 1}});
    ParsedSaveFile file;
    ASSERT_TRUE(ParseSaveFile(bytes.data(), bytes.size(), &file));
    EXPECT_EQ(file.sections[0].offset, file.sections[1].offset);
    EXPECT_EQ(file.sections[0].available, 0u);
    // Values other than zero, so that the zeros read from the empty section can be told from
    // fields left alone.
    gParty.gold = 500;
    gParty.inBoat = 1;
    EXPECT_TRUE(ApplySaveSection(file, file.sections[0]));
    EXPECT_EQ(gParty.gold, 0);
    EXPECT_EQ(gParty.inBoat, 0);
    // gParty is global and this suite has no teardown, so the test puts it back itself.
    ResetParty(&gParty);
}

TEST(SaveContainerHeader, PayloadsAreViewsBoundedByTheFile) {
    std::vector<uint8_t> bytes = MakeContainer({{"world", {1, 2, 3, 4}, 3}, {"party", {7, 7}, 1}});
    // The second entry claims FF FF FF FF bytes; the third entry would start past the file.
    const size_t sizeField = 17 + (10 + 5) + 1 + 5 + 4;
    // The payload starts at 51 in a file of 53 bytes, so 2 are available whatever the entry
    // claims. A 32-bit sum of offset and size would wrap to 50 and look as if it fitted.
    bytes[sizeField] = bytes[sizeField + 1] = bytes[sizeField + 2] = bytes[sizeField + 3] = 0xFF;
    ParsedSaveFile file;
    ASSERT_TRUE(ParseSaveFile(bytes.data(), bytes.size(), &file));
    EXPECT_EQ(file.sections[1].size, 0xFFFFFFFFu);
    EXPECT_EQ(file.sections[1].available, 2u);
    // The view points into the caller's buffer, not to a copy.
    EXPECT_EQ(file.sections[1].data, bytes.data() + bytes.size() - 2);
    // An offset beyond the file gives an empty view.
    const size_t offsetField = 17 + 1 + 5;
    // Sets the highest byte of the first offset, turning 47 into 0x7F00002F.
    bytes[offsetField + 3] = 0x7F;
    ASSERT_TRUE(ParseSaveFile(bytes.data(), bytes.size(), &file));
    EXPECT_EQ(file.sections[0].available, 0u);
}

TEST(SaveContainerHeader, DirectoryCutShortKeepsTheWholeEntries) {
    std::vector<uint8_t> bytes = MakeContainer({{"world", {}, 3}, {"party", {}, 1}, {"notes", {}, 1}});
    // Leaves the header, two whole entries of 15 bytes and 4 bytes of the third. The header still
    // says 3, but the reader reports the 2 it could read.
    bytes.resize(17 + 15 + 15 + 4);
    ParsedSaveFile file;
    ASSERT_TRUE(ParseSaveFile(bytes.data(), bytes.size(), &file));
    EXPECT_EQ(file.count, 2);
    // Not even one whole entry is left, and then the file is refused.
    bytes.resize(17 + 3);
    EXPECT_FALSE(ParseSaveFile(bytes.data(), bytes.size(), &file));
}

TEST(SaveCountedText, CutToItsCapOnBothSides) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
        const char* text;
        size_t endPosition;
    };
    // Text over the cap is cut, but the reader still passes all of it: length 6 keeps "abcd" and
    // ends at 4 + 6 = 10, on the next field. Text that breaks off within the cap gives an empty
    // string; if it breaks off later, the kept part stays although the read fails.
    const Case cases[] = {
        {"fits", {3, 0, 0, 0, 'a', 'b', 'c', 9}, true, "abc", 7},
        {"past its cap", {6, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 9}, true, "abcd", 10},
        {"cut short within the cap", {3, 0, 0, 0, 'a', 'b'}, false, "", 4},
        {"cut short past the cap", {9, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'}, false, "abcd", 8},
        {"no length", {3, 0}, false, "", 0},
    };
    for (const Case& c : cases) {
        // Room for the cap of 4 and a terminator. The filling shows that a failed read still sets
        // the text.
        char out[5] = "zzzz";
        ByteReader r = MakeByteReader(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(ReadCountedText(r, out, 4), c.ok) << c.what;
        EXPECT_STREQ(out, c.text) << c.what;
        if (c.ok) {
            EXPECT_EQ(r.pos, c.endPosition) << c.what;
        }
    }
    ByteWriter w;
    // The writer stores the cut length, 4 and not 6, so the reader finds as many bytes as the
    // length says.
    WriteCountedText(w, "abcdef", 4);
    EXPECT_EQ(w.bytes, (std::vector<uint8_t>{4, 0, 0, 0, 'a', 'b', 'c', 'd'}));
}

}  // namespace
