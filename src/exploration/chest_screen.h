// The chest and loot screen: a container beside the party's backpack, gold and items taken or stored.
#pragma once

#include <cstdint>

#include "raylib.h"

struct ChestRecord;

inline constexpr int kChestScreenCells = 8;  // cells 0..7; cell 7 shows the gold while there is any
inline constexpr int kChestGoldCell = 7;
inline constexpr int kChestColumns = 4;
inline constexpr int kChestBackpackColumns = 8;
inline constexpr int kChestCellStep = 30;
inline constexpr int kChestCloseLatchFrames = 14;
inline constexpr int kChestSelectionLastFrame = 5;
// The counts on the quantity tags.
inline constexpr Color kChestCountColour{0, 0, 0, 255};

struct ChestScreenState {
    int32_t chestCursor;     // -1 none, 0..7
    int32_t backpackCursor;  // -1 none, 0..39
    int32_t selectionFrame;  // 0..5
    int32_t selectionTicks;
};
extern ChestScreenState gChestScreen;

// The window's corner for a window picture of this size, centred on the view.
struct ChestWindowPlace {
    int a, e;
};
ChestWindowPlace PlaceChestWindow(int width, int height);
// The window picture's size, or its nominal one while it is missing.
ChestWindowPlace CurrentChestWindow();

// Opens a world chest (rolling its gold once), or refuses a locked one with "Locked!" once per status line.
void OpenChest(ChestRecord* chest);
// The slot a stored item goes to: the first free of 0..6, else 7 while it is free and there is no gold; -1 full.
int FindFreeChestSlot(const ChestRecord& chest);

// The actions, on the open container. Each plays its sound and logs its line; false when nothing changed.
bool TakeChestGold();
// Into the first free backpack slot, else onto stacks of the same id holding at most 98 (stackable items only).
bool TakeChestItem(int cell);
bool StoreBackpackItem(int slot);
// Back to exploration; battle loot left in slots 0..6 goes onto the floor of the party's cell.
void CloseChestScreen();

enum ChestMove : uint8_t {
    CHEST_MOVE_UP,
    CHEST_MOVE_DOWN,
    CHEST_MOVE_LEFT,
    CHEST_MOVE_RIGHT,
};
// One cursor move; never wraps and changes grid only by up and down. Restarts the selection animation.
void MoveChestCursor(ChestScreenState& s, ChestMove move);

// The frame function of the chest screen.
void RunChestScreen();
// The window, both grids, the gold, the cursor-mode selection and hints and the close button.
void DrawChestGrid();
// Cursor-mode moves and closing by key or pad.
void HandleChestScreenKeys();
// Pointer-mode hover of the hand icons, the backpack, the chest cells and the gold.
void UpdateChestScreenHover();
