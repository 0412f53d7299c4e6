// Content sections of the encounters, chests, teleports and the three event tables.
#include "content/world_sections.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "content/registry_refs.h"
#include "content/section_io.h"
#include "content/text_overrides.h"
#include "core/paths.h"
#include "raylib.h"
#include "world/doors_chests.h"
#include "world/encounters.h"
#include "world/teleports_objects.h"

namespace {

// Saves and loads encounters, chests, teleports and three event tables as binary sections. Saving
// counts the records that qualify, writes a header with that count, then packs them one by one
// with a Write function and FlushSectionRecord. Loading checks the header before it touches a
// table, then passes record bytes to a Read function and puts the result in a free slot. The Write
// and Read functions of a type go through the same fields in the same order, so a layout change
// belongs in both and in the size constants. Byte forms work on memory, and path forms wrap them
// for files.
constexpr size_t kEncounterMinRecordSize = 590;  // older records lack the event after the battle
// 16 bytes of id and position, 2 of side and opened, 16 of lock and gold, and 50 of items. From
// version 2 a picture reference follows, so only this part is checked up front.
constexpr size_t kChestFieldsBeforePicture = 84;
// The 84 bytes above, a 4-byte picture number and 16 bytes of hover rectangle.
constexpr size_t kChestV1RecordSize = 104;
// Numbers and flags take 23 bytes, which leaves 999 for the text field.
constexpr size_t kTeleportRecordSize = 1022;
// Reaches up to and including the text count: 34 bytes of single fields and 80 for the three
// arrays. The texts follow, with a length before each.
constexpr size_t kEventFixedSize = 114;
// The largest length a 2-byte prefix can hold; WriteEvent cuts longer texts to it.
constexpr size_t kMaxEventTextLength = 0xFFFF;

// For names passed to a %s in the log lines, where a null pointer is not allowed.
const char* OrEmpty(const char* text) { return text ? text : ""; }

// Turns any non-zero byte from a file into 1, so loaded flags are 0 or 1.
uint8_t AsFlag(uint8_t value) { return value ? 1 : 0; }

// Finds the first record with an id below 1, the mark of a free slot, or returns null when there
// is none. Nothing is reserved: the slot counts as free until the caller stores an id above 0 in
// it.
template <typename Table>
auto FindFreeSlot(Table& table) -> decltype(&table[0]) {
    for (auto& record : table) {
        if (record.id < 1) return &record;
    }
    return nullptr;
}

// ---- encounters ----

void WriteEncounter(ByteWriter& w, const EncounterRecord& encounter) {
    WriteI32(w, encounter.id);
    WriteU8(w, encounter.map);
    WriteI32(w, encounter.x);
    WriteI32(w, encounter.y);
    WriteU8(w, 0);  // done is never stored
    // The block is dereferenced unchecked, so callers must leave out encounters without groups, as
    // SaveEncountersSectionBytes does.
    WriteI32Array(w, encounter.groups->actorIds);
    WriteI32Array(w, encounter.groups->percents);
    WriteI32Array(w, encounter.groups->minCounts);
    WriteI32Array(w, encounter.groups->maxCounts);
    WriteI32(w, encounter.eventAfterBattle);
}

// Fills a separate block instead of the groups of out, so nothing is allocated before the caller
// has found a slot.
bool ReadEncounter(ByteReader& r, EncounterRecord* out, MonsterGroupBlock* block) {
    // 14 bytes of single fields and 576 for the four arrays make 590. After this check the reads
    // through the arrays cannot run short, so their results are not tested.
    if (BytesLeft(r) < kEncounterMinRecordSize) return false;
    ReadI32(r, &out->id);
    ReadU8(r, &out->map);
    ReadI32(r, &out->x);
    ReadI32(r, &out->y);
    // Steps over the done byte so that the arrays are read from where WriteEncounter put them.
    SkipBytes(r, 1);
    ReadI32Array(r, &block->actorIds);
    ReadI32Array(r, &block->percents);
    ReadI32Array(r, &block->minCounts);
    ReadI32Array(r, &block->maxCounts);
    out->eventAfterBattle = 0;
    // A record of 594 bytes carries the event; one of 590 keeps the 0 set above.
    if (BytesLeft(r) >= 4) ReadI32(r, &out->eventAfterBattle);
    return true;
}

// ---- chests ----

void WriteChest(ByteWriter& w, const ChestRecord& chest) {
    WriteI32(w, chest.id);
    WriteI32(w, chest.map);
    WriteI32(w, chest.x);
    WriteI32(w, chest.y);
    WriteU8(w, chest.side);
    WriteU8(w, chest.opened);
    WriteI32(w, chest.lock);
    WriteI32(w, chest.goldMin);
    WriteI32(w, chest.goldMax);
    WriteI32(w, chest.gold);
    WriteI32Array(w, chest.itemIds);
    WriteBytes(w, chest.itemCounts.data(), chest.itemCounts.size());
    // Ids above the GFX range wrap to negative here and write the empty reference.
    WriteGfxRef(w, static_cast<int>(chest.picture));
    for (float v : chest.hoverRect) WriteF32(w, v);
}

bool ReadChest(ByteReader& r, uint8_t version, ChestRecord* out) {
    if (BytesLeft(r) < (version < 2 ? kChestV1RecordSize : kChestFieldsBeforePicture)) return false;
    // Read into a local and copied to out at the end, so a record that fails midway leaves out
    // unchanged.
    ChestRecord chest;
    ReadI32(r, &chest.id);
    ReadI32(r, &chest.map);
    ReadI32(r, &chest.x);
    ReadI32(r, &chest.y);
    ReadU8(r, &chest.side);
    ReadU8(r, &chest.opened);
    chest.opened = AsFlag(chest.opened);
    ReadI32(r, &chest.lock);
    ReadI32(r, &chest.goldMin);
    ReadI32(r, &chest.goldMax);
    ReadI32(r, &chest.gold);
    ReadI32Array(r, &chest.itemIds);
    ReadBytes(r, chest.itemCounts.data(), chest.itemCounts.size());
    if (version < 2) {
        // Version 1 stores the picture as a plain 32-bit number, later versions as a reference
        // that is read into 16 bits. WriteChest produces only the reference form.
        ReadU32(r, &chest.picture);
    } else {
        uint16_t picture = 0;
        ReadGfxRef(r, &picture);
        chest.picture = picture;
    }
    for (float& v : chest.hoverRect) ReadF32(r, &v);
    // Catches a newer record that ends inside the picture reference or the hover rectangle, which
    // the size check at the top does not cover.
    if (r.failed) return false;
    *out = chest;
    return true;
}

// ---- teleports ----

void WriteTeleport(ByteWriter& w, const TeleportRecord& teleport) {
    WriteI32(w, teleport.id);
    WriteI32(w, teleport.destMap);
    WriteI32(w, teleport.destX);
    WriteI32(w, teleport.destY);
    WriteU8(w, teleport.ask);
    WriteU8(w, teleport.animated);
    // The text takes its full field width whatever its length, which keeps the record at one fixed
    // size.
    WriteFixedText(w, teleport.text, kTeleportTextSize);
    WriteU8(w, teleport.portalSet);
    WriteI32(w, teleport.departureSound);
}

void ReadTeleport(ByteReader& r, TeleportRecord* slot) {
    // No file holds the fields after the text: they start at 0.
    slot->portalSet = 0;
    slot->departureSound = 0;
    // The record has no arrival sound, so this 0 is what a loaded teleport keeps. The two fields
    // above are overwritten by the last reads.
    slot->arrivalSound = 0;
    ReadI32(r, &slot->id);
    ReadI32(r, &slot->destMap);
    ReadI32(r, &slot->destX);
    ReadI32(r, &slot->destY);
    ReadU8(r, &slot->ask);
    slot->ask = AsFlag(slot->ask);
    ReadU8(r, &slot->animated);
    slot->animated = AsFlag(slot->animated);
    // The field need not hold a terminator; the copy always ends in one.
    ReadFixedText(r, slot->text, sizeof slot->text, kTeleportTextSize);
    ReadU8(r, &slot->portalSet);
    ReadI32(r, &slot->departureSound);
}

// ---- events ----

void WriteEvent(ByteWriter& w, const EventRecord& event) {
    WriteI32(w, event.id);
    WriteU8(w, event.flag);
    WriteI32(w, event.map);
    WriteI32(w, event.x);
    WriteI32(w, event.y);
    WriteI32(w, event.width);
    WriteI32(w, event.height);
    WriteU8(w, event.once);
    WriteU8(w, 0);  // done is never stored
    WriteI32Array(w, event.reserved);
    WriteI32(w, event.encounter);
    WriteI32Array(w, event.itemIds);
    WriteI32Array(w, event.itemCounts);
    WriteU8(w, event.kind);
    WriteU8(w, event.scoutDifficulty);
    // Serves as the number of texts: those before the returned index are written, any after it are
    // not.
    const int32_t texts = FindFreeEventText(&event);
    WriteU8(w, static_cast<uint8_t>(texts));
    for (int32_t i = 0; i < texts; ++i) {
        // The bound keeps the length at 65535 or less, so the cast to 16 bits loses nothing.
        const size_t n = strnlen(event.texts[i].get(), kMaxEventTextLength);
        WriteU16(w, static_cast<uint16_t>(n));
        WriteBytes(w, event.texts[i].get(), n);
    }
}

// A new event from the record, or null when the record is too short for its fields or its texts.
EventRecord* ReadEvent(ByteReader& r) {
    if (BytesLeft(r) < kEventFixedSize) return nullptr;
    // The unique_ptr frees the partly read event and its texts on the early returns below; release
    // hands the finished event to the caller.
    std::unique_ptr<EventRecord> event(new EventRecord{});
    ReadI32(r, &event->id);
    ReadU8(r, &event->flag);
    ReadI32(r, &event->map);
    ReadI32(r, &event->x);
    ReadI32(r, &event->y);
    ReadI32(r, &event->width);
    ReadI32(r, &event->height);
    ReadU8(r, &event->once);
    event->once = AsFlag(event->once);
    SkipBytes(r, 1);
    ReadI32Array(r, &event->reserved);
    ReadI32(r, &event->encounter);
    ReadI32Array(r, &event->itemIds);
    ReadI32Array(r, &event->itemCounts);
    ReadU8(r, &event->kind);  // kept as stored, whatever table it goes into
    ReadU8(r, &event->scoutDifficulty);
    uint8_t texts = 0;
    ReadU8(r, &texts);
    // A stored count above kEventTexts cannot write past the array; the surplus texts stay unread
    // in the record.
    for (int i = 0; i < std::min<int>(texts, kEventTexts); ++i) {
        uint16_t length = 0;
        // The length is compared with the bytes left before anything is allocated or copied for
        // it.
        if (!ReadU16(r, &length) || length > BytesLeft(r)) return nullptr;
        // make_unique zeroes the array, so the extra byte is the terminator: a text of length 5
        // gets 6 bytes, the last one 0.
        event->texts[i] = std::make_unique<char[]>(length + 1u);
        ReadBytes(r, event->texts[i].get(), length);
    }
    return event.release();
}

// Keeps loops inside the event table; a negative capacity becomes 0 and selects no slot.
int ClampCapacity(int capacity) { return std::clamp(capacity, 0, kEventSlots); }

}  // namespace

