// Checks of a generated placeholder data kit, run as: datakit_output_check KIT_DIR KIT_TOOL
// KIT_DIR holds the ten archives the kit made; KIT_TOOL is the kit command (run again for two checks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "assets/archive.h"
#include "assets/archive_fixture.h"
#include "assets/font_image_scan.h"
#include "assets/gltf_check.h"
#include "assets/gfx_registry.h"
#include "assets/packer.h"
#include "cgltf.h"
#include "content/item_accessors.h"
#include "content/item_defs.h"
#include "content/item_file.h"
#include "core/text_table.h"
#include "exploration/action_wheels.h"
#include "exploration/game_screen_assets.h"
#include "kit_lock_colours.h"
#include "party/race_class_rules.h"
#include "party/roster_file.h"
#include "raylib.h"
#include "view/environment_sets.h"
#include "view/ext_anim.h"
#include "view/ext_model.h"
#include "view/view2d_slots.h"
#include "view/view_slots.h"

namespace {

using archive_fixture::ArchiveItem;
using archive_fixture::TempDir;

// Both globals are empty until main fills them from the command line, just before the tests run.
// Code here joins gKitDir and a file name with a slash of its own, so nothing may read them while
// static objects are being built.
std::string gKitDir;
std::string gKitTool;

// The archives of the kit, read once.
const std::vector<ArchiveItem>& KitArchive(const std::string& file) {
    // The cache lives for the whole run, and a std::map never moves its values when more keys are
    // added. The references returned here, and the item pointers FindKitEntry takes from them,
    // therefore stay good while further archives are read. A file is walked at its first request
    // and not again, whatever that walk gave, so a change to the kit folder during the run goes
    // unseen.
    static std::map<std::string, std::vector<ArchiveItem>> cache;
    auto it = cache.find(file);
    if (it == cache.end()) it = cache.emplace(file, archive_fixture::WalkArchive(gKitDir + "/" + file)).first;
    return it->second;
}

// Walks the archive in stored order and returns the first exact match. The comparison minds upper
// and lower case, which matters because gui.zkd is asked for both gfx-closebk.png and
// gfx-closeBk.png. The pointer belongs to the cache of KitArchive and must not be freed; null
// means that no entry has that name.
const ArchiveItem* FindKitEntry(const std::string& file, const std::string& name) {
    for (const ArchiveItem& item : KitArchive(file)) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

// The picture of an entry, decoded; an empty image when it is missing or does not decode.
Image KitPicture(const std::string& file, const std::string& name) {
    // The caller owns the decoded image and releases it with UnloadImage. A missing entry gives an
    // image with null data and zero width and height, so a test has to look at data before it
    // divides a size or reads a pixel.
    const ArchiveItem* item = FindKitEntry(file, name);
    return item ? DecodeArchivePng(item->payload.data(), item->payload.size()) : Image{};
}

// Runs the kit command through the shell and waits for it. The two paths are quoted so that spaces
// in them hold together, while options is left bare so that the shell can split it into words or
// drop it when it is empty. What the command prints is thrown away, so the exit code is all a test
// learns from it.
int RunKit(const std::string& dataDir, const std::string& options = "") {
    const std::string command = "'" + gKitTool + "' " + options + " '" + dataDir + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system hands back a wait status, not an exit code, so it must be unpacked first. A
    // command that ended in some other way than by exiting gives -1, which no real exit code (0 to
    // 255) can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The kit makes every entry.
bool IsSkippedByKit(const PackEntry&) { return false; }

// Pins the size of the ten archives, 3710 entries in total. An entry added to or taken from the
// kit needs its number changed here; the sound test repeats the 113 and the model test counts 85
// .glb entries among the 89 of mod.zkd.
TEST(DataKit, ArchivesHoldTheirEntryCounts) {
    struct Case {
        const char* file;
        size_t entries;
    };
    const Case cases[] = {{"fnt.zkd", 7},       {"mod.zkd", 89},     {"gui.zkd", 307 + 60}, {"fx.zkd", 248},
                          {"port.zkd", 99},     {"actors.zkd", 38}, {"env.zkd", 671},      {"env2.zkd", 1084},
                          {"mbasics.zkd", 994}, {"snd.zkd", 113}};
    for (const Case& c : cases) EXPECT_EQ(KitArchive(c.file).size(), c.entries) << c.file;
}

// Groups the packer's table by archive while keeping the table's order, then compares name by
// name. The k-th name listed for an archive must be the k-th item stored in it, so a swap of two
// entries fails even though the counts still agree.
TEST(DataKit, EveryPackerEntryStandsAtItsPositionInItsArchive) {
    std::map<int, std::vector<std::string>> expected;
    for (int i = 0; i < CountPackEntries(); ++i) {
        const PackEntry* e = GetPackEntry(i);
        if (!IsSkippedByKit(*e)) expected[e->archive].push_back(e->name);
    }
    // An archive gets a key in the map only when some entry names it. Without this check an
    // archive with no entries in the table would simply be left out of the loop below and never be
    // compared.
    ASSERT_EQ(expected.size(), static_cast<size_t>(PACK_ARCHIVE_COUNT));
    for (const auto& [archive, names] : expected) {
        const std::vector<ArchiveItem>& items = KitArchive(PackArchiveFileName(archive));
        // This has to stop the test, because the loop below indexes items by the positions of
        // names and would run past the end of a shorter archive.
        ASSERT_EQ(items.size(), names.size()) << PackArchiveFileName(archive);
        for (size_t k = 0; k < names.size(); ++k) {
            EXPECT_EQ(items[k].name, names[k]) << PackArchiveFileName(archive) << " position " << k;
        }
    }
}

TEST(DataKit, EveryPictureDecodes) {
    for (int a = 0; a < PACK_ARCHIVE_COUNT; ++a) {
        for (const ArchiveItem& item : KitArchive(PackArchiveFileName(a))) {
            // The length is tested first, since size() - 4 would wrap round for a shorter name and
            // compare would throw. Fonts, models and sounds are passed over by their endings.
            if (item.name.size() < 4 || item.name.compare(item.name.size() - 4, 4, ".png") != 0) continue;
            Image image = DecodeArchivePng(item.payload.data(), item.payload.size());
            EXPECT_NE(image.data, nullptr) << item.name;
            UnloadImage(image);
        }
    }
}

// Every row of the built-in graphics table finds its picture, and every sheet divides into its frames.
TEST(DataKit, BuiltinGraphicsFindTheirPicturesAndSheetsDivideIntoFrames) {
    // Emptying the registry first makes the row count below that of the built-in table alone,
    // whatever an earlier test had registered. It is emptied again at the end so that later tests
    // don't find these rows.
    ResetGfxRegistry();
    RegisterBuiltinGfx("kit");
    struct Visit {
        int rows = 0;
        int sheets = 0;
    } visit;
    // The callback has no captures and gets its counters through the user pointer. An ASSERT
    // inside it returns from the callback for that one row, not from the test. The row is counted
    // before anything can fail, so a missing picture doesn't upset the row total as well.
    ForEachGfx(
        [](uint16_t id, GfxEntry* e, void* user) {
            Visit* v = static_cast<Visit*>(user);
            ++v->rows;
            // The rows carry a path, while KitPicture wants the bare archive name, so what follows
            // the last slash is taken. A path with no slash is used whole.
            const char* slash = std::strrchr(e->archivePath, '/');
            const std::string file = slash ? slash + 1 : e->archivePath;
            Image image = KitPicture(file, e->entryName);
            ASSERT_NE(image.data, nullptr) << id << " " << file << " " << e->entryName;
            // Sheets with a zero frame size are left out, as the remainder below would divide by
            // zero. For the rest the picture must hold a whole number of frames both ways.
            if (e->spriteKind == SPRITE_SHEET && e->width > 0 && e->height > 0) {
                ++v->sheets;
                EXPECT_EQ(image.width % e->width, 0) << id << " " << e->entryName << " " << image.width;
                EXPECT_EQ(image.height % e->height, 0) << id << " " << e->entryName << " " << image.height;
            }
            UnloadImage(image);
        },
        &visit);
    EXPECT_EQ(visit.rows, 378);
    // The lower bound shows that the division checks in the callback really ran. If the sprite
    // kinds or frame sizes were lost, no sheet would be tested and the loop alone would still
    // pass.
    EXPECT_GT(visit.sheets, 100);
    ResetGfxRegistry();
}

// Frame sizes and grids the screens cut interface pictures into (0 x 0 frames: the grid alone matters).
// The lock panel reads by colour: each symbol's centre in its three button frames and its target frame, the
// hidden mark grey, the lights red, amber and green; the panel at the size the pin ring's offsets fit in.
TEST(DataKit, LockPicturesReadByTheirCentres) {
    // Frames are numbered from left to right and then down, and the sample is taken at the middle
    // of the frame. In the button sheet of 3 columns, symbol 2 in state 1 is frame 3 * 2 + 1 = 7,
    // which is column 1 of row 2.
    auto centre = [](const Image& image, int columns, int rows, int frame) {
        const int fw = image.width / columns, fh = image.height / rows;
        return GetImageColor(image, (frame % columns) * fw + fw / 2, (frame / columns) * fh + fh / 2);
    };
    auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    Image base = KitPicture("gui.zkd", "lockpick-base.png");
    EXPECT_EQ(base.width, 176);
    EXPECT_EQ(base.height, 144);
    UnloadImage(base);
    Image buttons = KitPicture("gui.zkd", "lockpick-symbols.png");
    Image targets = KitPicture("gui.zkd", "lockpick-symbols2.png");
    Image lights = KitPicture("gui.zkd", "lockpick-lights.png");
    ASSERT_NE(buttons.data, nullptr);
    ASSERT_NE(targets.data, nullptr);
    ASSERT_NE(lights.data, nullptr);
    // Row m of the button sheet holds the three states of symbol m, and column m of the target
    // sheet holds the same symbol. Both must have exactly the colour in the table at their
    // centres, as a symbol is told by that colour and not by its outline.
    for (int m = 0; m < kKitLockSymbols; ++m) {
        for (int state = 0; state < 3; ++state) {
            EXPECT_TRUE(same(centre(buttons, 3, 7, 3 * m + state), kKitLockSymbolColours[m])) << m << " " << state;
        }
        EXPECT_TRUE(same(centre(targets, 7, 1, m), kKitLockSymbolColours[m])) << m;
        // Compares the symbol with the ones before it, which covers each pair once. Two equal
        // table colours would pass the checks above and yet leave two symbols that can't be told
        // apart.
        for (int other = 0; other < m; ++other) {
            EXPECT_FALSE(same(kKitLockSymbolColours[m], kKitLockSymbolColours[other])) << m << " " << other;
        }
    }
    EXPECT_TRUE(same(centre(targets, 7, 1, 6), kKitLockHiddenColour));
    for (int light = 0; light < 3; ++light) {
        EXPECT_TRUE(same(centre(lights, 3, 1, light), kKitLockLightColours[light])) << light;
    }
    UnloadImage(buttons);
    UnloadImage(targets);
    UnloadImage(lights);
}

// Takes a frame size, a grid or both for each picture. A frame size alone asks for whole frames, a
// grid alone asks for equal cells, and the two together fix the size of the picture. Width stands
// for height and columns stand for rows in the tests for zero, so a row of the table must give
// both numbers of a pair or neither.
TEST(DataKit, InterfaceSheetsDivideIntoTheirFramesAndGrids) {
    struct Case {
        const char* file;
        const char* name;
        int frameWidth, frameHeight;  // 0: not fixed
        int columns, rows;            // 0: not fixed
    };
    const Case cases[] = {
        {"gui.zkd", "orbani.png", 0, 0, 8, 3},
        {"gui.zkd", "map-ico.png", 0, 0, 10, 10},
        {"gui.zkd", "gfx-sconfirm.png", 60, 22, 1, 3},
        {"env.zkd", "secret1.png", 0, 0, 2, 1},
        {"gui.zkd", "infobut.png", 15, 15, 3, 2},
        {"gui.zkd", "btns_0.png", 0, 0, 3, 6},
        {"gui.zkd", "btns_1.png", 0, 0, 3, 6},
        {"gui.zkd", "sr-buttons.png", 130, 30, 3, 12},
        {"gui.zkd", "viewport-time-day.png", 0, 0, 1, 77},
        {"gui.zkd", "viewport-time-night.png", 0, 0, 1, 77},
        {"gui.zkd", "viewport-compdir.png", 0, 0, 4, 1},
        {"gui.zkd", "viewport-selitemw_close.png", 0, 0, 1, 3},
        {"gui.zkd", "gfx-pl-alch.png", 0, 0, 1, 9},
        {"gui.zkd", "gfx-pl-na.png", 0, 0, 1, 9},
        {"gui.zkd", "gfx-status.png", 0, 0, 8, 1},
        {"gui.zkd", "viewport-selectrow.png", 0, 0, 6, 4},
        {"gui.zkd", "lockpick-symbols.png", 0, 0, 3, 7},
        {"gui.zkd", "lockpick-symbols2.png", 0, 0, 7, 1},
        {"gui.zkd", "lockpick-unlockb.png", 0, 0, 3, 1},
        {"gui.zkd", "lockpick-lights.png", 0, 0, 3, 1},
        {"gui.zkd", "gfx-chestcls.png", 0, 0, 3, 1},
        {"gui.zkd", "viewport-mapclose.png", 0, 0, 3, 1},
        {"gui.zkd", "mapui.png", 0, 0, 3, 7},
        {"gui.zkd", "cursors.png", 18, 24, 8, 1},
        {"gui.zkd", "viewport-arback.png", 21, 15, 0, 0},
        {"gui.zkd", "viewport-arforw.png", 21, 13, 0, 0},
        {"gui.zkd", "viewport-arleft.png", 35, 13, 0, 0},
        {"gui.zkd", "viewport-arright.png", 35, 13, 0, 0},
        {"gui.zkd", "viewport-arturnl.png", 35, 12, 0, 0},
        {"gui.zkd", "viewport-arturnr.png", 35, 12, 0, 0},
        {"gui.zkd", "viewport-setupico.png", 20, 22, 0, 0},
        {"gui.zkd", "viewport-keyico.png", 22, 22, 0, 0},
        {"gui.zkd", "viewport-restico.png", 23, 22, 0, 0},
        {"gui.zkd", "viewport-diskico.png", 19, 22, 0, 0},
        {"gui.zkd", "viewport-srchico.png", 21, 22, 0, 0},
        {"gui.zkd", "viewport-useico.png", 22, 22, 0, 0},
        {"gui.zkd", "viewport-bookico.png", 23, 22, 0, 0},
        {"gui.zkd", "viewport-ico-log.png", 22, 22, 0, 0},
        {"gui.zkd", "viewport-mmaptile.png", 10, 10, 0, 0},
        {"gui.zkd", "viewport-partymap.png", 10, 10, 0, 0},
        {"gui.zkd", "radial1-ico.png", 23, 23, 0, 0},
        {"gui.zkd", "gfx-btnres2.png", 8, 13, 9, 1},
        {"gui.zkd", "gfx-spico_sm.png", 10, 10, 0, 0},
        {"gui.zkd", "gfx-closebk.png", 11, 12, 0, 0},
        {"gui.zkd", "gfx-sbnext.png", 18, 18, 0, 0},
        {"gui.zkd", "gfx-sbprev.png", 18, 18, 0, 0},
        {"gui.zkd", "gfx-learn-l.png", 39, 19, 0, 0},
        {"gui.zkd", "gfx-learn-r.png", 39, 19, 0, 0},
        {"gui.zkd", "gfx-spell-l1.png", 121, 13, 0, 0},
        {"gui.zkd", "gfx-spell-r6.png", 121, 13, 0, 0},
        {"gui.zkd", "viewport-battleico.png", 32, 32, 0, 0},
        {"gui.zkd", "viewport-fquit.png", 93, 40, 0, 0},
        {"gui.zkd", "viewport-fstart.png", 107, 43, 0, 0},
        {"gui.zkd", "viewport-autobtn.png", 24, 16, 0, 0},
        {"gui.zkd", "gfx-closeBk.png", 11, 12, 0, 0},
        {"gui.zkd", "gfx-partydel.png", 15, 15, 0, 0},
        {"gui.zkd", "gfx-partyde2.png", 15, 15, 0, 0},
        {"gui.zkd", "cc-tabs.png", 66, 20, 4, 3},
        {"gui.zkd", "cc-portrsel.png", 14, 10, 0, 0},
        {"gui.zkd", "cc-plminbut.png", 9, 9, 0, 0},
        {"gui.zkd", "gfx-donebtn.png", 22, 11, 0, 0},
        {"gui.zkd", "options-leftarr.png", 0, 0, 3, 1},
        {"gui.zkd", "options-rightarr.png", 0, 0, 3, 1},
        {"actors.zkd", "npc/warden.png", 0, 0, 2, 1},
        {"env.zkd", "ani-mouse-shkra.png", 0, 0, 5, 1},
        {"env.zkd", "teleport1-front1.png", 0, 0, 4, 1},
        {"env.zkd", "hut-front1-c_flowerA.png", 0, 0, 7, 1},
        {"env.zkd", "hut-side-r_flower.png", 0, 0, 6, 1},
        {"env.zkd", "campani_c1.png", 420, 261, 4, 1},
        {"env.zkd", "campani_l0.png", 420, 261, 4, 1},
    };
    for (const Case& c : cases) {
        Image image = KitPicture(c.file, c.name);
        ASSERT_NE(image.data, nullptr) << c.name;
        if (c.frameWidth > 0) {
            EXPECT_EQ(image.width % c.frameWidth, 0) << c.name;
            EXPECT_EQ(image.height % c.frameHeight, 0) << c.name;
        }
        if (c.columns > 0) {
            EXPECT_EQ(image.width % c.columns, 0) << c.name;
            EXPECT_EQ(image.height % c.rows, 0) << c.name;
        }
        // With both pairs known, the divisions above aren't enough, since a sheet twice as wide
        // would pass them. For sr-buttons.png, 130 x 30 frames in 3 columns and 12 rows give 390 x
        // 360, the size PicturesHaveTheSizesTheirScreensNeed asks for too.
        if (c.frameWidth > 0 && c.columns > 0) {
            EXPECT_EQ(image.width, c.frameWidth * c.columns) << c.name;
            EXPECT_EQ(image.height, c.frameHeight * c.rows) << c.name;
        }
        UnloadImage(image);
    }
}

// The in-game assets size four buttons by one frame of a picture that may be missing; the kit's frames match.
TEST(DataKit, OneFrameButtonPicturesMatchTheirNominalSizes) {
    // The grids run parallel to kNominalButtonSizes and must keep its order. The length check and
    // the name check below tie the two together, so a row added to or moved in that table has to
    // be followed here.
    struct Grid {
        const char* name;
        int columns, rows;
    } grids[] = {{"viewport-selitemw_close.png", 1, 3}, {"gfx-sconfirm.png", 1, 3}, {"viewport-mapclose.png", 3, 1},
                 {"mapui.png", 3, 7}};
    ASSERT_EQ(std::size(kNominalButtonSizes), std::size(grids));
    for (size_t i = 0; i < std::size(grids); ++i) {
        const NominalButtonSize& nominal = kNominalButtonSizes[i];
        ASSERT_STREQ(nominal.entry, grids[i].name);
        Image image = KitPicture("gui.zkd", nominal.entry);
        ASSERT_NE(image.data, nullptr) << nominal.entry;
        // Only one frame is compared with the nominal size, so the sheet is first cut by its grid.
        // The division rounds down; that the sheets divide evenly is checked in
        // InterfaceSheetsDivideIntoTheirFramesAndGrids.
        EXPECT_EQ(image.width / grids[i].columns, nominal.width) << nominal.entry;
        EXPECT_EQ(image.height / grids[i].rows, nominal.height) << nominal.entry;
        UnloadImage(image);
    }
}

// The map's side buttons stand 33 pixels apart and take 31 rows each: every face keeps above row 31 of its frame.
TEST(DataKit, MapSideButtonFacesKeepToTheirSlot) {
    Image image = KitPicture("gui.zkd", "mapui.png");
    ASSERT_NE(image.data, nullptr);
    const int fw = image.width / 3, fh = image.height / 7;
    // A frame is 41 rows high while the buttons stand 33 apart, so a frame drawn whole reaches 8
    // rows into the next button. Rows 31 to 40 must thus be fully clear. The exact height is
    // asserted because the row numbers used below mean something only in a frame of this size.
    ASSERT_EQ(fh, 41);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int x0 = column * fw, y0 = row * fh;
            // A pixel in the middle of the face has to show. Without it an empty frame would pass
            // the clear-row check below.
            EXPECT_GT(GetImageColor(image, x0 + fw / 2, y0 + 15).a, 0) << column << "," << row << ": a face";
            int visible = 0;
            for (int y = 31; y < fh; ++y) {
                for (int x = 0; x < fw; ++x) visible += GetImageColor(image, x0 + x, y0 + y).a > 0 ? 1 : 0;
            }
            EXPECT_EQ(visible, 0) << column << "," << row;
        }
    }
    UnloadImage(image);
}

TEST(DataKit, PadGlyphSheetsHoldEveryGlyphCell) {
    for (const char* name : {"xbox-ui.png", "ps-ui.png"}) {
        Image image = KitPicture("gui.zkd", name);
        ASSERT_NE(image.data, nullptr) << name;
        EXPECT_EQ(image.width % 16, 0) << name;
        EXPECT_EQ(image.height % 16, 0) << name;
        // The cells are 16 pixels square and are counted by whole columns times whole rows. A
        // sheet 16 cells wide needs 9 rows to pass, as 8 rows hold just 128 cells. The layout is
        // left free and only the number of cells has a lower limit.
        EXPECT_GE((image.width / 16) * (image.height / 16), 131) << name;
        UnloadImage(image);
    }
}

// Sizes the screens depend on: window pieces, full-screen pictures, the one-frame-per-spell and grid sheets.
TEST(DataKit, PicturesHaveTheSizesTheirScreensNeed) {
    struct Case {
        const char* name;
        int width, height;  // 0: any
    };
    // A zero leaves that side open, as with the window edges: tiletop.png must be 33 high but may
    // be of any width. For the other pictures both sides are fixed, so a change of size in the kit
    // has to be made here as well.
    const Case cases[] = {
        {"upleft.png", 22, 33},     {"upright.png", 22, 33},    {"downleft.png", 22, 21},
        {"downrght.png", 22, 21},   {"tiletop.png", 0, 33},     {"tilebot.png", 0, 21},
        {"tileleft.png", 22, 0},    {"tilerght.png", 22, 0},    {"warnwin-tl.png", 8, 8},
        {"warnwin-tr.png", 8, 8},   {"warnwin-bl.png", 8, 8},   {"warnwin-br.png", 8, 8},
        {"warnwin-tc.png", 24, 8},  {"warnwin-bc.png", 24, 8},  {"warnwin-l.png", 8, 24},
        {"warnwin-r.png", 8, 24},   {"tooltipL.png", 0, 13},    {"tooltipR.png", 0, 13},
        {"tooltipC.png", 0, 13},    {"mmenu.png", 640, 360},    {"backgr.png", 640, 360},
        {"orbani.png", 256, 96},    {"gfx-sconfirm.png", 60, 66}, {"map-ico.png", 190, 190},
        {"infobut.png", 45, 30},    {"secret1.png", 48, 24},
        {"gfx-partybook.png", 302, 226},
        {"sr-panel.png", 302, 257}, {"sr-buttons.png", 390, 360},
        {"cc-hp-full.png", 82, 12}, {"cc-st-full.png", 82, 12}, {"cc-mp-full.png", 82, 12},
        {"gfx-book-pr.png", 315, 211}, {"gfx-book-al.png", 315, 211}, {"gfx-book-ma.png", 315, 211},
        {"camp-fire1.png", 420, 261}, {"camp-fire9.png", 420, 261},
        {"npc-talk.png", 316, 205}, {"npc-trade.png", 350, 250},
        {"viewport-selitemw.png", 272, 190},
        {"radial1-base.png", 176, 176}, {"radial2-base.png", 220, 182},
        {"radial1-u.png", 8, 48},   {"radial1-d.png", 8, 48},   {"radial1-l.png", 48, 8},
        {"radial1-r.png", 48, 8},   {"radial1-ul.png", 33, 33}, {"radial1-ur.png", 33, 33},
        {"radial1-dl.png", 33, 33}, {"radial1-dr.png", 33, 33},
        {"gfx-scroll-battle.png", 330, 230},
    };
    for (const Case& c : cases) {
        // secret1.png is the one picture of this table that is stored in env.zkd, so it is picked
        // out by name. A further row from another archive would need the same treatment, or it
        // would be looked up in gui.zkd and not found.
        const std::string file = std::strcmp(c.name, "secret1.png") == 0 ? "env.zkd" : "gui.zkd";
        Image image = KitPicture(file, c.name);
        ASSERT_NE(image.data, nullptr) << c.name;
        if (c.width > 0) {
            EXPECT_EQ(image.width, c.width) << c.name;
        }
        if (c.height > 0) {
            EXPECT_EQ(image.height, c.height) << c.name;
        }
        UnloadImage(image);
    }
}

TEST(DataKit, NominalPictureSizesAreTheKitsSizes) {
    // Goes through the table itself and not a copy of it, so a new row is tested without any
    // change here, provided that its picture is in gui.zkd.
    for (const NominalPictureSize& size : kNominalPictureSizes) {
        Image image = KitPicture("gui.zkd", size.entry);
        ASSERT_NE(image.data, nullptr) << size.entry;
        EXPECT_EQ(image.width, size.width) << size.entry;
        EXPECT_EQ(image.height, size.height) << size.entry;
        UnloadImage(image);
    }
}

// The camp fire's frames cover the view like the camp picture and are clear but over its fire pit.
TEST(DataKit, CampFireFramesAreClearButOverTheFirePit) {
    Image image = KitPicture("gui.zkd", "camp-fire1.png");
    ASSERT_NE(image.data, nullptr);
    // The width is settled before the samples are taken, so that column 400 is known to lie inside
    // the picture.
    ASSERT_EQ(image.width, 420);
    EXPECT_EQ(GetImageColor(image, 10, 10).a, 0);
    EXPECT_EQ(GetImageColor(image, 400, 250).a, 0);
    // The sample lies on the middle column a little above the pit: 261 * 0.82 is 214.02, cut to
    // 214, and 6 less gives row 208. Something must be drawn there, while the two samples near the
    // corners must be clear.
    EXPECT_GT(GetImageColor(image, 210, static_cast<int>(261 * 0.82f) - 6).a, 0);
    UnloadImage(image);
}

// Reads column 0 of the three pieces. Rows 0, 1 and 12 must have one colour and rows 2 to 11
// another, which makes 2 + 10 + 1 = 13 rows. The pieces are thus alike in their rows, though their
// widths are free.
TEST(DataKit, TooltipPiecesHaveEdgeRowsAroundTheirBody) {
    for (const char* name : {"tooltipL.png", "tooltipR.png", "tooltipC.png"}) {
        Image image = KitPicture("gui.zkd", name);
        ASSERT_EQ(image.height, 13) << name;
        const Color edge = GetImageColor(image, 0, 0), body = GetImageColor(image, 0, 6);
        EXPECT_EQ(ColorToInt(GetImageColor(image, 0, 1)), ColorToInt(edge)) << name;
        EXPECT_EQ(ColorToInt(GetImageColor(image, 0, 12)), ColorToInt(edge)) << name;
        EXPECT_NE(ColorToInt(edge), ColorToInt(body)) << name;
        for (int y = 2; y <= 11; ++y) EXPECT_EQ(ColorToInt(GetImageColor(image, 0, y)), ColorToInt(body)) << name;
        UnloadImage(image);
    }
}

// The focus-area highlights are drawn over the sheet: outlines sized per area, clear inside, brightening.
TEST(DataKit, FocusHighlightsAreOutlinesThatBrighten) {
    // Indexed by area - 1, since the areas in the file names start at 1, as in cc-ar1-1.png.
    const int sizes[4][2] = {{360, 160}, {276, 186}, {326, 178}, {186, 170}};
    for (int area = 1; area <= 4; ++area) {
        // The brightness is a sum of three channels and so runs from 0 to 765. Starting at -1 lets
        // the first frame pass even if its outline is black, and each later frame has to be
        // strictly brighter than the one before it.
        int previous = -1;
        for (int frame = 1; frame <= 5; ++frame) {
            const std::string name = "cc-ar" + std::to_string(area) + "-" + std::to_string(frame) + ".png";
            Image image = KitPicture("gui.zkd", name);
            ASSERT_NE(image.data, nullptr) << name;
            EXPECT_EQ(image.width, sizes[area - 1][0]) << name;
            EXPECT_EQ(image.height, sizes[area - 1][1]) << name;
            const Color edge = GetImageColor(image, image.width / 2, 0);
            EXPECT_EQ(edge.a, 255) << name;
            EXPECT_EQ(GetImageColor(image, 0, image.height / 2).a, 255) << name;
            EXPECT_EQ(GetImageColor(image, image.width - 1, image.height - 1).a, 255) << name;
            // The outermost samples lie two pixels in from a corner, so the outline may be at most
            // two pixels thick there. Anything opaque at the middle would hide the sheet that the
            // highlight is drawn over.
            const int inside[3][2] = {{2, 2}, {image.width / 2, image.height / 2}, {image.width - 3, image.height - 3}};
            for (const auto& at : inside) EXPECT_EQ(GetImageColor(image, at[0], at[1]).a, 0) << name;
            const int brightness = edge.r + edge.g + edge.b;
            EXPECT_GT(brightness, previous) << name;
            previous = brightness;
            UnloadImage(image);
        }
    }
}

// A pixel counts as opaque as soon as its alpha is above 0, so half-transparent ones are included.
// The two numbers always add up to width times height.
struct PixelCounts {
    int clear = 0;
    int opaque = 0;
};

PixelCounts CountPixels(const Image& image) {
    PixelCounts n;
    // LoadImageColors makes a separate copy with four channels per pixel, whatever format the
    // image has. That copy must be released with UnloadImageColors; the image itself stays with
    // the caller.
    Color* pixels = LoadImageColors(image);
    for (int i = 0; i < image.width * image.height; ++i) (pixels[i].a == 0 ? n.clear : n.opaque)++;
    UnloadImageColors(pixels);
    return n;
}

// The title stacks its layers at (0, 0), so each may cover only a small part of the screen.
TEST(DataKit, TitleLayersAreClearButForASmallShape) {
    std::vector<std::string> names = {"sword.png", "mask.png", "star2.png", "titletxt.png", "subtitle.png"};
    for (int i = 1; i <= 8; ++i) names.push_back("star1_" + std::to_string(i) + ".png");
    for (const std::string& name : names) {
        Image image = KitPicture("gui.zkd", name);
        ASSERT_NE(image.data, nullptr) << name;
        EXPECT_EQ(image.width, 640) << name;
        EXPECT_EQ(image.height, 360) << name;
        const PixelCounts n = CountPixels(image);
        EXPECT_GT(n.opaque, 0) << name;
        // The limit is a twentieth of the screen: 640 * 360 is 230400 pixels, and a layer must
        // show fewer than 11520 of them. The lower check keeps an entirely empty layer from
        // passing.
        EXPECT_LT(n.opaque, 640 * 360 / 20) << name;
        UnloadImage(image);
    }
}

// Each highlight of the action wheel, drawn at its sector's place, shows inside the ring and leans the way of
// its sector: more of it lies on the sector's side of the centre than on the other.
TEST(DataKit, WheelHighlightsStayInsideTheRingOnTheirSectorsSide) {
    struct Wedge {
        int gfx;
        const char* name;
    };
    // Ties the graphics numbers to the pictures they stand for. The sectors name their highlight
    // by number, so a highlightGfx that isn't in this list fails in the search below.
    const Wedge wedges[] = {{82, "radial1-u.png"}, {83, "radial1-ul.png"}, {84, "radial1-ur.png"},
                            {85, "radial1-l.png"}, {86, "radial1-r.png"},  {87, "radial1-d.png"},
                            {88, "radial1-dl.png"}, {89, "radial1-dr.png"}};
    const float radius = kActionRingSize / 2.0f;
    for (int sector = 0; sector < kWheelSectors; ++sector) {
        const WheelSectorPlace& place = kWheelSectorPlaces[sector];
        const Wedge* wedge = nullptr;
        for (const Wedge& w : wedges) {
            if (w.gfx == place.highlightGfx) wedge = &w;
        }
        ASSERT_NE(wedge, nullptr) << sector;
        Image image = KitPicture("gui.zkd", wedge->name);
        ASSERT_NE(image.data, nullptr) << wedge->name;
        const float angle = sector * 3.14159265f / 4.0f;  // clockwise from up
        // The unit vector from the centre towards the sector. Rows grow downwards, hence the minus
        // sign: sector 0 gives (0, -1), which is up, and sector 2 gives an angle of 90 degrees and
        // (1, 0), which is right.
        const float wayX = std::sin(angle), wayY = -std::cos(angle);
        int shown = 0, outside = 0, along = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (GetImageColor(image, x, y).a == 0) continue;
                ++shown;
                // highlightX and highlightY are taken as offsets from the centre of the ring to
                // the top left corner of the picture. The added 0.5 measures from the middle of
                // the pixel, so pixels on opposite sides of the centre are treated alike.
                const float dx = place.highlightX + x + 0.5f, dy = place.highlightY + y + 0.5f;
                if (dx * dx + dy * dy > radius * radius) ++outside;
                // The dot product is positive when the pixel lies on the sector's side of a line
                // through the centre. More than nine tenths must do so: of 100 shown pixels at
                // least 91. A picture given to the opposite sector would come out almost at zero.
                if (dx * wayX + dy * wayY > 0) ++along;
            }
        }
        EXPECT_GT(shown, 40) << wedge->name;
        EXPECT_EQ(outside, 0) << wedge->name;
        EXPECT_GT(along, shown * 9 / 10) << wedge->name;
        UnloadImage(image);
    }
}

