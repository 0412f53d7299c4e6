// 3D floor and ceiling models of the environment sets: cached archive models and the built floor tile.
#pragma once

#include <cstdint>

#include "raylib.h"

struct EnvironmentSet;

inline constexpr int kFloorTileSide = 5;  // vertices per row and column
inline constexpr int kFloorTileVertexCount = kFloorTileSide * kFloorTileSide;
inline constexpr int kFloorTileTriangleCount = 32;

// The first of the 20 sets with that id, or null.
EnvironmentSet* GetEnvironmentSetRecord(int32_t id);

// Height of tile vertex (column j, row b): 0 on the border, a fixed bump inside.
float FloorTileHeight(int j, int b);

// A 4 x 4 unit tile of 25 vertices from the picture of the model archive, as the floor model of the set
// with that id; nothing when a set with the id has a floor model already.
void BuildFloorMesh(const char* picture, int32_t id);
// The cached model of the model archive's entry as the set's floor (ceiling) model, unless it has one.
void LoadFloorModel(const char* entry, int32_t id);
void LoadCeilingModel(const char* entry, int32_t id);
// A downward-facing 2 x 2 unit plane as the set's ceiling model, unless it has one. Not used by the game.
void BuildCeilingPlane(const char* picture, int32_t id);
