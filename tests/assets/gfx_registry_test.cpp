/*
 * Covers what the registry does without a window: which ids and texts it takes, how states change,
 * how lookups and counts behave, and how gfx.zkg is read and written. Loaded entries come from
 * SetGfxSprite with made-up texture ids, and failing ones from entries without a usable source, so
 * no graphics call is needed. The file tests build bytes with the fixture, write them to a
 * temporary folder, load them and compare the slots. Loading adds to what is registered rather
 * than replacing it, so tests reset the table wherever leftovers could hide a fault. Saving strips
 * the base folder from paths and loading joins it again.
 */
#include "assets/gfx_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx_file_fixture.h"
#include "support/log_capture.h"

namespace {

// A record that looks loaded; its texture id is never handed to the graphics card here.
SpriteImage FakeSprite(unsigned id) {
    SpriteImage s{};
    s.kind = SPRITE_SHEET;
    // Width and height differ so that a swap of the two would show.
    s.frameWidth = 8;
    s.frameHeight = 9;
    s.texture.id = id;
    s.texture.width = 64;
    s.texture.height = 32;
    return s;
}

bool RegisterSimple(int id, const char* name, int32_t category = GFX_CAT_CORE, uint8_t source = GFX_SOURCE_NONE) {
    // Source none is the default because loading such an entry fails at once, which gives tests a
    // failed state without files.
    return RegisterGfx(id, name, category, source, "arc.zkd", "pic.png", 0, SPRITE_SINGLE, 0, 0, 0);
}

class GfxRegistry : public ::testing::Test {
protected:
    // Slots outlive a test, so each one starts from an empty table; the reset in TearDown also
    // drops the made-up texture ids.
    void SetUp() override { ResetGfxRegistry(); }
    void TearDown() override {
        StopLogCapture();
        ResetGfxRegistry();
    }
};

}  // namespace

