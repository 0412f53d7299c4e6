// The panel of race or profession buttons shared by the first two creation screens.
#include "party/selection_panel.h"

#include <cmath>
#include <cstdio>

#include "assets/fonts.h"
#include "core/input.h"
#include "core/paths.h"
#include "core/render_targets.h"
#include "core/text_table.h"
#include "party/creation_rules.h"
#include "raylib.h"
#include "ui/front_backdrop.h"
#include "ui/interface_pictures.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"

namespace {

// Builds, runs and draws a two-column panel of choices, each with a small info button, while a
// SelectionKind supplies the names, texts and optional box preparation. There is no separate focus
// variable: the hovered or pressed button is the focus, shared by pointer, keys and pad.
// RunSelectionFrame first updates the description box, which blocks the buttons while active, then
// handles input, and draws last. A choice comes either from the key and pad handlers or from a
// clicked button noticed while drawing. The panel must be loaded before a frame does anything.
constexpr int kColumnX[2] = {255, 391};
constexpr int kFirstRowY = 135;
constexpr int kRowStep = 33;
constexpr int kRightInfoOffset = 115;
constexpr int kCaptionSize = 17;
constexpr int kTitleX = 388;
constexpr int kTitleY = 113;
constexpr int kTitleSize = 22;
constexpr float kPadPush = 0.5f;
// The description box's title, by language.
constexpr const char* kDescriptionTitle[2] = {"%s description", "%s - opis"};

bool IsActive(const UiButton* b) { return b->state == BUTTON_HOVER || b->state == BUTTON_PRESSED; }

const SpriteImage* InfoSheet() {
    const SpriteImage* sheet = GetInfoButtonSheet();
    return sheet ? LoadedOrNull(*sheet) : nullptr;
}

// The old button is reset before the new one is set, so the focus survives when the step leads
// back to the same button. Without a focus, -1 is passed on to StepSelectionFocus.
void MoveFocus(SelectionPanel* p, FocusMove move) {
    const int focus = FindSelectionFocus(p);
    if (focus >= 0) p->buttons[focus]->state = BUTTON_NORMAL;
    p->buttons[StepSelectionFocus(p->count, focus, move)]->state = BUTTON_HOVER;
}

// Held confirm presses a hovered enabled focus; its release chooses it. The index chosen, or -1.
int StepActivation(SelectionPanel* p, bool held) {
    const int focus = FindSelectionFocus(p);
    if (focus < 0) return -1;
    UiButton* b = p->buttons[focus];
    if (held) {
        if (b->state == BUTTON_HOVER && !b->disabled) b->state = BUTTON_PRESSED;
        return -1;
    }
    if (b->state != BUTTON_PRESSED) return -1;
    b->state = BUTTON_HOVER;
    return focus;
}

float Axis(int axis) { return GetGamepadAxisMovement(0, axis); }

bool IsPadTouched() {
    for (int b = 0; b < kPadButtonCount; ++b) {
        if (IsGamepadButtonDown(0, b)) return true;
    }
    // Half deflection is required, so a stick resting at 0.1 does not take control away from the
    // keyboard.
    return std::fabs(Axis(GAMEPAD_AXIS_LEFT_X)) > kPadPush || std::fabs(Axis(GAMEPAD_AXIS_LEFT_Y)) > kPadPush;
}

// One axis of the pad: its two D-pad buttons, each with its latch, and the stick sharing the axis' latch.
void MoveOnPadAxis(SelectionPanel* p, int stickAxis, int stickLatch, int lessButton, int moreButton, FocusMove less,
                   FocusMove more) {
    int32_t* latches = gInput.padLatches;
    const float axis = Axis(stickAxis);
    // raylib reports up and left as negative stick values, which is why they are the "less" side.
    // The else branch limits each axis to one step per frame.
    if (FirePadRepeat(latches[lessButton], latches[stickLatch], IsGamepadButtonDown(0, lessButton), axis <= -kPadPush)) {
        MoveFocus(p, less);
    } else if (FirePadRepeat(latches[moreButton], latches[stickLatch], IsGamepadButtonDown(0, moreButton),
                             axis >= kPadPush)) {
        MoveFocus(p, more);
    }
}

// Also collects the pointer's choice: chosen is overwritten only by a clicked button, so a choice
// already made by key or pad otherwise stands.
void DrawButtons(SelectionPanel* p, int* chosen) {
    for (int i = 0; i < p->count; ++i) {
        UiButton* b = p->buttons[i];
        DrawUiButtonOrFallback(b, b->caption, FONT_7X12);
        if (b->state == BUTTON_CLICKED) *chosen = i;
    }
    // Drawn in a second pass because the info buttons lie on top of the choice buttons.
    for (int i = 0; i < p->count; ++i) DrawUiButtonOrFallback(p->info[i], "i", FONT_3X6);
}

void DrawTitle(const SelectionKind& kind) {
    const Font font = UsableFont(gFonts[FONT_KINDLY]);
    const char* title = GetText(gLanguage, kind.titleKey);
    DrawTextAligned(font, title, kTitleX, kTitleY, kTitleSize, 3.0f, kSelectionTitleColour, 1, 1, 0);
    // The second copy, one pixel to the right, thickens the letters.
    DrawTextAligned(font, title, kTitleX + 1, kTitleY, kTitleSize, 3.0f, kSelectionTitleColour, 1, 1, 0);
}

}  // namespace

