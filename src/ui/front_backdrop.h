// The front end's backdrop: the main menu's picture and panel, which the creation screens also draw under
// their own panels. The main menu loads and frees it.
#pragma once

#include <cstdint>

#include "assets/sprite.h"
#include "raylib.h"

constexpr int kMenuPanelX = 237;
constexpr int kMenuPanelY = 91;

struct FrontBackdrop {
    SpriteImage background;   // "mmenu.png"
    SpriteImage panel;        // "panel.png"
    RenderTexture2D target;   // the clear colour, background and panel, drawn once per load
    uint8_t drawn;
    uint8_t loaded;           // set while the main menu is loaded
};

extern FrontBackdrop gFrontBackdrop;

// The backdrop never changes while the menu is loaded: drawn once into its target, then copied, which software
// GL does for a fraction of the cost of drawing the full-screen picture. Called outside the screen target.
void PrepareFrontBackdrop();
// The clear colour and the background (and the menu's panel) into the current target.
void DrawFrontBackdrop();
