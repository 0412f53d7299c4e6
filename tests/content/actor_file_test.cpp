/*
 * Tests how actor records are written to and read from the definition files, and how the new-game
 * set-up combines them with the built-in records. The set-up helper clears the table, builds the
 * built-ins, lets SetUpActorDefs create or read 001.zka and then adds actors.zka on top. Other
 * tests feed bytes straight to ReadActorDefBytes, whose last argument decides whether the table is
 * emptied first. Record lengths are stored in the clear, while the count and the record contents
 * are enciphered. Animation players are not stored, so they have to be reset after a load.
 */
#include "content/actor_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "actor_fixture.h"
#include "assets/anim_registry.h"
#include "content/actor_defs.h"
#include "content/cipher.h"
#include "core/byte_io.h"
#include "core/paths.h"
#include "core/text_table.h"

using actor_fixture::RawFile;
using actor_fixture::RawRecord;
using actor_fixture::ScratchTable;
using actor_fixture::ScratchWorkDir;
using actor_fixture::TestActor;

namespace {

// The actor part of the new-game set-up.
void RunNewGameActorSetUp() {
    // The order matters: the table is emptied, the built-ins are built, and SetUpActorDefs then
    // works from them. The extra file comes last so that its records can replace those already in
    // place.
    ClearActorDefTable();
    BuildBuiltInActorDefs();
    SetUpActorDefs();
    char path[kPathSize];
    // An ASSERT in a helper returns only from the helper. The test that called it goes on.
    ASSERT_TRUE(FormatPath(path, sizeof path, "%s/data/actors.zka", gDefinitionsBase));
    if (LoadActorDefFile(path, gActorTable, kActorTableSize, false)) {
        for (ActorDef* def : gActorTable) {
            // Covers every record that came from a file, because the file holds the animation id
            // but no ready player. Built-in records are left alone.
            if (def && def->loadedFromFile) ResetActorDefAnimations(def);
        }
    }
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::vector<uint8_t> bytes;
    ReadFileBytes(path.c_str(), kActorFileMaxSize, &bytes);
    return bytes;
}

void ExpectSameAction(const ActorAction* a, const ActorAction* b, int32_t id) {
    // Either both actions are missing or both are present. After this check one null test is
    // enough for the two pointers.
    ASSERT_EQ(a == nullptr, b == nullptr) << id;
    if (!a) return;
    // Compares the full array and not just the text, so bytes behind the closing zero count as
    // well.
    EXPECT_EQ(std::memcmp(a->verb, b->verb, sizeof a->verb), 0) << id;
    EXPECT_EQ(a->animId, b->animId) << id;
    EXPECT_EQ(a->effectId, b->effectId) << id;
    EXPECT_EQ(std::memcmp(a->params, b->params, sizeof a->params), 0) << id;
    EXPECT_EQ(a->castSoundId, b->castSoundId) << id;
    EXPECT_EQ(a->impactSoundId, b->impactSoundId) << id;
}

// Every stored field; loadedFromFile and the animation players are not stored.
void ExpectSameActor(const ActorDef* a, const ActorDef* b) {
    // Null has to end the comparison here, since the lines below read through both pointers.
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const int32_t id = a->id;
    EXPECT_EQ(a->id, b->id);
    EXPECT_EQ(a->recordFlag, b->recordFlag) << id;
    EXPECT_STREQ(a->nameKey, b->nameKey);
    EXPECT_STREQ(a->pluralKey, b->pluralKey);
    EXPECT_STREQ(a->unidentifiedNameKey, b->unidentifiedNameKey);
    EXPECT_STREQ(a->unidentifiedPluralKey, b->unidentifiedPluralKey);
    EXPECT_EQ(a->unique, b->unique) << id;
    EXPECT_EQ(a->kind, b->kind) << id;
    EXPECT_EQ(a->hpMin, b->hpMin) << id;
    EXPECT_EQ(a->hpMax, b->hpMax) << id;
    uint8_t sa[kActorStatCount];
    uint8_t sb[kActorStatCount];
    GetActorStats(*a, sa);
    GetActorStats(*b, sb);
    EXPECT_EQ(std::memcmp(sa, sb, 7), 0) << id;
    EXPECT_EQ(a->experience, b->experience) << id;
    EXPECT_EQ(a->gold, b->gold) << id;
    EXPECT_EQ(a->spareFlag, b->spareFlag) << id;
    EXPECT_EQ(std::memcmp(a->resistances, b->resistances, sizeof a->resistances), 0) << id;
    EXPECT_EQ(std::memcmp(a->specialResistances, b->specialResistances, sizeof a->specialResistances), 0) << id;
    EXPECT_EQ(std::memcmp(a->reserved, b->reserved, sizeof a->reserved), 0) << id;
    EXPECT_EQ(a->idleAnimId, b->idleAnimId) << id;
    EXPECT_EQ(a->hitAnimId, b->hitAnimId) << id;
    EXPECT_EQ(a->deathAnimId, b->deathAnimId) << id;
    EXPECT_EQ(a->iconFrame, b->iconFrame) << id;
    EXPECT_EQ(a->battleCrySoundId, b->battleCrySoundId) << id;
    EXPECT_EQ(a->hitSoundId, b->hitSoundId) << id;
    EXPECT_EQ(a->attackSoundId, b->attackSoundId) << id;
    EXPECT_EQ(a->spareSoundId, b->spareSoundId) << id;
    EXPECT_EQ(a->identifyLevel, b->identifyLevel) << id;
    for (int i = 0; i < kActorDropSlots; ++i) {
        EXPECT_EQ(a->dropItemIds[i], b->dropItemIds[i]) << id;
        EXPECT_EQ(a->dropCounts[i], b->dropCounts[i]) << id;
        // Exact comparison of floats is meant: a stored value must come back unchanged, not merely
        // close.
        EXPECT_EQ(a->dropChances[i], b->dropChances[i]) << id;
    }
    // Actions are compared slot by slot, so a record with gaps has to go through AsReadBack before
    // it is used as the expected side.
    for (int s = 0; s < kActorActionSlots; ++s) ExpectSameAction(a->actions[s], b->actions[s], id);
}

// A record as the file gives it back: actions packed to the front, spare flag 0 or 1.
ActorDef AsReadBack(const ActorDef& def) {
    // The copy shares its action pointers with def and owns none of them, so def has to outlive
    // it.
    ActorDef out = def;
    // Moves the actions forward in their old order: an action in slot 1 alone ends up in slot 0,
    // and the slots behind the last one become null.
    int next = 0;
    for (ActorAction* a : def.actions) {
        if (a) out.actions[next++] = a;
    }
    while (next < kActorActionSlots) out.actions[next++] = nullptr;
    out.spareFlag = def.spareFlag != 0 ? 1 : 0;
    return out;
}

class ActorFile : public ::testing::Test {
protected:
    // The animations must be registered before any record is loaded, since the players are set up
    // from them.
    void SetUp() override {
        ResetAnimRegistry();
        RegisterBuiltinAnims();
        gLanguage = LANGUAGE_ENGLISH;
    }
    void TearDown() override {
        // Frees the file records and empties the global table, so the next test does not start
        // with leftovers.
        ClearActorDefTable();
        gLanguage = LANGUAGE_ENGLISH;
    }
};

}  // namespace

