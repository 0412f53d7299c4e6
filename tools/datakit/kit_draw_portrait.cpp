// Portraits: a head-and-shoulders silhouette in the character's colour on a dim vignette; fallen characters
// as a grave stone; standing figures for talking people (two frames, the second with the head turned).
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

namespace {

// The number in the name ("port-12.png", "cc-race3.png"), or -1.
int NumberIn(const char* name) {
    for (const char* p = name; *p; ++p) {
        if (*p >= '0' && *p <= '9') return std::atoi(p);
    }
    return -1;
}

Color CharacterColour(const char* name) {
    const int n = NumberIn(name);
    if (n < 0) return KitGroupColor(name);
    // Hues spread around the wheel so that neighbouring portraits differ.
    const Color hue = ColorFromHSV(static_cast<float>((n * 47) % 360), 0.55f, 0.85f);
    return Color{hue.r, hue.g, hue.b, 255};
}

void Vignette(const KitCanvas& c, Color colour) {
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const float dx = (x + 0.5f) / c.width - 0.5f, dy = (y + 0.5f) / c.height - 0.4f;
            const float d = std::sqrt(dx * dx + dy * dy) * 1.6f;
            KitPlot(c, x, y, KitMix(KitTone(colour, -0.55f), KitTone(colour, -0.85f), std::fmin(d, 1.0f)));
        }
    }
}

void Bust(const KitCanvas& c, Color colour, int variant) {
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const Color body = colour, shade = KitTone(colour, -0.35f);
    // Shoulders, neck, head; the variant gives ears, a hood or a helm crest.
    KitEllipse(c, w / 2, h * 1.02f, w * 0.46f, h * 0.34f, shade);
    KitFill(c, static_cast<int>(w * 0.42f), static_cast<int>(h * 0.5f), static_cast<int>(w * 0.16f) + 1,
            static_cast<int>(h * 0.22f), shade);
    KitEllipse(c, w / 2, h * 0.4f, w * 0.2f, h * 0.24f, body);
    switch (variant % 4) {
        case 1:  // pointed ears
            KitTriangle(c, {w * 0.3f, h * 0.35f}, {w * 0.2f, h * 0.22f}, {w * 0.33f, h * 0.45f}, body);
            KitTriangle(c, {w * 0.7f, h * 0.35f}, {w * 0.8f, h * 0.22f}, {w * 0.67f, h * 0.45f}, body);
            break;
        case 2:  // a hood
            KitTriangle(c, {w * 0.26f, h * 0.5f}, {w * 0.5f, h * 0.08f}, {w * 0.74f, h * 0.5f}, shade);
            KitEllipse(c, w / 2, h * 0.42f, w * 0.15f, h * 0.17f, body);
            break;
        case 3:  // horns
            KitTriangle(c, {w * 0.34f, h * 0.24f}, {w * 0.22f, h * 0.05f}, {w * 0.4f, h * 0.2f}, kKitParchment);
            KitTriangle(c, {w * 0.66f, h * 0.24f}, {w * 0.78f, h * 0.05f}, {w * 0.6f, h * 0.2f}, kKitParchment);
            break;
        default: break;
    }
    // Eyes as two dark slits give the head a facing.
    KitFill(c, static_cast<int>(w * 0.42f), static_cast<int>(h * 0.38f), static_cast<int>(w * 0.05f) + 1, 1,
            KitTone(body, -0.7f));
    KitFill(c, static_cast<int>(w * 0.54f), static_cast<int>(h * 0.38f), static_cast<int>(w * 0.05f) + 1, 1,
            KitTone(body, -0.7f));
}

void Grave(const KitCanvas& c) {
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    KitFill(c, 0, 0, c.width, c.height, Color{24, 20, 22, 255});
    KitEllipse(c, w / 2, h * 0.4f, w * 0.28f, h * 0.22f, kKitStone);
    KitFill(c, static_cast<int>(w * 0.22f), static_cast<int>(h * 0.4f), static_cast<int>(w * 0.56f) + 1,
            static_cast<int>(h * 0.5f), kKitStone);
    KitFill(c, static_cast<int>(w * 0.47f), static_cast<int>(h * 0.28f), static_cast<int>(w * 0.06f) + 1,
            static_cast<int>(h * 0.34f), KitTone(kKitStone, -0.45f));
    KitFill(c, static_cast<int>(w * 0.38f), static_cast<int>(h * 0.38f), static_cast<int>(w * 0.24f) + 1,
            static_cast<int>(h * 0.06f) + 1, KitTone(kKitStone, -0.45f));
    KitFill(c, 0, static_cast<int>(h * 0.88f), c.width, c.height, Color{40, 52, 34, 255});
}

// A standing person, the head turned a little on the second frame.
void Figure(const KitFrame& f, Color colour) {
    const KitCanvas& c = f.canvas;
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const float turn = f.index % 2 == 1 ? w * 0.04f : 0.0f;
    const Color shade = KitTone(colour, -0.3f);
    KitTriangle(c, {w * 0.5f, h * 0.22f}, {w * 0.18f, h * 0.98f}, {w * 0.82f, h * 0.98f}, shade);
    KitEllipse(c, w * 0.5f, h * 0.42f, w * 0.2f, h * 0.2f, shade);
    KitEllipse(c, w * 0.5f + turn, h * 0.16f, w * 0.14f, h * 0.1f, colour);
    KitOutlineShape(c, KitTone(colour, -0.75f));
}

}  // namespace

void DrawKitPortrait(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    if (f.param == 1) {
        Grave(c);
        return;
    }
    const Color colour = CharacterColour(f.name);
    if (f.param == 2) {
        Figure(f, colour);
        return;
    }
    Vignette(c, colour);
    const int n = NumberIn(f.name);
    Bust(c, colour, n < 0 ? static_cast<int>(KitTextSeed(f.name) % 4) : n);
    KitOutline(c, 0, 0, c.width, c.height, KitTone(colour, -0.7f));
}
