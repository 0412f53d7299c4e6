// The small framed "Loading Game" box that a screen shows while a load or a new game is pending.
#include "ui/loading_box.h"

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "ui/text_draw.h"
#include "core/text_table.h"
#include "ui/window_frames.h"
#include "ui/screen_draw.h"

namespace {

// Draws a box of fixed size with a small line of text above a larger one, both in the current
// language. It keeps no state, so it has to be called in each frame that shows the box.
constexpr int kBoxX = 240;
constexpr int kBoxY = 125;
constexpr int kBoxWidth = 160;
constexpr int kBoxHeight = 50;
constexpr int kGfxInfoWindowCentre = 15;

}  // namespace

void DrawLoadingBox() {
    // The centre tile stands for the whole set of frame pictures.
    if (IsGfxLoaded(kGfxInfoWindowCentre)) {
        DrawInfoWindowFrame(kBoxX, kBoxY, kBoxWidth, kBoxHeight);
    } else {
        DrawFallbackPanel(kBoxX, kBoxY, kBoxWidth, kBoxHeight);
    }
    // The box's middle is 240 + 160 / 2 = 320.
    DrawTextAligned(GetGameFont(FONT_3X6), GetText(gLanguage, "loadSaveTXT"), 320, 130, GameFontSize(FONT_3X6), 1.0f,
                    kBoxText, 1, 0, 0);
    const Font large = GetGameFont(FONT_7X12);
    const char* loading = GetText(gLanguage, "loadingTXT");
    DrawTextAligned(large, loading, 320, 154, GameFontSize(FONT_7X12), 2.0f, kBoxText, 1, 0, 0);
    // The same text one pixel further right thickens its strokes.
    DrawTextAligned(large, loading, 321, 154, GameFontSize(FONT_7X12), 2.0f, kBoxText, 1, 0, 0);
}
