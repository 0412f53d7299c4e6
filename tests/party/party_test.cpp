// Party and character records: the reset, keywords, member lookup, backpack searches and spell list.
#include "party/party.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The main party is global: every test starts from a reset one with no members.
class PartyRecords : public ::testing::Test {
protected:
    void SetUp() override { ResetParty(&gParty); }
    void TearDown() override { ResetParty(&gParty); }
};

// The id is enough here, because the searches tested with these items look them up by it.
ItemDef MakeItem(int32_t id) {
    ItemDef def{};
    def.id = id;
    return def;
}

TEST_F(PartyRecords, ResetClearsEverythingAndSeedsKeywords) {
    Party party;
    // The member pointers are garbage at this point, so ResetParty may overwrite them but must
    // never follow or free them.
    std::memset(static_cast<void*>(&party), 0x5A, sizeof party);  // every field dirty, pointers included
    ResetParty(&party);
    for (Character* member : party.members) EXPECT_EQ(member, nullptr);
    for (uint8_t effect : party.effects) EXPECT_EQ(effect, 0);
    for (const ItemSlot& slot : party.backpack) EXPECT_TRUE(slot.item == nullptr && slot.count == 0);
    for (const ItemSlot& slot : party.craftingPot) EXPECT_TRUE(slot.item == nullptr && slot.count == 0);
    // These fields start from fixed values rather than zero, so clearing the whole record would
    // not be a full reset.
    EXPECT_EQ(party.gold, 10);
    EXPECT_EQ(party.stepCounter, 0);
    EXPECT_EQ(party.restCounter, 0);
    EXPECT_EQ(party.resting, 0);
    EXPECT_EQ(party.arrivedByTeleport, 0);
    EXPECT_EQ(party.inBoat, 0);
    EXPECT_EQ(party.ownsBoat, 0);
    EXPECT_EQ(party.boatMap, 3);
    EXPECT_EQ(party.boatX, 31);
    EXPECT_EQ(party.boatY, 22);
    ASSERT_EQ(party.keywordCount, 3);
    EXPECT_STREQ(party.talkKeywords[0], "Quendrik");
    EXPECT_STREQ(party.talkKeywords[1], "Who are you?");
    EXPECT_STREQ(party.talkKeywords[2], "What are you doing?");
    // The entry after the seeds must be empty text, not left-over bytes.
    EXPECT_STREQ(party.talkKeywords[3], "");
    EXPECT_TRUE(IsBackpackEmpty(&party));
}

TEST_F(PartyRecords, TalkKeywordRules) {
    struct Case {
        const char* text;
        bool added;
        const char* stored;
    };
    // Keywords are stored with at most 31 characters. These two are longer and differ in case: the
    // first is cut and stored, and the second becomes equal to it after cutting and folding. The
    // table therefore depends on its order.
    const std::string forty(40, 'k');
    const std::string thirtyFive(35, 'K');
    const Case cases[] = {
        {"WHO ARE YOU?", false, nullptr},       // case folded duplicate of a seed
        {"quendrik", false, nullptr},
        {"", false, nullptr},
        {nullptr, false, nullptr},
        {"Quendrik!", true, "Quendrik!"},       // a different text
        {"\xC4rger", true, "\xC4rger"},
        {"\xE4rger", true, "\xE4rger"},         // bytes outside A-Z are not folded
        {forty.c_str(), true, "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"},
        {thirtyFive.c_str(), false, nullptr},  // cut to the stored one, then equal
    };
    for (const Case& c : cases) {
        // The old count is also the index where a new keyword must appear.
        const int before = gParty.keywordCount;
        AddTalkKeyword(&gParty, c.text);
        ASSERT_EQ(gParty.keywordCount, before + (c.added ? 1 : 0)) << (c.text ? c.text : "(null)");
        if (c.added) {
            EXPECT_STREQ(gParty.talkKeywords[before], c.stored);
        }
    }
}

TEST_F(PartyRecords, KeywordListHolds128) {
    char text[24];
    // The seeds take three places, so the numbering starts at 3, and every text is different so
    // that none is dropped as a duplicate.
    for (int i = gParty.keywordCount; i < kTalkKeywordCapacity; ++i) {
        std::snprintf(text, sizeof text, "word %d", i);
        AddTalkKeyword(&gParty, text);
    }
    ASSERT_EQ(gParty.keywordCount, 128);
    AddTalkKeyword(&gParty, "one too many");
    EXPECT_EQ(gParty.keywordCount, 128);
    // A damaged count from a file is taken as a full list, never written past.
    gParty.keywordCount = 5000;
    // The count stays at 5000: it is neither corrected nor used as an index.
    AddTalkKeyword(&gParty, "beyond");
    EXPECT_EQ(gParty.keywordCount, 5000);
}

