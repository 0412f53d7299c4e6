// The name box, the cancel hold with its notice, and leaving the creation sheet.
#include "party/name_box.h"

#include <cstdio>
#include <cstring>

#include "assets/fonts.h"
#include "assets/sprite.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/paths.h"
#include "core/text_table.h"
#include "party/creation_rules.h"
#include "party/creation_state.h"
#include "party/roster_file.h"
#include "party/sheet_items.h"
#include "party/spellbook.h"
#include "raylib.h"
#include "ui/message_window.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/text_entry.h"
#include "ui/ui_button.h"
#include "ui/window_frames.h"

namespace {

constexpr int kCx = kScreenWidth / 2;
constexpr int kCy = kScreenHeight / 2;
constexpr int kBoxWidth = 160;
constexpr int kBoxHeight = 65;
// The cursor shows while nameBoxFrame is below this. The counter runs to kCursorCycle and then
// restarts at 1, so one blink lasts 60 drawn frames.
constexpr int kCursorFrames = 30;
constexpr int kCursorCycle = 60;
constexpr Color kField{152, 153, 149, 255};

constexpr int kSaveErrorFrames = 60;  // "Error!" stands as long as a status toast

MessageWindow gNameBox;
// The window and its panel are made once and kept, while the buttons are rebuilt on each
// PrepareNameBox.
bool gNameBoxMade = false;
int gSaveErrorFrames = 0;  // while above 0 the title line shows "Error!"

// The picture both buttons are built from, loaded before them and released after them.
SpriteImage gSlices;
SpriteButton* gSave = nullptr;
SpriteButton* gCancel = nullptr;

// Scales the colour's own alpha by the window's fade instead of replacing it: 125 at a fade of 128
// gives 62.
Color WithAlpha(Color c, uint8_t alpha) { return Color{c.r, c.g, c.b, static_cast<uint8_t>(c.a * alpha / 255)}; }

SpriteButton* NewCaptionButton(const char* key) {
    return NewSliceCaptionButton(LoadedOrNull(gSlices), 40, 13, GetText(gLanguage, key), kNameBoxCaption, kNameBoxText);
}

// Input is taken only in this phase, so typing and clicks do nothing while the box opens or
// closes.
bool FullyOpen() { return gNameBox.phase == WINDOW_PHASE_SHOWN; }

void DrawNameAndCursor(uint8_t alpha) {
    const Font font = GetGameFont(FONT_3X6);
    const int size = GameFontSize(FONT_3X6);
    const char* name = gCreationRecord.name;
    DrawTextAligned(font, name, kCx - 57, kCy - 29, size, 1.0f, WithAlpha(kNameBoxText, alpha), 0, 0, 0);
    if (gSheetUi.nameBoxFrame < kCursorFrames) {
        // The cursor stands one pixel after the measured name, so the font, size and spacing here
        // must match those the name is drawn with.
        const int width = static_cast<int>(MeasureTextEx(UsableFont(font), name, static_cast<float>(size), 1.0f).x);
        DrawRectangle(kCx - 57 + width + 1, kCy - 29, 3, 10, Color{255, 255, 255, alpha});
    }
    ++gSheetUi.nameBoxFrame;
    if (gSheetUi.nameBoxFrame > kCursorCycle) gSheetUi.nameBoxFrame = 1;
}

void RunPadTextEntry() {
    if (gInput.device != INPUT_GAMEPAD) return;
    if (!gTextEntry.active) {
        // The lower face button starts typing only while the name is empty; with a name, holding
        // the same button saves. The other two buttons start typing either way.
        const bool start = (IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) && gCreationRecord.name[0] == '\0') ||
                           IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_2) ||
                           IsGamepadButtonPressed(0, GAMEPAD_BUTTON_LEFT_FACE_UP);
        if (start) {
            BeginTextEntry(gCreationRecord.name, kNameTypedMax, static_cast<int32_t>(std::strlen(gCreationRecord.name)),
                           nullptr);
        }
        // The keyboard is first drawn on the next call, so the press that opened it is not also
        // handled by it here.
        return;
    }
    gOnScreenKeyboard.areaX = kCx - 80;
    gOnScreenKeyboard.areaY = kCy - 135;
    gOnScreenKeyboard.areaWidth = 160;
    gOnScreenKeyboard.areaHeight = 80;
    DrawOnScreenKeyboard();
    UpdateOnScreenKeyboard();
}

void EndEntryIfActive() {
    if (gTextEntry.active) EndTextEntry();
}

// The record is stored while the box is still up: when the roster cannot take it (the reason is logged),
// the box stays with "Error!" and the record as it was, so SAVE can be tried again.
void SaveFromNameBox() {
    if (AppendRosterCharacter(&gCreationRecord)) {
        CloseNameDialog(NAME_BOX_SAVED);
        return;
    }
    gSaveErrorFrames = kSaveErrorFrames;
    // UpdateSpriteButton runs for SAVE only while the pointer is live, so the clicked or pressed
    // state is cleared here. Left clicked, it would make RunResults try to save again on the next
    // frame.
    gSave->state = BUTTON_NORMAL;
    gSheetUi.saveHold = 0;
}

