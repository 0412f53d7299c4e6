// The exploration screen's transient state, and the tests of what is open over it.
#pragma once

#include <cstdint>

#include "raylib.h"

struct ChestRecord;
struct EventRecord;
struct FloorItem;
struct FountainRecord;
struct LeverRecord;
struct SecretButton;
struct SpellDef;
struct TeleportRecord;
struct WorldObject;

inline constexpr int kFloorStripSize = 5;
inline constexpr uint8_t kFloorStripRestAlpha = 155;
inline constexpr int32_t kSearchFrames = 60;
inline constexpr int32_t kPauseRowCount = 5;

// Run-wide latches shared by the frame loop, the input layer and the exploration screen.
extern bool gPauseFlag;
extern bool gEscapeLatch;

// Stages of the cast flow (ExplorationState::castStage).
enum CastStage : int32_t {
    CAST_STAGE_SPELL = -1,  // 0 behaves the same
    CAST_STAGE_TARGET = 1,
    CAST_STAGE_CASTER = 99,
};

// One record, not saved. The action wheel flag lives in the input layer and the last entered map in the
// Adventure Log.
struct ExplorationState {
    // Pause menu.
    int32_t pauseSelection;
    uint8_t capturePending;  // the overlay backdrop is filled at the pause's first frame

    // Search delay.
    uint8_t searchRunning;
    int32_t searchFrames;

    // Use-item popup.
    uint8_t useItemPopupOpen;
    uint8_t itemMemberChoice;
    int32_t chosenBackpackSlot;
    int32_t usedItemSlot;
    int32_t itemMember;

    // Cast popup.
    uint8_t castPopupOpen;
    int32_t castStage;
    int32_t castMember;
    int32_t casterIndex;
    const SpellDef* chosenSpell;

    uint8_t frontUseChoice;  // choosing who drinks at a fountain
    uint8_t portraitArmed;

    // What the pointer is on.
    ChestRecord* hoveredChest;
    ChestRecord* cellChest;
    WorldObject* hoveredObject;
    WorldObject* cellObject;
    LeverRecord* hoveredLever;
    FountainRecord* hoveredFountain;
    EventRecord* hoveredEvent;
    FloorItem* hoveredFloorItem;
    uint8_t pointerOnTarget;

    // Floor items of the party's cell.
    int32_t floorItems[kFloorStripSize];  // FloorItem indices, -1 empty
    int32_t selectedFloorItem;            // -1 none
    int32_t floorCellMap;                 // the cell the list was last built for; map -1 none
    int32_t floorCellX;
    int32_t floorCellY;
    uint8_t floorItemAlpha[kFloorStripSize];

    int32_t pictureRequest;  // waypoint slot 0..11, -1 none
    int32_t facingRequest;   // -1 none
    int32_t panelBackdropY;

    // Open flags of the other exploration overlays.
    uint8_t globeOpen;
    int32_t globeSelection;  // -1 none
    uint8_t itemUseAnimation;
    uint8_t partyWheelOpen;
    uint8_t resumePromptOpen;
    uint8_t resumeOffer;
    uint8_t teleportPromptOpen;
    uint8_t portalEffect;
    TeleportRecord* teleportInUse;
};

extern ExplorationState gExploration;

// Start values of the record; the pause backdrop, once made, is kept.
void ResetExplorationState();

// Every hover field empty.
void ClearHoverFields();
// The current map's id; the recorded id while no map is current.
int32_t CurrentMapId();

// True while anything that takes the exploration input is open, the quick-load countdown included.
bool IsPopupOpen();
// The same list without the quick-load countdown: what keeps Escape from pausing.
bool IsEscapeBlockingPopupOpen();
// False without pad 0; else whether any of its buttons 0..31 went down this frame.
bool AnyPadButtonPressed();
