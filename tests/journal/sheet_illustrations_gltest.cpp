// The sheet demonstrations drawn for real from fixture pictures and read back.
#include "journal/sheet_demo_kit.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "assets/gfx_registry.h"
#include "content/item_defs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/paths.h"
#include "frontend/frontend_fixture.h"
#include "journal/inventory_illustration.h"
#include "journal/level_up_illustration.h"
#include "journal/tutorial_clocks.h"
#include "ui/message_window_state.h"
#include "ui/ui_test_fixtures.h"

namespace {

// Gives every kind of picture its own flat colour, so that a single pixel read back tells which
// picture was drawn there. SetUpWorld rebuilds the item table, the sprite registry, the sheet
// images and the window. Each test then sets the clock or input device it needs, draws and
// compares pixels. The last test instead writes small picture archives to disk and follows the
// loader through a failure and a later success. Item table, registry, images, clocks and input are
// globals, which is why each test starts with SetUpWorld.
constexpr Color kSheetBlue{0, 0, 80, 255};
constexpr Color kTagRed{220, 0, 0, 255};
constexpr Color kIconGreen{0, 200, 0, 255};
constexpr Color kPointerYellow{240, 240, 0, 255};
constexpr Color kButtonCyan{0, 200, 200, 255};

MessageWindow gWindow;

void ResetSheetImages() {
    for (SpriteImage* s : {&gSheetIllustrationImages.background, &gSheetIllustrationImages.lockSlot,
                           &gSheetIllustrationImages.quantityTag, &gSheetIllustrationImages.potionOn,
                           &gSheetIllustrationImages.tabs, &gSheetIllustrationImages.plusMinus}) {
        // The texture has to be released before the struct is cleared, because clearing loses its
        // id. Afterwards the id is 0, so a second call releases nothing.
        if (s->texture.id != 0) UnloadTexture(s->texture);
        *s = SpriteImage{};
    }
}

// Every item the demonstrations name, all with icon frame 0 of a green icon sheet; the pointer sheet yellow.
void SetUpWorld(bool withTag) {
    OpenTestWindow();
    ResetGfxRegistry();
    // The table is emptied first because the loop below fills it from slot 0 upwards. Slots are
    // handed out in list order and have no relation to the ids.
    FreeItemDefs();
    int slot = 0;
    for (int id : {1, 2, 13, 16, 17, 18, 19, 40, 41, 43, 45, 64, 65, 67}) {
        ItemBasics basics;
        basics.id = id;
        basics.name = "fixture";
        gItemTable[slot++] = NewIngredientDef(basics);
    }
    // Static, so that the address given to SetGfxSprite stays valid after this function returns.
    // The same holds for the pointer below.
    static SpriteImage icons;
    icons = MakeSolidSprite(48, 24, kIconGreen, SPRITE_SHEET, 24, 24);
    SetGfxSprite(138, &icons);
    static SpriteImage pointer;
    pointer = MakeSolidSprite(48, 16, kPointerYellow, SPRITE_SHEET, 16, 16);
    SetGfxSprite(2, &pointer);
    ResetSheetImages();
    gSheetIllustrationImages.background = MakeSolidSprite(640, 360, kSheetBlue);
    // Without the tag the image stays cleared, with texture id 0, which is how an absent picture
    // looks to the drawing code.
    if (withTag) gSheetIllustrationImages.quantityTag = MakeSolidSprite(14, 10, kTagRed);
    gSheetIllustrationImages.plusMinus = MakeSolidSprite(54, 9, kButtonCyan, SPRITE_SHEET, 9, 9);
    gPointerSuppressed = false;
    gInput.device = INPUT_MOUSE_KEYBOARD;
    // The origin is away from (0, 0), so a drawing that ignored the window position would miss the
    // expected pixels, which are all written as 100 + x and 60 + y.
    gWindow.illustrationX = 100;
    gWindow.illustrationY = 60;
    gWindow.illustrationWidth = 371;
    gWindow.illustrationHeight = 181;
    gWindow.contentAlpha = 1.0f;
}

// Each call copies the whole screen target back. Tests that look at many pixels of one frame read
// the image once instead.
Color PixelAt(int x, int y) {
    Image image = ReadScreenTarget();
    const Color c = GetImageColor(image, x, y);
    UnloadImage(image);
    return c;
}

// The limits leave out the fixture colours: the tag has red 220, the icon green 200 and the sheet
// blue 80. On a tag, only the digits can be this dark.
bool AnyDarkPixel(const Image& image, int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const Color c = GetImageColor(image, x, y);
            if (c.r < 100 && c.g < 100 && c.b < 60) return true;
        }
    }
    return false;
}