// The splash centres the two pictures one above the other; each shows mostly one colour of its own.
TEST(DataKit, SplashPicturesAreModestAndEachOfOneColour) {
    int dominant[2] = {0, 0};
    const char* names[2] = {"thornquill.png", "presents.png"};
    for (int k = 0; k < 2; ++k) {
        Image image = KitPicture("gui.zkd", names[k]);
        ASSERT_NE(image.data, nullptr) << names[k];
        EXPECT_LE(image.width, 320) << names[k];
        EXPECT_LE(image.height, 150) << names[k];
        // Counts the pixels by their packed colour, alpha included, to find the most frequent one.
        // It must fill more than three quarters of the picture; at the largest size allowed, 320 x
        // 150 or 48000 pixels, that means more than 36000. The two winners are compared after the
        // loop, so they have to outlive it.
        std::map<int, int> counts;
        Color* pixels = LoadImageColors(image);
        for (int i = 0; i < image.width * image.height; ++i) counts[ColorToInt(pixels[i])]++;
        UnloadImageColors(pixels);
        int best = 0;
        for (const auto& [colour, count] : counts) {
            if (count > best) {
                best = count;
                dominant[k] = colour;
            }
        }
        EXPECT_GT(best, image.width * image.height * 3 / 4) << names[k];
        UnloadImage(image);
    }
    EXPECT_NE(dominant[0], dominant[1]);
}

