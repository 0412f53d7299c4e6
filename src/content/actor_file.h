// Actor-definition files ("ZKA"): the main file written from the built-ins and the optional extra file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_io.h"

struct ActorDef;

constexpr uint8_t kActorFileVersion = 1;
constexpr size_t kActorFileMaxSize = 16u << 20;
constexpr uint32_t kActorRecordBaseSize = 294;  // the record before its action blocks
constexpr uint32_t kActorActionBlockSize = 103;

// Writes every non-empty slot among the first count slots; false when the file could not be written,
// and nothing is left at path then.
bool SaveActorDefFile(const char* path, ActorDef* const* table, int count);
// The file's bytes, as SaveActorDefFile writes them.
void WriteActorDefFileBytes(ByteWriter& w, ActorDef* const* table, int count);

// Reads the records into the table, merging by id; with freeOld the table is emptied first (file
// records freed). False, with the table untouched, when the header is missing or wrong.
bool LoadActorDefFile(const char* path, ActorDef** table, int capacity, bool freeOld);
bool ReadActorDefBytes(const uint8_t* data, size_t size, ActorDef** table, int capacity, bool freeOld);

// Installs the built-ins in slots 0 to 84, writes "%s/data/001.zka" when it does not exist, reads it back
// in their place and sets up the read records' animations.
void SetUpActorDefs();

// The keyed byte cipher with the actor-file key, in place.
void EncipherActorFileBuffer(uint8_t* buffer, uint32_t length);
void DecipherActorFileBuffer(uint8_t* buffer, uint32_t length);
