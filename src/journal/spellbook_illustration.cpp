// The Casting Spells page's 480-frame demonstration of the spellbook.
#include "journal/spellbook_illustration.h"

#include <algorithm>
#include <cstdio>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "content/spells.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/game_screen_assets.h"
#include "journal/demo_map.h"
#include "journal/tutorial_clocks.h"
#include "ui/message_window_fx.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"

namespace {

// Plays a looping demonstration of choosing a spell, its power level and the Select button on a
// shortened spellbook page. TickSpellbookDemo advances the tutorial clock and sends out the
// particles; DrawSpellbookIllustration reads the clock and works out the rest from the frame
// number, so a draw changes no demo state. Mouse and gamepad follow different scripts that both
// end at power level 4. The click frames, the pointer's keyframes and the level changes are
// separate numbers that have to agree, so moving one means moving the others.
constexpr int kDemoSchool = 1;
constexpr int kClickShown = 8;
// Frames from a press to its effect: the mouse clicks at 62, 118, 183 and 243 show their results
// at 66, 122, 187 and 247, numbers written out in the functions below.
constexpr int kClickLands = 4;
constexpr int kMouseClicks[] = {62, 118, 183, 243, 318};
struct PadPress {
    int frame, change;
};
// From level 4 these give 3 at 122, 4 at 164, 5 at 176, still 5 at 188 because of the clamp, and 4
// at 247.
constexpr PadPress kPadPresses[] = {{118, -1}, {160, 1}, {172, 1}, {184, 1}, {243, -1}};
constexpr int kSelectFrom = 318, kSelectTo = 325;
constexpr int kCutTop = 126, kCutBottom = 176;  // the book's rows 126..175 are left out
constexpr int kMissingBarHeight = 21;
constexpr int kMissingBarWidth = 135;
constexpr int kMissingHalfButton = 35;

// These two are snprintf formats, so a text put in slot 1 must keep the same %d fields: two for
// the heading, one for the power level.
constexpr const char* kHeading[2] = {"Spells (lvl %d-%d)", ""};
constexpr const char* kPowerLevel[2] = {"Power level %d", ""};
constexpr const char* kSelect[2] = {"Select", ""};
constexpr Color kInk = kSpellbookDemoInk;
constexpr Color kLightInk = kSpellbookDemoLightInk;
constexpr Color kCaption = kSpellbookDemoCaption;

const char* Local(const char* const pair[2]) {
    return TextOrFallback(gLanguage == LANGUAGE_SLOVENIAN ? pair[1] : pair[0], pair[0]);
}

Color WithAlpha(Color c, unsigned char a) { return Color{c.r, c.g, c.b, a}; }

int SpriteWidth(const SpriteImage* s) {
    if (!s) return 0;
    return s->kind == SPRITE_SHEET ? s->frameWidth : s->texture.width;
}
int SpriteHeight(const SpriteImage* s) {
    if (!s) return 0;
    return s->kind == SPRITE_SHEET ? s->frameHeight : s->texture.height;
}

void DrawFontText(GameFontId id, const char* text, float x, float y, Color colour) {
    const Font font = UsableFont(GetGameFont(id));
    DrawTextEx(font, text, Vector2{x, y}, static_cast<float>(GameFontSize(id)), 1.0f, colour);
}

Vector2 MeasureFont(GameFontId id, const char* text) {
    const Font font = UsableFont(GetGameFont(id));
    return MeasureTextEx(font, text, static_cast<float>(GameFontSize(id)), 1.0f);
}

void DrawCentred(GameFontId id, const char* text, float cx, float cy, Color colour) {
    const Vector2 size = MeasureFont(id, text);
    // Half the size is cut to whole pixels, so a text 45 wide starts 22 to the left and, around a
    // whole-numbered centre, stays on the pixel grid.
    DrawFontText(id, text, cx - static_cast<float>(static_cast<int>(size.x) / 2),
                 cy - static_cast<float>(static_cast<int>(size.y) / 2), colour);
}

}  // namespace

int ListSpellsForDemo(int lowest, int highest, const SpellDef* (&out)[kSpellbookDemoRows]) {
    int count = 0;
    // Takes matches in table order until the rows are full and leaves the other entries of out
    // untouched, so callers must go by the returned count.
    for (int i = 0; i < kSpellTableSize && count < kSpellbookDemoRows; ++i) {
        const SpellDef* spell = gSpellTable[i];
        if (!spell || spell->school != kDemoSchool || spell->level < lowest || spell->level > highest) continue;
        out[count++] = spell;
    }
    return count;
}

