// The saved-game file: header, directory of named sections and payloads; the table of the 24 sections,
// the writer and the reader on bytes.
#include "frontend/save_container.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

#include "core/paths.h"
#include "frontend/save_journal_sections.h"
#include "frontend/save_map_sections.h"
#include "frontend/save_party_sections.h"
#include "frontend/save_pictures.h"
#include "frontend/save_table_sections.h"
#include "raylib.h"

namespace {

// Packs the game state into one save file and unpacks it again: magic, format version, time and
// section count, then a directory of named sections, then their payloads. SaveGameToSlot drives
// the writing side, where BuildSaveFile runs each section's writer from the table and lays the
// results out in table order. For loading, bytes from ReadSaveSlotFile go to ParseSaveFile, and
// ApplySaveSection hands a section to the reader registered under its name. Parsed sections point
// into the caller's bytes, so that buffer must stay alive and unchanged until they have been
// applied.
constexpr uint8_t kSaveMagic[4] = {'Z', 'K', 'S', 'V'};

// Each entry holds a name, a payload version, a writer and a reader. Names are stored in the file
// and matched exactly on loading, so renaming one orphans that section in existing saves; they
// must also fit in 47 characters, where the directory reader cuts them. The stored version reaches
// the reader through its context, letting it tell payload layouts apart. The thumbnail has no
// reader because loading a game restores nothing from it.
constexpr SaveSectionKind kSaveSectionKinds[kSaveSectionCount] = {
    {"thumbnail", 1, WriteThumbnailSection, nullptr},
    {"world", 3, WriteWorldSection, ReadWorldSection},
    {"members", 1, WriteMembersSection, ReadMembersSection},
    {"party", 1, WritePartySection, ReadPartySection},
    {"events_seen", 1, WriteEventsSeenSection, ReadEventsSeenSection},
    {"battle_events", 1, WriteBattleEventsSection, ReadBattleEventsSection},
    {"locks", 1, WriteLocksSection, ReadLocksSection},
    {"fountains", 1, WriteFountainsSection, ReadFountainsSection},
    {"chests", 1, WriteChestsSection, ReadChestsSection},
    {"portcullis", 1, WritePortcullisSection, ReadPortcullisSection},
    {"levers", 1, WriteLeversSection, ReadLeversSection},
    {"secret_buttons", 1, WriteSecretButtonsSection, ReadSecretButtonsSection},
    {"objects", 1, WriteObjectsSection, ReadObjectsSection},
    {"ground_items", 1, WriteGroundItemsSection, ReadGroundItemsSection},
    {"map_basics", 1, WriteMapBasicsSection, ReadMapBasicsSection},
    {"maps", kMapsSectionVersion, WriteMapsSection, ReadMapsSection},
    {"npcs", 1, WriteNpcsSection, ReadNpcsSection},
    {"conversations", 1, WriteConversationsSection, ReadConversationsSection},
    {"keywords", 1, WriteKeywordsSection, ReadKeywordsSection},
    {"teleports", 1, WriteTeleportsSection, ReadTeleportsSection},
    {"waypoints", kWaypointsSectionVersion, WriteWaypointsSection, ReadWaypointsSection},
    {"gamelog", 1, WriteGamelogSection, ReadGamelogSection},
    {"mapnotes", 1, WriteMapNotesSection, ReadMapNotesSection},
    {"notes", 1, WriteNotesSection, ReadNotesSection},
};

// Uses its own reader, so the caller's position does not move. Data that is too short gives 0,
// which IsSectionCount refuses.
uint32_t PeekU32(const uint8_t* data, size_t size, size_t offset) {
    uint32_t v = 0;
    ByteReader r = MakeByteReader(data, size);
    if (!SkipBytes(r, offset) || !ReadU32(r, &v)) return 0;
    return v;
}

// The upper limit also bounds the index ParseSaveFile uses while filling its sections array.
bool IsSectionCount(uint32_t v) { return v >= 1 && v <= kSaveMaxSections; }

// One directory entry: the name cut to 47 characters, then the fields after the whole name.
bool ReadDirectoryEntry(ByteReader& r, SaveSectionView* entry) {
    uint8_t length = 0;
    if (!ReadU8(r, &length)) return false;
    // The excess characters must still be skipped, or the offset would be read from the middle of
    // the name: of a 60 character name 47 are kept and 13 skipped. The zero-filled buffer supplies
    // the terminator.
    const size_t kept = length < kSaveSectionNameSize - 1 ? length : kSaveSectionNameSize - 1;
    char name[kSaveSectionNameSize] = {};
    if (!ReadBytes(r, name, kept) || !SkipBytes(r, length - kept)) return false;
    uint32_t offset = 0, size = 0;
    uint8_t version = 0;
    if (!ReadU32(r, &offset) || !ReadU32(r, &size) || !ReadU8(r, &version)) return false;
    // Filled in only after every field was read, so a cut-off entry leaves the target untouched.
    std::memcpy(entry->name, name, sizeof name);
    entry->offset = offset;
    entry->size = size;
    entry->version = version;
    return true;
}

}  // namespace

