// The tutorial book: an overlay of the exploration screen that replays any listed tutorial topic.
#include "journal/tutorial_book.h"

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "journal/indented_text.h"
#include "journal/log_window.h"
#include "journal/overlay_backdrop.h"
#include "journal/tutorial_flags.h"
#include "journal/tutorial_triggers.h"
#include "journal/tutorial_window.h"
#include "raylib.h"
#include "ui/interface_pictures.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"

namespace {

constexpr int kGfxBook = 158;
constexpr Color kInk{124, 96, 63, 255};
constexpr Color kMarker{175, 139, 85, 255};
constexpr Color kParchment{222, 200, 160, 255};
constexpr int kPad = 0;
constexpr const char* kHeading[2] = {"Tutorials", "Navodila"};
constexpr int kDescriptionIndents[5] = {0, 0, 0, 8, 20};

bool PadKnown() { return gInput.padFamily != PAD_UNKNOWN; }

// Entries 0..5 are on the left page and 6..11 on the right, so entry 7 is rightPageTabs[1]. The
// index is not checked; callers stay below kListedTutorialTopics. The button may be null.
UiButton* EntryButton(int i) {
    return i < 6 ? gDialogWidgets.leftPageTabs[i] : gDialogWidgets.rightPageTabs[i - 6];
}

// Moves the selection by keyboard or pad, but not while the free cursor is active. A keyboard step
// sets the latch, and no further step is taken until it is back at 0, so a held key doesn't run
// through the list. Left and Right both give 6 because there are two columns: either key means the
// other one.
void Navigate() {
    if (gInput.cursor.active) return;
    const int count = GetTutorialBookTopicCount();
    int step = 0;
    if (gInput.device == INPUT_KEYBOARD) {
        if (gInput.keyboardLatch == 0) {
            if (IsKeyDown(KEY_DOWN)) {
                step = 1;
            } else if (IsKeyDown(KEY_UP)) {
                step = -1;
            } else if (IsKeyDown(KEY_RIGHT) || IsKeyDown(KEY_LEFT)) {
                step = 6;
            }
            if (step != 0) gInput.keyboardLatch = kRepeatFrames;
        }
    } else if (gInput.device == INPUT_GAMEPAD) {
        if (IsPadNavDownRepeat()) {
            step = 1;
        } else if (IsPadNavUpRepeat()) {
            step = -1;
        } else if (IsPadNavRightRepeat() || IsPadNavLeftRepeat()) {
            step = 6;
        }
    }
    if (step != 0) gTutorialBook.cursor = MoveTutorialBookCursor(gTutorialBook.cursor, step, count);
}

// Works in two passes because a press on a later entry can still move the cursor. Drawing in the
// first pass could show two selected rows in one frame. Entries past the count take no input and
// show no title, though their buttons are still drawn.
void DrawEntries(int bx, int by, const Font& font, int size) {
    const int count = GetTutorialBookTopicCount();
    for (int i = 0; i < kListedTutorialTopics; ++i) {
        UiButton* b = EntryButton(i);
        const bool left = i < 6;
        const int r = i % 6;
        if (b) {
            b->x = bx + (left ? 23 : 171);
            b->y = by + 36 + 15 * r;
            if (i < count && IsPointerLive()) {
                UpdateUiButton(b);
                if (b->state == BUTTON_PRESSED) gTutorialBook.cursor = i;
            } else {
                b->state = BUTTON_NORMAL;
            }
        }
    }
    for (int i = 0; i < kListedTutorialTopics; ++i) {
        UiButton* b = EntryButton(i);
        const bool left = i < 6;
        const int r = i % 6;
        if (b && i == gTutorialBook.cursor) b->state = BUTTON_PRESSED;
        if (b && b->sprite && b->sprite->texture.id != 0) DrawUiButton(b, 255, 0);
        if (i == gTutorialBook.cursor) {
            // The right column is mirrored: its marker sits at bx + 286, beyond the title's anchor
            // at bx + 276, while on the left the marker at bx + 29 comes before the title at bx +
            // 38.
            const int cx = bx + (left ? 29 : 286);
            const int cy = by + 42 + 15 * r;
            DrawCircle(cx, cy, 4.5f, kMarker);
            DrawCircleLines(cx, cy, 4.5f, kInk);
        }
        if (i >= count) continue;
        DrawTextAligned(font, GetTutorialTitle(i), left ? bx + 38 : bx + 276, by + 38 + 15 * r, size, 1.0f, kInk, 0,
                        0, left ? 0 : 1);
    }
}

// Draws the selected topic's text and returns true when "Show" is triggered. The pointer fires
// through the button's clicked state. For keys and pad the state set here is just the look while
// held; the firing comes from the press tests at the end.
bool RunShowButton(int bx, int by, const Font& font, int size) {
    const int cursor = gTutorialBook.cursor;
    DrawIndentedTextBlock(font, GetTutorialDescription(cursor), bx + 22, by + 130, 118, 10, kInk,
                          kDescriptionIndents, 5);
    DrawTextAligned(font, GetTutorialTitle(cursor), bx + 173, by + 130, size, 1.0f, kInk, 0, 0, 0);
    UiButton* b = gDialogWidgets.tutorialShowButton;
    bool fired = false;
    const bool keyboard = gInput.device == INPUT_KEYBOARD && !gInput.cursor.active;
    const bool pad = gInput.device == INPUT_GAMEPAD && !gInput.cursor.active;
    if (b) {
        b->x = bx + 226;
        b->y = by + 151;
        if (IsPointerLive()) {
            UpdateUiButton(b);
            fired = b->state == BUTTON_CLICKED;
        } else if (keyboard) {
            b->state = IsKeyDown(KEY_ENTER) || IsKeyDown(KEY_KP_ENTER) ? BUTTON_PRESSED : BUTTON_NORMAL;
        } else if (pad) {
            b->state = IsGamepadButtonDown(kPad, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) ? BUTTON_PRESSED : BUTTON_NORMAL;
        }
        if (b->sprite && b->sprite->texture.id != 0) {
            DrawUiButton(b, 255, 2);
        } else {
            DrawFallbackButton(b->x, b->y, b->width, b->height, b->state, false, b->caption, FONT_5X7);
        }
        if (pad) DrawPadGlyphFaceDown(b->x - 10, b->y + 2, b->state == BUTTON_PRESSED ? 1 : 0);
    }
    // Tested outside the button block, so Enter and the pad work even when the button is null. The
    // press edge fires once, however long the key is held.
    if (keyboard && (IsKeyPressed(KEY_ENTER) || IsKeyPressed(KEY_KP_ENTER))) fired = true;
    if (pad && IsGamepadButtonPressed(kPad, GAMEPAD_BUTTON_RIGHT_FACE_DOWN)) fired = true;
    return fired;
}

}  // namespace