void SaveEncountersSectionBytes(ByteWriter& w, const char* name) {
    uint32_t count = 0;
    for (const EncounterRecord& encounter : gEncounters) {
        // The header with the count goes out before the records, so this condition has to match
        // the one in the writing loop. If they differed, the header would announce a wrong number
        // of records.
        if (encounter.id > 0 && encounter.groups) ++count;
    }
    WriteDataFileHeader(w, "ZKE", kEncountersSectionVersion, count, kEncountersKey);
    // One buffer serves all records, which relies on FlushSectionRecord leaving it empty for the
    // next.
    ByteWriter record;
    for (const EncounterRecord& encounter : gEncounters) {
        if (encounter.id <= 0 || !encounter.groups) continue;
        WriteEncounter(record, encounter);
        FlushSectionRecord(w, record, kEncountersKey);
    }
    TraceLog(LOG_INFO, "CONTENT_IO: Saved %d encounters to %s", static_cast<int>(count), OrEmpty(name));
}

bool SaveEncountersSection(const char* path) {
    return SaveSectionFile(path, [path](ByteWriter& w) { SaveEncountersSectionBytes(w, path); });
}

bool LoadEncountersSectionBytes(const uint8_t* data, size_t size, const char* name, bool clearFirst) {
    ByteReader r = MakeByteReader(data, size);
    SectionHeader header;
    // Returns before the clearing, so a file with a wrong header leaves the current encounters in
    // place.
    if (!ReadSectionHeader(r, "ZKE", kEncountersKey, &header)) return false;
    // Without clearing, records go into the slots still free. Ids already present are not looked
    // for, so an id can then occur twice.
    if (clearFirst) ClearEncounters();
    int placed = 0;
    ReadSectionRecords(r, header, kEncountersKey, [&](ByteReader& fields) {
        EncounterRecord read;
        MonsterGroupBlock block;
        if (!ReadEncounter(fields, &read, &block)) return false;
        EncounterRecord* slot = FindFreeSlot(gEncounters);
        if (slot == nullptr) return true;  // no room: read, counted and dropped
        slot->id = read.id;
        slot->map = read.map;
        slot->x = read.x;
        slot->y = read.y;
        slot->done = 0;
        slot->eventAfterBattle = read.eventAfterBattle;
        // The block is a local of this callback, so the slot gets a heap copy that outlives it.
        SetEncounterGroups(slot, new MonsterGroupBlock(block), true);
        ++placed;
        return true;
    });
    TraceLog(LOG_INFO, "CONTENT_IO: Loaded %d encounters from %s", placed, OrEmpty(name));
    // Short records or a full table do not change the result: once the header is accepted, the
    // load returns true.
    return true;
}

