// A tiny TrueType font built table by table, so a test can damage one field and rebuild.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace ttf_fixture {

inline void Put16(std::vector<uint8_t>& b, int v) {
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    b.push_back(static_cast<uint8_t>(v & 0xFF));
}

inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, static_cast<int>(v >> 16));
    Put16(b, static_cast<int>(v & 0xFFFF));
}

inline void Set16(std::vector<uint8_t>& b, size_t at, int v) {
    b[at] = static_cast<uint8_t>((v >> 8) & 0xFF);
    b[at + 1] = static_cast<uint8_t>(v & 0xFF);
}

inline void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    Set16(b, at, static_cast<int>(v >> 16));
    Set16(b, at + 2, static_cast<int>(v & 0xFFFF));
}

// A square of 500 x 700 units: one contour of four on-curve points.
inline std::vector<uint8_t> SquareGlyph() {
    std::vector<uint8_t> g;
    for (int v : {1, 0, 0, 500, 700, 3, 0}) Put16(g, v);  // contours, box, end point, no instructions
    for (int i = 0; i < 4; ++i) g.push_back(0x01);      // on curve, 16-bit deltas
    for (int v : {0, 500, 0, -500}) Put16(g, v);
    for (int v : {0, 0, 700, 0}) Put16(g, v);
    return g;
}

// A compound of one component glyph at offset (0, 0), byte arguments.
inline std::vector<uint8_t> CompoundGlyph(int component) {
    std::vector<uint8_t> g;
    for (int v : {-1, 0, 0, 500, 700, 0x0002, component}) Put16(g, v);
    g.push_back(0);
    g.push_back(0);
    return g;
}

// Glyph 0 empty, 1 the square, 2 a compound of glyph 1. 'A' maps to 1, 'B' to 2.
struct TtfFont {
    std::vector<std::vector<uint8_t>> glyphs = {{}, SquareGlyph(), CompoundGlyph(1)};
    std::vector<uint8_t> head, hhea, maxp, hmtx, cmap;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> extra;  // kern, GPOS, ...
    int glyphCountOverride = -1;
    bool longLoca = false;

    TtfFont() {
        head.assign(54, 0);
        Set32(head, 0, 0x00010000);
        Set16(head, 18, 1000);  // units per em
        Set16(head, 42, 0);
        hhea.assign(36, 0);
        Set32(hhea, 0, 0x00010000);
        Set16(hhea, 4, 800);
        Set16(hhea, 6, -200);
        Set16(hhea, 34, 3);
        for (int i = 0; i < 3; ++i) {
            Put16(hmtx, 600);
            Put16(hmtx, 0);
        }
        // cmap: one Windows Unicode record, a format 4 subtable with the segments 65..66 and 0xFFFF.
        for (int v : {0, 1, 3, 1}) Put16(cmap, v);
        Put32(cmap, 12);
        for (int v : {4, 32, 0, 4, 4, 1, 0, 66, 0xFFFF, 0, 65, 0xFFFF, -64, 1, 0, 0}) Put16(cmap, v);
    }

    // glyf and loca from the glyph list, each glyph padded to an even length.
    std::pair<std::vector<uint8_t>, std::vector<uint8_t>> GlyfAndLoca() const {
        std::vector<uint8_t> glyf, loca;
        auto putOffset = [&](size_t at) {
            if (longLoca) Put32(loca, static_cast<uint32_t>(at));
            else Put16(loca, static_cast<int>(at / 2));
        };
        for (const auto& g : glyphs) {
            putOffset(glyf.size());
            glyf.insert(glyf.end(), g.begin(), g.end());
            if (glyf.size() % 2) glyf.push_back(0);
        }
        putOffset(glyf.size());
        return {glyf, loca};
    }

    std::vector<uint8_t> Build() const {
        auto [glyf, loca] = GlyfAndLoca();
        std::vector<uint8_t> headOut = head;
        if (longLoca) Set16(headOut, 50, 1);
        std::vector<uint8_t> maxpOut;
        Put32(maxpOut, 0x00005000);
        Put16(maxpOut, glyphCountOverride >= 0 ? glyphCountOverride : static_cast<int>(glyphs.size()));
        std::vector<std::pair<std::string, std::vector<uint8_t>>> tables = {
            {"cmap", cmap}, {"glyf", glyf}, {"head", headOut}, {"hhea", hhea},
            {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxpOut}};
        tables.insert(tables.end(), extra.begin(), extra.end());
        std::vector<uint8_t> out;
        Put32(out, 0x00010000);
        for (int v : {static_cast<int>(tables.size()), 0, 0, 0}) Put16(out, v);
        size_t offset = 12 + 16 * tables.size();
        for (const auto& [tag, bytes] : tables) {
            out.insert(out.end(), tag.begin(), tag.end());
            Put32(out, 0);
            Put32(out, static_cast<uint32_t>(offset));
            Put32(out, static_cast<uint32_t>(bytes.size()));
            offset += (bytes.size() + 3) & ~size_t{3};
        }
        for (const auto& [tag, bytes] : tables) {
            out.insert(out.end(), bytes.begin(), bytes.end());
            while (out.size() % 4) out.push_back(0);
        }
        return out;
    }
};

// Offset of a table in built bytes; 0 when absent.
inline size_t TableOffset(const std::vector<uint8_t>& font, const char* tag) {
    const int tables = (font[4] << 8) | font[5];
    for (int i = 0; i < tables; ++i) {
        const uint8_t* r = font.data() + 12 + 16 * i;
        if (std::memcmp(r, tag, 4) == 0) return (size_t{r[8]} << 24) | (size_t{r[9]} << 16) | (size_t{r[10]} << 8) | r[11];
    }
    return 0;
}

// Points every cmap encoding record's subtable offset at a place far outside the file.
inline void BreakCmapRecords(std::vector<uint8_t>& font) {
    const size_t cmap = TableOffset(font, "cmap");
    const int records = (font[cmap + 2] << 8) | font[cmap + 3];
    for (int i = 0; i < records; ++i) Set32(font, cmap + 4 + 8 * i + 4, 0x7FFF0000u);
}

}  // namespace ttf_fixture
