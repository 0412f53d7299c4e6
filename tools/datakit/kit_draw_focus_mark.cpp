// The focus mark: a bright gem with a dark edge that stands out on every panel the kit draws.
#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

void DrawKitFocusMark(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    KitTriangle(c, {w / 2, 0.5f}, {w - 0.5f, h / 2}, {w / 2, h - 0.5f}, Color{255, 210, 60, 255});
    KitTriangle(c, {w / 2, 0.5f}, {0.5f, h / 2}, {w / 2, h - 0.5f}, Color{255, 236, 130, 255});
    KitDisc(c, w * 0.42f, h * 0.38f, w * 0.12f, Color{255, 255, 240, 255});
    KitOutlineShape(c, Color{40, 20, 0, 255});
}
