// The Crafting page's demonstration: two ingredients go into the pot and a brew makes a new item.
#include "journal/crafting_illustration.h"

#include "journal/sheet_demo_kit.h"
#include "journal/tutorial_clocks.h"

namespace {

// Draws one frame of the crafting demonstration, chosen entirely by the CLOCK_CRAFTING clock,
// which is read but not advanced here. CraftingIllustrationArea loads the pictures and reports the
// size. DrawCraftingIllustration lays the background, lets InitCraftingDemoState work out the
// slots, pot and pointer for the frame, draws them, and ends with pad hints or a mouse pointer.
struct Piece {
    Rectangle source;
    int32_t x, y;
};
// The right-hand strips are 7 + 2 + 172 = 181 high, like the left piece, and end at 100 + 238 =
// 338, which fills the reported area.
constexpr Piece kBackground[4] = {
    {{298, 173, 100, 181}, 0, 0},
    {{398, 182, 238, 7}, 100, 0},
    {{398, 182, 238, 2}, 100, 7},
    {{398, 182, 238, 172}, 100, 9},
};

void DrawPadHints(int32_t x, int32_t y, int32_t f, uint8_t e) {
    if (e == 0) return;
    // The first ingredient's hints run until frame 109 and the second's from 110. Each press shows
    // for ten frames: 60 to 69, then 150 to 159.
    const bool second = f >= 110;
    const int32_t slotX = CraftingDemoSlotX(second ? 1 : 0);
    const int32_t start = second ? 110 : 20;
    const int32_t pressFrom = second ? 150 : 60;
    if (f >= start) DrawDemoFocusFrame(x + slotX - 2, y + CraftingDemoSlotY(0) - 2, DemoFocusFrame(f, start), e);
    if (f < 170) DrawDemoPadGlyph(x + slotX + 12, y + 41, f >= pressFrom && f < pressFrom + 10 ? 117 : 118, e);
    if (f >= 100 && f < 120) DrawDemoPadGlyph(x + 126, y + 61, 100, e);
    if (f >= 64) DrawDemoPadGlyph(x + 29, y + 145, f >= 200 && f < 270 ? 86 : 85, e);
}

}  // namespace

void CraftingIllustrationArea(int32_t* width, int32_t* height) {
    const bool loaded = LoadSheetIllustrationImages();
    *width = loaded ? 338 : 0;
    *height = loaded ? 181 : 0;
}

void DrawCraftingIllustration(MessageWindow* window) {
    const SpriteImage* background = SheetIllustrationPicture(gSheetIllustrationImages.background);
    if (!background) return;
    const DemoOrigin o = GetDemoOrigin(window);
    const bool gamepad = IsDemoGamepad();
    const int32_t f = gTutorialClocks[CLOCK_CRAFTING];
    const int32_t period = GetCraftingDemoPeriod();
    // This alpha joins the demonstration's own fade to the window's. The background uses the
    // window's alone, so it stays while the contents fade.
    const uint8_t e = DemoAlpha(DemoContentEnvelope(f, period), o.alpha);
    const Color a = DemoTint(o.alpha);

    for (const Piece& piece : kBackground) DrawPicturePiece(background, piece.source, o.x + piece.x, o.y + piece.y, a);
    CraftingDemoState s;
    InitCraftingDemoState(&s, f, gamepad);
    if (s.potLit) {
        DrawSpriteFrame(SheetIllustrationPicture(gSheetIllustrationImages.potionOn), o.x + 8, o.y + 5, a, 0, 0, 0, 0.0f,
                        1.0f);
    }
    for (int n = 0; n < 4; ++n) {
        DrawItemIconWithCount(s.item[n], s.count[n], o.x + CraftingDemoSlotX(n), o.y + CraftingDemoSlotY(0), e);
        DrawItemIconWithCount(s.potItem[n], s.potCount[n], o.x + 24, o.y + CraftingDemoPotSlotY(n), e);
    }
    DrawItemIconById(45, o.x + 90, o.y + 55, DemoTint(e));
    // Each fire picture lasts six frames: brew frame 13 shows picture 2.
    if (s.brewing && e != 0) DrawDemoFireCircle(o.x + 42, o.y + 139, s.brewFrame / 6);
    if (gamepad) {
        DrawPadHints(o.x, o.y, f, e);
        return;
    }
    const uint8_t pa = DemoAlpha(DemoPointerEnvelope(f, period), o.alpha);
    DrawDemoPointer(DemoPoint{o.x + s.pointer.x, o.y + s.pointer.y}, s.pressed, s.carried, pa);
}
