// A word-wrapped text block whose lines can start further right, one indent per line.
#include "journal/indented_text.h"

#include <cstring>

#include "ui/text_draw.h"

namespace {

// Carries the font through the untyped user pointer of the measuring callback.
struct FontMeasure {
    Font font;
};

// The user pointer must be a FontMeasure. Fractions of a pixel are dropped before the width is
// compared.
int MeasureWithFont(const char* text, void* user) {
    const Font& font = static_cast<FontMeasure*>(user)->font;
    return static_cast<int>(MeasureTextEx(font, text, static_cast<float>(font.baseSize), 1.0f).x);
}

// Lines past the table, or a null table, have no indent.
int IndentOf(int line, const int* indents, int count) { return indents && line < count ? indents[line] : 0; }

// Drawing and counting share this walk, so they break lines alike. An indent narrows its line by
// as much as it shifts it. The buffer is reused, so onLine must finish with the text before
// returning.
template <typename OnLine>
int WalkLines(const Font& font, const char* text, int width, const int* indents, int count, OnLine onLine) {
    if (!text) return 0;
    FontMeasure measure{UsableFont(font)};
    char line[kIndentedLineSize];
    const char* at = text;
    int n = 0;
    while (NextIndentedLine(&at, width - IndentOf(n, indents, count), MeasureWithFont, &measure, line)) {
        onLine(n, line, IndentOf(n, indents, count), measure.font);
        ++n;
    }
    return n;
}

}  // namespace

// Takes as many words as fit, writes them to out, which needs kIndentedLineSize bytes, and moves
// *at past them. At one unit a character and width 7, "ab cdef gh" gives "ab cdef", then "gh".
// Only spaces separate words.
bool NextIndentedLine(const char** at, int width, IndentedMeasureFn measure, void* user, char* out) {
    const char* p = *at;
    while (*p == ' ') ++p;
    out[0] = '\0';
    // Leftover spaces alone end the text and do not produce a blank line.
    if (*p == '\0') {
        *at = p;
        return false;
    }
    int length = 0;
    const char* end = p;
    while (*end != '\0') {
        const char* wordEnd = end;
        while (*wordEnd == ' ') ++wordEnd;
        while (*wordEnd != ' ' && *wordEnd != '\0') ++wordEnd;
        int candidate = static_cast<int>(wordEnd - p);
        if (candidate > kIndentedLineSize - 1) candidate = kIndentedLineSize - 1;
        char saved[kIndentedLineSize];
        std::memcpy(saved, p, static_cast<size_t>(candidate));
        saved[candidate] = '\0';
        const bool first = length == 0;
        // The first word is taken even when it is too wide; otherwise *at would not advance and
        // the caller would loop forever.
        if (!first && (measure(saved, user) > width || wordEnd - p > kIndentedLineSize - 1)) break;
        std::memcpy(out, saved, static_cast<size_t>(candidate) + 1);
        length = candidate;
        end = p + candidate;
        // The rest of the cut word starts the next line.
        if (candidate < wordEnd - p) break;  // a word longer than a line is cut
    }
    *at = end;
    return true;
}

// Returns the number of lines drawn, which callers can use to place what comes below.
int DrawIndentedTextBlock(const Font& font, const char* text, int x, int y, int width, int lineHeight,
                          Color colour, const int* indents, int indentCount) {
    return WalkLines(font, text, width, indents, indentCount, [&](int n, const char* line, int indent, const Font& f) {
        DrawTextEx(f, line, Vector2{static_cast<float>(x + indent), static_cast<float>(y + n * lineHeight)},
                   static_cast<float>(f.baseSize), 1.0f, colour);
    });
}

// Draws nothing, but gives the count DrawIndentedTextBlock would return for the same arguments.
int CountIndentedTextLines(const Font& font, const char* text, int width, const int* indents, int indentCount) {
    return WalkLines(font, text, width, indents, indentCount, [](int, const char*, int, const Font&) {});
}
