// The options panel: an overlay over its host screen that edits a private copy of the settings.
#include "frontend/options_screen.h"

#include "core/game_state.h"
#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/input.h"
#include "ui/pad_glyphs.h"
#include "core/paths.h"
#include "core/settings.h"
#include "ui/text_draw.h"
#include "core/text_table.h"
#include "ui/screen_draw.h"

namespace {

// Runs the options overlay on the shared gOptionsPanel: keyboard, pad or pointer input changes a
// private copy of the settings, and closing without saving drops those changes. A host calls
// OpenOptionsScreen to refill the copy, sets the open flag, then runs UpdateOptionsScreen and
// DrawOptionsScreen once a frame; both create the pictures and buttons if they do not exist yet.
// Keys and pad move a focused row and count holds on the save and cancel buttons, while the
// pointer clicks the buttons directly. Saving goes through ApplyOptions, which writes the copy
// back, raises the window requests for the main loop and stores the settings.
OptionsPanelState MakeInitialPanel() {
    OptionsPanelState p{};
    p.focusedRow = OPTION_NONE;
    p.values = DefaultOptionValues();
    return p;
}


// The grid must match how frames are picked later: the 3 x 1 sheets serve the button frames 0, 1
// and 2 given to NewUiButton.
void LoadSheet(SpriteImage* sprite, const char* archive, const char* entry, int columns, int rows) {
    *sprite = SpriteImage{};
    LoadSpriteImageFromArchive(sprite, SPRITE_SHEET, archive, entry, 0, 0);
    SetSpriteGrid(sprite, columns, rows);
}

// Also runs at the first load, when every pointer is still null from MakeInitialPanel.
void FreeWidgets(OptionsPanelState& p) {
    for (UiButton*& b : p.leftArrowButtons) FreeUiButton(&b);
    for (UiButton*& b : p.rightArrowButtons) FreeUiButton(&b);
    FreeUiButton(&p.closeButton);
    FreeSpriteButton(&p.saveButton);
    FreeSpriteButton(&p.cancelButton);
}

// Call it after FreeWidgets, because the buttons were created with references to these sheets.
void UnloadPictures(OptionsPanelState& p) {
    for (SpriteImage* s : {&p.panel, &p.leftArrows, &p.rightArrows, &p.icons, &p.focusMarker, &p.closeSheet,
                           &p.commandSheet}) {
        UnloadPicture(s);
    }
}

// The caption is looked up once, in the language current at creation, whereas the row texts are
// looked up at every draw.
SpriteButton* NewCommandButton(const OptionsPanelState& p, const char* captionKey) {
    return NewSliceCaptionButton(LoadedOrNull(p.commandSheet), kOptionsCommandWidth, kOptionsCommandHeight,
                                 GetText(gLanguage, captionKey), kOptionsLabelColour, kOptionsValueColour);
}

// Buttons follow the panel; the host may call update before the first draw, so they are placed at once too.
void PlaceWidgets(OptionsPanelState& p, const OptionsLayout& l) {
    for (int r = 0; r < OPTION_ROW_COUNT; ++r) {
        p.leftArrowButtons[r]->x = l.left + 171;
        p.leftArrowButtons[r]->y = kOptionsPanelTop + kOptionRowY[r];
        p.rightArrowButtons[r]->x = l.left + 262;
        p.rightArrowButtons[r]->y = kOptionsPanelTop + kOptionRowY[r];
    }
    p.cancelButton->x = l.left + 22;
    p.cancelButton->y = l.height - 27;
    // 320 + width / 2 is the panel's right edge. At width 300 that gives 470 - 72 = 398, and a 50
    // wide button ends at 448, leaving the same 22 pixel margin that the cancel button has on the
    // left.
    p.saveButton->x = 320 + l.width / 2 - 72;
    p.saveButton->y = l.height - 27;
    p.closeButton->x = l.left + 285;
    p.closeButton->y = 11;
}

// The arrow buttons need no test of their own, since LoadOptionsScreen creates them before these
// three.
bool WidgetsExist(const OptionsPanelState& p) { return p.closeButton && p.saveButton && p.cancelButton; }

// Leaves the edited values in place; the next OpenOptionsScreen overwrites them from the settings,
// which is how a cancelled edit is dropped.
void CloseOptions() { gOptionsPanel.open = 0; }

void StepFocusedRow(int direction) {
    OptionsPanelState& p = gOptionsPanel;
    const int row = p.focusedRow;
    // No row is focused until the first up or down press, and then there is nothing to step.
    if (row < 0 || row >= OPTION_ROW_COUNT) return;
    SetOptionValue(&p.values, row, StepOptionValue(row, GetOptionValue(p.values, row), direction));
}

void MoveFocusedRow(bool down) {
    OptionsPanelState& p = gOptionsPanel;
    const int row = p.focusedRow;
    if (down) {
        // Wraps at the bottom and enters from no focus at the top: 8 and -1 both give 0.
        p.focusedRow = static_cast<int8_t>(row < 0 || row >= OPTION_ROW_COUNT - 1 ? 0 : row + 1);
    } else {
        // The mirror case: 0 and -1 both give the last row, 8.
        p.focusedRow = static_cast<int8_t>(row <= 0 || row >= OPTION_ROW_COUNT ? OPTION_ROW_COUNT - 1 : row - 1);
    }
}

// Counts a hold up to 40 frames and shows its button pressed; letting go starts it again.
void StepHold(uint8_t* counter, SpriteButton* button, bool held) {
    if (held) {
        // Stopping at the limit keeps the byte from running over and lets callers test for a
        // finished hold with >=.
        if (*counter < kOptionsHoldFrames) ++*counter;
        button->state = BUTTON_PRESSED;
    } else {
        *counter = 0;
        button->state = BUTTON_NORMAL;
    }
}

// Reads the states that UpdateUiButton has just set in the same frame, so it must run after those
// calls. The focused row is not changed by a click.
void UpdateArrowClicks() {
    OptionsPanelState& p = gOptionsPanel;
    for (int r = 0; r < OPTION_ROW_COUNT; ++r) {
        int direction = 0;
        if (p.leftArrowButtons[r]->state == BUTTON_CLICKED) direction = -1;
        else if (p.rightArrowButtons[r]->state == BUTTON_CLICKED) direction = 1;
        if (direction == 0) continue;
        SetOptionValue(&p.values, r, StepOptionValue(r, GetOptionValue(p.values, r), direction));
        // At most one row steps in a frame.
        return;
    }
}

void DrawArrow(UiButton* b, const SpriteImage& sheet, bool pointsLeft) {
    if (LoadedOrNull(sheet)) {
        DrawUiButton(b, 255, 0);
        return;
    }
    DrawFallbackButton(b->x, b->y, b->width, b->height, b->state, false, nullptr, FONT_5X7);
    // Dividing by 2.0f keeps the half pixel: an 11 wide button has its centre 5.5 from its left
    // edge.
    const float cx = static_cast<float>(b->x) + b->width / 2.0f;
    const float cy = static_cast<float>(b->y) + b->height / 2.0f;
    if (pointsLeft) {
        // raylib wants triangle corners in counter-clockwise order and may cull them otherwise, so
        // the two directions list the upper and lower corners in opposite order.
        DrawTriangle(Vector2{cx - 3, cy}, Vector2{cx + 2, cy + 4}, Vector2{cx + 2, cy - 4}, kFallbackText);
    } else {
        DrawTriangle(Vector2{cx + 3, cy}, Vector2{cx - 2, cy - 4}, Vector2{cx - 2, cy + 4}, kFallbackText);
    }
}

void DrawCloseButton(UiButton* b, const SpriteImage& sheet) {
    if (LoadedOrNull(sheet)) {
        DrawUiButton(b, 255, 0);
        return;
    }
    DrawFallbackButton(b->x, b->y, b->width, b->height, b->state, false, nullptr, FONT_5X7);
    const float x0 = static_cast<float>(b->x + 4);
    const float y0 = static_cast<float>(b->y + 4);
    const float x1 = static_cast<float>(b->x + b->width - 4);
    const float y1 = static_cast<float>(b->y + b->height - 4);
    DrawLineEx(Vector2{x0, y0}, Vector2{x1, y1}, 1.0f, kFallbackText);
    DrawLineEx(Vector2{x0, y1}, Vector2{x1, y0}, 1.0f, kFallbackText);
}

void DrawRows(const OptionsPanelState& p, const OptionsLayout& l) {
    const Font font = GetGameFont(FONT_5X7);
    const int size = GameFontSize(FONT_5X7);
    for (int r = 0; r < OPTION_ROW_COUNT; ++r) {
        // Unlike the arrow buttons, icons and texts add their own offsets without
        // kOptionsPanelTop, so changing that constant alone would pull them apart. Row 0 has its
        // icon at y 38, its arrows at 41 and its texts at 45.
        const int y = kOptionRowY[r];
        const int value = GetOptionValue(p.values, r);
        const int icon = GetOptionIconFrame(r, value);
        if (icon >= 0 && LoadedOrNull(p.icons)) {
            DrawSpriteFrame(&p.icons, l.left + 29, y + 6, WHITE, icon, 0, 0, 0.0f, 1.0f);
        }
        DrawTextAligned(font, GetText(gLanguage, kOptionRows[r].labelKey), l.left + 55, y + 13, size, 1.0f,
                        GetOptionRowColour(r, kOptionsLabelColour), 0, 0, 0);
        // A value outside the row's list gives null, and the row then shows its label with no
        // value text.
        const char* text = GetOptionValueText(r, value, gLanguage);
        if (text) {
            // 222 is the middle of the gap between the arrows: the left one ends at 171 + 11 = 182
            // and the right one starts at 262.
            DrawTextAligned(font, text, l.left + 222, y + 13, size, 1.0f, GetOptionRowColour(r, kOptionsValueColour),
                            0, 0, 1);
        }
    }
}

void DrawFocusMarker(const OptionsPanelState& p, const OptionsLayout& l) {
    // With the pointer in use any row can be clicked and all are drawn bright, so no focus is
    // marked.
    if (p.focusedRow < 0 || p.focusedRow >= OPTION_ROW_COUNT || IsPointerLive()) return;
    const int x = l.left + 20;
    const int y = kOptionRowY[p.focusedRow] + 15;
    if (LoadedOrNull(p.focusMarker)) {
        DrawSpriteFrame(&p.focusMarker, x, y, WHITE, 0, 0, 0, 0.0f, 1.0f);
    } else {
        DrawRectangle(x, y, 6, 6, kFallbackEdge);
    }
}

void DrawHoldRing(const OptionsPanelState& p) {
    const SpriteButton* b = nullptr;
    int counter = 0;
    // When both buttons are held, the ring goes to save.
    if (p.saveHold >= 1) {
        b = p.saveButton;
        counter = p.saveHold;
    } else if (p.cancelHold >= 1) {
        b = p.cancelButton;
        counter = p.cancelHold;
    }
    if (!b) return;
    // Integer division shows each ring frame for about four counts: 1 to 3 give frame 0, 4 gives 1
    // and 40 gives 10.
    DrawGfxFrame(kGfxFireCircle, b->x + b->width - 10, b->y - 2, WHITE, counter / 4, 0, 0, 0.0f, 1.0f);
}

void DrawCommandGlyphs(const OptionsPanelState& p) {
    // The hints appear just when the pad itself drives the panel, the same condition under which
    // UpdateOptionsPadInput runs.
    if (gInput.device != INPUT_GAMEPAD || gInput.cursor.active) return;
    const SpriteButton* cancel = p.cancelButton;
    const SpriteButton* save = p.saveButton;
    DrawPadGlyphFaceRight(cancel->x - 8, cancel->y + 8, p.cancelHold > 0 ? 1 : 0);
    DrawPadGlyphFaceDown(save->x + save->width - 8, save->y + 8, p.saveHold > 0 ? 1 : 0);
}

}  // namespace

