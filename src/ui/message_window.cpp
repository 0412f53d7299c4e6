// The animated popup message window: layout and wrapping of its texts, input, drawing, and pad focus
// over lists of push buttons.
#include "ui/message_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/game_state.h"
#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/input.h"
#include "ui/pad_glyphs.h"
#include "core/paths.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "assets/sprite.h"
#include "ui/text_draw.h"
#include "core/text_table.h"
#include "ui/ui_button.h"
#include "ui/window_frames.h"
#include "rlgl.h"

// Carries a popup window through its opening, shown, closing and closed phases, with its text laid
// out once and drawn every frame. OpenMessageWindow copies the texts, wraps the body into ranges
// of bytes, sizes and places the box and renders the frame into a texture. Layout reads the
// checkbox label and illustration size, so these have to be set before opening. Each frame
// UpdateMessageWindow steps the animation and then takes input, and DrawMessageWindow paints the
// layers. Counting and drawing share one glyph stepper, which keeps the gradual reveal in step
// with the text.
static bool NextStyledGlyph(const char* text, int length, int* i, bool* bold, int* codepoint);

namespace {

// Longest text measured, in bytes; whatever lies beyond does not count towards the width.
constexpr int kMeasureLimit = 1023;
constexpr int kCloseButtonWidth = 50;
constexpr int kCloseButtonHeight = 13;
// Smallest gap, in pixels, between a window opened with text and each screen edge.
constexpr int kScreenMargin = 4;
constexpr int kPad = 0;

// Shared by every window for the whole run.
SpriteImage* gCloseButtonSheet = nullptr;

// The pending index of PadSelectHoveredButton; its hover look comes back on the next frame.
int gPendingPadButton = -1;

// An empty font is replaced by raylib's default one before any measuring or drawing.
Font WindowFont(const Font* font) {
    if (!font) return GetFontDefault();
    const Font usable = UsableFont(*font);
    return usable.baseSize > 0 ? usable : GetFontDefault();
}

// A null font counts as height 0 here, whereas WindowFont would answer with raylib's default font.
int FontSize(const Font* font) { return font ? WindowFont(font).baseSize : 0; }

// Null is copied as an empty text, and a long one is cut to size - 1 bytes. The size has to be at
// least 1, because size - 1 would wrap around for 0.
void CopyText(char* out, size_t size, const char* text) {
    if (!text) text = "";
    size_t n = std::strlen(text);
    if (n > size - 1) n = size - 1;
    std::memcpy(out, text, n);
    out[n] = '\0';
}

// The terminator counts as a break, which is what stops NextCandidate at the end of the text.
bool IsBreakChar(char c) { return c == ' ' || c == '\n' || c == '|' || c == '\0'; }

// Index of the next space, newline, "|" or the terminator at or after i.
int NextCandidate(const char* text, int i) {
    while (!IsBreakChar(text[i])) ++i;
    return i;
}

// An invalid font gives 0 before its glyph arrays are touched. A glyph without an advance of its
// own uses the width of its picture.
int GlyphAdvance(const Font& font, int codepoint) {
    if (!IsFontValid(font)) return 0;
    const int index = GetGlyphIndex(font, codepoint);
    const int advance = font.glyphs[index].advanceX;
    return advance != 0 ? advance : static_cast<int>(font.recs[index].width);
}

// Counts with the same stepper that draws, so stray UTF-8 bytes count as the glyphs they are drawn as.
int CountVisibleGlyphs(const char* text, int length) {
    // Spaces count and bold markers do not: "**Hi** you" gives 6.
    int count = 0;
    bool bold = false;
    int codepoint = 0;
    for (int i = 0; NextStyledGlyph(text, length, &i, &bold, &codepoint);) ++count;
    return count;
}

// Callers check the phase first, since this would set even a closed window closing again. The
// alphas are left as they are for the animation to take down.
void StartClosing(MessageWindow* w) {
    w->phase = WINDOW_PHASE_CLOSING;
    w->frameCounter = 0;
    w->flash = 0.0f;
}

bool PadFamilyKnown() { return gInput.padFamily != PAD_UNKNOWN; }

// Clamping comes first because converting a float outside the target's range is undefined in C++.
// The fraction is dropped, so 0.5 gives 127.
unsigned char AlphaOf(float a) { return static_cast<unsigned char>(std::clamp(a, 0.0f, 1.0f) * 255.0f); }

// Scales the colour's own alpha instead of replacing it: 200 at 0.5 becomes 100.
Color Faded(Color c, float a) {
    return Color{c.r, c.g, c.b, static_cast<unsigned char>(static_cast<float>(c.a) * std::clamp(a, 0.0f, 1.0f))};
}

// Without a checkbox the button is centred, 75 pixels in for a window 200 wide. With one it moves
// right and ends 20 pixels before the edge, leaving the left side to the label.
void PlaceCloseButton(MessageWindow* w) {
    if (!w->closeButton) return;
    const bool checkbox = w->checkboxLabel[0] != '\0';
    w->closeButton->x = checkbox ? w->x + w->width - 70 : w->x + (w->width - kCloseButtonWidth) / 2;
    w->closeButton->y = w->y + w->height - 22;
    w->closeButton->state = BUTTON_NORMAL;
}

void UpdateMessageWindowInput(MessageWindow* w) {
    if (w->phase == WINDOW_PHASE_SHOWN) {
        if (w->closeButton && !w->buttonHidden) {
            if (gInput.device == INPUT_MOUSE_KEYBOARD) {
                UpdateSpriteButton(w->closeButton);
                if (w->closeButton->state == BUTTON_CLICKED) {
                    StartClosing(w);
                    return;
                }
            } else {
                // Drops a hover look left over from the mouse once another device is in use.
                w->closeButton->state = BUTTON_NORMAL;
            }
        }
        if (w->checkboxLabel[0] != '\0') {
            const bool pointerOn = gInput.device == INPUT_MOUSE_KEYBOARD && !gInput.cursor.active &&
                                   IsPointerOnMessageWindowCheckbox(w);
            if (pointerOn && IsMouseButtonReleased(MOUSE_BUTTON_LEFT)) {
                w->ticked = !w->ticked;
                // Returning here keeps an X press in the same frame from turning the tick straight
                // back.
                return;
            }
            if (IsKeyPressed(KEY_X) ||
                (PadFamilyKnown() && IsGamepadButtonPressed(kPad, GAMEPAD_BUTTON_RIGHT_FACE_LEFT))) {
                w->ticked = !w->ticked;
            }
        }
    }
    // Escape and the pad's right face button already work while the window opens, but the close
    // button and checkbox wait until it is shown. A hidden button switches these off too, so such
    // a window has to be closed through CloseMessageWindow.
    const bool open = w->phase == WINDOW_PHASE_OPENING || w->phase == WINDOW_PHASE_SHOWN;
    if (open && !w->buttonHidden) {
        if (IsKeyPressed(KEY_ESCAPE) ||
            (PadFamilyKnown() && IsGamepadButtonPressed(kPad, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT))) {
            StartClosing(w);
        }
    }
}

void DrawCheckbox(const MessageWindow* w, float a) {
    const int x = w->checkboxX;
    const int y = w->checkboxY;
    const bool hovered = gInput.device == INPUT_MOUSE_KEYBOARD && w->phase == WINDOW_PHASE_SHOWN &&
                         IsPointerOnMessageWindowCheckbox(w);
    const Color light = Faded(kLightTextColour, a);
    const Color dim = Faded(kDimTextColour, a);
    DrawRectangle(x + 1, y + 1, 5, 5, Color{0, 0, 0, static_cast<unsigned char>(a * 255.0f / 4.0f)});
    const Color outline = hovered ? light : dim;
    DrawRectangle(x, y, 7, 1, outline);
    DrawRectangle(x, y + 6, 7, 1, outline);
    DrawRectangle(x, y, 1, 7, outline);
    DrawRectangle(x + 6, y, 1, 7, outline);
    if (w->ticked) {
        // The tick's short stroke is this one pixel; the loop adds the long one, rising from (2,
        // 4) to (5, 1) inside the 7 x 7 outline.
        DrawPixel(x + 1, y + 3, light);
        for (int i = 0; i < 4; ++i) DrawPixel(x + 2 + i, y + 4 - i, light);
    }
    const Font font = GetGameFont(FONT_5X7);
    const int size = font.baseSize;
    DrawTextAligned(font, w->checkboxLabel, x + 11, y + (9 - size) / 2, size, 1.0f,
                    (hovered || w->ticked) ? light : dim, 0, 0, 0);
    if (gInput.cursor.active) return;
    // The label starts 11 pixels from the box, so the hint begins 5 pixels after the label ends.
    const int after = x + MeasureTextPrefix(font, w->checkboxLabel, -1) + 16;
    if (gInput.device == INPUT_KEYBOARD) {
        DrawTextAligned(font, "(X)", after, y + (9 - size) / 2, size, 1.0f, dim, 0, 0, 0);
    } else if (gInput.device == INPUT_GAMEPAD) {
        // Uses the same height as the close button's glyph so that both stand in one row; without
        // a button the checkbox gives the height.
        const int glyphY = w->closeButton ? w->closeButton->y - 4 : y - 6;
        const bool held = IsGamepadButtonDown(kPad, GAMEPAD_BUTTON_RIGHT_FACE_LEFT);
        DrawGfxFrame(PadGlyphSheetId(gInput.padFamily), after, glyphY, Color{255, 255, 255, AlphaOf(a)},
                     held ? 98 : 97, 0, 0, 0.0f, 1.0f);
    }
}

}  // namespace