TEST_F(ActorFile, FirstNewGameWritesTheMainFileFromTheBuiltIns) {
    ScratchWorkDir dir;
    RunNewGameActorSetUp();
    const std::vector<uint8_t> bytes = ReadAll(dir.Data("001.zka"));
    // The size follows from the layout: 8 bytes of header, 85 lengths of 4 bytes, 85 records of
    // 397 bytes and 15 second actions of 103 bytes, or 8 + 340 + 33745 + 1545 = 35638.
    ASSERT_EQ(bytes.size(), 35638u);
    // The file opens with the letters Z, K, A and version 1, all unenciphered.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0x5A, 0x4B, 0x41, 0x01}));
    // The length of the first record is 0x01F4 = 500 with the low byte first. It stays readable,
    // so a reader can step over records without deciphering them.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.begin() + 12), (std::vector<uint8_t>{0xF4, 0x01, 0x00, 0x00}));
    // Count 85 and the first record's id 1 are enciphered at the same positions 0 to 3.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 5, bytes.begin() + 8),
              std::vector<uint8_t>(bytes.begin() + 13, bytes.begin() + 16));
    // Only the lowest bytes differ. Once the XOR is undone they are as far apart as the plain
    // values: 85 - 1 = 84 = 0x54.
    EXPECT_EQ(static_cast<uint8_t>((bytes[4] ^ 0x51) - (bytes[12] ^ 0x51)), 0x54);

    ByteReader r = MakeByteReader(bytes.data(), bytes.size());
    // Skips the magic, the version and the count, so the next four bytes are the first length.
    ASSERT_TRUE(SkipBytes(r, 8));
    std::vector<uint32_t> lengths;
    uint32_t length = 0;
    while (ReadU32(r, &length) && SkipBytes(r, length)) lengths.push_back(length);
    // The walk must end exactly at the end of the file, with no partial record or padding behind
    // the last one.
    EXPECT_EQ(BytesLeft(r), 0u);
    ASSERT_EQ(lengths.size(), 85u);
    // Slots and not ids: 0 to 3 hold ids 1 to 4, 33 to 36 hold 39 to 42, 41 holds 22, 54 to 58
    // hold 64 to 68 and 78 holds 93.
    const std::set<int> twoActionSlots = {0, 1, 2, 3, 33, 34, 35, 36, 41, 54, 55, 56, 57, 58, 78};
    // An action takes 103 bytes, so one action gives 397 and two give 500.
    for (int i = 0; i < 85; ++i) EXPECT_EQ(lengths[i], twoActionSlots.count(i) ? 500u : 397u) << "slot " << i;

    for (int i = 0; i < kBuiltInActorCount; ++i) {
        ASSERT_NE(gActorTable[i], nullptr);
        // Even on the first run the table ends up with records read back from the new file and not
        // with the built-in ones.
        EXPECT_EQ(gActorTable[i]->loadedFromFile, 1);
        ExpectSameActor(gActorTable[i], GetBuiltInActorDef(i));
        for (const ActorAction* a : gActorTable[i]->actions) {
            if (a) {
                EXPECT_EQ(a->hasAnim, 1);
            }
        }
    }
    EXPECT_EQ(gActorTable[kBuiltInActorCount], nullptr);
}

