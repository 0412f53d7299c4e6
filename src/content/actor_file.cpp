// Actor-definition files: writer, reader with merge by id, and the set-up of the actor table.
#include "content/actor_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

#include "content/actor_defs.h"
#include "content/cipher.h"
#include "core/paths.h"

namespace {

// A verb keeps all 48 bytes when it fills them; the spare byte after it terminates it in memory.
void WriteVerb(ByteWriter& w, const char* verb) {
    // A five-letter verb is followed by 43 zeros, so the field is 48 bytes wide whatever the text
    // and the action block keeps its fixed size.
    const size_t n = strnlen(verb, kActorVerbSize);
    WriteBytes(w, verb, n);
    for (size_t i = n; i < kActorVerbSize; ++i) WriteU8(w, 0);
}

// This count must agree with the blocks WriteActorRecord emits, which also skip null slots.
// Actions in slots 0 and 2 are stored as two blocks and come back in slots 0 and 1.
int CountPresentActions(const ActorDef& def) {
    int n = 0;
    for (const ActorAction* action : def.actions) n += action ? 1 : 0;
    return n;
}

// The order and width of these fields are the file format, and ParseActorRecord reads them in the
// same sequence. They do not follow the struct's order: kind, for one, comes before the keys. A
// change here needs the same change in the reader and in kActorRecordBaseSize.
void WriteActorRecord(ByteWriter& w, const ActorDef& def) {
    WriteI32(w, def.id);
    WriteU8(w, def.recordFlag);
    WriteU8(w, def.kind);
    WriteFixedText(w, def.nameKey, kActorKeySize);
    WriteFixedText(w, def.pluralKey, kActorKeySize);
    WriteFixedText(w, def.unidentifiedNameKey, kActorKeySize);
    WriteFixedText(w, def.unidentifiedPluralKey, kActorKeySize);
    WriteU8(w, def.unique);
    WriteI32(w, def.hpMin);
    WriteI32(w, def.hpMax);
    uint8_t stats[kActorStatCount];
    GetActorStats(def, stats);
    WriteBytes(w, stats, sizeof stats);
    WriteI32(w, def.experience);
    WriteI32(w, def.gold);
    WriteU8(w, def.spareFlag);
    WriteBytes(w, def.resistances, sizeof def.resistances);
    WriteBytes(w, def.specialResistances, sizeof def.specialResistances);
    WriteBytes(w, def.reserved, sizeof def.reserved);
    WriteI16(w, def.idleAnimId);
    WriteI16(w, def.hitAnimId);
    WriteI16(w, def.deathAnimId);
    WriteI32(w, def.iconFrame);
    WriteI32(w, def.battleCrySoundId);
    WriteI32(w, def.hitSoundId);
    WriteI32(w, def.attackSoundId);
    WriteI32(w, def.spareSoundId);
    WriteU8(w, def.identifyLevel);
    for (int32_t itemId : def.dropItemIds) WriteI32(w, itemId);
    WriteBytes(w, def.dropCounts, sizeof def.dropCounts);
    for (float chance : def.dropChances) WriteF32(w, chance);
    // The count closes the fixed part, at offset 293, where the reader looks for it before parsing
    // anything else.
    WriteU8(w, static_cast<uint8_t>(CountPresentActions(def)));
    for (const ActorAction* action : def.actions) {
        if (!action) continue;
        // One block is 48 + 1 + 2 + 4 + 40 + 4 + 4 = 103 bytes, which must stay equal to
        // kActorActionBlockSize.
        WriteVerb(w, action->verb);
        WriteU8(w, action->spareByte);
        WriteI16(w, action->animId);
        WriteI32(w, action->effectId);
        WriteBytes(w, action->params, sizeof action->params);
        WriteI32(w, action->castSoundId);
        WriteI32(w, action->impactSoundId);
    }
}

void ReadActorAction(ByteReader& r, ActorAction* action) {
    ReadBytes(r, action->verb, kActorVerbSize);
    action->verb[kActorVerbSize] = '\0';
    // The stored spare byte is stepped over to keep the following fields in position; in memory it
    // becomes 0 whatever the file holds.
    SkipBytes(r, 1);
    action->spareByte = 0;
    ReadI16(r, &action->animId);
    ReadI32(r, &action->effectId);
    ReadBytes(r, action->params, sizeof action->params);
    ReadI32(r, &action->castSoundId);
    ReadI32(r, &action->impactSoundId);
    InitGfxAnimPlayer(&action->player);  // set up from animId by ResetActorDefAnimations
    action->hasAnim = 0;
}

// A new heap record from a deciphered record, or null when the record is shorter than its action
// blocks or memory runs out.
ActorDef* ParseActorRecord(const uint8_t* bytes, uint32_t length) {
    // This test has to come first, since the next line reads the last byte of the fixed part.
    if (length < kActorRecordBaseSize) return nullptr;
    // A count above 3 is cut to 3, so the slot array cannot be overrun, and bytes after the third
    // block are ignored.
    const int actionCount = std::min<int>(bytes[kActorRecordBaseSize - 1], kActorActionSlots);
    // Two actions need 294 + 2 * 103 = 500 bytes. Once this holds, the reads below stay within the
    // record, which is why their results are not tested.
    if (length < kActorRecordBaseSize + kActorActionBlockSize * static_cast<uint32_t>(actionCount)) return nullptr;

    // Value initialisation leaves all action slots null, so the record can be released at any
    // point of the parsing.
    ActorDef* def = new (std::nothrow) ActorDef{};
    if (!def) return nullptr;
    // Set before anything can fail, because FreeActorDef ignores a record without this mark and
    // the error path below would leak it.
    def->loadedFromFile = 1;
    ByteReader r = MakeByteReader(bytes, length);
    ReadI32(r, &def->id);
    ReadU8(r, &def->recordFlag);
    ReadU8(r, &def->kind);
    ReadFixedText(r, def->nameKey, kActorKeySize, kActorKeySize);
    ReadFixedText(r, def->pluralKey, kActorKeySize, kActorKeySize);
    ReadFixedText(r, def->unidentifiedNameKey, kActorKeySize, kActorKeySize);
    ReadFixedText(r, def->unidentifiedPluralKey, kActorKeySize, kActorKeySize);
    uint8_t flag = 0;
    ReadU8(r, &flag);
    // Any non-zero byte becomes 1, here and for spareFlag, so a loaded record may be saved with a
    // different byte than it was read from.
    def->unique = flag != 0 ? 1 : 0;
    ReadI32(r, &def->hpMin);
    ReadI32(r, &def->hpMax);
    uint8_t stats[kActorStatCount] = {};
    ReadBytes(r, stats, sizeof stats);
    SetActorStats(def, stats);
    ReadI32(r, &def->experience);
    ReadI32(r, &def->gold);
    flag = 0;
    ReadU8(r, &flag);
    def->spareFlag = flag != 0 ? 1 : 0;
    ReadBytes(r, def->resistances, sizeof def->resistances);
    ReadBytes(r, def->specialResistances, sizeof def->specialResistances);
    ReadBytes(r, def->reserved, sizeof def->reserved);
    ReadI16(r, &def->idleAnimId);
    ReadI16(r, &def->hitAnimId);
    ReadI16(r, &def->deathAnimId);
    ReadI32(r, &def->iconFrame);
    ReadI32(r, &def->battleCrySoundId);
    ReadI32(r, &def->hitSoundId);
    ReadI32(r, &def->attackSoundId);
    ReadI32(r, &def->spareSoundId);
    ReadU8(r, &def->identifyLevel);
    for (int32_t& itemId : def->dropItemIds) ReadI32(r, &itemId);
    ReadBytes(r, def->dropCounts, sizeof def->dropCounts);
    for (float& chance : def->dropChances) ReadF32(r, &chance);
    SkipBytes(r, 1);  // the action count, taken above

    for (int a = 0; a < actionCount; ++a) {
        ActorAction* action = new (std::nothrow) ActorAction{};
        if (!action) {
            // Also deletes the actions already attached in earlier rounds; the slots not reached
            // are still null.
            FreeActorDef(def);
            return nullptr;
        }
        ReadActorAction(r, action);
        def->actions[a] = action;
    }
    return def;
}

// The slot holding the same id wins, then the first empty slot; a full table drops the record.
void PlaceActorDef(ActorDef** table, int capacity, ActorDef* def) {
    // The whole table is searched for the id before an empty slot is used, otherwise a gap ahead
    // of the match would leave two records with one id. Of two records with the same id in a file,
    // the later one therefore remains, in the earlier one's slot. A static record replaced this
    // way is only unlinked.
    for (int i = 0; i < capacity; ++i) {
        if (table[i] && table[i]->id == def->id) {
            FreeActorDef(table[i]);
            table[i] = def;
            return;
        }
    }
    for (int i = 0; i < capacity; ++i) {
        if (!table[i]) {
            table[i] = def;
            return;
        }
    }
    // The function takes ownership of def in every case, so a record without a slot is released
    // here.
    FreeActorDef(def);
}

}  // namespace