// The button and texture are freed before the reset, which would otherwise lose their handles. The
// window therefore has to be zeroed or already set up, never raw memory.
void InitMessageWindow(MessageWindow* window) {
    FreeSpriteButton(&window->closeButton);
    if (window->panelTexture.id != 0) UnloadRenderTexture(window->panelTexture);
    *window = MessageWindow{};
    SetMessageWindowDefaultStyle(window);
    // Loaded by the first window that needs it; after a failure the next call tries again.
    if (!gCloseButtonSheet) {
        char path[kPathSize];
        if (FormatPath(path, sizeof path, "%s/data/gui.zkd", gArchiveBase)) {
            gCloseButtonSheet = NewSpriteImageFromArchive(SPRITE_SHEET, path, "gfx-btnres2.png", 8, 13);
        }
    }
    // The window then works without a close button: its pointer stays null, and Escape still
    // closes it.
    if (!gCloseButtonSheet) return;
    const Font font = GetGameFont(FONT_5X7);
    const char* caption = gLanguage == LANGUAGE_SLOVENIAN ? "Zapri" : "Close";
    window->closeButton = NewSpriteButton(0, 0, kCloseButtonWidth, kCloseButtonHeight, gCloseButtonSheet,
                                          kSliceNormal, kSliceHover, kSlicePressed, caption,
                                          &gFonts[FONT_5X7], font.baseSize, 0, SliceTriple{-1, -1, -1});
    window->closeButton->captionNormal = kDimTextColour;
    window->closeButton->captionActive = kLightTextColour;
}

