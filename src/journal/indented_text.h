// A word-wrapped text block whose lines can start further right, one indent per line.
#pragma once

#include "raylib.h"

constexpr int kIndentedLineSize = 256;  // at most 255 characters on a line

// Measures a text in pixels.
using IndentedMeasureFn = int (*)(const char* text, void* user);

// Finds the next line of text starting at *at for a line width: spaces at the start are skipped, words are
// taken while the measured width stays within width, and always at least one; at most 255 characters. The
// line goes into out (kIndentedLineSize bytes); *at moves past it. False when nothing is left.
bool NextIndentedLine(const char** at, int width, IndentedMeasureFn measure, void* user, char* out);

// Draws text wrapped into lines at (x + indent n, y + n x lineHeight), line n being width - indent n wide
// (indents past the count are 0); the font's base size with spacing 1. Returns the number of lines.
int DrawIndentedTextBlock(const Font& font, const char* text, int x, int y, int width, int lineHeight,
                          Color colour, const int* indents, int indentCount);
// The number of lines DrawIndentedTextBlock would draw.
int CountIndentedTextLines(const Font& font, const char* text, int width, const int* indents, int indentCount);
