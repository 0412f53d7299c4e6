// The resource packer: walks the packer table archive by archive and writes the entries.
#include "assets/packer.h"

#include <cstdio>

#include "assets/archive.h"
#include "core/byte_io.h"
#include "core/paths.h"
#include "raylib.h"

// Turns a lazily built table of rows into archive files on disk. The functions that read the table
// first fill it through BuildPackTable if that has not happened yet, and the rows then stay fixed.
// Packing is a single forward walk: one row index runs on from archive to archive, so the rows
// must be grouped by archive in ascending id. A row's base gives its source path, its rule decides
// whether it is skipped, and what remains starts or extends the archive.
static PackEntry gPackTable[PACK_TABLE_CAPACITY];
// -1 means not built yet. A failed build is stored as 0, so it is not tried again.
static int gPackCount = -1;

static void EnsurePackTable() {
    if (gPackCount < 0) gPackCount = BuildPackTable(gPackTable, PACK_TABLE_CAPACITY);
    if (gPackCount < 0) gPackCount = 0;  // a table that does not fit packs nothing rather than part of it
}

const char* PackArchiveFileName(int archive) {
    static const char* const kFiles[PACK_ARCHIVE_COUNT] = {"fnt.zkd", "mod.zkd", "gui.zkd", "fx.zkd",
                                                           "port.zkd", "actors.zkd", "env.zkd", "env2.zkd",
                                                           "mbasics.zkd", "snd.zkd"};
    return archive >= 0 && archive < PACK_ARCHIVE_COUNT ? kFiles[archive] : nullptr;
}

int CountPackEntries() {
    EnsurePackTable();
    return gPackCount;
}

const PackEntry* GetPackEntry(int index) {
    EnsurePackTable();
    return index >= 0 && index < gPackCount ? &gPackTable[index] : nullptr;
}

bool FormatPackSourcePath(char* out, size_t outSize, const PackEntry& entry, const char* archiveBase,
                          const char* workBase) {
    if (!out || outSize == 0) return false;
    const char* base = entry.sourceBase == PACK_FROM_ARCHIVE_BASE ? archiveBase : workBase;
    // An empty work base must not add a slash: "/resource/fnt/breve.ttf" would be an absolute
    // path, while the bare source stays relative to the working directory.
    int n = entry.sourceBase == PACK_FROM_WORKDIR && (!base || base[0] == '\0')
                ? std::snprintf(out, outSize, "%s", entry.source)
                : std::snprintf(out, outSize, "%s/%s", base ? base : "", entry.source);
    // snprintf returns the length it needed without the terminator, so n equal to outSize is
    // already one character too long.
    if (n < 0 || static_cast<size_t>(n) >= outSize) {
        out[0] = '\0';
        return false;
    }
    return true;
}

static bool CanOpenForReading(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool PackResourceArchives(const char* archiveBase, const char* workBase) {
    EnsurePackTable();
    bool allWritten = true;
    int row = 0;
    for (int a = 0; a < PACK_ARCHIVE_COUNT; ++a) {
        char pattern[64];
        std::snprintf(pattern, sizeof pattern, "%%s/data/%s", PackArchiveFileName(a));
        char archivePath[kPathSize];
        const bool pathOk = FormatPath(archivePath, sizeof archivePath, pattern, archiveBase);
        bool created = false;
        bool sourcesEnded = false;
        for (; row < gPackCount && gPackTable[row].archive == a; ++row) {
            const PackEntry& e = gPackTable[row];
            char source[kPathSize];
            if (!pathOk || !FormatPackSourcePath(source, sizeof source, e, archiveBase, workBase)) {
                TraceLog(LOG_WARNING, "PACK: the paths of %s do not fit", e.name);
                allWritten = false;
                continue;
            }
            if (e.rule == PACK_IF_SOURCE_EXISTS && !FileExists(source)) continue;
            if (e.rule == PACK_WHILE_SOURCES_EXIST) {
                // continue, not break: row has to move past the archive's remaining rows, or the
                // later archives would find no row with their id.
                if (sourcesEnded) continue;
                if (!CanOpenForReading(source)) {
                    sourcesEnded = true;
                    continue;
                }
            }
            bool written = true;
            if (created) {
                written = AppendArchiveEntry(archivePath, source, e.name);
            } else if (!e.extra) {
                // The first entry truncates the old archive; extra rows never start one.
                written = CreateArchive(archivePath, source, e.name);
                // Set even when CreateArchive fails, so later rows append and do not truncate
                // again.
                created = true;
            }
            if (!written) {
                TraceLog(LOG_WARNING, "PACK: %s could not be written into %s", e.name, archivePath);
                allWritten = false;
            }
        }
    }
    return allWritten;
}
