// The saved game's NPC, keyword, waypoint, log, map-note, notes and thumbnail sections.
#include "frontend/save_journal_sections.h"

#include <climits>
#include <cstring>

#include "assets/archive.h"
#include "core/game_logs.h"
#include "world/npc_table.h"
#include "party/party.h"
#include "world/map_record.h"

// Turns the live tables and texts into counted records and reads them back, each reader following
// the field order of its writer; the thumbnail is only written here. The list readers write
// straight into the global tables, go on consuming entries that no slot can take so that the next
// one starts in the right place, and stop at a failed read with what was already stored kept.
// Pictures leave through gSavePictures and come back through DecodeSavedPicture and the upload
// function, which has to be installed before ReadWaypointsSection runs.
SavePictures gSavePictures;

namespace {

// While this is null, waypoints load without a picture; the rest of each entry is unaffected.
WaypointPictureUpload gWaypointUpload = nullptr;

// A saved flag byte of 7 loads as 1, so a flag read from a file is 0 or 1 whatever the file holds.
uint8_t AsFlag(uint8_t v) { return v != 0 ? 1 : 0; }

// Held to 0..kNpcSlots, so the count written and the loops over NpcTable cannot leave the table
// even when NpcCount is out of range.
int NpcsInTable() { return NpcCount < 0 ? 0 : (NpcCount > kNpcSlots ? kNpcSlots : NpcCount); }

// A 4-byte size and the PNG bytes.
void WritePicture(ByteWriter& w, const std::vector<uint8_t>& png) {
    // No picture is a size of 0 with no bytes after it, which ReadWaypointsSection takes as
    // nothing to decode.
    WriteU32(w, static_cast<uint32_t>(png.size()));
    WriteBytes(w, png.data(), png.size());
}

int32_t ReadI32Or0(ByteReader& r) {
    // Starts at 0 so that a field the record is too short for comes out as 0; the result of the
    // read is not checked.
    int32_t v = 0;
    ReadI32(r, &v);
    return v;
}

uint8_t ReadFlagOr0(ByteReader& r) {
    uint8_t v = 0;
    ReadU8(r, &v);
    return AsFlag(v);
}

// Must take the fields in the order WriteNpcsSection lays them down. It reports no failure: the
// caller hands it a reader bounded to one record, and a short record leaves its tail at 0.
void ReadNpcRecord(ByteReader& r, NpcRecord* npc) {
    npc->mapId = ReadI32Or0(r);
    npc->x = ReadI32Or0(r);
    npc->y = ReadI32Or0(r);
    npc->active = ReadFlagOr0(r);
    npc->stepsSinceMet = ReadI32Or0(r);
    npc->routeIndex = ReadI32Or0(r);
    npc->routeCounter = ReadI32Or0(r);
    npc->lastMetX = ReadI32Or0(r);
    npc->lastMetY = ReadI32Or0(r);
    npc->relocationPending = ReadFlagOr0(r);
    npc->relocationMapId = ReadI32Or0(r);
    npc->relocationX = ReadI32Or0(r);
    npc->relocationY = ReadI32Or0(r);
    for (uint8_t& given : npc->wantedHandedOver) given = ReadFlagOr0(r);
    for (uint8_t& given : npc->rewardGiven) given = ReadFlagOr0(r);
}

// A waypoint picture: decoded when it is 84 x 54, then handed to the upload.
Texture2D LoadWaypointPicture(const uint8_t* bytes, size_t size) {
    // The image is owned here until it is passed to the upload function, which frees it; without
    // an upload function it has to be unloaded on this path.
    Image image = DecodeSavedPicture(bytes, size);
    if (!image.data) return Texture2D{};
    if (!gWaypointUpload) {
        UnloadImage(image);
        return Texture2D{};
    }
    return gWaypointUpload(image);
}

}  // namespace

void SetWaypointPictureUpload(WaypointPictureUpload upload) { gWaypointUpload = upload; }

