// The saved game's world-table sections: flags and states keyed by record id, the items lying in the
// world and the cloud offsets.
#include "frontend/save_table_sections.h"

#include <cstdint>

#include "view/environment_sets.h"
#include "world/doors_chests.h"
#include "world/encounters.h"
#include "world/events.h"
#include "world/floor_items.h"
#include "world/levers_fountains.h"
#include "world/locks_traps.h"
#include "world/portcullises.h"
#include "world/record_lookup.h"
#include "world/secret_buttons.h"
#include "world/teleports_objects.h"

namespace {

// Brings a stored flag to 0 or 1, whatever nonzero byte the file holds.
uint8_t AsFlag(uint8_t v) { return v != 0 ? 1 : 0; }

// Writes the count of records in use (id of 1 or more), then each one through writeEntry.
template <typename Table, typename WriteEntry>
void WriteRecordList(ByteWriter& w, const Table& table, WriteEntry writeEntry) {
    // The count stands before the entries, so the table is walked twice. Both loops must use the
    // same test, or the count would not match the entries that follow.
    uint32_t count = 0;
    for (const auto& record : table) {
        if (record.id >= 1) ++count;
    }
    WriteU32(w, count);
    for (const auto& record : table) {
        if (record.id >= 1) writeEntry(record);
    }
}

// Reads entries while they fit whole: readEntry reads one into its own fields and returns its id; the
// first live record with that id then takes them through apply.
template <typename Table, typename Entry, typename ReadEntry, typename Apply>
void ReadRecordList(ByteReader& r, Table& table, ReadEntry readEntry, Apply apply) {
    // Records the file does not list keep their present state; nothing is reset here.
    uint32_t count = 0;
    if (!ReadU32(r, &count)) return;
    for (uint32_t i = 0; i < count; ++i) {
        // The entry is filled apart from the table, so a record is changed only after its whole
        // entry has been read.
        Entry entry{};
        const int32_t id = readEntry(r, &entry);
        // Drops an entry that was cut short and keeps the ones already applied. It also ends the
        // loop early when the count is larger than the data.
        if (r.failed) return;
        // An id that no longer exists is read and dropped, which leaves the reader at the start of
        // the next entry.
        if (auto* record = FindRecordById(table, id)) apply(record, entry);
    }
}

// The common form of one id and one flag byte, stored as 0 or 1.
template <typename Table, typename Field>
void WriteFlagList(ByteWriter& w, const Table& table, Field field) {
    // The field is a pointer to member, so one function serves tables whose flags have different
    // names. An entry takes 5 bytes.
    WriteRecordList(w, table, [&](const auto& record) {
        WriteI32(w, record.id);
        WriteU8(w, record.*field);
    });
}

// Filled field by field and not as a block, because the struct is padded in memory while the
// file's entry is not.
struct IdFlag {
    int32_t id;
    uint8_t flag;
};

int32_t ReadIdFlag(ByteReader& r, IdFlag* entry) {
    ReadI32(r, &entry->id);
    ReadU8(r, &entry->flag);
    return entry->id;
}

template <typename Table, typename Field>
void ReadFlagList(ByteReader& r, Table& table, Field field) {
    // Table and Entry are named explicitly because Entry appears in no parameter and cannot be
    // deduced.
    ReadRecordList<Table, IdFlag>(r, table, ReadIdFlag,
                                  [&](auto* record, const IdFlag& entry) { record->*field = AsFlag(entry.flag); });
}

// The section holds three lists one after the other with nothing to tell them apart. Writer and
// reader both follow this array, so a changed order would apply one table's states to another.
const EventTable* const kEventTablesInFileOrder[] = {&gSearchEvents, &gAreaEvents, &gScoutEvents};

// Every occupied slot, whatever its id: event id, map id, done flag.
void WriteEventStates(ByteWriter& w, const EventTable& table) {
    // These tables hold pointers, and a slot may be null; that is why they do not go through
    // WriteRecordList, which looks at the id of every record.
    uint32_t count = 0;
    for (const EventRecord* event : table) {
        if (event) ++count;
    }
    WriteU32(w, count);
    for (const EventRecord* event : table) {
        if (!event) continue;
        WriteI32(w, event->id);
        WriteI32(w, event->map);
        WriteU8(w, event->done);
    }
}

// Matches on (id, map) over the occupied slots; ids below 1 are matched too.
void ReadEventStates(ByteReader& r, const EventTable& table) {
    uint32_t count = 0;
    if (!ReadU32(r, &count)) return;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t id = 0, map = 0;
        uint8_t done = 0;
        ReadI32(r, &id);
        ReadI32(r, &map);
        ReadU8(r, &done);
        // Stops before an incomplete entry is matched, since its id or map could still be the 0
        // set above.
        if (r.failed) return;
        for (EventRecord* event : table) {
            // The id alone does not decide: the map must agree too. The first match takes the flag
            // and ends the search, and an entry without a match changes nothing.
            if (event && event->id == id && event->map == map) {
                event->done = AsFlag(done);
                break;
            }
        }
    }
}

}  // namespace

