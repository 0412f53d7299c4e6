/*
 * Plays prepared action results through the battle result panel and checks, frame by frame, which
 * lines appear, when hit points, items and orders change, and when the action ends. A test places
 * monsters, fills the global party or monster result for queue position 0, then advances frames.
 * Time is counted in steps: a three-step action is shown for 3 * kStep frames and ends on the
 * frame after, hence the many sums ending in + 1. The state is global, so the fixture resets it
 * around each test, and a loop must set PHASE_ROUND again before it starts another action.
 */
#include "battle/result_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_fixture.h"
#include "battle/battle_screen_state.h"
#include "battle/member_actions.h"
#include "content/item_def_fixture.h"
#include "core/text_table.h"
#include "exploration/exploration_state.h"
#include "party/battle_orders.h"
#include "party/sheet_items.h"

namespace {

constexpr int kStep = 11;  // frames per step at battle speed 2

// Pairs a log line with its kind so that a whole log can be compared as one vector. The kinds
// expected below are 3 for a round heading, 0 for the opening line, 2 for "HIT!" and 1 for a
// damage line.
struct LogLine {
    std::string text;
    int kind;
    bool operator==(const LogLine& o) const { return text == o.text && kind == o.kind; }
};

// Copies the log from index 0 upward, so one comparison with an expected vector covers order,
// duplicates and kinds.
std::vector<LogLine> BattleLogLines() {
    std::vector<LogLine> out;
    for (int i = 0; i < gBattleLog.count; ++i) {
        const BattleLogEntry* e = GetBattleLogLine(i);
        out.push_back({e->text, e->kind});
    }
    return out;
}

// Matches the whole text, so 0 shows that a line was never logged and 1 that drawing it over many
// frames did not log it again.
int CountLog(const std::string& text) {
    int n = 0;
    for (const LogLine& l : BattleLogLines()) n += l.text == text ? 1 : 0;
    return n;
}

// Returns a std::string so that EXPECT_EQ compares contents. An unused line reads as "".
std::string Line(int i) { return gResultLines.text[i]; }

// Builds a weapon that every race and class may use, so a test for a refusal has to clear one flag
// itself. The id matters because a use-item order names its item by id in orderArgument.
DefPtr Weapon(int32_t id, const char* name, uint8_t hands, uint8_t type = WEAPON_SWORD) {
    WeaponData w{};
    w.hands = hands;
    std::memset(w.raceAllowed, 1, sizeof w.raceAllowed);
    std::memset(w.classAllowed, 1, sizeof w.classAllowed);
    w.weaponType = type;
    DefPtr def = MakeItem(ITEM_WEAPON, w, "", name);
    def->id = id;
    return def;
}

// Counterpart of Weapon for the other categories; the block is passed through as given and nothing
// in it is enabled here. The caller must keep the returned DefPtr alive while item slots hold the
// raw pointer from get().
template <typename Block>
DefPtr Item(int32_t id, uint8_t category, const Block& block, const char* name) {
    DefPtr def = MakeItem(category, block, "", name);
    def->id = id;
    return def;
}

// Supplies the action builders and the frame counter. Both builders write queue position 0 and
// hand out references to the global results, so a second call to the same builder overwrites what
// the earlier reference shows.
class ResultPanelTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        savedPanelY = gExploration.panelBackdropY;
        savedLanguage = gLanguage;
        gExploration.panelBackdropY = 298;
        gLanguage = LANGUAGE_ENGLISH;
        // kStep is valid for this speed; a test that picks another speed has to count with that
        // speed's own step length.
        gSettings.battleSpeed = 2;
        gBattleState.phase = PHASE_ROUND;
        gBattleState.round = 1;
        // With every queue entry marked done, nobody is left to act after the action under test.
        // The phase then leaves PHASE_ROUND, which is the signal FramesToEnd waits for.
        for (int i = 0; i < kInitiativeCapacity; ++i) gBattleState.queue.done[i] = 1;
        // No effect may be running, because an effect holds a step at its full 60 frames and would
        // break every count based on kStep.
        gBattleEffectSprite = nullptr;
        gBattleEffectGfx = nullptr;
        ClearResultLines();
        ClearBattleTextBands();
        gSheetLastMovedItem = ItemSlot{};
        for (Character& c : members) {
            c.battleOrder = ORDER_NORMAL_ATTACK;
            c.stamina = c.staminaMax = 40;
            c.targetMonster = kNoTargetMonster;
        }
        // The two names differ so that a line reveals which of them the panel chose.
        std::strcpy(rat.def.nameKey, "Giant Rat");
        std::strcpy(rat.def.unidentifiedNameKey, "Rodent");
    }
    void TearDown() override {
        gExploration.panelBackdropY = savedPanelY;
        gLanguage = savedLanguage;
        gBattleEffectSprite = nullptr;
        gBattleEffectGfx = nullptr;
        // The item definitions are locals of the test body and are already destroyed here, so this
        // slot and the backpack must not keep pointers to them.
        gSheetLastMovedItem = ItemSlot{};
        ClearResultLines();
        ClearBattleTextBands();
        for (ItemSlot& s : gParty.backpack) s = ItemSlot{};
        BattleTest::TearDown();
    }

    // Overwrites the whole slot, so a death flag or status left by an earlier case in a loop
    // cannot leak into the next one. The monster starts identified and at full hit points; it
    // points to def without owning it.
    BattleMonster& Place(int slot, ActorDef& def, int32_t hp = 10) {
        BattleMonster& m = gBattleMonsters[slot];
        m = BattleMonster{};
        m.definition = &def;
        m.hitPoints = m.maxHitPoints = hp;
        m.identified = 1;
        return m;
    }
    // The member's action, just performed, at queue position 0.
    PartyActionResult& MemberAction(int member, uint8_t code = kNoResultMessage) {
        gBattleState.queue.isMonster[0] = 0;
        gBattleState.queue.actor[0] = static_cast<uint8_t>(member);
        gBattleState.queuePosition = 0;
        // Clears first and fills afterwards, so targets, hits, damage and afflictions from the
        // previous action are gone and a test sets just the fields it needs.
        ClearPartyActionResult();
        PartyActionResult& r = gBattleState.partyResult;
        // Step 0 means that nothing has been shown yet; the next Frame is then frame 1 of step 1.
        r.panelStep = 0;
        r.actor = &members[member];
        r.messageCode = code;
        return r;
    }
    // Monster counterpart of MemberAction, with the action that supplies the verb and the kind of
    // attack. It may be called while a member's action is still on show, since it takes over queue
    // position 0.
    MonsterActionResult& MonsterAction(int slot, ActorAction* action, uint8_t code = kNoResultMessage) {
        gBattleState.queue.isMonster[0] = 1;
        gBattleState.queue.actor[0] = static_cast<uint8_t>(slot);
        gBattleState.queuePosition = 0;
        ClearMonsterActionResult();
        MonsterActionResult& r = gBattleState.monsterResult;
        r.actor = &gBattleMonsters[slot];
        r.action = action;
        r.messageCode = code;
        return r;
    }
    // The strike parameter selects the course of the attack: 1 gives a strike on one member with
    // hit, damage and state steps, 0 gives an attack on all targets with one step per target.
    ActorAction* RatAttack(bool single) {
        ActorAction* a = rat.AddAction(0, "bites");
        a->params[PARAM_STRIKE] = single ? 1 : 0;
        return a;
    }
    // One call stands for one game frame, and the panel is updated before the text bands roll. All
    // frame numbers in these tests count such pairs.
    static void Frame() {
        UpdateActionResultPanel();
        RollBattleTextBands();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The frame on which the shown action ends and the next one is asked for; -1 when it has not by the budget.
    static int FramesToEnd(int budget = 1000) {
        // Counts from this call and not from the start of the action, so callers subtract the
        // frames they have already run. The phase must be PHASE_ROUND on entry; otherwise the
        // first frame already returns 1. The budget keeps a stuck action from hanging the test.
        for (int i = 1; i <= budget; ++i) {
            Frame();
            if (gBattleState.phase != PHASE_ROUND) return i;
        }
        return -1;
    }

    int32_t savedPanelY = 0;
    uint8_t savedLanguage = LANGUAGE_ENGLISH;
};

