// The five game fonts, loaded from the font archive.
#include "core/fonts.h"

#include "core/archive.h"
#include "core/paths.h"
#include "core/settings.h"

// Fills a table of fonts, one per game font id, from one archive file. LoadGameFonts runs once the
// archive base and window scale are set, since it reads both; after that GetGameFont is the way
// in, giving raylib's default font for an id out of range or an entry without a texture or glyphs.
Font gFonts[FONT_COUNT];

bool IsGameFontLoaded(GameFontId id) {
    return id >= 0 && id < FONT_COUNT && gFonts[id].texture.id != 0 && gFonts[id].glyphs != nullptr;
}

Font GetGameFont(GameFontId id) { return IsGameFontLoaded(id) ? gFonts[id] : GetFontDefault(); }

void LoadGameFonts() {
    char path[kPathSize];
    if (!FormatPath(path, sizeof path, "%s/data/fnt.zkd", gArchiveBase)) return;
    LoadFontFromArchive(&gFonts[FONT_KINDLY], path, "kindly.ttf", 22 * gSettings.windowScale);
    LoadFontFromArchive(&gFonts[FONT_PIXELPLAY], path, "pixelplay.png", 0);
    LoadFontFromArchive(&gFonts[FONT_3X6], path, "fnt3x6.png", 0);
    LoadFontFromArchive(&gFonts[FONT_5X7], path, "fnt5x7.png", 0);
    // Point filtering keeps this pixel font's edges hard when it is drawn scaled.
    if (gFonts[FONT_5X7].texture.id != 0) SetTextureFilter(gFonts[FONT_5X7].texture, TEXTURE_FILTER_POINT);
    LoadFontFromArchive(&gFonts[FONT_7X12], path, "fnt7x12.png", 0);
}
