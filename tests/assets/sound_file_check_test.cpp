// WAV and MP3 header checks: sound files as the kit makes them pass, sizes past the payload are refused.
#include "assets/sound_file_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/byte_io.h"

namespace {

// The defaults describe an acceptable file, mono 16-bit PCM at 22,050 Hz, so a case states only
// the fields it changes. The block size is not derived: a case that changes channels or bits must
// set blockAlign itself, as stereo 8-bit does with 2 * 8 / 8 = 2.
struct WaveShape {
    uint16_t format = 1, channels = 1, blockAlign = 2, bits = 16;
    uint32_t rate = 22050;
    // 0 means the true body size is written, so this field cannot ask for a data chunk that claims
    // 0 bytes.
    uint32_t dataSizeOverride = 0;
    bool formatAfterData = false;
    bool extensible = false;
    std::string extraChunk;
};

// Appends one RIFF chunk: a four-byte id, the size, then the body. The override changes only the
// stated size and leaves the bytes that follow alone, which is how a chunk can claim more than the
// file holds.
void Chunk(ByteWriter& w, const char* id, const std::vector<uint8_t>& body, uint32_t sizeOverride = 0) {
    WriteBytes(w, id, 4);
    WriteU32(w, sizeOverride ? sizeOverride : static_cast<uint32_t>(body.size()));
    WriteBytes(w, body.data(), body.size());
    // RIFF chunks start on even offsets and the pad byte is not counted in the size. The body
    // "abc" states size 3 but takes 4 bytes; without the pad the next chunk id would be read one
    // byte off.
    if (body.size() % 2) WriteU8(w, 0);
}

// Builds the fmt body first, then places the chunks in the order the shape asks for, and wraps the
// whole in RIFF. With the defaults the sample bytes start at offset 44 and the file is 108 bytes
// long.
std::vector<uint8_t> MakeWave(const WaveShape& s) {
    ByteWriter fmt;
    // 0xFFFE marks the extensible form. The real format number then moves into the extension, so
    // an extensible file with format 2 must still be recognised as ADPCM.
    WriteU16(fmt, s.extensible ? 0xFFFE : s.format);
    WriteU16(fmt, s.channels);
    WriteU32(fmt, s.rate);
    WriteU32(fmt, s.rate * s.blockAlign);
    WriteU16(fmt, s.blockAlign);
    WriteU16(fmt, s.bits);
    if (s.extensible) {
        // The extension is 22 bytes long: 2 for the valid bits, 4 for the channel mask and 16 for
        // the sub-format, whose first two bytes carry the format number and whose other 14 are
        // zeros here.
        WriteU16(fmt, 22);
        WriteU16(fmt, s.bits);
        WriteU32(fmt, 4);
        WriteU16(fmt, s.format);
        for (int i = 0; i < 14; ++i) WriteU8(fmt, 0);
    }
    std::vector<uint8_t> samples(64, 0x40);
    ByteWriter body;
    WriteBytes(body, "WAVE", 4);
    if (!s.extraChunk.empty()) Chunk(body, "LIST", std::vector<uint8_t>(s.extraChunk.begin(), s.extraChunk.end()));
    if (!s.formatAfterData) Chunk(body, "fmt ", fmt.bytes);
    Chunk(body, "data", samples, s.dataSizeOverride);
    if (s.formatAfterData) Chunk(body, "fmt ", fmt.bytes);
    ByteWriter out;
    Chunk(out, "RIFF", body.bytes);
    return out.bytes;
}

// A tagSize of -1 gives a bare frame; 0 or more puts an ID3 header in front. With tagFits false
// only half of the stated tag bytes follow. The frame is 4 + 413 = 417 bytes, which is 144 *
// 128000 / 44100 rounded down.
std::vector<uint8_t> MakeMp3(int tagSize, bool tagFits = true) {
    std::vector<uint8_t> b;
    if (tagSize >= 0) {
        b = {'I', 'D', '3', 4, 0, 0};
        // Tag sizes are synchsafe: four bytes of seven bits each, highest first, with the top bit
        // clear. 300 becomes 0, 0, 2, 44, since 2 * 128 + 44 = 300.
        for (int s = 21; s >= 0; s -= 7) b.push_back(static_cast<uint8_t>((tagSize >> s) & 0x7F));
        b.resize(b.size() + (tagFits ? tagSize : tagSize / 2), 0);
    }
    const uint8_t frame[] = {0xFF, 0xFB, 0x90, 0x64};  // MPEG-1 layer III, 128 kbit/s, 44.1 kHz
    b.insert(b.end(), frame, frame + 4);
    b.resize(b.size() + 413, 0);
    return b;
}

}  // namespace