TEST_F(GfxRegistry, RegisterAcceptsOnlyIdsOneTo866) {
    struct Case {
        int id;
        bool ok;
    };
    // 65537 becomes 1 when cut to 16 bits, so the range has to be checked on the full int before
    // the id is narrowed.
    const Case cases[] = {{0, false}, {1, true}, {866, true}, {867, false}, {1023, false}, {-1, false}, {65537, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(RegisterSimple(c.id, "x"), c.ok) << c.id;
    }
    // Just ids 1 and 866; refused ids must not take a slot.
    EXPECT_EQ(CountRegisteredGfx(), 2);
    EXPECT_TRUE(IsGfxRegistered(1));
    EXPECT_TRUE(IsGfxRegistered(866));
    EXPECT_EQ(GetGfxEntry(866)->id, 866);
    EXPECT_EQ(GetGfxState(866), GFX_REGISTERED);
}

TEST_F(GfxRegistry, RegisterCutsTextAndKeepsFieldsGivenAsNull) {
    const std::string name70(70, 'n');
    const std::string path900(900, 'p');
    const std::string entry70(70, 'e');
    ASSERT_TRUE(RegisterGfx(10, name70.c_str(), GFX_CAT_GUI, GFX_SOURCE_ARCHIVE_NAME, path900.c_str(), entry70.c_str(),
                            4, SPRITE_SHEET, 12, 13, 0));
    const GfxEntry* e = GetGfxEntry(10);
    // The name and entry fields hold 64 bytes, so 63 characters and a terminator remain of 70. The
    // 900-character path fits its larger field and stays whole.
    EXPECT_EQ(std::string(e->name), name70.substr(0, 63));
    EXPECT_EQ(std::string(e->archivePath), path900);
    EXPECT_EQ(std::string(e->entryName), entry70.substr(0, 63));

    // Null text arguments keep what the slot had; everything else is replaced.
    ASSERT_TRUE(RegisterGfx(10, nullptr, GFX_CAT_ITEMS, GFX_SOURCE_FILE, nullptr, nullptr, 9, SPRITE_SINGLE, 1, 2, 1));
    // Callers can therefore change the numbers of an entry without repeating its texts, but null
    // does not clear a text.
    EXPECT_EQ(std::string(e->name), name70.substr(0, 63));
    EXPECT_EQ(std::string(e->archivePath), path900);
    EXPECT_EQ(std::string(e->entryName), entry70.substr(0, 63));
    EXPECT_EQ(e->category, GFX_CAT_ITEMS);
    EXPECT_EQ(e->source, GFX_SOURCE_FILE);
    EXPECT_EQ(e->entryIndex, 9);
    EXPECT_EQ(e->spriteKind, SPRITE_SINGLE);
    EXPECT_EQ(e->width, 1);
    EXPECT_EQ(e->height, 2);
    EXPECT_EQ(e->gridFlag, 1);

    // A fresh slot given a null entry name keeps it empty.
    ASSERT_TRUE(RegisterGfx(11, "n", 0, GFX_SOURCE_FILE, nullptr, nullptr, 0, SPRITE_SINGLE, 0, 0, 0));
    // With nothing to keep, null leaves the empty text of a free slot.
    EXPECT_STREQ(GetGfxEntry(11)->entryName, "");
    EXPECT_STREQ(GetGfxEntry(11)->archivePath, "");
}

TEST_F(GfxRegistry, RegisterLeavesTheSpriteAlone) {
    const SpriteImage s = FakeSprite(4242);
    ASSERT_TRUE(SetGfxSprite(7, &s));
    ASSERT_TRUE(RegisterSimple(7, "again"));
    EXPECT_EQ(GetGfxState(7), GFX_REGISTERED);
    // Registering resets the state without touching the sprite record, so the old texture id is
    // still there and is not released. Code that wants a drawable sprite has to go by the state,
    // as GetLoadedGfxSprite does, and not by the texture id.
    EXPECT_EQ(GetGfxEntry(7)->sprite.texture.id, 4242u);
    EXPECT_EQ(GetLoadedGfxSprite(7), nullptr);  // not loaded, whatever the record holds
}

TEST_F(GfxRegistry, SetSpriteCopiesTheRecordAndSourceNoneProtectsIt) {
    ASSERT_TRUE(RegisterGfx(9, "orb", GFX_CAT_GUI, GFX_SOURCE_ARCHIVE_NAME, "a.zkd", "orb.png", 0, SPRITE_SINGLE, 0,
                            0, 0));
    SpriteImage s = FakeSprite(77);
    ASSERT_TRUE(SetGfxSprite(9, &s));
    // Changing the caller's record afterwards proves that the slot holds its own copy: it still
    // shows 77 and 8.
    s.frameWidth = 1;
    s.texture.id = 78;
    const GfxEntry* e = GetGfxEntry(9);
    EXPECT_EQ(e->state, GFX_LOADED);
    EXPECT_EQ(e->sprite.texture.id, 77u);
    EXPECT_EQ(e->sprite.frameWidth, 8);
    EXPECT_STREQ(e->name, "orb");  // the description stays
    EXPECT_EQ(e->source, GFX_SOURCE_ARCHIVE_NAME);

    // Source none marks a sprite whose texture belongs to someone else. UnloadGfxIfSourced then
    // leaves both the state and the texture id alone.
    ClearGfxSource(9);
    UnloadGfxIfSourced(9);
    EXPECT_EQ(GetGfxState(9), GFX_LOADED);
    EXPECT_EQ(e->sprite.texture.id, 77u);

    // A null sprite and ids just outside 1 to 866 are refused with false.
    EXPECT_FALSE(SetGfxSprite(9, nullptr));
    EXPECT_FALSE(SetGfxSprite(0, &s));
    EXPECT_FALSE(SetGfxSprite(867, &s));
}

TEST_F(GfxRegistry, EntriesThatCannotLoadFailAndStayFailedUntilRegisteredAgain) {
    ASSERT_TRUE(RegisterSimple(20, "none", GFX_CAT_CORE, GFX_SOURCE_NONE));
    // 7 is not a known source value; such an entry fails like one with source none.
    ASSERT_TRUE(RegisterSimple(21, "odd", GFX_CAT_CORE, 7));
    EXPECT_FALSE(EnsureGfxLoaded(20));
    EXPECT_FALSE(EnsureGfxLoaded(21));
    EXPECT_EQ(GetGfxState(20), GFX_FAILED);
    EXPECT_EQ(GetGfxState(21), GFX_FAILED);
    // Failed is a state of a registered slot, not a free one.
    EXPECT_TRUE(IsGfxRegistered(20));
    EXPECT_FALSE(EnsureGfxLoaded(20));
    EXPECT_EQ(GetGfxState(20), GFX_FAILED);

    ASSERT_TRUE(RegisterSimple(20, "none"));
    // Registering again is the way out of the failed state.
    EXPECT_EQ(GetGfxState(20), GFX_REGISTERED);

    // A free slot is not tried and stays free; a loaded one is reported loaded.
    EXPECT_FALSE(EnsureGfxLoaded(22));
    // Marking a free slot as failed would make it count as registered.
    EXPECT_EQ(GetGfxState(22), GFX_FREE);
    const SpriteImage s = FakeSprite(5);
    SetGfxSprite(23, &s);
    // A loaded entry returns true at once, although this one has no source to load from.
    EXPECT_TRUE(EnsureGfxLoaded(23));
    EXPECT_FALSE(EnsureGfxLoaded(0));
    EXPECT_FALSE(EnsureGfxLoaded(867));
}

TEST_F(GfxRegistry, FindByNameTakesTheLowestExactMatch) {
    // The higher id is registered first to show that the lowest id wins and not the earliest
    // registration.
    RegisterSimple(300, "torch");
    RegisterSimple(120, "torch");
    RegisterSimple(121, "Lamp");
    RegisterSimple(122, "broken");
    EnsureGfxLoaded(122);  // fails: failed entries are still found
    struct Case {
        const char* name;
        uint16_t id;
    };
    // The match is exact in case and length. 0 is never a valid id and so means not found. An
    // empty name has to be refused, since free slots have empty names and would match it.
    const Case cases[] = {{"torch", 120}, {"Lamp", 121}, {"lamp", 0}, {"TORCH", 0}, {"torc", 0},
                          {"broken", 122}, {"", 0},     {nullptr, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(FindGfxIdByName(c.name), c.id) << (c.name ? c.name : "(null)");
    }
}

TEST_F(GfxRegistry, SpriteByNameNeedsTheFirstMatchLoaded) {
    RegisterSimple(30, "hero");
    RegisterSimple(31, "hero");
    const SpriteImage s = FakeSprite(99);
    SetGfxSprite(31, &s);
    // The search does not go on to 31, although that one is loaded. A duplicate name can thus hide
    // a loaded sprite behind an unloaded one.
    EXPECT_EQ(GetGfxSpriteByName("hero"), nullptr);  // 30 is found first and is not loaded
    EXPECT_EQ(GetGfxSpriteByName("missing"), nullptr);
    SetGfxSprite(30, &s);
    // Returns a pointer into the table itself, so it shows later changes to the slot.
    EXPECT_EQ(GetGfxSpriteByName("hero"), &GetGfxEntry(30)->sprite);
    EXPECT_EQ(GetLoadedGfxSprite(31), &GetGfxEntry(31)->sprite);
}

TEST_F(GfxRegistry, QueriesOnInvalidIdsGiveEmptyAnswers) {
    // Ids beside both ends of the valid range, some far above it, and a negative one.
    for (int id : {0, 867, 1023, 1024, -5}) {
        EXPECT_EQ(GetGfxEntry(id), nullptr) << id;
        EXPECT_EQ(GetGfxState(id), GFX_FREE) << id;
        EXPECT_FALSE(IsGfxLoaded(id)) << id;
        EXPECT_FALSE(IsGfxRegistered(id)) << id;
        EXPECT_STREQ(GetGfxName(id), "") << id;
        EXPECT_EQ(GetGfxCategory(id), 0) << id;
        EXPECT_EQ(GetLoadedGfxSprite(id), nullptr) << id;
        // These calls return nothing to compare; the test is that they come back without touching
        // memory outside the table.
        UnloadGfx(id);
        ClearGfxSource(id);
        DrawGfxFrame(id, 0, 0, WHITE, 0, 0, 0, 0, 1);  // no window: must not reach raylib
    }
    // A valid but free id gives an empty name too, so an empty name does not tell the two cases
    // apart.
    EXPECT_STREQ(GetGfxName(400), "");
}

namespace {
// Keeps the ids in the order of the visits, so the order can be compared as well.
struct Visits {
    std::vector<uint16_t> ids;
};
void RecordVisit(uint16_t id, GfxEntry* entry, void* userData) {
    // The id passed to the visitor and the one stored in the entry must agree.
    EXPECT_EQ(entry->id, id);
    static_cast<Visits*>(userData)->ids.push_back(id);
}
}  // namespace

TEST_F(GfxRegistry, CountsAndVisitsFollowStateAndCategory) {
    const SpriteImage s = FakeSprite(3);
    // 500 is registered first, yet the visits below come in ascending id order because the walk
    // follows the table.
    RegisterSimple(500, "a", GFX_CAT_ITEMS);
    RegisterSimple(12, "b", GFX_CAT_ITEMS);
    RegisterSimple(13, "c", 200);  // a category byte without a name still counts
    RegisterSimple(14, "d", GFX_CAT_ITEMS);
    EnsureGfxLoaded(14);  // fails
    SetGfxSprite(500, &s);
    EXPECT_EQ(CountRegisteredGfx(), 4);
    EXPECT_EQ(CountLoadedGfx(), 1);
    // 500, 12 and the failed 14: failed entries count towards their category but not towards the
    // loaded ones.
    EXPECT_EQ(CountGfxInCategory(GFX_CAT_ITEMS), 3);
    EXPECT_EQ(CountLoadedGfxInCategory(GFX_CAT_ITEMS), 1);
    EXPECT_EQ(CountGfxInCategory(200), 1);
    EXPECT_EQ(CountGfxInCategory(GFX_CAT_CORE), 0);

    Visits all, items;
    ForEachGfx(RecordVisit, &all);
    ForEachGfxInCategory(GFX_CAT_ITEMS, RecordVisit, &items);
    EXPECT_EQ(all.ids, (std::vector<uint16_t>{12, 13, 14, 500}));
    EXPECT_EQ(items.ids, (std::vector<uint16_t>{12, 14, 500}));
    // A null visitor is accepted and does nothing.
    ForEachGfx(nullptr, nullptr);
    ForEachGfxInCategory(GFX_CAT_ITEMS, nullptr, nullptr);
}

TEST_F(GfxRegistry, StatisticsLogTotalsThenFilledNamedCategories) {
    const SpriteImage s = FakeSprite(3);
    RegisterSimple(1, "a", GFX_CAT_CORE);
    RegisterSimple(2, "b", GFX_CAT_CORE);
    RegisterSimple(3, "c", GFX_CAT_CORE);
    SetGfxSprite(1, &s);
    SetGfxSprite(3, &s);
    StartLogCapture();
    LogGfxRegistryStats();
    // Ids 1 and 3 are loaded out of three, hence 2/3. The categories without entries produce no
    // line.
    EXPECT_EQ(CapturedLogLines(), (std::vector<std::string>{"INFO: GFX Registry Stats: 3 registered, 2 loaded",
                                                            "INFO:   [Core] 2/3 loaded"}));

    RegisterSimple(800, "snow", GFX_CAT_WEATHER);
    // Categories 19 and -1 get no line of their own, but their entries are in the totals: 6
    // registered, and 3 loaded with 801.
    RegisterSimple(801, "odd", 19);
    RegisterSimple(802, "odder", -1);
    SetGfxSprite(801, &s);
    // Starting the capture again drops the earlier lines; otherwise the first statistics would be
    // part of the comparison.
    StartLogCapture();
    LogGfxRegistryStats();
    EXPECT_EQ(CapturedLogLines(),
              (std::vector<std::string>{"INFO: GFX Registry Stats: 6 registered, 3 loaded", "INFO:   [Core] 2/3 loaded",
                                        "INFO:   [Weather] 0/1 loaded"}));
}

TEST_F(GfxRegistry, ClearWorksOncePerRun) {
    ClearGfxRegistry();  // the run's first call empties the table, later ones do nothing
    RegisterSimple(40, "kept");
    ClearGfxRegistry();
    EXPECT_TRUE(IsGfxRegistered(40));
    // Unlike ClearGfxRegistry, this empties the table whenever it is called, which is why the
    // fixture relies on it.
    ResetGfxRegistry();
    EXPECT_FALSE(IsGfxRegistered(40));
    // A valid id yields an entry even when its slot is free, so callers have to look at the state
    // and not just test for null. The free slot is back at its defaults.
    EXPECT_EQ(GetGfxEntry(40)->spriteKind, SPRITE_SINGLE);
    EXPECT_EQ(GetGfxEntry(40)->source, GFX_SOURCE_NONE);
}

// ---- gfx.zkg ----

TEST_F(GfxRegistry, FileRecordsRegisterWithEveryField) {
    TestFolder dir;
    GfxRecordFields a;
    a.id = 566;
    a.name = "rat";
    a.category = GFX_CAT_ACTORS;
    a.source = GFX_SOURCE_ARCHIVE_INDEX;
    a.archivePath = "data/actors.zkd";
    a.entryName = "grat.png";
    // 200 does not fit a signed byte and the height below is negative, so the test catches a
    // reader that confuses signed and unsigned fields.
    a.entryIndex = 200;
    a.spriteKind = SPRITE_SHEET;
    a.gridFlag = 1;
    a.width = 5;
    a.height = -1;
    GfxRecordFields b;
    b.id = 2;
    b.name = "cursor";
    // A category byte without a name is kept as it is instead of being rejected.
    b.category = 250;
    GfxFileLayout file;
    file.count = 2;
    file.records = {GfxRecordBytes(a), GfxRecordBytes(b)};
    WriteBytesTo(dir.File("gfx.zkg"), GfxFileBytes(file));

    RegisterSimple(3, "untouched");
    ASSERT_TRUE(LoadGfxRegistryFile(dir.File("gfx.zkg").c_str(), "/game"));
    // Two records from the file plus id 3, which was there before: loading merges into the table.
    EXPECT_EQ(CountRegisteredGfx(), 3);
    EXPECT_STREQ(GetGfxName(3), "untouched");
    const GfxEntry* e = GetGfxEntry(566);
    EXPECT_EQ(e->state, GFX_REGISTERED);
    EXPECT_STREQ(e->name, "rat");
    EXPECT_EQ(e->category, GFX_CAT_ACTORS);
    EXPECT_EQ(e->source, GFX_SOURCE_ARCHIVE_INDEX);
    // The base and a slash are put before the archive path. The entry name is not joined to
    // anything.
    EXPECT_STREQ(e->archivePath, "/game/data/actors.zkd");
    EXPECT_STREQ(e->entryName, "grat.png");
    EXPECT_EQ(e->entryIndex, 200);
    EXPECT_EQ(e->spriteKind, SPRITE_SHEET);
    EXPECT_EQ(e->gridFlag, 1);
    EXPECT_EQ(e->width, 5);
    EXPECT_EQ(e->height, -1);
    EXPECT_EQ(GetGfxCategory(2), 250);
}

TEST_F(GfxRegistry, FileThatCannotBeUsedIsFalseAndTouchesNothing) {
    TestFolder dir;
    GfxRecordFields rec;
    rec.id = 5;
    GfxFileLayout wrongMagic;
    // The record itself is good and uses id 5, the id registered below. If the reader went past
    // the bad header, the name "mine" would be overwritten.
    wrongMagic.magic = "ZKI";
    wrongMagic.count = 1;
    wrongMagic.records = {GfxRecordBytes(rec)};
    GfxFileLayout wrongVersion = wrongMagic;
    // The magic is put right in the copy, so the version is the one thing wrong with this file.
    wrongVersion.magic = "ZKG";
    wrongVersion.version = 2;
    WriteBytesTo(dir.File("magic.zkg"), GfxFileBytes(wrongMagic));
    WriteBytesTo(dir.File("version.zkg"), GfxFileBytes(wrongVersion));
    WriteBytesTo(dir.File("empty.zkg"), {});
    WriteBytesTo(dir.File("short.zkg"), {'Z', 'K'});

    RegisterSimple(5, "mine");
    for (const char* name : {"magic.zkg", "version.zkg", "empty.zkg", "short.zkg", "missing.zkg"}) {
        EXPECT_FALSE(LoadGfxRegistryFile(dir.File(name).c_str(), "")) << name;
    }
    // A folder and a null path count as unreadable, like a missing file, and return false.
    EXPECT_FALSE(LoadGfxRegistryFile(dir.path.c_str(), ""));  // a folder
    EXPECT_FALSE(LoadGfxRegistryFile(nullptr, ""));
    EXPECT_EQ(CountRegisteredGfx(), 1);
    EXPECT_STREQ(GetGfxName(5), "mine");
}

TEST_F(GfxRegistry, FileCountDecidesWhatIsTaken) {
    TestFolder dir;
    auto rec = [](uint16_t id) {
        GfxRecordFields r;
        r.id = id;
        // Builds a record whose name follows from its id; the other fields keep their defaults.
        r.name = "r" + std::to_string(id);
        return GfxRecordBytes(r);
    };
    struct Case {
        const char* what;
        uint32_t count;
        std::vector<uint16_t> ids;
        std::vector<uint16_t> registered;
    };
    // count limits how many records are read, not how many are registered. In the second case 900,
    // 0 and 10 use up the three, so 11 is never reached. A count larger than the file is no error:
    // reading stops at the end and the result is still true.
    const Case cases[] = {
        {"count 0 reads nothing", 0, {10, 11}, {}},
        {"ids 900 and 0 are skipped but counted", 3, {900, 0, 10, 11}, {10}},
        {"records after the count are ignored", 1, {10, 11}, {10}},
        {"fewer records than the count", 9, {10, 11}, {10, 11}},
    };
    for (const Case& c : cases) {
        // Ids registered by the previous case would otherwise appear in this one's list.
        ResetGfxRegistry();
        GfxFileLayout file;
        file.count = c.count;
        for (uint16_t id : c.ids) file.records.push_back(rec(id));
        WriteBytesTo(dir.File("gfx.zkg"), GfxFileBytes(file));
        EXPECT_TRUE(LoadGfxRegistryFile(dir.File("gfx.zkg").c_str(), "")) << c.what;
        std::vector<uint16_t> got;
        for (int id = 1; id <= kGfxMaxId; ++id) {
            if (IsGfxRegistered(id)) got.push_back(static_cast<uint16_t>(id));
        }
        EXPECT_EQ(got, c.registered) << c.what;
    }
}

TEST_F(GfxRegistry, TruncatedOrDamagedFileKeepsTheRecordsBefore) {
    TestFolder dir;
    GfxRecordFields one, two;
    one.id = 10;
    two.id = 11;
    GfxFileLayout file;
    file.count = 2;
    file.records = {GfxRecordBytes(one), GfxRecordBytes(two)};
    // 8 header bytes and two frames of 403, 814 bytes in all; the cases below are cut from this.
    const std::vector<uint8_t> good = GfxFileBytes(file);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<uint16_t> registered;
    };
    std::vector<Case> cases;
    // The cuts fall inside the count (5), right after the header (8), inside the first length
    // (10), inside the first record (212), inside the second length (413) and one byte before the
    // end (813). The first frame ends at 411, so only the last two cuts leave id 10 readable.
    for (size_t cut : {size_t{5}, size_t{8}, size_t{10}, size_t{8 + 4 + 200}, size_t{8 + 403 + 2}, good.size() - 1}) {
        cases.push_back({"cut", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)),
                         cut > 8 + 403 ? std::vector<uint16_t>{10} : std::vector<uint16_t>{}});
    }
    // A second frame claiming more bytes than are left, or more than any record needs.
    for (uint32_t length : {0u, 5000u, 0xFFFFFFFFu}) {
        // Keeps the header and the first frame intact, so id 10 must survive whatever follows.
        std::vector<uint8_t> bytes(good.begin(), good.begin() + 8 + 403);
        // The length is written lowest byte first. 5000 is more than the 403 bytes that follow,
        // and the largest value must not lead to an allocation of that size; a length of 0 gives
        // no record either.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(length >> (8 * i)));
        bytes.insert(bytes.end(), 403, 0xAB);
        cases.push_back({"bad length", bytes, {10}});
    }
    for (const Case& c : cases) {
        ResetGfxRegistry();
        WriteBytesTo(dir.File("gfx.zkg"), c.bytes);
        // Still true, even with 5 bytes: once magic and version have been accepted, damage further
        // on only shortens the result. A caller cannot tell from the return value that records
        // were lost.
        EXPECT_TRUE(LoadGfxRegistryFile(dir.File("gfx.zkg").c_str(), "")) << c.what << " " << c.bytes.size();
        std::vector<uint16_t> got;
        for (int id = 1; id <= kGfxMaxId; ++id) {
            if (IsGfxRegistered(id)) got.push_back(static_cast<uint16_t>(id));
        }
        EXPECT_EQ(got, c.registered) << c.what << " " << c.bytes.size();
    }
}

