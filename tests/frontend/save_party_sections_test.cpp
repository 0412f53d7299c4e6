// The saved game's "world", "members" and "party" sections: byte layout, round trip into another world,
// damaged and older sections, and the values that would index out of range.
#include "frontend/save_party_sections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "party/battle_orders.h"
#include "fuzz/save_world_fixture.h"

namespace {

// Rebuilds the number by shifting, lowest byte first, so the result does not depend on the byte
// order of the machine: {0x0C, 0, 0, 0} gives 12. There is no bounds check, so the caller must
// know that at + 3 lies inside the vector; the size assertions before the calls see to that.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// Overwrites four bytes in place, the reverse of U32At: 1000 becomes E8 03 00 00. The vector keeps
// its length, so a damaged count can be planted without moving the fields behind it.
void PutU32(std::vector<uint8_t>* bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The section writers take their values from the global world, so the bytes are a snapshot of the
// moment of the call. Offsets into the result count from the start of the section.
std::vector<uint8_t> Built(void (*build)(ByteWriter&)) {
    ByteWriter w;
    build(w);
    return w.bytes;
}

// The bytes of one member without the four-byte length that the members section puts before each
// record. Comparing two such vectors compares every stored field at once, which is how the tests
// below tell whether two members are equal.
std::vector<uint8_t> RecordOf(const Character& c) {
    ByteWriter w;
    WriteMemberRecord(w, c);
    return w.bytes;
}

// Runs one section reader over the bytes with a context made for this call. The members and party
// tests rely on the default version 1; the world tests pass a version, because there it decides
// which trailing fields are read.
void Apply(void (*apply)(ByteReader&, const SaveSectionContext&), const std::vector<uint8_t>& bytes,
           uint8_t version = 1, bool shortTime = false) {
    ByteReader r = MakeByteReader(bytes.data(), bytes.size());
    SaveSectionContext context;
    context.version = version;
    context.shortTime = shortTime;
    apply(r, context);
}

// A member whose every field holds a value that tells it apart.
Character DistinctMember() {
    // Fields not set below come from the third fixture member. The layout test counts on that: its
    // race, class and portrait bytes {2, 4, 12} and the weapon in slot 9 are not assigned here.
    Character c = gFixtureMembers[2];
    std::snprintf(c.name, sizeof c.name, "%s", "Quillon");
    // The remainder keeps each pick within 0 to 7, the values the reader accepts. A pick of 8
    // would come back as kFreePick and the round trip would no longer match.
    for (int i = 0; i < kPendingPickCount; ++i) c.pendingPicks[i] = static_cast<uint8_t>(i % 8);
    c.pendingGains[0] = -3;
    // Four different bytes, so that a swapped byte order shows: the record must hold 4, 3, 2, 1.
    c.hitPoints = 0x01020304;
    c.specialResistances[0] = 0x5A;
    c.knownSpells[0] = 0x33;
    c.equipment[EQUIP_HELM].item = FindItemDefById(kFixtureHelmId);
    c.equipment[EQUIP_HELM].count = 1;
    c.equipment[EQUIP_HELM].charges = 7;
    c.battleOrder = ORDER_FORTIFY;
    c.protectedMember = 4;
    c.targetMonster = 2;
    c.hidden = 1;
    c.battleByte = 0xB7;
    // The values run from -500 to 998 * 3 - 500 = 2494, so both signs and more than one byte are
    // covered. The first is stored as 0C FE FF FF.
    for (int i = 0; i < kBattleScratchCount; ++i) c.battleScratch[i] = i * 3 - 500;
    c.timedAttributeBonus[0] = 5;
    c.timedAttributeBonusDuration[0] = 300;
    c.timedAttributeMalus[0] = -2;
    c.timedAttributeMalusDuration[0] = 7;
    c.timedArmorBonus = 9;
    c.timedArmorMalusDuration = 1000;
    c.timedSpecialMalusDuration[5] = -4;
    for (int i = 0; i < kFightingSkillCount; ++i) c.fightingPractice[i] = static_cast<uint8_t>(100 + i);
    return c;
}

// The sections read and write global state, so the world is built anew before each test and
// cleared after it. Tests that loop over cases must reset what they change between cases
// themselves.
class SavePartySections : public ::testing::Test {
protected:
    void SetUp() override { BuildSaveFixtureWorld(); }
    void TearDown() override { ClearSaveFixtureWorld(); }
};

// The offsets are written out as numbers instead of being computed from the structs. A round trip
// would still pass if writer and reader swapped two fields together; this test would not.
TEST_F(SavePartySections, MemberRecordFieldsSitWhereTheFormatPutsThem) {
    const std::vector<uint8_t> r = RecordOf(DistinctMember());
    // An assertion that ends the test, because the slices below are cut by offset and would run
    // past the end of a shorter record.
    ASSERT_EQ(r.size(), kMemberRecordSize);
    struct Case {
        size_t at;
        std::vector<uint8_t> bytes;
        const char* what;
    };
    // The offsets follow from the sizes. Twelve equipment slots of 7 bytes (id in 4, then count,
    // identified, charges) run from 525 to 609. The 999 reserved values of 4 bytes run from 651 to
    // 4647. A timed group takes 6 bytes: bonus, two-byte duration, malus, two-byte duration. The
    // ten practice counters at 4767 end the record at 4777.
    const Case cases[] = {
        {0, {'Q', 'u', 'i', 'l', 'l', 'o', 'n', 0}, "name"},
        {20, {2, 4, 12}, "race, class, portrait"},
        {23, {0, 1, 2}, "pending picks"},
        {122, {0xFD}, "pending Hit Point gain"},
        {133, {4, 3, 2, 1}, "Hit Points"},
        {202, {0x5A}, "first special resistance after the Ancient skills"},
        {208, {0x33}, "known spells"},
        {521, {0x0C, 0, 0, 0}, "equipment count"},
        {525, {102, 0, 0, 0, 1, 0, 7}, "helm slot"},
        {525 + 9 * 7, {101, 0, 0, 0, 1, 1, 0}, "weapon slot"},
        {609, {ORDER_FORTIFY}, "order"},
        {615, {4}, "protected member"},
        {624, {2}, "target monster"},
        {645, {1, 0xB7}, "hidden and the byte after the battle block"},
        {647, {0xE7, 0x03, 0, 0}, "reserved length"},
        {651, {0x0C, 0xFE, 0xFF, 0xFF}, "first reserved value"},
        {4647, {5, 0x2C, 0x01, 0xFE, 7, 0}, "first timed attribute group"},
        {4725, {9, 0, 0, 0, 0xE8, 0x03}, "armour group"},
        {4731 + 5 * 6 + 4, {0xFC, 0xFF}, "last special malus duration"},
        {4767, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}, "practice counters last"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::vector<uint8_t>(r.begin() + c.at, r.begin() + c.at + c.bytes.size()), c.bytes) << c.what;
    }
}

TEST_F(SavePartySections, MembersAndPartySectionsHaveTheirSizesAndPlaces) {
    const std::vector<uint8_t> members = Built(WriteMembersSection);
    // A four-byte count, then six members of 4 + 4777 bytes each: 4 + 6 * 4781 = 28690.
    ASSERT_EQ(members.size(), 28690u);
    EXPECT_EQ(U32At(members, 0), 6u);
    for (int k = 0; k < kPartySize; ++k) {
        // Steps over the count and k whole members, each with its length in front; for k = 1 that
        // is 4 + 4781 = 4785. The name begins four bytes later.
        const size_t at = 4 + k * (4 + kMemberRecordSize);
        EXPECT_EQ(U32At(members, at), 0x12A9u) << k;
        EXPECT_EQ(members[at + 4], 'M') << k;
    }
    gParty.gold = 0x0A0B0C0D;
    gParty.restCounter = 77;
    gParty.boatFacing = 3;
    const std::vector<uint8_t> party = Built(WritePartySection);
    // Four effect bytes and the slot count take 8 bytes, and 44 slots of 7 bytes take 308, which
    // puts the gold at 316. The rest counter at 341 is the last field and ends the section at 345.
    ASSERT_EQ(party.size(), 345u);
    EXPECT_EQ(U32At(party, 4), 44u);
    EXPECT_EQ(U32At(party, 8), static_cast<uint32_t>(kFixturePotionId));
    EXPECT_EQ(party[12], 3);
    EXPECT_EQ(U32At(party, 316), 0x0A0B0C0Du);
    EXPECT_EQ(party[339], 3);
    EXPECT_EQ(U32At(party, 341), 77u);
}

TEST_F(SavePartySections, WorldSectionCutsTheMapNameTo98Characters) {
    // Fills the name up to its terminator, so that it is longer than the 98 characters the writer
    // lets through.
    std::memset(gMaps[0].name, 'k', sizeof gMaps[0].name - 1);
    gMaps[0].name[sizeof gMaps[0].name - 1] = '\0';
    gWorld.x = 12;
    gWorld.facing = 2;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    const std::vector<uint8_t> world = Built(WriteWorldSection);
    // The fixed fields take 43 bytes and the name sits after the first 12 of them. Each later
    // offset is therefore written as its place with an empty name plus 98.
    ASSERT_EQ(world.size(), 43u + 98u);
    EXPECT_EQ(U32At(world, 4), 1u);
    EXPECT_EQ(U32At(world, 8), 98u);
    EXPECT_EQ(U32At(world, 12 + 98), 12u);
    EXPECT_EQ(world[20 + 98], 2);
    EXPECT_EQ(world[30 + 98], SCREEN_EXPLORATION);
    // The start time takes 8 bytes, from 31 to 39 before the name is added. Only its lower half is
    // compared here.
    EXPECT_EQ(U32At(world, 31 + 98), static_cast<uint32_t>(kFixtureStartTime));
    EXPECT_EQ(U32At(world, 39 + 98), 1234u);
}

TEST_F(SavePartySections, RoundTripIntoAnotherWorldRestoresWorldMembersAndParty) {
    // The saved world: on map 3, in the boat, with a changed party.
    ASSERT_TRUE(SetCurrentMapById(kFixtureMapB));
    gWorld.mapId = kFixtureMapB;
    gWorld.reserved = -77;
    gWorld.x = 31;
    gWorld.y = 22;
    gWorld.facing = 3;
    gWorld.stepToggle = 1;
    gWorld.dayPhase = DAY_PHASE_NIGHT;
    gWorld.clockTicks = 12345;
    gParty.inBoat = 1;
    gParty.ownsBoat = 1;
    gParty.boatMap = kFixtureMapB;
    gParty.boatX = 31;
    gParty.boatY = 22;
    gParty.boatFacing = 3;
    gParty.gold = 4321;
    gParty.effects[3] = 9;
    gParty.craftingPot[3].item = FindItemDefById(kFixtureHelmId);
    gParty.craftingPot[3].count = 1;
    gParty.craftingPot[3].charges = 4;
    gParty.resting = 1;
    gParty.restCounter = 600;
    gFixtureMembers[2] = DistinctMember();
    gPlaySeconds = 9999;
    std::vector<uint8_t> saved;
    BuildSaveFile(1, &saved);
    // Expected values are kept as bytes, not as pointers to the members, because the rebuild below
    // resets the members themselves.
    std::vector<std::vector<uint8_t>> records;
    for (const Character* member : gParty.members) records.push_back(RecordOf(*member));
    const std::vector<uint8_t> party = Built(WritePartySection);
    const std::vector<uint8_t> world = Built(WriteWorldSection);

    // Puts the fixture values back, and the next lines set a few more that differ from the saved
    // ones. Without this the checks would pass even if loading did nothing.
    BuildSaveFixtureWorld();
    gParty.gold = 1;
    gParty.craftingPot[3] = {};
    gFixtureMembers[0].hitPoints = 1;
    gGameStartTime = 5;
    ASSERT_TRUE(ApplyWholeSaveFile(saved));
    EXPECT_EQ(gWorld.currentMap, &gMaps[1]);
    EXPECT_EQ(gWorld.mapId, kFixtureMapB);
    EXPECT_EQ(gGameStartTime, kFixtureStartTime);
    EXPECT_EQ(gPlaySeconds, 9999);
    // The section stores whole seconds only, so the frames counted toward the next second start
    // again at 0.
    EXPECT_EQ(gPlayFrames, 0);
    EXPECT_EQ(Built(WriteWorldSection), world);
    EXPECT_EQ(Built(WritePartySection), party);
    EXPECT_EQ(gParty.inBoat, 1);
    EXPECT_EQ(gParty.boatMap, kFixtureMapB);
    EXPECT_EQ(gParty.craftingPot[3].item, FindItemDefById(kFixtureHelmId));
    for (int k = 0; k < kPartySize; ++k) EXPECT_EQ(RecordOf(*gParty.members[k]), records[k]) << k;
    EXPECT_STREQ(gParty.members[2]->name, "Quillon");
    EXPECT_EQ(gParty.members[2]->battleScratch[998], 998 * 3 - 500);
}

TEST_F(SavePartySections, ShortMemberRecordRestoresItsHeadAndKeepsEquipmentAndReservedTable) {
    Character saved = DistinctMember();
    std::vector<uint8_t> record = RecordOf(saved);
    // 100 bytes cover the name (20), race, class and portrait (3) and the first 77 pending picks.
    // The cut falls before the Hit Points at 133 and before the equipment count at 521.
    record.resize(100);
    Character& target = gFixtureMembers[0];
    target.battleScratch[5] = 55;
    target.hitPoints = 80;
    target.deadMarker = 1;
    // A value other than 0, so that pick 77, the first one past the cut, shows that a missing
    // field is set to 0 and not left alone.
    std::memset(target.pendingPicks, 6, sizeof target.pendingPicks);
    ByteReader r = MakeByteReader(record.data(), record.size());
    ReadMemberRecord(r, &target);
    EXPECT_STREQ(target.name, "Quillon");
    EXPECT_EQ(target.race, saved.race);
    EXPECT_EQ(target.characterClass, saved.characterClass);
    EXPECT_EQ(target.portrait, saved.portrait);
    EXPECT_EQ(std::memcmp(target.pendingPicks, saved.pendingPicks, 77), 0);
    EXPECT_EQ(target.pendingPicks[77], 0);
    EXPECT_EQ(target.hitPoints, 0);
    EXPECT_EQ(target.deadMarker, 0);
    EXPECT_EQ(target.fightingPractice[9], 0);
    // Equipment and the reserved table are stored behind a count. A record that ends before the
    // count leaves them as they were, while the plain fields past the end become 0.
    EXPECT_EQ(target.equipment[EQUIP_WEAPON].item, FindItemDefById(kFixtureSwordId));
    EXPECT_EQ(target.battleScratch[5], 55);

    // Shorter than the name: the name stays too.
    record.resize(19);
    ByteReader tiny = MakeByteReader(record.data(), record.size());
    std::snprintf(target.name, sizeof target.name, "%s", "Kept");
    ReadMemberRecord(tiny, &target);
    EXPECT_STREQ(target.name, "Kept");
    // The race at offset 20 lies past the 19 bytes, so it becomes 0 although the name before it is
    // kept.
    EXPECT_EQ(target.race, 0);
}

TEST_F(SavePartySections, MemberRecordLengthsAndCountsFromOtherVersions) {
    // Member 1 has a 5,000-byte record, member 2 a 100-byte one, and the count says 9.
    const std::vector<uint8_t> expectedFirst = RecordOf(DistinctMember());
    std::vector<uint8_t> first = expectedFirst;
    // 5000 - 4777 = 223 extra bytes of 0xEE. The reader has to move on by the stated length;
    // moving on by its own record size would take the next member's length from this filler.
    first.resize(5000, 0xEE);
    Character second = gFixtureMembers[4];
    std::snprintf(second.name, sizeof second.name, "%s", "Second");
    std::vector<uint8_t> secondRecord = RecordOf(second);
    secondRecord.resize(100);
    ByteWriter w;
    // The count is three more than the party holds. Records 6 to 8 are present in the bytes but
    // have no member to go to.
    WriteU32(w, 9);
    WriteU32(w, 5000);
    WriteBytes(w, first.data(), first.size());
    WriteU32(w, 100);
    WriteBytes(w, secondRecord.data(), secondRecord.size());
    for (int k = 2; k < 9; ++k) {
        Character other = gFixtureMembers[5];
        std::snprintf(other.name, sizeof other.name, "Other %d", k);
        WriteU32(w, kMemberRecordSize);
        const std::vector<uint8_t> record = RecordOf(other);
        WriteBytes(w, record.data(), record.size());
    }
    // Must be taken before the section is applied, since it is compared with the equipment bytes
    // 525 to 609 afterwards.
    const std::vector<uint8_t> before = RecordOf(gFixtureMembers[1]);
    Apply(ReadMembersSection, w.bytes);
    EXPECT_EQ(RecordOf(gFixtureMembers[0]), expectedFirst);
    EXPECT_STREQ(gFixtureMembers[1].name, "Second");
    EXPECT_EQ(gFixtureMembers[1].hitPoints, 0);
    const std::vector<uint8_t> after = RecordOf(gFixtureMembers[1]);
    // The equipment lay beyond the 100 bytes and is kept.
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 525, after.begin() + 609),
              std::vector<uint8_t>(before.begin() + 525, before.begin() + 609));
    for (int k = 2; k < kPartySize; ++k) {
        EXPECT_EQ(std::string(gFixtureMembers[k].name), "Other " + std::to_string(k)) << k;
    }
}

