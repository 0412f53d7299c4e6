// Fixture archives for the graphics-set loaders: tiny PNG entries, each of its own width, so that a loaded
// picture's texture width tells which entry it holds.
#pragma once

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "assets/archive_fixture.h"
#include "assets/sprite.h"
#include "core/paths.h"
#include "raylib.h"
#include "view/view_slots.h"

namespace set_fixture {

inline std::vector<uint8_t> PngOfWidth(int width) {
    return archive_fixture::PngOf(GenImageColor(width, 2, Color{200, 100, 50, 255}));
}

// Entry k is k + 1 pixels wide (plus the archive's width offset, so two archives never share a width).
struct SetArchive {
    std::string path;
    std::vector<std::string> names;
    int firstWidth = 1;

    std::string NameOfWidth(int width) const {
        const int k = width - firstWidth;
        return k >= 0 && k < static_cast<int>(names.size()) ? names[k] : std::string();
    }
    // The entry a picture holds; "" for none or an empty texture.
    std::string NameOf(const SpriteImage* picture) const {
        if (!picture || picture->texture.id == 0) return "";
        return NameOfWidth(picture->texture.width);
    }
};

inline SetArchive WriteSetArchive(const std::string& path, const std::vector<std::string>& names, int firstWidth = 1) {
    std::vector<uint8_t> bytes;
    archive_fixture::AppendHeader(bytes);
    for (size_t k = 0; k < names.size(); ++k) {
        archive_fixture::AppendEntry(bytes, names[k], PngOfWidth(firstWidth + static_cast<int>(k)));
    }
    archive_fixture::WriteWholeFile(path, bytes);
    return SetArchive{path, names, firstWidth};
}

// "<prefix><slot><suffix>" for every name of a slot table.
template <typename Table>
void AddNames(std::vector<std::string>* out, const std::string& prefix, const Table& slots,
              const std::string& suffix = ".png") {
    for (const char* s : slots) out->push_back(prefix + s + suffix);
}

// A loose PNG of the given width below the archive base (folders made as needed).
inline void WriteLoosePicture(const std::string& relative, int width) {
    archive_fixture::WriteWholeFile(std::string(gArchiveBase) + "/" + relative, PngOfWidth(width));
}

// Points the archive base at the working folder (each window test case has a fresh one).
inline void UseWorkingFolderAsArchiveBase() {
    char cwd[kPathSize];
    if (!getcwd(cwd, sizeof cwd)) cwd[0] = '\0';
    std::snprintf(gArchiveBase, sizeof gArchiveBase, "%s", cwd);
}

inline bool IsLiveTexture(unsigned int id) { return id != 0 && glIsTexture(id); }

}  // namespace set_fixture
