// The notes page's per-frame input: typed text, editing keys, moves, the pad with the on-screen keyboard,
// clicks, double clicks and drags.
#include <cstring>

#include "core/game_logs.h"
#include "core/input.h"
#include "journal/notes_editor.h"
#include "raylib.h"
#include "ui/text_entry.h"

namespace {

constexpr int kPadUp = GAMEPAD_BUTTON_LEFT_FACE_UP;         // 1
constexpr int kPadRight = GAMEPAD_BUTTON_LEFT_FACE_RIGHT;   // 2
constexpr int kPadDown = GAMEPAD_BUTTON_LEFT_FACE_DOWN;     // 3
constexpr int kPadLeft = GAMEPAD_BUTTON_LEFT_FACE_LEFT;     // 4
constexpr int kPadFaceUp = GAMEPAD_BUTTON_RIGHT_FACE_UP;    // 5
constexpr int kPadFaceDown = GAMEPAD_BUTTON_RIGHT_FACE_DOWN;  // 7
constexpr int kPadFaceLeft = GAMEPAD_BUTTON_RIGHT_FACE_LEFT;  // 8
constexpr int kPadRightTrigger = GAMEPAD_BUTTON_RIGHT_TRIGGER_2;  // 12

double ReadGetTime() { return GetTime(); }
// Never null, because SetNotesClock puts ReadGetTime in for a null argument.
NotesClockFn gClock = ReadGetTime;

// IsKeyPressed reports just the first frame of a press, so the repeat test is needed for held
// keys.
bool PressedOrRepeat(int key) { return IsKeyPressed(key) || IsKeyPressedRepeat(key); }

// The text entry can serve other buffers, so being active is not enough; the buffer must be the
// notes.
bool IsNotesEntryActive() { return gTextEntry.active && gTextEntry.buffer == gNotesText; }

// Step 2: at most 63 characters of 32..125, none while a Super key is held.
int ReadTypedCharacters(char* typed, bool super) {
    int count = 0;
    // The loop runs until the queue is empty, even past the limit or under Super, so that dropped
    // characters do not turn up in the next frame. Of 70 queued characters, 63 are kept. The
    // caller's buffer needs room for one more, the terminator.
    for (int c = GetCharPressed(); c != 0; c = GetCharPressed()) {
        if (super || c < 32 || c > 125 || count >= kNotesTypedMax) continue;
        typed[count++] = static_cast<char>(c);
    }
    typed[count] = '\0';
    return count;
}

void InsertLineBreak() {
    DeleteNotesSelection();
    // The length is tested after the selection is gone, so a line break can replace a selection
    // even in a full text.
    if (GetNotesLength() < kNotesMaxLength) InsertNotesText("\n");
}

void DeleteBackward() {
    // A selection is removed as a whole and no further character goes with it; the single deletion
    // runs only without one.
    if (!DeleteNotesSelection()) NotesBackspace();
}

void DeleteForward() {
    if (!DeleteNotesSelection()) NotesDelete();
}

// Step 5; true when the text may have changed. Ctrl+A counts as a move.
bool EditWithKeys(const char* typed, int typedCount, bool ctrl, bool* moved) {
    bool changed = false;
    if (typedCount > 0) {
        // Typing replaces the selection. The deletion also leaves the cursor at the selection's
        // start, where the insertion then begins.
        DeleteNotesSelection();
        InsertNotesText(typed);
        changed = true;
    }
    if (ctrl) {
        if (IsKeyPressed(KEY_A)) {
            // The text itself is unchanged, so this reports a move, which scrolls to the cursor
            // without wrapping again.
            gNotesEditor.anchor = 0;
            gNotesEditor.cursor = GetNotesLength();
            *moved = true;
        }
        if (IsKeyPressed(KEY_C) && HasNotesSelection()) CopyNotesSelection();
        if (IsKeyPressed(KEY_X) && HasNotesSelection()) {
            // The copy must come first, as the deletion clears the range it reads.
            CopyNotesSelection();
            DeleteNotesSelection();
            changed = true;
        }
        if (PressedOrRepeat(KEY_V)) {
            const char* clip = GetClipboardText();  // read only on a paste
            // An empty or unavailable clipboard leaves the selection in place.
            if (clip && clip[0] != '\0') {
                DeleteNotesSelection();
                InsertNotesText(clip);
                changed = true;
            }
        }
    }
    if (PressedOrRepeat(KEY_ENTER) || PressedOrRepeat(KEY_KP_ENTER)) {
        InsertLineBreak();
        changed = true;
    }
    if (PressedOrRepeat(KEY_BACKSPACE)) {
        DeleteBackward();
        changed = true;
    }
    if (PressedOrRepeat(KEY_DELETE)) {
        DeleteForward();
        changed = true;
    }
    return changed;
}

// Step 7: the pad's moves on the held-key rule and its two editing buttons; true when the text may have changed.
bool EditWithPad(LogWindowState& s, int* h, int* v) {
    if (gInput.padFamily == PAD_UNKNOWN) return false;
    const float stickX = GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_X);
    const float stickY = GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_Y);
    const bool up = stickY <= -0.5f || IsGamepadButtonDown(0, kPadUp);
    const bool down = stickY >= 0.5f || IsGamepadButtonDown(0, kPadDown);
    const bool left = stickX <= -0.5f || IsGamepadButtonDown(0, kPadLeft);
    const bool right = stickX >= 0.5f || IsGamepadButtonDown(0, kPadRight);
    // Opposite directions held together count as none and reset the counter, so the next hold
    // starts afresh. Each axis has its own counter, which lets a diagonal time both separately.
    if (up != down) {
        if (HeldRepeatTick(s.repeatCounter, true)) *v += up ? -1 : 1;
    } else {
        s.repeatCounter = 0;
    }
    if (left != right) {
        if (HeldRepeatTick(gNotesEditor.horizontalRepeatCounter, true)) *h += left ? -1 : 1;
    } else {
        gNotesEditor.horizontalRepeatCounter = 0;
    }
    bool changed = false;
    if (IsGamepadButtonPressed(0, kPadFaceUp)) {
        InsertLineBreak();
        changed = true;
    }
    if (IsGamepadButtonPressed(0, kPadFaceLeft)) {
        DeleteBackward();
        changed = true;
    }
    return changed;
}

