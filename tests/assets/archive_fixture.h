// Test fixtures for resource archives: temporary folders, raw archive builders and a plain archive walker.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/archive.h"
#include "core/byte_io.h"
#include "raylib.h"

namespace archive_fixture {

inline std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A fresh folder below the system's temporary folder; removed when the holder goes.
struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellomire-archive-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        path = mkdtemp(buf.data()) ? buf.data() : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& rel) const { return path + "/" + rel; }
};

// The image as PNG bytes; the image is unloaded.
inline std::vector<uint8_t> PngOf(Image image) {
    int size = 0;
    unsigned char* bytes = ExportImageToMemory(image, ".png", &size);
    std::vector<uint8_t> png(bytes, bytes + size);
    MemFree(bytes);
    UnloadImage(image);
    return png;
}

inline bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

inline std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    ReadFileBytes(path.c_str(), 1u << 30, &bytes);
    return bytes;
}

inline void AppendHeader(std::vector<uint8_t>& out, uint8_t version = ARCHIVE_VERSION) {
    out.insert(out.end(), ARCHIVE_IDENT_TEXT, ARCHIVE_IDENT_TEXT + ARCHIVE_IDENT_SIZE);
    out.push_back(version);
    out.push_back(0);
}

// One entry as the writer stores it, with the size field given separately so that it can be damaged.
inline void AppendEntry(std::vector<uint8_t>& out, const std::string& name, std::vector<uint8_t> payload,
                        int32_t sizeField) {
    ByteWriter w;
    WriteI32(w, sizeField);
    uint8_t field[ARCHIVE_NAME_FIELD_SIZE];
    for (int k = 0; k < ARCHIVE_NAME_FIELD_SIZE; ++k) field[k] = k < static_cast<int>(name.size()) ? name[k] : ' ';
    ScrambleArchiveEntryName(field);
    WriteBytes(w, field, sizeof field);
    ScrambleArchivePayload(payload.data(), payload.size(), name.substr(0, ARCHIVE_NAME_FIELD_SIZE).c_str());
    WriteBytes(w, payload.data(), payload.size());
    out.insert(out.end(), w.bytes.begin(), w.bytes.end());
}

inline void AppendEntry(std::vector<uint8_t>& out, const std::string& name, const std::vector<uint8_t>& payload) {
    AppendEntry(out, name, payload, static_cast<int32_t>(payload.size() + ARCHIVE_NAME_FIELD_SIZE));
}

struct ArchiveItem {
    std::string name;
    std::vector<uint8_t> payload;
};

// Every entry of an archive, read straight through; stops at the first entry that does not fit.
inline std::vector<ArchiveItem> WalkArchive(const std::string& path) {
    std::vector<ArchiveItem> items;
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    ByteReader r = MakeByteReader(bytes.data(), bytes.size());
    if (!SkipBytes(r, ARCHIVE_HEADER_SIZE)) return items;
    int32_t size = 0;
    uint8_t field[ARCHIVE_NAME_FIELD_SIZE + 1];
    while (ReadI32(r, &size) && size >= ARCHIVE_NAME_FIELD_SIZE && ReadBytes(r, field, ARCHIVE_NAME_FIELD_SIZE)) {
        ArchiveItem item;
        UnscrambleArchiveEntryName(field);
        item.name = reinterpret_cast<const char*>(field);
        item.payload.resize(static_cast<size_t>(size - ARCHIVE_NAME_FIELD_SIZE));
        if (!ReadBytes(r, item.payload.data(), item.payload.size())) break;
        UnscrambleArchivePayload(item.payload.data(), item.payload.size(), item.name.c_str());
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace archive_fixture
