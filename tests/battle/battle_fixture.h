// Shared set-up of the battle rule tests: six plain members, empty monster slots, no pictures registered,
// and the settings, logs and world the battle touches put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "content/actor_fixture.h"
#include "world/doors_chests.h"
#include "world/encounters.h"
#include "world/map_record.h"
#include "world/world_state.h"

#include "assets/gfx_registry.h"
#include "battle/battle_state.h"
#include "core/game_logs.h"
#include "core/settings.h"
#include "party/party.h"

// Base class for battle tests that need a party, a map and two kinds of monster without game data.
// A derived fixture calls this SetUp before its own and this TearDown after its own. The globals
// point into the fixture's members, so they must be cleared or restored before the fixture is
// destroyed.
class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSettings = gSettings;
        ResetGfxRegistry();
        ResetParty(&gParty);
        for (int i = 0; i < kPartySize; ++i) {
            members[i] = Character{};
            std::snprintf(members[i].name, sizeof members[i].name, "M%d", i + 1);
            members[i].hitPoints = 10;
            members[i].hitPointsMax = 10;
            members[i].protectedMember = kNoMember;
            gParty.members[i] = &members[i];
        }
        for (BattleMonster& m : gBattleMonsters) m = BattleMonster{};
        gBattleState = BattleState{};
        gBattleScreen = BattleScreenState{};
        // Set explicitly because 0 is a valid member index and would mean an open choice for
        // member 0.
        gBattleScreen.itemPopupMember = gBattleScreen.spellPopupMember = gBattleScreen.fortifyMember = kNoChoice;
        gSettings.viewMode = VIEW_CLASSIC_2D;
        gSettings.difficulty = 2;
        gSettings.effectsOn = 0;
        ClearAdventureLog();
        ClearBattleLog();
        savedWorld = gWorld;
        // Saves the pointers only; the actors behind them are neither copied nor freed. The rat,
        // id 1, then sits at index 0 and the ghoul, id 2, at index 1.
        std::memcpy(savedActors, gActorTable, sizeof savedActors);
        std::memset(gActorTable, 0, sizeof gActorTable);
        gActorTable[0] = &rat.def;
        gActorTable[1] = &ghoul.def;
        ClearEncounters();
        map = std::make_unique<MapRecord>();
        ResetMapRecord(map.get());
        map->id = 1;
        gWorld.currentMap = map.get();
        gWorld.mapId = 1;
        gWorld.x = 6;
        gWorld.y = 2;
        gWorld.facing = FACING_PLUS_Y;
        gWorld.inGameScreen = SCREEN_EXPLORATION;
    }
    void TearDown() override {
        ClearEncounters();
        // Drops the pointer to this fixture's map before the map is released.
        gWorld = savedWorld;
        std::memcpy(gActorTable, savedActors, sizeof savedActors);
        // Slots filled by a test point at rat or ghoul, which end with the fixture.
        for (BattleMonster& m : gBattleMonsters) m = BattleMonster{};
        ResetParty(&gParty);
        gSettings = savedSettings;
        ResetGfxRegistry();
        ClearAdventureLog();
        ClearBattleLog();
    }

    Settings savedSettings;
    WorldState savedWorld;
    ActorDef* savedActors[kActorTableSize] = {};
    actor_fixture::TestActor rat{1, 6, 6};
    actor_fixture::TestActor ghoul{2, 9, 9};
    std::unique_ptr<MapRecord> map;
    Character members[kPartySize];
};
