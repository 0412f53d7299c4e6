// The roster file: layout, append, count, read, removal, damaged files and failed writes.
#include "party/roster_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/paths.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"

namespace {

namespace fs = std::filesystem;

// Checks that characters can be appended to, read from and removed from chars.zkc, and that a
// refused or failed write leaves the file as it was. MakeCharacter fills a record with
// recognisable values, RosterOf packs such records into bytes with the program's own writer, and
// the fixture's helpers move those bytes to and from disk. Each test has its own temporary folder,
// and SetUp must direct the roster code there before the first roster call. Sizes and offsets
// follow from a header of 29 bytes and records of 388, so seven records take 29 + 7 * 388 = 2745
// bytes.
Character MakeCharacter(const char* name, uint8_t race, uint8_t characterClass) {
    Character c{};
    std::snprintf(c.name, sizeof c.name, "%s", name);
    c.race = race;
    c.characterClass = characterClass;
    c.portrait = 3;
    for (int a = 0; a < kAttributeCount; ++a) c.attributes[a] = static_cast<uint8_t>(10 + a);
    // The file stores each of these pools in one byte. 130 and 255 fit, but 300 is stored as 300 -
    // 256 = 44 and 256 as 0.
    c.hitPoints = 130;
    c.hitPointsMax = 300;
    c.stamina = 7;
    c.staminaMax = 8;
    c.mana = 255;
    c.manaMax = 256;
    c.experience = 0x01020304;
    c.level = 4;
    c.elementResistances[ELEMENT_FIRE] = 11;
    c.fightingSkills[0] = 21;
    c.physicalSkills[7] = 22;
    c.knowledgeSkills[9] = 23;
    c.ancientSkills[6] = 24;
    c.knownSpells[0] = 5;
    c.knownSpells[299] = 6;
    c.specialResistances[5] = 25;
    // Zeroed picks would not be empty: 0 stands for Strength, and appending would then raise it.
    std::memset(c.pendingPicks, kFreePick, sizeof c.pendingPicks);
    return c;
}

// Bytes of a roster with the given records, built with the writer.
std::vector<uint8_t> RosterOf(int count) {
    // Starts with no bytes at all, so the writer adds the header with the first record. For a
    // count of 0 the result is empty and has no header.
    std::vector<uint8_t> roster;
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Hero %d", i);
        // The remainders keep race and class within their 9 and 12 valid values, so loading does
        // not correct them.
        Character c = MakeCharacter(name, static_cast<uint8_t>(i % 9), static_cast<uint8_t>(i % 12));
        std::vector<uint8_t> grown;
        BuildRosterWithAppend(roster, &c, &grown);
        roster.swap(grown);
    }
    return roster;
}

class RosterFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this buffer, so it has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/roster-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        InitDataDirectoriesAt(folder.c_str());
        path = folder + "/data/chars.zkc";
    }
    void TearDown() override {
        // With an error code, remove_all reports a failure here instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void WriteRoster(const std::vector<uint8_t>& bytes) const {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::vector<uint8_t> ReadRoster() const {
        std::vector<uint8_t> bytes;
        // The result is not checked, so tests assert the size before they index into the bytes.
        ReadFileBytes(path.c_str(), kMaxRosterFileSize, &bytes);
        return bytes;
    }
    // Nothing but chars.zkc (and the template-less data folder's tmp/) is left behind.
    bool OnlyTheRosterIsLeft() const {
        for (const auto& item : fs::directory_iterator(folder + "/data")) {
            const std::string name = item.path().filename().string();
            // The roster code writes through a temporary file beside the roster; one left behind
            // would show up here under another name.
            if (name != "chars.zkc" && name != "tmp") return false;
        }
        return true;
    }

    std::string folder;
    std::string path;
};

