// The Adventure Log and Battle Log rings, the player's notes text and the battle text bands.
#include "core/game_logs.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

AdventureLog gAdventureLog = {{}, 0, 0, -1};
BattleLog gBattleLog = {};
char gNotesText[kNotesBufferSize] = {};
BattleTextBand gBattleTextBands[kBattleTextBandCount] = {};
BattleTextBand gPreviousBattleTextBands[kBattleTextBandCount] = {};

namespace {

// Formats into a slot's text, cut to size - 1 characters; a formatting error leaves it empty.
void FormatIntoSlot(char* text, int size, const char* format, va_list args) {
    if (vsnprintf(text, static_cast<size_t>(size), format, args) < 0) text[0] = '\0';
}

// Ring slot of the i-th oldest line: the oldest line sits at next once the ring is full.
int RingSlot(int count, int next, int capacity, int i) {
    if (i < 0 || i >= count) return -1;
    int offset = (count >= capacity) ? next : 0;
    return (i + offset) % capacity;
}

// Appends one formatted line to a ring, overwriting the oldest when full.
template <typename Log, int kCapacity, int kTextSize, typename Kind>
void AddRingLine(Log& log, Kind kind, const char* format, va_list args) {
    auto& entry = log.entries[log.next];
    FormatIntoSlot(entry.text, kTextSize, format, args);
    entry.kind = kind;
    log.next = (log.next + 1) % kCapacity;
    if (log.count < kCapacity) log.count++;
}

bool BandHoldsText(const BattleTextBand& band, const char* text) {
    int count = band.count < kBattleTextBandLines ? band.count : kBattleTextBandLines;
    for (int k = 0; k < count; ++k) {
        if (strncmp(band.lines[k], text, kBattleLogTextSize - 1) == 0) return true;
    }
    return false;
}

}  // namespace

void ClearAdventureLog() {
    gAdventureLog.count = 0;
    gAdventureLog.next = 0;
    gAdventureLog.lastAnnouncedMap = -1;
}

void AddAdventureLogLine(LogKind kind, const char* format, ...) {
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    AddRingLine<AdventureLog, kAdventureLogCapacity, kAdventureLogTextSize>(gAdventureLog, kind, format, args);
    va_end(args);
}

const AdventureLogEntry* GetAdventureLogLine(int i) {
    int slot = RingSlot(gAdventureLog.count, gAdventureLog.next, kAdventureLogCapacity, i);
    return slot < 0 ? nullptr : &gAdventureLog.entries[slot];
}

const AdventureLogEntry* GetAdventureLogLineFromNewest(int i) {
    if (i < 0 || i >= gAdventureLog.count) return nullptr;
    return GetAdventureLogLine(gAdventureLog.count - 1 - i);
}

void ClearNotes() { gNotesText[0] = '\0'; }

size_t FilterNotesText(char* text, size_t length) {
    if (!text) return 0;
    size_t kept = 0;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            text[kept++] = ' ';
        } else if (c == '\n' || (c >= 32 && c <= 125)) {
            text[kept++] = static_cast<char>(c);
        }
    }
    text[kept] = '\0';
    return kept;
}

void ClearBattleLog() {
    gBattleLog.count = 0;
    gBattleLog.next = 0;
    gBattleLog.lastAnnouncedRound = 0;
    ClearBattleTextBands();
}

void AddBattleLogLine(uint8_t kind, const char* format, ...) {
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    AddRingLine<BattleLog, kBattleLogCapacity, kBattleLogTextSize>(gBattleLog, kind, format, args);
    va_end(args);
}

const BattleLogEntry* GetBattleLogLine(int i) {
    int slot = RingSlot(gBattleLog.count, gBattleLog.next, kBattleLogCapacity, i);
    return slot < 0 ? nullptr : &gBattleLog.entries[slot];
}

void ClearBattleTextBands() {
    memset(gBattleTextBands, 0, sizeof gBattleTextBands);
    memset(gPreviousBattleTextBands, 0, sizeof gPreviousBattleTextBands);
}

void LogBattleTextLine(const char* text, int band, int key, uint8_t kind) {
    if (text == nullptr || text[0] == '\0') return;
    int index = band < 0 ? 0 : (band > kBattleTextBandCount - 1 ? kBattleTextBandCount - 1 : band);

    BattleTextBand& current = gBattleTextBands[index];
    if (BandHoldsText(current, text)) return;
    if (current.count < kBattleTextBandLines) {
        snprintf(current.lines[current.count], kBattleLogTextSize, "%s", text);
        current.count++;
    }
    current.key = key;

    // Already on screen in the last frame: the band passed was the top one (or below it),
    // or the same source still fills that band.
    const BattleTextBand& previous = gPreviousBattleTextBands[index];
    if ((band <= 0 || previous.key == key) && BandHoldsText(previous, text)) return;
    AddBattleLogLine(kind, "%s", text);
}

void RollBattleTextBands() {
    memcpy(gPreviousBattleTextBands, gBattleTextBands, sizeof gBattleTextBands);
    memset(gBattleTextBands, 0, sizeof gBattleTextBands);
}