TEST(SheetDemoKit, TagShowsForACountAboveOneOnlyWithItsPicture) {
    SetUpWorld(true);
    DrawOnScreenTarget([] {
        DrawItemIconWithCount(41, 3, 100, 100, 255);
        DrawItemIconWithCount(45, 1, 200, 100, 255);
        DrawItemIconWithCount(999, 3, 300, 100, 255);  // no definition: nothing at all
        DrawQuantityTag(0, 400, 100, 255);
    });
    Image image = ReadScreenTarget();
    // The tag covers x 113 to 126 and y 96 to 105. The probe at (126, 97) is in its last column,
    // away from the number in the middle.
    EXPECT_TRUE(PixelIs(image, 100 + 26, 100 - 3, kTagRed)) << "count 3: the tag at (x + 13, y - 4)";
    EXPECT_TRUE(PixelIs(image, 105, 120, kIconGreen));
    EXPECT_TRUE(PixelIs(image, 200 + 26, 100 - 3, kFixtureBackground)) << "count 1: no tag";
    EXPECT_TRUE(PixelIs(image, 205, 120, kIconGreen));
    EXPECT_TRUE(PixelIs(image, 305, 120, kFixtureBackground)) << "an undefined id draws nothing";
    EXPECT_TRUE(PixelIs(image, 300 + 26, 100 - 3, kFixtureBackground));
    EXPECT_TRUE(PixelIs(image, 400 + 13, 100, kTagRed)) << "the bare tag shows even 0";
    EXPECT_TRUE(AnyDarkPixel(image, 400, 100, 14, 10)) << "and its number";
    UnloadImage(image);
}

TEST(SheetDemoKit, WithoutTheTagPictureNoCountIsDrawn) {
    SetUpWorld(false);
    DrawOnScreenTarget([] {
        DrawItemIconWithCount(41, 3, 100, 100, 255);
        DrawQuantityTag(7, 200, 100, 255);
    });
    Image image = ReadScreenTarget();
    EXPECT_TRUE(PixelIs(image, 105, 120, kIconGreen)) << "the icon still shows";
    // The whole tag box above and right of the icon stays background: neither tag nor count.
    for (int y = 96; y < 100; ++y) {
        // Only the four rows above the icon can be checked here, since from y 100 down the tag box
        // overlaps the green icon.
        for (int x = 113; x < 127; ++x) ASSERT_TRUE(PixelIs(image, x, y, kFixtureBackground)) << x << "," << y;
    }
    for (int y = 100; y < 110; ++y) {
        // The bare tag has no icon beneath it, so its whole 14 x 10 box can be checked.
        for (int x = 200; x < 214; ++x) ASSERT_TRUE(PixelIs(image, x, y, kFixtureBackground)) << x << "," << y;
    }
    UnloadImage(image);
}

TEST(SheetDemoKit, CarriedItemHidesWithThePointer) {
    SetUpWorld(true);
    // The arguments after the point are the pressed state, the id of the carried item, with 0 for
    // none, and the alpha.
    DrawOnScreenTarget([] { DrawDemoPointer(DemoPoint{100, 100}, false, 2, 255); });
    EXPECT_TRUE(SameColor(PixelAt(101, 101), kPointerYellow));
    // The pointer cell is 16 x 16 and ends at (115, 115), so green at (125, 121) can come only
    // from the carried item.
    EXPECT_TRUE(SameColor(PixelAt(100 + 5 + 20, 100 + 1 + 20), kIconGreen)) << "the item at (+5, +1)";
    gPointerSuppressed = true;
    DrawOnScreenTarget([] { DrawDemoPointer(DemoPoint{100, 100}, false, 2, 255); });
    EXPECT_TRUE(SameColor(PixelAt(101, 101), kFixtureBackground));
    EXPECT_TRUE(SameColor(PixelAt(125, 121), kFixtureBackground));
    gPointerSuppressed = false;
    DrawOnScreenTarget([] { DrawDemoPointer(DemoPoint{100, 100}, true, 0, 255); });
    EXPECT_TRUE(SameColor(PixelAt(101, 100), kFixtureBackground)) << "a press draws one pixel lower";
    EXPECT_TRUE(SameColor(PixelAt(101, 101), kPointerYellow));
}

TEST(InventoryIllustration, DemonstrationFadesOutBeforeTheLoopEnds) {
    SetUpWorld(true);
    // Backpack slot (0, 2) holds item 41 with its tag 3 throughout.
    const int iconX = 100 + InventoryDemoSlotX(2) + 5, iconY = 60 + InventoryDemoSlotY(0) + 15;
    // Clock 200 lies between the two fades, so icon and tag appear in their full colours.
    gTutorialClocks[CLOCK_INVENTORY] = 200;
    DrawOnScreenTarget([] { DrawInventoryIllustration(&gWindow); });
    EXPECT_TRUE(SameColor(PixelAt(iconX, iconY), kIconGreen, 2));
    EXPECT_TRUE(SameColor(PixelAt(100 + InventoryDemoSlotX(2) + 26, 60 + InventoryDemoSlotY(0) - 3), kTagRed, 2));
    // The loop is 480 frames long, and 30 frames before its end the items must already be gone.
    gTutorialClocks[CLOCK_INVENTORY] = 480 - 30;
    DrawOnScreenTarget([] { DrawInventoryIllustration(&gWindow); });
    EXPECT_TRUE(SameColor(PixelAt(iconX, iconY), kSheetBlue)) << "only the sheet pieces show";
    gTutorialClocks[CLOCK_INVENTORY] = 0;
    DrawOnScreenTarget([] { DrawInventoryIllustration(&gWindow); });
    EXPECT_TRUE(SameColor(PixelAt(iconX, iconY), kSheetBlue)) << "the icons start from alpha 0";

    // The item icons are still registered at this point. Background at the icon's place therefore
    // shows that the missing sheet picture alone stops the whole drawing.
    ResetSheetImages();
    gTutorialClocks[CLOCK_INVENTORY] = 200;
    DrawOnScreenTarget([] { DrawInventoryIllustration(&gWindow); });
    EXPECT_TRUE(SameColor(PixelAt(iconX, iconY), kFixtureBackground)) << "no sheet picture: no illustration";
}

