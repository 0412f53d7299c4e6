/*
 * Checks the content cipher and the count, header and record framing built on it, through round
 * trips, fixed bytes and damaged input. Pattern supplies repeatable plain bytes; the writers put
 * them into a ByteWriter, and a ByteReader over the same bytes goes to the matching readers. Reads
 * of a whole stream hand their records to the Collect callback, which stores them in a Collected
 * for comparison afterwards. A reader moves forward as it is used, so reads must follow the order
 * of the writes.
 */
#include "content/cipher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Gives the same bytes for the same length, so a test can rebuild an expected record from its size
// alone. Values start at 11 and step by 37 modulo 256: Pattern(5) is 11, 48, 85, 122, 159. As 37
// is odd, no value repeats within 256 bytes, so a shifted byte shows.
std::vector<uint8_t> Pattern(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 37 + 11);
    return v;
}

// A frame whose stored length is given apart from the bytes that follow it.
void AppendRawFrame(ByteWriter& w, uint32_t storedLength, const std::vector<uint8_t>& bytes) {
    WriteU32(w, storedLength);
    WriteBytes(w, bytes.data(), bytes.size());
}

struct Collected {
    std::vector<std::vector<uint8_t>> records;
};

// Callback for ReadRecordFrames; userData must point to a Collected. The bytes are copied, so the
// later comparison needs nothing from the reader's buffer.
void Collect(const uint8_t* record, uint32_t length, void* userData) {
    static_cast<Collected*>(userData)->records.emplace_back(record, record + length);
}

}  // namespace

TEST(Cipher, EncipherThenDecipherRestoresEveryLength) {
    const char* keys[] = {kGfxFileKey, kNpcsKey, "K", "ab"};
    // More than two cipher periods long, so the sweep includes buffers that end before, on and
    // after a restart of the period.
    const size_t longest = 2 * (kCipherPeriod + sizeof kActorFileKey) + 3;
    for (const char* key : keys) {
        for (size_t n = 0; n <= longest; ++n) {
            const std::vector<uint8_t> plain = Pattern(n);
            std::vector<uint8_t> buf = plain;
            EncipherContentBuffer(buf.data(), static_cast<uint32_t>(n), key);
            // An empty buffer cannot change, so a visible change is asked for only from four bytes
            // on; the round trip is checked at every length.
            if (n >= 4) {
                EXPECT_NE(buf, plain) << "key " << key << " length " << n;
            }
            DecipherContentBuffer(buf.data(), static_cast<uint32_t>(n), key);
            ASSERT_EQ(buf, plain) << "key " << key << " length " << n;
        }
    }
}

// Pins the period and offset: every data file ever written depends on them.
TEST(Cipher, KnownAnswerPinsPeriodAndOffset) {
    // A round trip would still pass if both directions changed alike; comparing with fixed output
    // catches that.
    std::vector<uint8_t> buf(30);
    for (size_t i = 0; i < buf.size(); ++i) buf[i] = static_cast<uint8_t>(i);
    EncipherContentBuffer(buf.data(), 30, kGfxFileKey);
    const std::vector<uint8_t> expected = {0x0A, 0x05, 0x00, 0x20, 0x31, 0x31, 0x38, 0x2A, 0x2A, 0x39,
                                           0x2E, 0x3D, 0x3C, 0x32, 0x22, 0x3C, 0x24, 0x2F, 0x4A, 0xDE,
                                           0xD3, 0xCC, 0xC9, 0x2D, 0x42, 0x47, 0x4B, 0x2B, 0x24, 0x21};
    EXPECT_EQ(buf, expected);
}

TEST(Cipher, MapFileBufferUsesTheMapKey) {
    std::vector<uint8_t> a = Pattern(40), b = Pattern(40);
    EncipherMapFileBuffer(a.data(), 40);
    // The key is spelled out instead of using kMapFileKey, so a change to that constant fails here
    // even though the round trip below would still pass.
    EncipherContentBuffer(b.data(), 40, "QX_CHART_R5_SCRAMBLE_39147");
    EXPECT_EQ(a, b);
    DecipherMapFileBuffer(a.data(), 40);
    EXPECT_EQ(a, Pattern(40));
}

