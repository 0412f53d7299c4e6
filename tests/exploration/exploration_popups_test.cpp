// The keyboard and pad walks of the exploration popups, their opening and the cast flow's end.
#include "exploration/exploration_popups.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "battle/use_item_popup.h"
#include "exploration/exploration_state.h"
#include "party/party.h"
#include "party/party_fixtures.h"
#include "party/spellbook.h"

namespace {

class PopupBackpackWalk : public testing::Test {
protected:
    // A party whose backpack holds the potion in exactly the given slots.
    Party With(std::initializer_list<int32_t> slots) {
        Party p{};
        for (int32_t s : slots) p.backpack[s] = ItemSlot{potion_.get(), 1, 1, 0};
        return p;
    }
    ItemDefPtr potion_{NewPotionDef(BasicsOf(5), PotionData{})};
};

TEST_F(PopupBackpackWalk, LeftAndRightSkipEmptySlotsAndWrap) {
    const Party p = With({3, 17, 39});
    struct Case {
        int32_t from;
        ChoiceMove move;
        int32_t to;
    };
    const Case cases[] = {
        {3, CHOICE_RIGHT, 17}, {17, CHOICE_RIGHT, 39}, {39, CHOICE_RIGHT, 3},  // 0 follows 39
        {3, CHOICE_LEFT, 39},  {17, CHOICE_LEFT, 3},   {0, CHOICE_LEFT, 39},   // 39 comes before 0
        {20, CHOICE_RIGHT, 39}, {20, CHOICE_LEFT, 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepBackpackChoice(p, c.from, c.move), c.to) << c.from << " move " << int(c.move);
    }
}

// Left or right over an empty backpack: one round finds nothing and the choice stays (no endless search).
TEST_F(PopupBackpackWalk, EmptyBackpackOrOnlyItselfKeepsTheChoice) {
    const Party empty = With({});
    for (ChoiceMove m : {CHOICE_LEFT, CHOICE_RIGHT, CHOICE_UP, CHOICE_DOWN}) {
        EXPECT_EQ(StepBackpackChoice(empty, 12, m), 12);
    }
    const Party single = With({12});
    EXPECT_EQ(StepBackpackChoice(single, 12, CHOICE_LEFT), 12);
    EXPECT_EQ(StepBackpackChoice(single, 12, CHOICE_RIGHT), 12);
}

// Up and down: nearest row first; in a row c, c - 1, c + 1, c - 2, ... over existing columns.
TEST_F(PopupBackpackWalk, UpAndDownTryTheNearestRowAndColumnLeftFirst) {
    struct Case {
        std::initializer_list<int32_t> filled;
        int32_t from;
        ChoiceMove move;
        int32_t to;
    };
    const Case cases[] = {
        {{2, 4, 12}, 11, CHOICE_UP, 2},           // row 0: column 3 empty, 2 before 4
        {{4, 11}, 19, CHOICE_UP, 11},             // row 1 before row 0
        {{7, 10}, 19, CHOICE_UP, 10},             // row 1, column 2 (distance 1) wins over row 0
        {{24, 27, 35}, 19, CHOICE_DOWN, 27},      // row 3 after an empty row 2; column 3 beats column 0
        {{38}, 26, CHOICE_DOWN, 38},              // down to the last row, far right
        {{0, 6}, 39, CHOICE_UP, 6},               // from the last column only left exists
        {{8}, 33, CHOICE_DOWN, 33},               // no down from the last row
        {{34}, 2, CHOICE_UP, 2},                  // nothing above row 0
        {{1}, 9, CHOICE_DOWN, 9},                 // nothing below
    };
    for (const Case& c : cases) {
        Party p{};
        for (int32_t s : c.filled) p.backpack[s] = ItemSlot{potion_.get(), 1, 1, 0};
        EXPECT_EQ(StepBackpackChoice(p, c.from, c.move), c.to) << c.from << " move " << int(c.move);
    }
}

TEST(PopupPortraitWalk, GridMovesWrapAndStartFromNone) {
    struct Case {
        int32_t from;
        ChoiceMove move;
        bool cast;
        int32_t to;
    };
    const Case cases[] = {
        {0, CHOICE_RIGHT, false, 1}, {5, CHOICE_RIGHT, false, 0}, {0, CHOICE_LEFT, false, 5},
        {3, CHOICE_LEFT, true, 2},   {0, CHOICE_UP, false, 4},    {1, CHOICE_UP, true, 5},
        {3, CHOICE_UP, false, 1},    {4, CHOICE_DOWN, true, 0},   {5, CHOICE_DOWN, false, 1},
        {2, CHOICE_DOWN, false, 4},
        // No member yet: left and right start everywhere, up and down only in the cast stages.
        {-1, CHOICE_LEFT, false, 0}, {-1, CHOICE_RIGHT, false, 1}, {-1, CHOICE_UP, false, -1},
        {-1, CHOICE_DOWN, false, -1}, {-1, CHOICE_UP, true, 0},    {-1, CHOICE_DOWN, true, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepPortraitChoice(c.from, c.move, c.cast), c.to)
            << c.from << " move " << int(c.move) << (c.cast ? " cast" : " item");
    }
}

TEST(PopupPortraitWalk, ParkingPlacesAndFirstCaster) {
    const int32_t x[] = {28, 612, 28, 612, 28, 612}, y[] = {102, 102, 182, 182, 262, 262};
    for (int32_t m = 0; m < kPartySize; ++m) {
        EXPECT_EQ(PortraitParkX(m), x[m]);
        EXPECT_EQ(PortraitParkY(m), y[m]);
    }
    EXPECT_EQ(PortraitParkX(-1), 28);
    EXPECT_EQ(PortraitParkY(-1), 102);
    Character fighter{}, mage{}, priest{};
    mage.manaMax = 12;
    priest.manaMax = 3;
    Party p{};
    EXPECT_EQ(FirstCaster(p), -1);
    p.members[0] = &fighter;
    p.members[1] = &fighter;
    EXPECT_EQ(FirstCaster(p), -1);  // Mana maximum 0 is no caster
    p.members[4] = &priest;
    p.members[3] = &mage;
    EXPECT_EQ(FirstCaster(p), 3);
}

class PopupOpening : public testing::Test {
protected:
    void SetUp() override {
        saved_ = gExploration;
        savedBook_ = gSpellbook;
        for (ItemSlot& s : gParty.backpack) s = ItemSlot{};
    }
    void TearDown() override {
        for (ItemSlot& s : gParty.backpack) s = ItemSlot{};
        gExploration = saved_;
        gSpellbook = savedBook_;
    }
    ExplorationState saved_{};
    SpellbookState savedBook_{};
    ItemDefPtr potion_{NewPotionDef(BasicsOf(5), PotionData{})};
};

TEST_F(PopupOpening, UseItemKeepsAFilledChoiceAndReplacesAnEmptyOne) {
    struct Case {
        int32_t chosen;
        std::initializer_list<int32_t> filled;
        int32_t after;
    };
    const Case cases[] = {
        {-1, {6, 9}, 6}, {9, {6, 9}, 9}, {7, {6, 9}, 6}, {40, {6, 9}, 6}, {-1, {}, -1}, {3, {}, 3},
    };
    for (const Case& c : cases) {
        for (ItemSlot& s : gParty.backpack) s = ItemSlot{};
        for (int32_t s : c.filled) gParty.backpack[s] = ItemSlot{potion_.get(), 1, 1, 0};
        gExploration.chosenBackpackSlot = c.chosen;
        gExploration.usedItemSlot = 4;
        gExploration.itemMember = 2;
        OpenUseItemPopup();
        EXPECT_EQ(gExploration.useItemPopupOpen, 1);
        EXPECT_EQ(gExploration.chosenBackpackSlot, c.after) << "from " << c.chosen;
        EXPECT_EQ(gExploration.usedItemSlot, -1);
        EXPECT_EQ(gExploration.itemMember, -1);
        gExploration.useItemPopupOpen = 0;
    }
}

TEST_F(PopupOpening, CastStartsAtTheCasterAndACancelEndsTheWholeFlow) {
    gExploration.castMember = 4;
    gExploration.castStage = CAST_STAGE_TARGET;
    OpenCastPopup();
    EXPECT_EQ(gExploration.castPopupOpen, 1);
    EXPECT_EQ(gExploration.castStage, CAST_STAGE_CASTER);
    EXPECT_EQ(gExploration.castMember, -1);
    EXPECT_EQ(gExploration.chosenSpell, nullptr);
    EXPECT_TRUE(IsChoosingMember());
    gExploration.castStage = CAST_STAGE_SPELL;
    EXPECT_FALSE(IsChoosingMember());
    gExploration.portraitArmed = 1;
    gSpellbook.leftCursor = 2;
    CancelCastFlow();
    EXPECT_EQ(gExploration.castPopupOpen, 0);
    EXPECT_EQ(gExploration.castStage, CAST_STAGE_SPELL);
    EXPECT_EQ(gExploration.portraitArmed, 0);
    EXPECT_EQ(gSpellbook.leftCursor, -1);
    EXPECT_FALSE(IsChoosingMember());
}

TEST(UseItemPopupPlace, OriginCentresTheWindowOnTheView) {
    EXPECT_EQ(PlaceUseItemPopup(272, 190).x, 184);
    EXPECT_EQ(PlaceUseItemPopup(272, 190).y, 84);
    EXPECT_EQ(PlaceUseItemPopup(221, 161).x, 210);  // integer halves
    EXPECT_EQ(PlaceUseItemPopup(221, 161).y, 99);
    EXPECT_EQ(PlaceUseItemPopup(0, 0).y, 179);
}

}  // namespace
