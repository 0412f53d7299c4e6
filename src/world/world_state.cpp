// The party's place in the world.
#include "world/world_state.h"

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
