// Feeds arbitrary bytes to the content-section readers; the first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "content/recipes.h"
#include "raylib.h"

namespace {

// Matching walks every recipe read, whatever its ids and counts.
void CheckRecipes() {
    const int32_t ids[4] = {64, 65, 66, 0};
    const int32_t counts[4] = {0x7FFFFFFF, 1, -1, 0};
    FindMatchingRecipe(ids, counts);
    IsRecipeIngredient(64, 1);
}

struct SectionReader {
    bool (*read)(const uint8_t* data, size_t size);
    void (*check)();
};

const SectionReader kReaders[] = {
    {LoadRecipesSectionBytes, CheckRecipes},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (SetTraceLogLevel(LOG_NONE), true);
    (void)quiet;
    if (size == 0) return 0;
    const SectionReader& reader = kReaders[data[0] % (sizeof kReaders / sizeof kReaders[0])];
    reader.read(data + 1, size - 1);
    reader.check();
    return 0;
}
