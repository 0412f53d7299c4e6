// Items and NPC sections: merging in place, damaged records, old versions and the NPC counter.
#include "content/item_npc_sections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/anim_registry.h"
#include "assets/archive_fixture.h"
#include "content/item_defs.h"
#include "content/section_fixture.h"
#include "support/log_capture.h"
#include "world/npc_table.h"

namespace {

using section_fixture::BuildSection;
using section_fixture::Record;
using section_fixture::SplitSection;

// ---- items ----

struct ItemsRecordFields {
    // The defaults describe a weapon without a block, and the icon 4, use effect 2 and "Text"
    // differ from what Weapon() sets, so a test can tell a loaded value from a kept one.
    int32_t id = 1;
    const char* name = "Thing";
    uint8_t category = ITEM_WEAPON;
    int32_t price = 10;
    uint8_t stackable = 0;
    int32_t iconFrame = 4;
    int32_t useEffect = 2;
    std::vector<uint8_t> data;
    std::string description = "Text";
};

// A raw items record; version 2 stores two name references in place of the icon and the use effect.
Record BuildItemsRecord(const ItemsRecordFields& row, uint8_t version = kItemsSectionVersion) {
    // With a 30-byte name the fixed part of a version-3 record is 52 bytes, and the data size sits
    // at offset 48 (4 + 30 + 1 + 4 + 1 + 4 + 4). Tests that patch or index a record rely on these
    // offsets, so a changed field order must be followed there.
    ByteWriter w;
    WriteI32(w, row.id);
    WriteFixedText(w, row.name, kItemNameSize);
    WriteU8(w, row.category);
    WriteI32(w, row.price);
    WriteU8(w, row.stackable);
    if (version == 2) {
        // Each reference is a length byte followed by that many characters, so this writes the
        // three-letter name "abc" and then an empty name.
        WriteU8(w, 3);
        WriteBytes(w, "abc", 3);
        WriteU8(w, 0);
    } else {
        WriteI32(w, row.iconFrame);
        WriteI32(w, row.useEffect);
    }
    WriteU16(w, static_cast<uint16_t>(row.data.size()));
    WriteBytes(w, row.data.data(), row.data.size());
    WriteU16(w, static_cast<uint16_t>(row.description.size()));
    WriteBytes(w, row.description.data(), row.description.size());
    return w.bytes;
}

// The version goes into the section header only. The caller has to build the records with the same
// version, or the reader takes the icon and use effect bytes for something else.
bool LoadItems(const std::vector<Record>& records, uint8_t version = kItemsSectionVersion) {
    const std::vector<uint8_t> bytes = BuildSection("ZIT", version, kItemsSectionKey, records);
    return LoadItemsSectionBytes(bytes.data(), bytes.size());
}

class ItemsSection : public ::testing::Test {
protected:
    // gItemTable is global, and many tests expect slot 0 or the slots behind their own entries to
    // be empty, so the definitions must be freed after each test.
    void TearDown() override { FreeItemDefs(); }
    // The price stays at its ItemBasics default, which the damaged-record test expects to read as
    // 0. The icon 7 and "Old text" mark a definition that no record has touched.
    static ItemDef* Weapon(int32_t id) {
        ItemBasics basics;
        basics.id = id;
        basics.name = "Old";
        basics.description = "Old text";
        basics.iconFrame = 7;
        return NewWeaponDef(basics, WeaponData{});
    }
};

TEST_F(ItemsSection, AKnownIdReplacesItsDefinitionInPlace) {
    ItemDef* def = Weapon(5);
    gItemTable[0] = Weapon(4);
    gItemTable[1] = def;
    // The slot holds the definition's address, as a carried item would. The load has to overwrite
    // the object behind that address, because a newly allocated definition would leave the slot
    // pointing at the old one.
    ItemSlot slot{def, 1, 0, 0};
    ItemsRecordFields row;
    row.id = 5;
    row.name = "New blade";
    row.price = 99;
    row.data = {1, 2, 3};  // shorter than a weapon's block
    row.description = "New text";
    StartLogCapture();
    ASSERT_TRUE(LoadItems({BuildItemsRecord(row)}));
    StopLogCapture();
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 1 items (merged)"));
    ASSERT_EQ(gItemTable[1], def);
    EXPECT_EQ(gItemTable[2], nullptr);
    EXPECT_STREQ(slot.item->name, "New blade");
    EXPECT_EQ(slot.item->price, 99);
    EXPECT_EQ(slot.item->iconFrame, 4);
    EXPECT_EQ(slot.item->useEffect, 2);
    EXPECT_STREQ(slot.item->description, "New text");
    // A weapon's block is 66 bytes whatever the record stores. The three stored bytes fill indexes
    // 0 to 2, and the remaining 63 must read as 0.
    ASSERT_EQ(slot.item->dataSize, 66u);
    ASSERT_NE(slot.item->categoryData, nullptr);
    EXPECT_EQ(slot.item->categoryData[2], 3);
    for (uint32_t b = 3; b < 66; ++b) EXPECT_EQ(slot.item->categoryData[b], 0) << b;
}

// The search for a known id must cover the whole table before a gap is used. If it stopped at the
// empty slot 1, id 8 would be added there a second time and slot 999 would keep its price of 0.
// The new id 9 then takes slot 1.
TEST_F(ItemsSection, ANewIdTakesTheFirstEmptySlotOverAllThousand) {
    gItemTable[0] = Weapon(1);
    gItemTable[2] = Weapon(3);
    gItemTable[999] = Weapon(8);
    ItemsRecordFields row;
    row.id = 8;
    row.price = 1;
    ItemsRecordFields fresh;
    fresh.id = 9;
    ASSERT_TRUE(LoadItems({BuildItemsRecord(row), BuildItemsRecord(fresh)}));
    EXPECT_EQ(gItemTable[999]->price, 1);  // found past the gap
    ASSERT_NE(gItemTable[1], nullptr);
    EXPECT_EQ(gItemTable[1]->id, 9);
    EXPECT_EQ(gItemTable[3], nullptr);
}

TEST_F(ItemsSection, AFullTableDropsANewRecord) {
    // Every slot gets a definition, so there is no gap for id 5000, and the loop below can read
    // each entry without a null check. Dropping the record does not make the load fail.
    for (int i = 0; i < kItemTableSize; ++i) gItemTable[i] = Weapon(i + 1);
    ItemsRecordFields row;
    row.id = 5000;
    ASSERT_TRUE(LoadItems({BuildItemsRecord(row)}));
    for (const ItemDef* def : gItemTable) EXPECT_NE(def->id, 5000);
}

// The size of the block comes from the category, not from the record: a longer stored block is
// cut, as with the key's 5 bytes that become 3, and a category without a block ignores the stored
// bytes.
TEST_F(ItemsSection, BlocksAndDescriptionsFollowTheCategory) {
    struct Case {
        const char* what;
        uint8_t category;
        std::vector<uint8_t> data;
        std::string description;
        uint32_t dataSize;
    };
    const Case cases[] = {
        {"category 0 without a block", 0, {}, "x", 0},
        {"ingredient drops a stored block", ITEM_INGREDIENT, {9, 9}, "x", 0},
        {"key longer than its block", ITEM_KEY, {1, 2, 3, 4, 5}, "x", 3},
        {"empty description", ITEM_BOOK, {1, 2}, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemsRecordFields row;
        // The id stays the same across the cases, so each load after the first replaces the
        // definition of the case before. A block left over from the previous category would show
        // up in the size or pointer checks.
        row.id = 70;
        row.category = c.category;
        row.data = c.data;
        row.description = c.description;
        ASSERT_TRUE(LoadItems({BuildItemsRecord(row)}));
        const ItemDef* def = gItemTable[0];
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->dataSize, c.dataSize);
        EXPECT_EQ(def->categoryData != nullptr, c.dataSize > 0);
        // An empty description is still a valid string, not null. The comparison after this one is
        // by text, since one side is a std::string.
        ASSERT_NE(def->description, nullptr);
        EXPECT_EQ(def->description, c.description);
    }
}

// A version-2 record carries names where version 3 has numbers, and the reader leaves the
// definition's own icon 7 and use effect 6 alone. The row's 4 and 2 never reach the bytes, while
// the price and the block are taken as usual.
TEST_F(ItemsSection, VersionTwoKeepsIconAndUseEffect) {
    gItemTable[0] = Weapon(5);
    gItemTable[0]->useEffect = 6;
    ItemsRecordFields row;
    row.id = 5;
    row.price = 44;
    row.data = std::vector<uint8_t>(66, 1);
    ASSERT_TRUE(LoadItems({BuildItemsRecord(row, 2)}, 2));
    EXPECT_EQ(gItemTable[0]->iconFrame, 7);
    EXPECT_EQ(gItemTable[0]->useEffect, 6);
    EXPECT_EQ(gItemTable[0]->price, 44);
    EXPECT_EQ(gItemTable[0]->categoryData[65], 1);
}

TEST_F(ItemsSection, TheWriterStoresTheCategorySizeAndReadsBack) {
    gItemTable[0] = Weapon(5);
    gItemTable[0]->categoryData[65] = 42;
    ItemBasics basics;
    basics.id = 6;
    basics.name = "Odd";
    basics.description = "Odd one";
    // Category 200 has no block size of its own, so the definition is made without data and must
    // come back the same way.
    gItemTable[1] = NewItemDef(basics, 200, nullptr, 0);
    ByteWriter w;
    SaveItemsSectionBytes(w);
    const auto section = SplitSection(w.bytes, "ZIT", kItemsSectionKey);
    ASSERT_EQ(section.records.size(), 2u);
    EXPECT_EQ(section.header.version, 3);
    // The weapon's record is 52 + 66 + 8 = 126 bytes and the odd one's is 52 + 0 + 7 = 59. Bytes
    // 48 and 49, checked below, are the data size, which is 0 for a category without a block.
    EXPECT_EQ(section.records[0].size(), 52u + 66u + std::strlen("Old text"));
    EXPECT_EQ(section.records[1].size(), 52u + std::strlen("Odd one"));
    EXPECT_EQ(section.records[1][48], 0);
    EXPECT_EQ(section.records[1][49], 0);

    // The table is emptied first, so whatever the checks below find has come from the written
    // bytes.
    FreeItemDefs();
    ASSERT_TRUE(LoadItemsSectionBytes(w.bytes.data(), w.bytes.size()));
    EXPECT_EQ(gItemTable[0]->categoryData[65], 42);
    EXPECT_EQ(gItemTable[0]->iconFrame, 7);
    EXPECT_STREQ(gItemTable[0]->description, "Old text");
    EXPECT_EQ(gItemTable[1]->category, 200);
    EXPECT_EQ(gItemTable[1]->categoryData, nullptr);
    EXPECT_EQ(gItemTable[1]->dataSize, 0u);
}

// The sizes are checked before the definition is touched, so id 5 keeps its old price and text.
// Reading ends at that record, which is why the intact id 6 after it is not added either, but the
// load still returns true.
TEST_F(ItemsSection, ARecordWhoseSizesPassItsEndStopsTheReadingUnchanged) {
    gItemTable[0] = Weapon(5);
    ItemsRecordFields row;
    row.id = 5;
    row.price = 77;
    Record cut = BuildItemsRecord(row);
    // The low byte turns the stored size 0 into 255, while only the 4 characters of "Text" follow
    // the fixed part.
    cut[48] = 0xFF;  // data size past the record
    ItemsRecordFields later;
    later.id = 6;
    ASSERT_TRUE(LoadItems({cut, BuildItemsRecord(later)}));
    EXPECT_EQ(gItemTable[0]->price, 0);
    EXPECT_STREQ(gItemTable[0]->description, "Old text");
    EXPECT_EQ(gItemTable[1], nullptr);
}

TEST_F(ItemsSection, ThePathFormsWriteAndReadTheFile) {
    archive_fixture::TempDir dir;
    const std::string path = dir / "items.zit";
    gItemTable[0] = Weapon(5);
    ASSERT_TRUE(SaveItemsSection(path.c_str()));
    // The writer does not create directories, so a path through a missing one fails.
    EXPECT_FALSE(SaveItemsSection((dir / "missing/items.zit").c_str()));
    FreeItemDefs();
    EXPECT_FALSE(LoadItemsSection((dir / "none.zit").c_str()));
    ASSERT_TRUE(LoadItemsSection(path.c_str()));
    ASSERT_NE(gItemTable[0], nullptr);
    EXPECT_EQ(gItemTable[0]->id, 5);
}

TEST_F(ItemsSection, AWrongMagicChangesNothing) {
    // Only the three magic letters are wrong here. Version, key and record fit an items section,
    // so the refusal must come from the magic.
    const std::vector<uint8_t> bytes = BuildSection("ZNP", 3, kItemsSectionKey, {BuildItemsRecord({})});
    EXPECT_FALSE(LoadItemsSectionBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(gItemTable[0], nullptr);
}

// ---- NPCs ----

Dialogue* const kDialogue = reinterpret_cast<Dialogue*>(const_cast<Dialogue**>(&kDialogue));
// Tests compare this function's address and do not call it, so the body can stay empty.
void Callback() {}

// The id is above 255 on purpose of the version-1 records: 300 is 0x012C, so a reader that took a
// single byte would get 44.
constexpr uint16_t kFigureAnim = 300;

class NpcsSection : public ::testing::Test {
protected:
    // Tests also call this in their middle, after writing records, to put the slots back before a
    // load. TearDown leaves NpcTable and NpcCount as they are, so the next test depends on the
    // reset of the counter here.
    void SetUp() override {
        ResetAnimRegistry();
        RegisterAnim(kFigureAnim, "npc_figure", 0);
        AddAnimFrame(kFigureAnim, 12, 0, 0, 1.0f, 0.0f, 0);
        AddAnimFrame(kFigureAnim, 13, 5, 0, 1.0f, 0.0f, 0);
        // AddNpc fills the slot at the counter, so with 0 the loop rebuilds slots 0 to 2 rather
        // than appending after the last test's entries.
        NpcCount = 0;
        for (int i = 0; i < 3; ++i) {
            NpcRecord* npc = AddNpc(1, i, i, 0, 0);
            npc->dialogue = kDialogue;
            npc->farewellText = "Bye";
            npc->rewardCallbacks[0] = Callback;
            npc->wantedRequestTexts[1] = "Bring it";
        }
        // The loads write at most two records in the test that checks this value, so 77 shows that
        // the third slot was left alone.
        NpcTable[2].mapId = 77;
    }
    void TearDown() override { ResetAnimRegistry(); }

    // The game's writer over the first count slots, with the records' bytes.
    static std::vector<Record> WrittenRecords(int32_t count) {
        // The writer stores as many slots as NpcCount says. The counter is lowered for the call
        // and restored, because the loader treats slots below and beyond it differently.
        const int32_t kept = NpcCount;
        NpcCount = count;
        ByteWriter w;
        SaveNpcsSectionBytes(w);
        NpcCount = kept;
        return SplitSection(w.bytes, "ZNP", kNpcsKey).records;
    }

    // The count replaces the number stored in the section. It is 64 bits wide so that 0xFFFFFFFF
    // can be passed and stays distinct from the default -1.
    static bool Load(const std::vector<Record>& records, uint8_t version = kNpcsSectionVersion, int64_t count = -1) {
        const std::vector<uint8_t> bytes = BuildSection("ZNP", version, kNpcsKey, records, count);
        return LoadNpcsSectionBytes(bytes.data(), bytes.size());
    }

    // A version-1 record from a version-2 one written without a sprite name: the id as 4 bytes at 248.
    static Record ToVersion1(const Record& v2, int32_t portrait, int tailBytes, uint16_t animId) {
        Record v1(v2.begin(), v2.begin() + 248);
        for (int b = 0; b < 4; ++b) v1.push_back(static_cast<uint8_t>(portrait >> (8 * b)));
        // Byte 248 is the length of the empty sprite name and is replaced by the four id bytes.
        // The 274 bytes up to 522 are copied, giving 248 + 4 + 274 = 526. Byte 523 is the length
        // of the animation name, so it and any name after it are left out.
        v1.insert(v1.end(), v2.begin() + 249, v2.begin() + 523);
        std::vector<uint8_t> tail = {static_cast<uint8_t>(animId), static_cast<uint8_t>(animId >> 8), 0, 0};
        // The tail decides which length of version-1 record results: 0, 2 or 4 extra bytes give
        // 526, 528 or 530, with the animation id in the first two.
        v1.insert(v1.end(), tail.begin(), tail.begin() + tailBytes);
        return v1;
    }
};

TEST_F(NpcsSection, CountTwoOverwritesTheFirstSlotsAndKeepsTheRest) {
    NpcTable[0].mapId = 10;
    NpcTable[1].traderGold = 500;
    NpcTable[1].goodsItemIds[15] = 33;
    std::snprintf(NpcTable[1].introKey, sizeof NpcTable[1].introKey, "NPC_HELLO");
    NpcTable[1].rewardGiven[4] = 1;
    const std::vector<Record> records = WrittenRecords(2);
    ASSERT_EQ(records.size(), 2u);
    // 524 is the size with both name references empty. Each stored name adds its length.
    EXPECT_EQ(records[0].size(), 524u);
    // Rebuilding the slots after the writing makes sure that the values checked below come from
    // the records.
    SetUp();
    StartLogCapture();
    ASSERT_TRUE(Load(records));
    StopLogCapture();
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 2 NPCs"));
    EXPECT_EQ(NpcCount, 3);
    EXPECT_EQ(NpcTable[0].mapId, 10);
    EXPECT_EQ(NpcTable[1].traderGold, 500);
    EXPECT_EQ(NpcTable[1].goodsItemIds[15], 33);
    EXPECT_STREQ(NpcTable[1].introKey, "NPC_HELLO");
    EXPECT_EQ(NpcTable[1].rewardGiven[4], 1);
    // Addresses and callbacks are not taken from the file. For a slot below the counter the loader
    // keeps those already there, so built-in dialogue survives a load.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(NpcTable[i].dialogue, kDialogue);
        EXPECT_STREQ(NpcTable[i].farewellText, "Bye");
        EXPECT_EQ(NpcTable[i].rewardCallbacks[0], Callback);
        EXPECT_STREQ(NpcTable[i].wantedRequestTexts[1], "Bring it");
    }
    EXPECT_EQ(NpcTable[2].mapId, 77);
}

// The counter follows the records that were really read: with 5 stored and two present it goes
// from 1 to 2. With 120 records it stops at the 99 slots of the table, and in both cases the load
// returns true.
TEST_F(NpcsSection, TheCounterRisesToTheRecordsReadNotTheStoredCount) {
    const std::vector<Record> records = WrittenRecords(2);
    NpcCount = 1;
    ASSERT_TRUE(Load(records, kNpcsSectionVersion, 5));
    EXPECT_EQ(NpcCount, 2);

    std::vector<Record> many(120, records[0]);
    NpcCount = 0;
    ASSERT_TRUE(Load(many, kNpcsSectionVersion, 0xFFFFFFFF));
    EXPECT_EQ(NpcCount, kNpcSlots);
}

TEST_F(NpcsSection, AnimationReferences) {
    NpcTable[0].animId = kFigureAnim;
    NpcTable[1].animId = 0;
    const std::vector<Record> records = WrittenRecords(2);
    // The animation is stored by name, so the ten letters of "npc_figure" bring the record to 534
    // bytes.
    EXPECT_EQ(records[0].size(), 524u + std::strlen("npc_figure"));

    // A non-zero id starts the player as AddNpc does.
    SetUp();
    ASSERT_TRUE(Load({records[0]}));
    EXPECT_EQ(NpcTable[0].animId, kFigureAnim);
    EXPECT_EQ(NpcTable[0].animPlayer.sourceAnimId, kFigureAnim);
    EXPECT_EQ(NpcTable[0].animPlayer.frameCount, 2);
    // The load of one record left the counter at 3, so this goes to slot 3 and serves as the model
    // for the player in slot 0.
    const NpcRecord* added = AddNpc(1, 0, 0, 0, kFigureAnim);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(NpcTable[0].animPlayer.running, added->animPlayer.running);
    EXPECT_EQ(NpcTable[0].animPlaying, 1);
    EXPECT_EQ(NpcTable[0].animRunning, 1);

    // An empty reference sets the id 0 and leaves the player as it was.
    ASSERT_TRUE(Load({records[1]}));
    EXPECT_EQ(NpcTable[0].animId, 0);
    EXPECT_EQ(NpcTable[0].animPlayer.sourceAnimId, kFigureAnim);
}

TEST_F(NpcsSection, VersionOneRecords) {
    NpcTable[0].x = 41;
    const Record v2 = WrittenRecords(1)[0];
    struct Case {
        const char* what;
        int tailBytes;
        uint16_t before;
        uint16_t expected;
    };
    // Only the longest form has its id read. In the 528-byte form the two bytes are present but
    // the result is 0, and the 526-byte form leaves the slot's own 17. The starting ids of the
    // first two cases differ from the expected ones, so a skipped write would be seen.
    const Case cases[] = {
        {"530 bytes read the id at 526", 4, 0, kFigureAnim},
        {"528 bytes give 0", 2, kFigureAnim, 0},
        {"526 bytes keep the id", 0, 17, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        NpcTable[0].animId = c.before;
        const Record v1 = ToVersion1(v2, 345, c.tailBytes, kFigureAnim);
        ASSERT_EQ(v1.size(), 526u + c.tailBytes);
        ASSERT_TRUE(Load({v1}, 1));
        EXPECT_EQ(NpcTable[0].x, 41);
        EXPECT_EQ(NpcTable[0].portraitGfxId, 345);
        EXPECT_EQ(NpcTable[0].animId, c.expected);
    }
}

// The unknown id 301 is still stored in the slot, but the player is emptied. Loading a known
// animation first gives the player two frames, so the 0 afterwards proves a reset and not just an
// untouched player.
TEST_F(NpcsSection, AnIdTheRegistryLacksLeavesAnEmptyPlayer) {
    NpcTable[0].animId = kFigureAnim;
    const Record v2 = WrittenRecords(1)[0];
    SetUp();
    ASSERT_TRUE(Load({v2}));
    ASSERT_EQ(NpcTable[0].animPlayer.frameCount, 2);
    ASSERT_TRUE(Load({ToVersion1(v2, 0, 4, kFigureAnim + 1)}, 1));
    EXPECT_EQ(NpcTable[0].animId, kFigureAnim + 1);
    EXPECT_EQ(NpcTable[0].animPlayer.frameCount, 0);
    EXPECT_EQ(NpcTable[0].animPlayer.sourceAnimId, 0);
}

// The companion group count is held between 0 and 2, so a stored 7 becomes 2 and a negative number
// becomes 0.
TEST_F(NpcsSection, FieldsThatServeAsLimitsAreBounded) {
    Record record = WrittenRecords(1)[0];
    std::memset(record.data() + 249, 'k', 199);  // intro key without a terminator
    record[220] = 7;                             // companion group count
    ASSERT_TRUE(Load({record}));
    EXPECT_EQ(std::strlen(NpcTable[0].introKey), 199u);
    EXPECT_EQ(NpcTable[0].companionGroupCount, 2);
    record[220] = 0xFF;
    record[223] = 0xFF;  // -1
    ASSERT_TRUE(Load({record}));
    EXPECT_EQ(NpcTable[0].companionGroupCount, 0);
}

TEST_F(NpcsSection, ACutRecordLeavesItsSlotAndTheLaterOnes) {
    NpcTable[0].mapId = 10;
    NpcTable[1].mapId = 11;
    std::vector<Record> records = WrittenRecords(2);
    // The second record loses everything from byte 300 on. Its map id 11 lies in what is left, yet
    // slot 1 keeps the 1 from SetUp, so a cut record is not applied in part.
    records[1].resize(300);
    SetUp();
    ASSERT_TRUE(Load(records));
    EXPECT_EQ(NpcTable[0].mapId, 10);
    EXPECT_EQ(NpcTable[1].mapId, 1);
    EXPECT_EQ(NpcCount, 3);
}

// A slot at or beyond the counter counts as unused, so it is reset before the record is applied.
// The old dialogue pointer becomes null and lastMetX gets its default -1, in contrast to slots
// below the counter, which keep their pointers.
TEST_F(NpcsSection, ASlotBeyondTheCounterStartsFromTheDefaults) {
    NpcTable[0].mapId = 10;
    const std::vector<Record> records = WrittenRecords(1);
    NpcCount = 0;
    NpcTable[0].dialogue = kDialogue;
    ASSERT_TRUE(Load(records));
    EXPECT_EQ(NpcCount, 1);
    EXPECT_EQ(NpcTable[0].mapId, 10);
    EXPECT_EQ(NpcTable[0].dialogue, nullptr);
    EXPECT_EQ(NpcTable[0].lastMetX, -1);
}

TEST_F(NpcsSection, ThePathFormsWriteAndReadTheFile) {
    archive_fixture::TempDir dir;
    const std::string path = dir / "npcs.znp";
    NpcTable[1].y = 55;
    ASSERT_TRUE(SaveNpcsSection(path.c_str()));
    // The value is cleared between writing and reading, so the 55 at the end can only come from
    // the file.
    NpcTable[1].y = 0;
    EXPECT_FALSE(LoadNpcsSection((dir / "none.znp").c_str()));
    ASSERT_TRUE(LoadNpcsSection(path.c_str()));
    EXPECT_EQ(NpcTable[1].y, 55);
}

// This test stands outside the fixture and sets the counter itself. The last slot is 98, and a
// further call returns null without raising the counter. The checks after that cover defaults that
// are not 0.
TEST(NpcTable, AddNpcStopsAtNinetyNine) {
    NpcCount = 0;
    for (int i = 0; i < kNpcSlots; ++i) ASSERT_NE(AddNpc(1, i, 0, 5, 0), nullptr);
    EXPECT_EQ(AddNpc(1, 0, 0, 5, 0), nullptr);
    EXPECT_EQ(NpcCount, kNpcSlots);
    EXPECT_EQ(NpcTable[98].remeetSteps, 1);
    EXPECT_EQ(NpcTable[98].routeX[8], -1);
    EXPECT_EQ(NpcTable[98].rewardItemCounts[4], 1);
}

}  // namespace
