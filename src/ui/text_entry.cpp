// The one text-entry field bound to a caller's buffer, and the gamepad's on-screen keyboard that types into it.
#include "ui/text_entry.h"

#include <algorithm>
#include <cstring>

#include "assets/fonts.h"
#include "core/input.h"
#include "ui/pad_glyphs.h"
#include "ui/text_draw.h"
#include "ui/window_frames.h"
#include "raylib.h"

// Edits a null-terminated string in place at a cursor and turns one frame of pad buttons into such
// edits. Two globals hold all the state: the entry with its buffer, limit, cursor and callback,
// and the keyboard with its focus and caps. BeginTextEntry comes first; then each frame
// UpdateOnScreenKeyboard reads the pad into a KeyboardInput, and ApplyKeyboardInput moves the
// focus before it presses anything. The buffer stays the caller's and must live until EndTextEntry
// drops the pointer. Drawing only reads this state.
TextEntry gTextEntry{};
OnScreenKeyboard gOnScreenKeyboard{1, 0, 0, 0, 0, 0, 233, 124};

const char kKeyboardKeys[kKeyboardRows][kKeyboardColumns + 1] = {
    "1234567890",
    "QWERTYUIOP",
    "ASDFGHJKL.",
    "ZXCVBNM,-'",
};

namespace {

constexpr int kPad = 0;

// Measured anew from the buffer each time, so text the caller changed between two edits is still
// counted right. The buffer must not be null.
int TextLength() { return static_cast<int>(std::strlen(gTextEntry.buffer)); }

// Callers may move the cursor; never let it point past the text.
int ClampedCursor(int length) { return std::clamp(gTextEntry.cursor, 0, length); }

// OK: the callback decides what follows, else the entry ends.
void ConfirmEntry() {
    // Set before the callback runs, and left standing by EndTextEntry, so ApplyKeyboardInput can
    // still see that OK ended the entry.
    gTextEntry.done = 1;
    if (gTextEntry.onDone) {
        gTextEntry.onDone();
    } else {
        EndTextEntry();
    }
}

// The table holds capitals; only A to Z change with caps, digits and punctuation come out the same
// either way.
char KeyCharacter(int row, int column, bool caps) {
    const char c = kKeyboardKeys[row][column];
    if (c >= 'A' && c <= 'Z' && !caps) return static_cast<char>(c - 'A' + 'a');
    return c;
}

void PressFocusedKey() {
    OnScreenKeyboard& k = gOnScreenKeyboard;
    // The bottom row has no entry in kKeyboardKeys, so it must be handled before KeyCharacter
    // indexes the table. The column limits match SnapKeyboardBottomColumn: 0-2 DEL, 3-6 SPACE, 7
    // and up OK.
    if (k.row == kKeyboardBottomRow) {
        if (k.column >= 7) {
            ConfirmEntry();
        } else if (k.column >= 3) {
            InsertTextEntryChar(' ');
        } else {
            DeleteTextEntryChar();
        }
        return;
    }
    InsertTextEntryChar(KeyCharacter(k.row, k.column, k.caps));
    // Any character key uses up the one-shot capital, even a digit. SPACE and DEL return earlier
    // and keep it.
    if (k.oneShotCaps && k.caps) k.caps = 0;
}

bool EntryRunning() { return gTextEntry.active && gTextEntry.buffer; }

// Measures at the base size with spacing 1, the same values the captions are drawn with; otherwise
// they would sit off centre.
int LabelWidth(const Font& font, const char* text) {
    return static_cast<int>(MeasureTextEx(font, text, static_cast<float>(font.baseSize), 1.0f).x);
}

void DrawBottomKey(const Font& font, const char* label, int x, int y, int width, bool focused) {
    DrawRectangle(x, y, width, 10, focused ? kFocusColour : kBottomKeyColour);
    const int labelX = x + (width - LabelWidth(font, label)) / 2;
    DrawTextAligned(font, label, labelX, y + 2, font.baseSize, 1.0f, focused ? WHITE : kLightText, 0, 0, 0);
}

}  // namespace

