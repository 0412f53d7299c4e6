// What every section of the saved game shares: the counted strings.
#include "frontend/save_section_io.h"

#include <cstring>

void WriteCountedText(ByteWriter& w, const char* text, size_t cap) {
    // A null text counts as empty, and strnlen looks at no more than cap bytes, so the text needs
    // no terminator within them.
    const size_t length = text ? strnlen(text, cap) : 0;
    WriteU32(w, static_cast<uint32_t>(length));
    WriteBytes(w, text, length);
}

bool ReadCountedText(ByteReader& r, char* out, size_t cap) {
    if (!out) return false;
    out[0] = '\0';
    uint32_t length = 0;
    if (!ReadU32(r, &length)) return false;
    const size_t kept = length < cap ? length : cap;
    if (!ReadBytes(r, out, kept)) return false;
    out[kept] = '\0';
    // With length 120 and cap 98, this passes over 22 bytes.
    return SkipBytes(r, length - kept);
}
