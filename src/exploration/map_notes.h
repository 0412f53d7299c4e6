// The automap's notes: finding, counting, editing and drawing the 20 notes of a map.
#pragma once

#include <cstdint>

#include "exploration/automap_layout.h"
#include "raylib.h"
#include "world/map_record.h"

inline constexpr int kMapNoteMaxLength = 20;
inline constexpr int kNoteBackspaceRepeat = 9;
inline constexpr int kNoteBlinkPeriod = 61;  // the blink counter runs 0..60
inline constexpr Color kNoteFrameColour{127, 58, 24, 255};
inline constexpr Color kNoteCountGrey{70, 70, 70, 255};
inline constexpr Color kNoteCountRed{230, 41, 55, 255};

struct NoteEditorState {
    uint8_t open;
    int32_t index;  // -1: a new note
    float anchorX, anchorY;
    char text[kMapNoteMaxLength + 1];
    int32_t backspaceCounter;
    int32_t blink;  // 0..60
    uint8_t done;   // set by OnNoteEntryDone
};
extern NoteEditorState gNoteEditor;

// Width of a text in the notes' font, in pixels.
using NoteWidthFn = int (*)(const char* text);
int MeasureMapNoteText(const char* text);

int CountMapNotes(const MapRecord* map);
// A note is drawn and hit only with a finite anchor within -1..300 (anchors come from saved games).
bool IsMapNoteAnchorUsable(const MapNote& note);
// The first used note whose label holds the point: sx - 2 <= px <= sx + 4 + w, sy - 5 <= py <= sy + 5.
int FindMapNoteAt(const MapRecord* map, const AutomapLayout& layout, int px, int py,
                  NoteWidthFn measure = MeasureMapNoteText);

// Opens the editor on the note under the point, or on a new note anchored there; refuses a 21st note with
// "No more notes (max 20)". With the pad the on-screen keyboard starts at once. False when nothing opened.
bool BeginNoteEdit(const MapRecord* map, const AutomapLayout& layout, int px, int py, bool padDevice,
                   NoteWidthFn measure = MeasureMapNoteText);

// One frame of typing without the on-screen keyboard: characters 32..125 while there is room; Backspace
// deletes one at once and then one every 9 frames while held.
struct NoteTyping {
    const int* chars;  // typed code points of this frame
    int charCount;
    bool backspaceDown;
};
void StepNoteTyping(NoteEditorState* editor, const NoteTyping& typing);

// Stores the edited text: a new note takes the first free slot, an empty text deletes an existing note;
// then the editor closes.
void CommitNoteEdit(MapRecord* map);
void CloseNoteEditor();
// The on-screen keyboard's completion.
void OnNoteEntryDone();
// One frame of the open editor; true when it ended in this frame.
bool UpdateNoteEditor(MapRecord* map, bool virtualPointer);

void DrawDottedRect(int x, int y, int width, int height, Color colour);
void DrawMapNoteLabel(int x, int y, const char* text, bool cursor, int limit);
// Every note inside the map area, the frame of the hovered one in note mode and the editor's label.
void DrawMapNotes(const MapRecord* map, const AutomapLayout& layout, bool noteMode, int pointerX, int pointerY);
