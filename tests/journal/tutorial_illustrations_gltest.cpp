// The demo map, the Mapping and lock-picking demonstrations drawn for real, checked by their pixels.
#include <gtest/gtest.h>

#include <vector>

#include "assets/gfx_registry.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "exploration/exploration_fixture.h"
#include "frontend/frontend_fixture.h"
#include "journal/demo_map.h"
#include "journal/lockpick_illustration.h"
#include "journal/mapping_illustration.h"
#include "journal/tutorial_flags.h"
#include "journal/tutorial_window.h"
#include "support/game_harness.h"
#include "support/glyph_sheet_fixture.h"
#include "ui/pad_glyphs.h"
#include "ui/message_window_state.h"

namespace {

constexpr Color kFloor{90, 90, 90, 255};
constexpr Color kWall{0, 0, 255, 255};
constexpr Color kDoor{255, 0, 0, 255};
constexpr Color kOutline{70, 46, 24, 255};
constexpr Color kPaper{226, 201, 150, 255};
constexpr Color kPointer{255, 0, 255, 255};
constexpr Color kBlack{0, 0, 0, 255};

// A 10 x 10 sheet of 19-pixel cells like the big map's: the floor fills its cell, walls and doors paint a
// three-pixel strip on their side, everything else is clear.
SpriteImage MakeMapSheet() {
    Image image = GenImageColor(190, 190, BLANK);
    const auto cellAt = [&](int n, int x, int y, int w, int h, Color c) {
        ImageDrawRectangle(&image, (n % 10) * 19 + x, (n / 10) * 19 + y, w, h, c);
    };
    cellAt(kDemoCellFloor, 0, 0, 19, 19, kFloor);
    for (int side = 0; side < 4; ++side) {
        const int strips[4][4] = {{0, 0, 19, 3}, {16, 0, 3, 19}, {0, 16, 19, 3}, {0, 0, 3, 19}};
        const int* s = strips[side];
        cellAt(kDemoCellWall[side], s[0], s[1], s[2], s[3], kWall);
        cellAt(kDemoCellDoor[side], s[0], s[1], s[2], s[3], kDoor);
    }
    SpriteImage sheet{};
    sheet.kind = SPRITE_SHEET;
    sheet.frameWidth = 19;
    sheet.frameHeight = 19;
    sheet.texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return sheet;
}

// The pointer sheet: 8 cells of 18 x 24, all one colour.
SpriteImage MakePointerSheet() {
    Image image = GenImageColor(144, 24, kPointer);
    SpriteImage sheet{};
    sheet.kind = SPRITE_SHEET;
    sheet.frameWidth = 18;
    sheet.frameHeight = 24;
    sheet.texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return sheet;
}

// Nothing of the map pictures loaded: the paper, the sheets, the footprints and the pointer.
void UnloadMapPictures() {
    for (int id : {kGfxDemoMapIcons, kGfxDemoMapIcons50, kGfxDemoMapIcons25, kGfxDemoMapPaper, kGfxDemoFootprints,
                   kGfxDemoPointer}) {
        if (IsGfxLoaded(id)) UnloadGfx(id);
    }
}

MessageWindow* IllustrationWindow(int x, int y, int w, int h) {
    static MessageWindow window;
    window.illustrationX = x;
    window.illustrationY = y;
    window.illustrationWidth = w;
    window.illustrationHeight = h;
    window.contentAlpha = 1.0f;
    return &window;
}

template <typename Draw>
void DrawOnScreen(Draw draw) {
    BeginTextureMode(gTargets.screen);
    ClearBackground(BLACK);
    draw();
    EndTextureMode();
}

bool DarkNear(int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (SameColor(ScreenPixel(x + dx, y + dy), kBlack, 40)) return true;
        }
    }
    return false;
}

// The lock pictures of the lock-picking screen's fixture: a flat panel and a colour per sheet cell.
constexpr Color kPanel{0, 0, 200, 255};
Color TileColour(int n) { return Color{10, 10, static_cast<unsigned char>(n * 10), 255}; }

