// Icons: a simple symbol per option row, item kind, condition, resistance or command, from the kit's symbol
// table, drawn on a clear ground with a dark edge so that they read on any panel.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "content/game_types.h"
#include "kit.h"
#include "kit_lock_colours.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

namespace {

// Paints one icon cell per call, choosing a symbol number and a tint from the frame's name, param
// and position. DrawKitIcon makes the first choice; the tables and helpers turn it into a symbol,
// which Centred fits into the cell, Symbol paints from simple shapes and a dark outline finishes.
// Lock symbols, pad buttons and several animated kinds paint their own shapes instead. Nothing is
// kept between calls: the choice rests on the frame's fields and constant tables. Name tests are
// case-sensitive substring searches taken in order, so moving a test or a table row can change
// what a sheet shows.
enum Symbol : uint8_t {
    SYM_SWORD, SYM_SHIELD, SYM_POTION, SYM_SCROLL, SYM_KEY, SYM_COIN, SYM_RING, SYM_AMULET, SYM_HELM, SYM_ARMOUR,
    SYM_BOOT, SYM_BOW, SYM_STAFF, SYM_AXE, SYM_MACE, SYM_ARROW, SYM_BOOK, SYM_LUTE, SYM_HERB, SYM_GEM, SYM_SKULL,
    SYM_STAR, SYM_MOON, SYM_SUN, SYM_FLAME, SYM_SNOW, SYM_BOLT, SYM_DROP, SYM_EYE, SYM_HAND, SYM_GEAR, SYM_DISK,
    SYM_LENS, SYM_HEART, SYM_BAG, SYM_DOOR, SYM_NOTE, SYM_SPEAKER, SYM_SCREEN, SYM_HOURGLASS, SYM_FOOT, SYM_ORB,
    SYM_LOCK, SYM_CROWN, SYM_SWORDS, SYM_FLOWER, SYM_SPEECH, SYM_RUNE, SYM_COUNT
};

// Fixed material colours for the parts of a symbol that ignore the caller's tint. A sword, for
// one, uses steel, gold and brown only, so passing it another tint changes nothing.
constexpr Color kSteel{200, 206, 214, 255};
constexpr Color kBrown{150, 100, 60, 255};
constexpr Color kRed{210, 60, 50, 255};
constexpr Color kBlue{80, 130, 230, 255};
constexpr Color kGreen{90, 190, 80, 255};
constexpr Color kBone{236, 228, 204, 255};
constexpr Color kViolet{170, 110, 220, 255};
constexpr Color kFire{250, 140, 40, 255};

// The symbol in the square (x, y, s) of the canvas.
void Symbol(const KitCanvas& c, uint8_t symbol, float x, float y, float s, Color tint) {
    // The helpers below take positions and sizes as parts of the symbol's square, with (0, 0) at
    // its top left and (1, 1) at its bottom right. With x = 2 and s = 20, u = 0.15 lands at 2 + 3
    // = 5. One set of numbers therefore serves every icon size.
    auto P = [&](float u, float v) { return Vector2{x + u * s, y + v * s}; };
    auto L = [&](float u0, float v0, float u1, float v1, float t, Color k) {
        KitLine(c, x + u0 * s, y + v0 * s, x + u1 * s, y + v1 * s, std::fmax(1.0f, t * s), k);
    };
    // The lower limit keeps small details visible: a radius of 0.05 in a square of 12 would be 0.6
    // pixels and is raised to 0.8. Lines are likewise held to at least 1 pixel.
    auto D = [&](float u, float v, float r, Color k) { KitDisc(c, x + u * s, y + v * s, std::fmax(0.8f, r * s), k); };
    // Ellipses have no lower limit, unlike discs and lines, so a thin one can shrink below a pixel
    // in a small square.
    auto E = [&](float u, float v, float ru, float rv, Color k) { KitEllipse(c, x + u * s, y + v * s, ru * s, rv * s, k); };
    auto R = [&](float u, float v, float w, float h, Color k) {
        // Position and size are rounded separately to whole pixels, and the size is then held to
        // at least 1. Two rectangles that meet exactly in parts of the square can thus end up a
        // pixel apart or overlapping, which is why parts that must join are better given some
        // overlap.
        KitFill(c, static_cast<int>(std::lround(x + u * s)), static_cast<int>(std::lround(y + v * s)),
                static_cast<int>(std::fmax(1.0f, std::lround(w * s))), static_cast<int>(std::fmax(1.0f, std::lround(h * s))), k);
    };
    auto T = [&](Vector2 a, Vector2 b, Vector2 d, Color k) { KitTriangle(c, a, b, d, k); };
    switch (symbol) {
        case SYM_SWORD: L(0.2f, 0.8f, 0.85f, 0.15f, 0.12f, kSteel); L(0.15f, 0.6f, 0.4f, 0.85f, 0.1f, kKitGold); L(0.08f, 0.92f, 0.22f, 0.78f, 0.1f, kBrown); break;
        // The band across the top overlaps the triangle's upper part and squares off the
        // shoulders; the gold stripe goes on last to stay visible over both.
        case SYM_SHIELD: T(P(0.15f, 0.15f), P(0.85f, 0.15f), P(0.5f, 0.92f), tint); R(0.15f, 0.12f, 0.7f, 0.3f, tint); L(0.5f, 0.15f, 0.5f, 0.8f, 0.08f, kKitGold); break;
        case SYM_POTION: E(0.5f, 0.62f, 0.3f, 0.28f, tint); R(0.4f, 0.15f, 0.2f, 0.25f, kBone); R(0.37f, 0.1f, 0.26f, 0.08f, kBrown); break;
        case SYM_SCROLL: R(0.2f, 0.2f, 0.6f, 0.6f, kBone); E(0.2f, 0.5f, 0.08f, 0.32f, KitTone(kBone, -0.2f)); E(0.8f, 0.5f, 0.08f, 0.32f, KitTone(kBone, -0.2f)); L(0.32f, 0.38f, 0.68f, 0.38f, 0.05f, kBrown); L(0.32f, 0.55f, 0.62f, 0.55f, 0.05f, kBrown); break;
        case SYM_KEY: KitRing(c, x + 0.3f * s, y + 0.35f * s, 0.2f * s, std::fmax(1.0f, 0.08f * s), kKitGold); L(0.45f, 0.45f, 0.85f, 0.85f, 0.1f, kKitGold); L(0.7f, 0.7f, 0.62f, 0.82f, 0.08f, kKitGold); break;
        case SYM_COIN: D(0.5f, 0.5f, 0.38f, kKitGold); D(0.5f, 0.5f, 0.26f, KitTone(kKitGold, -0.15f)); break;
        case SYM_RING: KitRing(c, x + 0.5f * s, y + 0.58f * s, 0.3f * s, std::fmax(1.0f, 0.1f * s), kKitGold); D(0.5f, 0.25f, 0.12f, tint); break;
        case SYM_AMULET: L(0.2f, 0.15f, 0.5f, 0.6f, 0.05f, kKitGold); L(0.8f, 0.15f, 0.5f, 0.6f, 0.05f, kKitGold); D(0.5f, 0.7f, 0.17f, tint); break;
        case SYM_HELM: E(0.5f, 0.55f, 0.35f, 0.35f, kSteel); R(0.15f, 0.55f, 0.7f, 0.35f, kSteel); R(0.3f, 0.55f, 0.4f, 0.1f, Color{30, 30, 36, 255}); break;
        case SYM_ARMOUR: R(0.25f, 0.2f, 0.5f, 0.65f, tint); T(P(0.1f, 0.2f), P(0.3f, 0.2f), P(0.25f, 0.5f), tint); T(P(0.9f, 0.2f), P(0.7f, 0.2f), P(0.75f, 0.5f), tint); break;
        case SYM_BOOT: R(0.3f, 0.15f, 0.3f, 0.6f, kBrown); R(0.3f, 0.6f, 0.5f, 0.22f, kBrown); break;
        // The BLANK fill must come before the string: its right edge lies at u = 0.3, where the
        // string runs, so a string drawn first would lie partly under it.
        case SYM_BOW: KitRing(c, x + 0.3f * s, y + 0.5f * s, 0.4f * s, std::fmax(1.0f, 0.09f * s), kBrown); R(0.0f, 0.0f, 0.3f, 1.0f, BLANK); L(0.3f, 0.1f, 0.3f, 0.9f, 0.04f, kBone); break;
        case SYM_STAFF: L(0.25f, 0.9f, 0.7f, 0.2f, 0.1f, kBrown); D(0.72f, 0.18f, 0.12f, tint); break;
        case SYM_AXE: L(0.25f, 0.9f, 0.6f, 0.15f, 0.09f, kBrown); E(0.65f, 0.3f, 0.2f, 0.16f, kSteel); break;
        case SYM_MACE: L(0.25f, 0.9f, 0.55f, 0.35f, 0.09f, kBrown); D(0.62f, 0.28f, 0.2f, kSteel); break;
        case SYM_ARROW: L(0.15f, 0.85f, 0.8f, 0.2f, 0.06f, kBrown); T(P(0.9f, 0.1f), P(0.65f, 0.2f), P(0.8f, 0.35f), kSteel); L(0.15f, 0.85f, 0.28f, 0.62f, 0.06f, kBone); break;
        case SYM_BOOK: R(0.2f, 0.15f, 0.6f, 0.7f, tint); R(0.25f, 0.2f, 0.05f, 0.6f, KitTone(tint, -0.4f)); R(0.4f, 0.35f, 0.3f, 0.08f, kKitGold); break;
        case SYM_LUTE: E(0.4f, 0.62f, 0.26f, 0.26f, kBrown); L(0.5f, 0.5f, 0.85f, 0.12f, 0.08f, KitTone(kBrown, -0.3f)); D(0.4f, 0.62f, 0.07f, Color{30, 20, 10, 255}); break;
        case SYM_HERB: L(0.5f, 0.9f, 0.5f, 0.3f, 0.06f, kGreen); E(0.35f, 0.45f, 0.15f, 0.08f, kGreen); E(0.65f, 0.35f, 0.15f, 0.08f, kGreen); E(0.5f, 0.22f, 0.08f, 0.12f, kGreen); break;
        case SYM_GEM: T(P(0.2f, 0.35f), P(0.8f, 0.35f), P(0.5f, 0.88f), tint); T(P(0.2f, 0.35f), P(0.35f, 0.15f), P(0.65f, 0.15f), KitTone(tint, 0.3f)); T(P(0.2f, 0.35f), P(0.8f, 0.35f), P(0.65f, 0.15f), KitTone(tint, 0.3f)); break;
        case SYM_SKULL: E(0.5f, 0.42f, 0.32f, 0.3f, kBone); R(0.33f, 0.6f, 0.34f, 0.22f, kBone); D(0.38f, 0.42f, 0.08f, Color{20, 16, 16, 255}); D(0.62f, 0.42f, 0.08f, Color{20, 16, 16, 255}); break;
        case SYM_STAR: T(P(0.5f, 0.05f), P(0.38f, 0.6f), P(0.62f, 0.6f), tint); T(P(0.05f, 0.4f), P(0.95f, 0.4f), P(0.5f, 0.65f), tint); T(P(0.2f, 0.95f), P(0.5f, 0.45f), P(0.55f, 0.72f), tint); T(P(0.8f, 0.95f), P(0.5f, 0.45f), P(0.45f, 0.72f), tint); break;
        case SYM_MOON: D(0.5f, 0.5f, 0.36f, Color{236, 232, 200, 255}); D(0.66f, 0.4f, 0.3f, BLANK); break;
        // 0.785 is about an eighth of a turn, so eight rays leave the centre evenly. The disc
        // follows them to cover the place where they meet.
        case SYM_SUN: for (int k = 0; k < 8; ++k) { const float a = k * 0.785f; L(0.5f, 0.5f, 0.5f + 0.45f * std::cos(a), 0.5f + 0.45f * std::sin(a), 0.07f, kKitGold); } D(0.5f, 0.5f, 0.25f, Color{255, 214, 80, 255}); break;
        // The ellipse rounds the triangle's flat base, reaching down to v = 0.92 where the
        // triangle stops at 0.8. The small yellow core must be painted after both.
        case SYM_FLAME: T(P(0.5f, 0.05f), P(0.2f, 0.8f), P(0.8f, 0.8f), kFire); E(0.5f, 0.72f, 0.3f, 0.2f, kFire); E(0.5f, 0.72f, 0.15f, 0.12f, Color{255, 230, 110, 255}); break;
        // Three lines through the centre, a sixth of a turn apart, give six arms.
        case SYM_SNOW: for (int k = 0; k < 3; ++k) { const float a = k * 1.047f; L(0.5f - 0.4f * std::cos(a), 0.5f - 0.4f * std::sin(a), 0.5f + 0.4f * std::cos(a), 0.5f + 0.4f * std::sin(a), 0.08f, Color{190, 230, 255, 255}); } break;
        case SYM_BOLT: T(P(0.6f, 0.05f), P(0.25f, 0.55f), P(0.55f, 0.55f), Color{255, 230, 80, 255}); T(P(0.45f, 0.45f), P(0.75f, 0.45f), P(0.35f, 0.95f), Color{255, 230, 80, 255}); break;
        case SYM_DROP: T(P(0.5f, 0.08f), P(0.25f, 0.6f), P(0.75f, 0.6f), tint); D(0.5f, 0.65f, 0.25f, tint); break;
        case SYM_EYE: E(0.5f, 0.5f, 0.42f, 0.24f, kBone); D(0.5f, 0.5f, 0.16f, kBlue); D(0.5f, 0.5f, 0.07f, Color{10, 10, 10, 255}); break;
        // The outer fingers start at v = 0.20 and the inner two at 0.12, all 0.32 long. They end
        // at 0.52 and 0.44, below the palm's top edge at 0.4, so no gap opens between finger and
        // palm.
        case SYM_HAND: R(0.3f, 0.4f, 0.45f, 0.45f, Color{230, 190, 150, 255}); for (int k = 0; k < 4; ++k) R(0.3f + k * 0.115f, 0.12f + (k == 0 || k == 3 ? 0.08f : 0.0f), 0.09f, 0.32f, Color{230, 190, 150, 255}); R(0.12f, 0.45f, 0.2f, 0.1f, Color{230, 190, 150, 255}); break;
        case SYM_GEAR: for (int k = 0; k < 8; ++k) { const float a = k * 0.785f; D(0.5f + 0.36f * std::cos(a), 0.5f + 0.36f * std::sin(a), 0.1f, kSteel); } D(0.5f, 0.5f, 0.32f, kSteel); D(0.5f, 0.5f, 0.12f, BLANK); break;
        case SYM_DISK: R(0.15f, 0.15f, 0.7f, 0.7f, kBlue); R(0.3f, 0.15f, 0.4f, 0.25f, kSteel); R(0.28f, 0.55f, 0.44f, 0.3f, kBone); break;
        case SYM_LENS: KitRing(c, x + 0.42f * s, y + 0.42f * s, 0.28f * s, std::fmax(1.0f, 0.09f * s), kSteel); L(0.6f, 0.6f, 0.88f, 0.88f, 0.12f, kBrown); break;
        case SYM_HEART: D(0.35f, 0.38f, 0.2f, kRed); D(0.65f, 0.38f, 0.2f, kRed); T(P(0.15f, 0.45f), P(0.85f, 0.45f), P(0.5f, 0.88f), kRed); break;
        case SYM_BAG: E(0.5f, 0.62f, 0.35f, 0.3f, kBrown); T(P(0.35f, 0.15f), P(0.65f, 0.15f), P(0.5f, 0.4f), kBrown); R(0.38f, 0.32f, 0.24f, 0.06f, kKitGold); break;
        case SYM_DOOR: R(0.25f, 0.1f, 0.5f, 0.82f, kBrown); R(0.3f, 0.15f, 0.4f, 0.72f, KitTone(kBrown, -0.25f)); D(0.62f, 0.52f, 0.05f, kKitGold); break;
        case SYM_NOTE: D(0.32f, 0.75f, 0.14f, tint); L(0.44f, 0.75f, 0.44f, 0.15f, 0.08f, tint); L(0.44f, 0.15f, 0.75f, 0.3f, 0.1f, tint); break;
        case SYM_SPEAKER: R(0.12f, 0.35f, 0.22f, 0.3f, tint); T(P(0.3f, 0.35f), P(0.6f, 0.1f), P(0.6f, 0.9f), tint); T(P(0.3f, 0.65f), P(0.6f, 0.9f), P(0.3f, 0.35f), tint); L(0.72f, 0.35f, 0.72f, 0.65f, 0.07f, tint); L(0.86f, 0.25f, 0.86f, 0.75f, 0.07f, tint); break;
        case SYM_SCREEN: R(0.1f, 0.15f, 0.8f, 0.55f, kSteel); R(0.16f, 0.21f, 0.68f, 0.43f, tint); R(0.4f, 0.72f, 0.2f, 0.1f, kSteel); R(0.3f, 0.82f, 0.4f, 0.06f, kSteel); break;
        case SYM_HOURGLASS: R(0.2f, 0.08f, 0.6f, 0.08f, kBrown); R(0.2f, 0.84f, 0.6f, 0.08f, kBrown); T(P(0.25f, 0.16f), P(0.75f, 0.16f), P(0.5f, 0.5f), kBone); T(P(0.25f, 0.84f), P(0.75f, 0.84f), P(0.5f, 0.5f), kBone); break;
        case SYM_FOOT: E(0.4f, 0.55f, 0.16f, 0.28f, tint); for (int k = 0; k < 4; ++k) D(0.3f + k * 0.1f, 0.2f, 0.05f, tint); break;
        case SYM_ORB: D(0.5f, 0.5f, 0.4f, tint); D(0.4f, 0.4f, 0.14f, KitTone(tint, 0.6f)); break;
        case SYM_LOCK: R(0.22f, 0.45f, 0.56f, 0.45f, kKitGold); KitRing(c, x + 0.5f * s, y + 0.45f * s, 0.22f * s, std::fmax(1.0f, 0.08f * s), kSteel); R(0.46f, 0.58f, 0.08f, 0.18f, Color{40, 30, 20, 255}); break;
        case SYM_CROWN: R(0.15f, 0.55f, 0.7f, 0.25f, kKitGold); T(P(0.15f, 0.6f), P(0.25f, 0.2f), P(0.4f, 0.6f), kKitGold); T(P(0.35f, 0.6f), P(0.5f, 0.15f), P(0.65f, 0.6f), kKitGold); T(P(0.6f, 0.6f), P(0.75f, 0.2f), P(0.85f, 0.6f), kKitGold); break;
        case SYM_SWORDS: L(0.15f, 0.85f, 0.85f, 0.15f, 0.1f, kSteel); L(0.15f, 0.15f, 0.85f, 0.85f, 0.1f, kSteel); L(0.1f, 0.7f, 0.3f, 0.9f, 0.1f, kKitGold); L(0.7f, 0.9f, 0.9f, 0.7f, 0.1f, kKitGold); break;
        // 1.256 is about a fifth of a turn, which spaces the five petals evenly. The gold centre
        // comes after them, and it is the petals alone that take the tint.
        case SYM_FLOWER: L(0.5f, 0.95f, 0.5f, 0.45f, 0.08f, kGreen); for (int k = 0; k < 5; ++k) { const float a = k * 1.256f; D(0.5f + 0.2f * std::cos(a), 0.35f + 0.2f * std::sin(a), 0.13f, tint); } D(0.5f, 0.35f, 0.1f, kKitGold); break;
        case SYM_SPEECH: E(0.5f, 0.42f, 0.4f, 0.3f, kBone); T(P(0.3f, 0.6f), P(0.45f, 0.65f), P(0.2f, 0.9f), kBone); break;
        // SYM_RUNE has no case of its own and is painted here as three crossing strokes. A new
        // symbol without a case would silently look like a rune too.
        default: L(0.2f, 0.2f, 0.8f, 0.8f, 0.1f, tint); L(0.8f, 0.2f, 0.5f, 0.9f, 0.1f, tint); L(0.2f, 0.5f, 0.8f, 0.5f, 0.1f, tint); break;
    }
}

// A frame with a symbol centred, leaving a clear margin on the left where focus marks may stand.
void Centred(const KitFrame& f, uint8_t symbol, Color tint, float scale = 0.86f, float shiftX = 0.0f) {
    const KitCanvas& c = f.canvas;
    // The shorter side sets the size, so the symbol stays square in an oblong cell. In a cell of
    // 20 by 16 at scale 0.8 the side is 12.8, which puts x at 3.6 and y at 1.6 before the shift.
    const float side = std::fmin(static_cast<float>(c.width), static_cast<float>(c.height)) * scale;
    const float x = (c.width - side) / 2 + shiftX, y = (c.height - side) / 2;
    Symbol(c, symbol, x, y, side, tint);
    // The outline call receives only the canvas and a colour, so it has to work from what is
    // already painted and must come last.
    KitOutlineShape(c, Color{24, 16, 10, 255});
}

constexpr Color kTints[] = {{200, 60, 60, 255},  {80, 140, 230, 255}, {90, 190, 90, 255},  {220, 180, 60, 255},
                            {170, 100, 220, 255}, {80, 200, 200, 255}, {230, 130, 50, 255}, {200, 200, 210, 255}};

// The 8 must match the number of entries in kTints. k must not be negative, because the remainder
// keeps the sign in C++: -1 % 8 is -1, which would read before the table.
Color TintOf(int k) { return kTints[k % 8]; }

// Symbols for the option rows, in row order.
constexpr uint8_t kOptionSymbols[] = {SYM_SCREEN, SYM_SCREEN, SYM_EYE,      SYM_SPEAKER, SYM_NOTE,
                                      SYM_SKULL,  SYM_SWORDS, SYM_HOURGLASS, SYM_BOOK};

// General sheets cycle through these.
constexpr uint8_t kGeneralSymbols[] = {SYM_SWORD, SYM_SHIELD, SYM_STAR,   SYM_POTION, SYM_FOOT,  SYM_EYE,
                                       SYM_FLAME, SYM_SNOW,   SYM_BOLT,   SYM_DROP,   SYM_HEART, SYM_SKULL,
                                       SYM_KEY,   SYM_SCROLL, SYM_BOOK,   SYM_GEM,    SYM_MOON,  SYM_SUN,
                                       SYM_RUNE,  SYM_ORB,    SYM_SWORDS, SYM_LENS,   SYM_DOOR,  SYM_HAND};
// The size in bytes equals the number of entries only because each entry is a uint8_t; with a
// wider element type this would need a division.
constexpr int kGeneralCount = static_cast<int>(sizeof kGeneralSymbols);

// Conditions: poisoned, asleep, paralysed, stoned, dead, blind, afraid, cursed.
constexpr uint8_t kStatusSymbols[] = {SYM_DROP, SYM_MOON, SYM_BOLT, SYM_GEM, SYM_SKULL, SYM_EYE, SYM_HEART, SYM_RUNE};
// Runs parallel to kStatusSymbols: both are read with the same index % 8, so an entry added,
// removed or moved in one needs the same change in the other, and the 8 must follow.
constexpr Color kStatusTints[] = {{90, 200, 70, 255},   {120, 130, 230, 255}, {240, 220, 80, 255}, {150, 150, 150, 255},
                                  {236, 228, 204, 255}, {80, 80, 80, 255},    {200, 60, 160, 255}, {150, 80, 200, 255}};

// The category fixes the kind of picture, and for some categories the id varies it. Weapon id 7
// gives 7 % 5 = 2, a mace; armour id 7 gives 7 % 3 = 1, the body armour. Ids must not be negative,
// since the remainder is used as an index.
uint8_t ItemSymbol(uint8_t category, int id) {
    switch (category) {
        // The braces are required: without them the later case labels would jump past an
        // initialised variable, which C++ rejects.
        case ITEM_WEAPON: {
            constexpr uint8_t kWeapons[] = {SYM_SWORD, SYM_AXE, SYM_MACE, SYM_BOW, SYM_STAFF};
            return kWeapons[id % 5];
        }
        case ITEM_SHIELD: return SYM_SHIELD;
        case ITEM_ARMOR: {
            constexpr uint8_t kArmour[] = {SYM_HELM, SYM_ARMOUR, SYM_BOOT};
            return kArmour[id % 3];
        }
        case ITEM_NECKLACE: return SYM_AMULET;
        case ITEM_RING: return SYM_RING;
        case ITEM_POTION: return SYM_POTION;
        case ITEM_SCROLL: return SYM_SCROLL;
        case ITEM_BOOK: return SYM_BOOK;
        case ITEM_INGREDIENT: return SYM_HERB;
        case ITEM_INSTRUMENT: return SYM_LUTE;
        case ITEM_KEY: return SYM_KEY;
        case ITEM_MISSILE: return SYM_ARROW;
        // Every other category alternates by id, a coin for even ids and a gem for odd ones.
        default: return id % 2 == 0 ? SYM_COIN : SYM_GEM;
    }
}

// One row of the name table: word is searched for anywhere in a sheet's name, and the symbol and
// tint apply when it is found. The words are string literals, so nothing has to be freed.
struct NamedSymbol {
    const char* word;
    uint8_t symbol;
    Color tint;
};

// The first word found in the name picks the symbol.
const NamedSymbol kNamedSymbols[] = {
    {"skull", SYM_SKULL, kBone},        {"ambush", SYM_SWORDS, kSteel},     {"victory", SYM_CROWN, kKitGold},
    {"setup", SYM_GEAR, kSteel},        {"settings", SYM_GEAR, kSteel},     {"keyico", SYM_KEY, kKitGold},
    {"disk", SYM_DISK, kBlue},          {"srch", SYM_LENS, kSteel},         {"search", SYM_LENS, kSteel},
    {"log", SYM_SCROLL, kBone},         {"rest", SYM_MOON, kBone},          {"open", SYM_DOOR, kBrown},
    {"cast", SYM_STAR, kViolet},        {"use", SYM_HAND, kBone},           {"gold", SYM_COIN, kKitGold},
    {"levelup", SYM_STAR, kKitGold},    {"bless", SYM_ORB, {240, 230, 150, 255}}, {"divine", SYM_ORB, {250, 250, 250, 255}},
    {"wrath", SYM_ORB, kRed},           {"haste", SYM_ORB, kGreen},         {"magic", SYM_STAR, kViolet},
    {"potion", SYM_POTION, kRed},       {"lock", SYM_LOCK, kKitGold},       {"hand", SYM_HAND, kBone},
    {"star", SYM_STAR, kKitGold},       {"fire", SYM_FLAME, kFire},         {"book", SYM_BOOK, kRed},
    {"flower", SYM_FLOWER, {230, 120, 170, 255}}, {"map", SYM_SCROLL, kBone}, {"ico-", SYM_RUNE, kKitGold},
};

// Table order decides, not the position in the name. For "ico-haste" the row "haste" is reached
// before the general "ico-" at the end, so the result is a green orb and not a gold rune. Put
// specific words above general ones.
const NamedSymbol* FindNamed(const char* name) {
    for (const NamedSymbol& n : kNamedSymbols) {
        if (std::strstr(name, n.word)) return &n;
    }
    // No word matched. Both callers check for null and fall back to a gold star.
    return nullptr;
}

// Picks the symbol by the first of these words found in the frame's name and stops there, so a
// name holding both "ice" and "fire" gets the snowflake.
void Resistance(const KitFrame& f) {
    struct Kind {
        const char* word;
        uint8_t symbol;
        Color tint;
    };
    const Kind kinds[] = {{"ice", SYM_SNOW, kBlue}, {"fire", SYM_FLAME, kFire}, {"mag", SYM_STAR, kViolet},
                          {"pois", SYM_DROP, kGreen}, {"elec", SYM_BOLT, kKitGold}, {"cold", SYM_SNOW, kBlue}};
    for (const Kind& k : kinds) {
        if (std::strstr(f.name, k.word)) {
            Centred(f, k.symbol, k.tint);
            return;
        }
    }
    // A name with none of the words still gets a picture, a steel shield.
    Centred(f, SYM_SHIELD, kSteel);
}

// A glowing orb whose light swells with t.
void OrbGlow(const KitCanvas& c, float w, float h, float t) {
    const float r = std::fmin(w, h) / 2 - 1;
    // One full sine wave over t, shifted to run from 0 to 1: 0.5 at t = 0, 1 at 0.25 and 0 at
    // 0.75. At t = 1 it is back at 0.5, so the last frame matches the first.
    const float glow = 0.5f + 0.5f * std::sin(6.2832f * t);
    // The halo's opacity moves between 60 and 120 with the glow. It is the largest disc and goes
    // first, so that the core and the small highlight lie on top of it.
    KitDisc(c, w / 2, h / 2, r, Color{120, 90, 220, static_cast<unsigned char>(60 + 60 * glow)});
    KitDisc(c, w / 2, h / 2, r * 0.7f, KitMix(Color{150, 110, 240, 255}, Color{230, 210, 255, 255}, glow));
    KitDisc(c, w / 2 - r * 0.25f, h / 2 - r * 0.25f, r * 0.2f, Color{255, 255, 255, 255});
}

// Symbols that move with the frame.
void Animated(const KitFrame& f) {
    // Each test below paints a whole cell and returns, so a name that holds several of the words
    // takes the first branch that matches. Names that match none reach the bobbing symbol at the
    // end.
    const KitCanvas& c = f.canvas;
    const int frames = f.columns * f.rows;
    // Runs from 0 on the first frame to 1 on the last; with five frames the steps are 0, 0.25,
    // 0.5, 0.75 and 1. A sheet of a single frame stays at 0, which also avoids dividing by zero.
    const float t = frames > 1 ? static_cast<float>(f.index) / static_cast<float>(frames - 1) : 0.0f;
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const char* n = f.name;
    if (std::strstr(n, "firecirc")) {
        // The hold ring fills clockwise.
        const int steps = 48;
        // The bound is inclusive, so at t = 0 one dot already stands at the top. At t = 0.5 k runs
        // to 24, half the ring, and at t = 1 dot 48 falls on dot 0 and closes it.
        for (int k = 0; k <= static_cast<int>(steps * t); ++k) {
            // A quarter turn back from zero starts at the top; since y grows downwards, a growing
            // angle runs clockwise.
            const float a = -1.5708f + 6.2832f * k / steps;
            KitDisc(c, w / 2 + std::cos(a) * (w / 2 - 1.5f), h / 2 + std::sin(a) * (h / 2 - 1.5f), 1.0f, kFire);
        }
        return;
    }
    if (std::strstr(n, "orbani")) {
        OrbGlow(c, w, h, t);
        return;
    }
    if (std::strstr(n, "compass") || std::strstr(n, "compdir") || std::strstr(n, "party")) {
        // The needle or the party's arrow points north, east, south, west by frame.
        const float a = -1.5708f + 1.5708f * (f.index % 4);
        const float r = std::fmin(w, h) / 2 - 1;
        // Cells 6 pixels wide or less get the needle alone, without the dark dial behind it.
        if (w > 6) KitDisc(c, w / 2, h / 2, r, Color{60, 44, 30, 255});
        const Color needle = std::strstr(n, "party") ? Color{255, 240, 120, 255} : kRed;
        // The tip lies at the full radius. The two back corners lie 2.4 radians to either side of
        // it, about 137 degrees, at 0.6 of the radius, which makes an arrowhead longer than it is
        // wide.
        KitTriangle(c, {w / 2 + std::cos(a) * r, h / 2 + std::sin(a) * r},
                    {w / 2 + std::cos(a + 2.4f) * r * 0.6f, h / 2 + std::sin(a + 2.4f) * r * 0.6f},
                    {w / 2 + std::cos(a - 2.4f) * r * 0.6f, h / 2 + std::sin(a - 2.4f) * r * 0.6f}, needle);
        return;
    }
    if (std::strstr(n, "time-")) {
        // The sun or moon climbs and sets across the frames.
        const bool night = std::strstr(n, "night") != nullptr;
        const float a = 3.1416f * t;
        // The angle covers half a turn, so the disc goes from x = 4 to x = w - 4. Its centre
        // starts and ends at h - 4 and reaches 4 at the middle of the sheet, where the sine is 1.
        const float cx = w / 2 - std::cos(a) * (w / 2 - 4), cy = h - 4 - std::sin(a) * (h - 8);
        // Sky, disc and ground must keep this order. At the ends of the path the disc reaches down
        // to h - 0.5, and the strip of ground over the last three rows hides its lower part, as if
        // it stood on the horizon.
        KitFill(c, 0, 0, c.width, c.height, night ? Color{16, 20, 48, 255} : Color{110, 170, 230, 255});
        KitDisc(c, cx, cy, 3.5f, night ? Color{236, 232, 200, 255} : Color{255, 214, 80, 255});
        KitFill(c, 0, c.height - 3, c.width, 3, Color{40, 70, 40, 255});
        return;
    }
    if (std::strstr(n, "lights")) {
        KitDisc(c, w / 2, h / 2, std::fmin(w, h) / 2 - 0.5f, kKitLockLightColours[f.index % 3]);
        KitOutlineShape(c, Color{20, 16, 12, 255});
        return;
    }
    if (std::strstr(n, "sel") || std::strstr(n, "selectani")) {
        // A selection frame that pulses.
        const float pulse = 0.5f + 0.5f * std::sin(6.2832f * t);
        const Color rim = KitMix(kKitGold, Color{255, 255, 220, 255}, pulse);
        // Two nested outlines one pixel wide, the inner one darker; the inside of the cell is left
        // untouched.
        KitOutline(c, 0, 0, c.width, c.height, rim);
        KitOutline(c, 1, 1, c.width - 2, c.height - 2, KitTone(rim, -0.3f));
        return;
    }
    if (std::strstr(n, "shoes")) {
        // Even frames put the foot at the left edge, odd ones a quarter of the width further
        // right. In a cell 16 wide the foot is 12 across and stands at x = 0 or x = 4, so it
        // touches one side or the other.
        Symbol(c, SYM_FOOT, (f.index % 2) * w * 0.25f, h * 0.1f, w * 0.75f, kBone);
        KitOutlineShape(c, Color{24, 16, 10, 255});
        return;
    }
    const NamedSymbol* named = FindNamed(n);
    // A sine wave of at most 1.5 pixels, rounded below because the canvas offset is whole. With
    // nine frames, frame 1 has t = 0.125, giving about 1.06 and so a shift of one pixel down.
    const float bob = std::sin(6.2832f * t) * 1.5f;
    const KitCanvas moved{c.image, c.x, c.y + static_cast<int>(std::lround(bob)), c.width, c.height};
    // The copy differs from f only in its canvas, so Centred sizes and places the symbol as usual
    // and just the origin moves.
    KitFrame g = f;
    g.canvas = moved;
    Centred(g, named ? named->symbol : static_cast<uint8_t>(SYM_STAR), named ? named->tint : kKitGold);
}

// A lock pin's symbol: a disc of the symbol's own colour on a dark ground, its centre that colour in every state.
// The button sheet holds symbol m in frames 3m (normal), 3m + 1 (hover, a gold ring) and 3m + 2 (pressed, a
// light ring); the target sheet holds symbol m in frame m. Symbol 6 is the hidden mark, grey with a dark bar.
void LockSymbol(const KitFrame& f, bool targets) {
    const KitCanvas& c = f.canvas;
    // On the button sheet three frames belong to each symbol: frame 7 gives symbol 7 / 3 = 2 in
    // state 7 % 3 = 1, hover. On the target sheet the state stays 0, so neither ring is painted.
    const int m = targets ? f.index : f.index / 3;
    const int state = targets ? 0 : f.index % 3;
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const float r = std::fmin(w, h) / 2 - 0.5f;
    KitDisc(c, w / 2, h / 2, r, Color{44, 34, 26, 255});
    if (state == 1) KitRing(c, w / 2, h / 2, r - 0.5f, 1.5f, kKitGold);
    if (state == 2) KitRing(c, w / 2, h / 2, r - 0.5f, 1.5f, Color{250, 250, 240, 255});
    // This test also guards the colour table in the next statement: an m at or past
    // kKitLockSymbols takes the hidden colour and never indexes the table.
    const bool hidden = m >= kKitLockSymbols;
    const Color face = hidden ? kKitLockHiddenColour : kKitLockSymbolColours[m];
    KitDisc(c, w / 2, h / 2, r * 0.62f, face);
    if (hidden) {
        // The lower limit of 1 keeps the bar from vanishing in small cells: at a height of 8, 0.12
        // of it truncates to 0.
        KitFill(c, static_cast<int>(w * 0.3f), static_cast<int>(h * 0.2f), std::max(1, static_cast<int>(w * 0.4f)),
                std::max(1, static_cast<int>(h * 0.12f)), Color{50, 50, 50, 255});
    } else {
        // Notches round the disc, one per symbol number, so the symbols also differ by shape.
        for (int k = 0; k <= m; ++k) {
            // Symbol m gets m + 1 notches, evenly spread from the top: one for symbol 0, three a
            // third of a turn apart for symbol 2. The divisor is therefore at least 1.
            const float a = -1.5708f + 6.2832f * static_cast<float>(k) / static_cast<float>(m + 1);
            // The notches sit between the face and the rim. With r = 10 the face ends at 6.2 and a
            // notch covers 6.6 to 9.4, so neither hides the other.
            KitDisc(c, w / 2 + std::cos(a) * r * 0.8f, h / 2 + std::sin(a) * r * 0.8f, std::fmax(0.8f, r * 0.14f),
                    KitTone(face, 0.4f));
        }
    }
    KitOutlineShape(c, Color{20, 16, 12, 255});
}

}  // namespace

