// The item-definition file "data/001.zki": reader, writer and the start-up step that fills the item table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_io.h"

struct ItemDef;

constexpr size_t kItemFileMaxSize = 16u * 1024u * 1024u;
constexpr uint8_t kItemFileVersion = 1;

// Empties the item table (freeing nothing) and reads "%s/data/001.zki" below the definitions base into it.
bool LoadItemDefs();

// Reads the file into table (capacity slots), filling slots 0, 1, 2 ... in file order. With freeOld the
// definitions in the first capacity slots are freed once the magic and version matched. True once the
// header was accepted; a damaged record ends the reading and keeps what was read before it.
bool LoadItemDefFile(const char* path, ItemDef** table, int capacity, bool freeOld);
bool ReadItemDefBytes(const uint8_t* data, size_t size, ItemDef** table, int capacity, bool freeOld);

// Writes the non-empty slots among the first slotCount slots; false when the file cannot be written
// (the file that was there stays whole).
bool SaveItemDefFile(const char* path, ItemDef* const* table, int slotCount);
void WriteItemDefBytes(ByteWriter& w, ItemDef* const* table, int slotCount);

// The cipher with the item-file key, in place.
void EncipherItemFileBuffer(uint8_t* buffer, uint32_t length);
void DecipherItemFileBuffer(uint8_t* buffer, uint32_t length);
