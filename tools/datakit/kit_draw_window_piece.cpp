// Window pieces: the corners, edges and middle of a tiled window frame in dark wood. Only the piece's outer
// sides carry the border, so that the pieces join into one body.
#include <cstring>

#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

namespace {

struct Sides {
    bool top, bottom, left, right;
};

// "upleft", "tiletop", "warnwin-tl", "warnwin-bc" ... into the sides that face outwards.
Sides OuterSides(const char* name) {
    Sides s{false, false, false, false};
    const char* dash = std::strchr(name, '-');
    if (dash) {
        // warnwin-tl, warnwin-tc, warnwin-l, warnwin-c ...
        const char* code = dash + 1;
        const size_t n = std::strcspn(code, ".");
        for (size_t i = 0; i < n; ++i) {
            if (code[i] == 't') s.top = true;
            if (code[i] == 'b') s.bottom = true;
            if (code[i] == 'l') s.left = true;
            if (code[i] == 'r') s.right = true;
        }
        return s;
    }
    s.top = std::strncmp(name, "up", 2) == 0 || std::strcmp(name, "tiletop.png") == 0;
    s.bottom = std::strncmp(name, "down", 4) == 0 || std::strcmp(name, "tilebot.png") == 0;
    s.left = std::strstr(name, "left") != nullptr;
    s.right = std::strstr(name, "right") != nullptr || std::strstr(name, "rght") != nullptr;
    return s;
}

}  // namespace

void DrawKitWindowPiece(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    const Color body = ChooseKitBodyColour(f.name, kKitWood);
    KitTexturedBody(c, 0, 0, c.width, c.height, body, 0x5EEDu);
    const Sides s = OuterSides(f.name);
    const Color rim = KitTone(body, -0.6f), lit = KitTone(kKitWood, 0.3f), gold = KitTone(kKitGold, -0.1f);
    // Three rows of border: a dark rim, a gold line and a lit line.
    const Color lines[3] = {rim, gold, lit};
    for (int i = 0; i < 3; ++i) {
        if (s.top) KitFill(c, 0, i, c.width, 1, lines[i]);
        if (s.bottom) KitFill(c, 0, c.height - 1 - i, c.width, 1, lines[i]);
        if (s.left) KitFill(c, i, s.top ? i : 0, 1, c.height - (s.top ? i : 0) - (s.bottom ? i : 0), lines[i]);
        if (s.right) {
            KitFill(c, c.width - 1 - i, s.top ? i : 0, 1, c.height - (s.top ? i : 0) - (s.bottom ? i : 0), lines[i]);
        }
    }
}
