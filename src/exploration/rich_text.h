// Document text: "|"-divided segments and the rich-text layout with word wrap, "<br>" and bold.
#pragma once

#include <cstdint>

#include "raylib.h"

inline constexpr int kDocumentPageSize = 4096;  // at most 4,095 characters of a page
inline constexpr int kRichTextWordSize = 256;   // longer words go on as several words without a space

// 0 for no text or an empty text, else 1 + the number of "|".
int CountTextSegments(const char* text);
// Segment index (from 0) without its leading and trailing spaces, cut at size - 1 characters and terminated;
// empty for no text or no such segment. Nothing happens for a null buffer or a size below 1.
void CopyTextSegment(const char* text, int index, char* buffer, int size);
// The visible characters: those outside the sequences from "<" to ">"; a "<" without ">" hides the rest.
int CountRichTextChars(const char* text);

// Width of a text at a font size and spacing, as MeasureTextEx gives it.
using RichTextMeasure = float (*)(const void* context, const char* text, float fontSize, float spacing);
// One character placed by the layout; alpha above 0. A bold character is drawn again one pixel right.
struct RichTextGlyph {
    char character;
    int x, y;
    uint8_t alpha;
    uint8_t bold;
};
using RichTextVisit = void (*)(void* context, const RichTextGlyph& glyph);

struct RichTextBox {
    int x, y, width, height;
};

struct RichTextLayout {
    int visibleCount;  // CountRichTextChars of the text
    int drawnCount;    // visible characters passed before the layout ended
    int glyphsPlaced;  // characters handed to the visitor
    uint8_t stopped;   // 1: the next line would have passed the box's bottom
};

// Lays one page out in the box: line height fontSize + 2, words wrapped at the right edge (a word at a
// line's start is never broken), bold adding 1 to the spacing. At progress p a character at position i of
// the n visible ones has alpha clamp((p - i / n + 0.3) / 0.3, 0, 1) x alpha (all opaque from p >= 1).
RichTextLayout LayoutRichText(const char* text, RichTextBox box, int fontSize, int spacing, uint8_t alpha,
                              float progress, RichTextMeasure measure, const void* measureContext,
                              RichTextVisit visit, void* visitContext);

// MeasureTextEx on the font given as context.
float MeasureWithFont(const void* font, const char* text, float fontSize, float spacing);

// Draws one page with the font's glyphs in the colour's red, green and blue (see LayoutRichText).
void DrawRichText(const Font& font, const char* text, int x, int y, int width, int height, int fontSize,
                  int spacing, Color colour, float progress);
