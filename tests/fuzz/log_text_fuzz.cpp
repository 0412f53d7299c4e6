// Feeds arbitrary bytes as loaded notes and log messages through the log window's wrapping: notes lines stay
// inside the text and the table, display lines inside their message, with widths from a byte-driven measure.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/game_logs.h"
#include "journal/log_window_model.h"
#include "journal/notes_text.h"
#include "raylib.h"

namespace {

uint8_t gWidthSeed = 5;

// Widths 1..8 that depend on the character and the input's first byte.
int CharWidth(char c) { return 1 + ((static_cast<unsigned char>(c) + gWidthSeed) & 7); }
int TextWidth(const char* text, int count) {
    int width = 0;
    for (int i = 0; i < count; ++i) width += CharWidth(text[i]) + 1;
    return width;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetTraceLogLevel(LOG_NONE);
    if (size < 1) return 0;
    gWidthSeed = data[0];
    SetNotesCharMeasure(CharWidth);
    SetLogMeasure(TextWidth);
    static std::unique_ptr<LogWindowState> state(new LogWindowState{});
    LogWindowState& s = *state;
    s.lineHeight = 10;
    s.visibleLines = 16;

    // The notes buffer as a loader might leave it: any bytes, not even terminated.
    static char notes[kNotesBufferSize];
    const size_t n = (size - 1) < sizeof notes ? size - 1 : sizeof notes;
    std::memset(notes, 'x', sizeof notes);
    std::memcpy(notes, data + 1, n);
    if (data[0] & 1) notes[n < sizeof notes ? n : sizeof notes - 1] = '\0';
    gNotesEditor.cursor = -1;
    RebuildNotesPage(s, notes);
    const int len = gNotesEditor.wrappedLength;
    if (len < 0 || len > kNotesBufferSize - 1) std::abort();
    if (s.notesLineCount < 1 || s.notesLineCount > kNotesLineCapacity) std::abort();
    int previousStart = -1;
    for (int i = 0; i < s.notesLineCount; ++i) {
        const NotesLine& line = s.notesLines[i];
        if (line.start < 0 || line.end < line.start || line.end > len || line.start <= previousStart) std::abort();
        previousStart = line.start;
    }
    if (gNotesEditor.cursor != len || s.scroll < 0 || s.scroll > GetLogMaxScroll(s)) std::abort();
    for (int p = -1; p <= len + 1; p += 97) {
        const int line = FindNotesLine(s, p);
        if (line < 0 || line >= s.notesLineCount) std::abort();
    }

    // The same bytes as a log message of the Adventure Log's size, wrapped at each indent.
    s.lineCount = 0;
    const int messageLength = static_cast<int>(n < kAdventureLogTextSize ? n : kAdventureLogTextSize);
    WrapLogMessage(s, notes, messageLength, GetLogColourClass(data[0]), data[0] % 20, 6, true);
    for (int i = 0; i < s.lineCount; ++i) {
        const LogDisplayLine& line = s.lines[i];
        if (line.length <= 0 || line.text < notes || line.text + line.length > notes + messageLength) std::abort();
        if (line.colourClass > 6) std::abort();
        for (int k = 0; k < line.length; ++k) {
            if (line.text[k] == '\0') std::abort();
        }
    }
    return 0;
}
