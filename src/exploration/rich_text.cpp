// Document text: "|"-divided segments and the rich-text layout with word wrap, "<br>" and bold.
#include "exploration/rich_text.h"

#include <algorithm>
#include <cstring>

namespace {

// Splits document text into segments and lays out a page with word wrap, line breaks, bold and a
// gradual reveal. LayoutRichText reads the text once from left to right and moves a pen: spaces
// and tags are handled in its loop, words go to PlaceWord, which wraps them and hands over one
// character at a time. Measuring and drawing are callbacks, so the layout can also run without
// drawing; DrawRichText supplies the versions for a real font. The reveal depends on character
// positions, so the layout must count characters in the same way as CountRichTextChars.
constexpr float kRevealSpread = 0.3f;

// Inputs and running state of one layout, passed by reference so that PlaceWord can move the pen
// and add to the result.
struct LayoutPen {
    const char* text;
    RichTextBox box;
    int fontSize;
    int spacing;
    uint8_t alpha;
    float progress;
    RichTextMeasure measure;
    const void* measureContext;
    RichTextVisit visit;
    void* visitContext;
    int lineHeight;
    int x, y;
    uint8_t bold;
    RichTextLayout result;
};

// A line that ends exactly at the bottom still fits. With line height 14 in a box 28 high, the
// lines at offsets 0 and 14 fit and the one at 28 does not.
bool PastBottom(const LayoutPen& pen) { return pen.y + pen.lineHeight > pen.box.y + pen.box.height; }

uint8_t RevealAlpha(const LayoutPen& pen, int position) {
    if (pen.progress >= 1.0f) return pen.alpha;
    // Cannot be 0 here, because LayoutRichText returns early for a text without visible
    // characters.
    const float n = static_cast<float>(pen.result.visibleCount);
    // The fade runs ahead of the progress by 0.3 of the text. At progress 0.5 with 100 characters,
    // position 50 gives 1, position 65 gives 0.5 and positions from 80 on give 0.
    float factor = (pen.progress - static_cast<float>(position) / n + kRevealSpread) / kRevealSpread;
    factor = std::clamp(factor, 0.0f, 1.0f);
    return static_cast<uint8_t>(factor * static_cast<float>(pen.alpha));
}

// One word (at most 255 characters); false when drawing stops.
bool PlaceWord(LayoutPen& pen, const char* word, int length) {
    // Bold takes one more pixel per character, which makes room for the second copy DrawGlyph
    // draws one pixel to the right.
    const int extra = pen.bold ? pen.spacing + 1 : pen.spacing;
    const int width = static_cast<int>(pen.measure(pen.measureContext, word, static_cast<float>(pen.fontSize),
                                                   static_cast<float>(extra)));
    // The first test keeps a word wider than the box from wrapping at a line's start, where a new
    // line would not help; it runs over the right edge instead. In a box from 10 to 110, a word 40
    // wide at x 80 wraps and one 30 wide stays.
    if (pen.x > pen.box.x && pen.x + width > pen.box.x + pen.box.width) {
        pen.x = pen.box.x;
        pen.y += pen.lineHeight;
        if (PastBottom(pen)) return false;
    }
    char one[2] = {0, 0};
    for (int k = 0; k < length; ++k) {
        one[0] = word[k];
        // drawnCount grows only after the whole word, so k supplies the offset inside it.
        const uint8_t a = RevealAlpha(pen, pen.result.drawnCount + k);
        const float cw = pen.measure(pen.measureContext, one, static_cast<float>(pen.fontSize),
                                     static_cast<float>(pen.spacing));
        // A character still fully transparent is not handed over, but the pen moves on below, so
        // the text does not shift while it is revealed.
        if (a > 0 && pen.visit) {
            pen.visit(pen.visitContext, RichTextGlyph{word[k], pen.x, pen.y, a, pen.bold});
            ++pen.result.glyphsPlaced;
        }
        pen.x += extra + static_cast<int>(cw);
    }
    pen.result.drawnCount += length;
    return true;
}

}  // namespace

int CountTextSegments(const char* text) {
    if (!text || text[0] == '\0') return 0;
    int count = 1;
    for (const char* p = text; *p; ++p) {
        // Empty segments count as well: "a||b" gives 3.
        if (*p == '|') ++count;
    }
    return count;
}

void CopyTextSegment(const char* text, int index, char* buffer, int size) {
    if (!buffer || size < 1) return;
    // Terminated before the other checks, so each early return below leaves an empty string.
    buffer[0] = '\0';
    if (!text || index < 0) return;
    const char* start = text;
    // Passes one bar per step: for index 2 in "a|b|c" the start ends up on "c". Too few bars mean
    // that the segment does not exist.
    for (int i = 0; i < index; ++i) {
        start = std::strchr(start, '|');
        if (!start) return;
        ++start;
    }
    const char* end = std::strchr(start, '|');
    if (!end) end = start + std::strlen(start);
    while (start < end && *start == ' ') ++start;
    while (end > start && end[-1] == ' ') --end;
    // Leaves one byte for the terminator; with size 1 nothing is copied.
    const size_t length = std::min(static_cast<size_t>(end - start), static_cast<size_t>(size - 1));
    std::memcpy(buffer, start, length);
    buffer[length] = '\0';
}