// Waypoints is topic 11, the last listed, so a count of 11 hides exactly that entry. A word of
// 0x800 has bit 11 set and gives 12.
int TutorialBookTopicCount(uint32_t word, bool globeHeld) {
    return ((word >> TUTORIAL_WAYPOINTS) & 1u) != 0 || globeHeld ? 12 : 11;
}

int GetTutorialBookTopicCount() { return TutorialBookTopicCount(gSettings.tutorialWord, PartyHasStrangeGlobe()); }

// The extra + count is needed because % keeps the sign: cursor 0, step -1, count 12 gives -1, then
// 11. For a column change with count 11, cursor 4 goes to 10, but cursor 5 would reach 11, which
// isn't listed, and stays at 5.
int MoveTutorialBookCursor(int cursor, int step, int count) {
    if (count <= 0) return 0;
    if (step == 1 || step == -1) return ((cursor + step) % count + count) % count;
    const int moved = cursor > 5 ? cursor - 6 : cursor + 6;
    return moved >= 0 && moved < count ? moved : cursor;
}

bool IsHelpButtonTapped() {
    return PadKnown() && IsGamepadButtonReleased(kPad, GAMEPAD_BUTTON_MIDDLE_LEFT) && !IsLogHotkeyLongHold();
}

void UpdateTutorialBookHotkey() {
    if (gTutorialBook.open || gTutorial.currentTopic != TUTORIAL_NONE || gPauseFlag) return;
    const bool shift = IsKeyDown(KEY_LEFT_SHIFT) || IsKeyDown(KEY_RIGHT_SHIFT);
    const bool asked = (IsKeyPressed(KEY_F1) && !shift) || IsHelpButtonTapped();
    if (!asked || IsPopupOpen()) return;
    OpenTutorialBook(true);
}

