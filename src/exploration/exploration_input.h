// The exploration screen's movement input: keyboard, pad and on-screen arrows, portraits and hotkeys.
#pragma once

#include <cstdint>

inline constexpr float kStickPush = 0.5f;
inline constexpr int32_t kToastLongFrames = 120;

// Device 3: moves, hotkeys, floor items, quick save and quick load.
void HandleMovementKeys();
// Device 2 while no wheel is open.
void HandlePadMovement();
// Every other device: the six on-screen arrows.
void HandleArrowButtons();
// A click on a portrait opens that member's sheet.
void HandlePortraitClick();
// Opens the sheet of gSheetMember.
void SwitchToCharacterSheet();
// Only on the exploration screen: saves to the slot and reports on the status line.
void QuickSaveGame(int32_t slot);
// Takes the selected floor item into the first free backpack slot.
void PickUpSelectedFloorItem();
// Starts picking the locked door in front, else the locked chest on the party's cell; false with neither.
bool PickLockAhead();
// The search delay with its "Searching ..." line.
void StartSearch();
// The options window over the exploration screen, every hover field cleared.
void OpenExplorationOptions();
// The action keys of the frame: pick lock, search, use item, cast, options.
void HandleExplorationActionKeys();