// Starting from the default values gives OptionValuesFromSettings usable previous sound levels at
// the first opening.
OptionsPanelState gOptionsPanel = MakeInitialPanel();

OptionsLayout GetOptionsLayout() {
    const SpriteImage& panel = gOptionsPanel.panel;
    OptionsLayout l{};
    l.width = panel.texture.id != 0 ? panel.texture.width : kOptionsFallbackWidth;
    l.height = panel.texture.id != 0 ? panel.texture.height : kOptionsFallbackHeight;
    l.left = 320 - l.width / 2;
    return l;
}

void LoadOptionsScreen() {
    OptionsPanelState& p = gOptionsPanel;
    // Releasing first allows a repeated call without leaking the earlier buttons and textures.
    FreeWidgets(p);
    UnloadPictures(p);
    char archive[kPathSize];
    FormatGuiArchivePath(archive, sizeof archive);

    LoadSpriteImageFromArchive(&p.panel, SPRITE_SINGLE, archive, "options-main.png", 0, 0);
    LoadSheet(&p.leftArrows, archive, "options-leftarr.png", 3, 1);
    LoadSheet(&p.rightArrows, archive, "options-rightarr.png", 3, 1);
    // Five columns by nine rows fits GetOptionIconFrame, which counts 5 x row + position: row 3,
    // position 2 is frame 17.
    LoadSheet(&p.icons, archive, "options-icons.png", 5, 9);
    LoadSpriteImageFromArchive(&p.focusMarker, SPRITE_SINGLE, archive, "options-light.png", 0, 0);
    LoadSheet(&p.closeSheet, archive, "gfx-chestcls.png", 3, 1);
    p.commandSheet = SpriteImage{};
    // Does not go through LoadSheet, because this sheet passes 8 and 13 to the loader and gets no
    // column and row grid.
    LoadSpriteImageFromArchive(&p.commandSheet, SPRITE_SHEET, archive, "gfx-btnres2.png", 8, 13);

    for (int r = 0; r < OPTION_ROW_COUNT; ++r) {
        // Created at 0, 0 and moved by PlaceWidgets at the end. A missing sheet is passed as null,
        // and DrawArrow then draws a plain button instead.
        p.leftArrowButtons[r] = NewUiButton(0, 0, kOptionsArrowWidth, kOptionsArrowHeight, LoadedOrNull(p.leftArrows),
                                            0, 1, 2, nullptr, 0, -1);
        p.rightArrowButtons[r] = NewUiButton(0, 0, kOptionsArrowWidth, kOptionsArrowHeight,
                                             LoadedOrNull(p.rightArrows), 0, 1, 2, nullptr, 0, -1);
    }
    // The frame size is usable here because LoadSheet has already set the grid.
    const bool hasClose = LoadedOrNull(p.closeSheet) != nullptr;
    p.closeButton = NewUiButton(0, 0, hasClose ? p.closeSheet.frameWidth : kOptionsCloseFallbackSize,
                                hasClose ? p.closeSheet.frameHeight : kOptionsCloseFallbackSize,
                                LoadedOrNull(p.closeSheet), 0, 1, 2, nullptr, 0, -1);
    p.saveButton = NewCommandButton(p, "saveTXT");
    p.cancelButton = NewCommandButton(p, "cancelTXT");
    PlaceWidgets(p, GetOptionsLayout());
}

