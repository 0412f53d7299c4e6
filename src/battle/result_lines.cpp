/*
 * Fills and clears the panel's shared text slots: each write replaces one slot's text and colour,
 * cut to the slot size, and clearing leaves the colours alone.
 */
#include "battle/result_lines.h"

#include <cstdarg>
#include <cstdio>

ResultPanelLines gResultLines = {};

void SetResultLine(int line, Color colour, const char* format, ...) {
    if (line < 0 || line >= kResultLineCount || !format) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(gResultLines.text[line], kResultLineSize, format, args);
    va_end(args);
    gResultLines.colour[line] = colour;
}

void ClearResultLines() {
    for (int line = 0; line < kResultLineCount; ++line) gResultLines.text[line][0] = '\0';
}
