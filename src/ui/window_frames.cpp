// The nine-slice info-window and warn-window frames, the bar of gamepad hints and two rectangle drawers.
#include "ui/window_frames.h"

#include <algorithm>

#include "assets/gfx_registry.h"
#include "core/render_targets.h"
#include "ui/pad_glyphs.h"
#include "core/settings.h"
#include "ui/text_draw.h"

// Draws window backgrounds from nine registry pictures each, and builds the gamepad hint bar and
// the bottom text line on top of them. A NineSliceFrame holds the fixed numbers, LayoutNineSlice
// turns it and a wanted size into positions without drawing, and DrawNineSliceFrame draws the
// pieces from that layout. The hint bar and the text line measure their text first, then draw a
// warn frame, then the content over it, so the order of these steps matters. The two rectangle
// drawers share nothing with the frames.
const NineSliceFrame kInfoWindowFrame{22, 22, 33, 21, 45, 65, 11,
                                     Rectangle{0, 0, 1, 33}, Rectangle{0, 0, 22, 1}, Rectangle{0, 0, 1, 1},
                                     Rectangle{0, 0, 22, 1}, Rectangle{0, 0, 1, 21}};
// Its picture ids run from 20 to 28, while the info frame takes 11 to 19. The least size of 40 x
// 18 leaves a middle of 24 x 2 between the borders of 8.
const NineSliceFrame kWarnWindowFrame{8, 8, 8, 8, 40, 18, 20,
                                     Rectangle{0, 0, 24, 8}, Rectangle{0, 0, 8, 24}, Rectangle{0, 0, 8, 8},
                                     Rectangle{0, 0, 8, 24}, Rectangle{0, 0, 24, 8}};

namespace {

Rectangle Rect(int x, int y, int width, int height) {
    return Rectangle{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                     static_cast<float>(height)};
}

void DrawCorner(int id, Vector2 at) {
    DrawSpriteFrame(GetLoadedGfxSprite(id), static_cast<int>(at.x), static_cast<int>(at.y), WHITE, 0, 0, 0, 0.0f,
                    1.0f);
}

// Repeats the source region over dest instead of stretching it, so a border keeps its pattern at
// any window size. The lookup can give null and the sprite is dereferenced for the call, hence the
// early return.
void DrawTiledPiece(int id, Rectangle source, Rectangle dest) {
    const SpriteImage* sprite = GetLoadedGfxSprite(id);
    if (!sprite) return;
    DrawSpriteTiled(*sprite, source, dest, Vector2{0, 0}, 0.0f, 1.0f, WHITE);
}

bool CountsInCentring(int cell) { return cell == 111 || cell == 113 || cell == 123 || cell == 125; }

}  // namespace

NineSliceLayout LayoutNineSlice(const NineSliceFrame& frame, int x, int y, int width, int height) {
    NineSliceLayout layout{};
    // Raising the size first keeps the middle area positive: an info frame asked for at 30 x 40
    // becomes 45 x 65, which leaves 45 - 22 - 22 = 1 by 65 - 33 - 21 = 11. The frame grows to the
    // right and down, since (x, y) stays put.
    layout.width = std::max(width, frame.minWidth);
    layout.height = std::max(height, frame.minHeight);
    const int middleWidth = layout.width - frame.left - frame.right;
    const int middleHeight = layout.height - frame.top - frame.bottom;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float rightX = static_cast<float>(x + frame.left + middleWidth);
    // Equal to y + frame.top + middleHeight, the top of the bottom edge, so the lower corners and
    // that edge line up.
    const float bottomY = static_cast<float>(y + layout.height - frame.bottom);
    layout.topLeft = Vector2{fx, fy};
    layout.topRight = Vector2{rightX, fy};
    layout.bottomLeft = Vector2{fx, bottomY};
    layout.bottomRight = Vector2{rightX, bottomY};
    layout.top = Rect(x + frame.left, y, middleWidth, frame.top);
    layout.left = Rect(x, y + frame.top, frame.left, middleHeight);
    layout.centre = Rect(x + frame.left, y + frame.top, middleWidth, middleHeight);
    layout.right = Rect(x + frame.left + middleWidth, y + frame.top, frame.right, middleHeight);
    layout.bottom = Rect(x + frame.left, y + frame.top + middleHeight, middleWidth, frame.bottom);
    return layout;
}

void DrawNineSliceFrame(const NineSliceFrame& frame, int x, int y, int width, int height) {
    const NineSliceLayout layout = LayoutNineSlice(frame, x, y, width, height);
    const int id = frame.firstGfxId;
    // Offsets count row by row, so the corners are 0, 2, 6 and 8 and the centre is 4.
    DrawCorner(id + 0, layout.topLeft);
    DrawCorner(id + 2, layout.topRight);
    DrawCorner(id + 6, layout.bottomLeft);
    DrawCorner(id + 8, layout.bottomRight);
    DrawTiledPiece(id + 1, frame.topSource, layout.top);
    DrawTiledPiece(id + 3, frame.leftSource, layout.left);
    DrawTiledPiece(id + 4, frame.centreSource, layout.centre);
    DrawTiledPiece(id + 5, frame.rightSource, layout.right);
    DrawTiledPiece(id + 7, frame.bottomSource, layout.bottom);
}

void DrawInfoWindowFrame(int x, int y, int width, int height) {
    DrawNineSliceFrame(kInfoWindowFrame, x, y, width, height);
}

