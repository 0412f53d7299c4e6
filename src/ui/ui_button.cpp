// The push button (UiButton) and the three-slice button of variable width (SpriteButton).
#include "ui/ui_button.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/game_state.h"
#include "core/input.h"
#include "core/settings.h"
#include "audio/sound.h"
#include "ui/text_draw.h"

namespace {

// Runs buttons as a small state machine, from normal through hover and pressed to clicked, and
// draws them from sprite frames. Each Update function reads the input into a ButtonInput, lets its
// Step function move the state, and plays the click sound if the step returns true. The clicked
// state lasts until the next step, so a screen has to read it between two updates. The push button
// adds callbacks and a tooltip, whose timer advances in the draw call. The caption is a malloc
// copy owned by the button, while sprites and fonts remain the caller's and must outlive it.
char* CopyCaption(const char* caption) {
    if (!caption) return nullptr;
    const size_t length = std::strlen(caption);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy) std::memcpy(copy, caption, length + 1);
    return copy;
}

// True while the virtual cursor is active or the mouse and keyboard are the current device. Input
// and tooltips both ask this, so they agree on whether the pointer position counts.
bool PointerLive() { return gInput.cursor.active || gInput.device == INPUT_MOUSE_KEYBOARD; }

// The steps shared by both button kinds; callbacks only for the push button.
template <typename Button>
bool StepButton(Button* b, const ButtonInput& in, bool inside, ButtonCallbackSlot* hover, ButtonCallbackSlot* press,
                ButtonCallbackSlot* click, ButtonCallbackSlot* leave) {
    // The sound is reported to the caller rather than played here, so a step only touches the
    // button and its callbacks.
    bool playClick = false;
    // Leaving drops even a pressed button back to normal, so a release outside is no click. It
    // also re-arms the hover and press callbacks, which fire at most once per stay inside.
    if (!inside) {
        b->state = BUTTON_NORMAL;
        if (hover) hover->fired = 0;
        if (press) press->fired = 0;
        if (click) click->fired = 0;
        if (leave && leave->fn && !leave->fired) {
            leave->fn();
            leave->fired = 1;
        }
    } else if (b->state == BUTTON_NORMAL) {
        // The checks below run in the same step, so a button can go from normal to pressed in one
        // call. After a click the state passes here again with the pointer still inside;
        // hover->fired then keeps the callback from repeating.
        b->state = BUTTON_HOVER;
        if (leave) leave->fired = 0;
        if (hover && hover->fn && !hover->fired) {
            hover->fn();
            hover->fired = 1;
        }
    }
    if (in.actionDown && b->state == BUTTON_HOVER) {
        b->state = BUTTON_PRESSED;
        // The latch allows one sound per press. A silent button sets it too but returns false.
        if (in.effectsOn && !b->clickSoundLatch) {
            playClick = !b->silent;
            b->clickSoundLatch = 1;
        }
        if (press && press->fn && !press->fired) {
            press->fn();
            press->fired = 1;
        }
    }
    if (in.actionUp && b->state == BUTTON_PRESSED) b->state = BUTTON_CLICKED;
    if (b->state != BUTTON_PRESSED) b->clickSoundLatch = 0;
    return playClick;
}

template <typename Button>
bool IsInside(const Button* b, int px, int py) {
    // A disabled button is never inside, so StepButton holds it at normal. Both edges count: x 10
    // and width 20 accept 10 to 30.
    return !b->disabled && px >= b->x && px <= b->x + b->width && py >= b->y && py <= b->y + b->height;
}

void PlayClickSound() { PlaySoundSlot(FindSoundSlot(kButtonClickSound), true); }

// Caption colour by the button's look.
Color CaptionColour(uint8_t disabled, uint8_t state, Color normal, Color active, Color disabledColour) {
    if (disabled) return disabledColour;
    return state != BUTTON_NORMAL ? active : normal;
}

// Rounds halves away from zero, so a caption 13 pixels wide is moved left by 7, not 6.
int HalfRounded(float value) { return static_cast<int>(std::round(value / 2.0f)); }

}  // namespace

ButtonInput ReadButtonInput() {
    ButtonInput in{};
    in.pointerX = GetPointerX();
    in.pointerY = GetPointerY();
    in.pointerLive = PointerLive();
    in.actionDown = IsActionButtonDown(ACTION_PRIMARY);
    in.actionUp = IsActionButtonUp(ACTION_PRIMARY);
    in.effectsOn = gSettings.effectsOn != 0;
    return in;
}

