// Runs the whole saved-game loader on arbitrary bytes against a small world built once (waypoint
// pictures decoded, then freed instead of uploaded); what the loader leaves must be safe to use as an
// index and within the records' limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "raylib.h"
#include "save_world_fixture.h"

namespace {

// Parses the input as a saved game, checks the section directory, applies the same bytes to the
// fixture world and then inspects the globals the loader filled. The fixture is built on the first
// call only, so later inputs load over whatever state the process already holds.
// FreeInsteadOfUpload takes the place of the texture upload: it insists on the saved picture size,
// frees the decoded image and returns an empty texture.
Texture2D FreeInsteadOfUpload(Image image) {
    if (image.width != kSavePictureWidth || image.height != kSavePictureHeight) std::abort();
    UnloadImage(image);
    return Texture2D{};
}

void CheckWorldAndParty() {
    if (!IsOnMapGrid(gWorld.x, gWorld.y) || gWorld.facing > FACING_MINUS_X) std::abort();
    if (gWorld.dayPhase > DAY_PHASE_DUSK || gWorld.inGameScreen != SCREEN_EXPLORATION) std::abort();
    if (!gWorld.currentMap || gWorld.mapId != gWorld.currentMap->id) std::abort();
    for (const Character* member : gParty.members) {
        if (std::memchr(member->name, 0, sizeof member->name) == nullptr) std::abort();
        if (member->race >= kRaceCount || member->characterClass >= kClassCount) std::abort();
        // A pending pick is either an attribute index or the marker kFreePick; another value would
        // index past the attributes.
        for (uint8_t pick : member->pendingPicks) {
            if (pick >= kAttributeCount && pick != kFreePick) std::abort();
        }
    }
    // The boat's position and facing are held to their ranges only while the party is aboard.
    if (gParty.inBoat && (!IsOnMapGrid(gParty.boatX, gParty.boatY) || gParty.boatFacing > FACING_MINUS_X)) {
        std::abort();
    }
}

void CheckJournal() {
    for (const char* at = gNotesText; *at != '\0'; ++at) {
        const unsigned char c = static_cast<unsigned char>(*at);
        // The notes may hold line feeds and codes 32 to 125, so a tab (9), a tilde (126) and bytes
        // from 128 up all abort.
        if (c != '\n' && (c < 32 || c > 125)) std::abort();
    }
    if (std::strlen(gNotesText) > kSavedNotesMax) std::abort();
    if (gParty.keywordCount < 0 || gParty.keywordCount > kTalkKeywordCapacity) std::abort();
    if (gAdventureLog.count < 0 || gAdventureLog.count > kAdventureLogCapacity) std::abort();
    for (const MapRecord& map : gMaps) {
        for (const DoorPlacement& door : map.doors) {
            // Placements with an id below 1 are free slots, so their coordinates are not checked.
            if (door.doorId >= 1 && !IsDoorPlacementOnGrid(door.x, door.y, door.side)) std::abort();
        }
        for (const MapNote& note : map.notes) {
            if (std::memchr(note.text, 0, sizeof note.text) == nullptr) std::abort();
        }
    }
    for (const WaypointRecord& waypoint : gWaypoints) {
        if (std::memchr(waypoint.mapName, 0, sizeof waypoint.mapName) == nullptr) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool built = [] {
        SetTraceLogLevel(LOG_NONE);
        BuildSaveFixtureWorld();
        AddJournalFixture(false);
        SetWaypointPictureUpload(FreeInsteadOfUpload);
        return true;
    }();
    (void)built;
    static ParsedSaveFile file;
    // Input the parser refuses ends the run here, before the loader is called.
    if (!ParseSaveFile(data, size, &file)) return 0;
    if (file.count < 1 || file.count > kSaveMaxSections) std::abort();
    for (int i = 0; i < file.count; ++i) {
        const SaveSectionView& s = file.sections[i];
        if (std::memchr(s.name, 0, sizeof s.name) == nullptr) std::abort();
        // A section without available bytes may carry any data pointer; otherwise its whole range
        // must lie inside the input.
        if (s.available > 0 && (s.data < data || s.data + s.available > data + size)) std::abort();
    }
    ApplySaveFileBytes(data, size);
    CheckWorldAndParty();
    CheckJournal();
    return 0;
}
