// The one text-entry field bound to a caller's buffer, and the gamepad's on-screen keyboard that types into it.
#pragma once

#include <cstdint>

#include "raylib.h"

// The keyboard's focused key, its key captions and its bottom-row keys.
constexpr Color kFocusColour{140, 110, 60, 255};
constexpr Color kLightText{255, 244, 182, 255};
constexpr Color kBottomKeyColour{40, 35, 30, 200};

using TextEntryCallback = void (*)();

struct TextEntry {
    uint8_t active;
    uint8_t done;          // set by OK, cleared when an entry begins
    char* buffer;          // the caller's; room for maxLength characters and the terminator
    int32_t maxLength;
    int32_t cursor;        // insertion point, 0..text length
    TextEntryCallback onDone;
};
extern TextEntry gTextEntry;

constexpr int kKeyboardRows = 4;  // character rows; row 4 is the bottom row
constexpr int kKeyboardBottomRow = 4;
constexpr int kKeyboardColumns = 10;
constexpr int kKeyboardDelColumn = 1;
constexpr int kKeyboardSpaceColumn = 5;
constexpr int kKeyboardOkColumn = 8;
constexpr int kKeyboardWidth = 201;
constexpr int kKeyboardHeight = 116;
extern const char kKeyboardKeys[kKeyboardRows][kKeyboardColumns + 1];

struct OnScreenKeyboard {
    int32_t row;     // 0..3 character rows, 4 the bottom row
    int32_t column;  // 0..9, or 1, 5, 8 in the bottom row
    uint8_t caps;
    uint8_t oneShotCaps;  // caps drops back after the next character key
    int32_t areaX, areaY, areaWidth, areaHeight;  // the box is centred in this rectangle
};
extern OnScreenKeyboard gOnScreenKeyboard;

void BeginTextEntry(char* buffer, int32_t maxLength, int32_t cursor, TextEntryCallback onDone);
void EndTextEntry();
void InsertTextEntryChar(char c);
void DeleteTextEntryChar();
int SnapKeyboardBottomColumn(int column);

// What one frame of the pad asks of the keyboard.
struct KeyboardInput {
    bool up, down, left, right;  // repeating navigation
    bool leftTrigger;            // caps lock
    bool faceDown;               // press the focused key
    bool faceLeft;               // backspace
    bool faceUp;                 // space
    bool rightTrigger;           // OK
};
KeyboardInput ReadKeyboardInput();
// Moves the focus by one frame of navigation.
void StepKeyboardFocus(OnScreenKeyboard& keyboard, bool up, bool down, bool left, bool right);
// The keyboard's rules for one frame of pad input on the running entry.
void ApplyKeyboardInput(const KeyboardInput& in);

void UpdateOnScreenKeyboard();
void DrawOnScreenKeyboard();
