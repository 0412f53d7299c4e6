// Monsters: a silhouette per family (a rat, a crawler, a wolf, a walker, a plant, a ghost, an ooze, a bird, a
// golem, a serpent) in the family's colour; the frames of a sheet bob, lunge and flinch.
#include <cmath>
#include <cstring>

#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

namespace {

// Draws one frame of a monster picture onto its canvas. DrawKitMonster asks FamilyOf for a family,
// derives pose, size and head count from the sheet's layout and the canvas shape, and lets Shape
// paint each body. The outline follows once the bodies stand, and the red tint comes last. The
// family number ties everything together: it indexes the colour table and selects the case in
// Shape, so enum, colours and cases must stay in step.
enum Family : uint8_t { FAM_RAT, FAM_CRAWLER, FAM_WOLF, FAM_WALKER, FAM_PLANT, FAM_GHOST, FAM_OOZE, FAM_BIRD, FAM_GOLEM, FAM_SERPENT, FAM_COUNT };

struct FamilyWord {
    const char* word;
    uint8_t family;
};

// The search is case-sensitive, finds a word anywhere in the name and takes the first matching
// row, so "rat-golem.png" is a rat. No row leads to FAM_WALKER; that family comes only from the
// fallbacks or from a neighbour's place in a row.
const FamilyWord kFamilies[] = {
    {"rat", FAM_RAT},        {"mouse", FAM_RAT},       {"bug", FAM_CRAWLER},    {"bite", FAM_CRAWLER},
    {"spider", FAM_CRAWLER}, {"antelion", FAM_CRAWLER}, {"wolf", FAM_WOLF},     {"croc", FAM_SERPENT},
    {"tritoxa", FAM_SERPENT}, {"plant", FAM_PLANT},     {"treeman", FAM_PLANT}, {"ghost", FAM_GHOST},
    {"phantasma", FAM_GHOST}, {"crud", FAM_OOZE},       {"mutated", FAM_OOZE},  {"raven", FAM_BIRD},
    {"golem", FAM_GOLEM},    {"earthel", FAM_GOLEM},    {"gorookh", FAM_GOLEM}, {"troll", FAM_GOLEM},
};

// Entries follow the order of the enum. A family added without a colour here would get zeros,
// alpha included.
constexpr Color kFamilyColours[FAM_COUNT] = {
    {150, 120, 100, 255}, {120, 150, 70, 255}, {140, 140, 150, 255}, {190, 170, 140, 255}, {80, 160, 70, 255},
    {170, 200, 230, 255}, {120, 190, 90, 255}, {70, 70, 90, 255},    {150, 140, 130, 255}, {90, 150, 110, 255},
};

uint8_t FamilyOf(const KitFrame& f) {
    for (const FamilyWord& k : kFamilies) {
        if (std::strstr(f.name, k.word)) return k.family;
    }
    // Sheets of many monsters (and names without a family word) spread over the families.
    if (f.columns * f.rows > 8) return static_cast<uint8_t>(f.index % FAM_COUNT);
    // The seed depends on the name alone, so all frames under one name keep one family and the
    // animation doesn't change species.
    return static_cast<uint8_t>(KitTextSeed(f.name) % FAM_COUNT);
}

// Positions are fractions of s, with u to the right of cx and v upwards from the ground. With s
// 100, cx 60 and ground 98, the rat's body at (0, 0.18) is centred on (60, 80) with radii 32 and
// 17.
void Shape(const KitCanvas& c, uint8_t family, float cx, float ground, float s, Color k) {
    const Color dark = KitTone(k, -0.3f);
    auto E = [&](float u, float v, float ru, float rv, Color col) { KitEllipse(c, cx + u * s, ground - v * s, ru * s, rv * s, col); };
    // Thin limbs would drop below one pixel on small canvases (0.04 of s 20 is 0.8), hence the
    // floor of 1.
    auto L = [&](float u0, float v0, float u1, float v1, float t, Color col) { KitLine(c, cx + u0 * s, ground - v0 * s, cx + u1 * s, ground - v1 * s, std::fmax(1.0f, t * s), col); };
    auto T = [&](float u0, float v0, float u1, float v1, float u2, float v2, Color col) {
        KitTriangle(c, {cx + u0 * s, ground - v0 * s}, {cx + u1 * s, ground - v1 * s}, {cx + u2 * s, ground - v2 * s}, col);
    };
    // Later calls paint over earlier ones, so eyes and other details come after the body they sit
    // on.
    switch (family) {
        case FAM_RAT: E(0, 0.18f, 0.32f, 0.17f, k); E(0.32f, 0.22f, 0.13f, 0.1f, k); L(-0.3f, 0.15f, -0.55f, 0.05f, 0.04f, dark); E(0.3f, 0.34f, 0.05f, 0.06f, dark); break;
        case FAM_CRAWLER: E(0, 0.25f, 0.28f, 0.18f, k); E(0.3f, 0.25f, 0.12f, 0.1f, dark); for (int i = -1; i <= 1; ++i) { L(i * 0.15f, 0.2f, i * 0.15f - 0.25f, 0, 0.04f, dark); L(i * 0.15f, 0.2f, i * 0.15f + 0.25f, 0, 0.04f, dark); } break;
        case FAM_WOLF: E(-0.05f, 0.42f, 0.35f, 0.16f, k); E(0.36f, 0.56f, 0.13f, 0.11f, k); T(0.34f, 0.64f, 0.28f, 0.78f, 0.4f, 0.66f, k); L(-0.3f, 0.35f, -0.3f, 0, 0.07f, dark); L(0.2f, 0.35f, 0.2f, 0, 0.07f, dark); L(-0.38f, 0.45f, -0.6f, 0.6f, 0.05f, k); break;
        case FAM_WALKER: E(0, 0.62f, 0.17f, 0.26f, k); E(0, 0.95f, 0.11f, 0.11f, k); L(-0.08f, 0.38f, -0.12f, 0, 0.08f, dark); L(0.08f, 0.38f, 0.12f, 0, 0.08f, dark); L(-0.15f, 0.78f, -0.35f, 0.45f, 0.06f, dark); L(0.15f, 0.78f, 0.4f, 0.6f, 0.06f, dark); L(0.4f, 0.6f, 0.48f, 1.0f, 0.04f, kKitMetal); break;
        case FAM_PLANT: L(0, 0, 0, 0.7f, 0.08f, dark); E(-0.22f, 0.5f, 0.2f, 0.08f, k); E(0.22f, 0.62f, 0.2f, 0.08f, k); E(0, 0.85f, 0.2f, 0.16f, k); E(0, 0.85f, 0.08f, 0.05f, Color{200, 60, 60, 255}); break;
        case FAM_GHOST: E(0, 0.65f, 0.25f, 0.3f, Color{k.r, k.g, k.b, 200}); T(-0.25f, 0.6f, 0.25f, 0.6f, 0, 0.05f, Color{k.r, k.g, k.b, 160}); E(-0.08f, 0.72f, 0.05f, 0.06f, Color{20, 20, 40, 255}); E(0.08f, 0.72f, 0.05f, 0.06f, Color{20, 20, 40, 255}); break;
        case FAM_OOZE: E(0, 0.2f, 0.4f, 0.2f, k); E(0.1f, 0.35f, 0.2f, 0.15f, k); E(-0.1f, 0.28f, 0.06f, 0.06f, KitTone(k, 0.5f)); break;
        case FAM_BIRD: E(0, 0.55f, 0.2f, 0.12f, k); T(-0.05f, 0.6f, -0.6f, 0.9f, -0.2f, 0.5f, dark); T(0.05f, 0.6f, 0.6f, 0.9f, 0.2f, 0.5f, dark); E(0.2f, 0.62f, 0.08f, 0.07f, k); T(0.27f, 0.64f, 0.38f, 0.6f, 0.27f, 0.58f, kKitGold); break;
        case FAM_GOLEM: E(0, 0.55f, 0.3f, 0.3f, k); E(0, 0.92f, 0.14f, 0.1f, k); L(-0.3f, 0.7f, -0.38f, 0.25f, 0.14f, dark); L(0.3f, 0.7f, 0.38f, 0.25f, 0.14f, dark); L(-0.12f, 0.3f, -0.14f, 0, 0.12f, dark); L(0.12f, 0.3f, 0.14f, 0, 0.12f, dark); break;
        // The serpent, and any family without a case of its own. The eight body parts are 0.12
        // apart with radii of 0.1, so they overlap into one wavy band that ends at the head.
        default: for (int i = 0; i < 8; ++i) E(-0.45f + i * 0.12f, 0.12f + 0.08f * std::sin(i * 1.2f), 0.1f, 0.09f, k); E(0.45f, 0.2f, 0.12f, 0.09f, k); E(0.5f, 0.22f, 0.02f, 0.02f, Color{250, 220, 60, 255}); break;
    }
}

}  // namespace

