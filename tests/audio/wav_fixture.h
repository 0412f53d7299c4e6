// A small generated sound for the tests that play sound slots.
#pragma once

#include <cstdint>
#include <vector>

#include "core/byte_io.h"

namespace wav_fixture {

// Half a second of a quiet 16-bit mono tone.
inline std::vector<uint8_t> MakeWav() {
    const uint32_t frames = 11025;
    ByteWriter w;
    WriteBytes(w, "RIFF", 4);
    WriteU32(w, 36 + frames * 2);
    WriteBytes(w, "WAVEfmt ", 8);
    WriteU32(w, 16);
    WriteU16(w, 1);
    WriteU16(w, 1);
    WriteU32(w, 22050);
    WriteU32(w, 44100);
    WriteU16(w, 2);
    WriteU16(w, 16);
    WriteBytes(w, "data", 4);
    WriteU32(w, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) WriteI16(w, static_cast<int16_t>((i % 50) * 40 - 1000));
    return w.bytes;
}

}  // namespace wav_fixture
