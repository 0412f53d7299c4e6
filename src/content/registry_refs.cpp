// Name references to GFX Registry and Animation Registry entries inside content records.
#include "content/registry_refs.h"

#include <cstring>

#include "assets/anim_registry.h"
#include "assets/gfx_registry.h"

namespace {

using FindIdFn = uint16_t (*)(const char* name);

// The length must fit one byte, so a longer name is cut to its first 255 bytes, and the length
// byte always equals the number of bytes that follow.
void WriteNameRef(ByteWriter& w, const char* name) {
    size_t n = strnlen(name, 255);
    WriteU8(w, static_cast<uint8_t>(n));
    WriteBytes(w, name, n);
}

// Starts from the failure result, id 0 and the record's end, and replaces it only when the whole
// name fits. With length byte 3 at position 0, a 4-byte record fits and returns 4, while a 3-byte
// record gives id 0 and returns 3.
size_t ReadNameRef(const uint8_t* record, size_t recordLength, size_t position, uint16_t* outId, FindIdFn find) {
    uint16_t id = 0;
    size_t next = recordLength;
    if (record && position < recordLength) {
        size_t n = record[position];
        if (n <= recordLength - position - 1) {
            const uint8_t* bytes = record + position + 1;
            // A zero byte inside the name can match no registered name exactly.
            if (n > 0 && !memchr(bytes, 0, n)) {
                // Room for the longest name, 255 bytes, and its terminator.
                char name[256];
                memcpy(name, bytes, n);
                name[n] = '\0';
                id = find(name);
            }
            // Moves on even when the name is empty or unknown, so the field after it is still read
            // from the right place.
            next = position + 1 + n;
        }
    }
    if (outId) *outId = id;
    return next;
}

bool ReadNameRef(ByteReader& r, uint16_t* outId, FindIdFn find) {
    // The fit is tested here because the position returned below is the record's end both for an
    // overrun and for a name that ends exactly there.
    bool fits = !r.failed && r.pos < r.size && r.data[r.pos] <= r.size - r.pos - 1;
    if (fits) {
        r.pos = ReadNameRef(r.data, r.size, r.pos, outId, find);
        return true;
    }
    if (outId) *outId = 0;
    r.pos = r.size;
    r.failed = true;
    return false;
}

}  // namespace

void WriteGfxRef(ByteWriter& w, int gfxId) {
    WriteNameRef(w, gfxId >= kGfxMinId && gfxId <= kGfxMaxId ? GetGfxName(gfxId) : "");
}

void WriteAnimRef(ByteWriter& w, int animId) {
    WriteNameRef(w, animId >= kAnimMinId && animId <= kAnimMaxId ? GetAnimName(animId) : "");
}

size_t ReadGfxRef(const uint8_t* record, size_t recordLength, size_t position, uint16_t* outId) {
    return ReadNameRef(record, recordLength, position, outId, FindGfxIdByName);
}

size_t ReadAnimRef(const uint8_t* record, size_t recordLength, size_t position, uint16_t* outId) {
    return ReadNameRef(record, recordLength, position, outId, FindAnimIdByName);
}

bool ReadGfxRef(ByteReader& r, uint16_t* outId) { return ReadNameRef(r, outId, FindGfxIdByName); }

bool ReadAnimRef(ByteReader& r, uint16_t* outId) { return ReadNameRef(r, outId, FindAnimIdByName); }