TEST_F(GfxRegistry, ShortRecordsAreSkippedAndLongOnesReadFromTheirStart) {
    TestFolder dir;
    GfxRecordFields a, b;
    a.id = 30;
    b.id = 31;
    b.name = std::string(64, 'x');  // no terminator in the field
    std::vector<uint8_t> shortRec = GfxRecordBytes(a);
    // One byte less than the 399 a record needs. It is skipped, but its frame length still leads
    // the reader to the next record.
    shortRec.resize(398);
    std::vector<uint8_t> longRec = GfxRecordBytes(b);
    // Bytes beyond the first 399 are ignored, so a record may carry extra data at its end.
    longRec.resize(900, 0xEE);
    GfxFileLayout file;
    file.count = 2;
    file.records = {shortRec, longRec};
    WriteBytesTo(dir.File("gfx.zkg"), GfxFileBytes(file));
    ASSERT_TRUE(LoadGfxRegistryFile(dir.File("gfx.zkg").c_str(), ""));
    EXPECT_FALSE(IsGfxRegistered(30));
    ASSERT_TRUE(IsGfxRegistered(31));
    // The field is full with 64 characters. The reader keeps 63 and adds the terminator itself, so
    // the name cannot run into the next field.
    EXPECT_EQ(std::string(GetGfxName(31)), std::string(63, 'x'));
}