void UnloadOptionsScreen() {
    FreeWidgets(gOptionsPanel);
    UnloadPictures(gOptionsPanel);
}

// Fills the values but does not set the open flag or reset the focused row, so the host must still
// call SetOptionsScreenOpen.
void OpenOptionsScreen() {
    gWindowSizeRequest = false;
    gFullscreenRequest = false;
    gOptionsPanel.values = OptionValuesFromSettings(gSettings, gOptionsPanel.values);
}

bool IsOptionsScreenOpen() { return gOptionsPanel.open != 0; }

void SetOptionsScreenOpen(bool open) { gOptionsPanel.open = open ? 1 : 0; }

Color GetOptionRowColour(int row, Color colour) {
    if (IsPointerLive() || row == gOptionsPanel.focusedRow) return colour;
    return kOptionsDimmed;
}

void UpdateOptionsKeyInput() {
    OptionsPanelState& p = gOptionsPanel;
    // The latch is shared input state: a nonzero value blocks navigation, and this function sets
    // it but does not count it down.
    int32_t& latch = gInput.keyboardLatch;
    if (latch == 0) {
        if (IsKeyDown(KEY_DOWN)) {
            MoveFocusedRow(true);
            latch = kRepeatFrames;
        } else if (IsKeyDown(KEY_UP)) {
            MoveFocusedRow(false);
            latch = kRepeatFrames;
        }
    }
    // Testing the latch again means a frame with both Down and Right pressed moves the focus and
    // leaves the value alone.
    if (latch == 0 && p.focusedRow >= 0) {
        const int direction = IsKeyDown(KEY_LEFT) ? -1 : (IsKeyDown(KEY_RIGHT) ? 1 : 0);
        if (direction != 0) {
            StepFocusedRow(direction);
            latch = kRepeatFrames;
        }
    }
    // Holds ignore the latch, so they count in every frame the key is down.
    StepHold(&p.saveHold, p.saveButton, IsKeyDown(KEY_ENTER));
    StepHold(&p.cancelHold, p.cancelButton, IsKeyDown(KEY_ESCAPE));
}

