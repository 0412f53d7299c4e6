// Map tiles: a flat colour per kind of cell (floor, wall, water, door, stairs ...) with a faint edge.
#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

namespace {

constexpr Color kCellColours[] = {
    {64, 58, 52, 255},   {150, 140, 120, 255}, {60, 100, 170, 255}, {130, 90, 50, 255},  {200, 180, 90, 255},
    {70, 120, 60, 255},  {110, 110, 120, 255}, {170, 60, 50, 255},  {90, 70, 110, 255},  {200, 200, 190, 255},
    {40, 40, 44, 255},   {120, 150, 90, 255},  {160, 120, 80, 255}, {80, 150, 160, 255}, {180, 100, 140, 255},
    {230, 220, 160, 255},
};

}  // namespace

void DrawKitMapTile(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    const Color fill = kCellColours[f.index % static_cast<int>(sizeof kCellColours / sizeof kCellColours[0])];
    KitFill(c, 0, 0, c.width, c.height, fill);
    if (c.width >= 6) KitOutline(c, 0, 0, c.width, c.height, KitTone(fill, -0.3f));
}
