// The in-game character sheet through the real frame loop from exploration, with an empty data folder.
#include "party/character_sheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/gfx_registry.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "exploration/exploration_fixture.h"
#include "ui/status_toast.h"
#include "frontend/frontend_fixture.h"
#include "journal/tutorial_triggers.h"
#include "journal/tutorial_window.h"
#include "party/creation_sheet.h"
#include "party/creation_state.h"
#include "party/party_portraits.h"
#include "party/spellbook.h"

using namespace exploration_fixture;
using frontend_fixture::ClickPointAt;

namespace {

// The registry id the status line test registers its picture under. The sheet itself loads this id
// when it opens and lets it go when it closes, so the number must match the sheet's own.
constexpr int kGfxDropTarget = 53;

// Assigns the whole word instead of setting bits, so marks left by an earlier test are wiped too.
// The first-visit test does not call this: it needs the tutorial windows and sets the word to 0.
void SkipTutorials() { gSettings.tutorialWord = TUTORIAL_FLAG_SKIP | (1u << TUTORIAL_TIP_BOOK); }

// A Mage as member `index`, with Mana and a spell point; the first member stays what the fixture made.
Character* MakeMage(int index) {
    // Changes the party's own member in place, so the returned pointer also shows what the sheet
    // does to it later.
    Character* m = gParty.members[index];
    m->characterClass = CLASS_MAGE;
    m->level = 3;
    m->mana = m->manaMax = 12;
    m->spellPoints = 1;
    return m;
}

// A failed ASSERT in a helper leaves just the helper. The calling test runs on with the sheet
// closed, and its own checks then fail as well.
void OpenSheetByKey(int key) {
    Tap(key);
    ASSERT_EQ(gGameState, STATE_CHARACTER_SHEET);
}

// Bright pixels of the screen target inside a rectangle.
int CountBright(int x, int y, int w, int h, int threshold = 200) {
    // Takes one copy of the screen for the whole count. The rectangle is not clipped, so callers
    // must keep it inside the picture.
    Image image = ReadScreenTarget();
    int n = 0;
    const Color* px = static_cast<const Color*>(image.data);
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            // Pixels lie row by row: in an image 640 wide, (66, 60) is at 60 * 640 + 66 = 38466.
            const Color c = px[j * image.width + i];
            // All three channels must exceed the threshold, so white text counts while a strongly
            // coloured bar does not.
            if (c.r > threshold && c.g > threshold && c.b > threshold) ++n;
        }
    }
    UnloadImage(image);
    return n;
}

// Member keys count from one and the party array from zero, so the third key must show members[2].
// The sheet's pictures are there just while it is open.
TEST(CharacterSheet, OpensByKeyAndPortraitForTheChosenMember) {
    StartOnOpenField();
    SkipTutorials();
    OpenSheetByKey(KEY_THREE);
    EXPECT_EQ(gSheetMember, gParty.members[2]);
    EXPECT_TRUE(IsCharacterSheetLoaded());
    Tap(KEY_ESCAPE);
    ASSERT_EQ(gGameState, STATE_IN_GAME);
    EXPECT_FALSE(IsCharacterSheetLoaded());
}

// One way of leaving the sheet. The action is a plain function pointer, so the lambdas in the list
// below cannot capture anything.
struct ClosingCase {
    const char* name;
    void (*close)();
};

class CharacterSheetClosing : public ::testing::TestWithParam<ClosingCase> {};

