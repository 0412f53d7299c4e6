// Checks of how the generated kit looks: text contrast per screen, no labels unless asked, button states,
// focus marks, font descenders and pictures drawn as what they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "frontend/options_rules.h"
#include "frontend/options_screen.h"
#include "kit_contrast.h"
#include "party/party_portraits.h"
#include "raylib.h"

Image KitCheckPicture(const std::string& file, const std::string& name);
std::vector<uint8_t> KitCheckEntry(const std::string& file, const std::string& name);
int RunKitCheckTool(const std::string& dataDir, const std::string& options);
const std::string& KitCheckFolder();

namespace {

// The pixels of a picture, unloaded with it.
struct Pixels {
    Image image{};
    Color* data = nullptr;
    explicit Pixels(Image from) : image(from) {
        if (image.data) data = LoadImageColors(image);
    }
    ~Pixels() {
        if (data) UnloadImageColors(data);
        if (image.data) UnloadImage(image);
    }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    bool ok() const { return data != nullptr; }
    Color at(int x, int y) const { return data[y * image.width + x]; }
};

bool SameColour(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

std::vector<std::string> SplitNames(const char* list) {
    std::vector<std::string> out;
    for (const char* p = list; p && *p;) {
        const char* bar = std::strchr(p, '|');
        out.emplace_back(p, bar ? static_cast<size_t>(bar - p) : std::strlen(p));
        p = bar ? bar + 1 : nullptr;
    }
    return out;
}

// Every opaque pixel where a screen draws text, other than the kit's own captions, against every text colour
// that screen draws there (blended over it as the screen draws it).
TEST(DataKitLook, EveryScreensTextColoursReadOnThePicturesTheyAreDrawnOn) {
    int measured = 0;
    for (const KitContrastRow& row : kKitContrastRows) {
        for (const std::string& name : SplitNames(row.pictures)) {
            SCOPED_TRACE(std::string(row.screen) + ": " + name);
            Pixels p(KitCheckPicture("gui.zkd", name));
            ASSERT_TRUE(p.ok());
            const int fw = row.frameWidth > 0 ? row.frameWidth : p.image.width;
            const int fh = row.frameHeight > 0 ? row.frameHeight : p.image.height;
            ASSERT_EQ(p.image.width % fw, 0);
            ASSERT_EQ(p.image.height % fh, 0);
            float worst = 100.0f;
            for (int fy = 0; fy < p.image.height; fy += fh) {
                for (int fx = 0; fx < p.image.width; fx += fw) {
                    if (!KitRowCoversColumn(row, fx / fw)) continue;
                    const int top = row.areaHeight > 0 ? row.areaTop : row.inset;
                    const int bottom = row.areaHeight > 0 ? row.areaTop + row.areaHeight : fh - row.inset;
                    const int left = row.areaWidth > 0 ? row.areaLeft : row.inset;
                    const int right = row.areaWidth > 0 ? row.areaLeft + row.areaWidth : fw - row.inset;
                    for (int y = fy + top; y < fy + bottom; ++y) {
                        for (int x = fx + left; x < fx + right; ++x) {
                            const Color body = p.at(x, y);
                            if (body.a == 0) continue;
                            bool caption = false;
                            for (const KitInk& ink : row.inks) caption = caption || (ink.minimum > 0 && SameColour(ink.colour, body));
                            if (caption) continue;
                            for (const KitInk& ink : row.inks) {
                                if (ink.minimum <= 0) continue;
                                const float ratio = KitContrastRatio(KitInkOver(ink.colour, body), body);
                                worst = std::fmin(worst, ratio / ink.minimum);
                                ++measured;
                            }
                        }
                    }
                }
            }
            EXPECT_GE(worst, 1.0f) << "the weakest text falls to " << worst << " of its minimum contrast";
        }
    }
    EXPECT_GT(measured, 10000);
}

// The ratio itself, on pairs whose figures are known.
TEST(DataKitLook, ContrastRatioFollowsRelativeLuminance) {
    struct Case {
        Color a, b;
        float ratio;
    };
    const Case cases[] = {
        {BLACK, WHITE, 21.0f},
        {WHITE, WHITE, 1.0f},
        {Color{118, 118, 118, 255}, WHITE, 4.54f},
        {Color{255, 0, 0, 255}, WHITE, 4.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(KitContrastRatio(c.a, c.b), c.ratio, 0.02f);
    // Half-transparent white over black shows as mid grey.
    const Color shown = KitInkOver(Color{255, 255, 255, 128}, BLACK);
    EXPECT_NEAR(shown.r, 128, 1);
}

// Where the PNG inside a model's bytes starts; the size when there is none.
size_t PngStart(const std::vector<uint8_t>& glb) {
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto at = std::search(glb.begin(), glb.end(), std::begin(signature), std::end(signature));
    return static_cast<size_t>(at - glb.begin());
}

// The texture a model carries, decoded; an empty image when it has none.
Image ModelTexture(const std::vector<uint8_t>& glb) {
    const size_t at = PngStart(glb);
    if (at >= glb.size()) return Image{};
    return LoadImageFromMemory(".png", glb.data() + at, static_cast<int>(glb.size() - at));
}

int CountColour(Image image, Color colour) {
    Pixels p(image);
    int n = 0;
    for (int i = 0; p.ok() && i < p.image.width * p.image.height; ++i) n += SameColour(p.data[i], colour);
    return p.ok() ? n : -1;
}

// The kit's label ink (16, 16, 16) is the colour of names and frame numbers: only --labels draws it.
TEST(DataKitLook, PicturesCarryNoLabelsUnlessAsked) {
    archive_fixture::TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    ASSERT_EQ(RunKitCheckTool(dir / "data", "--labels"), 0);
    struct Case {
        const char* file;
        const char* name;
    };
    const Case cases[] = {
        {"gui.zkd", "options-main.png"}, {"gui.zkd", "options-icons.png"},   {"gui.zkd", "btns_0.png"},
        {"gui.zkd", "options-leftarr.png"}, {"gui.zkd", "viewport-view.png"}, {"port.zkd", "port-1.png"},
        {"gui.zkd", "cursors.png"},      {"env2.zkd", "l1-dungn2-D2_front1-c.png"}, {"gui.zkd", "items.png"},
    };
    const Color labelInk{16, 16, 16, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto count = [&](const Image& image) {
            Pixels p(image);
            int n = 0;
            for (int i = 0; p.ok() && i < p.image.width * p.image.height; ++i) n += SameColour(p.data[i], labelInk);
            return n;
        };
        const std::vector<archive_fixture::ArchiveItem> labelled = archive_fixture::WalkArchive(dir / ("data/" + std::string(c.file)));
        int inLabelled = -1;
        for (const archive_fixture::ArchiveItem& item : labelled) {
            if (item.name == c.name) inLabelled = count(DecodeArchivePng(item.payload.data(), item.payload.size()));
        }
        EXPECT_GT(inLabelled, 0) << "--labels keeps the labelled variant";
        EXPECT_EQ(count(KitCheckPicture(c.file, c.name)), 0);
    }
    // The models' textures: white names on the group colour with --labels, the materials without.
    const Color modelLabel{255, 255, 255, 255};
    const std::vector<archive_fixture::ArchiveItem> models = archive_fixture::WalkArchive(dir / "data/mod.zkd");
    for (const char* name : {"pity/wall1.glb", "pity/doorwall.glb", "pity/door.glb", "pity/floor.glb",
                             "pity/ceiling.glb", "chests/chest1_closed.glb", "cave1/cave1.glb"}) {
        SCOPED_TRACE(name);
        int inLabelled = -1;
        for (const archive_fixture::ArchiveItem& item : models) {
            if (item.name == name) inLabelled = CountColour(ModelTexture(item.payload), modelLabel);
        }
        EXPECT_GT(inLabelled, 0) << "--labels keeps the labelled texture";
        EXPECT_EQ(CountColour(ModelTexture(KitCheckEntry("mod.zkd", name)), modelLabel), 0);
    }
}

// The models of one material share one texture (the same bytes); walls, floors and doors differ.
TEST(DataKitLook, ModelsShareOneTexturePerMaterial) {
    // The PNG's bytes from its signature to its end chunk.
    auto texture = [](const char* name) {
        const std::vector<uint8_t> glb = KitCheckEntry("mod.zkd", name);
        const auto start = glb.begin() + static_cast<long>(PngStart(glb));
        const char end[] = "IEND";
        const auto last = std::search(start, glb.end(), end, end + 4);
        return last == glb.end() ? std::vector<uint8_t>{} : std::vector<uint8_t>(start, last + 8);
    };
    const std::vector<uint8_t> brick = texture("pity/wall1.glb");
    ASSERT_FALSE(brick.empty());
    auto same = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) { return !a.empty() && a == b; };
    EXPECT_TRUE(same(brick, texture("pity/wall2.glb")));
    EXPECT_TRUE(same(brick, texture("pity/doorwall.glb")));
    EXPECT_TRUE(same(brick, texture("crypt1/wall1.glb")));
    EXPECT_FALSE(same(brick, texture("pity/door.glb")));
    EXPECT_FALSE(same(brick, texture("pity/floor.glb")));
    EXPECT_FALSE(same(texture("pity/door.glb"), texture("pity/floor.glb")));
}

// Share of the drawn pixels (opaque in either frame) of two frames of a sheet that differ.
float FrameDifference(const Pixels& p, int width, int height, int columns, int a, int b) {
    int differ = 0, drawn = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color ca = p.at((a % columns) * width + x, (a / columns) * height + y);
            const Color cb = p.at((b % columns) * width + x, (b / columns) * height + y);
            differ += !SameColour(ca, cb);
            drawn += ca.a != 0 || cb.a != 0;
        }
    }
    return drawn == 0 ? 0.0f : static_cast<float>(differ) / static_cast<float>(drawn);
}

// Normal, hover and pressed frames of every kind of button look different from one another.
TEST(DataKitLook, ButtonStatesLookDifferent) {
    struct Case {
        const char* name;
        int frameWidth, frameHeight;
        int normal, hover, pressed;  // frame indices
    };
    const Case cases[] = {
        {"btns_0.png", 100, 30, 0, 1, 2},       {"btns_1.png", 100, 30, 3, 4, 5},
        {"gfx-btnres2.png", 8, 13, 1, 4, 7},    {"options-leftarr.png", 11, 16, 0, 1, 2},
        {"options-rightarr.png", 11, 16, 0, 1, 2}, {"gfx-chestcls.png", 15, 15, 0, 1, 2},
        {"gfx-sconfirm.png", 60, 22, 0, 1, 2},  {"viewport-arleft.png", 35, 13, 0, 1, 2},
        {"gfx-closeBk.png", 11, 12, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels p(KitCheckPicture("gui.zkd", c.name));
        ASSERT_TRUE(p.ok());
        const int columns = p.image.width / c.frameWidth;
        EXPECT_GT(FrameDifference(p, c.frameWidth, c.frameHeight, columns, c.normal, c.hover), 0.1f);
        EXPECT_GT(FrameDifference(p, c.frameWidth, c.frameHeight, columns, c.normal, c.pressed), 0.1f);
        EXPECT_GT(FrameDifference(p, c.frameWidth, c.frameHeight, columns, c.hover, c.pressed), 0.1f);
    }
}

// The frames the creation and in-game screens show for a button at rest, under the focus and pressed, as they
// pick them from their sheets: each looks plainly different from the others.
TEST(DataKitLook, FocusedFramesOfTheCreationAndGameScreensStandOut) {
    struct Case {
        const char* name;
        int frameWidth, frameHeight;
        int normal, focused, pressed;  // frame indices; pressed -1: the sheet has two states
    };
    const Case cases[] = {
        {"sr-buttons.png", 130, 30, 0, 1, 2},   {"sr-buttons.png", 130, 30, 33, 34, 35},
        {"cc-tabs.png", 66, 20, 0, 4, 8},       {"cc-tabs.png", 66, 20, 3, 7, 11},
        {"cc-plminbut.png", 9, 9, 0, 2, 4},     {"cc-plminbut.png", 9, 9, 1, 3, 5},
        {"cc-portrsel.png", 14, 10, 0, 2, 4},   {"cc-portrsel.png", 14, 10, 1, 3, 5},
        {"gfx-learn-l.png", 39, 19, 0, 1, 2},   {"gfx-donebtn.png", 22, 11, 0, 1, 2},
        {"gfx-spell-l1.png", 121, 13, 0, 1, -1}, {"gfx-btnres2.png", 8, 13, 1, 4, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " frame " + std::to_string(c.normal));
        Pixels p(KitCheckPicture("gui.zkd", c.name));
        ASSERT_TRUE(p.ok());
        const int columns = p.image.width / c.frameWidth;
        EXPECT_GT(FrameDifference(p, c.frameWidth, c.frameHeight, columns, c.normal, c.focused), 0.1f);
        if (c.pressed < 0) continue;
        EXPECT_GT(FrameDifference(p, c.frameWidth, c.frameHeight, columns, c.normal, c.pressed), 0.1f);
        EXPECT_GT(FrameDifference(p, c.frameWidth, c.frameHeight, columns, c.focused, c.pressed), 0.1f);
    }
    // The portrait arrows point up (the first of each pair) and down: more ink in the lower half, then in the
    // upper half.
    Pixels arrows(KitCheckPicture("gui.zkd", "cc-portrsel.png"));
    ASSERT_TRUE(arrows.ok());
    for (int frame = 0; frame < 2; ++frame) {
        int upper = 0, lower = 0;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 14; ++x) (y < 5 ? upper : lower) += arrows.at(frame * 14 + x, y).a != 0;
        }
        EXPECT_GT(frame == 0 ? lower : upper, frame == 0 ? upper : lower) << "frame " << frame;
    }
}

