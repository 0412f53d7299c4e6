// The Exploring page's illustration: the action icons with their keys, or the pad's action wheel.
#include "journal/exploring_illustration.h"

#include <cstdio>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/game_screen_assets.h"
#include "journal/indented_text.h"
#include "journal/sheet_demo_kit.h"
#include "journal/tutorial_flags.h"
#include "journal/tutorial_clocks.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"

namespace {

constexpr Color kCream = kDemoCream;
constexpr Color kYellow = kDemoYellow;

struct IconEntry {
    const char* picture;  // null: the HUD's picture only
    int32_t frameWidth;
    int fallback;  // GameScreenPicture
    const char* name;
    const char* key;
};
// The order is that of ExploringDemoEntry and fills the left column first. The entry without a
// picture must stay last, because gIcons covers only the first seven.
constexpr IconEntry kIcons[8] = {
    {"viewport-tut-ico-disk.png", 19, GSP_ICON_LOAD_SAVE, "Load/Save Game", "F2"},
    {"viewport-tut-ico-settings.png", 20, GSP_ICON_SETTINGS, "Settings", "O"},
    {"viewport-tut-ico-rest.png", 23, GSP_ICON_REST, "Rest Party", "R"},
    {"viewport-tut-ico-open.png", 22, GSP_ICON_PICK_LOCK, "Pick Lock", "P"},
    {"viewport-tut-ico-cast.png", 23, GSP_ICON_CAST_SPELL, "Cast Spell", "C"},
    {"viewport-tut-ico-search.png", 21, GSP_ICON_SEARCH, "Search", "L"},
    {"viewport-tut-ico-use.png", 22, GSP_ICON_USE_ITEM, "Use Item", "U"},
    {nullptr, 0, GSP_LOG_BUTTON, "Log & Notes", "J"},
};

// Positions are relative to the wheel's corner: hx, hy for the highlight and ix, iy for the icon.
struct Segment {
    int highlight;
    int32_t hx, hy;
    int32_t iconFrame;
    int32_t ix, iy;
    const char* label;
};
constexpr int kGfxWheel = 79;
constexpr int kGfxWheelIcons = 81;
// Clockwise from the top, indexed by ExploringDemoSegment; the labels beside the wheel are listed
// in the same order.
constexpr Segment kSegments[8] = {
    {82, 84, 33, 2, 77, 2, "Game Options"},  {84, 93, 50, 3, 130, 22, "Rest Party"},
    {86, 95, 84, 5, 150, 76, "Search"},      {89, 93, 93, 7, 130, 130, "Use Item"},
    {87, 84, 95, 0, 77, 150, "Quit Game"},   {88, 49, 93, 6, 22, 130, "Cast Spell"},
    {85, 33, 84, 1, 2, 76, "Pick Lock"},     {83, 50, 50, 4, 22, 22, "Load/Save Game"},
};

// English, then Slovenian (empty falls back to English); by control set.
constexpr const char* kSentences[3][2] = {
    {"Click an icon, or press its key:", ""},
    {"Hold LT, aim the left stick at an action and let go of LT:", ""},
    {"Hold L2, aim the left stick at an action and let go of L2:", ""},
};

SpriteImage gIcons[7];
// Records the attempt, not its success, so a missing picture is not looked for again on every
// draw.
bool gIconsTried = false;

// Replaces the colour's own alpha instead of multiplying it.
Color Ink(Color c, uint8_t alpha) { return Color{c.r, c.g, c.b, alpha}; }

// Uses the font's base size and a spacing of 1; DrawIconList measures its sentence with the same
// values, and the centring relies on that.
void DrawLabel(const Font& font, const char* text, int32_t x, int32_t y, Color colour) {
    DrawTextEx(font, text, Vector2{static_cast<float>(x), static_cast<float>(y)}, static_cast<float>(font.baseSize),
               1.0f, colour);
}

// Draws the sentence centred above two columns of four entries. The images are loaded here on
// first use, so no caller has to do it beforehand.
void DrawIconList(const MessageWindow* window, const DemoOrigin& o, int32_t f) {
    LoadExploringIllustrationImages();
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    const char* sentence = GetExploringDemoSentence(0);
    const int width = static_cast<int>(MeasureTextEx(font, sentence, static_cast<float>(font.baseSize), 1.0f).x);
    // Rounding half the text up moves odd widths left: in a 338-pixel illustration a 101-pixel
    // sentence starts at 169 - 51 = 118.
    DrawLabel(font, sentence, o.x + window->illustrationWidth / 2 - (width + 1) / 2, o.y, Ink(kCream, o.alpha));
    const int32_t lit = ExploringDemoEntry(f);
    char label[64];
    for (int i = 0; i < 8; ++i) {
        // Entry 5 is column 1, row 1, so its icon is drawn at (169, 46) from the origin.
        const int c = i / 4, r = i % 4;
        const bool highlighted = i == lit;
        // The index test keeps the eighth entry from reading past gIcons. That entry, and any
        // without a usable picture, takes the game screen's own picture.
        const SpriteImage* icon = i < 7 ? SheetIllustrationPicture(gIcons[i]) : nullptr;
        if (!icon) icon = GetGameScreenPicture(kIcons[i].fallback);
        // Frame 1 is the highlighted look, frame 0 the normal one.
        DrawSpriteFrame(icon, o.x + 169 * c, o.y + 16 + 30 * r, DemoTint(o.alpha), highlighted ? 1 : 0, 0, 0, 0.0f,
                        1.0f);
        std::snprintf(label, sizeof label, "%s  (%s)", kIcons[i].name, kIcons[i].key);
        DrawLabel(font, label, o.x + 30 + 169 * c, o.y + 22 + 30 * r, Ink(highlighted ? kYellow : kCream, o.alpha));
    }
}

// Layers the wheel, then the lit segment's highlight, then its icon, so each covers the one
// before. All three share the extra pixel in y, which keeps them aligned.
void DrawWheel(const DemoOrigin& o, int32_t f) {
    const Color a = DemoTint(o.alpha);
    DrawGfxFrame(kGfxWheel, o.x, o.y + 1, a, 0, 0, 0, 0.0f, 1.0f);
    const int32_t lit = ExploringDemoSegment(f);
    // Between segments lit is -1, which must not index kSegments; the wheel is then drawn bare and
    // no label turns yellow.
    if (lit >= 0) {
        const Segment& s = kSegments[lit];
        // An id that is not registered is never loaded. Without its highlight the segment still
        // gets its icon and yellow label.
        if (IsGfxRegistered(s.highlight) && EnsureGfxLoaded(s.highlight)) {
            DrawGfxFrame(s.highlight, o.x + s.hx, o.y + s.hy + 1, a, 0, 0, 0, 0.0f, 1.0f);
        }
        DrawGfxFrame(kGfxWheelIcons, o.x + s.ix, o.y + s.iy + 1, a, s.iconFrame, 0, 0, 0.0f, 1.0f);
    }
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    // Glyph family 2 gets the L2 wording and every other family the LT one, as a pad is in use
    // whenever the wheel is drawn.
    const char* sentence = GetExploringDemoSentence(GetGlyphFamily() == 2 ? 2 : 1);
    const int lines =
        DrawIndentedTextBlock(font, sentence, o.x + 187, o.y + 4, 150, 10, Ink(kCream, o.alpha), nullptr, 0);
    // Everything below the sentence moves down with its line count. With two lines the labels run
    // from 32 to 130 in steps of 14, and the pad glyph follows at 143.
    const int32_t first = ExploringDemoFirstLabelY(lines);
    for (int k = 0; k < 8; ++k) {
        DrawLabel(font, kSegments[k].label, o.x + 195, o.y + first + 14 * k, Ink(k == lit ? kYellow : kCream, o.alpha));
    }
    DrawDemoPadGlyph(o.x + 191, o.y + 10 * lines + 123, 88, o.alpha);
    DrawLabel(font, "Log & Notes (hold)", o.x + 211, o.y + 10 * lines + 128, Ink(kCream, o.alpha));
}

}  // namespace

