// TrueType checks: every offset the rasteriser follows for the loaded characters must stay inside its table.
#include "assets/font_file_check.h"

#include <climits>
#include <cstring>
#include <vector>

#include "core/byte_io.h"

namespace {

// A table's byte range in the file.
struct Span {
    // Both are file offsets and end is one past the last byte, so equal values mean an empty
    // range.
    uint64_t start = 0;
    uint64_t end = 0;
};

// Big-endian reads that fail outside the span.
struct SpanReader {
    // Points at the whole file, not at the table, because span and the positions passed to the
    // readers are file offsets too.
    const uint8_t* bytes = nullptr;
    Span span;
};

// Compares count with the room left instead of adding it to at, so a huge count cannot wrap
// around. In a span from 100 to 110, two bytes at 108 fit and three do not.
bool Fits(const SpanReader& r, uint64_t at, uint64_t count) {
    return at >= r.span.start && at <= r.span.end && count <= r.span.end - at;
}

bool GetU8(const SpanReader& r, uint64_t at, uint8_t* out) {
    if (!Fits(r, at, 1)) return false;
    *out = r.bytes[at];
    return true;
}

// The high byte comes first, so 0x01 0x02 gives 258. On failure out keeps its old value, here as
// in the other readers, so a caller must test the result or know beforehand that the bytes are
// there.
bool GetU16(const SpanReader& r, uint64_t at, uint16_t* out) {
    if (!Fits(r, at, 2)) return false;
    *out = static_cast<uint16_t>((r.bytes[at] << 8) | r.bytes[at + 1]);
    return true;
}

// Takes the same 16 bits as a signed number: 0xFFFE becomes -2.
bool GetI16(const SpanReader& r, uint64_t at, int16_t* out) {
    uint16_t v = 0;
    if (!GetU16(r, at, &v)) return false;
    *out = static_cast<int16_t>(v);
    return true;
}

// Joins two 16-bit reads and writes out only when both halves fit.
bool GetU32(const SpanReader& r, uint64_t at, uint32_t* out) {
    uint16_t hi = 0, lo = 0;
    if (!GetU16(r, at, &hi) || !GetU16(r, at + 2, &lo)) return false;
    *out = (uint32_t{hi} << 16) | lo;
    return true;
}

// What the rasteriser works from, and the per-glyph results found so far.
struct FontCheck {
    // Borrowed from the caller; it must stay alive and unchanged for the whole check.
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    Span cmap, head, hhea, hmtx, maxp, loca, glyf;
    // A file offset, not one relative to cmap; 0 means none has been found.
    uint64_t indexMap = 0;
    // 0 for two-byte loca entries that hold half the offset, 1 for four-byte entries that hold the
    // offset itself.
    int locFormat = 0;
    int glyphCount = 0;
    // Pixels per font unit.
    float scale = 0;
    // The longest side, in pixels, that a glyph's box may have.
    float maxSide = 0;
    std::vector<int32_t> points;  // per glyph: outline points with the rasteriser's headroom, or a mark
    // Scratch for CheckSimpleGlyph, one flag byte per point. It is refilled for each outline, and
    // that function does not recurse, so compounds can share it.
    std::vector<uint8_t> flags;
};

// A failed check also gives -1, so failures are not remembered. They need not be, since the first
// one ends the whole check.
constexpr int32_t kUnchecked = -1;
constexpr int32_t kInProgress = -2;

SpanReader In(const FontCheck& f, Span s) { return SpanReader{f.bytes, s}; }

// The first directory record with the tag, as the rasteriser looks it up; offset 0 counts as absent.
bool FindTable(const FontCheck& f, const char* tag, Span* out) {
    // This and the records below are read without a bounds test, so IsFontFileDirectoryInBounds
    // must have accepted the file first.
    const int tables = (f.bytes[4] << 8) | f.bytes[5];
    for (int i = 0; i < tables; ++i) {
        const uint8_t* record = f.bytes + 12 + 16 * i;
        if (std::memcmp(record, tag, 4) != 0) continue;
        SpanReader all{f.bytes, {0, f.size}};
        uint32_t offset = 0, length = 0;
        // The results can be ignored because the directory check has already proved that all 16
        // bytes of each record exist.
        GetU32(all, 12 + 16 * i + 8, &offset);
        GetU32(all, 12 + 16 * i + 12, &length);
        // An accepted table therefore starts above 0, which lets FindIndexMap use 0 as its mark
        // for none.
        if (offset == 0) return false;
        *out = Span{offset, uint64_t{offset} + length};
        return true;
    }
    return false;
}

// A font without kern passes, and so does one whose first subtable has a coverage other than 1.
// Otherwise the 6-byte pairs start at byte 18 of the table, so 10 pairs need bytes 18 to 77.
bool CheckKernHeader(const FontCheck& f) {
    Span kern;
    if (!FindTable(f, "kern", &kern)) return true;
    SpanReader r = In(f, kern);
    uint16_t tables = 0, coverage = 0, pairs = 0;
    if (!GetU16(r, kern.start + 2, &tables)) return false;
    if (tables < 1) return true;
    if (!GetU16(r, kern.start + 8, &coverage)) return false;
    if (coverage != 1) return true;
    return GetU16(r, kern.start + 10, &pairs) && Fits(r, kern.start + 18, uint64_t{pairs} * 6);
}

// Follows a chain of relative offsets: the lookup list counts from the table start, and each
// lookup counts from the list. Every lookup must have room for its array of two-byte subtable
// offsets. Versions other than 1.0 pass unread.
bool CheckGposHeader(const FontCheck& f) {
    Span gpos;
    if (!FindTable(f, "GPOS", &gpos)) return true;
    SpanReader r = In(f, gpos);
    uint16_t major = 0, minor = 0, listOffset = 0, lookups = 0;
    if (!GetU16(r, gpos.start, &major) || !GetU16(r, gpos.start + 2, &minor)) return false;
    if (major != 1 || minor != 0) return true;
    if (!GetU16(r, gpos.start + 8, &listOffset)) return false;
    const uint64_t list = gpos.start + listOffset;
    if (!GetU16(r, list, &lookups)) return false;
    for (int i = 0; i < lookups; ++i) {
        uint16_t lookupOffset = 0, subtables = 0;
        if (!GetU16(r, list + 2 + 2 * i, &lookupOffset)) return false;
        const uint64_t lookup = list + lookupOffset;
        if (!GetU16(r, lookup + 4, &subtables) || !Fits(r, lookup + 6, uint64_t{subtables} * 2)) return false;
    }
    return true;
}

// head, maxp, hhea, hmtx and loca hold what the rasteriser reads from them.
bool CheckMetrics(FontCheck* f, int fontSize) {
    uint16_t locFormat = 0, glyphs = 0, longMetrics = 0;
    int16_t ascent = 0, descent = 0;
    // Any other format would leave the width of a loca entry undefined for GlyphSpan.
    if (!GetU16(In(*f, f->head), f->head.start + 50, &locFormat) || locFormat > 1) return false;
    if (!GetU16(In(*f, f->maxp), f->maxp.start + 4, &glyphs) || glyphs == 0) return false;
    SpanReader hhea = In(*f, f->hhea);
    if (!GetI16(hhea, f->hhea.start + 4, &ascent) || !GetI16(hhea, f->hhea.start + 6, &descent) ||
        !GetU16(hhea, f->hhea.start + 34, &longMetrics) || longMetrics == 0) {
        return false;
    }
    // The smallest em the format allows; below it one font unit spans several pixels.
    const int height = ascent - descent;
    // This also keeps the division for scale away from zero and negative heights.
    if (height < 16) return false;
    const uint64_t shortMetrics = glyphs > longMetrics ? glyphs - longMetrics : 0;
    // The first longMetrics glyphs take 4 bytes each and the rest 2. With 100 glyphs and 40 long
    // metrics that is 160 + 120 = 280 bytes.
    const uint64_t hmtxNeeded = 4 * uint64_t{glyphs < longMetrics ? glyphs : longMetrics} + 2 * shortMetrics;
    if (f->hmtx.end - f->hmtx.start < hmtxNeeded) return false;
    // There is one entry more than there are glyphs, because a glyph ends where the next one
    // starts: 100 glyphs need 202 bytes in the short format and 404 in the long one.
    const uint64_t locaNeeded = (uint64_t{glyphs} + 1) * (locFormat == 0 ? 2 : 4);
    if (f->loca.end - f->loca.start < locaNeeded) return false;
    f->locFormat = locFormat;
    f->glyphCount = glyphs;
    // At 22 pixels with ascent 800 and descent -200 the height is 1000 and the scale 0.022.
    f->scale = static_cast<float>(fontSize) / static_cast<float>(height);
    // Grows with the font size: 22 pixels allow a side of 240.
    f->maxSide = 8.0f * static_cast<float>(fontSize) + 64.0f;
    return true;
}

// The cmap subtable the rasteriser settles on: the last Unicode record.
bool FindIndexMap(FontCheck* f) {
    SpanReader r = In(*f, f->cmap);
    uint16_t records = 0;
    if (!GetU16(r, f->cmap.start + 2, &records)) return false;
    uint64_t indexMap = 0;
    for (int i = 0; i < records; ++i) {
        const uint64_t record = f->cmap.start + 4 + 8 * uint64_t(i);
        uint16_t platform = 0, encoding = 0;
        uint32_t offset = 0;
        if (!GetU16(r, record, &platform) || !GetU16(r, record + 2, &encoding) || !GetU32(r, record + 4, &offset)) {
            return false;
        }
        // There is no break, so a later match replaces an earlier one. The offset counts from the
        // start of cmap.
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) indexMap = f->cmap.start + offset;
    }
    uint16_t format = 0;
    if (indexMap == 0 || !GetU16(r, indexMap, &format)) return false;
    // These are the formats LookUpGlyph can walk; it treats whatever is not 0, 4 or 6 as the
    // grouped layout of 12 and 13.
    if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13) return false;
    f->indexMap = indexMap;
    return true;
}

