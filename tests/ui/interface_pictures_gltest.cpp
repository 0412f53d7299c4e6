/*
 * Checks how interface pictures packed in archives end up as registry sprites, picture records and
 * shared dialog buttons. The fixture tests write small PNG archives where they need them, run the
 * loader in start-up order, then read the results back through the registry, the picture lookup
 * and the global button set. One test instead runs the game's start-up and compares its log.
 * Registry, buttons and language are process-wide state, so the archives have to exist and the
 * language has to be set before the loader runs.
 */
#include "ui/interface_pictures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "assets/archive.h"
#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/paths.h"
#include "core/text_table.h"
#include "frontend/options_screen.h"
#include "support/game_harness.h"
#include "support/log_capture.h"

namespace {

struct FixturePicture {
    const char* entry;
    int width, height;
};

// Writes data/<archive> holding one solid PNG per picture.
void WriteFixtureArchive(const char* archive, const std::vector<FixturePicture>& pictures) {
    // The result is ignored so that a second archive can go into a folder that already exists. The
    // ASSERT macros below leave only this helper when they fail, and the calling test runs on.
    mkdir("data", 0755);
    const std::string path = std::string("data/") + archive;
    bool first = true;
    for (const FixturePicture& p : pictures) {
        Image image = GenImageColor(p.width, p.height, Color{90, 140, 200, 255});
        ASSERT_TRUE(ExportImage(image, "fixture.png"));
        UnloadImage(image);
        // The first picture creates the archive and the later ones are appended to it, so an empty
        // list writes no archive at all.
        if (first) {
            ASSERT_TRUE(CreateArchive(path.c_str(), "fixture.png", p.entry));
        } else {
            ASSERT_TRUE(AppendArchiveEntry(path.c_str(), "fixture.png", p.entry));
        }
        first = false;
    }
}

// The window, the data folder and the built-in registry, as start-up has them before the pictures.
void LoadPicturesFromFixtures() {
    // Textures need the graphics context, so the window opens first. The registry is reset and
    // refilled before the loader installs pictures into its entries; a reset after loading would
    // work against it.
    OpenTestWindow();
    InitDataDirectoriesAt(".");
    ResetGfxRegistry();
    RegisterBuiltinGfx(gArchiveBase);
    LoadInterfacePictures(LoadOptionsScreen);
}

}  // namespace

TEST(InterfacePictures, StartUpWithoutArchivesLogsTheRegistryStats) {
    StartLogCapture();
    ASSERT_TRUE(StartUpGameForTest());
    StopLogCapture();
    // The group lines add up to the headline: 3 + 2 + 12 + 1 + 1 = 19 loaded, and the fourteen
    // totals sum to 378. Registering one more picture therefore changes two lines here.
    const std::vector<std::string> expected = {
        "INFO: GFX Registry Stats: 378 registered, 19 loaded",
        "INFO:   [Core] 3/5 loaded",
        "INFO:   [Menu] 2/5 loaded",
        "INFO:   [GUI] 12/44 loaded",
        "INFO:   [Battle] 0/68 loaded",
        "INFO:   [Navigation] 1/40 loaded",
        "INFO:   [Portraits] 0/99 loaded",
        "INFO:   [Items] 1/7 loaded",
        "INFO:   [Spells] 0/50 loaded",
        "INFO:   [World] 0/1 loaded",
        "INFO:   [Actors] 0/36 loaded",
        "INFO:   [GameOver] 0/2 loaded",
        "INFO:   [Camp] 0/11 loaded",
        "INFO:   [Lockpick] 0/5 loaded",
        "INFO:   [Weather] 0/5 loaded",
    };
    std::vector<std::string> stats;
    for (const std::string& line : CapturedLogLines()) {
        // Collection starts at the headline and takes the lines right after it until 15 are held.
        // A foreign line in between fails the comparison, and so does a second headline, which is
        // added even when the list is full.
        if (line.rfind("INFO: GFX Registry Stats:", 0) == 0 || (!stats.empty() && stats.size() < expected.size())) {
            stats.push_back(line);
        }
    }
    EXPECT_EQ(stats, expected);
}

