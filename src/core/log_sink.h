// Where raylib's log lines go. raylib keeps one callback and cannot give it back, so every change of it goes
// through here: code that routes lines for a while (the picture decoders' workers) forwards to the sink.
#pragma once

#include <cstdarg>

#include "raylib.h"

// Sets the sink and makes it raylib's callback; null: raylib's own printing.
void SetLogSink(TraceLogCallback sink);
TraceLogCallback GetLogSink();
// Passes one line to the sink, or prints it as raylib would without one.
void WriteToLogSink(int level, const char* text, va_list args);
