// Feeds arbitrary description bytes through the document text rules: segment count and copies, visible
// characters and the rich-text layout with a fixed-advance measure.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "exploration/rich_text.h"

namespace {

// Every character advances 5, a text n characters and spacing s measures 5n + s(n - 1).
float FixedMeasure(const void*, const char* text, float, float spacing) {
    const size_t n = std::strlen(text);
    // The empty text is handled apart because n is unsigned and n - 1 would wrap to a huge number.
    return n == 0 ? 0.0f : 5.0f * static_cast<float>(n) + spacing * static_cast<float>(n - 1);
}

struct Check {
    RichTextBox box;
    int lineHeight;
};

// Called for each glyph placed: it must be visible at all, and its whole line height must lie
// between the top and bottom of the box.
void CheckGlyph(void* context, const RichTextGlyph& glyph) {
    const Check& c = *static_cast<const Check*>(context);
    if (glyph.alpha == 0) std::abort();
    if (glyph.y < c.box.y || glyph.y + c.lineHeight > c.box.y + c.box.height) std::abort();
}

void CheckTerminated(const char* buffer, size_t size) {
    if (!std::memchr(buffer, 0, size)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Runs from 0 to 1.275, so bytes above 200 also try a progress beyond the end.
    const float progress = static_cast<float>(data[0]) / 200.0f;
    const int index = data[1] % 8;
    // The input has no closing zero, so it is copied to a buffer where one can be added.
    std::vector<char> text(reinterpret_cast<const char*>(data + 2), reinterpret_cast<const char*>(data + size));
    text.push_back('\0');

    const int segments = CountTextSegments(text.data());
    if (segments < 0) std::abort();
    static char page[kDocumentPageSize];
    // Filled with a letter beforehand, so a zero found afterwards was written by CopyTextSegment.
    std::memset(page, 'x', sizeof page);
    CopyTextSegment(text.data(), index, page, kDocumentPageSize);
    CheckTerminated(page, sizeof page);
    // Eight bytes force longer segments to be cut, and the cut copy must be terminated as well.
    char small[8];
    std::memset(small, 'x', sizeof small);
    CopyTextSegment(text.data(), index, small, static_cast<int>(sizeof small));
    CheckTerminated(small, sizeof small);

    const int visible = CountRichTextChars(page);
    if (visible < 0 || static_cast<size_t>(visible) > std::strlen(page)) std::abort();
    Check check{RichTextBox{32, 36, 275, 162}, 9};
    const RichTextLayout layout =
        LayoutRichText(page, check.box, 7, 1, 255, progress, FixedMeasure, nullptr, CheckGlyph, &check);
    // The counts may only shrink: glyphs placed, then characters drawn, then characters visible.
    // The visible count must also equal what CountRichTextChars found on its own.
    if (layout.drawnCount > layout.visibleCount || layout.glyphsPlaced > layout.drawnCount) std::abort();
    if (layout.visibleCount != visible) std::abort();
    return 0;
}
