// Shared set-up of the battle rule tests: six plain members, empty monster slots, no pictures registered,
// and the settings, logs and world the battle touches put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "assets/gfx_registry.h"
#include "battle/battle_state.h"
#include "core/game_logs.h"
#include "core/settings.h"
#include "party/party.h"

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
        gBattleScreen.itemPopupMember = gBattleScreen.spellPopupMember = gBattleScreen.fortifyMember = kNoChoice;
        gSettings.viewMode = VIEW_CLASSIC_2D;
        gSettings.difficulty = 2;
        gSettings.effectsOn = 0;
        ClearAdventureLog();
        ClearBattleLog();
    }
    void TearDown() override {
        for (BattleMonster& m : gBattleMonsters) m = BattleMonster{};
        ResetParty(&gParty);
        gSettings = savedSettings;
        ResetGfxRegistry();
        ClearAdventureLog();
        ClearBattleLog();
    }

    Settings savedSettings;
    Character members[kPartySize];
};