// The creation sheet's and the portraits' bars are filled in the colour of what they measure: hit points red,
// stamina green and mana blue (none of them an empty track).
TEST(DataKitLook, CreationBarsAreFilledInTheirOwnColours) {
    struct Case {
        const char* name;
        int channel;  // 0 red, 1 green, 2 blue
    };
    const Case cases[] = {{"cc-hp-full.png", 0}, {"cc-st-full.png", 1}, {"cc-mp-full.png", 2},
                          {"hp.png", 0},         {"st.png", 1},         {"mp.png", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels p(KitCheckPicture("gui.zkd", c.name));
        ASSERT_TRUE(p.ok());
        const Color mid = p.at(p.image.width / 2, p.image.height / 2);
        const int channels[3] = {mid.r, mid.g, mid.b};
        for (int k = 0; k < 3; ++k) {
            if (k == c.channel) continue;
            EXPECT_GT(channels[c.channel], channels[k] + 20) << "channel " << k;
        }
    }
}

// The options panel draws its focus mark at x 20 and a row's icon at x 29 over it: the icons keep their
// first four columns clear, and the mark stands out on the panel.
TEST(DataKitLook, OptionRowIconsLeaveTheFocusMarkClear) {
    Pixels icons(KitCheckPicture("gui.zkd", "options-icons.png"));
    ASSERT_TRUE(icons.ok());
    const int fw = icons.image.width / 5, fh = icons.image.height / 9;
    int symbols = 0;
    for (int frame = 0; frame < 45; ++frame) {
        const int x0 = (frame % 5) * fw, y0 = (frame / 5) * fh;
        for (int y = 0; y < fh; ++y) {
            for (int x = 0; x < 4; ++x) EXPECT_EQ(icons.at(x0 + x, y0 + y).a, 0) << "frame " << frame;
            for (int x = 4; x < fw; ++x) symbols += icons.at(x0 + x, y0 + y).a != 0;
        }
    }
    EXPECT_GT(symbols, 45 * 20);
    Pixels mark(KitCheckPicture("gui.zkd", "options-light.png"));
    Pixels panel(KitCheckPicture("gui.zkd", "options-main.png"));
    ASSERT_TRUE(mark.ok() && panel.ok());
    const Color body = panel.at(panel.image.width / 2, panel.image.height / 2);
    float best = 1.0f;
    int opaque = 0;
    for (int i = 0; i < mark.image.width * mark.image.height; ++i) {
        if (mark.data[i].a != 255) continue;
        ++opaque;
        best = std::fmax(best, KitContrastRatio(mark.data[i], body));
    }
    EXPECT_GT(opaque, mark.image.width * mark.image.height / 3);
    EXPECT_GE(best, kKitTextContrast);
}

// The cells of an image font in character order: x, y, width of each.
struct FontCell {
    int x, y, width;
};

std::vector<FontCell> FontCells(const Pixels& p, int cellHeight) {
    std::vector<FontCell> cells;
    const Color key = MAGENTA;
    for (int y = 1; y + cellHeight <= p.image.height; y += cellHeight + 1) {
        int x = 1;
        while (x < p.image.width) {
            if (SameColour(p.at(x, y), key)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < p.image.width && !SameColour(p.at(end, y), key)) ++end;
            cells.push_back(FontCell{x, y, end - x});
            x = end;
        }
    }
    return cells;
}

// The lowest row of a cell that holds ink, -1 when none.
int LowestInkRow(const Pixels& p, const FontCell& c, int cellHeight) {
    int lowest = -1;
    for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < c.width; ++x) {
            if (p.at(c.x + x, c.y + y).a != 0) lowest = y;
        }
    }
    return lowest;
}

