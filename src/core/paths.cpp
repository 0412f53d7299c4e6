// Base directories, path formatting and the data folders.
#include "core/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/byte_io.h"

char gArchiveBase[kPathSize];
char gSaveBase[kPathSize];
char gDefinitionsBase[kPathSize];

// A roster template is a header and a few hundred records; anything far larger is not one.
constexpr size_t kMaxRosterTemplateSize = 16u << 20;

bool FormatPath(char* out, size_t outSize, const char* pattern, const char* base) {
    if (!out || outSize == 0) return false;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = std::snprintf(out, outSize, pattern, base ? base : "");
#pragma GCC diagnostic pop
    if (n < 0 || static_cast<size_t>(n) >= outSize) {
        out[0] = '\0';
        return false;
    }
    return true;
}

static void MakeFolder(const char* pattern, const char* base) {
    char path[kPathSize];
    if (FormatPath(path, sizeof path, pattern, base)) mkdir(path, 0755);
}

static void CopyRosterTemplate() {
    char roster[kPathSize];
    char templ[kPathSize];
    if (!FormatPath(roster, sizeof roster, "%s/data/chars.zkc", gSaveBase)) return;
    if (!FormatPath(templ, sizeof templ, "%s/data/charsdef.zkc", gDefinitionsBase)) return;
    struct stat st;
    if (stat(roster, &st) == 0) return;  // an existing roster is never replaced, even when empty
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(templ, kMaxRosterTemplateSize, &bytes) || bytes.empty()) return;
    WriteFileAtomic(roster, bytes.data(), bytes.size());
}

void InitDataDirectoriesAt(const char* base) {
    std::snprintf(gArchiveBase, sizeof gArchiveBase, "%s", base);
    std::snprintf(gDefinitionsBase, sizeof gDefinitionsBase, "%s", gArchiveBase);
    std::snprintf(gSaveBase, sizeof gSaveBase, "%s", gArchiveBase);
    MakeFolder("%s/data", gSaveBase);
    MakeFolder("%s/data/tmp", gSaveBase);
    CopyRosterTemplate();
}

void InitDataDirectories() {
    char cwd[kPathSize];
    // An unreadable working directory falls back to the relative one.
    if (!getcwd(cwd, sizeof cwd)) std::snprintf(cwd, sizeof cwd, ".");
    InitDataDirectoriesAt(cwd);
}