void RunResults() {
    if (!FullyOpen()) return;
    const bool hasName = gCreationRecord.name[0] != '\0';
    // The state alone is not enough: SAVE is neither updated nor drawn without a name, so an old
    // state could still be there.
    if (hasName && gSave->state == BUTTON_CLICKED) {
        SaveFromNameBox();
        return;
    }
    if (gCancel->state == BUTTON_CLICKED) {
        CloseNameDialog(NAME_BOX_CANCELLED);
        return;
    }
    // Acts on release and one step at a time: the first release ends text entry, and only the next
    // one cancels the box.
    if (IsKeyReleased(KEY_ESCAPE) || IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        if (gTextEntry.active) {
            EndTextEntry();
        } else {
            CloseNameDialog(NAME_BOX_CANCELLED);
        }
        return;
    }
    const bool enterHeld = IsKeyDown(KEY_ENTER) || IsKeyDown(KEY_KP_ENTER) ||
                           IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    // Confirm must stay held for kSaveHoldFrames calls in a row. During text entry or without a
    // name it does not count, and the reset at the end starts the hold over.
    if (enterHeld && !gTextEntry.active && hasName) {
        gSave->state = BUTTON_PRESSED;
        ++gSheetUi.saveHold;
        // The key still held must not act on the main menu that follows.
        gInput.keyboardLatch = kMenuInputLatchFrames;
        gInput.padLatches[GAMEPAD_BUTTON_RIGHT_FACE_DOWN] = kMenuInputLatchFrames;
        gMainMenuEntryWork |= MENU_ENTRY_RESET_BUTTONS;
        if (gSheetUi.saveHold >= kSaveHoldFrames) SaveFromNameBox();
        return;
    }
    gSheetUi.saveHold = 0;
}

}  // namespace

void PrepareNameBox() {
    if (!gNameBoxMade) {
        InitMessageWindow(&gNameBox);
        RenderMessageWindowPanel(&gNameBox, kBoxWidth, kBoxHeight);
        gNameBoxMade = true;
    }
    gNameBox.buttonHidden = 1;
    gNameBox.phase = WINDOW_PHASE_CLOSED;
    gNameBox.backdrop = 0.0f;
    gSaveErrorFrames = 0;
    char gui[kPathSize];
    FormatGuiArchivePath(gui, sizeof gui);
    // Frees what an earlier visit left before the pointers are overwritten; the captions are then
    // fetched again in the current language.
    FreeNameBoxButtons();
    LoadSpriteImageFromArchive(&gSlices, SPRITE_SHEET, gui, "gfx-btnres2.png", 8, 13);
    gSave = NewCaptionButton("saveTXT");
    gCancel = NewCaptionButton("cancelTXT");
}

void FreeNameBoxButtons() {
    // The buttons go before the picture they were built from.
    FreeSpriteButton(&gSave);
    FreeSpriteButton(&gCancel);
    UnloadPicture(&gSlices);
}

const MessageWindow& GetNameBox() { return gNameBox; }

// Only notes the result and starts the closing. UpdateNameDialog acts on it once the window is
// closed and its backdrop has faded, so the caller must keep calling that.
void CloseNameDialog(int32_t result) {
    EndEntryIfActive();
    gSheetUi.nameBoxResult = result;
    gSheetUi.saveHold = 0;
    CloseMessageWindow(&gNameBox);
}

