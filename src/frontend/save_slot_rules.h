// The load/save dialog's rules without a window: a slot's summary read from the file's bytes, the
// played time, the labels and the dialog's keyboard moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int kSaveSlotAreaNameSize = 99;     // at most 98 characters, terminated
inline constexpr int kSaveThumbnailWidth = 84;
inline constexpr int kSaveThumbnailHeight = 54;

// What the dialog shows of one slot. Kept for the run: a scan that cannot read a part keeps the old one.
struct SaveSlotSummary {
    float formatVersion = 0.0f;
    int64_t saveTime = 0;        // seconds since 1970
    int32_t areaId = 0;          // below 1: empty slot
    char areaName[kSaveSlotAreaNameSize] = {};
    int64_t startTime = 0;       // 0 when the file has none
    int32_t playedSeconds = -1;  // -1 when the file has none
};

// Where a usable thumbnail's PNG lies within the bytes that were read; size 0 when there is none.
struct SaveThumbnailRange {
    size_t offset = 0;
    size_t size = 0;
};

// Updates summary from a whole slot file: a wrong magic keeps everything, an unreadable header keeps all
// but the version, a file without "world" keeps the area, name, start time and played seconds. thumbnail
// names an 84 x 54 PNG that lies whole inside its section, or has size 0. True when the header was read.
bool ReadSaveSlotSummary(const uint8_t* bytes, size_t size, SaveSlotSummary* summary,
                         SaveThumbnailRange* thumbnail);

// Reads slot 0..11's file into bytes (reused between calls) and updates summary from it; false when the
// file is missing or unreadable (the summary is kept).
bool ReadSaveSlotSummaryFile(int slot, std::vector<uint8_t>* bytes, SaveSlotSummary* summary,
                             SaveThumbnailRange* thumbnail);

// The played seconds the dialog shows; -1 when not known.
int64_t SaveSlotPlayedSeconds(const SaveSlotSummary& summary);
// The list label: "Empty Slot", "Quicksave" for slot 0, else the area name, cut to 14 characters and
// "..." when longer than 15.
void FormatSaveSlotLabel(int slot, const SaveSlotSummary& summary, char* out, size_t outSize);
// "%d.%m.%Y %H:%M" in local time.
void FormatSaveSlotDate(int64_t saveTime, char* out, size_t outSize);
// "Played: %dh %dm".
void FormatPlayedLine(int64_t seconds, char* out, size_t outSize);

enum SaveSlotMove { SLOT_MOVE_DOWN, SLOT_MOVE_UP, SLOT_MOVE_LEFT, SLOT_MOVE_RIGHT };
// The chosen slot after a move; from no choice (-1) every move chooses 0.
int MoveSaveSlotChoice(int slot, SaveSlotMove move);
