// A new adventure built from scratch, and the main menu's quick start.
#include "world/new_game.h"

#include <ctime>

#include "party/battle_orders.h"
#include "content/recipes.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/view_camera.h"
#include "party/party.h"
#include "party/race_class_rules.h"
#include "ui/status_toast.h"
#include "ui/transitions.h"
#include "view/gfx_set_reset.h"
#include "view/world_loading.h"
#include "view/world_setup.h"
#include "world/builtin_encounters_events.h"
#include "world/builtin_npcs.h"
#include "world/cell_baseline.h"
#include "world/doors_chests.h"
#include "world/events.h"
#include "world/floor_items.h"
#include "world/levers_fountains.h"
#include "world/locks_traps.h"
#include "world/map_record.h"
#include "world/running_event.h"
#include "content/content_container.h"
#include "content/map_file.h"
#include "content/section_io.h"
#include "party/roster_file.h"
#include "view/view3d_camera.h"
#include "world/portcullises.h"
#include "world/secret_buttons.h"
#include "world/teleports_objects.h"
#include "world/world_state.h"

namespace {

// Builds a new adventure in a fixed order: leftovers of the last game are cleared, the built-in
// world is set up, files are read over it, and the party is put on its start cell. StartNewGame
// drives all of this through the globals gWorld, gMaps and gParty. StartQuickGame fills the party
// from the roster first and then hands over to it. A nonzero gLoadCountdown means a saved game is
// about to land, in which case the world is still built but the intro is not started.
constexpr int32_t kStartMapSlot = 0;
constexpr int32_t kStartX = 6;
constexpr int32_t kStartY = 2;
constexpr int kQuickStartRoster = 6;

FrontEndRelease gFrontEndRelease = nullptr;
ScreenStateReset gScreenStateReset = nullptr;

// Battle settings of a fresh party; the order follows the profession and, for the rest, the rank.
void ResetPartyBattleSettings() {
    for (int i = 0; i < kPartySize; ++i) {
        Character* member = gParty.members[i];
        if (!member) continue;
        member->orderArgument = 0;
        member->powerLevel = 0;
        member->protectedMember = kNoMember;
        member->hidden = 0;
        member->targetGroup = 0;
        for (int8_t& gain : member->pendingGains) gain = 0;
        switch (member->characterClass) {
            case CLASS_NINJA: member->battleOrder = ORDER_PUNCH; break;
            case CLASS_ARCHER: member->battleOrder = ORDER_SHOOT; break;
            case CLASS_MAGE:
            case CLASS_PRIEST: member->battleOrder = ORDER_DEFEND_COUNTER; break;
            // Here i is the member's slot: the first half of the slots attacks and the second half
            // defends. The classes named above ignore the slot, so an archer in slot 0 still
            // shoots.
            default: member->battleOrder = i < kPartySize / 2 ? ORDER_NORMAL_ATTACK : ORDER_DEFEND_COUNTER; break;
        }
    }
}

// The map's id picks the file, but the data goes into the slot being visited. A slot with no id, a
// path that cannot be made or a file that cannot be opened is passed over, leaving that record as
// it was.
template <typename Wanted>
void LoadMapFilesWhere(Wanted wanted) {
    char path[kPathSize];
    for (int32_t slot = 0; slot < kMapCount; ++slot) {
        const MapRecord& map = gMaps[slot];
        if (map.id <= 0 || !wanted(map)) continue;
        if (!MakeMapFilePath(map.id, path, sizeof path) || !CanOpenFile(path)) continue;
        LoadMapFile(path, slot);
    }
}

void LoadWorldContent() {
    char path[kPathSize];
    // The content file is optional: without it the game goes on with the built-in world alone.
    if (ContentPath(path, sizeof path, "gamedata.zkd") && CanOpenFile(path)) {
        LoadGameContent();
    }
}

// Facing is not set here, so it keeps the value the earlier reset and set-up left in gWorld.
void PlacePartyAtStart() {
    gWorld.currentMap = &gMaps[kStartMapSlot];
    gWorld.x = kStartX;
    gWorld.y = kStartY;
    gWorld.dayPhase = DAY_PHASE_DAY;
}

}  // namespace

void SetNewGameFrontEndRelease(FrontEndRelease release) { gFrontEndRelease = release; }

