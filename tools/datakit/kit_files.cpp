// File helpers of the data kit.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "kit.h"

namespace fs = std::filesystem;

// Ignores create_directories' own result, which is false when the folder already exists.
bool MakeKitFolders(const char* path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return !ec && fs::is_directory(path, ec);
}

// A bare name such as "a.png" has an empty parent, so there is nothing to create.
bool MakeKitParentFolders(const char* filePath) {
    const fs::path parent = fs::path(filePath).parent_path();
    return parent.empty() || MakeKitFolders(parent.c_str());
}

// Replaces an existing target; the target's folder must already exist.
bool CopyKitFile(const char* from, const char* to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

// Closes before judging success, as buffered bytes may fail only at fclose; a failed write can
// leave a partial file.
bool WriteKitFile(const char* path, const void* data, size_t size) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool written = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && written;
}