TEST_F(RosterFile, AppendToAMissingFileWritesHeaderAndOneRecord) {
    Character c = MakeCharacter("Brannoch", RACE_GIANT, CLASS_FIGHTER);
    ASSERT_TRUE(AppendRosterCharacter(&c));
    const std::vector<uint8_t> b = ReadRoster();
    ASSERT_EQ(b.size(), 417u);
    // The header takes 29 bytes including its closing space, so the first record starts at offset
    // 29.
    EXPECT_EQ(std::string(b.begin(), b.begin() + 29), "Thornquill Software ZKC file ");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[29])), "Brannoch");
    // Last of the 20 bytes for the name, which leaves room for 19 characters and the terminating
    // zero.
    EXPECT_EQ(b[48], 0);
    EXPECT_EQ(b[49], RACE_GIANT);
    EXPECT_EQ(b[50], CLASS_FIGHTER);
    EXPECT_EQ(b[51], 3);
    EXPECT_EQ(b[52], 10);
    EXPECT_EQ(b[59], 17);
    // The low bytes of 130, 300, 7, 8, 255 and 256, each current value followed by its maximum.
    const uint8_t pools[6] = {130, 44, 7, 8, 255, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b[60 + i], pools[i]) << i;
    // Experience 0x01020304 is stored with its lowest byte first, at offsets 66 to 69.
    EXPECT_EQ(b[66], 0x04);
    EXPECT_EQ(b[69], 0x01);
    EXPECT_EQ(b[70], 4);
    EXPECT_EQ(b[72], 11);   // fire resistance
    EXPECT_EQ(b[76], 21);   // first Fighting skill
    EXPECT_EQ(b[93], 22);   // last Physical skill
    EXPECT_EQ(b[103], 23);  // last Knowledge skill
    EXPECT_EQ(b[110], 24);  // last Ancient skill
    EXPECT_EQ(b[111], 5);
    // The 300 spell bytes run from 111 to 111 + 299 = 410, and the six special resistances follow,
    // up to 416.
    EXPECT_EQ(b[410], 6);
    EXPECT_EQ(b[416], 25);
    EXPECT_EQ(CountRosterCharacters(), 1);
}

TEST_F(RosterFile, StoredPicksAndPoolsReadBackAsStored) {
    Character c = MakeCharacter("Ysolde", RACE_HUMAN, CLASS_KNIGHT);
    // Fills 11 places although appending applies only the first nine. Place 2 is Charisma, so
    // Speed gets 8 and Charisma gets 1.
    for (int i = 0; i < 11; ++i) c.pendingPicks[i] = ATTR_SPEED;
    c.pendingPicks[2] = ATTR_CHARISMA;
    c.hitPointsMax = 130;
    ASSERT_TRUE(AppendRosterCharacter(&c));
    // Appending changes the caller's character too: the picks are added to its attributes and
    // their places are freed, so they cannot be applied twice.
    EXPECT_EQ(c.attributes[ATTR_SPEED], 15 + 8);
    EXPECT_EQ(c.attributes[ATTR_CHARISMA], 17 + 1);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(c.pendingPicks[i], kFreePick) << i;
    EXPECT_EQ(c.pendingPicks[9], ATTR_SPEED);  // places 10 on stay queued

    Character back{};
    // Puts picks in the target, since the record in the file holds none and loading has to free
    // them all.
    std::memset(back.pendingPicks, 2, sizeof back.pendingPicks);
    ASSERT_TRUE(LoadRosterCharacter(&back, 0));
    for (uint8_t pick : back.pendingPicks) EXPECT_EQ(pick, kFreePick);
    EXPECT_STREQ(back.name, "Ysolde");
    EXPECT_EQ(back.attributes[ATTR_SPEED], 23);
    EXPECT_EQ(back.hitPoints, 130);
    EXPECT_EQ(back.hitPointsMax, 130);
    EXPECT_EQ(back.mana, 255);
    // The maximum of 256 was stored as 0 and is returned like that, below the current 255. Loading
    // does not adjust one to the other.
    EXPECT_EQ(back.manaMax, 0);
    EXPECT_EQ(back.experience, 0x01020304u);
    EXPECT_EQ(back.knownSpells[299], 6);
    EXPECT_EQ(back.specialResistances[5], 25);

    Character big = MakeCharacter("Tall", RACE_GIANT, CLASS_FIGHTER);
    ASSERT_TRUE(AppendRosterCharacter(&big));
    ASSERT_TRUE(LoadRosterCharacter(&back, 1));
    EXPECT_EQ(back.hitPointsMax, 44);
}

