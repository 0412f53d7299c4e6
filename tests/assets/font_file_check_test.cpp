// The TrueType check before raylib's rasteriser: real fonts pass, each kind of damage is refused.
#include "assets/font_file_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "assets/archive_fixture.h"
#include "assets/ttf_fixture.h"

using namespace ttf_fixture;
using archive_fixture::ReadWholeFile;

namespace {

// Runs the check at one font size. The size matters because a glyph box that is large against the
// font leads to a large bitmap.
bool Check(const std::vector<uint8_t>& bytes, int size = 22) {
    return IsFontFileSafeToRasterise(bytes.data(), bytes.size(), size);
}

}  // namespace

// Guards against refusing good fonts. Fonts that are not installed are passed over, and the test
// is skipped only when none of the four was found.
TEST(FontFileCheck, SystemFontsPassAtGameSizes) {
    int found = 0;
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSerif.ttf", "DejaVuSansMono.ttf", "DejaVuSans-Bold.ttf"}) {
        std::vector<uint8_t> bytes = ReadWholeFile(std::string("/usr/share/fonts/truetype/dejavu/") + name);
        if (bytes.empty()) continue;
        ++found;
        for (int size : {22, 44, 88}) EXPECT_TRUE(Check(bytes, size)) << name << " at " << size;
    }
    if (found == 0) GTEST_SKIP() << "fonts-dejavu-core is not installed";
}

TEST(FontFileCheck, CmapRecordsPointingOutsideTheFileAreRefused) {
    std::vector<uint8_t> fixture = TtfFont().Build();
    // The intact font must pass first, or the refusal below would prove nothing about the cmap
    // records.
    ASSERT_TRUE(Check(fixture));
    BreakCmapRecords(fixture);
    EXPECT_FALSE(Check(fixture));
    std::vector<uint8_t> dejavu = ReadWholeFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (dejavu.empty()) return;
    BreakCmapRecords(dejavu);
    EXPECT_FALSE(Check(dejavu));
}