TEST_P(CharacterSheetClosing, ReturnsToExplorationWithoutPausing) {
    StartOnOpenField();
    SkipTutorials();
    // The pad is chosen by the case's name. Renaming "PadB" in the list without changing it here
    // would leave that case without a pad.
    if (std::strcmp(GetParam().name, "PadB") == 0) {
        ASSERT_TRUE(AttachRestingPad());
    }
    // The sheet's state is global and the count carries on from test to test, so the check is
    // against the value before opening.
    const int openCount = gCharacterSheet.openCount;
    OpenSheetByKey(KEY_ONE);
    EXPECT_EQ(gCharacterSheet.openCount, openCount + 1);
    GetParam().close();
    EXPECT_EQ(gGameState, STATE_IN_GAME);
    EXPECT_EQ(gSheetMember, nullptr);
    // A few more frames give exploration the chance to see the closing key or button. It must not
    // take it as its own and pause the game.
    RunFrames(3);
    EXPECT_FALSE(gPauseFlag);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    DetachVirtualPad();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CharacterSheetClosing,
    ::testing::Values(ClosingCase{"Escape", [] { Tap(KEY_ESCAPE); }},
                      ClosingCase{"EnterWithTheKeyboard",
                                  [] {
                                      // Sets the device by hand, so the case does not hang on
                                      // which input the frames before it selected.
                                      gInput.device = INPUT_KEYBOARD;
                                      Tap(KEY_ENTER);
                                  }},
                      ClosingCase{"Done", [] { ClickPointAt(607, 19); }},
                      ClosingCase{"PadB", [] { TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT); }}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

class CharacterSheetBook : public ::testing::TestWithParam<bool> {};

// Book and sheet both answer to Escape and the pad's B. One press must close the book and leave
// the sheet standing under it.
TEST_P(CharacterSheetBook, ClosesAloneOnEscapeAndPadB) {
    const bool pad = GetParam();
    StartOnOpenField();
    SkipTutorials();
    // The member has to be able to cast: the hot spot clicked below opens no book for the members
    // in the next test.
    MakeMage(0);
    if (pad) {
        ASSERT_TRUE(AttachRestingPad());
    }
    OpenSheetByKey(KEY_ONE);
    ClickPointAt(588, 129);  // the Magic hot spot
    ASSERT_EQ(gSpellbook.open, 1);
    if (pad) {
        TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    } else {
        Tap(KEY_ESCAPE);
    }
    EXPECT_EQ(gSpellbook.open, 0);
    EXPECT_EQ(gGameState, STATE_CHARACTER_SHEET);
    DetachVirtualPad();
}

INSTANTIATE_TEST_SUITE_P(Devices, CharacterSheetBook, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Gives the cases readable names instead of indices. GoogleTest
                             // accepts only letters, digits and underscores here, and each name
                             // must be unique.
                             return std::string(info.param ? "PadB" : "Escape");
                         });

TEST(CharacterSheet, NoBookForAFighterOrAMageWithoutManaOrPoints) {
    StartOnOpenField();
    SkipTutorials();
    Character* mage = MakeMage(1);
    // Takes back the Mana and the spell point that MakeMage gave, so that the class alone is left
    // as a reason for a book.
    mage->manaMax = mage->mana = 0;
    mage->spellPoints = 0;
    // The first key shows the fixture's unchanged first member, the second the Mage without Mana
    // or points. The key is printed on failure to tell the two apart.
    for (int key : {KEY_ONE, KEY_TWO}) {
        OpenSheetByKey(key);
        ClickPointAt(588, 129);
        EXPECT_EQ(gSpellbook.open, 0) << key;
        Tap(KEY_ESCAPE);
        ASSERT_EQ(gGameState, STATE_IN_GAME);
        RunFrames(2);
    }
}

TEST(CharacterSheet, ArrowsWrapOverTheMembersAndForgetPointsAdded) {
    StartOnOpenField();
    SkipTutorials();
    gParty.members[5]->deadMarker = 1;
    OpenSheetByKey(KEY_ONE);
    // Stands for two points spent on this visit. They belong to the member on show, so the record
    // must be cleared when another member comes up.
    gSheetUi.pointsAdded[SKILL_AREA_PHYSICAL][0] = 2;
    // From member 0 one step back wraps to 5, and the step forward below wraps from 5 to 0. The
    // dead marker set above must not make the arrows skip a place.
    ClickPointAt(43, 11);  // previous
    EXPECT_EQ(gSheetMember, gParty.members[5]) << "the dead sixth is shown";
    EXPECT_EQ(gSheetUi.pointsAdded[SKILL_AREA_PHYSICAL][0], 0);
    ClickPointAt(43, 73);  // next
    EXPECT_EQ(gSheetMember, gParty.members[0]);
}