// Tells the whole-view pictures from the sprites stored beside them. Everything in env2.zkd and
// mbasics.zkd counts, and so do the entries of env.zkd except three named sprites and those whose
// names begin with "hut-". The early return matters, as wall pictures with the same beginning are
// asked for from env2.zkd and do count.
bool IsViewPicture(const std::string& file, const std::string& name) {
    if (file == "env2.zkd" || file == "mbasics.zkd") return true;
    if (file != "env.zkd") return false;
    for (const char* sprite : {"secret1.png", "blank.png", "ani-mouse-shkra.png"}) {
        if (name == sprite) return false;
    }
    return name.rfind("hut-", 0) != 0;
}

// 2D view pictures are drawn whole at the view's corner: 420 x 261 frames, clear but for their shape.
TEST(DataKit, ViewPicturesAreViewSizedAndClearAroundTheirShape) {
    int checked = 0;
    for (const char* file : {"env.zkd", "env2.zkd", "mbasics.zkd"}) {
        for (const ArchiveItem& item : KitArchive(file)) {
            if (!IsViewPicture(file, item.name)) continue;
            Image image = DecodeArchivePng(item.payload.data(), item.payload.size());
            ASSERT_NE(image.data, nullptr) << item.name;
            // The width may be a multiple of 420, because some entries hold several frames side by
            // side: campani_c1.png has four and is 1680 wide. The height is a single view in any
            // case.
            EXPECT_EQ(image.width % 420, 0) << item.name;
            EXPECT_EQ(image.height, 261) << item.name;
            const PixelCounts n = CountPixels(image);
            EXPECT_GT(n.clear, 0) << item.name;
            EXPECT_GT(n.opaque, 0) << item.name;
            UnloadImage(image);
            ++checked;
        }
    }
    // The three archives hold 671 + 1084 + 994 = 2749 entries. The bound makes sure that the
    // filter hasn't quietly passed over a large part of them.
    EXPECT_GT(checked, 2500);
}

