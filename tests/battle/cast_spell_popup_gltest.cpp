// The spell window under a real window with an empty data folder (no book picture: the nominal book), in
// a battle's orders phase and as exploration's cast flow drives it, with real mouse clicks and keys.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle_screen_state.h"
#include "battle/rat_battle_road.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/cast_spell_popup.h"
#include "battle/orders_panel.h"
#include "content/game_types.h"
#include "content/spells.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "frontend/frontend_fixture.h"
#include "party/battle_orders.h"
#include "party/party.h"
#include "party/spellbook.h"
#include "support/config_fixture.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "world/encounters.h"
#include "world/world_state.h"

using frontend_fixture::MovePointerTo;
using frontend_fixture::Press;
using frontend_fixture::Release;
using frontend_fixture::Tap;

namespace {

// The nominal 315 x 211 book centred at (320, 180 - 8).
constexpr int kBookX = 320 - 315 / 2;
constexpr int kBookY = 180 - 211 / 2 - 8;
constexpr Color kBrown{124, 96, 63, 255};
constexpr Color kLightBrown{175, 139, 85, 255};

enum : uint8_t {
    kMend = 40,     // support, level 1, 3 mana a level
    kSpark = 41,    // attack, level 2
    kHidden = 42,   // skill 10 of the 50 it needs: glyphs
    kOther = 43,    // a school the caster has no skill in: no row
    kUnknown = 44,  // castable, not learnt
    kWard = 50,     // a party spell
};

// A small spell table for the caster's school 1 at 20, school 2 at 10, school 3 at 0; installed once the
// game has started (start-up builds the built-in table).
class SpellTable {
public:
    void Install() {
        installed_ = true;
        std::memcpy(saved_, gSpellTable, sizeof saved_);
        std::memset(gSpellTable, 0, sizeof gSpellTable);
        uint8_t cost3[kSpellEffectSize] = {};
        cost3[51] = 3;
        uint8_t cost1[kSpellEffectSize] = {};
        cost1[51] = 1;
        int slot = 0;
        Add(slot++, kMend, "Mend", SPELL_SUPPORT, 1, 5, 1, cost3);
        Add(slot++, kSpark, "Spark", SPELL_ATTACK, 1, 5, 2, cost1);
        Add(slot++, kHidden, "Hidden", SPELL_ATTACK, 2, 50, 3, cost1);
        Add(slot++, kOther, "Other", SPELL_ATTACK, 3, 1, 3, cost1);
        Add(slot++, kUnknown, "Unknown", SPELL_ATTACK, 1, 5, 4, cost1);
        for (uint8_t id = 45; id <= 49; ++id) Add(slot++, id, "Filler", SPELL_ATTACK, 1, 5, 5, cost1);
        Add(slot++, kWard, "Ward", SPELL_PARTY, 1, 5, 1, cost1);
    }
    ~SpellTable() {
        if (!installed_) return;
        for (SpellDef*& s : gSpellTable) FreeSpellDef(s);
        std::memcpy(gSpellTable, saved_, sizeof saved_);
    }

private:
    static void Add(int slot, uint8_t id, const char* name, uint8_t kind, uint8_t school, uint8_t required,
                    uint8_t level, const uint8_t (&bytes)[kSpellEffectSize]) {
        gSpellTable[slot] = NewSpellDef(id, name, "A short text.", kind, school, required, 1, level, bytes, 0, 0, 0);
    }
    SpellDef* saved_[kSpellTableSize] = {};
    bool installed_ = false;
};

Character* Caster() { return gParty.members[0]; }

void MakeCaster() {
    Character* c = Caster();
    c->characterClass = CLASS_MAGE;
    c->knowledgeSkills[1] = 20;
    c->knowledgeSkills[2] = 10;
    c->knowledgeSkills[3] = 0;
    c->physicalSkills[SKILL_MAGIC_CASTING] = 20;
    c->ancientSkills[SKILL_HIGHER_MAGIC] = 0;
    c->mana = c->manaMax = 7;
    c->powerLevel = 1;
    std::memset(c->knownSpells, 0, sizeof c->knownSpells);
    c->knownSpells[0] = kMend;
    c->knownSpells[1] = kSpark;
    c->knownSpells[2] = kWard;
}

void StartBattleWithSpellWindow(SpellTable& table) {
    ASSERT_NO_FATAL_FAILURE(SetUpRatBattleAfterQuickStart(1));
    gWorld.inGameScreen = SCREEN_BATTLE;
    for (int i = 0; i < 600 && gBattleState.phase != PHASE_ORDERS; ++i) RunFrames(1);
    ASSERT_EQ(gBattleState.phase, PHASE_ORDERS);
    table.Install();
    MakeCaster();
    MovePointerTo(320, 20);
    MovePointerTo(320, 22);
    gBattleScreen.selectedMember = 0;
    Caster()->battleOrder = ORDER_DEFEND_COUNTER;
    SaveMemberOrder(0, Caster()->battleOrder);
    Caster()->battleOrder = ORDER_CAST_SPELL;
    OpenOrderChoice(0, ORDER_CAST_SPELL);
    RunFrames(2);
    ASSERT_EQ(gBattleScreen.spellPopupMember, 0);
    ASSERT_EQ(gSpellWindowOrigin.x, kBookX);
    ASSERT_EQ(gSpellWindowOrigin.y, kBookY);
}

// Pixels of the colour in the band of a left-page row (or any band of 15 rows from y).
int CountInBand(int y, Color colour) {
    Image screen = ReadScreenTarget();
    int n = 0;
    for (int yy = y; yy < y + 10; ++yy) {
        for (int x = kBookX + 20; x < kBookX + 150; ++x) {
            const Color c = GetImageColor(screen, x, yy);
            if (SameColor(c, colour, 2)) ++n;
        }
    }
    UnloadImage(screen);
    return n;
}
int RowY(int row) { return kBookY + 38 + 15 * row; }

void ClickAt(int x, int y) {
    MovePointerTo(x, y);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
}
void ClickRow(int row) { ClickAt(kBookX + 23 + 60, kBookY + 36 + 15 * row + 6); }
void ClickSelect() { ClickAt(kBookX + 201 + 30, kBookY + 209 + 11); }

TEST(SpellWindow, ListsTheBandByTheWalkAndSelectOnlyForAKnownSpell) {
    SpellTable table;
    ASSERT_NO_FATAL_FAILURE(StartBattleWithSpellWindow(table));
    EXPECT_GT(CountInBand(RowY(0), kBrown), 0);           // Mend, known
    EXPECT_GT(CountInBand(RowY(1), kBrown), 0);           // Spark, known
    EXPECT_GT(CountInBand(RowY(2), kLightBrown), 0);      // the glyphs of Hidden
    EXPECT_EQ(CountInBand(RowY(2), kBrown), 0);
    EXPECT_GT(CountInBand(RowY(3), kLightBrown), 0);      // Unknown: Other took no row
    EXPECT_GT(CountInBand(RowY(5), kLightBrown), 0);      // the sixth row
    EXPECT_EQ(CountInBand(RowY(6), kLightBrown), 0);      // and no seventh

    ClickRow(3);
    EXPECT_EQ(gSpellbook.chosenLeft, kUnknown);
    ClickSelect();  // not shown for a spell not learnt
    EXPECT_EQ(gBattleScreen.spellPopupMember, 0);
    EXPECT_EQ(Caster()->orderArgument, gBattleScreen.savedArgument);

    ClickRow(1);
    EXPECT_EQ(gSpellbook.chosenLeft, kSpark);
    ClickSelect();
    EXPECT_EQ(gBattleScreen.spellPopupMember, kNoChoice);
    EXPECT_EQ(Caster()->battleOrder, ORDER_CAST_SPELL);
    EXPECT_EQ(Caster()->orderArgument, kSpark);
    EXPECT_EQ(gBattleScreen.fortifyMember, kNoChoice);
}

TEST(SpellWindow, ASupportSpellAsksForTheMemberToProtect) {
    SpellTable table;
    ASSERT_NO_FATAL_FAILURE(StartBattleWithSpellWindow(table));
    ClickRow(0);
    ASSERT_EQ(gSpellbook.chosenLeft, kMend);
    ClickSelect();
    EXPECT_EQ(gBattleScreen.spellPopupMember, kNoChoice);
    EXPECT_EQ(Caster()->orderArgument, kMend);
    EXPECT_EQ(gBattleScreen.fortifyMember, 0);
}

TEST(SpellWindow, PowerBarBandsDigitsAndTheMaximum) {
    SpellTable table;
    ASSERT_NO_FATAL_FAILURE(StartBattleWithSpellWindow(table));
    ClickRow(0);  // Mend: skill 20 allows 3, mana 7 at 3 a level allows 2
    ASSERT_EQ(gSpellbook.chosenLeft, kMend);
    ClickAt(kBookX + 140, kBookY + 215);
    EXPECT_EQ(Caster()->powerLevel, 2);
    Caster()->mana = 100;
    struct Case {
        int dx, level;
    };
    for (const Case c : {Case{100, 3}, Case{85, 1}, Case{92, 2}, Case{147, 3}}) {
        ClickAt(kBookX + c.dx, kBookY + 215);
        EXPECT_EQ(Caster()->powerLevel, c.level) << c.dx;
    }
    ClickAt(kBookX + 85, kBookY + 225);  // below the bar
    EXPECT_EQ(Caster()->powerLevel, 3);

    Tap(KEY_FIVE);  // above the maximum of 3: unchanged
    EXPECT_EQ(Caster()->powerLevel, 3);
    Tap(KEY_TWO);
    EXPECT_EQ(Caster()->powerLevel, 2);
    Tap(KEY_ONE);
    EXPECT_EQ(Caster()->powerLevel, 1);
    for (uint8_t stored : {uint8_t{0}, uint8_t{10}}) {
        Caster()->powerLevel = stored;
        RunFrames(1);
        EXPECT_EQ(Caster()->powerLevel, 1) << int(stored);
    }
    // Select from the keyboard fires on the release.
    Press(KEY_ENTER);
    EXPECT_EQ(gBattleScreen.spellPopupMember, 0);
    Release(KEY_ENTER);
    EXPECT_EQ(gBattleScreen.spellPopupMember, kNoChoice);
    EXPECT_EQ(Caster()->orderArgument, kMend);
}

TEST(SpellWindow, PageKeysTurnThePagesAndAProfessionWithoutABookSeesNothing) {
    SpellTable table;
    ASSERT_NO_FATAL_FAILURE(StartBattleWithSpellWindow(table));
    gSpellbook.leftCursor = gSpellbook.rightCursor = -1;  // nothing highlighted
    Tap(KEY_DOWN);  // the first castable left entry, selected on the next frame
    EXPECT_EQ(gSpellbook.leftCursor, 0);
    EXPECT_EQ(gSpellbook.chosenLeft, kMend);
    Tap(KEY_DOWN);
    EXPECT_EQ(gSpellbook.leftCursor, 1);
    EXPECT_EQ(gSpellbook.chosenLeft, kSpark);
    Tap(KEY_RIGHT);  // nothing castable on the right page: the highlight stays
    EXPECT_EQ(gSpellbook.leftCursor, 1);
    Tap(KEY_PAGE_DOWN);
    EXPECT_EQ(gSpellbook.page, 2);
    RunFrames(1);  // the page turns at the end of the frame that sees the release
    EXPECT_EQ(CountInBand(RowY(0), kBrown), 0);  // levels 11 to 20 hold nothing here
    Tap(KEY_PAGE_UP);
    Tap(KEY_PAGE_UP);  // no page before the first
    RunFrames(1);
    EXPECT_EQ(gSpellbook.page, 1);
    EXPECT_GT(CountInBand(RowY(0), kBrown), 0);

    Caster()->characterClass = CLASS_ARCHER;
    RunFrames(2);
    EXPECT_EQ(CountInBand(RowY(0), kBrown), 0);
    EXPECT_EQ(CountInBand(RowY(2), kLightBrown), 0);
}

// Exploration's cast flow, as its host runs the window in the spell stage.
void ExplorationCastFrame() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    if (gExploration.castPopupOpen && gExploration.castStage <= 0) RunCastSpellPopup(true);
}