TEST_F(RosterFile, LoadClearsTheTargetsGameStateButKeepsEquipment) {
    WriteRoster(RosterOf(2));
    Character target{};
    target.afflictions[AFFLICTION_POISONED] = 40;
    target.deadMarker = 3;
    target.skillPoints[2] = 4;
    target.fightingPractice[1] = 9;
    target.battleScratch[998] = 7;
    target.timedAttributeBonus[1] = 5;
    target.timedAttributeBonusDuration[1] = 90;
    target.timedArmorMalusDuration = 3;
    target.timedSpecialBonusDuration[4] = 2;
    // Equipment is not part of the stored record, and loading leaves the target's slots alone.
    target.equipment[EQUIP_WEAPON].count = 1;
    ASSERT_TRUE(LoadRosterCharacter(&target, 1));
    EXPECT_STREQ(target.name, "Hero 1");
    EXPECT_EQ(target.afflictions[AFFLICTION_POISONED], 0);
    EXPECT_EQ(target.deadMarker, 0);
    EXPECT_EQ(target.skillPoints[2], 0);
    EXPECT_EQ(target.fightingPractice[1], 0);
    EXPECT_EQ(target.battleScratch[998], 0);
    EXPECT_EQ(target.timedAttributeBonus[1], 0);
    EXPECT_EQ(target.timedAttributeBonusDuration[1], 0);
    EXPECT_EQ(target.timedArmorMalusDuration, 0);
    EXPECT_EQ(target.timedSpecialBonusDuration[4], 0);
    EXPECT_EQ(target.equipment[EQUIP_WEAPON].count, 1);

    Character missing{};
    std::snprintf(missing.name, sizeof missing.name, "Kept");
    EXPECT_FALSE(LoadRosterCharacter(&missing, 2));
    EXPECT_STREQ(missing.name, "Kept");
    // Index 2 is past the two records, so loading fails and the name stays, but the picks are
    // freed even then.
    EXPECT_EQ(missing.pendingPicks[0], kFreePick);
}

TEST_F(RosterFile, CountFollowsTheFileSize) {
    struct Case {
        size_t size;
        int count;
    };
    // A partial record counts once it has 19 bytes: 29 + 18 gives 0 and 29 + 19 gives 1. In the
    // same way 29 + 388 + 19 gives 2.
    const Case cases[] = {{0, 0}, {28, 0}, {29, 0}, {29 + 18, 0}, {29 + 19, 1}, {29 + 388, 1},
                          {29 + 388 + 18, 1}, {29 + 388 + 19, 2}, {29 + 388 * 7, 7}};
    EXPECT_EQ(CountRosterCharacters(), 0);  // missing
    for (const Case& c : cases) {
        EXPECT_EQ(CountRosterRecordsInSize(c.size), c.count) << c.size;
        // The bytes contain no valid header, which shows that the count depends on the size alone.
        WriteRoster(std::vector<uint8_t>(c.size, 0xAB));
        EXPECT_EQ(CountRosterCharacters(), c.count) << c.size;
    }
}

TEST_F(RosterFile, RemovingKeepsTheOtherRecordsByteForByte) {
    const std::vector<uint8_t> seven = RosterOf(7);
    WriteRoster(seven);
    // Removing the last record only shortens the file, from 2745 to 2357 bytes.
    ASSERT_TRUE(RemoveRosterCharacter(6));
    std::vector<uint8_t> b = ReadRoster();
    ASSERT_EQ(b.size(), 2357u);
    EXPECT_TRUE(std::equal(b.begin(), b.end(), seven.begin()));

    ASSERT_TRUE(RemoveRosterCharacter(2));
    b = ReadRoster();
    ASSERT_EQ(b.size(), 29u + 388 * 5);
    EXPECT_TRUE(std::equal(b.begin(), b.begin() + 29 + 388 * 2, seven.begin()));
    // Records 3 to 5 have moved down by one place, so they are compared with the old bytes
    // starting at 29 + 388 * 3.
    EXPECT_TRUE(std::equal(b.begin() + 29 + 388 * 2, b.end(), seven.begin() + 29 + 388 * 3));

    // Five records are left, so 5 is one past the last index.
    EXPECT_FALSE(RemoveRosterCharacter(5));
    EXPECT_FALSE(RemoveRosterCharacter(-1));
    EXPECT_EQ(ReadRoster().size(), 29u + 388 * 5);

    WriteRoster(RosterOf(1));
    ASSERT_TRUE(RemoveRosterCharacter(0));
    b = ReadRoster();
    // Removing the only record leaves a file with just the header; the file is not deleted.
    EXPECT_EQ(b.size(), 29u);
    EXPECT_EQ(CountRosterCharacters(), 0);
}