TEST_F(SavePartySections, SectionEndingInsideAMemberGivesTheRestLengthZero) {
    std::vector<uint8_t> members = Built(WriteMembersSection);
    // Leaves the count, the first length and 300 bytes of the first record. The Hit Points at 133
    // are still inside and are read as 30, although the stated length of 4777 reaches past the
    // end.
    members.resize(4 + 4 + 300);
    gFixtureMembers[1].hitPoints = 50;
    Apply(ReadMembersSection, members);
    EXPECT_STREQ(gFixtureMembers[0].name, "Member 1");
    EXPECT_EQ(gFixtureMembers[0].hitPoints, 30);
    // Member 2 onwards: read as records of length 0.
    EXPECT_STREQ(gFixtureMembers[1].name, "Member 2");
    EXPECT_EQ(gFixtureMembers[1].hitPoints, 0);
    EXPECT_EQ(gFixtureMembers[1].equipment[EQUIP_WEAPON].item, FindItemDefById(kFixtureSwordId));
    // Shorter than the count: nothing changes.
    gFixtureMembers[1].hitPoints = 50;
    Apply(ReadMembersSection, std::vector<uint8_t>{6, 0, 0});
    EXPECT_EQ(gFixtureMembers[1].hitPoints, 50);
}

TEST_F(SavePartySections, OutOfRangeMemberValuesAreMadeSafe) {
    struct Case {
        size_t at;
        uint8_t value;
        const char* what;
        bool (*holds)(const Character&);
    };
    // Where a limit matters, the cases sit right beside it: pick 7 and order 12 are taken, pick 8
    // and order 13 are replaced. The replacement depends on the field: 0 for race, class and
    // target group, 255 for the protected member and the target monster.
    const Case cases[] = {
        {20, 9, "race above 8", [](const Character& c) { return c.race == 0; }},
        {21, 12, "class above 11", [](const Character& c) { return c.characterClass == 0; }},
        {23, 8, "pending pick above 7", [](const Character& c) { return c.pendingPicks[0] == kFreePick; }},
        {24, 7, "pending pick 7", [](const Character& c) { return c.pendingPicks[1] == 7; }},
        {609, 13, "order above 12", [](const Character& c) { return c.battleOrder == ORDER_NORMAL_ATTACK; }},
        {609, ORDER_THROW, "order 12", [](const Character& c) { return c.battleOrder == ORDER_THROW; }},
        {615, 6, "protected member above 5", [](const Character& c) { return c.protectedMember == 255; }},
        {616, 200, "saved order above 12", [](const Character& c) { return c.savedOrder == ORDER_NORMAL_ATTACK; }},
        {622, 9, "saved protected member above 5",
         [](const Character& c) { return c.savedProtectedMember == 255; }},
        {623, 4, "target group above 3", [](const Character& c) { return c.targetGroup == 0; }},
        {624, 5, "target monster above 4", [](const Character& c) { return c.targetMonster == 255; }},
        {645, 7, "hidden stored as 1", [](const Character& c) { return c.hidden == 1; }},
        {525 + 9 * 7 + 5, 9, "identified stored as 1", [](const Character& c) {
             return c.equipment[EQUIP_WEAPON].identified == 1;
         }},
        {19, 'x', "name without terminator", [](const Character& c) { return std::strlen(c.name) == 19; }},
    };
    // Each case starts from a good record and a fresh target, so the outcome comes from the one
    // damaged field.
    for (const Case& c : cases) {
        std::vector<uint8_t> record = RecordOf(DistinctMember());
        // Removes every terminator from the 20 name bytes. The reader has to end the name itself,
        // which leaves 19 characters; otherwise strlen would run past the field.
        if (c.at == 19) std::memset(record.data(), 'x', 20);
        record[c.at] = c.value;
        Character target = gFixtureMembers[0];
        ByteReader r = MakeByteReader(record.data(), record.size());
        ReadMemberRecord(r, &target);
        EXPECT_TRUE(c.holds(target)) << c.what;
    }
}

