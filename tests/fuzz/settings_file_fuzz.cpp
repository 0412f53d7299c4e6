// Feeds arbitrary bytes to the settings-file reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/settings.h"

// Parses at most the first 4096 bytes as settings, sanitizes them, aborts if the window scale,
// view mode or info window font is still out of range, and then serializes the result into a
// buffer of the config file's size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Settings s;
    ParseConfigBytes(data, static_cast<int>(size > 4096 ? 4096 : size), &s);
    SanitizeSettings(&s);
    if (s.windowScale < kMinWindowScale || s.windowScale > kMaxWindowScale) std::abort();
    if (s.viewMode > VIEW_3D || s.infoWindowFont > 2) std::abort();
    uint8_t out[kConfigFileSize];
    SerializeConfig(s, out);
    return 0;
}