TEST(MaskedCount, EqualsFirstFourBytesOfAnEncipheredRecord) {
    const uint32_t counts[] = {0, 1, 378, 0x01020304u, 0xFFFFFFFFu};
    const char* keys[] = {kGfxFileKey, "ab"};  // "ab" is shorter than the count: the key wraps
    for (const char* key : keys) {
        for (uint32_t n : counts) {
            ByteWriter masked;
            WriteMaskedCount(masked, n, key);
            ByteWriter record;
            WriteU32(record, n);
            // Fills the record to 8 bytes; only the first four, which hold the count, are compared
            // with the masked count.
            WriteU32(record, 0xDEADBEEF);
            EncipherContentBuffer(record.bytes.data(), 8, key);
            ASSERT_EQ(masked.bytes.size(), 4u);
            EXPECT_EQ(0, std::memcmp(masked.bytes.data(), record.bytes.data(), 4)) << n;

            ByteReader r = MakeByteReader(masked.bytes.data(), masked.bytes.size());
            uint32_t back = 0;
            ASSERT_TRUE(ReadMaskedCount(r, key, &back));
            EXPECT_EQ(back, n);
        }
    }
}

TEST(MaskedCount, ShortReadFails) {
    const uint8_t three[3] = {1, 2, 3};
    ByteReader r = MakeByteReader(three, 3);
    uint32_t n = 77;
    EXPECT_FALSE(ReadMaskedCount(r, kGfxFileKey, &n));
    // A failed read leaves the caller's value as it was.
    EXPECT_EQ(n, 77u);
}

TEST(DataFileHeader, RoundTripsAndRejectsShortHeaders) {
    ByteWriter w;
    WriteDataFileHeader(w, "ZKI", 3, 1234, kItemFileKey);
    // Three magic letters, one version byte and a four-byte count. The first four bytes are stored
    // plain; the count is checked only through the reader.
    ASSERT_EQ(w.bytes.size(), 8u);
    EXPECT_EQ(0, std::memcmp(w.bytes.data(), "ZKI\x03", 4));

    ByteReader r = MakeByteReader(w.bytes.data(), w.bytes.size());
    DataFileHeader h{};
    ASSERT_TRUE(ReadDataFileHeader(r, kItemFileKey, &h));
    EXPECT_STREQ(h.magic, "ZKI");
    EXPECT_EQ(h.version, 3);
    EXPECT_EQ(h.count, 1234u);

    // Cuts of 4 to 7 bytes still hold the whole magic and version, yet must fail because the count
    // is incomplete.
    for (size_t cut = 0; cut < 8; ++cut) {
        ByteReader s = MakeByteReader(w.bytes.data(), cut);
        EXPECT_FALSE(ReadDataFileHeader(s, kItemFileKey, &h)) << cut;
    }
}

TEST(RecordFrame, WrittenFramesReadBackDeciphered) {
    ByteWriter w;
    const std::vector<uint8_t> a = Pattern(5), b = Pattern(300);
    WriteRecordFrame(w, a.data(), 5, kChestsKey);
    WriteRecordFrame(w, b.data(), 300, kChestsKey);
    // Each frame is a four-byte length followed by the record: 9 + 304 = 313 bytes.
    ASSERT_EQ(w.bytes.size(), 4u + 5u + 4u + 300u);
    EXPECT_EQ(w.bytes[0], 5);  // the length is plain
    EXPECT_NE(0, std::memcmp(w.bytes.data() + 4, a.data(), 5));

    ByteReader r = MakeByteReader(w.bytes.data(), w.bytes.size());
    std::vector<uint8_t> out;
    ASSERT_TRUE(ReadRecordFrame(r, kChestsKey, 4096, &out));
    EXPECT_EQ(out, a);
    ASSERT_TRUE(ReadRecordFrame(r, kChestsKey, 4096, &out));
    EXPECT_EQ(out, b);  // positions restart at 0 in each record
    EXPECT_FALSE(ReadRecordFrame(r, kChestsKey, 4096, &out));
}