bool LoadEncountersSection(const char* path, bool clearFirst) {
    return LoadSectionFile(path, [&](const uint8_t* data, size_t size) {
        return LoadEncountersSectionBytes(data, size, path, clearFirst);
    });
}

void SaveChestsSectionBytes(ByteWriter& w, const char* name) {
    uint32_t count = 0;
    for (const ChestRecord& chest : gChests) {
        if (chest.id > 0) ++count;
    }
    WriteDataFileHeader(w, "ZKC", kChestsSectionVersion, count, kChestsKey);
    ByteWriter record;
    for (const ChestRecord& chest : gChests) {
        if (chest.id <= 0) continue;
        WriteChest(record, chest);
        FlushSectionRecord(w, record, kChestsKey);
    }
    TraceLog(LOG_INFO, "CONTENT_IO: Saved %d chests to %s", static_cast<int>(count), OrEmpty(name));
}

bool SaveChestsSection(const char* path) {
    return SaveSectionFile(path, [path](ByteWriter& w) { SaveChestsSectionBytes(w, path); });
}

bool LoadChestsSectionBytes(const uint8_t* data, size_t size, const char* name, bool clearFirst) {
    ByteReader r = MakeByteReader(data, size);
    SectionHeader header;
    if (!ReadSectionHeader(r, "ZKC", kChestsKey, &header)) return false;
    if (clearFirst) {
        for (ChestRecord& chest : gChests) {
            // An id of -1 frees the slot. Most other fields can keep old values, because placing a
            // chest overwrites the whole record.
            chest.id = -1;
            chest.map = 0;
        }
    }
    int placed = 0;
    ReadSectionRecords(r, header, kChestsKey, [&](ByteReader& fields) {
        ChestRecord chest;
        if (!ReadChest(fields, header.version, &chest)) return false;
        if (ChestRecord* slot = FindFreeSlot(gChests)) {
            *slot = chest;
            ++placed;
        }
        return true;
    });
    TraceLog(LOG_INFO, "CONTENT_IO: Loaded %d chests from %s", placed, OrEmpty(name));
    return true;
}

