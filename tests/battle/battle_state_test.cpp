// The battle reset, the slot queries, the group layout and the order buttons' hover callbacks.
#include "battle/battle_state.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "assets/anim_player.h"
#include "battle/battle_fixture.h"
#include "battle/battle_member_select.h"
#include "content/actor_fixture.h"
#include "exploration/exploration_state.h"
#include "ui/ui_button.h"

using actor_fixture::TestActor;

namespace {

// Checks the battle's shared state without running a battle: tests write the global slots, results
// and screen fields directly, call one function and read the globals back. The reset and the
// result clear are tried on deliberately dirty values, and the slot queries on one slot put
// through its states. The layout has its own parameterised fixture, whose table holds the expected
// positions by phase, view and picture size. Slots are numbered through the whole array, five to a
// group, so slot 7 is the third of group 1.
class BattleStateTest : public BattleTest {};

// Fields are first given values unlike their reset ones, so a field the reset forgets shows up.
// Not everything returns to zero: round and victoryStep restart at 1, the backdrop at 361, member
// targets at 255 and both message codes at kNoResultMessage.
TEST_F(BattleStateTest, ResetEmptiesTheBattle) {
    TestActor rat(1);
    for (BattleMonster& m : gBattleMonsters) m.definition = &rat.def;
    gBattleState.phase = PHASE_VICTORY;
    gBattleState.round = 9;
    gBattleState.experienceWon = 50;
    gBattleState.goldWon = 7;
    gBattleState.victoryStep = 4;
    gBattleState.lootCount = 3;
    gBattleState.lootItemIds[2] = 11;
    gBattleState.reorganizing = 2;
    gBattleState.partyResult.messageCode = 3;
    gBattleState.partyResult.damage[5] = 40;
    gBattleState.monsterResult.actor = &gBattleMonsters[3];
    gAutoBattleMode = 2;
    gExploration.panelBackdropY = 298;
    gBattleScreen.fadeAlpha = 200;
    gBattleScreen.selectedMember = 4;
    gBattleScreen.memberShade[3] = 90;
    static int sprite = 0;
    // Just the address matters here: it points to an int, so the reset may drop the pointer but
    // must not follow it.
    gBattleEffectGfx = reinterpret_cast<GfxAnimPlayer*>(&sprite);
    gBattleEffectMirror = 1;
    for (Character& c : members) {
        c.targetGroup = 3;
        c.targetMonster = 12;
        c.orderAvailable[4] = 1;
        c.hidden = 1;
    }

    ResetBattleState();

    EXPECT_EQ(gBattleState.phase, PHASE_OPENING);
    EXPECT_EQ(gBattleState.round, 1);
    EXPECT_EQ(gBattleState.victoryStep, 1);
    EXPECT_EQ(gBattleState.experienceWon, 0);
    EXPECT_EQ(gBattleState.goldWon, 0);
    EXPECT_EQ(gBattleState.lootCount, 0);
    EXPECT_EQ(gBattleState.lootItemIds[2], 0);
    EXPECT_EQ(gBattleState.reorganizing, 0);
    EXPECT_EQ(gBattleState.partyResult.messageCode, kNoResultMessage);
    EXPECT_EQ(gBattleState.partyResult.damage[5], 0);
    EXPECT_EQ(gBattleState.monsterResult.messageCode, kNoResultMessage);
    EXPECT_EQ(gBattleState.monsterResult.actor, nullptr);
    for (const BattleMonster& m : gBattleMonsters) EXPECT_EQ(m.definition, nullptr);
    EXPECT_EQ(gAutoBattleMode, 0);
    EXPECT_EQ(gExploration.panelBackdropY, 361);
    EXPECT_EQ(gBattleScreen.fadeAlpha, 0);
    EXPECT_EQ(gBattleScreen.selectedMember, 0);
    EXPECT_EQ(gBattleScreen.memberShade[3], 0);
    EXPECT_EQ(gBattleEffectGfx, nullptr);
    EXPECT_EQ(gBattleEffectMirror, 0);
    for (const Character& c : members) {
        EXPECT_EQ(c.targetGroup, 0);
        EXPECT_EQ(c.targetMonster, 255);
        for (uint8_t a : c.orderAvailable) EXPECT_EQ(a, 0);
        EXPECT_EQ(c.hidden, 0);
    }
}

// Unlike the full reset, this clear runs while a monster is acting, so the actor pointer has to
// survive while damage, panel progress and message are wiped.
TEST_F(BattleStateTest, MonsterActionClearKeepsTheActor) {
    gBattleState.monsterResult.actor = &gBattleMonsters[2];
    gBattleState.monsterResult.damage[1] = 9;
    gBattleState.monsterResult.panelStep = 3;
    gBattleState.monsterResult.panelFrames = 30;
    ClearMonsterActionResult();
    EXPECT_EQ(gBattleState.monsterResult.actor, &gBattleMonsters[2]);
    EXPECT_EQ(gBattleState.monsterResult.damage[1], 0);
    EXPECT_EQ(gBattleState.monsterResult.panelStep, 0);
    EXPECT_EQ(gBattleState.monsterResult.panelFrames, 0);
    EXPECT_EQ(gBattleState.monsterResult.messageCode, kNoResultMessage);
}

// Damage needs more than a signed byte: 157 stored in one would read 157 - 256 = -99, and 135
// would read -121. A large ordinary hit must also stay distinct from the critical kill marker.
TEST_F(BattleStateTest, ResultDamageHoldsValuesBeyondAByte) {
    gBattleState.partyResult.damage[0] = 157;
    gBattleState.monsterResult.damage[0] = 135;
    EXPECT_EQ(gBattleState.partyResult.damage[0], 157);
    EXPECT_NE(gBattleState.partyResult.damage[0], kCriticalKillDamage);
    EXPECT_EQ(gBattleState.monsterResult.damage[0], 135);
}

// One slot of group 1 in each state; the table says what each query makes of it.
TEST_F(BattleStateTest, SlotQueriesAndCounts) {
    TestActor rat(1);
    // The three answers narrow step by step. Present needs a definition and no dead flag; living
    // also excludes the dying and those at 0 hit points; able to act further excludes sleep and
    // paralysis.
    struct Case {
        const char* what;
        bool hasDef;
        int32_t hp;
        uint8_t dead, deathState, sleep, paralysis;
        bool present, living, able;
    };
    const Case cases[] = {
        {"empty", false, 5, 0, 0, 0, 0, false, false, false},
        {"healthy", true, 5, 0, 0, 0, 0, true, true, true},
        {"asleep", true, 5, 0, 0, 3, 0, true, true, false},
        {"paralysed", true, 5, 0, 0, 0, 2, true, true, false},
        {"dying", true, 0, 0, 1, 0, 0, true, false, false},
        {"no hit points", true, 0, 0, 0, 0, 0, true, false, false},
        {"dead", true, 0, 1, 2, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleMonster& m = gBattleMonsters[7];
        // Starts each case from a blank slot, so a status from the row before cannot leak in.
        m = BattleMonster{};
        m.definition = c.hasDef ? &rat.def : nullptr;
        m.hitPoints = c.hp;
        m.deadFlag = c.dead;
        m.statusStrengths[kMonsterStatusDeath] = c.deathState;
        m.statusStrengths[1] = c.sleep;
        m.statusStrengths[2] = c.paralysis;
        EXPECT_EQ(IsMonsterPresent(&m), c.present);
        EXPECT_EQ(IsMonsterLiving(&m), c.living);
        EXPECT_EQ(IsMonsterAbleToAct(&m), c.able);
        // Despite its name this query follows presence, so a group whose last monster is still
        // dying answers true while CountLivingMonsters already gives 0.
        EXPECT_EQ(GroupHasLivingMonster(1), c.present);
        EXPECT_EQ(CountPresentMonsters(1), c.present ? 1 : 0);
        EXPECT_EQ(CountLivingMonsters(1), c.living ? 1 : 0);
        // A member's target is a slot number across all groups, and it resolves to a monster just
        // while that monster is living.
        members[2].targetMonster = 7;
        EXPECT_EQ(GetMemberTarget(&members[2]), c.living ? &m : nullptr);
    }
    EXPECT_FALSE(IsMonsterPresent(nullptr));
    // 255 means no target, and 20 is one past the last slot; neither may be used as an index.
    members[2].targetMonster = 255;
    EXPECT_EQ(GetMemberTarget(&members[2]), nullptr);
    members[2].targetMonster = 20;
    EXPECT_EQ(GetMemberTarget(&members[2]), nullptr);
    EXPECT_EQ(GetMemberTarget(nullptr), nullptr);
    // Groups run from 0 to 3; numbers on either side give zero or false instead of reading outside
    // the array.
    EXPECT_EQ(CountPresentMonsters(-1), 0);
    EXPECT_EQ(CountLivingMonsters(4), 0);
    EXPECT_FALSE(GroupHasLivingMonster(4));
}

struct LayoutCase {
    const char* what;
    int group;
    int count;        // handed to the layout
    int filled;       // slots of the group given a monster
    int32_t phase;
    uint8_t viewMode;
    int32_t spriteW, spriteH;  // 0: no picture
    // Expected values by slot. The length of targetX sets how many slots are checked, so y and
    // xNow must be at least as long.
    std::vector<int32_t> targetX, y, xNow;
};

class Layout : public BattleTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, PlacesTheGroup) {
    const LayoutCase& c = GetParam();
    TestActor rat(1);
    gBattleState.phase = c.phase;
    gSettings.viewMode = c.viewMode;
    if (c.spriteW > 0) {
        SpriteImage s{};
        s.frameWidth = c.spriteW;
        s.frameHeight = c.spriteH;
        SetGfxSprite(500, &s);
    }
    for (int k = 0; k < c.filled; ++k) {
        BattleMonster& m = gBattleMonsters[c.group * 5 + k];
        m.definition = &rat.def;
        m.hitPoints = 5;
        // A marker for the current position. Outside the opening phase the 2D layout leaves it at
        // -1, and the 3D layout shifts it by the same amount as the target.
        m.xNow = -1;
        // The layout takes a monster's size from its idle animation, here one frame of sprite 500.
        // Without a picture it works with 64 x 64: the lone anchor (210, 250) gives x 210 - 32 =
        // 178 and y 250 - 64 = 186.
        if (c.spriteW > 0) {
            InitGfxAnimPlayer(&m.idleAnim);
            AddGfxAnimFrame(&m.idleAnim, 500, 0, 0, 1.0f, 0.0f, 0);
            m.idleAnimAvailable = 1;
        }
    }
    LayOutMonsterGroup(gBattleMonsters, c.group, c.count);
    for (size_t i = 0; i < c.targetX.size(); ++i) {
        const BattleMonster& m = gBattleMonsters[c.group * 5 + i];
        EXPECT_EQ(m.targetX, c.targetX[i]) << "monster " << i;
        EXPECT_EQ(m.y, c.y[i]) << "monster " << i;
        // y and targetY agree even when walking in, so that movement is purely horizontal.
        EXPECT_EQ(m.targetY, c.y[i]) << "monster " << i;
        EXPECT_EQ(m.xNow, c.xNow[i]) << "monster " << i;
    }
}

// In 3D the front row is drawn towards the middle: target 31 becomes 45, and xNow moves by the
// same 14 from -1 to 13; on the right 321 becomes 307 and -1 becomes -15. In the opening phase
// xNow is instead set to a starting place such as 24 or 392. The count picks the arrangement, is
// held to five, and leaves slots beyond it untouched.
INSTANTIATE_TEST_SUITE_P(
    BattleLayout, Layout,
    ::testing::Values(
        LayoutCase{"three in front", 0, 3, 3, PHASE_ORDERS, VIEW_CLASSIC_2D, 0, 0,
                   {31, 321, 178}, {166, 166, 196}, {-1, -1, -1}},
        LayoutCase{"walking in", 0, 3, 3, PHASE_OPENING, VIEW_CLASSIC_2D, 0, 0,
                   {31, 321, 178}, {166, 166, 196}, {24, 392, 235}},
        LayoutCase{"3D view", 0, 3, 3, PHASE_ORDERS, VIEW_3D, 0, 0,
                   {45, 307, 178}, {170, 170, 200}, {13, -15, -1}},
        LayoutCase{"3D view walking in", 0, 3, 3, PHASE_OPENING, VIEW_3D, 0, 0,
                   {45, 307, 178}, {170, 170, 200}, {24, 392, 235}},
        // 100 x 80 at 0.75: 75 x 60; only group 0 is pushed outwards.
        LayoutCase{"picture in group 1", 1, 2, 2, PHASE_ORDERS, VIEW_CLASSIC_2D, 100, 80,
                   {124, 221}, {134, 134}, {-1, -1}},
        // 50 x 50 at 0.27: 13 x 13; 3D pulls (210 - 190) * 0.32 = 6.4 and (210 - 228) * 0.32 = -5.76.
        LayoutCase{"picture in group 3, 3D", 3, 2, 2, PHASE_ORDERS, VIEW_3D, 50, 50,
                   {190, 217}, {126, 126}, {5, -6}},
        // 130 wide: too wide to be pushed.
        LayoutCase{"wide in front", 0, 2, 2, PHASE_ORDERS, VIEW_CLASSIC_2D, 130, 100,
                   {75, 215}, {150, 150}, {-1, -1}},
        LayoutCase{"count 9 keeps to five", 0, 9, 5, PHASE_ORDERS, VIEW_CLASSIC_2D, 0, 0,
                   {124 - 43, 255 + 43, 42 - 43, 178, 309 + 43}, {160, 160, 196, 196, 196}, {-1, -1, -1, -1, -1}},
        LayoutCase{"count 0 places nothing", 2, 0, 2, PHASE_ORDERS, VIEW_CLASSIC_2D, 0, 0,
                   {0, 0}, {0, 0}, {-1, -1}},
        LayoutCase{"count below the monsters", 0, 1, 3, PHASE_ORDERS, VIEW_CLASSIC_2D, 0, 0,
                   {178, 0, 0}, {186, 0, 0}, {-1, -1, -1}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        std::string name = info.param.what;
        // Test names may hold just letters, digits and underscores, so "3D view" becomes 3D_view.
        // The cast keeps isalnum defined for negative char values. Labels must still differ after
        // the replacement.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Anchors go to living monsters in turn, not to slot numbers. With slots 0 and 1 out, a count of 1
// gives slot 2 the lone monster's place, and the skipped slots keep their 0.
TEST_F(BattleStateTest, DeadAndDyingSlotsTakeNoAnchor) {
    TestActor rat(1);
    for (int k = 0; k < 3; ++k) {
        gBattleMonsters[k].definition = &rat.def;
        gBattleMonsters[k].hitPoints = 5;
    }
    gBattleMonsters[0].deadFlag = 1;
    // Hit points stay at 5, so the death status alone is enough to lose the anchor.
    gBattleMonsters[1].statusStrengths[kMonsterStatusDeath] = 1;
    gBattleState.phase = PHASE_ORDERS;
    LayOutMonsterGroup(gBattleMonsters, 0, 1);
    EXPECT_EQ(gBattleMonsters[2].targetX, 178);  // the lone monster's anchor (210, 250)
    EXPECT_EQ(gBattleMonsters[2].y, 186);
    EXPECT_EQ(gBattleMonsters[0].targetX, 0);
    EXPECT_EQ(gBattleMonsters[1].targetX, 0);
}

// Each callback selects its own column's member, unless the item, spell or fortify choice is open;
// then hovering must not change who is selected.
TEST_F(BattleStateTest, HoverSelectsTheColumnsMemberOnlyWithNoChoiceOpen) {
    const ButtonCallback select[kPartySize] = {SelectBattleMember0, SelectBattleMember1, SelectBattleMember2,
                                               SelectBattleMember3, SelectBattleMember4, SelectBattleMember5};
    for (int i = 0; i < kPartySize; ++i) {
        gBattleScreen.selectedMember = 0;
        select[i]();
        EXPECT_EQ(gBattleScreen.selectedMember, i);
    }
    // Pointers to members let one loop try the three choice fields separately.
    int32_t BattleScreenState::*choices[] = {&BattleScreenState::itemPopupMember,
                                             &BattleScreenState::spellPopupMember,
                                             &BattleScreenState::fortifyMember};
    for (auto choice : choices) {
        gBattleScreen.selectedMember = 1;
        // The choice belongs to member 2, the selection is 1 and the hover is on column 3, so an
        // unwanted change could not pass unnoticed.
        gBattleScreen.*choice = 2;
        SelectBattleMember3();
        EXPECT_EQ(gBattleScreen.selectedMember, 1);
        // Closes this choice again, so the next pass tests its own field alone.
        gBattleScreen.*choice = kNoChoice;
    }
}

}  // namespace
