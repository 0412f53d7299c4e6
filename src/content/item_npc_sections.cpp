// Content sections that merge into their tables: the item definitions and the NPC records.
#include "content/item_npc_sections.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "content/item_defs.h"
#include "content/registry_refs.h"
#include "content/section_io.h"
#include "raylib.h"
#include "world/npc_table.h"

namespace {

// Saves the item table and the NPC table as content sections and merges such sections back into
// the live tables. Saving writes a header with the record count and then one record at a time from
// a reused buffer. Loading checks the header, then decodes each record completely before it
// changes a table, so a cut record leaves no half-filled entry. Items are matched by id, whatever
// their position, while NPC records have no id and go into slots 0, 1, 2 in file order. Older
// versions differ in a few fields, which the record readers handle by the version from the header.
constexpr size_t kNpcIntroFieldSize = 199;
constexpr size_t kNpcV1AnimOffset = 526;
constexpr size_t kNpcV1AnimRecordSize = 530;

// The number of bytes read follows from the array's declared size, so resizing such an array in
// the NPC record also changes the stored layout.
template <size_t N>
void ReadFlags(ByteReader& r, std::array<uint8_t, N>* values) {
    for (uint8_t& v : *values) v = ReadFlagByte(r);
}

// ---- items ----

// One items record, read whole before any definition changes; the block and description point into it.
struct ItemsRecord {
    int32_t id = 0;
    char name[kItemNameSize] = {};
    uint8_t category = 0;
    int32_t price = 0;
    uint8_t stackable = 0;
    // False for a version 2 record, whose icon and effect are not taken over; the merge then keeps
    // the definition's own values, or 0 in a new one.
    bool hasIconAndEffect = false;
    int32_t iconFrame = 0;
    int32_t useEffect = 0;
    const uint8_t* data = nullptr;
    uint16_t dataSize = 0;
    const uint8_t* description = nullptr;
    uint16_t descriptionLength = 0;
};

// A name reference is one length byte and that many bytes of text, so an empty one still takes a
// byte.
bool SkipNameRef(ByteReader& r) {
    uint8_t length = 0;
    return ReadU8(r, &length) && SkipBytes(r, length);
}

// The pointers set here stay valid only as long as the reader's bytes, so the record has to be
// merged before its buffer is reused or freed.
bool ReadItemsRecord(ByteReader& r, uint8_t version, ItemsRecord* out) {
    ReadI32(r, &out->id);
    ReadFixedText(r, out->name, sizeof out->name, kItemNameSize);
    ReadU8(r, &out->category);
    ReadI32(r, &out->price);
    ReadU8(r, &out->stackable);
    if (version == 2) {
        // Version 2 holds two names where later records hold the two numbers. They must be stepped
        // over, or the block size after them would be read from the wrong place.
        SkipNameRef(r);
        SkipNameRef(r);
    } else {
        out->hasIconAndEffect = true;
        ReadI32(r, &out->iconFrame);
        ReadI32(r, &out->useEffect);
    }
    ReadU16(r, &out->dataSize);
    if (r.failed || BytesLeft(r) < out->dataSize) return false;
    out->data = r.data + r.pos;
    SkipBytes(r, out->dataSize);
    ReadU16(r, &out->descriptionLength);
    if (r.failed || BytesLeft(r) < out->descriptionLength) return false;
    out->description = r.data + r.pos;
    SkipBytes(r, out->descriptionLength);
    return !r.failed;
}

// The definition with the id anywhere in the table, else a new one in the first empty slot; null when full.
ItemDef* FindOrPlaceItemDef(int32_t id) {
    ItemDef** empty = nullptr;
    // The search goes on past an empty slot, unlike FindItemDefById, so a definition behind a gap
    // is updated instead of being added twice. With ids 5 and 7 in slots 0 and 1, id 7 gives slot
    // 1 and id 9 gets a new definition in slot 2.
    for (ItemDef*& def : gItemTable) {
        if (def != nullptr && def->id == id) return def;
        if (def == nullptr && empty == nullptr) empty = &def;
    }
    if (empty == nullptr) return nullptr;
    *empty = new ItemDef;
    return *empty;
}

// Replaces the fields in place: the definition itself is never freed, since item slots point at it.
void MergeItemsRecord(const ItemsRecord& record, ItemDef* def) {
    // A definition fresh from FindOrPlaceItemDef still has id 0; this gives it the id by which
    // later records and lookups find it.
    def->id = record.id;
    std::memcpy(def->name, record.name, sizeof def->name);
    def->category = record.category;
    def->price = record.price;
    def->stackable = record.stackable;
    if (record.hasIconAndEffect) {
        def->iconFrame = record.iconFrame;
        def->useEffect = record.useEffect;
    }
    // Every sized category gets its full zero-filled block, whatever size the record stored.
    const uint32_t size = GetItemDataSize(record.category);
    uint8_t* block = nullptr;
    if (size > 0) {
        block = new uint8_t[size]();
        // For a shield (35 bytes), a record with 20 bytes leaves the last 15 zero, and one with 40
        // loses its last 5.
        std::memcpy(block, record.data, std::min<uint32_t>(size, record.dataSize));
    }
    // The block follows the new category, so block and dataSize are replaced together; a category
    // without data ends with null and 0. Pointers into the old block are invalid from here on,
    // though the definition keeps its address.
    delete[] def->categoryData;
    def->categoryData = block;
    def->dataSize = size;
    // The stored text has no terminator, hence the extra byte; an empty description becomes an
    // empty string, not null.
    char* text = new char[record.descriptionLength + 1u];
    std::memcpy(text, record.description, record.descriptionLength);
    text[record.descriptionLength] = '\0';
    delete[] def->description;
    def->description = text;
}

void WriteItemsRecord(ByteWriter& w, const ItemDef& def) {
    WriteI32(w, def.id);
    WriteFixedText(w, def.name, kItemNameSize);
    WriteU8(w, def.category);
    WriteI32(w, def.price);
    WriteU8(w, def.stackable);
    WriteI32(w, def.iconFrame);
    WriteI32(w, def.useEffect);
    // The size comes from the category, not from the definition's dataSize, and the loop below
    // pads a short or absent block, so the bytes written always match the size field. The sizes
    // are at most 66 and fit its 16 bits.
    const uint32_t size = GetItemDataSizeForContent(def.category);
    WriteU16(w, static_cast<uint16_t>(size));
    const uint32_t held = def.categoryData != nullptr ? std::min(def.dataSize, size) : 0;
    WriteBytes(w, def.categoryData, held);
    for (uint32_t b = held; b < size; ++b) WriteU8(w, 0);
    const char* description = def.description != nullptr ? def.description : "";
    // The length field has 16 bits, so a longer description is cut to 65535 bytes; a plain cast
    // would store a wrong length and break the record.
    const size_t length = std::min<size_t>(std::strlen(description), UINT16_MAX);
    WriteU16(w, static_cast<uint16_t>(length));
    WriteBytes(w, description, length);
}

// ---- NPCs ----

// Fills the fields of one record in the section's order; false when the record ends inside them.
bool ReadNpcRecord(ByteReader& r, uint8_t version, NpcRecord* npc) {
    // The order must mirror WriteNpcRecord. No field carries a tag, so one read moved, added or
    // left out shifts everything after it.
    ReadI32(r, &npc->mapId);
    ReadI32(r, &npc->x);
    ReadI32(r, &npc->y);
    ReadI32Array(r, &npc->routeX);
    ReadI32Array(r, &npc->routeY);
    ReadI32Array(r, &npc->routeWait);
    ReadI32(r, &npc->remeetSteps);
    npc->canTrade = ReadFlagByte(r);
    npc->active = ReadFlagByte(r);
    ReadI32Array(r, &npc->goodsItemIds);
    ReadBytes(r, npc->goodsCounts.data(), npc->goodsCounts.size());
    ReadI32(r, &npc->traderGold);
    ReadI32(r, &npc->priceAdjustPercent);
    npc->canTalk = ReadFlagByte(r);
    npc->canBeAttacked = ReadFlagByte(r);
    ReadI32(r, &npc->attackActorId);
    ReadI32(r, &npc->companionGroupCount);
    // Kept within the number of groups the arrays can hold: a stored -1 becomes 0. The three
    // arrays below are read in full whatever the count says.
    npc->companionGroupCount = std::clamp(npc->companionGroupCount, 0, kNpcCompanionGroups);
    ReadI32Array(r, &npc->companionActorIds);
    ReadI32Array(r, &npc->companionMinCounts);
    ReadI32Array(r, &npc->companionMaxCounts);
    // Version 1 stores the portrait id as a plain 32-bit number, later versions as a graphics
    // reference that is resolved to a 16-bit id.
    if (version < 2) {
        ReadI32(r, &npc->portraitGfxId);
    } else {
        uint16_t gfxId = 0;
        ReadGfxRef(r, &gfxId);
        npc->portraitGfxId = gfxId;
    }
    ReadFixedText(r, npc->introKey, sizeof npc->introKey, kNpcIntroFieldSize);
    ReadI32Array(r, &npc->wantedItemIds);
    ReadFlags(r, &npc->wantedHandedOver);
    ReadI32Array(r, &npc->rewardItemIds);
    ReadBytes(r, npc->rewardItemCounts.data(), npc->rewardItemCounts.size());
    ReadI32Array(r, &npc->rewardGold);
    ReadFlags(r, &npc->rewardGiven);
    return !r.failed;
}

// The animation id the record carries after its reward-given flags; false when it carries none.
bool ReadNpcAnimId(ByteReader& r, uint8_t version, uint16_t* out) {
    // A record that ends right after the flags says nothing about the animation, which differs
    // from a stored id of 0: the loader then keeps the slot's id.
    if (BytesLeft(r) == 0) return false;
    *out = 0;
    if (version > 1) {
        ReadAnimRef(r, out);
    } else if (r.size >= kNpcV1AnimRecordSize) {
        // Version 1 has the id at a fixed offset, so a second reader starts there, wherever r
        // stands. A version 1 record below 530 bytes that still has bytes left yields id 0.
        ByteReader at = MakeByteReader(r.data + kNpcV1AnimOffset, r.size - kNpcV1AnimOffset);
        ReadU16(at, out);
    }
    return true;
}

// Writes the portrait and the animation as references, the form the readers expect from version 2
// on. A changed layout needs a new section version and a matching branch in the readers.
void WriteNpcRecord(ByteWriter& w, const NpcRecord& npc) {
    WriteI32(w, npc.mapId);
    WriteI32(w, npc.x);
    WriteI32(w, npc.y);
    WriteI32Array(w, npc.routeX);
    WriteI32Array(w, npc.routeY);
    WriteI32Array(w, npc.routeWait);
    WriteI32(w, npc.remeetSteps);
    WriteU8(w, npc.canTrade);
    WriteU8(w, npc.active);
    WriteI32Array(w, npc.goodsItemIds);
    WriteBytes(w, npc.goodsCounts.data(), npc.goodsCounts.size());
    WriteI32(w, npc.traderGold);
    WriteI32(w, npc.priceAdjustPercent);
    WriteU8(w, npc.canTalk);
    WriteU8(w, npc.canBeAttacked);
    WriteI32(w, npc.attackActorId);
    WriteI32(w, npc.companionGroupCount);
    WriteI32Array(w, npc.companionActorIds);
    WriteI32Array(w, npc.companionMinCounts);
    WriteI32Array(w, npc.companionMaxCounts);
    WriteGfxRef(w, npc.portraitGfxId);
    WriteFixedText(w, npc.introKey, kNpcIntroFieldSize);
    WriteI32Array(w, npc.wantedItemIds);
    WriteBytes(w, npc.wantedHandedOver.data(), npc.wantedHandedOver.size());
    WriteI32Array(w, npc.rewardItemIds);
    WriteBytes(w, npc.rewardItemCounts.data(), npc.rewardItemCounts.size());
    WriteI32Array(w, npc.rewardGold);
    WriteBytes(w, npc.rewardGiven.data(), npc.rewardGiven.size());
    WriteAnimRef(w, npc.animId);
}

// The clamp keeps loops and comparisons inside the table even if the counter is negative or too
// large.
int32_t NpcSlotsInUse() { return std::clamp(NpcCount, 0, kNpcSlots); }

}  // namespace