bool LoadChestsSection(const char* path, bool clearFirst) {
    return LoadSectionFile(path, [&](const uint8_t* data, size_t size) {
        return LoadChestsSectionBytes(data, size, path, clearFirst);
    });
}

void SaveTeleportsSectionBytes(ByteWriter& w) {
    uint32_t count = 0;
    for (const TeleportRecord& teleport : gTeleports) {
        if (teleport.id > 0) ++count;
    }
    WriteDataFileHeader(w, "ZKT", kTeleportsSectionVersion, count, kTeleportsKey);
    ByteWriter record;
    for (const TeleportRecord& teleport : gTeleports) {
        if (teleport.id <= 0) continue;
        WriteTeleport(record, teleport);
        FlushSectionRecord(w, record, kTeleportsKey);
    }
    TraceLog(LOG_INFO, "CONTENT_IO: Saved %d teleports", static_cast<int>(count));
}

bool SaveTeleportsSection(const char* path) {
    return SaveSectionFile(path, [](ByteWriter& w) { SaveTeleportsSectionBytes(w); });
}

bool LoadTeleportsSectionBytes(const uint8_t* data, size_t size) {
    ByteReader r = MakeByteReader(data, size);
    SectionHeader header;
    if (!ReadSectionHeader(r, "ZKT", kTeleportsKey, &header)) return false;
    // Teleports are always replaced; there is no option to add to the existing ones as with
    // encounters and chests.
    for (TeleportRecord& teleport : gTeleports) teleport.id = -1;
    ReadSectionRecords(r, header, kTeleportsKey, [&](ByteReader& fields) {
        // ReadTeleport writes straight into the table, so the size is checked before a slot is
        // picked and a short record cannot leave one partly filled.
        if (BytesLeft(fields) < kTeleportRecordSize) return false;
        if (TeleportRecord* slot = FindFreeSlot(gTeleports)) ReadTeleport(fields, slot);
        return true;
    });
    // The count stored in the file, not the number placed.
    TraceLog(LOG_INFO, "CONTENT_IO: Loaded %d teleports", static_cast<int>(header.count));
    return true;
}

