// Fonts of the kit: the two TrueType faces copied from the system's DejaVu fonts, and the four bitmap fonts
// rasterised from DejaVu into raylib's image-font layout.
#include <cstdio>
#include <cstring>
#include <vector>

#include "kit.h"

namespace {

constexpr int kFirstChar = 32;
constexpr int kGlyphCount = 95;  // characters 32 to 126
constexpr int kCellsPerRow = 16;
constexpr Color kKey = {255, 0, 255, 255};
constexpr Color kInk = {255, 255, 255, 255};

struct TrueTypeCopy {
    const char* entry;
    const char* face;
};

const TrueTypeCopy kTrueTypeCopies[] = {
    {"kindly.ttf", "DejaVuSans.ttf"},
    {"breve.ttf", "DejaVuSerif.ttf"},
};

struct BitmapFont {
    const char* entry;
    const char* face;
    int capHeight;  // rows of a capital; the cell adds the rows that descenders need below them
    int cellWidth;  // 0: each glyph as wide as its advance; else the widest glyph, each cut to its ink
    // Glyphs narrowed to this share of their width: the small fonts are as narrow as the layouts that use them
    // expect (an options value between its arrows, a caption in its button).
    float squeeze;
    // The digits' share: numbers the screens write in bold (twice, a pixel apart) keep their counters open.
    float digitSqueeze;
    // The space's width at least; wrapped text in the smallest font needs more than one letter gap and a pixel.
    int spaceWidth;
};

const BitmapFont kBitmapFonts[] = {
    {"fnt3x6.png", "DejaVuSans.ttf", 6, 0, 0.8f, 0.8f, 3},
    {"fnt5x7.png", "DejaVuSans.ttf", 7, 6, 0.72f, 0.85f, 2},
    {"fnt7x12.png", "DejaVuSansMono.ttf", 12, 7, 1.0f, 1.0f, 2},
    {"pixelplay.png", "DejaVuSans.ttf", 8, 0, 1.0f, 1.0f, 2},
};

// The narrowest a space may be: words written apart must read apart.
constexpr int kMinSpaceWidth = 2;

int Squeezed(int width, float squeeze) { return static_cast<int>(static_cast<float>(width) * squeeze + 0.5f); }

}  // namespace

// The installed path of a DejaVu face: asked of the package manager, else the usual folder.
bool FindDejaVuFace(const char* face, char* out, size_t outSize) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "/%s", face);
    bool found = false;
    if (FILE* list = popen("dpkg -L fonts-dejavu-core 2>/dev/null", "r")) {
        char line[1024];
        while (!found && std::fgets(line, sizeof line, list)) {
            line[std::strcspn(line, "\r\n")] = '\0';
            const size_t n = std::strlen(line), s = std::strlen(suffix);
            if (n > s && std::strcmp(line + n - s, suffix) == 0 && FileExists(line)) {
                std::snprintf(out, outSize, "%s", line);
                found = true;
            }
        }
        pclose(list);
    }
    if (!found) {
        std::snprintf(out, outSize, "/usr/share/fonts/truetype/dejavu/%s", face);
        found = FileExists(out);
    }
    if (!found) std::fprintf(stderr, "datakit: %s not found (the package fonts-dejavu-core provides it)\n", face);
    return found;
}

namespace {

// A face rasterised at the cell height leaves capitals about two thirds as tall, a few pixels of blur that
// thresholding breaks up; rasterised larger and moved up, capitals fill the cell from its top row.
int RasterSize(int capHeight) { return (capHeight * 10 + 6) / 7; }

// Rows below the baseline that the descenders of g, j, p, q and y reach.
int DescenderRows(const GlyphInfo* glyphs) {
    const GlyphInfo& h = glyphs['H' - kFirstChar];
    const int baseline = h.offsetY + h.image.height;
    int rows = 0;
    for (char c : {'g', 'j', 'p', 'q', 'y'}) {
        const GlyphInfo& g = glyphs[c - kFirstChar];
        const int below = g.offsetY + g.image.height - baseline;
        if (below > rows) rows = below;
    }
    return rows;
}

// One glyph cell: white where the rasterised glyph is at least a third of its own strongest coverage.
// capTop is the first row of a capital in the rasterised glyphs; it becomes the cell's top row.
void DrawGlyphCell(Image* atlas, const GlyphInfo& g, int cellX, int cellY, int cellWidth, int cellHeight,
                   int capTop, float squeeze) {
    ImageDrawRectangle(atlas, cellX, cellY, cellWidth, cellHeight, BLANK);
    const Image& src = g.image;
    if (!src.data || src.format != PIXELFORMAT_UNCOMPRESSED_GRAYSCALE) return;
    const auto* coverage = static_cast<const unsigned char*>(src.data);
    int strongest = 0;
    for (int i = 0; i < src.width * src.height; ++i) strongest = coverage[i] > strongest ? coverage[i] : strongest;
    const int threshold = strongest / 3 > 40 ? strongest / 3 : 40;
    const int shift = (cellWidth - Squeezed(g.advanceX, squeeze)) / 2;  // centres a glyph in a fixed-width cell
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            if (coverage[y * src.width + x] < threshold) continue;
            // Narrowed columns fall together: a stroke in any of them inks the column.
            const int px = static_cast<int>(static_cast<float>(g.offsetX + x) * squeeze) + shift;
            const int py = g.offsetY - capTop + y;
            if (px < 0 || py < 0 || px >= cellWidth || py >= cellHeight) continue;
            ImageDrawPixel(atlas, cellX + px, cellY + py, kInk);
        }
    }
}