void WriteEventsSeenSection(ByteWriter& w) {
    for (const EventTable* table : kEventTablesInFileOrder) WriteEventStates(w, *table);
}

void ReadEventsSeenSection(ByteReader& r, const SaveSectionContext&) {
    for (const EventTable* table : kEventTablesInFileOrder) ReadEventStates(r, *table);
}

// The battle events, locks, secret buttons and objects sections share the flag list's format and
// differ only in table and field. Each reader must name the same field as its writer.
void WriteBattleEventsSection(ByteWriter& w) { WriteFlagList(w, gEncounters, &EncounterRecord::done); }
void ReadBattleEventsSection(ByteReader& r, const SaveSectionContext&) {
    ReadFlagList(r, gEncounters, &EncounterRecord::done);
}

void WriteLocksSection(ByteWriter& w) { WriteFlagList(w, gLocks, &LockRecord::unlocked); }
void ReadLocksSection(ByteReader& r, const SaveSectionContext&) { ReadFlagList(r, gLocks, &LockRecord::unlocked); }

void WriteSecretButtonsSection(ByteWriter& w) { WriteFlagList(w, gSecretButtons, &SecretButton::pressed); }
void ReadSecretButtonsSection(ByteReader& r, const SaveSectionContext&) {
    ReadFlagList(r, gSecretButtons, &SecretButton::pressed);
}

void WriteObjectsSection(ByteWriter& w) { WriteFlagList(w, gWorldObjects, &WorldObject::removed); }
void ReadObjectsSection(ByteReader& r, const SaveSectionContext&) {
    ReadFlagList(r, gWorldObjects, &WorldObject::removed);
}

// The uses left are a number and not a flag, so an entry is 8 bytes: id and count of uses.
void WriteFountainsSection(ByteWriter& w) {
    WriteRecordList(w, gFountains, [&](const FountainRecord& f) {
        WriteI32(w, f.id);
        WriteI32(w, f.usesLeft);
    });
}

void ReadFountainsSection(ByteReader& r, const SaveSectionContext&) {
    // Holds one entry until it has been read whole; the sections below do the same with entries of
    // their own shape.
    struct Entry {
        int32_t id, usesLeft;
    };
    ReadRecordList<decltype(gFountains), Entry>(
        r, gFountains,
        [](ByteReader& in, Entry* e) {
            ReadI32(in, &e->id);
            ReadI32(in, &e->usesLeft);
            return e->id;
        },
        [](FountainRecord* f, const Entry& e) { f->usesLeft = e.usesLeft; });
}

// An entry takes 9 + 5 * kChestItems bytes. The number of items is not stored, so changing
// kChestItems changes the format.
void WriteChestsSection(ByteWriter& w) {
    WriteRecordList(w, gChests, [&](const ChestRecord& c) {
        WriteI32(w, c.id);
        WriteU8(w, c.opened);
        WriteI32(w, c.gold);
        for (int i = 0; i < kChestItems; ++i) {
            WriteI32(w, c.itemIds[i]);
            WriteU8(w, c.itemCounts[i]);
        }
    });
}

// Reads the items in the same alternation of id and count in which they were written, although the
// entry keeps them in two arrays.
void ReadChestsSection(ByteReader& r, const SaveSectionContext&) {
    struct Entry {
        int32_t id;
        uint8_t opened;
        int32_t gold;
        int32_t itemIds[kChestItems];
        uint8_t itemCounts[kChestItems];
    };
    ReadRecordList<decltype(gChests), Entry>(
        r, gChests,
        [](ByteReader& in, Entry* e) {
            ReadI32(in, &e->id);
            ReadU8(in, &e->opened);
            ReadI32(in, &e->gold);
            for (int i = 0; i < kChestItems; ++i) {
                ReadI32(in, &e->itemIds[i]);
                ReadU8(in, &e->itemCounts[i]);
            }
            return e->id;
        },
        [](ChestRecord* c, const Entry& e) {
            c->opened = AsFlag(e.opened);
            // -1 still means "not rolled yet", so a chest never opened rolls its gold as before.
            c->gold = e.gold;
            // Every item place is overwritten, so items taken from a chest before saving do not
            // come back from the table's starting contents. The ids are copied as numbers, without
            // a lookup of their definitions.
            for (int i = 0; i < kChestItems; ++i) {
                c->itemIds[i] = e.itemIds[i];
                c->itemCounts[i] = e.itemCounts[i];
            }
        });
}

// Eight bytes per entry. The direction is the one signed value and needs the signed write and read
// to keep a negative one.
void WritePortcullisSection(ByteWriter& w) {
    WriteRecordList(w, gPortcullises, [&](const PortcullisRecord& p) {
        WriteI32(w, p.id);
        WriteU8(w, p.lastFrame);
        WriteU8(w, p.frame);
        WriteI8(w, p.direction);
        WriteU8(w, p.tick);
    });
}

