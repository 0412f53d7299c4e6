// Bounded pre-scan of a bitmap-font picture with the cell rules of raylib's image font cutter.
#pragma once

#include "raylib.h"

// The cutter keeps its glyphs in fixed arrays of this many.
inline constexpr int FONT_IMAGE_MAX_CELLS = 256;

// Counts the glyph cells the cutter would find between key-coloured separators: the first pixel that is not
// the key gives the spacing (its column) and the line spacing (its row), its run downwards the glyph height.
// Returns 0 when the picture has no cell, when that first pixel lies in the top row or the left column, or
// when a cell would reach below the picture; counting stops at FONT_IMAGE_MAX_CELLS + 1.
int CountFontImageCells(const Color* pixels, int width, int height, Color key);
