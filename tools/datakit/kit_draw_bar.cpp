// Gauge bars: a filled bar in the colour of what it measures (hit points red, mana blue, stamina green) or,
// for the skill rows, an empty sunken slot.
#include <cstring>

#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

void DrawKitBar(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    const char* base = std::strncmp(f.name, "cc-", 3) == 0 ? f.name + 3 : f.name;
    Color fill{90, 170, 80, 255};
    if (base[0] == 'h') fill = Color{200, 50, 40, 255};
    if (base[0] == 'm') fill = Color{60, 100, 220, 255};
    if (f.param == 1) {
        KitBevel(c, 0, 0, c.width, c.height, KitTone(kKitWood, -0.3f), 1, true);
        return;
    }
    fill = ChooseKitBodyColour(f.name, fill);
    // A lit top row and a shaded bottom row make the bar round.
    for (int y = 0; y < c.height; ++y) {
        const float t = c.height > 1 ? static_cast<float>(y) / (c.height - 1) : 0.5f;
        const Color row = t < 0.35f ? KitTone(fill, 0.35f * (1 - t / 0.35f)) : KitTone(fill, -0.35f * (t - 0.35f));
        KitFill(c, 0, y, c.width, 1, row);
    }
}
