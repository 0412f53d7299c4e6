// The in-game screen assets without archives: buttons, players, the boat record and the load flag.
#include "exploration/game_screen_assets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "assets/gfx_registry.h"
#include "assets/archive_fixture.h"
#include "assets/fonts.h"
#include "battle/battle_member_select.h"
#include "core/paths.h"
#include "core/text_table.h"
#include "exploration/game_screen_animations.h"
#include "view/object_gfx_sets.h"
#include "view/world_gfx_sets.h"

namespace {

// Loads with the archive base in an empty folder: no picture, model or font is found.
class GameScreenAssets : public ::testing::Test {
protected:
    // A member rather than a local, so the folder lasts from the load in SetUp to the unload in
    // TearDown.
    archive_fixture::TempDir dir;
    char savedBase[kPathSize] = {};
    uint8_t savedLanguage = 0;

    // The globals are saved before they are changed, and the load comes last so that it already
    // looks in the empty folder. Every test here therefore starts with one finished load.
    void SetUp() override {
        std::memcpy(savedBase, gArchiveBase, sizeof savedBase);
        savedLanguage = gLanguage;
        std::snprintf(gArchiveBase, sizeof gArchiveBase, "%s", dir.path.c_str());
        LoadGameScreenAssets();
    }
    // Unloads first, then restores the path and language that the other tests share.
    void TearDown() override {
        UnloadGameScreenAssets();
        std::memcpy(gArchiveBase, savedBase, sizeof savedBase);
        gLanguage = savedLanguage;
    }
};

// The expected values of one button. Entries are filled by position, so a new field must go at the
// end or every table below shifts. The three frame numbers index the button's picture, and -1
// stands for no frame.
struct Expected {
    const UiButton* button;
    int x, y, width, height;
    int normal, hover, pressed;
    int silent;
    const char* tooltip;  // null: none
};

// Compares a button with its expected entry, plus what the buttons here have in common: enabled,
// no picture, and a tooltip delay of 60 even where there is no tooltip. The null check is fatal
// and leaves the helper before the pointer is used.
void ExpectButton(const Expected& e, const char* what) {
    ASSERT_NE(e.button, nullptr) << what;
    const UiButton& b = *e.button;
    EXPECT_EQ(b.x, e.x) << what;
    EXPECT_EQ(b.y, e.y) << what;
    EXPECT_EQ(b.width, e.width) << what;
    EXPECT_EQ(b.height, e.height) << what;
    EXPECT_EQ(b.normalFrame, e.normal) << what;
    EXPECT_EQ(b.hoverFrame, e.hover) << what;
    EXPECT_EQ(b.pressedFrame, e.pressed) << what;
    EXPECT_EQ(b.silent, e.silent) << what;
    EXPECT_EQ(b.disabled, 0) << what;
    EXPECT_EQ(b.tooltipDelay, 60) << what;
    EXPECT_EQ(b.sprite, nullptr) << what;  // every picture is missing
    if (e.tooltip) {
        ASSERT_NE(b.tooltip, nullptr) << what;
        EXPECT_STREQ(b.tooltip, e.tooltip) << what;
    } else {
        EXPECT_EQ(b.tooltip, nullptr) << what;
    }
}

// Geometry must come from the table and not from the pictures, as none is found here. The two
// auto-battle buttons share a sheet in alternation, 0, 2, 4 and 1, 3, 5. Rows of three frames give
// the higher numbers: automap button 4 starts at 3 x 4 = 12 and the pin at [5][5] at 3 x 5 = 15.
TEST_F(GameScreenAssets, HudButtonsKeepTheirTableRectanglesFramesAndTooltips) {
    const GameScreenButtons& g = gGameButtons;
    const Expected cases[] = {
        {g.viewArrows[VIEW_ARROW_BACK], 310, 327, 21, 15, 0, 1, 2, 1, nullptr},
        {g.viewArrows[VIEW_ARROW_FORWARD], 310, 311, 21, 13, 0, 1, 2, 1, nullptr},
        {g.viewArrows[VIEW_ARROW_LEFT], 254, 329, 35, 13, 0, 1, 2, 1, nullptr},
        {g.viewArrows[VIEW_ARROW_RIGHT], 353, 328, 35, 13, 0, 1, 2, 1, nullptr},
        {g.viewArrows[VIEW_ARROW_TURN_LEFT], 254, 312, 35, 12, 0, 1, 2, 1, nullptr},
        {g.viewArrows[VIEW_ARROW_TURN_RIGHT], 353, 312, 35, 12, 0, 1, 2, 1, nullptr},
        {g.sideButtons[SIDE_SETTINGS], 54, 22, 20, 22, 0, 1, 2, 0, "Settings"},
        {g.sideButtons[SIDE_PICK_LOCK], 26, 330, 22, 22, 0, 1, 2, 0, "Pick Lock"},
        {g.sideButtons[SIDE_REST], 95, 22, 23, 22, 0, 1, 2, 0, "Rest Party"},
        {g.sideButtons[SIDE_LOAD_SAVE], 15, 22, 23, 22, 0, 1, 2, 0, "Load/Save Game"},
        {g.sideButtons[SIDE_SEARCH], 558, 330, 21, 22, 0, 1, 2, 0, "Search"},
        {g.sideButtons[SIDE_USE_ITEM], 591, 330, 21, 22, 0, 1, 2, 0, "Use Item"},
        {g.sideButtons[SIDE_CAST_SPELL], 58, 330, 23, 22, 0, 1, 2, 0, "Cast Spell"},
        {g.battleGiveUp, 93, 314, 93, 40, 0, 1, 2, 0, nullptr},
        {g.battleFight, 452, 312, 107, 43, 0, 1, 2, 0, nullptr},
        {g.autoBattleRound, 57, 310, 24, 16, 0, 2, 4, 0, "Auto battle (1 round)"},
        {g.autoBattleFull, 559, 310, 24, 16, 1, 3, 5, 0, "Auto battle (full)"},
        // Placed by their screens: size only; sizes of missing one-frame pictures are the nominal ones.
        {g.spellbookClose, 0, 0, 11, 12, 0, 1, 2, 0, nullptr},
        {g.spellbookNext, 0, 0, 18, 18, 0, 1, 2, 0, nullptr},
        {g.spellbookPrevious, 0, 0, 18, 18, 0, 1, 2, 0, nullptr},
        {g.learnLeft, 0, 0, 41, 21, 0, 1, 2, 0, nullptr},
        {g.learnRight, 0, 0, 41, 21, 0, 1, 2, 0, nullptr},
        {g.unlock, 0, 0, 36, 36, 0, 1, 2, 0, nullptr},
        {g.chestClose, 0, 0, 15, 15, 0, 1, 2, 0, nullptr},
        {g.useItemClose, 0, 0, 11, 12, 0, 1, 2, 0, nullptr},
        {g.castSelect, 0, 0, 60, 22, 0, 1, 2, 0, nullptr},
        {g.automapClose, 0, 0, 11, 12, 0, 1, 2, 0, nullptr},
        {g.automapSide[0], 0, 0, 21, 41, 0, 1, 2, 0, nullptr},
        {g.automapSide[4], 0, 0, 21, 41, 12, 13, 14, 0, nullptr},
        {g.lockPins[0][0], 0, 0, 17, 17, 0, 1, 2, 0, nullptr},
        {g.lockPins[5][5], 0, 0, 17, 17, 15, 16, 17, 0, nullptr},
    };
    for (const Expected& e : cases) ExpectButton(e, e.tooltip ? e.tooltip : "button");
    // A spell row has frames for hover and pressed alone, 0 and 1, so its normal frame is -1.
    for (int i = 0; i < kSpellRowsPerPage; ++i) {
        ExpectButton({g.spellRowsLeft[i], 0, 0, 121, 13, -1, 0, 1, 1, nullptr}, "left spell row");
        ExpectButton({g.spellRowsRight[i], 0, 0, 121, 13, -1, 0, 1, 1, nullptr}, "right spell row");
    }
    EXPECT_STREQ(g.learnLeft->caption, "LEARN");
    EXPECT_EQ(g.learnLeft->font, &gFonts[FONT_3X6]);
    EXPECT_EQ(g.learnLeft->fontSize, 6);  // the default font stands in at the 3 x 6 font's size
    EXPECT_STREQ(g.castSelect->caption, "Select");
    EXPECT_EQ(g.castSelect->fontSize, 7);
    // These captions keep one colour in all three states, unlike the three-slice buttons, whose
    // active caption differs.
    for (const UiButton* b : {g.learnRight, g.castSelect}) {
        for (Color c : {b->captionNormal, b->captionActive, b->captionDisabled}) {
            EXPECT_TRUE(c.r == 124 && c.g == 96 && c.b == 63 && c.a == 255);
        }
    }
}

// A three-slice button is drawn from a left, a middle and a right piece, with three pieces per
// state in a row: normal 0 to 2, hover 3 to 5, pressed 6 to 8. Checking normal left (0), hover
// middle (3 + 1 = 4) and pressed right (6 + 2 = 8) covers each state and each piece once.
TEST_F(GameScreenAssets, ThreeSliceButtonsCarryTheirCaptionsAndSizes) {
    const GameScreenButtons& g = gGameButtons;
    struct Case {
        const SpriteButton* button;
        int width;
        const char* caption;
    } cases[] = {
        {g.ok, 40, "OK"},
        {g.yes, 40, "YES"},
        {g.no, 40, "NO"},
        {g.resume, 40, "RESUME"},
        {g.cancel, 40, "CANCEL"},
        {g.pauseMenu[PAUSE_BACK_TO_GAME], 160, "Back to the Game"},
        {g.pauseMenu[PAUSE_LOAD_SAVE], 160, "Load / Save Game"},
        {g.pauseMenu[PAUSE_HELP], 160, "Help"},
        {g.pauseMenu[PAUSE_MAIN_MENU], 160, "Back to Main Menu"},
        {g.pauseMenu[PAUSE_QUIT], 160, "Quit Game"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.caption;
        EXPECT_EQ(c.button->width, c.width) << c.caption;
        EXPECT_EQ(c.button->height, 13) << c.caption;
        EXPECT_STREQ(c.button->caption, c.caption);
        EXPECT_EQ(c.button->normal.left, 0);
        EXPECT_EQ(c.button->hover.middle, 4);
        EXPECT_EQ(c.button->pressed.right, 8);
        EXPECT_EQ(c.button->captionActive.r, 255) << c.caption;
        EXPECT_EQ(c.button->captionNormal.r, 124) << c.caption;
        EXPECT_EQ(c.button->font, &gFonts[FONT_3X6]);
    }
}

TEST_F(GameScreenAssets, CaptionsFollowTheLanguageWhenTheLoaderRuns) {
    gLanguage = LANGUAGE_SLOVENIAN;
    // The load in SetUp ran under the earlier language, so the loader has to run again before the
    // captions can change.
    LoadGameScreenAssets();
    EXPECT_STREQ(gGameButtons.pauseMenu[PAUSE_HELP]->caption, "Navodila");
    // Texts without a Slovenian column show the English one.
    EXPECT_STREQ(gGameButtons.battleOrders[ORDER_KICK][0]->tooltip, "Kick");
    EXPECT_STREQ(gGameButtons.battleOrders[ORDER_USE_ITEM][5]->tooltip, "Use Item / Switch Equipment");
    EXPECT_STREQ(gGameButtons.autoBattleRound->tooltip, "Auto battle (1 round)");
    EXPECT_STREQ(gGameButtons.autoBattleFull->tooltip, "Auto battle (full)");
}

// An order's number is not its place in the picture: the place comes from a separate list, and
// each place has four frames, two for the left column of slots and two for the right.
TEST_F(GameScreenAssets, BattleOrderButtonsUseTheirListPlaceAndSlotColumn) {
    struct Case {
        uint8_t order;
        int place;
        const char* name;
    } cases[] = {
        {ORDER_NORMAL_ATTACK, 2, "Normal Attack"}, {ORDER_GO_BERSERK, 0, "Go Berserk!"},
        {ORDER_DEFEND_COUNTER, 1, "Defend & Counter"}, {ORDER_WARDANCE, 12, "Jester's Wardance"},
        {ORDER_USE_ITEM, 11, "Use Item / Switch Equipment"}, {ORDER_THROW, 10, "Throw"},
    };
    const int xs[] = {76, 531, 76, 531, 76, 531};
    const int ys[] = {74, 74, 154, 154, 234, 234};
    for (const Case& c : cases) {
        for (int s = 0; s < kBattleMemberSlots; ++s) {
            // Even slots stand on the left, odd ones on the right. Throw has place 10, so slot 3
            // gets 4 x 10 + 2 = 42 as its normal frame and 43 for both hover and pressed.
            const int base = 4 * c.place + (s % 2 == 0 ? 0 : 2);
            ExpectButton({gGameButtons.battleOrders[c.order][s], xs[s], ys[s], 32, 32, base, base + 1, base + 1, 1,
                          c.name},
                         c.name);
        }
    }
    // The map is a permutation of the list.
    bool seen[kBattleOrderCount] = {};
    // Places index this array, so each must stay below kBattleOrderCount. A place left unmarked
    // would mean that no order uses it.
    for (uint8_t place : kBattleOrderPlaces) seen[place] = true;
    for (bool s : seen) EXPECT_TRUE(s);
}

// The buttons in a slot's row share one hover callback, and each slot has its own function. A row
// lies just under the 32-pixel order button: 74 + 32 + 1 = 107.
TEST_F(GameScreenAssets, MemberRowButtonsSelectTheirSlotOnHover) {
    const ButtonCallback select[] = {SelectBattleMember0, SelectBattleMember1, SelectBattleMember2,
                                     SelectBattleMember3, SelectBattleMember4, SelectBattleMember5};
    const int ys[] = {107, 107, 187, 187, 267, 267};
    for (int s = 0; s < kBattleMemberSlots; ++s) {
        for (int k = 0; k < kMemberRowButtons; ++k) {
            // Each step of k takes six frames, three for the left column and three for the right.
            // Slot 3 with k = 1 gives 3 + 6 = 9, so frames 9, 10 and 11, at x = 506 + 14 = 520.
            const int b = (s % 2 == 0 ? 0 : 3) + 6 * k;
            const UiButton* button = gGameButtons.battleMemberRows[s][k];
            ExpectButton({button, (s % 2 == 0 ? 79 : 506) + 14 * k, ys[s], 13, 13, b, b + 1, b + 2, 1, nullptr},
                         "member row");
            EXPECT_EQ(button->onHover.fn, select[s]);
        }
    }
}

// Frames are laid out even though their pictures are absent. Frame k starts at step x k, and the
// length is normally frames x step, such as 15 x 3 = 45 for the notes. The camp fire is the
// exception: its last frame starts at 40 and its length is 41, so it loops almost at once.
TEST_F(GameScreenAssets, PlayersGetTheirFramesLengthsAndLoopsAndStayStopped) {
    struct Case {
        const SpriteAnimPlayer* player;
        int frames, step, length, loop;
    } cases[] = {
        {&gCampFireAnimation, 9, 5, 41, 1}, {&gNotesAnimation, 15, 3, 45, 0},   {&gWarDanceAnimation, 11, 4, 44, 0},
        {&gSwooshAnimation, 5, 3, 15, 0},   {&gSnowAnimation, 5, 20, 100, 0},   {&gLavaFloorAnimation, 3, 30, 90, 1},
        {&gWaterfallAnimation, 3, 30, 90, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.player->frameCount, c.frames) << c.length;
        for (int k = 0; k < c.frames; ++k) {
            EXPECT_EQ(c.player->frameStart[k], c.step * k) << c.length;
            EXPECT_EQ(c.player->frameScale[k], 1.0f);
            EXPECT_EQ(c.player->frameRotation[k], 0.0f);
        }
        EXPECT_EQ(c.player->length, c.length);
        EXPECT_EQ(c.player->loop, c.loop) << c.length;
        // Loading prepares the players but starts none; that is left to the code that shows them.
        EXPECT_EQ(c.player->running, 0) << c.length;
    }
}

// The boat's record and the chest placements are fixed values that do not depend on an archive.
// The boat begins at -1, -1 with no destination. Chest set 2 has its own small scale and a slight
// lift, while sets 1 and 3 share theirs.
TEST_F(GameScreenAssets, BoatRecordAndChestModelPlacementsAreSet) {
    const WorldObject& b = gBoatObject;
    EXPECT_EQ(b.id, 5);
    EXPECT_EQ(b.map, 3);
    EXPECT_EQ(b.x, -1);
    EXPECT_EQ(b.y, -1);
    EXPECT_EQ(b.facing, 2);
    EXPECT_EQ(b.kind, 1);
    EXPECT_EQ(b.passable, 0);
    EXPECT_EQ(b.hasDestination, 0);
    EXPECT_EQ(b.destMap, -1);
    EXPECT_EQ(b.destX, -1);
    EXPECT_EQ(b.destY, -1);
    EXPECT_EQ(b.clickArea[0], -1);
    EXPECT_EQ(b.removed, 0);

    const ChestGfxSet* bag = FindChestGfxSet(2);
    ASSERT_NE(bag, nullptr);
    EXPECT_FLOAT_EQ(bag->modelScale.x, 0.4f);
    EXPECT_FLOAT_EQ(bag->modelOffset.y, 0.015f);
    for (int id : {1, 3}) {
        const ChestGfxSet* chest = FindChestGfxSet(id);
        ASSERT_NE(chest, nullptr) << id;
        EXPECT_FLOAT_EQ(chest->modelScale.y, 1.02f);
        EXPECT_FLOAT_EQ(chest->modelOffset.y, 0.0f);
        EXPECT_EQ(chest->closedModel, nullptr);  // no model archive
    }
    // The first overlay set alone has a code; the rest must read 0.
    EXPECT_EQ(gFloorOverlaySetsA[0].code, 1);
    for (int i = 1; i < kFloorOverlaySetCount; ++i) EXPECT_EQ(gFloorOverlaySetsA[i].code, 0);
}

// Marking the assets stale lowers the loaded flag, and the next load raises it again and adds one
// to the count. Unloading also empties the button pointers and the players, so code that holds a
// button must fetch it again after a reload.
TEST_F(GameScreenAssets, LoadedFlagFollowsStaleMarksAndUnload) {
    EXPECT_TRUE(AreGameScreenAssetsLoaded());
    const int runs = GetGameScreenAssetsLoadCount();
    MarkGameScreenAssetsStale();
    EXPECT_FALSE(AreGameScreenAssetsLoaded());
    LoadGameScreenAssets();
    EXPECT_TRUE(AreGameScreenAssetsLoaded());
    EXPECT_EQ(GetGameScreenAssetsLoadCount(), runs + 1);
    UnloadGameScreenAssets();
    EXPECT_FALSE(AreGameScreenAssetsLoaded());
    // One pointer near the start of the button record and one from the pause menu stand for the
    // whole.
    EXPECT_EQ(gGameButtons.viewArrows[0], nullptr);
    EXPECT_EQ(gGameButtons.pauseMenu[PAUSE_QUIT], nullptr);
    EXPECT_EQ(gCampFireAnimation.frameCount, 0);
    UnloadGameScreenAssets();  // twice is harmless
}

// The reset covers the six view arrows and nothing else, so the rest button, set to hover
// beforehand, has to keep its state.
TEST_F(GameScreenAssets, ResetViewArrowButtonsPutsAllSixBackToNormal) {
    for (UiButton* b : gGameButtons.viewArrows) b->state = BUTTON_PRESSED;
    gGameButtons.sideButtons[SIDE_REST]->state = BUTTON_HOVER;
    ResetViewArrowButtons();
    for (const UiButton* b : gGameButtons.viewArrows) EXPECT_EQ(b->state, BUTTON_NORMAL);
    EXPECT_EQ(gGameButtons.sideButtons[SIDE_REST]->state, BUTTON_HOVER);
}

TEST_F(GameScreenAssets, MissingPicturesLeaveRegistryStatesAndClearSources) {
    // A registered entry stays registered (not loaded) when its picture is missing; its source becomes none.
    for (int id : {54, 90, 145, 150, 171, 182, 737, 814, 828, 833}) {
        // The fixture does not reset the registry, so an id may be free or registered, depending
        // on what ran before. The check therefore asks only that it is not loaded.
        EXPECT_NE(GetGfxState(id), GFX_LOADED) << id;
        // The source is cleared whether or not the picture was found, which is why it can be
        // checked without archives.
        EXPECT_EQ(GetGfxEntry(id)->source, GFX_SOURCE_NONE) << id;
    }
    EXPECT_EQ(GetGamePortraitCount(), 0);
    EXPECT_EQ(GetBoatOverlayPicture(), nullptr);
}

}  // namespace