TEST_F(ResultPanelTest, AThreeStepAttackTakesThreeStepsAtEachBattleSpeed) {
    struct Case {
        int speed, frames;
    };
    // A step lasts 60, 31 or 11 frames at speeds 0, 1 and 2, so the ends fall on frames 181, 94
    // and 34. The 3 damage must land at each speed, which shows that shortening a step does not
    // skip the frame that deals it.
    for (const Case c : {Case{0, 3 * 60 + 1}, Case{1, 3 * 31 + 1}, Case{2, 3 * 11 + 1}}) {
        SCOPED_TRACE(c.speed);
        gSettings.battleSpeed = c.speed;
        gBattleState.phase = PHASE_ROUND;
        Place(0, rat.def, 10);
        PartyActionResult& r = MemberAction(0);
        r.targets[0] = &gBattleMonsters[0];
        r.hit[0] = 1;
        r.damage[0] = 3;
        EXPECT_EQ(FramesToEnd(), c.frames);  // 33 frames shown at speed 2
        EXPECT_EQ(gBattleMonsters[0].hitPoints, 7);
    }
}

TEST_F(ResultPanelTest, MemberAttackShowsItsLinesAndHurtsTheMonsterOnFrameTenOfTheDamageStep) {
    // The slowest speed separates the damage frame from the end of the step, which lie next to
    // each other at speed 2.
    gSettings.battleSpeed = 0;
    Place(0, rat.def, 10);
    PartyActionResult& r = MemberAction(0);
    r.targets[0] = &gBattleMonsters[0];
    r.hit[0] = 1;
    r.damage[0] = 3;
    Frame();
    EXPECT_EQ(Line(0), "M1 attacks Giant Rat!");
    EXPECT_EQ(Line(1), "");
    // Frame 1 plus 60 makes 61, the first frame of step 2.
    Frames(60);
    EXPECT_EQ(Line(1), "HIT!");
    EXPECT_EQ(std::memcmp(&gResultLines.colour[1], &kResultRed, sizeof(Color)), 0);
    Frames(60 + 8);  // step 3, frame 9
    EXPECT_EQ(Line(2), "3 damage!");
    EXPECT_EQ(gBattleMonsters[0].hitPoints, 10);
    Frame();
    EXPECT_EQ(gBattleMonsters[0].hitPoints, 7);
    EXPECT_EQ(Line(3), "");
}