TEST_F(SavePartySections, CountsBeyondTheTablesAreCut) {
    std::vector<uint8_t> record = RecordOf(DistinctMember());
    // Taking 1000 at its word would consume 7000 bytes of slots, more than the whole record, and
    // the fields after the equipment would be lost.
    PutU32(&record, 521, 1000);
    PutU32(&record, 647, 0xFFFFFFFF);
    Character target = gFixtureMembers[0];
    ByteReader r = MakeByteReader(record.data(), record.size());
    ReadMemberRecord(r, &target);
    // Only 12 slots and 999 values are read, so the fields after them are found in place.
    EXPECT_EQ(target.equipment[EQUIP_HELM].item, FindItemDefById(kFixtureHelmId));
    EXPECT_EQ(target.battleScratch[0], -500);
    EXPECT_EQ(target.fightingPractice[0], 100);

    std::vector<uint8_t> party = Built(WritePartySection);
    // One more than the 44 slots that are really there. Reading a 45th would swallow seven bytes
    // starting at the gold; the 10 expected below shows that the gold is still found at 316.
    PutU32(&party, 4, 45);
    gParty.gold = 1;
    Apply(ReadPartySection, party);
    EXPECT_EQ(gParty.gold, 10);
    EXPECT_EQ(gParty.backpack[0].count, 3);
}

