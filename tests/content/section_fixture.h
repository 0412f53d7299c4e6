// Builds content sections from raw records and takes written ones apart, for the section tests.
#pragma once

#include <cstdint>
#include <vector>

#include "content/cipher.h"
#include "content/section_io.h"

namespace section_fixture {

using Record = std::vector<uint8_t>;

// Header, masked count (the number of records unless given) and one frame per record.
inline std::vector<uint8_t> BuildSection(const char* magic, uint8_t version, const char* key,
                                         const std::vector<Record>& records, int64_t count = -1) {
    ByteWriter w;
    WriteDataFileHeader(w, magic, version, count < 0 ? static_cast<uint32_t>(records.size()) : static_cast<uint32_t>(count),
                        key);
    for (const Record& record : records) {
        WriteRecordFrame(w, record.data(), static_cast<uint32_t>(record.size()), key);
    }
    return w.bytes;
}

struct Section {
    SectionHeader header;
    std::vector<Record> records;
};

// The header and the deciphered records of a written section.
inline Section SplitSection(const std::vector<uint8_t>& bytes, const char* magic, const char* key) {
    Section section;
    ByteReader r = MakeByteReader(bytes.data(), bytes.size());
    if (!ReadSectionHeader(r, magic, key, &section.header)) return section;
    ReadSectionRecords(r, section.header, key, [&](ByteReader& fields) {
        section.records.emplace_back(fields.data, fields.data + fields.size);
        return true;
    });
    return section;
}

inline std::vector<size_t> RecordSizes(const Section& section) {
    std::vector<size_t> sizes;
    for (const Record& record : section.records) sizes.push_back(record.size());
    return sizes;
}

}  // namespace section_fixture