void OpenTutorialBook(bool modal) {
    if (modal) {
        gTutorialBook.modalDelay = 2;
        gPointerSuppressed = true;
    }
    gTutorialBook.open = 1;
    gTutorialBook.firstFrame = 1;
    gTutorialBook.requested = -1;
    // Opening the book by any route makes the tip about it unnecessary. The bit is tested first so
    // that the settings file isn't written at every opening.
    if (!IsTutorialBitSet(TUTORIAL_TIP_BOOK)) MarkTutorialSeen(TUTORIAL_TIP_BOOK);
    const int count = GetTutorialBookTopicCount();
    // The cursor survives closing while the count can shrink: 11 is valid with 12 entries but not
    // with 11, and then goes back to 0.
    if (gTutorialBook.cursor < 0 || gTutorialBook.cursor >= count) gTutorialBook.cursor = 0;
}

void DrawTutorialBook() {
    const SpriteImage* book = GetInterfacePicture(kGfxBook);
    const bool hasBook = book && book->texture.id != 0;
    const int width = hasBook ? book->texture.width : NominalPictureWidth("gfx-book-pr.png");
    const int height = hasBook ? book->texture.height : NominalPictureHeight("gfx-book-pr.png");
    const int bx = 320 - width / 2;
    const int by = 180 - height / 2;
    if (hasBook) {
        DrawGfxFrame(kGfxBook, bx, by, WHITE, 0, 0, 0, 0.0f, 1.0f);
    } else {
        DrawRectangle(bx, by, width, height, kParchment);
        DrawRectOutline(bx, by, width, height, kInk);
    }
    const Font font = GetGameFont(FONT_5X7);
    const int size = GameFontSize(FONT_5X7);
    const int language = gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0;
    const char* heading = TextOrFallback(kHeading[language], kHeading[0]);
    DrawTextAligned(font, heading, bx + 84, by + 24, size, 1.0f, kInk, 1, 1, 0);
    DrawTextAligned(font, heading, bx + 231, by + 24, size, 1.0f, kInk, 1, 1, 0);

    bool closeClicked = false;
    if (UiButton* close = gDialogWidgets.bookClose) {
        close->x = bx + 290;
        close->y = by + 8;
        if (IsPointerLive()) UpdateUiButton(close);
        closeClicked = close->state == BUTTON_CLICKED;
        DrawUiButtonOrFallback(close, "x", FONT_3X6);
    }
    // The order matters: the cursor moves first, so the entries, the description and a "Show"
    // press in this same frame all use the new selection.
    Navigate();
    DrawEntries(bx, by, font, size);
    if (gTutorialBook.cursor >= 0 && gTutorialBook.cursor < GetTutorialBookTopicCount() &&
        RunShowButton(bx, by, font, size)) {
        gTutorialBook.requested = gTutorialBook.cursor;
    }
    const bool closeKey = IsKeyPressed(KEY_ESCAPE) || IsGamepadButtonPressed(kPad, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    const bool toggle = !gTutorialBook.firstFrame &&
                        (IsKeyPressed(KEY_F1) || IsGamepadButtonReleased(kPad, GAMEPAD_BUTTON_MIDDLE_LEFT));
    // Comes after the "Show" button, so closing in the same frame withdraws the request.
    if (closeKey || closeClicked || toggle) {
        gTutorialBook.open = 0;
        gTutorialBook.requested = -1;
    }
}

bool RunTutorialBookOverlay() {
    TutorialBookState& b = gTutorialBook;
    if (!b.open) return false;
    // The first call after a modal opening returns false and leaves the frame to the caller. The
    // second captures the backdrop, then draws the book over it.
    if (b.modalDelay == 2) {
        b.modalDelay = 1;
        return false;
    }
    if (b.modalDelay == 1) {
        CaptureOverlayBackdrop();
        b.modalDelay = 0;
    }
    if (IsKeyDown(KEY_ESCAPE)) gEscapeLatch = true;
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawOverlayBackdrop();
    DrawTutorialBook();
    if ((gInput.device == INPUT_MOUSE_KEYBOARD || gInput.cursor.active) && !gPointerSuppressed) DrawGamePointer();
    PresentScreenFrame();
    b.firstFrame = 0;
    if (b.requested >= 0) {
        // The request is cleared and the book closed before the topic starts, and replay is set
        // first so that the topic already starts as a replay.
        const int topic = b.requested;
        b.requested = -1;
        b.open = 0;
        gTutorial.replay = 1;
        StartTutorialTopic(topic);
    }
    return true;
}
