// Captures raylib log lines during a test.
#include "support/log_capture.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "core/log_sink.h"
#include "raylib.h"

// Gathers log lines in one shared list that is emptied when a capture starts, not when it stops,
// so a test can still read them after StopLogCapture.
static std::vector<std::string> gLines;

static void CaptureLine(int level, const char* text, va_list args) {
    // Text beyond 2047 characters is cut off, so a longer line is kept shortened.
    char body[2048];
    std::vsnprintf(body, sizeof body, text, args);
    const char* prefix = "";
    switch (level) {
        case LOG_TRACE: prefix = "TRACE: "; break;
        case LOG_DEBUG: prefix = "DEBUG: "; break;
        case LOG_INFO: prefix = "INFO: "; break;
        case LOG_WARNING: prefix = "WARNING: "; break;
        case LOG_ERROR: prefix = "ERROR: "; break;
        case LOG_FATAL: prefix = "FATAL: "; break;
        default: break;
    }
    gLines.push_back(std::string(prefix) + body);
}

void StartLogCapture() {
    gLines.clear();
    SetLogSink(CaptureLine);
}

void StopLogCapture() { SetLogSink(nullptr); }

const std::vector<std::string>& CapturedLogLines() { return gLines; }

// Compares whole lines, prefix included: a captured "INFO: ready" is not found by "ready".
bool LogContains(const std::string& line) {
    return std::find(gLines.begin(), gLines.end(), line) != gLines.end();
}
