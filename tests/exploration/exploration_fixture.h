// The exploration screen under test: the real start-up with an empty data folder, an open field as the
// current map, and the frame loop in STATE_IN_GAME / SCREEN_EXPLORATION.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/archive.h"
#include "audio/sound.h"
#include "audio/wav_fixture.h"
#include "core/byte_io.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "exploration/exploration_state.h"
#include "frontend/frontend_fixture.h"
#include "party/party.h"
#include "support/game_harness.h"
#include "world/map_record.h"
#include "world/world_state.h"

namespace exploration_fixture {

// The frontend's key and pad taps, seen through `using namespace exploration_fixture`.
using frontend_fixture::Press;
using frontend_fixture::Release;
using frontend_fixture::Tap;
using frontend_fixture::TapPad;

inline constexpr int32_t kFieldId = 77;
inline constexpr int32_t kSecondFieldId = 78;
inline constexpr int32_t kStartX = 10;
inline constexpr int32_t kStartY = 10;

// A map of open cells in a free slot: moves there hold with or without walls in the movement code.
inline MapRecord* MakeOpenField(int slot, int32_t id, const char* name) {
    MapRecord* map = &gMaps[slot];
    ResetMapRecord(map);
    map->id = id;
    std::snprintf(map->name, sizeof map->name, "%s", name);
    OpenAllMapCells(map);
    return map;
}

inline void PlaceParty(int32_t x, int32_t y, uint8_t facing) {
    gWorld.x = x;
    gWorld.y = y;
    gWorld.facing = facing;
}

// Start-up with the tutorials done, the open field, six living members, then two frames of exploration.
inline void StartOnOpenField() {
    frontend_fixture::WriteTutorialsDoneConfig();
    ASSERT_TRUE(StartUpGameForTest());
    MapRecord* field = MakeOpenField(kMapCount - 1, kFieldId, "Open Field");
    MakeOpenField(kMapCount - 2, kSecondFieldId, "Second Field");
    ASSERT_TRUE(SetCurrentMap(field));
    PlaceParty(kStartX, kStartY, 0);
    for (int i = 0; i < kPartySize; ++i) {
        ASSERT_NE(gParty.members[i], nullptr);
        std::snprintf(gParty.members[i]->name, sizeof gParty.members[i]->name, "Member%d", i);
        gParty.members[i]->deadMarker = 0;
    }
    gGameState = STATE_IN_GAME;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    RunFrames(2);
    ASSERT_EQ(gGameState, STATE_IN_GAME);
}

// Loads the named sound entries from a fixture archive and slows each id down so that it keeps playing.
inline void LoadFixtureSounds(const std::vector<std::pair<int, const char*>>& sounds) {
    const char* archive = "fixture-snd.zkd";
    bool first = true;
    for (const auto& [id, name] : sounds) {
        const std::string source = std::string("src-") + name;
        const std::vector<uint8_t> wav = wav_fixture::MakeWav();
        ASSERT_TRUE(WriteFileAtomic(source.c_str(), wav.data(), wav.size()));
        if (first) ASSERT_TRUE(CreateArchive(archive, source.c_str(), name));
        else ASSERT_TRUE(AppendArchiveEntry(archive, source.c_str(), name));
        first = false;
    }
    LoadSoundSlots(archive);
    for (const auto& [id, name] : sounds) SetSoundPitch(FindSoundSlot(id)->sound, 0.0001f);
}

// A key held for the given number of frames, then let go (seen up after two more frames).
inline void HoldKey(int key, int frames) {
    PushKeyDown(key);
    RunFrames(frames);
    PushKeyUp(key);
    RunFrames(2);
}

}  // namespace exploration_fixture
