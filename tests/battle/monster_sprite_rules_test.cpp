/*
 * Checks how a monster steps towards its target, how many updates a battle effect gets, at which
 * draw step it appears, and where the markers of living monsters go. The approach and effect rules
 * are tested through their arguments and results alone. The marker tests instead fill the global
 * monster slots, lay the markers out and read them back from the battle state. Slots belong to
 * groups in fives, so slots 15 to 19 form group 3.
 */
#include "battle/monster_sprite_rules.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/battle_fixture.h"

namespace {

class MarkerTest : public BattleTest {
protected:
    void Place(int slot) {
        gBattleMonsters[slot].definition = &rat.def;
        gBattleMonsters[slot].hitPoints = gBattleMonsters[slot].maxHitPoints = 5;
    }
    // Stops at the first entry without a monster, so the markers have to be packed from the front
    // of the array.
    static std::vector<std::pair<int, int>> Markers() {
        std::vector<std::pair<int, int>> out;
        for (const MonsterMarker& m : gBattleState.markers) {
            if (m.monster < 0) break;
            out.push_back({m.x, m.y});
        }
        return out;
    }
};

TEST(MonsterApproach, StepSizeFollowsTheRemainingDistance) {
    // From 25 away the steps are 2, 2 and 2, then the last 19 take one each: 3 + 19 = 22 frames.
    // Multiplying by the direction lets both ways share the same expected steps.
    for (const int dir : {1, -1}) {
        int32_t x = 100;
        const int32_t target = 100 + 25 * dir;
        std::vector<int32_t> steps;
        int frames = 0;
        while (x != target && frames < 100) {
            const int32_t next = StepMonsterApproach(x, target);
            steps.push_back((next - x) * dir);
            x = next;
            ++frames;
        }
        EXPECT_EQ(frames, 22) << dir;
        EXPECT_EQ(std::vector<int32_t>(steps.begin(), steps.begin() + 4), (std::vector<int32_t>{2, 2, 2, 1}));
    }
    EXPECT_EQ(StepMonsterApproach(0, 40), 3);
    EXPECT_EQ(StepMonsterApproach(7, 7), 7);
}

TEST(BattleEffect, PaceAndLayer) {
    EXPECT_EQ(GetBattleEffectUpdates(true, 0), 3);
    EXPECT_EQ(GetBattleEffectUpdates(true, 2), 3);
    EXPECT_EQ(GetBattleEffectUpdates(false, 2), 2);
    EXPECT_EQ(GetBattleEffectUpdates(false, 1), 1);
    struct Case {
        int layer, step;
    };
    // Layer 3 or more before slot 5 (step 0), 2 before slot 0 (step 5), below 2 before slot 4 (step 9).
    for (const Case c : {Case{3, 0}, Case{7, 0}, Case{2, 5}, Case{1, 9}, Case{0, 9}}) {
        for (int step = 0; step < 10; ++step) {
            EXPECT_EQ(IsEffectDrawnBeforeStep(c.layer, step), step == c.step) << c.layer << " " << step;
        }
    }
    // Steps are places in this order, so step 0 draws slot 5 and step 9 draws slot 4.
    EXPECT_EQ(kMonsterDrawOrder[0], 5);
    EXPECT_EQ(kMonsterDrawOrder[9], 4);
}

TEST_F(MarkerTest, MarkersFollowTheLivingMonstersOfEachGroup) {
    for (int k = 0; k < 5; ++k) Place(k);
    // The monster still has hit points, but the death status alone takes it out of the living. Its
    // group then uses the four-marker pattern, and marker 1 belongs to monster 2.
    gBattleMonsters[1].statusStrengths[kMonsterStatusDeath] = 1;  // dying: four living
    for (int k = 15; k < 20; ++k) Place(k);
    ClearMonsterMarkers();
    // The origin is (320, 179) less half of each argument: 320 - 125 = 195 and 179 - 100 = 79.
    LayOutMonsterMarkers(250, 200);  // origin (195, 79)
    const std::vector<std::pair<int, int>> expected = {
        {195 + 70, 79 + 163}, {195 + 172, 79 + 163}, {195 + 104, 79 + 178}, {195 + 138, 79 + 178},
        {195 + 90, 79 + 34},  {195 + 183, 79 + 49},  {195 + 59, 79 + 49},   {195 + 121, 79 + 49},
        {195 + 152, 79 + 34},
    };
    EXPECT_EQ(Markers(), expected);
    EXPECT_EQ(gBattleState.markers[1].monster, 2);
    EXPECT_EQ(gBattleState.markers[4].monster, 15);
    EXPECT_EQ(gBattleState.markers[4].group, 3);
    EXPECT_EQ(gBattleState.markers[9].monster, -1);
    EXPECT_EQ(gBattleState.markers[0].alpha, kMarkerRestAlpha);
    EXPECT_EQ(CountLivingGroups(), 2);
    EXPECT_EQ(FindFirstMarkerOfGroup(3), 4);
    EXPECT_EQ(FindLastMarkerOfGroup(3), 8);
    EXPECT_EQ(FindFirstMarkerOfGroup(1), kNoMarker);
    EXPECT_EQ(FindLastMarkerOfGroup(1), -1);
}

TEST_F(MarkerTest, SmallGroupsUseTheirOwnRows) {
    Place(5);
    // Slots 11 and 13 are both in group 2. The number of living monsters picks the pattern, so the
    // gap between them does not matter.
    Place(11);
    Place(13);
    LayOutMonsterMarkers(0, 0);  // origin (320, 179)
    const std::vector<std::pair<int, int>> expected = {{320 + 121, 179 + 127}, {320 + 90, 179 + 84}, {320 + 152, 179 + 84}};
    EXPECT_EQ(Markers(), expected);
}

}  // namespace
