// Keyed byte cipher, masked record counts and record frames shared by every data file kind.
#pragma once

#include <cstdint>
#include <vector>

#include "core/byte_io.h"

// Fixed for every file kind: changing either makes every data file written before unreadable.
constexpr uint32_t kCipherPeriod = 23;  // P, 1 to 255
constexpr uint32_t kCipherOffset = 91;  // C, 0 to 255

// One key per file kind.
inline constexpr const char kGfxFileKey[] = "QX_ART_CATALOGUE_R5_PIN_613";
inline constexpr const char kItemFileKey[] = "QX_WARES_R5_SCRAMBLE_PIN_831";
inline constexpr const char kActorFileKey[] = "QX_PORTRAITS_R5_SCRAMBLE_4817";
inline constexpr const char kMapFileKey[] = "QX_CHART_R5_SCRAMBLE_39147";
inline constexpr const char kEncountersKey[] = "QX_AMBUSHES_R5_PIN_704163";
inline constexpr const char kChestsKey[] = "QX_COFFERS_R5_PIN_628";
inline constexpr const char kTextOverridesKey[] = "QX_SPEECH_R5_PIN_47";
inline constexpr const char kTeleportsKey[] = "QX_WARPGATES_PIN_857";
inline constexpr const char kEventsKey[] = "QX_HAPPENINGS_5309";
inline constexpr const char kLeversKey[] = "QX_SWITCH_PIN_486";
inline constexpr const char kRecipesKey[] = "QX_BREWBOOK_PIN_371";
inline constexpr const char kPortcullisesKey[] = "QX_IRONGRILLE_PIN_9153";
inline constexpr const char kFountainsKey[] = "QX_WELLSPRING_PIN_64";
inline constexpr const char kLocksKey[] = "QX_TUMBLERS_A8193";
inline constexpr const char kObjectsKey[] = "QX_THINGAMAJIG_7150";
inline constexpr const char kItemsSectionKey[] = "QX_GOODS_PIN_5836";
inline constexpr const char kDoorsKey[] = "QX_PORTALS_R9_631";
inline constexpr const char kNpcsKey[] = "QX_HAWK_BELL_39";

// In place, positions 0 to length - 1. A null or empty key leaves the buffer as it is.
void EncipherContentBuffer(uint8_t* buffer, uint32_t length, const char* key);
void DecipherContentBuffer(uint8_t* buffer, uint32_t length, const char* key);
void EncipherMapFileBuffer(uint8_t* buffer, uint32_t length);
void DecipherMapFileBuffer(uint8_t* buffer, uint32_t length);

// A count stored as its four little-endian bytes enciphered as positions 0 to 3.
void WriteMaskedCount(ByteWriter& w, uint32_t count, const char* key);
bool ReadMaskedCount(ByteReader& r, const char* key, uint32_t* out);

// The 8-byte header of section and definition files: magic, version, masked record count.
struct DataFileHeader {
    char magic[4];  // three letters and a terminator
    uint8_t version;
    uint32_t count;
};
void WriteDataFileHeader(ByteWriter& w, const char* magic, uint8_t version, uint32_t count, const char* key);
bool ReadDataFileHeader(ByteReader& r, const char* key, DataFileHeader* out);

// A plain 4-byte length followed by that many enciphered bytes.
void WriteRecordFrame(ByteWriter& w, const void* record, uint32_t length, const char* key);
// Reads one frame and deciphers it into *out (reusing its storage). False at an unreadable length,
// a zero length, a length above maxLength or one past the bytes left; nothing is allocated then.
bool ReadRecordFrame(ByteReader& r, const char* key, uint32_t maxLength, std::vector<uint8_t>* out);

// Reads up to count frames from r and hands each deciphered record to visit; returns how many were
// taken. Reading stops at the count or at the first frame ReadRecordFrame refuses.
using RecordVisitFn = void (*)(const uint8_t* record, uint32_t length, void* userData);
uint32_t ReadRecordFrames(ByteReader& r, const char* key, uint32_t count, uint32_t maxLength, RecordVisitFn visit,
                          void* userData);

// The map file's own names for the same operations, with the map-file key.
bool ReadMapFileRecord(ByteReader& r, uint32_t maxLength, std::vector<uint8_t>* out);
bool ReadMapFileCount(ByteReader& r, uint32_t* out);
