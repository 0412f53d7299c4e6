// The item-definition file "data/001.zki": reader, writer and the start-up step that fills the item table.
#include "content/item_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "content/cipher.h"
#include "content/item_defs.h"
#include "core/paths.h"

namespace {

// id, name, category, price, stackable, d, icon, a, use effect.
constexpr uint32_t kItemRecordFixedSize = 56;
// Three fields of 4 bytes each; with the 44 bytes up to and including the description length they
// make up the 56 of the fixed size.
constexpr uint32_t kItemRecordTailSize = 12;  // icon frame, data size, use effect after the description

// Builds a definition from one deciphered record; null when the record does not cover its fields.
ItemDef* ParseItemRecord(const std::vector<uint8_t>& record) {
    if (record.size() < kItemRecordFixedSize) return nullptr;
    ByteReader r = MakeByteReader(record.data(), record.size());
    int32_t id = 0;
    char name[kItemNameSize] = {};
    uint8_t category = 0;
    int32_t price = 0;
    uint8_t stackable = 0;
    uint32_t descriptionLength = 0;
    ReadI32(r, &id);
    ReadBytes(r, name, sizeof name);
    // The stored name may fill all 30 bytes, so the last one is forced to zero before the name is
    // used as a C string.
    name[kItemNameSize - 1] = '\0';
    ReadU8(r, &category);
    ReadI32(r, &price);
    ReadU8(r, &stackable);
    ReadU32(r, &descriptionLength);
    // The length is compared with the bytes left before it is subtracted, since the unsigned
    // difference would wrap for an oversized length. In a weapon record of 132 bytes with a
    // 10-byte description, 88 bytes are left here and 78 follow the text; the icon frame and data
    // size take 8, and the 66 data bytes leave the 4 of the use effect.
    if (descriptionLength > BytesLeft(r) || BytesLeft(r) - descriptionLength < kItemRecordTailSize) return nullptr;
    const char* description = reinterpret_cast<const char*>(record.data() + r.pos);
    SkipBytes(r, descriptionLength);
    int32_t iconFrame = 0;
    uint32_t dataLength = 0;
    ReadI32(r, &iconFrame);
    ReadU32(r, &dataLength);
    if (dataLength > BytesLeft(r) || BytesLeft(r) - dataLength < 4) return nullptr;
    const uint8_t* data = record.data() + r.pos;
    SkipBytes(r, dataLength);
    int32_t useEffect = 0;
    ReadI32(r, &useEffect);
    if (r.failed) return nullptr;

    // The description is stored by length without a terminator, so this copy supplies one. A zero
    // byte inside the text ends the description there.
    const std::string text(description, descriptionLength);
    ItemBasics basics;
    basics.id = id;
    basics.name = name;
    basics.description = text.c_str();
    basics.price = price;
    basics.stackable = stackable != 0;
    basics.iconFrame = iconFrame;
    ItemDef* def = NewItemDef(basics, category, data, dataLength);
    // NewItemDef reduces stackable to 0 or 1 and leaves useEffect 0, so both are set again from
    // the record; the stackable byte then survives a later write unchanged.
    def->stackable = stackable;
    def->useEffect = useEffect;
    return def;
}

}  // namespace

bool LoadItemDefs() {
    // The slots are emptied before anything can fail, so a failed load leaves an empty table, and
    // the freeing pass in ReadItemDefBytes meets only null slots.
    for (ItemDef*& def : gItemTable) def = nullptr;
    char path[kPathSize];
    if (!FormatPath(path, sizeof path, "%s/data/001.zki", gDefinitionsBase)) return false;
    return LoadItemDefFile(path, gItemTable, kItemTableSize, true);
}

bool LoadItemDefFile(const char* path, ItemDef** table, int capacity, bool freeOld) {
    std::vector<uint8_t> bytes;
    if (path == nullptr || !ReadFileBytes(path, kItemFileMaxSize, &bytes)) return false;
    return ReadItemDefBytes(bytes.data(), bytes.size(), table, capacity, freeOld);
}

