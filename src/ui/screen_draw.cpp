// Drawing helpers shared by the screens.
#include "ui/screen_draw.h"

#include "assets/gfx_registry.h"
#include "core/input.h"
#include "core/paths.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"

namespace {

// Gives screens one way to draw buttons, panels and the pointer whether or not their pictures
// loaded. A missing picture travels as a null sprite: LoadedOrNull produces it, and the button
// drawers test it to pick the picture or a flat rectangle look. Font sizes follow the same idea,
// with a fixed size standing in for a font that did not load.
constexpr int kGfxPointerSheet = 2;
constexpr Color kPanelFill{40, 30, 22, 255};
constexpr int kFallbackMinTextSize = 6;

}  // namespace

int GameFontSize(GameFontId id) {
    if (IsGameFontLoaded(id)) return gFonts[id].baseSize;
    switch (id) {
        case FONT_3X6: return 6;
        case FONT_5X7: return 7;
        case FONT_7X12: return 12;
        default: return 10;
    }
}

bool IsMouseActiveDevice() { return gInput.device == INPUT_MOUSE_KEYBOARD; }

bool IsPointerLive() { return IsMouseActiveDevice() || gInput.cursor.active; }

void FormatGuiArchivePath(char* out, size_t outSize) {
    // A failed format leaves an empty string, so a partial path is not used; with outSize 0 there
    // is no byte to write.
    if (!FormatPath(out, outSize, "%s/data/gui.zkd", gArchiveBase) && outSize > 0) out[0] = '\0';
}

// The result points at the caller's own record, so that record must outlive every use of the
// pointer.
const SpriteImage* LoadedOrNull(const SpriteImage& sprite) { return sprite.texture.id != 0 ? &sprite : nullptr; }

void UnloadPicture(SpriteImage* sprite) {
    if (sprite->texture.id != 0) UnloadTexture(sprite->texture);
    *sprite = SpriteImage{};
}

SpriteButton* NewSliceCaptionButton(const SpriteImage* slices, int width, int height, const char* caption,
                                    Color normal, Color active) {
    // The button starts at (0, 0), so the caller has to position it. The caption size is worked
    // out here, at creation.
    SpriteButton* b = NewSpriteButton(0, 0, width, height, slices, kSliceNormal, kSliceHover, kSlicePressed, caption,
                                      &gFonts[FONT_3X6], GameFontSize(FONT_3X6), 0, kSliceNormal);
    b->captionNormal = normal;
    b->captionActive = active;
    b->captionDisabled = normal;
    return b;
}

void DrawGamePointer() { DrawGfxCursorFrame(kGfxPointerSheet, GetPointerX(), GetPointerY(), WHITE, 0, 0, 0, 0.0f, 1.0f); }

void DrawFallbackButton(int x, int y, int width, int height, uint8_t state, bool disabled, const char* caption,
                        GameFontId font) {
    Color fill = kFallbackFill;
    // A clicked button keeps the hover fill; only the pressed state has the dark one.
    if (state == BUTTON_HOVER || state == BUTTON_CLICKED) fill = kFallbackHover;
    if (state == BUTTON_PRESSED) fill = kFallbackPressed;
    DrawRectangle(x, y, width, height, fill);
    DrawRectOutline(x, y, width, height, kFallbackEdge);
    if (caption && caption[0] != '\0') {
        const Font usable = UsableFont(GetGameFont(font));
        int size = GameFontSize(font);
        // A stand-in font may run wider than the button; shrink it to fit.
        while (size > kFallbackMinTextSize &&
               MeasureTextEx(usable, caption, static_cast<float>(size), 1.0f).x > static_cast<float>(width - 4)) {
            // The floor of 6 ends the loop even when the caption is still too wide, so a very long
            // one can overhang.
            --size;
        }
        DrawTextAligned(usable, caption, x + width / 2, y + height / 2, size, 1.0f, kFallbackText, 1, 1, 0);
    }
    // Drawn last so that the shade also covers the caption and the edge.
    if (disabled) DrawRectangle(x, y, width, height, kDisabledButtonShade);
}

void DrawUiButtonOrFallback(UiButton* b, const char* fallbackCaption, GameFontId font) {
    if (b->sprite) {
        DrawUiButton(b, 255, 0);
    } else {
        DrawFallbackButton(b->x, b->y, b->width, b->height, b->state, b->disabled != 0, fallbackCaption, font);
    }
}

void DrawSliceCaptionButton(const SpriteButton* b, uint8_t alpha) {
    if (b->sprite) {
        DrawSpriteButton(b, alpha);
    } else {
        // The alpha applies to the picture only; the flat look is drawn in opaque colours.
        DrawFallbackButton(b->x, b->y, b->width, b->height, b->state, false, b->caption, FONT_3X6);
    }
}

void DrawFallbackPanel(int x, int y, int width, int height) {
    DrawRectangle(x, y, width, height, kPanelFill);
    DrawRectOutline(x, y, width, height, kFallbackEdge);
    // The second outline sits one pixel further in on each side, hence the size less 2.
    DrawRectOutline(x + 1, y + 1, width - 2, height - 2, kFallbackEdge);
}