TEST_F(RosterFile, RemovingAPartialLastRecordAndBeforeIt) {
    std::vector<uint8_t> roster = RosterOf(2);
    // 25 bytes are more than the 19 needed, so the shortened record still counts as record 1.
    roster.resize(roster.size() - 388 + 25);  // record 1 keeps 25 bytes
    WriteRoster(roster);
    ASSERT_EQ(CountRosterCharacters(), 2);
    ASSERT_TRUE(RemoveRosterCharacter(0));
    const std::vector<uint8_t> b = ReadRoster();
    ASSERT_EQ(b.size(), 29u + 25);
    // The 25 bytes move up unchanged. Removal neither drops nor pads an incomplete last record.
    EXPECT_TRUE(std::equal(b.begin() + 29, b.end(), roster.begin() + 29 + 388));
}

TEST_F(RosterFile, AppendAfterAPartialRecordStartsOnARecordBoundary) {
    std::vector<uint8_t> roster = RosterOf(1);
    // The 30 extra bytes count as record 1. Appending has to fill them up to 388, because records
    // are found by index * 388 and the new one would otherwise not be readable at index 2.
    roster.resize(roster.size() + 30, 0);
    WriteRoster(roster);
    Character c = MakeCharacter("Late", RACE_VOOLK, CLASS_NINJA);
    ASSERT_TRUE(AppendRosterCharacter(&c));
    EXPECT_EQ(ReadRoster().size(), 29u + 388 * 3);
    Character back{};
    ASSERT_TRUE(LoadRosterCharacter(&back, 2));
    EXPECT_STREQ(back.name, "Late");
}

TEST_F(RosterFile, DamagedRecordIsMadeSafeAndStaysInPlace) {
    std::vector<uint8_t> roster = RosterOf(2);
    std::memset(&roster[29], 'Q', 20);  // no terminating zero
    roster[29 + 20] = 9;                // race
    roster[29 + 21] = 12;               // class
    WriteRoster(roster);
    StartLogCapture();
    Character c{};
    ASSERT_TRUE(LoadRosterCharacter(&c, 0));
    // The field has no terminating zero, so loading keeps 19 of the 20 characters and ends the
    // name itself.
    EXPECT_EQ(std::strlen(c.name), 19u);
    EXPECT_EQ(c.race, 0);
    EXPECT_EQ(c.characterClass, 0);
    int warnings = 0;
    for (const std::string& line : CapturedLogLines()) warnings += line.find("record 0") != std::string::npos;
    // Two lines name the record although three fields were corrected.
    EXPECT_EQ(warnings, 2);
    StopLogCapture();
    ASSERT_TRUE(LoadRosterCharacter(&c, 1));
    EXPECT_STREQ(c.name, "Hero 1");
}

TEST_F(RosterFile, PartialRecordFillsOnlyWholeFields) {
    std::vector<uint8_t> roster = RosterOf(1);
    // The name, race, class, portrait, attributes and both Hit Points take 20 + 3 + 8 + 2 = 33
    // bytes, and Stamina is the 34th.
    roster.resize(29 + 34);  // name to Stamina, without the Stamina maximum
    WriteRoster(roster);
    Character c{};
    c.stamina = 77;
    c.level = 9;
    ASSERT_TRUE(LoadRosterCharacter(&c, 0));
    EXPECT_STREQ(c.name, "Hero 0");
    EXPECT_EQ(c.hitPointsMax, 44);
    EXPECT_EQ(c.stamina, 7);
    EXPECT_EQ(c.staminaMax, 0);  // not present: as the target held it
    EXPECT_EQ(c.level, 9);
}

