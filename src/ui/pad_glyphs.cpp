// Gamepad button pictures from the glyph sheet of the current pad family, and the fire-circle marker.
#include "ui/pad_glyphs.h"

#include "assets/gfx_registry.h"
#include "core/input.h"

// Turns a named pad button into a cell number and draws that cell from whichever glyph sheet suits
// the pad family held in gInput. The family is looked up on each draw, so a change of pad shows at
// the next draw. The same cell numbers serve both sheets, so the two must keep the same cell
// layout.
int PadGlyphSheetId(uint8_t padFamily) {
    return padFamily == PAD_PLAYSTATION_STYLE ? kGfxPlayStationGlyphs : kGfxXboxGlyphs;
}

const SpriteImage* CurrentPadGlyphSheet() { return GetLoadedGfxSprite(PadGlyphSheetId(gInput.padFamily)); }

void DrawPadGlyphCell(int x, int y, int cell) {
    DrawSpriteFrame(CurrentPadGlyphSheet(), x, y, WHITE, cell, 0, 0, 0.0f, 1.0f);
}

namespace {
// Folds any nonzero value to 1, so that a stray 2 or 255 cannot move the cell number onto another
// button's picture.
int Flag(uint8_t value) { return value ? 1 : 0; }
}  // namespace

// For the face buttons the pressed picture follows the released one: 85 becomes 86.
void DrawPadGlyphFaceDown(int x, int y, uint8_t pressed) { DrawPadGlyphCell(x, y, 85 + Flag(pressed)); }
void DrawPadGlyphFaceLeft(int x, int y, uint8_t pressed) { DrawPadGlyphCell(x, y, 97 + Flag(pressed)); }
void DrawPadGlyphFaceUp(int x, int y, uint8_t pressed) { DrawPadGlyphCell(x, y, 109 + Flag(pressed)); }
void DrawPadGlyphFaceRight(int x, int y, uint8_t pressed) { DrawPadGlyphCell(x, y, 121 + Flag(pressed)); }
// Triggers and bumpers run the other way, with the pressed picture one cell before: 94 becomes 93.
void DrawPadGlyphLeftTrigger(int x, int y, uint8_t pressed) { DrawPadGlyphCell(x, y, 94 - Flag(pressed)); }
void DrawPadGlyphRightTrigger(int x, int y, uint8_t pressed) { DrawPadGlyphCell(x, y, 106 - Flag(pressed)); }
void DrawPadGlyphLeftBumper(int x, int y, uint8_t pressed) { DrawPadGlyphCell(x, y, 118 - Flag(pressed)); }
void DrawPadGlyphRightBumper(int x, int y, uint8_t pressed) { DrawPadGlyphCell(x, y, 130 - Flag(pressed)); }
// The two blink pictures lie two cells apart, so phase 1 draws 113 here, not 112.
void DrawPadGlyphBlinkUpper(int x, int y, uint8_t phase) { DrawPadGlyphCell(x, y, 111 + 2 * Flag(phase)); }
void DrawPadGlyphBlinkLower(int x, int y, uint8_t phase) { DrawPadGlyphCell(x, y, 123 + 2 * Flag(phase)); }
void DrawPadGlyphCell99(int x, int y) { DrawPadGlyphCell(x, y, 99); }
void DrawPadGlyphCell100(int x, int y) { DrawPadGlyphCell(x, y, 100); }
void DrawPadGlyphCell101(int x, int y) { DrawPadGlyphCell(x, y, 101); }
void DrawPadGlyphCell102(int x, int y) { DrawPadGlyphCell(x, y, 102); }
void DrawPadGlyphCell103(int x, int y) { DrawPadGlyphCell(x, y, 103); }

void DrawFireCircleMarker(int x, int y, uint8_t frame) {
    // Five pixels lie on either side of the centre one, which puts the 11-pixel picture over x - 5
    // to x + 5.
    DrawSpriteFrame(GetLoadedGfxSprite(kGfxFireCircle), x - 5, y - 5, WHITE, frame, 0, 0, 0.0f, 1.0f);
}