// Finds the segment whose end code is the first at or above cp, then turns cp into a glyph. The
// search steps come from the file itself, so each read is checked. A character in no segment
// leaves glyph at the 0 set by LookUpGlyph.
bool LookUpFormat4(const SpanReader& r, uint64_t map, int cp, int32_t* glyph) {
    uint16_t segWords = 0, rangeWords = 0, selector = 0, shiftWords = 0, end = 0;
    if (!GetU16(r, map + 6, &segWords) || !GetU16(r, map + 8, &rangeWords) || !GetU16(r, map + 10, &selector) ||
        !GetU16(r, map + 12, &shiftWords)) {
        return false;
    }
    // The file stores these counts doubled, as byte sizes, hence the halving.
    const uint64_t segCount = segWords >> 1, rangeShift = shiftWords >> 1;
    uint64_t searchRange = rangeWords >> 1;
    const uint64_t endCount = map + 14;
    uint64_t search = endCount;
    if (!GetU16(r, search + rangeShift * 2, &end)) return false;
    if (cp >= end) search += rangeShift * 2;
    // Starts one entry before the candidates; the matching += 2 after the loop moves on to the
    // segment found.
    search -= 2;
    // Example with end codes 64, 90, 122 and 65535, a range of 4, a selector of 2, a shift of 0
    // and cp 65: the first step reads 90 and stays, the second reads 64 and moves up one entry, so
    // item becomes 1, the segment ending at 90.
    for (; selector > 0; --selector) {
        searchRange >>= 1;
        if (!GetU16(r, search + searchRange * 2, &end)) return false;
        if (cp > end) search += searchRange * 2;
        if (searchRange == 0) break;  // further steps read the same place
    }
    search += 2;
    const uint64_t item = static_cast<uint16_t>((search - endCount) >> 1);
    uint16_t start = 0, last = 0, rangeOffset = 0;
    // The end codes are followed by two spare bytes, then the start codes, deltas and range
    // offsets, each segCount entries long. With 4 segments these three arrays begin 24, 32 and 40
    // bytes after map.
    if (!GetU16(r, map + 14 + segCount * 2 + 2 + 2 * item, &start) || !GetU16(r, endCount + 2 * item, &last)) {
        return false;
    }
    if (cp < start || cp > last) return true;
    const uint64_t rangeAt = map + 14 + segCount * 6 + 2 + 2 * item;
    if (!GetU16(r, rangeAt, &rangeOffset)) return false;
    // Without a range offset the glyph is cp plus the delta, kept to 16 bits: cp 65 with delta -29
    // gives 36.
    if (rangeOffset == 0) {
        int16_t delta = 0;
        if (!GetI16(r, map + 14 + segCount * 4 + 2 + 2 * item, &delta)) return false;
        *glyph = static_cast<uint16_t>(cp + delta);
        return true;
    }
    uint16_t id = 0;
    // The range offset counts from its own place in the file: an offset of 8 for the third
    // character of a segment reads 12 bytes after rangeAt.
    if (!GetU16(r, rangeOffset + uint64_t(cp - start) * 2 + rangeAt, &id)) return false;
    *glyph = id;
    return true;
}

