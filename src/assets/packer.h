// The resource packer: rebuilds the ten resource archives from the source tree "resource/", and the one
// table of (archive, source, entry name) rows it packs from.
#pragma once

#include <cstddef>
#include <cstdint>

// The archives in the order they are built; each is "%s/data/<file>" below the archive base.
enum PackArchiveId : uint8_t {
    PACK_FNT,
    PACK_MOD,
    PACK_GUI,
    PACK_FX,
    PACK_PORT,
    PACK_ACTORS,
    PACK_ENV,
    PACK_ENV2,
    PACK_MBASICS,
    PACK_SND,
    PACK_ARCHIVE_COUNT
};

// What a row's source path is relative to.
enum PackSourceBase : uint8_t {
    PACK_FROM_WORKDIR,       // the working directory (the packer's work base)
    PACK_FROM_ARCHIVE_BASE,  // the archive base directory
};

// When a row is packed.
enum PackRule : uint8_t {
    PACK_ALWAYS,                // a missing source adds no entry
    PACK_IF_SOURCE_EXISTS,      // tested first (the desk pictures)
    PACK_WHILE_SOURCES_EXIST,   // the first missing source ends the archive's rows of this rule (portraits)
};

inline constexpr int PACK_TABLE_CAPACITY = 4096;
inline constexpr size_t PACK_SOURCE_SIZE = 112;
inline constexpr size_t PACK_NAME_SIZE = 64;

// One row of the packer table.
struct PackEntry {
    uint8_t archive;     // PackArchiveId
    uint8_t sourceBase;  // PackSourceBase
    uint8_t rule;        // PackRule
    uint8_t extra;       // 1 for rows of the extra-entries list
    char source[PACK_SOURCE_SIZE];  // relative to its base, always beginning "resource/"
    char name[PACK_NAME_SIZE];      // the entry name
};

// A row of the extra-entries list: packed after all other rows of its archive, so no position moves.
struct PackExtraEntry {
    PackArchiveId archive;
    const char* source;  // relative to the working directory
    const char* name;
};

// "fnt.zkd" and so on; null outside the ten archives.
const char* PackArchiveFileName(int archive);
// Every row in packing order: archive by archive, each archive's own rows and then its extra rows.
int CountPackEntries();
const PackEntry* GetPackEntry(int index);
// The source file of a row below the two bases; an empty or null work base leaves the path relative.
bool FormatPackSourcePath(char* out, size_t outSize, const PackEntry& entry, const char* archiveBase,
                          const char* workBase);

// Builds the ten archives into "<archiveBase>/data/" in the order fnt, mod, gui, fx, port, actors, env,
// env2, mbasics, snd. Without the first portrait the portrait archive is left as it is. False, with a
// warning naming each entry and archive, when any write failed.
bool PackResourceArchives(const char* archiveBase, const char* workBase);

// Filled by packer_tables.cpp: writes the table into rows and returns the row count (capacity permitting).
int BuildPackTable(PackEntry* rows, int capacity);