TEST(DataKitLook, BitmapFontCellsHoldDescendersBelowTheCapitals) {
    struct Case {
        const char* name;
        int cellHeight;
    };
    const Case cases[] = {{"fnt3x6.png", 8}, {"fnt5x7.png", 9}, {"fnt7x12.png", 16}, {"pixelplay.png", 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels p(KitCheckPicture("fnt.zkd", c.name));
        ASSERT_TRUE(p.ok());
        const std::vector<FontCell> cells = FontCells(p, c.cellHeight);
        ASSERT_EQ(cells.size(), 95u);
        const int baseline = LowestInkRow(p, cells['H' - 32], c.cellHeight);
        ASSERT_GT(baseline, 0);
        EXPECT_LT(baseline, c.cellHeight - 1) << "no rows below the capitals";
        for (char descender : {'g', 'p', 'q', 'y'}) {
            EXPECT_GT(LowestInkRow(p, cells[descender - 32], c.cellHeight), baseline) << descender;
        }
    }
}

// The item sheet's frame n is item n: kinds draw different symbols, ids the kit lacks stay clear.
TEST(DataKitLook, ItemIconsFollowTheItemKinds) {
    Pixels p(KitCheckPicture("gui.zkd", "items.png"));
    ASSERT_TRUE(p.ok());
    const int size = 24, columns = 16;
    auto opaque = [&](int id) {
        int n = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) n += p.at((id % columns) * size + x, (id / columns) * size + y).a != 0;
        }
        return n;
    };
    for (int id : {1, 13, 15, 40, 45, 52, 54, 64}) EXPECT_GT(opaque(id), 20) << id;
    for (int id : {0, 48, 255}) EXPECT_EQ(opaque(id), 0) << id;
    const int kinds[] = {1, 13, 40, 52, 54};  // sword, shield, potion, key, scroll
    for (int a : kinds) {
        for (int b : kinds) {
            if (a < b) {
                EXPECT_GT(FrameDifference(p, size, size, columns, a, b), 0.1f) << a << " " << b;
            }
        }
    }
}