Image DecodeSavedPicture(const uint8_t* bytes, size_t size) {
    uint32_t width = 0, height = 0;
    // The size in the PNG header is checked before decoding, so a picture of 100 x 54 is refused
    // without being unpacked.
    if (!ReadPngSize(bytes, size, &width, &height) || width != kSavePictureWidth || height != kSavePictureHeight) {
        return Image{};
    }
    Image image = DecodeArchivePng(bytes, size);
    // The decoded size is checked again, because callers count on exactly 84 x 54; an image that
    // fails here is already allocated and must be unloaded.
    if (image.data && (image.width != kSavePictureWidth || image.height != kSavePictureHeight)) {
        UnloadImage(image);
        return Image{};
    }
    return image;
}

void WriteThumbnailSection(ByteWriter& w) { WritePicture(w, gSavePictures.thumbnail); }

void WriteNpcsSection(ByteWriter& w) {
    const int count = NpcsInTable();
    WriteU32(w, static_cast<uint32_t>(count));
    for (int k = 0; k < count; ++k) {
        const NpcRecord& npc = NpcTable[k];
        // Each record carries its own length, which lets the reader step over it whole. The
        // numbers and the two single flags below take 46 bytes, so the two flag arrays at the end
        // must make up the other 10 of the 56; a field added here changes kNpcSaveRecordSize too.
        WriteU32(w, kNpcSaveRecordSize);
        WriteI32(w, npc.mapId);
        WriteI32(w, npc.x);
        WriteI32(w, npc.y);
        WriteU8(w, npc.active);
        WriteI32(w, npc.stepsSinceMet);
        WriteI32(w, npc.routeIndex);
        WriteI32(w, npc.routeCounter);
        WriteI32(w, npc.lastMetX);
        WriteI32(w, npc.lastMetY);
        WriteU8(w, npc.relocationPending);
        WriteI32(w, npc.relocationMapId);
        WriteI32(w, npc.relocationX);
        WriteI32(w, npc.relocationY);
        WriteBytes(w, npc.wantedHandedOver.data(), npc.wantedHandedOver.size());
        WriteBytes(w, npc.rewardGiven.data(), npc.rewardGiven.size());
    }
}

void WriteConversationsSection(ByteWriter& w) {
    // Dialogues carry no topic state yet: every NPC is written as one without a dialogue.
    const int count = NpcsInTable();
    WriteU32(w, static_cast<uint32_t>(count));
    for (int k = 0; k < count; ++k) {
        // A topic count of 0 and the angered flag, 5 bytes for each NPC: three NPCs give a section
        // of 4 + 15 = 19 bytes.
        WriteU32(w, 0);
        WriteU8(w, 0);
    }
}

void WriteKeywordsSection(ByteWriter& w) {
    // The count is clamped before it is written, because the reader expects exactly as many texts
    // as it announces.
    const int count = gParty.keywordCount < 0 ? 0
                      : (gParty.keywordCount > kTalkKeywordCapacity ? kTalkKeywordCapacity : gParty.keywordCount);
    WriteU32(w, static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) WriteCountedText(w, gParty.talkKeywords[i], kSavedKeywordMax);
}

void WriteWaypointsSection(ByteWriter& w) {
    WriteU32(w, kWaypointCount);
    // Free slots are written too: an entry's position in the list is its slot number on loading.
    for (int i = 0; i < kWaypointCount; ++i) {
        const WaypointRecord& waypoint = gWaypoints[i];
        WriteI32(w, waypoint.mapId);
        WriteCountedText(w, waypoint.mapName, kSavedWaypointNameMax);
        WriteI32(w, waypoint.x);
        WriteI32(w, waypoint.y);
        WriteU8(w, waypoint.facing);
        static const std::vector<uint8_t> kNone;
        // A slot without a map writes no picture, even if bytes are still held for it. Both
        // choices are existing vectors, so nothing is copied.
        WritePicture(w, waypoint.mapId >= 1 ? gSavePictures.waypoints[i] : kNone);
    }
}

void WriteGamelogSection(ByteWriter& w) {
    const int count = gAdventureLog.count < 0 ? 0
                      : (gAdventureLog.count > kAdventureLogCapacity ? kAdventureLogCapacity : gAdventureLog.count);
    WriteU32(w, static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        const AdventureLogEntry* line = GetAdventureLogLine(i);
        // A missing line still writes a kind and an empty text, to keep the number of entries
        // equal to the count already written.
        WriteU8(w, line ? line->kind : 0);
        WriteCountedText(w, line ? line->text : "", kSavedLogTextMax);
    }
}