TEST_F(GfxRegistry, FilePathsAreJoinedToTheBaseAndMayNotLeaveIt) {
    TestFolder dir;
    struct Case {
        const char* base;
        uint8_t source;
        const char* archivePath;
        const char* entryName;
        const char* storedPath;
        uint8_t storedSource;
    };
    // The stored text and the source are decided separately: a refused path stays visible, but its
    // source becomes none and nothing is opened. Refused are paths that start with a slash and
    // those with ".." as a whole component, so "..x" passes. Archive sources are judged by the
    // archive path and file sources by the entry name. An empty archive path stays empty instead
    // of turning into the bare base, and a null base acts like an empty one.
    const Case cases[] = {
        {"/game", GFX_SOURCE_ARCHIVE_NAME, "data/gui.zkd", "a.png", "/game/data/gui.zkd", GFX_SOURCE_ARCHIVE_NAME},
        {"", GFX_SOURCE_ARCHIVE_NAME, "data/gui.zkd", "a.png", "data/gui.zkd", GFX_SOURCE_ARCHIVE_NAME},
        {nullptr, GFX_SOURCE_ARCHIVE_INDEX, "data/gui.zkd", "a.png", "data/gui.zkd", GFX_SOURCE_ARCHIVE_INDEX},
        {"/game", GFX_SOURCE_ARCHIVE_NAME, "/opt/gui.zkd", "a.png", "/opt/gui.zkd", GFX_SOURCE_NONE},
        {"/game", GFX_SOURCE_ARCHIVE_INDEX, "../gui.zkd", "a.png", "/game/../gui.zkd", GFX_SOURCE_NONE},
        {"/game", GFX_SOURCE_ARCHIVE_NAME, "data/../../etc/x", "a.png", "/game/data/../../etc/x", GFX_SOURCE_NONE},
        {"/game", GFX_SOURCE_ARCHIVE_NAME, "data/..x/gui.zkd", "a.png", "/game/data/..x/gui.zkd",
         GFX_SOURCE_ARCHIVE_NAME},
        {"/game", GFX_SOURCE_ARCHIVE_NAME, "", "a.png", "", GFX_SOURCE_ARCHIVE_NAME},
        {"/game", GFX_SOURCE_FILE, "", "pics/a.png", "", GFX_SOURCE_FILE},
        {"/game", GFX_SOURCE_FILE, "", "/etc/passwd", "", GFX_SOURCE_NONE},
        {"/game", GFX_SOURCE_FILE, "", "pics/../../a.png", "", GFX_SOURCE_NONE},
        {"/game", GFX_SOURCE_FILE, "", "..", "", GFX_SOURCE_NONE},
    };
    for (const Case& c : cases) {
        ResetGfxRegistry();
        GfxRecordFields r;
        r.id = 44;
        r.source = c.source;
        r.archivePath = c.archivePath;
        r.entryName = c.entryName;
        GfxFileLayout file;
        file.count = 1;
        file.records = {GfxRecordBytes(r)};
        WriteBytesTo(dir.File("gfx.zkg"), GfxFileBytes(file));
        // ASSERT, because without a loaded record the checks below would read an empty slot.
        ASSERT_TRUE(LoadGfxRegistryFile(dir.File("gfx.zkg").c_str(), c.base));
        const GfxEntry* e = GetGfxEntry(44);
        EXPECT_STREQ(e->archivePath, c.storedPath) << c.archivePath << " " << c.entryName;
        EXPECT_EQ(e->source, c.storedSource) << c.archivePath << " " << c.entryName;
        // The entry name is stored as given even when it is the reason for the refusal.
        EXPECT_STREQ(e->entryName, c.entryName);
    }
}

