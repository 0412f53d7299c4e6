// The slot summary read from a file's bytes, the played time, the labels, the date and the dialog's moves.
#include "frontend/save_slot_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/byte_io.h"

namespace {

// One entry of a made-up save file. The version is the section's own byte in the table, separate
// from the file version in the header, and stays 1 unless a case sets it.
struct FakeSection {
    std::string name;
    std::vector<uint8_t> payload;
    uint8_t version = 1;
};

// Lays out a save file byte by byte: magic, a version byte of 1, the save time, the section count,
// the section table, then the payloads in table order. The version byte is the same for both time
// widths, so the header carries no flag that tells a 4-byte time from an 8-byte one.
std::vector<uint8_t> MakeContainer(const std::vector<FakeSection>& sections, int64_t time, bool shortTime = false,
                                   const char* magic = "ZKSV") {
    ByteWriter w;
    WriteBytes(w, magic, 4);
    WriteU8(w, 1);
    if (shortTime) {
        WriteI32(w, static_cast<int32_t>(time));
    } else {
        WriteI64(w, time);
    }
    WriteU32(w, static_cast<uint32_t>(sections.size()));
    uint32_t offset = static_cast<uint32_t>(w.bytes.size());
    // Offsets count from the start of the file, so the whole table is measured before its first
    // entry is written. One section named "world" with an 8-byte time gives 17 header bytes and a
    // 15-byte entry, so its payload starts at 32.
    for (const FakeSection& s : sections) offset += static_cast<uint32_t>(10 + s.name.size());
    for (const FakeSection& s : sections) {
        WriteU8(w, static_cast<uint8_t>(s.name.size()));
        WriteBytes(w, s.name.data(), s.name.size());
        WriteU32(w, offset);
        WriteU32(w, static_cast<uint32_t>(s.payload.size()));
        WriteU8(w, s.version);
        offset += static_cast<uint32_t>(s.payload.size());
    }
    for (const FakeSection& s : sections) WriteBytes(w, s.payload.data(), s.payload.size());
    return w.bytes;
}

// The start time and played seconds are written whatever version the section will claim, so the
// version 1 and 2 cases show that the reader goes by the version and not by the bytes left over.
std::vector<uint8_t> WorldPayload(int32_t mapId, const std::string& name, int64_t start, int32_t played,
                                  bool shortTime = false) {
    ByteWriter w;
    WriteI32(w, 0);
    WriteI32(w, mapId);
    WriteU32(w, static_cast<uint32_t>(name.size()));
    WriteBytes(w, name.data(), name.size());
    for (int i = 0; i < 19; ++i) WriteU8(w, 0);
    if (shortTime) {
        WriteI32(w, static_cast<int32_t>(start));
    } else {
        WriteI64(w, start);
    }
    WriteI32(w, played);
    return w.bytes;
}

// Just the PNG signature and header chunk: enough for the size check, never decoded here.
std::vector<uint8_t> PngHead(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores its sides high byte first, so 84 goes out as 0, 0, 0, 0x54.
    for (uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(v >> shift));
    }
    // The last five header fields and the four checksum bytes, left zero; the head is 33 bytes in
    // all.
    for (int i = 0; i < 9; ++i) png.push_back(0);
    return png;
}

// statedSize is written as given, whatever the real length of png, so a case can claim more bytes
// than follow.
std::vector<uint8_t> ThumbnailPayload(const std::vector<uint8_t>& png, uint32_t statedSize) {
    ByteWriter w;
    WriteU32(w, statedSize);
    WriteBytes(w, png.data(), png.size());
    return w.bytes;
}

// These values differ from those in the test files, so a field the reader left alone can be told
// from one it filled.
SaveSlotSummary OldSummary() {
    SaveSlotSummary s;
    s.formatVersion = 7.0f;
    s.saveTime = 111;
    s.areaId = 4;
    std::snprintf(s.areaName, sizeof s.areaName, "%s", "Old Place");
    s.startTime = 22;
    s.playedSeconds = 33;
    return s;
}

