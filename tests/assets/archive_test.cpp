/*
 * Pins down the ZKD archive format from both ends, then the checks run on PNG heads, font
 * directories and font sheets. Archive tests put bytes on disk either through CreateArchive and
 * AppendArchiveEntry, or by hand through AppendHeader and AppendEntry, which can also write a
 * wrong size field, and read them back by name or by position. On disk a 31-byte header is
 * followed by entries made of a 4-byte little-endian size, a 50-byte scrambled name and the
 * scrambled payload. The size counts name and payload but not itself. The archives live in a
 * TempDir made by the test, so the tests need no order.
 */
#include "assets/archive.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

#include "archive_fixture.h"
#include "assets/archive_scramble.h"
#include "assets/font_image_scan.h"

using namespace archive_fixture;

namespace {

// Builds an archive file from (name, payload) pairs through the writers, one source file per entry.
std::string PackThroughWriters(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string archive = dir / "test.zkd";
    // The first pair creates the archive and the later ones append to it, so pair i ends up at
    // position i. An empty list would leave no archive file behind.
    for (size_t i = 0; i < entries.size(); ++i) {
        // Sources are numbered because entry names may repeat or be empty and so can't serve as
        // file names here.
        std::string source = dir / ("src/" + std::to_string(i));
        WriteWholeFile(source, Bytes(entries[i].second));
        bool ok = i == 0 ? CreateArchive(archive.c_str(), source.c_str(), entries[i].first.c_str())
                         : AppendArchiveEntry(archive.c_str(), source.c_str(), entries[i].first.c_str());
        // EXPECT rather than ASSERT: the fatal form returns without a value and does not compile
        // in a function that returns a string.
        EXPECT_TRUE(ok);
    }
    return archive;
}

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

// The expected length adds up as 29 bytes of text, 2 more header bytes, 4 for the size, 50 for the
// name and 10 of payload, which makes 95.
TEST(ArchiveWriter, CreateWritesHeaderAndFirstEntry) {
    TempDir dir;
    std::string source = dir / "a.png";
    std::string archive = dir / "out.zkd";
    WriteWholeFile(source, Bytes("0123456789"));
    ASSERT_TRUE(CreateArchive(archive.c_str(), source.c_str(), "a.png"));
    std::vector<uint8_t> bytes = ReadWholeFile(archive);
    ASSERT_EQ(bytes.size(), 95u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 29), "Thornquill Software ZKD file ");
    EXPECT_EQ(bytes[29], 4);
    EXPECT_EQ(bytes[30], 0);
    // 0x3C is 60, the 50-byte name field plus 10 payload bytes, lowest byte first.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 31, bytes.begin() + 35), (std::vector<uint8_t>{0x3C, 0, 0, 0}));
    // Neither the name nor the payload is stored in the clear.
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), source.end() - 5, source.end()), bytes.end());
    // The payload begins at 85: 31 bytes of header, 4 of size and 50 of name.
    EXPECT_NE(std::string(bytes.begin() + 85, bytes.end()), "0123456789");
}

// A source that can't be read is not an error for the writers: both return true and add no entry.
// Callers can't tell from the result whether an entry was written.
TEST(ArchiveWriter, MissingSourceLeavesHeaderOnlyAndSucceeds) {
    TempDir dir;
    std::string archive = dir / "out.zkd";
    WriteWholeFile(archive, std::vector<uint8_t>(500, 7));  // an old archive is truncated
    EXPECT_TRUE(CreateArchive(archive.c_str(), (dir / "missing.png").c_str(), "a.png"));
    // Only the header is left of the 500 old bytes, so the archive is truncated even when there is
    // nothing to put in it.
    EXPECT_EQ(ReadWholeFile(archive).size(), 31u);
    EXPECT_TRUE(AppendArchiveEntry(archive.c_str(), (dir / "missing.png").c_str(), "b.png"));
    EXPECT_EQ(ReadWholeFile(archive).size(), 31u);
}

// The source is readable here, so the failure can come only from the archive path, whose folders
// do not exist.
TEST(ArchiveWriter, UnwritableArchiveFails) {
    TempDir dir;
    std::string source = dir / "a.png";
    WriteWholeFile(source, Bytes("x"));
    EXPECT_FALSE(CreateArchive((dir / "no/such/folder/out.zkd").c_str(), source.c_str(), "a.png"));
    EXPECT_FALSE(AppendArchiveEntry((dir / "no/such/folder/out.zkd").c_str(), source.c_str(), "a.png"));
}