// The book: rows 0..125, 126..175 (left out when drawn) and 176..219 each one colour.
constexpr Color kBookTop{200, 180, 140, 255};
constexpr Color kBookCut{255, 0, 0, 255};
constexpr Color kBookBottom{160, 140, 100, 255};
constexpr Color kSelectButton{20, 120, 20, 255};

std::vector<uint8_t> BookPng() {
    Image image = GenImageColor(300, 220, kBookTop);
    ImageDrawRectangle(&image, 0, 126, 300, 50, kBookCut);
    ImageDrawRectangle(&image, 0, 176, 300, 44, kBookBottom);
    std::vector<uint8_t> bytes = frontend_fixture::PngBytes(image);
    UnloadImage(image);
    return bytes;
}

// One game start per process with the lock and spellbook pictures; later tests reuse it.
void StartWithIllustrationPictures() {
    static bool started = false;
    gTutorial = TutorialState{};
    if (started) return;
    using frontend_fixture::FlatPng;
    using frontend_fixture::SheetPng;
    frontend_fixture::WriteInterfaceArchive({
        {"lockpick-base.png", FlatPng(200, 100, kPanel)},
        {"lockpick-symbols.png", SheetPng(3, 7, 17, 17, TileColour)},
        {"lockpick-symbols2.png", SheetPng(7, 1, 14, 14, [](int m) {
             return Color{static_cast<unsigned char>(30 + 30 * m), 200, 100, 255};
         })},
        {"lockpick-unlockb.png", SheetPng(3, 1, 36, 36, [](int) { return Color{60, 40, 20, 255}; })},
        {"lockpick-lights.png", SheetPng(3, 1, 10, 10, [](int) { return Color{0, 210, 0, 255}; })},
        {"gfx-book-ma.png", BookPng()},
        {"gfx-pl-base.png", FlatPng(135, 25, Color{40, 40, 40, 255})},
        {"gfx-sconfirm.png", SheetPng(1, 3, 60, 22, [](int) { return kSelectButton; })},
    });
    ASSERT_NO_FATAL_FAILURE(exploration_fixture::StartOnOpenField());
    started = true;
}

// Opens a page at once and runs until its window is fully open.
void ShowTutorialPage(int topic, int page) {
    OpenTutorial(topic, false);
    gTutorial.page = page;
    BuildTutorialPage();
    for (int f = 0; f < 400 && gTutorialWindow.phase != WINDOW_PHASE_SHOWN; ++f) RunFrames(1);
}

int BrightPixelsAround(int cx, int cy) {
    Image image = ReadScreenTarget();
    int bright = 0;
    for (int y = cy - 12; y <= cy + 12; ++y) {
        for (int x = cx - 12; x <= cx + 12; ++x) {
            const Color c = GetImageColor(image, x, y);
            if (c.r + c.g + c.b > 400) ++bright;
        }
    }
    UnloadImage(image);
    return bright;
}

int ParticlesNear(const MessageWindow& window, float cx, float cy) {
    int n = 0;
    for (const Particle& p : window.particles) {
        if (p.alive && p.x > cx - 12 && p.x < cx + 12 && p.y > cy - 12 && p.y < cy + 12) ++n;
    }
    return n;
}

