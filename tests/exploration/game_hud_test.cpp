// The map's weather over the view: started when stopped, advanced once per call.
#include "exploration/game_hud.h"

#include <gtest/gtest.h>

#include "assets/anim_player.h"
#include "world/world_state.h"

namespace {

TEST(MapOverlayAnimation, StartsAStoppedWeatherAndAdvancesIt) {
    MapRecord* saved = gWorld.currentMap;
    static MapRecord map;
    SpriteAnimPlayer weather;
    InitSpriteAnimPlayer(&weather);
    AddSpriteAnimFrame(&weather, nullptr, 0, -1, 1.0f, 0.0f);
    AddSpriteAnimFrame(&weather, nullptr, 20, -1, 1.0f, 0.0f);
    weather.length = 100;
    weather.counter = 57;
    gWorld.currentMap = &map;

    DrawMapOverlayAnimation();  // no weather: nothing happens
    map.weatherAnimation = &weather;
    DrawMapOverlayAnimation();
    EXPECT_EQ(weather.running, 1);
    const int32_t afterFirst = weather.counter;
    EXPECT_LT(afterFirst, 57);  // started again from 0
    DrawMapOverlayAnimation();
    EXPECT_EQ(weather.counter, afterFirst + 1);

    gWorld.currentMap = nullptr;
    DrawMapOverlayAnimation();  // no map: nothing happens
    gWorld.currentMap = saved;
}

}  // namespace