TEST_F(SavePartySections, ItemWithoutDefinitionLeavesAnEmptySlotWithItsBytes) {
    std::vector<uint8_t> party = Built(WritePartySection);
    // Offset 8 is the item id of the first slot, and 13 and 14 are its identified and charges
    // bytes. No definition has the id 555.
    PutU32(&party, 8, 555);
    party[13] = 1;
    party[14] = 6;
    Apply(ReadPartySection, party);
    EXPECT_EQ(gParty.backpack[0].item, nullptr);
    // The other bytes stay, so a slot can have a count of 3 and no item. Whether a slot is empty
    // has to be told from the item, not from the count.
    EXPECT_EQ(gParty.backpack[0].count, 3);
    EXPECT_EQ(gParty.backpack[0].identified, 1);
    EXPECT_EQ(gParty.backpack[0].charges, 6);
}

TEST_F(SavePartySections, PartySectionShortOfItsSlotCountKeepsTheSlots) {
    gParty.gold = 500;
    // Four effect bytes and a single byte of the slot count. The incomplete count leaves the slots
    // alone, but the gold behind it is set to 0 instead of keeping its 500.
    Apply(ReadPartySection, std::vector<uint8_t>{1, 2, 3, 4, 44});
    EXPECT_EQ(gParty.effects[3], 4);
    EXPECT_EQ(gParty.backpack[0].item, FindItemDefById(kFixturePotionId));
    EXPECT_EQ(gParty.gold, 0);
}

