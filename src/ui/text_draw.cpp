// Aligned text, the shared word table with word wrapping, and the one-line and multi-line tooltips.
#include "ui/text_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/game_state.h"
#include "assets/gfx_registry.h"

// Draws aligned text, wraps words into a column and builds tooltips, replacing an unusable font
// with raylib's default along the way. Column text takes two steps that share gWordTable:
// SplitWords fills it, then CountWrappedLines or DrawWrappedWords walks it, so another SplitWords
// call in between changes what is counted or drawn. Tooltips do not touch the table. They measure
// the text, compute a box in a placing function that draws nothing, then paint the frame pictures
// and finally the text over them.
WordTable gWordTable;

namespace {

constexpr int kGfxTooltipLeft = 29;
constexpr int kGfxTooltipRight = 30;
constexpr int kGfxTooltipCentre = 31;
constexpr int kTooltipHeight = 13;

// Half of a non-negative integer, rounded up.
int HalfUp(int value) { return value / 2 + value % 2; }

// The picture of a loaded registry entry; an empty one otherwise.
SpriteImage LoadedPicture(int id) {
    const SpriteImage* sprite = GetLoadedGfxSprite(id);
    return sprite ? *sprite : SpriteImage{SPRITE_SINGLE, 0, 0, Texture2D{}};
}

void DrawWholePicture(const SpriteImage& picture, int x, int y) {
    const float w = static_cast<float>(picture.texture.width);
    const float h = static_cast<float>(picture.texture.height);
    // Source and target have the same size, so the picture is drawn unscaled.
    DrawSpriteTexturePro(picture, Rectangle{0, 0, w, h},
                         Rectangle{static_cast<float>(x), static_cast<float>(y), w, h}, Vector2{0, 0}, 0.0f, WHITE);
}

}  // namespace

// The returned Font is a shallow copy that shares its glyph arrays and texture with the original,
// so the receiver must not unload it.
Font UsableFont(const Font& font) {
    if (font.texture.id == 0 || font.glyphs == nullptr || font.recs == nullptr || font.glyphCount <= 0) {
        return GetFontDefault();
    }
    return font;
}

void DrawTextAlignedV(const Font& font, const char* text, float x, float y, int fontSize, float spacing, Color colour,
                      uint8_t centreX, uint8_t centreY, uint8_t rightAlign) {
    if (!text) return;
    const Font use = UsableFont(font);
    const float size = static_cast<float>(fontSize);
    // Text aligned to its left and top needs no measuring, so that step is skipped.
    if (centreX || centreY || rightAlign) {
        const Vector2 measured = MeasureTextEx(use, text, size, spacing);
        if (centreX) {
            // The offset is rounded, not the result, so a whole x stays whole and the glyphs stay
            // on the pixel grid. Text 25 wide centred on 100 starts at 87, as 12.5 rounds to 13.
            // Centring wins when rightAlign is set as well.
            x -= std::round(measured.x / 2.0f);
        } else if (rightAlign) {
            x -= std::round(measured.x);
        }
        if (centreY) y -= std::round(measured.y / 2.0f);
    }
    DrawTextEx(use, text, Vector2{x, y}, size, spacing, colour);
}

void DrawTextAligned(const Font& font, const char* text, int x, int y, int fontSize, float spacing, Color colour,
                     uint8_t centreX, uint8_t centreY, uint8_t rightAlign) {
    DrawTextAlignedV(font, text, static_cast<float>(x), static_cast<float>(y), fontSize, spacing, colour, centreX,
                     centreY, rightAlign);
}

void DrawRectOutline(int x, int y, int width, int height, const Color& colour) {
    // raylib draws these lines inside the rectangle, so the outline does not enlarge it.
    DrawRectangleLinesEx(Rectangle{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                   static_cast<float>(height)},
                         1.0f, colour);
}

// Cuts the text at spaces into consecutive table slots starting at 0. Words past the last slot are
// dropped, and null text leaves the table empty.
void SplitWords(const char* text) {
    // An empty first character marks a slot as free, so clearing that one byte is enough to
    // discard the old words.
    for (auto& word : gWordTable.words) word[0] = '\0';
    // Being static, the buffer is shared by all calls, so this function must not run on two
    // threads at once.
    static char scratch[kSplitScratchSize];
    scratch[0] = '\0';
    if (text) {
        // The length is capped one short of the buffer to leave room for the terminator; longer
        // text is cut there.
        size_t length = strnlen(text, kSplitScratchSize - 1);
        std::memcpy(scratch, text, length);
        scratch[length] = '\0';
    }
    int slot = 0;
    const char* p = scratch;
    while (*p != '\0' && slot < kWordTableSize) {
        while (*p == ' ') ++p;
        // Trailing spaces end up here; without this test they would store an empty word and use up
        // a slot.
        if (*p == '\0') break;
        const char* start = p;
        while (*p != '\0' && *p != ' ') ++p;
        // An overlong word loses its tail instead of running into the next slot.
        size_t length = std::min<size_t>(static_cast<size_t>(p - start), kWordSize - 1);
        std::memcpy(gWordTable.words[slot], start, length);
        gWordTable.words[slot][length] = '\0';
        ++slot;
    }
}