TEST_F(ResultPanelTest, ACriticalKillsOnFrameTenWhateverTheHitPointsThroughTheDeathRule) {
    Place(0, rat.def, 500);
    // A second monster stays alive, so the kill does not empty the battlefield.
    Place(1, rat.def, 10);
    PartyActionResult& r = MemberAction(0);
    r.targets[0] = &gBattleMonsters[0];
    r.hit[0] = 1;
    r.damage[0] = kCriticalKillDamage;
    // 2 * 11 + 9 = 31 frames, which is frame 9 of step 3: the line is already up while the monster
    // still lives.
    Frames(2 * kStep + 9);
    EXPECT_EQ(gBattleMonsters[0].deadFlag, 0);
    EXPECT_EQ(Line(2), "CRITICAL HIT!");
    // On frame 10 the kill ignores the 500 hit points. The flag, the zeroed hit points, the death
    // status, the experience and the "DEAD!" line all have to be in place on this same frame.
    Frame();
    EXPECT_EQ(gBattleMonsters[0].deadFlag, 1);
    EXPECT_EQ(gBattleMonsters[0].hitPoints, 0);
    EXPECT_EQ(gBattleMonsters[0].statusStrengths[kMonsterStatusDeath], 1);
    EXPECT_GT(gBattleState.experienceWon, 0);
    EXPECT_EQ(Line(3), "DEAD!");
}

TEST_F(ResultPanelTest, DamageBeyondASignedByteIsShownAndDealtAsItIs) {
    Place(0, rat.def, 1000);
    PartyActionResult& r = MemberAction(0);
    r.targets[0] = &gBattleMonsters[0];
    r.hit[0] = 1;
    // A signed byte ends at 127, so 300 and the 200 below would both be altered by a narrow field.
    // Expected are 1000 - 300 = 700 and 500 - 200 = 300.
    r.damage[0] = 300;
    Frames(2 * kStep + 10);
    EXPECT_EQ(Line(2), "300 damage!");
    EXPECT_EQ(gBattleMonsters[0].hitPoints, 700);

    MonsterActionResult& m = MonsterAction(0, RatAttack(true));
    members[4].hitPoints = members[4].hitPointsMax = 500;
    m.targets[0] = &members[4];
    m.hit = 1;
    m.damage[0] = 200;
    // A monster's damage lands on frame 5 of step 3, here 2 * 11 + 5 = 27, while a member's lands
    // on frame 10.
    Frames(2 * kStep + 5);
    EXPECT_EQ(Line(2), "200 damage!");
    EXPECT_EQ(members[4].hitPoints, 300);
}

TEST_F(ResultPanelTest, AnUnidentifiedTargetGroupShowsTheUnidentifiedName) {
    Place(0, rat.def, 10).identified = 0;
    PartyActionResult& r = MemberAction(0);
    r.targets[0] = &gBattleMonsters[0];
    Frame();
    EXPECT_EQ(Line(0), "M1 attacks ?? Rodent ?\?!");
    MonsterAction(0, RatAttack(true)).targets[0] = &members[1];
    Frame();
    EXPECT_EQ(Line(0), "?? Rodent ?? bites M2");
}