TEST_F(PartyRecords, AllocatedMembersAndMemberIndex) {
    Party party{};
    ResetParty(&party);
    AllocatePartyMembers(&party);
    const Character zero{};
    for (int i = 0; i < kPartySize; ++i) {
        ASSERT_NE(party.members[i], nullptr);
        // Allocated records must be zero in every byte, padding included.
        EXPECT_EQ(std::memcmp(party.members[i], &zero, sizeof zero), 0);
        for (int j = 0; j < i; ++j) EXPECT_NE(party.members[i], party.members[j]);
    }
    // GetMemberIndex searches the global party, so it has to share the pointers of the local one.
    for (int i = 0; i < kPartySize; ++i) gParty.members[i] = party.members[i];
    EXPECT_EQ(GetMemberIndex(party.members[4]), 4);
    Character stranger{};
    EXPECT_EQ(GetMemberIndex(&stranger), 0);  // same as the first member
    // A result of 0 does not prove membership: null and strangers get it too. Callers that care
    // must check for themselves.
    EXPECT_EQ(GetMemberIndex(nullptr), 0);

    ItemDef helm = MakeItem(15);
    for (Character* member : party.members) {
        std::strcpy(member->name, "Ayla");
        member->attributes[ATTR_STRENGTH] = 12;
        member->attributes[ATTR_DEXTERITY] = 9;
        member->equipment[EQUIP_HELM] = ItemSlot{&helm, 1, 1, 0};
    }
    party.members[2] = nullptr;  // absent records are passed over
    ClearPartyMembers(&party);
    // The pointer comes back from the shared copy, so the untouched record can be compared and
    // then freed with the rest.
    party.members[2] = gParty.members[2];
    for (int i = 0; i < kPartySize; ++i) {
        const Character* member = party.members[i];
        EXPECT_EQ(member->name[0], i == 2 ? 'A' : '\0');
        EXPECT_EQ(member->attributes[ATTR_STRENGTH], i == 2 ? 12 : 0);
        // Dexterity survives the clearing while name, strength and equipment go, so
        // ClearPartyMembers is not a full wipe of a record.
        EXPECT_EQ(member->attributes[ATTR_DEXTERITY], 9);
        EXPECT_EQ(member->equipment[EQUIP_HELM].item == nullptr, i != 2);
    }
    // The records belong to the caller and are released with free. gParty still holds the same
    // pointers, so nothing may use its members until TearDown resets them.
    for (Character* member : party.members) std::free(member);
}

TEST_F(PartyRecords, BackpackSearches) {
    ItemDef potion = MakeItem(40);
    ItemDef other = MakeItem(41);
    Party& party = gParty;
    EXPECT_EQ(FindFreeBackpackIndex(&party), 0);
    EXPECT_EQ(FindFirstBackpackItemIndex(&party), -1);
    EXPECT_EQ(CountFreeBackpackSlots(&party), 40);

    // An item pointer alone makes a slot occupied, whatever its count.
    party.backpack[0] = ItemSlot{&potion, 0, 1, 0};  // the id, but no count
    party.backpack[3] = ItemSlot{&other, 2, 1, 0};
    party.backpack[7] = ItemSlot{&potion, 5, 1, 0};
    party.backpack[1].count = 9;  // no item: still empty
    EXPECT_EQ(FindFreeBackpackIndex(&party), 1);
    EXPECT_EQ(FindFreeBackpackSlot(&party), &party.backpack[1]);
    EXPECT_EQ(FindFirstBackpackItemIndex(&party), 0);
    // Slots 0, 3 and 7 hold items, so 40 - 3 = 37 are free; the stray count in slot 1 does not
    // matter.
    EXPECT_EQ(CountFreeBackpackSlots(&party), 37);
    EXPECT_FALSE(IsBackpackEmpty(&party));
    // The search by id also wants a count, so it passes over slot 0 and finds the same potion in
    // slot 7.
    EXPECT_EQ(FindBackpackIndexByItemId(40), 7);
    EXPECT_EQ(FindBackpackSlotByItemId(40), &party.backpack[7]);
    EXPECT_EQ(FindBackpackIndexByItemId(99), -1);
    EXPECT_EQ(FindBackpackSlotByItemId(99), nullptr);

    for (ItemSlot& slot : party.backpack) slot = ItemSlot{&other, 1, 0, 0};
    EXPECT_EQ(FindFreeBackpackIndex(&party), -1);
    EXPECT_EQ(FindFreeBackpackSlot(&party), nullptr);
    EXPECT_EQ(CountFreeBackpackSlots(&party), 0);

    EXPECT_TRUE(IsCraftingPotEmpty());
    // Pot slots are numbered after the 40 backpack slots, so the first is 40 and a result must be
    // reduced by 40 before it indexes craftingPot.
    EXPECT_EQ(FindFreeCraftingPotSlot(), 40);
    party.craftingPot[0] = ItemSlot{&potion, 1, 1, 0};
    party.craftingPot[2] = ItemSlot{&potion, 1, 1, 0};
    EXPECT_FALSE(IsCraftingPotEmpty());
    // The gap at pot index 1 is taken before the free last place, giving 40 + 1.
    EXPECT_EQ(FindFreeCraftingPotSlot(), 41);
    party.craftingPot[1] = party.craftingPot[3] = ItemSlot{&other, 1, 1, 0};
    EXPECT_EQ(FindFreeCraftingPotSlot(), -1);
}