TEST(LockpickDrawing, TileTurnsToItsStoneAndTheButtonBurstsAfterClock188) {
    ASSERT_NO_FATAL_FAILURE(StartWithIllustrationPictures());
    ShowTutorialPage(TUTORIAL_PICKING_LOCKS, 2);
    ASSERT_EQ(gTutorialWindow.illustrationWidth, 200);
    ASSERT_EQ(gTutorialWindow.illustrationHeight, 110) << "the panel's height + 10";
    ASSERT_EQ(gTutorialWindow.phase, WINDOW_PHASE_SHOWN);
    const int px = gTutorialWindow.illustrationX;
    const int py = gTutorialWindow.illustrationY + 10;
    // Frame 84: the second turn of tile 0 lands while its click still shows pressed: cell 3 x 2 + 2.
    gTutorialClocks[CLOCK_LOCKPICK] = 83;
    RunFrames(1);
    ASSERT_EQ(gTutorialClocks[CLOCK_LOCKPICK], 84);
    EXPECT_TRUE(SameColor(ScreenPixel(px + 43 + 8, py + 6 + 8), TileColour(8), 2));
    EXPECT_TRUE(SameColor(ScreenPixel(px + 1, py + 1), kPanel, 2));
    EXPECT_GT(ParticlesNear(gTutorialWindow, static_cast<float>(px + 27), static_cast<float>(py + 15)), 0)
        << "the stone sparkles";

    gTutorialClocks[CLOCK_LOCKPICK] = 187;
    RunFrames(1);
    const int before = BrightPixelsAround(px + 82, py + 70);
    const int particlesBefore = ParticlesNear(gTutorialWindow, static_cast<float>(px + 82), static_cast<float>(py + 70));
    RunFrames(1);
    ASSERT_EQ(gTutorialClocks[CLOCK_LOCKPICK], 189);
    EXPECT_GE(ParticlesNear(gTutorialWindow, static_cast<float>(px + 82), static_cast<float>(py + 70)),
              particlesBefore + 10);
    EXPECT_GT(BrightPixelsAround(px + 82, py + 70), before) << "the burst is drawn over the button";
    gTutorial.currentTopic = TUTORIAL_NONE;
}


TEST(SpellbookDrawing, TheBookLosesItsMiddleRowsAndTheChoiceFadesAtTheEnd) {
    ASSERT_NO_FATAL_FAILURE(StartWithIllustrationPictures());
    ShowTutorialPage(TUTORIAL_CASTING_SPELLS, 1);
    ASSERT_EQ(gTutorialWindow.illustrationWidth, 300);
    ASSERT_EQ(gTutorialWindow.illustrationHeight, 220 - 54 + 25);
    ASSERT_EQ(gTutorialWindow.phase, WINDOW_PHASE_SHOWN);
    const int x = gTutorialWindow.illustrationX;
    const int y = gTutorialWindow.illustrationY;
    gTutorialClocks[CLOCK_SPELLBOOK] = 299;
    RunFrames(1);
    EXPECT_TRUE(SameColor(ScreenPixel(x + 290, y + 120), kBookTop, 2));
    EXPECT_TRUE(SameColor(ScreenPixel(x + 290, y + 130), kBookBottom, 2)) << "rows 126 to 175 are left out";
    EXPECT_FALSE(SameColor(ScreenPixel(x + 290, y + 172), kBookBottom, 2)) << "the drawn book is 170 tall";
    // "Select" sits at (x + 201, y + H - 52) while a row is chosen.
    EXPECT_TRUE(SameColor(ScreenPixel(x + 203, y + 220 - 52 + 1), kSelectButton, 2));
    // The runner bursts over the button when the clock reaches 322.
    gTutorialClocks[CLOCK_SPELLBOOK] = 321;
    const float bx = static_cast<float>(x + 201 + 30), by = static_cast<float>(y + 166 + 2 + 11);
    const int before = ParticlesNear(gTutorialWindow, bx, by);
    RunFrames(1);
    EXPECT_GE(ParticlesNear(gTutorialWindow, bx, by), before + 10);
    gTutorialClocks[CLOCK_SPELLBOOK] = 469;
    RunFrames(1);
    ASSERT_EQ(gTutorialClocks[CLOCK_SPELLBOOK], 470);
    EXPECT_FALSE(SameColor(ScreenPixel(x + 203, y + 220 - 52 + 1), kSelectButton, 10)) << "gone from 470";
    EXPECT_TRUE(SameColor(ScreenPixel(x + 290, y + 120), kBookTop, 2)) << "the book stays";
    gTutorial.currentTopic = TUTORIAL_NONE;
}

