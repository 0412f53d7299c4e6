// The in-game screen assets in a window: fixture archives, registry copies, reload rules, the heap after a
// second run, and the HUD's pixels.
#include "exploration/game_screen_assets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "assets/gfx_registry.h"
#include "core/game_state.h"
#include "core/paths.h"
#include "core/text_table.h"
#include "frontend/frontend_fixture.h"
#include "frontend/main_menu.h"
#include "frontend/menu_focus.h"
#include "party/party_portraits.h"
#include "party/party_selection.h"
#include "party/roster_file.h"
#include "support/alloc_counter.h"
#include "support/game_harness.h"
#include "ui/transitions.h"
#include "world/world_state.h"

namespace {

using frontend_fixture::FlatPng;
using frontend_fixture::KitPicture;

// Builds the archive in memory, header first and then one entry per picture, and writes it under
// data/ in the working folder. The result of mkdir is ignored because the folder exists from the
// second call on. Writing the same name again replaces the archive, which the second-run test
// relies on.
void WriteArchive(const char* file, const std::vector<KitPicture>& pictures) {
    std::vector<uint8_t> bytes;
    archive_fixture::AppendHeader(bytes);
    for (const KitPicture& p : pictures) archive_fixture::AppendEntry(bytes, p.name, p.png);
    mkdir("data", 0755);
    archive_fixture::WriteWholeFile(std::string("data/") + file, bytes);
}

// Names follow the given numbers, port-1.png and so on, and the numbers may have gaps, which lets
// a test check where the loader stops counting.
std::vector<KitPicture> Portraits(std::initializer_list<int> numbers) {
    std::vector<KitPicture> out;
    for (int n : numbers) out.push_back({"port-" + std::to_string(n) + ".png", FlatPng(4, 4, Color{10, 20, 30, 255})});
    return out;
}

// A window and the archive base in the case's working folder; the registry empty.
void OpenWithArchives() {
    // Textures need the graphics context that comes with the window, so it is opened before
    // anything is loaded.
    OpenTestWindow();
    std::snprintf(gArchiveBase, sizeof gArchiveBase, "%s", ".");
    // Tests that expect GFX_FREE depend on starting from an empty registry.
    ResetGfxRegistry();
}

// Gives 0 for a picture that was not found. Two such results compare equal, so a test must also
// check for a nonzero texture or a loaded state before it trusts a match.
unsigned TextureOf(int picture) {
    const SpriteImage* s = GetGameScreenPicture(picture);
    return s ? s->texture.id : 0;
}

// One picture may serve several ids: the priest's book fills 145 and 150 with the same texture.
// The dial is 18 x 1694, which cuts into 77 frames of 22 rows, and the registry copy must carry
// that grid too. Portrait n goes to id 602 + n.
TEST(GameScreenAssetsFiles, PicturesFillTheirIdsAndGridsCutFromTheTexture) {
    OpenWithArchives();
    WriteArchive("gui.zkd", {{"viewport-view.png", FlatPng(64, 36, RED)},
                             {"gfx-book-pr.png", FlatPng(20, 10, BLUE)},
                             {"viewport-time-day.png", FlatPng(18, 1694, GREEN)},
                             {"gfx-spell-r6.png", FlatPng(121, 26, GRAY)}});
    // Number 6 is left out on purpose: counting ends at the gap, so five portraits load and number
    // 7, which would be id 609, stays out.
    WriteArchive("port.zkd", Portraits({1, 2, 3, 4, 5, 7}));
    // A registered entry whose picture is missing keeps its state.
    ASSERT_TRUE(RegisterGfx(61, "compass", GFX_CAT_GUI, GFX_SOURCE_ARCHIVE_NAME, "./data/gui.zkd",
                            "viewport-compdir.png", 0, SPRITE_SHEET, 4, 1, 1));
    LoadGameScreenAssets();

    ASSERT_NE(TextureOf(GSP_VIEW_FRAME), 0u);
    EXPECT_EQ(GetGfxState(54), GFX_LOADED);
    EXPECT_EQ(GetGfxEntry(54)->sprite.texture.id, TextureOf(GSP_VIEW_FRAME));
    for (int id : {145, 150}) {
        EXPECT_EQ(GetGfxState(id), GFX_LOADED) << id;
        EXPECT_EQ(GetGfxEntry(id)->sprite.texture.id, TextureOf(GSP_BOOK_PRIEST)) << id;
    }
    EXPECT_EQ(GetGfxEntry(182)->sprite.texture.id, TextureOf(GSP_SPELL_ROW_RIGHT_1 + 5));
    const SpriteImage* dial = GetGameScreenPicture(GSP_DIAL_DAY);
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->frameWidth, 18);
    EXPECT_EQ(dial->frameHeight, 22);
    EXPECT_EQ(GetGfxEntry(90)->sprite.frameHeight, 22);

