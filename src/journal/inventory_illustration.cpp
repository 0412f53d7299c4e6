// The Inventory page's demonstration: a pointer (or pad presses) swaps the weapon and equips a helm.
#include "journal/inventory_illustration.h"

#include "journal/sheet_demo_kit.h"
#include "journal/tutorial_clocks.h"

namespace {

// Draws one frame of a weapon-and-helm demonstration chosen by the CLOCK_INVENTORY tutorial clock,
// which it reads but does not advance. The demo kit turns that clock value into a fade, the
// contents of the slots and a pointer position. The background goes down first, then the items,
// and last either the pad hints or the pointer with its carried item, so these lie on top.
struct Piece {
    Rectangle source;
    int32_t x, y;
};
// The pieces reach the size InventoryIllustrationArea reports: 223 + 137 + 11 = 371 across and 5 +
// 174 = 179 down. Change both together.
constexpr Piece kBackground[7] = {
    {{376, 4, 181, 174}, 0, 0},   {{624, 4, 12, 174}, 181, 0},  {{370, 175, 28, 179}, 195, 0},
    {{398, 180, 137, 5}, 223, 0}, {{398, 180, 137, 174}, 223, 5}, {{625, 180, 11, 5}, 360, 0},
    {{625, 180, 11, 174}, 360, 5},
};

// Worn items that never move: id and place.
struct FixedItem {
    int32_t id, x, y;
};
constexpr FixedItem kFixedItems[4] = {{13, 99, 72}, {16, 65, 72}, {17, 65, 106}, {18, 65, 140}};

// Slot 0 has the focus from frame 20 and is pressed in 50..89; slot 1 takes over at 130 and is
// pressed in 170..209.
void DrawPadHints(int32_t x, int32_t y, int32_t f, uint8_t e) {
    const bool second = f >= 130;
    const int32_t slotX = InventoryDemoSlotX(second ? 1 : 0);
    const int32_t start = second ? 130 : 20;
    const int32_t pressFrom = second ? 170 : 50;
    const bool pressed = f >= pressFrom && f < pressFrom + 40;
    if (f >= start && e != 0) {
        DrawDemoFocusFrame(x + slotX - 2, y + InventoryDemoSlotY(0) - 2, DemoFocusFrame(f, start), e);
        DrawDemoPadGlyph(x + slotX + 15, y + 38, pressed ? 98 : 97, e);
    }
    // One step per 4 frames: frame 209 gives (209 - 170) / 4 = 9, the last step.
    if (pressed) DrawDemoFireCircle(x + slotX + 19, y + 20, (f - pressFrom) / 4);
    if (f >= 120 && f < 140) DrawDemoPadGlyph(x + 249, y + 59, 100, e);
}

}  // namespace

void InventoryIllustrationArea(int32_t* width, int32_t* height) {
    const bool loaded = LoadSheetIllustrationImages();
    *width = loaded ? 371 : 0;
    *height = loaded ? 179 : 0;
}

void DrawInventoryIllustration(MessageWindow* window) {
    const SpriteImage* background = SheetIllustrationPicture(gSheetIllustrationImages.background);
    if (!background) return;
    const DemoOrigin o = GetDemoOrigin(window);
    const bool gamepad = IsDemoGamepad();
    const int32_t f = gTutorialClocks[CLOCK_INVENTORY];
    const int32_t period = GetInventoryDemoPeriod();
    // Items fade with the demo's envelope; the background uses the window's alpha alone and stays.
    const uint8_t e = DemoAlpha(DemoContentEnvelope(f, period), o.alpha);
    const Color a = DemoTint(o.alpha);

    for (const Piece& piece : kBackground) DrawPicturePiece(background, piece.source, o.x + piece.x, o.y + piece.y, a);
    DrawSpriteFrame(SheetIllustrationPicture(gSheetIllustrationImages.lockSlot), o.x + 115, o.y + 19, a, 0, 0, 0,
                    0.0f, 1.0f);

    InventoryDemoState s;
    InitInventoryDemoState(&s, f, gamepad);
    DrawItemIconById(s.weapon, o.x + 31, o.y + 72, DemoTint(e));
    // A head id of 0 leaves the helm place empty.
    if (s.head) DrawItemIconById(s.head, o.x + 65, o.y + 38, DemoTint(e));
    for (const FixedItem& item : kFixedItems) DrawItemIconById(item.id, o.x + item.x, o.y + item.y, DemoTint(e));
    for (int i = 0; i < kInventoryDemoSlots; ++i) {
        DrawItemIconWithCount(s.item[i], s.count[i], o.x + InventoryDemoSlotX(i % 5), o.y + InventoryDemoSlotY(i / 5),
                              e);
    }
    if (gamepad) {
        DrawPadHints(o.x, o.y, f, e);
        return;
    }
    const DemoPoint p = DemoPointerAt(kInventoryDemoWaypoints, 14, f);
    const uint8_t pa = DemoAlpha(DemoPointerEnvelope(f, period), o.alpha);
    DrawDemoPointer(DemoPoint{o.x + p.x, o.y + p.y}, DemoClickPressed(kInventoryDemoClicks, 5, f), s.carried, pa);
}
