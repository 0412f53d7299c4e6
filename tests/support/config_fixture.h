// The settings file the window tests start from: the first-run defaults, or the same with the tutorials
// done ("Skip tutorials" ticked and the tip seen, so no tutorial window opens by itself).
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <vector>

#include "assets/archive_fixture.h"

namespace config_fixture {

// The 18 bytes of a stored default config.dat; bytes 14..17 are the tutorial word.
inline std::vector<uint8_t> DefaultConfigBytes() {
    return {0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01,
            0x02, 0x06, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
}

// Bits 12 (the tip) and 31 (skip) of the tutorial word.
constexpr uint32_t kTutorialsDoneWord = (1u << 12) | 0x80000000u;

inline std::vector<uint8_t> TutorialsDoneConfigBytes() {
    std::vector<uint8_t> bytes = DefaultConfigBytes();
    bytes[15] |= 0x10;
    bytes[17] |= 0x80;
    return bytes;
}

inline bool WriteConfigBytes(const std::vector<uint8_t>& bytes) {
    mkdir("data", 0755);
    return archive_fixture::WriteWholeFile("data/config.dat", bytes);
}

// For tests that stay on a host screen of the tutorials without testing them.
inline bool WriteTutorialsDoneConfig() { return WriteConfigBytes(TutorialsDoneConfigBytes()); }

}  // namespace config_fixture
