// The animated popup message window: layout and wrapping of its texts, input, drawing, and pad focus
// over lists of push buttons.
#pragma once

#include <array>
#include <cstdint>

#include "raylib.h"
#include "ui/message_window_fx.h"
#include "ui/message_window_state.h"

struct SpriteButton;
struct UiButton;

// Life cycle.
void InitMessageWindow(MessageWindow* window);
void FreeMessageWindow(MessageWindow* window);
// Lays the window out around (centreX, centreY) and starts the opening. A maximum below 1 is no limit.
void OpenMessageWindow(MessageWindow* window, const char* title, const char* caption, const char* body,
                       int32_t value, int centreX, int centreY, int maxWidth, int maxHeight);
void OpenEmptyMessageWindow(MessageWindow* window, int x, int y, int width, int height);
void CloseMessageWindow(MessageWindow* window);
// Ends an opening at once: the window shows whole, its texts revealed, from this frame on.
void FinishMessageWindowOpening(MessageWindow* window);
// True once the window has closed and its backdrop has faded out.
bool IsMessageWindowFadedOut(const MessageWindow* window);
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
