// Feeds arbitrary bytes to the content-section readers; the first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "content/item_npc_sections.h"
#include "content/object_sections.h"
#include "content/recipes.h"
#include "content/text_overrides.h"
#include "content/world_sections.h"
#include "content_checks.h"
#include "raylib.h"
#include "world/encounters.h"
#include "world/events.h"
#include "world/teleports_objects.h"

namespace {

using content_checks::CheckItems;
using content_checks::CheckNpcs;
using content_checks::CheckTerminated;

// Matching walks every recipe read, whatever its ids and counts.
void CheckRecipes() {
    const int32_t ids[4] = {64, 65, 66, 0};
    // The largest 32-bit count and a negative one are passed along, so the arithmetic on counts
    // meets its extremes.
    const int32_t counts[4] = {0x7FFFFFFF, 1, -1, 0};
    FindMatchingRecipe(ids, counts);
    IsRecipeIngredient(64, 1);
}

// Shared by the encounter, teleport and event readers. It walks all of their tables whichever
// reader ran, and skips empty slots and absent texts.
void CheckWorldTexts() {
    for (const TeleportRecord& teleport : gTeleports) CheckTerminated(teleport.text, sizeof teleport.text);
    for (EventTable* table : {&gSearchEvents, &gAreaEvents, &gScoutEvents}) {
        for (const EventRecord* event : *table) {
            if (!event) continue;
            for (const auto& text : event->texts) {
                if (text) (void)std::strlen(text.get());
            }
        }
    }
    for (const EncounterRecord& encounter : gEncounters) {
        // Reading the last id touches the far end of the array, so a block allocated too small
        // shows up under a memory checker.
        if (encounter.groups) (void)encounter.groups->actorIds[kMonsterGroupValues - 1];
    }
}

void CheckOverrides() {
    for (const TextOverride& slot : gTextOverrides) {
        CheckTerminated(slot.key, sizeof slot.key);
        CheckTerminated(slot.englishText, sizeof slot.englishText);
        CheckTerminated(slot.slovenianText, sizeof slot.slovenianText);
        // A slot in use must point at its own English buffer; a pointer copied from another slot
        // would show the wrong text.
        if (slot.inUse && slot.textPair[0] != slot.englishText) std::abort();
    }
}

// For readers whose tables get no check afterwards; with these the run only watches the reading
// itself.
void CheckNothing() {}

struct SectionReader {
    bool (*read)(const uint8_t* data, size_t size);
    void (*check)();
};

// The position in this list is the value chosen by the first input byte, modulo 16: 18 picks entry
// 2, the encounters. Inserting or reordering entries changes which reader an existing input
// reaches. The lambdas capture nothing, so they convert to plain function pointers while fixing
// the extra arguments.
const SectionReader kReaders[] = {
    {LoadRecipesSectionBytes, CheckRecipes},
    {[](const uint8_t* d, size_t n) { return LoadLangSectionBytes(d, n, "fuzz"); }, CheckOverrides},
    {[](const uint8_t* d, size_t n) { return LoadEncountersSectionBytes(d, n, "fuzz", true); }, CheckWorldTexts},
    {[](const uint8_t* d, size_t n) { return LoadChestsSectionBytes(d, n, "fuzz", true); }, CheckNothing},
    {LoadTeleportsSectionBytes, CheckWorldTexts},
    {[](const uint8_t* d, size_t n) { return LoadEventsSectionBytes(d, n, &gSearchEvents, kEventSlots, "EVS"); },
     CheckWorldTexts},
    {[](const uint8_t* d, size_t n) { return LoadEventsSectionBytes(d, n, &gAreaEvents, kEventSlots, "EVA"); },
     CheckWorldTexts},
    {[](const uint8_t* d, size_t n) { return LoadEventsSectionBytes(d, n, &gScoutEvents, kEventSlots, "EVO"); },
     CheckWorldTexts},
    {LoadLeversSectionBytes, CheckNothing},
    {LoadPortcullisSectionBytes, CheckNothing},
    {LoadFountainsSectionBytes, CheckNothing},
    {LoadLocksSectionBytes, CheckNothing},
    {LoadObjectsSectionBytes, CheckNothing},
    {LoadDoorsSectionBytes, CheckNothing},
    {LoadItemsSectionBytes, CheckItems},
    {LoadNpcsSectionBytes, CheckNpcs},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once, on the first call, and silences raylib's log, which rejected inputs could
    // otherwise flood.
    static bool quiet = (SetTraceLogLevel(LOG_NONE), true);
    (void)quiet;
    if (size == 0) return 0;
    const SectionReader& reader = kReaders[data[0] % (sizeof kReaders / sizeof kReaders[0])];
    // The result is ignored on purpose: the tables must hold up after a refused section too.
    reader.read(data + 1, size - 1);
    reader.check();
    return 0;
}
