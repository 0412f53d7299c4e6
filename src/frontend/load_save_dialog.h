// The load/save dialog over its host screen and the saved-game slots (SaveGameToSlot is in
// save_container.cpp, LoadGameFromSlot in save_loader.cpp).
#pragma once

#include <cstdint>

#include "frontend/save_container.h"
#include "raylib.h"
#include "frontend/save_slot_rules.h"

// The dialog's texts on the book.
inline constexpr Color kLoadSaveInk{124, 96, 63, 255};

enum LoadSaveDialogMode : int {
    DIALOG_LOAD_AND_SAVE = 0,
    DIALOG_LOAD_ONLY = 1,
};

// What a frame of the dialog asks of its host.
enum LoadSaveDialogResult : int {
    DIALOG_RESULT_NONE = 0,
    DIALOG_RESULT_SAVE = 1,  // closed; the host saves into gSelectedSaveSlot now and ends its frame
};

// The dialog's open flag.
extern uint8_t gLoadSaveDialogOpen;

// The summary the last scans found of a slot 0..11 (kept for the run).
const SaveSlotSummary& GetSaveSlotSummary(int slot);
// Refreshes the summaries of the 12 slots and starts the holds from 0; called before the dialog opens.
void ScanSaveSlots();
// Runs the open dialog for one frame: input, drawing, load requests (gLoadCountdown 3) and closing.
LoadSaveDialogResult RunLoadSaveDialog(int mode);
// Reads slot 0..11 and applies it to the running world; false when the file is missing (nothing changes)
// or refused (only the walk, the status line, the teleport prompt and the event after battle are reset).
// Sets neither the game state nor the status line.
bool LoadGameFromSlot(int slot);
