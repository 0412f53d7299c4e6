// The log window's shared state, the display lines of the two log pages, their colour classes, the text
// area's metrics, scrolling and the scroll bar's arithmetic. No drawing here.
#pragma once

#include <cstdint>

#include "raylib.h"

struct UiButton;

enum LogWindowTab : int32_t {
    LOG_TAB_ADVENTURE = 0,
    LOG_TAB_BATTLE = 1,
    LOG_TAB_NOTES = 2,
};
inline constexpr int kLogTabCount = 3;

// One line of a log page. text points into a ring message and is not terminated there.
struct LogDisplayLine {
    const char* text;
    int16_t length;  // 0: a blank line
    uint8_t indent;  // pixels from the text column's left edge
    uint8_t colourClass;  // 0..6
    uint8_t separator;    // a dotted rule above the line
};

// One line of the notes page: positions in the notes text, end not included.
struct NotesLine {
    int16_t start, end;
};

inline constexpr int kLogDisplayLineCapacity = 8000;
inline constexpr int kLogTrimFrom = 1000;
inline constexpr int kNotesLineCapacity = 6002;

// The text column, relative to the window's top-left corner.
inline constexpr int kLogTextLeft = 31;
inline constexpr int kLogTextTop = 35;
inline constexpr int kLogTextWidth = 258;
inline constexpr int kLogTextHeight = 163;
inline constexpr int kLogContinuationIndent = 6;
inline constexpr int kLogMeasureMax = 1023;  // characters one wrap measurement covers at most

// Scroll bar: track from the window top + 41, 151 pixels long; the thumb at least 12.
inline constexpr int kLogTrackOffset = 41;
inline constexpr int kLogTrackLength = 151;
inline constexpr int kLogThumbMinLength = 12;

struct LogWindowState {
    uint8_t open;
    uint8_t closing;        // waiting for the close controls to be released
    int32_t backdropDelay;  // 2, 1 or 0
    int32_t tab;            // LogWindowTab
    int32_t scroll;         // first visible line of the page
    uint8_t thumbDragging;
    int32_t thumbGrabOffset;  // pixels from the thumb's top to the pointer when the drag began
    int32_t repeatCounter;    // frames a vertical control has been held
    float stickAccumulator;   // fraction of right-stick scrolling
    int32_t lineHeight;       // font base size + 3
    int32_t visibleLines;     // 163 / line height
    UiButton* tabButtons[kLogTabCount];  // made on the first opening
    LogDisplayLine lines[kLogDisplayLineCapacity];
    int32_t lineCount;
    NotesLine notesLines[kNotesLineCapacity];
    int32_t notesLineCount;
};
extern LogWindowState gLogWindow;

// Pixel width of the first count characters of text in the 5x7 font at its base size, spacing 1.
using LogMeasureFn = int (*)(const char* text, int count);
// Tests put a fixed-width measure in place of the font's; null puts the font's back.
void SetLogMeasure(LogMeasureFn measure);
int MeasureLogText(const char* text, int count);

// The colour classes: 0 default, 1 ordinary battle text, 2 battle starts and red battle text, 3 NPC speech,
// 4 item use and spells, 5 locks, 6 round headers.
inline constexpr Color kLogClassColours[7] = {
    {40, 28, 16, 255}, {96, 72, 44, 255},  {132, 26, 16, 255}, {34, 84, 42, 255},
    {34, 52, 124, 255}, {128, 72, 12, 255}, {110, 86, 58, 255},
};
inline constexpr Color kLogEmptyPageColour{96, 72, 44, 255};
inline constexpr Color kLogTitleColour{0, 0, 0, 255};
inline constexpr Color kLogSeparatorColour{70, 50, 30, 64};
inline constexpr int kLogRoundHeaderClass = 6;

// The class of a kind byte by its low seven bits: 1 gives 2, 8 gives 3, 5 and 6 give 4, 3 and 4 give 5.
uint8_t GetLogColourClass(uint8_t kind);
// Classes 1..6 their colour, anything else the class-0 colour.
Color GetLogColour(int colourClass);

// Line height and visible lines for a font base size.
int GetLogLineHeight(int baseSize);
int GetLogVisibleLines(int lineHeight);
// Notes lines on the notes page, display lines on the others.
int GetLogTabLineCount(const LogWindowState& s);
// Line count - visible lines, or 0 below 1.
int GetLogMaxScroll(const LogWindowState& s);
void ClampLogScroll(LogWindowState& s);
void ScrollLogBy(LogWindowState& s, int lines);

// Drops old lines of a table of more than 1,000: all before the first separated line from index 1,000 on,
// or every line when there is none.
void TrimLogLines(LogWindowState& s);
// Appends the lines of one message of at most length characters (it also stops at a NUL).
void WrapLogMessage(LogWindowState& s, const char* text, int length, uint8_t colourClass, int firstIndent,
                    int continuationIndent, bool separator);
void AddLogBlankLine(LogWindowState& s);
// The two log pages from their rings, oldest first; the scroll goes to the end.
void BuildAdventureLogLines(LogWindowState& s);
void BuildBattleLogLines(LogWindowState& s);

// Held-key rule: fires when the counter before advancing is 0, or above 13 with (value - 13) a multiple
// of 3 (frames 1, 17, 20, 23 ... of a hold). Held advances the counter; a release leaves it alone.
bool HeldRepeatTick(int32_t& counter, bool held);

// The thumb of a page of lineCount lines: 151 long at the track's top while nothing scrolls.
struct LogThumb {
    int top;
    int length;
};
LogThumb GetLogThumb(int lineCount, int visibleLines, int scroll, int windowTop);
// The scroll a thumb drag asks for (unclamped); 0 when the thumb is longer than 150.
int GetLogDragScroll(int pointerY, int grabOffset, int windowTop, int maxScroll, int thumbLength);
