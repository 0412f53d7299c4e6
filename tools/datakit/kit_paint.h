// Painting on CPU images for the kit's drawing routines: a frame-clipped canvas, colour mixing, noise and
// simple shapes. Every routine is deterministic: the same frame draws the same pixels.
#pragma once

#include <cstdint>

#include "raylib.h"

// One frame of a picture: drawing is in frame coordinates and clipped to the frame.
struct KitCanvas {
    Image* image;
    int x, y, width, height;  // the frame's place in the image
};

// What a drawing routine knows about the frame it draws.
struct KitFrame {
    KitCanvas canvas;
    int index, column, row, columns, rows;
    const char* name;     // the entry name
    const char* caption;  // the row's caption, or empty
    Color tint;           // the picture's own colour (its rule's or its group's)
    uint8_t param;        // the role's parameter
};

// The kit's palettes: stone, parchment, dark wood, metal.
inline constexpr Color kKitStone{92, 90, 96, 255};
inline constexpr Color kKitParchment{236, 222, 186, 255};
inline constexpr Color kKitWood{70, 46, 30, 255};
inline constexpr Color kKitMetal{120, 124, 130, 255};
inline constexpr Color kKitGold{232, 186, 64, 255};
inline constexpr Color kKitInk{40, 28, 18, 255};

Color KitMix(Color a, Color b, float t);
// Lighter (amount > 0) or darker (amount < 0) by mixing towards white or black.
Color KitTone(Color c, float amount);
uint32_t KitHash(uint32_t a, uint32_t b, uint32_t seed);
uint32_t KitTextSeed(const char* text);
// A value in [0, 1) from the hash.
float KitNoise(int x, int y, uint32_t seed);

// Pixels and shapes in frame coordinates; colours with alpha below 255 are blended over what is there, and
// BLANK erases.
void KitPlot(const KitCanvas& c, int x, int y, Color colour);
Color KitPixelAt(const KitCanvas& c, int x, int y);
void KitFill(const KitCanvas& c, int x, int y, int width, int height, Color colour);
void KitOutline(const KitCanvas& c, int x, int y, int width, int height, Color colour);
void KitDisc(const KitCanvas& c, float cx, float cy, float radius, Color colour);
void KitEllipse(const KitCanvas& c, float cx, float cy, float rx, float ry, Color colour);
void KitRing(const KitCanvas& c, float cx, float cy, float radius, float thickness, Color colour);
void KitLine(const KitCanvas& c, float x0, float y0, float x1, float y1, float thickness, Color colour);
void KitTriangle(const KitCanvas& c, Vector2 a, Vector2 b, Vector2 d, Color colour);
// A raised (or sunken) box: face, a light edge on the lit sides and a dark one on the others.
void KitBevel(const KitCanvas& c, int x, int y, int width, int height, Color face, int depth, bool sunken);
// A body with a subtle texture that only moves away from the text drawn on it: darker specks on a dark body,
// lighter ones on a light body, so that the body's contrast with its text never drops.
void KitTexturedBody(const KitCanvas& c, int x, int y, int width, int height, Color body, uint32_t seed);
// Everything inside the frame that is not fully transparent darkened or lightened to the shape's outline.
void KitOutlineShape(const KitCanvas& c, Color edge);

// Text in a bold face, one colour, no smoothing (so that captions keep their own colour exactly). Returns
// false when the face is missing.
bool KitCaption(const KitCanvas& c, const char* text, int cx, int cy, int size, Color colour);
int KitCaptionWidth(const char* text, int size);