void UpdateOptionsPadInput() {
    OptionsPanelState& p = gOptionsPanel;
    if (IsPadNavDownRepeat()) {
        MoveFocusedRow(true);
    } else if (IsPadNavUpRepeat()) {
        MoveFocusedRow(false);
    }
    // Up or down was handled first, so a sideways press in the same frame acts on the newly
    // focused row.
    if (p.focusedRow >= 0) {
        if (IsPadNavLeftRepeat()) {
            StepFocusedRow(-1);
        } else if (IsPadNavRightRepeat()) {
            StepFocusedRow(1);
        }
    }
    StepHold(&p.saveHold, p.saveButton, IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
    StepHold(&p.cancelHold, p.cancelButton, IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT));
}

void UpdateOptionsScreen() {
    OptionsPanelState& p = gOptionsPanel;
    if (!WidgetsExist(p)) LoadOptionsScreen();
    for (int r = 0; r < OPTION_ROW_COUNT; ++r) {
        UpdateUiButton(p.leftArrowButtons[r]);
        UpdateUiButton(p.rightArrowButtons[r]);
    }
    // A full Escape hold closes on the frame after it completes.
    if (p.cancelHold >= kOptionsHoldFrames) {
        // Without the reset the finished hold would close the panel again at its next opening.
        p.cancelHold = 0;
        CloseOptions();
        return;
    }
    if (gInput.device == INPUT_KEYBOARD && !gInput.cursor.active) {
        UpdateOptionsKeyInput();
    } else if (gInput.device == INPUT_GAMEPAD && !gInput.cursor.active) {
        UpdateOptionsPadInput();
    } else {
        // The pointer case, which also covers a keyboard or pad while the cursor is active.
        UpdateArrowClicks();
    }
    // With the mouse as the active device a single Escape press closes at once; the 40-frame hold
    // belongs to keyboard control.
    if (IsMouseActiveDevice() && IsKeyPressed(KEY_ESCAPE)) {
        p.cancelHold = 0;
        CloseOptions();
        return;
    }
    // A running hold has set its button to pressed, and a pointer update could replace that state,
    // so the button is skipped meanwhile.
    if (p.cancelHold == 0) UpdateSpriteButton(p.cancelButton);
    if (p.saveHold == 0) UpdateSpriteButton(p.saveButton);
    UpdateUiButton(p.closeButton);
    // A full save hold acts in the frame it reaches 40, and save is tested before cancel, so it
    // wins if both fire together.
    if (p.saveButton->state == BUTTON_CLICKED || p.saveHold >= kOptionsHoldFrames) {
        p.saveHold = 0;
        ApplyOptions();
        CloseOptions();
    } else if (p.cancelButton->state == BUTTON_CLICKED || p.closeButton->state == BUTTON_CLICKED) {
        CloseOptions();
    }
}