TEST(SaveSlotSummaryTest, ReadsTheHeaderAndWorldAndKeepsWhatAFileLacks) {
    const int64_t kLate = int64_t{1} << 33;  // past 2038: kept whole
    // A world section of version 1 gives start 0 and played -1 in place of the old 22 and 33,
    // while a file without a world section leaves both alone.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool read;
        int64_t saveTime;
        int32_t areaId;
        const char* name;
        int64_t start;
        int32_t played;
    } cases[] = {
        {"full world, 64-bit times", MakeContainer({{"world", WorldPayload(3, "Cellars", kLate - 50, 40), 3}}, kLate),
         true, kLate, 3, "Cellars", kLate - 50, 40},
        {"4-byte save time",
         MakeContainer({{"world", WorldPayload(2, "Hall", 900, 12, true), 3}}, 1000, true), true, 1000, 2, "Hall",
         900, 12},
        {"world version 1: no start or played", MakeContainer({{"world", WorldPayload(5, "Yard", 900, 12), 1}}, 1000),
         true, 1000, 5, "Yard", 0, -1},
        {"world version 2: start, no played", MakeContainer({{"world", WorldPayload(5, "Yard", 900, 12), 2}}, 1000),
         true, 1000, 5, "Yard", 900, -1},
        {"no world keeps the old area", MakeContainer({{"notes", {1, 2, 3}, 1}}, 1000), true, 1000, 4, "Old Place",
         22, 33},
        {"wrong magic keeps all", MakeContainer({{"world", WorldPayload(3, "X", 1, 1), 3}}, 1000, false, "ZKSX"),
         false, 111, 4, "Old Place", 22, 33},
        {"name cut short keeps the old area",
         [] {
             // Ten bytes hold the first value, map id 3 and half of the name's length. The id is
             // whole, yet area 4 must stay: id and name are taken together or not at all.
             std::vector<uint8_t> p = WorldPayload(3, "Cellars", 1, 1);
             p.resize(10);
             return MakeContainer({{"world", p, 3}}, 1000);
         }(),
         true, 1000, 4, "Old Place", 22, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveSlotSummary s = OldSummary();
        SaveThumbnailRange thumb;
        EXPECT_EQ(ReadSaveSlotSummary(c.bytes.data(), c.bytes.size(), &s, &thumb), c.read);
        EXPECT_EQ(s.saveTime, c.saveTime);
        EXPECT_EQ(s.areaId, c.areaId);
        EXPECT_STREQ(s.areaName, c.name);
        EXPECT_EQ(s.startTime, c.start);
        EXPECT_EQ(s.playedSeconds, c.played);
        // None of these files has a thumbnail section, and size 0 is how the range says so.
        EXPECT_EQ(thumb.size, 0u);
    }
}

TEST(SaveSlotSummaryTest, LongNamesAreTakenUpTo98Characters) {
    const std::string name(120, 'n');
    const std::vector<uint8_t> bytes = MakeContainer({{"world", WorldPayload(3, name, 5, 6), 3}}, 1000);
    SaveSlotSummary s;
    // The range may be null when the picture is not wanted. The name's copy stops at 98, but the
    // reader has to step over all 120 bytes, or the start time would be read from the wrong place.
    ASSERT_TRUE(ReadSaveSlotSummary(bytes.data(), bytes.size(), &s, nullptr));
    EXPECT_EQ(std::string(s.areaName), std::string(98, 'n'));
    EXPECT_EQ(s.startTime, 5);  // the rest of the name is passed over
    EXPECT_EQ(s.playedSeconds, 6);
}

