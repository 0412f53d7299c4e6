// The 3D first-person view: the sky and scene targets of the party's surroundings.
#pragma once

#include <cstdint>

#include "raylib.h"

struct EnvironmentSet;
struct MapRecord;

// Draws this frame's sky target and scene target (texture mode is ended on return). The camera is aimed
// first (AimViewCamera). Without a current map or its environment set both targets keep their image.
void RenderDungeonView3D();
// On (the default): cells, floor and ceiling tiles wholly behind the camera or beside its view are not
// drawn (their fountains and portals still animate). Off draws every one, for comparisons.
void SetView3DSkipsUnseenCells(bool skip);
// Cells and tiles the last RenderDungeonView3D skipped.
int32_t CountView3DSkipsLastFrame();
// Inside the screen's own target: clears to opaque black, then draws the sky and the scene target whole.
void DrawDungeonView3DTargets(Color tint);

// True when the sky pass shows black: an indoor flag of exactly 1 or a roofed party cell.
bool IsView3DClosed(const MapRecord* map);
// Plans the open sky, clouds and horizon into the 2D view's list of draws, advancing the clouds and the
// players; returns the colour the sky target is cleared to.
Color PlanSky3D(const MapRecord* map, EnvironmentSet* set);
// Plans only the horizon (the closed view's sky pass).
void PlanHorizon3D(const MapRecord* map, EnvironmentSet* set);