// Even indices go left and odd ones right, row by row: button 5 lands at x 391 and y 135 + 33 * 2
// = 201.
int SelectionButtonX(int index) { return kColumnX[index % 2]; }
int SelectionButtonY(int index) { return kFirstRowY + kRowStep * (index / 2); }

void LoadSelectionPanel(SelectionPanel* p, const SelectionKind& kind) {
    // Loading again releases the earlier pictures and buttons first. Since the flag is read here,
    // a new panel must start out zeroed, as a static one does.
    if (p->loaded) UnloadSelectionPanel(p);
    char gui[kPathSize];
    FormatGuiArchivePath(gui, sizeof gui);
    LoadSpriteImageFromArchive(&p->panel, SPRITE_SINGLE, gui, "sr-panel.png", 0, 0);
    LoadSpriteImageFromArchive(&p->buttonSheet, SPRITE_SHEET, gui, "sr-buttons.png", 0, 0);
    SetSpriteGrid(&p->buttonSheet, 3, 12);
    // Without a usable sheet the buttons get fixed default sizes and no picture, so the screen
    // still works with fallback drawing.
    const bool hasSheet =
        LoadedOrNull(p->buttonSheet) && p->buttonSheet.frameWidth > 0 && p->buttonSheet.frameHeight > 0;
    const int width = hasSheet ? p->buttonSheet.frameWidth : kSelectionButtonWidth;
    const int height = hasSheet ? p->buttonSheet.frameHeight : kSelectionButtonHeight;
    const SpriteImage* info = InfoSheet();
    const int infoWidth = info && info->frameWidth > 0 ? info->frameWidth : kInfoButtonSize;
    const int infoHeight = info && info->frameHeight > 0 ? info->frameHeight : kInfoButtonSize;

    // Held to the size of the button arrays, however many entries the kind offers.
    p->count = kind.count < kSelectionMaxButtons ? kind.count : kSelectionMaxButtons;
    for (int i = 0; i < p->count; ++i) {
        // Every button owns three consecutive frames: button 8 uses 24, 25 and 26. Frame numbers
        // are int8_t, so they must stay below 128.
        const int8_t first = static_cast<int8_t>(3 * i);
        UiButton* b = NewUiButton(SelectionButtonX(i), SelectionButtonY(i), width, height,
                                  hasSheet ? &p->buttonSheet : nullptr, first, static_cast<int8_t>(first + 1),
                                  static_cast<int8_t>(first + 2), kind.name(i), 0, -1);
        b->font = &gFonts[FONT_KINDLY];
        b->fontSize = kCaptionSize;
        b->captionNormal = kSelectionCaptionNormal;
        b->captionActive = kSelectionCaptionActive;
        b->captionDisabled = kSelectionCaptionDisabled;
        p->buttons[i] = b;
        const bool right = i % 2 == 1;
        // The info button sits at the outer edge of its column. On the left it shares the button's
        // x of 255 and uses frames 3 to 5, on the right it stands at 391 + 115 = 506 and uses 0 to
        // 2.
        const int8_t infoFirst = right ? 0 : 3;
        p->info[i] = NewUiButton(b->x + (right ? kRightInfoOffset : 0), b->y + 1, infoWidth, infoHeight, info,
                                 infoFirst, static_cast<int8_t>(infoFirst + 1), static_cast<int8_t>(infoFirst + 2),
                                 nullptr, 0, -1);
    }
    InitMessageWindow(&p->box);
    p->loaded = 1;
}