    EXPECT_EQ(GetGfxState(61), GFX_REGISTERED);
    EXPECT_EQ(GetGameScreenPicture(GSP_COMPASS), nullptr);

    EXPECT_EQ(GetGamePortraitCount(), 5);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(GetGfxState(602 + n), GFX_LOADED) << n;
        EXPECT_EQ(GetGfxEntry(602 + n)->sprite.texture.id, GetGamePortrait(n - 1)->texture.id) << n;
    }
    EXPECT_NE(GetGfxState(608), GFX_LOADED);
    EXPECT_NE(GetGfxState(609), GFX_LOADED);

    // Every copied id has source none, found or not.
    for (int id : {54, 55, 61, 90, 91, 145, 150, 171, 182, 603, 737, 812, 822, 828, 832, 833}) {
        EXPECT_EQ(GetGfxEntry(id)->source, GFX_SOURCE_NONE) << id;
    }
    // After unloading, the copied ids must stop reading as loaded, since the textures they shared
    // are released.
    UnloadGameScreenAssets();
    EXPECT_NE(GetGfxState(54), GFX_LOADED);
    EXPECT_NE(GetGfxState(603), GFX_LOADED);
}

// An absent archive gives no portraits and leaves id 603 free. With 101 pictures on offer the
// count stops at 99, so the last id filled is 602 + 99 = 701 and 702 stays free.
TEST(GameScreenAssetsFiles, PortraitsStopAtNinetyNineAndNeedTheirArchive) {
    OpenWithArchives();
    LoadGameScreenAssets();
    EXPECT_EQ(GetGamePortraitCount(), 0);
    EXPECT_EQ(GetGfxState(603), GFX_FREE);

    std::vector<KitPicture> many;
    for (int n = 1; n <= 101; ++n) many.push_back({"port-" + std::to_string(n) + ".png", FlatPng(2, 2, WHITE)});
    WriteArchive("port.zkd", many);
    LoadGameScreenAssets();
    EXPECT_EQ(GetGamePortraitCount(), 99);
    EXPECT_EQ(GetGfxState(701), GFX_LOADED);
    EXPECT_EQ(GetGfxState(702), GFX_FREE);
    UnloadGameScreenAssets();
}

