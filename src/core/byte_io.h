// Bounded little-endian byte reader and writer shared by every file format, plus whole-file helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Reads stop at the end of the buffer: a read that does not fit fails, leaves its output
// untouched and marks the reader failed; later reads fail too.
struct ByteReader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    bool failed = false;
};

ByteReader MakeByteReader(const void* data, size_t size);
size_t BytesLeft(const ByteReader& r);
bool ReadU8(ByteReader& r, uint8_t* out);
bool ReadI8(ByteReader& r, int8_t* out);
bool ReadU16(ByteReader& r, uint16_t* out);
bool ReadI16(ByteReader& r, int16_t* out);
bool ReadU32(ByteReader& r, uint32_t* out);
bool ReadI32(ByteReader& r, int32_t* out);
bool ReadU64(ByteReader& r, uint64_t* out);
bool ReadI64(ByteReader& r, int64_t* out);
bool ReadF32(ByteReader& r, float* out);
bool ReadBytes(ByteReader& r, void* out, size_t count);
// Copies a fixed field of fieldSize bytes into out (capacity outSize), always terminated.
bool ReadFixedText(ByteReader& r, char* out, size_t outSize, size_t fieldSize);
bool SkipBytes(ByteReader& r, size_t count);

struct ByteWriter {
    std::vector<uint8_t> bytes;
};

void WriteU8(ByteWriter& w, uint8_t v);
void WriteI8(ByteWriter& w, int8_t v);
void WriteU16(ByteWriter& w, uint16_t v);
void WriteI16(ByteWriter& w, int16_t v);
void WriteU32(ByteWriter& w, uint32_t v);
void WriteI32(ByteWriter& w, int32_t v);
void WriteU64(ByteWriter& w, uint64_t v);
void WriteI64(ByteWriter& w, int64_t v);
void WriteF32(ByteWriter& w, float v);
void WriteBytes(ByteWriter& w, const void* data, size_t count);
// Writes text into a field of fieldSize bytes, cut to fieldSize - 1 and zero padded.
void WriteFixedText(ByteWriter& w, const char* text, size_t fieldSize);

// Reads a whole file of at most maxSize bytes; false when it is missing, unreadable or larger.
bool ReadFileBytes(const char* path, size_t maxSize, std::vector<uint8_t>* out);
// Writes a file through a temporary file in the same folder and a rename; on failure the old file stays.
bool WriteFileAtomic(const char* path, const void* data, size_t size);
