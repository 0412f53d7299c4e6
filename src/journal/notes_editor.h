// The notes page's editor: cursor, selection, insertion and deletion, word selection and moves over the
// notes text and its line table (the text model), and the per-frame input from keyboard, mouse and pad.
#pragma once

#include <cstdint>

#include "journal/notes_text.h"

inline constexpr int kNotesClipboardSize = 6008;
inline constexpr int kNotesTypedMax = 63;  // typed characters kept per frame
inline constexpr double kNotesDoubleClickSeconds = 0.35;
inline constexpr int kNotesBlinkPeriod = 72;
inline constexpr int kNotesMouseLeftMargin = 2;
inline constexpr int kNotesMouseWidth = 260;
inline constexpr int kNotesKeyboardBottom = 238;  // rows below it are the on-screen keyboard's

// Text length of the notes (at most the buffer less its terminator).
int GetNotesLength();

bool HasNotesSelection();
int GetNotesSelectionStart();
int GetNotesSelectionEnd();

// The last position the cursor may take on line i: its end on the last line and on a line ended by a line
// break, else end - 1 (the wrap position belongs to the next line), never below the start.
int GetNotesLineEnd(const LogWindowState& s, int line);
// The cursor's pixel offset from its line's left.
int GetNotesCursorX(const LogWindowState& s);
// The position of line i whose left edge lies nearest x; ties go to the earlier position.
int NotesPosFromX(const LogWindowState& s, int line, int x);
// The position under a point of the text area (rows above it count as row 0).
int NotesPosFromPoint(const LogWindowState& s, int textLeft, int textTop, int pointerX, int pointerY);

// Inserts the characters of text at the cursor while the notes are shorter than 6,000: a carriage return is
// dropped, a tab becomes a space, a line break and 32..125 go in, the rest is dropped. Returns how many went in.
int InsertNotesText(const char* text);
void NotesBackspace();
void NotesDelete();
// Removes the selection (the cursor at its start); the anchor is cleared either way. True when it removed.
bool DeleteNotesSelection();
// The selection into the clipboard buffer, terminated; null without a selection.
const char* CopyNotesSelectionToBuffer();
// The same, handed to the system clipboard.
void CopyNotesSelection();
// Selects the word around p: from after the space or line break before it to the next one.
void SelectNotesWord(int position);

// One move of the cursor (step h, vertical step v in lines, Home, End) with Shift and Ctrl as held.
// True when any of them asked for a move.
bool MoveNotesCursor(LogWindowState& s, int h, int v, bool home, bool end, bool shift, bool ctrl);

// The clock double clicks are timed by (raylib's GetTime); tests put their own in (null: GetTime again).
using NotesClockFn = double (*)();
void SetNotesClock(NotesClockFn clock);

// One frame of the notes page's input; text left and top are the text column's corner on the 640 x 360
// screen, the pointer is on that screen too.
void UpdateNotesEditorInput(int textLeft, int textTop, bool pointerActive, int pointerX, int pointerY);

// Alpha of the cursor block at a blink count: brightest at 0.
uint8_t GetNotesCursorAlpha(int blink);
