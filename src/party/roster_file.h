// The roster file data/chars.zkc: a 29-byte header and 388-byte character records, with append, count,
// read and removal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/byte_io.h"
#include "party/party.h"

inline constexpr int kRosterCapacity = 99;  // characters party selection and the main menu deal with
inline constexpr size_t kRosterHeaderSize = 29;
inline constexpr size_t kRosterRecordSize = 388;
inline constexpr size_t kRosterCountedTail = 19;  // a damaged last record counts from this many bytes
inline constexpr size_t kMaxRosterFileSize = 16u << 20;
inline constexpr int kRosterPickPlaces = 9;      // queued picks applied when a character is stored
extern const char kRosterHeader[kRosterHeaderSize + 1];

// Adds the first nine queued attribute picks to the attributes and frees their places.
void ApplyStoredPicks(Character* character);
// One record, field by field (the six pools as their low bytes).
void WriteRosterRecord(ByteWriter& w, const Character& character);
// Reads the fields wholly present in at most one record from r; the name is always terminated, a race
// above 8 or a class above 11 becomes 0 (logged with the record number). True for a whole record.
bool ReadRosterRecord(ByteReader& r, Character* character, int recordNumber);
// What loading a record clears first: queued picks, practice, battle scratch, points, afflictions, the dead
// marker and the timed modifiers.
void ClearRosterLoadTarget(Character* character);

// Records in a roster of this size: whole records, plus one for a tail of at least 19 bytes.
int CountRosterRecordsInSize(size_t size);
// The roster with the character appended (the picks applied); an empty or shorter-than-header file starts
// with the header, and a partial last record is padded so the new one starts on a record boundary.
void BuildRosterWithAppend(const std::vector<uint8_t>& roster, Character* character, std::vector<uint8_t>* out);
// The standard header, then every record and the tail except record index, as bytes; false when there is
// no such record.
bool BuildRosterWithout(const std::vector<uint8_t>& roster, int index, std::vector<uint8_t>* out);

// "%s/data/chars.zkc" below the save base; false when it does not fit.
bool FormatRosterPath(char* out, size_t outSize);
// Appends through a temporary file and a rename beside the file a symbolic link names, and applies the
// picks to the character once stored. False, logged with the reason, with the old file and the character
// unchanged on failure; a roster without write permission is never replaced.
bool AppendRosterCharacter(Character* character);
// 0 when the file is missing or shorter than the header.
int CountRosterCharacters();
// Clears the target as above, then copies record n when the file has it; true when any of it was present.
bool LoadRosterCharacter(Character* character, int n);
// Rewrites the file without record index; false, with the old file unchanged, on any failure (a read-only
// roster included).
bool RemoveRosterCharacter(int index);
