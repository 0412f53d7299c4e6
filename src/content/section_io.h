// Steps every content section shares: the header check, the record loop and the file wrappers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/cipher.h"
#include "core/byte_io.h"

// No section comes near this; a larger file is refused unread.
constexpr size_t kMaxSectionFileSize = 16u * 1024u * 1024u;

struct SectionHeader {
    uint8_t version = 0;
    uint32_t count = 0;  // 0 when the header is cut after the magic
};

// False on a wrong or missing magic; the reader then stands anywhere.
bool ReadSectionHeader(ByteReader& r, const char* magic, const char* key, SectionHeader* out);

// Hands each record, deciphered, to visit as a reader over its bytes. Stops at the count, at a frame the
// framing refuses (or longer than maxRecordSize), or when visit returns false (a record too short for its
// fields). Returns the number of records visited.
template <typename Visit>
uint32_t ReadSectionRecords(ByteReader& r, const SectionHeader& header, const char* key, Visit&& visit,
                            uint32_t maxRecordSize = kMaxSectionFileSize) {
    std::vector<uint8_t> record;
    uint32_t visited = 0;
    while (visited < header.count && ReadRecordFrame(r, key, maxRecordSize, &record)) {
        ByteReader fields = MakeByteReader(record.data(), record.size());
        if (!visit(fields)) break;
        ++visited;
    }
    return visited;
}

// A stored flag as 0 or 1; 0 past the reader's end.
uint8_t ReadFlagByte(ByteReader& r);

// Fixed runs of 32-bit values, in order.
template <typename T, size_t N>
void ReadI32Array(ByteReader& r, std::array<T, N>* values) {
    for (T& v : *values) ReadI32(r, &v);
}
template <typename T, size_t N>
void WriteI32Array(ByteWriter& w, const std::array<T, N>& values) {
    for (T v : values) WriteI32(w, v);
}

// Enciphers the bytes gathered in record as one framed record of w and empties record for the next.
void FlushSectionRecord(ByteWriter& w, ByteWriter& record, const char* key);

// ReadFileBytes with the section cap; false for a null path.
bool ReadSectionFile(const char* path, std::vector<uint8_t>* out);
// WriteFileAtomic of everything written; false for a null path or any failure.
bool WriteSectionFile(const char* path, const ByteWriter& w);
// True when the file opens for reading; false for a null path.
bool CanOpenFile(const char* path);
// "<definitions base>/data/content/<file>" into out; false when it does not fit.
bool ContentPath(char* out, size_t outSize, const char* file);

// Runs write(ByteWriter&) into a fresh buffer and writes it to the path (nothing runs for a null path).
template <typename Write>
bool SaveSectionFile(const char* path, Write&& write) {
    if (path == nullptr) return false;
    ByteWriter w;
    write(w);
    return WriteSectionFile(path, w);
}

// Reads the file with the section cap and hands its bytes to read(data, size); false when it cannot be read.
template <typename Read>
bool LoadSectionFile(const char* path, Read&& read) {
    std::vector<uint8_t> bytes;
    return ReadSectionFile(path, &bytes) && read(bytes.data(), bytes.size());
}