TEST_F(SavePartySections, BoatThatCannotBePlacedClearsTheBoatFlags) {
    struct Case {
        int32_t x, y;
        uint8_t facing;
        bool kept;
    };
    // The grid runs from 0 to 298 on both axes and the facing from 0 to 3. One bad value is enough
    // to clear both flags, while the corner (298, 298) is still accepted.
    const Case cases[] = {{31, 22, 3, true}, {299, 22, 0, false}, {0, -1, 0, false},
                          {298, 298, 0, true}, {31, 22, 4, false}};
    for (const Case& c : cases) {
        gParty.inBoat = 1;
        // Any value other than 0 counts as owning the boat and comes back as 1, so 2 is used here
        // to show it.
        gParty.ownsBoat = 2;
        gParty.boatX = c.x;
        gParty.boatY = c.y;
        gParty.boatFacing = c.facing;
        const std::vector<uint8_t> party = Built(WritePartySection);
        Apply(ReadPartySection, party);
        EXPECT_EQ(gParty.inBoat, c.kept ? 1 : 0) << c.x << "," << c.y << " " << int(c.facing);
        EXPECT_EQ(gParty.ownsBoat, c.kept ? 1 : 0) << c.x << "," << c.y << " " << int(c.facing);
    }
}

// A "world" section laid out by hand with the given version and values.
struct WorldBytes {
    int32_t mapId = kFixtureMapB;
    // The name is written as this many letters n, with the same number stated before it.
    uint32_t nameLength = 4;
    int32_t x = 7, y = 8;
    uint8_t facing = 1, dayPhase = 2, screen = SCREEN_EXPLORATION;
    int64_t startTime = 1800000000;
    bool shortTime = false;
    int32_t played = 42;
    // Chooses which trailing fields MakeWorld writes. The version handed to the reader is given
    // separately, so the two can differ.
    int version = 3;
};

