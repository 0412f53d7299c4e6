// The notes editor's text model: positions, selection, insertion, deletion, words and cursor moves.
#include "journal/notes_editor.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/game_logs.h"

namespace {

// Holds the last copied selection. Callers get a pointer straight into it, so the next copy
// overwrites what an earlier pointer shows.
char gClipboard[kNotesClipboardSize];

// Width of the count characters from start, as MeasureNotesText gives it.
int WidthFrom(int start, int count) { return MeasureNotesText(gNotesText + start, count); }

// Closes the gap by moving the tail down, with one byte more than len - end so that the terminator
// moves too. Bounds are clamped and an empty or reversed range does nothing. Cursor and anchor are
// left alone, so callers must correct them.
void RemoveRange(int start, int end) {
    const int len = GetNotesLength();
    if (start < 0) start = 0;
    if (end > len) end = len;
    if (end <= start) return;
    std::memmove(gNotesText + start, gNotesText + end, static_cast<size_t>(len - end) + 1);
}

// Punctuation is not a break, so "end." is selected as one word.
bool IsWordBreak(char c) { return c == ' ' || c == '\n'; }

}  // namespace

// The bounded scan stops at the buffer's last byte even if no terminator is found.
int GetNotesLength() { return static_cast<int>(strnlen(gNotesText, kNotesBufferSize - 1)); }

// A negative anchor means no selection. An anchor equal to the cursor is an empty one, as after a
// plain click, and counts as none too.
bool HasNotesSelection() { return gNotesEditor.anchor >= 0 && gNotesEditor.anchor != gNotesEditor.cursor; }

// Meaningful only while HasNotesSelection() holds; with the anchor at -1 this returns -1.
int GetNotesSelectionStart() {
    return gNotesEditor.anchor < gNotesEditor.cursor ? gNotesEditor.anchor : gNotesEditor.cursor;
}

int GetNotesSelectionEnd() {
    return gNotesEditor.anchor > gNotesEditor.cursor ? gNotesEditor.anchor : gNotesEditor.cursor;
}

int GetNotesLineEnd(const LogWindowState& s, int line) {
    if (line < 0 || line >= s.notesLineCount) return 0;
    const NotesLine& l = s.notesLines[line];
    if (line == s.notesLineCount - 1) return l.end;
    if (l.end < s.notesLines[line + 1].start) return l.end;  // ended by a line break
    // With start 0, end 10 and the next line starting at 10, the result is 9, because position 10
    // is drawn at the start of the next line.
    return l.end - 1 > l.start ? l.end - 1 : l.start;
}

int GetNotesCursorX(const LogWindowState& s) {
    const int line = FindNotesLine(s, gNotesEditor.cursor);
    if (line < 0) return 0;
    const int start = s.notesLines[line].start;
    if (gNotesEditor.cursor <= start) return 0;
    return WidthFrom(start, gNotesEditor.cursor - start);
}