// The bytes of a small archive as the writer produces them. If this fails, the scramble constants changed
// and every archive built before can no longer be read.
TEST(ArchiveFormat, KnownAnswer) {
    // Header, size field 60, then 60 scrambled bytes for the name "a.png" and the payload
    // "0123456789".
    static const uint8_t kArchive[95] = {
        0x54, 0x68, 0x6F, 0x72, 0x6E, 0x71, 0x75, 0x69, 0x6C, 0x6C, 0x20, 0x53, 0x6F, 0x66, 0x74, 0x77,
        0x61, 0x72, 0x65, 0x20, 0x5A, 0x4B, 0x44, 0x20, 0x66, 0x69, 0x6C, 0x65, 0x20, 0x04, 0x00, 0x3C,
        0x00, 0x00, 0x00, 0x6C, 0xFA, 0x86, 0x2C, 0x64, 0xBF, 0x53, 0x53, 0xF1, 0xFE, 0x3D, 0x8D, 0x18,
        0xD9, 0xC1, 0x40, 0xDC, 0x25, 0x5D, 0xBB, 0xB7, 0x57, 0xE4, 0xD6, 0x47, 0x1A, 0xEE, 0x76, 0xD4,
        0x13, 0xD8, 0x90, 0x45, 0x7C, 0xEC, 0x65, 0x79, 0x59, 0xB9, 0x57, 0xDB, 0x73, 0xB8, 0x72, 0xE3,
        0x76, 0x8A, 0x8A, 0x28, 0xB0, 0x8E, 0x63, 0xF7, 0x28, 0x61, 0x39, 0xD2, 0xBF, 0x46, 0xCC,
    };
    TempDir dir;
    std::string archive = PackThroughWriters(dir, {{"a.png", "0123456789"}});
    EXPECT_EQ(ReadWholeFile(archive), std::vector<uint8_t>(kArchive, kArchive + sizeof kArchive));

    // The position term only shows after 512 bytes of payload.
    std::vector<uint8_t> zeros(520, 0);
    // Of 520 zero bytes the last eight are those at 512 to 519, the first ones past the 512 mark.
    // The 10-byte payload above is far too short to reach them.
    ScrambleArchivePayload(zeros.data(), zeros.size(), "pity/door.glb");
    static const uint8_t kTail[8] = {0x3A, 0xFE, 0x09, 0x8D, 0x72, 0x57, 0xC8, 0xE3};
    EXPECT_EQ(std::vector<uint8_t>(zeros.end() - 8, zeros.end()), std::vector<uint8_t>(kTail, kTail + 8));

    // The reader is given the fixed bytes and not the writer's output. A change made to writer and
    // reader alike would still pass a round trip but fails here.
    WriteWholeFile(dir / "golden.zkd", std::vector<uint8_t>(kArchive, kArchive + sizeof kArchive));
    std::vector<uint8_t> payload;
    ASSERT_TRUE(ReadArchiveEntry((dir / "golden.zkd").c_str(), "a.png", &payload));
    EXPECT_EQ(Text(payload), "0123456789");
}