void EncipherActorFileBuffer(uint8_t* buffer, uint32_t length) {
    EncipherContentBuffer(buffer, length, kActorFileKey);
}

void DecipherActorFileBuffer(uint8_t* buffer, uint32_t length) {
    DecipherContentBuffer(buffer, length, kActorFileKey);
}

void WriteActorDefFileBytes(ByteWriter& w, ActorDef* const* table, int count) {
    // The count stands in the header ahead of the records, so the slots are counted in a pass of
    // their own with the same null test as the writing loop. A null table yields a valid file with
    // no records.
    uint32_t present = 0;
    for (int i = 0; table && i < count; ++i) present += table[i] ? 1 : 0;
    WriteDataFileHeader(w, "ZKA", kActorFileVersion, present, kActorFileKey);
    ByteWriter record;
    for (int i = 0; table && i < count; ++i) {
        if (!table[i]) continue;
        // The scratch writer is reused, so it must be emptied each time or the frame would also
        // carry the previous records.
        record.bytes.clear();
        WriteActorRecord(record, *table[i]);
        WriteRecordFrame(w, record.bytes.data(), static_cast<uint32_t>(record.bytes.size()), kActorFileKey);
    }
}

bool SaveActorDefFile(const char* path, ActorDef* const* table, int count) {
    if (!path) return false;
    ByteWriter w;
    WriteActorDefFileBytes(w, table, count);
    return WriteFileAtomic(path, w.bytes.data(), w.bytes.size());
}