TEST_F(ResultPanelTest, SingleMonsterAttackLandsOnFrameFiveWakesTheMemberAndShowsStatesInAFourthStep) {
    struct Case {
        bool poisoned;
        int frames;
    };
    // Without a state the action ends on frame 34; a poisoning adds a fourth step and moves the
    // end to frame 45.
    for (const Case c : {Case{false, 3 * kStep + 1}, Case{true, 4 * kStep + 1}}) {
        SCOPED_TRACE(c.poisoned);
        gBattleState.phase = PHASE_ROUND;
        // Hit points and sleep are set again for each case, since the previous one changed both.
        members[2].hitPoints = 10;
        members[2].afflictions[AFFLICTION_ASLEEP] = 50;
        Place(0, rat.def, 10);
        MonsterActionResult& r = MonsterAction(0, RatAttack(true));
        r.targets[0] = &members[2];
        r.hit = 1;
        r.damage[0] = 4;
        r.inflicted[AFFLICTION_POISONED][0] = c.poisoned ? 1 : 0;
        Frame();
        EXPECT_EQ(Line(0), "Giant Rat bites M3");
        // 1 + 14 = 15 frames, one before the hit lands. Sleep must end with the hit on frame 5 of
        // step 2, a whole step before the damage.
        Frames(kStep + 3);  // step 2, frame 4
        EXPECT_EQ(Line(1), "HIT!");
        EXPECT_EQ(members[2].afflictions[AFFLICTION_ASLEEP], 50);
        Frame();
        EXPECT_EQ(members[2].afflictions[AFFLICTION_ASLEEP], 0);
        Frames(kStep - 1);  // step 3, frame 4
        EXPECT_EQ(Line(2), "4 damage!");
        EXPECT_EQ(members[2].hitPoints, 10);
        Frame();
        EXPECT_EQ(members[2].hitPoints, 6);
        // Adds up the frames run so far: 1 + 11 + 4 + 10 + 1 = 27, which is frame 5 of step 3.
        const int shown = 1 + kStep + 4 + kStep - 1 + 1;
        if (c.poisoned) {
            // Runs 34 - 27 = 7 more frames to reach the first frame of step 4, where the state is
            // named.
            Frames(3 * kStep + 1 - shown);
            EXPECT_EQ(Line(3), "M3 is poisoned");
            EXPECT_EQ(std::memcmp(&gResultLines.colour[3], &kResultRed, sizeof(Color)), 0);
        }
        const int end = FramesToEnd();
        // The expected end is the total less the frames already run: 45 - 34 = 11 when poisoned,
        // 34 - 27 = 7 otherwise.
        EXPECT_EQ(end, c.frames - (c.poisoned ? 3 * kStep + 1 : shown));
    }
}

TEST_F(ResultPanelTest, AMemberBroughtToZeroIsMarkedDeadAndAMissEndsAfterTheHitStep) {
    Place(0, rat.def, 10);
    MonsterActionResult& r = MonsterAction(0, RatAttack(true));
    r.targets[0] = &members[0];
    r.hit = 1;
    // 25 damage against 10 hit points must stop at 0 and not go to -15, and the dead marker is set
    // along with it.
    r.damage[0] = 25;
    EXPECT_EQ(FramesToEnd(), 3 * kStep + 1);
    EXPECT_EQ(members[0].hitPoints, 0);
    EXPECT_EQ(members[0].deadMarker, 1);

    gBattleState.phase = PHASE_ROUND;
    MonsterActionResult& miss = MonsterAction(0, RatAttack(true));
    miss.targets[0] = &members[1];
    miss.hit = 0;
    miss.damage[0] = 0;
    Frames(kStep + 1);
    EXPECT_EQ(Line(1), "Missed!");
    // A miss has no damage step: 12 frames have run, and 11 more give 23, the first frame after
    // two steps.
    EXPECT_EQ(FramesToEnd(), kStep);
    EXPECT_EQ(members[1].hitPoints, 10);
}

TEST_F(ResultPanelTest, AnAllTargetsAttackOnSixMembersShowsAndHurtsTheFirstFour) {
    Place(0, rat.def, 10);
    MonsterActionResult& r = MonsterAction(0, RatAttack(false));
    // All six members are targets, but the panel handles the first four. The last two must keep
    // both their hit points and their sleep.
    for (int t = 0; t < kPartySize; ++t) {
        r.targets[t] = &members[t];
        r.damage[t] = 2;
        members[t].afflictions[AFFLICTION_ASLEEP] = 30;
    }
    Frame();
    EXPECT_EQ(Line(0), "Giant Rat bites!");
    std::vector<std::string> hits;
    int frames = 1;
    while (gBattleState.phase == PHASE_ROUND && frames < 200) {
        Frame();
        ++frames;
        if (!Line(1).empty() && (hits.empty() || hits.back() != Line(1))) hits.push_back(Line(1));
    }
    // One opening step and four target steps make 5 * 11 + 1 = 56 frames.
    EXPECT_EQ(frames, 5 * kStep + 1);
    EXPECT_EQ(hits, (std::vector<std::string>{"M1 HIT!", "M2 HIT!", "M3 HIT!", "M4 HIT!"}));
    for (int t = 0; t < kPartySize; ++t) {
        EXPECT_EQ(members[t].hitPoints, t < 4 ? 8 : 10) << t;
        EXPECT_EQ(members[t].afflictions[AFFLICTION_ASLEEP] == 0, t < 4) << t;
    }
}