TEST(CharacterSheet, StatusLineCountsDownAndTheDropTargetIsLoadedOnlyWhileOpen) {
    StartOnOpenField();
    SkipTutorials();
    const std::vector<uint8_t> png = frontend_fixture::FlatPng(8, 8, RED);
    archive_fixture::WriteWholeFile("drop-fixture.png", png);
    ASSERT_TRUE(RegisterGfx(kGfxDropTarget, "drop-item.png", 0, GFX_SOURCE_FILE, nullptr, "drop-fixture.png", 0,
                            SPRITE_SINGLE, 0, 0, 0));
    // Registering just records where the picture comes from. Nothing is loaded until the sheet
    // opens, and closing brings back this same state instead of removing the entry.
    ASSERT_EQ(GetGfxState(kGfxDropTarget), GFX_REGISTERED);
    OpenSheetByKey(KEY_ONE);
    EXPECT_TRUE(IsGfxLoaded(kGfxDropTarget));
    ShowStatusToast(60, "Hello");
    // The toast loses one count per frame while the sheet is open: 60 - 10 = 50.
    RunFrames(10);
    EXPECT_EQ(gStatusToast.frames, 50);
    Tap(KEY_ESCAPE);
    ASSERT_EQ(gGameState, STATE_IN_GAME);
    EXPECT_EQ(GetGfxState(kGfxDropTarget), GFX_REGISTERED);
}

TEST(CharacterSheet, HitPointGainShowsItsNumberAndNoManaBarWithoutMaximum) {
    StartOnOpenField();
    SkipTutorials();
    Character* m = gParty.members[0];
    m->hitPoints = m->hitPointsMax = 10;
    m->manaMax = m->mana = 0;
    // Empties the queue of attribute picks. Waiting picks are applied before the point gains, so
    // one left here would delay the Hit Point gain awaited below.
    std::memset(m->pendingPicks, kFreePick, sizeof m->pendingPicks);
    OpenSheetByKey(KEY_ONE);
    RunFrames(4);
    // Other bright pixels may already lie in this area, so the number is judged by the increase
    // over this count.
    const int before = CountBright(66, 60, 24, 24);
    const int manaNumbers = CountBright(40, 120, 40, 12, 230);
    EXPECT_EQ(manaNumbers, 0) << "no Mana numbers at maximum 0";
    m->manaMax = m->mana = 5;
    RunFrames(2);
    EXPECT_GT(CountBright(40, 120, 40, 12, 230), 0) << "the Mana numbers with a maximum";
    m->pendingGains[0] = 7;
    // The gain's text gets 4 more opaque each frame up to 120 at frame 30, so here it is at about
    // 100. Waiting much longer would catch it fading out again.
    RunFrames(26);  // about frame 25: the text nearly opaque
    EXPECT_EQ(gCharacterSheet.gain.kind, kGainHitPoints);
    EXPECT_EQ(m->hitPointsMax, 17);
    EXPECT_GT(CountBright(66, 60, 24, 24), before + 5) << "the +7 above the Hit Point bar";
}

TEST(CharacterSheet, FirstVisitMarksInventorySeenOnItsSecondFrame) {
    StartOnOpenField();
    gSettings.tutorialWord = 0;
    // No open count equals -1, so the coming visit counts as a new one.
    gSheetVisitMark = -1;
    Tap(KEY_ONE);
    ASSERT_EQ(gGameState, STATE_CHARACTER_SHEET);
    RunFrames(2);
    EXPECT_TRUE(gSettings.tutorialWord & (1u << TUTORIAL_INVENTORY));
    EXPECT_EQ(gSheetVisitMark, gCharacterSheet.openCount);
    std::vector<uint8_t> config = frontend_fixture::ReadConfig();
    // Fatal, because the checks below read bytes 14 and 15 and would run past the end of a shorter
    // file.
    ASSERT_GT(config.size(), 15u);
    EXPECT_EQ(config[14] & 0x20, 0x20);
    EXPECT_EQ(config[15] & 0x01, 0x00) << "no Leveling Up in the same visit";
    EXPECT_EQ(gTutorial.currentTopic, TUTORIAL_INVENTORY) << "a real window over the sheet";
    Tap(KEY_ESCAPE);  // ends the topic
    // The window takes some frames to go away. The limit of 120 keeps a window that stays from
    // hanging the test.
    for (int f = 0; f < 120 && gTutorial.currentTopic != TUTORIAL_NONE; ++f) RunFrames(1);
    ASSERT_EQ(gTutorial.currentTopic, TUTORIAL_NONE);
    ASSERT_EQ(gGameState, STATE_CHARACTER_SHEET) << "the closing Escape does not reach the sheet";
    Tap(KEY_ESCAPE);
    // Points to spend are what makes Leveling Up due. Inventory is already marked, so the second
    // visit is free to show the next topic.
    gParty.members[0]->skillPoints[SKILL_AREA_FIGHTING] = 2;
    Tap(KEY_ONE);
    RunFrames(2);
    config = frontend_fixture::ReadConfig();
    ASSERT_GT(config.size(), 15u);
    EXPECT_EQ(config[15] & 0x01, 0x01) << "Leveling Up on the next visit";
    EXPECT_EQ(config[14] & 0x40, 0x00);
}

}  // namespace