// Walks the line's characters, adding up their widths plus one pixel between neighbours. With two
// characters 5 wide, the positions lie at 0, 5 and 11; x = 8 is 3 from both of the last two, and
// the strict comparison keeps the earlier.
int NotesPosFromX(const LogWindowState& s, int line, int x) {
    if (line < 0 || line >= s.notesLineCount) return 0;
    const int start = s.notesLines[line].start;
    const int end = GetNotesLineEnd(s, line);
    if (end < start) return start;
    int best = start;
    int bestDistance = std::abs(x);
    int sum = 0;  // widths of the characters before p
    for (int p = start + 1; p <= end; ++p) {
        sum += GetCharWidthCached(gNotesText[p - 1]);
        const int width = sum + (p - start - 1);
        const int distance = std::abs(width - x);
        if (distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    return best;
}

int NotesPosFromPoint(const LogWindowState& s, int textLeft, int textTop, int pointerX, int pointerY) {
    if (s.notesLineCount <= 0) return 0;
    int row = pointerY < textTop || s.lineHeight <= 0 ? 0 : (pointerY - textTop) / s.lineHeight;
    if (row > s.visibleLines - 1) row = s.visibleLines - 1;
    if (row < 0) row = 0;
    int line = s.scroll + row;
    if (line > s.notesLineCount - 1) line = s.notesLineCount - 1;
    return NotesPosFromX(s, line, pointerX - textLeft);
}

int InsertNotesText(const char* text) {
    if (text == nullptr) return 0;
    int len = GetNotesLength();
    int& cursor = gNotesEditor.cursor;
    // A cursor outside the text would make the move below run with a wrong size, so it goes to the
    // end first.
    if (cursor < 0 || cursor > len) cursor = len;
    int inserted = 0;
    // A full text ends the loop, so a long paste is cut off rather than refused.
    for (const char* p = text; *p != '\0' && len < kNotesMaxLength; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\t') c = ' ';
        // The unsigned value matters: bytes from 128 up would be negative in a signed char. They
        // are dropped here, as is the carriage return, so a CR LF pair leaves one line break.
        if (c != '\n' && (c < 32 || c > 125)) continue;
        // The terminator moves along, which keeps the text a valid string after each character.
        std::memmove(gNotesText + cursor + 1, gNotesText + cursor, static_cast<size_t>(len - cursor) + 1);
        gNotesText[cursor] = static_cast<char>(c);
        ++cursor;
        ++len;
        ++inserted;
    }
    return inserted;
}

void NotesBackspace() {
    int& cursor = gNotesEditor.cursor;
    if (cursor <= 0 || cursor > GetNotesLength()) return;
    RemoveRange(cursor - 1, cursor);
    --cursor;
}

void NotesDelete() {
    const int cursor = gNotesEditor.cursor;
    if (cursor < 0 || cursor >= GetNotesLength()) return;
    RemoveRange(cursor, cursor + 1);
}

bool DeleteNotesSelection() {
    if (!HasNotesSelection()) {
        gNotesEditor.anchor = -1;
        return false;
    }
    // The start must be read before the cursor changes, since it is worked out from cursor and
    // anchor.
    const int start = GetNotesSelectionStart();
    RemoveRange(start, GetNotesSelectionEnd());
    gNotesEditor.cursor = start;
    gNotesEditor.anchor = -1;
    return true;
}

const char* CopyNotesSelectionToBuffer() {
    if (!HasNotesSelection()) return nullptr;
    const int len = GetNotesLength();
    int start = GetNotesSelectionStart();
    int end = GetNotesSelectionEnd();
    if (start < 0) start = 0;
    if (end > len) end = len;
    int n = end - start;
    if (n < 0) n = 0;
    if (n > kNotesClipboardSize - 1) n = kNotesClipboardSize - 1;
    std::memcpy(gClipboard, gNotesText + start, static_cast<size_t>(n));
    gClipboard[n] = '\0';
    return gClipboard;
}

// In "ab cd", position 4 searches back to the space at 2 and forward to the end, selecting 3 to 5.
void SelectNotesWord(int position) {
    const int len = GetNotesLength();
    if (position < 0) position = 0;
    if (position > len) position = len;
    int start = 0;
    for (int i = position - 1; i >= 0; --i) {
        if (IsWordBreak(gNotesText[i])) {
            start = i + 1;
            break;
        }
    }
    int end = position;
    while (end < len && !IsWordBreak(gNotesText[end])) ++end;
    // Between two breaks there is no word, and the cursor and anchor stay as they were.
    if (start != end) {
        gNotesEditor.anchor = start;
        gNotesEditor.cursor = end;
    }
}

// Applies the moves in the order h, v, Home, End, each starting from the cursor the one before
// left. The line table must match the text, so wrap after an edit before calling this.
bool MoveNotesCursor(LogWindowState& s, int h, int v, bool home, bool end, bool shift, bool ctrl) {
    if (h == 0 && v == 0 && !home && !end) return false;
    NotesEditorState& e = gNotesEditor;
    const int len = GetNotesLength();
    if (!shift) {
        // A plain sideways step only collapses the selection: with 3 to 7 selected, right gives 7,
        // not 8.
        if (v == 0 && !home && !end && HasNotesSelection()) {
            if (h < 0) e.cursor = GetNotesSelectionStart();
            if (h > 0) e.cursor = GetNotesSelectionEnd();
            e.anchor = -1;
            return true;
        }
        e.anchor = -1;
    } else if (e.anchor < 0) {
        // Shift starts a selection where the cursor stands before it moves; later shifted moves
        // keep that anchor.
        e.anchor = e.cursor;
    }
    if (h != 0) {
        e.cursor += h;
        if (e.cursor < 0) e.cursor = 0;
        if (e.cursor > len) e.cursor = len;
        e.preferredX = -1;
    }
    if (v != 0 && s.notesLineCount > 0) {
        // The column is remembered over successive vertical moves, so passing a short line does
        // not lose it. Sideways moves, Home and End reset it to -1.
        if (e.preferredX < 0) e.preferredX = GetNotesCursorX(s);
        int line = FindNotesLine(s, e.cursor) + v;
        if (line < 0) line = 0;
        if (line > s.notesLineCount - 1) line = s.notesLineCount - 1;
        e.cursor = NotesPosFromX(s, line, e.preferredX);
    }
    if (home) {
        const int line = FindNotesLine(s, e.cursor);
        e.cursor = ctrl || line < 0 ? 0 : s.notesLines[line].start;
        e.preferredX = -1;
    }
    if (end) {
        const int line = FindNotesLine(s, e.cursor);
        e.cursor = ctrl || line < 0 ? len : GetNotesLineEnd(s, line);
        e.preferredX = -1;
    }
    return true;
}

uint8_t GetNotesCursorAlpha(int blink) {
    constexpr double kTwoPi = 6.283185307179586;
    // One cosine wave per 72 counts: 0 gives 255, 18 gives 142 and 36 gives 30, so the block dims
    // but never vanishes.
    const double wave = 0.5 + 0.5 * std::cos(kTwoPi * blink / kNotesBlinkPeriod);
    return static_cast<uint8_t>(30.0 + 225.0 * wave);
}