const SaveSectionKind* GetSaveSectionKinds() { return kSaveSectionKinds; }

const SaveSectionKind* FindSaveSectionKind(const char* name) {
    if (!name) return nullptr;
    for (const SaveSectionKind& kind : kSaveSectionKinds) {
        if (std::strcmp(kind.name, name) == 0) return &kind;
    }
    return nullptr;
}

bool ParseSaveFile(const uint8_t* data, size_t size, ParsedSaveFile* out) {
    if (!data || !out) return false;
    ByteReader r = MakeByteReader(data, size);
    uint8_t magic[4];
    uint8_t version = 0;
    if (!ReadBytes(r, magic, sizeof magic) || std::memcmp(magic, kSaveMagic, sizeof magic) != 0) return false;
    // Format versions 0 and 1 are accepted.
    if (!ReadU8(r, &version) || version >= 2) return false;
    // An 8-byte time before 2106 leaves 0 at offset 9, so the wide layout is tried first.
    const uint32_t atNine = PeekU32(data, size, 9);
    // Magic and version take 5 bytes, so the count sits at 13 after an 8-byte time and at 9 after
    // a 4-byte one. In a short-time file offset 13 falls on the first directory entry: length 9
    // and the letters "thu" read as 0x75687409, far too large for a count.
    const uint32_t atThirteen = PeekU32(data, size, 13);
    ParsedSaveFile file;
    file.formatVersion = version;
    uint32_t count = 0;
    if (IsSectionCount(atThirteen)) {
        ReadI64(r, &file.saveTime);
        ReadU32(r, &count);
    } else if (IsSectionCount(atNine)) {
        int32_t shortTime = 0;
        ReadI32(r, &shortTime);
        ReadU32(r, &count);
        file.saveTime = shortTime;
        // Passed on by ApplySaveSection, so section readers know which time width the file uses.
        file.shortTime = true;
    } else {
        return false;
    }
    // Covers the unchecked time and count reads above.
    if (r.failed) return false;
    for (uint32_t i = 0; i < count; ++i) {
        SaveSectionView& entry = file.sections[file.count];
        // A directory cut short keeps the entries read so far instead of rejecting the whole file.
        if (!ReadDirectoryEntry(r, &entry)) break;
        if (entry.offset < size) {
            const size_t left = size - entry.offset;
            entry.data = data + entry.offset;
            // Clips a payload that runs past the end: in a 1000 byte file, offset 900 with size
            // 300 leaves 100 available. Comparing with the remainder avoids adding offset and
            // size, which could overflow.
            entry.available = entry.size < left ? entry.size : left;
        }
        ++file.count;
    }
    if (file.count == 0) return false;
    *out = file;
    return true;
}

// If a name occurs twice, the first entry wins. The result points into the given file and lasts no
// longer than it.
const SaveSectionView* FindSaveSection(const ParsedSaveFile& file, const char* name) {
    if (!name) return nullptr;
    for (int i = 0; i < file.count; ++i) {
        if (std::strcmp(file.sections[i].name, name) == 0) return &file.sections[i];
    }
    return nullptr;
}

