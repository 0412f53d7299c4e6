// Checks of a generated placeholder data kit, run as: datakit_output_check KIT_DIR KIT_TOOL
// KIT_DIR holds the ten archives the kit made; KIT_TOOL is the kit command (run again for two checks).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "assets/archive.h"
#include "assets/archive_fixture.h"
#include "assets/font_image_scan.h"
#include "assets/gfx_registry.h"
#include "assets/packer.h"
#include "raylib.h"
#include "view/environment_sets.h"
#include "view/view_slots.h"

namespace {

using archive_fixture::ArchiveItem;
using archive_fixture::TempDir;

std::string gKitDir;
std::string gKitTool;

// The archives of the kit, read once.
const std::vector<ArchiveItem>& KitArchive(const std::string& file) {
    static std::map<std::string, std::vector<ArchiveItem>> cache;
    auto it = cache.find(file);
    if (it == cache.end()) it = cache.emplace(file, archive_fixture::WalkArchive(gKitDir + "/" + file)).first;
    return it->second;
}

const ArchiveItem* FindKitEntry(const std::string& file, const std::string& name) {
    for (const ArchiveItem& item : KitArchive(file)) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

// The picture of an entry, decoded; an empty image when it is missing or does not decode.
Image KitPicture(const std::string& file, const std::string& name) {
    const ArchiveItem* item = FindKitEntry(file, name);
    return item ? DecodeArchivePng(item->payload.data(), item->payload.size()) : Image{};
}

int RunKit(const std::string& dataDir) {
    const std::string command = "'" + gKitTool + "' '" + dataDir + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsSkippedByKit(const PackEntry& e) {
    // The models of the model archive are not part of the kit yet.
    const size_t n = std::strlen(e.name);
    return e.archive == PACK_MOD && n > 4 && std::strcmp(e.name + n - 4, ".glb") == 0;
}

TEST(DataKit, ArchivesHoldTheirEntryCounts) {
    struct Case {
        const char* file;
        size_t entries;
    };
    const Case cases[] = {{"fnt.zkd", 7},       {"mod.zkd", 4},     {"gui.zkd", 307 + 60}, {"fx.zkd", 248},
                          {"port.zkd", 99},     {"actors.zkd", 38}, {"env.zkd", 671},      {"env2.zkd", 1084},
                          {"mbasics.zkd", 994}, {"snd.zkd", 113}};
    for (const Case& c : cases) EXPECT_EQ(KitArchive(c.file).size(), c.entries) << c.file;
}

TEST(DataKit, EveryPackerEntryStandsAtItsPositionInItsArchive) {
    std::map<int, std::vector<std::string>> expected;
    for (int i = 0; i < CountPackEntries(); ++i) {
        const PackEntry* e = GetPackEntry(i);
        if (!IsSkippedByKit(*e)) expected[e->archive].push_back(e->name);
    }
    ASSERT_EQ(expected.size(), static_cast<size_t>(PACK_ARCHIVE_COUNT));
    for (const auto& [archive, names] : expected) {
        const std::vector<ArchiveItem>& items = KitArchive(PackArchiveFileName(archive));
        ASSERT_EQ(items.size(), names.size()) << PackArchiveFileName(archive);
        for (size_t k = 0; k < names.size(); ++k) {
            EXPECT_EQ(items[k].name, names[k]) << PackArchiveFileName(archive) << " position " << k;
        }
    }
}

TEST(DataKit, EveryPictureDecodes) {
    for (int a = 0; a < PACK_ARCHIVE_COUNT; ++a) {
        for (const ArchiveItem& item : KitArchive(PackArchiveFileName(a))) {
            if (item.name.size() < 4 || item.name.compare(item.name.size() - 4, 4, ".png") != 0) continue;
            Image image = DecodeArchivePng(item.payload.data(), item.payload.size());
            EXPECT_NE(image.data, nullptr) << item.name;
            UnloadImage(image);
        }
    }
}

// Every row of the built-in graphics table finds its picture, and every sheet divides into its frames.
TEST(DataKit, BuiltinGraphicsFindTheirPicturesAndSheetsDivideIntoFrames) {
    ResetGfxRegistry();
    RegisterBuiltinGfx("kit");
    struct Visit {
        int rows = 0;
        int sheets = 0;
    } visit;
    ForEachGfx(
        [](uint16_t id, GfxEntry* e, void* user) {
            Visit* v = static_cast<Visit*>(user);
            ++v->rows;
            const char* slash = std::strrchr(e->archivePath, '/');
            const std::string file = slash ? slash + 1 : e->archivePath;
            Image image = KitPicture(file, e->entryName);
            ASSERT_NE(image.data, nullptr) << id << " " << file << " " << e->entryName;
            if (e->spriteKind == SPRITE_SHEET && e->width > 0 && e->height > 0) {
                ++v->sheets;
                EXPECT_EQ(image.width % e->width, 0) << id << " " << e->entryName << " " << image.width;
                EXPECT_EQ(image.height % e->height, 0) << id << " " << e->entryName << " " << image.height;
            }
            UnloadImage(image);
        },
        &visit);
    EXPECT_EQ(visit.rows, 378);
    EXPECT_GT(visit.sheets, 100);
    ResetGfxRegistry();
}

// Frame sizes and grids the screens cut interface pictures into (0 x 0 frames: the grid alone matters).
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
        {"gui.zkd", "infobut.png", 0, 0, 3, 2},
        {"gui.zkd", "btns_0.png", 0, 0, 3, 6},
        {"gui.zkd", "btns_1.png", 0, 0, 3, 6},
        {"gui.zkd", "sr-buttons.png", 0, 0, 3, 12},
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
        {"gui.zkd", "cc-tabs.png", 66, 20, 0, 0},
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
        if (c.frameWidth > 0 && c.columns > 0) {
            EXPECT_EQ(image.width, c.frameWidth * c.columns) << c.name;
            EXPECT_EQ(image.height, c.frameHeight * c.rows) << c.name;
        }
        UnloadImage(image);
    }
}

TEST(DataKit, PadGlyphSheetsHoldEveryGlyphCell) {
    for (const char* name : {"xbox-ui.png", "ps-ui.png"}) {
        Image image = KitPicture("gui.zkd", name);
        ASSERT_NE(image.data, nullptr) << name;
        EXPECT_EQ(image.width % 16, 0) << name;
        EXPECT_EQ(image.height % 16, 0) << name;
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
    const Case cases[] = {
        {"upleft.png", 22, 33},     {"upright.png", 22, 33},    {"downleft.png", 22, 21},
        {"downrght.png", 22, 21},   {"tiletop.png", 0, 33},     {"tilebot.png", 0, 21},
        {"tileleft.png", 22, 0},    {"tilerght.png", 22, 0},    {"warnwin-tl.png", 8, 8},
        {"warnwin-tr.png", 8, 8},   {"warnwin-bl.png", 8, 8},   {"warnwin-br.png", 8, 8},
        {"warnwin-tc.png", 24, 8},  {"warnwin-bc.png", 24, 8},  {"warnwin-l.png", 8, 24},
        {"warnwin-r.png", 8, 24},   {"tooltipL.png", 0, 13},    {"tooltipR.png", 0, 13},
        {"tooltipC.png", 0, 13},    {"mmenu.png", 640, 360},    {"backgr.png", 640, 360},
        {"orbani.png", 256, 96},    {"gfx-sconfirm.png", 60, 66}, {"map-ico.png", 190, 190},
        {"infobut.png", 48, 32},    {"secret1.png", 48, 24},
    };
    for (const Case& c : cases) {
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

struct PixelCounts {
    int clear = 0;
    int opaque = 0;
};

PixelCounts CountPixels(const Image& image) {
    PixelCounts n;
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
        EXPECT_LT(n.opaque, 640 * 360 / 20) << name;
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
            EXPECT_EQ(image.width % 420, 0) << item.name;
            EXPECT_EQ(image.height, 261) << item.name;
            const PixelCounts n = CountPixels(image);
            EXPECT_GT(n.clear, 0) << item.name;
            EXPECT_GT(n.opaque, 0) << item.name;
            UnloadImage(image);
            ++checked;
        }
    }
    EXPECT_GT(checked, 2500);
}

// A slot's shape stands where that slot is seen from the party's cell.
TEST(DataKit, WallSlotShapesStandAtTheirSlots) {
    struct Case {
        const char* name;
        int x, y;
        bool opaque;
    };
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

// raylib's image fonts: key colour around and between the cells, first cell at (1, 1), 95 cells as tall as
// the font's base size.
TEST(DataKit, BitmapFontsFollowTheImageFontLayout) {
    struct Case {
        const char* name;
        int height;
    };
    const Case cases[] = {{"fnt3x6.png", 6}, {"fnt5x7.png", 7}, {"fnt7x12.png", 12}, {"pixelplay.png", 8}};
    for (const Case& c : cases) {
        Image image = KitPicture("fnt.zkd", c.name);
        ASSERT_NE(image.data, nullptr) << c.name;
        Color* pixels = LoadImageColors(image);
        auto at = [&](int x, int y) { return pixels[y * image.width + x]; };
        auto isKey = [](Color p) { return ColorToInt(p) == ColorToInt(MAGENTA); };
        EXPECT_EQ(CountFontImageCells(pixels, image.width, image.height, MAGENTA), 95) << c.name;
        for (int x = 0; x < image.width; ++x) EXPECT_TRUE(isKey(at(x, 0))) << c.name;
        EXPECT_TRUE(isKey(at(0, 1))) << c.name;
        EXPECT_FALSE(isKey(at(1, 1))) << c.name;
        int height = 0;
        while (1 + height < image.height && !isKey(at(1, 1 + height))) ++height;
        EXPECT_EQ(height, c.height) << c.name;
        EXPECT_EQ((image.height - 1) % (c.height + 1), 0) << c.name;
        bool inked = false;
        for (int i = 0; i < image.width * image.height; ++i) {
            const Color p = pixels[i];
            const bool white = p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255;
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
        ASSERT_TRUE(IsFontFileDirectoryInBounds(item->payload.data(), item->payload.size())) << name;
        int codepoint = 'A', count = 0;
        GlyphInfo* glyphs = LoadFontData(item->payload.data(), static_cast<int>(item->payload.size()), 22,
                                         &codepoint, 1, FONT_DEFAULT, &count);
        ASSERT_NE(glyphs, nullptr) << name;
        EXPECT_EQ(count, 1) << name;
        EXPECT_GT(glyphs[0].image.width, 0) << name;
        UnloadFontData(glyphs, count);
    }
}

bool IsMusicEntry(const std::string& name) {
    return name == "battle_start.mp3" || name == "pity_music.mp3" || name == "battle.mp3" ||
           name == "forest_backmusic.wav";
}

TEST(DataKit, SoundsDecodeAsShortTonesAndMusicAsLongerTracks) {
    const std::vector<ArchiveItem>& sounds = KitArchive("snd.zkd");
    ASSERT_EQ(sounds.size(), 113u);
    for (const ArchiveItem& item : sounds) {
        const bool mp3 = item.name.compare(item.name.size() - 4, 4, ".mp3") == 0;
        const bool riff = item.payload.size() >= 4 && std::memcmp(item.payload.data(), "RIFF", 4) == 0;
        EXPECT_EQ(riff, !mp3) << item.name;
        Wave wave =
            LoadWaveFromMemory(mp3 ? ".mp3" : ".wav", item.payload.data(), static_cast<int>(item.payload.size()));
        ASSERT_GT(wave.frameCount, 0u) << item.name;
        EXPECT_EQ(wave.channels, 1u) << item.name;
        if (!mp3) {
            EXPECT_EQ(wave.sampleSize, 16u) << item.name;
        }
        const float seconds = static_cast<float>(wave.frameCount) / static_cast<float>(wave.sampleRate);
        // The encoder pads a little at both ends.
        const float slack = mp3 ? 0.15f : 0.0f;
        if (IsMusicEntry(item.name)) {
            EXPECT_GE(seconds, 2.0f) << item.name;
            EXPECT_LE(seconds, 4.0f + slack) << item.name;
        } else {
            EXPECT_GE(seconds, 0.1f - 0.001f) << item.name;
            EXPECT_LE(seconds, 0.5f + slack) << item.name;
        }
        UnloadWave(wave);
    }
}

TEST(DataKit, GeneratingAgainGivesTheSameBytes) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    ASSERT_EQ(RunKit(dir / "data"), 0);
    for (int a = 0; a < PACK_ARCHIVE_COUNT; ++a) {
        const std::string file = PackArchiveFileName(a);
        const std::vector<uint8_t> again = archive_fixture::ReadWholeFile(dir / ("data/" + file));
        const std::vector<uint8_t> first = archive_fixture::ReadWholeFile(gKitDir + "/" + file);
        EXPECT_FALSE(first.empty()) << file;
        EXPECT_TRUE(again == first) << file;
    }
}

TEST(DataKit, LeavesAFolderThatHoldsArchivesAsItIs) {
    TempDir dir;
    ASSERT_TRUE(archive_fixture::WriteWholeFile(dir / "data/gui.zkd", archive_fixture::Bytes("player's own")));
    EXPECT_NE(RunKit(dir / "data"), 0);
    EXPECT_EQ(archive_fixture::ReadWholeFile(dir / "data/gui.zkd"), archive_fixture::Bytes("player's own"));
    EXPECT_FALSE(FileExists((dir / "data/fnt.zkd").c_str()));
}

}  // namespace

// Every picture the view's set loaders ask for, by the names they build, is in the kit.
TEST(DataKit, ViewSetsFindEveryPictureTheyLoad) {
    std::vector<std::pair<std::string, std::string>> wanted;  // archive, entry
    auto add = [&](const char* file, const std::string& name) { wanted.emplace_back(file, name); };
    struct Wall {
        const char* prefix;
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
    for (const char* s : ClassicViewSlots) {
        for (int f = 0; f < 4; ++f) add("env2.zkd", std::string("portcullis1-") + s + "-" + std::to_string(f) + ".png");
        for (int k = 1; k <= 4; ++k) {
            const std::string fountain = "fountain" + std::to_string(k) + "-" + s;
            for (const char* suffix : {".png", "-f1.png", "-f2.png"}) add("env.zkd", fountain + suffix);
        }
        for (const char* state : {"on", "off"}) add("env.zkd", std::string("lever1-") + state + "-" + s + ".png");
    }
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
        EXPECT_EQ(ColorToInt(ScanSkyColour(image)), ColorToInt(GetImageColor(image, 5, 5))) << name;
        UnloadImage(image);
    }
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: datakit_output_check KIT_DIR KIT_TOOL\n");
        return 2;
    }
    gKitDir = argv[1];
    gKitTool = argv[2];
    SetTraceLogLevel(LOG_WARNING);
    return RUN_ALL_TESTS();
}