void DrawWarnWindowFrame(int x, int y, int width, int height) {
    DrawNineSliceFrame(kWarnWindowFrame, x, y, width, height);
}

int PadHintBarStart(int x, int width, const PadHintList& hints, const int labelWidths[kPadHintMax], int glyphWidth) {
    int centring = 0;
    if (hints[0].cell != -1) {
        // Each hint adds its glyph, its label and 1 pixel. With glyphs 16 wide, labels of 30 and
        // 20 and a second cell of 111, the sum is 47 + 37 + 10 = 94, so a bar at x = 10 and 200
        // wide starts at 100 + 10 - 47 = 63.
        centring = glyphWidth + labelWidths[0] + 1;
        for (int i = 1; i < kPadHintMax; ++i) {
            if (hints[i].cell == -1) continue;
            centring += glyphWidth + labelWidths[i] + 1;
            if (CountsInCentring(hints[i].cell)) centring += 10;
        }
    }
    // trunc(ceil(width / 2) + x) - ceil(centring / 2), halves of integers.
    auto halfUp = [](int v) { return v / 2 + (v % 2 != 0 && v > 0 ? 1 : 0); };
    // halfUp rounds odd positive numbers up and negative ones toward zero: 47 gives 24, -5 gives
    // -2.
    return halfUp(width) + x - halfUp(centring);
}

int DrawPadHintBar(int x, int y, int width, const Font& font, const PadHintList& hints) {
    const SpriteImage* sheet = CurrentPadGlyphSheet();
    // Without a sheet the fallback size still gives the labels their places.
    const int gw = sheet ? sheet->frameWidth : kPadGlyphSize;
    const int gh = sheet ? sheet->frameHeight : kPadGlyphSize;
    const Font use = UsableFont(font);
    const float size = static_cast<float>(use.baseSize);

    // All labels are measured before anything is drawn, because the start depends on the whole
    // row. An entry without a label keeps width 0.
    int labelWidths[kPadHintMax] = {};
    int labelHeights[kPadHintMax] = {};
    for (int i = 0; i < kPadHintMax; ++i) {
        if (hints[i].cell == -1 || !hints[i].label) continue;
        const Vector2 measured = MeasureTextEx(use, hints[i].label, size, 1.0f);
        labelWidths[i] = static_cast<int>(measured.x);
        labelHeights[i] = static_cast<int>(measured.y);
    }

    // The bar is 22 tall, so y + 11 is its middle line; glyphs and labels are each centred on it
    // by half their own height.
    DrawWarnWindowFrame(x, y, width, 22);
    int pen = PadHintBarStart(x, width, hints, labelWidths, gw);
    for (int i = 0; i < kPadHintMax && hints[i].cell != -1; ++i) {
        if (i > 0) pen += 10;
        const Color colour = hints[i].colour ? *hints[i].colour : WHITE;
        const bool dimmed = colour.r == kDimmedLabelColour.r && colour.g == kDimmedLabelColour.g &&
                            colour.b == kDimmedLabelColour.b;
        DrawSpriteFrame(sheet, pen, y + 11 - gh / 2, dimmed ? Color{255, 255, 255, 175} : WHITE, hints[i].cell, 0, 0,
                        0.0f, 1.0f);
        pen += gw;
        if (hints[i].label) {
            DrawTextEx(use, hints[i].label,
                       Vector2{static_cast<float>(pen + 1), static_cast<float>(y + 11 - labelHeights[i] / 2)}, size,
                       1.0f, colour);
        }
        // The 1 is the gap between glyph and label, as the text was drawn at pen + 1. A hint
        // without a label takes it too, which matches the centring sum.
        pen = pen + labelWidths[i] + 1;
    }
    return pen;
}

void DrawRectangleScaled(int x, int y, int width, int height, Color colour) {
    // Position is scaled as well as size: at scale 3, x = 10 lands at 30.
    const int scale = gSettings.windowScale;
    DrawRectangle(x * scale, y * scale, width * scale, height * scale, colour);
}

// Takes its numbers as they are, without the window scale that DrawRectangleScaled applies.
void DrawRoundedRect(float x, float y, float width, float height, float cornerFactor, Color colour) {
    DrawRectangleRounded(Rectangle{x, y, width, height}, cornerFactor, 1, colour);
}

void DrawViewLineBox(const char* text, Font font, int size, float spacing, int textOffset, Color colour) {
    const Vector2 m = MeasureTextEx(font, text, static_cast<float>(size), spacing);
    const int viewX = static_cast<int>(kViewRect.x);
    const int viewW = static_cast<int>(kViewRect.width);
    // One text height plus 6 is added to the width, so the side room grows with the font: a text
    // of 100 x 12 gives a box of 118 x 18.
    const int boxW = static_cast<int>(m.x + m.y + 6);
    const int boxH = static_cast<int>(m.y + 6);
    const int boxX = viewX + viewW / 2 - boxW / 2;
    // The text height cancels out, so the box ends 3 above the bottom of the view: at height 12
    // its top is 21 above and it is 18 tall. A lower text meets the frame's least height of 18,
    // which extends the box downward.
    const int boxY = static_cast<int>(kViewRect.y + kViewRect.height - (8 + m.y) - 1);
    DrawWarnWindowFrame(boxX, boxY, boxW, boxH);
    DrawTextAligned(font, text, viewX + viewW / 2 + 1, boxY + textOffset, size, spacing, colour, 1, 0, 0);
}
