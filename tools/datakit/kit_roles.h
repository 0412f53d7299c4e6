// What each picture stands for (its role), by entry-name pattern, and the drawing routine of each role. One
// file per role holds its routine (kit_draw_*.cpp).
#pragma once

#include <cstdint>

#include "assets/packer.h"
#include "raylib.h"

enum KitRole : uint8_t {
    ROLE_PANEL,         // a body with a border and a subtle texture
    ROLE_WINDOW_PIECE,  // a piece of a tiled window frame: border only on its outer sides
    ROLE_BACKDROP,      // a whole-screen or whole-view scene
    ROLE_BUTTON,        // a bevelled face per state (normal, hover, pressed, disabled) with the row's caption
    ROLE_SLICE_BUTTON,  // left, middle and right slices of three states
    ROLE_ARROW,         // an arrow per state
    ROLE_CLOSE_BOX,     // a cross in a box per state
    ROLE_CHECK_BOX,     // a box, empty or ticked
    ROLE_CURSOR,        // pointers: arrow, hand, busy ...
    ROLE_ICON,          // a symbol from the icon table
    ROLE_PORTRAIT,      // a head-and-shoulders silhouette
    ROLE_MONSTER,       // a monster silhouette by family
    ROLE_BAR,           // a gauge bar
    ROLE_TITLE_LAYER,   // one small shape of the title's stacked layers
    ROLE_FOCUS_MARK,    // a bright gem that marks the focused row
    ROLE_TEXTURE,       // a repeating surface (brick, flagstone, planks ...)
    ROLE_EFFECT,        // a burst of light
    ROLE_MAP_TILE,      // a flat map tile
    ROLE_LOGO,          // a splash logo: its own colour with an emblem
    ROLE_CREATION_SHEET,  // the creation sheet's panel with its fixed furniture
};

struct KitRoleRule {
    uint8_t archive;  // PackArchiveId or KIT_ANY_ARCHIVE
    const char* pattern;
    uint8_t role;
    uint8_t param;
};

// The role of an entry; false when no rule names it (the picture keeps its plain box).
bool FindKitRole(const PackEntry& entry, KitRoleRule* out);
// Draws every frame of the picture in its role. The image holds columns x rows frames.
void DrawKitRolePicture(Image* image, const KitRoleRule& role, const PackEntry& entry, int frameWidth,
                        int frameHeight, int columns, int rows, Color tint, const char* rowCaptions);