// A write that cannot finish, or a temporary file that cannot be made, leaves the roster as it was.
class RosterWriteFailure : public RosterFile {
protected:
    void SetUp() override {
        // The base set-up creates the folder and sets the path that WriteRoster needs.
        RosterFile::SetUp();
        original = RosterOf(3);
        WriteRoster(original);
    }
    void ExpectUnchanged() const {
        EXPECT_EQ(ReadRoster(), original);
        EXPECT_TRUE(OnlyTheRosterIsLeft());
    }
    std::vector<uint8_t> original;
};

TEST_F(RosterWriteFailure, WriteCutShortKeepsTheRoster) {
    Character c = MakeCharacter("Nope", RACE_HUMAN, CLASS_THIEF);
    // The new file would need 29 + 4 * 388 = 1581 bytes, and the one after a removal 805, so both
    // writes are cut off at 100.
    EXPECT_FALSE(WithFileSizeLimit(100, [&] { return AppendRosterCharacter(&c); }));
    ExpectUnchanged();
    EXPECT_FALSE(WithFileSizeLimit(100, [] { return RemoveRosterCharacter(0); }));
    ExpectUnchanged();
}

TEST_F(RosterWriteFailure, BlockedTemporaryFileKeepsTheRoster) {
    const std::string blocker = path + ".tmp" + std::to_string(getpid());
    // A directory with the name of the temporary file keeps that file from being created. The name
    // contains the process id, so it has to be built the same way here.
    ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
    StartLogCapture();
    Character c = MakeCharacter("Nope", RACE_HUMAN, CLASS_THIEF);
    EXPECT_FALSE(AppendRosterCharacter(&c));
    EXPECT_FALSE(RemoveRosterCharacter(1));
    int rosterWarnings = 0;
    int fileWarnings = 0;
    for (const std::string& line : CapturedLogLines()) {
        if (line.find("chars.zkc") == std::string::npos) continue;
        rosterWarnings += line.find("ROSTER: cannot write") != std::string::npos;
        fileWarnings += line.find("FILEIO:") != std::string::npos;
    }
    EXPECT_EQ(rosterWarnings, 2);
    EXPECT_EQ(fileWarnings, 2);
    StopLogCapture();
    // The blocker has to go first, or OnlyTheRosterIsLeft would take it for a leftover file.
    rmdir(blocker.c_str());
    ExpectUnchanged();
}

TEST_F(RosterWriteFailure, OversizedRosterIsLeftAlone) {
    // Extends the file with zeros to one byte over the limit and leaves the three records at its
    // start intact.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kMaxRosterFileSize) + 1), 0);
    Character c = MakeCharacter("Nope", RACE_HUMAN, CLASS_THIEF);
    EXPECT_FALSE(AppendRosterCharacter(&c));
    EXPECT_FALSE(RemoveRosterCharacter(0));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(static_cast<size_t>(st.st_size), kMaxRosterFileSize + 1);
    // Counting and reading one record cost nothing however large the file.
    EXPECT_EQ(CountRosterCharacters(), static_cast<int>((kMaxRosterFileSize + 1 - 29) / 388 + 1));
    Character back{};
    EXPECT_TRUE(LoadRosterCharacter(&back, 2));
    EXPECT_STREQ(back.name, "Hero 2");
}

// Also called after StopLogCapture, so the captured lines have to stay readable once capture has
// ended.
int CountLinesWith(const std::string& part) {
    int count = 0;
    for (const std::string& line : CapturedLogLines()) count += line.find(part) != std::string::npos;
    return count;
}

// A character with three queued picks: a failed append must leave them queued.
Character CharacterWithPicks() {
    Character c = MakeCharacter("Picky", RACE_HUMAN, CLASS_MAGE);
    // Two picks for Strength and one for Vitality. The remaining places stay free.
    c.pendingPicks[0] = 0;
    c.pendingPicks[1] = 0;
    c.pendingPicks[2] = 3;
    return c;
}