// SplitWords leaves no gaps, so this count is also the index just past the last word, and the
// wrapping loop relies on that.
int CountWords() {
    int count = 0;
    for (const auto& word : gWordTable.words) {
        if (word[0] != '\0') ++count;
    }
    return count;
}

namespace {

// Walks the table by the wrapping rules; draw false only counts. Returns the line count.
int WalkWrappedWords(const Font& font, int left, int top, int width, int fontSize, int spacing, Color colour,
                     bool draw) {
    const Font use = UsableFont(font);
    const float size = static_cast<float>(fontSize);
    const float gap = static_cast<float>(spacing);
    // Used as the gap after each word, cut to whole pixels.
    const float spaceWidth = std::trunc(MeasureTextEx(use, " ", size, gap).x);
    const float right = static_cast<float>(left) + static_cast<float>(width);
    int lines = 1;
    float pen = static_cast<float>(left);
    int lineY = top;
    const int count = CountWords();
    for (int i = 0; i < count; ++i) {
        const char* word = gWordTable.words[i];
        // Only a "|" standing alone between spaces breaks the line: "a | b" does, while "a|b" is
        // drawn as one word.
        if (word[0] == '|' && word[1] == '\0') {
            ++lines;
            pen = static_cast<float>(left);
            lineY += fontSize;
            continue;
        }
        // The trailing space counts towards the fit. In a width of 100, words of 40 with a space
        // of 4 take 44 each: two reach 88, and the third would reach 132, so it wraps.
        const float w = MeasureTextEx(use, word, size, gap).x + spaceWidth;
        if (pen + w > right) {
            ++lines;
            pen = static_cast<float>(left);
            lineY += fontSize;
        }
        if (draw) DrawTextEx(use, word, Vector2{pen, static_cast<float>(lineY)}, size, gap, colour);
        pen += w;
    }
    return lines;
}

}  // namespace

// Counts the words of the last SplitWords call. Wrapping depends on the distance from the left
// edge, so walking from 0 matches a later draw at another x. An empty table still counts as one
// line.
int CountWrappedLines(const Font& font, int width, int fontSize, int spacing) {
    return WalkWrappedWords(font, 0, 0, width, fontSize, spacing, BLANK, false);
}

// Lines are fontSize apart, so the returned count times fontSize gives the height used below y.
int DrawWrappedWords(const Font& font, int x, int y, int width, int fontSize, int spacing, Color colour) {
    return WalkWrappedWords(font, x, y, width, fontSize, spacing, colour, true);
}

// Places the one-line box above (x, y), with the text centred in the frame. For a text width of 20
// at (100, 50), left is 90, width 28, textX 94, top 36 and textY 38.
TooltipBox PlaceTooltip(int textWidth, int x, int y) {
    const int t = std::max(textWidth, 0);
    TooltipBox box{};
    box.left = x - HalfUp(t);
    if (box.left < 0) {
        box.left = 0;
    } else if (box.left + t >= kScreenWidth) {
        // The clamp uses the text width: the frame may overhang the right edge by up to 8 pixels.
        box.left = kScreenWidth - 1 - t;
    }
    // Keeps the top at 0 or below the screen's upper edge, since the box starts 14 pixels above y.
    y = std::max(y, 14);
    box.top = y - 14;
    // Short text gets a fixed 26-pixel frame; from 19 pixels on, the frame is the text plus 8, so
    // 19 gives 27.
    box.width = t < 19 ? 26 : t + 8;
    box.textX = HalfUp(box.width) + box.left - HalfUp(t);
    box.textY = y - 12;
    return box;
}

