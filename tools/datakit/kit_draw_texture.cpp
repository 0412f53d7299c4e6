// Surfaces: brick, flagstone, wooden planks in a frame, grass, rippled water and beams, as texels that the
// model textures and the 2D view's faces share; the view shades them darker with distance.
#include "kit_texture.h"

#include <cmath>
#include <cstring>

#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

namespace {

// Computes surface patterns texel by texel, with no stored image. KitSurfaceTexel turns a position
// (u, v) and a base colour into the colour of that point, using Fract to find the place inside a
// brick or plank and Vary to tone each piece. DrawKitTexture picks a surface from the file name
// through KitSurfaceOfName, then samples the pattern over its canvas. KitSurfaceColour and
// KitDistanceShade give other callers a base colour and a darkening by distance.
float Fract(float v) { return v - std::floor(v); }

// Noise from 0 to 1 is stretched to -1 to 1, so spread is the largest change either way: noise
// 0.75 with spread 0.12 gives +0.06. Passing a piece's own indices gives all its texels one tone.
Color Vary(Color base, int a, int b, uint32_t seed, float spread) {
    const float n = KitNoise(a, b, seed) * 2.0f - 1.0f;
    return KitTone(base, n * spread);
}

}  // namespace

Color KitSurfaceTexel(uint8_t surface, float u, float v, Color base) {
    const Color joint = KitTone(base, -0.5f);
    switch (surface) {
        case SURFACE_BRICK: {
            const float rows = 8.0f, across = 4.0f;
            const int row = static_cast<int>(std::floor(v * rows));
            // Odd rows shift by half a brick so that upright joints don't line up. At u 0.3, v 0.4
            // the row is 3 and shifted is 1.7, which is brick 1.
            const float shifted = u * across + (row % 2 == 0 ? 0.0f : 0.5f);
            const int brick = static_cast<int>(std::floor(shifted));
            if (Fract(v * rows) < 0.12f || Fract(shifted) < 0.05f) return joint;
            return Vary(base, brick, row, 17, 0.12f);
        }
        case SURFACE_FLAGSTONE: {
            const float across = 3.0f;
            const int row = static_cast<int>(std::floor(v * across));
            const float shifted = u * across + (row % 2 == 0 ? 0.0f : 0.35f);
            if (Fract(v * across) < 0.06f || Fract(shifted) < 0.05f) return joint;
            const Color slab = Vary(base, static_cast<int>(std::floor(shifted)), row, 29, 0.1f);
            // Specks come from a 64 by 64 grid, so their size follows the surface and not the
            // pixel count.
            return KitNoise(static_cast<int>(u * 64), static_cast<int>(v * 64), 31) > 0.9f ? KitTone(slab, -0.12f) : slab;
        }
        case SURFACE_PLANKS:
        case SURFACE_DOOR: {
            // The frame is tested before the metal bands and the planks, so the bands stop at the
            // frame.
            if (surface == SURFACE_DOOR && (u < 0.07f || u > 0.93f || v < 0.06f || v > 0.94f)) return KitTone(base, -0.35f);
            if (surface == SURFACE_DOOR && (std::fabs(v - 0.25f) < 0.025f || std::fabs(v - 0.75f) < 0.025f)) {
                return kKitMetal;
            }
            const float across = 5.0f;
            const int plank = static_cast<int>(std::floor(u * across));
            if (Fract(u * across) < 0.06f) return joint;
            const Color wood = Vary(base, plank, 0, 41, 0.1f);
            // The plank number shifts the phase, so grain streaks break at each joint; the inner
            // sine bends them across the plank.
            const float grain = std::sin((v * 40.0f + plank * 3.0f) + std::sin(u * 30.0f) * 0.6f);
            return grain > 0.85f ? KitTone(wood, -0.15f) : wood;
        }
        case SURFACE_GRASS: {
            const float n = KitNoise(static_cast<int>(u * 90), static_cast<int>(v * 90), 53);
            return n > 0.75f ? KitTone(base, 0.15f) : (n < 0.2f ? KitTone(base, -0.15f) : base);
        }
        case SURFACE_WATER: {
            // About six ripples fit the height (36 / 2π), and the sine of u makes them waver
            // sideways.
            const float ripple = std::sin(v * 36.0f + std::sin(u * 9.0f) * 1.5f);
            return ripple > 0.8f ? KitTone(base, 0.3f) : (ripple < -0.7f ? KitTone(base, -0.12f) : base);
        }
        case SURFACE_BEAMS: {
            const float across = 4.0f;
            if (Fract(v * across) < 0.1f) return joint;
            // Only v chooses the beam, so beams run along u in a single tone.
            return Vary(base, 0, static_cast<int>(std::floor(v * across)), 61, 0.08f);
        }
        default: {
            const float n = KitNoise(static_cast<int>(u * 48), static_cast<int>(v * 48), 67);
            return n > 0.8f ? KitTone(base, -0.12f) : base;
        }
    }
}