TEST_F(ActorFile, MainFileIsTheSameInEveryFreshFolderAndWrittenOnlyOnce) {
    std::vector<uint8_t> first;
    {
        ScratchWorkDir dir;
        RunNewGameActorSetUp();
        // The inner scope ends the first folder before the second one is made, so nothing carries
        // over between the two runs.
        first = ReadAll(dir.Data("001.zka"));
    }
    ScratchWorkDir dir;
    RunNewGameActorSetUp();
    const std::string path = dir.Data("001.zka");
    EXPECT_EQ(ReadAll(path), first);

    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    RunNewGameActorSetUp();
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // Rewriting the file in place would move its modification time, and replacing it would
    // normally give another inode. Both staying the same shows that the second run only read it.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
    EXPECT_EQ(ReadAll(path), first);
}

TEST_F(ActorFile, AnExistingMainFileReplacesTheBuiltInsWholly) {
    ScratchWorkDir dir;
    TestActor a(500), b(3);
    a.AddAction(0, "glares at", 213);
    ActorDef* table[] = {&a.def, &b.def};
    ASSERT_TRUE(SaveActorDefFile(dir.Data("001.zka").c_str(), table, 2));
    RunNewGameActorSetUp();
    ExpectSameActor(gActorTable[0], &a.def);
    ExpectSameActor(gActorTable[1], &b.def);
    // The main file is not merged with the built-ins: two records in the file leave two in the
    // table, and id 1 is gone.
    EXPECT_EQ(gActorTable[2], nullptr);
    EXPECT_EQ(FindActorDef(1), nullptr);
    EXPECT_EQ(gActorTable[0]->actions[0]->hasAnim, 1);
}