void DrawTooltip(const char* text, const Font& font, int x, int y) {
    if (!text) return;
    const Font use = UsableFont(font);
    // The font's own base size draws its glyphs unscaled.
    const float size = static_cast<float>(use.baseSize);
    const int t = static_cast<int>(MeasureTextEx(use, text, size, 1.0f).x);
    const TooltipBox box = PlaceTooltip(t, x, y);

    const SpriteImage leftCap = LoadedPicture(kGfxTooltipLeft);
    const SpriteImage rightCap = LoadedPicture(kGfxTooltipRight);
    const SpriteImage centre = LoadedPicture(kGfxTooltipCentre);
    const float top = static_cast<float>(box.top);
    const int leftWidth = leftCap.texture.width;
    const int rightWidth = rightCap.texture.width;
    DrawWholePicture(leftCap, box.left, box.top);
    DrawWholePicture(rightCap, box.left + box.width - rightWidth, box.top);
    const float middle = static_cast<float>(box.width - leftWidth - rightWidth);
    // In a narrow box the caps may already meet, leaving no middle to tile. A missing cap has
    // width 0, so the centre then stretches over its place.
    if (middle > 0) {
        DrawSpriteTiled(centre, Rectangle{0, 0, 2, kTooltipHeight},
                        Rectangle{static_cast<float>(box.left + leftWidth), top, middle, kTooltipHeight},
                        Vector2{0, 0}, 0.0f, 1.0f, WHITE);
    }
    DrawTextEx(use, text, Vector2{static_cast<float>(box.textX), static_cast<float>(box.textY)}, size, 1.0f,
               kTooltipTextColour);
}

// Builds lines greedily: each finished word is tried on the end of the current line, and the line
// is closed first if the result measures wider than maxWidth. "|" and newline force a break.
// Widths come from the callback, so the breaking itself needs no font.
void BreakTooltipLines(const char* text, int maxWidth, TextWidthFn measure, void* userData, TooltipLines* out) {
    out->count = 0;
    if (!text || !measure) return;
    char word[kTooltipWordMax + 1];
    char line[kTooltipLineSize];
    char candidate[kTooltipCandidateSize];
    int wordLength = 0;
    int lineLength = 0;
    line[0] = '\0';

    auto closeLine = [&]() {
        // The extra byte copies the terminator. A free line must exist on entry, which is why a
        // close that does not end the function is followed by a check of the count.
        std::memcpy(out->lines[out->count], line, static_cast<size_t>(lineLength) + 1);
        ++out->count;
        lineLength = 0;
        line[0] = '\0';
    };
    auto setLine = [&](const char* from, int length) {
        // Text beyond the line buffer is cut, keeping one byte for the terminator.
        lineLength = std::min(length, kTooltipLineSize - 1);
        std::memcpy(line, from, static_cast<size_t>(lineLength));
        line[lineLength] = '\0';
    };

    for (const char* p = text;; ++p) {
        const char c = *p;
        // The terminating zero counts as a separator too, so the last word goes through the same
        // path as the others.
        const bool separator = c == '\0' || c == '\n' || c == ' ' || c == '|';
        if (!separator) {
            // Characters past kTooltipWordMax are dropped, but the word still ends at its
            // separator.
            if (wordLength < kTooltipWordMax) word[wordLength++] = c;
            continue;
        }
        // Runs of separators reach this with no word, so repeated spaces collapse into one.
        if (wordLength > 0) {
            word[wordLength] = '\0';
            int length = 0;
            if (lineLength > 0) {
                std::memcpy(candidate, line, static_cast<size_t>(lineLength));
                candidate[lineLength] = ' ';
                length = lineLength + 1;
            }
            std::memcpy(candidate + length, word, static_cast<size_t>(wordLength));
            length += wordLength;
            candidate[length] = '\0';
            // An empty line takes its word whatever the width, so a word wider than maxWidth gets
            // a line of its own instead of closing an empty one.
            if (lineLength > 0 && measure(candidate, userData) > maxWidth) {
                closeLine();
                // A wrap that closes the last line drops the pending word and the rest.
                if (out->count >= kTooltipMaxLines) return;
                setLine(word, wordLength);
            } else {
                setLine(candidate, length);
            }
            wordLength = 0;
        }
        if (c == '\n' || c == '|') {
            // This closes even an empty line, so "a||b" gives three lines with a blank one in the
            // middle.
            closeLine();
            if (out->count >= kTooltipMaxLines) return;
        } else if (c == '\0') {
            // A break at the very end adds no blank line: "a|" gives one line.
            if (lineLength > 0) closeLine();
            return;
        }
    }
}