// WriteItemsRecord sizes blocks through this function and MergeItemsRecord through
// GetItemDataSize; if they differed, blocks would be cut or padded on the way back.
uint32_t GetItemDataSizeForContent(int category) { return GetItemDataSize(category); }

void SaveItemsSectionBytes(ByteWriter& w) {
    uint32_t count = 0;
    // Counts the whole table rather than stopping at the first null, with the same test as the
    // loop below, so definitions behind a gap are saved and the header's count is right.
    for (const ItemDef* def : gItemTable) {
        if (def != nullptr) ++count;
    }
    WriteDataFileHeader(w, "ZIT", kItemsSectionVersion, count, kItemsSectionKey);
    ByteWriter record;
    for (const ItemDef* def : gItemTable) {
        if (def == nullptr) continue;
        WriteItemsRecord(record, *def);
        FlushSectionRecord(w, record, kItemsSectionKey);
    }
    TraceLog(LOG_INFO, "CONTENT_IO: Saved %d items", static_cast<int>(count));
}

bool SaveItemsSection(const char* path) { return SaveSectionFile(path, SaveItemsSectionBytes); }

bool LoadItemsSectionBytes(const uint8_t* data, size_t size) {
    ByteReader r = MakeByteReader(data, size);
    SectionHeader header;
    if (!ReadSectionHeader(r, "ZIT", kItemsSectionKey, &header)) return false;
    int merged = 0;
    ReadSectionRecords(r, header, kItemsSectionKey, [&](ByteReader& fields) {
        ItemsRecord record;
        // The record is read before a slot is looked for, so a damaged one never leaves an empty
        // definition in the table. Two records with the same id update the same definition: the
        // later one wins and both are counted.
        if (!ReadItemsRecord(fields, header.version, &record)) return false;
        ItemDef* def = FindOrPlaceItemDef(record.id);
        if (def == nullptr) return true;  // a full table drops the record
        MergeItemsRecord(record, def);
        ++merged;
        return true;
    });
    TraceLog(LOG_INFO, "CONTENT_IO: Loaded %d items (merged)", merged);
    return true;
}