TEST_F(ActorFile, MainFileThatCannotBeUsedLeavesTheBuiltInsAndTheFile) {
    struct Case {
        const char* what;
        bool dataFolder;
        std::vector<uint8_t> existing;  // empty: no file
        bool asFolder;
    };
    // Covers a file that can be neither written nor read, two files with a wrong header and a
    // folder that stands where the file should be.
    const Case cases[] = {
        {"no data folder", false, {}, false},
        {"bad magic", true, {'Z', 'K', 'X', 1, 0, 0, 0, 0}, false},
        {"bad version", true, {'Z', 'K', 'A', 2, 0, 0, 0, 0}, false},
        {"unreadable", true, {}, true},
    };
    for (const Case& c : cases) {
        ScratchWorkDir dir;
        const std::string path = dir.Data("001.zka");
        if (!c.dataFolder) std::filesystem::remove_all(dir.path + "/data");
        if (!c.existing.empty()) {
            ASSERT_TRUE(WriteFileAtomic(path.c_str(), c.existing.data(), c.existing.size()));
        }
        if (c.asFolder) std::filesystem::create_directories(path);
        RunNewGameActorSetUp();
        // Compares pointers, because here the table must hold the built-in records themselves and
        // not copies from a file.
        for (int i = 0; i < kBuiltInActorCount; ++i) EXPECT_EQ(gActorTable[i], GetBuiltInActorDef(i)) << c.what;
        if (!c.existing.empty()) {
            // A file that was refused keeps its bytes. The set-up must not overwrite it with the
            // built-ins.
            EXPECT_EQ(ReadAll(path), c.existing) << c.what;
        }
        if (c.asFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(path)) << c.what;
        }
        if (!c.dataFolder) {
            // The set-up does not create the missing data folder either.
            EXPECT_FALSE(std::filesystem::exists(dir.path + "/data")) << c.what;
        }
    }
}

TEST_F(ActorFile, ExtraFileAppendsNewIdsAndReplacesKnownOnes) {
    ScratchWorkDir dir;
    const std::string key39(39, 'k');
    TestActor replacement(1, 40, 40);
    replacement.AddAction(1, "nibbles", 180);
    ByteWriter w;
    // Announces four records, which are then appended one by one: id 120, a replacement for id 1,
    // and id 121 twice.
    WriteDataFileHeader(w, "ZKA", kActorFileVersion, 4, kActorFileKey);
    std::vector<uint8_t> rec = RawRecord(120, 5, 3, 7, key39);
    WriteRecordFrame(w, rec.data(), static_cast<uint32_t>(rec.size()), kActorFileKey);
    ActorDef* one[] = {&replacement.def};
    const std::vector<uint8_t> replacementFile = actor_fixture::FileBytesOf(one, 1);
    // FileBytesOf returns a complete file, so its first 8 bytes are left out and only the framed
    // record is taken over.
    w.bytes.insert(w.bytes.end(), replacementFile.begin() + 8, replacementFile.end());
    rec = RawRecord(121, 0, 0, 0, "firstOf121");
    WriteRecordFrame(w, rec.data(), static_cast<uint32_t>(rec.size()), kActorFileKey);
    rec = RawRecord(121, 1, 1, 0, "laterOf121");
    WriteRecordFrame(w, rec.data(), static_cast<uint32_t>(rec.size()), kActorFileKey);
    ASSERT_TRUE(WriteFileAtomic(dir.Data("actors.zka").c_str(), w.bytes.data(), w.bytes.size()));

    RunNewGameActorSetUp();
    // The built-ins fill slots 0 to 84, so the first new id goes to slot 85.
    const ActorDef* added = gActorTable[85];
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->id, 120);
    // The 7 in the raw record is read as a flag and becomes 1.
    EXPECT_EQ(added->unique, 1);
    // The key of 39 characters loses its last one, because a name key holds at most 38.
    EXPECT_EQ(std::strlen(added->nameKey), 38u);
    int actions = 0;
    for (const ActorAction* a : added->actions) actions += a ? 1 : 0;
    EXPECT_EQ(actions, 3);
    EXPECT_STREQ(added->actions[2]->verb, "verb2");

    const ActorDef packed = AsReadBack(replacement.def);
    ExpectSameActor(gActorTable[0], &packed);
    EXPECT_EQ(gActorTable[0]->actions[1], nullptr);  // the action moved to the first slot
    EXPECT_EQ(gActorTable[0]->actions[0]->hasAnim, 1);

    ASSERT_NE(gActorTable[86], nullptr);
    // The second record with id 121 replaced the first in the same slot, so within one file the
    // last one wins and slot 87 stays empty.
    EXPECT_STREQ(gActorTable[86]->nameKey, "laterOf121");
    EXPECT_EQ(gActorTable[87], nullptr);
    EXPECT_EQ(FindActorDef(121), gActorTable[86]);
}