// The fields both button kinds start with.
template <typename Button>
static void InitButtonCommon(Button* b, int32_t x, int32_t y, int32_t width, int32_t height,
                             const SpriteImage* sprite, const char* caption, uint8_t disabled) {
    b->x = x;
    b->y = y;
    b->width = width;
    b->height = height;
    b->state = BUTTON_NORMAL;
    b->sprite = sprite;
    // Copied, so the caller may free or reuse its string afterwards. The sprite pointer is only
    // stored.
    b->caption = CopyCaption(caption);
    b->captionNormal = WHITE;
    b->captionActive = WHITE;
    b->captionDisabled = WHITE;
    b->disabled = disabled;
    b->tooltipDelay = kButtonTooltipDelay;
    // Differs from an on-screen position, so the first tooltip check counts as a movement and
    // starts the wait from zero.
    b->lastPointerX = -1;
    b->lastPointerY = -1;
}

UiButton* NewUiButton(int32_t x, int32_t y, int32_t width, int32_t height, const SpriteImage* sprite,
                      int8_t normalFrame, int8_t hoverFrame, int8_t pressedFrame, const char* caption,
                      uint8_t disabled, int8_t disabledFrame) {
    // The braces zero the fields not set here, among them the font, tooltip and callbacks. The
    // caption is not drawn until the caller sets a font.
    UiButton* b = new UiButton{};
    InitButtonCommon(b, x, y, width, height, sprite, caption, disabled);
    b->normalFrame = normalFrame;
    b->hoverFrame = hoverFrame;
    b->pressedFrame = pressedFrame;
    b->fontSize = kButtonFontSize;
    b->disabledFrame = disabledFrame;
    return b;
}

bool StepUiButton(UiButton* b, const ButtonInput& in) {
    // Done before the pointer check, so a click set by the screen's focus logic also lasts only
    // until the next step.
    if (b->state == BUTTON_CLICKED) b->state = BUTTON_NORMAL;
    // The pad or keyboard without the virtual pointer leaves the state to the screen's focus logic.
    if (!in.pointerLive) return false;
    return StepButton(b, in, IsInside(b, in.pointerX, in.pointerY), &b->onHover, &b->onPress, &b->onClick,
                      &b->onLeave);
}

void UpdateUiButton(UiButton* button) {
    if (!button) return;
    if (StepUiButton(button, ReadButtonInput())) PlayClickSound();
}

// Counts draws during which the pointer rests on the button and asks for the tooltip once
// tooltipDelay is reached, then again on each draw while it stays. Back at normal the count
// restarts.
void StepUiButtonTooltip(UiButton* b, bool pointerLive, int px, int py) {
    if (!b->tooltip || b->state == BUTTON_NORMAL) {
        b->hoverCounter = 0;
        return;
    }
    if (pointerLive) {
        // Any movement restarts the wait. With a delay of 0 this is skipped, and the tooltip is
        // requested at once and follows the pointer.
        if (b->tooltipDelay > 0 && (px != b->lastPointerX || py != b->lastPointerY)) {
            b->hoverCounter = 0;
            b->lastPointerX = px;
            b->lastPointerY = py;
            return;
        }
    } else {
        // Without a pointer the tooltip sits at the top centre of the button.
        px = b->x + b->width / 2;
        py = b->y;
    }
    if (b->hoverCounter < b->tooltipDelay) ++b->hoverCounter;
    if (b->hoverCounter >= b->tooltipDelay) gTooltipRequest = TooltipRequest{b->tooltip, px, py};
}

void DrawUiButton(UiButton* b, uint8_t alpha, uint8_t captionOffsetY) {
    if (!b || !b->sprite) return;
    int8_t frame = b->normalFrame;
    if (b->state == BUTTON_HOVER || b->state == BUTTON_CLICKED) {
        frame = b->hoverFrame;
    } else if (b->state == BUTTON_PRESSED) {
        frame = b->pressedFrame;
    }
    // A negative frame number means no picture for that state; the caption is still drawn.
    if (frame >= 0) DrawSpriteFrame(b->sprite, b->x, b->y, Color{255, 255, 255, alpha}, frame, 0, 0, 0.0f, 1.0f);
    // The disabled look goes on top of the frame just drawn: its own frame if there is one, else a
    // shade over the button's rectangle. Neither follows alpha.
    if (b->disabled) {
        if (b->disabledFrame >= 0) {
            DrawSpriteFrame(b->sprite, b->x, b->y, WHITE, b->disabledFrame, 0, 0, 0.0f, 1.0f);
        } else {
            DrawRectangle(b->x, b->y, b->width, b->height, kDisabledButtonShade);
        }
    }
    if (b->caption && b->font) {
        const Font font = UsableFont(*b->font);
        const float size = static_cast<float>(b->fontSize);
        const Vector2 measured = MeasureTextEx(font, b->caption, size, 1.0f);
        const int cx = b->x + b->width / 2 - HalfRounded(measured.x);
        const int cy = b->y + b->height / 2 - HalfRounded(measured.y) + captionOffsetY;
        const Color colour = CaptionColour(b->disabled, b->state, b->captionNormal, b->captionActive,
                                           b->captionDisabled);
        DrawTextEx(font, b->caption, Vector2{static_cast<float>(cx), static_cast<float>(cy)}, size, 1.0f, colour);
    }
    // The tooltip timer runs here, so a button that is updated but not drawn, or has no sprite,
    // never shows one.
    StepUiButtonTooltip(b, PointerLive(), GetPointerX(), GetPointerY());
}

