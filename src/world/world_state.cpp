// The party's place in the world.
#include "world/world_state.h"

// Holds the party's place and the rules for changing it: the start values, the step to the
// neighbouring cell and the checks before a map becomes current. The map id and the map pointer
// are set apart: a reset writes only the id, SetCurrentMap only the pointer.
WorldState gWorld;

bool IsKnownInGameScreen(uint8_t screen) {
    switch (screen) {
        case SCREEN_EXPLORATION:
        case SCREEN_BATTLE:
        case SCREEN_LOCKPICK:
        case SCREEN_CHEST:
        case SCREEN_AUTOMAP:
        case SCREEN_INTRO:
        case SCREEN_NPC:
        case SCREEN_DOCUMENT:
            return true;
        default:
            return false;
    }
}

void ResetWorldState(WorldState* world) {
    if (!world) return;
    world->reserved = 0;
    world->mapId = 1;
    world->x = 6;
    world->y = 2;
    world->facing = FACING_PLUS_Y;
    world->stepToggle = 0;
    world->dayPhase = DAY_PHASE_DAY;
    world->clockTicks = 0;
    world->inGameScreen = SCREEN_EXPLORATION;
}

bool GetCellAhead(int32_t x, int32_t y, uint8_t facing, int32_t* aheadX, int32_t* aheadY) {
    static constexpr int32_t kStepX[4] = {0, 1, 0, -1};
    static constexpr int32_t kStepY[4] = {1, 0, -1, 0};
    // The facing is unsigned, so the upper bound alone keeps the table index in range.
    if (facing > FACING_MINUS_X || !aheadX || !aheadY) return false;
    *aheadX = x + kStepX[facing];
    *aheadY = y + kStepY[facing];
    return true;
}

uint8_t GetSideFacingParty(uint8_t facing) {
    // Half a turn: facing 1 gives 3, and facing 3 gives 5 mod 4 = 1.
    return static_cast<uint8_t>((facing + 2) % 4);
}

bool SetCurrentMap(MapRecord* map) {
    if (!map || map->id <= 0 || !MapHasCells(map)) return false;
    gWorld.currentMap = map;
    return true;
}

bool SetCurrentMapById(int32_t mapId) {
    if (mapId <= 0) return false;
    return SetCurrentMap(FindMapById(mapId));
}