// The loader must release what its previous run made, without an unload in between. Equal numbers
// of live blocks after one run and after two show that nothing piles up.
TEST(GameScreenAssetsFiles, ASecondRunReleasesTheFirstAndDropsCopiesOfMissingPictures) {
    OpenWithArchives();
    WriteArchive("gui.zkd", {{"viewport-view.png", FlatPng(64, 36, RED)},
                             {"gfx-btnres2.png", FlatPng(72, 13, BROWN)},
                             {"camp-fire1.png", FlatPng(8, 8, ORANGE)}});
    WriteArchive("port.zkd", Portraits({1, 2}));
    WriteArchive("fx.zkd", {{"music-mu1.png", FlatPng(4, 4, WHITE)}});

    // Counting starts before the first run, so both readings share one baseline. The lower bound
    // on the first reading keeps the comparison from passing with a counter that saw nothing.
    StartCountingAllocations();
    LoadGameScreenAssets();
    const long oneRun = CountedThreadLiveBlocks();
    LoadGameScreenAssets();
    const long twoRuns = CountedThreadLiveBlocks();
    StopCountingAllocations();
    EXPECT_GT(oneRun, 200);  // about 190 buttons and their captions
    EXPECT_EQ(twoRuns, oneRun);

    // The overlay is gone from the archive: its id must not keep the freed texture.
    WriteArchive("gui.zkd", {{"gfx-btnres2.png", FlatPng(72, 13, BROWN)}});
    LoadGameScreenAssets();
    EXPECT_EQ(GetGameScreenPicture(GSP_VIEW_FRAME), nullptr);
    EXPECT_NE(GetGfxState(54), GFX_LOADED);
    UnloadGameScreenAssets();
}

// Start-up with a six-character roster and the main menu shown.
void StartWithRoster(int count) {
    // The configuration has to be on disk before start-up reads it.
    frontend_fixture::WriteTutorialsDoneConfig();
    ASSERT_TRUE(StartUpGameForTest());
    for (int i = 0; i < count; ++i) {
        Character c{};
        std::snprintf(c.name, sizeof c.name, "Hero%d", i);
        c.characterClass = static_cast<uint8_t>(i);
        for (uint8_t& a : c.attributes) a = 10;
        c.hitPoints = c.hitPointsMax = 20;
        ASSERT_TRUE(AppendRosterCharacter(&c));
    }
    LoadMainMenu();  // start-up loaded it before the roster was written
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
}

// Takes game-screen coordinates. The window shows them at twice the size, so 2 * x + 1 lands
// inside the doubled pixel: 60 becomes 121. Frames run between move, press and release so that the
// button sees them as separate steps.
void ClickAt(int x, int y) {
    PushMouseMove(2 * x + 1, 2 * y + 1);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
}

// Aims at the middle of the button as the menu holds it now, so the menu must be loaded first.
void ClickMenuButton(int button) {
    const UiButton* b = gMainMenu.buttons[button];
    ClickAt(b->x + b->width / 2, b->y + b->height / 2);
}

// Waits for both the in-game state and the exploration screen, for at most 300 frames so that a
// start that never finishes fails instead of hanging. A failed ASSERT here leaves only this
// helper; the calling test goes on.
void QuickStart() {
    ClickMenuButton(MENU_QUICK_START);
    for (int i = 0; i < 300 && !(gGameState == STATE_IN_GAME && gWorld.inGameScreen == SCREEN_EXPLORATION); ++i) {
        RunFrames(1);
    }
    ASSERT_EQ(gGameState, STATE_IN_GAME);
}

// Sets the state directly instead of going through the pause menu, then gives the main loop two
// frames to bring the menu back.
void BackToMenu() {
    gGameState = STATE_MAIN_MENU;
    RunFrames(2);
    ASSERT_TRUE(IsMainMenuLoaded());
}

// The load count keeps growing over the process, so it is compared with its value at the start.
// Quick start loads once, a hundred further frames add nothing, a party selection brings the
// second load, and a later quick start reuses it.
TEST(GameScreenAssetsRuns, LoaderRunsOnceAGameAndAgainOnlyAfterAPartySelection) {
    StartWithRoster(6);
    const int before = GetGameScreenAssetsLoadCount();
    QuickStart();
    EXPECT_EQ(GetGameScreenAssetsLoadCount() - before, 1);
    RunFrames(100);
    EXPECT_EQ(GetGameScreenAssetsLoadCount() - before, 1);

    BackToMenu();
    ClickMenuButton(MENU_PARTY_SELECTION);
    ASSERT_EQ(gGameState, STATE_PARTY_SELECT);
    // Six characters of the first page into the six slots, then START NEW ADVENTURE.
    static const int kX[] = {18, 18, 18, 249, 249, 249};
    static const int kY[] = {22, 74, 126, 22, 74, 126};
    for (int i = 0; i < 6; ++i) {
        // The first click picks the character and the second drops it into slot i. For i = 0 the
        // first lands at 169 + 18 + 24 = 211 and 67 + 22 + 24 = 113, inside the portrait.
        ClickAt(169 + kX[i] + 24, 67 + kY[i] + 24);
        ClickAt(GetPortraitSlotPlace(i).x + 24, GetPortraitSlotPlace(i).y + 24);
    }
    ASSERT_TRUE(IsPartyComplete());
    ClickAt(169 + 230, 67 + 217);
    RunFrames(3);
    ASSERT_EQ(gGameState, STATE_IN_GAME);
    EXPECT_EQ(GetGameScreenAssetsLoadCount() - before, 2);

    BackToMenu();
    QuickStart();
    RunFrames(5);
    EXPECT_EQ(GetGameScreenAssetsLoadCount() - before, 2);
}

