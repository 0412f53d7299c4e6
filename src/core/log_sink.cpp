// The log sink and raylib's own printing of a line.
#include "core/log_sink.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Keeps its own copy of the callback given to raylib, so that a line can also be passed on by
// hand; while the copy is null, the line goes to stdout behind its level's prefix.
TraceLogCallback sSink = nullptr;

const char* LevelPrefix(int level) {
    switch (level) {
        case LOG_TRACE: return "TRACE: ";
        case LOG_DEBUG: return "DEBUG: ";
        case LOG_INFO: return "INFO: ";
        case LOG_WARNING: return "WARNING: ";
        case LOG_ERROR: return "ERROR: ";
        case LOG_FATAL: return "FATAL: ";
        default: return "";
    }
}

}  // namespace

void SetLogSink(TraceLogCallback sink) {
    sSink = sink;
    SetTraceLogCallback(sink);
}

TraceLogCallback GetLogSink() { return sSink; }

void WriteToLogSink(int level, const char* text, va_list args) {
    if (sSink) {
        sSink(level, text, args);
        return;
    }
    std::fputs(LevelPrefix(level), stdout);
    std::vprintf(text, args);
    std::fputc('\n', stdout);
    // Flushed per line, so nothing waits in the buffer if the process aborts.
    std::fflush(stdout);
}
