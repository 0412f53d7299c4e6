// Aligned text, the shared word table with word wrapping, and the one-line and multi-line tooltips.
#pragma once

#include <cstdint>

#include "raylib.h"

constexpr int kWordTableSize = 100;
constexpr int kWordSize = 40;            // 39 characters and the terminator
constexpr int kSplitScratchSize = 2000;  // SplitWords copies at most 1,999 characters

// The words of the last SplitWords, from slot 0 up; an empty slot ends the list. "|" is a line break.
struct WordTable {
    char words[kWordTableSize][kWordSize];
};
extern WordTable gWordTable;

// An empty font (no texture or no glyphs) is replaced by raylib's default font.
Font UsableFont(const Font& font);

// Draws at (x, y) moved by the flags: centreX wins over rightAlign; halves round away from zero.
void DrawTextAligned(const Font& font, const char* text, int x, int y, int fontSize, float spacing, Color colour,
                     uint8_t centreX, uint8_t centreY, uint8_t rightAlign);
void DrawTextAlignedV(const Font& font, const char* text, float x, float y, int fontSize, float spacing, Color colour,
                      uint8_t centreX, uint8_t centreY, uint8_t rightAlign);
// A one-pixel rectangle outline.
void DrawRectOutline(int x, int y, int width, int height, const Color& colour);

// Fills the word table from text split at spaces; words past 39 characters are cut, past 100 dropped.
void SplitWords(const char* text);
int CountWords();
// Lines DrawWrappedWords would produce for the table at that width; at least 1.
int CountWrappedLines(const Font& font, int width, int fontSize, int spacing);
// Draws the table wrapped into the column [x, x + width), first line at y; returns the line count.
int DrawWrappedWords(const Font& font, int x, int y, int width, int fontSize, int spacing, Color colour);

// One-line tooltip placement for a text of textWidth pixels asked for at (x, y).
struct TooltipBox {
    int left;
    int top;
    int width;  // height is always 13
    int textX;
    int textY;
};
TooltipBox PlaceTooltip(int textWidth, int x, int y);

// One-line tooltip above (x, y); nothing when text is null.
void DrawTooltip(const char* text, const Font& font, int x, int y);

// Multi-line tooltip: lines broken at spaces, newlines and "|", at most 16 of 159 characters.
// The text of tooltips, one line or many.
constexpr Color kTooltipTextColour{0, 0, 0, 255};
constexpr int kTooltipMaxLines = 16;
constexpr int kTooltipLineSize = 160;
constexpr int kTooltipWordMax = 159;
constexpr int kTooltipCandidateSize = 320;

struct TooltipLines {
    char lines[kTooltipMaxLines][kTooltipLineSize];
    int count;
};
// Width in pixels of a text; lets the line breaking run with any measure.
using TextWidthFn = int (*)(const char* text, void* userData);
void BreakTooltipLines(const char* text, int maxWidth, TextWidthFn measure, void* userData, TooltipLines* out);

struct MultilineTooltipBox {
    int left;
    int top;
    int width;
    int height;  // text height + 4
};
MultilineTooltipBox PlaceMultilineTooltip(int widestLine, int lineCount, int lineHeight, int x, int y, int capsWidth);

// Word-wrapped tooltip near (x, y); nothing when text is null or empty.
void DrawMultilineTooltip(const char* text, const Font& font, int x, int y, int maxWidth);
