// What the scripted sheet demonstrations share: their copy of the character-sheet pictures, item icons with
// quantity tags, the drawn pointer and the gamepad focus frame.
#include "journal/sheet_demo_kit.h"

#include <algorithm>

#include "assets/gfx_registry.h"
#include "content/item_defs.h"
#include "core/input.h"
#include "core/paths.h"
#include "party/sheet_tooltips.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"

// Gives the sheet demonstrations one set of pictures and the small drawing helpers that go with
// them. The loader fills the shared records from the gui archive, and the tag helpers reach theirs
// through SheetIllustrationPicture, which turns an unloaded record into null so that the tag is
// skipped. Item icons, the pointer and the focus frame come from the general graphics registry
// instead and do not need the loader. Nothing is kept between draws: positions, frames and alpha
// come from the caller.
SheetIllustrationImages gSheetIllustrationImages;

namespace {

constexpr int kGfxPointerSheet = 2;
constexpr int kGfxSelectSlot = 49;
constexpr int kGfxItemIcons = 138;

struct ImageEntry {
    // A pointer to member, so that one loop can fill each named record of the struct.
    SpriteImage SheetIllustrationImages::*record;
    const char* name;
    uint8_t kind;
    int32_t width, height;
};
constexpr ImageEntry kImageEntries[] = {
    {&SheetIllustrationImages::background, "cc-charscr.png", SPRITE_SINGLE, 0, 0},
    {&SheetIllustrationImages::lockSlot, "cc-lockslot.png", SPRITE_SINGLE, 0, 0},
    {&SheetIllustrationImages::quantityTag, "cc-qtytag.png", SPRITE_SINGLE, 0, 0},
    {&SheetIllustrationImages::potionOn, "cc-potionon.png", SPRITE_SINGLE, 0, 0},
    {&SheetIllustrationImages::tabs, "cc-tabs.png", SPRITE_SHEET, 66, 20},
    {&SheetIllustrationImages::plusMinus, "cc-plminbut.png", SPRITE_SHEET, 9, 9},
};

}  // namespace

bool SheetIllustrationImagesLoaded() { return gSheetIllustrationImages.background.texture.id != 0; }

bool LoadSheetIllustrationImages() {
    // Only the background decides success. If it loaded, a later call returns here and does not
    // try again for another picture that failed; if it did not, the next call goes through the
    // whole table again.
    if (SheetIllustrationImagesLoaded()) return true;
    char gui[kPathSize];
    FormatGuiArchivePath(gui, sizeof gui);
    for (const ImageEntry& e : kImageEntries) {
        LoadSpriteImageFromArchive(&(gSheetIllustrationImages.*e.record), e.kind, gui, e.name, e.width, e.height);
    }
    return SheetIllustrationImagesLoaded();
}

const SpriteImage* SheetIllustrationPicture(const SpriteImage& record) {
    return record.texture.id != 0 ? &record : nullptr;
}

bool IsDemoGamepad() { return gInput.device == INPUT_GAMEPAD; }
// The device is read on each call, so a period can change in the middle of a demonstration when
// the player switches to or from the gamepad.
int32_t GetInventoryDemoPeriod() { return InventoryDemoPeriod(IsDemoGamepad()); }
int32_t GetCraftingDemoPeriod() { return CraftingDemoPeriod(IsDemoGamepad()); }
int32_t GetExploringDemoPeriod() { return ExploringDemoPeriod(IsDemoGamepad()); }
int32_t GetLevelUpDemoPeriod() { return LevelUpDemoPeriod(IsDemoGamepad()); }

DemoOrigin GetDemoOrigin(const MessageWindow* window) {
    // Limited to 0..1 first so that the product fits a byte; the fraction is cut off, so 0.5 gives
    // 127.
    const float a = std::clamp(window->contentAlpha, 0.0f, 1.0f) * 255.0f;
    return DemoOrigin{window->illustrationX, window->illustrationY, static_cast<uint8_t>(a)};
}

void DrawItemIconById(int32_t id, int32_t x, int32_t y, Color tint) {
    if (id < 1) return;
    const ItemDef* def = FindItemDefById(id);
    if (!def) return;
    DrawGfxFrame(kGfxItemIcons, x, y, tint, def->iconFrame, 0, 0, 0.0f, 1.0f);
}

void DrawItemIconWithCount(int32_t id, int32_t count, int32_t x, int32_t y, uint8_t alpha) {
    DrawItemIconById(id, x, y, DemoTint(alpha));
    const SpriteImage* tag = SheetIllustrationPicture(gSheetIllustrationImages.quantityTag);
    // Repeats the id checks of DrawItemIconById so that no tag appears without its icon.
    if (count > 1 && tag && id >= 1 && FindItemDefById(id)) DrawQuantityTagOn(tag, count, x + 13, y - 4, alpha);
}

void DrawQuantityTag(int32_t number, int32_t x, int32_t y, uint8_t alpha) {
    const SpriteImage* tag = SheetIllustrationPicture(gSheetIllustrationImages.quantityTag);
    if (tag) DrawQuantityTagOn(tag, number, x, y, alpha);
}

void DrawDemoPointer(DemoPoint p, bool pressed, int32_t carried, uint8_t alpha) {
    if (alpha == 0) return;
    const int32_t y = p.y + (pressed ? 1 : 0);
    const Color tint = DemoTint(alpha);
    const ItemDef* def = carried >= 1 ? FindItemDefById(carried) : nullptr;
    if (carried == 0) {
        DrawGfxCursorFrame(kGfxPointerSheet, p.x, y, tint, 0, 0, 0, 0.0f, 1.0f);
        return;
    }
    // Any carried value but 0 gets the carrying face, even a negative one or an id without a
    // definition; the item is then left out. The item goes on last, over the pointer, and moves
    // down with a press through y.
    DrawGfxCursorFrame(kGfxPointerSheet, p.x, y, tint, 2, 0, 0, 0.0f, 1.0f);
    if (def) DrawGfxCursorFrame(kGfxItemIcons, p.x + 5, y + 1, tint, def->iconFrame, 0, 0, 0.0f, 1.0f);
}

void DrawDemoFocusFrame(int32_t x, int32_t y, int32_t frame, uint8_t alpha) {
    if (alpha == 0) return;
    DrawGfxFrame(kGfxSelectSlot, x, y, DemoTint(alpha), frame, 0, 0, 0.0f, 1.0f);
}

void DrawDemoPadGlyph(int32_t x, int32_t y, int32_t cell, uint8_t alpha) {
    if (alpha == 0) return;
    DrawSpriteFrame(CurrentPadGlyphSheet(), x, y, DemoTint(alpha), cell, 0, 0, 0.0f, 1.0f);
}

void DrawDemoFireCircle(int32_t x, int32_t y, int32_t frame) {
    DrawSpriteFrame(GetLoadedGfxSprite(kGfxFireCircle), x, y, WHITE, frame, 0, 0, 0.0f, 1.0f);
}

void DrawPicturePiece(const SpriteImage* picture, Rectangle source, int32_t x, int32_t y, Color tint) {
    if (!picture) return;
    DrawSpriteTexturePro(*picture, source,
                         Rectangle{static_cast<float>(x), static_cast<float>(y), source.width, source.height},
                         Vector2{0, 0}, 0.0f, tint);
}