// The reset leaves null and 0 behind, so calling this twice is harmless. The close button sheet
// stays, since other windows share it.
void FreeMessageWindow(MessageWindow* window) {
    FreeSpriteButton(&window->closeButton);
    if (window->panelTexture.id != 0) UnloadRenderTexture(window->panelTexture);
    *window = MessageWindow{};
}

void OpenMessageWindow(MessageWindow* window, const char* title, const char* caption, const char* body,
                       int32_t value, int centreX, int centreY, int maxWidth, int maxHeight) {
    MessageWindow* w = window;
    CopyText(w->title, sizeof w->title, title);
    CopyText(w->caption, sizeof w->caption, caption);
    CopyText(w->body, sizeof w->body, body);
    w->value = value;

    // The widest line allowed when no maximum width is given; it grows with the size of the font.
    int limit;
    switch (gSettings.infoWindowFont) {
        case 0:
            w->bodyFont = &gFonts[FONT_3X6];
            w->captionFont = &gFonts[FONT_5X7];
            limit = 160;
            break;
        case 1:
            w->bodyFont = &gFonts[FONT_5X7];
            w->captionFont = &gFonts[FONT_7X12];
            limit = 210;
            break;
        default:
            w->bodyFont = &gFonts[FONT_7X12];
            w->captionFont = &gFonts[FONT_7X12];
            limit = 290;
            break;
    }
    const Font titleFont = GetGameFont(FONT_3X6);
    const Font captionFont = WindowFont(w->captionFont);

    const bool bodyEmpty = w->body[0] == '\0';
    // Width taken by the illustration, with a gap of 8 if there is text beside it: 100 pixels
    // count as 108 with a body and 100 without.
    const int share = w->illustrationWidth > 0 ? w->illustrationWidth + (bodyEmpty ? 0 : 8) : 0;
    // The 40 is the side padding added to the window below. A maximum of 300 with a share of 108
    // leaves 152 for text.
    const int available = maxWidth < 1 ? limit : maxWidth - share - 40;
    int wrapWidth = std::min(limit, available);
    int widest = WrapMessageWindowBody(w, wrapWidth);
    if (maxWidth >= 1 && maxHeight >= 1) {
        while (wrapWidth < available && GetMessageWindowContentHeight(w) > maxHeight) {
            wrapWidth = std::min(wrapWidth + 10, available);
            widest = WrapMessageWindowBody(w, wrapWidth);
        }
    }

    const int block = widest + share;
    int W = std::max({50, MeasureTextPrefix(captionFont, w->caption, -1), block});
    if (w->checkboxLabel[0] != '\0') {
        const int label = MeasureTextPrefix(GetGameFont(FONT_5X7), w->checkboxLabel, -1);
        // With the 40 added below, the window is at least label + 141 wide. The label ends at
        // label + 31 and the close button starts at label + 71, which leaves 40 pixels between
        // them for the key hint. Only the screen limit can make it narrower.
        W = std::max(W, label + 101);
        w->checkboxHitWidth = label + 39;
    }
    W += 40;
    W = std::max(W, MeasureTextPrefix(titleFont, w->title, -1) + 52);
    W = std::max(W, 120);
    W = std::min(W, kScreenWidth - 2 * kScreenMargin);

    const int captionSize = FontSize(w->captionFont);
    // Of the 62 fixed pixels 26 go with the caption above the text and 36 lie below it, for the
    // dividing line and button. A caption of 10 and a body of 40 give 112.
    int H = std::max(captionSize + std::max(GetMessageWindowBodyHeight(w), w->illustrationHeight) + 62, 70);
    H = std::min(H, kScreenHeight - 2 * kScreenMargin);
    // A body taller than the box keeps only the lines that fit inside it.
    while (w->lineCount > 0 && GetMessageWindowBodyHeight(w) > H - captionSize - 62) {
        --w->lineCount;
        // After the decrement lineCount is the index of the dropped line. Its glyphs leave the
        // total, so the reveal ends with the last line kept.
        w->glyphCount -= CountVisibleGlyphs(w->body + w->lineStarts[w->lineCount], w->lineLengths[w->lineCount]);
    }
    const int bodyHeight = GetMessageWindowBodyHeight(w);
    const int tallest = std::max(bodyHeight, w->illustrationHeight);

    // The box is centred on the given point and then pushed back inside the margins. Its size was
    // limited above, so both edges can be kept at once.
    int x = std::max(centreX - W / 2, kScreenMargin);
    x = std::min(x, kScreenWidth - kScreenMargin - W);
    int y = std::max(centreY - H / 2, kScreenMargin);
    y = std::min(y, kScreenHeight - kScreenMargin - H);
    w->x = x;
    w->y = y;
    w->width = W;
    w->height = H;

    // Text and illustration are centred as one block.
    w->textLeft = x + (W - block) / 2;
    w->textTop = y + captionSize + 26;
    if (w->illustrationWidth > 0) {
        // The shorter of the two is centred against the taller: a body of 40 beside a picture of
        // 60 moves down by 10.
        w->textTop += (tallest - bodyHeight) / 2;
        w->illustrationX = w->textLeft + widest + (bodyEmpty ? 0 : 8);
        w->illustrationY = y + captionSize + 26 + (tallest - w->illustrationHeight) / 2;
    }
    w->lineHeight = FontSize(w->bodyFont) + 2;
    w->captionOffset = 20;

    // The panel texture is made for exactly this size, so width and height have to be final by
    // now.
    RenderMessageWindowPanel(w, W, H);
    PlaceCloseButton(w);
    w->checkboxX = x + 20;
    w->checkboxY = y + H - 19;
    ComputeMessageWindowTiming(w);
}

