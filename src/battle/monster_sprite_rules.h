// Rules of the monster sprites without drawing: the walk to their places, the target markers of the
// targeting panel, and where and how fast the battle effect runs.
#pragma once

#include <cstdint>

inline constexpr int32_t kBattleViewX = 110;
inline constexpr int32_t kBattleViewY = 49;
inline constexpr int32_t kBattleViewWidth = 420;
inline constexpr int32_t kBattleViewHeight = 261;
inline constexpr uint8_t kMarkerRestAlpha = 125;
inline constexpr uint8_t kNoMarker = 255;

// Slots in drawing order: the second row, then the front row.
inline constexpr int kMonsterDrawOrder[10] = {5, 6, 7, 8, 9, 0, 1, 2, 3, 4};

// x now one step towards the target: 1 px under 20 away, 2 for 20..29, 3 from 30.
int32_t StepMonsterApproach(int32_t xNow, int32_t targetX);

// Refills the 20 markers from the living monsters, for a targeting panel picture of this size centred in
// the view; alphas stay.
void LayOutMonsterMarkers(int32_t panelWidth, int32_t panelHeight);
// Clears every marker to monster -1, group -1, x 0, y 0, alpha 125.
void ClearMonsterMarkers();
// Groups 0..3 that still hold a living monster.
int CountLivingGroups();
// Index of the first marker of the group, kNoMarker when none; the last one, -1 when none.
int FindFirstMarkerOfGroup(int group);
int FindLastMarkerOfGroup(int group);

// Updates of the battle effect in one frame: 3 with Space or the right bumper held, 2 at battle speed 2,
// else 1.
int GetBattleEffectUpdates(bool fastHeld, int battleSpeed);
// True when an effect of this layer byte is drawn just before draw step 0..9.
bool IsEffectDrawnBeforeStep(int layer, int step);
