// Steps every content section shares: the header check, the record loop and the file wrappers.
#include "content/section_io.h"

#include <cstdio>
#include <cstring>

#include "core/paths.h"

// Checks section headers, frames records and moves whole sections between buffers and files for
// the content loaders and savers. A loader reads the header first, because its count bounds the
// record loop; a saver fills one buffer, flushes it record by record and writes the file at the
// end.
bool ReadSectionHeader(ByteReader& r, const char* magic, const char* key, SectionHeader* out) {
    char found[3];
    if (!ReadBytes(r, found, sizeof found) || std::memcmp(found, magic, sizeof found) != 0) return false;
    SectionHeader header;
    if (!ReadU8(r, &header.version) || !ReadMaskedCount(r, key, &header.count)) header.count = 0;
    *out = header;
    return true;
}

uint8_t ReadFlagByte(ByteReader& r) {
    uint8_t value = 0;
    ReadU8(r, &value);
    return value ? 1 : 0;
}

void FlushSectionRecord(ByteWriter& w, ByteWriter& record, const char* key) {
    WriteRecordFrame(w, record.bytes.data(), static_cast<uint32_t>(record.bytes.size()), key);
    // Without this the next record would begin with the bytes of the one just written.
    record.bytes.clear();
}

bool ReadSectionFile(const char* path, std::vector<uint8_t>* out) {
    return path != nullptr && ReadFileBytes(path, kMaxSectionFileSize, out);
}

bool WriteSectionFile(const char* path, const ByteWriter& w) {
    return path != nullptr && WriteFileAtomic(path, w.bytes.data(), w.bytes.size());
}

bool ContentPath(char* out, size_t outSize, const char* file) {
    char pattern[64];
    // The doubled percent sign leaves a "%s" in the pattern, which FormatPath then fills with the
    // definitions base.
    std::snprintf(pattern, sizeof pattern, "%%s/data/content/%s", file);
    return FormatPath(out, outSize, pattern, gDefinitionsBase);
}

bool CanOpenFile(const char* path) {
    if (path == nullptr) return false;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}