SpellbookDemoStep GetSpellbookDemoStep(int frame, bool gamepad) {
    SpellbookDemoStep step{4, false, false};
    if (!gamepad) {
        if (frame >= 122) step.level = 3;
        if (frame >= 187) step.level = 5;
        if (frame >= 247) step.level = 4;
        return step;
    }
    for (const PadPress& p : kPadPresses) {
        if (frame >= p.frame + kClickLands) step.level = std::clamp(step.level + p.change, 1, 5);
        // The button stays lit for 8 frames from the press while the level changes halfway
        // through; a press that the clamp cancels still lights it.
        if (frame >= p.frame && frame < p.frame + kClickShown) {
            step.lowering |= p.change < 0;
            step.raising |= p.change > 0;
        }
    }
    return step;
}

int GetSpellbookDemoRow(int value, int lastRow) {
    int row = -1;
    for (int r = 0; r <= lastRow; ++r) {
        // Row r is reached at 20 + 12 * r: a value of 50 is past 44 but not 56, so it gives row 2.
        // Below 20 there is no row, and lastRow holds the selection once it is reached.
        if (value >= 20 + 12 * r) row = r;
    }
    return row;
}

int GetSpellbookDemoSelectedRow(int frame, int leftCount, bool gamepad) {
    if (GetSpellbookDemoSelectionFade(frame) <= 0.0f) return -1;
    // The last row but one. With two spells or more the last row, which is drawn in light ink and
    // without an icon, is therefore never chosen; with fewer the result is row 0.
    const int last = std::max(leftCount, 2) - 2;
    if (gamepad) return GetSpellbookDemoRow(frame, last);
    return frame < 66 ? -1 : last;
}

bool IsSpellbookDemoClick(int frame) {
    for (int f : kMouseClicks) {
        if (frame >= f && frame < f + kClickShown) return true;
    }
    return false;
}

float GetSpellbookDemoSelectionFade(int frame) {
    if (frame < 440) return 1.0f;
    // Falls from 1 at frame 440 to 0 at 470, with 0.5 at 455; the remaining frames of the loop
    // show no selection.
    return std::max(0.0f, 1.0f - static_cast<float>(frame - 440) / 30.0f);
}

float GetSpellbookDemoCursorFade(int frame) {
    if (frame < 15) return std::max(0.0f, static_cast<float>(frame) / 15.0f);
    return GetSpellbookDemoSelectionFade(frame);
}

// The drawn book is 50 rows shorter than its picture, so this is its lower edge; the bar starts 4
// pixels above it. The fixed values are those of a picture 211 high.
int GetSpellbookDemoTop(const SpriteImage* book) { return book ? SpriteHeight(book) - 50 : 161; }
int GetSpellbookDemoBarTop(const SpriteImage* book) { return book ? SpriteHeight(book) - 54 : 157; }

Vector2 GetSpellbookDemoCursor(int frame, int leftCount, int bookHeight, int halfButtonWidth) {
    const float h = static_cast<float>(bookHeight);
    // The middle of the row that gets selected: with 5 spells ry is 88, and row 3 covers 36 + 45 =
    // 81 up to 93.
    const float ry = static_cast<float>(15 * std::max(leftCount, 2) + 13);
    const float sx = static_cast<float>(201 + halfButtonWidth);
    // The pointer arrives before each click and rests through it: at 55 for the click at 62, 110
    // for 118, 175 for 183, 235 for 243 and 300 for 318. The count passed below must match the
    // number of keys.
    const DemoKeyframe keys[] = {{0, 230, 80},         {15, 230, 80},        {55, 83, ry},         {70, 83, ry},
                                 {110, 100, h - 44},   {150, 100, h - 44},   {175, 135, h - 44},   {195, 135, h - 44},
                                 {235, 107, h - 44},   {260, 107, h - 44},   {300, sx, h - 45},    {480, sx, h - 45}};
    return GetDemoMapCursor(keys, 12, frame);
}

void SpellbookIllustrationArea(int32_t* width, int32_t* height) {
    const SpriteImage* book = GetGameScreenPicture(GSP_BOOK_MAGE);
    if (!book) {
        *width = *height = 0;
        return;
    }
    const SpriteImage* bar = GetGameScreenPicture(GSP_POWER_BASE);
    *width = SpriteWidth(book);
    *height = SpriteHeight(book) - 54 + (bar ? SpriteHeight(bar) : kMissingBarHeight);
}

