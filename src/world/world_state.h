// The party's place in the world: current map, cell, facing, day phase and in-game screen.
#pragma once

#include <cstdint>

#include "content/game_types.h"
#include "core/game_state.h"
#include "world/map_record.h"

struct WorldState {
    int32_t reserved = 0;               // carried through saved games unchanged
    int32_t mapId = 0;                  // as recorded by a reset and by a loaded game
    MapRecord* currentMap = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t facing = FACING_PLUS_Y;
    int32_t stepToggle = 0;             // the 2D view mirrors the floor backdrop while set
    uint8_t dayPhase = DAY_PHASE_DAY;
    int32_t clockTicks = 0;             // ticks into the current day phase
    uint8_t inGameScreen = SCREEN_EXPLORATION;
};

extern WorldState gWorld;

bool IsKnownInGameScreen(uint8_t screen);

// The start of every new game: map id 1, (6, 2), facing +y, by day, exploration; the map pointer stays.
void ResetWorldState(WorldState* world);

// The cell ahead of (x, y) for a facing 0..3; false, with nothing written, for any other facing.
bool GetCellAhead(int32_t x, int32_t y, uint8_t facing, int32_t* aheadX, int32_t* aheadY);
// The side of the cell ahead that faces the party: (facing + 2) mod 4.
uint8_t GetSideFacingParty(uint8_t facing);

// The one way to change the current map: refused (false, the current map stays) for a null map, an id of
// 0 or below, or a map without cells.
bool SetCurrentMap(MapRecord* map);
// SetCurrentMap on the first map with this id.
bool SetCurrentMapById(int32_t mapId);