// Step 9: a press in the text area places the cursor, extends with Shift, or selects a word on a double click.
bool HandleMousePress(LogWindowState& s, int textLeft, int textTop, int px, int py, bool shift) {
    // With the text left at 100, x from 98 to 360 is accepted, both ends included.
    if (px < textLeft - kNotesMouseLeftMargin || px > textLeft + kNotesMouseWidth || py < textTop ||
        py > textTop + kLogTextHeight || !IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) {
        return false;
    }
    NotesEditorState& e = gNotesEditor;
    const int p = NotesPosFromPoint(s, textLeft, textTop, px, py);
    const double now = gClock();
    // The two presses are matched by text position, not by pixel, so a slight shift of the pointer
    // within the same position still counts.
    if (p == e.lastClickPosition && now - e.lastClickTime < kNotesDoubleClickSeconds) {
        SelectNotesWord(p);
        // The zeroed time makes a third quick press place the cursor again. This branch does not
        // set mouseSelecting, so holding the button does not drag the selected word away.
        e.lastClickTime = 0.0;
    } else {
        if (!shift) {
            // Anchor and cursor start equal, an empty selection that a drag then widens by moving
            // the cursor alone.
            e.anchor = p;
        } else if (e.anchor < 0) {
            e.anchor = e.cursor;
        }
        e.cursor = p;
        e.mouseSelecting = 1;
        e.lastClickPosition = p;
        e.lastClickTime = now;
    }
    e.preferredX = -1;
    e.blink = 0;
    return true;
}

// Step 10: the held button drags the selection, scrolling a line every fourth frame outside the rows.
void HandleMouseDrag(LogWindowState& s, int textLeft, int textTop, int px, int py) {
    NotesEditorState& e = gNotesEditor;
    if (!e.mouseSelecting) return;
    if (!IsMouseButtonDown(MOUSE_BUTTON_LEFT)) {
        e.mouseSelecting = 0;
        // A click without a drag leaves an empty selection; clearing the anchor keeps a later
        // shifted move from extending from it.
        if (e.anchor == e.cursor) e.anchor = -1;
        return;
    }
    if (py >= textTop && py < textTop + kLogTextHeight) {
        e.autoScrollCounter = 0;
    } else {
        // The count before the increment is tested, so the first frame outside scrolls at once,
        // then the ones at 4, 8 and so on. Returning to the rows resets it.
        const int before = e.autoScrollCounter++;
        if (before % 4 == 0) ScrollLogBy(s, py < textTop ? -1 : 1);
    }
    // Read after the scroll, so the cursor lands on the line just brought into view. Points
    // outside are clamped to the first or last visible row.
    e.cursor = NotesPosFromPoint(s, textLeft, textTop, px, py);
    e.preferredX = -1;
    e.blink = 0;
}

}  // namespace

void SetNotesClock(NotesClockFn clock) { gClock = clock ? clock : ReadGetTime; }

void CopyNotesSelection() {
    const char* copied = CopyNotesSelectionToBuffer();
    // Without a selection the system clipboard keeps its content.
    if (copied) SetClipboardText(copied);
}

