// The item-definition file: round trips through the game's writer and damaged files from a raw builder.
#include "content/item_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "content/cipher.h"
#include "content/item_accessors.h"
#include "content/item_defs.h"
#include "core/paths.h"

namespace {

using archive_fixture::TempDir;

// One raw record; the lengths d and a may lie about what follows.
struct RawRecord {
    int32_t id = 1;
    std::string name = "Raw";  // written into the 30 bytes as they are, zero padded
    // An ingredient has no category block, which makes the default record the shortest valid one.
    uint8_t category = ITEM_INGREDIENT;
    int32_t price = 3;
    uint8_t stackable = 0;
    std::string description;
    uint32_t descriptionLength = UINT32_MAX;  // UINT32_MAX: the description's own length
    int32_t iconFrame = 0;
    // Need not match the size its category calls for; the reader has to settle the difference.
    std::vector<uint8_t> data;
    uint32_t dataLength = UINT32_MAX;         // UINT32_MAX: the data's own length
    int32_t useEffect = 0;
    size_t cutTo = SIZE_MAX;                  // cut the record to this many bytes
};

// Lays the fields out in file order. The fixed ones take 4 + 30 + 1 + 4 + 1 + 4 + 4 + 4 + 4 = 56
// bytes, and the description and the data come on top.
std::vector<uint8_t> RecordBytes(const RawRecord& rec) {
    ByteWriter w;
    WriteI32(w, rec.id);
    std::vector<uint8_t> name(30, 0);
    // A name of 30 bytes or more fills the field and leaves no terminator, a case the reader has
    // to cope with.
    std::memcpy(name.data(), rec.name.data(), std::min<size_t>(rec.name.size(), 30));
    WriteBytes(w, name.data(), name.size());
    WriteU8(w, rec.category);
    WriteI32(w, rec.price);
    WriteU8(w, rec.stackable);
    // The stated length can differ from the bytes written after it, which stay those of the real
    // description.
    WriteU32(w, rec.descriptionLength == UINT32_MAX ? static_cast<uint32_t>(rec.description.size())
                                                    : rec.descriptionLength);
    WriteBytes(w, rec.description.data(), rec.description.size());
    WriteI32(w, rec.iconFrame);
    WriteU32(w, rec.dataLength == UINT32_MAX ? static_cast<uint32_t>(rec.data.size()) : rec.dataLength);
    WriteBytes(w, rec.data.data(), rec.data.size());
    WriteI32(w, rec.useEffect);
    // Cuts last, so the frame built around the result states the shortened length and the damage
    // lies inside the record.
    if (rec.cutTo < w.bytes.size()) w.bytes.resize(rec.cutTo);
    return w.bytes;
}

// Builds a file the way the game's writer would frame it, but with a header that can be wrong: 8
// bytes of header, then for each record a 4-byte length and the enciphered content.
std::vector<uint8_t> RawFile(const std::vector<RawRecord>& records, uint32_t count = UINT32_MAX,
                             const char* magic = "ZKI", uint8_t version = 1) {
    ByteWriter w;
    // UINT32_MAX stands for the real number of records; other values go into the header as given,
    // even when they disagree with the list.
    WriteDataFileHeader(w, magic, version, count == UINT32_MAX ? static_cast<uint32_t>(records.size()) : count,
                        kItemFileKey);
    for (const RawRecord& rec : records) {
        const std::vector<uint8_t> bytes = RecordBytes(rec);
        WriteRecordFrame(w, bytes.data(), static_cast<uint32_t>(bytes.size()), kItemFileKey);
    }
    return w.bytes;
}

// A scratch table that frees what it holds.
struct Table {
    // Owns the definitions in it. Empty slots are null, which is what Count relies on.
    std::vector<ItemDef*> slots;
    explicit Table(int size) : slots(size, nullptr) {}
    ~Table() {
        for (ItemDef* def : slots) FreeItemDef(def);
    }
    bool Read(const std::vector<uint8_t>& bytes) {
        // The final true asks the reader to free the definitions already in the slots, so one
        // table can serve several reads in a row.
        return ReadItemDefBytes(bytes.data(), bytes.size(), slots.data(), static_cast<int>(slots.size()), true);
    }
    int Count() const {
        int n = 0;
        for (ItemDef* def : slots) n += def != nullptr;
        return n;
    }
};

// The caller owns the result, either directly or by putting it into a Table slot.
ItemDef* MakeSword(int32_t id, const char* name) {
    WeaponData data = {};
    data.damageMin = 1;
    data.damageMax = 6;
    data.weaponSubtype = 1;
    data.classAllowed[CLASS_BARD] = 1;
    ItemBasics basics;
    basics.id = id;
    basics.name = name;
    basics.description = "A blade.|Second line.";
    basics.price = 30;
    basics.iconFrame = id;
    ItemDef* def = NewWeaponDef(basics, data);
    // Replaces the value the constructor chose, so a reader that rebuilt the weapon and skipped
    // the stored field would be noticed.
    def->useEffect = 2;
    return def;
}

TEST(ItemFile, DefinitionsInSparseSlotsReadBackInFileOrder) {
    TempDir dir;
    Table written(10);
    // Slots 0, 5 and 9 are used. The gaps are not stored, so the three definitions come back in
    // slots 0, 1 and 2.
    written.slots[0] = MakeSword(7, "Seven");
    ItemBasics herb;
    herb.id = 3;
    herb.name = "Herb";
    herb.stackable = true;
    written.slots[5] = NewIngredientDef(herb);
    written.slots[9] = MakeSword(7, "Twin");
    const std::string path = dir / "001.zki";
    ASSERT_TRUE(SaveItemDefFile(path.c_str(), written.slots.data(), 10));

    Table read(20);
    // Slot 15 lies beyond the three that get filled, so this definition disappears only if the old
    // table is cleared; otherwise the count below would be 4.
    read.slots[15] = MakeSword(99, "Old");  // freed by free-old
    ASSERT_TRUE(LoadItemDefFile(path.c_str(), read.slots.data(), 20, true));
    ASSERT_EQ(read.Count(), 3);
    const ItemDef* a = read.slots[0];
    EXPECT_EQ(a->id, 7);
    EXPECT_STREQ(a->name, "Seven");
    EXPECT_EQ(a->category, ITEM_WEAPON);
    EXPECT_EQ(a->price, 30);
    EXPECT_STREQ(a->description, "A blade.|Second line.");
    EXPECT_EQ(a->iconFrame, 7);
    EXPECT_EQ(a->useEffect, 2);
    ASSERT_EQ(a->dataSize, 66u);
    EXPECT_EQ(std::memcmp(a->categoryData, written.slots[0]->categoryData, 66), 0);
    EXPECT_EQ(read.slots[1]->id, 3);
    EXPECT_EQ(read.slots[1]->stackable, 1);
    EXPECT_EQ(read.slots[1]->categoryData, nullptr);
    // Its id, 7, is the same as in slot 0: loading keeps duplicates and leaves the choice to the
    // lookup.
    EXPECT_STREQ(read.slots[2]->name, "Twin");
    EXPECT_EQ(read.slots[3], nullptr);
}

TEST(ItemFile, CountsAndCapacity) {
    // One table serves all the reads below, and each count covers the latest read alone because
    // the earlier definitions are freed.
    Table table(5);
    table.slots[0] = MakeSword(1, "Old");
    // A count of 0 reads no record even when records follow; the old definitions are freed.
    EXPECT_TRUE(table.Read(RawFile({RawRecord{}}, 0)));
    EXPECT_EQ(table.Count(), 0);
    // Records after the counted number are not read.
    EXPECT_TRUE(table.Read(RawFile({RawRecord{}, RawRecord{}, RawRecord{}}, 2)));
    EXPECT_EQ(table.Count(), 2);
    // Fewer records than counted: those that are there.
    EXPECT_TRUE(table.Read(RawFile({RawRecord{}}, 4)));
    // Running out of records isn't a failure: the read returned true with one definition out of
    // the four announced.
    EXPECT_EQ(table.Count(), 1);
    // A count above the capacity (unsigned) fills the capacity.
    EXPECT_TRUE(table.Read(RawFile(std::vector<RawRecord>(7), 0xFFFFFFFFu)));
    EXPECT_EQ(table.Count(), 5);
}

TEST(ItemFile, MoreRecordsThanTheTableFillsEverySlot) {
    std::vector<ItemDef*> many(1001);
    for (int i = 0; i < 1001; ++i) {
        ItemBasics basics;
        basics.id = i + 1;
        many[i] = NewIngredientDef(basics);
    }
    ByteWriter w;
    WriteItemDefBytes(w, many.data(), 1001);
    // The bytes are complete by now, so the sources can go before the file is read back.
    for (ItemDef* def : many) FreeItemDef(def);
    Table table(kItemTableSize);
    EXPECT_TRUE(table.Read(w.bytes));
    EXPECT_EQ(table.Count(), 1000);
    // Ids run one ahead of the slots, so 1000 in the last slot means the surplus record with id
    // 1001 was the one left out.
    EXPECT_EQ(table.slots[999]->id, 1000);
}

TEST(ItemFile, RecordFieldEdges) {
    RawRecord longName;
    // Fills the whole field with no terminator; the reader keeps 29 characters and ends the string
    // itself.
    longName.name = std::string(30, 'N');
    RawRecord herb;  // an ingredient with an empty description: 56 bytes, 68 with header and frame
    const std::vector<uint8_t> herbFile = RawFile({herb});
    // 8 bytes of header, 4 of frame length and the 56 fixed bytes of the record.
    EXPECT_EQ(herbFile.size(), 68u);
    RawRecord garbageAfterName;
    // The length is passed explicitly, as the string would otherwise end at its inner zero and
    // lose the xyz.
    garbageAfterName.name = std::string("Ab\0xyz", 6);
    Table table(4);
    ASSERT_TRUE(table.Read(RawFile({longName, herb, garbageAfterName})));
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(std::string(table.slots[0]->name), std::string(29, 'N'));
    ASSERT_NE(table.slots[1]->description, nullptr);
    EXPECT_STREQ(table.slots[1]->description, "");
    EXPECT_EQ(table.slots[1]->categoryData, nullptr);
    EXPECT_STREQ(table.slots[2]->name, "Ab");

    // The writer stores zeros after the terminator, so equal definitions give equal files.
    ByteWriter once;
    // Slot 3 is empty and is left out, so three records are written from the four slots.
    WriteItemDefBytes(once, table.slots.data(), 4);
    Table again(4);
    ASSERT_TRUE(again.Read(once.bytes));
    ByteWriter twice;
    WriteItemDefBytes(twice, again.slots.data(), 4);
    EXPECT_EQ(once.bytes, twice.bytes);
}

TEST(ItemFile, ShortOrLongDataBlocksGetTheCategorySize) {
    struct Case { uint8_t category; size_t stored; uint32_t expectedSize; };
    // The category sets the final size and the stored data is fitted to it: 10 bytes become a
    // 66-byte weapon block, and 80 are cut down to 66. Category 42 has no known size, so its 9
    // bytes are dropped.
    const Case cases[] = {
        {ITEM_WEAPON, 0, 66}, {ITEM_WEAPON, 10, 66}, {ITEM_WEAPON, 80, 66},
        {ITEM_INSTRUMENT, 1, 2}, {ITEM_INGREDIENT, 5, 0}, {ITEM_UNKNOWN, 3, 0}, {42, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.category));
        RawRecord rec;
        rec.category = c.category;
        // Filled with 7, so that stored bytes can be told from the zeros added behind them.
        rec.data.assign(c.stored, 7);
        Table table(1);
        ASSERT_TRUE(table.Read(RawFile({rec})));
        ItemDef* def = table.slots[0];
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->dataSize, c.expectedSize);
        EXPECT_EQ(def->categoryData != nullptr, c.expectedSize > 0);
        // With 10 bytes stored for a weapon, bytes 0 to 9 are 7 and bytes 10 to 65 must be 0, not
        // leftover memory.
        for (uint32_t b = 0; b < def->dataSize; ++b) EXPECT_EQ(def->categoryData[b], b < c.stored ? 7 : 0) << b;
    }
    RawRecord bare;
    bare.category = ITEM_WEAPON;
    Table table(1);
    ASSERT_TRUE(table.Read(RawFile({bare})));
    EXPECT_EQ(GetWeaponSubtype(table.slots[0]), 0);  // the block's last byte
    EXPECT_EQ(GetWeaponRange(ItemSlot{table.slots[0], 1, 1, 0}), 0);
}