TEST_F(ResultPanelTest, ASpellOnSixMonstersShowsAndHurtsTheFirstFour) {
    members[0].battleOrder = ORDER_CAST_SPELL;
    for (int i = 0; i < 6; ++i) Place(i, rat.def, 10);
    PartyActionResult& r = MemberAction(0);
    for (int t = 0; t < 6; ++t) {
        r.targets[t] = &gBattleMonsters[t];
        r.damage[t] = 3;
    }
    // Target 1 takes no damage and no state, which must read as unaffected. Target 2 takes damage
    // and a state, so its fourth line is used as well.
    r.damage[1] = 0;
    r.inflicted[AFFLICTION_BLINDED][2] = 1;
    Frames(kStep + 1);
    EXPECT_EQ(Line(1), "Giant Rat HIT!");
    EXPECT_EQ(Line(2), "3 damage!");
    Frames(kStep);
    EXPECT_EQ(Line(2), "UNAFFECTED!");
    Frames(kStep);
    EXPECT_EQ(Line(3), "Giant Rat is blinded");
    // 34 frames have run, and 22 more give 56: targets 2 and 3 finish their steps, and targets 4
    // and 5 get none.
    EXPECT_EQ(FramesToEnd(), 2 * kStep);
    for (int t = 0; t < 6; ++t) EXPECT_EQ(gBattleMonsters[t].hitPoints, t < 4 && t != 1 ? 7 : 10) << t;
}

