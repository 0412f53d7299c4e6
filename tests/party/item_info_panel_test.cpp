// The party's best Knowledge skill among its living members.
#include "party/item_info_panel.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "party/party.h"

namespace {

// Seats a whole party of test characters in the global gParty and checks what
// GetPartyBestKnowledgeSkill answers for it. Seat turns a compact row of artifacts and dead bytes
// into fresh records and points the seats at them, after which a test may still edit a record or
// empty a seat before asking. SetUp and TearDown save and put back the seat pointers, because
// gParty outlives the fixture while the records do not.
struct Member {
    uint8_t artifacts;
    uint8_t dead;
};

class PartyBestSkillTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < kPartySize; ++i) saved[i] = gParty.members[i];
    }
    void TearDown() override {
        for (int i = 0; i < kPartySize; ++i) gParty.members[i] = saved[i];
    }

    void Seat(const std::array<Member, kPartySize>& members) {
        for (int i = 0; i < kPartySize; ++i) {
            // Each record starts blank, so skills and markers from the previous case cannot carry
            // over.
            records[i] = Character{};
            records[i].knowledgeSkills[SKILL_ARTIFACTS] = members[i].artifacts;
            records[i].deadMarker = members[i].dead;
            gParty.members[i] = &records[i];
        }
    }

    std::array<Character*, kPartySize> saved{};
    std::unique_ptr<Character[]> records = std::make_unique<Character[]>(kPartySize);
};

TEST_F(PartyBestSkillTest, TakesTheHighestSkillOfTheLiving) {
    struct Case {
        const char* name;
        std::array<Member, kPartySize> members;
        int best;
    };
    const Case cases[] = {
        {"highest living", {{{10, 0}, {30, 0}, {20, 0}, {0, 0}, {0, 0}, {5, 0}}}, 30},
        {"a dead expert counts for nothing", {{{10, 0}, {90, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, 10},
        {"any nonzero marker is dead", {{{200, 255}, {7, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, 7},
        {"all dead", {{{50, 1}, {60, 1}, {70, 1}, {80, 1}, {90, 1}, {99, 1}}}, 0},
        {"bytes read unsigned", {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {250, 0}}}, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seat(c.members);
        EXPECT_EQ(GetPartyBestKnowledgeSkill(SKILL_ARTIFACTS), c.best);
    }
}

TEST_F(PartyBestSkillTest, ReadsTheAskedSkillAndSkipsEmptySeats) {
    Seat({{{40, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}});
    records[2].knowledgeSkills[SKILL_MYTHOLOGY] = 12;
    // The 40 stays in records[0], so an answer of 0 shows that an empty seat is passed over.
    gParty.members[0] = nullptr;
    EXPECT_EQ(GetPartyBestKnowledgeSkill(SKILL_ARTIFACTS), 0);
    EXPECT_EQ(GetPartyBestKnowledgeSkill(SKILL_MYTHOLOGY), 12);
    // A skill number of 42 must give 0 even though seat 2 holds a nonzero skill.
    EXPECT_EQ(GetPartyBestKnowledgeSkill(42), 0);
}

}  // namespace