TEST_F(ActorFile, RecordRoundTripKeepsWhatIsStoredAndNormalizesFlags) {
    // A negative id and a negative lower bound show that these fields keep their sign through the
    // file.
    TestActor t(-7, -3, 1 << 30);
    t.def.recordFlag = 9;
    t.def.unique = 1;
    t.def.spareFlag = 5;
    t.def.iconFrame = -1;
    t.def.reserved[13] = 0xEE;
    t.def.spareSoundId = 77;
    t.def.dropItemIds[5] = 1234;
    t.def.dropCounts[5] = 3;
    t.def.dropChances[5] = 0.5f;
    t.def.dropChances[0] = -2.25f;
    ActorAction* first = t.AddAction(0, "bites");
    std::memset(first->verb, 'v', kActorVerbSize);  // fills all 48 bytes
    first->spareByte = 7;
    // Leaves slot 1 empty, so this action has to come back in slot 1 instead of slot 2.
    t.AddAction(2, "lashes", 192);

    ScratchTable table;
    ActorDef* source[] = {&t.def};
    const std::vector<uint8_t> bytes = actor_fixture::FileBytesOf(source, 1);
    // With a base of 294 bytes and 103 for each action this is 8 + 4 + 294 + 206 = 512.
    EXPECT_EQ(bytes.size(), 8u + 4u + kActorRecordBaseSize + 2 * kActorActionBlockSize);
    ASSERT_TRUE(ReadActorDefBytes(bytes.data(), bytes.size(), table.slots, kActorTableSize, false));
    const ActorDef* back = table.slots[0];
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->recordFlag, 9);
    EXPECT_EQ(back->spareFlag, 1);
    EXPECT_EQ(back->loadedFromFile, 1);
    const ActorDef expected = AsReadBack(t.def);
    ExpectSameActor(back, &expected);
    // All 48 characters come back, although the stored block has no room for a closing zero.
    EXPECT_EQ(std::strlen(back->actions[0]->verb), 48u);
    // The spare byte was set to 7 but is not taken over by the file.
    EXPECT_EQ(back->actions[0]->spareByte, 0);
    // Reading does not set up the players. That is left to ResetActorDefAnimations.
    EXPECT_EQ(back->actions[0]->hasAnim, 0);
}

TEST_F(ActorFile, WriterSkipsGapsAndCountsOnlyFilledSlots) {
    TestActor a(5), b(6), c(7);
    ActorDef* withGaps[] = {nullptr, &a.def, nullptr, &b.def, &c.def};
    const std::vector<uint8_t> bytes = actor_fixture::FileBytesOf(withGaps, 4);  // c lies past the count
    ByteReader r = MakeByteReader(bytes.data(), bytes.size());
    DataFileHeader header{};
    ASSERT_TRUE(ReadDataFileHeader(r, kActorFileKey, &header));
    // The count in the header must match the records that follow, so it is the number of filled
    // slots and not the 4 that was passed in.
    EXPECT_EQ(header.count, 2u);
    ScratchTable table;
    ASSERT_TRUE(ReadActorDefBytes(bytes.data(), bytes.size(), table.slots, kActorTableSize, false));
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.slots[0]->id, 5);
    EXPECT_EQ(table.slots[1]->id, 6);
}