// The columns of a glyph cell that hold ink; a blank glyph (the space) keeps a third of the cell.
void InkColumns(const Image& cell, int cellWidth, int* left, int* width) {
    int first = -1, last = -1;
    for (int x = 0; x < cell.width; ++x) {
        for (int y = 0; y < cell.height; ++y) {
            if (GetImageColor(cell, x, y).a == 0) continue;
            if (first < 0) first = x;
            last = x;
            break;
        }
    }
    if (first < 0) {
        *left = 0;
        *width = cellWidth / 3 > kMinSpaceWidth ? cellWidth / 3 : kMinSpaceWidth;
        return;
    }
    *left = first;
    *width = last - first + 1;
}

// raylib's image font: key colour around and between the cells, the first cell at (1, 1), one key pixel
// between cells and between rows, cells in character order.
bool MakeBitmapFont(const BitmapFont& font, const char* path) {
    char facePath[1024];
    if (!FindDejaVuFace(font.face, facePath, sizeof facePath)) return false;
    int size = 0;
    unsigned char* data = LoadFileData(facePath, &size);
    if (!data) return false;
    int codepoints[kGlyphCount];
    for (int i = 0; i < kGlyphCount; ++i) codepoints[i] = kFirstChar + i;
    int count = 0;
    GlyphInfo* glyphs = LoadFontData(data, size, RasterSize(font.capHeight), codepoints, kGlyphCount, FONT_DEFAULT, &count);
    UnloadFileData(data);
    if (!glyphs || count != kGlyphCount) {
        if (glyphs) UnloadFontData(glyphs, count);
        return false;
    }

    const int capTop = glyphs['H' - kFirstChar].offsetY;
    // The cell is the font's base size: capitals from its top row, descenders below them.
    const int cellHeight = font.capHeight + DescenderRows(glyphs);
    // Each glyph drawn into a cell of its own first; the small fonts are then cut to their ink, so that
    // narrow letters take little room, as in a hand-made pixel font.
    std::vector<Image> cells(kGlyphCount);
    std::vector<int> widths(kGlyphCount), lefts(kGlyphCount, 0);
    int widest = 1;
    for (int i = 0; i < kGlyphCount; ++i) {
        const bool digit = kFirstChar + i >= '0' && kFirstChar + i <= '9';
        const float squeeze = digit ? font.digitSqueeze : font.squeeze;
        const int advance = Squeezed(glyphs[i].advanceX, squeeze);
        int w = font.cellWidth > 0 ? font.cellWidth : (advance > 0 ? advance : 1);
        const int space = font.spaceWidth > kMinSpaceWidth ? font.spaceWidth : kMinSpaceWidth;
        if (kFirstChar + i == ' ' && w < space) w = space;
        cells[i] = GenImageColor(w, cellHeight, BLANK);
        DrawGlyphCell(&cells[i], glyphs[i], 0, 0, w, cellHeight, capTop, squeeze);
        widths[i] = w;
        if (font.cellWidth > 0) InkColumns(cells[i], font.cellWidth, &lefts[i], &widths[i]);
        if (widths[i] > widest) widest = widths[i];
    }
    // Rows hold cells while they fit in the width of kCellsPerRow widest cells.
    const int rowWidth = 1 + kCellsPerRow * (widest + 1);
    int rows = 1, x = 1;
    for (int i = 0; i < kGlyphCount; ++i) {
        if (x + widths[i] + 1 > rowWidth) {
            ++rows;
            x = 1;
        }
        x += widths[i] + 1;
    }
    Image atlas = GenImageColor(rowWidth, 1 + rows * (cellHeight + 1), kKey);
    int row = 0;
    x = 1;
    for (int i = 0; i < kGlyphCount; ++i) {
        if (x + widths[i] + 1 > rowWidth) {
            ++row;
            x = 1;
        }
        const float y = static_cast<float>(1 + row * (cellHeight + 1));
        const float w = static_cast<float>(widths[i]), h = static_cast<float>(cellHeight);
        ImageDrawRectangle(&atlas, x, static_cast<int>(y), widths[i], cellHeight, BLANK);
        ImageDraw(&atlas, cells[i], Rectangle{static_cast<float>(lefts[i]), 0, w, h},
                  Rectangle{static_cast<float>(x), y, w, h}, WHITE);
        UnloadImage(cells[i]);
        x += widths[i] + 1;
    }
    UnloadFontData(glyphs, count);
    const bool ok = ExportKitImage(atlas, path);
    UnloadImage(atlas);
    return ok;
}

bool ClaimsFont(const PackEntry& entry) { return entry.archive == PACK_FNT; }

bool MakeFont(const PackEntry& entry, const char* path) {
    for (const TrueTypeCopy& t : kTrueTypeCopies) {
        if (std::strcmp(entry.name, t.entry) != 0) continue;
        char facePath[1024];
        return FindDejaVuFace(t.face, facePath, sizeof facePath) && CopyKitFile(facePath, path);
    }
    for (const BitmapFont& f : kBitmapFonts) {
        if (std::strcmp(entry.name, f.entry) == 0) return MakeBitmapFont(f, path);
    }
    std::fprintf(stderr, "datakit: no font rule for %s\n", entry.name);
    return false;
}

}  // namespace

extern const KitGenerator kFontGenerator = {"fonts", ClaimsFont, MakeFont, nullptr};
