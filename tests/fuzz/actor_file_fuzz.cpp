// Feeds arbitrary bytes to the actor-file reader and checks the records it placed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "content/actor_defs.h"
#include "content/actor_file.h"

namespace {

// Extra slots behind the capacity given to the reader. They start out null, so a record written
// past the end shows up in CheckTable.
constexpr int kGuardSlots = 8;

bool Terminated(const char* text, size_t size) { return std::memchr(text, 0, size) != nullptr; }

void CheckTable(ActorDef** table, int capacity) {
    for (int i = 0; i < capacity; ++i) {
        const ActorDef* def = table[i];
        if (!def) continue;
        if (!def->loadedFromFile) std::abort();
        if (!Terminated(def->nameKey, sizeof def->nameKey) || !Terminated(def->pluralKey, sizeof def->pluralKey) ||
            !Terminated(def->unidentifiedNameKey, sizeof def->unidentifiedNameKey) ||
            !Terminated(def->unidentifiedPluralKey, sizeof def->unidentifiedPluralKey)) {
            std::abort();
        }
        if (def->unique > 1 || def->spareFlag > 1) std::abort();
        // Set at the first null slot; an action found after it aborts, so A, B, null passes and A,
        // null, B does not.
        bool gap = false;
        for (const ActorAction* action : def->actions) {
            if (!action) {
                gap = true;
                continue;
            }
            if (gap) std::abort();  // actions fill the slots from the first
            if (!Terminated(action->verb, sizeof action->verb)) std::abort();
            if (action->spareByte != 0 || action->hasAnim != 0) std::abort();
        }
    }
    // With capacity 2 this looks at slots 2 to 9, which the reader was told nothing about and must
    // leave null.
    for (int i = capacity; i < capacity + kGuardSlots; ++i) {
        if (table[i]) std::abort();
    }
}

void ReadInto(const uint8_t* data, size_t size, int capacity) {
    // The table outlives the call, so it is zeroed first; the records of the previous call were
    // already freed below.
    static ActorDef* table[kActorTableSize + kGuardSlots];
    std::memset(table, 0, sizeof table);
    ReadActorDefBytes(data, size, table, capacity, true);
    CheckTable(table, capacity);
    // A second read merges by id into what the first placed.
    ReadActorDefBytes(data, size, table, capacity, false);
    CheckTable(table, capacity);
    // Freeing must also null the slots, as the loop below demands; a pointer left here would
    // dangle.
    FreeLoadedActorDefs(table, capacity);
    for (int i = 0; i < capacity; ++i) {
        if (table[i]) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadInto(data, size, kActorTableSize);
    ReadInto(data, size, 2);  // a table that fills up
    return 0;
}