TEST_F(ActorFile, SaveFailureIsReportedAndLeavesNothingBehind) {
    ScratchWorkDir dir;
    TestActor a(5);
    ActorDef* table[] = {&a.def};
    // The writer must not create a missing parent folder.
    const std::string missingFolder = dir.path + "/nowhere/001.zka";
    EXPECT_FALSE(SaveActorDefFile(missingFolder.c_str(), table, 1));
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
    const std::string folderInTheWay = dir.Data("001.zka");
    std::filesystem::create_directories(folderInTheWay + "/inside");
    EXPECT_FALSE(SaveActorDefFile(folderInTheWay.c_str(), table, 1));
    EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
    // The only entry left in the folder is the directory that was in the way, so a failed save
    // leaves no half-written file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path + "/data"), {}), 1);
    EXPECT_FALSE(SaveActorDefFile(nullptr, table, 1));
}

// Damaged files: what the reader answers and how many records it keeps.
TEST_F(ActorFile, DamagedFilesKeepWhatWasReadBeforeTheDamage) {
    const std::vector<uint8_t> good1 = RawRecord(31, 1, 1);
    const std::vector<uint8_t> good2 = RawRecord(32, 0, 0);
    std::vector<uint8_t> twoGood = RawFile(2, {good1, good2});
    auto Cut = [](std::vector<uint8_t> v, size_t n) {
        v.resize(n);
        return v;
    };
    ByteWriter hugeLength{RawFile(2, {good1})};
    // The length claims far more than the 50 bytes that follow. The reader must compare it with
    // what is left before it uses it.
    WriteU32(hugeLength, 0xFFFFFFFFu);
    hugeLength.bytes.insert(hugeLength.bytes.end(), 50, 0);
    ByteWriter zeroLength{RawFile(2, {good1})};
    WriteU32(zeroLength, 0);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool result;
        int kept;
    };
    // End of the first record: the header, its length field and its contents. Cutting two bytes
    // later splits the length of the second record.
    const size_t firstEnd = 8 + 4 + good1.size();
    // Damage in the header makes the read fail, while damage further on still counts as success
    // and keeps the earlier records. The reader stops at the first bad record, so the good one
    // behind id 33 is not picked up.
    const Case cases[] = {
        {"empty", {}, false, -1},
        {"bad magic", {'Z', 'K', 'I', 1, 0, 0, 0, 0}, false, -1},
        {"bad version", {'Z', 'K', 'A', 0, 0, 0, 0, 0}, false, -1},
        {"cut inside the count", Cut(twoGood, 6), false, -1},
        {"count 0", RawFile(0, {good1}), true, 0},
        {"whole", twoGood, true, 2},
        {"count below the records", RawFile(1, {good1, good2}), true, 1},
        {"count above the records", RawFile(9, {good1, good2}), true, 2},
        {"cut inside a length", Cut(twoGood, firstEnd + 2), true, 1},
        {"cut inside a record", Cut(twoGood, twoGood.size() - 1), true, 1},
        {"record shorter than its actions", RawFile(3, {good1, RawRecord(33, 2, 1), good2}), true, 1},
        {"record shorter than its base", RawFile(2, {good1, std::vector<uint8_t>(100, 1)}), true, 1},
        {"length past the end", hugeLength.bytes, true, 1},
        {"zero length", zeroLength.bytes, true, 1},
    };
    for (const Case& c : cases) {
        // Both modes are needed, because a failed header must leave the old record in place even
        // when the old contents were to be freed.
        for (bool freeOld : {false, true}) {
            TestActor resident(900);  // outlives the table, which looks at it when it goes
            ScratchTable table;
            table.slots[0] = &resident.def;
            const bool result = ReadActorDefBytes(c.bytes.data(), c.bytes.size(), table.slots, kActorTableSize, freeOld);
            EXPECT_EQ(result, c.result) << c.what;
            if (!c.result) {
                EXPECT_EQ(table.slots[0], &resident.def) << c.what;
                EXPECT_EQ(table.Count(), 1) << c.what;
            } else {
                // The resident's id 900 matches none of the records, so without freeOld it stays
                // beside them. With freeOld even a count of 0 empties the table.
                const int residentKept = freeOld ? 0 : 1;
                EXPECT_EQ(table.Count(), c.kept + residentKept) << c.what << " freeOld " << freeOld;
            }
        }
    }
}