// One window for the process: a second InitWindow would replace the render targets under the game.
void EnsureTestWindow() {
    if (!IsWindowReady()) OpenTestWindow();
}

TEST(DemoMapDrawing, DoorsShowOnBothCellsWallsOnRockSidesAndTheOutlineAround) {
    EnsureTestWindow();
    UnloadMapPictures();
    SpriteImage sheet = MakeMapSheet();
    DemoMapView view;
    InitDemoMapViewWith(&view, 100, 50, 133, 114, 7, 3, 0, &sheet, nullptr, nullptr);
    ASSERT_EQ(view.firstX, 4);
    ASSERT_EQ(view.firstY, 0);
    DrawOnScreen([&] { DrawDemoMap(view, 255, 0, 0, -1, 0); });
    // Cell (6, 3) is drawn from (137, 106), cell (7, 3) from (156, 106): the door between them on both.
    EXPECT_TRUE(SameColor(ScreenPixel(154, 115), kDoor)) << "right side of (6, 3)";
    EXPECT_TRUE(SameColor(ScreenPixel(157, 115), kDoor)) << "left side of (7, 3)";
    EXPECT_TRUE(SameColor(ScreenPixel(138, 115), kFloor)) << "(5, 3) is open: no wall on the left of (6, 3)";
    EXPECT_TRUE(SameColor(ScreenPixel(146, 69), kWall)) << "rock above (6, 1)";
    EXPECT_TRUE(SameColor(ScreenPixel(102, 52), kPaper)) << "rock shows the plain paper without its picture";
    EXPECT_TRUE(SameColor(ScreenPixel(99, 100), kOutline));
    EXPECT_TRUE(SameColor(ScreenPixel(233, 100), kOutline));
    EXPECT_TRUE(SameColor(ScreenPixel(150, 49), kOutline));
    EXPECT_TRUE(SameColor(ScreenPixel(150, 164), kOutline));
    EXPECT_FALSE(SameColor(ScreenPixel(98, 100), kOutline)) << "one pixel wide";
    UnloadTexture(sheet.texture);
}

TEST(MappingDrawing, ThePointerDropsOnePixelWhileAButtonIsPressed) {
    EnsureTestWindow();
    UnloadMapPictures();
    SpriteImage pointer = MakePointerSheet();
    ASSERT_TRUE(SetGfxSprite(kGfxDemoPointer, &pointer));
    gInput.device = INPUT_MOUSE_KEYBOARD;
    gPointerSuppressed = false;
    MessageWindow* window = IllustrationWindow(100, 50, kMappingButtonsWidth, kMappingButtonsHeight);
    // Zoom Out (button 1) is under the pointer at (x + 22, y + 50) from frame 62; its click is at 80.
    gTutorialClocks[CLOCK_MAPPING] = 79;
    DrawOnScreen([&] { DrawMappingIllustration(window); });
    EXPECT_TRUE(SameColor(ScreenPixel(122, 100), kPointer));
    gTutorialClocks[CLOCK_MAPPING] = 80 + 420;  // the clock never wraps; the page takes it modulo 420
    DrawOnScreen([&] { DrawMappingIllustration(window); });
    EXPECT_FALSE(SameColor(ScreenPixel(122, 100), kPointer)) << "pressed: one pixel lower";
    EXPECT_TRUE(SameColor(ScreenPixel(122, 101), kPointer));
    gInput.device = INPUT_GAMEPAD;
    DrawOnScreen([&] { DrawMappingIllustration(window); });
    EXPECT_FALSE(SameColor(ScreenPixel(122, 101), kPointer)) << "no pointer with the gamepad";
    gInput.device = INPUT_MOUSE_KEYBOARD;
    UnloadGfx(kGfxDemoPointer);
    gTutorialClocks[CLOCK_MAPPING] = 0;
}

