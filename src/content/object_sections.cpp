// Content sections of the levers, portcullises, fountains, locks, world objects and doors.
#include "content/object_sections.h"

#include <array>
#include <vector>

#include "content/section_io.h"
#include "raylib.h"
#include "world/doors_chests.h"
#include "world/levers_fountains.h"
#include "world/locks_traps.h"
#include "world/portcullises.h"
#include "world/teleports_objects.h"

namespace {

// One fixed-record section over one world table.
template <typename Record>
struct FixedSection {
    // Identifies the section at the start of its data; LoadFixedSection refuses data whose header
    // does not carry it.
    const char* magic;
    const char* key;
    const char* noun;       // as the log lines name the records
    // Must equal the bytes that write appends and read consumes. It is the only length check a
    // record gets, so a new field has to be added in all three places.
    size_t recordSize;
    // Decides whether a slot is saved. SaveFixedSection asks twice per slot, so the answer must
    // depend on the record alone.
    bool (*written)(const Record&);
    void (*write)(ByteWriter&, const Record&);
    void (*read)(ByteReader&, Record*);  // fills the slot; the record holds recordSize bytes
};

template <typename Record>
bool HasId(const Record& record) {
    // Ids of 0 and below mark an empty slot; the loader uses -1 for that.
    return record.id > 0;
}

template <typename Record, size_t N>
void SaveFixedSection(ByteWriter& w, const FixedSection<Record>& section, const std::array<Record, N>& table) {
    // The header carries the number of records, so the table is counted before anything is
    // written.
    uint32_t count = 0;
    for (const Record& record : table) {
        if (section.written(record)) ++count;
    }
    WriteDataFileHeader(w, section.magic, 1, count, section.key);
    // Collects one record at a time. FlushSectionRecord has to leave it empty, otherwise each
    // record would repeat the ones before it.
    ByteWriter bytes;
    for (const Record& record : table) {
        if (!section.written(record)) continue;
        section.write(bytes, record);
        FlushSectionRecord(w, bytes, section.key);
    }
    TraceLog(LOG_INFO, "CONTENT_IO: Saved %d %s", static_cast<int>(count), section.noun);
}

template <typename Record, size_t N>
bool LoadFixedSection(const uint8_t* data, size_t size, const FixedSection<Record>& section,
                      std::array<Record, N>* table) {
    ByteReader r = MakeByteReader(data, size);
    SectionHeader header;
    // Leaves before the table is touched, so data with a wrong header keeps the current records.
    if (!ReadSectionHeader(r, section.magic, section.key, &header)) return false;
    // Empties every slot, because the file replaces the table instead of merging into it. Only the
    // id changes: slots the file does not fill keep their other old values behind the id of -1.
    for (Record& record : *table) record.id = -1;
    // Records go into slots in file order, not back to the slots they came from. Records saved
    // from slots 0, 3 and 5 come back in slots 0, 1 and 2, so a record must be found by its id and
    // not by its slot.
    size_t placed = 0;
    ReadSectionRecords(r, header, section.key, [&](ByteReader& fields) {
        // A record that is too short takes no slot, and the read function is never run on it. A
        // longer one is accepted and its extra bytes are ignored.
        if (BytesLeft(fields) < section.recordSize) return false;
        if (placed < N) section.read(fields, &(*table)[placed++]);  // a full table drops the rest
        return true;
    });
    TraceLog(LOG_INFO, "CONTENT_IO: Loaded %d %s", static_cast<int>(placed), section.noun);
    // True means that the header was accepted. It does not tell whether all announced records
    // arrived or fitted; the logged number shows how many were placed.
    return true;
}

template <typename Record, size_t N>
bool SaveFixedSectionFile(const char* path, const FixedSection<Record>& section, const std::array<Record, N>& table) {
    // The file form and the bytes form share SaveFixedSection, so both produce the same section
    // content.
    return SaveSectionFile(path, [&](ByteWriter& w) { SaveFixedSection(w, section, table); });
}

template <typename Record, size_t N>
bool LoadFixedSectionFile(const char* path, const FixedSection<Record>& section, std::array<Record, N>* table) {
    return LoadSectionFile(path, [&](const uint8_t* data, size_t size) {
        return LoadFixedSection(data, size, section, table);
    });
}

// ---- levers ----

void WriteLever(ByteWriter& w, const LeverRecord& lever) {
    // The order here is the file layout, and ReadLever must follow it field by field.
    WriteI32(w, lever.id);
    WriteU8(w, lever.setCode);
    WriteU8(w, lever.state);
    WriteU8(w, lever.jammed);
    WriteU8(w, lever.reversible);
    WriteI32(w, lever.extra);
    WriteI32(w, lever.effectType);
    WriteI32Array(w, lever.effectArgs);
    WriteI32Array(w, lever.hotspot);
}

void ReadLever(ByteReader& r, LeverRecord* lever) {
    // Read results are not tested in this and the other read functions, since LoadFixedSection has
    // already made sure that recordSize bytes are there.
    ReadI32(r, &lever->id);
    ReadU8(r, &lever->setCode);
    ReadU8(r, &lever->state);
    lever->jammed = ReadFlagByte(r);
    lever->reversible = ReadFlagByte(r);
    ReadI32(r, &lever->extra);
    ReadI32(r, &lever->effectType);
    ReadI32Array(r, &lever->effectArgs);
    ReadI32Array(r, &lever->hotspot);
}

// 48 bytes: id 4, four single bytes, extra 4, effectType 4, and 32 for effectArgs and hotspot
// together.
const FixedSection<LeverRecord> kLevers = {"ZLV", kLeversKey, "levers", 48, HasId<LeverRecord>, WriteLever,
                                           ReadLever};

// ---- portcullises ----

void WritePortcullis(ByteWriter& w, const PortcullisRecord& portcullis) {
    WriteI32(w, portcullis.id);
    WriteU8(w, portcullis.setCode);
    WriteU8(w, portcullis.lastFrame);
    WriteU8(w, portcullis.frame);
    WriteU8(w, portcullis.effectFrame);
    WriteI32(w, portcullis.effectType);
    WriteI32Array(w, portcullis.effectArgs);
}

void ReadPortcullis(ByteReader& r, PortcullisRecord* portcullis) {
    // Set explicitly because the slot may still hold the motion of the portcullis that was there
    // before the load.
    portcullis->direction = 0;  // the motion is not stored: it stands still
    portcullis->tick = 0;
    ReadI32(r, &portcullis->id);
    ReadU8(r, &portcullis->setCode);
    ReadU8(r, &portcullis->lastFrame);
    ReadU8(r, &portcullis->frame);
    ReadU8(r, &portcullis->effectFrame);
    ReadI32(r, &portcullis->effectType);
    ReadI32Array(r, &portcullis->effectArgs);
}

// 28 bytes: id 4, four single bytes, effectType 4 and effectArgs 16.
const FixedSection<PortcullisRecord> kPortcullises = {"ZPC",           kPortcullisesKey, "portcullis doors", 28,
                                                      HasId<PortcullisRecord>, WritePortcullis, ReadPortcullis};

// ---- fountains ----

void WriteFountain(ByteWriter& w, const FountainRecord& fountain) {
    // All fields go out as 32-bit values, so a single loop over a list is enough. The list order
    // is the file layout and must be the same as in ReadFountain.
    for (int32_t v : {fountain.id, fountain.setCode, fountain.usesLeft, fountain.effectKind, fountain.amount,
                      fountain.amountMode, fountain.extra}) {
        WriteI32(w, v);
    }
}

void ReadFountain(ByteReader& r, FountainRecord* fountain) {
    // Holds pointers to the fields, so that the loop fills the record itself and not copies of its
    // values.
    for (int32_t* v : {&fountain->id, &fountain->setCode, &fountain->usesLeft, &fountain->effectKind,
                       &fountain->amount, &fountain->amountMode, &fountain->extra}) {
        ReadI32(r, v);
    }
}

// Seven 32-bit fields: 7 * 4 = 28 bytes.
const FixedSection<FountainRecord> kFountains = {"ZFT",        kFountainsKey, "fountains", 28, HasId<FountainRecord>,
                                                 WriteFountain, ReadFountain};

// ---- locks ----

void WriteLock(ByteWriter& w, const LockRecord& lock) {
    WriteI32(w, lock.id);
    WriteU8(w, lock.difficulty);
    WriteU8(w, lock.pins);
    WriteI32(w, lock.keyItem);
    WriteI32(w, lock.trap);
    // Whether the lock is open is stored too, so a loaded lock takes that state from the file.
    WriteU8(w, lock.unlocked);
}

void ReadLock(ByteReader& r, LockRecord* lock) {
    ReadI32(r, &lock->id);
    ReadU8(r, &lock->difficulty);
    ReadU8(r, &lock->pins);
    ReadI32(r, &lock->keyItem);
    ReadI32(r, &lock->trap);
    lock->unlocked = ReadFlagByte(r);
}

// 15 bytes: id, keyItem and trap at 4 each, plus difficulty, pins and unlocked at 1 each.
const FixedSection<LockRecord> kLocks = {"ZLK", kLocksKey, "locks", 15, HasId<LockRecord>, WriteLock, ReadLock};

// ---- world objects ----

bool IsObjectWritten(const WorldObject& object) {
    // Differs from HasId in leaving out removed objects. They are missing from the saved section,
    // and after loading it their slots go to the objects that follow.
    return object.id > 0 && !object.removed;
}

void WriteObject(ByteWriter& w, const WorldObject& object) {
    WriteI32(w, object.id);
    WriteI32(w, object.map);
    WriteI32(w, object.x);
    WriteI32(w, object.y);
    WriteU8(w, object.facing);
    WriteU8(w, object.passable);
    WriteI32(w, object.kind);
    WriteU8(w, object.hasDestination);
    WriteI32Array(w, object.clickArea);
    WriteI32(w, object.destMap);
    WriteI32(w, object.destX);
    WriteI32(w, object.destY);
    WriteU8(w, object.reserved);
    // Keeps the place of the removed flag that ReadObject expects; without this byte the record
    // would be 52 bytes long and fail the size check.
    WriteU8(w, 0);  // only objects still there are written
}

void ReadObject(ByteReader& r, WorldObject* object) {
    ReadI32(r, &object->id);
    ReadI32(r, &object->map);
    ReadI32(r, &object->x);
    ReadI32(r, &object->y);
    ReadU8(r, &object->facing);
    object->passable = ReadFlagByte(r);
    ReadI32(r, &object->kind);
    object->hasDestination = ReadFlagByte(r);
    ReadI32Array(r, &object->clickArea);
    ReadI32(r, &object->destMap);
    ReadI32(r, &object->destX);
    ReadI32(r, &object->destY);
    ReadU8(r, &object->reserved);
    // Taken from the record like the other fields. Sections written here hold 0, which also clears
    // a flag left in the slot by an earlier object.
    object->removed = ReadFlagByte(r);
}

// 53 bytes: id, map, x and y 16, facing and passable 2, kind 4, hasDestination 1, clickArea 16,
// the destination 12, reserved and removed 2.
const FixedSection<WorldObject> kObjects = {"ZOB", kObjectsKey, "objects", 53, IsObjectWritten, WriteObject,
                                            ReadObject};

// ---- doors ----

void WriteDoor(ByteWriter& w, const DoorRecord& door) {
    WriteI32(w, door.id);
    WriteI32(w, door.kind);
    WriteI32(w, door.lock);
    WriteI32(w, door.openSound);
}

// The opening state and frame are not stored and stay as they were.
void ReadDoor(ByteReader& r, DoorRecord* door) {
    ReadI32(r, &door->id);
    ReadI32(r, &door->kind);
    ReadI32(r, &door->lock);
    ReadI32(r, &door->openSound);
}

// Four 32-bit fields make 16 bytes.
const FixedSection<DoorRecord> kDoors = {"ZDR", kDoorsKey, "doors", 16, HasId<DoorRecord>, WriteDoor, ReadDoor};

}  // namespace