// A long working folder keeps whole paths; one past the field is never cut into another name.
TEST_F(GfxRegistry, JoinedPathsAreKeptWholeOrGiveSourceNone) {
    TestFolder dir;
    GfxRecordFields r;
    r.id = 45;
    r.archivePath = "data/gui.zkd";
    GfxFileLayout file;
    file.count = 1;
    file.records = {GfxRecordBytes(r)};
    WriteBytesTo(dir.File("gfx.zkg"), GfxFileBytes(file));
    // 253 + 13 = 266 characters, more than the 255 a file field can hold, while the field in
    // memory still has room.
    const std::string base(253, 'b');
    ASSERT_TRUE(LoadGfxRegistryFile(dir.File("gfx.zkg").c_str(), base.c_str()));
    EXPECT_EQ(std::string(GetGfxEntry(45)->archivePath), base + "/data/gui.zkd");
    EXPECT_EQ(GetGfxEntry(45)->source, GFX_SOURCE_ARCHIVE_NAME);

    // The joined path has three characters more than the field size, so it cannot fit. A cut path
    // might name a different file, which is why it is dropped completely and the source with it.
    const std::string tooLong(kGfxArchivePathSize - 10, 'b');
    // Loads over the same id without a reset, so the empty path below also shows that the earlier
    // one was replaced.
    ASSERT_TRUE(LoadGfxRegistryFile(dir.File("gfx.zkg").c_str(), tooLong.c_str()));
    EXPECT_STREQ(GetGfxEntry(45)->archivePath, "");
    EXPECT_EQ(GetGfxEntry(45)->source, GFX_SOURCE_NONE);
    StartLogCapture();
    EXPECT_FALSE(EnsureGfxLoaded(45));
    StopLogCapture();
    EXPECT_EQ(GetGfxState(45), GFX_FAILED);
    // One failed load gives a single warning line. The captured lines remain readable after the
    // capture has stopped.
    ASSERT_EQ(CapturedLogLines().size(), 1u);
    EXPECT_NE(CapturedLogLines()[0].find("WARNING: GFX:"), std::string::npos);

    // Registered directly, too long a path is refused the same way.
    ASSERT_TRUE(RegisterGfx(46, "x", GFX_CAT_GUI, GFX_SOURCE_ARCHIVE_INDEX, (tooLong + "/data/gui.zkd").c_str(), "x.png",
                            0, SPRITE_SINGLE, 0, 0, 0));
    // Registration still returned true: the slot is taken, and the missing source shows up only
    // when the entry is loaded.
    EXPECT_EQ(GetGfxEntry(46)->source, GFX_SOURCE_NONE);
}

