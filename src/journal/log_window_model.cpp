// The log window's state, the display lines of the log pages, scrolling and the scroll bar's arithmetic.
#include "journal/log_window_model.h"

#include <cstring>

#include "assets/fonts.h"
#include "core/game_logs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"

// Turns the entries of the two log rings into wrapped display lines and does the arithmetic for
// scrolling and the thumb. A build empties the line table, wraps each entry into it through
// WrapLogMessage and AppendLine, then puts the scroll at the end. Lines keep pointers into the
// entries' text, not copies, so they hold only while that text stays in place. A build's final
// scroll depends on tab and visibleLines, so both must be set first.
LogWindowState gLogWindow = {};

namespace {

int MeasureWithFont(const char* text, int count) {
    // MeasureTextEx needs a terminated string and a slice of a message has no NUL at its end,
    // hence the copy. The buffer is static, so two measurements must not overlap.
    static char copy[kLogMeasureMax + 1];
    if (count > kLogMeasureMax) count = kLogMeasureMax;
    if (count <= 0) return 0;
    std::memcpy(copy, text, static_cast<size_t>(count));
    copy[count] = '\0';
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    return static_cast<int>(MeasureTextEx(font, copy, static_cast<float>(GameFontSize(FONT_5X7)), 1.0f).x);
}

LogMeasureFn gMeasure = MeasureWithFont;

void AppendLine(LogWindowState& s, const char* text, int length, int indent, uint8_t colourClass, bool separator) {
    // A full table of 8,000 loses at least 1,000 lines here, so the index below is in range again.
    if (s.lineCount >= kLogDisplayLineCapacity) TrimLogLines(s);
    s.lines[s.lineCount++] = LogDisplayLine{text, static_cast<int16_t>(length), static_cast<uint8_t>(indent),
                                            colourClass, static_cast<uint8_t>(separator ? 1 : 0)};
}

bool IsWordChar(char c) { return c != ' ' && c != '|' && c != '\0'; }

// Uses the line count of the current tab, and drops a running thumb drag because its grab offset
// belonged to the old page.
void FinishLogBuild(LogWindowState& s) {
    s.scroll = GetLogMaxScroll(s);
    s.thumbDragging = 0;
}

}  // namespace

void SetLogMeasure(LogMeasureFn measure) { gMeasure = measure ? measure : MeasureWithFont; }

// The limit is applied here as well, so a replacement measure gets at most 1,023 characters too.
int MeasureLogText(const char* text, int count) { return gMeasure(text, count > kLogMeasureMax ? kLogMeasureMax : count); }

uint8_t GetLogColourClass(uint8_t kind) {
    // The mask removes the top bit: 0x81 gets the same class as 1.
    switch (kind & 0x7F) {
        case 1: return 2;
        case 8: return 3;
        case 5:
        case 6: return 4;
        case 3:
        case 4: return 5;
        default: return 0;
    }
}

Color GetLogColour(int colourClass) {
    return (colourClass >= 1 && colourClass <= 6) ? kLogClassColours[colourClass] : kLogClassColours[0];
}

int GetLogLineHeight(int baseSize) { return baseSize + 3; }

// A line height of 10 gives 16 lines; a height of 0 or less gives 1 and avoids the division.
int GetLogVisibleLines(int lineHeight) { return lineHeight > 0 ? kLogTextHeight / lineHeight : 1; }

int GetLogTabLineCount(const LogWindowState& s) { return s.tab == LOG_TAB_NOTES ? s.notesLineCount : s.lineCount; }

int GetLogMaxScroll(const LogWindowState& s) {
    const int m = GetLogTabLineCount(s) - s.visibleLines;
    return m < 1 ? 0 : m;
}

void ClampLogScroll(LogWindowState& s) {
    const int maximum = GetLogMaxScroll(s);
    if (s.scroll > maximum) s.scroll = maximum;
    if (s.scroll < 0) s.scroll = 0;
}

void ScrollLogBy(LogWindowState& s, int lines) {
    s.scroll += lines;
    ClampLogScroll(s);
}

void TrimLogLines(LogWindowState& s) {
    if (s.lineCount <= kLogTrimFrom) return;
    // Cutting only at a separated line keeps messages whole: with the first one at index 1,003, a
    // table of 8,000 keeps 6,997 lines.
    int k = kLogTrimFrom;
    while (k < s.lineCount && !s.lines[k].separator) ++k;
    if (k >= s.lineCount) {
        s.lineCount = 0;
        return;
    }
    // The two ranges can overlap, which memmove allows and memcpy does not.
    std::memmove(s.lines, s.lines + k, static_cast<size_t>(s.lineCount - k) * sizeof s.lines[0]);
    s.lineCount -= k;
}

