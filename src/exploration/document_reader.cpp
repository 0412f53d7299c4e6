// The document reader: a book's description shown page by page on a scroll over the view.
#include "exploration/document_reader.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "content/item_defs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "exploration/exploration_state.h"
#include "exploration/game_hud.h"
#include "exploration/game_screen_assets.h"
#include "exploration/rich_text.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"
#include "view/view2d.h"
#include "world/world_state.h"

// Keeps one item's description open as a screen of its own. OpenDocument fills the shared record
// and switches the screen; from then on RunDocumentScreen steps the phase, draws and presents, and
// only afterwards turns the player's input into a page turn or a close. Phases go from revealing
// to shown, and a page turn goes through turning back to revealing. The step must come before the
// drawing, because it supplies the progress and may swap the page.
DocumentReader gDocumentReader{nullptr, 0, 1, 0, DOC_REVEALING, -1, 0, nullptr, nullptr, nullptr, 0};

namespace {

constexpr int kGfxScroll = 50;
constexpr int kGfxPreviousPage = 51;
constexpr int kGfxNextPage = 52;
constexpr int kPageButtonWidth = 27;
constexpr int kPageButtonHeight = 23;
constexpr int kViewX = 110, kViewY = 49, kViewW = 420, kViewH = 261;
constexpr int kTextX = 32, kTextY = 36, kTextW = 275, kTextH = 162;
constexpr int kTitleX = 93, kTitleWidth = 144, kTitleWiderThan = 145, kTitleY = 208, kTitleBox = 12;
constexpr int kLeftBumperCell = 118;
constexpr int kRightBumperCell = 130;
constexpr const char* kCloseEntry = "viewport-mapclose.png";

// The page buffer lives for the run: a frame formats nothing on the heap.
char gPageText[kDocumentPageSize];

// Null while the picture isn't loaded, which callers must expect: the scroll is then skipped and
// the page buttons are made without a picture.
const SpriteImage* LoadedSprite(int id) { return IsGfxLoaded(id) ? GetLoadedGfxSprite(id) : nullptr; }

void MakeButtons() {
    DocumentReader& r = gDocumentReader;
    const SpriteImage* close = GetGameScreenPicture(GSP_MAP_CLOSE);
    int width = 11, height = 12;
    // The size is settled in three stages: 11 by 12, then the nominal table's row for this entry,
    // then the real picture's frame if there is one.
    for (const NominalButtonSize& row : kNominalButtonSizes) {
        if (std::string_view(row.entry) == kCloseEntry) {
            width = row.width;
            height = row.height;
        }
    }
    if (close) {
        width = close->frameWidth;
        height = close->frameHeight;
    }
    r.close = NewUiButton(0, 0, width, height, close, 0, 1, 2, nullptr, 0, -1);
    EnsureGfxLoaded(kGfxPreviousPage);
    EnsureGfxLoaded(kGfxNextPage);
    r.previous = NewUiButton(0, 0, kPageButtonWidth, kPageButtonHeight, LoadedSprite(kGfxPreviousPage), 0, 1, 2,
                             nullptr, 0, -1);
    r.next =
        NewUiButton(0, 0, kPageButtonWidth, kPageButtonHeight, LoadedSprite(kGfxNextPage), 0, 1, 2, nullptr, 0, -1);
    r.buttonsMade = 1;
    r.assetsLoadCount = GetGameScreenAssetsLoadCount();
}

// The close button shows an in-game picture: after a reload of those pictures the buttons are made anew.
void EnsureButtons() {
    // Called every frame, so the usual case is just this comparison. A changed load count frees
    // all three buttons before making them again, so none of the old ones is left behind.
    if (gDocumentReader.buttonsMade && gDocumentReader.assetsLoadCount == GetGameScreenAssetsLoadCount()) return;
    FreeDocumentButtons();
    MakeButtons();
}

// Buttons are made at 0,0 and get their place here each frame. Updating before drawing shows the
// state for the current position, and a click stays in the button's state until TakeClick reads it
// after presenting.
void PlaceAndRun(UiButton* button, int x, int y) {
    if (!button) return;
    button->x = x;
    button->y = y;
    UpdateUiButton(button);
    DrawUiButton(button, 255, 0);
}

// Puts the button back to normal as it reports the click, so one click acts once.
bool TakeClick(UiButton* button) {
    if (!button || button->state != BUTTON_CLICKED) return false;
    button->state = BUTTON_NORMAL;
    return true;
}

void DrawPageTexts(int sx, int sy, int scrollHeight, float progress) {
    const DocumentReader& r = gDocumentReader;
    // Pages count from 0 here but the segment asked for is one higher: page 0 shows segment 1.
    CopyTextSegment(r.open->description, r.page + 1, gPageText, kDocumentPageSize);
    const Font body = UsableFont(GetGameFont(FONT_5X7));
    // The clip is the same rectangle the text is laid out in, so a page too long for it is cut off
    // instead of running over the title below.
    BeginScissorMode(sx + kTextX, sy + kTextY, kTextW, kTextH);
    DrawRichText(body, gPageText, sx + kTextX, sy + kTextY, kTextW, kTextH, body.baseSize, 1, kDocumentTextColour,
                 std::clamp(progress, 0.0f, 1.0f));
    EndScissorMode();
    const Font small = UsableFont(GetGameFont(FONT_3X6));
    const int size = small.baseSize;
    const int t = static_cast<int>(MeasureTextEx(small, r.open->name, static_cast<float>(size), 1.0f).x);
    const int titleX = DocumentTitleX(sx, t);
    DrawTextEx(small, r.open->name, Vector2{static_cast<float>(titleX), static_cast<float>(sy + kTitleY + (kTitleBox - size) / 2)},
               static_cast<float>(size), 1.0f, kDocumentTextColour);
    char label[kDocumentLabelSize];
    std::snprintf(label, sizeof label, "%d / %d", static_cast<int>(r.page + 1), static_cast<int>(r.pageCount));
    const int lw = static_cast<int>(MeasureTextEx(small, label, static_cast<float>(size), 1.0f).x);
    // 320 is the middle of the view (110 + 420 / 2), the same centre the scroll is placed on.
    DrawTextEx(small, label, Vector2{static_cast<float>(320 - lw / 2), static_cast<float>(sy + scrollHeight - 14)},
               static_cast<float>(size), 1.0f, kDocumentLabelColour);
}

}  // namespace

