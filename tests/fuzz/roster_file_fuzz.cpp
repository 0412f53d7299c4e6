// Feeds arbitrary bytes to the roster reader as a whole roster file: count, read, write back, remove.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "party/roster_file.h"
#include "raylib.h"

namespace {

// Takes the record count from the input's size alone, then reads each record, writes it out and
// reads it back, and at last removes one record from the whole file. CheckRecord holds both reads
// to a terminated name and to a race and class inside their tables.
void CheckRecord(const Character& c) {
    if (std::memchr(c.name, 0, sizeof c.name) == nullptr) std::abort();
    if (c.race >= kRaceCount || c.characterClass >= kClassCount) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetTraceLogLevel(LOG_NONE);
    const std::vector<uint8_t> roster(data, data + size);
    const int count = CountRosterRecordsInSize(size);
    static Character c, again;
    for (int i = 0; i < count; ++i) {
        c = Character{};
        ClearRosterLoadTarget(&c);
        ByteReader r = MakeByteReader(data, size);
        SkipBytes(r, kRosterHeaderSize + static_cast<size_t>(i) * kRosterRecordSize);
        // The result is ignored here: even after a failed read, what is left in c must pass
        // CheckRecord and be writable at full record size.
        ReadRosterRecord(r, &c, i);
        CheckRecord(c);
        ByteWriter w;
        WriteRosterRecord(w, c);
        if (w.bytes.size() != kRosterRecordSize) std::abort();
        again = Character{};
        ByteReader back = MakeByteReader(w.bytes.data(), w.bytes.size());
        if (!ReadRosterRecord(back, &again, i)) std::abort();
        CheckRecord(again);
        if (std::memcmp(again.name, c.name, sizeof c.name) != 0 || again.race != c.race) std::abort();
    }
    if (count > 0) {
        // The remainder keeps the index within 0 to count - 1, and different input lengths remove
        // different records.
        const int index = static_cast<int>(size % static_cast<size_t>(count));
        std::vector<uint8_t> removed;
        if (!BuildRosterWithout(roster, index, &removed)) std::abort();
        const size_t body = size - kRosterHeaderSize;
        const bool wholeRecord = index < static_cast<int>(body / kRosterRecordSize);
        // The size must shrink by exactly one record only when the removed record lies complete in
        // the input; the count must drop by one either way.
        if (wholeRecord && removed.size() != size - kRosterRecordSize) std::abort();
        if (CountRosterRecordsInSize(removed.size()) != count - 1) std::abort();
    }
    return 0;
}
