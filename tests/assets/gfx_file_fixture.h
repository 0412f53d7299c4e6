// Builds good and damaged gfx.zkg files for the registry tests.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/cipher.h"
#include "core/byte_io.h"

// The defaults describe a complete record, so a test sets just the fields it is about. Text may be
// longer than its field; it is cut when the bytes are made.
struct GfxRecordFields {
    uint16_t id = 1;
    std::string name = "pic";
    uint8_t category = 0;
    uint8_t source = 2;
    std::string archivePath = "data/gui.zkd";
    std::string entryName = "pic.png";
    uint8_t entryIndex = 0;
    uint8_t spriteKind = 1;
    uint8_t gridFlag = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// count is independent of records.size(), which lets a test claim more or fewer records than it
// supplies. The magic is written at its own length; with three letters the header is 3 + 1 + 4 = 8
// bytes.
struct GfxFileLayout {
    std::string magic = "ZKG";
    uint8_t version = 1;
    uint32_t count = 0;
    // Each frame: the plain record bytes; the fixture enciphers and frames them.
    std::vector<std::vector<uint8_t>> records;
};

namespace gfx_fixture_detail {
// Pads with zeros up to the field width. Text that fills the field, such as 64 characters in the
// name, leaves no terminator.
inline void PutText(ByteWriter& w, const std::string& text, size_t field) {
    std::vector<uint8_t> bytes(field, 0);
    std::memcpy(bytes.data(), text.data(), text.size() < field ? text.size() : field);
    WriteBytes(w, bytes.data(), field);
}
}  // namespace gfx_fixture_detail

// The 399 plain bytes of a record; text fields are written as given, cut only by the field width.
inline std::vector<uint8_t> GfxRecordBytes(const GfxRecordFields& s) {
    // The order of these writes is the record layout: 2 + 64 + 1 + 1 + 256 + 64 + 1 + 1 + 1 + 4 +
    // 4 = 399 bytes.
    ByteWriter w;
    WriteU16(w, s.id);
    gfx_fixture_detail::PutText(w, s.name, 64);
    WriteU8(w, s.category);
    WriteU8(w, s.source);
    gfx_fixture_detail::PutText(w, s.archivePath, 256);
    gfx_fixture_detail::PutText(w, s.entryName, 64);
    WriteU8(w, s.entryIndex);
    WriteU8(w, s.spriteKind);
    WriteU8(w, s.gridFlag);
    WriteI32(w, s.width);
    WriteI32(w, s.height);
    return w.bytes;
}

inline std::vector<uint8_t> GfxFileBytes(const GfxFileLayout& layout) {
    ByteWriter w;
    WriteBytes(w, layout.magic.data(), layout.magic.size());
    WriteU8(w, layout.version);
    WriteMaskedCount(w, layout.count, kGfxFileKey);
    for (const std::vector<uint8_t>& rec : layout.records) {
        // The frame takes its length from the vector, so short and overlong records can be framed
        // too.
        WriteRecordFrame(w, rec.data(), static_cast<uint32_t>(rec.size()), kGfxFileKey);
    }
    return w.bytes;
}

// A fresh folder for one test's files, removed with the object.
struct TestFolder {
    std::string path;
    TestFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/gfxtest.XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        // mkdtemp fills in the pattern in place, hence the writable copy. If it fails, path stays
        // empty.
        if (mkdtemp(buf.data())) path = buf.data();
    }
    ~TestFolder() {
        std::error_code ec;
        // The check keeps a failed creation from removing anything, and the error_code form does
        // not throw from the destructor.
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string File(const char* name) const { return path + "/" + name; }
};

inline void WriteBytesTo(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Truncates, so a loop can reuse one file name for its cases.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytesFrom(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // Stream buffer iterators keep whitespace bytes. A missing file gives an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