const char* GetExploringDemoSentence(int glyphFamily) {
    // A control set outside 0..2 gets the keyboard and mouse sentence instead of reading past the
    // table.
    const int set = glyphFamily >= 0 && glyphFamily < 3 ? glyphFamily : 0;
    return TextOrFallback(kSentences[set][gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0], kSentences[set][0]);
}

void LoadExploringIllustrationImages() {
    if (gIconsTried) return;
    gIconsTried = true;
    char gui[kPathSize];
    FormatGuiArchivePath(gui, sizeof gui);
    // Stops before the last kIcons entry, whose picture name is null.
    for (int i = 0; i < 7; ++i) {
        LoadSpriteImageFromArchive(&gIcons[i], SPRITE_SHEET, gui, kIcons[i].picture, kIcons[i].frameWidth, 22);
    }
}

// Chooses by the same IsDemoGamepad test as DrawExploringIllustration, so the size fits what is
// drawn. Changes to either layout's offsets need checking against these numbers.
void ExploringIllustrationArea(int32_t* width, int32_t* height) {
    const bool gamepad = IsDemoGamepad();
    *width = gamepad ? 337 : 338;
    *height = gamepad ? 177 : 128;
}

void DrawExploringIllustration(MessageWindow* window) {
    const DemoOrigin o = GetDemoOrigin(window);
    // The clock is only read here; drawing does not advance it.
    const int32_t f = gTutorialClocks[CLOCK_EXPLORING];
    if (IsDemoGamepad()) {
        DrawWheel(o, f);
    } else {
        DrawIconList(window, o, f);
    }
}