namespace {

// A used slot with an empty text is not saved, and loading leaves no trace of it.
bool IsKeptNote(const MapNote& note) { return note.used != 0 && note.text[0] != '\0'; }

int KeptNotes(const MapRecord& map) {
    int count = 0;
    for (const MapNote& note : map.notes) count += IsKeptNote(note) ? 1 : 0;
    return count;
}

}  // namespace

void WriteMapNotesSection(ByteWriter& w) {
    uint32_t maps = 0;
    // The maps are counted first with the same test the loop below applies; the two must stay
    // alike, or the count no longer matches the blocks that follow. Notes are packed: those in
    // slots 0 and 2 are written as two entries and load into slots 0 and 1.
    for (const MapRecord& map : gMaps) maps += map.id >= 1 && KeptNotes(map) > 0 ? 1 : 0;
    WriteU32(w, maps);
    for (const MapRecord& map : gMaps) {
        if (map.id < 1) continue;
        const int count = KeptNotes(map);
        if (count == 0) continue;
        WriteI32(w, map.id);
        WriteU32(w, static_cast<uint32_t>(count));
        for (const MapNote& note : map.notes) {
            if (!IsKeptNote(note)) continue;
            WriteF32(w, note.x);
            WriteF32(w, note.y);
            WriteCountedText(w, note.text, kSavedMapNoteTextMax);
        }
    }
}

void WriteNotesSection(ByteWriter& w) { WriteCountedText(w, gNotesText, kSavedNotesMax); }

void ReadNpcsSection(ByteReader& r, const SaveSectionContext&) {
    uint32_t count = 0;
    ReadU32(r, &count);
    const uint32_t inTable = static_cast<uint32_t>(NpcsInTable());
    for (uint32_t k = 0; k < count && !r.failed; ++k) {
        uint32_t length = 0;
        if (!ReadU32(r, &length)) break;
        const size_t left = BytesLeft(r);
        // The record gets its own reader, limited to its stated length or to what is left, and
        // made before SkipBytes moves the position. With a length of 46 the two flag arrays load
        // as 0; with 60 the last 4 bytes are passed over.
        ByteReader record = MakeByteReader(r.data + r.pos, length < left ? length : left);
        SkipBytes(r, length);
        if (k < inTable) ReadNpcRecord(record, &NpcTable[k]);
    }
}

void ReadConversationsSection(ByteReader& r, const SaveSectionContext&) {
    // No dialogue holds topic state yet: each entry is read and passed over.
    uint32_t count = 0;
    ReadU32(r, &count);
    for (uint32_t k = 0; k < count && !r.failed; ++k) {
        uint32_t topics = 0;
        uint8_t angered = 0;
        if (!ReadU32(r, &topics) || !ReadU8(r, &angered)) break;
        // Skipped one topic at a time: topics * 4 in 32 bits would wrap to 0 for a count of
        // 1,073,741,824, whereas this loop ends once the data runs out.
        for (uint32_t j = 0; j < topics && !r.failed; ++j) SkipBytes(r, 4);
    }
}

void ReadKeywordsSection(ByteReader& r, const SaveSectionContext&) {
    // The list is replaced, not added to, so an empty section leaves just the defaults below.
    gParty.keywordCount = 0;
    uint32_t count = 0;
    ReadU32(r, &count);
    for (uint32_t i = 0; i < count && !r.failed; ++i) {
        char text[kSavedKeywordMax + 1];
        if (!ReadCountedText(r, text, kSavedKeywordMax)) break;
        // Past the capacity the texts are still read but dropped.
        if (gParty.keywordCount >= kTalkKeywordCapacity) continue;
        // Taken as saved, an empty or repeated keyword too.
        std::memcpy(gParty.talkKeywords[gParty.keywordCount], text, sizeof text);
        ++gParty.keywordCount;
    }
    // Reached after a break as well, so a section cut short still gets the defaults.
    AddTalkKeyword(&gParty, "Quendrik");
    AddTalkKeyword(&gParty, "Who are you?");
    AddTalkKeyword(&gParty, "What are you doing?");
}

