// The exploration screen's transient state, and the tests of what is open over it.
#include "exploration/exploration_state.h"

#include "core/game_state.h"
#include "core/input.h"
#include "exploration/loot_container.h"
#include "frontend/load_save_dialog.h"
#include "frontend/options_screen.h"
#include "npc/npc_encounter.h"
#include "party/party.h"
#include "world/running_event.h"
#include "world/world_state.h"

namespace {

// Holds the one record of what is open over the exploration screen and what the pointer is on.
// Start and reset both go through the same builder, so they cannot differ. The popup tests combine
// the record's flags with state kept by the party, the world, the dialogs and the input layer.
constexpr int kRaylibPadButtons = 32;

ExplorationState MakeStartState() {
    // Zero-filling closes every flag and empties every pointer. Fields for which 0 is a real
    // index, slot or coordinate then need -1, or the first entry would count as chosen.
    ExplorationState s{};
    s.chosenBackpackSlot = -1;
    s.usedItemSlot = -1;
    s.itemMember = -1;
    s.castMember = -1;
    for (int32_t& index : s.floorItems) index = -1;
    s.selectedFloorItem = -1;
    s.floorCellMap = -1;
    s.floorCellX = -1;
    s.floorCellY = -1;
    for (uint8_t& alpha : s.floorItemAlpha) alpha = kFloorStripRestAlpha;
    s.pictureRequest = -1;
    s.facingRequest = -1;
    s.panelBackdropY = 361;
    return s;
}

}  // namespace

bool gPauseFlag = false;
bool gEscapeLatch = false;
ExplorationState gExploration = MakeStartState();

void ResetExplorationState() {
    gExploration = MakeStartState();
}

// Clears only the pointer's fields; open popups and the floor strip's selection survive.
void ClearHoverFields() {
    ExplorationState& s = gExploration;
    s.hoveredChest = nullptr;
    s.cellChest = nullptr;
    s.hoveredObject = nullptr;
    s.cellObject = nullptr;
    s.hoveredLever = nullptr;
    s.hoveredFountain = nullptr;
    s.hoveredEvent = nullptr;
    s.hoveredFloorItem = nullptr;
    s.pointerOnTarget = 0;
}

int32_t CurrentMapId() { return gWorld.currentMap ? gWorld.currentMap->id : gWorld.mapId; }

bool IsEscapeBlockingPopupOpen() {
    const ExplorationState& s = gExploration;
    return gLoadSaveDialogOpen || s.globeOpen || s.itemUseAnimation || gOptionsPanel.open || s.searchRunning ||
           s.teleportPromptOpen || s.useItemPopupOpen || s.itemMemberChoice || s.castPopupOpen || s.frontUseChoice ||
           gParty.resting || s.portalEffect || gActionWheelOpen || s.partyWheelOpen || s.resumePromptOpen ||
           gRunningEvent != nullptr || gCurrentNpc != nullptr || gOpenContainer != nullptr;
}

// Builds on the Escape list, so a new popup flag added there blocks input here as well.
bool IsPopupOpen() { return IsEscapeBlockingPopupOpen() || gLoadCountdown > 0; }

bool AnyPadButtonPressed() {
    if (!IsGamepadAvailable(0)) return false;
    for (int b = 0; b < kRaylibPadButtons; ++b) {
        if (IsGamepadButtonPressed(0, b)) return true;
    }
    return false;
}
