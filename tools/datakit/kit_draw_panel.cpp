// Panels: a body with a bevelled border and a subtle texture in stone, parchment, dark wood or metal; books
// (two pages in a cover); round plates; and the in-game frame around the view.
#include <cmath>
#include <cstring>

#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"
#include "party/party_portraits.h"

namespace {

int BorderWidth(int width, int height) {
    const int side = width < height ? width : height;
    return side >= 48 ? 4 : (side >= 16 ? 2 : 1);
}

// Gold studs in the corners of the border.
void Studs(const KitCanvas& c, int border) {
    if (border < 2) return;
    for (int k = 0; k < 4; ++k) {
        const int x = (k % 2 == 0) ? 1 : c.width - 1 - (border - 1);
        const int y = (k / 2 == 0) ? 1 : c.height - 1 - (border - 1);
        KitFill(c, x, y, border - 1, border - 1, kKitGold);
    }
}

// Wood grain: darker streaks along the rows, only away from the text.
void Grain(const KitCanvas& c, int x, int y, int width, int height, Color body, uint32_t seed) {
    KitTexturedBody(c, x, y, width, height, body, seed);
    for (int yy = y; yy < y + height; ++yy) {
        if (KitNoise(0, yy, seed + 3) < 0.82f) continue;
        for (int xx = x; xx < x + width; ++xx) {
            if (KitNoise(xx / 9, yy, seed + 5) < 0.6f) KitPlot(c, xx, yy, KitTone(body, -0.18f));
        }
    }
}

void Body(const KitFrame& f, Color base, uint8_t material) {
    const KitCanvas& c = f.canvas;
    const Color body = ChooseKitBodyColour(f.name, base);
    const uint32_t seed = KitTextSeed(f.name);
    const int b = BorderWidth(c.width, c.height);
    // The border frames the body: a dark rim, a lit line and a shaded line.
    KitBevel(c, 0, 0, c.width, c.height, KitTone(body, material == MAT_PARCHMENT ? -0.35f : 0.25f), b, false);
    if (material == MAT_WOOD) {
        Grain(c, b, b, c.width - 2 * b, c.height - 2 * b, body, seed);
    } else {
        KitTexturedBody(c, b, b, c.width - 2 * b, c.height - 2 * b, body, seed);
    }
    Studs(c, b);
}

void Book(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    const Color page = ChooseKitBodyColour(f.name, kKitParchment);
    const uint32_t seed = KitTextSeed(f.name);
    const int cover = 6;
    KitBevel(c, 0, 0, c.width, c.height, KitTone(kKitWood, 0.1f), 2, false);
    KitTexturedBody(c, cover, cover, c.width - 2 * cover, c.height - 2 * cover, page, seed);
    // The fold: a line that moves away from the text, lit on a light page and shaded on a dark one.
    const float luminance = (0.2126f * page.r + 0.7152f * page.g + 0.0722f * page.b) / 255.0f;
    const float away = luminance < 0.5f ? -1.0f : 1.0f;
    const int mid = c.width / 2;
    KitFill(c, mid, cover, 1, c.height - 2 * cover, KitTone(page, away * 0.4f));
    KitFill(c, mid - 1, cover, 1, c.height - 2 * cover, KitTone(page, away * 0.2f));
    KitOutline(c, cover - 1, cover - 1, c.width - 2 * cover + 2, c.height - 2 * cover + 2, KitTone(kKitWood, -0.4f));
}

// A round plate; a ring when the middle must show what lies beneath (map overlays).
void Plate(const KitFrame& f) {
    const KitCanvas& c = f.canvas;
    const bool ring = std::strstr(f.name, "over") != nullptr;
    const float cx = c.width / 2.0f, cy = c.height / 2.0f, r = (c.width < c.height ? c.width : c.height) / 2.0f;
    if (ring) {
        KitRing(c, cx, cy, r, 5.0f, KitTone(kKitWood, 0.2f));
        KitRing(c, cx, cy, r, 1.0f, KitTone(kKitWood, -0.5f));
        KitRing(c, cx, cy, r - 4.0f, 1.0f, kKitGold);
        return;
    }
    KitDisc(c, cx, cy, r, KitTone(kKitWood, -0.3f));
    KitDisc(c, cx, cy, r - 2.0f, kKitWood);
    KitRing(c, cx, cy, r - 4.0f, 1.0f, kKitGold);
    // The action wheel's ring marks the borders of its eight sectors (22.5 degrees either side of each way).
    if (std::strstr(f.name, "radial1") != nullptr) {
        for (int k = 0; k < 8; ++k) {
            const float a = (22.5f + 45.0f * static_cast<float>(k)) * 3.14159265f / 180.0f;
            const float sx = std::sin(a), sy = -std::cos(a);
            KitLine(c, cx + sx * r * 0.3f, cy + sy * r * 0.3f, cx + sx * (r - 5.0f), cy + sy * (r - 5.0f), 1.0f,
                    KitTone(kKitGold, -0.35f));
        }
    }
    KitDisc(c, cx, cy, r * 0.3f, KitTone(kKitWood, 0.15f));
}

}  // namespace

void DrawKitPanel(const KitFrame& f) {
    switch (f.param) {
        case MAT_BOOK: Book(f); return;
        case MAT_RADIAL: Plate(f); return;
        default: Body(f, KitMaterialColour(f.param), f.param); return;
    }
}

void DrawKitViewFrame(Image* image) {
    const KitCanvas c{image, 0, 0, image->width, image->height};
    const uint32_t seed = 77;
    const Color stone = ChooseKitBodyColour("viewport-view.png", kKitStone);
    KitBevel(c, 0, 0, c.width, c.height, KitTone(stone, 0.1f), 3, false);
    KitTexturedBody(c, 3, 3, c.width - 6, c.height - 6, stone, seed);
    // Mortar lines of large blocks, away from the view.
    for (int y = 3; y < c.height - 3; ++y) {
        for (int x = 3; x < c.width - 3; ++x) {
            const int row = y / 16;
            const bool joint = y % 16 == 0 || (x + (row % 2) * 20) % 40 == 0;
            if (joint) KitPlot(c, x, y, KitTone(stone, -0.35f));
        }
    }
    // A sunken well for each party member's portrait and a dark track for its three bars, so that an empty
    // party reads as six empty frames.
    for (int slot = 0; slot < 6; ++slot) {
        const PortraitSlotPlace& p = GetPortraitSlotPlace(slot);
        const int side = kPortraitSize;
        KitFill(c, p.x - 3, p.y - 3, side + 6, 1, KitTone(stone, -0.45f));
        KitFill(c, p.x - 3, p.y - 3, 1, side + 6, KitTone(stone, -0.45f));
        KitFill(c, p.x - 3, p.y + side + 2, side + 6, 1, KitTone(stone, 0.25f));
        KitFill(c, p.x + side + 2, p.y - 3, 1, side + 6, KitTone(stone, 0.25f));
        KitFill(c, p.x - 2, p.y - 2, side + 4, side + 4, KitTone(stone, -0.6f));
        KitFill(c, p.x, p.y, side, side, KitTone(stone, -0.75f));
        KitFill(c, p.barX - 1, p.barY - 1, kBarWidth + 2, 20, KitTone(stone, -0.6f));
    }
    // The view's place stays clear, inside a sunken rim.
    KitBevel(c, 106, 45, 428, 269, KitTone(kKitStone, -0.1f), 3, true);
    for (int y = 49; y < 49 + 261; ++y) {
        for (int x = 110; x < 110 + 420; ++x) {
            static_cast<Color*>(image->data)[y * image->width + x] = BLANK;
        }
    }
}
