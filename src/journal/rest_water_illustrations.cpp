// The Resting page's camp with its refilling bars, and the Water page's table of Stamina by Swimming.
#include "journal/rest_water_illustrations.h"

#include <cmath>
#include <cstdio>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/game_screen_assets.h"
#include "journal/demo_scripts.h"
#include "journal/sheet_demo_kit.h"
#include "journal/tutorial_clocks.h"
#include "party/party.h"
#include "ui/text_draw.h"
#include "world/world_state.h"

namespace {

// Draws two tutorial pictures at a message window's illustration corner, both faded by the
// window's content alpha. The resting one is animated: the frame number from its tutorial clock
// picks the fire picture, the letters and the bar values, and nothing here moves that clock. The
// water one has no clock; it sets a fixed table beside the swimming values of the current party,
// read afresh on each draw. The area functions give the sizes that the drawing offsets are laid
// out for.
constexpr Color kCream = kDemoCream;
constexpr Color kYellow = kDemoYellow;
constexpr Color kWarning = kDemoWarning;
// In the order of kBarLabels, since one index picks the picture, the label and the demo value;
// that is why the numbers do not rise.
constexpr int kGfxBars[3] = {45, 47, 46};  // "hp.png", "st.png", "mp.png"
constexpr const char* kBarLabels[3][2] = {{"Hit Points", ""}, {"Stamina", ""}, {"Mana Points", ""}};

struct WaterRow {
    const char* range;
    const char* stamina[2];
};
// Row 0 is drawn in the warning colour, and its range matches the swimming < 5 test for party
// members, so the two have to change together.
constexpr WaterRow kWaterRows[8] = {
    {"0 - 4", {"all - drowns", ""}},       {"5 - 9", {"nearly all", ""}},
    {"10 - 19", {"about 60%", ""}},        {"20 - 29", {"about half", ""}},
    {"30 - 39", {"about a third", ""}},    {"40 - 49", {"about a quarter", ""}},
    {"50 - 69", {"about a fifth", ""}},    {"70 +", {"about a seventh", ""}},
};
constexpr const char* kWaterTitle[2] = {"Stamina one step in the water takes:", ""};
constexpr const char* kSwimmingHeader[2] = {"Swimming", ""};
constexpr const char* kStaminaHeader[2] = {"Stamina", ""};
constexpr const char* kPartyHeader[2] = {"Your Party", ""};

const char* Local(const char* const pair[2]) {
    return TextOrFallback(pair[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0], pair[0]);
}

// Turns 0..1 into a byte, cutting off the fraction, so 0.5 gives 127. The limits come first
// because converting a float outside the byte's range is undefined.
uint8_t AlphaByte(float a) {
    if (a <= 0.0f) return 0;
    if (a >= 1.0f) return 255;
    return static_cast<uint8_t>(a * 255.0f);
}

Color Ink(Color c, uint8_t alpha) { return Color{c.r, c.g, c.b, alpha}; }

void DrawAt(const Font& font, const char* text, int32_t x, int32_t y, Color colour) {
    DrawTextEx(font, text, Vector2{static_cast<float>(x), static_cast<float>(y)}, static_cast<float>(font.baseSize),
               1.0f, colour);
}

void DrawRightAligned(const Font& font, const char* text, int32_t right, int32_t y, Color colour) {
    // Measured with the same size and spacing that DrawAt uses; otherwise the right edges would
    // not line up.
    const int width = static_cast<int>(MeasureTextEx(font, text, static_cast<float>(font.baseSize), 1.0f).x);
    DrawAt(font, text, right - width, y, colour);
}

// The whole picture scaled into the rectangle.
void DrawScaled(const SpriteImage* picture, Rectangle dest, Color tint) {
    if (!picture) return;
    const float w = static_cast<float>(picture->texture.width);
    const float h = static_cast<float>(picture->texture.height);
    const Rectangle source{0, 0, w, h};
    DrawSpriteTexturePro(*picture, source, dest, Vector2{0, 0}, 0.0f, tint);
}

}  // namespace

int RestingCampPicture() {
    const bool indoor = gWorld.currentMap && gWorld.currentMap->indoor;
    return indoor ? GSP_CAMP_CAVE : GSP_CAMP_FOREST;
}

int32_t GetRestingDemoPeriod() { return kRestingDemoPeriod; }

void RestingIllustrationArea(int32_t* width, int32_t* height) {
    *width = 368;
    *height = 130;
}

