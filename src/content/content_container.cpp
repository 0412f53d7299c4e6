// The content container "gamedata.zkd": the world content sections gathered in one file.
#include "content/content_container.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "content/item_npc_sections.h"
#include "content/object_sections.h"
#include "content/recipes.h"
#include "content/section_io.h"
#include "content/text_overrides.h"
#include "content/world_sections.h"
#include "core/paths.h"
#include "raylib.h"
#include "world/events.h"

namespace {

// Layout of the container: this magic, a version byte, a 4-byte section count, the directory, then
// the section bytes back to back in directory order. The magic has no terminator, so it is written
// by size and compared with memcmp.
constexpr char kContainerMagic[4] = {'Z', 'K', 'G', 'D'};
constexpr size_t kContainerHeaderSize = 9;    // magic, version, count
constexpr size_t kDirectoryEntryFixed = 9;    // length byte, offset, size

// The temporary-file names serve as the names the section log lines show.
struct SectionKind {
    // Stored in the directory and matched exactly on load, so renaming a kind makes its section in
    // existing containers unknown.
    const char* name;
    void (*write)(ByteWriter&);
    bool (*read)(const uint8_t*, size_t);
};

// Row order sets the order of writing; loading follows the directory instead. The array size is
// fixed by kContainerSectionKinds, so raising that constant without adding a row leaves a null
// name that FindSectionKind would pass to strcmp.
const SectionKind kSectionKinds[kContainerSectionKinds] = {
    {"encounters", [](ByteWriter& w) { SaveEncountersSectionBytes(w, "zkgd_encounters.tmp"); },
     [](const uint8_t* d, size_t n) { return LoadEncountersSectionBytes(d, n, "zkgd_encounters.tmp", true); }},
    {"chests", [](ByteWriter& w) { SaveChestsSectionBytes(w, "zkgd_chests.tmp"); },
     [](const uint8_t* d, size_t n) { return LoadChestsSectionBytes(d, n, "zkgd_chests.tmp", true); }},
    {"lang", [](ByteWriter& w) { SaveLangSectionBytes(w, "zkgd_lang.tmp"); },
     [](const uint8_t* d, size_t n) { return LoadLangSectionBytes(d, n, "zkgd_lang.tmp"); }},
    {"teleports", SaveTeleportsSectionBytes, LoadTeleportsSectionBytes},
    {"search_events", [](ByteWriter& w) { SaveEventsSectionBytes(w, &gSearchEvents, kEventSlots, "EVS"); },
     [](const uint8_t* d, size_t n) { return LoadEventsSectionBytes(d, n, &gSearchEvents, kEventSlots, "EVS"); }},
    {"auto_events", [](ByteWriter& w) { SaveEventsSectionBytes(w, &gAreaEvents, kEventSlots, "EVA"); },
     [](const uint8_t* d, size_t n) { return LoadEventsSectionBytes(d, n, &gAreaEvents, kEventSlots, "EVA"); }},
    {"scout_events", [](ByteWriter& w) { SaveEventsSectionBytes(w, &gScoutEvents, kEventSlots, "EVO"); },
     [](const uint8_t* d, size_t n) { return LoadEventsSectionBytes(d, n, &gScoutEvents, kEventSlots, "EVO"); }},
    {"levers", SaveLeversSectionBytes, LoadLeversSectionBytes},
    {"portcullis", SavePortcullisSectionBytes, LoadPortcullisSectionBytes},
    {"fountains", SaveFountainsSectionBytes, LoadFountainsSectionBytes},
    {"locks", SaveLocksSectionBytes, LoadLocksSectionBytes},
    {"npcs", SaveNpcsSectionBytes, LoadNpcsSectionBytes},
    {"objects", SaveObjectsSectionBytes, LoadObjectsSectionBytes},
    {"doors", SaveDoorsSectionBytes, LoadDoorsSectionBytes},
    {"items", SaveItemsSectionBytes, LoadItemsSectionBytes},
    {"recipes", SaveRecipesSectionBytes, LoadRecipesSectionBytes},
};

const SectionKind* FindSectionKind(const char* name) {
    for (const SectionKind& kind : kSectionKinds) {
        if (std::strcmp(kind.name, name) == 0) return &kind;
    }
    return nullptr;
}

struct DirectoryEntry {
    char name[kContainerSectionNameSize] = {};
    uint32_t offset = 0;
    uint32_t size = 0;
};

// Keeps 63 name characters but reads the offset and size from their place after the whole name.
bool ReadDirectoryEntry(ByteReader& r, DirectoryEntry* out) {
    uint8_t length = 0;
    if (!ReadU8(r, &length)) return false;
    // The length byte can be as high as 255. A length of 70 keeps 63 characters and skips 7, so
    // the offset is still read from its right place.
    const size_t kept = std::min<size_t>(length, kContainerSectionNameSize - 1);
    ReadBytes(r, out->name, kept);
    out->name[kept] = '\0';
    SkipBytes(r, length - kept);
    ReadU32(r, &out->offset);
    ReadU32(r, &out->size);
    // One test at the end covers the reads above, whose own results are not looked at.
    return !r.failed;
}

}  // namespace

