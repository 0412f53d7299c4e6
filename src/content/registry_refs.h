// Name references: a GFX or animation id stored in a record as the entry's registry name.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_io.h"

// A reference is a length byte n and n name bytes without terminator; n = 0 names nothing.

// Writes the name of GFX entry gfxId (length 0 for an id outside 1 to 866).
void WriteGfxRef(ByteWriter& w, int gfxId);
// Writes the name of animation animId (length 0 for an id outside 1 to 394).
void WriteAnimRef(ByteWriter& w, int animId);

// Read one reference at position inside a record of recordLength bytes and return the position after
// it. outId gets the lowest registered id with that name, or 0. A reference that runs past the
// record's end reads as 0 and returns recordLength.
size_t ReadGfxRef(const uint8_t* record, size_t recordLength, size_t position, uint16_t* outId);
size_t ReadAnimRef(const uint8_t* record, size_t recordLength, size_t position, uint16_t* outId);

// The same on a byte reader: false (outId 0, reader failed at the end) when the reference runs past it.
bool ReadGfxRef(ByteReader& r, uint16_t* outId);
bool ReadAnimRef(ByteReader& r, uint16_t* outId);