// The glyph the rasteriser finds for a character (0 when none), following its lookup read for read.
bool LookUpGlyph(const FontCheck& f, int cp, int32_t* glyph) {
    SpanReader r = In(f, f.cmap);
    const uint64_t map = f.indexMap;
    *glyph = 0;
    uint16_t format = 0;
    // The result is ignored because FindIndexMap has already read this value.
    GetU16(r, map, &format);
    if (format == 0) {
        uint16_t length = 0;
        uint8_t id = 0;
        if (!GetU16(r, map + 2, &length)) return false;
        // The 6 header bytes count towards the length, so a length of 262 covers characters 0 to
        // 255.
        if (cp >= length - 6) return true;
        if (!GetU8(r, map + 6 + cp, &id)) return false;
        *glyph = id;
        return true;
    }
    if (format == 6) {
        uint16_t first = 0, count = 0, id = 0;
        if (!GetU16(r, map + 6, &first) || !GetU16(r, map + 8, &count)) return false;
        // A first of 32 with a count of 95 covers 32 to 126; anything else has no glyph.
        if (cp < first || cp >= first + count) return true;
        if (!GetU16(r, map + 10 + uint64_t(cp - first) * 2, &id)) return false;
        *glyph = id;
        return true;
    }
    if (format == 4) return LookUpFormat4(r, map, cp, glyph);
    uint32_t groups = 0;
    if (!GetU32(r, map + 12, &groups)) return false;
    int32_t low = 0, high = static_cast<int32_t>(groups);
    // Binary search over 12-byte groups of start character, end character and start glyph. It
    // relies on no ordering for its bounds, as each group read is checked.
    while (low < high) {
        const int32_t mid = low + ((high - low) >> 1);
        const uint64_t group = map + 16 + uint64_t(mid) * 12;
        uint32_t startChar = 0, endChar = 0, startGlyph = 0;
        if (!GetU32(r, group, &startChar) || !GetU32(r, group + 4, &endChar)) return false;
        if (uint32_t(cp) < startChar) {
            high = mid;
        } else if (uint32_t(cp) > endChar) {
            low = mid + 1;
        } else {
            // For a group from 65 to 90 starting at glyph 36, character 67 gives 38 in format 12,
            // while format 13 gives 36 to the whole group.
            if (!GetU32(r, group + 8, &startGlyph)) return false;
            *glyph = static_cast<int32_t>(format == 12 ? startGlyph + uint32_t(cp) - startChar : startGlyph);
            return true;
        }
    }
    return true;
}