TEST(ArchiveFormat, ScrambleRoundTripsEveryByteAndName) {
    // 1200 bytes go well beyond 512, so the round trip covers the position term too, and i * 7 + 3
    // runs through every byte value because 7 and 256 share no factor.
    std::vector<uint8_t> all(1200);
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i * 7 + 3);
    // The names cover the empty one, a path with a slash and one that fills the 50-character field
    // with no room for a terminator.
    for (const char* name : {"", "a.png", "pity/door.glb", "12345678901234567890123456789012345678901234567890"}) {
        std::vector<uint8_t> bytes = all;
        ScrambleArchivePayload(bytes.data(), bytes.size(), name);
        // Without this check a scramble that did nothing would pass the round trip.
        EXPECT_NE(bytes, all) << name;
        UnscrambleArchivePayload(bytes.data(), bytes.size(), name);
        EXPECT_EQ(bytes, all) << name;
    }
    // Every byte value survives the name-field scramble; spaces come back as NUL.
    for (int start = 0; start < 256; start += 50) {
        // One byte longer than the field, because UnscrambleArchiveEntryName writes a terminating
        // NUL after the last name byte.
        uint8_t field[ARCHIVE_NAME_FIELD_SIZE + 1];
        // Starts of 0, 50 and so on to 250 give six windows of 50 values that overlap at the wrap:
        // the last runs from 250 to 255 and on from 0 to 43.
        for (int k = 0; k < ARCHIVE_NAME_FIELD_SIZE; ++k) field[k] = static_cast<uint8_t>(start + k);
        ScrambleArchiveEntryName(field);
        // The return value is the index of the first space, or the field size when there is none.
        // For start 0 it is 32, for start 50 it is 50, and for start 250 it is 38, since 288 wraps
        // to 32.
        int firstSpace = UnscrambleArchiveEntryName(field);
        int expectedSpace = ARCHIVE_NAME_FIELD_SIZE;
        for (int k = 0; k < ARCHIVE_NAME_FIELD_SIZE; ++k) {
            uint8_t expected = static_cast<uint8_t>(start + k);
            // Only the first space sets the index, though each space in the field is turned into
            // NUL.
            if (expected == ' ' && expectedSpace == ARCHIVE_NAME_FIELD_SIZE) expectedSpace = k;
            EXPECT_EQ(field[k], expected == ' ' ? 0 : expected);
        }
        EXPECT_EQ(firstSpace, expectedSpace);
        EXPECT_EQ(field[ARCHIVE_NAME_FIELD_SIZE], 0);
    }
}

// The limit matches the 50-byte name field: characters past it are not stored, so they must not
// change the hash either. Case does count, and an empty name gives the bare seed.
TEST(ArchiveFormat, NameHashCountsAtMostFiftyCharacters) {
    EXPECT_EQ(HashArchiveEntryName(""), ARCHIVE_HASH_SEED);
    std::string fifty(50, 'q');
    EXPECT_EQ(HashArchiveEntryName((fifty + "tail").c_str()), HashArchiveEntryName(fifty.c_str()));
    EXPECT_NE(HashArchiveEntryName("a.png"), HashArchiveEntryName("A.png"));
}

