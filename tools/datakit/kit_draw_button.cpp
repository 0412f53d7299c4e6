// Buttons: a bevelled face with the row's caption; each state of the sheet looks different: normal (raised),
// hover (lighter with a gold rim), pressed (sunken and darker, the caption a pixel lower) and disabled (grey).
// The slice sheet (left, middle and right pieces of three states) follows the same looks.
#include <cstring>

#include "kit.h"
#include "kit_contrast.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

namespace {

struct Look {
    Color face;
    bool sunken;
    bool rim;
    int captionDrop;
};

Look LookOf(const char* name, Color body, int state, int column) {
    switch (state) {
        case 1: return Look{ChooseKitBodyColour(name, KitTone(body, 0.14f), column), false, true, 0};
        case 2: return Look{ChooseKitBodyColour(name, KitTone(body, -0.3f), column), true, true, 1};
        case 3: return Look{KitMix(body, Color{110, 110, 110, 255}, 0.7f), false, false, 0};
        default: return Look{body, false, false, 0};
    }
}

void Face(const KitCanvas& c, const Look& look, int x, int y, int width, int height, int depth) {
    KitBevel(c, x, y, width, height, look.face, depth, look.sunken);
    if (look.rim) KitOutline(c, x, y, width, height, kKitGold);
}

void Caption(const KitFrame& f, const Look& look, int state) {
    if (!f.caption || f.caption[0] == '\0') return;
    const KitCanvas& c = f.canvas;
    const Color ink = state == 3 ? Color{150, 150, 150, 255} : kKitButtonCaption;
    for (int size = c.height * 2 / 5 > 7 ? c.height * 2 / 5 : 7; size >= 6; --size) {
        if (KitCaptionWidth(f.caption, size) <= c.width - 8 || size == 6) {
            KitCaption(c, f.caption, c.width / 2, c.height / 2 + look.captionDrop, size, ink);
            return;
        }
    }
}

// Paired plus and minus buttons: a minus on the first of each pair, a plus on the second.
void PlusMinus(const KitFrame& f, const Look& look) {
    if (f.param != STATES_PAIRED || !std::strstr(f.name, "plmin")) return;
    const KitCanvas& c = f.canvas;
    const int cx = c.width / 2, cy = c.height / 2 + look.captionDrop, arm = c.width / 3;
    KitFill(c, cx - arm, cy, 2 * arm + 1, 1, kKitButtonCaption);
    if (f.column % 2 == 1) KitFill(c, cx, cy - arm, 1, 2 * arm + 1, kKitButtonCaption);
}

}  // namespace

void DrawKitButton(const KitFrame& f) {
    // The map's side buttons stand 33 pixels apart: each face keeps to the top 31 rows of its frame.
    constexpr int kMapUiFaceHeight = 31;
    if (std::strcmp(f.name, "mapui.png") == 0 && f.canvas.height > kMapUiFaceHeight) {
        KitFrame top = f;
        top.canvas.height = kMapUiFaceHeight;
        DrawKitButton(top);
        return;
    }
    const KitCanvas& c = f.canvas;
    const int state = KitButtonState(f);
    const Color body = ChooseKitBodyColour(f.name, KitTone(kKitWood, 0.1f), f.column);
    const Look look = LookOf(f.name, body, state, f.column);
    const int depth = c.width >= 20 && c.height >= 14 ? 2 : 1;
    Face(c, look, 0, 0, c.width, c.height, depth);
    Caption(f, look, state);
    PlusMinus(f, look);
}

void DrawKitSliceButton(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    // Frames 0-2 normal, 3-5 hover, 6-8 pressed; in each, left, middle and right.
    const int state = (f.index / 3) % 3;
    const int piece = f.index % 3;
    const Color body = ChooseKitBodyColour(f.name, KitTone(kKitWood, 0.1f), f.column);
    const Look look = LookOf(f.name, body, state, f.column);
    // The face is drawn wider than the frame so that only the outer piece shows its side.
    const int x = piece == 0 ? 0 : -4;
    const int width = c.width + (piece == 1 ? 8 : 4);
    Face(c, look, x, 0, width, c.height, 2);
}
