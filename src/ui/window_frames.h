// The nine-slice info-window and warn-window frames, the bar of gamepad hints and two rectangle drawers.
#pragma once

#include <array>

#include "raylib.h"

// Borders, least size, the GFX id of the top-left piece (the nine follow in reading order) and the
// regions tiled from the top, left, centre, right and bottom pictures.
struct NineSliceFrame {
    int left, right, top, bottom;
    int minWidth, minHeight;
    int firstGfxId;
    Rectangle topSource, leftSource, centreSource, rightSource, bottomSource;
};
extern const NineSliceFrame kInfoWindowFrame;
extern const NineSliceFrame kWarnWindowFrame;

// Where the nine pieces go: corners by their top-left point, edges and centre by their tiled area.
struct NineSliceLayout {
    int width, height;  // the size drawn, at least the least size
    Vector2 topLeft, topRight, bottomLeft, bottomRight;
    Rectangle top, left, centre, right, bottom;
};
NineSliceLayout LayoutNineSlice(const NineSliceFrame& frame, int x, int y, int width, int height);
void DrawNineSliceFrame(const NineSliceFrame& frame, int x, int y, int width, int height);

void DrawInfoWindowFrame(int x, int y, int width, int height);
void DrawWarnWindowFrame(int x, int y, int width, int height);
// One line of text centred in a warn frame along the bottom of the view; the text's top is textOffset below the
// frame's.
void DrawViewLineBox(const char* text, Font font, int size, float spacing, int textOffset, Color colour);

// One hint of the bar: a glyph cell (-1 ends the list), its label and the label's colour.
struct PadHint {
    int cell = -1;
    const char* label = nullptr;
    const Color* colour = nullptr;
};
constexpr int kPadHintMax = 6;
using PadHintList = std::array<PadHint, kPadHintMax>;
// Labels of this colour (any alpha) get a translucent glyph.
constexpr Color kDimmedLabelColour{50, 50, 50, 255};

// The pen x where the first hint starts. Only the gaps before cells 111, 113, 123 and 125 count
// in the centring width; the other gaps are drawn but not counted.
int PadHintBarStart(int x, int width, const PadHintList& hints, const int labelWidths[kPadHintMax], int glyphWidth);
// Draws the bar at the foot of a panel; returns the x just after the last label.
int DrawPadHintBar(int x, int y, int width, const Font& font, const PadHintList& hints);

// DrawRectangle with every number multiplied by the window scale.
void DrawRectangleScaled(int x, int y, int width, int height, Color colour);
// DrawRectangleRounded with one segment per corner.
void DrawRoundedRect(float x, float y, float width, float height, float cornerFactor, Color colour);