// Runs one frame in a fixed order: repair the state, read typed characters, take one of three
// editing paths, then move the cursor, handle the mouse and scroll. Edits come before moves
// because the moves rely on a freshly wrapped line table.
void UpdateNotesEditorInput(int textLeft, int textTop, bool pointerActive, int pointerX, int pointerY) {
    LogWindowState& s = gLogWindow;
    NotesEditorState& e = gNotesEditor;
    // 1.
    const bool super = IsKeyDown(KEY_LEFT_SUPER) || IsKeyDown(KEY_RIGHT_SUPER);
    // Super doubles as Ctrl for the shortcuts, while the characters typed with it are discarded.
    const bool ctrl = IsKeyDown(KEY_LEFT_CONTROL) || IsKeyDown(KEY_RIGHT_CONTROL) || super;
    const bool shift = IsKeyDown(KEY_LEFT_SHIFT) || IsKeyDown(KEY_RIGHT_SHIFT);
    const int length = GetNotesLength();
    // The text may have become shorter since the last frame, so both positions are checked before
    // anything indexes with them.
    if (e.cursor < 0 || e.cursor > length) e.cursor = length;
    if (e.anchor > length) e.anchor = -1;
    if (gTextEntry.active && gTextEntry.buffer != gNotesText) EndTextEntry();
    // 2.
    static char typed[kNotesTypedMax + 1];
    const int typedCount = ReadTypedCharacters(typed, super);
    // Typing on a real keyboard closes the on-screen one. The characters are not lost: the branch
    // for the on-screen keyboard also asks for a count of 0, so they are inserted in this same
    // frame.
    if (typedCount > 0 && IsNotesEntryActive()) EndTextEntry();

    bool moved = false;
    bool changed = false;
    int h = 0, v = 0;
    bool home = false, end = false;
    if (IsNotesEntryActive() && typedCount == 0) {
        // 3: the on-screen keyboard edits the notes in place.
        UpdateOnScreenKeyboard();
        if (gTextEntry.cursor != e.cursor) {
            e.cursor = gTextEntry.cursor;
            moved = true;
        }
        // A length other than the wrapped one means the line table is out of date, and step 8
        // looks lines up in it.
        if (GetNotesLength() != e.wrappedLength) {
            WrapNotesText(s, gNotesText);
            moved = true;
        }
        if (e.cursor > GetNotesLength()) e.cursor = GetNotesLength();
    } else if (gInput.device == INPUT_GAMEPAD && (IsGamepadButtonPressed(0, kPadFaceDown) ||
                                                  IsGamepadButtonPressed(0, kPadRightTrigger))) {
        // 4.
        e.anchor = -1;
        // The on-screen keyboard starts at the editor's cursor and with no selection. Other
        // editing keys are ignored in this frame.
        BeginTextEntry(gNotesText, kNotesMaxLength, e.cursor, nullptr);
        moved = true;
    } else {
        // 5 to 7.
        changed = EditWithKeys(typed, typedCount, ctrl, &moved);
        if (PressedOrRepeat(KEY_LEFT)) h = -1;
        if (PressedOrRepeat(KEY_RIGHT)) h = 1;
        if (PressedOrRepeat(KEY_UP)) v = -1;
        if (PressedOrRepeat(KEY_DOWN)) v = 1;
        // A page is one line less than shown, so with 10 visible lines it moves 9 and one stays in
        // view. Later tests overwrite earlier ones, so a page key wins over an arrow.
        if (PressedOrRepeat(KEY_PAGE_UP)) v = -(s.visibleLines - 1);
        if (PressedOrRepeat(KEY_PAGE_DOWN)) v = s.visibleLines - 1;
        home = IsKeyPressed(KEY_HOME);
        end = IsKeyPressed(KEY_END);
        if (EditWithPad(s, &h, &v)) changed = true;
        if (changed) {
            // Must precede MoveNotesCursor, which would otherwise take line starts and ends from
            // the old text.
            WrapNotesText(s, gNotesText);
            e.preferredX = -1;
            moved = true;
        }
    }
    // 8.
    if (MoveNotesCursor(s, h, v, home, end, shift, ctrl)) moved = true;
    // 9 and 10.
    if (pointerActive && HandleMousePress(s, textLeft, textTop, pointerX, pointerY, shift)) moved = true;
    // Called whether or not the pointer is active, so that a release is noticed and a drag cannot
    // stay switched on.
    HandleMouseDrag(s, textLeft, textTop, pointerX, pointerY);
    // 11.
    if (moved) {
        e.blink = 0;
        // With the on-screen keyboard up, only the rows above it count: a text top of 58 and a
        // line height of 12 give (238 - 58) / 12 = 15.
        const int rows = IsNotesEntryActive() && s.lineHeight > 0 ? (kNotesKeyboardBottom - textTop) / s.lineHeight
                                                                  : s.visibleLines;
        // Comes last, when the cursor is final, and only after a move, so an idle frame leaves the
        // scroll position alone.
        ScrollNotesToCursor(s, rows);
    }
}
