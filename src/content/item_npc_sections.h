// Content sections that merge into their tables: the item definitions and the NPC records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_io.h"

inline constexpr uint8_t kItemsSectionVersion = 3;  // 2 stored icon and use effect as two name references
inline constexpr uint8_t kNpcsSectionVersion = 2;   // 1 stored the sprite and animation as plain ids

// The block size the items section writes for a category: the same table as GetItemDataSize.
uint32_t GetItemDataSizeForContent(int category);

// "ZIT": every present definition of the 1,000 slots, in slot order. A record replaces the block and
// the description of the definition with its id in place (item slots keep pointing at it), else fills
// the first empty slot; with no empty slot it is dropped. Loaders return false on a missing file or a
// wrong magic, otherwise true.
bool SaveItemsSection(const char* path);
void SaveItemsSectionBytes(ByteWriter& w);
bool LoadItemsSection(const char* path);
bool LoadItemsSectionBytes(const uint8_t* data, size_t size);

// "ZNP": NPC slots 0 to NpcCount - 1. Loading overwrites at most 99 slots from slot 0 field by field;
// dialogue, texts and callbacks stay. NpcCount rises to the number of records read.
bool SaveNpcsSection(const char* path);
void SaveNpcsSectionBytes(ByteWriter& w);
bool LoadNpcsSection(const char* path);
bool LoadNpcsSectionBytes(const uint8_t* data, size_t size);