void DrawRestingIllustration(MessageWindow* window) {
    const int32_t x = window->illustrationX;
    const int32_t y = window->illustrationY;
    const uint8_t a = AlphaByte(window->contentAlpha);
    const int32_t f = gTutorialClocks[CLOCK_RESTING];
    const Rectangle camp{static_cast<float>(x), static_cast<float>(y), 210, 130};
    DrawScaled(GetGameScreenPicture(RestingCampPicture()), camp, Color{255, 255, 255, a});
    // A new fire picture every 5 frames, through nine consecutive picture numbers, 45 frames a
    // round; frame 52 gives 10 % 9 = 1, the second. It fills the same rectangle as the camp and so
    // must come after it.
    DrawScaled(GetGameScreenPicture(GSP_CAMP_FIRE_1 + (f / 5) % 9), camp, Color{255, 255, 255, a});

    const Font font = UsableFont(GetGameFont(FONT_5X7));
    for (int i = 0; i < 3; ++i) {
        const RestingLetter z = RestingDemoLetter(i, f);
        DrawAt(font, "z", x + z.x, y + z.y, Color{255, 255, 255, AlphaByte(z.alpha * a / 255.0f)});
    }

    const uint8_t b = AlphaByte(RestingBarEnvelope(f) * a / 255.0f);
    char text[32];
    for (int i = 0; i < 3; ++i) {
        const int32_t rowY = y + 22 + 38 * i;
        int32_t last = -1;
        const int32_t value = GetRestingDemoValue(i, f, &last);
        const int32_t maximum = RestingDemoMaximum(i);
        DrawAt(font, Local(kBarLabels[i]), x + 222, rowY, Ink(kCream, b));
        std::snprintf(text, sizeof text, "%d / %d", value, maximum);
        // A value shows in yellow for 25 frames counted from last; a negative last leaves it
        // cream.
        const bool fresh = last >= 0 && f - last < 25;
        DrawRightAligned(font, text, x + 368, rowY, Ink(fresh ? kYellow : kCream, b));
        const Rectangle bar{static_cast<float>(x + 222), static_cast<float>(y + 33 + 38 * i), 146, 8};
        DrawScaled(GetLoadedGfxSprite(kGfxBars[i]), bar, Color{255, 255, 255, b});
        // The bar picture is drawn full and the missing part is darkened over it: 50 of 100 gives
        // w = 73, so the shade covers the right 73 pixels. A full bar gets no shade.
        const int w = static_cast<int>(std::lround(static_cast<double>(value) * 146.0 / maximum));
        if (w < 146) {
            const Color shade{1, 1, 1, static_cast<uint8_t>(155 * b / 255)};
            DrawRectangle(x + 222 + w, y + 33 + 38 * i, 146 - w, 8, shade);
        }
    }
}

void WaterIllustrationArea(int32_t* width, int32_t* height) {
    *width = 292;
    *height = 124;
}

void DrawWaterIllustration(MessageWindow* window) {
    const int32_t x = window->illustrationX;
    const int32_t y = window->illustrationY;
    const uint8_t a = AlphaByte(window->contentAlpha);
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    const Color cream = Ink(kCream, a);
    const Color yellow = Ink(kYellow, a);
    const Color warning = Ink(kWarning, a);
    DrawAt(font, Local(kWaterTitle), x, y, cream);
    DrawAt(font, Local(kSwimmingHeader), x, y + 16, yellow);
    DrawAt(font, Local(kStaminaHeader), x + 58, y + 16, yellow);
    DrawAt(font, Local(kPartyHeader), x + 176, y + 16, yellow);
    const Color line = Ink(kYellow, static_cast<uint8_t>(a / 2));
    DrawRectangle(x, y + 25, 150, 1, line);
    DrawRectangle(x + 176, y + 25, 116, 1, line);
    for (int k = 0; k < 8; ++k) {
        // Both branches give y + 28 + 12 * k, so the last row starts at y + 112, within the area's
        // height of 124.
        const int32_t rowY = k == 0 ? y + 28 : y + 40 + 12 * (k - 1);
        const Color colour = k == 0 ? warning : cream;
        DrawAt(font, kWaterRows[k].range, x, rowY, colour);
        DrawAt(font, Local(kWaterRows[k].stamina), x + 58, rowY, colour);
    }
    char text[16];
    int n = 0;
    for (const Character* member : gParty.members) {
        if (!member || member->name[0] == '\0') continue;
        // Counted before drawing, so the first member stands at y + 28, level with the table's
        // first row, and skipped slots leave no gap.
        ++n;
        const int swimming = member->physicalSkills[0];
        Color colour = swimming < 5 ? warning : cream;
        // Replaces the warning colour too, so a dead member is dim cream whatever the skill.
        if (member->deadMarker) colour = Color{kCream.r, kCream.g, kCream.b, static_cast<uint8_t>(75 * a / 255)};
        DrawAt(font, member->name, x + 176, y + 16 + 12 * n, colour);
        std::snprintf(text, sizeof text, "%d", swimming);
        DrawRightAligned(font, text, x + 292, y + 16 + 12 * n, colour);
    }
}
