// Loading a saved game into the running world.
#include "frontend/save_loader.h"

#include <sys/stat.h>

#include <vector>

#include "battle/battle_state.h"
#include "core/game_logs.h"
#include "core/paths.h"
#include "exploration/auto_walk.h"
#include "exploration/exploration_state.h"
#include "ui/status_toast.h"
#include "frontend/load_save_dialog.h"
#include "frontend/save_journal_sections.h"
#include "view/world_loading.h"
#include "world/map_record.h"
#include "world/world_state.h"

namespace {

Texture2D UploadWaypointPicture(Image image) {
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

// What would act on the old position: the walk and its resume offer, the status line, the teleport
// prompt and the event waiting for the end of a battle.
void StopWhatActsOnThePosition() {
    CancelAutoWalk();
    ClearAutoWalkResume();
    gStatusToast.frames = 0;
    gExploration.teleportPromptOpen = 0;
    gExploration.teleportInUse = nullptr;
    gBattleState.eventAfterBattle = 0;
}

// What the file replaces whole.
void ClearWhatTheFileReplaces() {
    ClearWaypoints();
    ClearAdventureLog();
    for (MapRecord& map : gMaps) {
        for (MapNote& note : map.notes) {
            note.used = 0;
            note.text[0] = '\0';
        }
    }
    ClearNotes();
}

}  // namespace

bool IsLoadableWorld(const ParsedSaveFile& file) {
    const SaveSectionView* world = FindSaveSection(file, "world");
    if (!world) return true;
    if (world->available < 8) return false;
    ByteReader r = MakeByteReader(world->data, world->available);
    int32_t leading = 0, mapId = 0;
    ReadI32(r, &leading);
    ReadI32(r, &mapId);
    // Free slots carry id 0: only an id of 1 or more names a map.
    if (mapId < 1 || !FindMapById(mapId)) return false;
    uint32_t nameLength = 0;
    int32_t x = 0, y = 0;
    uint8_t facing = 0;
    ReadU32(r, &nameLength);
    SkipBytes(r, nameLength);
    ReadI32(r, &x);
    ReadI32(r, &y);
    ReadU8(r, &facing);
    return IsOnMapGrid(x, y) && facing <= 3;
}

bool ApplySaveFileBytes(const uint8_t* data, size_t size) {
    static ParsedSaveFile file;  // 64 directory entries: kept off the stack
    if (!ParseSaveFile(data, size, &file) || !IsLoadableWorld(file)) return false;
    ClearWhatTheFileReplaces();
    // A name that stands twice is applied twice; "thumbnail" and unknown names are passed over.
    for (int i = 0; i < file.count; ++i) ApplySaveSection(file, file.sections[i]);
    return true;
}

bool LoadGameFromSlot(int slot) {
    char path[kPathSize];
    struct stat st;
    if (!FormatSaveSlotPath(slot, path, sizeof path) || stat(path, &st) != 0) return false;
    StopWhatActsOnThePosition();
    std::vector<uint8_t> bytes;
    if (!ReadSaveSlotFile(slot, &bytes)) return false;
    SetWaypointPictureUpload(IsWindowReady() ? UploadWaypointPicture : nullptr);
    const bool loaded = ApplySaveFileBytes(bytes.data(), bytes.size());
    SetWaypointPictureUpload(nullptr);
    return loaded;
}