// For a window whose content the caller draws. The null fonts make DrawMessageWindow skip the
// body, title, caption, dividing line and close button, although the button is still placed and
// takes input.
void OpenEmptyMessageWindow(MessageWindow* window, int x, int y, int width, int height) {
    MessageWindow* w = window;
    w->title[0] = w->caption[0] = w->body[0] = w->checkboxLabel[0] = '\0';
    w->captionFont = w->bodyFont = nullptr;
    w->illustrationWidth = w->illustrationHeight = 0;
    w->illustrationCallback = w->backgroundCallback = nullptr;
    w->lineCount = 0;
    w->glyphCount = 0;
    w->x = x;
    w->y = y;
    w->width = width;
    w->height = height;
    // A panel of the same size is used again, which spares a new render on every opening.
    if (w->panelTexture.id == 0 || w->panelTexture.texture.width != width ||
        w->panelTexture.texture.height != height) {
        RenderMessageWindowPanel(w, width, height);
    }
    PlaceCloseButton(w);
    ComputeMessageWindowTiming(w);
}

// A window already closing is left alone, so repeated calls do not start the closing again.
void CloseMessageWindow(MessageWindow* window) {
    if (window->phase == WINDOW_PHASE_OPENING || window->phase == WINDOW_PHASE_SHOWN) StartClosing(window);
}