void DrawKitMonster(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    const uint8_t family = FamilyOf(f);
    const Color k = kFamilyColours[family];
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    // Frame poses: rest, a bob, a lunge forward, a flinch back, rest again ...
    const int frames = f.columns * f.rows;
    // More than 8 frames means a sheet of many monsters, the same limit as in FamilyOf; each frame
    // is then a different creature and stays at rest.
    const int pose = frames <= 8 ? f.index % 4 : 0;
    // On a canvas 100 wide, pose 2 moves the body 8 pixels right and pose 3 moves it 6 left.
    const float lunge = pose == 2 ? w * 0.08f : (pose == 3 ? -w * 0.06f : 0.0f);
    const float bob = pose == 1 ? h * 0.03f : 0.0f;
    const float s = std::fmin(w * 0.95f, h * 0.9f);
    // Several monsters stand in a row on the wide battle pictures.
    const int count = w >= 2 * h ? 3 : 1;
    for (int i = 0; i < count; ++i) {
        // A row of three has its centres at 1/6, 1/2 and 5/6 of the width. The lunge applies to a
        // lone monster only, while the bob moves both kinds.
        const float cx = count == 1 ? w / 2 + lunge : w * (i + 0.5f) / count;
        // Steps of 3 modulo the 10 families give three different neighbours: family 8 stands with
        // 1 and 4.
        const uint8_t fam = count == 1 ? family : static_cast<uint8_t>((family + i * 3) % FAM_COUNT);
        Shape(c, fam, cx, h - 2 - bob, count == 1 ? s : s * 0.8f, kFamilyColours[fam]);
    }
    // One outline colour serves the whole picture, taken from the first family even in a mixed
    // row.
    KitOutlineShape(c, KitTone(k, -0.75f));
    if (pose == 3) {
        // The flinch shows a red flash.
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // Clear pixels are skipped so that the tint keeps to the figure and the background
                // stays clear.
                if (KitPixelAt(c, x, y).a != 0) KitPlot(c, x, y, Color{255, 40, 30, 70});
            }
        }
    }
}