void UpdateNameDialog() {
    if (!gSave || !gCancel) return;
    // A closed window opens only without a pending result; otherwise it would open again while the
    // backdrop of a finished box is still fading.
    if (gNameBox.phase == WINDOW_PHASE_CLOSED && gSheetUi.nameBoxResult == NAME_BOX_NONE) {
        OpenEmptyMessageWindow(&gNameBox, kCx - 80, kCy - 55, kBoxWidth, kBoxHeight);
        gSave->state = gCancel->state = BUTTON_NORMAL;
        gSaveErrorFrames = 0;
    }
    UpdateMessageWindow(&gNameBox);
    DrawMessageWindow(&gNameBox, kNameBoxText);
    if (gNameBox.phase == WINDOW_PHASE_CLOSED) {
        if (gNameBox.backdrop > 0.0f) return;
        const int32_t result = gSheetUi.nameBoxResult;
        // Cleared before leaving, because the opening test above needs it empty the next time the
        // box is used.
        gSheetUi.nameBoxResult = NAME_BOX_NONE;
        if (result == NAME_BOX_SAVED) {
            LeaveCreationSheet(false);  // stored when SAVE was chosen
            return;
        }
        // Cancelling drops the typed name but keeps the rest of the record, and the player returns
        // to the sheet.
        gCreationRecord.name[0] = '\0';
        gSheetUi.nameBoxOpen = 0;
        gSheetUi.nameBoxFrame = 0;
        return;
    }
    // The window's alpha is limited to 0..1 first, since a float outside the byte's range must not
    // be converted: 0.5 gives 127.
    const uint8_t alpha = static_cast<uint8_t>(255.0f * (gNameBox.contentAlpha < 0.0f ? 0.0f
                                                          : gNameBox.contentAlpha > 1.0f ? 1.0f
                                                                                         : gNameBox.contentAlpha));
    if (alpha == 0) return;
    const Font font = GetGameFont(FONT_3X6);
    const int size = GameFontSize(FONT_3X6);
    const char* title = GetText(gLanguage, gSaveErrorFrames > 0 ? "errorTXT" : "nameCharTXT");
    if (gSaveErrorFrames > 0) --gSaveErrorFrames;
    DrawTextAligned(font, title, kCx, kCy - 50, size, 1.0f, WithAlpha(kNameBoxText, alpha), 1, 0, 0);
    DrawRectOutline(kCx - 60, kCy - 31, 120, 14, WithAlpha(kField, alpha));
    if (gInput.device == INPUT_GAMEPAD) DrawPadGlyphCell(kCx + 48, kCy - 37, 106);
    if (FullyOpen()) {
        // Several characters can arrive within one frame, so the queue is read until it returns 0.
        for (int c = GetCharPressed(); c != 0; c = GetCharPressed()) AppendNameChar(gCreationRecord.name, c);
        StepNameBackspace(gCreationRecord.name, &gSheetUi.backspaceRepeat, IsKeyDown(KEY_BACKSPACE));
    }
    DrawNameAndCursor(alpha);
    if (FullyOpen()) RunPadTextEntry();

    gCancel->x = kCx - 60;
    gCancel->y = kCy - 13;
    if (FullyOpen()) UpdateSpriteButton(gCancel);
    DrawSliceCaptionButton(gCancel, alpha);
    const bool hasName = gCreationRecord.name[0] != '\0';
    if (hasName) {
        gSave->x = kCx + 20;
        gSave->y = kCy - 13;
        if (FullyOpen() && IsPointerLive()) UpdateSpriteButton(gSave);
        if (gGameState != STATE_MAIN_MENU) DrawSliceCaptionButton(gSave, alpha);
    }
    // Runs after the buttons were updated, so a click takes effect in the same frame.
    RunResults();
    // Read after RunResults, which may have saved and set the hold to 0. The marker moves on one
    // step every 4 frames: a hold of 10 gives step 2.
    if (gSheetUi.saveHold >= 1 && gSheetUi.saveHold <= kSaveHoldFrames - 1 && hasName) {
        DrawFireCircleMarker(gSave->x + gSave->width - 10, gSave->y - 2, static_cast<uint8_t>(gSheetUi.saveHold / 4));
    }
}

// Returns false only when saving was asked for and the roster did not take the record; nothing has
// been reset by then. Without save, the record is not stored here.
bool LeaveCreationSheet(bool save) {
    // A roster that cannot take the record keeps the player on the sheet with the record as it was.
    if (save && !AppendRosterCharacter(&gCreationRecord)) return false;
    ResetSheetUiState();
    // A held item must neither go into the next sheet nor onto a stored record.
    gHeldItem = ItemSlot{};
    gGameState = STATE_MAIN_MENU;
    gMainMenuEntryWork |= MENU_ENTRY_RECOUNT_ROSTER;
    return true;
}

void RunCreationCancelHold(bool popupOpen) {
    const bool held = IsKeyDown(KEY_ESCAPE) || IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    // While the name box or the spellbook is open, a held key neither adds to the count nor clears
    // it, because Escape has another use there.
    if (held && !gSheetUi.nameBoxOpen && !gSpellbook.open) {
        if (gSheetUi.cancelHold < kCancelHoldFrames) ++gSheetUi.cancelHold;
        DrawCancelCreationNotice();
        if (gSheetUi.cancelHold >= kCancelHoldFrames) LeaveCreationSheet(false);
    } else if (!held && !popupOpen) {
        // A popup also keeps the count from being cleared, so it stands still until the popup is
        // gone and the key is up.
        gSheetUi.cancelHold = 0;
    }
}

void DrawCancelCreationNotice() {
    DrawInfoWindowFrame(kCx - 210, kCy - 155, 420, 50);
    DrawTextAligned(GetGameFont(FONT_3X6), GetText(gLanguage, "cancelTXT"), kCx, kCy - 150, GameFontSize(FONT_3X6), 1.0f,
                    kNameBoxText, 1, 0, 0);
    const Font big = GetGameFont(FONT_7X12);
    const char* notice = GetText(gLanguage, "aboutToCancelTXT");
    DrawTextAligned(big, notice, kCx, kCy - 136, GameFontSize(FONT_7X12), 2.0f, kNameBoxText, 1, 0, 0);
    // The same text one pixel to the right thickens the strokes.
    DrawTextAligned(big, notice, kCx + 1, kCy - 136, GameFontSize(FONT_7X12), 2.0f, kNameBoxText, 1, 0, 0);
    DrawFireCircleMarker(kCx - 5, kCy - 115, static_cast<uint8_t>(gSheetUi.cancelHold / 18));
}