// A slot's shape stands where that slot is seen from the party's cell.
TEST(DataKit, WallSlotShapesStandAtTheirSlots) {
    struct Case {
        const char* name;
        int x, y;
        bool opaque;
    };
    // Pairs one pixel that must be drawn with one that must be clear, so neither an empty picture
    // nor a full one can pass. The centre face at distance 1 covers the middle but not column 10,
    // the side faces at distance 0 hug their own border, and the face at distance 4 is small
    // enough to leave row 40 clear.
    const Case cases[] = {
        {"l1-dungn2-D2_front1-c.png", 210, 130, true},   {"l1-dungn2-D2_front1-c.png", 10, 130, false},
        {"l1-dungn2-D2_side0-l1.png", 10, 130, true},    {"l1-dungn2-D2_side0-l1.png", 210, 130, false},
        {"l1-shkr-W1_side0-r1.png", 410, 130, true},     {"l1-shkr-W1_side0-r1.png", 10, 130, false},
        {"l1-dungn2-D2_front4-c.png", 210, 130, true},   {"l1-dungn2-D2_front4-c.png", 210, 40, false},
    };
    for (const Case& c : cases) {
        Image image = KitPicture("env2.zkd", c.name);
        ASSERT_NE(image.data, nullptr) << c.name;
        EXPECT_EQ(GetImageColor(image, c.x, c.y).a != 0, c.opaque) << c.name << " at " << c.x << ", " << c.y;
        UnloadImage(image);
    }
}

// One plane table places every view picture: front faces as wide as the renderer shifts a centre picture,
// side faces between neighbouring planes, floor positions between their planes, objects centred.
TEST(DataKit, ViewPicturesShareOnePlaneTable) {
    struct Case {
        const char* file;
        const char* name;
        int x0, x1;  // expected opaque columns; -1: not checked
        int y0, y1;  // expected opaque rows; -1: not checked
        bool centred;
    };
    // The columns fit together without gaps. The front face at distance 1 starts at 65 and the one
    // at distance 2 at 118, so the left side face between them spans 65 to 117. In the same way
    // the rows of water1-w0-2-c.png end at 186 and those of water1-w1-1-c.png start at 187. A
    // moved plane changes several rows of this table.
    const Case cases[] = {
        {"env2.zkd", "l1-dungn2-D2_front1-c.png", 65, 354, -1, -1, true},
        {"env2.zkd", "l1-dungn2-D2_front2-c.png", 118, 301, -1, -1, true},
        {"env2.zkd", "l1-dungn2-D2_front3-c.png", 154, 265, -1, -1, true},
        {"env2.zkd", "l1-dungn2-D2_front4-c.png", 175, 244, -1, -1, true},
        {"env2.zkd", "l1-dungn2-D2_side1-l1.png", 65, 117, -1, -1, false},
        {"env2.zkd", "l1-dungn2-D2_side2-l1.png", 118, 153, -1, -1, false},
        {"env2.zkd", "l1-dungn2-D2_side3-l1.png", 154, 174, -1, -1, false},
        {"env.zkd", "water1-w0-2-c.png", -1, -1, 165, 186, true},
        {"env.zkd", "water1-w1-1-c.png", -1, -1, 187, 219, true},
        {"env.zkd", "grass1-floor-4-c.png", -1, -1, 144, 151, true},
        {"env.zkd", "front-boat-f2-c.png", -1, -1, -1, -1, true},
        {"env.zkd", "front-grave-f3-c.png", -1, -1, -1, -1, true},
        {"env.zkd", "chest1-cf-1-c.png", -1, -1, -1, -1, true},
        {"env.zkd", "chest1-of-3-c.png", -1, -1, -1, -1, true},
    };
    for (const Case& c : cases) {
        Image image = KitPicture(c.file, c.name);
        ASSERT_NE(image.data, nullptr) << c.name;
        // With a threshold of 0 the rectangle encloses whatever isn't fully clear. Its far edge is
        // turned into the last column or row drawn by taking off 1, as the expected numbers are
        // inclusive.
        const Rectangle r = GetImageAlphaBorder(image, 0.0f);
        const int x0 = static_cast<int>(r.x), x1 = static_cast<int>(r.x + r.width) - 1;
        const int y0 = static_cast<int>(r.y), y1 = static_cast<int>(r.y + r.height) - 1;
        if (c.x0 >= 0) {
            EXPECT_NEAR(x0, c.x0, 1) << c.name;
            EXPECT_NEAR(x1, c.x1, 1) << c.name;
        }
        if (c.y0 >= 0) {
            EXPECT_NEAR(y0, c.y0, 1) << c.name;
            EXPECT_NEAR(y1, c.y1, 1) << c.name;
        }
        if (c.centred) {
            // For a shape centred in 420 columns the first and last column add up to 419: 65 + 354
            // for distance 1 and 175 + 244 for distance 4. The sum is compared so that the test
            // needs no width, and it allows one column of error at either end.
            EXPECT_NEAR(x0 + x1, 2 * 210 - 1, 2) << c.name;
        }
        UnloadImage(image);
    }
    // A full-layout object one step left at distance 3 lands where a centre picture shifted by 90 would.
    Image centre = KitPicture("env.zkd", "front-grave-f3-c.png");
    Image left = KitPicture("env.zkd", "front-grave-f3-l1.png");
    ASSERT_NE(centre.data, nullptr);
    ASSERT_NE(left.data, nullptr);
    EXPECT_NEAR(GetImageAlphaBorder(left, 0.0f).x, GetImageAlphaBorder(centre, 0.0f).x - 90, 1);
    UnloadImage(centre);
    UnloadImage(left);
    // The floor backdrop is not mirror-symmetric, so the step toggle shows.
    Image floor = KitPicture("mbasics.zkd", "forest1-floor.png");
    ASSERT_NE(floor.data, nullptr);
    // Compares column x with column 419 - x over the left half and stops at the first difference.
    // One differing pair of pixels is enough to settle the matter.
    bool symmetric = true;
    for (int y = 0; y < floor.height && symmetric; ++y) {
        for (int x = 0; x < 210 && symmetric; ++x) {
            const Color a = GetImageColor(floor, x, y), b = GetImageColor(floor, 419 - x, y);
            symmetric = a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
        }
    }
    EXPECT_FALSE(symmetric);
    UnloadImage(floor);
}

// raylib's image fonts: key colour around and between the cells, first cell at (1, 1), 95 cells as tall as
// the font's base size: the capitals' rows and the rows below them that descenders need.
TEST(DataKit, BitmapFontsFollowTheImageFontLayout) {
    struct Case {
        const char* name;
        int height;
    };
    const Case cases[] = {{"fnt3x6.png", 8}, {"fnt5x7.png", 9}, {"fnt7x12.png", 16}, {"pixelplay.png", 11}};
    for (const Case& c : cases) {
        Image image = KitPicture("fnt.zkd", c.name);
        ASSERT_NE(image.data, nullptr) << c.name;
        Color* pixels = LoadImageColors(image);
        auto at = [&](int x, int y) { return pixels[y * image.width + x]; };
        // The key colour is compared with its alpha included, so only solid magenta separates
        // cells. A fully clear pixel belongs to a cell.
        auto isKey = [](Color p) { return ColorToInt(p) == ColorToInt(MAGENTA); };
        EXPECT_EQ(CountFontImageCells(pixels, image.width, image.height, MAGENTA), 95) << c.name;
        for (int x = 0; x < image.width; ++x) EXPECT_TRUE(isKey(at(x, 0))) << c.name;
        EXPECT_TRUE(isKey(at(0, 1))) << c.name;
        EXPECT_FALSE(isKey(at(1, 1))) << c.name;
        // Measures the first cell down column 1, starting below the border row, until it meets the
        // key colour or the end of the picture. The cell at (1, 1) must begin there, or the height
        // would come out as 0.
        int height = 0;
        while (1 + height < image.height && !isKey(at(1, 1 + height))) ++height;
        EXPECT_EQ(height, c.height) << c.name;
        // The picture is one border row followed by bands, each made of a cell and its separating
        // row. With cells 8 high a band takes 9 rows, so the height less 1 must be a multiple of
        // 9.
        EXPECT_EQ((image.height - 1) % (c.height + 1), 0) << c.name;
        bool inked = false;
        for (int i = 0; i < image.width * image.height; ++i) {
            const Color p = pixels[i];
            const bool white = p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255;
            // Three kinds of pixel are allowed: key, fully clear and pure opaque white. A tint
            // multiplies the glyph's colour, so white ink takes the text colour unchanged, while a
            // grey or half-clear edge would not.
            EXPECT_TRUE(isKey(p) || p.a == 0 || white) << c.name << " pixel " << i;
            inked = inked || white;
        }
        EXPECT_TRUE(inked) << c.name;
        UnloadImageColors(pixels);
        UnloadImage(image);
    }
}

TEST(DataKit, TrueTypeFacesRasterise) {
    for (const char* name : {"kindly.ttf", "breve.ttf"}) {
        const ArchiveItem* item = FindKitEntry("fnt.zkd", name);
        ASSERT_NE(item, nullptr) << name;
        // The directory check comes before the font loader gets the raw bytes, and a failure ends
        // the test there.
        ASSERT_TRUE(IsFontFileDirectoryInBounds(item->payload.data(), item->payload.size())) << name;
        int codepoint = 'A', count = 0;
        // Rasterises the single letter A at size 22. The loader reports through count how many
        // glyphs it made, and the same number is needed again to free them.
        GlyphInfo* glyphs = LoadFontData(item->payload.data(), static_cast<int>(item->payload.size()), 22,
                                         &codepoint, 1, FONT_DEFAULT, &count);
        ASSERT_NE(glyphs, nullptr) << name;
        EXPECT_EQ(count, 1) << name;
        EXPECT_GT(glyphs[0].image.width, 0) << name;
        UnloadFontData(glyphs, count);
    }
}

// The music is named one by one because the ending doesn't tell: three of the tracks are .mp3 and
// one is .wav. A new track has to be added here, or it will be held to the length of a short tone.
bool IsMusicEntry(const std::string& name) {
    return name == "battle_start.mp3" || name == "pity_music.mp3" || name == "battle.mp3" ||
           name == "forest_backmusic.wav";
}

TEST(DataKit, SoundsDecodeAsShortTonesAndMusicAsLongerTracks) {
    const std::vector<ArchiveItem>& sounds = KitArchive("snd.zkd");
    ASSERT_EQ(sounds.size(), 113u);
    for (const ArchiveItem& item : sounds) {
        const bool mp3 = item.name.compare(item.name.size() - 4, 4, ".mp3") == 0;
        // A payload must be of the kind its name says: .mp3 entries must not start with a RIFF tag
        // and the others must. The size is tested first so that a payload of fewer than 4 bytes
        // isn't read past its end.
        const bool riff = item.payload.size() >= 4 && std::memcmp(item.payload.data(), "RIFF", 4) == 0;
        EXPECT_EQ(riff, !mp3) << item.name;
        Wave wave =
            LoadWaveFromMemory(mp3 ? ".mp3" : ".wav", item.payload.data(), static_cast<int>(item.payload.size()));
        // A sound that doesn't decode has no frames. The test stops here, before the sample rate
        // is used as a divisor below.
        ASSERT_GT(wave.frameCount, 0u) << item.name;
        EXPECT_EQ(wave.channels, 1u) << item.name;
        if (!mp3) {
            EXPECT_EQ(wave.sampleSize, 16u) << item.name;
        }
        // The length is frames divided by frames per second, so 22050 frames at 44100 per second
        // last 0.5 seconds.
        const float seconds = static_cast<float>(wave.frameCount) / static_cast<float>(wave.sampleRate);
        // The encoder pads a little at both ends.
        const float slack = mp3 ? 0.15f : 0.0f;
        if (IsMusicEntry(item.name)) {
            EXPECT_GE(seconds, 2.0f) << item.name;
            EXPECT_LE(seconds, 4.0f + slack) << item.name;
        } else {
            // The thousandth taken off lets a tone of a tenth of a second pass when its frame
            // count was rounded down or the division came out slightly low.
            EXPECT_GE(seconds, 0.1f - 0.001f) << item.name;
            EXPECT_LE(seconds, 0.5f + slack) << item.name;
        }
        UnloadWave(wave);
    }
}

