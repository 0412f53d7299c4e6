// What every section of the saved game shares: the applier's context, the builder and applier
// signatures and the counted strings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_io.h"

// How a section's applier reads: the section's version byte and the width of the file's save time.
struct SaveSectionContext {
    uint8_t version = 0;
    bool shortTime = false;  // the header's time was 4 bytes; "world" then stores its start time in 4
};

using SaveSectionBuilder = void (*)(ByteWriter& w);
using SaveSectionApplier = void (*)(ByteReader& r, const SaveSectionContext& context);

// A counted string: a 4-byte length n and n bytes without terminator. The writer cuts the text to cap
// characters. The reader copies min(n, cap) bytes into out (capacity cap + 1) and terminates them when
// all are present, else leaves out empty and fails the reader; then passes over the n - cap bytes left.
void WriteCountedText(ByteWriter& w, const char* text, size_t cap);
bool ReadCountedText(ByteReader& r, char* out, size_t cap);