void ReadWaypointsSection(ByteReader& r, const SaveSectionContext& context) {
    ClearWaypoints();
    uint32_t count = 0;
    ReadU32(r, &count);
    for (uint32_t i = 0; i < count && !r.failed; ++i) {
        int32_t mapId = 0, x = 0, y = 0;
        uint8_t facing = 0;
        char name[kSavedWaypointNameMax + 1];
        ReadI32(r, &mapId);
        ReadCountedText(r, name, kSavedWaypointNameMax);
        ReadI32(r, &x);
        ReadI32(r, &y);
        if (!ReadU8(r, &facing)) break;
        // An entry beyond the last slot is still read through to its picture, but nothing of it is
        // stored.
        const bool inBook = i < static_cast<uint32_t>(kWaypointCount);
        if (inBook) {
            WaypointRecord& waypoint = gWaypoints[i];
            waypoint.mapId = mapId;
            std::snprintf(waypoint.mapName, sizeof waypoint.mapName, "%s", name);
            waypoint.x = x;
            waypoint.y = y;
            waypoint.facing = facing;
        }
        // Version 1 entries end with the facing; reading a picture size here would eat the start
        // of the next entry.
        if (context.version < 2) continue;
        uint32_t size = 0;
        if (!ReadU32(r, &size)) break;
        // The start is noted before skipping, and it is used only when SkipBytes has confirmed
        // that all size bytes are there.
        const uint8_t* png = r.data + r.pos;
        if (!SkipBytes(r, size)) break;
        // Entries past the twelfth are not decoded.
        if (inBook && size > 0) gWaypoints[i].picture = LoadWaypointPicture(png, size);
    }
}

void ReadGamelogSection(ByteReader& r, const SaveSectionContext&) {
    ClearAdventureLog();
    uint32_t count = 0;
    ReadU32(r, &count);
    for (uint32_t i = 0; i < count && !r.failed; ++i) {
        uint8_t kind = 0;
        char text[kSavedLogTextMax + 1];
        if (!ReadU8(r, &kind) || !ReadCountedText(r, text, kSavedLogTextMax)) break;
        // The text goes in as an argument, not as the format, so a percent sign in a saved line
        // stays plain text.
        AddAdventureLogLine(kind, "%s", text);
    }
}

void ReadMapNotesSection(ByteReader& r, const SaveSectionContext&) {
    uint32_t maps = 0;
    ReadU32(r, &maps);
    for (uint32_t m = 0; m < maps && !r.failed; ++m) {
        int32_t id = 0;
        uint32_t count = 0;
        if (!ReadI32(r, &id) || !ReadU32(r, &count)) break;
        // An unknown map leaves this null; its notes are still read below so that the next map's
        // block is found.
        MapRecord* map = id >= 1 ? FindMapById(id) : nullptr;
        for (uint32_t i = 0; i < count && !r.failed; ++i) {
            float x = 0.0f, y = 0.0f;
            char text[kSavedMapNoteTextMax + 1];
            ReadF32(r, &x);
            ReadF32(r, &y);
            if (!ReadCountedText(r, text, kSavedMapNoteTextMax)) break;
            if (!map || i >= static_cast<uint32_t>(kMapNotes)) continue;
            MapNote& note = map->notes[i];
            note.used = 1;
            note.x = x;
            note.y = y;
            std::snprintf(note.text, sizeof note.text, "%s", text);
        }
    }
}

void ReadNotesSection(ByteReader& r, const SaveSectionContext&) {
    // Emptied first, so a failed read leaves an empty page and not the old one.
    gNotesText[0] = '\0';
    uint32_t length = 0;
    if (!ReadU32(r, &length)) return;
    // For a length of 7,000 the first 6,000 bytes are read and the other 1,000 stay unread in the
    // section.
    const size_t kept = length < kSavedNotesMax ? length : kSavedNotesMax;
    char text[kSavedNotesMax + 1];
    if (!ReadBytes(r, text, kept)) return;
    FilterNotesText(text, kept);
    std::snprintf(gNotesText, sizeof gNotesText, "%s", text);
}