// Runs the kit a second time into a new folder and compares the ten archives, the item file and
// the roster byte for byte with the first run. Anything that differs between runs, such as a time
// stamp or an unordered walk, would show up here.
TEST(DataKit, GeneratingAgainGivesTheSameBytes) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    ASSERT_EQ(RunKit(dir / "data"), 0);
    for (int a = 0; a < PACK_ARCHIVE_COUNT; ++a) {
        const std::string file = PackArchiveFileName(a);
        const std::vector<uint8_t> again = archive_fixture::ReadWholeFile(dir / ("data/" + file));
        const std::vector<uint8_t> first = archive_fixture::ReadWholeFile(gKitDir + "/" + file);
        // Two files that could not be read might compare as equal empty vectors, so the first one
        // must have content before the comparison counts. The item file and the roster get the
        // same guard.
        EXPECT_FALSE(first.empty()) << file;
        EXPECT_TRUE(again == first) << file;
    }
    const std::vector<uint8_t> items = archive_fixture::ReadWholeFile(gKitDir + "/001.zki");
    EXPECT_FALSE(items.empty());
    EXPECT_TRUE(archive_fixture::ReadWholeFile(dir / "data/001.zki") == items);
    const std::vector<uint8_t> roster = archive_fixture::ReadWholeFile(gKitDir + "/charsdef.zkc");
    EXPECT_FALSE(roster.empty());
    EXPECT_TRUE(archive_fixture::ReadWholeFile(dir / "data/charsdef.zkc") == roster);
}

// ---------------------------------------------------------------------------------------------------------
// The roster template

TEST(DataKit, RosterTemplateHoldsSixReadyCharacters) {
    const std::vector<uint8_t> roster = archive_fixture::ReadWholeFile(gKitDir + "/charsdef.zkc");
    // The file is a heading of 29 bytes and six records of 388, which makes 2357 bytes. The exact
    // size is asserted first, since everything below reads at fixed offsets. Record i starts at 29
    // + 388 * i, so record 2 is at 805.
    ASSERT_EQ(roster.size(), 29u + 6 * 388);
    EXPECT_EQ(std::string(roster.begin(), roster.begin() + 29), "Thornquill Software ZKC file ");
    const uint8_t classes[6] = {CLASS_FIGHTER, CLASS_KNIGHT, CLASS_NINJA, CLASS_ARCHER, CLASS_MAGE, CLASS_THIEF};
    const uint8_t races[6] = {RACE_GIANT, RACE_HUMAN, RACE_VOOLK, RACE_NERKAI, RACE_MELNAR, RACE_MRMMUCK};
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        const uint8_t* r = roster.data() + 29 + 388 * i;
        // The ending zero must lie within the first 15 bytes. It is looked for before the name is
        // made into a string, which would otherwise read on into the fields that follow.
        const void* end = std::memchr(r, 0, 15);
        ASSERT_NE(end, nullptr) << "record " << i << ": name longer than 14 characters or not terminated";
        names.emplace_back(reinterpret_cast<const char*>(r));
        EXPECT_FALSE(names.back().empty());
        EXPECT_EQ(r[20], races[i]) << i;
        EXPECT_EQ(r[21], classes[i]) << i;
        EXPECT_TRUE(IsClassAllowedForRace(r[20], r[21])) << i;
        EXPECT_EQ(r[22], i);  // portrait
        // The attributes a race starts with are worked out by the game's own rules and summed. The
        // record's attributes, one byte each from offset 23, must sum to exactly 5 more. Where the
        // 5 points went isn't tested, only that none is missing or extra.
        Character base{};
        InitCharacterForRace(&base, r[20]);
        int raceSum = 0, sum = 0;
        for (int a = 0; a < kAttributeCount; ++a) {
            raceSum += base.attributes[a];
            sum += r[23 + a];
        }
        EXPECT_EQ(sum, raceSum + 5) << i;
    }
    // Sorting puts equal names side by side, so one pass over neighbours finds a duplicate.
    std::sort(names.begin(), names.end());
    EXPECT_TRUE(std::adjacent_find(names.begin(), names.end()) == names.end());
}

// A folder with one file named like an archive must make the kit stop with an error, leave that
// file alone and write no other archive. The file holds plain text, so the refusal has to rest on
// its being there and not on its being readable as an archive.
TEST(DataKit, LeavesAFolderThatHoldsArchivesAsItIs) {
    TempDir dir;
    ASSERT_TRUE(archive_fixture::WriteWholeFile(dir / "data/gui.zkd", archive_fixture::Bytes("player's own")));
    EXPECT_NE(RunKit(dir / "data"), 0);
    EXPECT_EQ(archive_fixture::ReadWholeFile(dir / "data/gui.zkd"), archive_fixture::Bytes("player's own"));
    EXPECT_FALSE(FileExists((dir / "data/fnt.zkd").c_str()));
}

// ---------------------------------------------------------------------------------------------------------
// The demo item set

// The kit's item file, read once into the game's item table.
void LoadKitItems() {
    // The flag is set before the load, so a failed load is reported once and not tried again.
    // ASSERT needs a function that returns nothing, and it leaves just this function; the calling
    // test goes on with whatever the table holds.
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    ASSERT_TRUE(LoadItemDefFile((gKitDir + "/001.zki").c_str(), gItemTable, kItemTableSize, true));
}

// Loading on demand lets an item test run alone or in any order. The result points into the shared
// gItemTable and is null for an id that isn't there, so tests assert it before they read a field.
const ItemDef* KitItem(int32_t id) {
    LoadKitItems();
    return FindItemDefById(id);
}

// The slot wants a pointer it could write through, hence the cast. It leads to the table all the
// item tests share, so nothing may alter the item by way of such a slot.
ItemSlot KitSlot(int32_t id) { return ItemSlot{const_cast<ItemDef*>(KitItem(id)), 1, 1, 0}; }

// Every item the game's data hands out or asks for, with its category and text key ("" for own texts).
struct RequiredItem {
    int32_t id;
    uint8_t category;
    // The common part of two text keys: shortSword stands for shortSwordTXT, the name, and
    // shortSwordDESC, the description. An empty key marks an item whose texts come from the item
    // file itself.
    const char* key;
};

// Has 88 rows with different ids, the number of items the test below counts in the file. Because
// that test finds them all, the file can hold no item that isn't listed, and a new item needs a
// row here and a new count there.
const RequiredItem kRequiredItems[] = {
    {1, ITEM_WEAPON, "shortSword"},       {2, ITEM_WEAPON, "longSword"},         {3, ITEM_WEAPON, "woodenMace"},
    {4, ITEM_WEAPON, "smallAxe"},         {5, ITEM_WEAPON, "swordOfOath"},       {6, ITEM_WEAPON, "shuriken"},
    {7, ITEM_WEAPON, "katana"},           {8, ITEM_WEAPON, "shortBow"},          {9, ITEM_WEAPON, "cutlass"},
    {10, ITEM_WEAPON, "woodenStaff"},     {11, ITEM_WEAPON, "awlPike"},          {12, ITEM_WEAPON, "rapier"},
    {50, ITEM_WEAPON, "beastMaster"},     {55, ITEM_WEAPON, "shortSwordPlus1"},  {80, ITEM_WEAPON, "trollMace"},
    {81, ITEM_WEAPON, "spear"},           {84, ITEM_WEAPON, "broadsword"},       {85, ITEM_WEAPON, "sling"},
    {103, ITEM_WEAPON, "twoHandedAxe"},   {104, ITEM_WEAPON, "woodenStaffPlus2"}, {108, ITEM_WEAPON, "poisonShuriken"},
    {133, ITEM_WEAPON, "bipennis"},       {135, ITEM_WEAPON, "scimitar"},        {137, ITEM_WEAPON, "steelMace"},
    {141, ITEM_WEAPON, "crossbow"},       {13, ITEM_SHIELD, "woodenShield"},     {14, ITEM_SHIELD, "steelShield"},
    {51, ITEM_SHIELD, "crusadersShield"}, {146, ITEM_SHIELD, "buckler"},         {15, ITEM_ARMOR, "leatherCap"},
    {19, ITEM_ARMOR, "steelHelm"},        {21, ITEM_ARMOR, "ninjaCowl"},         {25, ITEM_ARMOR, "kabuto"},
    {29, ITEM_ARMOR, "archersCap"},       {30, ITEM_ARMOR, "thiefsHood"},        {31, ITEM_ARMOR, "magesCap"},
    {35, ITEM_ARMOR, "priestsHood"},      {36, ITEM_ARMOR, "fancyCap"},          {16, ITEM_ARMOR, "leatherTop"},
    {20, ITEM_ARMOR, "leatherCuirass"},   {22, ITEM_ARMOR, "ninjaGarbU"},        {26, ITEM_ARMOR, "doMaruU"},
    {32, ITEM_ARMOR, "robesU"},           {37, ITEM_ARMOR, "jesterTop"},         {17, ITEM_ARMOR, "leatherLegging"},
    {23, ITEM_ARMOR, "ninjaGarbL"},       {27, ITEM_ARMOR, "doMaruL"},           {33, ITEM_ARMOR, "robesL"},
    {38, ITEM_ARMOR, "jesterPants"},      {18, ITEM_ARMOR, "leatherShoes"},      {24, ITEM_ARMOR, "jikaTabi"},
    {28, ITEM_ARMOR, "waraji"},           {34, ITEM_ARMOR, "sandals"},           {39, ITEM_ARMOR, "jesterShoes"},
    {57, ITEM_ARMOR, "leatherGloves"},    {58, ITEM_ARMOR, "leatherHauberk"},    {59, ITEM_ARMOR, "solleret"},
    {114, ITEM_ARMOR, "breastplate"},     {154, ITEM_ARMOR, "slaveMask"},        {158, ITEM_ARMOR, "buskins"},
    {45, ITEM_RING, "steelRing"},         {91, ITEM_RING, "emeraldRing"},        {113, ITEM_NECKLACE, "shinyNecklace"},
    {40, ITEM_POTION, "manaPotion"},      {41, ITEM_POTION, "healingPotion"},    {42, ITEM_POTION, "curePoison"},
    {43, ITEM_POTION, "smallHealingPotion"}, {44, ITEM_POTION, "staminaPotion"},
    {54, ITEM_SCROLL, "transplaneWalkerScroll"}, {63, ITEM_SCROLL, "shkraPrisonerNote"}, {164, ITEM_BOOK, ""},
    {64, ITEM_INGREDIENT, "greenNettle"}, {65, ITEM_INGREDIENT, "smallEmptyVial"},
    {66, ITEM_INGREDIENT, "emptyPotionBottle"}, {67, ITEM_INGREDIENT, "blueClover"},
    {68, ITEM_INGREDIENT, "yellowMoss"},  {71, ITEM_INGREDIENT, "greenDevilFlower"},
    {47, ITEM_INSTRUMENT, "basicLute"},   {52, ITEM_KEY, "goldenKey"},           {79, ITEM_KEY, "dungeonKey"},
    {153, ITEM_KEY, "boneKey"},           {46, ITEM_MISSILE, "woodenArrow"},     {53, ITEM_MISSILE, "steelArrow"},
    {86, ITEM_MISSILE, "bulletStone"},    {142, ITEM_MISSILE, "woodenBolt"},     {152, ITEM_UNKNOWN, "smallSteelCoin"},
    {163, ITEM_UNKNOWN, ""},              {173, ITEM_UNKNOWN, ""},
};