TEST(LevelUpIllustration, PadFocusBoxIsAOnePixelOutlineOnTheFocusRow) {
    SetUpWorld(true);
    gInput.device = INPUT_GAMEPAD;
    gTutorialClocks[CLOCK_LEVEL_UP] = 160;  // pulse step (160 / 4) mod 11 = 7: grey 175 at alpha 175; focus on row 1
    DrawOnScreenTarget([] { DrawLevelUpIllustration(&gWindow); });
    Image image = ReadScreenTarget();
    // Rows are 14 apart, so the box on row 1 starts at y + 29 + 14. Its edges lie at left, left +
    // 17, top and top + 12.
    const int left = 100 + 228, top = 60 + 29 + 14;
    const Color edge = GetImageColor(image, left, top + 6);
    // The sheet beneath has no red, so grey 175 at alpha 175 leaves 175 * 175 / 255 = 120, the
    // value expected on the other three edges too.
    EXPECT_NEAR(edge.r, 175 * 175 / 255, 2) << "left edge";
    EXPECT_EQ(edge.r, edge.g) << "grey";
    EXPECT_NEAR(GetImageColor(image, left + 17, top + 6).r, 120, 2) << "right edge at x + 17";
    EXPECT_NEAR(GetImageColor(image, left + 8, top).r, 120, 2) << "top edge";
    EXPECT_NEAR(GetImageColor(image, left + 8, top + 12).r, 120, 2) << "bottom edge at y + 12";
    EXPECT_TRUE(PixelIs(image, left + 18, top + 6, kSheetBlue)) << "18 wide";
    EXPECT_TRUE(PixelIs(image, left + 1, top + 1, kSheetBlue)) << "only the outline";
    EXPECT_TRUE(PixelIs(image, left, top - 14 + 6, kSheetBlue)) << "not on row 0";
    // Plus buttons on the available rows only: row 0 yes, rows 5 to 8 never.
    EXPECT_TRUE(PixelIs(image, 100 + 252, 60 + 31 + 3, kButtonCyan));
    for (int r = 5; r <= 8; ++r) EXPECT_TRUE(PixelIs(image, 100 + 252, 60 + 31 + 14 * r + 3, kSheetBlue)) << r;
    UnloadImage(image);

    // The clock stays at 160, so only the input device differs from the drawing above.
    gInput.device = INPUT_MOUSE_KEYBOARD;
    DrawOnScreenTarget([] { DrawLevelUpIllustration(&gWindow); });
    EXPECT_TRUE(SameColor(PixelAt(left, top + 6), kSheetBlue)) << "no focus box with the mouse";
}

TEST(SheetDemoKit, LoadingRetriesUntilTheSheetBackgroundLoads) {
    SetUpWorld(true);
    // SetUpWorld has put a background in place, and loading has to start from nothing.
    ResetSheetImages();
    InitDataDirectoriesAt(".");
    using frontend_fixture::FlatPng;
    // This archive holds the tag but not the background, and loading counts as failed without the
    // background.
    frontend_fixture::WriteInterfaceArchive({{"cc-qtytag.png", FlatPng(14, 10, kTagRed)}});
    EXPECT_FALSE(LoadSheetIllustrationImages());
    // Starting from 1 shows that the 0 is really written by the call.
    int32_t w = 1, h = 1;
    InventoryIllustrationArea(&w, &h);
    EXPECT_EQ(w, 0) << "no illustration without the sheet";
    frontend_fixture::WriteInterfaceArchive(
        {{"cc-charscr.png", FlatPng(640, 360, kSheetBlue)}, {"cc-qtytag.png", FlatPng(14, 10, kTagRed)}});
    // No loader is called in between: asking for the area makes the new attempt itself, and
    // succeeds now that the archive holds the background.
    InventoryIllustrationArea(&w, &h);
    EXPECT_EQ(w, 371) << "the next page build tries again";
    EXPECT_EQ(h, 179);
    EXPECT_TRUE(SheetIllustrationImagesLoaded());
    EXPECT_NE(gSheetIllustrationImages.quantityTag.texture.id, 0u);
    EXPECT_EQ(gSheetIllustrationImages.tabs.texture.id, 0u) << "a missing picture stays absent";
}

}  // namespace
