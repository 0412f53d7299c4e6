// The creation sheet's background: the wood panel with the sheet's fixed furniture where the sheet's hot
// spots and numbers are (the portrait well, a closed book, the crafting pot, a well per equipment slot, the
// backpack grid, the crafting pot's four cells and the captions of the gold and the resistances). Every colour is kept dark enough for the
// light text the sheet writes over it.
#include <cmath>

#include "kit.h"
#include "kit_contrast.h"
#include "kit_draw_routines.h"
#include "kit_look.h"

namespace {

struct Spot {
    int x, y;
};

// The equipment slots' 24 x 24 places: helm, upper and lower armour, shoes, gloves, necklace, both rings,
// missiles, weapon, shield and second shield.
constexpr Spot kEquipment[] = {{441, 42},  {441, 76}, {441, 110}, {441, 144}, {475, 112}, {407, 33},
                               {511, 78},  {511, 112}, {528, 26}, {407, 78},  {475, 78},  {494, 26}};
constexpr int kSlot = 24;
constexpr Spot kBackpack{388, 198};  // cell (c, r) at + 30c, + 30r
constexpr int kBackpackColumns = 8, kBackpackRows = 5, kBackpackPitch = 30;
constexpr Spot kPotCells{324, 189};  // the in-game sheet's crafting-pot cells at + 32i
constexpr int kPotCellCount = 4, kPotCellPitch = 32;
constexpr Spot kPortrait{19, 18};
constexpr int kPortraitSide = 48;
struct Box {
    int x, y, width, height;
};
constexpr Box kBook{558, 96, 60, 66};
constexpr Box kPot{318, 314, 32, 30};
// The gold's number starts at (46, 149); the resistances' numbers are centred on (140 + 50e, 123).
constexpr Spot kGoldNumber{46, 149};
constexpr int kResistX = 140, kResistPitch = 50, kResistY = 123;
constexpr const char* kResistNames[] = {"Poison", "Fire", "Cold", "Electricity", "Magic"};

struct Sheet {
    const KitCanvas& c;
    const char* name;
    Color body;
    // The colour moved just far enough for the sheet's text to read on it.
    Color Safe(Color colour) const { return ChooseKitBodyColour(name, colour); }
};

// A sunken well around the place: a dark floor, a shadow on the upper and left sides and a faint lit line on
// the lower and right ones.
void Well(const Sheet& s, int x, int y, int width, int height) {
    const Color floor = s.Safe(KitTone(s.body, -0.55f));
    const Color shadow = s.Safe(KitTone(s.body, -0.8f));
    const Color lit = s.Safe(KitTone(s.body, 0.3f));
    KitFill(s.c, x - 1, y - 1, width + 2, height + 2, floor);
    KitFill(s.c, x - 2, y - 2, width + 4, 1, shadow);
    KitFill(s.c, x - 2, y - 2, 1, height + 4, shadow);
    KitFill(s.c, x - 2, y + height + 1, width + 4, 1, lit);
    KitFill(s.c, x + width + 1, y - 2, 1, height + 4, lit);
}

// A closed book lying in the spot: a leather cover with a darker spine, two clasps and an emblem.
void Book(const Sheet& s, const Box& b) {
    const Color leather = s.Safe(Color{96, 30, 34, 255});
    const Color spine = s.Safe(KitTone(leather, -0.4f));
    const Color brass = s.Safe(kKitGold);
    const Color edge = s.Safe(KitTone(leather, -0.6f));
    const int x = b.x + 4, y = b.y + 3, w = b.width - 8, h = b.height - 6;
    KitFill(s.c, x + 2, y + 2, w, h, s.Safe(KitTone(s.body, -0.7f)));  // shadow
    KitFill(s.c, x, y, w, h, leather);
    KitOutline(s.c, x, y, w, h, edge);
    KitFill(s.c, x + 1, y + 1, 7, h - 2, spine);
    for (int band : {y + 8, y + h - 10}) KitFill(s.c, x + 1, band, 7, 2, brass);
    for (int clasp : {y + 14, y + h - 18}) KitFill(s.c, x + w - 5, clasp, 6, 4, brass);
    const float cx = x + 8 + (w - 8) / 2.0f, cy = y + h / 2.0f;
    KitRing(s.c, cx, cy, 11.0f, 1.5f, brass);
    KitTriangle(s.c, Vector2{cx, cy - 8}, Vector2{cx - 6, cy}, Vector2{cx + 6, cy}, brass);
    KitTriangle(s.c, Vector2{cx, cy + 8}, Vector2{cx - 6, cy}, Vector2{cx + 6, cy}, brass);
}

// A round-bellied pot on three short legs, with its rim and a handle.
void Pot(const Sheet& s, const Box& b) {
    const Color iron = s.Safe(Color{66, 66, 72, 255});
    const Color dark = s.Safe(KitTone(iron, -0.5f));
    const Color lit = s.Safe(KitTone(iron, 0.25f));
    const float cx = b.x + b.width / 2.0f;
    for (float lx : {cx - 9.0f, cx - 1.0f, cx + 7.0f}) KitFill(s.c, static_cast<int>(lx), b.y + b.height - 5, 2, 5, dark);
    KitEllipse(s.c, cx, b.y + 17.0f, 15.0f, 10.5f, dark);
    KitEllipse(s.c, cx, b.y + 17.0f, 14.0f, 9.5f, iron);
    KitEllipse(s.c, cx - 4.0f, b.y + 14.0f, 5.0f, 3.0f, lit);
    KitRing(s.c, cx, b.y + 2.0f, 8.0f, 1.2f, dark);  // the handle
    KitEllipse(s.c, cx, b.y + 8.0f, 12.0f, 3.0f, dark);
    KitEllipse(s.c, cx, b.y + 8.0f, 10.0f, 2.0f, s.Safe(KitTone(iron, -0.75f)));
}

// The largest caption size up to the limit at which every text fits the width.
int FittingSize(const char* const* texts, int count, int width, int limit) {
    for (int size = limit; size > 5; --size) {
        bool fits = true;
        for (int i = 0; i < count; ++i) fits = fits && KitCaptionWidth(texts[i], size) <= width;
        if (fits) return size;
    }
    return 6;
}

}  // namespace