void DrawKitIcon(const KitFrame& f) {
    // The name is tested before param, so a lock sheet is painted as such whatever its param says.
    // "symbols2" in the name marks the target sheet, with one frame per symbol.
    if (std::strstr(f.name, "lockpick-symbols")) {
        LockSymbol(f, std::strstr(f.name, "symbols2") != nullptr);
        return;
    }
    switch (f.param) {
        case ICONS_OPTIONS: {
            // Rows past the end of the table start again at its first symbol. The tint follows the
            // column, and the + 1 makes column 0 use the second tint, blue. In a square cell of 20
            // the call below makes a side of 16 at x = 2 + 2 = 4.
            const uint8_t symbol = kOptionSymbols[f.row % static_cast<int>(sizeof kOptionSymbols)];
            // Four clear columns on the left: the focus mark of the row stands there.
            Centred(f, symbol, TintOf(f.column + 1), 0.8f, 2.0f);
            break;
        }
        case ICONS_ITEMS: {
            // The cell's index serves as the item id, so the sheet's layout must follow the item
            // numbering. The id also picks the tint, so neighbouring ids of one category differ in
            // colour.
            const uint8_t category = FindKitItemCategory(f.index);
            if (category == 0) break;  // no item of that id: a clear cell
            Centred(f, ItemSymbol(category, f.index), TintOf(f.index));
            break;
        }
        case ICONS_STATUS: Centred(f, kStatusSymbols[f.index % 8], kStatusTints[f.index % 8]); break;
        case ICONS_RESIST: Resistance(f); break;
        case ICONS_NAMED: {
            const NamedSymbol* named = FindNamed(f.name);
            Centred(f, named ? named->symbol : static_cast<uint8_t>(SYM_STAR), named ? named->tint : kKitGold);
            break;
        }
        case ICONS_ANIMATED: Animated(f); break;
        case ICONS_PAD: {
            // A round pad button, its colour by the cell, pressed cells darker.
            const KitCanvas& c = f.canvas;
            const Color face = TintOf(f.column);
            // Odd rows hold the pressed look. The centre disc is lightened from this shade and not
            // from the plain face, so it darkens along with the button.
            const Color shown = f.row % 2 == 1 ? KitTone(face, -0.35f) : face;
            KitDisc(c, c.width / 2.0f, c.height / 2.0f, c.width / 2.0f - 1, shown);
            KitDisc(c, c.width / 2.0f, c.height / 2.0f, c.width / 5.0f, KitTone(shown, 0.5f));
            KitOutlineShape(c, Color{16, 16, 16, 255});
            break;
        }
        default: {
            // After the last general symbol the table starts again, while the tint moves on with
            // each pass and each row. Index 25 in row 3 shows the shield with tint 1 + 3 = 4,
            // violet; index 1 in row 0 shows it with tint 0, red.
            const uint8_t symbol = kGeneralSymbols[(f.index) % kGeneralCount];
            Centred(f, symbol, TintOf(f.index / kGeneralCount + f.row));
            break;
        }
    }
}
