// Bounded little-endian byte reader and writer, and whole-file helpers.
#include "core/byte_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "raylib.h"

// Converts numbers and text to and from little-endian bytes in memory, and moves whole files
// between disk and memory. The readers go through Take, which checks the bounds and advances the
// position. The first short read marks the reader as failed and all later reads fail too, so a
// caller may read a run of fields and check the last result; a failed read leaves its output
// unchanged. Writers append to a growing buffer. A null source gives a reader of size 0.
// WriteFileAtomic replaces a file only after its new content is completely written.
ByteReader MakeByteReader(const void* data, size_t size) {
    ByteReader r;
    r.data = static_cast<const uint8_t*>(data);
    r.size = data ? size : 0;
    return r;
}

// A failed reader reports 0 even if bytes remain, so loops that run on this value stop.
size_t BytesLeft(const ByteReader& r) { return r.failed ? 0 : r.size - r.pos; }

static bool Take(ByteReader& r, size_t count, const uint8_t** at) {
    // Subtracting cannot wrap because the position never passes the size, whereas adding a huge
    // count to the position could. With size 10 and position 8, a count of 4 exceeds the 2 left
    // and fails without moving.
    if (r.failed || count > r.size - r.pos) {
        r.failed = true;
        return false;
    }
    *at = r.data + r.pos;
    r.pos += count;
    return true;
}

