// The status line: one short message shown under the view for a number of frames.
#pragma once

#include <cstdint>

#include "raylib.h"

inline constexpr int kStatusTextSize = 999;
inline constexpr int32_t kStatusDefaultFrames = 60;
inline constexpr Color kStatusLineColour{255, 244, 182, 255};

struct StatusToast {
    char text[kStatusTextSize];  // at most 998 characters, terminated
    int32_t frames;              // visible while above 0
};

extern StatusToast gStatusToast;

// Formats the text, then sets the frames.
void ShowStatusToast(int32_t frames, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats the text and leaves the frames as they are.
void SetStatusToastText(const char* format, ...) __attribute__((format(printf, 1, 2)));
