// The log window: the Adventure Log, the Battle Log and the notes page over a frozen picture of the screen.
#pragma once

#include <cstdint>

#include "journal/log_window_model.h"
#include "raylib.h"

inline constexpr int kLogWindowGfx = 50;  // "scroll1.png"
inline constexpr const char* kLogWindowEntry = "scroll1.png";
inline constexpr int kLogCloseX = 458;
inline constexpr int kLogCloseY = 274;
inline constexpr int kLogHoldFrames = 30;  // a hold of pad button 13 this long opens the window
inline constexpr Color kLogParchment{226, 206, 166, 255};
inline constexpr Color kLogBarDark{48, 34, 20, 255};
inline constexpr Color kNotesTextColour{40, 28, 16, 255};
inline constexpr Color kNotesPlaceholderColour{96, 72, 44, 150};
inline constexpr Color kNotesHintColour{60, 42, 24, 255};

// True while the log window is open.
bool IsLogWindowOpen();
// True from the frame a 30-frame hold of pad button 13 opened (or tried to open) the window through the
// frame of its release: that release opens and closes nothing else.
bool IsLogHotkeyLongHold();
// Opens the log window on J, a 30-frame pad hold or a click on the HUD's log icon; fromBattle 1 on the
// battle screen (the Battle Log page), 0 in exploration (the Adventure Log page).
void UpdateLogWindowHotkey(int fromBattle);
// True while the log window took the frame (drawn and presented); the caller then returns at once.
bool RunLogWindowOverlay();

void OpenLogWindow(int tab);
// Changes the page: ends a text entry bound to the notes, rebuilds the lines.
void SelectLogTab(int tab);
// The current page's lines: the notes page's rebuild, or a log page scrolled to its end.
void RebuildLogLines();

// The pointer is active and on the HUD's log icon.
bool IsMouseOverLogIcon();
// Escape, J or the left mouse button held; with a pad, pad button 6 or 13.
bool IsLogCloseHeld();

// The window's size: the picture's, or its nominal size while it is missing; and its top-left corner.
int GetLogWindowWidth();
int GetLogWindowHeight();
int GetLogWindowLeft();
int GetLogWindowTop();

// The tab buttons' slot height: a "mapui.png" frame, at most 31 rows of it.
int GetLogTabHeight();

void DrawLogScrollBar(int x, int top, int thumbTop, int thumbLength, bool hot);
void DrawSmallDiamond(int x, int y);
// One page of log lines of the window at (left, top).
void DrawLogPage(const LogWindowState& s, int left, int top);
// The notes page: the placeholder while the notes are empty, else the wrapped text.
void DrawNotesText(int windowLeft, int windowTop, int textLeft, int textTop, bool padHints);
// Draws a text word-wrapped to width (lines of at most 255 characters), lines base size + 3 apart.
void DrawWrappedText(const char* text, int x, int y, int width, Color colour);