// A portrait is a head-and-shoulders shape in the character's own colour; a monster sheet poses by frame.
TEST(DataKitLook, PortraitsAndMonstersAreSilhouettes) {
    Pixels one(KitCheckPicture("port.zkd", "port-1.png"));
    Pixels two(KitCheckPicture("port.zkd", "port-2.png"));
    ASSERT_TRUE(one.ok() && two.ok());
    const Color head1 = one.at(24, 19), head2 = two.at(24, 19);
    EXPECT_FALSE(SameColour(head1, head2));
    EXPECT_GT(KitLuminance(head1), KitLuminance(one.at(2, 2)));
    Pixels rat(KitCheckPicture("actors.zkd", "grat.png"));
    Pixels wolf(KitCheckPicture("actors.zkd", "wolf.png"));
    ASSERT_TRUE(rat.ok() && wolf.ok());
    int shapeDiffers = 0, clear = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            shapeDiffers += (rat.at(x, y).a == 0) != (wolf.at(x, y).a == 0);
            clear += rat.at(x, y).a == 0;
        }
    }
    EXPECT_GT(shapeDiffers, 300);
    EXPECT_GT(clear, 80 * 80 / 2);
    EXPECT_GT(FrameDifference(wolf, 80, 80, wolf.image.width / 80, 0, 2), 0.05f);
}

