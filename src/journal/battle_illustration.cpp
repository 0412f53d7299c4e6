// The "Battle Icons" page: every battle order with its icon and name, three to a row.
#include "journal/battle_illustration.h"

#include <algorithm>

#include "assets/fonts.h"
#include "assets/sprite.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/game_screen_assets.h"
#include "journal/indented_text.h"
#include "party/battle_orders.h"
#include "ui/text_draw.h"

namespace {

// Draws thirteen battle orders under a centred caption, in the sequence of
// kBattleIllustrationOrder. BattleIllustrationArea gives the size to reserve, and
// GetBattleIllustrationCell turns a display index into offsets that DrawBattleIllustration adds to
// the corner stored in the window. Caption, icons and names all take the window's content alpha.
constexpr const char* kCaption[2] = {"A member only gets the actions their skills and gear allow.", ""};
constexpr Color kText{255, 244, 182, 255};
constexpr int kNameWidth = 90;

unsigned char AlphaByte(float a) { return static_cast<unsigned char>(std::clamp(a, 0.0f, 1.0f) * 255.0f); }

const char* OrderName(int place) {
    const int language = gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0;
    return TextOrFallback(kBattleOrderNames[place][language], kBattleOrderNames[place][0]);
}

}  // namespace

void BattleIllustrationArea(int32_t* width, int32_t* height) {
    const bool loaded = GetGameScreenPicture(GSP_BATTLE_ICONS) != nullptr;
    *width = loaded ? kBattleIllustrationWidth : 0;
    *height = loaded ? kBattleIllustrationHeight : 0;
}

// Indices run along the rows: index 7 is column 1 of row 2, so its icon sits at 126, 80 and its
// name starts at 162.
BattleIllustrationCell GetBattleIllustrationCell(int index) {
    const int c = index % 3;
    const int r = index / 3;
    return BattleIllustrationCell{126 * c, 33 * r + 14, 126 * c + 36};
}

void DrawBattleIllustration(MessageWindow* window) {
    const int x = window->illustrationX;
    const int y = window->illustrationY;
    const int w = window->illustrationWidth;
    const unsigned char a = AlphaByte(window->contentAlpha);
    const Color text{kText.r, kText.g, kText.b, a};
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    const float size = static_cast<float>(font.baseSize);
    const char* caption = TextOrFallback(kCaption[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0], kCaption[0]);
    const int captionWidth = static_cast<int>(MeasureTextEx(font, caption, size, 1.0f).x);
    // Adding 1 before halving rounds an odd width up: a caption 101 wide starts 51 left of the
    // middle.
    DrawTextEx(font, caption, Vector2{static_cast<float>(x + w / 2 - (captionWidth + 1) / 2), static_cast<float>(y)},
               size, 1.0f, text);
    const SpriteImage* icons = GetGameScreenPicture(GSP_BATTLE_ICONS);
    for (int i = 0; i < 13; ++i) {
        const int place = kBattleIllustrationOrder[i];
        const BattleIllustrationCell cell = GetBattleIllustrationCell(i);
        const int r = i / 3;
        // The sheet is indexed by the order's list place, not its display index, with four frames
        // to a place: display entry 0 is place 2 and uses frame 8.
        DrawSpriteFrame(icons, x + cell.iconX, y + cell.iconY, Color{255, 255, 255, a}, 4 * place, 0, 0, 0.0f, 1.0f);
        const char* name = OrderName(place);
        // A name up to 90 pixels wide is one line at row offset 25; a wider one becomes a text
        // block that starts 5 pixels higher to make room.
        if (static_cast<int>(MeasureTextEx(font, name, size, 1.0f).x) <= kNameWidth) {
            DrawTextEx(font, name, Vector2{static_cast<float>(x + cell.nameX), static_cast<float>(y + 33 * r + 25)},
                       size, 1.0f, text);
        } else {
            DrawIndentedTextBlock(font, name, x + cell.nameX, y + 33 * r + 20, kNameWidth, 10, text, nullptr, 0);
        }
    }
}