// Each case changes one fresh TtfFont before Build lays out the file, so the table directory fits
// the changed tables and the refusal comes from the damage itself. Accepted cases mark variations
// that must not be mistaken for damage.
TEST(FontFileCheck, EachDamageIsRefused) {
    struct Case {
        const char* what;
        std::function<void(TtfFont&)> damage;
        bool accepted;
    };
    // Captures by value, since the returned function runs long after these parameters are gone.
    auto glyphByte = [](int glyph, size_t at, uint8_t v) { return [=](TtfFont& f) { f.glyphs[glyph][at] = v; }; };
    // Offsets follow the TrueType tables. In head, 50 is the loca format; in hhea, 4 is the ascent
    // and 34 the number of long metrics. The cmap subtable starts at 12, after a 4-byte header and
    // one 8-byte record. A simple glyph has its box at 2 to 9, its end point at 10, the
    // instruction length at 12 and flags from 14. One long metric and two short ones take 4 + 2 *
    // 2 = 8 bytes, which is why that shortened hmtx passes.
    const Case cases[] = {
        {"untouched", [](TtfFont&) {}, true},
        {"long loca", [](TtfFont& f) { f.longLoca = true; }, true},
        {"index-to-loc format 2", [](TtfFont& f) { Set16(f.head, 50, 2); }, false},
        {"head too short", [](TtfFont& f) { f.head.resize(50); }, false},
        {"hhea too short", [](TtfFont& f) { f.hhea.resize(34); }, false},
        {"no long metrics", [](TtfFont& f) { Set16(f.hhea, 34, 0); }, false},
        {"hmtx shorter than its counts", [](TtfFont& f) { f.hmtx.resize(10); }, false},
        {"one long metric and short ones", [](TtfFont& f) { Set16(f.hhea, 34, 1); f.hmtx.resize(8); }, true},
        {"ascent below descent", [](TtfFont& f) { Set16(f.hhea, 4, -300); }, false},
        {"maxp counts more glyphs than loca holds", [](TtfFont& f) { f.glyphCountOverride = 40; }, false},
        {"maxp counts no glyphs", [](TtfFont& f) { f.glyphCountOverride = 0; }, false},
        {"cmap maps past the glyph count", [](TtfFont& f) { Set16(f.cmap, 12 + 24, 200); }, false},
        {"cmap record count past the table", [](TtfFont& f) { Set16(f.cmap, 2, 50); }, false},
        {"cmap format 2", [](TtfFont& f) { Set16(f.cmap, 12, 2); }, false},
        {"cmap format 4 segment count past the table", [](TtfFont& f) { Set16(f.cmap, 12 + 6, 0x4000); }, false},
        {"cmap format 4 range shift past the table", [](TtfFont& f) { Set16(f.cmap, 12 + 12, 0x7000); }, false},
        {"cmap range offset past the table", [](TtfFont& f) { Set16(f.cmap, 12 + 28, 0x2000); }, false},
        {"no Unicode record", [](TtfFont& f) { Set16(f.cmap, 4, 1); }, false},
        {"glyph outline cut", [](TtfFont& f) { f.glyphs[1].resize(20); }, false},
        {"glyph header cut", [](TtfFont& f) { f.glyphs[1].resize(8); }, false},
        {"instruction length past the glyph", [](TtfFont& f) { Set16(f.glyphs[1], 12, 0x4000); }, false},
        {"short x coordinates past the glyph", glyphByte(1, 15, 0x03), false},
        {"end points falling", [](TtfFont& f) {
             // Adds a second contour whose end point 1 comes after a higher one, though end points
             // have to rise.
             std::vector<uint8_t>& g = f.glyphs[1];
             Set16(g, 0, 2);
             g.insert(g.begin() + 12, {0, 1});
         }, false},
        {"point outside the box", [](TtfFont& f) { Set16(f.glyphs[1], 18, 600); }, false},
        {"box turned over", [](TtfFont& f) { Set16(f.glyphs[1], 6, -500); }, false},
        {"box far larger than the font size", [](TtfFont& f) {
             Set16(f.glyphs[1], 6, 32000);
             Set16(f.glyphs[1], 8, 32000);
         }, false},
        {"single off-curve contour", [](TtfFont& f) {
             std::vector<uint8_t> g;
             // One contour, a box from 0 to 10 and a single end point 0. The flag byte 0 then
             // marks that only point as off the curve.
             for (int v : {1, 0, 0, 10, 10, 0, 0}) Put16(g, v);
             g.push_back(0x00);
             for (int v : {5, 5}) Put16(g, v);
             f.glyphs[1] = g;
         }, false},
        {"compound of itself", [](TtfFont& f) { f.glyphs[2] = CompoundGlyph(2); }, false},
        {"compound loop through two glyphs", [](TtfFont& f) {
             // Neither glyph names itself, so the loop shows only when the components are
             // followed.
             f.glyphs[1] = CompoundGlyph(2);
             f.glyphs[2] = CompoundGlyph(1);
         }, false},
        {"compound chain deeper than the limit", [](TtfFont& f) {
             // Each new glyph refers to the next and the last one is a plain square, so the chain
             // ends and only its depth can be at fault.
             for (int i = 0; i < FONT_MAX_COMPOSITE_DEPTH + 2; ++i) f.glyphs.push_back(CompoundGlyph(static_cast<int>(f.glyphs.size()) + 1));
             f.glyphs.push_back(SquareGlyph());
             f.glyphs[2] = CompoundGlyph(3);
             // Gives the added glyphs metrics, and the count below follows, so the font isn't
             // refused for a short hmtx instead.
             for (size_t i = 3; i < f.glyphs.size(); ++i) { Put16(f.hmtx, 600); Put16(f.hmtx, 0); }
             Set16(f.hhea, 34, static_cast<int>(f.glyphs.size()));
         }, false},
        {"compound by point matching", [](TtfFont& f) { Set16(f.glyphs[2], 10, 0); }, false},
        {"compound arguments cut", [](TtfFont& f) { Set16(f.glyphs[2], 10, 0x0003); }, false},
        {"compound of a glyph past the count", [](TtfFont& f) { Set16(f.glyphs[2], 12, 900); }, true},
        {"kern pairs past the table", [](TtfFont& f) {
             std::vector<uint8_t> k;
             // Claims 100 pairs of 6 bytes each in a table of 18 bytes.
             for (int v : {0, 1, 0, 20, 1, 100, 0, 0, 0}) Put16(k, v);
             f.extra.push_back({"kern", k});
         }, false},
        {"GPOS lookup past the table", [](TtfFont& f) {
             std::vector<uint8_t> g;
             // The lookup list is at 10 and its one lookup 200 bytes further on, at 210 in a table
             // of 14 bytes.
             for (int v : {1, 0, 0, 0, 10, 1, 200}) Put16(g, v);
             f.extra.push_back({"GPOS", g});
         }, false},
    };
    for (const Case& c : cases) {
        TtfFont font;
        c.damage(font);
        EXPECT_EQ(Check(font.Build()), c.accepted) << c.what;
    }
}

TEST(FontFileCheck, OutlinesWithoutGlyfAreRefused) {
    std::vector<uint8_t> bytes = TtfFont().Build();
    // Table records of 16 bytes follow the 12-byte header, so this is the second record. Only its
    // tag is changed; the outline data stays in place, but no table is called "glyf" any more.
    const size_t glyfRecord = 12 + 16 * 1;
    std::memcpy(bytes.data() + glyfRecord, "CFF ", 4);
    EXPECT_FALSE(Check(bytes));
}