// Visits the menu and the creation sheet between two games. If a screen on the way put its own
// picture under one of these ids or released it, the registry would show another texture or state
// than the loader's picture.
TEST(GameScreenAssetsRuns, CopiedIdsKeepThisLoadersTexturesAfterMenuAndCreationSheet) {
    WriteArchive("gui.zkd", {{"viewport-view.png", FlatPng(64, 36, RED)},
                             {"gfx-book-pr.png", FlatPng(20, 10, BLUE)},
                             {"gfx-spell-l1.png", FlatPng(121, 26, GRAY)},
                             {"gfx-closebk.png", FlatPng(33, 12, GRAY)}});
    WriteArchive("port.zkd", Portraits({1, 2}));
    StartWithRoster(6);
    QuickStart();
    RunFrames(3);
    BackToMenu();
    gGameState = STATE_CREATION_SHEET;
    RunFrames(3);
    BackToMenu();
    QuickStart();
    RunFrames(3);

    ASSERT_NE(TextureOf(GSP_VIEW_FRAME), 0u);
    struct Case {
        int id;
        unsigned texture;
    } cases[] = {
        {54, TextureOf(GSP_VIEW_FRAME)},      {145, TextureOf(GSP_BOOK_PRIEST)},
        {150, TextureOf(GSP_BOOK_PRIEST)},    {171, TextureOf(GSP_SPELL_ROW_LEFT_1)},
        {603, GetGamePortrait(0)->texture.id}, {604, GetGamePortrait(1)->texture.id},
    };
    for (const Case& c : cases) {
        // Without this check a picture that failed to load would match an empty registry entry, 0
        // against 0.
        ASSERT_NE(c.texture, 0u) << c.id;
        EXPECT_EQ(GetGfxState(c.id), GFX_LOADED) << c.id;
        EXPECT_EQ(GetGfxEntry(c.id)->sprite.texture.id, c.texture) << c.id;
    }
    EXPECT_EQ(gGameButtons.spellbookClose->sprite, GetGameScreenPicture(GSP_BOOK_CLOSE));
}

