// The notes page's text model: widths, wrapping, line lookups and the page's rebuild.
#include "journal/notes_text.h"

#include <cstring>

#include "assets/fonts.h"
#include "core/game_logs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"

// Keeps the notes text as a table of start and end offsets, one pair for each displayed line,
// worked out from cached character widths. A rebuild wraps the text first, then brings the cursor
// within the wrapped length, then scrolls to the line that holds it, so each step relies on the
// one before. The editor state is shared, while the table and the scroll belong to the log
// window's state.
NotesEditorState gNotesEditor = {-1, -1, -1, -1, 0.0, 0, 0, 0, 0, 0};

namespace {

int MeasureCharWithFont(char c) {
    const char text[2] = {c, '\0'};
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    return static_cast<int>(MeasureTextEx(font, text, static_cast<float>(GameFontSize(FONT_5X7)), 1.0f).x);
}

NotesCharMeasureFn gCharMeasure = MeasureCharWithFont;
uint8_t gWidthCache[kNotesCacheSize] = {};

}  // namespace

void SetNotesCharMeasure(NotesCharMeasureFn measure) {
    gCharMeasure = measure ? measure : MeasureCharWithFont;
    // Widths already cached came from the earlier measure, so they are dropped; zero marks a code
    // as not measured yet.
    std::memset(gWidthCache, 0, sizeof gWidthCache);
}

int GetCharWidthCached(char c) {
    const unsigned char code = static_cast<unsigned char>(c);
    if (code >= kNotesCacheSize) return 0;
    if (gWidthCache[code] == 0) {
        int width = gCharMeasure(static_cast<char>(code));
        // Zero means unmeasured in the cache, so a width is raised to at least 1, and the upper
        // limit makes it fit a byte.
        if (width < 1) width = 1;
        if (width > 255) width = 255;
        gWidthCache[code] = static_cast<uint8_t>(width);
    }
    return gWidthCache[code];
}

int MeasureNotesText(const char* text, int count) {
    if (text == nullptr || count <= 0) return 0;
    int width = 0;
    for (int i = 0; i < count; ++i) width += GetCharWidthCached(text[i]);
    return width + count - 1;
}

void AddNotesLine(LogWindowState& s, int start, int end) {
    if (s.notesLineCount >= kNotesLineCapacity) return;
    s.notesLines[s.notesLineCount++] = NotesLine{static_cast<int16_t>(start), static_cast<int16_t>(end)};
}

void WrapNotesText(LogWindowState& s, const char* text) {
    s.notesLineCount = 0;
    const int len = text ? static_cast<int>(strnlen(text, kNotesBufferSize - 1)) : 0;
    int start = 0;
    while (true) {
        int end = start;
        int breakPoint = -1;
        bool overflow = false;
        if (start < len && text[start] != '\n') {
            int width = GetCharWidthCached(text[start]);
            if (text[start] == ' ') breakPoint = start + 1;
            int j = start + 1;
            while (true) {
                if (j >= len) {
                    end = len;
                    breakPoint = -1;
                    break;
                }
                if (text[j] == '\n') {
                    end = j;
                    break;
                }
                width += GetCharWidthCached(text[j]) + 1;
                // A space never overflows, so spaces at a line's end may hang past the column.
                // With every character 5 wide, 42 take 5 * 42 + 41 = 251 and a 43rd makes 257,
                // over 256, so it starts the next line unless a space gave an earlier break.
                if (text[j] != ' ' && width > kNotesWrapWidth) {
                    end = j;
                    overflow = true;
                    break;
                }
                if (text[j] == ' ') breakPoint = j + 1;
                ++j;
            }
        }
        if (overflow) {
            if (s.notesLineCount > kNotesLineCapacity - 1) break;
            // Breaks after the last space, or inside the word when the line has none; end is at
            // least start + 1, so the loop always advances.
            const int lineEnd = breakPoint > start ? breakPoint : end;
            AddNotesLine(s, start, lineEnd);
            start = lineEnd;
            continue;
        }
        AddNotesLine(s, start, end);
        if (end >= len || s.notesLineCount >= kNotesLineCapacity) break;
        start = end + 1;  // after the line break
    }
    gNotesEditor.wrappedLength = len;
}

int FindNotesLine(const LogWindowState& s, int position) {
    if (s.notesLineCount <= 0) return -1;
    int found = 0;
    for (int i = 1; i < s.notesLineCount; ++i) {
        // Starts rise down the table, so the last match wins: a position where a wrapped line
        // begins belongs to that line, not to the one before.
        if (s.notesLines[i].start <= position) found = i;
    }
    return found;
}

void ScrollNotesToCursor(LogWindowState& s, int rows) {
    const int line = FindNotesLine(s, gNotesEditor.cursor);
    if (line < s.scroll) s.scroll = line;
    if (line >= s.scroll + rows) s.scroll = line - rows + 1;
    ClampLogScroll(s);
}

void RebuildNotesPage(LogWindowState& s, const char* text) {
    WrapNotesText(s, text);
    const int len = gNotesEditor.wrappedLength;
    if (gNotesEditor.cursor < 0 || gNotesEditor.cursor > len) gNotesEditor.cursor = len;
    gNotesEditor.preferredX = -1;
    gNotesEditor.blink = 0;
    s.scroll = 0;
    ScrollNotesToCursor(s, s.visibleLines);
}