TEST(DataKitItems, EveryRequiredItemIsThereWithItsCategoryAndTexts) {
    LoadKitItems();
    // The items must fill the table from slot 0 without a gap, as counting stops at the first
    // empty slot.
    int count = 0;
    while (count < kItemTableSize && gItemTable[count] != nullptr) ++count;
    EXPECT_EQ(count, 88);
    // Strictly rising ids rule out duplicates as well as a wrong order.
    for (int slot = 1; slot < count; ++slot) EXPECT_LT(gItemTable[slot - 1]->id, gItemTable[slot]->id) << slot;
    const int32_t stackable[] = {6, 40, 41, 42, 43, 44, 46, 53, 64, 65, 66, 67, 68, 71, 86, 108, 142};
    for (const RequiredItem& r : kRequiredItems) {
        SCOPED_TRACE(r.id);
        const ItemDef* def = KitItem(r.id);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->category, r.category);
        EXPECT_EQ(def->iconFrame, r.id);
        EXPECT_GT(std::strlen(def->name), 0u);
        if (r.key[0] == '\0') {
            EXPECT_GT(std::strlen(def->description), 0u);
        } else {
            const std::string key = r.key;
            // The name is compared with at most the first 29 characters of the English text, so a
            // longer text must have been cut to that length. The description is compared whole.
            EXPECT_EQ(std::string(def->name), std::string(GetText(LANGUAGE_ENGLISH, (key + "TXT").c_str())).substr(0, 29));
            EXPECT_STREQ(def->description, GetText(LANGUAGE_ENGLISH, (key + "DESC").c_str()));
        }
        // The list is used both ways: an item on it must stack and any other must not.
        const bool stacks = std::find(std::begin(stackable), std::end(stackable), r.id) != std::end(stackable);
        EXPECT_EQ(def->stackable != 0, stacks);
        // Every race may use everything.
        for (int race = 0; race < 9; ++race) EXPECT_TRUE(IsItemAllowedForRace(race, KitSlot(r.id))) << race;
    }
    EXPECT_STREQ(KitItem(164)->name, "Sealed Letter");
    EXPECT_NE(std::strchr(KitItem(164)->description, '|'), nullptr);
    EXPECT_STREQ(KitItem(173)->name, "Strange Globe");
    EXPECT_STREQ(KitItem(163)->name, "Vial of Corrosive Bile");
}

TEST(DataKitItems, WeaponsHaveTheirTypesHandsRangesAndDamage) {
    // The columns are id, type, hands, range, and least and greatest damage. Weapon 11 is thus of
    // type 3, takes two hands, has range 2 and does 3 to 9 damage. A zero in hands or range means
    // that the value isn't tested, while a zero type is a real type and is.
    struct Case { int32_t id; uint8_t type; uint8_t hands; uint8_t range; uint8_t min; uint8_t max; };
    const Case cases[] = {
        {1, 0, 1, 1, 1, 6},  {2, 0, 1, 0, 2, 8},   {3, 2, 1, 0, 2, 6},   {4, 1, 1, 0, 1, 7},   {5, 0, 1, 0, 2, 7},
        {6, 8, 0, 3, 1, 4},  {7, 0, 2, 0, 3, 9},   {8, 5, 2, 3, 1, 3},   {9, 0, 1, 0, 1, 6},   {10, 4, 2, 2, 1, 5},
        {11, 3, 2, 2, 3, 9}, {12, 0, 1, 0, 2, 7},  {50, 5, 2, 3, 2, 5},  {55, 0, 1, 0, 2, 7},  {80, 2, 2, 0, 4, 11},
        {81, 3, 1, 2, 2, 7}, {84, 0, 1, 0, 3, 8},  {85, 6, 1, 3, 1, 2},  {103, 1, 2, 0, 4, 12}, {104, 4, 2, 2, 2, 7},
        {108, 8, 0, 3, 2, 5}, {133, 1, 2, 0, 6, 14}, {135, 0, 1, 0, 2, 8}, {137, 2, 1, 0, 3, 8}, {141, 5, 2, 3, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const ItemDef* def = KitItem(c.id);
        ASSERT_NE(def, nullptr);
        const ItemSlot slot = KitSlot(c.id);
        EXPECT_EQ(GetWeaponType(def), c.type);
        // 0: not pinned.
        if (c.hands != 0) {
            EXPECT_EQ(GetWeaponHands(def), c.hands);
        }
        if (c.range != 0) {
            EXPECT_EQ(GetWeaponRange(slot), c.range);
        }
        EXPECT_EQ(GetWeaponDamageMin(slot, -1), c.min);
        EXPECT_EQ(GetWeaponDamageMax(slot, -1), c.max);
        // The use effect follows from whether the game takes the weapon for a throwing one, so the
        // two can't drift apart when a weapon is added.
        EXPECT_EQ(def->useEffect, IsThrowingWeapon(def) ? 2 : 1);
    }
    EXPECT_EQ(GetWeaponSubtype(KitItem(8)), 0);
    EXPECT_EQ(GetWeaponSubtype(KitItem(141)), 1);
    EXPECT_EQ(GetWeaponSpell(KitSlot(104)), 1);
    EXPECT_EQ(KitItem(104)->categoryData[63], 5);  // initial charges
    EXPECT_EQ(GetWeaponInflictChance(KitSlot(108), AFFLICTION_POISONED), 20);
    EXPECT_EQ(GetWeaponInflictStrength(KitSlot(108), AFFLICTION_POISONED), 15);
    EXPECT_EQ(GetWeaponElementDamageMin(KitSlot(133), ELEMENT_FIRE), 2);
    EXPECT_EQ(GetWeaponElementDamageMax(KitSlot(133), ELEMENT_FIRE), 4);
}

TEST(DataKitItems, StartingKitsFitTheirProfessions) {
    struct Kit { int cls; std::vector<int32_t> ids; };
    // The position of a class number with the items that class starts with. Items shared between
    // professions, such as 17 and 18, are tested again for each of them, since the permission is
    // stored per class.
    const Kit kits[] = {
        {0, {1, 3, 4, 13, 15, 16, 17, 18}}, {1, {5, 14, 19, 20, 17, 18}},  {2, {6, 21, 22, 23, 24}},
        {3, {7, 25, 26, 27, 28}},           {4, {8, 29, 16, 17, 18, 46}},  {5, {9, 30, 16, 17, 18}},
        {6, {10, 31, 32, 33, 34, 40}},      {7, {10, 35, 32, 33, 34, 41}}, {8, {1, 36, 32, 33, 34, 42}},
        {9, {1, 15, 37, 38, 39}},           {10, {81, 15, 16, 17, 18, 14}}, {11, {1, 15, 16, 17, 18, 47}},
    };
    for (const Kit& kit : kits) {
        for (int32_t id : kit.ids) {
            // Stops at a missing item before the slot built from it is handed to the accessors.
            ASSERT_NE(KitItem(id), nullptr) << id;
            EXPECT_TRUE(IsItemAllowedForClass(kit.cls, KitSlot(id))) << "class " << kit.cls << " item " << id;
            EXPECT_EQ(GetItemIdentifyLevel(KitItem(id)), 0) << id;
        }
    }
    // A weapon no profession of its Fighting skill may use is not allowed.
    EXPECT_FALSE(IsItemAllowedForClass(CLASS_MAGE, KitSlot(1)));
    EXPECT_FALSE(IsItemAllowedForClass(CLASS_MAGE, KitSlot(13)));
    EXPECT_FALSE(IsItemAllowedForClass(CLASS_FIGHTER, KitSlot(47)));
}

TEST(DataKitItems, ArmourJewelleryPotionsAndTheRest) {
    struct Armor { int32_t id; uint8_t slot; uint8_t minAc; uint8_t maxAc; };
    // The last two columns are an inclusive range for the armour value. Equal numbers pin it, as
    // with 6 and 6 for item 114, while the caps may have anything from 0 to 3. The slot numbers
    // follow the body: 1 head, 2 chest, 3 legs, 4 feet and 5 hands.
    const Armor armor[] = {
        {15, 1, 0, 3}, {19, 1, 0, 3}, {21, 1, 0, 3}, {25, 1, 0, 3}, {29, 1, 0, 3}, {30, 1, 0, 3}, {31, 1, 0, 3},
        {35, 1, 0, 3}, {36, 1, 0, 3}, {16, 2, 1, 4}, {20, 2, 1, 4}, {22, 2, 1, 4}, {26, 2, 1, 4}, {32, 2, 1, 4},
        {37, 2, 1, 4}, {17, 3, 1, 3}, {23, 3, 1, 3}, {27, 3, 1, 3}, {33, 3, 1, 3}, {38, 3, 1, 3}, {18, 4, 0, 1},
        {24, 4, 0, 1}, {28, 4, 0, 1}, {34, 4, 0, 1}, {39, 4, 0, 1}, {57, 5, 1, 1}, {58, 2, 4, 4}, {59, 4, 3, 3},
        {114, 2, 6, 6}, {154, 1, 2, 2}, {158, 4, 1, 1},
    };
    for (const Armor& a : armor) {
        SCOPED_TRACE(a.id);
        EXPECT_EQ(GetArmorSlot(KitSlot(a.id)), a.slot);
        EXPECT_GE(GetItemArmorValue(KitItem(a.id)), a.minAc);
        EXPECT_LE(GetItemArmorValue(KitItem(a.id)), a.maxAc);
        for (int cls = 0; cls < 12; ++cls) EXPECT_TRUE(IsItemAllowedForClass(cls, KitSlot(a.id))) << cls;
    }
    struct Shield { int32_t id; uint8_t ac; uint8_t block; };
    for (const Shield& s : {Shield{13, 1, 5}, Shield{14, 3, 10}, Shield{51, 4, 15}, Shield{146, 1, 8}}) {
        EXPECT_EQ(GetItemArmorValue(KitItem(s.id)), s.ac) << s.id;
        EXPECT_EQ(GetShieldBlockChance(KitSlot(s.id)), s.block) << s.id;
    }
    EXPECT_EQ(GetItemAfflictionResistance(KitItem(51), 2), 15);
    EXPECT_EQ(GetItemAfflictionResistance(KitItem(154), 2), 10);
    EXPECT_EQ(GetItemAfflictionResistance(KitItem(154), 4), 10);

    EXPECT_EQ(GetItemArmorValue(KitItem(45)), 1);
    EXPECT_FALSE(RingHasBonuses(KitSlot(45)));
    EXPECT_EQ(GetRingBonusValue2(KitSlot(91), BONUS_HP), 10);
    EXPECT_EQ(GetRingBonusValue(KitSlot(91), BONUS_HP_RESTORE), 2);
    EXPECT_EQ(GetRingBonusValue2(KitSlot(91), BONUS_HP_RESTORE), 2);
    EXPECT_EQ(GetNecklaceBonusValue2(KitSlot(113), BONUS_MP), 5);
    EXPECT_EQ(GetNecklaceBonusValue2(KitSlot(113), BONUS_RESIST_FEAR), 20);

    struct Potion { int32_t id; uint8_t kind; uint8_t amount; uint8_t mode; };
    for (const Potion& p : {Potion{40, 3, 10, 1}, Potion{41, 1, 25, 1}, Potion{42, 4, 100, 2}, Potion{43, 1, 10, 1},
                            Potion{44, 2, 15, 1}}) {
        // The potion's kind is read first, and the amount and mode are then looked up by that
        // kind. A wrong kind therefore usually brings further failures with it. The two healing
        // potions, 41 and 43, share kind 1 and differ in amount, 25 against 10.
        EXPECT_EQ(GetPotionEffectKind(KitSlot(p.id), 1), p.kind) << p.id;
        EXPECT_EQ(GetPotionEffectAmount(KitSlot(p.id), p.kind), p.amount) << p.id;
        EXPECT_EQ(GetPotionEffectMode(KitSlot(p.id), p.kind), p.mode) << p.id;
        EXPECT_EQ(KitItem(p.id)->useEffect, 38) << p.id;
        EXPECT_EQ(GetItemIdentifyLevel(KitItem(p.id)), 0) << p.id;
    }

    struct Missile { int32_t id; uint8_t kind; uint8_t min; uint8_t max; int32_t effect; };
    // The arrows and the bolt have use effect 3 and the sling's stone has 4, though arrows and
    // bolt differ in kind. The kind and the effect are thus separate values and both need setting
    // for a new missile.
    for (const Missile& m : {Missile{46, 1, 1, 3, 3}, Missile{53, 1, 2, 4, 3}, Missile{86, 2, 1, 2, 4},
                             Missile{142, 3, 1, 4, 3}}) {
        EXPECT_EQ(GetMissileKind(KitItem(m.id)), m.kind) << m.id;
        EXPECT_EQ(GetMissileDamageMin(KitSlot(m.id), -1), m.min) << m.id;
        EXPECT_EQ(GetMissileDamageMax(KitSlot(m.id), -1), m.max) << m.id;
        EXPECT_EQ(KitItem(m.id)->useEffect, m.effect) << m.id;
    }

    EXPECT_EQ(KitItem(54)->categoryData[0], 2);  // parchment
    EXPECT_EQ(KitItem(63)->categoryData[0], 2);
    EXPECT_EQ(KitItem(164)->categoryData[0], 0);  // a book without a spell
    EXPECT_EQ(KitItem(47)->categoryData[0], 1);   // song 1
    EXPECT_EQ(KitItem(52)->categoryData[1], 1);   // special key
    EXPECT_EQ(KitItem(79)->categoryData[0], 1);   // door key
    EXPECT_EQ(KitItem(153)->categoryData[1], 1);
    // These items must be known on sight and do nothing when used. The list below is a different
    // one: it has the items without a price, and the ingredients aren't in it.
    for (int32_t id : {52, 79, 153, 152, 163, 173, 63, 164, 64, 65, 66, 67, 68, 71}) {
        EXPECT_EQ(GetItemIdentifyLevel(KitItem(id)), 0) << id;
        EXPECT_EQ(KitItem(id)->useEffect, 0) << id;
    }
    for (int32_t id : {152, 163, 164, 173, 52, 79, 153, 63}) EXPECT_EQ(KitItem(id)->price, 0) << id;
}

// With --data-files the kit must succeed beside an archive that would make a plain run fail. It
// adds the item file and the roster when they are absent and makes no archive, not even a missing
// one.
TEST(DataKit, DataFilesModeAddsOnlyWhatIsMissing) {
    TempDir dir;
    ASSERT_TRUE(archive_fixture::WriteWholeFile(dir / "data/gui.zkd", archive_fixture::Bytes("player's own")));
    ASSERT_EQ(RunKit(dir / "data", "--data-files"), 0);
    EXPECT_EQ(archive_fixture::ReadWholeFile(dir / "data/gui.zkd"), archive_fixture::Bytes("player's own"));
    EXPECT_TRUE(archive_fixture::ReadWholeFile(dir / "data/001.zki") ==
                archive_fixture::ReadWholeFile(gKitDir + "/001.zki"));
    EXPECT_FALSE(FileExists((dir / "data/fnt.zkd").c_str()));
    EXPECT_TRUE(archive_fixture::ReadWholeFile(dir / "data/charsdef.zkc") ==
                archive_fixture::ReadWholeFile(gKitDir + "/charsdef.zkc"));

    // The second run starts with both data files in place and changed. It must still report
    // success and keep the edits, so existing files are never replaced in this mode.
    ASSERT_TRUE(archive_fixture::WriteWholeFile(dir / "data/001.zki", archive_fixture::Bytes("edited items")));
    ASSERT_TRUE(archive_fixture::WriteWholeFile(dir / "data/charsdef.zkc", archive_fixture::Bytes("edited roster")));
    ASSERT_EQ(RunKit(dir / "data", "--data-files"), 0);
    EXPECT_EQ(archive_fixture::ReadWholeFile(dir / "data/001.zki"), archive_fixture::Bytes("edited items"));
    EXPECT_EQ(archive_fixture::ReadWholeFile(dir / "data/charsdef.zkc"), archive_fixture::Bytes("edited roster"));
}

}  // namespace