// A path that does not fit the file's 256-byte field is written as source none, never cut.
TEST_F(GfxRegistry, PathsTooLongForTheFileAreWrittenAsSourceNone) {
    TestFolder dir;
    // 11 + 300 + 8 = 319 characters. The path lies outside "/game", so no base can be stripped to
    // shorten it to the 255 that fit.
    const std::string deep = "/elsewhere/" + std::string(300, 'd') + "/gui.zkd";
    RegisterGfx(7, "deep", GFX_CAT_GUI, GFX_SOURCE_ARCHIVE_NAME, deep.c_str(), "deep.png", 0, SPRITE_SINGLE, 0, 0, 0);
    // A neighbour with an ordinary path shows that one unwritable path neither stops the save nor
    // harms the other records.
    RegisterGfx(8, "near", GFX_CAT_GUI, GFX_SOURCE_ARCHIVE_NAME, "/game/data/gui.zkd", "near.png", 0, SPRITE_SINGLE, 0,
                0, 0);
    ASSERT_TRUE(SaveGfxRegistryFile(dir.File("gfx.zkg").c_str(), "/game"));
    ResetGfxRegistry();
    ASSERT_TRUE(LoadGfxRegistryFile(dir.File("gfx.zkg").c_str(), "/game"));
    // The record is written anyway, so the id and the name survive the round trip even though the
    // archive path does not.
    EXPECT_EQ(GetGfxEntry(7)->source, GFX_SOURCE_NONE);
    EXPECT_STREQ(GetGfxEntry(7)->archivePath, "");
    EXPECT_EQ(GetGfxEntry(8)->source, GFX_SOURCE_ARCHIVE_NAME);
    EXPECT_STREQ(GetGfxEntry(8)->archivePath, "/game/data/gui.zkd");
}