void UnloadSelectionPanel(SelectionPanel* p) {
    UnloadPicture(&p->panel);
    UnloadPicture(&p->buttonSheet);
    // Goes through every slot and not just count, so clean-up does not depend on how many buttons
    // were built.
    for (int i = 0; i < kSelectionMaxButtons; ++i) {
        FreeUiButton(&p->buttons[i]);
        FreeUiButton(&p->info[i]);
    }
    FreeMessageWindow(&p->box);
    p->count = 0;
    p->loaded = 0;
}

// Pressed counts as focus as well, or the focus would be lost while confirm is held. If several
// buttons are active, the last one wins.
int FindSelectionFocus(const SelectionPanel* p) {
    int focus = -1;
    for (int i = 0; i < p->count; ++i) {
        if (IsActive(p->buttons[i])) focus = i;
    }
    return focus;
}

int HandleSelectionKeys(SelectionPanel* p) {
    if (gInput.device != INPUT_KEYBOARD) return -1;
    // The latch spaces out repeated steps while a direction key is held. Confirm lies outside this
    // test and is examined on each call, so a release is not missed between steps.
    if (gInput.keyboardLatch == 0) {
        bool moved = true;
        // One direction at most is taken per step, and up comes first when several keys are down.
        if (IsKeyDown(KEY_UP) || IsKeyDown(KEY_KP_8)) {
            MoveFocus(p, FOCUS_MOVE_UP);
        } else if (IsKeyDown(KEY_DOWN) || IsKeyDown(KEY_KP_2)) {
            MoveFocus(p, FOCUS_MOVE_DOWN);
        } else if (IsKeyDown(KEY_LEFT) || IsKeyDown(KEY_KP_4)) {
            MoveFocus(p, FOCUS_MOVE_LEFT);
        } else if (IsKeyDown(KEY_RIGHT) || IsKeyDown(KEY_KP_6)) {
            MoveFocus(p, FOCUS_MOVE_RIGHT);
        } else {
            moved = false;
        }
        if (moved) gInput.keyboardLatch = kRepeatFrames;
    }
    return StepActivation(p, IsKeyDown(KEY_ENTER) || IsKeyDown(KEY_KP_ENTER) || IsKeyDown(KEY_SPACE));
}

