// Layers stacked over a whole picture, each clear but for one small shape: the title's sword, mask, stars,
// title and subtitle; highlight wedges of the radial menu; glints of reflections.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

namespace {

constexpr Color kBlade{214, 220, 230, 255};
constexpr Color kEdge{24, 16, 10, 255};

void Sparkle(const KitCanvas& c, float x, float y, float r, Color colour) {
    KitTriangle(c, {x - r, y}, {x, y - r * 0.2f}, {x, y + r * 0.2f}, colour);
    KitTriangle(c, {x + r, y}, {x, y - r * 0.2f}, {x, y + r * 0.2f}, colour);
    KitTriangle(c, {x, y - r}, {x - r * 0.2f, y}, {x + r * 0.2f, y}, colour);
    KitTriangle(c, {x, y + r}, {x - r * 0.2f, y}, {x + r * 0.2f, y}, colour);
    KitDisc(c, x, y, r * 0.25f, Color{255, 255, 255, 255});
}

// The blade's tip stays below the subtitle (centred on y 110), clear of its letters.
void Sword(const KitCanvas& c) {
    KitLine(c, 250, 270, 374, 138, 7.0f, kBlade);
    KitLine(c, 255, 262, 370, 142, 1.0f, Color{255, 255, 255, 255});
    KitLine(c, 225, 250, 268, 292, 6.0f, kKitGold);
    KitLine(c, 246, 272, 222, 298, 5.0f, KitTone(kKitWood, 0.2f));
    KitDisc(c, 218, 302, 5.0f, kKitGold);
}

void Mask(const KitCanvas& c) {
    const float x = 320, y = 200;
    KitEllipse(c, x, y, 30, 36, KitTone(kKitMetal, 0.2f));
    KitFill(c, static_cast<int>(x) - 30, static_cast<int>(y) - 4, 60, 8, KitTone(kKitMetal, -0.6f));
    KitFill(c, static_cast<int>(x) - 3, static_cast<int>(y) + 4, 6, 26, KitTone(kKitMetal, -0.3f));
    KitTriangle(c, {x - 6, y - 36}, {x + 6, y - 36}, {x, y - 58}, Color{190, 40, 40, 255});
}

// The entry's number ("star1_5.png" -> 5), 0 when none.
int NumberOf(const char* name) {
    const char* p = std::strpbrk(name, "0123456789");
    const char* last = p;
    while (p) {
        last = p;
        p = std::strpbrk(p + 1, "0123456789");
        if (p && p == last + 1) p = std::strpbrk(p + 1, "0123456789");
    }
    return last ? std::atoi(last) : 0;
}

// A highlight of the action wheel: its tip towards the wheel's centre, its base towards the ring. The name's
// last part gives the way ("radial1-ur.png": up and right).
void Wedge(const KitCanvas& c, const char* name) {
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const char* dash = std::strrchr(name, '-');
    const char first = dash ? dash[1] : 'u';
    const char second = dash && first != '\0' ? dash[2] : '.';
    const bool up = first == 'u', down = first == 'd';
    const bool left = first == 'l' || second == 'l', right = first == 'r' || second == 'r';
    Vector2 tip{w / 2, h}, b{0, 0}, d{w, 0};
    if ((up || down) && (left || right)) {
        // Diagonal: the tip in the corner nearest the centre, the base across the far corner.
        const float tx = right ? 0 : w, ty = down ? 0 : h;
        const float fx = w - tx, fy = h - ty;
        tip = {tx, ty};
        b = {tx + (fx - tx) * 0.15f, fy};
        d = {fx, ty + (fy - ty) * 0.15f};
    } else if (down) {
        tip = {w / 2, 0}, b = {0, h}, d = {w, h};
    } else if (left) {
        tip = {w, h / 2}, b = {0, 0}, d = {0, h};
    } else if (right) {
        tip = {0, h / 2}, b = {w, 0}, d = {w, h};
    }
    KitTriangle(c, tip, b, d, Color{255, 220, 120, 170});
}

void Glint(const KitCanvas& c, const char* name) {
    const uint32_t seed = KitTextSeed(name);
    const float x = 40.0f + static_cast<float>(seed % static_cast<uint32_t>(c.width - 80));
    const float y = c.height * 0.75f + static_cast<float>((seed >> 8) % 20);
    KitEllipse(c, x, y, 26, 4, Color{200, 230, 255, 70});
    KitEllipse(c, x, y, 10, 2, Color{230, 245, 255, 120});
}

}  // namespace

void DrawKitTitleLayer(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    switch (f.param) {
        case 0: Sword(c); break;
        case 1: Mask(c); break;
        case 2: Sparkle(c, 470, 58, 16, Color{255, 236, 160, 255}); break;
        case 3:
            KitCaption(c, "Vellomire", c.width / 2, 66, 44, kKitGold);
            KitOutlineShape(c, kEdge);
            return;
        case 4:
            KitCaption(c, "The Search for Quendrik", c.width / 2, 110, 16, kKitParchment);
            KitOutlineShape(c, kEdge);
            return;
        case 5: {
            const int n = NumberOf(f.name);
            const float x = 60.0f + static_cast<float>((n * 157) % 520), y = 20.0f + static_cast<float>((n * 61) % 140);
            Sparkle(c, x, y, 4.0f + static_cast<float>(n % 3) * 2.0f, Color{255, 250, 220, 255});
            return;
        }
        case 6:
            if (std::strncmp(f.name, "radial", 6) == 0) {
                Wedge(c, f.name);
            } else {
                Glint(c, f.name);
            }
            return;
        default: break;
    }
    KitOutlineShape(c, kEdge);
}
