// Feeds arbitrary bytes to the shared header, masked-count and record-frame readers and the cipher.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "content/cipher.h"

namespace {
struct Tally {
    uint64_t bytes = 0;
};
void Count(const uint8_t* record, uint32_t length, void* userData) {
    if (!record || length == 0) std::abort();
    static_cast<Tally*>(userData)->bytes += length;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Section and definition files: header, then framed records up to the count.
    ByteReader r = MakeByteReader(data, size);
    DataFileHeader h{};
    if (ReadDataFileHeader(r, kItemFileKey, &h)) {
        Tally t;
        const uint32_t taken = ReadRecordFrames(r, kItemFileKey, h.count, 1u << 20, Count, &t);
        if (taken > h.count) std::abort();
        if (t.bytes + 4ull * taken > size) std::abort();  // never more than the file holds
    }

    // Map files: a count, then frames read one at a time.
    ByteReader m = MakeByteReader(data, size);
    uint32_t count = 0;
    if (ReadMapFileCount(m, &count)) {
        std::vector<uint8_t> rec;
        for (uint32_t i = 0; i < count && ReadMapFileRecord(m, 1u << 20, &rec); ++i) {
            if (rec.empty() || rec.size() > size) std::abort();
        }
    }

    // The cipher is its own inverse pair for any bytes and any key.
    std::vector<uint8_t> buf(data, data + size);
    const char* key = size > 0 && (data[0] & 1) ? "k" : kGfxFileKey;
    EncipherContentBuffer(buf.data(), static_cast<uint32_t>(buf.size()), key);
    DecipherContentBuffer(buf.data(), static_cast<uint32_t>(buf.size()), key);
    if (size > 0 && std::memcmp(buf.data(), data, size) != 0) std::abort();
    return 0;
}