// Greedy wrap: each line takes words while they fit, and '|' forces a break. Several '|' in a row
// give one break, not blank lines.
void WrapLogMessage(LogWindowState& s, const char* text, int length, uint8_t colourClass, int firstIndent,
                    int continuationIndent, bool separator) {
    if (text == nullptr || length <= 0) return;
    const int n = static_cast<int>(strnlen(text, static_cast<size_t>(length)));
    bool first = true;
    int p = 0;
    while (true) {
        while (p < n && text[p] == ' ') ++p;
        if (p >= n) return;
        if (text[p] == '|') {
            if (p == n - 1) return;
            ++p;
            continue;
        }
        const int indent = first ? firstIndent : continuationIndent;
        const int available = kLogTextWidth - indent;
        const int start = p;
        // Taking the first word unmeasured makes every pass advance; a word wider than the column
        // would otherwise loop forever. Such a word runs past the column instead.
        int end = p;
        while (end < n && IsWordChar(text[end])) ++end;  // the first word goes on unmeasured
        while (true) {
            int next = end;
            while (next < n && text[next] == ' ') ++next;
            if (next >= n || text[next] == '|') break;
            int wordEnd = next;
            while (wordEnd < n && IsWordChar(text[wordEnd])) ++wordEnd;
            // Measures from the line's start, inner spaces included. At 6 pixels a character, 43
            // characters fill the 258 pixels exactly and still fit; with an indent of 6 it is 42.
            if (MeasureLogText(text + start, wordEnd - start) > available) break;
            end = wordEnd;
        }
        // Spaces before the break stay out, since end rests after the last word taken.
        AppendLine(s, text + start, end - start, indent, colourClass, first && separator);
        first = false;
        p = end;
    }
}

void AddLogBlankLine(LogWindowState& s) { AppendLine(s, "", 0, 0, 0, false); }

void BuildAdventureLogLines(LogWindowState& s) {
    s.lineCount = 0;
    for (int i = 0; i < gAdventureLog.count; ++i) {
        const AdventureLogEntry* e = GetAdventureLogLine(i);
        if (!e) break;
        const uint8_t colourClass = GetLogColourClass(e->kind);
        if (e->kind & kLogKindContinuation) {
            WrapLogMessage(s, e->text, kAdventureLogTextSize, colourClass, kLogContinuationIndent,
                           kLogContinuationIndent, false);
        } else {
            // The first line of the page gets no rule above it.
            WrapLogMessage(s, e->text, kAdventureLogTextSize, colourClass, 0, kLogContinuationIndent,
                           s.lineCount > 0);
        }
    }
    FinishLogBuild(s);
}

void BuildBattleLogLines(LogWindowState& s) {
    s.lineCount = 0;
    for (int i = 0; i < gBattleLog.count; ++i) {
        const BattleLogEntry* e = GetBattleLogLine(i);
        if (!e) break;
        switch (e->kind) {
            case 0:
            case 4: {
                // A message directly under a round header gets no rule, nor does the first line of
                // the page.
                const bool separated =
                    s.lineCount > 0 && s.lines[s.lineCount - 1].colourClass != kLogRoundHeaderClass;
                WrapLogMessage(s, e->text, kBattleLogTextSize, 0, 0, kLogContinuationIndent, separated);
                break;
            }
            case 2: WrapLogMessage(s, e->text, kBattleLogTextSize, 2, 10, 16, false); break;
            case 3:
                if (s.lineCount > 0) AddLogBlankLine(s);
                WrapLogMessage(s, e->text, kBattleLogTextSize, kLogRoundHeaderClass, 0, 0, false);
                break;
            default: WrapLogMessage(s, e->text, kBattleLogTextSize, 1, 10, 16, false); break;
        }
    }
    FinishLogBuild(s);
}

// The caller must set the counter to 0 between holds, or the next press carries on the old count
// and may not fire at once.
bool HeldRepeatTick(int32_t& counter, bool held) {
    if (!held) return false;
    const int32_t value = counter++;
    return value == 0 || (value > 13 && (value - 13) % 3 == 0);
}

LogThumb GetLogThumb(int lineCount, int visibleLines, int scroll, int windowTop) {
    const int track = windowTop + kLogTrackOffset;
    const int m = lineCount - visibleLines;
    // Returning here also keeps both divisions below away from zero.
    if (m < 1 || lineCount <= 0) return LogThumb{track, kLogTrackLength};
    int length = visibleLines * kLogTrackLength / lineCount;
    if (length < kLogThumbMinLength) length = kLogThumbMinLength;
    // With 100 lines, 16 visible and scroll 42 of 84, the length is 24 and the thumb starts 63
    // pixels down the track; at scroll 84 it ends exactly at the track's end.
    return LogThumb{track + (kLogTrackLength - length) * scroll / m, length};
}

int GetLogDragScroll(int pointerY, int grabOffset, int windowTop, int maxScroll, int thumbLength) {
    const int room = kLogTrackLength - thumbLength;
    if (thumbLength > kLogTrackLength - 1 || room <= 0) return 0;
    // Inverse of GetLogThumb; adding half the room rounds to the nearest line for positions on the
    // track. With room 127 and a maximum of 84, a thumb 63 pixels down gives 42 again.
    return ((pointerY - grabOffset - windowTop - kLogTrackOffset) * maxScroll + room / 2) / room;
}
