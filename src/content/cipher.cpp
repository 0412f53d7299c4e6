// Keyed byte cipher and record framing of the data files.
#include "content/cipher.h"

#include <cstring>

// Masks bytes with a repeating key and frames them for the data files, building on this pair of
// buffer loops. Writers put the bytes into a ByteWriter and encipher them; readers fetch bytes
// from a ByteReader, decipher them and report failure as false. Positions restart at 0 for each
// count and each record, so both sides must use the same key and the same boundaries.
void EncipherContentBuffer(uint8_t* buffer, uint32_t length, const char* key) {
    if (!buffer || !key) return;
    const size_t k = std::strlen(key);
    if (k == 0) return;
    for (uint32_t i = 0; i < length; ++i) {
        // The sum wraps modulo 256: a byte of 250 at position 0 becomes 250 + 0 + 91 = 341, stored
        // as 85 before the XOR.
        const uint8_t added = static_cast<uint8_t>(buffer[i] + (i % kCipherPeriod) + kCipherOffset);
        buffer[i] = static_cast<uint8_t>(added ^ static_cast<uint8_t>(key[i % k]));
    }
}

void DecipherContentBuffer(uint8_t* buffer, uint32_t length, const char* key) {
    if (!buffer || !key) return;
    const size_t k = std::strlen(key);
    if (k == 0) return;
    for (uint32_t i = 0; i < length; ++i) {
        const uint8_t plain = static_cast<uint8_t>(buffer[i] ^ static_cast<uint8_t>(key[i % k]));
        // Undoes the steps in reverse order, XOR first. The 85 from a byte of 250 at position 0
        // gives 85 - 91 = -6, which wraps back to 250.
        buffer[i] = static_cast<uint8_t>(plain - (i % kCipherPeriod) - kCipherOffset);
    }
}

void EncipherMapFileBuffer(uint8_t* buffer, uint32_t length) { EncipherContentBuffer(buffer, length, kMapFileKey); }
void DecipherMapFileBuffer(uint8_t* buffer, uint32_t length) { DecipherContentBuffer(buffer, length, kMapFileKey); }

void WriteMaskedCount(ByteWriter& w, uint32_t count, const char* key) {
    uint8_t bytes[4];
    // Lowest byte first, whatever the byte order of the machine: 0x01020304 gives 04 03 02 01.
    for (int j = 0; j < 4; ++j) bytes[j] = static_cast<uint8_t>(count >> (8 * j));
    EncipherContentBuffer(bytes, 4, key);
    WriteBytes(w, bytes, 4);
}

bool ReadMaskedCount(ByteReader& r, const char* key, uint32_t* out) {
    uint8_t bytes[4];
    if (!ReadBytes(r, bytes, 4)) return false;
    DecipherContentBuffer(bytes, 4, key);
    uint32_t count = 0;
    // The cast comes before the shift because a byte of 128 or more, promoted to int and shifted
    // by 24, would reach the sign bit.
    for (int j = 0; j < 4; ++j) count |= static_cast<uint32_t>(bytes[j]) << (8 * j);
    if (out) *out = count;
    return true;
}

void WriteDataFileHeader(ByteWriter& w, const char* magic, uint8_t version, uint32_t count, const char* key) {
    char field[3] = {0, 0, 0};
    // A null or short magic leaves the rest of the field zero, and the loop never reads past the
    // terminator.
    for (int i = 0; magic && i < 3 && magic[i] != '\0'; ++i) field[i] = magic[i];
    WriteBytes(w, field, 3);
    WriteU8(w, version);
    WriteMaskedCount(w, count, key);
}

bool ReadDataFileHeader(ByteReader& r, const char* key, DataFileHeader* out) {
    // Filled locally, so *out stays untouched when a read fails. The magic and version are not
    // compared here; that is left to the caller.
    DataFileHeader h{};
    if (!ReadBytes(r, h.magic, 3)) return false;
    h.magic[3] = '\0';
    if (!ReadU8(r, &h.version)) return false;
    if (!ReadMaskedCount(r, key, &h.count)) return false;
    if (out) *out = h;
    return true;
}

void WriteRecordFrame(ByteWriter& w, const void* record, uint32_t length, const char* key) {
    WriteU32(w, length);
    // Taken after the length is written, so the length stays plain and only the record is
    // enciphered.
    const size_t start = w.bytes.size();
    WriteBytes(w, record, length);
    // data() is fetched after WriteBytes, since growing the vector may move its storage.
    EncipherContentBuffer(w.bytes.data() + start, length, key);
}

bool ReadRecordFrame(ByteReader& r, const char* key, uint32_t maxLength, std::vector<uint8_t>* out) {
    uint32_t length = 0;
    if (!ReadU32(r, &length)) return false;
    // A zero length reads as a short read; a length past the end never reserves memory.
    if (length == 0 || length > maxLength || length > BytesLeft(r)) return false;
    if (!out) return SkipBytes(r, length);
    out->resize(length);
    if (!ReadBytes(r, out->data(), length)) return false;
    DecipherContentBuffer(out->data(), length, key);
    return true;
}

uint32_t ReadRecordFrames(ByteReader& r, const char* key, uint32_t count, uint32_t maxLength, RecordVisitFn visit,
                          void* userData) {
    std::vector<uint8_t> record;
    uint32_t taken = 0;
    // The count is tested first, so no frame beyond it is consumed.
    while (taken < count && ReadRecordFrame(r, key, maxLength, &record)) {
        // The pointer is good only during the call, as the next frame reuses the same vector.
        if (visit) visit(record.data(), static_cast<uint32_t>(record.size()), userData);
        ++taken;
    }
    return taken;
}

bool ReadMapFileRecord(ByteReader& r, uint32_t maxLength, std::vector<uint8_t>* out) {
    return ReadRecordFrame(r, kMapFileKey, maxLength, out);
}

bool ReadMapFileCount(ByteReader& r, uint32_t* out) { return ReadMaskedCount(r, kMapFileKey, out); }