// How many records a reader takes from a stream of frames, for counts and damaged frames.
TEST(RecordFrame, ReadingStopsAtCountOrUnreadableFrame) {
    struct Case {
        const char* what;
        uint32_t count;
        std::vector<int> frames;  // length of each frame; -1: a zero length; -2: a length past the end;
                                  // -3: a length cut to 2 bytes; -4: a length above the limit
        uint32_t expected;
    };
    const Case cases[] = {
        {"count 0 reads nothing though records follow", 0, {3, 3}, 0},
        {"all records", 3, {3, 4, 5}, 3},
        {"records after the count are ignored", 2, {3, 4, 5}, 2},
        {"fewer records than the count", 5, {3, 4}, 2},
        {"a zero length ends reading", 4, {3, -1, 4}, 1},
        {"a length past the end ends reading", 3, {3, -2}, 1},
        {"a cut length ends reading", 3, {3, -3}, 1},
        {"a length above the limit ends reading", 3, {3, -4, 3}, 1},
    };
    for (const Case& c : cases) {
        ByteWriter w;
        for (int f : c.frames) {
            if (f > 0) {
                const std::vector<uint8_t> rec = Pattern(static_cast<size_t>(f));
                WriteRecordFrame(w, rec.data(), static_cast<uint32_t>(f), kLocksKey);
            } else if (f == -1) {
                WriteU32(w, 0);
            } else if (f == -2) {
                // Claims far more than the 10 bytes that follow, so the frame must be refused by
                // what is left in the stream or by the limit.
                AppendRawFrame(w, 0x7FFFFFF0u, Pattern(10));
            } else if (f == -3) {
                // Two bytes where the length needs four.
                WriteU8(w, 9);
                WriteU8(w, 0);
            } else if (f == -4) {
                // This frame is complete and well formed; only the limit of 100 passed to
                // ReadRecordFrames makes it unreadable. The 3-byte record after it must not be
                // reached.
                const std::vector<uint8_t> rec = Pattern(200);
                WriteRecordFrame(w, rec.data(), 200, kLocksKey);
            }
        }
        ByteReader r = MakeByteReader(w.bytes.data(), w.bytes.size());
        Collected got;
        const uint32_t taken = ReadRecordFrames(r, kLocksKey, c.count, 100, Collect, &got);
        EXPECT_EQ(taken, c.expected) << c.what;
        ASSERT_EQ(got.records.size(), c.expected) << c.what;
        for (size_t i = 0; i < got.records.size(); ++i) {
            // Each record was written as the Pattern of its own length, so its size is enough to
            // rebuild the expected bytes.
            EXPECT_EQ(got.records[i], Pattern(got.records[i].size())) << c.what;
        }
    }
}

TEST(RecordFrame, MapFileReadersUseTheMapKey) {
    ByteWriter w;
    WriteMaskedCount(w, 2, kMapFileKey);
    const std::vector<uint8_t> rec = Pattern(12);
    WriteRecordFrame(w, rec.data(), 12, kMapFileKey);
    ByteReader r = MakeByteReader(w.bytes.data(), w.bytes.size());
    uint32_t count = 0;
    ASSERT_TRUE(ReadMapFileCount(r, &count));
    EXPECT_EQ(count, 2u);
    std::vector<uint8_t> out;
    ASSERT_TRUE(ReadMapFileRecord(r, 1000, &out));
    EXPECT_EQ(out, rec);
    // The stored count says 2 but only one record was written: the record reader fails at the end
    // of the bytes, whatever the count promised.
    EXPECT_FALSE(ReadMapFileRecord(r, 1000, &out));
}