std::vector<uint8_t> MakeWorld(const WorldBytes& v) {
    ByteWriter w;
    WriteI32(w, 99);
    WriteI32(w, v.mapId);
    WriteU32(w, v.nameLength);
    for (uint32_t i = 0; i < v.nameLength; ++i) WriteU8(w, 'n');
    WriteI32(w, v.x);
    WriteI32(w, v.y);
    WriteU8(w, v.facing);
    WriteI32(w, 1);
    WriteU8(w, v.dayPhase);
    WriteI32(w, 600);
    WriteU8(w, v.screen);
    // The section grows only at its end: version 1 stops after the screen, version 2 adds the
    // start time and version 3 the seconds played.
    if (v.version >= 2) {
        if (v.shortTime) {
            WriteI32(w, static_cast<int32_t>(v.startTime));
        } else {
            WriteI64(w, v.startTime);
        }
    }
    if (v.version >= 3) WriteI32(w, v.played);
    return w.bytes;
}

TEST_F(SavePartySections, WorldVersionsAndTimeWidths) {
    struct Case {
        const char* what;
        WorldBytes bytes;
        uint8_t version;
        int64_t startTime;
        int playSeconds;
    };
    WorldBytes v1;
    v1.version = 1;
    WorldBytes v2;
    v2.version = 2;
    WorldBytes zeroStart;
    zeroStart.startTime = 0;
    WorldBytes negativeShort;
    negativeShort.shortTime = true;
    negativeShort.startTime = -20;
    // The largest kind of value that still fits four bytes. Read as eight, it would take the
    // seconds played behind it as its upper half.
    WorldBytes shortStart;
    shortStart.shortTime = true;
    shortStart.startTime = 0x7FFFFFF0;
    WorldBytes v5;
    // Bytes laid out as version 3 but read as version 5, which has to accept them in the same way.
    v5.version = 3;
    // In the names, "kept" refers to the running game's value: a start time of 0 or below does not
    // replace it.
    const Case cases[] = {
        {"version 1 keeps both", v1, 1, kFixtureStartTime, 1234},
        {"version 2 takes the start time", v2, 2, 1800000000, 1234},
        {"version 3 takes both", WorldBytes{}, 3, 1800000000, 42},
        {"start time 0 is kept", zeroStart, 3, kFixtureStartTime, 42},
        {"4-byte negative start time is kept", negativeShort, 3, kFixtureStartTime, 42},
        {"4-byte start time", shortStart, 3, 0x7FFFFFF0, 42},
        {"version 5 reads as 3", v5, 5, 1800000000, 42},
    };
    for (const Case& c : cases) {
        // The cases share these globals, so each starts from the same three values and shows which
        // of them the load replaced.
        gGameStartTime = kFixtureStartTime;
        gPlaySeconds = 1234;
        gPlayFrames = 30;
        Apply(ReadWorldSection, MakeWorld(c.bytes), c.version, c.bytes.shortTime);
        EXPECT_EQ(gGameStartTime, c.startTime) << c.what;
        EXPECT_EQ(gPlaySeconds, c.playSeconds) << c.what;
        // The frames are reset only when the section carries the seconds played, from version 3
        // on; older sections leave both as they are.
        EXPECT_EQ(gPlayFrames, c.version >= 3 ? 0 : 30) << c.what;
        EXPECT_EQ(gWorld.x, 7) << c.what;
        EXPECT_EQ(gWorld.mapId, kFixtureMapB) << c.what;
        EXPECT_EQ(gWorld.reserved, 99) << c.what;
    }
}

