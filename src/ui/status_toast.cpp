// The status line: one short message shown under the view for a number of frames.
#include "ui/status_toast.h"

#include <cstdarg>
#include <cstdio>

StatusToast gStatusToast;

static void FormatStatusText(const char* format, va_list args) {
    std::vsnprintf(gStatusToast.text, sizeof gStatusToast.text, format, args);
}

void ShowStatusToast(int32_t frames, const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatStatusText(format, args);
    va_end(args);
    gStatusToast.frames = frames;
}

void SetStatusToastText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatStatusText(format, args);
    va_end(args);
}