// Walls further away are darker, so the view's depth reads.
TEST(DataKitLook, ViewWallsDarkenWithDistance) {
    float previous = 2.0f;
    for (int d = 1; d <= 4; ++d) {
        const std::string name = "l1-dungn2-D2_front" + std::to_string(d) + "-c.png";
        Pixels p(KitCheckPicture("env2.zkd", name));
        ASSERT_TRUE(p.ok()) << name;
        double sum = 0;
        int n = 0;
        for (int i = 0; i < p.image.width * p.image.height; ++i) {
            if (p.data[i].a == 0) continue;
            sum += KitLuminance(p.data[i]);
            ++n;
        }
        ASSERT_GT(n, 0) << name;
        const float mean = static_cast<float>(sum / n);
        EXPECT_LT(mean, previous) << name;
        previous = mean;
    }
}

float MeanLuminance(const Pixels& p, int x, int y, int width, int height) {
    double sum = 0;
    int n = 0;
    for (int yy = y; yy < y + height; ++yy) {
        for (int xx = x; xx < x + width; ++xx) {
            sum += KitLuminance(p.at(xx, yy));
            ++n;
        }
    }
    return n == 0 ? 0.0f : static_cast<float>(sum / n);
}

// The brightest pixel of the one-pixel ring just outside the rectangle.
float BrightestAround(const Pixels& p, int x, int y, int width, int height) {
    float most = 0.0f;
    for (int xx = x - 1; xx <= x + width; ++xx) {
        most = std::fmax(most, std::fmax(KitLuminance(p.at(xx, y - 1)), KitLuminance(p.at(xx, y + height))));
    }
    for (int yy = y; yy < y + height; ++yy) {
        most = std::fmax(most, std::fmax(KitLuminance(p.at(x - 1, yy)), KitLuminance(p.at(x + width, yy))));
    }
    return most;
}

