// Check boxes: a sunken box, empty or ticked; a sheet of states ticks every frame and shades it by state.
#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

void DrawKitCheckBox(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    const int state = f.columns >= 3 ? f.column % 3 : 0;
    const bool ticked = f.columns >= 3 || f.index % 2 == 1;
    const Color face = state == 1 ? KitTone(kKitWood, 0.3f) : (state == 2 ? KitTone(kKitWood, -0.3f) : kKitWood);
    KitBevel(c, 0, 0, c.width, c.height, face, 1, true);
    if (state == 1) KitOutline(c, 0, 0, c.width, c.height, kKitGold);
    if (!ticked) return;
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const Color tick{120, 220, 110, 255};
    KitLine(c, w * 0.3f, h * 0.5f, w * 0.45f, h * 0.75f, 1.6f, tick);
    KitLine(c, w * 0.45f, h * 0.75f, w * 0.72f, h * 0.25f, 1.6f, tick);
}