TEST_F(GfxRegistry, WriterThenReaderRoundTrips) {
    TestFolder dir;
    RegisterGfx(1, "blank", GFX_CAT_CORE, GFX_SOURCE_ARCHIVE_NAME, "/game/data/gui.zkd", "blank.png", 0, SPRITE_SINGLE,
                0, 0, 0);
    RegisterGfx(566, "rat", GFX_CAT_ACTORS, GFX_SOURCE_ARCHIVE_INDEX, "/game/data/actors.zkd", "grat.png", 17,
                SPRITE_SHEET, 5, 1, 1);
    RegisterGfx(700, "odd", 201, GFX_SOURCE_ARCHIVE_NAME, "/opt/x.zkd", "x.png", 0, 9, -3, 70000, 0);
    // "/gamedata" begins with the letters of "/game" but is a different folder, so the prefix may
    // only be stripped where a slash follows.
    RegisterGfx(866, "last", GFX_CAT_WEATHER, GFX_SOURCE_ARCHIVE_NAME, "/gamedata/gui.zkd", "s.png", 0, SPRITE_SHEET,
                4, 4, 0);
    RegisterSimple(12, "failed");
    // Failed on purpose: the load state is not saved, so this entry comes back as merely
    // registered.
    EnsureGfxLoaded(12);
    const SpriteImage s = FakeSprite(8);
    SetGfxSprite(13, &s);  // loaded without a description: written as an empty one
    EXPECT_EQ(GetGfxEntry(13)->id, 13);
    ASSERT_TRUE(SaveGfxRegistryFile(dir.File("gfx.zkg").c_str(), "/game"));
    // Six entries: 1, 12, 13, 566, 700 and 866. 8 + 6 * 403 = 2426 bytes.
    EXPECT_EQ(ReadBytesFrom(dir.File("gfx.zkg")).size(), 8u + 6u * 403u);

    std::vector<GfxEntry> before;
    for (int id = 1; id <= kGfxMaxId; ++id) {
        // Copies whole entries, because pointers into the table would show the emptied slots after
        // the reset.
        if (IsGfxRegistered(id)) before.push_back(*GetGfxEntry(id));
    }
    ResetGfxRegistry();
    ASSERT_TRUE(LoadGfxRegistryFile(dir.File("gfx.zkg").c_str(), "/game"));
    EXPECT_EQ(CountRegisteredGfx(), 6);
    for (const GfxEntry& b : before) {
        // Source and archive path are left out of this loop, since paths outside the base come
        // back with another source. They are checked one by one below.
        const GfxEntry* a = GetGfxEntry(b.id);
        EXPECT_EQ(a->state, GFX_REGISTERED) << b.id;
        EXPECT_STREQ(a->name, b.name) << b.id;
        EXPECT_EQ(a->category, b.category) << b.id;
        EXPECT_STREQ(a->entryName, b.entryName) << b.id;
        EXPECT_EQ(a->entryIndex, b.entryIndex) << b.id;
        EXPECT_EQ(a->spriteKind, b.spriteKind) << b.id;
        EXPECT_EQ(a->gridFlag, b.gridFlag) << b.id;
        EXPECT_EQ(a->width, b.width) << b.id;
        // Id 700 carries a width of -3 and a height of 70000, so both the sign and more than 16
        // bits have to survive.
        EXPECT_EQ(a->height, b.height) << b.id;
    }
    EXPECT_STREQ(GetGfxEntry(1)->archivePath, "/game/data/gui.zkd");
    EXPECT_STREQ(GetGfxEntry(566)->archivePath, "/game/data/actors.zkd");
    EXPECT_EQ(GetGfxEntry(566)->source, GFX_SOURCE_ARCHIVE_INDEX);
    // Paths outside the base are written as they are, and then refused as sources.
    EXPECT_STREQ(GetGfxEntry(700)->archivePath, "/opt/x.zkd");
    // The path is unchanged but absolute, so the reader refuses it as a source.
    EXPECT_STREQ(GetGfxEntry(866)->archivePath, "/gamedata/gui.zkd");
    EXPECT_EQ(GetGfxEntry(866)->source, GFX_SOURCE_NONE);
}