// Prefers a place above y. Three lines of 12 at y 100 give a text height of 36, top 59 and height
// 40, so the box ends just above y.
MultilineTooltipBox PlaceMultilineTooltip(int widestLine, int lineCount, int lineHeight, int x, int y, int capsWidth) {
    MultilineTooltipBox box{};
    // The 10 extra pixels are the 5-pixel text margin on each side; the box is never narrower than
    // its two caps together.
    box.width = std::max(widestLine + 10, capsWidth);
    box.left = x - box.width / 2;
    if (box.left < 0) {
        box.left = 0;
    } else if (box.left + box.width > kScreenWidth) {
        box.left = kScreenWidth - box.width;
    }
    const int textHeight = lineCount * lineHeight;
    box.top = y - textHeight - 5;
    // With no room above, the box goes below the point: at y 20 those three lines would start at
    // -21, so top becomes 42.
    if (box.top < 0) box.top = y + 22;
    // Runs after the flip, so a box moved below is still pulled up from the bottom edge.
    if (box.top + textHeight + 4 > kScreenHeight) box.top = kScreenHeight - 4 - textHeight;
    box.height = textHeight + 4;
    return box;
}

namespace {

struct MeasureContext {
    Font font;
    float size;
};

// Matches TextWidthFn; userData must point to a MeasureContext. The width is cut to whole pixels.
int MeasureTooltipText(const char* text, void* userData) {
    const auto* context = static_cast<const MeasureContext*>(userData);
    return static_cast<int>(MeasureTextEx(context->font, text, context->size, 1.0f).x);
}

// One column of the multi-line box: the picture's top rows, its tiled body rows and its bottom row.
void DrawTooltipColumn(const SpriteImage& picture, int x, int width, int top, int textHeight) {
    // Skips a missing cap, whose width is 0, and a centre squeezed out by the caps.
    if (width <= 0) return;
    const float pw = static_cast<float>(picture.texture.width);
    const float fx = static_cast<float>(x);
    const float fw = static_cast<float>(width);
    const float ft = static_cast<float>(top);
    const float fh = static_cast<float>(textHeight);
    DrawSpriteTiled(picture, Rectangle{0, 0, pw, 2}, Rectangle{fx, ft, fw, 2}, Vector2{0, 0}, 0.0f, 1.0f, WHITE);
    // The body is one row taller than the text, so the parts add up to the box height: for 36, 2 +
    // 37 + 1 = 40.
    DrawSpriteTiled(picture, Rectangle{0, 2, pw, 10}, Rectangle{fx, ft + 2, fw, fh + 1}, Vector2{0, 0}, 0.0f, 1.0f,
                    WHITE);
    DrawSpriteTiled(picture, Rectangle{0, 12, pw, 1}, Rectangle{fx, ft + fh + 3, fw, 1}, Vector2{0, 0}, 0.0f, 1.0f,
                    WHITE);
}

}  // namespace

void DrawMultilineTooltip(const char* text, const Font& font, int x, int y, int maxWidth) {
    if (!text || text[0] == '\0') return;
    MeasureContext context{UsableFont(font), 0.0f};
    // Set after construction because the size comes from the font that UsableFont actually chose.
    context.size = static_cast<float>(context.font.baseSize);
    TooltipLines lines;
    BreakTooltipLines(text, maxWidth, MeasureTooltipText, &context, &lines);
    if (lines.count == 0) return;

    int widest = 0;
    // Measured with the same function that broke the lines, so the box width agrees with the
    // wrapping.
    for (int i = 0; i < lines.count; ++i) widest = std::max(widest, MeasureTooltipText(lines.lines[i], &context));
    const SpriteImage leftCap = LoadedPicture(kGfxTooltipLeft);
    const SpriteImage rightCap = LoadedPicture(kGfxTooltipRight);
    const SpriteImage centre = LoadedPicture(kGfxTooltipCentre);
    // Two pixels of leading separate the lines; placing, frame and text must all use this same
    // height.
    const int lineHeight = context.font.baseSize + 2;
    const MultilineTooltipBox box =
        PlaceMultilineTooltip(widest, lines.count, lineHeight, x, y, leftCap.texture.width + rightCap.texture.width);
    const int textHeight = lines.count * lineHeight;

    DrawTooltipColumn(leftCap, box.left, leftCap.texture.width, box.top, textHeight);
    DrawTooltipColumn(centre, box.left + leftCap.texture.width,
                      box.width - leftCap.texture.width - rightCap.texture.width, box.top,
                      textHeight);
    DrawTooltipColumn(rightCap, box.left + box.width - rightCap.texture.width, rightCap.texture.width, box.top,
                      textHeight);
    for (int k = 0; k < lines.count; ++k) {
        DrawTextEx(context.font, lines.lines[k],
                   Vector2{static_cast<float>(box.left + 5), static_cast<float>(box.top + 2 + k * lineHeight)},
                   context.size, 1.0f, kTooltipTextColour);
    }
}