// The glyph's byte range in glyf; an empty range for an empty glyph.
bool GlyphSpan(const FontCheck& f, int glyph, Span* out) {
    SpanReader r = In(f, f.loca);
    uint64_t a = 0, b = 0;
    if (f.locFormat == 0) {
        uint16_t a16 = 0, b16 = 0;
        if (!GetU16(r, f.loca.start + 2 * uint64_t(glyph), &a16) || !GetU16(r, f.loca.start + 2 * uint64_t(glyph) + 2, &b16)) {
            return false;
        }
        a = uint64_t{a16} * 2;
        b = uint64_t{b16} * 2;
    } else {
        uint32_t a32 = 0, b32 = 0;
        if (!GetU32(r, f.loca.start + 4 * uint64_t(glyph), &a32) || !GetU32(r, f.loca.start + 4 * uint64_t(glyph) + 4, &b32)) {
            return false;
        }
        a = a32;
        b = b32;
    }
    // Equal offsets are allowed and mean an empty glyph; falling ones or an end beyond glyf are
    // refused.
    if (a > b || b > f.glyf.end - f.glyf.start) return false;
    *out = Span{f.glyf.start + a, f.glyf.start + b};
    return true;
}

// A simple outline: contours, instructions, flags and coordinates inside the glyph, ends rising, every point
// inside the glyph's box, and no contour that is one off-curve point (the rasteriser reads past it).
int32_t CheckSimpleGlyph(FontCheck* f, const SpanReader& r, int contours) {
    int16_t box[4] = {};
    // The box is stored as x min, y min, x max, y max. CheckGlyph has already proved that the 10
    // header bytes exist, so the results can be ignored.
    for (int i = 0; i < 4; ++i) GetI16(r, r.span.start + 2 + 2 * i, &box[i]);
    uint64_t p = r.span.start + 10;
    // Starting at -1 lets the first contour end at point 0.
    int last = -1;
    for (int k = 0; k < contours; ++k) {
        uint16_t endPoint = 0;
        if (!GetU16(r, p + 2 * uint64_t(k), &endPoint) || endPoint <= last) return -1;
        last = endPoint;
    }
    const int pointCount = last + 1;
    // Tested before the flags are allocated, so the file cannot ask for a larger buffer.
    if (pointCount + 2 * int64_t{contours} > FONT_MAX_GLYPH_POINTS) return -1;
    uint16_t instructions = 0;
    if (!GetU16(r, p + 2 * uint64_t(contours), &instructions)) return -1;
    // Skips the instructions unread; if that leaves the glyph, the next read fails.
    p += 2 * uint64_t(contours) + 2 + instructions;

    f->flags.assign(pointCount, 0);
    uint8_t flag = 0, repeat = 0;
    for (int i = 0; i < pointCount; ++i) {
        if (repeat == 0) {
            if (!GetU8(r, p++, &flag)) return -1;
            // Bit 8 means the next byte says how many further points share this flag: a count of 3
            // covers 4 points.
            if ((flag & 8) && !GetU8(r, p++, &repeat)) return -1;
        } else {
            --repeat;
        }
        f->flags[i] = flag;
    }
    // All x values come before all y values, so p runs on from one pass to the next.
    for (int axis = 0; axis < 2; ++axis) {
        const uint8_t shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
        const int lo = box[axis], hi = box[axis + 2];
        int32_t v = 0;
        for (int i = 0; i < pointCount; ++i) {
            const uint8_t fl = f->flags[i];
            if (fl & shortBit) {
                uint8_t d = 0;
                if (!GetU8(r, p++, &d)) return -1;
                // A one-byte step has no sign of its own; the second bit supplies it. Without the
                // short bit, that same bit means the coordinate repeats and takes no bytes.
                v += (fl & sameBit) ? d : -d;
            } else if (!(fl & sameBit)) {
                int16_t d = 0;
                if (!GetI16(r, p, &d)) return -1;
                p += 2;
                v += d;
            }
            // Wraps to 16 bits before the box test, so 32760 + 20 is judged as -32756.
            v = static_cast<int16_t>(v);
            if (v < lo || v > hi) return -1;
        }
    }
    int start = 0;
    for (int k = 0; k < contours; ++k) {
        uint16_t endPoint = 0;
        GetU16(r, r.span.start + 10 + 2 * uint64_t(k), &endPoint);
        if (endPoint == start && !(f->flags[start] & 1)) return -1;
        start = endPoint + 1;
    }
    // The two extra points per contour are headroom: 10 points in 2 contours count as 14.
    return pointCount + 2 * contours;
}