TEST(MappingDrawing, WithoutPicturesTheWalkPageDrawsPaperDotsAndTheCross) {
    EnsureTestWindow();
    UnloadMapPictures();
    MessageWindow* window = IllustrationWindow(100, 50, kMappingSmallWidth, kMappingSmallHeight);
    gInput.device = INPUT_MOUSE_KEYBOARD;
    // Frame 80: the pointer rests on (14, 7) and the path to it is being chosen.
    gTutorialClocks[CLOCK_MAPPING] = 80;
    DrawOnScreen([&] { DrawMappingWalkIllustration(window); });
    EXPECT_TRUE(SameColor(ScreenPixel(105, 55), kPaper));
    EXPECT_TRUE(SameColor(ScreenPixel(100, 80), kOutline)) << "the view starts one pixel into the area";
    // Points 1 to 6 get dots at their cell corner + 9: (10, 9) is at (100 + 1 + 38 + 9, 50 + 1 + 57 + 9).
    EXPECT_TRUE(SameColor(ScreenPixel(148, 117), kBlack, 40)) << "dot on (10, 9)";
    EXPECT_TRUE(SameColor(ScreenPixel(186, 79), kBlack, 40)) << "dot on (12, 7)";
    EXPECT_TRUE(SameColor(ScreenPixel(157, 117), kPaper)) << "no dot between cells";
    // The cross on (14, 7), centred at (224, 79): a few pixels along each diagonal.
    EXPECT_TRUE(DarkNear(224 + 3, 79 + 3));
    EXPECT_TRUE(DarkNear(224 - 3, 79 + 3));
    EXPECT_TRUE(DarkNear(224 + 3, 79 - 3));
    EXPECT_FALSE(DarkNear(224, 79 + 4)) << "a cross, not a dot";
    gTutorialClocks[CLOCK_MAPPING] = 0;
}

TEST(MappingDrawing, WithAPadTheNotesPageAddsItsGlyphBesideThePointer) {
    EnsureTestWindow();
    UnloadMapPictures();
    SpriteImage glyphs = MakeNumberedGlyphSheet();
    ASSERT_TRUE(SetGfxSprite(kGfxXboxGlyphs, &glyphs));
    SpriteImage pointer = MakePointerSheet();
    ASSERT_TRUE(SetGfxSprite(kGfxDemoPointer, &pointer));
    gInput.device = INPUT_GAMEPAD;
    gInput.padFamily = PAD_XBOX_STYLE;
    MessageWindow* window = IllustrationWindow(100, 50, kMappingSmallWidth, kMappingSmallHeight);
    // Frame 64: the pointer rests on the note point (x + 61, y + 48.5) with the face-down glyph at + (10, 4).
    gTutorialClocks[CLOCK_MAPPING] = 64;
    DrawOnScreen([&] { DrawMappingNotesIllustration(window); });
    const Color glyph = ScreenPixel(100 + 61 + 10 + 8, 98 + 4 + 8);
    EXPECT_EQ(glyph.r, 85);
    EXPECT_EQ(glyph.g, 77);
    // Frame 30: the pointer moves and the glyph shows the stick (cell 111).
    gTutorialClocks[CLOCK_MAPPING] = 30;
    DrawOnScreen([&] { DrawMappingNotesIllustration(window); });
    int moving = 0;
    Image image = ReadScreenTarget();
    for (int y = 50; y < 166; ++y) {
        for (int x = 100; x < 235; ++x) {
            const Color c = GetImageColor(image, x, y);
            if (c.r == 111 && c.g == 77) ++moving;
        }
    }
    UnloadImage(image);
    EXPECT_GT(moving, 100) << "the moving glyph";
    gInput.device = INPUT_MOUSE_KEYBOARD;
    gInput.padFamily = PAD_UNKNOWN;
    UnloadGfx(kGfxXboxGlyphs);
    UnloadGfx(kGfxDemoPointer);
    gTutorialClocks[CLOCK_MAPPING] = 0;
}

}  // namespace