// Matching is exact in case and length, and the first of two equal names wins. Both kinds of
// lookup must agree on whether an entry is there.
TEST(ArchiveLookup, FindsEntriesByExactName) {
    TempDir dir;
    // 46 characters plus ".png" make exactly 50, the longest name that is stored whole.
    const std::string fifty = std::string(46, 'n') + ".png";
    // 64 characters, so the stored name is cut to 50 and the full name no longer matches it.
    const std::string longer = std::string(60, 'm') + ".png";
    std::string archive = PackThroughWriters(dir, {{"a.png", "first"},
                                                   {"pity/door.glb", "door"},
                                                   {fifty, "fifty"},
                                                   {longer, "long"},
                                                   {"twin.png", "twin one"},
                                                   {"empty.png", ""},
                                                   {"twin.png", "twin two"}});
    struct Case {
        const char* name;
        bool found;
        const char* payload;
    };
    // "empty.png" and "" look alike in the payload column but differ in outcome: an entry with no
    // payload is found and empties the buffer, while the empty name finds nothing.
    const Case cases[] = {
        {"a.png", true, "first"},
        {"A.png", false, ""},
        {"a.pn", false, ""},
        {"a.png ", false, ""},
        {"pity/door.glb", true, "door"},
        {fifty.c_str(), true, "fifty"},
        {longer.c_str(), false, ""},
        {"twin.png", true, "twin one"},
        {"empty.png", true, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        // Old content in the buffer shows two rules at once: a hit replaces it, and a miss leaves
        // it as it was.
        std::vector<uint8_t> payload = Bytes("untouched");
        EXPECT_EQ(ReadArchiveEntry(archive.c_str(), c.name, &payload), c.found) << c.name;
        EXPECT_EQ(Text(payload), c.found ? c.payload : "untouched") << c.name;
        EXPECT_EQ(ArchiveEntryExists(archive.c_str(), c.name), c.found) << c.name;
    }
    EXPECT_FALSE(ArchiveEntryExists((dir / "missing.zkd").c_str(), "a.png"));
    std::vector<uint8_t> payload;
    EXPECT_FALSE(ReadArchiveEntry((dir / "missing.zkd").c_str(), "a.png", &payload));
}

// Positions start at 0 and follow the order of writing. Duplicates and cut names each take a
// position of their own, so entries that a lookup by name can't reach are still readable this way.
TEST(ArchiveLookup, PositionsCountEveryEntry) {
    TempDir dir;
    const std::string longer = std::string(60, 'm') + ".png";
    std::string archive = PackThroughWriters(dir, {{"twin.png", "one"}, {"twin.png", "two"}, {longer, "long"}});
    const char* expected[] = {"one", "two", "long"};
    for (uint8_t n = 0; n < 3; ++n) {
        std::vector<uint8_t> payload;
        ASSERT_TRUE(ReadArchiveEntryAt(archive.c_str(), n, &payload));
        EXPECT_EQ(Text(payload), expected[n]);  // the cut name still keys the payload right
    }
    std::vector<uint8_t> payload = Bytes("untouched");
    // Position 3 is the first one past the end of three entries.
    EXPECT_FALSE(ReadArchiveEntryAt(archive.c_str(), 3, &payload));
    EXPECT_EQ(Text(payload), "untouched");
}

// Reads go through an index of each archive; an archive rewritten in place, even with the same size and
// time stamp, is read as it now is.
TEST(ArchiveLookup, AnArchiveRewrittenInPlaceIsReadAsItNowIs) {
    TempDir dir;
    const std::string archive = dir / "swap.zkd";
    // Builds the whole file in memory and writes it over the same path. Names fill a fixed field,
    // so two entries with 4-byte payloads make the same file size in either order. The assertion
    // inside ends only the lambda, not the test.
    auto write = [&](std::initializer_list<std::pair<const char*, const char*>> entries) {
        std::vector<uint8_t> bytes;
        AppendHeader(bytes);
        for (const auto& [name, text] : entries) AppendEntry(bytes, name, Bytes(text));
        ASSERT_TRUE(WriteWholeFile(archive, bytes));
    };
    write({{"x.png", "aaaa"}, {"y.png", "bbbb"}});
    struct stat before;
    ASSERT_EQ(stat(archive.c_str(), &before), 0);
    std::vector<uint8_t> payload;
    // This first read gives the reader the chance to index the archive; the later reads check that
    // nothing stale from it is used.
    ASSERT_TRUE(ReadArchiveEntry(archive.c_str(), "y.png", &payload));
    EXPECT_EQ(Text(payload), "bbbb");

    // Setting the access and modification times back hides the rewrite from a comparison of size
    // and modification time.
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    write({{"x.png", "cccc"}, {"y.png", "dddd"}});  // same layout, new bytes
    ASSERT_EQ(utimensat(AT_FDCWD, archive.c_str(), times, 0), 0);
    ASSERT_TRUE(ReadArchiveEntry(archive.c_str(), "y.png", &payload));
    EXPECT_EQ(Text(payload), "dddd");

    // Offsets taken from the first layout would now lead from "y.png" to the bytes of "x.png".
    write({{"y.png", "eeee"}, {"x.png", "ffff"}});  // same size, entries swapped
    ASSERT_EQ(utimensat(AT_FDCWD, archive.c_str(), times, 0), 0);
    ASSERT_TRUE(ReadArchiveEntry(archive.c_str(), "y.png", &payload));
    EXPECT_EQ(Text(payload), "eeee");
    // The lookup by position must follow the swap as well, so position 1 is now "x.png".
    ASSERT_TRUE(ReadArchiveEntryAt(archive.c_str(), 1, &payload));
    EXPECT_EQ(Text(payload), "ffff");

    // The file shrinks from 147 to 89 bytes, so an old offset for "y.png" would point past its
    // end.
    write({{"x.png", "gggg"}});  // shorter: y is gone
    EXPECT_FALSE(ReadArchiveEntry(archive.c_str(), "y.png", &payload));
    ASSERT_TRUE(ReadArchiveEntry(archive.c_str(), "x.png", &payload));
    EXPECT_EQ(Text(payload), "gggg");
}

// Entry 255 is the highest one a single-byte position can name. Later entries, such as number 299,
// are still found by name, so the scan must not stop at 256.
TEST(ArchiveLookup, OnlyTheFirst256EntriesHavePositions) {
    TempDir dir;
    std::vector<uint8_t> bytes;
    AppendHeader(bytes);
    for (int i = 0; i < 300; ++i) AppendEntry(bytes, "e" + std::to_string(i) + ".png", Bytes(std::to_string(i)));
    WriteWholeFile(dir / "big.zkd", bytes);
    std::string archive = dir / "big.zkd";
    std::vector<uint8_t> payload;
    ASSERT_TRUE(ReadArchiveEntryAt(archive.c_str(), 255, &payload));
    EXPECT_EQ(Text(payload), "255");
    ASSERT_TRUE(ReadArchiveEntry(archive.c_str(), "e299.png", &payload));
    EXPECT_EQ(Text(payload), "299");
}

// Readers skip the 31 header bytes without comparing them, so archives with another text or
// version stay readable.
TEST(ArchiveLookup, HeaderIsNotChecked) {
    TempDir dir;
    std::vector<uint8_t> bytes;
    AppendHeader(bytes, 7);
    // The text is exactly 29 characters and is copied without its terminator, which leaves the
    // last two header bytes as AppendHeader wrote them.
    std::memcpy(bytes.data(), "Some other text entirely.....", 29);
    AppendEntry(bytes, "a.png", Bytes("payload"));
    WriteWholeFile(dir / "v7.zkd", bytes);
    std::vector<uint8_t> payload;
    ASSERT_TRUE(ReadArchiveEntry((dir / "v7.zkd").c_str(), "a.png", &payload));
    EXPECT_EQ(Text(payload), "payload");
}

// Damaged archives end every lookup without reading outside the file or allocating beyond it.
TEST(ArchiveLookup, DamagedArchivesEndTheScan) {
    struct Case {
        const char* what;
        int32_t sizeField;  // of the second entry
        size_t cutTo;       // file length, 0 = whole
    };
    // A valid size is at least 50, the name field alone, so 0, 49 and the negatives are too small,
    // and 1050 or INT32_MAX reach past the file. 60 is the true size of the second entry, used
    // where only the file is cut: 31 + 59 + 4 + 20 ends 20 bytes into its name, 31 + 59 + 2
    // halfway through its size, and 31 + 59 + 54 + 3 after 3 of its 10 payload bytes.
    const Case cases[] = {
        {"size 0", 0, 0},
        {"size 49", 49, 0},
        {"size -4", -4, 0},
        {"size past the end", 50 + 1000, 0},
        {"huge size", INT32_MAX, 0},
        {"most negative size", INT32_MIN, 0},
        {"name field cut short", 60, 31 + 59 + 4 + 20},
        {"size field cut short", 60, 31 + 59 + 2},
        {"payload cut short", 60, 31 + 59 + 54 + 3},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::vector<uint8_t> bytes;
        AppendHeader(bytes);
        AppendEntry(bytes, "first.png", Bytes("12345"));                    // 59 bytes
        AppendEntry(bytes, "second.png", Bytes("0123456789"), c.sizeField);  // 64 bytes
        // Intact in the cases where the file is not cut, yet still unreachable: the size of the
        // second entry is the only clue to where the third begins.
        AppendEntry(bytes, "third.png", Bytes("x"));
        if (c.cutTo) bytes.resize(c.cutTo);
        std::string archive = dir / "bad.zkd";
        WriteWholeFile(archive, bytes);

        std::vector<uint8_t> payload;
        // Damage further on must not cost the entries before it.
        EXPECT_TRUE(ReadArchiveEntry(archive.c_str(), "first.png", &payload)) << c.what;
        EXPECT_EQ(Text(payload), "12345") << c.what;
        // Drops the storage left from the successful read, so the capacity checked at the end
        // reflects the failed lookups.
        payload.clear();
        payload.shrink_to_fit();
        EXPECT_FALSE(ReadArchiveEntry(archive.c_str(), "second.png", &payload)) << c.what;
        EXPECT_FALSE(ReadArchiveEntryAt(archive.c_str(), 1, &payload)) << c.what;
        EXPECT_FALSE(ReadArchiveEntry(archive.c_str(), "third.png", &payload)) << c.what;
        EXPECT_FALSE(ArchiveEntryExists(archive.c_str(), "missing.png")) << c.what;
        EXPECT_FALSE(ReadArchiveEntryAt(archive.c_str(), 2, &payload)) << c.what;
        EXPECT_FALSE(ReadArchiveEntryAt(archive.c_str(), 255, &payload)) << c.what;
        // A reader that trusted the size field would reserve 1000 bytes for a claimed size of
        // 1050, while the whole file is only 209 bytes long.
        EXPECT_LE(payload.capacity(), bytes.size()) << c.what;
    }
}

TEST(ArchiveLookup, ShortOrEmptyFilesHoldNothing) {
    // Nothing at all, part of a header, a whole header with no entry, and a header with 3 of the 4
    // size bytes.
    for (size_t length : {0u, 10u, 31u, 34u}) {
        TempDir dir;
        std::vector<uint8_t> bytes;
        AppendHeader(bytes);
        bytes.resize(length, 0);
        WriteWholeFile(dir / "short.zkd", bytes);
        std::vector<uint8_t> payload;
        EXPECT_FALSE(ReadArchiveEntryAt((dir / "short.zkd").c_str(), 0, &payload)) << length;
        EXPECT_FALSE(ArchiveEntryExists((dir / "short.zkd").c_str(), "")) << length;
    }
}

// A name with a space is cut at the space when read back; the payload must still come back whole.
TEST(ArchiveWriter, NameWithSpaceKeepsItsPayloadReadable) {
    TempDir dir;
    std::string archive = PackThroughWriters(dir, {{"two words.png", "intact payload"}});
    std::vector<uint8_t> payload;
    ASSERT_TRUE(ReadArchiveEntryAt(archive.c_str(), 0, &payload));
    EXPECT_EQ(Text(payload), "intact payload");
    // Unscrambling turns the space into NUL, so the stored name reads as "two" and the full name
    // no longer matches.
    EXPECT_TRUE(ArchiveEntryExists(archive.c_str(), "two"));
    EXPECT_FALSE(ArchiveEntryExists(archive.c_str(), "two words.png"));
}

namespace {

// Makes the first 29 bytes of a PNG: the 8-byte signature, the IHDR length and tag, then width and
// height. There is no checksum or image data, so the size check has to decide from this head
// alone.
std::vector<uint8_t> PngHead(uint32_t width, uint32_t height) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height}) {
        // PNG stores numbers highest byte first, so 8192 becomes 00 00 20 00.
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
    }
    // Bit depth 8 and colour type 6, which is RGBA, then the default compression, filter and
    // interlace values.
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return b;
}

}  // namespace

