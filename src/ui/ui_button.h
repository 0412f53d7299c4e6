// The push button (UiButton) and the three-slice button of variable width (SpriteButton).
#pragma once

#include <cstdint>

#include "assets/sprite.h"
#include "raylib.h"

enum ButtonState : uint8_t {
    BUTTON_NORMAL = 0,
    BUTTON_HOVER = 1,
    BUTTON_PRESSED = 2,
    BUTTON_CLICKED = 3,  // lasts one frame
};

using ButtonCallback = void (*)();

struct ButtonCallbackSlot {
    ButtonCallback fn;
    uint8_t fired;
};

constexpr int32_t kButtonTooltipDelay = 60;
constexpr int32_t kButtonFontSize = 12;
constexpr int kButtonClickSound = 1;
constexpr Color kDisabledButtonShade{60, 60, 60, 64};

// One heap record per button; the screen that creates it keeps the pointer and frees it.
struct UiButton {
    int32_t x, y, width, height;
    uint8_t state;              // ButtonState
    const SpriteImage* sprite;  // not owned; null: invisible
    int8_t normalFrame, hoverFrame, pressedFrame;  // negative: no sprite in that state
    char* caption;              // owned copy, or null
    Color captionNormal, captionActive, captionDisabled;
    const Font* font;           // not owned; null: no caption
    int32_t fontSize;
    uint8_t disabled;
    int8_t disabledFrame;       // negative: a grey shade instead
    uint8_t silent;
    uint8_t clickSoundLatch;
    ButtonCallbackSlot onHover, onPress, onClick, onLeave;  // the click callback is never called
    const char* tooltip;        // not owned, or null
    int32_t tooltipDelay;       // frames; 0 or less: at once
    int32_t lastPointerX, lastPointerY;
    int32_t hoverCounter;
};

// Left, middle and right frames of one state.
struct SliceTriple {
    int8_t left, middle, right;
};

// A slice sheet's usual rows: normal, hover and pressed.
inline constexpr SliceTriple kSliceNormal{0, 1, 2};
inline constexpr SliceTriple kSliceHover{3, 4, 5};
inline constexpr SliceTriple kSlicePressed{6, 7, 8};

struct SpriteButton {
    int32_t x, y, width, height;
    uint8_t state;
    const SpriteImage* sprite;
    SliceTriple normal, hover, pressed;
    char* caption;
    Color captionNormal, captionActive, captionDisabled;
    const Font* font;
    int32_t fontSize;
    uint8_t disabled;
    SliceTriple disabledSlices;
    uint8_t silent;
    uint8_t clickSoundLatch;
    const char* tooltip;  // kept like the push button's; never shown by the sprite button
    int32_t tooltipDelay;
    int32_t lastPointerX, lastPointerY;
    int32_t hoverCounter;
};

// What one update reads of the input layer and the settings.
struct ButtonInput {
    int pointerX, pointerY;  // virtual screen
    bool pointerLive;        // the mouse is the active device or the virtual pointer is on
    bool actionDown;         // IsActionButtonDown(ACTION_PRIMARY)
    bool actionUp;           // IsActionButtonUp(ACTION_PRIMARY)
    bool effectsOn;
};
ButtonInput ReadButtonInput();

UiButton* NewUiButton(int32_t x, int32_t y, int32_t width, int32_t height, const SpriteImage* sprite,
                      int8_t normalFrame, int8_t hoverFrame, int8_t pressedFrame, const char* caption,
                      uint8_t disabled, int8_t disabledFrame);
// One step of the state machine on the given input; true when the click sound is due.
bool StepUiButton(UiButton* button, const ButtonInput& input);
void UpdateUiButton(UiButton* button);
// Counts the hover frames and posts the tooltip request once the delay has passed.
void StepUiButtonTooltip(UiButton* button, bool pointerLive, int pointerX, int pointerY);
// alpha applies to the sprite only; captionOffsetY moves the caption down.
void DrawUiButton(UiButton* button, uint8_t alpha, uint8_t captionOffsetY);
void FreeUiButton(UiButton** button);

SpriteButton* NewSpriteButton(int32_t x, int32_t y, int32_t width, int32_t height, const SpriteImage* sprite,
                              SliceTriple normal, SliceTriple hover, SliceTriple pressed, const char* caption,
                              const Font* font, int32_t fontSize, uint8_t disabled, SliceTriple disabledSlices);
bool StepSpriteButton(SpriteButton* button, const ButtonInput& input);
void UpdateSpriteButton(SpriteButton* button);
void DrawSpriteButton(const SpriteButton* button, uint8_t alpha);
void FreeSpriteButton(SpriteButton** button);
