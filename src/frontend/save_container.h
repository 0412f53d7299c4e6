// The saved-game file: header, directory of named sections and payloads; the table of the 24 sections,
// the writer and the reader on bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/byte_io.h"
#include "frontend/save_section_io.h"

inline constexpr int kSaveSlotCount = 12;
inline constexpr uint8_t kSaveFormatVersion = 1;
inline constexpr int kSaveMaxSections = 64;
inline constexpr int kSaveSectionCount = 24;              // sections the writer lays down
inline constexpr size_t kSaveSectionNameSize = 48;        // at most 47 characters, terminated
inline constexpr size_t kSaveHeaderSize = 17;             // magic, version, 8-byte time, count
inline constexpr size_t kSaveEntryFixedSize = 10;         // name length, offset, size, version
inline constexpr size_t kSaveFileMaxSize = 64u << 20;     // every cell of all 99 maps explored is 35 MB

// One of the 24 sections, in the order the writer lays them down. A null builder writes size 0;
// a null applier leaves the section unread.
struct SaveSectionKind {
    const char* name;
    uint8_t version;
    SaveSectionBuilder build;
    SaveSectionApplier apply;
};

// The 24 sections, "thumbnail" first.
const SaveSectionKind* GetSaveSectionKinds();
// The kind with this name; null for a name the game does not know.
const SaveSectionKind* FindSaveSectionKind(const char* name);

// One directory entry of a parsed file; the payload is a view into the file's bytes.
struct SaveSectionView {
    char name[kSaveSectionNameSize] = {};
    uint8_t version = 0;
    uint32_t offset = 0;
    uint32_t size = 0;             // as stored
    const uint8_t* data = nullptr;
    size_t available = 0;          // payload bytes the file holds: min(size, file length - offset)
};

struct ParsedSaveFile {
    uint8_t formatVersion = 0;
    int64_t saveTime = 0;
    bool shortTime = false;
    int count = 0;                 // 1..64
    SaveSectionView sections[kSaveMaxSections];
};

// Reads the header and the directory of a whole file held in memory; false (nothing usable) for a wrong
// magic, a version of 2 or more, or no section count between 1 and 64 at either width. Payload views
// point into data, which must outlive the result. A directory cut short keeps the entries wholly present.
bool ParseSaveFile(const uint8_t* data, size_t size, ParsedSaveFile* out);
// The first section of that name, or null.
const SaveSectionView* FindSaveSection(const ParsedSaveFile& file, const char* name);
// Applies one section through its kind's applier; false for a name the game does not know.
bool ApplySaveSection(const ParsedSaveFile& file, const SaveSectionView& section);

// The whole file of the running game, saved at saveTime.
void BuildSaveFile(int64_t saveTime, std::vector<uint8_t>* out);
// "%s/data/%d.zks" below the save base; false for a slot outside 0..11 or a path that does not fit.
bool FormatSaveSlotPath(int slot, char* out, size_t outSize);
// Reads a slot's file whole under the size cap; false when it is missing, unreadable or too large
// (a too large one is logged).
bool ReadSaveSlotFile(int slot, std::vector<uint8_t>* out);
// Writes the whole file of slot 0..11 through a temporary file and a rename; false, with the old file
// kept byte for byte, when it was not written.
bool SaveGameToSlot(int slot);