// Flat fixture pictures: the overlay, the dial's first frame and the party tile show at their places.
TEST(GameHudPixels, OverlayDialAndPartyTile) {
    // Three distinct flat colours let a single sampled pixel tell which picture was drawn there.
    const Color overlay{200, 30, 30, 255};
    const Color dial{30, 200, 30, 255};
    const Color party{30, 30, 200, 255};
    // The overlay covers the top-left corner only; the tile sheet holds only the +y arrow (frame 16).
    const auto tiles = frontend_fixture::SheetPng(10, 3, 10, 10, [&](int n) { return n == 16 ? party : BLANK; });
    const auto dials = frontend_fixture::SheetPng(1, 77, 18, 22, [&](int n) { return n == 0 ? dial : BLANK; });
    WriteArchive("gui.zkd", {{"viewport-view.png", FlatPng(40, 40, overlay)},
                             {"viewport-time-day.png", dials},
                             {"viewport-mmaptile.png", tiles}});
    StartWithRoster(6);
    QuickStart();
    // The opening fade alters the pixels, so sampling waits until it has ended, for 600 frames at
    // most.
    for (int i = 0; i < 600 && IsPixelateFadeActive(); ++i) RunFrames(1);
    // Day at tick 0 selects the dial's first frame, and facing +y selects tile 16, the two frames
    // that have colour in the fixture sheets.
    gWorld.dayPhase = DAY_PHASE_DAY;
    gWorld.clockTicks = 0;
    gWorld.facing = FACING_PLUS_Y;
    RunFrames(1);
    EXPECT_TRUE(SameColor(ScreenPixel(20, 20), overlay, 2));
    // The dial starts at (4, 64), so row 67 lies below the 40-pixel overlay and cannot be mistaken
    // for it.
    EXPECT_TRUE(SameColor(ScreenPixel(4 + 9, 64 + 3), dial, 2));
    EXPECT_TRUE(SameColor(ScreenPixel(585 + 5, 32 + 5), party, 2));
    // One tile to the left must be free of the party colour, which pins the tile's column.
    EXPECT_FALSE(SameColor(ScreenPixel(575 + 5, 32 + 5), party, 2));
}

// A side button posts its tooltip after 60 frames of hover, the log button after 20 still frames; without its
// picture a button still reacts but shows nothing.
TEST(GameHudButtons, TooltipsAfterTheirDelays) {
    WriteArchive("gui.zkd", {{"viewport-setupico.png", FlatPng(60, 22, GOLD)}});
    StartWithRoster(6);
    QuickStart();
    for (int i = 0; i < 600 && IsPixelateFadeActive(); ++i) RunFrames(1);
    PushMouseMove(2 * 60 + 1, 2 * 30 + 1);  // over settings (54, 22, 20 x 22)
    RunFrames(2);
    EXPECT_EQ(gGameButtons.sideButtons[SIDE_SETTINGS]->state, BUTTON_HOVER);
    // Together with the two frames before, 52 frames of hover are still short of 60; the next 12
    // make 64 and pass the delay.
    RunFrames(50);
    EXPECT_EQ(gTooltipRequest.text, nullptr);
    RunFrames(12);
    ASSERT_NE(gTooltipRequest.text, nullptr);
    EXPECT_STREQ(gTooltipRequest.text, "Settings");

    PushMouseMove(2 * 515 + 1, 2 * 30 + 1);  // over the log button
    // 19 frames fall one short of the log button's 20, and three more pass it. The empty request
    // also shows that the settings tooltip did not linger.
    RunFrames(19);
    EXPECT_EQ(gTooltipRequest.text, nullptr);
    RunFrames(3);
    ASSERT_NE(gTooltipRequest.text, nullptr);
    EXPECT_STREQ(gTooltipRequest.text, "Adventure & battle log, notes");

    PushMouseMove(2 * 100 + 1, 2 * 30 + 1);  // over rest, whose picture is missing
    RunFrames(70);
    EXPECT_EQ(gGameButtons.sideButtons[SIDE_REST]->state, BUTTON_HOVER);
    EXPECT_EQ(gTooltipRequest.text, nullptr);
}

TEST(GameHudButtons, TheLogTooltipWithoutASlovenianTextShowsTheEnglishOne) {
    StartWithRoster(6);
    // Set after start-up but before quick start, because the loader picks its texts by the
    // language in force when it runs.
    gLanguage = LANGUAGE_SLOVENIAN;
    QuickStart();
    for (int i = 0; i < 600 && IsPixelateFadeActive(); ++i) RunFrames(1);
    PushMouseMove(2 * 515 + 1, 2 * 30 + 1);  // over the log button
    RunFrames(22);
    ASSERT_NE(gTooltipRequest.text, nullptr);
    EXPECT_STREQ(gTooltipRequest.text, "Adventure & battle log, notes");
    gLanguage = LANGUAGE_ENGLISH;
}

}  // namespace