// Every picture the view's set loaders ask for, by the names they build, is in the kit.
TEST(DataKit, ViewSetsFindEveryPictureTheyLoad) {
    // Collects the names first and looks them up at the end. The names are put together from the
    // same slot tables the view uses, so a slot added there asks for new pictures without a change
    // here.
    std::vector<std::pair<std::string, std::string>> wanted;  // archive, entry
    auto add = [&](const char* file, const std::string& name) { wanted.emplace_back(file, name); };
    struct Wall {
        const char* prefix;
        // Chooses the slot table: full walls have a picture for every slot of the view, while the
        // others have the classic slots, from which the remaining faces are derived by mirroring
        // and shifting, as DerivedFaceSpan shows.
        bool full;
    };
    const Wall walls[] = {
        {"l1-dungn2-D2_", false}, {"l1-dungn1-D1_", false}, {"l1-stairs-S1_", false}, {"l1-arch-A1_", false},
        {"f1-forest1-F1_", false}, {"f1-mound-M1_", false}, {"l1-door-D1_", false}, {"l1-shkr-W1_", true},
        {"f1-forest2-F2_", false}, {"evergr1-E1_", false}, {"evergr2-E2_", false}, {"hut-hut_", true},
        {"c-forest-F5_", false}, {"c-forest2-F6_", false}, {"pa-passpine_", false}, {"pa-pinetown_", false},
        {"pa-pinecave_", false}, {"c-pa-passpak_", false}, {"c-camp-camp_", true}, {"p-crypt-C1_", false},
        {"crypt1-W1_", false}, {"crypt1-W2_", false}, {"crypt1-D1_", false}, {"city1-W1_", false},
        {"city1-W2_", false}, {"city1-H1_", false}, {"city1-H2_", false}, {"city1-H3_", false},
        {"phmaze-W1_", false}, {"snow-W1_", false}, {"snow-W2_", false}, {"bmire-B1_", false},
        {"bmire-B2_", false}, {"aband-W1_", false}, {"forgive-W1_", false}, {"forgive-W2_", false},
        {"kings-W1_", false}, {"kings-W2_", false}, {"sephyn-W1_", false}, {"sephyn-W2_", false},
        {"sephyn-W3_", false}, {"sewers-W1_", false}, {"aband-W2_", false}, {"aband-W3_", false},
        {"aband-PL_", false}, {"mountainpass-W1_", false}, {"mountainpass-W2_", false}, {"sewers-W2_", false},
        {"sewers-W3_", false}, {"l1-dungn3-D3_", false}, {"undergroundpass-W1_", false},
        {"undergroundpass-W2_", false}, {"cave1-C1_", false}, {"cave1-C2_", false}, {"cave1-exit_", false},
        {"transplane-C1_", false}, {"transplane-C2_", false}, {"evergr-cut-E3_", false},
    };
    ASSERT_EQ(sizeof walls / sizeof walls[0], 58u);
    for (const Wall& w : walls) {
        if (w.full) {
            for (const char* s : FullViewSlots) add("env2.zkd", std::string(w.prefix) + s + ".png");
        } else {
            for (const char* s : ClassicViewSlots) add("env2.zkd", std::string(w.prefix) + s + ".png");
        }
    }
    // Each classic slot asks for 18 pictures: 4 frames of the portcullis, 4 fountains with a still
    // picture and two running frames each, and the lever on and off.
    for (const char* s : ClassicViewSlots) {
        for (int f = 0; f < 4; ++f) add("env2.zkd", std::string("portcullis1-") + s + "-" + std::to_string(f) + ".png");
        for (int k = 1; k <= 4; ++k) {
            const std::string fountain = "fountain" + std::to_string(k) + "-" + s;
            for (const char* suffix : {".png", "-f1.png", "-f2.png"}) add("env.zkd", fountain + suffix);
        }
        for (const char* state : {"on", "off"}) add("env.zkd", std::string("lever1-") + state + "-" + s + ".png");
    }
    // The position names bring their own leading dash, so nothing is put between the two parts:
    // "water1-w0" and "-2-c" make water1-w0-2-c.png. The chest and floor object names below work
    // in the same way.
    for (const char* p : FloorPositions) {
        add("env.zkd", std::string("water1-w0") + p + ".png");
        add("env.zkd", std::string("water1-w1") + p + ".png");
        add("env.zkd", std::string("grass1-floor") + p + ".png");
    }
    for (const char* chest : {"chest1", "chest2", "bag2"}) {
        for (int slot : kChestCentreSlots) {
            for (const char* v : {"cb", "cf", "ob", "of", "s1c", "s1o", "s2c", "s2o"}) {
                add("env.zkd", std::string(chest) + "-" + v + ChestSlots[slot] + ".png");
            }
        }
    }
    for (const char* object : {"boat", "ladder-floor", "ladder-ceil", "sign1", "singlegr", "grave"}) {
        const bool full = std::strcmp(object, "grave") == 0;
        for (int i = 0; i < kFloorObjectSlotCount; ++i) {
            // A slot whose name ends in c is a centre one. Only the grave has pictures for the
            // side slots too; the other objects are asked for at the centre slots alone, in four
            // views each.
            const bool centre = FloorObjectSlots[i][std::strlen(FloorObjectSlots[i]) - 1] == 'c';
            if (!full && !centre) continue;
            for (const char* view : {"front-", "back-", "left-", "right-"}) {
                add("env.zkd", std::string(view) + object + FloorObjectSlots[i] + ".png");
            }
        }
    }
    const char* modules[] = {"lvl1",  "forest1", "abandoned", "evergreen", "sephyn", "sewers",
                             "bloodmire", "mountainpass", "undergroundpass", "cave1", "transplane", "crypt1",
                             "cursed", "city1", "phelontos", "snow", "forgive", "kings"};
    // Each module needs 3 fixed pictures and, for each of 4 phases, 2 skies and 11 clouds: 3 + 4 *
    // 13 = 55. The 18 modules make 990 of the 994 entries in mbasics.zkd. The plain phase is a
    // single dash, which gives lvl1-sky.png beside lvl1-dawn-sky.png.
    for (const std::string m : modules) {
        for (const char* s : {"-ceiling.png", "-horizon.png", "-floor.png"}) add("mbasics.zkd", m + s);
        for (const char* phase : {"-", "-dawn-", "-dusk-", "-night-"}) {
            add("mbasics.zkd", m + phase + "sky.png");
            add("mbasics.zkd", m + phase + "sky3d.png");
            for (int k = 1; k <= 11; ++k) add("mbasics.zkd", m + phase + "cloud" + std::to_string(k) + ".png");
        }
    }
    int missing = 0;
    for (const auto& [file, name] : wanted) {
        if (!FindKitEntry(file, name)) {
            ADD_FAILURE() << file << " lacks " << name;
            // Failures are collected so that one run shows several missing names, but the loop
            // ends at the 21st, as one lost set could otherwise print hundreds of lines.
            if (++missing > 20) break;
        }
    }
}

// The 3D sky colour is read from the lowest opaque centre pixel of a 2D sky: there the sky shows its own colour.
TEST(DataKit, SkyPicturesGiveTheirOwnColourToThe3DSky) {
    for (const char* phase : {"-", "-dawn-", "-dusk-", "-night-"}) {
        const std::string name = std::string("lvl1") + phase + "sky.png";
        Image image = KitPicture("mbasics.zkd", name);
        ASSERT_NE(image.data, nullptr) << name;
        // Compares the scanned colour with a pixel near the top left corner, which stands for the
        // sky's own colour. A ground strip, a cloud or a border at the lowest opaque centre pixel
        // would give the 3D sky another colour.
        EXPECT_EQ(ColorToInt(ScanSkyColour(image)), ColorToInt(GetImageColor(image, 5, 5))) << name;
        UnloadImage(image);
    }
}

