// The notes page's text model: the per-character width cache, wrapping the notes into lines of the text
// column, line lookups and the page's rebuild. No drawing here.
#pragma once

#include <cstdint>

#include "journal/log_window_model.h"

inline constexpr int kNotesWrapWidth = 256;
inline constexpr int kNotesCacheSize = 128;

// The notes editor's state; lives for the whole run, never saved.
struct NotesEditorState {
    int32_t cursor;     // 0..text length; -1 after an opening until the page is rebuilt
    int32_t preferredX;  // pixel column kept by vertical moves; -1: none
    int32_t anchor;      // selection anchor; -1: none
    int32_t lastClickPosition;
    double lastClickTime;
    uint8_t mouseSelecting;
    int32_t autoScrollCounter;
    int32_t blink;  // 0..71
    int32_t horizontalRepeatCounter;
    int32_t wrappedLength;  // text length at the last wrap
};
extern NotesEditorState gNotesEditor;

// Width in pixels of one character in the 5x7 font at its base size, spacing 1.
using NotesCharMeasureFn = int (*)(char c);
// Tests put a fixed measure in place of the font's (null: the font's again); the cache starts afresh.
void SetNotesCharMeasure(NotesCharMeasureFn measure);

// The cached width of a character, measured once (truncated, at least 1); 0 for codes 128 and above.
int GetCharWidthCached(char c);
// The widths of count characters plus 1 for each after the first.
int MeasureNotesText(const char* text, int count);

// Appends a line while the table holds fewer than 6,002.
void AddNotesLine(LogWindowState& s, int start, int end);
// Fills the notes line table from the text (at most 6,015 characters read) and records the wrapped length.
void WrapNotesText(LogWindowState& s, const char* text);
// The line holding position p: the highest line from 1 up whose start is at most p, else 0; -1 for no lines.
int FindNotesLine(const LogWindowState& s, int position);
// Scrolls so that the cursor's line shows within rows lines, clamped.
void ScrollNotesToCursor(LogWindowState& s, int rows);
// The notes page's rebuild: wrap, a cursor outside the text goes to its end, the scroll shows it.
void RebuildNotesPage(LogWindowState& s, const char* text);