TEST_F(ResultPanelTest, NothingToShowEndsAtOnceAndACounterGoesBackToDefendAndCounter) {
    struct Case {
        const char* what;
        uint8_t code;
        uint8_t protector;
        bool hit;
        int frames;
        bool backToDefend;
    };
    // An inserted action ends on frame 1 if it has nothing to show, or after two steps on a miss.
    // A counter puts the member back on defend and counter, but a protector's strike must leave
    // the order alone, because that member was not countering.
    const Case cases[] = {
        {"nothing to show", ACTION_MSG_NOTHING, 0, false, 1, true},
        {"a counter that missed", kNoResultMessage, 0, false, 2 * kStep + 1, true},
        {"a protector's strike", kNoResultMessage, 1, false, 2 * kStep + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gBattleState.phase = PHASE_ROUND;
        Place(0, rat.def, 10);
        members[1].battleOrder = ORDER_NORMAL_ATTACK;
        gBattleState.queue.inserted[0] = 1;
        gBattleState.queue.protectorStrike[0] = c.protector;
        PartyActionResult& r = MemberAction(1, c.code);
        r.inserted = 1;
        r.targets[0] = c.code == ACTION_MSG_NOTHING ? nullptr : &gBattleMonsters[0];
        r.hit[0] = c.hit;
        if (c.code != ACTION_MSG_NOTHING) {
            Frame();
            EXPECT_EQ(Line(0), "M2 counters Giant Rat!");
            // One frame was spent on reading the opening line, so 23 - 1 = 22 remain.
            EXPECT_EQ(FramesToEnd(), c.frames - 1);
        } else {
            EXPECT_EQ(FramesToEnd(), 1);
        }
        EXPECT_EQ(members[1].battleOrder == ORDER_DEFEND_COUNTER, c.backToDefend);
    }
}

TEST_F(ResultPanelTest, SwitchingMissilesCarriesCountIdentifiedAndChargesAndRestoresTheSavedOrder) {
    MissileData block{};
    DefPtr arrows = Item(20, ITEM_MISSILE, block, "Arrows");
    DefPtr stones = Item(21, ITEM_MISSILE, block, "Stones");
    Place(0, rat.def, 10);
    Character& c = members[0];
    // The slots hold item, count, identified flag and charges. The two stacks differ in each of
    // these, so a swap that drops or mixes up a field shows in the checks below.
    gParty.backpack[3] = ItemSlot{arrows.get(), 12, 1, 0};
    c.equipment[EQUIP_MISSILES] = ItemSlot{stones.get(), 5, 0, 2};
    c.battleOrder = ORDER_USE_ITEM;
    // The order names the item by id (20 is the arrows), not by its place in the backpack.
    c.orderArgument = 20;
    c.savedOrder = ORDER_SHOOT;
    c.savedArgument = 0;
    c.savedPowerLevel = 3;
    c.savedProtectedMember = 2;
    MemberAction(0, ACTION_MSG_ITEM_USED);
    // Swap and restored order both happen on the first frame. The piece taken off goes into the
    // slot the new one came from, and gSheetLastMovedItem records that displaced piece.
    Frame();
    EXPECT_EQ(c.equipment[EQUIP_MISSILES].item, arrows.get());
    EXPECT_EQ(c.equipment[EQUIP_MISSILES].count, 12);
    EXPECT_EQ(c.equipment[EQUIP_MISSILES].identified, 1);
    EXPECT_EQ(gParty.backpack[3].item, stones.get());
    EXPECT_EQ(gParty.backpack[3].count, 5);
    EXPECT_EQ(gParty.backpack[3].identified, 0);
    EXPECT_EQ(gParty.backpack[3].charges, 2);
    EXPECT_EQ(gSheetLastMovedItem.item, stones.get());
    EXPECT_EQ(gSheetLastMovedItem.charges, 2);
    EXPECT_EQ(c.battleOrder, ORDER_SHOOT);
    EXPECT_EQ(c.orderArgument, 0);
    EXPECT_EQ(c.powerLevel, 3);
    EXPECT_EQ(c.protectedMember, 2);
    EXPECT_EQ(Line(0), "M1 switched equipment!");
    // The message takes a single step, so the action ends on frame 12, 11 after the one already
    // run.
    EXPECT_EQ(FramesToEnd(), kStep);
}

TEST_F(ResultPanelTest, ATwoHandedWeaponFirstPutsTheShieldIntoTheBackpackOrIsRefused) {
    DefPtr greatsword = Weapon(30, "Greatsword", 2);
    DefPtr dagger = Weapon(31, "Dagger", 1);
    ArmorData shieldBlock{};
    DefPtr shield = Item(32, ITEM_SHIELD, shieldBlock, "Shield");
    DefPtr junk = Weapon(33, "Junk", 1);
    Place(0, rat.def, 10);
    Character& c = members[0];
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        gBattleState.phase = PHASE_ROUND;
        // In the full case each slot is occupied, so the shield has nowhere to go. Slot 0 holds
        // the greatsword in both cases and must not count as room for the shield.
        for (ItemSlot& s : gParty.backpack) s = full ? ItemSlot{junk.get(), 1, 1, 0} : ItemSlot{};
        gParty.backpack[0] = ItemSlot{greatsword.get(), 1, 1, 0};
        c.equipment[EQUIP_WEAPON] = ItemSlot{dagger.get(), 1, 1, 0};
        c.equipment[EQUIP_SHIELD] = ItemSlot{shield.get(), 1, 1, 0};
        c.battleOrder = ORDER_USE_ITEM;
        c.orderArgument = 30;
        c.savedOrder = ORDER_NORMAL_ATTACK;
        gSheetLastMovedItem = ItemSlot{};
        PartyActionResult& r = MemberAction(0, ACTION_MSG_ITEM_USED);
        Frame();
        if (full) {
            // The refusal rewrites the message code and has to come before anything moves: weapon,
            // shield, backpack and order all stay as they were.
            EXPECT_EQ(r.messageCode, ACTION_MSG_ITEM_UNUSABLE);
            EXPECT_EQ(Line(0), "M1 cannot use item!");
            EXPECT_EQ(c.equipment[EQUIP_WEAPON].item, dagger.get());
            EXPECT_EQ(c.equipment[EQUIP_SHIELD].item, shield.get());
            EXPECT_EQ(gParty.backpack[0].item, greatsword.get());
            EXPECT_EQ(gSheetLastMovedItem.item, nullptr);
            EXPECT_EQ(c.battleOrder, ORDER_USE_ITEM);
        } else {
            EXPECT_EQ(c.equipment[EQUIP_WEAPON].item, greatsword.get());
            EXPECT_EQ(c.equipment[EQUIP_SHIELD].item, nullptr);
            EXPECT_EQ(gParty.backpack[0].item, dagger.get());
            // The shield lands in slot 1 because slot 0 is still taken by the greatsword when it
            // is put away. The dagger then swaps into slot 0, which makes it the last item moved.
            EXPECT_EQ(gParty.backpack[1].item, shield.get());
            EXPECT_EQ(gSheetLastMovedItem.item, dagger.get());
            EXPECT_EQ(c.battleOrder, ORDER_NORMAL_ATTACK);
        }
        EXPECT_EQ(FramesToEnd(), kStep);
    }
}