// Skips the rest of the opening by setting the values of a fully shown window.
void FinishMessageWindowOpening(MessageWindow* window) {
    MessageWindow* w = window;
    if (w->phase != WINDOW_PHASE_OPENING) return;
    w->phase = WINDOW_PHASE_SHOWN;
    w->frameCounter = 0;
    w->backdrop = 1.0f;
    w->ring = 0.0f;
    w->glowLine = 1.0f;
    w->panel = 1.0f;
    w->flash = 0.0f;
    w->contentAlpha = 1.0f;
    // The fade length on top of the glyph count brings even the last glyph to full alpha.
    w->revealCounter = static_cast<float>(w->glyphCount) + w->style.glyphFadeLength;
}

// The backdrop is tested separately, because a closed phase alone does not mean that it has gone.
bool IsMessageWindowFadedOut(const MessageWindow* window) {
    return window->phase == WINDOW_PHASE_CLOSED && window->backdrop <= 0.0f;
}

// The animation goes first, so input is judged by the phase reached in this frame. A closing
// window still returns true.
bool UpdateMessageWindow(MessageWindow* window) {
    StepMessageWindowAnimation(window);
    UpdateMessageWindowInput(window);
    return window->phase != WINDOW_PHASE_CLOSED;
}

bool IsPointerOnMessageWindowCheckbox(const MessageWindow* window) {
    const int px = GetPointerX();
    const int py = GetPointerY();
    const int x = window->checkboxX;
    const int y = window->checkboxY;
    // For a label 50 pixels wide the stored hit width is 89, so hits run from x - 2 to x + 62,
    // just past the label's end. The area is 13 pixels high, taller than the box and easier to
    // hit.
    return px >= x - 2 && px < x + window->checkboxHitWidth - 26 && py >= y - 3 && py < y + 10;
}

// The glyph starts 44 pixels into the 50 pixel button, so it overlaps the button's right end.
void DrawMessageWindowPadGlyph(const MessageWindow* window, int cell, int pressedCell, int padButton) {
    const MessageWindow* w = window;
    if (gInput.device != INPUT_GAMEPAD || gInput.cursor.active || !w->closeButton || w->buttonHidden ||
        w->contentAlpha <= 0.0f) {
        return;
    }
    int drawn = cell;
    // Without a known pad the plain cell of the default sheet stands in.
    if (PadFamilyKnown() && IsGamepadButtonDown(kPad, padButton)) drawn = pressedCell;
    DrawGfxFrame(PadGlyphSheetId(gInput.padFamily), w->closeButton->x + 44, w->closeButton->y - 4,
                 Color{255, 255, 255, AlphaOf(w->contentAlpha)}, drawn, 0, 0, 0.0f, 1.0f);
}

