// Content sections of the encounters, chests, teleports and the three event tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_io.h"
#include "world/events.h"

inline constexpr uint8_t kEncountersSectionVersion = 1;
inline constexpr uint8_t kChestsSectionVersion = 2;  // version 1 stored the picture as a plain id
inline constexpr uint8_t kTeleportsSectionVersion = 1;
inline constexpr uint8_t kEventsSectionVersion = 1;

// Every byte form takes the name its log line shows; the path forms pass the path. The loaders return
// false on a missing file or a wrong magic (the table is left as it was), otherwise true.

// "ZKE": encounters with an id above 0 and a monster-group block, 594 bytes each.
bool SaveEncountersSection(const char* path);
void SaveEncountersSectionBytes(ByteWriter& w, const char* name);
// With clearFirst every slot is freed first; records go into the first slots whose id is below 1,
// each with a new block of its own.
bool LoadEncountersSection(const char* path, bool clearFirst);
bool LoadEncountersSectionBytes(const uint8_t* data, size_t size, const char* name, bool clearFirst);

// "ZKC": chests with an id above 0; the picture is stored as the GFX Registry name of the same id.
bool SaveChestsSection(const char* path);
void SaveChestsSectionBytes(ByteWriter& w, const char* name);
bool LoadChestsSection(const char* path, bool clearFirst);
bool LoadChestsSectionBytes(const uint8_t* data, size_t size, const char* name, bool clearFirst);

// "ZKT": teleports with an id above 0, 1,022 bytes each; loading always frees all 99 slots first.
bool SaveTeleportsSection(const char* path);
void SaveTeleportsSectionBytes(ByteWriter& w);
bool LoadTeleportsSection(const char* path);
bool LoadTeleportsSectionBytes(const uint8_t* data, size_t size);

// "EVS", "EVA" or "EVO": the events among the first capacity slots, each with its texts up to the
// first empty one. Loading frees every event of the table first and fills it from slot 0.
bool SaveEventsSection(const char* path, const EventTable* table, int capacity, const char* magic);
void SaveEventsSectionBytes(ByteWriter& w, const EventTable* table, int capacity, const char* magic);
bool LoadEventsSection(const char* path, EventTable* table, int capacity, const char* magic);
bool LoadEventsSectionBytes(const uint8_t* data, size_t size, EventTable* table, int capacity, const char* magic);

bool SaveSearchEventsSection(const char* path);
bool LoadSearchEventsSection(const char* path);
bool SaveAutoEventsSection(const char* path);
bool LoadAutoEventsSection(const char* path);
bool SaveScoutEventsSection(const char* path);
bool LoadScoutEventsSection(const char* path);

// Developer export of the encounters, chests and lang sections as single files under data/content.
void ExportContentFiles();