int DocumentTitleX(int scrollX, int titleWidth) {
    // A title 100 wide starts at scrollX + 93 + 22. At 145 the division -1 / 2 truncates to 0, so
    // the switch to left alignment makes no jump.
    return titleWidth <= kTitleWiderThan ? scrollX + kTitleX + (kTitleWidth - titleWidth) / 2 : scrollX + kTitleX;
}

int32_t DocumentPageCount(const char* description) {
    const int n = CountTextSegments(description);
    // Five segments give 4 pages; none, one or two give 1. Never going below 1 keeps the label and
    // the last-page tests valid.
    return n >= 3 ? n - 1 : 1;
}

void OpenDocument(const ItemDef* item) {
    // A refused item leaves the record and the current screen as they were.
    if (!item || !item->description || item->description[0] == '\0') return;
    DocumentReader& r = gDocumentReader;
    r.open = item;
    r.page = 0;
    r.pageCount = DocumentPageCount(item->description);
    // The close button also works in the middle of a turn, so phase, counter and pending page can
    // be left over from the last document and must start afresh.
    r.frameCounter = 0;
    r.phase = DOC_REVEALING;
    r.pendingPage = -1;
    EnsureButtons();
    gWorld.inGameScreen = SCREEN_DOCUMENT;
}

// The buttons are kept for the next opening.
void CloseDocument() {
    gDocumentReader.open = nullptr;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
}

// The page isn't range-checked here; ApplyDocumentInput tests the bounds first. The old page stays
// current until StepDocumentPhase has finished the turn.
void TurnDocumentPage(int32_t page) {
    DocumentReader& r = gDocumentReader;
    r.phase = DOC_TURNING;
    r.frameCounter = 0;
    r.pendingPage = page;
}

float StepDocumentPhase(DocumentReader& r) {
    const int32_t c = r.frameCounter++;
    switch (r.phase) {
        case DOC_REVEALING:
            // The counter is tested before its increment: the first frame returns 1/30, the 29th
            // 29/30, and the 30th returns 1 and moves to shown.
            if (c >= kDocumentRevealFrames - 1) {
                r.phase = DOC_SHOWN;
                return 1.0f;
            }
            return static_cast<float>(c + 1) / static_cast<float>(kDocumentRevealFrames);
        case DOC_TURNING:
            // Receding returns 14/15 down to 1/15. The 15th frame swaps in the pending page at
            // progress 0 and restarts the counter, so the new page is revealed from nothing.
            if (c >= kDocumentTurnFrames - 1) {
                if (r.pendingPage >= 0) {
                    r.page = r.pendingPage;
                    r.pendingPage = -1;
                }
                r.phase = DOC_REVEALING;
                r.frameCounter = 0;
                return 0.0f;
            }
            return 1.0f - static_cast<float>(c + 1) / static_cast<float>(kDocumentTurnFrames);
        default:
            return 1.0f;
    }
}