TEST(InterfacePictures, FrameSizesFromTheLoadedPictures) {
    WriteFixtureArchive("gui.zkd", {{"orbani.png", 256, 96},
                                    {"map-ico.png", 100, 50},
                                    {"gfx-sconfirm.png", 60, 66},
                                    {"infobut.png", 90, 40},
                                    {"items.png", 48, 48},
                                    {"gfx-closebk.png", 33, 12}});
    WriteFixtureArchive("env.zkd", {{"secret1.png", 64, 30}});
    LoadPicturesFromFixtures();
    struct Case {
        int id;
        int frameWidth, frameHeight;
    };
    // Frame sizes are the sheet divided by its grid: orbani.png at 256 x 96 gives 32 x 32 in 8
    // columns and 3 rows, map-ico.png at 100 x 50 gives 10 x 5 in a 10 x 10 grid, and secret1.png
    // at 64 x 30 gives two frames of 32 x 30.
    const Case cases[] = {{39, 32, 32}, {65, 10, 5}, {162, 60, 22}, {564, 32, 30}, {138, 24, 24}, {159, 11, 12}};
    for (const Case& c : cases) {
        const GfxEntry* e = GetGfxEntry(c.id);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->state, GFX_LOADED) << c.id;
        EXPECT_EQ(e->source, GFX_SOURCE_NONE) << c.id;
        EXPECT_NE(e->sprite.texture.id, 0u) << c.id;
        EXPECT_EQ(e->sprite.frameWidth, c.frameWidth) << c.id;
        EXPECT_EQ(e->sprite.frameHeight, c.frameHeight) << c.id;
        // The picture's own record and the registry entry share one texture.
        ASSERT_NE(GetInterfacePicture(c.id), nullptr) << c.id;
        EXPECT_EQ(GetInterfacePicture(c.id)->texture.id, e->sprite.texture.id) << c.id;
    }
    EXPECT_EQ(GetInfoButtonSheet()->frameWidth, 30);
    EXPECT_EQ(GetInfoButtonSheet()->frameHeight, 20);

    // The five caption buttons take the confirm sheet's frame size.
    const SharedDialogWidgets& w = gDialogWidgets;
    for (const UiButton* b : {w.saveButton, w.loadButton, w.globeSetButton, w.globeTravelButton, w.tutorialShowButton}) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->width, 60);
        EXPECT_EQ(b->height, 22);
        // Size alone cannot tell the sheet from the fallback, which is also 60 x 22, so the sprite
        // pointer shows that the loaded record is in use.
        EXPECT_EQ(b->sprite, GetInterfacePicture(162));
    }
    EXPECT_EQ(w.bookClose->sprite, GetInterfacePicture(159));
}

TEST(InterfacePictures, MissingPicturesStayEmptyOrUnloaded) {
    // Of the ids checked below, 30 and 12 get their picture from this archive, while 29 and 11 go
    // without one.
    WriteFixtureArchive("gui.zkd", {{"tooltipR.png", 4, 13}, {"tiletop.png", 1, 33}});
    LoadPicturesFromFixtures();
    // A picture of a global record: installed empty.
    EXPECT_EQ(GetGfxState(29), GFX_LOADED);
    EXPECT_EQ(GetGfxEntry(29)->sprite.texture.id, 0u);
    EXPECT_EQ(GetGfxState(30), GFX_LOADED);
    EXPECT_NE(GetGfxEntry(30)->sprite.texture.id, 0u);
    // A picture of its own: left registered with no source, so the registry never loads it.
    EXPECT_EQ(GetGfxState(11), GFX_REGISTERED);
    EXPECT_EQ(GetGfxEntry(11)->source, GFX_SOURCE_NONE);
    EXPECT_EQ(GetInterfacePicture(11), nullptr);
    EXPECT_FALSE(EnsureGfxLoaded(11));
    EXPECT_EQ(GetGfxState(12), GFX_LOADED);
    // Source none: unloading by source leaves the shared texture alone.
    UnloadGfxIfSourced(12);
    EXPECT_EQ(GetGfxState(12), GFX_LOADED);
    // Without the confirm sheet the caption buttons take 60 x 22.
    EXPECT_EQ(gDialogWidgets.saveButton->width, kConfirmButtonWidth);
    EXPECT_EQ(gDialogWidgets.saveButton->height, kConfirmButtonHeight);
    EXPECT_EQ(gDialogWidgets.saveButton->sprite, nullptr);
}

