// Bounded pre-scan of a bitmap-font picture.
#include "assets/font_image_scan.h"

static bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

int CountFontImageCells(const Color* pixels, int width, int height, Color key) {
    if (!pixels || width <= 0 || height <= 0) return 0;
    const long w = width;

    // The first pixel, row by row, that is not the key.
    long first = 0;
    const long total = w * height;
    while (first < total && SameColor(pixels[first], key)) ++first;
    // A picture of nothing but the key colour has no cells.
    if (first == total) return 0;
    // In a picture 20 wide, first 45 gives spacing 5 and line spacing 2.
    const int spacing = static_cast<int>(first % w);
    const int lineSpacing = static_cast<int>(first / w);
    if (spacing == 0 || lineSpacing == 0) return 0;

    int glyphHeight = 0;
    // The run holds at least the pixel found above, so glyphHeight ends up 1 or more and the row
    // loop below moves on.
    while (lineSpacing + glyphHeight < height &&
           !SameColor(pixels[(lineSpacing + glyphHeight) * w + spacing], key)) {
        ++glyphHeight;
    }

    int cells = 0;
    for (long rowY = lineSpacing; rowY < height; rowY += glyphHeight + lineSpacing) {
        const Color* row = pixels + rowY * w;
        int x = spacing;
        // A row ends at the first key pixel where a cell should start.
        while (x < width && !SameColor(row[x], key)) {
            if (rowY + glyphHeight > height) return 0;
            // Stopping one past the limit lets the caller tell too many cells from exactly enough.
            if (++cells > FONT_IMAGE_MAX_CELLS) return cells;
            int glyphWidth = 0;
            while (x + glyphWidth < width && !SameColor(row[x + glyphWidth], key)) ++glyphWidth;
            x += glyphWidth + spacing;
        }
    }
    return cells;
}