// Takes the address of the caller's pointer and nulls it, so a second call does nothing. The
// caption came from malloc and needs free; the button came from new and needs delete.
void FreeUiButton(UiButton** button) {
    if (!button || !*button) return;
    std::free((*button)->caption);
    delete *button;
    *button = nullptr;
}

SpriteButton* NewSpriteButton(int32_t x, int32_t y, int32_t width, int32_t height, const SpriteImage* sprite,
                              SliceTriple normal, SliceTriple hover, SliceTriple pressed, const char* caption,
                              const Font* font, int32_t fontSize, uint8_t disabled, SliceTriple disabledSlices) {
    SpriteButton* b = new SpriteButton{};
    InitButtonCommon(b, x, y, width, height, sprite, caption, disabled);
    b->normal = normal;
    b->hover = hover;
    b->pressed = pressed;
    b->font = font;
    b->fontSize = fontSize;
    b->disabledSlices = disabledSlices;
    // Width -1 fits the button to its caption: a text of 30 pixels with frames of 8 gives 30 + 16
    // + 4 = 50. This is worked out once, so a later caption change does not resize it.
    if (width == -1) {
        int captionWidth = 0;
        if (b->caption && font) {
            captionWidth = static_cast<int>(
                MeasureTextEx(UsableFont(*font), b->caption, static_cast<float>(fontSize), 1.0f).x);
        }
        b->width = captionWidth + 2 * (sprite ? sprite->frameWidth : 0) + 4;
    }
    return b;
}

bool StepSpriteButton(SpriteButton* b, const ButtonInput& in) {
    if (b->state == BUTTON_CLICKED) b->state = BUTTON_NORMAL;
    // Without a live pointer the pointer counts as outside.
    const bool inside = in.pointerLive && IsInside(b, in.pointerX, in.pointerY);
    return StepButton(b, in, inside, nullptr, nullptr, nullptr, nullptr);
}

void UpdateSpriteButton(SpriteButton* button) {
    if (!button) return;
    if (StepSpriteButton(button, ReadButtonInput())) PlayClickSound();
}

void DrawSpriteButton(const SpriteButton* b, uint8_t alpha) {
    if (!b || !b->sprite) return;
    SliceTriple slices = b->normal;
    // Disabled slices replace the normal ones here instead of being laid over them.
    if (b->disabled) {
        slices = b->disabledSlices;
    } else if (b->state == BUTTON_HOVER || b->state == BUTTON_CLICKED) {
        slices = b->hover;
    } else if (b->state == BUTTON_PRESSED) {
        slices = b->pressed;
    }
    // All three slices are needed; if one is negative the whole body is left out and only the
    // caption appears.
    if (slices.left >= 0 && slices.middle >= 0 && slices.right >= 0) {
        const Color tint{255, 255, 255, alpha};
        const int fw = b->sprite->frameWidth;
        DrawSpriteFrame(b->sprite, b->x, b->y, tint, slices.left, 0, 0, 0.0f, 1.0f);
        const Rectangle source = SpriteFrameSource(*b->sprite, slices.middle, 0, 0);
        // The end slices keep their frame width and the middle is tiled over the rest. At width 50
        // with frames of 8, the middle covers 34 pixels from x + 8 and the right slice starts at x
        // + 42.
        const Rectangle dest{static_cast<float>(b->x + fw), static_cast<float>(b->y),
                             static_cast<float>(b->width - 2 * fw), static_cast<float>(b->height)};
        DrawSpriteTiled(*b->sprite, source, dest, Vector2{0, 0}, 0.0f, 1.0f, tint);
        DrawSpriteFrame(b->sprite, b->x + b->width - fw, b->y, tint, slices.right, 0, 0, 0.0f, 1.0f);
    }
    if (b->caption && b->font) {
        const Font font = UsableFont(*b->font);
        const float size = static_cast<float>(b->fontSize);
        const Vector2 measured = MeasureTextEx(font, b->caption, size, 1.0f);
        const int cx = b->x + b->width / 2 - HalfRounded(measured.x);
        const int cy = b->y + b->height / 2 + 1 - HalfRounded(measured.y);
        Color colour = CaptionColour(b->disabled, b->state, b->captionNormal, b->captionActive, b->captionDisabled);
        // Fades the caption with the body by scaling its own alpha: 200 at alpha 128 gives 100.
        colour.a = static_cast<unsigned char>(colour.a * alpha / 255);
        DrawTextEx(font, b->caption, Vector2{static_cast<float>(cx), static_cast<float>(cy)}, size, 1.0f, colour);
    }
}

void FreeSpriteButton(SpriteButton** button) {
    if (!button || !*button) return;
    std::free((*button)->caption);
    delete *button;
    *button = nullptr;
}