namespace {

// The portrait's level-up mark waits for the sheet to apply queued picks and goes once it has.
TEST(CharacterSheet, PortraitMarkShowsWhilePicksWaitAndGoesOnceApplied) {
    // The archive must be there before the game starts, or the picture would not be found. The
    // ASSERT below makes sure it was loaded.
    frontend_fixture::WriteInterfaceArchive({{"gfx-levelup.png", frontend_fixture::FlatPng(15, 15, MAGENTA)}});
    StartOnOpenField();
    SkipTutorials();
    ASSERT_NE(gLevelUpPicture, nullptr);
    // Clears picks, skill points, spell points and bonus picks for the whole party, so that the
    // single pick queued later is the one thing that can bring up the mark.
    for (Character* m : gParty.members) {
        std::memset(m->pendingPicks, kFreePick, sizeof m->pendingPicks);
        std::memset(m->skillPoints, 0, sizeof m->skillPoints);
        m->spellPoints = m->bonusPicks = 0;
        m->attributes[ATTR_DEXTERITY] = 10;
        m->attributes[ATTR_STRENGTH] = 10;  // a member without Strength is an empty place
    }
    // Samples pixel (38, 112), a spot covered by the first portrait's mark. The mark is plain
    // magenta, so one pixel is enough.
    auto markShown = [] { return SameColor(ScreenPixel(4 + 34, 78 + 34), MAGENTA); };
    RunFrames(2);
    EXPECT_FALSE(markShown());
    gParty.members[0]->pendingPicks[0] = ATTR_DEXTERITY;
    RunFrames(2);
    EXPECT_TRUE(markShown()) << "a pick waits";
    OpenSheetByKey(KEY_ONE);
    RunFrames(2);
    // The sheet has applied the pick, 10 to 11, which also empties the queue and so removes the
    // reason for the mark.
    EXPECT_EQ(gParty.members[0]->attributes[ATTR_DEXTERITY], 11);
    Tap(KEY_ESCAPE);
    ASSERT_EQ(gGameState, STATE_IN_GAME);
    RunFrames(2);
    EXPECT_FALSE(markShown()) << "applied on the sheet";
}

}  // namespace

namespace {

// With the book open, Enter held 40 frames learns the chosen spell and spends the point; the hold does not
// start without a spell point.
TEST(CharacterSheet, EnterHeldWithTheBookOpenLearnsTheChosenSpell) {
    StartOnOpenField();
    SkipTutorials();
    Character* mage = MakeMage(0);
    OpenSheetByKey(KEY_ONE);
    ClickPointAt(588, 129);
    ASSERT_EQ(gSpellbook.open, 1);
    constexpr int kSpell = 3;
    ASSERT_FALSE(KnowsSpell(mage, kSpell));
    // Chooses the spell directly instead of clicking a page, so the test does not depend on the
    // book's layout.
    gSpellbook.chosenLeft = kSpell;
    mage->spellPoints = 0;
    gInput.device = INPUT_KEYBOARD;
    PushKeyDown(KEY_ENTER);
    RunFrames(10);
    EXPECT_EQ(gSheetUi.learnHold, 0) << "no spell point";
    // Enter is still down from before, so the hold must be able to start in the middle of a press.
    // 60 frames leave room for the 40 it needs, and with the point spent it cannot start again.
    mage->spellPoints = 1;
    RunFrames(60);
    PushKeyUp(KEY_ENTER);
    RunFrames(2);
    EXPECT_TRUE(KnowsSpell(mage, kSpell));
    EXPECT_EQ(mage->spellPoints, 0);
    EXPECT_EQ(gGameState, STATE_CHARACTER_SHEET) << "Enter with the book open does not close the sheet";
    EXPECT_EQ(gSpellbook.open, 1);
}

}  // namespace
