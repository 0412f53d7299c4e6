// The monster approach step, the marker layout and the effect's pace and layer.
#include "battle/monster_sprite_rules.h"

#include "battle/battle_state.h"

namespace {

// Works out monster positions, marker places and effect timing without drawing anything.
// LayOutMonsterMarkers packs the living monsters group by group into the front of
// gBattleState.markers, taking its offsets from a table chosen by how many of the group live. The
// marker searches read that array and so depend on the last layout. The approach and effect rules
// depend on their arguments alone.
struct Offset {
    int16_t dx, dy;
};

// [living count - 1][group][index]: the marker offsets from the panel's top-left corner.
constexpr Offset kMarkerOffsets[kMonsterGroupSize][kMonsterGroupCount][kMonsterGroupSize] = {
    {{{121, 170}}, {{121, 127}}, {{121, 84}}, {{121, 41}}},
    {{{90, 170}, {152, 170}}, {{90, 127}, {152, 127}}, {{90, 84}, {152, 84}}, {{90, 41}, {152, 41}}},
    {{{80, 163}, {162, 163}, {121, 178}},
     {{80, 120}, {172, 120}, {121, 135}},
     {{80, 77}, {172, 77}, {121, 92}},
     {{80, 34}, {172, 34}, {121, 49}}},
    {{{70, 163}, {172, 163}, {104, 178}, {138, 178}},
     {{70, 120}, {162, 120}, {104, 135}, {138, 135}},
     {{70, 77}, {162, 77}, {104, 92}, {138, 92}},
     {{70, 34}, {162, 34}, {104, 49}, {138, 49}}},
    {{{90, 163}, {152, 163}, {59, 178}, {121, 178}, {183, 178}},
     {{90, 120}, {152, 120}, {59, 135}, {121, 135}, {183, 135}},
     {{90, 77}, {152, 77}, {59, 92}, {121, 92}, {183, 92}},
     {{90, 34}, {183, 49}, {59, 49}, {121, 49}, {152, 34}}},
};

constexpr int kEffectLayerBack = 3;   // before the second row
constexpr int kEffectLayerMiddle = 2; // between the rows
constexpr int kFirstFrontStep = 5;
constexpr int kLastStep = 9;

}  // namespace

// The step is never longer than the distance left, so the walk can't overshoot: 30 away moves 3,
// 19 away moves 1.
int32_t StepMonsterApproach(int32_t xNow, int32_t targetX) {
    if (xNow == targetX) return xNow;
    const int32_t distance = xNow < targetX ? targetX - xNow : xNow - targetX;
    const int32_t step = distance < 20 ? 1 : distance < 30 ? 2 : 3;
    return xNow < targetX ? xNow + step : xNow - step;
}

void ClearMonsterMarkers() {
    for (MonsterMarker& m : gBattleState.markers) m = MonsterMarker{-1, -1, 0, 0, kMarkerRestAlpha};
}

// Markers beyond the living monsters keep monster and group -1, which is how an unused entry is
// recognised.
void LayOutMonsterMarkers(int32_t panelWidth, int32_t panelHeight) {
    for (MonsterMarker& m : gBattleState.markers) {
        m.monster = -1;
        m.group = -1;
        m.x = 0;
        m.y = 0;
    }
    // A panel 200 wide starts at 110 + 210 - 100 = 220.
    const int32_t x0 = kBattleViewX + kBattleViewWidth / 2 - panelWidth / 2;
    const int32_t y0 = kBattleViewY + kBattleViewHeight / 2 - panelHeight / 2;
    int next = 0;
    for (int g = 0; g < kMonsterGroupCount; ++g) {
        const int n = CountLivingMonsters(g);
        if (n <= 0) continue;
        int h = 0;
        for (int k = 0; k < kMonsterGroupSize && h < n && next < kBattleMonsterCount; ++k) {
            const int slot = g * kMonsterGroupSize + k;
            if (!IsMonsterLiving(&gBattleMonsters[slot])) continue;
            // The offset index counts living monsters, not slots. With only slots 0 and 3 of a
            // group alive, they take the two places of the two-monster layout and leave no gap.
            const Offset o = kMarkerOffsets[n - 1][g][h++];
            MonsterMarker& m = gBattleState.markers[next++];
            m.monster = slot;
            m.group = g;
            m.x = x0 + o.dx;
            m.y = y0 + o.dy;
        }
    }
}

int CountLivingGroups() {
    int n = 0;
    for (int g = 0; g < kMonsterGroupCount; ++g) n += CountLivingMonsters(g) > 0 ? 1 : 0;
    return n;
}

// Group -1 would match unused markers, so pass 0..3.
int FindFirstMarkerOfGroup(int group) {
    for (int i = 0; i < kBattleMonsterCount; ++i) {
        if (gBattleState.markers[i].group == group) return i;
    }
    return kNoMarker;
}

int FindLastMarkerOfGroup(int group) {
    int last = -1;
    for (int i = 0; i < kBattleMonsterCount; ++i) {
        if (gBattleState.markers[i].group == group) last = i;
    }
    return last;
}

int GetBattleEffectUpdates(bool fastHeld, int battleSpeed) {
    // The held key outranks the speed setting.
    if (fastHeld) return 3;
    return battleSpeed == 2 ? 2 : 1;
}

bool IsEffectDrawnBeforeStep(int layer, int step) {
    // Step 0 precedes the whole second row and step 5 the first front-row slot. Layers below 2
    // come before step 9, so only slot 4 is drawn over them.
    if (layer >= kEffectLayerBack) return step == 0;
    if (layer == kEffectLayerMiddle) return step == kFirstFrontStep;
    return step == kLastStep;
}