bool LoadItemsSection(const char* path) { return LoadSectionFile(path, LoadItemsSectionBytes); }

void SaveNpcsSectionBytes(ByteWriter& w) {
    const int32_t count = NpcSlotsInUse();
    WriteDataFileHeader(w, "ZNP", kNpcsSectionVersion, static_cast<uint32_t>(count), kNpcsKey);
    ByteWriter record;
    // Every slot below the counter is written, inactive NPCs too, because a record's position is
    // what ties it to its slot on loading.
    for (int32_t i = 0; i < count; ++i) {
        WriteNpcRecord(record, NpcTable[i]);
        FlushSectionRecord(w, record, kNpcsKey);
    }
    TraceLog(LOG_INFO, "CONTENT_IO: Saved %d NPCs", static_cast<int>(count));
}

bool SaveNpcsSection(const char* path) { return SaveSectionFile(path, SaveNpcsSectionBytes); }

bool LoadNpcsSectionBytes(const uint8_t* data, size_t size) {
    ByteReader r = MakeByteReader(data, size);
    SectionHeader header;
    if (!ReadSectionHeader(r, "ZNP", kNpcsKey, &header)) return false;
    SectionHeader limited = header;
    // The stored count is capped at the table size, so read stays a valid index into NpcTable.
    limited.count = std::min<uint32_t>(header.count, kNpcSlots);
    int32_t read = 0;
    ReadSectionRecords(r, limited, kNpcsKey, [&](ByteReader& fields) {
        // With 10 NPCs in use and 12 records, slots 0 to 9 are overwritten, 10 and 11 start from a
        // reset record, and the counter rises to 12. With 4 records, slots 4 to 9 and the counter
        // stay as they are.
        NpcRecord& slot = NpcTable[read];
        // Built in a copy, so a record cut inside its fields leaves the slot as it was.
        NpcRecord npc = slot;
        if (read >= NpcSlotsInUse()) ResetNpcRecord(&npc);  // a slot beyond the counter holds no NPC yet
        if (!ReadNpcRecord(fields, header.version, &npc)) return false;
        uint16_t animId = 0;
        const bool hasAnim = ReadNpcAnimId(fields, header.version, &animId);
        // Stored before the animation starts, since StartNpcAnimation gets the table slot and not
        // the copy. Starting first would let this assignment overwrite what it set there.
        slot = npc;
        if (hasAnim) {
            // Without a stored id the slot keeps the one that came along in the copy. An id of 0
            // is stored but starts nothing.
            slot.animId = animId;
            if (animId != 0) StartNpcAnimation(&slot, animId);
        }
        ++read;
        return true;
    });
    // Raised to the records actually read, never to the stored count.
    if (NpcCount < read) NpcCount = read;
    TraceLog(LOG_INFO, "CONTENT_IO: Loaded %d NPCs", static_cast<int>(read));
    return true;
}

bool LoadNpcsSection(const char* path) { return LoadSectionFile(path, LoadNpcsSectionBytes); }
