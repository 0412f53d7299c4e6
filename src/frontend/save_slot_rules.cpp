/*
 * Turns a slot file's bytes into what the load/save dialog shows, and holds the dialog's text and
 * keyboard rules. The file is parsed into sections; "world" gives the area and times, and
 * "thumbnail" gives the place of a picture within the caller's bytes. The summary is updated in
 * place, so parts that cannot be read keep earlier values, and the label and played time are
 * worked out from it afterwards. The thumbnail is an offset and not a copy, so it is valid only
 * while those bytes are kept.
 */
#include "frontend/save_slot_rules.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "assets/archive.h"
#include "core/byte_io.h"
#include "frontend/save_container.h"

namespace {

// The fixed fields between the name and the start time: place, facing, step, day phase, clock, screen.
constexpr size_t kWorldFieldsBeforeStart = 19;

// Walks WriteWorldSection's layout. Nothing reaches the summary until the whole name has been
// read; then both times are reset first, so an older section does not show the previous scan's
// times. The 19 bytes skipped are 4 + 4 + 1 + 4 + 1 + 4 + 1.
void ReadWorldSummary(const SaveSectionView& world, bool shortTime, SaveSlotSummary* summary) {
    ByteReader r = MakeByteReader(world.data, world.available);
    int32_t mapId = 0;
    uint32_t nameLength = 0;
    if (!SkipBytes(r, 4) || !ReadI32(r, &mapId) || !ReadU32(r, &nameLength)) return;
    char name[kSaveSlotAreaNameSize] = {};
    const size_t taken = nameLength < kSaveSlotAreaNameSize - 1 ? nameLength : kSaveSlotAreaNameSize - 1;
    if (!ReadBytes(r, name, taken)) return;
    name[taken] = '\0';
    summary->areaId = mapId;
    std::memcpy(summary->areaName, name, sizeof name);
    summary->startTime = 0;
    summary->playedSeconds = -1;
    if (!SkipBytes(r, nameLength - taken)) return;
    if (world.version >= 2 && SkipBytes(r, kWorldFieldsBeforeStart)) {
        if (shortTime) {
            int32_t start = 0;
            if (ReadI32(r, &start)) summary->startTime = start;
        } else {
            int64_t start = 0;
            if (ReadI64(r, &start)) summary->startTime = start;
        }
        int32_t played = 0;
        if (world.version >= 3 && ReadI32(r, &played)) summary->playedSeconds = played;
    }
}

SaveThumbnailRange FindThumbnail(const uint8_t* bytes, const SaveSectionView& section) {
    SaveThumbnailRange range;
    if (section.available < 4) return range;
    ByteReader r = MakeByteReader(section.data, section.available);
    uint32_t pngSize = 0;
    ReadU32(r, &pngSize);
    // The check for 4 bytes above keeps this subtraction from wrapping below zero.
    if (pngSize == 0 || pngSize > section.available - 4) return range;
    const uint8_t* png = section.data + 4;
    uint32_t width = 0;
    uint32_t height = 0;
    if (!ReadPngSize(png, pngSize, &width, &height)) return range;
    if (width != kSaveThumbnailWidth || height != kSaveThumbnailHeight) return range;
    // The offset counts from the start of the file, so the section's data must point into the same
    // bytes.
    range.offset = static_cast<size_t>(png - bytes);
    range.size = pngSize;
    return range;
}

}  // namespace

bool ReadSaveSlotSummary(const uint8_t* bytes, size_t size, SaveSlotSummary* summary,
                         SaveThumbnailRange* thumbnail) {
    if (thumbnail) *thumbnail = SaveThumbnailRange{};
    if (!bytes || !summary || size < 5 || std::memcmp(bytes, "ZKSV", 4) != 0) return false;
    summary->formatVersion = static_cast<float>(bytes[4]);
    // One parse result serves every call, so calls must not overlap.
    static ParsedSaveFile file;
    if (!ParseSaveFile(bytes, size, &file)) return false;
    summary->saveTime = file.saveTime;
    if (const SaveSectionView* world = FindSaveSection(file, "world")) {
        ReadWorldSummary(*world, file.shortTime, summary);
    }
    if (const SaveSectionView* picture = FindSaveSection(file, "thumbnail"); picture && thumbnail) {
        *thumbnail = FindThumbnail(bytes, *picture);
    }
    return true;
}

bool ReadSaveSlotSummaryFile(int slot, std::vector<uint8_t>* bytes, SaveSlotSummary* summary,
                             SaveThumbnailRange* thumbnail) {
    if (thumbnail) *thumbnail = SaveThumbnailRange{};
    if (!bytes || !ReadSaveSlotFile(slot, bytes)) return false;
    return ReadSaveSlotSummary(bytes->data(), bytes->size(), summary, thumbnail);
}

// Prefers the counted seconds. Without them the span from start to save stands in: start 1000 and
// save 4600 give 3600.
int64_t SaveSlotPlayedSeconds(const SaveSlotSummary& summary) {
    if (summary.playedSeconds >= 1) return summary.playedSeconds;
    if (summary.startTime >= 1 && summary.startTime < summary.saveTime) return summary.saveTime - summary.startTime;
    return -1;
}

void FormatSaveSlotLabel(int slot, const SaveSlotSummary& summary, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    // Tested before the slot number, so an unused slot 0 reads "Empty Slot" and not "Quicksave".
    if (summary.areaId < 1) {
        std::snprintf(out, outSize, "%s", "Empty Slot");
    } else if (slot == 0) {
        std::snprintf(out, outSize, "%s", "Quicksave");
    } else if (strnlen(summary.areaName, sizeof summary.areaName) > 15) {
        // A name of 15 characters is shown whole; one of 16 becomes 14 characters and the dots.
        std::snprintf(out, outSize, "%.14s...", summary.areaName);
    } else {
        std::snprintf(out, outSize, "%.98s", summary.areaName);
    }
}

void FormatSaveSlotDate(int64_t saveTime, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    out[0] = '\0';
    const std::time_t when = static_cast<std::time_t>(saveTime);
    std::tm local{};
    if (!localtime_r(&when, &local)) return;
    // When strftime returns 0 the buffer's contents are undefined, so it is emptied again.
    if (std::strftime(out, outSize, "%d.%m.%Y %H:%M", &local) == 0) out[0] = '\0';
}

void FormatPlayedLine(int64_t seconds, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    // 7384 seconds give "2h 3m"; the rest is dropped, not rounded.
    std::snprintf(out, outSize, "Played: %" PRId64 "h %" PRId64 "m", seconds / 3600, (seconds / 60) % 60);
}

int MoveSaveSlotChoice(int slot, SaveSlotMove move) {
    if (slot < 0 || slot >= kSaveSlotCount) return 0;
    switch (move) {
        case SLOT_MOVE_DOWN: return slot == kSaveSlotCount - 1 ? 0 : slot + 1;
        case SLOT_MOVE_UP: return slot == 0 ? kSaveSlotCount - 1 : slot - 1;
        case SLOT_MOVE_LEFT:
        // The slots form two columns of six, so left and right both switch column: 2 goes to 8 and
        // 8 to 2.
        case SLOT_MOVE_RIGHT: return slot < 6 ? slot + 6 : slot - 6;
    }
    return slot;
}
