// The status line: one short message shown under the view for a number of frames.
#include "exploration/status_toast.h"

#include <cstdarg>
#include <cstdio>

StatusToast gStatusToast;

void ShowStatusToast(int32_t frames, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(gStatusToast.text, sizeof gStatusToast.text, format, args);
    va_end(args);
    gStatusToast.frames = frames;
}
