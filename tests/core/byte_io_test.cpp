/*
 * Checks that a ByteReader leaves the output unchanged on a short read and then refuses even the
 * single byte that remains.
 */
#include "core/byte_io.h"

#include <gtest/gtest.h>

TEST(ByteIo, ReadsLittleEndianAndStopsAtEnd) {
    const uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05};
    ByteReader r = MakeByteReader(bytes, sizeof bytes);
    uint32_t v = 0;
    ASSERT_TRUE(ReadU32(r, &v));
    EXPECT_EQ(v, 0x04030201u);
    uint16_t w = 7;
    EXPECT_FALSE(ReadU16(r, &w));
    EXPECT_EQ(w, 7);
    uint8_t b = 0;
    EXPECT_FALSE(ReadU8(r, &b));  // a failed reader stays failed
    EXPECT_TRUE(r.failed);
}
