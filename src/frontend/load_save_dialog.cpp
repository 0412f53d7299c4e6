// The load/save dialog: two columns of six slots, the chosen slot's summary and the Save and Load commands.
#include "frontend/load_save_dialog.h"

#include <cstdio>
#include <vector>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/text_table.h"
#include "party/spellbook.h"
#include "raylib.h"
#include "ui/interface_pictures.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"

// Runs the load/save dialog one frame at a time over a host screen. The host calls ScanSaveSlots,
// raises the open flag and then calls RunLoadSaveDialog each frame until the flag falls. The scan
// fills the file-level summaries and thumbnails, which the drawing code only reads. Within a frame
// the choice is moved first, then the slot lines are drawn, then the commands run, so a command
// acts on the slot marked in that same frame. Saving is handed to the host through the result,
// while a load is requested by setting gLoadCountdown.
uint8_t gLoadSaveDialogOpen = 0;

namespace {

constexpr int kGfxBook = 158;
constexpr int kGfxHoldRing = 4;
// Frames a key or pad button must stay down before its command runs. The hold counters are bytes
// that stop at 255, so a larger value could never be reached.
constexpr int kHoldFrames = 80;
constexpr Color kInk = kLoadSaveInk;
constexpr Color kMarkerFill{175, 139, 85, 255};
constexpr Color kThumbnailFrame{118, 96, 67, 255};
constexpr Color kParchment{222, 200, 160, 255};

// Save and Load count their holds apart, so time spent on one key never helps the other command.
struct LoadSaveDialogState {
    uint8_t saveHold = 0;
    uint8_t loadHold = 0;
    int32_t ringCounter = 0;
};

SaveSlotSummary gSummaries[kSaveSlotCount];
// An id of 0 marks a slot without a thumbnail. The array owns its textures, so an old one is
// unloaded before its place is reused.
Texture2D gThumbnails[kSaveSlotCount] = {};
LoadSaveDialogState gDialog;

void UploadThumbnail(int slot, const uint8_t* png, size_t size) {
    Image image = LoadImageFromMemory(".png", png, static_cast<int>(size));
    // Only a decoded picture of exactly the thumbnail size is taken, since it is drawn unscaled
    // into a fixed frame. Creating a texture also needs an open window.
    if (image.data && image.width == kSaveThumbnailWidth && image.height == kSaveThumbnailHeight && IsWindowReady()) {
        if (gThumbnails[slot].id != 0) UnloadTexture(gThumbnails[slot]);
        gThumbnails[slot] = LoadTextureFromImage(image);
    }
    // The texture has its own copy of the pixels by now, so the decoded image is released whether
    // or not it was used.
    UnloadImage(image);
}

// True while the commands are worked by holding a key or pad button. An active cursor ends that
// mode, and holds are then not counted.
bool Keys() { return (gInput.device == INPUT_KEYBOARD || gInput.device == INPUT_GAMEPAD) && !gInput.cursor.active; }

// The pressed state is what shows a line as chosen, so all twelve are cleared after a move and
// DrawLines presses the new one. Without this the old line would still look chosen while no
// pointer updates the buttons.
void MoveChoice(SaveSlotMove move) {
    gSelectedSaveSlot = MoveSaveSlotChoice(gSelectedSaveSlot, move);
    for (int i = 0; i < 6; ++i) {
        if (gDialogWidgets.leftPageTabs[i]) gDialogWidgets.leftPageTabs[i]->state = BUTTON_NORMAL;
        if (gDialogWidgets.rightPageTabs[i]) gDialogWidgets.rightPageTabs[i]->state = BUTTON_NORMAL;
    }
}

// Makes at most one step per call. When several directions are held, the first match in the order
// down, right, up, left wins.
void HandleMoves() {
    if (gInput.cursor.active) return;
    if (gInput.device == INPUT_KEYBOARD) {
        // The arrows only: S and L are the hold keys here.
        if (gInput.keyboardLatch != 0) return;
        int move = -1;
        if (IsKeyDown(KEY_DOWN)) {
            move = SLOT_MOVE_DOWN;
        } else if (IsKeyDown(KEY_RIGHT)) {
            move = SLOT_MOVE_RIGHT;
        } else if (IsKeyDown(KEY_UP)) {
            move = SLOT_MOVE_UP;
        } else if (IsKeyDown(KEY_LEFT)) {
            move = SLOT_MOVE_LEFT;
        }
        if (move < 0) return;
        // A nonzero latch makes this function return early, so a held arrow steps at intervals
        // instead of on every frame.
        gInput.keyboardLatch = kRepeatFrames;
        MoveChoice(static_cast<SaveSlotMove>(move));
    } else if (gInput.device == INPUT_GAMEPAD) {
        if (IsPadNavDownRepeat()) {
            MoveChoice(SLOT_MOVE_DOWN);
        } else if (IsPadNavRightRepeat()) {
            MoveChoice(SLOT_MOVE_RIGHT);
        } else if (IsPadNavUpRepeat()) {
            MoveChoice(SLOT_MOVE_UP);
        } else if (IsPadNavLeftRepeat()) {
            MoveChoice(SLOT_MOVE_LEFT);
        }
    }
}

// Slots 0 to 5 are the left column and 6 to 11 the right one: slot 8 gives rightPageTabs[2]. The
// entry may be null, so callers test it.
UiButton* LineButton(int slot) {
    return slot < 6 ? gDialogWidgets.leftPageTabs[slot] : gDialogWidgets.rightPageTabs[slot - 6];
}

// Works in two passes so that the choice is settled before anything is drawn. If slot 7 is pressed
// while slot 2 is chosen, a single pass would draw the marker on both lines for that frame.
void DrawLines(int x0, int y0) {
    const Font font = GetGameFont(FONT_5X7);
    const int size = GameFontSize(FONT_5X7);
    char label[kSaveSlotAreaNameSize + 4];
    for (int slot = 0; slot < kSaveSlotCount; ++slot) {
        const bool left = slot < 6;
        const int row = left ? slot : slot - 6;
        UiButton* b = LineButton(slot);
        if (b) {
            b->x = x0 + (left ? 23 : 171);
            // Rows are 15 pixels apart: slot 9 is row 3 of the right column, which puts it at y0 +
            // 81.
            b->y = y0 + 36 + 15 * row;
            if (IsPointerLive()) {
                UpdateUiButton(b);
                // The press itself chooses the slot; there is no wait for a completed click.
                if (b->state == BUTTON_PRESSED) gSelectedSaveSlot = slot;
            }
        }
    }
    for (int slot = 0; slot < kSaveSlotCount; ++slot) {
        const bool left = slot < 6;
        const int row = left ? slot : slot - 6;
        UiButton* b = LineButton(slot);
        if (b) {
            // Set after the pointer update of the first pass, so the chosen line stays down even
            // when the pointer is elsewhere.
            if (slot == gSelectedSaveSlot) b->state = BUTTON_PRESSED;
            if (b->sprite && b->sprite->texture.id != 0) DrawUiButton(b, 255, 0);
        }
        if (slot == gSelectedSaveSlot) {
            const int cx = x0 + (left ? 29 : 286);
            const int cy = y0 + 42 + 15 * row;
            DrawCircle(cx, cy, 4.5f, kMarkerFill);
            DrawCircleLines(cx, cy, 4.5f, kInk);
        }
        // The label is used only for filled slots other than 0. An areaId below 1 means an empty
        // slot, and a filled slot 0 shows the quick save text instead.
        FormatSaveSlotLabel(slot, gSummaries[slot], label, sizeof label);
        // Every text of this dialog has an empty Slovenian column.
        const char* shown = gSummaries[slot].areaId < 1 ? GetText(gLanguage, "emptySlotTXT")
                            : slot == 0                 ? GetText(gLanguage, "quickSaveTXT")
                                                        : label;
        if (left) {
            DrawTextAligned(font, shown, x0 + 38, y0 + 38 + 15 * row, size, 1.0f, kInk, 0, 0, 0);
        } else {
            DrawTextAligned(font, shown, x0 + 276, y0 + 38 + 15 * row, size, 1.0f, kInk, 0, 0, 1);
        }
    }
}

void DrawCommand(UiButton* b, uint8_t hold, bool faceDown) {
    if (!b) return;
    // With keys or pad the look follows the hold counter alone; with a pointer the state left by
    // UpdateUiButton is kept.
    if (Keys()) b->state = hold > 0 ? BUTTON_PRESSED : BUTTON_NORMAL;
    if (b->sprite && b->sprite->texture.id != 0) {
        DrawUiButton(b, 255, 2);
    } else {
        DrawFallbackButton(b->x, b->y, b->width, b->height, b->state, false, b->caption, FONT_5X7);
    }
    if (gInput.device == INPUT_GAMEPAD && !gInput.cursor.active) {
        const uint8_t pressed = b->state == BUTTON_PRESSED ? 1 : 0;
        if (faceDown) {
            DrawPadGlyphFaceDown(b->x - 10, b->y + 2, pressed);
        } else {
            DrawPadGlyphFaceUp(b->x - 10, b->y + 2, pressed);
        }
    }
    // The ring has one picture for each 8 frames of holding: a hold of 40 shows frame 5 and the
    // last drawn hold, 79, shows frame 9.
    if (hold > 0 && hold < kHoldFrames) DrawGfxFrame(kGfxHoldRing, b->x + b->width - 9, b->y - 3, WHITE, hold / 8, 0, 0, 0.0f, 1.0f);
}

// A command asked for by a click or by a completed hold of its key or pad button.
bool RunCommand(UiButton* b, uint8_t* hold, int key, int padButton, bool faceDown) {
    // Without its button a command cannot be asked for at all, not even by its key.
    if (!b) return false;
    if (IsPointerLive()) UpdateUiButton(b);
    bool asked = IsPointerLive() && b->state == BUTTON_CLICKED;
    if (Keys()) {
        const bool held = (gInput.device == INPUT_KEYBOARD && IsKeyDown(key)) ||
                          (gInput.device == INPUT_GAMEPAD && IsGamepadButtonDown(0, padButton));
        if (held) {
            // The hold must be unbroken: letting go after 79 frames starts it again from 0, and
            // the 80th held frame asks for the command.
            if (*hold < 255) ++*hold;
            if (*hold >= kHoldFrames) asked = true;
        } else {
            *hold = 0;
        }
    }
    if (asked) {
        *hold = 0;
        // The button outlives the dialog, so its clicked state is cleared along with the hold
        // before the command is reported. The button is not drawn on this frame.
        b->state = BUTTON_NORMAL;
        return true;
    }
    DrawCommand(b, *hold, faceDown);
    return false;
}

// The caller must have checked that the slot is in range and filled, because the index is used
// directly.
void DrawDetails(int x0, int y0, int slot) {
    const SaveSlotSummary& s = gSummaries[slot];
    // The box starts one pixel above and left of the picture, so its edge shows as a border.
    // Without a thumbnail it is simply a filled box.
    DrawRectangle(x0 + 51, y0 + 128, 86, 56, kThumbnailFrame);
    if (gThumbnails[slot].id != 0) DrawTexture(gThumbnails[slot], x0 + 52, y0 + 129, WHITE);
    const Font small = GetGameFont(FONT_3X6);
    const int smallSize = GameFontSize(FONT_3X6);
    DrawTextAligned(GetGameFont(FONT_5X7), s.areaName, x0 + 173, y0 + 130, GameFontSize(FONT_5X7), 1.0f, kInk, 0, 0, 0);
    char line[48];
    FormatSaveSlotDate(s.saveTime, line, sizeof line);
    DrawTextAligned(small, line, x0 + 173, y0 + 140, smallSize, 1.0f, kInk, 0, 0, 0);
    const int64_t played = SaveSlotPlayedSeconds(s);
    // A negative played time means there is no such line to show; the version then moves up from
    // y0 + 158 to y0 + 149 and leaves no gap.
    int versionY = y0 + 149;
    if (played >= 0) {
        FormatPlayedLine(played, line, sizeof line);
        DrawTextAligned(small, line, x0 + 173, y0 + 149, smallSize, 1.0f, kInk, 0, 0, 0);
        versionY = y0 + 158;
    }
    std::snprintf(line, sizeof line, "(v %0.2f)", static_cast<double>(s.formatVersion));
    DrawTextAligned(small, line, x0 + 173, versionY, smallSize, 1.0f, kInk, 0, 0, 0);
}

// Clearing the holds makes a key that is still down count from 0 when the dialog opens again.
void Close() {
    gLoadSaveDialogOpen = 0;
    gDialog.saveHold = 0;
    gDialog.loadHold = 0;
}

}  // namespace

