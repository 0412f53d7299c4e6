// Close boxes: a red-brown box with a light cross; hover lighter with a gold rim, pressed sunken.
#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

void DrawKitCloseBox(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    const int state = KitButtonState(f) % 3;
    const Color base{150, 50, 40, 255};
    const Color face = state == 1 ? KitTone(base, 0.25f) : (state == 2 ? KitTone(base, -0.35f) : base);
    KitBevel(c, 0, 0, c.width, c.height, face, 1, state == 2);
    if (state == 1) KitOutline(c, 0, 0, c.width, c.height, kKitGold);
    const float drop = state == 2 ? 1.0f : 0.0f;
    const float m = c.width >= 12 ? 3.5f : 3.0f;
    const Color cross{255, 236, 200, 255};
    KitLine(c, m, m + drop, c.width - m, c.height - m + drop, 1.6f, cross);
    KitLine(c, c.width - m, m + drop, m, c.height - m + drop, 1.6f, cross);
}