TEST_F(RosterWriteFailure, AReadOnlyRosterIsNotReplacedNorMadeWritable) {
    // Only the file is read-only. Its folder is still writable, so a rename could replace the
    // file, and the roster code has to look at the file's own mode.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    Character c = CharacterWithPicks();
    const Character before = c;
    StartLogCapture();
    EXPECT_FALSE(AppendRosterCharacter(&c));
    EXPECT_FALSE(RemoveRosterCharacter(0));
    StopLogCapture();
    EXPECT_EQ(CountLinesWith("WARNING: ROSTER: cannot write " + path + " (read-only)"), 2);
    ExpectUnchanged();
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    // The record is as it was: picks still queued, attributes as before.
    EXPECT_EQ(std::memcmp(c.pendingPicks, before.pendingPicks, sizeof c.pendingPicks), 0);
    EXPECT_EQ(std::memcmp(c.attributes, before.attributes, sizeof c.attributes), 0);

    // Writable again: the same record goes in once, with its picks applied.
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    ASSERT_TRUE(AppendRosterCharacter(&c));
    EXPECT_EQ(CountRosterCharacters(), 4);
    Character back{};
    ASSERT_TRUE(LoadRosterCharacter(&back, 3));
    EXPECT_STREQ(back.name, "Picky");
    EXPECT_EQ(back.attributes[0], before.attributes[0] + 2);
    EXPECT_EQ(back.attributes[3], before.attributes[3] + 1);
    EXPECT_EQ(c.pendingPicks[0], kFreePick);
}

TEST_F(RosterWriteFailure, AWriteKeepsThePermissionBitsOfTheRoster) {
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    Character c = MakeCharacter("Mine", RACE_HUMAN, CLASS_THIEF);
    ASSERT_TRUE(AppendRosterCharacter(&c));
    ASSERT_TRUE(RemoveRosterCharacter(0));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The content passes through a temporary file, so the roster's own mode has to be carried over
    // to it; otherwise the new file would get default permissions.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(CountRosterCharacters(), 3);
}

TEST_F(RosterFile, ARosterReachedThroughALinkStaysALinkAndItsTargetIsWritten) {
    ASSERT_EQ(mkdir((folder + "/elsewhere").c_str(), 0755), 0);
    struct Case {
        const char* what;
        // A relative link is resolved from the folder that holds it, here data, and not from the
        // working directory.
        std::string link;  // what the link holds
    };
    const Case cases[] = {
        {"absolute", folder + "/elsewhere/chars.zkc"},
        {"relative", "../elsewhere/chars.zkc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = folder + "/elsewhere/chars.zkc";
        // Removes the link itself and not the file it points to, so the target needs its own call.
        // In the first round neither exists and the failures are ignored.
        std::remove(path.c_str());
        std::remove(target.c_str());
        const std::vector<uint8_t> two = RosterOf(2);
        {
            FILE* f = std::fopen(target.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(two.data(), 1, two.size(), f);
            std::fclose(f);
        }
        ASSERT_EQ(symlink(c.link.c_str(), path.c_str()), 0);
        Character hero = MakeCharacter("Linked", RACE_HUMAN, CLASS_FIGHTER);
        ASSERT_TRUE(AppendRosterCharacter(&hero));
        ASSERT_TRUE(RemoveRosterCharacter(0));
        struct stat st;
        // lstat describes the link itself, while stat would follow it and report a plain file even
        // with the link intact.
        ASSERT_EQ(lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(CountRosterCharacters(), 2);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadFileBytes(target.c_str(), kMaxRosterFileSize, &bytes));
        ASSERT_EQ(bytes.size(), 29u + 2 * 388u);
        // Two records plus one appended less the first leaves two, so the new character is second,
        // at 29 + 388.
        EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[29 + 388]), "Linked");
        // No temporary file stays beside the link or the target.
        EXPECT_TRUE(OnlyTheRosterIsLeft());
        for (const auto& item : fs::directory_iterator(folder + "/elsewhere")) {
            EXPECT_EQ(item.path().filename().string(), "chars.zkc");
        }
    }
    // A link to a file not yet there: the first append creates the target.
    std::remove(path.c_str());
    std::remove((folder + "/elsewhere/chars.zkc").c_str());
    // The link points to nothing yet. Appending has to create the file in the other folder and not
    // put one in place of the link.
    ASSERT_EQ(symlink("../elsewhere/chars.zkc", path.c_str()), 0);
    Character first = MakeCharacter("First", RACE_HUMAN, CLASS_FIGHTER);
    ASSERT_TRUE(AppendRosterCharacter(&first));
    struct stat st;
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(CountRosterCharacters(), 1);
}

}  // namespace