void SetNewGameScreenStateReset(ScreenStateReset reset) { gScreenStateReset = reset; }

void ResetWorld(WorldState* world) {
    ResetWorldState(world);
    for (SecretButton& button : gSecretButtons) button.id = -1;
    // Cleared before the event tables, because dropping their records frees them and this pointer
    // could otherwise be left on a freed event.
    gRunningEvent = nullptr;
    ClearEventTable(&gSearchEvents);
    ClearEventTable(&gAreaEvents);
    // A content file gone since the last game must not leave its scouting events behind.
    ClearEventTable(&gScoutEvents);
    for (ChestRecord& chest : gChests) chest.id = -1;
    for (WorldObject& object : gWorldObjects) object.id = -1;
    for (LockRecord& lock : gLocks) lock.id = -1;
    // An id of -1 marks a free record, as in the tables above. Doors also lose their opening
    // state, so a door caught halfway in the last game does not carry its frame into this one.
    for (DoorRecord& door : gDoors) {
        door.id = -1;
        door.opening = 0;
        door.frame = 0;
    }
    ResetGfxSetIds();
    ResetLevers();
    for (PortcullisRecord& portcullis : gPortcullises) InitPortcullisRecord(&portcullis);
}

void LoadAllMapFiles() {
    LoadMapFilesWhere([](const MapRecord&) { return true; });
}

void ReloadExistingMapFiles() {
    LoadMapFilesWhere([](const MapRecord& map) { return map.name[0] != '\0'; });
}

void StartNewGame() {
    // A move, a message or a popup of a game left before must not carry into this one.
    StopViewCameraMotion();
    gStatusToast = StatusToast{};
    if (gScreenStateReset) gScreenStateReset();
    gGameStartTime = static_cast<int64_t>(std::time(nullptr));
    ResetPlayClock();
    // Reads each member's class and slot, so the party must already be in place when a new game
    // starts.
    ResetPartyBattleSettings();
    ResetWorld(&gWorld);
    ClearWaypoints();
    ClearAdventureLog();
    ClearNotes();
    SetUpWorld();
    LoadAllMapFiles();
    BuildCellBaseline();
    SetUpMonsterTypes();
    BuildBuiltInRecipes();
    ClearFloorItems();
    // The current map is set ahead of the built-in encounters and NPCs, and PlacePartyAtStart sets
    // it again once the files have been read.
    gWorld.currentMap = &gMaps[kStartMapSlot];
    AddBuiltinEncountersAndEvents();
    AddBuiltinNpcs();
    LoadWorldContent();
    // Second pass over the map files, now after the content file, so where both write the same
    // record the map file has the last word.
    ReloadExistingMapFiles();
    PlacePartyAtStart();
    if (gLoadCountdown == 0) {
        StartPixelateFade(FADE_IN);
        gGameState = STATE_IN_GAME;
        gWorld.inGameScreen = SCREEN_INTRO;
        if (gFrontEndRelease) gFrontEndRelease();
    }
    // Comes after PlacePartyAtStart because it reads the party's cell, and stands outside the
    // block above so that it also runs while a load is pending.
    if (gSettings.viewMode == VIEW_3D) PlaceCameraAtCell(gWorld.x, gWorld.y, gWorld.facing, true);
}

void StartQuickGame() {
    const bool loadPending = gLoadCountdown != 0;
    if (CountRosterCharacters() < kQuickStartRoster) {
        // A pending load still needs a world to land on; its "members" replace the party.
        if (loadPending) StartNewGame();
        return;
    }
    // Emptied before the loop below, which hands out the starting items into this same party.
    for (ItemSlot& slot : gParty.backpack) ClearItemSlot(&slot);
    for (ItemSlot& slot : gParty.craftingPot) ClearItemSlot(&slot);
    for (int i = 0; i < kPartySize; ++i) {
        Character* member = gParty.members[i];
        if (!member) continue;
        // Slot i takes roster character i. An empty slot is skipped without shifting the others,
        // so its roster character is left out.
        LoadRosterCharacter(member, i);
        EquipStartingKit(member);
        GiveStartingBackpackItems(member, &gParty);
    }
    // Must follow the loop, as the battle orders are chosen from the classes just loaded.
    StartNewGame();
}