TEST_F(ActorFile, FreeOldFreesFileRecordsAndOnlyDropsBuiltIns) {
    TestActor builtIn(1);
    ScratchTable table;
    table.slots[0] = &builtIn.def;
    const std::vector<uint8_t> twoRecords = RawFile(2, {RawRecord(2, 1, 1), RawRecord(3, 0, 0)});
    ASSERT_TRUE(ReadActorDefBytes(twoRecords.data(), twoRecords.size(), table.slots, kActorTableSize, false));
    ASSERT_EQ(table.Count(), 3);
    const std::vector<uint8_t> one = RawFile(1, {RawRecord(4, 0, 0)});
    // With true the old records go first, so the new one lands in slot 0 and not behind the
    // others.
    ASSERT_TRUE(ReadActorDefBytes(one.data(), one.size(), table.slots, kActorTableSize, true));
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.slots[0]->id, 4);
    EXPECT_EQ(builtIn.def.id, 1);  // still intact: it was dropped, not freed
}

TEST_F(ActorFile, FullTableDropsRecordsThatStillCountTowardsTheTotal) {
    ActorDef* small[2] = {};
    const std::vector<uint8_t> bytes =
        RawFile(3, {RawRecord(1, 0, 0, 0, "a"), RawRecord(2, 0, 0, 0, "b"), RawRecord(3, 0, 0), RawRecord(1, 0, 0, 0, "a2")});
    // The table has two slots and the count is 3. The third record finds no room but still uses up
    // the count, so the fourth is not read and cannot replace "a".
    ASSERT_TRUE(ReadActorDefBytes(bytes.data(), bytes.size(), small, 2, false));
    EXPECT_STREQ(small[0]->nameKey, "a");  // the fourth record lies past the count
    EXPECT_EQ(small[1]->id, 2);
    // This array is no table that the fixture clears, so its file records have to be freed here.
    FreeLoadedActorDefs(small, 2);
    EXPECT_EQ(small[0], nullptr);
}

TEST_F(ActorFile, LoadReadsThroughTheFileAndFailsForAMissingOne) {
    ScratchWorkDir dir;
    ScratchTable table;
    // A missing file and a null path both give false, which lets a caller treat the extra file as
    // optional.
    EXPECT_FALSE(LoadActorDefFile(dir.Data("missing.zka").c_str(), table.slots, kActorTableSize, true));
    EXPECT_FALSE(LoadActorDefFile(nullptr, table.slots, kActorTableSize, true));
    const std::vector<uint8_t> bytes = RawFile(1, {RawRecord(8, 0, 0)});
    ASSERT_TRUE(WriteFileAtomic(dir.Data("x.zka").c_str(), bytes.data(), bytes.size()));
    EXPECT_TRUE(LoadActorDefFile(dir.Data("x.zka").c_str(), table.slots, kActorTableSize, true));
    EXPECT_EQ(table.slots[0]->id, 8);
}

TEST_F(ActorFile, SlovenianBuildWritesEmptyVerbs) {
    ScratchWorkDir dir;
    gLanguage = LANGUAGE_SLOVENIAN;
    // The verbs go through the newly written file, so this covers both the build in Slovenian and
    // the storing of empty text.
    RunNewGameActorSetUp();
    for (int i = 0; i < kBuiltInActorCount; ++i) {
        for (const ActorAction* a : gActorTable[i]->actions) {
            if (a) {
                EXPECT_STREQ(a->verb, "");
            }
        }
    }
}

TEST(ActorFileCipher, UsesTheActorFileKey) {
    std::vector<uint8_t> a(40), b(40);
    // The cast keeps the low eight bits, so the pattern wraps: at index 37 the value 259 becomes
    // 3.
    for (size_t i = 0; i < a.size(); ++i) a[i] = b[i] = static_cast<uint8_t>(i * 7);
    EncipherActorFileBuffer(a.data(), 40);
    EncipherContentBuffer(b.data(), 40, kActorFileKey);
    // Equal output shows that the actor functions are the general content cipher with
    // kActorFileKey and add no step of their own.
    EXPECT_EQ(a, b);
    DecipherActorFileBuffer(a.data(), 40);
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], static_cast<uint8_t>(i * 7));
}