void StartExplorationCast(SpellTable& table, uint8_t spell) {
    ASSERT_TRUE(config_fixture::WriteTutorialsDoneConfig());
    ASSERT_TRUE(WriteSixCharacterRoster());
    ASSERT_TRUE(StartUpGameForTest());
    ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
    table.Install();
    MakeCaster();
    Caster()->mana = Caster()->manaMax = 50;
    gExploration.castPopupOpen = 1;
    gExploration.casterIndex = 0;
    gExploration.castStage = -1;
    FillSpellbookPages(Caster());
    ResetSpellbookPages();
    gSpellbook.chosenLeft = spell;
    for (int i = 0; i < 3; ++i) RunFrameWith(ExplorationCastFrame);
}

void SelectWithEnter() {
    PushKeyDown(KEY_ENTER);
    for (int i = 0; i < 2; ++i) RunFrameWith(ExplorationCastFrame);
    PushKeyUp(KEY_ENTER);
    for (int i = 0; i < 2; ++i) RunFrameWith(ExplorationCastFrame);
}

TEST(SpellWindow, OutsideBattleAPartySpellIsCastAtOnce) {
    SpellTable table;
    ASSERT_NO_FATAL_FAILURE(StartExplorationCast(table, kWard));
    ASSERT_NO_FATAL_FAILURE(SelectWithEnter());
    EXPECT_EQ(gExploration.castPopupOpen, 0);
    EXPECT_EQ(gExploration.chosenSpell, FindSpellDef(kWard));
    EXPECT_EQ(Caster()->mana, 49);  // one level at 1 mana
}

TEST(SpellWindow, OutsideBattleASupportSpellWaitsForItsTarget) {
    SpellTable table;
    ASSERT_NO_FATAL_FAILURE(StartExplorationCast(table, kMend));
    ASSERT_NO_FATAL_FAILURE(SelectWithEnter());
    EXPECT_EQ(gExploration.castPopupOpen, 1);
    EXPECT_EQ(gExploration.castStage, 1);
    EXPECT_EQ(gExploration.chosenSpell, FindSpellDef(kMend));
    EXPECT_EQ(Caster()->mana, 50);
}

}  // namespace
