// The result panel's four text lines and their colours, written by the action steps and the victory sequence.
#pragma once

#include "battle/result_rules.h"
#include "raylib.h"

inline constexpr Color kResultYellow{255, 244, 182, 255};
inline constexpr Color kResultRed{230, 41, 55, 255};
inline constexpr Color kResultWhite{255, 255, 255, 255};

// The four line slots; a slot is drawn while its first character is not 0. They keep their texts between frames.
struct ResultPanelLines {
    char text[kResultLineCount][kResultLineSize];
    Color colour[kResultLineCount];
};
extern ResultPanelLines gResultLines;

// Writes a line slot (format, printf style); an empty result leaves the slot empty.
void SetResultLine(int line, Color colour, const char* format, ...) __attribute__((format(printf, 3, 4)));
void ClearResultLines();