// A null argument adds nothing. The name is cut to 63 characters, which keeps its length within
// the single length byte of the directory.
void AddContainerSection(std::vector<ContainerSection>* list, const char* name, void (*write)(ByteWriter&)) {
    if (list == nullptr || name == nullptr || write == nullptr) return;
    ContainerSection section;
    std::snprintf(section.name, sizeof section.name, "%s", name);
    ByteWriter w;
    write(w);
    section.bytes = std::move(w.bytes);
    list->push_back(std::move(section));
}

// Runs the section writers before writing anything to w, because the directory comes ahead of the
// data and needs each section's size.
int WriteContentContainerBytes(ByteWriter& w) {
    std::vector<ContainerSection> sections;
    for (const SectionKind& kind : kSectionKinds) AddContainerSection(&sections, kind.name, kind.write);
    WriteBytes(w, kContainerMagic, sizeof kContainerMagic);
    WriteU8(w, kContentContainerVersion);
    WriteU32(w, static_cast<uint32_t>(sections.size()));
    uint32_t offset = kContainerHeaderSize;
    // The first section starts after the header and the whole directory. The sixteen names have
    // 123 characters together, so that is 9 + 123 + 16 * 9 = 276, counted from the magic.
    for (const ContainerSection& section : sections) offset += std::strlen(section.name) + kDirectoryEntryFixed;
    for (const ContainerSection& section : sections) {
        const size_t length = std::strlen(section.name);
        WriteU8(w, static_cast<uint8_t>(length));
        WriteBytes(w, section.name, length);
        WriteU32(w, offset);
        WriteU32(w, static_cast<uint32_t>(section.bytes.size()));
        // Moves on to where the next section starts; this holds only while the data loop below
        // writes the same list in the same order without gaps.
        offset += static_cast<uint32_t>(section.bytes.size());
    }
    for (const ContainerSection& section : sections) WriteBytes(w, section.bytes.data(), section.bytes.size());
    return static_cast<int>(sections.size());
}

// Builds the whole container in memory first, so the file is touched only once every section has
// been written out.
bool SaveContentContainer(const char* path) {
    if (path == nullptr) return false;
    ByteWriter w;
    const int count = WriteContentContainerBytes(w);
    if (!WriteFileAtomic(path, w.bytes.data(), w.bytes.size())) return false;
    TraceLog(LOG_INFO, "CONTENT_IO: Saved gamedata.zkd (%d sections, %d bytes)", count, static_cast<int>(w.bytes.size()));
    return true;
}