TEST(ItemFile, HeaderFailuresLeaveTheTableUntouched) {
    struct Case { const char* name; std::vector<uint8_t> bytes; };
    std::vector<uint8_t> cutCount = RawFile({});
    // The count occupies bytes 4 to 7, so six bytes leave it half there.
    cutCount.resize(6);
    const Case cases[] = {
        {"magic", RawFile({RawRecord{}}, UINT32_MAX, "ZKA")},
        {"version 2", RawFile({RawRecord{}}, UINT32_MAX, "ZKI", 2)},
        {"version 0", RawFile({RawRecord{}}, UINT32_MAX, "ZKI", 0)},
        {"empty", {}},
        {"cut count", cutCount},
    };
    for (const Case& c : cases) {
        Table table(3);
        ItemDef* old = MakeSword(5, "Kept");
        table.slots[1] = old;
        EXPECT_FALSE(table.Read(c.bytes)) << c.name;
        // Read asks for the old definitions to be freed, so this holds only if the header is
        // checked in full before anything is freed.
        EXPECT_EQ(table.slots[1], old) << c.name;
        EXPECT_STREQ(table.slots[1]->name, "Kept") << c.name;
    }
}

TEST(ItemFile, DamagedRecordEndsTheReadingAndKeepsWhatCameBefore) {
    struct Case { const char* name; RawRecord bad; };
    RawRecord descPast;
    descPast.description = "abc";
    // Claims 100 bytes where 3 follow, more than the rest of the record can hold.
    descPast.descriptionLength = 100;
    RawRecord descHuge;
    // Close enough to 2^32 to wrap in 32-bit sums: 56 + 0xFFFFFFF0 gives 40, which would slip past
    // a simple test against the record size.
    descHuge.descriptionLength = 0xFFFFFFF0u;
    RawRecord dataPast;
    dataPast.data = {1, 2};
    dataPast.dataLength = 9;
    RawRecord dataHuge;
    // One below UINT32_MAX, since that value would make the builder write the true length.
    dataHuge.dataLength = 0xFFFFFFFFu - 1;
    RawRecord shortRecord;
    // One byte short of the fixed fields, so the record is refused for its size alone.
    shortRecord.cutTo = 55;
    RawRecord noUseEffect;
    noUseEffect.category = ITEM_KEY;
    noUseEffect.data = {1, 2, 3};
    // The whole record is 56 + 3 = 59 bytes. Dropping one leaves the key's data intact and takes
    // the last byte of the use effect.
    noUseEffect.cutTo = 56 + 3 - 1;
    const Case cases[] = {{"d past the end", descPast}, {"d huge", descHuge}, {"a past the end", dataPast},
                          {"a huge", dataHuge}, {"under 56 bytes", shortRecord}, {"cut use effect", noUseEffect}};
    for (const Case& c : cases) {
        RawRecord good;
        good.id = 11;
        RawRecord after;
        after.id = 12;
        Table table(4);
        // The result is true despite the damage: past a valid header, a bad record just ends the
        // reading.
        EXPECT_TRUE(table.Read(RawFile({good, c.bad, after}))) << c.name;
        // The intact record after the bad one isn't picked up either, so the count is 1 and not 2.
        EXPECT_EQ(table.Count(), 1) << c.name;
        EXPECT_EQ(table.slots[0]->id, 11) << c.name;
    }
    // A frame whose length runs past the file, or of length 0, ends the reading too.
    std::vector<uint8_t> cut = RawFile({RawRecord{}, RawRecord{}});
    // The second frame takes 4 + 56 bytes. After the cut its length still says 56, but only 46
    // bytes follow.
    cut.resize(cut.size() - 10);
    Table table(4);
    EXPECT_TRUE(table.Read(cut));
    EXPECT_EQ(table.Count(), 1);
    std::vector<uint8_t> zero = RawFile({RawRecord{}});
    ByteWriter w;
    WriteU32(w, 0);
    // Offset 8 is right behind the header, so the zero length comes before the intact record and
    // hides it.
    zero.insert(zero.begin() + 8, w.bytes.begin(), w.bytes.end());
    EXPECT_TRUE(table.Read(zero));
    EXPECT_EQ(table.Count(), 0);
}

