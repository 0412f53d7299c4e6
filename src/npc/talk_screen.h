// The talk window: the NPC's name and portrait, the talk log typed out, the input line, the keyword panel
// and the gamepad's on-screen keyboard.
#pragma once

#include <array>
#include <cstdint>

#include "npc/keyword_panel.h"
#include "raylib.h"

// Previous-frame inputs of the talk window, in this order.
enum TalkLatch : uint8_t {
    TALK_PAD_FACE_RIGHT,
    TALK_PAD_FACE_UP,
    TALK_PAD_FACE_DOWN,
    TALK_KEY_ESCAPE,
    TALK_KEY_CTRL_K,
    TALK_KEY_ENTER,
    kTalkLatchCount,
};
using TalkLatches = std::array<uint8_t, kTalkLatchCount>;

inline constexpr int32_t kTalkInputWidth = 230;
inline constexpr int kPadKeyboardRows = 5;
inline constexpr int kPadKeyboardColumns = 10;

struct TalkScreenState {
    int32_t windowX, windowY;
    int32_t windowWidth, windowHeight;
    float fadeAlpha;
    uint8_t fadeDone;
    int32_t scrollHold;
    float wheelSum;
    uint8_t padKeyboardOpen;
    uint8_t padKeyboardJustSubmitted;
    int32_t padKeyboardRow, padKeyboardColumn;
    TalkLatches talkLatches;
    int32_t talkCooldown;
};
extern TalkScreenState gTalkScreen;

// Opens the talk with gCurrentNpc: a fresh log with its greeting.
void OpenTalk();
// One frame of the talk window.
void RunTalkScreen();
// Ends the talk: back to the encounter menu; the suggestions stay.
void EndTalkScreen();
void UpdateTalkInputKeyboard();
void DrawTalkLog();
void DrawTalkInputLine();
// Inserts a character 32..126 at the cursor while the line stays within 127 characters and 230 pixels.
bool InsertTalkInputChar(int character);
void UpdateTalkPadKeyboard();
void DrawTalkPadKeyboard();

// The editing keys' repeat: true on the frames after the press that act again (the 13th, then every third).
bool StepTalkEditRepeat(int32_t* framesHeld);
// The scroll keys' repeat: the 13th frame of a hold, then every fourth.
bool StepTalkScrollRepeat(int32_t* framesHeld);
// The on-screen keyboard's walk: rows 0..4; row 4 has three wide keys at columns 1, 5 and 8.
void MovePadKeyboard(int32_t* row, int32_t* column, int32_t rowDelta, int32_t columnDelta);
// The character of a key of rows 0..3; 0 outside.
char PadKeyboardChar(int32_t row, int32_t column);
