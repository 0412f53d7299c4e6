// The Leveling Up page's demonstration: skill points spent on the Fighting page and one taken back.
#include "journal/level_up_illustration.h"

#include <cstdio>

#include "assets/fonts.h"
#include "content/game_types.h"
#include "journal/sheet_demo_kit.h"
#include "journal/tutorial_clocks.h"
#include "party/race_class_rules.h"
#include "ui/text_draw.h"

namespace {

// Draws one frame of a skill-point demonstration chosen by the CLOCK_LEVEL_UP tutorial clock,
// which it reads but does not advance. InitLevelUpDemoState turns the clock into unspent points,
// row values and a focus row, and these decide which numbers and buttons appear. The last step
// depends on the input device: a moving pointer, or a focus frame with pad glyphs.
constexpr Color kTabText = kDemoYellow;
constexpr Color kRowText = kDemoCream;

Color WithAlpha(Color c, uint8_t alpha) { return Color{c.r, c.g, c.b, alpha}; }

void DrawButton(const SpriteImage* sheet, int32_t x, int32_t y, int32_t frame, uint8_t e) {
    DrawSpriteFrame(sheet, x, y, DemoTint(e), frame, 0, 0, 0.0f, 1.0f);
}

}  // namespace

void LevelUpIllustrationArea(int32_t* width, int32_t* height) {
    const bool loaded = LoadSheetIllustrationImages();
    *width = loaded ? 281 : 0;
    *height = loaded ? 181 : 0;
}

void DrawLevelUpIllustration(MessageWindow* window) {
    const SpriteImage* background = SheetIllustrationPicture(gSheetIllustrationImages.background);
    if (!background) return;
    const DemoOrigin o = GetDemoOrigin(window);
    const bool gamepad = IsDemoGamepad();
    const int32_t f = gTutorialClocks[CLOCK_LEVEL_UP];
    const int32_t period = GetLevelUpDemoPeriod();
    // Used for what the demonstration changes; the page, tabs and names use o.alpha, so they stay
    // while the rest fades.
    const uint8_t e = DemoAlpha(DemoContentEnvelope(f, period), o.alpha);
    const Color a = DemoTint(o.alpha);
    const Font small = UsableFont(GetGameFont(FONT_5X7));
    const Font tiny = UsableFont(GetGameFont(FONT_3X6));
    const int smallSize = small.baseSize;
    const int tinySize = tiny.baseSize;

    DrawPicturePiece(background, Rectangle{10, 173, 281, 181}, o.x, o.y, a);
    const SpriteImage* tabs = SheetIllustrationPicture(gSheetIllustrationImages.tabs);
    DrawSpriteFrame(tabs, o.x + 5, o.y + 6, a, 8, 0, 0, 0.0f, 1.0f);
    DrawTextAligned(small, GetSkillAreaName(SKILL_AREA_FIGHTING), o.x + 38, o.y + 16, smallSize, 1.0f,
                    WithAlpha(kTabText, o.alpha), 1, 1, 0);
    // Tabs are 66 apart with the caption anchored 33 from the tab's left edge: k = 2 gives 203 and
    // 236. The first tab above keeps the same 33 (5 and 38).
    for (int k = 0; k < 3; ++k) {
        DrawSpriteFrame(tabs, o.x + 71 + 66 * k, o.y + 6, a, k + 1, 0, 0, 0.0f, 1.0f);
        DrawTextAligned(small, GetSkillAreaName(k + 1), o.x + 104 + 66 * k, o.y + 16, smallSize, 1.0f,
                        WithAlpha(kTabText, o.alpha), 1, 1, 0);
    }

    LevelUpDemoState s;
    InitLevelUpDemoState(&s, f, gamepad);
    if (s.unspent >= 1) DrawQuantityTag(s.unspent, o.x + 60, o.y + 4, e);
    DrawQuantityTag(3, o.x + 126, o.y + 4, e);
    DrawQuantityTag(2, o.x + 192, o.y + 4, e);

    const DemoPoint p = DemoPointerAt(kLevelUpDemoWaypoints, 12, f);
    const bool pressed = DemoClickPressed(kLevelUpDemoClicks, 5, f);
    const SpriteImage* buttons = SheetIllustrationPicture(gSheetIllustrationImages.plusMinus);
    char text[16];
    for (int r = 0; r < kLevelUpDemoRows; ++r) {
        const int32_t y = 31 + 14 * r;
        const bool available = IsLevelUpDemoRowAvailable(r);
        // Unavailable names are dimmed to 75 of 255, scaled by the window's fade: an alpha of 128
        // gives 75 * 128 / 255 = 37.
        const uint8_t nameAlpha = available ? o.alpha : static_cast<uint8_t>(75 * o.alpha / 255);
        DrawTextEx(small, GetSkillName(SKILL_AREA_FIGHTING, r),
                   Vector2{static_cast<float>(o.x + 16), static_cast<float>(o.y + y)}, static_cast<float>(smallSize),
                   1.0f, WithAlpha(kRowText, nameAlpha));
        // Such a row ends here, with a name but no value or buttons.
        if (!available) continue;
        std::snprintf(text, sizeof text, "%d", s.value[r]);
        const int width = static_cast<int>(MeasureTextEx(tiny, text, static_cast<float>(tinySize), 1.0f).x);
        // Centres the number on x 237, rounding odd widths to the left: a width of 7 starts at 237
        // - 4 = 233.
        const Vector2 at{static_cast<float>(o.x + 237 - (width + 1) / 2), static_cast<float>(o.y + y + 1)};
        DrawTextEx(tiny, text, at, static_cast<float>(tinySize), 1.0f, WithAlpha(kRowText, e));
        // The pointer is still relative to the illustration corner here, so o.x and o.y are not
        // added. Both ends count, which makes the box 9 x 9.
        const bool onMinus = !gamepad && p.x >= 216 && p.x <= 224 && p.y >= y && p.y <= y + 8;
        const bool onPlus = !gamepad && p.x >= 249 && p.x <= 257 && p.y >= y && p.y <= y + 8;
        // Even frames belong to minus and odd ones to plus, in the order normal, hover, pressed.
        // Minus needs points added to this row, plus needs points left to spend.
        if (s.added[r] != 0) DrawButton(buttons, o.x + 216, o.y + y, onMinus ? (pressed ? 4 : 2) : 0, e);
        if (s.unspent != 0) DrawButton(buttons, o.x + 249, o.y + y, onPlus ? (pressed ? 5 : 3) : 1, e);
    }

    if (!gamepad) {
        const uint8_t pa = DemoAlpha(DemoPointerEnvelope(f, period), o.alpha);
        DrawDemoPointer(DemoPoint{o.x + p.x, o.y + p.y}, pressed, 0, pa);
        return;
    }
    if (e != 0) {
        const unsigned char v = static_cast<unsigned char>(LevelUpDemoPulse(f, e));
        DrawRectOutline(o.x + 228, o.y + 29 + 14 * s.focusRow, 18, 13, Color{v, v, v, v});
        DrawDemoPadGlyph(o.x + 259, o.y + 27 + 14 * s.focusRow, LevelUpDemoGlyphCell(f), e);
    }
    DrawDemoPadGlyph(o.x + 3, o.y + 14, 118, o.alpha);
    DrawDemoPadGlyph(o.x + 57, o.y + 14, 130, o.alpha);
}