namespace {

// --- 2D view faces ------------------------------------------------------------------------------------

bool SamePixels(const Image& a, const Image& b) {
    // Missing pixels count as different, not as equal. A test that expects two pictures to differ
    // must therefore make sure that both were decoded, or a missing one would pass.
    if (a.width != b.width || a.height != b.height || !a.data || !b.data) return false;
    return std::memcmp(a.data, b.data, static_cast<size_t>(GetPixelDataSize(a.width, a.height, a.format))) == 0;
}

TEST(DataKit, WorkingFountainsRunAndDryOnesStandStill) {
    // Takes a near front slot, a side slot and the farthest front slot. At each of them the still
    // picture and the two running frames must differ pairwise, for if two were equal the fountain
    // would seem to stand still or a dry one to run.
    for (const char* slot : {"front1-c", "side2-l1", "front4-c"}) {
        const std::string base = std::string("fountain1-") + slot;
        Image still = KitPicture("env.zkd", base + ".png");
        Image first = KitPicture("env.zkd", base + "-f1.png");
        Image second = KitPicture("env.zkd", base + "-f2.png");
        ASSERT_TRUE(still.data && first.data && second.data) << base;
        EXPECT_FALSE(SamePixels(first, second)) << base;
        EXPECT_FALSE(SamePixels(first, still)) << base;
        EXPECT_FALSE(SamePixels(second, still)) << base;
        UnloadImage(still);
        UnloadImage(first);
        UnloadImage(second);
    }
}

// Both columns are inclusive, and either both are set or both are -1. Clear columns between them
// don't show, so a face with a hole still counts as one span.
struct ColumnSpan {
    int first = -1;  // -1: nothing drawn
    int last = -1;
};

// The view slot of a classic set as the renderer derives it, composed on a view-sized canvas.
ColumnSpan DerivedFaceSpan(const std::string& prefix, int viewSlot) {
    constexpr int kViewW = 420, kViewH = 261;
    // The row says which classic picture to use, whether to mirror it and how far to shift it.
    // Mirroring is done before the shift. As an example, a face on columns 65 to 354 shifted by
    // -290 would cover -225 to 64; the canvas keeps 0 to 64, which ends just before the unshifted
    // face.
    const ClassicDerivation& row = kClassicDerivation[viewSlot];
    Image picture = KitPicture("env2.zkd", prefix + ClassicViewSlots[row.classic] + ".png");
    ColumnSpan span;
    // A missing picture gives the same -1 pair as a face pushed wholly out of the view, and
    // ExpectFacesMeet lets such a pair pass. The caller must therefore check that at least one
    // known face was drawn.
    if (!picture.data) return span;
    ImageFormat(&picture, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    if (row.mirrored) ImageFlipHorizontal(&picture);
    // The canvas starts fully clear and has the size of the view, so it cuts the shifted picture
    // as the border of the view does. Its pixels have four 8-bit channels, which the cast to Color
    // below depends on.
    Image canvas = GenImageColor(kViewW, kViewH, BLANK);
    const Rectangle source{0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)};
    ImageDraw(&canvas, picture, source, Rectangle{static_cast<float>(row.dx), 0, source.width, source.height}, WHITE);
    const Color* pixels = static_cast<const Color*>(canvas.data);
    for (int x = 0; x < kViewW; ++x) {
        for (int y = 0; y < kViewH; ++y) {
            // One visible pixel is enough for a column, so the inner loop stops there. Columns are
            // visited from left to right: the first hit sets the start, and each later one moves
            // the end.
            if (pixels[y * kViewW + x].a == 0) continue;
            if (span.first < 0) span.first = x;
            span.last = x;
            break;
        }
    }
    UnloadImage(canvas);
    UnloadImage(picture);
    return span;
}

// Two faces meet when the right one starts on the column after the left one ends (+-1); edges on the
// view's border are cut by it and are not compared.
void ExpectFacesMeet(const std::map<std::string, ColumnSpan>& spans, const std::string& left,
                     const std::string& right) {
    const auto a = spans.find(left);
    const auto b = spans.find(right);
    // Both names must exist in the map. A misspelt slot would otherwise look like a face that is
    // out of view.
    ASSERT_TRUE(a != spans.end() && b != spans.end()) << left << " " << right;
    if (a->second.first < 0 || b->second.first < 0) return;  // wholly outside the view
    // A left face that reaches column 419, or a right face that starts at column 0, has been cut
    // there, so its true edge isn't known. Elsewhere a left face ending at 354 needs the right one
    // to start between 354 and 356.
    if (a->second.last >= 419 || b->second.first <= 0) return;
    EXPECT_NEAR(b->second.first, a->second.last + 1, 1) << left << " | " << right;
}

TEST(DataKit, ClassicWallFacesOfMapOneTileTheView) {
    const std::string prefix = "l1-dungn2-D2_";
    std::map<std::string, ColumnSpan> spans;
    // Collects the side and front face of every cell, leaving out the cells that lack one. The map
    // merges faces named twice, and the size check after the loop proves that every slot of the
    // full view was reached.
    for (const CellSlotFaces& faces : kCellSlotFaces) {
        for (int v : {static_cast<int>(faces.side), static_cast<int>(faces.front)}) {
            if (v != kNoFace) spans[FullViewSlots[v]] = DerivedFaceSpan(prefix, v);
        }
    }
    ASSERT_EQ(spans.size(), static_cast<size_t>(kFullSlotCount));
    // Guards the whole test: without pictures all spans would be -1 and no pair would be compared.
    // The size check before it makes sure that this lookup doesn't add an empty span to the map.
    ASSERT_GE(spans["front1-c"].first, 0) << "the kit lacks " << prefix << "front1-c.png";
    const std::vector<std::vector<std::string>> rows = {
        {"front1-l1", "front1-c", "front1-r1"},
        {"front2-l1", "front2-c", "front2-r1"},
        {"front3-l2", "front3-l1", "front3-c", "front3-r1", "front3-r2"},
        {"front4-l3", "front4-l2", "front4-l1", "front4-c", "front4-r1", "front4-r2", "front4-r3"},
    };
    for (const auto& row : rows) {
        for (size_t i = 0; i + 1 < row.size(); ++i) ExpectFacesMeet(spans, row[i], row[i + 1]);
    }
    // A side face runs from the front face of its own cell to the inner front face one cell further.
    auto frontName = [](int d, int n, char side) {
        return n == 0 ? "front" + std::to_string(d) + "-c" : "front" + std::to_string(d) + "-" + side + std::to_string(n);
    };
    for (const auto& [name, span] : spans) {
        if (name.rfind("side", 0) != 0) continue;
        // Takes the slot name apart by position. In side1-l1 the distance is 1, the side l and the
        // step 1, so its own front face is front1-l1 and the further one is front2-c. This works
        // while distances and steps are single digits.
        const int d = name[4] - '0';
        const char side = name[6];
        const int n = name[7] - '0';
        const std::string own = frontName(d, n, side);
        const std::string further = frontName(d + 1, n - 1, side);
        // On the left the order across the screen is own front, side face, further front: side1-l1
        // ends at 117 and front2-c starts at 118. On the right the order is reversed, so the
        // arguments change places. A neighbour that isn't among the spans is passed over.
        if (side == 'l') {
            if (spans.count(own)) ExpectFacesMeet(spans, own, name);
            if (spans.count(further)) ExpectFacesMeet(spans, name, further);
        } else {
            if (spans.count(own)) ExpectFacesMeet(spans, name, own);
            if (spans.count(further)) ExpectFacesMeet(spans, further, name);
        }
    }
}

}  // namespace

// For the checks of the kit's looks (datakit_look_check.cpp).
Image KitCheckPicture(const std::string& file, const std::string& name) { return KitPicture(file, name); }
// RunKit, KitPicture and gKitDir lie in the unnamed namespace and can't be reached from another
// source file, so these plain functions pass them on. Their signatures have to agree with the
// declarations used there.
int RunKitCheckTool(const std::string& dataDir, const std::string& options) { return RunKit(dataDir, options); }
// Returns a copy of the bytes, which the caller may keep or change without touching the cache. A
// missing entry and an entry of no bytes both come back empty.
std::vector<uint8_t> KitCheckEntry(const std::string& file, const std::string& name) {
    const ArchiveItem* item = FindKitEntry(file, name);
    return item ? item->payload : std::vector<uint8_t>{};
}
const std::string& KitCheckFolder() { return gKitDir; }

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Google Test has taken its own flags out of argv by now, so a call with a filter still leaves
    // the program name and two arguments here. Checking before that call would refuse such flags.
    if (argc != 3) {
        std::fprintf(stderr, "usage: datakit_output_check KIT_DIR KIT_TOOL\n");
        return 2;
    }
    // Both paths must be set before the tests start, since the cached archives are read from
    // gKitDir at the first request. The log level below drops raylib's ordinary messages and keeps
    // its warnings.
    gKitDir = argv[1];
    gKitTool = argv[2];
    SetTraceLogLevel(LOG_WARNING);
    return RUN_ALL_TESTS();
}

namespace {

// The bounds of every position of the first mesh; false when the bytes do not read.
bool ReadModelBounds(const ArchiveItem& item, float lo[3], float hi[3]) {
    cgltf_data* data = nullptr;
    if (ReadCheckedGltf(item.payload.data(), item.payload.size(), false, &data) != GLTF_READ_OK) return false;
    bool found = false;
    // The box starts turned inside out, so the first position sets both ends of each axis. If no
    // position is found it stays that way, and the false result tells the caller not to use it.
    for (int k = 0; k < 3; ++k) {
        lo[k] = 1e9f;
        hi[k] = -1e9f;
    }
    // Takes in every primitive of every mesh and looks at the position attributes alone. The
    // coordinates are used as stored, without the transforms of the nodes, so the bounds are those
    // of the mesh data itself.
    for (cgltf_size m = 0; m < data->meshes_count; ++m) {
        for (cgltf_size p = 0; p < data->meshes[m].primitives_count; ++p) {
            const cgltf_primitive& prim = data->meshes[m].primitives[p];
            for (cgltf_size a = 0; a < prim.attributes_count; ++a) {
                if (prim.attributes[a].type != cgltf_attribute_type_position) continue;
                const cgltf_accessor* acc = prim.attributes[a].data;
                for (cgltf_size v = 0; v < acc->count; ++v) {
                    float pos[3];
                    cgltf_accessor_read_float(acc, v, pos, 3);
                    for (int k = 0; k < 3; ++k) {
                        lo[k] = std::min(lo[k], pos[k]);
                        hi[k] = std::max(hi[k], pos[k]);
                    }
                    found = true;
                }
            }
        }
    }
    cgltf_free(data);
    return found;
}

}  // namespace

TEST(DataKit, ModelsPassThePayloadCheckAndHaveTheirShapes) {
    int models = 0;
    for (const ArchiveItem& item : KitArchive("mod.zkd")) {
        // Counts the .glb entries and passes over the rest of the archive. The total checked after
        // the loop keeps a change of names from leaving models untested.
        if (item.name.size() < 4 || item.name.compare(item.name.size() - 4, 4, ".glb") != 0) continue;
        ++models;
        EXPECT_FALSE(IsGltfPayloadRefused(item.payload.data(), item.payload.size())) << item.name;
    }
    EXPECT_EQ(models, 85);
    struct Case {
        const char* name;
        float lo[3], hi[3];
    };
    // The corners are part of how a model is placed. The walls of pity are centred on height 0,
    // from -0.625 to 0.625, while city1/wall1.glb stands on it and reaches 1.25; both are 1.25
    // high. The door wall has the same box as the plain wall, so one can take the other's place.
    // An opened chest keeps its floor area and grows upwards.
    const Case cases[] = {
        {"pity/floor.glb", {-2, 0, -2}, {2, 0, 2}},
        {"pity/ceiling.glb", {-2, 0, -2}, {2, 0, 2}},
        {"pity/wall1.glb", {-1, -0.625f, -0.05f}, {1, 0.625f, 0.05f}},
        {"city1/wall1.glb", {-1, 0, -0.05f}, {1, 1.25f, 0.05f}},
        {"pity/doorwall.glb", {-1, -0.625f, -0.05f}, {1, 0.625f, 0.05f}},
        {"pity/door.glb", {-0.5f, -0.625f, -0.03f}, {0.5f, 0.625f, 0.03f}},
        {"levers/lever1_up.glb", {-0.25f, 0, -0.25f}, {0.25f, 0.5f, 0.25f}},
        {"chests/chest1_closed.glb", {-0.3f, 0, -0.2f}, {0.3f, 0.4f, 0.2f}},
        {"chests/chest2_opened.glb", {-0.3f, 0, -0.2f}, {0.3f, 0.7f, 0.2f}},
        {"chests/bag2_closed.glb", {-0.225f, 0, -0.15f}, {0.225f, 0.3f, 0.15f}},
        {"chests/bag2_opened.glb", {-0.225f, 0, -0.15f}, {0.225f, 0.525f, 0.15f}},
    };
    for (const Case& c : cases) {
        const ArchiveItem* item = FindKitEntry("mod.zkd", c.name);
        ASSERT_NE(item, nullptr) << c.name;
        float lo[3], hi[3];
        ASSERT_TRUE(ReadModelBounds(*item, lo, hi)) << c.name;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lo[k], c.lo[k], 1e-5f) << c.name << " axis " << k;
            EXPECT_NEAR(hi[k], c.hi[k], 1e-5f) << c.name << " axis " << k;
        }
    }
}

TEST(DataKit, WaterIsAThreeMeshFlipBookWithOneClip) {
    const ArchiveItem* item = FindKitEntry("mod.zkd", "reuse/water.glb");
    ASSERT_NE(item, nullptr);
    const int32_t length = static_cast<int32_t>(item->payload.size());
    ExtModel* water = LoadExtModelFromMemory(item->payload.data(), length);
    ASSERT_NE(water, nullptr);
    // Three nodes with one mesh each, in the same order, let a clip show one mesh at a time by
    // acting on its node. Morph targets must be absent, as the movement is meant to come from
    // changing meshes and not from bending one.
    EXPECT_EQ(water->nodeCount, 3);
    EXPECT_EQ(water->meshCount, 3);
    EXPECT_EQ(water->hasMorphTargets, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(water->meshes[i].nodeIndex, i);
    UnloadExtModel(water);
    // The clips are read from the same bytes in a separate call, so the model can be released
    // first. The loader reports their number through clips, and freeing them needs that number
    // again.
    int32_t clips = 0;
    ExtAnimation* clip = LoadExtAnimationsFromMemory(item->payload.data(), length, &clips);
    EXPECT_EQ(clips, 1);
    FreeExtAnimations(clip, clips);
}