// The result tells whether the name is known, not whether the reader could use the payload; a
// known section without a reader also gives true.
bool ApplySaveSection(const ParsedSaveFile& file, const SaveSectionView& section) {
    const SaveSectionKind* kind = FindSaveSectionKind(section.name);
    if (!kind) return false;
    if (!kind->apply) return true;
    // Limited to the bytes present rather than the declared size, so reading stops at the end of
    // the file.
    ByteReader r = MakeByteReader(section.data, section.available);
    SaveSectionContext context;
    context.version = section.version;
    context.shortTime = file.shortTime;
    kind->apply(r, context);
    return true;
}

void BuildSaveFile(int64_t saveTime, std::vector<uint8_t>* out) {
    if (!out) return;
    // Payloads are built before anything is written, because the directory comes first and needs
    // their sizes and offsets.
    ByteWriter sections[kSaveSectionCount];
    size_t firstPayload = kSaveHeaderSize;
    for (int i = 0; i < kSaveSectionCount; ++i) {
        const SaveSectionKind& kind = kSaveSectionKinds[i];
        if (kind.build) kind.build(sections[i]);
        // The writes below produce 17 header bytes and 10 bytes per entry besides its name, and
        // both constants must match that. With the current 24 names, 196 characters in all, the
        // first payload starts at 17 + 240 + 196 = 453.
        firstPayload += kSaveEntryFixedSize + std::strlen(kind.name);
    }
    ByteWriter file;
    WriteBytes(file, kSaveMagic, sizeof kSaveMagic);
    WriteU8(file, kSaveFormatVersion);
    WriteI64(file, saveTime);
    WriteU32(file, kSaveSectionCount);
    uint32_t offset = static_cast<uint32_t>(firstPayload);
    for (int i = 0; i < kSaveSectionCount; ++i) {
        const SaveSectionKind& kind = kSaveSectionKinds[i];
        const size_t nameLength = std::strlen(kind.name);
        const uint32_t size = static_cast<uint32_t>(sections[i].bytes.size());
        WriteU8(file, static_cast<uint8_t>(nameLength));
        WriteBytes(file, kind.name, nameLength);
        WriteU32(file, offset);
        WriteU32(file, size);
        WriteU8(file, kind.version);
        // Payloads follow each other without gaps, so the final loop must write them in this same
        // order.
        offset += size;
    }
    for (const ByteWriter& section : sections) WriteBytes(file, section.bytes.data(), section.bytes.size());
    *out = std::move(file.bytes);
}

bool FormatSaveSlotPath(int slot, char* out, size_t outSize) {
    if (!out || outSize == 0) return false;
    // A refused slot thus leaves an empty string rather than old contents.
    out[0] = '\0';
    if (slot < 0 || slot >= kSaveSlotCount) return false;
    char pattern[32];
    // The doubled percent sign survives as %s for FormatPath to fill with the base folder: slot 3
    // gives the pattern "%s/data/3.zks".
    std::snprintf(pattern, sizeof pattern, "%%s/data/%d.zks", slot);
    return FormatPath(out, outSize, pattern, gSaveBase);
}

bool ReadSaveSlotFile(int slot, std::vector<uint8_t>* out) {
    char path[kPathSize];
    if (!out || !FormatSaveSlotPath(slot, path, sizeof path)) return false;
    struct stat st;
    if (stat(path, &st) != 0) return false;
    // Checked before reading so that an oversized file is logged with its reason instead of just
    // failing.
    if (static_cast<unsigned long long>(st.st_size) > kSaveFileMaxSize) {
        TraceLog(LOG_WARNING, "SAVE: %s is larger than %zu bytes; not read", path, kSaveFileMaxSize);
        return false;
    }
    return ReadFileBytes(path, kSaveFileMaxSize, out);
}

bool SaveGameToSlot(int slot) {
    char path[kPathSize];
    if (!FormatSaveSlotPath(slot, path, sizeof path)) return false;
    // The pictures must be ready before BuildSaveFile runs the section writers.
    BuildSavePictures();
    std::vector<uint8_t> bytes;
    BuildSaveFile(static_cast<int64_t>(std::time(nullptr)), &bytes);
    // Dropped as soon as the bytes are built, so they are released even if the write fails.
    gSavePictures = SavePictures{};
    // The old file stays byte for byte unless the new one has replaced it whole.
    return WriteFileAtomic(path, bytes.data(), bytes.size());
}