void BeginTextEntry(char* buffer, int32_t maxLength, int32_t cursor, TextEntryCallback onDone) {
    gTextEntry.active = 1;
    gTextEntry.done = 0;
    gTextEntry.buffer = buffer;
    gTextEntry.maxLength = maxLength;
    // A cursor outside the text is pulled to its nearest end, so 99 in a five-letter text becomes
    // 5.
    gTextEntry.cursor = buffer ? std::clamp(cursor, 0, static_cast<int32_t>(std::strlen(buffer))) : 0;
    gTextEntry.onDone = onDone;
    // An empty field starts with a capital.
    gOnScreenKeyboard.caps = gTextEntry.cursor == 0 ? 1 : 0;
    gOnScreenKeyboard.oneShotCaps = 1;
    gOnScreenKeyboard.row = 1;
    gOnScreenKeyboard.column = 0;
}

void EndTextEntry() {
    gTextEntry.active = 0;
    gTextEntry.buffer = nullptr;
    gTextEntry.onDone = nullptr;
}

void InsertTextEntryChar(char c) {
    if (!gTextEntry.buffer || c == '\0') return;
    const int length = TextLength();
    const int cursor = ClampedCursor(length);
    gTextEntry.cursor = cursor;
    // At the limit the character is dropped, which keeps the text and its terminator within
    // maxLength + 1 bytes.
    if (length >= gTextEntry.maxLength) return;
    char* at = gTextEntry.buffer + cursor;
    // The ranges overlap, hence memmove. With "abc" and cursor 1, the three bytes "bc" and
    // terminator move right, and an x gives "axbc" with cursor 2.
    std::memmove(at + 1, at, static_cast<size_t>(length - cursor + 1));  // with the terminator
    *at = c;
    gTextEntry.cursor = cursor + 1;
}

// Removes the character before the cursor by sliding the tail left over it: "abc" with cursor 2
// becomes "ac" with cursor 1. At the start of the text nothing happens.
void DeleteTextEntryChar() {
    if (!gTextEntry.buffer) return;
    const int length = TextLength();
    const int cursor = ClampedCursor(length);
    gTextEntry.cursor = cursor;
    if (cursor == 0 || length == 0) return;
    char* at = gTextEntry.buffer + cursor;
    std::memmove(at - 1, at, static_cast<size_t>(length - cursor + 1));
    gTextEntry.cursor = cursor - 1;
}

int SnapKeyboardBottomColumn(int column) {
    if (column <= 2) return kKeyboardDelColumn;
    if (column <= 6) return kKeyboardSpaceColumn;
    return kKeyboardOkColumn;
}

