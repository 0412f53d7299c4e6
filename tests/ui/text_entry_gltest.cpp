// The on-screen keyboard driven by a virtual pad through the frame loop, and its drawing.
#include "ui/text_entry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "assets/gfx_registry.h"
#include "core/input.h"
#include "ui/pad_glyphs.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "message_window_fixture.h"
#include "support/game_harness.h"

namespace {

char gName[15];
constexpr Color kFocus{140, 110, 60, 255};
constexpr Color kLight{255, 244, 182, 255};

void KeyboardFrame() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    UpdateOnScreenKeyboard();
    DrawOnScreenKeyboard();
    PresentScreenFrame();
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) RunFrameWith(KeyboardFrame);
}

// Pressed and let go: one navigation step or one press.
void Tap(int button) {
    SetPadButton(button, true);
    Frames(2);
    SetPadButton(button, false);
    Frames(2);
}

void OpenKeyboardTest() {
    OpenTestWindow();
    InstallGlyphFonts(true);
    std::memset(gName, 0, sizeof gName);
    Frames(3);
    ASSERT_TRUE(AttachVirtualPad("Virtual Test Pad"));
    SetPadAxis(GAMEPAD_AXIS_LEFT_TRIGGER, -1.0f);
    SetPadAxis(GAMEPAD_AXIS_RIGHT_TRIGGER, -1.0f);
    Tap(GAMEPAD_BUTTON_MIDDLE_RIGHT);
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
}

// Top-left corner of a key with the keyboard centred in its starting area (0, 0, 233, 124).
constexpr int kLeft = (233 - 201) / 2;
constexpr int kTop = (124 - 116) / 2;
int KeyX(int column) { return kLeft + 26 + 15 * column; }
int KeyY(int row) { return kTop + 37 + 11 * row; }

}  // namespace

TEST(OnScreenKeyboardPad, TypesANameWithTheDpadAndFaceButtons) {
    OpenKeyboardTest();
    BeginTextEntry(gName, 14, 0, nullptr);
    Tap(GAMEPAD_BUTTON_LEFT_FACE_DOWN);  // Q -> A
    Tap(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    Tap(GAMEPAD_BUTTON_LEFT_FACE_DOWN);  // A -> Z
    for (int i = 0; i < 6; ++i) Tap(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);  // Z -> M
    Tap(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    EXPECT_STREQ(gName, "Am");
    Tap(GAMEPAD_BUTTON_LEFT_FACE_DOWN);  // M -> SPACE
    EXPECT_EQ(gOnScreenKeyboard.row, 4);
    EXPECT_EQ(gOnScreenKeyboard.column, 5);
    Tap(GAMEPAD_BUTTON_LEFT_FACE_UP);  // SPACE -> N
    EXPECT_EQ(gOnScreenKeyboard.row, 3);
    EXPECT_EQ(gOnScreenKeyboard.column, 5);

    Tap(GAMEPAD_BUTTON_LEFT_TRIGGER_2);  // caps lock
    Tap(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    Tap(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    Tap(GAMEPAD_BUTTON_RIGHT_FACE_UP);    // space
    Tap(GAMEPAD_BUTTON_RIGHT_FACE_LEFT);  // backspace
    EXPECT_STREQ(gName, "AmNN");
    EXPECT_EQ(gTextEntry.cursor, 4);

    Tap(GAMEPAD_BUTTON_RIGHT_TRIGGER_2);  // OK without a callback ends the entry
    EXPECT_EQ(gTextEntry.done, 1);
    EXPECT_EQ(gTextEntry.active, 0);
    Tap(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    EXPECT_STREQ(gName, "AmNN");
}

TEST(OnScreenKeyboardPad, HeldDpadRepeatsEvery14Frames) {
    OpenKeyboardTest();
    BeginTextEntry(gName, 14, 0, nullptr);
    SetPadButton(GAMEPAD_BUTTON_LEFT_FACE_RIGHT, true);
    Frames(1 + 29);  // seen from the second frame: fires at 1, 15 and 29
    SetPadButton(GAMEPAD_BUTTON_LEFT_FACE_RIGHT, false);
    Frames(2);
    EXPECT_EQ(gOnScreenKeyboard.column, 3);
}

TEST(OnScreenKeyboardPad, AnyOtherDeviceEndsTheEntryOnTheNextUpdate) {
    OpenKeyboardTest();
    std::strcpy(gName, "Bo");
    BeginTextEntry(gName, 14, 2, nullptr);
    Frames(2);
    EXPECT_EQ(gTextEntry.active, 1);
    PushMouseMove(300, 300);
    Frames(2);
    EXPECT_EQ(gTextEntry.active, 0);
    EXPECT_EQ(gTextEntry.buffer, nullptr);
    EXPECT_STREQ(gName, "Bo");
}

TEST(OnScreenKeyboardDrawing, FocusedKeyIsFilledAndItsCharacterWhite) {
    OpenKeyboardTest();
    BeginTextEntry(gName, 14, 0, nullptr);
    Frames(1);
    // Q focused (row 1, column 0), W not.
    EXPECT_TRUE(SameRgb(ScreenPixel(KeyX(0), KeyY(1)), kFocus));
    EXPECT_TRUE(SameRgb(ScreenPixel(KeyX(0) + 13, KeyY(1) + 9), kFocus));
    EXPECT_FALSE(SameRgb(ScreenPixel(KeyX(0) + 14, KeyY(1)), kFocus));
    EXPECT_TRUE(SameRgb(ScreenPixel(KeyX(0) + 6, KeyY(1) + 3), WHITE));  // glyph column 4..8
    EXPECT_TRUE(SameRgb(ScreenPixel(KeyX(1), KeyY(1)), BLACK));
    EXPECT_TRUE(SameRgb(ScreenPixel(KeyX(1) + 6, KeyY(1) + 3), kLight));
    // The bottom keys: translucent dark until focused.
    const Color unfocused = ScreenPixel(kLeft + 131, kTop + 81);
    EXPECT_TRUE(SameRgb(unfocused, Color{31, 27, 24, 255}, 2)) << Describe(unfocused);
    gOnScreenKeyboard.row = 4;
    gOnScreenKeyboard.column = 8;
    Frames(1);
    EXPECT_TRUE(SameRgb(ScreenPixel(kLeft + 131, kTop + 81), kFocus));
    EXPECT_TRUE(SameRgb(ScreenPixel(kLeft + 174, kTop + 90), kFocus));
    EXPECT_FALSE(SameRgb(ScreenPixel(KeyX(0), KeyY(1)), kFocus));

    // The pad hints appear with the glyph sheet.
    // (Below the bottom keys, which the lower glyphs overlap.)
    EXPECT_TRUE(SameRgb(ScreenPixel(kLeft + 28 + 2, kTop + 87 + 8), BLACK));
    SpriteImage sheet = MakeNumberedGlyphSheet();
    SetGfxSprite(kGfxXboxGlyphs, &sheet);
    Frames(1);
    EXPECT_EQ(ScreenPixel(kLeft + 28 + 2, kTop + 87 + 8).r, 97);
    EXPECT_EQ(ScreenPixel(kLeft + 134 + 2, kTop + 87 + 8).r, 106);
    EXPECT_EQ(ScreenPixel(kLeft + 26 + 2, kTop + 18 + 2).r, 94);

    // Nothing once the entry has ended.
    EndTextEntry();
    Frames(1);
    EXPECT_EQ(CountLitPixels(), 0);
}