// Spaces count as visible, as they do in the layout: "a <b>b</b>" gives 3.
int CountRichTextChars(const char* text) {
    if (!text) return 0;
    int count = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '<') {
            const char* close = std::strchr(p, '>');
            if (!close) break;
            p = close;
        } else {
            ++count;
        }
    }
    return count;
}

RichTextLayout LayoutRichText(const char* text, RichTextBox box, int fontSize, int spacing, uint8_t alpha,
                              float progress, RichTextMeasure measure, const void* measureContext,
                              RichTextVisit visit, void* visitContext) {
    LayoutPen pen{text, box, fontSize, spacing, alpha, progress, measure, measureContext, visit, visitContext,
                  fontSize + 2, box.x, box.y, 0, RichTextLayout{}};
    pen.result.visibleCount = CountRichTextChars(text);
    // Also covers a null text, which counts 0, before the loop reads it.
    if (pen.result.visibleCount == 0 || !measure) return pen.result;
    char word[kRichTextWordSize];
    const char* p = text;
    while (*p) {
        // Spaces neither wrap nor test the bottom. One that crosses the right edge only makes the
        // next word wrap, so the new line starts with the word itself.
        if (*p == ' ') {
            char space[2] = {' ', 0};
            pen.x += spacing + static_cast<int>(measure(measureContext, space, static_cast<float>(fontSize),
                                                        static_cast<float>(spacing)));
            ++pen.result.drawnCount;
            ++p;
            continue;
        }
        // Catches a line break that moved the pen below the box, and a box too low for even one
        // line.
        if (PastBottom(pen)) {
            pen.result.stopped = 1;
            break;
        }
        if (*p == '<') {
            const char* close = std::strchr(p, '>');
            // A "<" that is never closed ends the page without marking it as stopped;
            // CountRichTextChars leaves out the same rest.
            if (!close) break;
            const size_t length = static_cast<size_t>(close - p) + 1;
            // Tags must match exactly, in lower case. Any other sequence in angle brackets is
            // skipped without effect or output.
            if (length == 4 && std::strncmp(p, "<br>", 4) == 0) {
                pen.x = box.x;
                pen.y += pen.lineHeight;
            } else if (length == 3 && std::strncmp(p, "<b>", 3) == 0) {
                pen.bold = 1;
            } else if (length == 4 && std::strncmp(p, "</b>", 4) == 0) {
                pen.bold = 0;
            }
            p = close + 1;
            continue;
        }
        // At least one character is always taken, since the cases above handled the space and "<",
        // so the loop moves forward. A tag inside a word splits it, and a wrap may then fall
        // between the parts.
        int length = 0;
        while (p[length] && p[length] != ' ' && p[length] != '<' && length < kRichTextWordSize - 1) ++length;
        std::memcpy(word, p, static_cast<size_t>(length));
        word[length] = '\0';
        p += length;
        if (!PlaceWord(pen, word, length)) {
            pen.result.stopped = 1;
            break;
        }
    }
    return pen.result;
}

// The context must point to a Font; the cast cannot check it.
float MeasureWithFont(const void* font, const char* text, float fontSize, float spacing) {
    return MeasureTextEx(*static_cast<const Font*>(font), text, fontSize, spacing).x;
}

namespace {

struct DrawContext {
    const Font* font;
    int fontSize;
    int spacing;
    Color colour;
};

void DrawGlyph(void* context, const RichTextGlyph& glyph) {
    const DrawContext& c = *static_cast<const DrawContext*>(context);
    const Color tint{c.colour.r, c.colour.g, c.colour.b, glyph.alpha};
    // Without the unsigned cast, bytes above 127 would become negative codepoints where char is
    // signed.
    const int codepoint = static_cast<unsigned char>(glyph.character);
    const float size = static_cast<float>(c.fontSize);
    DrawTextCodepoint(*c.font, codepoint, Vector2{static_cast<float>(glyph.x), static_cast<float>(glyph.y)}, size,
                      tint);
    if (glyph.bold) {
        DrawTextCodepoint(*c.font, codepoint, Vector2{static_cast<float>(glyph.x + 1), static_cast<float>(glyph.y)},
                          size, tint);
    }
}

}  // namespace

void DrawRichText(const Font& font, const char* text, int x, int y, int width, int height, int fontSize,
                  int spacing, Color colour, float progress) {
    if (!text || text[0] == '\0') return;
    // Lives on the stack, which is enough because the layout calls the visitor only before it
    // returns.
    DrawContext context{&font, fontSize, spacing, colour};
    // The colour's alpha goes in as the layout's full alpha, so the reveal scales it and DrawGlyph
    // uses the result in its place.
    LayoutRichText(text, RichTextBox{x, y, width, height}, fontSize, spacing, colour.a, progress, MeasureWithFont,
                   &font, DrawGlyph, &context);
}