TEST(InterfacePictures, SharedDialogWidgets) {
    LoadPicturesFromFixtures();
    const SharedDialogWidgets& w = gDialogWidgets;
    struct Case {
        const UiButton* button;
        int x, y;
        const char* caption;
    };
    // Save and load sit edge to edge, as do set and travel: 175 plus the button width of 60 is
    // 235.
    const Case cases[] = {
        {w.saveButton, 175, 170, "Save Game"},  {w.loadButton, 235, 170, "Load Game"},
        {w.globeSetButton, 175, 170, "Set"},    {w.globeTravelButton, 235, 170, "Travel"},
        {w.tutorialShowButton, 235, 170, "Show"}, {w.bookClose, 290, 8, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(c.button->x, c.x);
        EXPECT_EQ(c.button->y, c.y);
        if (c.caption) {
            EXPECT_STREQ(c.button->caption, c.caption);
        } else {
            EXPECT_EQ(c.button->caption, nullptr);
        }
        EXPECT_EQ(c.button->font, &gFonts[FONT_5X7]);
        EXPECT_EQ(c.button->fontSize, GetGameFont(FONT_5X7).baseSize);
        EXPECT_EQ(c.button->captionNormal.r, 124);
        EXPECT_EQ(c.button->captionActive.g, 96);
        EXPECT_EQ(c.button->captionDisabled.b, 63);
        EXPECT_FALSE(c.button->silent);
    }
    EXPECT_EQ(w.bookClose->width, 11);
    EXPECT_EQ(w.bookClose->height, 12);
    for (int i = 0; i < kBookPageTabCount; ++i) {
        for (const UiButton* tab : {w.leftPageTabs[i], w.rightPageTabs[i]}) {
            ASSERT_NE(tab, nullptr);
            EXPECT_TRUE(tab->silent);
            EXPECT_EQ(tab->x, 23);
            EXPECT_EQ(tab->y, 38);
            EXPECT_EQ(tab->width, 121);
            EXPECT_EQ(tab->height, 13);
            EXPECT_EQ(tab->normalFrame, -1);
            EXPECT_EQ(tab->hoverFrame, 0);
            EXPECT_EQ(tab->pressedFrame, 1);
        }
    }
    for (const UiButton* b : w.tacticsButtons) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->x, 0);
        EXPECT_EQ(b->y, 0);
        EXPECT_EQ(b->width, 21);
        EXPECT_EQ(b->height, 20);
    }
}

TEST(InterfacePictures, SlovenianDialogCaptionsFallBackToEnglishWhereTheyHaveNone) {
    gLanguage = LANGUAGE_SLOVENIAN;
    LoadPicturesFromFixtures();
    // Captions are chosen while loading, so the language can go back at once. Doing it before the
    // assertions keeps a failed ASSERT, which returns early, from leaving Slovenian set for a
    // later test.
    gLanguage = LANGUAGE_ENGLISH;
    const SharedDialogWidgets& w = gDialogWidgets;
    ASSERT_NE(w.tutorialShowButton, nullptr);
    EXPECT_STREQ(w.tutorialShowButton->caption, "Odpri");
    ASSERT_NE(w.globeSetButton, nullptr);
    EXPECT_STREQ(w.globeSetButton->caption, "Set");
    ASSERT_NE(w.globeTravelButton, nullptr);
    EXPECT_STREQ(w.globeTravelButton->caption, "Travel");
}

TEST(InterfacePictures, ShutdownReleasesTheResistanceIconsAndInfoWindowTiles) {
    WriteFixtureArchive("gui.zkd", {{"riceico.png", 8, 8}, {"upleft.png", 22, 33}, {"items.png", 48, 48},
                                    {"gfx-skullico.png", 9, 9}});
    LoadPicturesFromFixtures();
    // Without these two checks the test would also pass if the pictures had never loaded, since
    // the later checks only ask for a state other than loaded.
    ASSERT_EQ(GetGfxState(40), GFX_LOADED);
    ASSERT_EQ(GetGfxState(11), GFX_LOADED);
    FreeInterfacePictures();
    EXPECT_NE(GetGfxState(40), GFX_LOADED);
    EXPECT_NE(GetGfxState(11), GFX_LOADED);
    EXPECT_EQ(GetInterfacePicture(40), nullptr);
    EXPECT_EQ(GetInterfacePicture(11), nullptr);
    // Pictures outside the two released groups stay loaded across the call.
    EXPECT_EQ(GetGfxState(138), GFX_LOADED);
    EXPECT_EQ(GetGfxState(126), GFX_LOADED);
}