// True means that the header was accepted, not that every record was read. If the count says 10
// and the fourth record is cut short, the first three stay in the table and the result is still
// true.
bool ReadActorDefBytes(const uint8_t* data, size_t size, ActorDef** table, int capacity, bool freeOld) {
    ByteReader r = MakeByteReader(data, size);
    char magic[3];
    uint8_t version = 0;
    uint32_t count = 0;
    if (!ReadBytes(r, magic, 3) || std::memcmp(magic, "ZKA", 3) != 0) return false;
    if (!ReadU8(r, &version) || version != kActorFileVersion) return false;
    // A file cut inside its count has no whole header: the table stays as it was.
    if (!ReadMaskedCount(r, kActorFileKey, &count)) return false;
    // With no slots to fill, the records are still parsed, and PlaceActorDef releases each one.
    if (!table) capacity = 0;

    // Emptying waits until the header has passed, so a rejected file costs no existing record.
    // Every slot is nulled, including those of static records, which FreeActorDef leaves alone.
    if (freeOld) {
        for (int i = 0; i < capacity; ++i) {
            FreeActorDef(table[i]);
            table[i] = nullptr;
        }
    }

    std::vector<uint8_t> record;
    for (uint32_t handled = 0; handled < count; ++handled) {
        // A length past the bytes left, or a record shorter than its action blocks, ends the reading.
        if (!ReadRecordFrame(r, kActorFileKey, static_cast<uint32_t>(kActorFileMaxSize), &record)) break;
        ActorDef* def = ParseActorRecord(record.data(), static_cast<uint32_t>(record.size()));
        if (!def) break;
        PlaceActorDef(table, capacity, def);
    }
    return true;
}

bool LoadActorDefFile(const char* path, ActorDef** table, int capacity, bool freeOld) {
    std::vector<uint8_t> bytes;
    // An unreadable file returns before the table is touched, even with freeOld set.
    if (!path || !ReadFileBytes(path, kActorFileMaxSize, &bytes)) return false;
    return ReadActorDefBytes(bytes.data(), bytes.size(), table, capacity, freeOld);
}

void SetUpActorDefs() {
    // These slots are overwritten without a release, so heap records in them must be freed
    // beforehand, as ClearActorDefTable does.
    for (int i = 0; i < kBuiltInActorCount; ++i) gActorTable[i] = GetBuiltInActorDef(i);
    char path[kPathSize];
    if (!FormatPath(path, sizeof path, "%s/data/001.zka", gDefinitionsBase)) return;
    // Written only when missing: an existing file that cannot be read is left alone.
    std::error_code ec;
    // The built-ins must already be installed, as they are what gets written. exists also answers
    // false when the check itself fails, and ec tells that apart from a missing file.
    if (!std::filesystem::exists(path, ec) && !ec) SaveActorDefFile(path, gActorTable, kActorTableSize);
    // The result can be ignored: if the file is rejected, the built-ins are still in their slots.
    // If its header is accepted, the table holds only what the file supplied.
    LoadActorDefFile(path, gActorTable, kActorTableSize, true);
    for (ActorDef* def : gActorTable) {
        // Loaded actions arrive with a blank player and hasAnim 0, so this has to follow the load.
        // Built-in records are left out because BuildBuiltInActorDefs resets theirs.
        if (def && def->loadedFromFile) ResetActorDefAnimations(def);
    }
}