TEST_F(ResultPanelTest, AWeaponTheRaceMayNotUseIsRefused) {
    DefPtr axe = Weapon(34, "Axe", 1);
    // Weapon permits every race, so this clears the flag of one race inside the stored block,
    // addressed by its offset in WeaponData.
    axe->categoryData[offsetof(WeaponData, raceAllowed) + RACE_HUMAN] = 0;
    DefPtr dagger = Weapon(31, "Dagger", 1);
    Place(0, rat.def, 10);
    Character& c = members[0];
    c.race = RACE_HUMAN;
    gParty.backpack[0] = ItemSlot{axe.get(), 1, 1, 0};
    c.equipment[EQUIP_WEAPON] = ItemSlot{dagger.get(), 1, 1, 0};
    c.battleOrder = ORDER_USE_ITEM;
    c.orderArgument = 34;
    MemberAction(0, ACTION_MSG_ITEM_USED);
    Frame();
    EXPECT_EQ(Line(0), "M1 cannot use item!");
    EXPECT_EQ(c.equipment[EQUIP_WEAPON].item, dagger.get());
    EXPECT_EQ(gParty.backpack[0].item, axe.get());
}

TEST_F(ResultPanelTest, TheLastPotionOfAStackLeavesTheMemberOnNormalAttackOrDefendAndCounter) {
    PotionData block{};
    DefPtr potion = Item(40, ITEM_POTION, block, "Healing Potion");
    struct Case {
        int count;
        bool attackAvailable;
        uint8_t order;
        uint8_t group;
    };
    // The last potion leaves normal attack on group 0 if that order is available, otherwise defend
    // and counter with the group kept. With 3 potions, 2 remain and the order stands.
    const Case cases[] = {{1, true, ORDER_NORMAL_ATTACK, 0}, {1, false, ORDER_DEFEND_COUNTER, 2}, {3, true, ORDER_USE_ITEM, 2}};
    Place(0, rat.def, 10);
    Character& c = members[0];
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count * 10 + k.attackAvailable);
        gBattleState.phase = PHASE_ROUND;
        gParty.backpack[0] = ItemSlot{potion.get(), k.count, 1, 0};
        c.battleOrder = ORDER_USE_ITEM;
        c.orderArgument = 40;
        c.targetGroup = 2;
        c.orderAvailable[ORDER_NORMAL_ATTACK] = k.attackAvailable ? 1 : 0;
        MemberAction(0, ACTION_MSG_ITEM_USED);
        Frame();
        EXPECT_EQ(Line(0), "M1 uses Healing Potion!");
        // 1 + 9 = 10 frames: the potion is used up on the eleventh and last frame of the step, not
        // when the line appears.
        Frames(kStep - 2);
        EXPECT_EQ(gParty.backpack[0].count, k.count);
        Frame();  // frame 60 of step 1
        EXPECT_EQ(gParty.backpack[0].count, k.count - 1);
        EXPECT_EQ(gParty.backpack[0].item == nullptr, k.count == 1);
        EXPECT_EQ(c.battleOrder, k.order);
        EXPECT_EQ(c.targetGroup, k.group);  // before the round end may reorganize the groups
        EXPECT_EQ(FramesToEnd(), 1);
        EXPECT_EQ(c.battleOrder, k.order);
    }
}

TEST_F(ResultPanelTest, AnInstrumentUnderUseItemShowsAsPlayInstrumentAndReturnsToUseItem) {
    InstrumentData block{};
    DefPtr lute = Item(50, ITEM_INSTRUMENT, block, "Lute");
    Place(0, rat.def, 10);
    Character& c = members[0];
    // The cast gives both elements the same type, which a braced list in a range-based for
    // requires.
    for (uint8_t code : {kNoResultMessage, static_cast<uint8_t>(ACTION_MSG_SONG_FAILS)}) {
        SCOPED_TRACE(int{code});
        gBattleState.phase = PHASE_ROUND;
        gParty.backpack[0] = ItemSlot{lute.get(), 1, 1, 0};
        c.battleOrder = ORDER_USE_ITEM;
        c.orderArgument = 50;
        MemberAction(0, code);
        Frame();
        EXPECT_EQ(c.battleOrder, ORDER_PLAY_INSTRUMENT);
        EXPECT_EQ(Line(0), "M1 plays Lute!");
        // Still step 1, on its last frame. With no targets set, the successful song ends after
        // this step just like the failed one.
        Frames(kStep - 1);
        EXPECT_EQ(Line(2), code == ACTION_MSG_SONG_FAILS ? "Failed!" : "");
        EXPECT_EQ(FramesToEnd(), 1);
        // The switch to playing lasts only while the action is shown; without the return the
        // member would not be on the chosen order next time.
        EXPECT_EQ(c.battleOrder, ORDER_USE_ITEM);
    }
}