void DrawOptionsScreen() {
    OptionsPanelState& p = gOptionsPanel;
    if (!WidgetsExist(p)) LoadOptionsScreen();
    const OptionsLayout l = GetOptionsLayout();
    // Repeated each frame because the layout depends on the loaded picture; it must come before
    // the buttons and the ring are drawn from their positions.
    PlaceWidgets(p, l);

    if (LoadedOrNull(p.panel)) {
        DrawSpriteFrame(&p.panel, l.left, kOptionsPanelTop, WHITE, 0, 0, 0, 0.0f, 1.0f);
    } else {
        DrawFallbackPanel(l.left, kOptionsPanelTop, l.width, l.height);
    }
    for (int r = 0; r < OPTION_ROW_COUNT; ++r) {
        DrawArrow(p.leftArrowButtons[r], p.leftArrows, true);
        DrawArrow(p.rightArrowButtons[r], p.rightArrows, false);
    }
    DrawSliceCaptionButton(p.cancelButton, 255);
    DrawSliceCaptionButton(p.saveButton, 255);
    DrawCloseButton(p.closeButton, p.closeSheet);
    DrawFocusMarker(p, l);
    DrawRows(p, l);
    DrawHoldRing(p);
    DrawCommandGlyphs(p);

    const Font title = GetGameFont(FONT_7X12);
    const char* caption = GetText(gLanguage, "optionsTXT");
    const int size = GameFontSize(FONT_7X12);
    DrawTextAligned(title, caption, 320, 17, size, 2.0f, kOptionsValueColour, 1, 0, 0);
    // The second copy, one pixel to the right, thickens the title's strokes.
    DrawTextAligned(title, caption, 321, 17, size, 2.0f, kOptionsValueColour, 1, 0, 0);
}

void ApplyOptions() {
    const OptionsApplyResult result = WriteOptionValues(gOptionsPanel.values, &gSettings);
    // Requests are only raised here, never cleared; OpenOptionsScreen clears them.
    if (result.fullscreenChanged) gFullscreenRequest = true;
    if (result.windowScaleChanged) {
        // Uses the scale just written to the settings, not the row's value: resolution 5 means
        // scale 6.
        gWindowWidth = gSettings.windowScale * kScreenWidth;
        gWindowHeight = gSettings.windowScale * kScreenHeight;
        gWindowSizeRequest = true;
    }
    // Runs after WriteOptionValues so that it follows the new settings.
    ApplyViewModeFlags();
    SaveSettings();
}