// An index out of range gives a shared empty summary, so the reference is valid for every
// argument. For a real slot it refers to the live array, which a later scan can change.
const SaveSlotSummary& GetSaveSlotSummary(int slot) {
    static const SaveSlotSummary kNone{};
    return slot >= 0 && slot < kSaveSlotCount ? gSummaries[slot] : kNone;
}

void ScanSaveSlots() {
    gDialog = LoadSaveDialogState{};
    // One buffer serves all slots and the thumbnail is only an offset and size within it, so each
    // picture must be uploaded before the next slot is read.
    std::vector<uint8_t> bytes;
    for (int slot = 0; slot < kSaveSlotCount; ++slot) {
        SaveThumbnailRange thumbnail;
        if (!ReadSaveSlotSummaryFile(slot, &bytes, &gSummaries[slot], &thumbnail)) continue;
        if (thumbnail.size > 0) UploadThumbnail(slot, bytes.data() + thumbnail.offset, thumbnail.size);
    }
}

LoadSaveDialogResult RunLoadSaveDialog(int mode) {
    if (!gLoadSaveDialogOpen) return DIALOG_RESULT_NONE;
    const SpriteImage* book = GetInterfacePicture(kGfxBook);
    const bool hasBook = book && book->texture.id != 0;
    const int width = hasBook ? book->texture.width : kSpellbookWidth;
    const int height = hasBook ? book->texture.height : kSpellbookHeight;
    // Centres the book on the point 320, 180; a book 400 pixels wide gets x0 = 120. All later
    // positions are offsets from this corner.
    const int x0 = 320 - width / 2;
    const int y0 = 180 - height / 2;
    if (hasBook) {
        DrawGfxFrame(kGfxBook, x0, y0, WHITE, 0, 0, 0, 0.0f, 1.0f);
    } else {
        DrawRectangle(x0, y0, width, height, kParchment);
        DrawRectOutline(x0, y0, width, height, kInk);
    }
    const Font font = GetGameFont(FONT_5X7);
    const int size = GameFontSize(FONT_5X7);
    const char* header = GetText(gLanguage, "slotsTXT");
    DrawTextAligned(font, header, x0 + 84, y0 + 24, size, 1.0f, kInk, 1, 1, 0);
    DrawTextAligned(font, header, x0 + 231, y0 + 24, size, 1.0f, kInk, 1, 1, 0);

    SharedDialogWidgets& w = gDialogWidgets;
    // These widgets are kept outside the dialog, so their places are set on every frame before
    // they are updated or drawn.
    if (w.saveButton) {
        w.saveButton->x = x0 + 206;
        w.saveButton->y = y0 + 169;
    }
    if (w.loadButton) {
        w.loadButton->x = x0 + 226;
        w.loadButton->y = y0 + 151;
    }
    // The click is only remembered here and acted on at the end, so a command that completes in
    // the same frame goes first.
    bool closeClicked = false;
    if (w.bookClose) {
        w.bookClose->x = x0 + 290;
        w.bookClose->y = y0 + 8;
        if (IsPointerLive()) UpdateUiButton(w.bookClose);
        closeClicked = w.bookClose->state == BUTTON_CLICKED;
        DrawUiButtonOrFallback(w.bookClose, "x", FONT_3X6);
    }
    HandleMoves();
    DrawLines(x0, y0);
    ++gDialog.ringCounter;

    // Read after HandleMoves and DrawLines because both can change the choice in this frame.
    const int slot = gSelectedSaveSlot;
    const bool chosen = slot >= 0 && slot < kSaveSlotCount;
    // An empty slot can be saved into, so the summary is not tested. The mode is tested before
    // RunCommand, which keeps the Save button undrawn and its hold uncounted in a load-only
    // dialog.
    if (chosen && mode == DIALOG_LOAD_AND_SAVE &&
        RunCommand(w.saveButton, &gDialog.saveHold, KEY_S, GAMEPAD_BUTTON_RIGHT_FACE_DOWN, true)) {
        Close();
        return DIALOG_RESULT_SAVE;
    }
    // Loading needs a filled slot; for an empty one neither the details nor the Load button
    // appear.
    if (chosen && gSummaries[slot].areaId >= 1) {
        DrawDetails(x0, y0, slot);
        if (RunCommand(w.loadButton, &gDialog.loadHold, KEY_L, GAMEPAD_BUTTON_RIGHT_FACE_UP, false)) {
            Close();
            // The host draws the loading box while this counts down and loads when it finds 2. The
            // result stays NONE because the counter itself carries the request.
            gLoadCountdown = 3;
            return DIALOG_RESULT_NONE;
        }
    }
    if (IsKeyPressed(KEY_ESCAPE) || IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT) || closeClicked) Close();
    return DIALOG_RESULT_NONE;
}