void DrawMessageWindow(MessageWindow* window, Color titleColour) {
    MessageWindow* w = window;
    // A closed window is still drawn while its backdrop fades or particles live.
    if (w->phase == WINDOW_PHASE_CLOSED && w->backdrop <= 0.0f && !AnyParticleAlive(w)) return;
    DrawMessageWindowPanel(w);
    const float a = w->contentAlpha;
    if (a > 0.0f) {
        // Callbacks paint over the panel but under the effects and texts, and only while the
        // content is visible at all.
        if (w->backgroundCallback) w->backgroundCallback(w);
        if (w->illustrationWidth > 0 && w->illustrationCallback) w->illustrationCallback(w);
    }
    DrawMessageWindowEffects(w);
    DrawMessageWindowBody(w, kLightTextColour);
    if (a > 0.0f && w->captionFont) {
        const int cx = static_cast<int>(static_cast<float>(w->x) + static_cast<float>(w->width) / 2.0f);
        const Color title{titleColour.r, titleColour.g, titleColour.b, AlphaOf(a)};
        const Font titleFont = GetGameFont(FONT_3X6);
        DrawTextAligned(titleFont, w->title, cx, w->y + 10, titleFont.baseSize, 1.0f, title, 1, 1, 0);
        const Font captionFont = WindowFont(w->captionFont);
        DrawTextAligned(captionFont, w->caption, cx, w->y + w->captionOffset, captionFont.baseSize, 1.0f, title, 1,
                        0, 0);
        DrawRectangle(w->x + 16, w->y + w->height - 28, w->width - 32, 1,
                      Color{kLightTextColour.r, kLightTextColour.g, kLightTextColour.b,
                            static_cast<unsigned char>(28.0f * std::clamp(a, 0.0f, 1.0f))});
        if (!w->buttonHidden) DrawSpriteButton(w->closeButton, AlphaOf(a));
    }
    if (w->checkboxLabel[0] != '\0') DrawCheckbox(w, a);
}

// A negative n measures the whole text. The part is copied because raylib measures up to a
// terminator, which a prefix does not have.
int MeasureTextPrefix(const Font& font, const char* text, int n) {
    if (!text) return 0;
    char buffer[kMeasureLimit + 1];
    int length = static_cast<int>(strnlen(text, kMeasureLimit));
    if (n >= 0 && n < length) length = n;
    std::memcpy(buffer, text, static_cast<size_t>(length));
    buffer[length] = '\0';
    const Font use = WindowFont(&font);
    return static_cast<int>(MeasureTextEx(use, buffer, static_cast<float>(use.baseSize), 1.0f).x);
}

// The second byte is read only after a first "*", so a terminator is never passed.
bool IsBoldMarker(const char* at) { return at[0] == '*' && at[1] == '*'; }

// Lines store no bold state, so it is found by replaying the markers from the start of the text.
// In "a **b" the first 4 bytes hold one marker, so the "b" after them is bold.
bool IsBoldAt(const char* text, int length) {
    bool bold = false;
    for (int i = 0; i + 1 < length && text[i] != '\0';) {
        if (IsBoldMarker(text + i)) {
            bold = !bold;
            i += 2;
        } else {
            ++i;
        }
    }
    return bold;
}

// Steps to the next glyph of a "**"-styled run: markers toggle bold and are skipped. False at the end.
static bool NextStyledGlyph(const char* text, int length, int* i, bool* bold, int* codepoint) {
    while (*i < length && text[*i] != '\0') {
        // The length test keeps a marker that straddles the end of the run from being taken as
        // one.
        if (*i + 1 < length && IsBoldMarker(text + *i)) {
            *bold = !*bold;
            *i += 2;
            continue;
        }
        // At least one byte is stepped over below, so the walk moves on whatever the decoder
        // reports.
        int bytes = 0;
        *codepoint = GetCodepointNext(text + *i, &bytes);
        *i += std::max(bytes, 1);
        return true;
    }
    return false;
}

// Text without bold goes to raylib's own measuring; otherwise widths are summed glyph by glyph,
// just as DrawMessageWindowBody moves its pen.
int MeasureStyledText(const Font& font, const char* text, int length, bool startsBold) {
    if (!text || length <= 0) return 0;
    bool marked = false;
    for (int i = 0; i + 1 < length && !marked; ++i) marked = IsBoldMarker(text + i);
    if (!marked && !startsBold) return MeasureTextPrefix(font, text, length);

    const Font use = WindowFont(&font);
    bool bold = startsBold;
    int width = 0;
    int glyphs = 0;
    int codepoint = 0;
    for (int i = 0; NextStyledGlyph(text, length, &i, &bold, &codepoint);) {
        if (glyphs > 0) width += 1;
        width += GlyphAdvance(use, codepoint);
        // The extra pixel is for the second print of a bold glyph. Two bold glyphs with an advance
        // of 5 measure 13, two plain ones 11.
        if (bold && codepoint != ' ') width += 1;
        ++glyphs;
    }
    return width;
}