// DrawKitTexture sets its own base colours, so a change here doesn't reach the textures it draws.
Color KitSurfaceColour(uint8_t surface) {
    switch (surface) {
        case SURFACE_FLAGSTONE: return Color{112, 108, 104, 255};
        case SURFACE_PLANKS:
        case SURFACE_DOOR:
        case SURFACE_BEAMS: return Color{120, 82, 50, 255};
        case SURFACE_GRASS: return Color{70, 120, 52, 255};
        case SURFACE_WATER: return Color{44, 90, 150, 255};
        case SURFACE_ROUGH: return Color{110, 104, 96, 255};
        default: return Color{120, 84, 66, 255};  // brick
    }
}

Color KitDistanceShade(Color c, float distance) {
    // Darkens by 0.12 per unit: distance 2 gives 0.24, and from 5 on it stays at 0.6. A negative
    // distance counts as 0.
    const float amount = std::fmin(0.12f * std::fmax(distance, 0.0f), 0.6f);
    return KitTone(c, -amount);
}

// The first match wins, so the order of the tests is part of the rule; name must not be null.
uint8_t KitSurfaceOfName(const char* name) {
    if (std::strstr(name, "door") || std::strstr(name, "portcullis")) return SURFACE_DOOR;
    if (std::strstr(name, "water") || std::strstr(name, "falls")) return SURFACE_WATER;
    if (std::strstr(name, "grass") || std::strstr(name, "forest") || std::strstr(name, "evergr") ||
        std::strstr(name, "dakhura")) {
        // Must come before the general floor test, or "grass-floor.png" would turn into flagstone.
        // Greenery without "floor" in its name gets planks.
        return std::strstr(name, "floor") ? SURFACE_GRASS : SURFACE_PLANKS;
    }
    if (std::strstr(name, "floor") || std::strstr(name, "stairs")) return SURFACE_FLAGSTONE;
    if (std::strstr(name, "ceiling")) return SURFACE_BEAMS;
    if (std::strstr(name, "hut") || std::strstr(name, "camp") || std::strstr(name, "boat") ||
        std::strstr(name, "sign") || std::strstr(name, "chest") || std::strstr(name, "bag") ||
        std::strstr(name, "ladder")) {
        return SURFACE_PLANKS;
    }
    if (std::strstr(name, "cave") || std::strstr(name, "mound") || std::strstr(name, "snow")) return SURFACE_ROUGH;
    return SURFACE_BRICK;
}

void DrawKitTexture(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    const uint8_t surface = KitSurfaceOfName(f.name);
    // Stone remains the base for brick, flagstone and rough surfaces.
    Color base = kKitStone;
    if (surface == SURFACE_GRASS) base = Color{70, 110, 50, 255};
    if (surface == SURFACE_PLANKS || surface == SURFACE_DOOR || surface == SURFACE_BEAMS) base = KitTone(kKitWood, 0.2f);
    if (surface == SURFACE_WATER) base = Color{40, 80, 130, 255};
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1 and the pattern
            // even: on a door 64 wide, the frame takes 4 columns on each side.
            KitPlot(c, x, y, KitSurfaceTexel(surface, (x + 0.5f) / c.width, (y + 0.5f) / c.height, base));
        }
    }
}