TEST_F(PartyRecords, SkillGettersAndAncientTest) {
    Character c{};
    c.fightingSkills[SKILL_SHIELD] = 30;
    c.physicalSkills[SKILL_FORTIFY] = 4;
    c.knowledgeSkills[SKILL_MYTHOLOGY] = 7;
    EXPECT_EQ(GetFightingSkill(&c, SKILL_SHIELD), 30);
    EXPECT_EQ(GetPhysicalSkill(&c, SKILL_FORTIFY), 4);
    EXPECT_EQ(GetKnowledgeSkill(&c, SKILL_MYTHOLOGY), 7);
    EXPECT_EQ(GetFightingSkill(nullptr, 0), 0);
    // An index past the end or below zero reads as skill 0, the same as a missing character, so
    // callers need no range check of their own.
    EXPECT_EQ(GetPhysicalSkill(&c, 8), 0);
    EXPECT_EQ(GetAncientSkill(&c, -1), 0);
    EXPECT_FALSE(HasAncientSkill(&c));
    EXPECT_FALSE(HasAncientSkill(nullptr));
    c.ancientSkills[SKILL_HIGHER_MAGIC] = 1;
    EXPECT_TRUE(HasAncientSkill(&c));
    EXPECT_EQ(GetAncientSkill(&c, SKILL_HIGHER_MAGIC), 1);
}

TEST_F(PartyRecords, LearnSpellNeedsAPointButNeitherSpendsNorChecksDuplicates) {
    Character c{};
    // Without a spell point the call does nothing and reports nothing.
    LearnSpell(&c, 12);
    EXPECT_FALSE(KnowsSpell(&c, 12));
    c.spellPoints = 1;
    LearnSpell(&c, 12);
    // Learning the same spell again uses up a second place in the list.
    LearnSpell(&c, 12);
    EXPECT_TRUE(KnowsSpell(&c, 12));
    EXPECT_EQ(c.knownSpells[0], 12);
    EXPECT_EQ(c.knownSpells[1], 12);
    EXPECT_EQ(c.spellPoints, 1);
    EXPECT_FALSE(KnowsSpell(&c, 0));  // free places are not a spell
    // 268 is 12 + 256, which would match the known spell 12 if the id were cut to a byte before
    // comparing.
    EXPECT_FALSE(KnowsSpell(&c, 268));
    c.knownSpells[0] = 0;  // a gap is filled first
    LearnSpell(&c, 30);
    EXPECT_EQ(c.knownSpells[0], 30);

    // Filling every place leaves no room, so the new spell is dropped without overwriting an old
    // one.
    std::memset(c.knownSpells, 5, sizeof c.knownSpells);
    LearnSpell(&c, 77);
    EXPECT_FALSE(KnowsSpell(&c, 77));
}

TEST_F(PartyRecords, PendingPickQueue) {
    Character c{};
    // Places count as free when they hold kFreePick, so the queue is filled with that mark before
    // use.
    std::memset(c.pendingPicks, kFreePick, sizeof c.pendingPicks);
    EXPECT_EQ(FindFreePendingPick(&c), 0);
    // The same attribute may be queued repeatedly; the places are the only limit.
    for (int i = 0; i < kPendingPickCount; ++i) ASSERT_TRUE(QueueAttributePick(&c, ATTR_SPEED));
    EXPECT_EQ(FindFreePendingPick(&c), -1);
    EXPECT_FALSE(QueueAttributePick(&c, ATTR_CHARISMA));
    // The refused pick must not have replaced a late entry of the full queue.
    EXPECT_EQ(c.pendingPicks[98], ATTR_SPEED);
}

}  // namespace
