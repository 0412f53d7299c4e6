// Arrows: left, right, up, down and the two turns, in gold on a clear ground; hover glows, pressed sinks a
// pixel and darkens.
#include <cmath>

#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

namespace {

int ArrowState(const KitFrame& f) {
    if (f.param == ARROW_UP_DOWN) return (f.column / 2) % 3;
    if (f.columns >= 3) return f.column % 3;
    if (f.rows >= 3) return f.row % 3;
    return 0;
}

}  // namespace

void DrawKitArrow(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    const int state = ArrowState(f);
    const Color fill = state == 1 ? KitTone(kKitGold, 0.45f) : (state == 2 ? KitTone(kKitGold, -0.3f) : kKitGold);
    const Color edge = KitTone(kKitWood, -0.5f);
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const float drop = state == 2 ? 1.0f : 0.0f;
    const float s = std::fmin(w, h) / 2 - 1.5f;
    const float cx = w / 2;
    // Left and right arrows are centred; in a narrow place they keep to a third of it at the side they point
    // to, leaving its inner side clear (an options value is written right beside its left arrow).
    const bool narrow = w <= 12.0f;
    const float depth = narrow ? w / 3.0f : s * 1.5f;
    const float tip = narrow ? 0.5f : cx - depth / 2;
    const float half = narrow ? std::fmin(h / 2 - 2.0f, 5.0f) : s;
    const float cy = h / 2 + drop;
    if (state == 1) KitEllipse(c, cx, cy, s + 1.5f, s + 1.5f, Color{255, 220, 120, 90});
    const uint8_t way = f.param == ARROW_UP_DOWN ? static_cast<uint8_t>(f.column % 2 == 0 ? ARROW_UP : ARROW_DOWN)
                                                 : f.param;
    switch (way) {
        case ARROW_LEFT: KitTriangle(c, {tip, cy}, {tip + depth, cy - half}, {tip + depth, cy + half}, fill); break;
        case ARROW_RIGHT:
            KitTriangle(c, {w - tip, cy}, {w - tip - depth, cy - half}, {w - tip - depth, cy + half}, fill);
            break;
        case ARROW_UP:
        case ARROW_DOWN: {
            // A flat place (the sheet's member arrows) takes an arrow as wide as it is, not as its height.
            const float sx = w > h * 1.2f ? w / 2 - 1.5f : s;
            const float sy = way == ARROW_UP ? s : -s;
            KitTriangle(c, {cx, cy - sy}, {cx - sx, cy + sy * 0.7f}, {cx + sx, cy + sy * 0.7f}, fill);
            break;
        }
        case ARROW_TURN_LEFT:
        case ARROW_TURN_RIGHT: {
            // A bent shaft with its head pointing back to the side.
            const float side = way == ARROW_TURN_LEFT ? -1.0f : 1.0f;
            KitLine(c, cx + side * s * 0.8f, cy + s * 0.8f, cx + side * s * 0.8f, cy - s * 0.2f, 2.5f, fill);
            KitLine(c, cx + side * s * 0.8f, cy - s * 0.2f, cx - side * s * 0.2f, cy - s * 0.2f, 2.5f, fill);
            KitTriangle(c, {cx - side * s * 1.1f, cy - s * 0.2f}, {cx - side * s * 0.2f, cy - s},
                        {cx - side * s * 0.2f, cy + s * 0.6f}, fill);
            break;
        }
    }
    // A narrow arrow keeps its few pixels gold.
    if (!narrow || (way != ARROW_LEFT && way != ARROW_RIGHT)) KitOutlineShape(c, edge);
}
