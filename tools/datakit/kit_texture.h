// Surfaces shared by the model textures and the 2D view's pictures.
#pragma once

#include <cstdint>

#include "raylib.h"

enum KitSurface : uint8_t {
    SURFACE_BRICK,
    SURFACE_FLAGSTONE,
    SURFACE_PLANKS,
    SURFACE_DOOR,  // planks in a frame with iron bands
    SURFACE_GRASS,
    SURFACE_WATER,
    SURFACE_BEAMS,
    SURFACE_ROUGH,
};

// The surface's colour at (u, v), each 0..1 across one cell's face or tile.
Color KitSurfaceTexel(uint8_t surface, float u, float v, Color base);
// The colour a surface is drawn in where nothing else decides it (brick, stone, wood, grass, water).
Color KitSurfaceColour(uint8_t surface);
// Darker with distance in cells, so that nearer slots stand out.
Color KitDistanceShade(Color c, float distance);
// The surface a picture's name suggests: doors, water, grass, floors, ceilings, wood, rock, else brick.
uint8_t KitSurfaceOfName(const char* name);