// An empty party reads as six empty frames: a darker rim all around each portrait place.
TEST(DataKitLook, ViewFrameHasAWellAtEveryPortraitPlace) {
    Pixels p(KitCheckPicture("gui.zkd", "viewport-view.png"));
    ASSERT_TRUE(p.ok());
    ASSERT_EQ(p.image.width, 640);
    // The frame's stone between the view and the wells.
    const float stone = MeanLuminance(p, 60, 10, 40, 30);
    for (int slot = 0; slot < 6; ++slot) {
        SCOPED_TRACE(slot);
        const PortraitSlotPlace& at = GetPortraitSlotPlace(slot);
        EXPECT_LT(BrightestAround(p, at.x, at.y, kPortraitSize, kPortraitSize), 0.8f * stone);
        EXPECT_LT(MeanLuminance(p, at.x, at.y, kPortraitSize, kPortraitSize), 0.6f * stone);
    }
}

// The creation sheet's furniture lies at its hot spots: a well per equipment slot and backpack cell, the book
// and the pot as shapes of their own, and captions in the sheet's text colour beside the gold and the
// resistances.
TEST(DataKitLook, CreationSheetShowsItsFurnitureAtTheHotSpots) {
    Pixels p(KitCheckPicture("gui.zkd", "cc-charscr.png"));
    ASSERT_TRUE(p.ok());
    ASSERT_EQ(p.image.width, 640);
    // The plain wood under the skill rows' right end.
    const float wood = MeanLuminance(p, 290, 220, 40, 60);
    struct Spot {
        int x, y;
    };
    const Spot equipment[] = {{441, 42}, {441, 76}, {441, 110}, {441, 144}, {475, 112}, {407, 33},
                              {511, 78}, {511, 112}, {528, 26}, {407, 78}, {475, 78},  {494, 26}};
    for (const Spot& s : equipment) {
        EXPECT_LT(BrightestAround(p, s.x, s.y, 24, 24), 0.8f * wood) << s.x << ", " << s.y;
    }
    for (int i = 0; i < 40; ++i) {
        const int x = 388 + 30 * (i % 8), y = 198 + 30 * (i / 8);
        EXPECT_LT(BrightestAround(p, x, y, 24, 24), 0.8f * wood) << "backpack " << i;
    }
    // Book and pot: most of the spot differs plainly from the wood around it.
    const Color plain = p.at(300, 240);
    auto differing = [&](int x, int y, int width, int height) {
        int n = 0;
        for (int yy = y; yy < y + height; ++yy) {
            for (int xx = x; xx < x + width; ++xx) {
                const Color c = p.at(xx, yy);
                n += std::abs(c.r - plain.r) + std::abs(c.g - plain.g) + std::abs(c.b - plain.b) > 40;
            }
        }
        return static_cast<float>(n) / static_cast<float>(width * height);
    };
    EXPECT_GT(differing(558, 96, 60, 66), 0.6f) << "the spellbook";
    EXPECT_GT(differing(318, 314, 32, 30), 0.3f) << "the crafting pot";
    // Captions: the gold's left of its number at (46, 149), each resistance's above its number at
    // (140 + 50e, 123).
    auto ink = [&](int x, int y, int width, int height) {
        int n = 0;
        for (int yy = y; yy < y + height; ++yy) {
            for (int xx = x; xx < x + width; ++xx) n += SameColour(p.at(xx, yy), kSheetText);
        }
        return n;
    };
    EXPECT_GT(ink(4, 144, 42, 14), 8) << "Gold";
    for (int e = 0; e < 5; ++e) EXPECT_GT(ink(140 + 50 * e - 25, 104, 50, 14), 8) << "resistance " << e;
}