void DrawKitCreationSheet(const KitFrame& f) {
    KitFrame panel = f;
    panel.param = MAT_WOOD;
    DrawKitPanel(panel);
    const Sheet s{f.canvas, f.name, ChooseKitBodyColour(f.name, kKitWood)};
    Well(s, kPortrait.x, kPortrait.y, kPortraitSide, kPortraitSide);
    for (const Spot& e : kEquipment) Well(s, e.x, e.y, kSlot, kSlot);
    for (int r = 0; r < kBackpackRows; ++r) {
        for (int col = 0; col < kBackpackColumns; ++col) {
            Well(s, kBackpack.x + kBackpackPitch * col, kBackpack.y + kBackpackPitch * r, kSlot, kSlot);
        }
    }
    for (int i = 0; i < kPotCellCount; ++i) Well(s, kPotCells.x, kPotCells.y + kPotCellPitch * i, kSlot, kSlot);
    Book(s, kBook);
    Pot(s, kPot);
    // Captions in the sheet's own text colour, beside the numbers the game writes.
    const int count = static_cast<int>(sizeof kResistNames / sizeof kResistNames[0]);
    const int size = FittingSize(kResistNames, count, kResistPitch - 4, 9);
    for (int e = 0; e < count; ++e) KitCaption(f.canvas, kResistNames[e], kResistX + kResistPitch * e, kResistY - 10, size, kSheetText);
    const char* gold = "Gold";
    KitCaption(f.canvas, gold, kGoldNumber.x - 4 - KitCaptionWidth(gold, size) / 2, kGoldNumber.y + 3, size, kSheetText);
}
