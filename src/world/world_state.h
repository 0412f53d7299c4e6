// The party's place in the world and the map records it refers to.
#pragma once

#include <cstdint>

enum InGameScreen : uint8_t {
    SCREEN_EXPLORATION = 1,
    SCREEN_BATTLE = 2,
    SCREEN_LOCKPICK = 3,
    SCREEN_CHEST = 4,
    SCREEN_AUTOMAP = 7,
    SCREEN_INTRO = 9,
    SCREEN_NPC = 10,
    SCREEN_DOCUMENT = 11,
};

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