TEST_F(ResultPanelTest, ShootAndThrowUseUpOneMissileAndAnEmptiedSlotClears) {
    MissileData missileBlock{};
    DefPtr arrows = Item(20, ITEM_MISSILE, missileBlock, "Arrows");
    DefPtr bow = Weapon(60, "Bow", 2, WEAPON_BOW_CROSSBOW);
    DefPtr knives = Weapon(61, "Knives", 1, WEAPON_THROWING);
    Place(0, rat.def, 10);
    Character& c = members[0];
    struct Case {
        uint8_t order;
        int count;
        const char* line;
    };
    const Case cases[] = {{ORDER_SHOOT, 1, "M1 shoots Arrows!"},
                          {ORDER_SHOOT, 4, "M1 shoots Arrows!"},
                          {ORDER_THROW, 1, "M1 throws Knives!"},
                          {ORDER_THROW, 2, "M1 throws Knives!"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line + std::to_string(k.count));
        gBattleState.phase = PHASE_ROUND;
        // Shooting uses up the separate missile slot, while a thrown weapon is itself the missile
        // and comes out of the weapon slot.
        const int slot = k.order == ORDER_SHOOT ? EQUIP_MISSILES : EQUIP_WEAPON;
        c.equipment[EQUIP_WEAPON] = k.order == ORDER_SHOOT ? ItemSlot{bow.get(), 1, 1, 0} : ItemSlot{knives.get(), k.count, 1, 0};
        if (k.order == ORDER_SHOOT) c.equipment[EQUIP_MISSILES] = ItemSlot{arrows.get(), k.count, 1, 0};
        c.battleOrder = k.order;
        PartyActionResult& r = MemberAction(0);
        r.targets[0] = &gBattleMonsters[0];
        Frames(4);
        EXPECT_EQ(c.equipment[slot].count, k.count);
        Frame();
        EXPECT_EQ(c.equipment[slot].count, k.count - 1);
        EXPECT_EQ(c.equipment[slot].item == nullptr, k.count == 1);
        // One frame after the slot may have been emptied, the line must still name the item that
        // was in it.
        Frame();
        EXPECT_EQ(Line(0), k.line);
        // No hit is set, so the action ends on frame 23; 6 frames have run and 17 remain.
        EXPECT_EQ(FramesToEnd(), 2 * kStep - 5);
    }
}

TEST_F(ResultPanelTest, ALineShownForSixtyFramesIsLoggedOnceAndEachRoundOnce) {
    gSettings.battleSpeed = 0;
    Place(0, rat.def, 10);
    MemberAction(0, ACTION_MSG_HIDES);
    // The same line is drawn on each of the 60 frames but may enter the log once, after the
    // heading of its round.
    Frames(60);
    EXPECT_EQ(BattleLogLines(), (std::vector<LogLine>{{"Round 1", 3}, {"M1 hides successfully!", 0}}));
    Frame();
    EXPECT_EQ(gBattleState.phase, PHASE_ROUND_END);

    gBattleState.phase = PHASE_ROUND;
    gBattleState.round = 2;
    gSettings.battleSpeed = 2;
    PartyActionResult& r = MemberAction(1);
    r.targets[0] = &gBattleMonsters[0];
    r.hit[0] = 1;
    r.damage[0] = 2;
    gBattleState.queue.actor[0] = 1;
    // The heading appears once for round 2, although three steps are drawn in it, and the entries
    // of round 1 stay in front.
    EXPECT_EQ(FramesToEnd(), 3 * kStep + 1);
    EXPECT_EQ(BattleLogLines(), (std::vector<LogLine>{{"Round 1", 3},
                                                      {"M1 hides successfully!", 0},
                                                      {"Round 2", 3},
                                                      {"M2 attacks Giant Rat!", 0},
                                                      {"HIT!", 2},
                                                      {"2 damage!", 1}}));
}

TEST_F(ResultPanelTest, InSlovenianTheKeyedLinesAreEmptyWhileThePlainFormatsStillShow) {
    gLanguage = LANGUAGE_SLOVENIAN;
    members[0].battleOrder = ORDER_WARDANCE;
    Place(0, rat.def, 10);
    PartyActionResult& r = MemberAction(0);
    r.targets[0] = &gBattleMonsters[0];
    // The affliction alone makes the target count as hit, although its damage is 0.
    r.inflicted[AFFLICTION_FRIGHTENED][0] = 1;
    Frame();
    EXPECT_EQ(Line(0), "");
    Frames(kStep);
    EXPECT_EQ(Line(1), "Giant Rat HIT!");
    EXPECT_EQ(Line(2), "");  // "%d damage!" has no Slovenian text
    EXPECT_EQ(Line(3), "Giant Rat is terrified");
    FramesToEnd();
    // Lines without a text must be left out of the log, not stored as empty entries.
    for (const LogLine& l : BattleLogLines()) EXPECT_FALSE(l.text.empty());
    EXPECT_EQ(CountLog("Giant Rat HIT!"), 1);
    EXPECT_EQ(CountLog("Giant Rat is terrified"), 1);
    EXPECT_EQ(CountLog("Round 1"), 0);  // the first line was never drawn
}

}  // namespace