bool ApplyDocumentInput(DocumentReader& r, const DocumentInput& in, uint8_t framePhase) {
    // Taken before showAll can change it, so the rules below judge the phase the frame was drawn
    // in.
    const uint8_t phase = r.phase;
    if (phase == DOC_REVEALING && in.showAll) {
        r.frameCounter = kDocumentRevealFrames;
        r.phase = DOC_SHOWN;
    }
    if ((phase == DOC_REVEALING || phase == DOC_SHOWN) && in.closeKey) return true;
    // Unlike the close key, the close button is obeyed while a page is turning.
    if (in.closeButton) return true;
    // Testing framePhase and not r.phase stops an input that has just cut the reveal short from
    // turning the page in the same frame.
    if (framePhase != DOC_SHOWN) return false;
    const int32_t page = r.page;
    const bool next = page < r.pageCount - 1 && in.next;
    const bool previous = page > 0 && in.previous;
    // Next wins when both are asked for.
    if (next) {
        TurnDocumentPage(page + 1);
    } else if (previous) {
        TurnDocumentPage(page - 1);
    }
    return false;
}

void RunDocumentScreen() {
    DocumentReader& r = gDocumentReader;
    if (!r.open) {
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        return;
    }
    EnsureButtons();
    const float progress = StepDocumentPhase(r);
    const uint8_t framePhase = r.phase;
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawDungeonView2D();
    DrawGameHud();
    const SpriteImage* scroll = LoadedSprite(kGfxScroll);
    // Without the scroll picture both sizes are 0 and the text is still drawn, from the centre of
    // the view (320, 179).
    const int w = scroll ? scroll->texture.width : 0;
    const int h = scroll ? scroll->texture.height : 0;
    const int sx = kViewX + kViewW / 2 - w / 2;
    const int sy = kViewY + kViewH / 2 - h / 2;
    if (scroll) DrawSpriteFrame(scroll, sx, sy, WHITE, 0, 0, 0, 0.0f, 1.0f);
    DrawPageTexts(sx, sy, h, progress);
    if (r.close) PlaceAndRun(r.close, sx + w - r.close->width - 4, sy + 6);
    // These record which page buttons really ran this frame. They guard the glyphs against null
    // buttons and the clicks against a state left in a button that wasn't updated.
    bool previousShown = false, nextShown = false;
    if (framePhase == DOC_SHOWN) {
        if (r.page > 0) {
            PlaceAndRun(r.previous, sx + 19, sy + 205);
            previousShown = r.previous != nullptr;
        }
        if (r.page < r.pageCount - 1) {
            PlaceAndRun(r.next, sx + 292, sy + 205);
            nextShown = r.next != nullptr;
        }
        if (gInput.device == INPUT_GAMEPAD) {
            if (previousShown) DrawPadGlyphCell(r.previous->x - 8, r.previous->y - 6, kLeftBumperCell);
            if (nextShown) DrawPadGlyphCell(r.next->x + r.next->width + 2, r.next->y - 6, kRightBumperCell);
        }
    }
    if (gInput.device == INPUT_MOUSE_KEYBOARD || gInput.cursor.active) DrawGamePointer();
    PresentScreenFrame();

    DocumentInput in{};
    in.showAll = IsKeyReleased(KEY_SPACE) || IsKeyReleased(KEY_ENTER) || IsMouseButtonPressed(MOUSE_BUTTON_LEFT) ||
                 IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    in.closeKey = IsKeyReleased(KEY_ESCAPE) || IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    in.closeButton = TakeClick(r.close);
    // The bumpers and arrow keys don't depend on the drawn buttons; ApplyDocumentInput holds them
    // to the shown phase and the page range.
    in.previous = (previousShown && TakeClick(r.previous)) ||
                  IsGamepadButtonPressed(0, GAMEPAD_BUTTON_LEFT_TRIGGER_1) || IsKeyPressed(KEY_LEFT);
    in.next = (nextShown && TakeClick(r.next)) || IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_1) ||
              IsKeyPressed(KEY_RIGHT);
    if (ApplyDocumentInput(r, in, framePhase)) CloseDocument();
}

void FreeDocumentButtons() {
    DocumentReader& r = gDocumentReader;
    FreeUiButton(&r.close);
    FreeUiButton(&r.previous);
    FreeUiButton(&r.next);
    // Clearing this makes EnsureButtons build them again on the next opening or frame.
    r.buttonsMade = 0;
}
