// Splash logos: a field of the picture's own colour with a small emblem in a lighter tone.
#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

void DrawKitLogo(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    KitFill(c, 0, 0, c.width, c.height, f.tint);
    const Color mark = KitTone(f.tint, 0.55f);
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    if (f.param == 0) {
        // A quill: a slanted vane and its shaft.
        KitLine(c, w * 0.38f, h * 0.82f, w * 0.62f, h * 0.18f, 2.0f, mark);
        KitTriangle(c, Vector2{w * 0.62f, h * 0.18f}, Vector2{w * 0.52f, h * 0.34f}, Vector2{w * 0.60f, h * 0.42f},
                    mark);
        KitFill(c, static_cast<int>(w * 0.3f), static_cast<int>(h * 0.86f), static_cast<int>(w * 0.4f), 2, mark);
    } else {
        // Three dots over a thin rule.
        for (int k = -1; k <= 1; ++k) KitDisc(c, w / 2 + k * 10.0f, h * 0.4f, 2.0f, mark);
        KitFill(c, static_cast<int>(w * 0.2f), static_cast<int>(h * 0.7f), static_cast<int>(w * 0.6f), 1, mark);
    }
}