// Fills each line with as many words as fit and returns the widest line. Lines are kept as byte
// offsets into the body, so it must not change afterwards without another wrap. The counts start
// from 0, so calling it again with another width is fine.
int WrapMessageWindowBody(MessageWindow* window, int width) {
    MessageWindow* w = window;
    w->lineCount = 0;
    w->glyphCount = 0;
    if (!w->bodyFont) return 0;
    const Font font = WindowFont(w->bodyFont);
    const char* body = w->body;
    int widest = 0;
    int pos = 0;
    // Text beyond the last permitted line is left out.
    while (w->lineCount < kMessageMaxLines) {
        while (body[pos] == ' ') ++pos;
        if (body[pos] == '\0') break;
        const int start = pos;
        const bool startsBold = IsBoldAt(body, start);
        // The first word always stays on the line, however wide it is.
        int end = NextCandidate(body, start);
        int next;
        for (;;) {
            // A forced break is stepped over, so the next line starts just behind it. Two in a row
            // give an empty line: "a||b" makes three lines.
            if (body[end] == '\n' || body[end] == '|') {
                next = end + 1;
                break;
            }
            if (body[end] == '\0') {
                next = end;
                break;
            }
            // Tries the line with one more word; if it is too wide, the line ends at the previous
            // break, and the space there is skipped when the next line starts.
            const int candidate = NextCandidate(body, end + 1);
            if (MeasureStyledText(font, body + start, candidate - start, startsBold) > width) {
                next = end;
                break;
            }
            end = candidate;
        }
        const int length = end - start;
        w->lineStarts[w->lineCount] = start;
        w->lineLengths[w->lineCount] = length;
        w->lineCount++;
        widest = std::max(widest, MeasureStyledText(font, body + start, length, startsBold));
        w->glyphCount += CountVisibleGlyphs(body + start, length);
        pos = next;
    }
    return widest;
}

// Each line takes the font size plus a gap of 2, except that the last has no gap: three lines of
// 10 give 34.
int GetMessageWindowBodyHeight(const MessageWindow* window) {
    if (window->lineCount <= 0) return 0;
    return window->lineCount * (FontSize(window->bodyFont) + 2) - 2;
}

// The same sum OpenMessageWindow uses for the window's height before the screen limit; the two
// have to change together, or the widening loop would test the wrong height.
int GetMessageWindowContentHeight(const MessageWindow* window) {
    const int h = FontSize(window->captionFont) +
                  std::max(GetMessageWindowBodyHeight(window), window->illustrationHeight);
    return std::max(h + 62, 70);
}

void RenderMessageWindowPanel(MessageWindow* window, int width, int height) {
    // Without a graphics context there is nothing to render into.
    if (!IsWindowReady() || width < 1 || height < 1) return;
    // Texture modes do not nest: step out of the current target first, which also draws what it has
    // batched, before any framebuffer is made or bound.
    const unsigned int active = rlGetActiveFramebuffer();
    // Only the screen target is bound again at the end. A caller drawing into any other target has
    // to begin it again itself.
    const bool inScreenTarget = gTargets.screen.id != 0 && active == gTargets.screen.id;
    if (active != 0) EndTextureMode();
    RenderTexture2D& panel = window->panelTexture;
    if (panel.id == 0 || panel.texture.width != width || panel.texture.height != height) {
        if (panel.id != 0) UnloadRenderTexture(panel);
        panel = LoadRenderTexture(width, height);
    }
    BeginTextureMode(panel);
    ClearBackground(Color{0, 0, 0, 0});
    // The texture keeps the frame's own alpha.
    rlSetBlendFactorsSeparate(RL_SRC_ALPHA, RL_ONE_MINUS_SRC_ALPHA, RL_ONE, RL_ONE_MINUS_SRC_ALPHA, RL_FUNC_ADD,
                              RL_FUNC_ADD);
    BeginBlendMode(BLEND_CUSTOM_SEPARATE);
    DrawInfoWindowFrame(0, 0, width, height);
    EndBlendMode();
    EndTextureMode();
    if (inScreenTarget) BeginScreenTarget();
}

