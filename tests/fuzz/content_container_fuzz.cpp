// Feeds arbitrary bytes to the content container reader; every section it names is dispatched from memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "content/content_container.h"
#include "content/text_overrides.h"
#include "content_checks.h"
#include "core/paths.h"
#include "raylib.h"
#include "world/teleports_objects.h"

namespace {

char gScratchPath[kPathSize];

// Both bases point at an empty folder that must stay empty: reading a container writes nothing.
const std::string& ScratchBase() {
    static const std::string base = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellomire-container-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::snprintf(gSaveBase, kPathSize, "%s", pattern.c_str());
        std::snprintf(gDefinitionsBase, kPathSize, "%s", pattern.c_str());
        std::snprintf(gScratchPath, kPathSize, "%s", pattern.c_str());
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove(gScratchPath, error);  // empty, or the run has aborted
        });
        return pattern;
    }();
    return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (SetTraceLogLevel(LOG_NONE), true);
    (void)quiet;
    const std::string& base = ScratchBase();
    LoadContentContainerBytes(data, size);
    content_checks::CheckItems();
    content_checks::CheckNpcs();
    for (const TeleportRecord& teleport : gTeleports) content_checks::CheckTerminated(teleport.text, sizeof teleport.text);
    for (const TextOverride& slot : gTextOverrides) content_checks::CheckTerminated(slot.englishText, sizeof slot.englishText);
    if (!std::filesystem::is_empty(base)) std::abort();
    return 0;
}