TEST_F(GfxRegistry, WriterStoresPathsRelativeToTheBase) {
    TestFolder dir;
    struct Case {
        const char* base;
        const char* path;
        const char* written;
    };
    // A base matches with or without its final slash, and the joining slash is stripped along with
    // it. An empty or null base strips nothing, and a path that is already relative is written
    // unchanged.
    const Case cases[] = {
        {"/game", "/game/data/gui.zkd", "data/gui.zkd"},
        {"/game/", "/game/data/gui.zkd", "data/gui.zkd"},
        {"/game", "/gamedata/gui.zkd", "/gamedata/gui.zkd"},
        {"/game", "/other/gui.zkd", "/other/gui.zkd"},
        {"", "/game/data/gui.zkd", "/game/data/gui.zkd"},
        {nullptr, "/game/data/gui.zkd", "/game/data/gui.zkd"},
        {"/game", "data/gui.zkd", "data/gui.zkd"},
    };
    for (const Case& c : cases) {
        ResetGfxRegistry();
        RegisterGfx(50, "p", 0, GFX_SOURCE_ARCHIVE_NAME, c.path, "p.png", 0, SPRITE_SINGLE, 0, 0, 0);
        ASSERT_TRUE(SaveGfxRegistryFile(dir.File("gfx.zkg").c_str(), c.base));
        // The slot still holds the path registered above; without the reset a reader that did
        // nothing could pass the rows where both texts are equal.
        ResetGfxRegistry();
        // Read back without a base so the stored text shows as it is.
        ASSERT_TRUE(LoadGfxRegistryFile(dir.File("gfx.zkg").c_str(), ""));
        // Absolute paths lose their source in this load but keep their text, and the text is what
        // matters here.
        EXPECT_STREQ(GetGfxEntry(50)->archivePath, c.written) << c.path;
    }
}

TEST_F(GfxRegistry, WriterFailsWhereNoFileCanBeMade) {
    RegisterSimple(1, "a");
    // The parent folders do not exist and the writer does not create them, so opening the file
    // fails and false comes back.
    EXPECT_FALSE(SaveGfxRegistryFile("/nonexistent-folder/sub/gfx.zkg", ""));
    EXPECT_FALSE(SaveGfxRegistryFile(nullptr, ""));
}