// Each kind of record gets the same four entry points, which only pair its section description
// with its global table. The table size comes from the array type, so enlarging a table needs no
// change here.
bool SaveLeversSection(const char* path) { return SaveFixedSectionFile(path, kLevers, gLevers); }
void SaveLeversSectionBytes(ByteWriter& w) { SaveFixedSection(w, kLevers, gLevers); }
bool LoadLeversSection(const char* path) { return LoadFixedSectionFile(path, kLevers, &gLevers); }
// Loading changes the global table in place, so the previous levers are gone once the header has
// been accepted.
bool LoadLeversSectionBytes(const uint8_t* data, size_t size) {
    return LoadFixedSection(data, size, kLevers, &gLevers);
}

bool SavePortcullisSection(const char* path) { return SaveFixedSectionFile(path, kPortcullises, gPortcullises); }
void SavePortcullisSectionBytes(ByteWriter& w) { SaveFixedSection(w, kPortcullises, gPortcullises); }
bool LoadPortcullisSection(const char* path) { return LoadFixedSectionFile(path, kPortcullises, &gPortcullises); }
bool LoadPortcullisSectionBytes(const uint8_t* data, size_t size) {
    return LoadFixedSection(data, size, kPortcullises, &gPortcullises);
}

bool SaveFountainsSection(const char* path) { return SaveFixedSectionFile(path, kFountains, gFountains); }
void SaveFountainsSectionBytes(ByteWriter& w) { SaveFixedSection(w, kFountains, gFountains); }
bool LoadFountainsSection(const char* path) { return LoadFixedSectionFile(path, kFountains, &gFountains); }
bool LoadFountainsSectionBytes(const uint8_t* data, size_t size) {
    return LoadFixedSection(data, size, kFountains, &gFountains);
}

