// Placeholder drawing on CPU images: the kit's 3x5 label glyphs, boxes, group colours and name matching.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fnmatch.h>

#include "kit.h"

namespace {

// Rows top to bottom, three pixels each, '1' set.
struct KitGlyph {
    char c;
    // The 15 characters run row after row, so DrawKitLabel finds a pixel at row * KIT_GLYPH_WIDTH
    // + col; a shorter string would be read past its end.
    const char* rows;
};

const KitGlyph kGlyphs[] = {
    {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"}, {'3', "111001111001111"},
    {'4', "101101111001001"}, {'5', "111100111001111"}, {'6', "111100111101111"}, {'7', "111001001010010"},
    {'8', "111101111101111"}, {'9', "111101111001111"}, {'A', "010101111101101"}, {'B', "110101110101110"},
    {'C', "011100100100011"}, {'D', "110101101101110"}, {'E', "111100110100111"}, {'F', "111100110100100"},
    {'G', "011100101101011"}, {'H', "101101111101101"}, {'I', "111010010010111"}, {'J', "001001001101010"},
    {'K', "101101110101101"}, {'L', "100100100100111"}, {'M', "101111111101101"}, {'N', "110101101101101"},
    {'O', "010101101101010"}, {'P', "110101110100100"}, {'Q', "010101101110011"}, {'R', "110101110101101"},
    {'S', "011100010001110"}, {'T', "111010010010010"}, {'U', "101101101101111"}, {'V', "101101101101010"},
    {'W', "101101111111101"}, {'X', "101101010101101"}, {'Y', "101101010010010"}, {'Z', "111001010100111"},
    {'-', "000000111000000"}, {'_', "000000000000111"}, {'.', "000000000000010"}, {'/', "001001010100100"},
    {'%', "101001010100101"}, {'+', "000010111010000"}, {':', "000010000010000"},
};

// Lower-case letters share the capitals' glyphs. A character without a glyph, such as a space,
// gives null, which the caller has to check.
const KitGlyph* FindGlyph(char c) {
    // The inner cast keeps bytes above 127 from reaching toupper as negative values, for which it
    // is undefined.
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const KitGlyph& g : kGlyphs) {
        if (g.c == u) return &g;
    }
    return nullptr;
}

// Distinct mid-tone colours; labels in black stay readable on all of them.
const Color kPalette[] = {
    {196, 98, 82, 255},  {86, 150, 196, 255},  {120, 176, 92, 255}, {200, 170, 76, 255},
    {150, 110, 190, 255}, {80, 170, 160, 255}, {210, 130, 60, 255}, {170, 96, 140, 255},
    {110, 130, 200, 255}, {160, 160, 100, 255}, {96, 180, 120, 255}, {190, 120, 120, 255},
};

}  // namespace

// With no flags set, a * in the pattern also matches a slash, and the pattern has to cover the
// whole name.
bool KitNameMatches(const char* pattern, const char* name) { return fnmatch(pattern, name, 0) == 0; }

Color KitGroupColor(const char* text) {
    // An FNV-1a hash gives the same text the same colour on every run; with twelve palette
    // entries, different texts can share one.
    uint32_t h = 2166136261u;
    for (const char* p = text; *p; ++p) h = (h ^ static_cast<uint8_t>(*p)) * 16777619u;
    return kPalette[h % (sizeof kPalette / sizeof kPalette[0])];
}

// Alpha is kept and the colour channels are scaled: 196 at 0.45 gives 88.2, cut to 88, while 200
// at 1.5 stops at 255. Only the upper end is clamped, so the factor must not be negative.
Color KitShade(Color c, float factor) {
    auto channel = [factor](unsigned char v) {
        float f = v * factor;
        return static_cast<unsigned char>(f > 255.0f ? 255 : f);
    };
    return Color{channel(c.r), channel(c.g), channel(c.b), c.a};
}

int MeasureKitLabel(const char* text) {
    const int n = static_cast<int>(std::strlen(text));
    // One blank column stands between glyphs and none after the last: three characters take 3 * 4
    // - 1 = 11 pixels. Characters without a glyph count too, matching the step in DrawKitLabel.
    return n == 0 ? 0 : n * (KIT_GLYPH_WIDTH + 1) - 1;
}

void DrawKitLabel(Image* image, const char* text, int x, int y, Color color) {
    for (const char* p = text; *p; ++p, x += KIT_GLYPH_WIDTH + 1) {
        const KitGlyph* g = FindGlyph(*p);
        // The loop header still advances x, so an unknown character leaves a blank cell.
        if (!g) continue;
        for (int row = 0; row < KIT_GLYPH_HEIGHT; ++row) {
            for (int col = 0; col < KIT_GLYPH_WIDTH; ++col) {
                if (g->rows[row * KIT_GLYPH_WIDTH + col] == '1') ImageDrawPixel(image, x + col, y + row, color);
            }
        }
    }
}

bool DrawKitLabelCentred(Image* image, const char* text, int x, int y, int width, int height, Color color) {
    const int w = MeasureKitLabel(text);
    // Two pixels stay free on every side, so an 11-pixel label needs a box at least 15 wide and 9
    // high; otherwise nothing is drawn.
    if (w == 0 || w > width - 4 || KIT_GLYPH_HEIGHT > height - 4) return false;
    DrawKitLabel(image, text, x + (width - w) / 2, y + (height - KIT_GLYPH_HEIGHT) / 2, color);
    return true;
}

void DrawKitBox(Image* image, int x, int y, int width, int height, Color fill) {
    ImageDrawRectangle(image, x, y, width, height, fill);
    ImageDrawRectangleLines(image, Rectangle{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                             static_cast<float>(height)},
                            1, KitShade(fill, 0.45f));
}

void FormatKitLabel(char* out, size_t outSize, const char* entryName) {
    const char* slash = std::strrchr(entryName, '/');
    const char* start = slash ? slash + 1 : entryName;
    std::snprintf(out, outSize, "%s", start);
    // Only the last extension goes, and it is cut in the copy: "ui/a.b.png" becomes "a.b". The
    // buffer needs room for at least one byte.
    char* dot = std::strrchr(out, '.');
    if (dot) *dot = '\0';
}

void KitRowLabel(const char* labels, int r, char* out, size_t outSize) {
    out[0] = '\0';
    if (!labels) return;
    const char* start = labels;
    // Each pass steps past one separator. In "a||c" row 1 is empty and row 2 is "c"; a row beyond
    // the last turns start null and leaves out empty.
    for (int i = 0; i < r && start; ++i) {
        start = std::strchr(start, '|');
        if (start) ++start;
    }
    if (!start) return;
    const char* end = std::strchr(start, '|');
    size_t n = end ? static_cast<size_t>(end - start) : std::strlen(start);
    // A long label is cut to leave room for the terminator; outSize must be at least 1 or the
    // subtraction wraps.
    if (n >= outSize) n = outSize - 1;
    std::memcpy(out, start, n);
    out[n] = '\0';
}

int KitTrailingNumber(const char* name) {
    const char* dot = std::strrchr(name, '.');
    if (!dot) return 0;
    const char* p = dot;
    while (p > name && p[-1] >= '0' && p[-1] <= '9') --p;
    // "hero12.png" gives 12, since atoi stops at the dot. A name without digits there gives 0, the
    // same as a real zero.
    return p < dot ? std::atoi(p) : 0;
}

bool ExportKitImage(const Image& image, const char* path) { return ExportImage(image, path); }