void TickSpellbookDemo(MessageWindow* window) {
    int32_t& clock = gTutorialClocks[CLOCK_SPELLBOOK];
    clock = clock >= kSpellbookDemoLastFrame || clock < 0 ? 0 : clock + 1;
    const SpriteImage* button = GetGameScreenPicture(GSP_SELECT_CONFIRM);
    // The clock has already advanced, so the burst comes at most once a loop; t + 2 is the
    // button's top, H - 52 in the drawing.
    if (clock != kSpellbookDemoBurstFrame || !button) return;
    const float t = static_cast<float>(GetSpellbookDemoBarTop(GetGameScreenPicture(GSP_BOOK_MAGE)));
    EmitParticleBurst(window, static_cast<float>(window->illustrationX + 201) + SpriteWidth(button) / 2.0f,
                      static_cast<float>(window->illustrationY) + t + 2.0f + SpriteHeight(button) / 2.0f, 40, 0.5f,
                      2.4f);
}

void DrawSpellbookIllustration(MessageWindow* window) {
    const SpriteImage* book = GetGameScreenPicture(GSP_BOOK_MAGE);
    if (!book) return;
    const int x = window->illustrationX;
    const int y = window->illustrationY;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float A = std::clamp(window->contentAlpha, 0.0f, 1.0f);
    const unsigned char a = DemoAlphaByte(A);
    const Color tint{255, 255, 255, a};
    const int h = gTutorialClocks[CLOCK_SPELLBOOK];
    const bool pad = gInput.device == INPUT_GAMEPAD;
    const int W = SpriteWidth(book), H = SpriteHeight(book);

    // The book without its middle rows.
    const float top = static_cast<float>(std::min(kCutTop, H));
    DrawSpriteTexturePro(*book, Rectangle{0, 0, static_cast<float>(W), top}, Rectangle{fx, fy, static_cast<float>(W), top},
                         Vector2{0, 0}, 0.0f, tint);
    // The lower part is drawn from row 126, which moves it up by 50. Offsets further down such as
    // H - 54 start from the picture's full height and already allow for the cut.
    if (H > kCutBottom) {
        const float rest = static_cast<float>(H - kCutBottom);
        DrawSpriteTexturePro(*book, Rectangle{0, static_cast<float>(kCutBottom), static_cast<float>(W), rest},
                             Rectangle{fx, fy + kCutTop, static_cast<float>(W), rest}, Vector2{0, 0}, 0.0f, tint);
    }

    char text[64];
    std::snprintf(text, sizeof text, Local(kHeading), 1, 5);
    DrawCentred(FONT_5X7, text, fx + 84, fy + 24, WithAlpha(kInk, a));
    std::snprintf(text, sizeof text, Local(kHeading), 6, 10);
    DrawCentred(FONT_5X7, text, fx + 231, fy + 24, WithAlpha(kInk, a));

    const SpellDef* left[kSpellbookDemoRows] = {};
    const SpellDef* right[kSpellbookDemoRows] = {};
    const int j = ListSpellsForDemo(1, 5, left);
    const int rightCount = ListSpellsForDemo(6, 10, right);
    const float J = A * GetSpellbookDemoSelectionFade(h);
    const unsigned char ja = DemoAlphaByte(J);
    // With -1 the row highlight, the power symbols and the Select button all stay away.
    const int selected = J > 0.0f ? GetSpellbookDemoSelectedRow(h, j, pad) : -1;
    const SpriteImage* button = GetGameScreenPicture(GSP_SELECT_CONFIRM);
    const int halfButton = button ? SpriteWidth(button) / 2 : kMissingHalfButton;
    const Vector2 rel = GetSpellbookDemoCursor(h, j, H, halfButton);
    const float cx = fx + rel.x, cy = fy + rel.y;

    for (int k = 0; k < j; ++k) {
        const int rowTop = y + 36 + 15 * k;
        const SpriteImage* rowPicture = GetGameScreenPicture(GSP_SPELL_ROW_LEFT_1 + k);
        if (k == selected) {
            // Frame 1 marks the chosen row. Frame 0, below, marks the row under the pointer, for
            // the mouse only and just while nothing is chosen, so two rows are never marked at
            // once.
            DrawSpriteFrame(rowPicture, x + 23, rowTop, Color{255, 255, 255, ja}, 1, 0, 0, 0.0f, 1.0f);
        } else if (selected < 0 && !pad && cx >= static_cast<float>(x + 23) && cx < static_cast<float>(x + 144) &&
                   cy >= static_cast<float>(rowTop) && cy < static_cast<float>(rowTop + 13)) {
            DrawSpriteFrame(rowPicture, x + 23, rowTop, tint, 0, 0, 0, 0.0f, 1.0f);
        }
        const bool lastAlone = j > 1 && k == j - 1;
        if (!lastAlone) {
            DrawSpriteFrame(GetGameScreenPicture(GSP_SPELL_ICONS_SMALL), x + 24, y + 37 + 15 * k, tint, left[k]->id, 0,
                            0, 0.0f, 1.0f);
        }
        DrawFontText(FONT_5X7, left[k]->name, fx + 38, fy + 38 + 15 * k, WithAlpha(lastAlone ? kLightInk : kInk, a));
        if (pad && k == selected) {
            DrawSpriteFrame(CurrentPadGlyphSheet(), x + 8, y + 34 + 15 * k, Color{255, 255, 255, ja}, 99, 0, 0, 0.0f,
                            1.0f);
        }
    }
    for (int k = 0; k < rightCount; ++k) {
        const float width = MeasureFont(FONT_5X7, right[k]->name).x;
        DrawFontText(FONT_5X7, right[k]->name, fx + 276 - width, fy + 38 + 15 * k, WithAlpha(kLightInk, a));
    }

    const SpellbookDemoStep step = GetSpellbookDemoStep(h, pad);
    const SpriteImage* bar = GetGameScreenPicture(GSP_POWER_BASE);
    DrawSpriteFrame(bar, x + 15, y + H - 54, tint, 0, 0, 0, 0.0f, 1.0f);
    std::snprintf(text, sizeof text, Local(kPowerLevel), step.level);
    DrawFontText(FONT_3X6, text, fx + 25, fy + H - 48, WithAlpha(kCaption, a));

    const bool selectPressed = h >= kSelectFrom && h <= kSelectTo;
    if (selected >= 0) {
        const Color jt{255, 255, 255, ja};
        // GSP_POWER_DISABLED goes first, beneath GSP_POWER_MAGE, whose frames count from 0, so
        // level 4 shows frame 3.
        DrawSpriteFrame(GetGameScreenPicture(GSP_POWER_DISABLED), x + 83, y + H - 50, jt, 5, 0, 0, 0.0f, 1.0f);
        DrawSpriteFrame(GetGameScreenPicture(GSP_POWER_MAGE), x + 83, y + H - 50, jt, step.level - 1, 0, 0, 0.0f,
                        1.0f);
        const int bh = SpriteHeight(button);
        const bool onButton = !pad && button && cx >= static_cast<float>(x + 201) &&
                              cx < static_cast<float>(x + 201 + SpriteWidth(button)) &&
                              cy >= static_cast<float>(y + H - 52) && cy < static_cast<float>(y + H - 52 + bh);
        DrawSpriteFrame(button, x + 201, y + H - 52, jt, selectPressed ? 2 : (onButton ? 1 : 0), 0, 0, 0.0f, 1.0f);
        DrawCentred(FONT_5X7, Local(kSelect), fx + 201 + static_cast<float>(halfButton),
                    fy + static_cast<float>(H - 50 + bh / 2), WithAlpha(kInk, ja));
    }
    if (pad) {
        const SpriteImage* glyphs = CurrentPadGlyphSheet();
        if (!glyphs) return;
        // Takes the fade and not the selected row, so the button glyphs are there before a row is
        // chosen.
        const Color jt{255, 255, 255, ja};
        const int bw = bar ? SpriteWidth(bar) : kMissingBarWidth;
        const int sw = button ? SpriteWidth(button) : 2 * kMissingHalfButton;
        DrawSpriteFrame(glyphs, x + 70, y + H - 42, jt, step.lowering ? 93 : 94, 0, 0, 0.0f, 1.0f);
        DrawSpriteFrame(glyphs, x + bw + 9, y + H - 42, jt, step.raising ? 105 : 106, 0, 0, 0.0f, 1.0f);
        DrawSpriteFrame(glyphs, x + sw + 197, y + H - 50, jt, selectPressed ? 86 : 85, 0, 0, 0.0f, 1.0f);
        return;
    }
    // Only the mouse script gets here. The pointer is drawn last to lie over the button, and has
    // its own fade because it also fades in over the first 15 frames.
    if (gPointerSuppressed) return;
    DrawSpriteFrame(GetLoadedGfxSprite(kGfxDemoPointer), static_cast<int32_t>(cx),
                    static_cast<int32_t>(cy) + (IsSpellbookDemoClick(h) ? 1 : 0),
                    Color{255, 255, 255, DemoAlphaByte(A * GetSpellbookDemoCursorFade(h))}, 0, 0, 0, 0.0f, 1.0f);
}