int HandleSelectionPad(SelectionPanel* p) {
    if (gInput.padFamily == PAD_UNKNOWN || gInput.cursor.active) return -1;
    // The first touch of the pad makes it the active device, and the same touch is then handled
    // below. The axes are handled separately, so a diagonal push can move the focus both ways.
    if (gInput.device != INPUT_GAMEPAD) {
        if (!IsPadTouched()) return -1;
        gInput.device = INPUT_GAMEPAD;
    }
    MoveOnPadAxis(p, GAMEPAD_AXIS_LEFT_Y, kPadStickLatchY, GAMEPAD_BUTTON_LEFT_FACE_UP, GAMEPAD_BUTTON_LEFT_FACE_DOWN,
                  FOCUS_MOVE_UP, FOCUS_MOVE_DOWN);
    MoveOnPadAxis(p, GAMEPAD_AXIS_LEFT_X, kPadStickLatchX, GAMEPAD_BUTTON_LEFT_FACE_LEFT, GAMEPAD_BUTTON_LEFT_FACE_RIGHT,
                  FOCUS_MOVE_LEFT, FOCUS_MOVE_RIGHT);
    return StepActivation(p, IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
}

void OpenSelectionDescription(SelectionPanel* p, const SelectionKind& kind, int index) {
    if (index < 0 || index >= p->count) return;
    char title[kMessageTitleSize];
    std::snprintf(title, sizeof title, kDescriptionTitle[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0],
                  p->buttons[index]->caption ? p->buttons[index]->caption : "");
    // The Slovenian column of the descriptions is empty: English stands in.
    p->box.illustrationWidth = p->box.illustrationHeight = 0;
    // The illustration fields are reset before the kind's hook runs, so a kind without one gets a
    // plain text box and no picture remains from an earlier description.
    p->box.illustrationCallback = nullptr;
    if (kind.prepareBox) kind.prepareBox(&p->box, index);
    OpenMessageWindow(&p->box, title, "", kind.descriptions[index], index, kSelectionBoxCentreX,
                      kSelectionBoxCentreY, 0, 0);
}

SelectionResult RunSelectionFrame(SelectionPanel* p, const SelectionKind& kind) {
    SelectionResult result{-1, false};
    if (!gFrontBackdrop.loaded || !p->loaded) return result;
    int chosen = -1;
    // Holds the box's state from the start of the frame. A box opened further down is drawn in
    // this frame but does not change this value.
    const bool boxActive = UpdateMessageWindow(&p->box);
    if (boxActive) {
        // Clears the focus too, so nothing behind the open box looks selected or can be confirmed.
        for (int i = 0; i < p->count; ++i) p->buttons[i]->state = p->info[i]->state = BUTTON_NORMAL;
    } else if (IsPointerLive()) {
        for (int i = 0; i < p->count; ++i) {
            UpdateUiButton(p->info[i]);
            UpdateUiButton(p->buttons[i]);
            // The info button sits on its race button; the one under the pointer wins.
            if (p->info[i]->state != BUTTON_NORMAL) p->buttons[i]->state = BUTTON_NORMAL;
            if (p->info[i]->state == BUTTON_CLICKED) {
                // The click is used up here, so one click opens the description once.
                p->info[i]->state = BUTTON_NORMAL;
                OpenSelectionDescription(p, kind, i);
            }
        }
    } else {
        // Info buttons are reached with the pointer only. Without it, PadSelectHoveredButton asks
        // for the description of the focused button.
        for (int i = 0; i < p->count; ++i) p->info[i]->state = BUTTON_NORMAL;
        const int described = PadSelectHoveredButton(p->buttons, p->count, false);
        if (described >= 0) {
            OpenSelectionDescription(p, kind, described);
        } else {
            chosen = HandleSelectionPad(p);
            // The keyboard is asked only when the pad chose nothing, so a choice from the pad is
            // not overwritten.
            if (chosen < 0) chosen = HandleSelectionKeys(p);
        }
    }

    BeginScreenTarget();
    DrawFrontBackdrop();
    if (LoadedOrNull(p->panel)) {
        DrawSpriteFrame(&p->panel, kSelectionPanelX, kSelectionPanelY, WHITE, 0, 0, 0, 0.0f, 1.0f);
    } else {
        DrawFallbackPanel(kSelectionPanelX, kSelectionPanelY, kSelectionPanelWidth, kSelectionPanelHeight);
    }
    DrawTitle(kind);
    DrawButtons(p, &chosen);
    Rectangle rectangles[kSelectionMaxButtons];
    for (int i = 0; i < p->count; ++i) {
        const UiButton* b = p->buttons[i];
        rectangles[i] = Rectangle{static_cast<float>(b->x), static_cast<float>(b->y), static_cast<float>(b->width),
                                  static_cast<float>(b->height)};
    }
    DrawHoveredButtonPadGlyph(p->buttons, rectangles, p->count, boxActive);
    DrawMessageWindow(&p->box, kLightTextColour);
    DrawMessageWindowPadGlyph(&p->box, 121, 122, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    if (IsPointerLive()) DrawGamePointer();
    PresentScreenFrame();

    const bool padBack = gInput.device == INPUT_GAMEPAD && IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    // While the description box is active, Escape and the pad's back button do not leave the
    // screen.
    result.back = !boxActive && (IsKeyPressed(KEY_ESCAPE) || padBack);
    // Going back wins over a choice made in the same frame, so callers never receive both.
    result.chosen = result.back ? -1 : chosen;
    return result;
}