void DrawMessageWindowBody(const MessageWindow* window, Color colour) {
    const MessageWindow* w = window;
    if (w->revealCounter <= 0.0f || !w->bodyFont || w->lineCount <= 0) return;
    const Font font = WindowFont(w->bodyFont);
    if (!IsFontValid(font)) return;
    const float size = static_cast<float>(font.baseSize);
    // The lower bound avoids a division by zero when the style has no fade.
    const float fade = std::max(w->style.glyphFadeLength, 0.001f);
    int k = 0;
    for (int j = 0; j < w->lineCount; ++j) {
        const int start = w->lineStarts[j];
        const int length = w->lineLengths[j];
        const char* text = w->body + start;
        bool bold = IsBoldAt(w->body, start);
        float pen = static_cast<float>(w->textLeft);
        const float y = static_cast<float>(w->textTop + j * w->lineHeight);
        int codepoint = 0;
        for (int i = 0; NextStyledGlyph(text, length, &i, &bold, &codepoint);) {
            // k counts glyphs across all lines. With a counter of 10 and a fade of 4, glyph 6 is
            // fully visible, glyph 8 is at 0.5 and glyph 10 is not drawn yet.
            const float alpha = std::clamp((w->revealCounter - static_cast<float>(k)) / fade, 0.0f, 1.0f);
            // Later glyphs have a higher k and would be invisible too, so the whole body ends
            // here.
            if (alpha <= 0.0f) return;
            const Color tint = Faded(colour, alpha);
            if (codepoint != ' ') {
                DrawTextCodepoint(font, codepoint, Vector2{pen, y}, size, tint);
                if (bold) DrawTextCodepoint(font, codepoint, Vector2{pen + 1.0f, y}, size, tint);
            }
            pen += static_cast<float>(GlyphAdvance(font, codepoint) + 1);
            if (bold && codepoint != ' ') pen += 1.0f;
            // Spaces advance the count as well, matching the total in glyphCount.
            ++k;
        }
    }
}

// Null entries are skipped, and the first match in list order wins.
int FindHoveredButton(UiButton* const* buttons, int count) {
    if (!buttons) return -1;
    for (int i = 0; i < count; ++i) {
        if (buttons[i] && (buttons[i]->state == BUTTON_HOVER || buttons[i]->state == BUTTON_PRESSED)) return i;
    }
    return -1;
}

int PadSelectHoveredButton(UiButton* const* buttons, int count, bool blocked) {
    // The pending index is left untouched while blocked, so its hover look can still come back
    // later.
    if (blocked) return -1;
    const bool pad = gInput.device == INPUT_GAMEPAD;
    // The list may differ from the one of the press, so the old index is checked against the new
    // count and for a null entry.
    if (gPendingPadButton >= 0 && pad && buttons && gPendingPadButton < count && buttons[gPendingPadButton]) {
        buttons[gPendingPadButton]->state = BUTTON_HOVER;
    }
    // Cleared whether or not it was used, so one press restores the hover look at most once.
    gPendingPadButton = -1;
    if (pad && PadFamilyKnown() && IsGamepadButtonPressed(kPad, GAMEPAD_BUTTON_RIGHT_FACE_UP)) {
        const int index = FindHoveredButton(buttons, count);
        gPendingPadButton = index;
        return index;
    }
    return -1;
}

// Rectangles and buttons are matched by index, so both arrays need the same order and at least
// count entries.
void DrawHoveredButtonPadGlyph(UiButton* const* buttons, const Rectangle* rectangles, int count, bool blocked) {
    if (count < 1 || blocked || !rectangles || gInput.device != INPUT_GAMEPAD || gInput.cursor.active) return;
    const int index = FindHoveredButton(buttons, count);
    if (index < 0) return;
    const Rectangle& r = rectangles[index];
    // Two-column lists: the glyph goes outside the column.
    const int x = index % 2 == 0 ? static_cast<int>(r.x) - 11 : static_cast<int>(r.x + r.width) - 5;
    // Centres the 16 pixel glyph on the button and lifts it by 2: a button 20 high puts it level
    // with the button's top.
    const int y = static_cast<int>(r.y) + (static_cast<int>(r.height) - 16) / 2 - 2;
    DrawPadGlyphFaceUp(x, y, IsGamepadButtonDown(kPad, GAMEPAD_BUTTON_RIGHT_FACE_UP) ? 1 : 0);
}