KeyboardInput ReadKeyboardInput() {
    KeyboardInput in{};
    // Every latch is stepped each frame, whatever the others do.
    in.up = IsPadNavUpRepeat();
    in.down = IsPadNavDownRepeat();
    in.left = IsPadNavLeftRepeat();
    in.right = IsPadNavRightRepeat();
    in.leftTrigger = IsGamepadButtonPressed(kPad, GAMEPAD_BUTTON_LEFT_TRIGGER_2);
    in.faceDown = IsGamepadButtonPressed(kPad, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    in.faceLeft = IsGamepadButtonPressed(kPad, GAMEPAD_BUTTON_RIGHT_FACE_LEFT);
    in.faceUp = IsGamepadButtonPressed(kPad, GAMEPAD_BUTTON_RIGHT_FACE_UP);
    in.rightTrigger = IsGamepadButtonPressed(kPad, GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
    return in;
}

void StepKeyboardFocus(OnScreenKeyboard& k, bool up, bool down, bool left, bool right) {
    if (up && k.row > 0) k.row--;
    if (down && k.row < kKeyboardBottomRow) {
        k.row++;
        // Character columns have no meaning below, so the focus snaps to the key underneath:
        // column 4 becomes 5, SPACE. Going up keeps the column, so SPACE leads to N.
        if (k.row == kKeyboardBottomRow) k.column = SnapKeyboardBottomColumn(k.column);
    }
    if (k.row < kKeyboardBottomRow) {
        if (left && k.column > 0) k.column--;
        if (right && k.column < kKeyboardColumns - 1) k.column++;
    } else {
        // Left and right jump from key to key here, OK to SPACE to DEL and back, and stop at the
        // ends.
        if (left) k.column = k.column >= kKeyboardOkColumn ? kKeyboardSpaceColumn : kKeyboardDelColumn;
        if (right) k.column = k.column <= kKeyboardDelColumn ? kKeyboardSpaceColumn : kKeyboardOkColumn;
    }
}

void ApplyKeyboardInput(const KeyboardInput& in) {
    if (!EntryRunning()) return;
    OnScreenKeyboard& k = gOnScreenKeyboard;
    StepKeyboardFocus(k, in.up, in.down, in.left, in.right);
    if (in.leftTrigger) {
        // A manual switch cancels the one-shot, so the chosen case holds until the next switch.
        k.caps = !k.caps;
        k.oneShotCaps = 0;
    }
    if (in.faceDown) {
        PressFocusedKey();
        if (gTextEntry.done) return;  // OK was pressed: the entry is finished for this frame
    }
    if (in.faceLeft) DeleteTextEntryChar();
    if (in.faceUp) InsertTextEntryChar(' ');
    if (in.rightTrigger) ConfirmEntry();
}

void UpdateOnScreenKeyboard() {
    if (!EntryRunning()) return;
    // The keyboard exists only for the pad; any other device hands the entry back to the screen.
    if (gInput.device != INPUT_GAMEPAD) {
        // The text typed so far stays in the buffer; the callback is not called and done is not
        // set.
        EndTextEntry();
        return;
    }
    ApplyKeyboardInput(ReadKeyboardInput());
}

void DrawOnScreenKeyboard() {
    if (!gTextEntry.active) return;
    const OnScreenKeyboard& k = gOnScreenKeyboard;
    const int left = k.areaX + (k.areaWidth - kKeyboardWidth) / 2;
    const int top = k.areaY + (k.areaHeight - kKeyboardHeight) / 2;
    DrawInfoWindowFrame(left, top, kKeyboardWidth, kKeyboardHeight);

    const Font keyFont = GetGameFont(FONT_5X7);
    for (int r = 0; r < kKeyboardRows; ++r) {
        for (int c = 0; c < kKeyboardColumns; ++c) {
            // Keys are 14 by 10 pixels on a 15 by 11 pitch. The last column ends at 26 + 135 + 14
            // = 175, the right edge of OK below (131 + 44), so a change of pitch must move both.
            const int keyX = left + 26 + 15 * c;
            const int keyY = top + 37 + 11 * r;
            const bool focused = k.row == r && k.column == c;
            if (focused) DrawRectangle(keyX, keyY, 14, 10, kFocusColour);
            const char text[2] = {KeyCharacter(r, c, k.caps), '\0'};
            const int x = keyX + (14 - LabelWidth(keyFont, text)) / 2;
            DrawTextAligned(keyFont, text, x, top + 38 + 11 * r, keyFont.baseSize, 1.0f, focused ? WHITE : kLightText,
                            0, 0, 0);
        }
    }

    const Font labelFont = GetGameFont(FONT_3X6);
    const bool bottom = k.row == kKeyboardBottomRow;
    DrawBottomKey(labelFont, "DEL", left + 26, top + 81, 44, bottom && k.column == kKeyboardDelColumn);
    DrawBottomKey(labelFont, "SPACE", left + 71, top + 81, 59, bottom && k.column == kKeyboardSpaceColumn);
    DrawBottomKey(labelFont, "OK", left + 131, top + 81, 44, bottom && k.column == kKeyboardOkColumn);

    if (gInput.device == INPUT_GAMEPAD && CurrentPadGlyphSheet()) {
        DrawPadGlyphCell(left + 28, top + 87, 97);
        DrawPadGlyphCell(left + 74, top + 87, 109);
        DrawPadGlyphCell(left + 134, top + 87, 106);
        DrawPadGlyphCell(left + 26, top + 18, 94);
        DrawTextAligned(labelFont, k.caps ? "ABC" : "abc", left + 42, top + 21, labelFont.baseSize, 1.0f, kLightText,
                        0, 0, 0);
    }
}