bool LoadTeleportsSection(const char* path) {
    return LoadSectionFile(path, LoadTeleportsSectionBytes);
}

void SaveEventsSectionBytes(ByteWriter& w, const EventTable* table, int capacity, const char* magic) {
    // A null table is treated as having no slots, which gives a section with a header and no
    // events.
    capacity = table ? ClampCapacity(capacity) : 0;
    uint32_t count = 0;
    for (int i = 0; i < capacity; ++i) {
        // Slot numbers are not stored, so gaps close on loading: events from slots 0, 2 and 5 come
        // back in 0, 1 and 2.
        if ((*table)[i]) ++count;
    }
    WriteDataFileHeader(w, magic, kEventsSectionVersion, count, kEventsKey);
    ByteWriter record;
    for (int i = 0; i < capacity; ++i) {
        if (!(*table)[i]) continue;
        WriteEvent(record, *(*table)[i]);
        FlushSectionRecord(w, record, kEventsKey);
    }
    TraceLog(LOG_INFO, "CONTENT_IO: Saved %d events (%s)", static_cast<int>(count), OrEmpty(magic));
}

bool SaveEventsSection(const char* path, const EventTable* table, int capacity, const char* magic) {
    if (magic == nullptr) return false;
    return SaveSectionFile(path, [=](ByteWriter& w) { SaveEventsSectionBytes(w, table, capacity, magic); });
}

