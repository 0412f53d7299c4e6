// WAV chunk walk and MP3 tag and frame-header checks, all through the bounded reader.
#include "assets/sound_file_check.h"

#include <climits>
#include <cstring>

#include "core/byte_io.h"

namespace {

// Accepts or refuses WAV and MP3 payloads from their headers alone, without decoding any samples.
// IsSoundPayloadInBounds picks the check by file type. The WAV check walks the chunks up to the
// data chunk and hands the fmt chunk to IsFormatChunkSane; the MP3 check steps over an ID3 tag and
// tests the frame header behind it. No state is kept between calls.
constexpr uint16_t kWavePcm = 1, kWaveFloat = 3, kWaveAlaw = 6, kWaveMulaw = 7, kWaveExtensible = 0xFFFE;

bool IsUncompressed(uint16_t format) {
    return format == kWavePcm || format == kWaveFloat || format == kWaveAlaw || format == kWaveMulaw;
}

// The fmt chunk: a format raylib's decoder expands at most to 16-bit samples of its frames.
bool IsFormatChunkSane(const uint8_t* chunk, uint32_t size) {
    // The six fields read below take 2+2+4+4+2+2 = 16 bytes, so once this test passes their reads
    // cannot run short and their results need no check.
    if (size < 16) return false;
    ByteReader r = MakeByteReader(chunk, size);
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0, byteRate = 0;
    ReadU16(r, &format);
    ReadU16(r, &channels);
    ReadU32(r, &rate);
    ReadU32(r, &byteRate);
    ReadU16(r, &blockAlign);
    ReadU16(r, &bits);
    if (format == kWaveExtensible) {
        uint16_t extra = 0, validBits = 0, subFormat = 0;
        uint32_t mask = 0;
        // An extensible chunk names its real format in the sub-format field. A sub-format of
        // kWaveExtensible again is refused by IsUncompressed.
        if (!ReadU16(r, &extra) || extra < 22 || !ReadU16(r, &validBits) || !ReadU32(r, &mask) ||
            !ReadU16(r, &subFormat)) {
            return false;
        }
        format = subFormat;
    }
    if (!IsUncompressed(format) || channels < 1 || channels > SOUND_MAX_CHANNELS) return false;
    if (rate < 1 || rate > SOUND_MAX_SAMPLE_RATE) return false;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32 && bits != 64) return false;
    return blockAlign == channels * (bits / 8);
}

}  // namespace

bool IsWavePayloadInBounds(const uint8_t* bytes, size_t size) {
    if (!bytes || size > INT_MAX) return false;
    ByteReader r = MakeByteReader(bytes, size);
    char riff[4], wave[4];
    uint32_t riffSize = 0;
    if (!ReadBytes(r, riff, 4) || !ReadU32(r, &riffSize) || !ReadBytes(r, wave, 4)) return false;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(wave, "WAVE", 4) != 0) return false;
    bool haveFormat = false;
    while (BytesLeft(r) >= 8) {
        char id[4];
        uint32_t chunkSize = 0;
        ReadBytes(r, id, 4);
        ReadU32(r, &chunkSize);
        // Comparing with the bytes left, instead of adding to the position, cannot overflow on a
        // huge chunkSize. It also bounds the data chunk before the walk ends there.
        if (chunkSize > BytesLeft(r)) return false;
        const uint8_t* chunk = r.data + r.pos;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (haveFormat || !IsFormatChunkSane(chunk, chunkSize)) return false;
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            return haveFormat;
        }
        SkipBytes(r, chunkSize);
        // Chunks start on even offsets, so a 5-byte chunk takes 6. A missing pad byte at the very
        // end is tolerated.
        if ((chunkSize & 1) && BytesLeft(r) > 0) SkipBytes(r, 1);
    }
    return false;
}

namespace {

// An MPEG audio frame header: sync, a known version and layer, a real bit rate and sample rate.
bool IsMp3FrameHeader(const uint8_t* h) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
    const int version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3;
    const int bitrate = h[2] >> 4, rate = (h[2] >> 2) & 3;
    return version != 1 && layer != 0 && bitrate != 0 && bitrate != 15 && rate != 3;
}

}  // namespace

bool IsMp3PayloadInBounds(const uint8_t* bytes, size_t size) {
    if (!bytes || size > INT_MAX) return false;
    ByteReader r = MakeByteReader(bytes, size);
    uint8_t head[10];
    if (!ReadBytes(r, head, 10)) return false;
    size_t frame = 0;
    if (std::memcmp(head, "ID3", 3) == 0) {
        // A synchsafe size: four 7-bit bytes, then a footer of 10 when flag 0x10 is set.
        uint32_t tagSize = 0;
        // Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so without a footer the frame is looked
        // for at offset 267.
        for (int i = 6; i < 10; ++i) {
            if (head[i] & 0x80) return false;
            tagSize = (tagSize << 7) | head[i];
        }
        frame = 10 + static_cast<size_t>(tagSize) + ((head[5] & 0x10) ? 10 : 0);
    }
    // The first comparison must come first: with frame beyond size, the unsigned subtraction would
    // wrap to a huge value and the header would be read out of range.
    return frame <= size && size - frame >= 4 && IsMp3FrameHeader(bytes + frame);
}

bool IsSoundPayloadInBounds(const char* fileType, const uint8_t* bytes, size_t size) {
    if (!fileType) return false;
    if (std::strcmp(fileType, ".wav") == 0) return IsWavePayloadInBounds(bytes, size);
    if (std::strcmp(fileType, ".mp3") == 0) return IsMp3PayloadInBounds(bytes, size);
    return false;
}
