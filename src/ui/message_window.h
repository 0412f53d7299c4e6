// The animated popup message window: layout and wrapping of its texts, input, drawing, and pad focus
// over lists of push buttons.
#pragma once

#include <array>
#include <cstdint>

#include "ui/message_window_fx.h"
#include "raylib.h"

struct SpriteButton;
struct UiButton;

enum MessageWindowPhase : uint8_t {
    WINDOW_PHASE_CLOSED = 0,
    WINDOW_PHASE_OPENING = 1,
    WINDOW_PHASE_SHOWN = 2,
    WINDOW_PHASE_CLOSING = 3,
};

constexpr int kMessageTitleSize = 96;
constexpr int kMessageCaptionSize = 64;
constexpr int kMessageBodySize = 1024;
constexpr int kMessageLabelSize = 64;
constexpr int kMessageMaxLines = 40;

constexpr Color kLightTextColour{255, 244, 182, 255};
constexpr Color kDimTextColour{124, 96, 63, 255};

struct MessageWindow;
// Owner drawing inside the window; it reads the illustration rectangle, the value and the content alpha.
using MessageWindowCallback = void (*)(MessageWindow* window);

struct MessageWindow {
    MessageWindowStyle style;

    uint8_t phase;  // MessageWindowPhase
    int32_t frameCounter;  // frames since the phase began

    int32_t x, y, width, height;  // the panel on the virtual screen

    char title[kMessageTitleSize];
    char caption[kMessageCaptionSize];
    char body[kMessageBodySize];  // "**" toggles bold; "|" and newline break the line
    int32_t value;                // the owner's, for its callbacks
    const Font* captionFont;      // null: no texts are drawn
    const Font* bodyFont;

    std::array<int32_t, kMessageMaxLines> lineStarts;  // byte offsets into body
    std::array<int32_t, kMessageMaxLines> lineLengths;
    int32_t lineCount;
    int32_t glyphCount;  // visible glyphs of all lines
    int32_t captionOffset;
    int32_t textLeft, textTop;
    int32_t lineHeight;

    int32_t illustrationWidth, illustrationHeight;  // width 0: no illustration
    int32_t illustrationX, illustrationY;
    MessageWindowCallback illustrationCallback;
    MessageWindowCallback backgroundCallback;

    float revealCounter;  // glyphs revealed, with the fade tail
    float revealStep, closeRevealStep, textFadeStep;
    int32_t ringScaled, glowLineScaled, panelScaled, contentScaled;
    float panelCloseStep, fadeCloseStep;
    float backdrop, ring, glowLine, panel, flash, contentAlpha;
    float emitAccumulator;

    RenderTexture2D panelTexture;  // the frame, drawn once per opening
    SpriteButton* closeButton;     // owned; null when the button sheet did not load
    uint8_t buttonHidden;          // 1: the owner closes the window itself

    char checkboxLabel[kMessageLabelSize];  // empty: no checkbox
    uint8_t ticked;
    int32_t checkboxX, checkboxY;
    int32_t checkboxHitWidth;

    std::array<Particle, kParticlePoolSize> particles;
};

// Life cycle.
void InitMessageWindow(MessageWindow* window);
void FreeMessageWindow(MessageWindow* window);
// Lays the window out around (centreX, centreY) and starts the opening. A maximum below 1 is no limit.
void OpenMessageWindow(MessageWindow* window, const char* title, const char* caption, const char* body,
                       int32_t value, int centreX, int centreY, int maxWidth, int maxHeight);
void OpenEmptyMessageWindow(MessageWindow* window, int x, int y, int width, int height);
void CloseMessageWindow(MessageWindow* window);
// One frame of animation and input; true while the window is not closed.
bool UpdateMessageWindow(MessageWindow* window);
void DrawMessageWindow(MessageWindow* window, Color titleColour);
void DrawMessageWindowPadGlyph(const MessageWindow* window, int cell, int pressedCell, int padButton);
bool IsPointerOnMessageWindowCheckbox(const MessageWindow* window);

// Text measuring and layout. Every font here is replaced by raylib's default font when it is empty.
int MeasureTextPrefix(const Font& font, const char* text, int n);
bool IsBoldMarker(const char* at);
bool IsBoldAt(const char* text, int length);
int MeasureStyledText(const Font& font, const char* text, int length, bool startsBold);
int WrapMessageWindowBody(MessageWindow* window, int width);
int GetMessageWindowBodyHeight(const MessageWindow* window);
int GetMessageWindowContentHeight(const MessageWindow* window);
void RenderMessageWindowPanel(MessageWindow* window, int width, int height);
void DrawMessageWindowBody(const MessageWindow* window, Color colour);

// Pad focus over a list of push buttons.
int FindHoveredButton(UiButton* const* buttons, int count);
int PadSelectHoveredButton(UiButton* const* buttons, int count, bool blocked);
void DrawHoveredButtonPadGlyph(UiButton* const* buttons, const Rectangle* rectangles, int count, bool blocked);
