// The five game fonts, loaded from the font archive.
#include "assets/fonts.h"

#include "assets/archive.h"
#include "core/paths.h"
#include "core/settings.h"

// Starts zeroed, so a font counts as not loaded until LoadGameFonts fills its slot.
Font gFonts[FONT_COUNT];

// The range test comes first, so a bad id never indexes the array.
bool IsGameFontLoaded(GameFontId id) {
    return id >= 0 && id < FONT_COUNT && gFonts[id].texture.id != 0 && gFonts[id].glyphs != nullptr;
}

Font GetGameFont(GameFontId id) { return IsGameFontLoaded(id) ? gFonts[id] : GetFontDefault(); }

void LoadGameFonts() {
    char path[kPathSize];
    // When the path does not fit, no font is loaded and GetGameFont falls back to the default one.
    if (!FormatPath(path, sizeof path, "%s/data/fnt.zkd", gArchiveBase)) return;
    // The size follows the window scale: scale 2 asks for 44 pixels.
    LoadFontFromArchive(&gFonts[FONT_KINDLY], path, ".ttf", 22 * gSettings.windowScale, "kindly.ttf");
    LoadFontFromArchive(&gFonts[FONT_PIXELPLAY], path, ".png", 0, "pixelplay.png");
    LoadFontFromArchive(&gFonts[FONT_3X6], path, ".png", 0, "fnt3x6.png");
    LoadFontFromArchive(&gFonts[FONT_5X7], path, ".png", 0, "fnt5x7.png");
    if (gFonts[FONT_5X7].texture.id != 0) SetTextureFilter(gFonts[FONT_5X7].texture, TEXTURE_FILTER_POINT);
    LoadFontFromArchive(&gFonts[FONT_7X12], path, ".png", 0, "fnt7x12.png");
}