void ReadPortcullisSection(ByteReader& r, const SaveSectionContext&) {
    struct Entry {
        int32_t id;
        uint8_t lastFrame, frame;
        int8_t direction;
        uint8_t tick;
    };
    ReadRecordList<decltype(gPortcullises), Entry>(
        r, gPortcullises,
        [](ByteReader& in, Entry* e) {
            ReadI32(in, &e->id);
            ReadU8(in, &e->lastFrame);
            ReadU8(in, &e->frame);
            ReadI8(in, &e->direction);
            ReadU8(in, &e->tick);
            return e->id;
        },
        [](PortcullisRecord* p, const Entry& e) {
            // The four values are taken together, so the frame, direction and tick come from the
            // same moment.
            p->lastFrame = e.lastFrame;
            p->frame = e.frame;
            p->direction = e.direction;
            p->tick = e.tick;
        });
}

// Six bytes per entry: id, state and jammed.
void WriteLeversSection(ByteWriter& w) {
    WriteRecordList(w, gLevers, [&](const LeverRecord& l) {
        WriteI32(w, l.id);
        WriteU8(w, l.state);
        WriteU8(w, l.jammed);
    });
}

void ReadLeversSection(ByteReader& r, const SaveSectionContext&) {
    struct Entry {
        int32_t id;
        uint8_t state, jammed;
    };
    ReadRecordList<decltype(gLevers), Entry>(
        r, gLevers,
        [](ByteReader& in, Entry* e) {
            ReadI32(in, &e->id);
            ReadU8(in, &e->state);
            ReadU8(in, &e->jammed);
            return e->id;
        },
        [](LeverRecord* l, const Entry& e) {
            // The state is kept as the stored byte, as it may have more values than 0 and 1; only
            // jammed is brought to a flag.
            l->state = e.state;
            l->jammed = AsFlag(e.jammed);
        });
}

// Floor items are found by slot and not by a record id. Empty slots are left out, so items move
// together on loading: those in slots 0, 3 and 7 come back in 0, 1 and 2. An entry takes 19 bytes.
void WriteGroundItemsSection(ByteWriter& w) {
    uint32_t count = 0;
    for (const FloorItem& item : gFloorItems) {
        if (item.itemId >= 1) ++count;
    }
    WriteU32(w, count);
    for (const FloorItem& item : gFloorItems) {
        if (item.itemId < 1) continue;
        WriteI32(w, item.itemId);
        WriteU8(w, item.count);
        WriteU8(w, item.identified);
        WriteU8(w, item.charges);
        WriteI32(w, item.map);
        WriteI32(w, item.x);
        WriteI32(w, item.y);
    }
}

void ReadGroundItemsSection(ByteReader& r, const SaveSectionContext&) {
    // The floor is emptied before anything is read, because the list replaces what lies there
    // instead of updating it. A section without even a count therefore leaves no items.
    ClearFloorItems();
    uint32_t count = 0;
    if (!ReadU32(r, &count)) return;
    // Entries beyond the available slots are dropped; nothing follows them in the section, so they
    // need not be skipped.
    if (count > kFloorItemSlots) count = kFloorItemSlots;
    // An entry cut short keeps what it has; the slots after it stay empty.
    for (uint32_t i = 0; i < count && !r.failed; ++i) {
        FloorItem& item = gFloorItems[i];
        ReadI32(r, &item.itemId);
        ReadU8(r, &item.count);
        ReadU8(r, &item.identified);
        // Changed after the read, in the slot itself, as there is no separate entry here.
        item.identified = AsFlag(item.identified);
        ReadU8(r, &item.charges);
        ReadI32(r, &item.map);
        ReadI32(r, &item.x);
        ReadI32(r, &item.y);
    }
}

// Only the number of sets is stored. The rows and offsets within a set are not counted, so their
// array sizes belong to the format.
void WriteMapBasicsSection(ByteWriter& w) {
    WriteU32(w, kEnvironmentSetCount);
    for (const EnvironmentSet& set : gEnvironmentSets) {
        for (const auto& row : set.cloudOffsets) {
            for (float offset : row) WriteF32(w, offset);
        }
    }
}

void ReadMapBasicsSection(ByteReader& r, const SaveSectionContext&) {
    uint32_t count = 0;
    if (!ReadU32(r, &count)) return;
    // Keeps the loop inside the table; with a lower count the remaining sets keep their present
    // offsets.
    if (count > kEnvironmentSetCount) count = kEnvironmentSetCount;
    // Offsets are taken as stored: the views make a far or non-finite one safe before drawing.
    for (uint32_t s = 0; s < count; ++s) {
        for (auto& row : gEnvironmentSets[s].cloudOffsets) {
            for (float& offset : row) ReadF32(r, &offset);
        }
    }
}

// Stores the ids alone, without any state of the teleports.
void WriteTeleportsSection(ByteWriter& w) {
    WriteRecordList(w, gTeleports, [&](const TeleportRecord& t) { WriteI32(w, t.id); });
}

// There is no state to apply, so the list is only passed over and the teleports stay unchanged.
void ReadTeleportsSection(ByteReader& r, const SaveSectionContext&) {
    uint32_t count = 0;
    // The count is widened before the multiplication: with a 64-bit size_t, a count of 1073741824
    // gives 4294967296 bytes, where 32 bits would wrap to 0.
    if (ReadU32(r, &count)) SkipBytes(r, static_cast<size_t>(count) * 4);
}