static uint64_t LoadLittle(const uint8_t* p, int n) {
    uint64_t v = 0;
    // Starts at the last byte, the most significant one: 34 12 in hex becomes 0x12, then 0x1234.
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

bool ReadU8(ByteReader& r, uint8_t* out) {
    const uint8_t* p;
    if (!Take(r, 1, &p)) return false;
    *out = p[0];
    return true;
}

bool ReadI8(ByteReader& r, int8_t* out) {
    uint8_t v;
    if (!ReadU8(r, &v)) return false;
    *out = static_cast<int8_t>(v);
    return true;
}

bool ReadU16(ByteReader& r, uint16_t* out) {
    const uint8_t* p;
    if (!Take(r, 2, &p)) return false;
    *out = static_cast<uint16_t>(LoadLittle(p, 2));
    return true;
}

bool ReadI16(ByteReader& r, int16_t* out) {
    uint16_t v;
    if (!ReadU16(r, &v)) return false;
    *out = static_cast<int16_t>(v);
    return true;
}

bool ReadU32(ByteReader& r, uint32_t* out) {
    const uint8_t* p;
    if (!Take(r, 4, &p)) return false;
    *out = static_cast<uint32_t>(LoadLittle(p, 4));
    return true;
}

bool ReadI32(ByteReader& r, int32_t* out) {
    uint32_t v;
    if (!ReadU32(r, &v)) return false;
    *out = static_cast<int32_t>(v);
    return true;
}

bool ReadU64(ByteReader& r, uint64_t* out) {
    const uint8_t* p;
    if (!Take(r, 8, &p)) return false;
    *out = LoadLittle(p, 8);
    return true;
}

bool ReadI64(ByteReader& r, int64_t* out) {
    uint64_t v;
    if (!ReadU64(r, &v)) return false;
    *out = static_cast<int64_t>(v);
    return true;
}

bool ReadF32(ByteReader& r, float* out) {
    uint32_t v;
    if (!ReadU32(r, &v)) return false;
    // Copies the bit pattern. A cast would convert the number instead, turning 0x3F800000 into
    // 1065353216 rather than 1.0.
    std::memcpy(out, &v, 4);
    return true;
}

bool ReadBytes(ByteReader& r, void* out, size_t count) {
    const uint8_t* p;
    if (!Take(r, count, &p)) return false;
    // An empty reader may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (count) std::memcpy(out, p, count);
    return true;
}

bool ReadFixedText(ByteReader& r, char* out, size_t outSize, size_t fieldSize) {
    const uint8_t* p;
    // The whole field is consumed however short the text is, so the next field starts in the right
    // place. An 8-byte field read into a 4-byte buffer yields at most 3 characters and a
    // terminator, yet moves on by 8.
    if (!Take(r, fieldSize, &p)) return false;
    if (outSize == 0) return true;
    size_t n = 0;
    while (n < fieldSize && n + 1 < outSize && p[n] != 0) {
        out[n] = static_cast<char>(p[n]);
        ++n;
    }
    out[n] = '\0';
    return true;
}

bool SkipBytes(ByteReader& r, size_t count) {
    const uint8_t* p;
    return Take(r, count, &p);
}

static void StoreLittle(ByteWriter& w, uint64_t v, int n) {
    // Low byte first, the mirror of LoadLittle: 0x1234 is stored as 34 12.
    for (int i = 0; i < n; ++i) w.bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void WriteU8(ByteWriter& w, uint8_t v) { w.bytes.push_back(v); }
void WriteI8(ByteWriter& w, int8_t v) { w.bytes.push_back(static_cast<uint8_t>(v)); }
void WriteU16(ByteWriter& w, uint16_t v) { StoreLittle(w, v, 2); }
void WriteI16(ByteWriter& w, int16_t v) { StoreLittle(w, static_cast<uint16_t>(v), 2); }
void WriteU32(ByteWriter& w, uint32_t v) { StoreLittle(w, v, 4); }
void WriteI32(ByteWriter& w, int32_t v) { StoreLittle(w, static_cast<uint32_t>(v), 4); }
void WriteU64(ByteWriter& w, uint64_t v) { StoreLittle(w, v, 8); }
void WriteI64(ByteWriter& w, int64_t v) { StoreLittle(w, static_cast<uint64_t>(v), 8); }

void WriteF32(ByteWriter& w, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    WriteU32(w, bits);
}

void WriteBytes(ByteWriter& w, const void* data, size_t count) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    // With a count of 0 the pointer is not used, which WriteFixedText relies on for a null text.
    if (count) w.bytes.insert(w.bytes.end(), p, p + count);
}

void WriteFixedText(ByteWriter& w, const char* text, size_t fieldSize) {
    if (fieldSize == 0) return;
    // Keeps one byte back for a terminator: in a field of 4, "abcd" is stored as "abc" and a zero.
    // The remainder of the field is filled with zeros.
    size_t n = text ? strnlen(text, fieldSize - 1) : 0;
    WriteBytes(w, text, n);
    w.bytes.insert(w.bytes.end(), fieldSize - n, 0);
}

bool ReadFileBytes(const char* path, size_t maxSize, std::vector<uint8_t>* out) {
    if (!path || !out) return false;
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(chunk, 1, sizeof chunk, f);
        if (n == 0) {
            // Zero bytes can mean the end of the file or a read error; only the first is a
            // success.
            ok = !std::ferror(f);
            break;
        }
        // Checked before appending, so the buffer never exceeds maxSize; a file of exactly that
        // size still passes.
        if (bytes.size() + n > maxSize) {
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    std::fclose(f);
    // The caller's vector is replaced only after a complete read, so a failure leaves its old
    // content.
    if (!ok) return false;
    *out = std::move(bytes);
    return true;
}

// Writes through the temporary file; false, with the temporary file gone, when any step fails.
static bool WriteThroughTemporary(const char* path, const void* data, size_t size) {
    char tmp[1100];
    // The temporary file sits beside the target, which keeps the rename on one file system, and
    // the process id keeps two running games from sharing it.
    int len = std::snprintf(tmp, sizeof tmp, "%s.tmp%d", path, static_cast<int>(getpid()));
    if (len < 0 || static_cast<size_t>(len) >= sizeof tmp) return false;
    FILE* f = std::fopen(tmp, "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    // The call stands left of ok in these lines so that it runs even after an earlier failure;
    // otherwise the file could stay open. Flushing comes before fsync, which only covers data that
    // has left the C library's buffer.
    ok = (std::fflush(f) == 0) && ok;
    ok = (fsync(fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    // The rename swaps the new file in as one step, so a reader opening the path gets either the
    // old content or the new, not a half-written mix.
    if (!ok || std::rename(tmp, path) != 0) {
        const int reason = errno;  // the caller may report it; the clean-up must not replace it
        std::remove(tmp);
        errno = reason;
        return false;
    }
    return true;
}

bool WriteFileAtomic(const char* path, const void* data, size_t size) {
    if (!path) return false;
    if (WriteThroughTemporary(path, data, size)) return true;
    // Logging may change errno, so it is saved here and put back for the caller.
    const int reason = errno;
    // The game goes on (a read-only folder is playable), but the player learns why nothing is kept.
    TraceLog(LOG_WARNING, "FILEIO: [%s] could not be written; the old file is kept", path);
    errno = reason;
    return false;
}