TEST(SaveSlotSummaryTest, ThumbnailMustBeWholeInsideItsSectionAnd84By54) {
    const std::vector<uint8_t> good = PngHead(84, 54);
    const uint32_t n = static_cast<uint32_t>(good.size());
    // The good payload is 37 bytes, a 4-byte size and 33 of picture. A stated 35 fits the section
    // as a whole but not the part after the size, so the check must leave those 4 bytes out.
    struct Case {
        const char* what;
        std::vector<uint8_t> payload;
        bool usable;
    } cases[] = {
        {"exact", ThumbnailPayload(good, n), true},
        {"size of the section - 2 reads past it", ThumbnailPayload(good, n + 2), false},
        {"size 0", ThumbnailPayload(good, 0), false},
        {"other sides", ThumbnailPayload(PngHead(640, 360), n), false},
        {"not a PNG", ThumbnailPayload(std::vector<uint8_t>(n, 7), n), false},
        {"too short for the size", {1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> bytes = MakeContainer({{"thumbnail", c.payload, 1}}, 1000);
        SaveSlotSummary s;
        SaveThumbnailRange thumb;
        // A bad picture does not fail the read; the range just stays empty.
        ASSERT_TRUE(ReadSaveSlotSummary(bytes.data(), bytes.size(), &s, &thumb));
        EXPECT_EQ(thumb.size != 0, c.usable);
        if (c.usable) {
            // The offset counts from the start of the file and passes the size field: 17 header
            // bytes, a 19-byte table entry and 4 make 40.
            ASSERT_LE(thumb.offset + thumb.size, bytes.size());
            EXPECT_EQ(bytes[thumb.offset], 0x89);
        }
    }
}

TEST(SaveSlotSummaryTest, PlayedTime) {
    // A positive played count is shown as it stands. At 0 or -1 the time is save minus start, as
    // in 100 - 40 = 60, provided the start is not 0 and lies before the save; otherwise the result
    // is -1.
    struct Case {
        int32_t played;
        int64_t start;
        int64_t save;
        int64_t shown;
    } cases[] = {
        {3725, 0, 100, 3725}, {1, 0, 100, 1},      {0, 40, 100, 60},   {-1, 40, 100, 60},
        {0, 100, 100, -1},    {0, 0, 100, -1},     {0, 200, 100, -1},  {-1, 1, 2, 1},
    };
    for (const Case& c : cases) {
        SaveSlotSummary s;
        s.playedSeconds = c.played;
        s.startTime = c.start;
        s.saveTime = c.save;
        EXPECT_EQ(SaveSlotPlayedSeconds(s), c.shown) << c.played << " " << c.start << " " << c.save;
    }
    char line[32];
    // Seconds are dropped, not rounded: this is one second short of 4h.
    FormatPlayedLine(3 * 3600 + 59 * 60 + 59, line, sizeof line);
    EXPECT_STREQ(line, "Played: 3h 59m");
    // The 61 minutes carry into the hours, which run past 24 without turning into days.
    FormatPlayedLine(26 * 3600 + 61 * 60, line, sizeof line);
    EXPECT_STREQ(line, "Played: 27h 1m");
}

TEST(SaveSlotSummaryTest, Labels) {
    // Area 0 means empty and wins over both the name and slot 0, which otherwise reads Quicksave.
    // A 15-character name stays whole; at 16 the first 14 are kept and three dots follow, 17
    // characters in all.
    struct Case {
        int slot;
        int32_t areaId;
        const char* name;
        const char* label;
    } cases[] = {
        {3, 0, "Anything", "Empty Slot"},
        {0, 0, "", "Empty Slot"},
        {0, 2, "Deep Halls", "Quicksave"},
        {4, 2, "Fifteen Chars15", "Fifteen Chars15"},
        {4, 2, "Sixteen Chars 16", "Sixteen Chars ..."},
        {11, 1, "A", "A"},
    };
    for (const Case& c : cases) {
        SaveSlotSummary s;
        s.areaId = c.areaId;
        std::snprintf(s.areaName, sizeof s.areaName, "%s", c.name);
        char label[32];
        FormatSaveSlotLabel(c.slot, s, label, sizeof label);
        EXPECT_STREQ(label, c.label) << c.slot << " " << c.name;
    }
}

TEST(SaveSlotSummaryTest, DateInLocalTime) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may overwrite what getenv pointed to; from here on old is tested for
    // null but not read.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    tzset();
    char date[32];
    FormatSaveSlotDate(0, date, sizeof date);
    // EXPECT rather than ASSERT, which would return on failure and leave the changed zone to later
    // tests.
    EXPECT_STREQ(date, "01.01.1970 00:00");
    FormatSaveSlotDate(int64_t{2147483647} + 3600, date, sizeof date);  // past the 32-bit end
    EXPECT_STREQ(date, "19.01.2038 04:14");
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(SaveSlotNavigationTest, Moves) {
    // Up and down step by one around all twelve slots, so 5 leads to 6 and 11 to 0. Left and right
    // both shift by six modulo twelve, so 11 goes right to 5. From -1, no choice yet, all four
    // moves land on 0.
    struct Case {
        int from;
        SaveSlotMove move;
        int to;
    } cases[] = {
        {-1, SLOT_MOVE_DOWN, 0}, {-1, SLOT_MOVE_UP, 0},   {-1, SLOT_MOVE_LEFT, 0}, {-1, SLOT_MOVE_RIGHT, 0},
        {3, SLOT_MOVE_RIGHT, 9}, {9, SLOT_MOVE_LEFT, 3},  {5, SLOT_MOVE_DOWN, 6},  {0, SLOT_MOVE_UP, 11},
        {11, SLOT_MOVE_DOWN, 0}, {6, SLOT_MOVE_UP, 5},    {0, SLOT_MOVE_LEFT, 6},  {11, SLOT_MOVE_RIGHT, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(MoveSaveSlotChoice(c.from, c.move), c.to) << c.from << " " << c.move;
}

}  // namespace