TEST(ArchiveDecode, PngSizeLimit) {
    struct Case {
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    std::vector<uint8_t> notPng = PngHead(4, 4);
    notPng[1] = 'X';
    std::vector<uint8_t> otherChunk = PngHead(4, 4);
    // Changes the tag to "iHDR", so the first chunk is no longer the one that holds the size.
    otherChunk[12] = 'i';
    std::vector<uint8_t> cut = PngHead(4, 4);
    // 20 bytes end right after the width, before the height.
    cut.resize(20);
    // Each side may be 1 to 8192, both included. 0x80000000 would turn negative if it were read as
    // a signed 32-bit number.
    const Case cases[] = {
        {PngHead(1, 1), true},
        {PngHead(8192, 8192), true},
        {PngHead(8193, 4), false},
        {PngHead(4, 8193), false},
        {PngHead(0x80000000u, 4), false},
        {PngHead(0, 4), false},
        {notPng, false},
        {otherChunk, false},
        {cut, false},
        {{}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(IsPngWithinSizeLimit(cases[i].bytes.data(), cases[i].bytes.size()), cases[i].accepted) << i;
    }
}

namespace {

// A sfnt directory of the given tables, each (offset, length), padded to fileSize bytes.
std::vector<uint8_t> FontDirectory(std::vector<std::pair<uint32_t, uint32_t>> tables, size_t fileSize) {
    // The 12-byte header has the table count in bytes 4 and 5. Only the low byte is filled, so
    // this works for up to 255 tables.
    std::vector<uint8_t> b = {0, 1, 0, 0, 0, static_cast<uint8_t>(tables.size()), 0, 0, 0, 0, 0, 0};
    for (auto [offset, length] : tables) {
        b.insert(b.end(), {'t', 'a', 'b', 'l', 0, 0, 0, 0});
        for (uint32_t v : {offset, length}) {
            for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
        }
    }
    // Takes the larger size so that padding can't cut off the directory itself.
    b.resize(std::max(b.size(), fileSize), 0);
    return b;
}

}  // namespace

TEST(ArchiveDecode, FontDirectoryBounds) {
    struct Case {
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    std::vector<uint8_t> collection = FontDirectory({{44, 4}}, 64);
    std::memcpy(collection.data(), "ttcf", 4);
    std::vector<uint8_t> cut = FontDirectory({{44, 4}, {48, 16}}, 64);
    // Two tables need 12 + 2 * 16 = 44 bytes of directory, so 30 ends inside the second record.
    cut.resize(30);
    // A table may end exactly at the end of the file: 48 + 16 is 64, while 48 + 17 is one too
    // many. 0xFFFFFFF0 + 0x20 wraps to 0x10 in 32 bits and would look in range, so the sum must
    // not be taken that way. An empty directory and a "ttcf" collection are refused as well.
    const Case cases[] = {
        {FontDirectory({{44, 4}, {48, 16}}, 64), true},
        {FontDirectory({{44, 4}, {48, 17}}, 64), false},
        {FontDirectory({{0xFFFFFFF0u, 0x20}}, 64), false},
        {FontDirectory({}, 64), false},
        {cut, false},
        {collection, false},
        {{}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(IsFontFileDirectoryInBounds(cases[i].bytes.data(), cases[i].bytes.size()), cases[i].accepted) << i;
    }
    std::vector<uint8_t> dejavu = ReadWholeFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // The system font is optional; without it the test rests on the built directories.
    if (!dejavu.empty()) {
        EXPECT_TRUE(IsFontFileDirectoryInBounds(dejavu.data(), dejavu.size()));
    }
}

namespace {

// A picture drawn from rows of characters: '#' key colour, '.' glyph pixel.
struct Picture {
    int width = 0, height = 0;
    std::vector<Color> pixels;
};

Picture Draw(std::initializer_list<const char*> rows) {
    Picture p;
    for (const char* row : rows) {
        // The last row sets the width, so the rows must all be equally long.
        p.width = static_cast<int>(std::strlen(row));
        ++p.height;
        for (const char* c = row; *c; ++c) p.pixels.push_back(*c == '#' ? MAGENTA : WHITE);
    }
    return p;
}

// A font sheet of n glyphs 2 wide and 3 high in one line, with a 1-pixel key border and separators.
Picture Sheet(int glyphs, int extraRows = 1) {
    Picture p;
    // Each glyph takes 2 pixels plus a separator after the left border: 2 glyphs give a width of
    // 7, and glyph 1 starts at x = 4.
    p.width = 1 + glyphs * 3;
    p.height = 1 + 3 + extraRows;
    p.pixels.assign(static_cast<size_t>(p.width) * p.height, MAGENTA);
    for (int g = 0; g < glyphs; ++g) {
        for (int y = 1; y <= 3; ++y) {
            for (int x = 0; x < 2; ++x) p.pixels[static_cast<size_t>(y) * p.width + 1 + g * 3 + x] = WHITE;
        }
    }
    return p;
}

}  // namespace

TEST(FontImageScan, CountsCellsLikeTheCutter) {
    struct Case {
        const char* what;
        Picture picture;
        int cells;
    };
    // Cells count only if key colour runs along the top and left edges. In the case that runs
    // below the picture, the first line is 2 pixels high, so the second, starting at row 4, would
    // need row 5 of a 5-row picture; the whole count becomes 0, not just that line. For 3000 cells
    // the count stops at one past the limit, which is enough to tell that there are too many.
    const Case cases[] = {
        {"one line of three", Draw({"#######", "#.#.#.#", "#.#.#.#", "#######"}), 3},
        {"two lines", Draw({"#####", "#.#.#", "#####", "#.###", "#####"}), 3},
        {"no cell at all", Draw({"####", "####"}), 0},
        {"glyph in the top row", Draw({"..##", "####"}), 0},
        {"glyph in the left column", Draw({"####", ".###", "####"}), 0},
        {"last line runs below the picture", Draw({"####", "#.##", "#.##", "####", "#.##"}), 0},
        {"256 cells", Sheet(256), 256},
        {"257 cells", Sheet(257), 257},
        {"thousands of cells", Sheet(3000), FONT_IMAGE_MAX_CELLS + 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountFontImageCells(c.picture.pixels.data(), c.picture.width, c.picture.height, MAGENTA), c.cells)
            << c.what;
    }
    // Missing pixels or a zero width give 0 instead of a read.
    EXPECT_EQ(CountFontImageCells(nullptr, 4, 4, MAGENTA), 0);
    Picture p = Sheet(2);
    EXPECT_EQ(CountFontImageCells(p.pixels.data(), 0, p.height, MAGENTA), 0);
}
