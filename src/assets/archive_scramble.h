// The scramble constants of the resource archives, shared by the reader, the writers, the packer and the tests.
// Changing any of them makes every archive built before unreadable.
#pragma once

#include <cstdint>

inline constexpr uint8_t ARCHIVE_SCRAMBLE_TABLE[20] = {
    0x4E, 0xB3, 0x17, 0xD8, 0x62, 0x2A, 0xF1, 0x8C, 0x05, 0x9F,
    0x73, 0xC6, 0x38, 0xE4, 0x1B, 0xA7, 0x50, 0x6D, 0xFA, 0x29,
};
inline constexpr uint8_t ARCHIVE_HASH_SEED = 0x5B;
inline constexpr uint8_t ARCHIVE_HASH_FACTOR = 0x3D;
inline constexpr int ARCHIVE_ROTATE_BITS = 3;  // 1 to 7
inline constexpr int ARCHIVE_POSITION_SHIFT = 9;
inline constexpr uint8_t ARCHIVE_NAME_ADDEND = 0x2F;
inline constexpr uint8_t ARCHIVE_NAME_MASK = 0xA6;
inline constexpr uint8_t ARCHIVE_NAME_STEP = 0x1D;

static_assert(ARCHIVE_ROTATE_BITS >= 1 && ARCHIVE_ROTATE_BITS <= 7, "rotation must move bits within a byte");
