// Pointers: an arrow, a pointing hand, a busy hourglass, a cross-hair and a magnifier, light with a dark edge.
#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

void DrawKitCursor(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    const Color fill{250, 246, 232, 255};
    const Color edge{20, 16, 12, 255};
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    switch (f.index) {
        case 0:  // the arrow, its tip at the frame's corner
            KitTriangle(c, {1, 1}, {1, h * 0.72f}, {w * 0.62f, h * 0.55f}, fill);
            KitLine(c, w * 0.25f, h * 0.55f, w * 0.45f, h * 0.88f, 3.0f, fill);
            break;
        case 1:  // a hand with the finger up
            KitFill(c, 6, 1, 4, 12, fill);
            KitFill(c, 3, 10, 13, 10, fill);
            KitFill(c, 10, 8, 3, 4, fill);
            KitFill(c, 13, 9, 3, 4, fill);
            break;
        case 2:  // an hourglass
            KitFill(c, 2, 2, static_cast<int>(w) - 4, 2, fill);
            KitFill(c, 2, static_cast<int>(h) - 4, static_cast<int>(w) - 4, 2, fill);
            KitTriangle(c, {4, 4}, {w - 4, 4}, {w / 2, h / 2}, fill);
            KitTriangle(c, {4, h - 4}, {w - 4, h - 4}, {w / 2, h / 2}, fill);
            break;
        case 3:  // a cross-hair
            KitRing(c, w / 2, h / 2, 7.0f, 2.0f, fill);
            KitFill(c, static_cast<int>(w / 2) - 1, 2, 2, static_cast<int>(h) - 4, fill);
            KitFill(c, 2, static_cast<int>(h / 2) - 1, static_cast<int>(w) - 4, 2, fill);
            break;
        case 5:  // the map's move hand: an open palm
            KitFill(c, 4, 8, 11, 10, fill);
            for (int finger = 0; finger < 4; ++finger) KitFill(c, 4 + 3 * finger, 2, 2, 7, fill);
            KitFill(c, 14, 10, 3, 3, fill);
            break;
        case 6:  // the walk marker: a ring with a dot, its centre at the frame's corner area
            KitRing(c, 6.0f, 6.0f, 5.0f, 2.0f, fill);
            KitFill(c, 5, 5, 3, 3, fill);
            break;
        case 7:  // the quill, its nib at the bottom left
            KitLine(c, 3.0f, h - 3.0f, w - 3.0f, 3.0f, 3.0f, fill);
            KitTriangle(c, {w * 0.45f, h * 0.2f}, {w - 2.0f, 2.0f}, {w * 0.8f, h * 0.55f}, fill);
            break;
        default:  // a magnifier
            KitRing(c, w * 0.42f, h * 0.35f, 6.0f, 2.0f, fill);
            KitLine(c, w * 0.6f, h * 0.5f, w * 0.9f, h * 0.85f, 3.0f, fill);
            break;
    }
    KitOutlineShape(c, edge);
}
