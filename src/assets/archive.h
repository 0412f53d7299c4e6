// Resource archives: a 31-byte header, then scrambled named entries read by name or by position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/font_file_check.h"
#include "raylib.h"

inline constexpr char ARCHIVE_IDENT_TEXT[] = "Thornquill Software ZKD file ";
inline constexpr int ARCHIVE_IDENT_SIZE = 29;
inline constexpr uint8_t ARCHIVE_VERSION = 4;
inline constexpr int ARCHIVE_HEADER_SIZE = 31;
inline constexpr int ARCHIVE_NAME_FIELD_SIZE = 50;
// An entry's size field counts the name field and the payload.
inline constexpr int ARCHIVE_ENTRY_HEAD_SIZE = 4 + ARCHIVE_NAME_FIELD_SIZE;
// Pictures with a side above this are not decoded.
inline constexpr int ARCHIVE_MAX_IMAGE_SIDE = 8192;

static_assert(sizeof ARCHIVE_IDENT_TEXT == ARCHIVE_IDENT_SIZE + 1);

// The 1-byte name hash that keys the payload scramble; at most 50 characters count.
uint8_t HashArchiveEntryName(const char* name);
void ScrambleArchivePayload(uint8_t* bytes, size_t length, const char* name);
void UnscrambleArchivePayload(uint8_t* bytes, size_t length, const char* name);
// Scrambles a 50-byte name field in place.
void ScrambleArchiveEntryName(uint8_t* field);
// Unscrambles a name field of 51 bytes in place: spaces become NUL, byte 50 becomes NUL.
// Returns the position of the first space (50 when there is none).
int UnscrambleArchiveEntryName(uint8_t* field);

// Entry lookups on an open archive stream; the stream is read from offset 31 whatever the header says.
// A size below 50 or an entry running past the end of the stream ends the scan: the lookup fails.
// With payload null only the presence is tested and no payload is read.
bool FindArchiveEntryByName(FILE* archive, const char* entryName, std::vector<uint8_t>* payload);
bool FindArchiveEntryByPosition(FILE* archive, uint8_t position, std::vector<uint8_t>* payload);

// Open, scan and close: the unscrambled payload of the first entry of that name, or of the entry at that position.
bool ReadArchiveEntry(const char* archivePath, const char* entryName, std::vector<uint8_t>* payload);
bool ReadArchiveEntryAt(const char* archivePath, uint8_t position, std::vector<uint8_t>* payload);
bool ArchiveEntryExists(const char* archivePath, const char* entryName);
// The archive's entry names in file order, each once (a later entry of the same name is never read by name).
// False when the archive cannot be opened. The reads above may run on several threads at once.
bool ListArchiveEntryNames(const char* archivePath, std::vector<std::string>* names);

// True when the folder holds at least one resource archive (a file named *.zkd).
bool FolderHasArchives(const char* folder);

// The sides a PNG's header states; false when the bytes do not start with the signature and an IHDR.
bool ReadPngSize(const uint8_t* bytes, size_t size, uint32_t* width, uint32_t* height);
// True when the bytes start like a PNG whose header states sides of 1 to 8,192 pixels.
bool IsPngWithinSizeLimit(const uint8_t* bytes, size_t size);
// Decodes a PNG payload; an empty image when it does not decode or is refused.
Image DecodeArchivePng(const uint8_t* bytes, size_t size);
// DecodeArchivePng for a payload with a name: one the pre-check refuses logs a WARNING naming the archive
// (or loose file) and the entry (null for a loose file) and gives an empty image, a missing picture.
Image DecodeNamedPng(const uint8_t* bytes, size_t size, const char* archivePath, const char* entry);

// Loaders: true when the entry was found, whether or not it decodes; a missing entry changes nothing.
// A texture held before is released once the new entry is found and its image decoded.
bool LoadTextureFromArchive(Texture2D* texture, const char* archivePath, const char* entryName);
bool LoadTextureFromArchiveIndex(Texture2D* texture, const char* archivePath, uint8_t position);
// fileType ".png": a bitmap font cut at magenta separators from character 32 (fontSize unused);
// ".ttf" or ".otf": a TrueType font loaded at fontSize once IsFontFileSafeToRasterise passes; a refused or
// other payload gives an empty font and a WARNING naming the archive and entry. The record is overwritten
// without unloading.
bool LoadFontFromArchive(Font* font, const char* archivePath, const char* fileType, int fontSize,
                         const char* entryName);
bool LoadFontFromArchiveIndex(Font* font, const char* archivePath, const char* fileType, int fontSize,
                              uint8_t position);

// Writers of the resource packer. CreateArchive truncates the archive and writes the header and the first
// entry; AppendArchiveEntry appends one entry. False when the archive cannot be created or opened, or the
// source cannot be read whole; a missing source writes no entry and gives true.
bool CreateArchive(const char* archivePath, const char* sourcePath, const char* entryName);
bool AppendArchiveEntry(const char* archivePath, const char* sourcePath, const char* entryName);