bool LoadEventsSectionBytes(const uint8_t* data, size_t size, EventTable* table, int capacity, const char* magic) {
    if (table == nullptr || magic == nullptr || std::strlen(magic) != 3) return false;
    ByteReader r = MakeByteReader(data, size);
    SectionHeader header;
    if (!ReadSectionHeader(r, magic, kEventsKey, &header)) return false;
    capacity = ClampCapacity(capacity);
    // A smaller capacity empties only the slots below it and keeps the events beyond.
    if (capacity == kEventSlots) {
        ClearEventTable(table);  // also lets go of the running event
    } else {
        for (int i = 0; i < capacity; ++i) {
            FreeEvent((*table)[i]);
            (*table)[i] = nullptr;
        }
    }
    int placed = 0;
    ReadSectionRecords(r, header, kEventsKey, [&](ByteReader& fields) {
        EventRecord* event = ReadEvent(fields);
        if (event == nullptr) return false;
        // The counter doubles as the next slot index, which works because the slots below the
        // capacity have just been emptied.
        if (placed < capacity) {
            (*table)[placed++] = event;
        } else {
            // ReadEvent passed ownership to this callback, so an event that gets no slot must be
            // freed here.
            FreeEvent(event);  // no room: read, counted and dropped
        }
        return true;
    });
    TraceLog(LOG_INFO, "CONTENT_IO: Loaded %d events (%s)", placed, magic);
    return true;
}

bool LoadEventsSection(const char* path, EventTable* table, int capacity, const char* magic) {
    return LoadSectionFile(path, [&](const uint8_t* data, size_t size) {
        return LoadEventsSectionBytes(data, size, table, capacity, magic);
    });
}

// The three event tables share one record format and differ in the magic, which keeps a file of
// one table from being loaded into another.
bool SaveSearchEventsSection(const char* path) { return SaveEventsSection(path, &gSearchEvents, kEventSlots, "EVS"); }
bool LoadSearchEventsSection(const char* path) { return LoadEventsSection(path, &gSearchEvents, kEventSlots, "EVS"); }
// The Auto pair works on gAreaEvents.
bool SaveAutoEventsSection(const char* path) { return SaveEventsSection(path, &gAreaEvents, kEventSlots, "EVA"); }
bool LoadAutoEventsSection(const char* path) { return LoadEventsSection(path, &gAreaEvents, kEventSlots, "EVA"); }
bool SaveScoutEventsSection(const char* path) { return SaveEventsSection(path, &gScoutEvents, kEventSlots, "EVO"); }
bool LoadScoutEventsSection(const char* path) { return LoadEventsSection(path, &gScoutEvents, kEventSlots, "EVO"); }

// Writes encounters, chests and lang overrides; teleports and events are not exported. The steps
// do not depend on each other, so a failed save does not stop the next one.
void ExportContentFiles() {
    char path[kPathSize];
    if (ContentPath(path, sizeof path, "")) {
        // With an error_code, a failed directory creation does not throw a filesystem error. The
        // code is not examined, so a missing folder shows up only when the saves below fail.
        std::error_code error;
        std::filesystem::create_directories(path, error);
    }
    if (ContentPath(path, sizeof path, "encounters.zke") && SaveEncountersSection(path)) {
        TraceLog(LOG_INFO, "CONTENT_IO: Exported encounters to %s", path);
    } else {
        TraceLog(LOG_WARNING, "CONTENT_IO: FAILED to export encounters");
    }
    if (ContentPath(path, sizeof path, "chests.zkc") && SaveChestsSection(path)) {
        TraceLog(LOG_INFO, "CONTENT_IO: Exported chests to %s", path);
    } else {
        TraceLog(LOG_WARNING, "CONTENT_IO: FAILED to export chests");
    }
    if (ContentPath(path, sizeof path, "lang.zkl") && SaveLangSection(path)) {
        TraceLog(LOG_INFO, "CONTENT_IO: Exported lang overrides to %s", path);
    }
    TraceLog(LOG_INFO, "CONTENT_IO: Export complete. Items (.zki) and Actors (.zka) use existing save functions.");
}