// The small map's frames: floors and water opaque in three colours; a wall or a door a line on its own edge
// over transparency, a door with a gap in the middle; the party an arrow that differs for each facing.
TEST(DataKitLook, MapTilesDrawEdgesAsLinesAndThePartyAsArrows) {
    struct Case {
        const char* name;
        int size, columns;
    };
    for (const Case& c : {Case{"viewport-mmaptile.png", 10, 8}, Case{"minimap-tiles.png", 3, 16}}) {
        SCOPED_TRACE(c.name);
        Pixels p(KitCheckPicture("gui.zkd", c.name));
        ASSERT_TRUE(p.ok());
        auto pixel = [&](int frame, int x, int y) { return p.at((frame % c.columns) * c.size + x, (frame / c.columns) * c.size + y); };
        const int mid = c.size / 2;
        const Color outdoor = pixel(2, mid, mid), water = pixel(6, mid, mid), indoor = pixel(7, mid, mid);
        EXPECT_EQ(outdoor.a, 255);
        EXPECT_EQ(water.a, 255);
        EXPECT_EQ(indoor.a, 255);
        EXPECT_FALSE(SameColour(outdoor, water));
        EXPECT_FALSE(SameColour(outdoor, indoor));
        EXPECT_FALSE(SameColour(indoor, water));
        EXPECT_GT(water.b, water.r + 40) << "water is blue";
        EXPECT_LT(indoor.r, indoor.g + 40) << "indoor floor is no red";
        const int thick = c.size >= 10 ? 2 : 1;
        for (int frame = 8; frame < 16; ++frame) {
            SCOPED_TRACE(frame);
            const int edge = (frame - 8) % 4;  // up, left, right, down
            int onEdge = 0, away = 0, gap = 0;
            for (int y = 0; y < c.size; ++y) {
                for (int x = 0; x < c.size; ++x) {
                    const int depth = edge == 0 ? y : edge == 1 ? x : edge == 2 ? c.size - 1 - x : c.size - 1 - y;
                    const int along = edge == 0 || edge == 3 ? x : y;
                    const bool opaque = pixel(frame, x, y).a != 0;
                    if (depth >= thick) away += opaque;
                    else if (along == mid) gap += !opaque;
                    else onEdge += opaque;
                }
            }
            EXPECT_EQ(away, 0);
            EXPECT_GE(onEdge, thick * 2);
            EXPECT_EQ(gap, frame >= 12 ? thick : 0) << "a door's gap";
        }
        if (c.size < 10) continue;
        for (int a = 16; a < 20; ++a) {
            for (int b = a + 1; b < 20; ++b) EXPECT_GT(FrameDifference(p, c.size, c.size, c.columns, a, b), 0.2f) << a << " " << b;
        }
    }
}

// Width of a text in an image font as the game measures it: the cells' widths and the spacing between them.
int FontTextWidth(const std::vector<FontCell>& cells, const char* text, int spacing) {
    int width = 0, n = 0;
    for (const char* ch = text; *ch; ++ch, ++n) {
        const int i = static_cast<unsigned char>(*ch) - 32;
        if (i >= 0 && i < static_cast<int>(cells.size())) width += cells[static_cast<size_t>(i)].width;
    }
    return n > 0 ? width + (n - 1) * spacing : 0;
}