bool SaveLocksSection(const char* path) { return SaveFixedSectionFile(path, kLocks, gLocks); }
void SaveLocksSectionBytes(ByteWriter& w) { SaveFixedSection(w, kLocks, gLocks); }
bool LoadLocksSection(const char* path) { return LoadFixedSectionFile(path, kLocks, &gLocks); }
bool LoadLocksSectionBytes(const uint8_t* data, size_t size) { return LoadFixedSection(data, size, kLocks, &gLocks); }

// Saving does not alter the table: removed objects stay in gWorldObjects and are only left out of
// the output.
bool SaveObjectsSection(const char* path) { return SaveFixedSectionFile(path, kObjects, gWorldObjects); }
void SaveObjectsSectionBytes(ByteWriter& w) { SaveFixedSection(w, kObjects, gWorldObjects); }
bool LoadObjectsSection(const char* path) { return LoadFixedSectionFile(path, kObjects, &gWorldObjects); }
bool LoadObjectsSectionBytes(const uint8_t* data, size_t size) {
    return LoadFixedSection(data, size, kObjects, &gWorldObjects);
}

bool SaveDoorsSection(const char* path) { return SaveFixedSectionFile(path, kDoors, gDoors); }
void SaveDoorsSectionBytes(ByteWriter& w) { SaveFixedSection(w, kDoors, gDoors); }
bool LoadDoorsSection(const char* path) { return LoadFixedSectionFile(path, kDoors, &gDoors); }
bool LoadDoorsSectionBytes(const uint8_t* data, size_t size) { return LoadFixedSection(data, size, kDoors, &gDoors); }