bool ReadItemDefBytes(const uint8_t* data, size_t size, ItemDef** table, int capacity, bool freeOld) {
    ByteReader r = MakeByteReader(data, size);
    char magic[3];
    uint8_t version = 0;
    uint32_t count = 0;
    if (!ReadBytes(r, magic, sizeof magic) || std::memcmp(magic, "ZKI", 3) != 0) return false;
    if (!ReadU8(r, &version) || version != kItemFileVersion) return false;
    if (!ReadMaskedCount(r, kItemFileKey, &count)) return false;
    // With no table or no capacity the call only checks the header. Past this line capacity is
    // positive, which the cast to unsigned below relies on.
    if (table == nullptr || capacity <= 0) return true;
    // Without freeOld the old pointers stay: slots the file reaches are overwritten without a free
    // and later slots keep their definitions, so the caller must own those or have emptied them.
    if (freeOld) {
        for (int i = 0; i < capacity; ++i) {
            FreeItemDef(table[i]);
            table[i] = nullptr;
        }
    }
    const uint32_t toRead = std::min(count, static_cast<uint32_t>(capacity));
    std::vector<uint8_t> record;
    for (uint32_t slot = 0; slot < toRead; ++slot) {
        // Stopping at the first bad record instead of skipping it leaves no hole in the middle,
        // which would hide the later definitions from FindItemDefById.
        if (!ReadRecordFrame(r, kItemFileKey, static_cast<uint32_t>(kItemFileMaxSize), &record)) break;
        ItemDef* def = ParseItemRecord(record);
        if (def == nullptr) break;
        table[slot] = def;
    }
    return true;
}

void WriteItemDefBytes(ByteWriter& w, ItemDef* const* table, int slotCount) {
    uint32_t count = 0;
    // The header holds the count ahead of the records, so it is taken first, with the same null
    // test as the writing loop. Gaps close up: definitions in slots 0 and 2 are read back into
    // slots 0 and 1.
    for (int i = 0; i < slotCount; ++i) {
        if (table[i] != nullptr) ++count;
    }
    WriteDataFileHeader(w, "ZKI", kItemFileVersion, count, kItemFileKey);
    ByteWriter record;
    for (int i = 0; i < slotCount; ++i) {
        const ItemDef* def = table[i];
        if (def == nullptr) continue;
        const char* description = def->description != nullptr ? def->description : "";
        const uint32_t descriptionLength = static_cast<uint32_t>(std::strlen(description));
        const uint32_t dataLength = GetItemDataSize(def->category);
        record.bytes.clear();
        WriteI32(record, def->id);
        WriteFixedText(record, def->name, kItemNameSize);
        WriteU8(record, def->category);
        WriteI32(record, def->price);
        WriteU8(record, def->stackable);
        WriteU32(record, descriptionLength);
        WriteBytes(record, description, descriptionLength);
        WriteI32(record, def->iconFrame);
        WriteU32(record, dataLength);
        // A block shorter than the category's size, or none, is written padded with zeros.
        const uint32_t held = def->categoryData != nullptr ? std::min(def->dataSize, dataLength) : 0;
        WriteBytes(record, def->categoryData, held);
        for (uint32_t b = held; b < dataLength; ++b) WriteU8(record, 0);
        WriteI32(record, def->useEffect);
        WriteRecordFrame(w, record.bytes.data(), static_cast<uint32_t>(record.bytes.size()), kItemFileKey);
    }
}

bool SaveItemDefFile(const char* path, ItemDef* const* table, int slotCount) {
    if (path == nullptr || table == nullptr) return false;
    ByteWriter w;
    // A negative slot count is treated as 0 and gives a file with a header and no records.
    WriteItemDefBytes(w, table, std::max(slotCount, 0));
    return WriteFileAtomic(path, w.bytes.data(), w.bytes.size());
}

void EncipherItemFileBuffer(uint8_t* buffer, uint32_t length) { EncipherContentBuffer(buffer, length, kItemFileKey); }
void DecipherItemFileBuffer(uint8_t* buffer, uint32_t length) { DecipherContentBuffer(buffer, length, kItemFileKey); }