// Wrapped text keeps its words apart: every bitmap font's space is at least two pixels wide.
TEST(DataKitLook, EveryFontsSpaceIsAtLeastTwoPixelsWide) {
    struct Case {
        const char* name;
        int cellHeight;
    };
    const Case cases[] = {{"fnt3x6.png", 8}, {"fnt5x7.png", 9}, {"fnt7x12.png", 16}, {"pixelplay.png", 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels p(KitCheckPicture("fnt.zkd", c.name));
        ASSERT_TRUE(p.ok());
        const std::vector<FontCell> cells = FontCells(p, c.cellHeight);
        ASSERT_EQ(cells.size(), 95u);
        EXPECT_GE(cells[0].width, 2);
    }
}

// The layouts' texts fit their places in the kit's fonts: each options row's widest value, right-aligned
// where the panel writes it, starts clear of the left arrow's ink; the party screen's captions fit their
// 100-pixel buttons.
TEST(DataKitLook, TextsFitTheirPlacesInTheKitsFonts) {
    Pixels font(KitCheckPicture("fnt.zkd", "fnt5x7.png"));
    Pixels small(KitCheckPicture("fnt.zkd", "fnt3x6.png"));
    Pixels arrow(KitCheckPicture("gui.zkd", "options-leftarr.png"));
    ASSERT_TRUE(font.ok() && small.ok() && arrow.ok());
    const std::vector<FontCell> cells = FontCells(font, 9);
    ASSERT_EQ(cells.size(), 95u);
    int arrowInk = -1;
    for (int y = 0; y < kOptionsArrowHeight; ++y) {
        for (int x = 0; x < kOptionsArrowWidth; ++x) {
            if (arrow.at(x, y).a != 0) arrowInk = std::max(arrowInk, x);
        }
    }
    ASSERT_GE(arrowInk, 0);
    // Relative to the panel's left edge: the arrow at 171, values right-aligned to 222.
    const int clear = 171 + arrowInk + 2;
    for (int row = 0; row < OPTION_ROW_COUNT; ++row) {
        for (int k = 0; k < kOptionRows[row].count; ++k) {
            const char* text = GetOptionValueText(row, kOptionRows[row].values[k], 0);
            ASSERT_NE(text, nullptr);
            EXPECT_LE(clear, 222 - FontTextWidth(cells, text, 1)) << "\"" << text << "\"";
        }
    }
    const std::vector<FontCell> smallCells = FontCells(small, 8);
    ASSERT_EQ(smallCells.size(), 95u);
    for (const char* caption : {"START NEW ADVENTURE", "BACK TO MAIN MENU"}) {
        EXPECT_LE(FontTextWidth(smallCells, caption, 1), 100 - 6) << caption;
    }
}

// The title's layers lie stacked at one corner: the sword keeps a few pixels clear of every letter of the
// title and the subtitle.
TEST(DataKitLook, TitleSwordStaysClearOfTheLetters) {
    Pixels sword(KitCheckPicture("gui.zkd", "sword.png"));
    ASSERT_TRUE(sword.ok());
    for (const char* name : {"titletxt.png", "subtitle.png"}) {
        SCOPED_TRACE(name);
        Pixels text(KitCheckPicture("gui.zkd", name));
        ASSERT_TRUE(text.ok());
        ASSERT_EQ(text.image.width, sword.image.width);
        ASSERT_EQ(text.image.height, sword.image.height);
        int letters = 0, touched = 0;
        const int margin = 3;
        for (int y = margin; y < text.image.height - margin; ++y) {
            for (int x = margin; x < text.image.width - margin; ++x) {
                if (text.at(x, y).a == 0) continue;
                ++letters;
                bool near = false;
                for (int dy = -margin; dy <= margin && !near; ++dy) {
                    for (int dx = -margin; dx <= margin && !near; ++dx) near = sword.at(x + dx, y + dy).a != 0;
                }
                touched += near;
            }
        }
        EXPECT_GT(letters, 100);
        EXPECT_EQ(touched, 0);
    }
}

}  // namespace