TEST(ItemFile, LoadItemDefsReadsTheDefinitionsBase) {
    TempDir dir;
    char saved[kPathSize];
    // The base path is a global that other tests may use, so it is kept here and put back at the
    // end.
    std::memcpy(saved, gDefinitionsBase, sizeof saved);
    std::snprintf(gDefinitionsBase, sizeof gDefinitionsBase, "%s", dir.path.c_str());
    EXPECT_FALSE(LoadItemDefs());  // no data/001.zki yet
    EXPECT_EQ(gItemTable[0], nullptr);
    ItemDef* defs[2] = {MakeSword(4, "Four"), MakeSword(9, "Nine")};
    // The empty file is there for its folder: SaveItemDefFile doesn't create a missing one, as the
    // next test shows.
    ASSERT_TRUE(archive_fixture::WriteWholeFile(dir / "data/keep", {}));
    ASSERT_TRUE(SaveItemDefFile((dir / "data/001.zki").c_str(), defs, 2));
    // Freed before the load, so what the lookup finds afterwards has to come from the file.
    FreeItemDef(defs[0]);
    FreeItemDef(defs[1]);
    EXPECT_TRUE(LoadItemDefs());
    ASSERT_NE(FindItemDefById(9), nullptr);
    EXPECT_STREQ(FindItemDefById(9)->name, "Nine");
    EXPECT_EQ(gItemTable[1], FindItemDefById(9));
    FreeItemDefs();
    for (ItemDef* def : gItemTable) EXPECT_EQ(def, nullptr);
    std::memcpy(gDefinitionsBase, saved, sizeof saved);
}

TEST(ItemFile, WriteIntoAMissingFolderFails) {
    TempDir dir;
    ItemDef* defs[1] = {MakeSword(1, "One")};
    EXPECT_FALSE(SaveItemDefFile((dir / "missing/001.zki").c_str(), defs, 1));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing/001.zki"));
    // Saving doesn't take ownership, so the definition is still the caller's to free after a
    // failed save.
    FreeItemDef(defs[0]);
}

TEST(ItemFile, CipherRoundTrip) {
    std::vector<uint8_t> bytes(200);
    // The values wrap at 256, for example 37 * 7 = 259 becomes 3, which gives a varied pattern
    // without random input.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> copy = bytes;
    EncipherItemFileBuffer(copy.data(), static_cast<uint32_t>(copy.size()));
    // Without this check, a cipher that did nothing at all would pass the round trip.
    EXPECT_NE(copy, bytes);
    DecipherItemFileBuffer(copy.data(), static_cast<uint32_t>(copy.size()));
    EXPECT_EQ(copy, bytes);
}

}  // namespace
