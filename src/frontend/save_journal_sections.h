// The saved game's sections of the people met and the party's records: "npcs", "conversations",
// "keywords", "waypoints", "gamelog", "mapnotes", "notes" and "thumbnail". No GL here: the pictures come
// in as PNG bytes made beforehand and go out through an upload function the loader installs.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/byte_io.h"
#include "frontend/save_section_io.h"
#include "raylib.h"
#include "view/world_loading.h"

inline constexpr uint32_t kNpcSaveRecordSize = 56;
inline constexpr size_t kSavedKeywordMax = 31;
inline constexpr size_t kSavedWaypointNameMax = 98;
inline constexpr size_t kSavedLogTextMax = 319;
inline constexpr size_t kSavedMapNoteTextMax = 20;
inline constexpr size_t kSavedNotesMax = 6000;
inline constexpr uint8_t kWaypointsSectionVersion = 2;
inline constexpr int kSavePictureWidth = 84;   // the thumbnail and the waypoint pictures
inline constexpr int kSavePictureHeight = 54;

// PNG bytes of the pictures the next save writes; empty for none. The save's picture pass fills them
// before the sections are built and empties them afterwards.
struct SavePictures {
    std::vector<uint8_t> thumbnail;
    std::array<std::vector<uint8_t>, kWaypointCount> waypoints;
};
extern SavePictures gSavePictures;

// Turns a decoded waypoint picture into the slot's texture and frees the image; id 0 for none.
using WaypointPictureUpload = Texture2D (*)(Image image);
// Null frees the image and gives no picture.
void SetWaypointPictureUpload(WaypointPictureUpload upload);
// Decodes a saved picture: only an 84 x 54 PNG; anything else gives an empty image.
Image DecodeSavedPicture(const uint8_t* bytes, size_t size);

void WriteThumbnailSection(ByteWriter& w);
void WriteNpcsSection(ByteWriter& w);
void WriteConversationsSection(ByteWriter& w);
void WriteKeywordsSection(ByteWriter& w);
void WriteWaypointsSection(ByteWriter& w);
void WriteGamelogSection(ByteWriter& w);
void WriteMapNotesSection(ByteWriter& w);
void WriteNotesSection(ByteWriter& w);

// Records k of "npcs" and "conversations" go to NPC k of the table; those past its count are passed over.
void ReadNpcsSection(ByteReader& r, const SaveSectionContext& context);
void ReadConversationsSection(ByteReader& r, const SaveSectionContext& context);
// The saved keywords, at most 128, then the three defaults that are missing while there is room.
void ReadKeywordsSection(ByteReader& r, const SaveSectionContext& context);
// Empties all 12 slots, then fills them from the entries; pictures only in version 2 and up.
void ReadWaypointsSection(ByteReader& r, const SaveSectionContext& context);
// The Adventure Log, oldest line first; the ring keeps the newest 1,000.
void ReadGamelogSection(ByteReader& r, const SaveSectionContext& context);
// Fills note slots from the first on for the maps named; the loader has emptied every note before.
void ReadMapNotesSection(ByteReader& r, const SaveSectionContext& context);
// The notes page, cut to 6,000 characters and filtered to what the page may hold.
void ReadNotesSection(ByteReader& r, const SaveSectionContext& context);