TEST(SoundFileCheck, WaveHeadersAgainstThePayload) {
    struct Case {
        const char* what;
        WaveShape row;
        bool accepted;
    };
    auto with = [](auto change) {
        WaveShape s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"mono 16-bit", WaveShape{}, true},
        {"stereo 8-bit", with([](WaveShape& s) { s.channels = 2; s.bits = 8; s.blockAlign = 2; }), true},
        {"float", with([](WaveShape& s) { s.format = 3; s.bits = 32; s.blockAlign = 4; }), true},
        {"extensible PCM", with([](WaveShape& s) { s.extensible = true; }), true},
        {"odd chunk before fmt", with([](WaveShape& s) { s.extraChunk = "abc"; }), true},
        {"data longer than the file", with([](WaveShape& s) { s.dataSizeOverride = 0x7FFFFFF0; }), false},
        {"data before fmt", with([](WaveShape& s) { s.formatAfterData = true; }), false},
        {"no channels", with([](WaveShape& s) { s.channels = 0; s.blockAlign = 0; }), false},
        {"nine channels", with([](WaveShape& s) { s.channels = 9; s.blockAlign = 18; }), false},
        {"block size not matching", with([](WaveShape& s) { s.blockAlign = 3; }), false},
        {"sample rate zero", with([](WaveShape& s) { s.rate = 0; }), false},
        {"12-bit samples", with([](WaveShape& s) { s.bits = 12; }), false},
        {"compressed (ADPCM)", with([](WaveShape& s) { s.format = 2; }), false},
        {"extensible ADPCM", with([](WaveShape& s) { s.extensible = true; s.format = 2; }), false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = MakeWave(c.row);
        EXPECT_EQ(IsSoundPayloadInBounds(".wav", bytes.data(), bytes.size()), c.accepted) << c.what;
    }
    std::vector<uint8_t> good = MakeWave(WaveShape{});
    // The cuts fall into different parts of the 44-byte header: nothing at all, one byte short of
    // the end of "WAVE", inside the fmt body (offsets 20 to 35), and one byte short of the end of
    // the data chunk's header.
    for (size_t cut : {size_t{0}, size_t{11}, size_t{30}, size_t{43}}) {
        EXPECT_FALSE(IsWavePayloadInBounds(good.data(), cut)) << "cut at " << cut;
    }
    // The bytes are a valid WAV, so only the extension can cause this refusal.
    EXPECT_FALSE(IsSoundPayloadInBounds(".ogg", good.data(), good.size()));
}

TEST(SoundFileCheck, Mp3TagAndFirstFrame) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    std::vector<uint8_t> junkFirst = MakeMp3(-1);
    // The first byte of a frame has to be 0xFF, as part of the sync bits; replacing it leaves no
    // frame at the start.
    junkFirst[0] = 0x12;
    std::vector<uint8_t> badRate = MakeMp3(-1);
    badRate[2] = 0x9C;  // sample-rate index 3
    std::vector<uint8_t> highBit = MakeMp3(20);
    // Byte 9 is the last of the four size bytes and held 20. Setting its top bit breaks the
    // synchsafe rule while the tag and frame behind it stay intact.
    highBit[9] |= 0x80;
    const Case cases[] = {
        {"bare frame", MakeMp3(-1), true},
        {"tag then frame", MakeMp3(300), true},
        {"tag longer than the file", MakeMp3(600000, false), false},
        {"tag size not synchsafe", highBit, false},
        {"junk before the first frame", junkFirst, false},
        {"reserved sample rate", badRate, false},
        {"cut inside the frame header", {0xFF, 0xFB, 0x90}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSoundPayloadInBounds(".mp3", c.bytes.data(), c.bytes.size()), c.accepted) << c.what;
    }
}
