// The Adventure Log and Battle Log rings, the player's notes text and the battle text bands.
#pragma once

#include <cstddef>
#include <cstdint>

// A log line's kind: the low seven bits give its class (the log window colours by it),
// bit 7 marks a continuation line.
typedef uint8_t LogKind;
constexpr LogKind kLogKindContinuation = 0x80;

constexpr int kAdventureLogCapacity = 1000;
constexpr int kAdventureLogTextSize = 320;  // 319 characters and a NUL
constexpr int kBattleLogCapacity = 1500;
constexpr int kBattleLogTextSize = 160;     // 159 characters and a NUL
constexpr int kNotesMaxLength = 6000;
constexpr int kNotesBufferSize = 6016;
constexpr int kBattleTextBandCount = 4;
constexpr int kBattleTextBandLines = 3;

struct AdventureLogEntry {
    char text[kAdventureLogTextSize];
    LogKind kind;
};

struct BattleLogEntry {
    char text[kBattleLogTextSize];
    uint8_t kind;
};

struct AdventureLog {
    AdventureLogEntry entries[kAdventureLogCapacity];
    int32_t count;             // lines held, 0..1000
    int32_t next;              // slot the next line goes into
    int32_t lastAnnouncedMap;  // map id last logged as entered; -1 after a clear
};

struct BattleLog {
    BattleLogEntry entries[kBattleLogCapacity];
    int32_t count;
    int32_t next;
    int32_t lastAnnouncedRound;  // round whose "Round %d" line was last logged; 0 after a clear
};

// The distinct texts one screen band shows this frame, with the caller's key for their source.
struct BattleTextBand {
    char lines[kBattleTextBandLines][kBattleLogTextSize];
    int32_t count;
    int32_t key;
};

extern AdventureLog gAdventureLog;
extern BattleLog gBattleLog;
extern char gNotesText[kNotesBufferSize];
extern BattleTextBand gBattleTextBands[kBattleTextBandCount];          // this frame
extern BattleTextBand gPreviousBattleTextBands[kBattleTextBandCount];  // the frame before

void ClearAdventureLog();
void AddAdventureLogLine(LogKind kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
// i = 0 is the oldest line held; null outside 0..count - 1.
const AdventureLogEntry* GetAdventureLogLine(int i);
// i = 0 is the newest line; null outside 0..count - 1.
const AdventureLogEntry* GetAdventureLogLineFromNewest(int i);

void ClearNotes();
// Keeps what the notes page may hold of the first length bytes, in place, and terminates them: the line
// break and the characters 32 to 125; a tab becomes a space, every other byte (NUL too) is dropped.
// Returns the new length; text needs room for length + 1 bytes.
size_t FilterNotesText(char* text, size_t length);

void ClearBattleLog();
void AddBattleLogLine(uint8_t kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
const BattleLogEntry* GetBattleLogLine(int i);

void ClearBattleTextBands();
// Records a message drawn in a screen band this frame; passes it to the Battle Log only
// when the band did not already show it in the previous frame.
void LogBattleTextLine(const char* text, int band, int key, uint8_t kind);
// End of a battle frame: this frame's bands become the previous frame's.
void RollBattleTextBands();