// Reads the directory in full, then hands each accepted byte range to its section reader. A
// section that is skipped or refused does not stop the others, and sections already loaded stay
// loaded.
bool LoadContentContainerBytes(const uint8_t* data, size_t size) {
    ByteReader r = MakeByteReader(data, size);
    char magic[sizeof kContainerMagic];
    if (!ReadBytes(r, magic, sizeof magic) || std::memcmp(magic, kContainerMagic, sizeof magic) != 0) return false;
    uint8_t version = 0;
    uint32_t stored = 0;
    ReadU8(r, &version);
    ReadU32(r, &stored);
    DirectoryEntry entries[kContainerMaxDirectoryEntries];
    uint32_t entryCount = 0;
    // A count beyond the entries present (a cut file) ends at the last entry read whole.
    while (entryCount < std::min(stored, kContainerMaxDirectoryEntries) && ReadDirectoryEntry(r, &entries[entryCount])) {
        ++entryCount;
    }
    int loaded = 0;
    // The byte ranges handed to a reader so far: none is read twice, so a load parses at most the file.
    uint64_t parsedStart[kContainerMaxDirectoryEntries];
    uint64_t parsedEnd[kContainerMaxDirectoryEntries];
    uint32_t parsedCount = 0;
    for (uint32_t i = 0; i < entryCount; ++i) {
        const DirectoryEntry& entry = entries[i];
        const uint64_t start = entry.offset;
        // Added in 64 bits so that it cannot wrap: offset 4294967290 with size 10 ends at
        // 4294967300, where 32 bits would give 4 and pass the range test.
        const uint64_t end = start + entry.size;
        // Empty sections and those reaching past the data are passed over without a log line.
        if (entry.size == 0 || end > size) continue;
        const SectionKind* kind = FindSectionKind(entry.name);
        if (kind == nullptr) {
            TraceLog(LOG_WARNING, "CONTENT_IO: Unknown section '%s' in gamedata.zkd", entry.name);
            continue;
        }
        bool overlaps = false;
        // Ranges are half open. After 100 to 200, a section at 200 to 250 only touches it and is
        // accepted, while one at 150 to 250 overlaps.
        for (uint32_t k = 0; k < parsedCount && !overlaps; ++k) overlaps = start < parsedEnd[k] && parsedStart[k] < end;
        if (overlaps) {
            TraceLog(LOG_WARNING, "CONTENT_IO: Section '%s' in gamedata.zkd overlaps an earlier section; passed over",
                     entry.name);
            continue;
        }
        // Recorded before the reader runs, so a range counts as used even if its reader refuses
        // it. Unknown names never get here and claim no range.
        parsedStart[parsedCount] = start;
        parsedEnd[parsedCount] = end;
        ++parsedCount;
        if (kind->read(data + entry.offset, entry.size)) ++loaded;
    }
    // The second number is the count stored in the header, which can exceed the entries actually
    // read.
    TraceLog(LOG_INFO, "CONTENT_IO: Loaded gamedata.zkd (%d/%u sections)", loaded, static_cast<unsigned>(stored));
    return loaded > 0;
}

bool LoadContentContainer(const char* path) {
    std::vector<uint8_t> bytes;
    if (path == nullptr || !ReadFileBytes(path, kContentContainerMaxSize, &bytes)) return false;
    return LoadContentContainerBytes(bytes.data(), bytes.size());
}

bool SaveGameContent() {
    char path[kPathSize];
    bool saved = false;
    if (ContentPath(path, sizeof path, "")) {
        std::error_code error;
        // With an error code the call reports failure without throwing a filesystem error. The
        // result is not examined; a missing directory shows up when the file is written.
        std::filesystem::create_directories(path, error);
        // Reuses the path buffer, replacing the directory with the file name.
        saved = ContentPath(path, sizeof path, "gamedata.zkd") && SaveContentContainer(path);
    }
    if (saved) {
        TraceLog(LOG_INFO, "CONTENT_IO: All content saved to gamedata.zkd");
    } else {
        TraceLog(LOG_WARNING, "CONTENT_IO: FAILED to save gamedata.zkd");
    }
    return saved;
}

bool LoadGameContent() {
    char path[kPathSize];
    // Once the container opens, its result is final: a container that fails to load does not fall
    // back to the single files.
    if (ContentPath(path, sizeof path, "gamedata.zkd") && CanOpenFile(path)) return LoadContentContainer(path);
    bool any = false;
    // The load stands left of the || so that it runs even when an earlier file has loaded; with
    // any first it would be skipped.
    if (ContentPath(path, sizeof path, "encounters.zke")) any = LoadEncountersSection(path, true) || any;
    if (ContentPath(path, sizeof path, "chests.zkc")) any = LoadChestsSection(path, true) || any;
    if (ContentPath(path, sizeof path, "lang.zkl")) any = LoadLangSection(path) || any;
    return any;
}
