// Effects: a burst of light in the effect's colour that grows and fades along its frames; a puff of smoke for
// a dying monster.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

void DrawKitEffect(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    if (f.param == 1) {
        // Smoke: grey puffs that spread and thin out.
        const float t = f.columns > 1 ? static_cast<float>(f.column) / (f.columns - 1) : 0.5f;
        const unsigned char a = static_cast<unsigned char>(220 - 180 * t);
        for (int k = 0; k < 5; ++k) {
            const float angle = k * 1.256f;
            KitDisc(c, w / 2 + std::cos(angle) * w * 0.25f * t, h / 2 + std::sin(angle) * h * 0.2f * t,
                    w * (0.12f + 0.1f * t), Color{170, 170, 170, a});
        }
        return;
    }
    // Frames of one effect are numbered; the burst grows, then fades.
    const int n = KitTrailingNumber(f.name);
    const float phase = static_cast<float>(n % 8) / 7.0f;
    const float r = w * (0.18f + 0.3f * phase);
    const unsigned char fade = static_cast<unsigned char>(255 - 150 * phase);
    const Color colour = KitGroupColor(f.name);
    for (int k = 0; k < 8; ++k) {
        const float angle = k * 0.785f + phase;
        KitLine(c, w / 2, h / 2, w / 2 + std::cos(angle) * r * 1.4f, h / 2 + std::sin(angle) * r * 1.4f, 2.0f,
                Color{colour.r, colour.g, colour.b, static_cast<unsigned char>(fade / 2)});
    }
    KitDisc(c, w / 2, h / 2, r, Color{colour.r, colour.g, colour.b, static_cast<unsigned char>(fade * 2 / 3)});
    KitDisc(c, w / 2, h / 2, r * 0.5f, Color{255, 250, 230, fade});
}
