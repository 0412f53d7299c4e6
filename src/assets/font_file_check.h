// Checks a TrueType font file before raylib's rasteriser, which follows offsets inside the tables unbounded.
#pragma once

#include <cstddef>
#include <cstdint>

// raylib loads characters 32..126 when no list is given.
inline constexpr int FONT_FIRST_CODEPOINT = 32;
inline constexpr int FONT_CODEPOINT_COUNT = 95;
// Limits on what one glyph may cost to draw.
inline constexpr int FONT_MAX_GLYPH_POINTS = 16384;
inline constexpr int FONT_MAX_COMPOSITE_DEPTH = 8;

// True when a TrueType or OpenType file's table directory and every table it lists lie inside the bytes.
bool IsFontFileDirectoryInBounds(const uint8_t* bytes, size_t size);

// True when everything the rasteriser reads for characters 32..126 at fontSize pixels lies inside its
// table: the directory, head, hhea, hmtx, maxp, the cmap subtable it uses, loca against glyf, each glyph's
// outline and components, and the kern and GPOS headers. Outlines must be TrueType (glyf); CFF is refused.
bool IsFontFileSafeToRasterise(const uint8_t* bytes, size_t size, int fontSize);