TEST_F(SavePartySections, MapNamePastItsCapIsPassedOverWhole) {
    WorldBytes longName;
    // All 300 bytes have to be skipped even though fewer are of use. Stopping early would read x
    // from the letters as 0x6E6E6E6E, and the seconds at the very end would be off too.
    longName.nameLength = 300;
    Apply(ReadWorldSection, MakeWorld(longName), 3);
    EXPECT_EQ(gWorld.x, 7);
    EXPECT_EQ(gWorld.y, 8);
    EXPECT_EQ(gPlaySeconds, 42);
}

TEST_F(SavePartySections, WorldValuesThatWouldIndexOutOfRangeAreNotTaken) {
    struct Case {
        const char* what;
        WorldBytes bytes;
        bool positionTaken;
        uint8_t dayPhase;
        int32_t mapId;
    };
    // Copies the good values and changes one field, so each case below differs from the first in
    // that field alone.
    auto with = [](auto change) {
        WorldBytes b;
        change(b);
        return b;
    };
    // Position and facing are taken together or not at all: x 299 also leaves y and facing
    // unchanged. The other fields are judged one by one, so a day phase of 4 becomes 0 while the
    // position is still taken.
    const Case cases[] = {
        {"good values", WorldBytes{}, true, 2, kFixtureMapB},
        {"x 299", with([](WorldBytes& b) { b.x = 299; }), false, 2, kFixtureMapB},
        {"y -1", with([](WorldBytes& b) { b.y = -1; }), false, 2, kFixtureMapB},
        {"facing 4", with([](WorldBytes& b) { b.facing = 4; }), false, 2, kFixtureMapB},
        {"day phase 4", with([](WorldBytes& b) { b.dayPhase = 4; }), true, 0, kFixtureMapB},
        {"battle screen", with([](WorldBytes& b) { b.screen = SCREEN_BATTLE; }), true, 2, kFixtureMapB},
        {"no such map", with([](WorldBytes& b) { b.mapId = 2; }), true, 2, kFixtureMapA},
        {"map id 0", with([](WorldBytes& b) { b.mapId = 0; }), true, 2, kFixtureMapA},
    };
    for (const Case& c : cases) {
        // A case that switches to map B would otherwise leave it current for the next one, and the
        // cases with an unknown map id expect map A.
        BuildSaveFixtureWorld();
        gWorld.x = 6;
        gWorld.y = 2;
        gWorld.facing = 0;
        // Differs from the expected screen, so that SCREEN_EXPLORATION below must come from the
        // load, also in the case that stores the battle screen.
        gWorld.inGameScreen = SCREEN_AUTOMAP;
        Apply(ReadWorldSection, MakeWorld(c.bytes), 3);
        EXPECT_EQ(gWorld.x, c.positionTaken ? 7 : 6) << c.what;
        EXPECT_EQ(gWorld.y, c.positionTaken ? 8 : 2) << c.what;
        EXPECT_EQ(gWorld.facing, c.positionTaken ? 1 : 0) << c.what;
        EXPECT_EQ(gWorld.dayPhase, c.dayPhase) << c.what;
        EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION) << c.what;
        EXPECT_EQ(gWorld.mapId, c.mapId) << c.what;
        ASSERT_NE(gWorld.currentMap, nullptr) << c.what;
        EXPECT_EQ(gWorld.currentMap->id, c.mapId) << c.what;
    }
}

TEST_F(SavePartySections, WorldTooShortForAMapIdKeepsTheMap) {
    gWorld.reserved = 5;
    // Four bytes for the reserved value and two of the four for the map id. The partial id is not
    // put together as 3, which would have switched to map B.
    Apply(ReadWorldSection, std::vector<uint8_t>{1, 0, 0, 0, 3, 0}, 3);
    EXPECT_EQ(gWorld.reserved, 1);
    EXPECT_EQ(gWorld.mapId, kFixtureMapA);
    EXPECT_EQ(gWorld.currentMap, &gMaps[0]);
    // Missing values read as 0.
    EXPECT_EQ(gWorld.x, 0);
    EXPECT_EQ(gWorld.clockTicks, 0);
    EXPECT_EQ(gPlaySeconds, 0);
}

}  // namespace