int32_t CheckGlyph(FontCheck* f, int glyph, int depth);

// A compound glyph: components with offsets (point matching is refused), each a checked glyph.
int32_t CheckCompoundGlyph(FontCheck* f, const SpanReader& r, int depth) {
    if (depth >= FONT_MAX_COMPOSITE_DEPTH) return -1;
    uint64_t p = r.span.start + 10;
    int64_t total = 0;
    // Each pass moves p on by at least 6 bytes, so a component list that never ends runs out of
    // the glyph and fails.
    for (bool more = true; more;) {
        uint16_t flags = 0, component = 0;
        if (!GetU16(r, p, &flags) || !GetU16(r, p + 2, &component)) return -1;
        // Without this bit the arguments are point numbers to match, not offsets.
        if (!(flags & 2)) return -1;
        uint64_t argBytes = (flags & 1) ? 4 : 2;
        uint64_t scaleBytes = (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
        // Flags 1, 2 and 8 together give 4 argument and 2 scale bytes, a record of 10 bytes with
        // its 4-byte head.
        if (!Fits(r, p + 4, argBytes + scaleBytes)) return -1;
        p += 4 + argBytes + scaleBytes;
        // A component beyond the last glyph adds no points, and must not reach CheckGlyph, which
        // indexes points with it.
        if (component < f->glyphCount) {
            const int32_t points = CheckGlyph(f, component, depth + 1);
            if (points < 0) return -1;
            total += points;
            // A component counts each time it is used, even when its result was remembered, so
            // repeated nesting cannot multiply the points unseen.
            if (total > FONT_MAX_GLYPH_POINTS) return -1;
        }
        more = (flags & 32) != 0;
    }
    return static_cast<int32_t>(total);
}

// Outline points the rasteriser allocates for the glyph, or -1 when it would read outside the glyph.
int32_t CheckGlyph(FontCheck* f, int glyph, int depth) {
    // The reference stays valid through the recursion because points is sized once, before the
    // first glyph is checked.
    int32_t& known = f->points[glyph];
    if (known == kInProgress) return -1;  // a compound that contains itself
    if (known != kUnchecked) return known;
    known = kInProgress;
    Span span;
    int32_t points = -1;
    if (GlyphSpan(*f, glyph, &span)) {
        SpanReader r = In(*f, span);
        int16_t contours = 0;
        // A glyph without an outline, such as a space, is valid and costs nothing.
        if (span.start == span.end) {
            points = 0;
        } else if (Fits(r, span.start, 10)) {
            GetI16(r, span.start, &contours);
            points = contours > 0 ? CheckSimpleGlyph(f, r, contours)
                   : contours < 0 ? CheckCompoundGlyph(f, r, depth)
                                  : 0;
        }
    }
    f->points[glyph] = points;
    return points;
}

// The bitmap is sized from the glyph's box: it must be the right way round and of a drawable size.
bool CheckGlyphBox(const FontCheck& f, int glyph) {
    Span span;
    if (!GlyphSpan(f, glyph, &span) || span.start == span.end) return true;
    SpanReader r = In(f, span);
    int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Runs after CheckGlyph has accepted the glyph, which proves that a glyph that is not empty
    // has its 10 header bytes.
    GetI16(r, span.start + 2, &x0);
    GetI16(r, span.start + 4, &y0);
    GetI16(r, span.start + 6, &x1);
    GetI16(r, span.start + 8, &y1);
    if (x0 > x1 || y0 > y1) return false;
    // At scale 0.022 and a limit of 240 pixels a box may span about 10900 units.
    return (x1 - x0) * f.scale <= f.maxSide && (y1 - y0) * f.scale <= f.maxSide;
}

}  // namespace

static uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool IsFontFileDirectoryInBounds(const uint8_t* bytes, size_t size) {
    ByteReader r = MakeByteReader(bytes, size);
    uint8_t tag[4], count[2];
    // The file header is 12 bytes: the tag, the table count and 6 bytes that are not needed here.
    if (!ReadBytes(r, tag, 4) || !ReadBytes(r, count, 2) || !SkipBytes(r, 6)) return false;
    static const uint8_t kTags[][4] = {{0, 1, 0, 0}, {'t', 'r', 'u', 'e'}, {'O', 'T', 'T', 'O'}, {'1', 0, 0, 0},
                                       {'t', 'y', 'p', '1'}};
    bool known = false;
    for (const auto& t : kTags) known = known || std::memcmp(tag, t, 4) == 0;
    if (!known) return false;
    const int tables = (count[0] << 8) | count[1];
    if (tables == 0) return false;
    for (int i = 0; i < tables; ++i) {
        uint8_t record[16];
        if (!ReadBytes(r, record, 16)) return false;
        uint64_t offset = BigEndian32(record + 8), length = BigEndian32(record + 12);
        // The sum is made in 64 bits, so two large 32-bit values cannot wrap to a small one.
        if (offset + length > size) return false;
    }
    return true;
}

// The order matters: the directory check makes FindTable possible, the table spans feed
// CheckMetrics and FindIndexMap, and their results feed the lookup and glyph checks. One failure
// refuses the file.
bool IsFontFileSafeToRasterise(const uint8_t* bytes, size_t size, int fontSize) {
    if (!bytes || size > INT_MAX || fontSize < 1 || !IsFontFileDirectoryInBounds(bytes, size)) return false;
    FontCheck f;
    f.bytes = bytes;
    f.size = size;
    if (!FindTable(f, "cmap", &f.cmap) || !FindTable(f, "head", &f.head) || !FindTable(f, "hhea", &f.hhea) ||
        !FindTable(f, "hmtx", &f.hmtx) || !FindTable(f, "maxp", &f.maxp) || !FindTable(f, "glyf", &f.glyf) ||
        !FindTable(f, "loca", &f.loca)) {
        return false;
    }
    if (!CheckMetrics(&f, fontSize) || !FindIndexMap(&f) || !CheckKernHeader(f) || !CheckGposHeader(f)) return false;
    f.points.assign(f.glyphCount, kUnchecked);
    for (int cp = FONT_FIRST_CODEPOINT; cp < FONT_FIRST_CODEPOINT + FONT_CODEPOINT_COUNT; ++cp) {
        int32_t glyph = 0;
        if (!LookUpGlyph(f, cp, &glyph)) return false;
        // Characters without a glyph are allowed and have no outline to check.
        if (glyph <= 0) continue;
        // The range test must come first, since CheckGlyph uses the glyph as an index.
        if (glyph >= f.glyphCount || CheckGlyph(&f, glyph, 0) < 0 || !CheckGlyphBox(f, glyph)) return false;
    }
    return true;
}
