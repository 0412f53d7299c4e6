// Gamepad button pictures from the glyph sheet of the current pad family, and the fire-circle marker.
#pragma once

#include <cstdint>

#include "assets/sprite.h"

constexpr int kGfxFireCircle = 4;
constexpr int kGfxXboxGlyphs = 32;
constexpr int kGfxPlayStationGlyphs = 33;
constexpr int kPadGlyphSize = 16;

// The GFX id of the glyph sheet of a pad family: the PlayStation sheet, else the Xbox one.
int PadGlyphSheetId(uint8_t padFamily);
// The glyph sheet of the current pad family when it is loaded; null otherwise.
const SpriteImage* CurrentPadGlyphSheet();
// Draws one cell of the current sheet untinted at (x, y); nothing when the sheet is not loaded.
void DrawPadGlyphCell(int x, int y, int cell);

// The pressed or phase argument is 0 or 1; the caller owns the pressed look and the blinking.
void DrawPadGlyphFaceDown(int x, int y, uint8_t pressed);
void DrawPadGlyphFaceLeft(int x, int y, uint8_t pressed);
void DrawPadGlyphFaceUp(int x, int y, uint8_t pressed);
void DrawPadGlyphFaceRight(int x, int y, uint8_t pressed);
void DrawPadGlyphLeftTrigger(int x, int y, uint8_t pressed);
void DrawPadGlyphRightTrigger(int x, int y, uint8_t pressed);
void DrawPadGlyphLeftBumper(int x, int y, uint8_t pressed);
void DrawPadGlyphRightBumper(int x, int y, uint8_t pressed);
void DrawPadGlyphBlinkUpper(int x, int y, uint8_t phase);
void DrawPadGlyphBlinkLower(int x, int y, uint8_t phase);
void DrawPadGlyphCell99(int x, int y);
void DrawPadGlyphCell100(int x, int y);
void DrawPadGlyphCell101(int x, int y);
void DrawPadGlyphCell102(int x, int y);
void DrawPadGlyphCell103(int x, int y);

// Frame `frame` of the 11 x 11 fire circle centred on (x, y); nothing when it is not loaded.
void DrawFireCircleMarker(int x, int y, uint8_t frame);
