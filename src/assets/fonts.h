// The five game fonts.
#pragma once

#include "raylib.h"

enum GameFontId {
    FONT_KINDLY,
    FONT_PIXELPLAY,
    FONT_3X6,
    FONT_5X7,
    FONT_7X12,
    FONT_COUNT,
};

extern Font gFonts[FONT_COUNT];

// The font, or raylib's default font when it failed to load.
Font GetGameFont(GameFontId id);
bool IsGameFontLoaded(GameFontId id);
void LoadGameFonts();
