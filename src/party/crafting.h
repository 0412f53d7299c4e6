// Brewing the crafting pot: recipe match, skill test, consumption and where the result goes.
#pragma once

#include <cstdint>

#include "content/item_defs.h"
#include "core/game_logs.h"
#include "party/party.h"
#include "ui/status_toast.h"

inline constexpr int kCraftFailSound = 15;
inline constexpr int kCraftSuccessSound = 16;
inline constexpr LogKind kCraftLogKind = 5;

enum CraftResultPlace : uint8_t {
    CRAFT_RESULT_NONE = 0,
    CRAFT_RESULT_POT = 1,
    CRAFT_RESULT_BACKPACK = 2,
    CRAFT_RESULT_FLOOR = 3,
};

// What one Craft press does, decided before anything changes.
struct CraftingOutcome {
    bool success;
    int soundId;                                // kCraftFailSound or kCraftSuccessSound
    char status[kStatusTextSize];               // empty: the status line is left alone
    char logLine[kAdventureLogTextSize];        // empty: no log line
    int32_t potTakes[kCraftingPotSize];         // items each pot slot loses
    uint8_t resultPlace;                        // CraftResultPlace
    int resultIndex;                            // pot or backpack index
    ItemDef* result;
    int32_t resultCount;
    int32_t floorMap, floorX, floorY;
};

struct UiButton;
// The character sheet's Craft hot spot while the sheet is loaded (null otherwise); each brew sets it back to
// its normal state.
extern UiButton* gCraftHotSpot;

// Reads the main party, the recipes, the floor list and the party's place; changes nothing.
void PlanCraftingPot(CraftingOutcome* outcome);
// The slot, floor and Adventure Log changes of a planned outcome.
void ApplyCraftingOutcome(const CraftingOutcome& outcome);
// The Craft action: plan, apply, the sound (only with the effects switch on) and the status line. Returns
// the sound id it played, 0 when the effects are off.
int BrewCraftingPot();
