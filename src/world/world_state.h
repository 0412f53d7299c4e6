// The party's place in the world and the map records it refers to.
#pragma once

#include <cstdint>

#include "core/game_state.h"

struct MapRecord {
    int32_t id = 0;
    char name[99] = {};
    int32_t musicTrack = 0;
};

struct WorldState {
    MapRecord* currentMap = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t facing = 0;
    uint8_t inGameScreen = SCREEN_EXPLORATION;
};

extern WorldState gWorld;

bool IsKnownInGameScreen(uint8_t screen);
