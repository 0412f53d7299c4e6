// e2e_tool saves: two saved-game files compared section by section. The header's time, "thumbnail",
// "map_basics" and, in "world", the clock ticks and the played seconds may differ; every other section must
// be there in both, in the same order, with the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "frontend/save_container.h"

namespace {

bool ReadFile(const char* path, std::vector<uint8_t>* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool Ignored(const char* name) { return std::strcmp(name, "thumbnail") == 0 || std::strcmp(name, "map_basics") == 0; }

uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The "world" payload with its clock ticks (26 + n) and played seconds (39 + n) zeroed, n the map name's
// length at offset 8. Fields the payload does not hold stay as they are.
std::vector<uint8_t> WorldWithoutClock(const SaveSectionView& section) {
    std::vector<uint8_t> bytes(section.data, section.data + section.available);
    if (bytes.size() < 12) return bytes;
    const uint32_t n = U32At(bytes, 8);
    if (n > bytes.size()) return bytes;
    for (size_t at : {size_t{26} + n, size_t{39} + n}) {
        for (size_t i = at; i < at + 4 && i < bytes.size(); ++i) bytes[i] = 0;
    }
    return bytes;
}

std::vector<uint8_t> Payload(const SaveSectionView& section) {
    if (std::strcmp(section.name, "world") == 0) return WorldWithoutClock(section);
    return std::vector<uint8_t>(section.data, section.data + section.available);
}

}  // namespace

// 0 when the files hold the same game, 1 when a section differs (each named on stdout), 2 when a file cannot
// be read as a saved game.
int CompareSaveFiles(const char* pathA, const char* pathB) {
    std::vector<uint8_t> bytesA, bytesB;
    static ParsedSaveFile a, b;
    if (!ReadFile(pathA, &bytesA) || !ParseSaveFile(bytesA.data(), bytesA.size(), &a)) {
        std::printf("%s is not a saved game\n", pathA);
        return 2;
    }
    if (!ReadFile(pathB, &bytesB) || !ParseSaveFile(bytesB.data(), bytesB.size(), &b)) {
        std::printf("%s is not a saved game\n", pathB);
        return 2;
    }
    if (a.count != b.count) {
        std::printf("%d sections against %d\n", a.count, b.count);
        return 1;
    }
    int differing = 0;
    for (int i = 0; i < a.count; ++i) {
        const SaveSectionView& sa = a.sections[i];
        const SaveSectionView& sb = b.sections[i];
        if (std::strcmp(sa.name, sb.name) != 0 || sa.version != sb.version) {
            std::printf("section %d: \"%s\" v%d against \"%s\" v%d\n", i, sa.name, sa.version, sb.name, sb.version);
            ++differing;
            continue;
        }
        if (Ignored(sa.name)) continue;
        if (Payload(sa) != Payload(sb)) {
            std::printf("section \"%s\" differs (%zu and %zu bytes)\n", sa.name, sa.available, sb.available);
            ++differing;
        }
    }
    std::printf("%d of %d sections differ\n", differing, a.count);
    return differing == 0 ? 0 : 1;
}
