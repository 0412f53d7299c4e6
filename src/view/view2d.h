// The 2D first-person view: entry points, the order of the view and its backdrop.
#pragma once

#include <cstdint>
#include <climits>

struct EnvironmentSet;
struct MapRecord;

// While 1 the backdrop leaves out sky, clouds, horizon and waterfall (set by the smooth-2D slide).
extern uint8_t gSkipSkyAndHorizon;

// Draws the view of the party's position at the view origin onto the active target; offscreen: into the
// first viewport target at (0, 0), without clearing it. Screens call it before beginning their own target.
void RenderDungeonView2D(bool offscreen);
// The entry the screens call: RenderDungeonView2D(false).
void DrawDungeonView2D();

inline constexpr int32_t kNoPointer = INT32_MIN;

// Plans the whole view into the list of draws, advancing clouds, water and players, with the pointer on the
// virtual screen for the secret buttons; false (an empty list, nothing advanced, no hovered button) without
// a current map or with a facing above 3.
bool PlanDungeonView2D(int32_t pointerX = kNoPointer, int32_t pointerY = kNoPointer);
void PlanBackdrop(MapRecord* map, EnvironmentSet* set);

// A cloud offset read back from a saved game: 0 when not finite, else clamped to +-(420 + texture width).
float SanitizeCloudOffset(float offset, int32_t textureWidth);
