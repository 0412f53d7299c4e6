// The log window: hotkey, opening, the per-frame overlay with its tabs, scrolling, scroll bar and closing.
#include "journal/log_window.h"

#include <cmath>
#include <cstring>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "core/text_table.h"
#include "core/settings.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "exploration/hud_rules.h"
#include "journal/notes_editor.h"
#include "journal/notes_text.h"
#include "journal/overlay_backdrop.h"
#include "journal/tutorial_flags.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/text_entry.h"
#include "ui/ui_button.h"
#include "world/world_state.h"

namespace {

// Shows the adventure log, the battle log and the player's notes in one window over a captured
// picture of the screen. UpdateLogWindowHotkey decides when to open, OpenLogWindow resets the
// state, and RunLogWindowOverlay then presents the frames until a close has been asked for and the
// closing inputs are let go. Within a frame the tabs are handled first, then the page's keys, then
// stick, wheel and scroll bar, and after that the page is drawn. The functions share gLogWindow,
// whose line lists RebuildLogLines must refresh after a tab change.
constexpr int kPadLog = GAMEPAD_BUTTON_MIDDLE_LEFT;         // 13
constexpr int kPadClose = GAMEPAD_BUTTON_RIGHT_FACE_RIGHT;  // 6
constexpr int kPadUp = GAMEPAD_BUTTON_LEFT_FACE_UP;         // 1
constexpr int kPadDown = GAMEPAD_BUTTON_LEFT_FACE_DOWN;     // 3
constexpr int kPadLeftBumper = GAMEPAD_BUTTON_LEFT_TRIGGER_1;    // 9
constexpr int kPadRightBumper = GAMEPAD_BUTTON_RIGHT_TRIGGER_1;  // 11
constexpr int kWheelLines = 3;
constexpr float kStickDeadZone = 0.25f;
// Lines per frame at full tilt; the fractions add up in stickAccumulator, so a line passes about
// every 2.5 frames.
constexpr float kStickSpeed = 0.4f;
constexpr int kTabOffsetX = 303;
constexpr int kTabOffsetY[kLogTabCount] = {35, 68, 167};
// Normal, hover and pressed frames of "mapui.png" per tab.
constexpr int8_t kTabFrames[kLogTabCount][3] = {{18, 19, 20}, {15, 16, 17}, {12, 13, 14}};
constexpr int kScrollBarOffsetX = 295;
// Both ends count, and the zone is wider than the bar: the thumb with its edges covers 294..298,
// so two more pixels on each side can be clicked.
constexpr int kHotZoneLeft = 292;
constexpr int kHotZoneRight = 300;
constexpr int kTitleCentre = 164;
constexpr int kTitleOffsetY = 210;
constexpr int kPageCentre = 160;
constexpr int kKeyboardTop = 240;
constexpr int kKeyboardAreaHeight = 116;

constexpr const char* kAdventureTitle[2] = {"Adventure Log", ""};
constexpr const char* kBattleTitleNow[2] = {"Battle Log - this fight", ""};
constexpr const char* kBattleTitleLast[2] = {"Battle Log - last fight", ""};
constexpr const char* kNotesTitle[2] = {"Notes", ""};
constexpr const char* kAdventureEmpty[2] = {"Nothing worth writing down yet.", ""};
constexpr const char* kBattleEmpty[2] = {"No battle fought yet.", ""};
constexpr const char* kNotesPlaceholder[2] = {"Write down quests, clues, anything worth remembering...", ""};
// Captions of the tabs while "mapui.png" is missing.
constexpr const char* kWriteHint[2] = {"Write", ""};
constexpr const char* kDeleteHint[2] = {"Delete", ""};
constexpr const char* kNewLineHint[2] = {"New line", ""};
constexpr Color kNotesHighlight{150, 104, 52, 90};
constexpr const char* kTabCaptions[kLogTabCount][2] = {{"Adv", ""}, {"Btl", ""}, {"Nts", ""}};

struct LogHotkey {
    int32_t padHold;  // frames pad button 13 has been held; -1 once a hold fired, until the release
    // Set when a hold opened the window and kept through the frame of the release, so that
    // HandleClosing does not take that release for a request to close.
    uint8_t longHold;
};
LogHotkey gHotkey = {};

// Entry 1 holds the Slovenian text and entry 0 the English one, which is also handed over as the
// fallback.
const char* Pick(const char* const pair[2]) {
    return TextOrFallback(pair[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0], pair[0]);
}

bool IsPadPresent() { return gInput.padFamily != PAD_UNKNOWN; }

bool ArePadHintsShown() { return gInput.device == INPUT_GAMEPAD && !gInput.cursor.active; }

// The buffer is compared as well, so an entry that edits some other text is not taken for the
// notes and EndNotesEntry leaves it running.
bool IsNotesEntryActive() { return gTextEntry.active && gTextEntry.buffer == gNotesText; }

void EndNotesEntry() {
    if (IsNotesEntryActive()) EndTextEntry();
}

int FontBase() { return GameFontSize(FONT_5X7); }

// "scroll1.png" when it holds a picture, else null.
const SpriteImage* WindowPicture() {
    const SpriteImage* picture = GetLoadedGfxSprite(kLogWindowGfx);
    return picture && picture->texture.id != 0 && picture->texture.width > 0 && picture->texture.height > 0 ? picture
                                                                                                           : nullptr;
}

// The number of visible lines follows from the line height, so the order matters. Runs on opening
// and again in each drawn frame, before scrolling uses the values.
void UpdateMetrics(LogWindowState& s) {
    s.lineHeight = GetLogLineHeight(FontBase());
    s.visibleLines = GetLogVisibleLines(s.lineHeight);
}

// Buttons are made once and kept for later openings. Their place and size here are provisional, as
// PlaceTabButtons sets both before the buttons are updated or drawn.
void MakeTabButtons(LogWindowState& s) {
    for (int i = 0; i < kLogTabCount; ++i) {
        if (s.tabButtons[i]) continue;
        s.tabButtons[i] = NewUiButton(0, 0, 21, kMapUiSlotHeight, nullptr, kTabFrames[i][0], kTabFrames[i][1],
                                      kTabFrames[i][2], nullptr, 0, -1);
    }
}

// The tab sheet's frame width, or 21 while it is missing.
int TabWidth() {
    const SpriteImage* sheet = GetGameScreenPicture(GSP_MAP_SIDE_BUTTONS);
    return sheet ? sheet->frameWidth : 21;
}

// Takes the sheet and sizes as they are now, so the tabs adapt when the picture appears or goes
// missing. Must run before HandleTabs, which tests the pointer against these rectangles.
void PlaceTabButtons(LogWindowState& s, int left, int top) {
    const SpriteImage* sheet = GetGameScreenPicture(GSP_MAP_SIDE_BUTTONS);
    for (int i = 0; i < kLogTabCount; ++i) {
        UiButton* b = s.tabButtons[i];
        if (!b) continue;
        b->sprite = sheet;
        b->x = left + kTabOffsetX;
        b->y = top + kTabOffsetY[i];
        b->width = TabWidth();
        b->height = GetLogTabHeight();
    }
}

// A tab in the look of its state: the top rows of its frame, or a labelled rectangle while the sheet is missing.
void DrawTabButton(const UiButton* b, int tab) {
    int8_t frame = b->normalFrame;
    if (b->state == BUTTON_HOVER || b->state == BUTTON_CLICKED) frame = b->hoverFrame;
    if (b->state == BUTTON_PRESSED) frame = b->pressedFrame;
    if (!b->sprite) {
        DrawFallbackButton(b->x, b->y, b->width, b->height, b->state, false, Pick(kTabCaptions[tab]), FONT_3X6);
        return;
    }
    Rectangle source = SpriteFrameSource(*b->sprite, frame, 0, 0);
    // The frame can be taller than the tab. Source and destination get the same height, so the
    // surplus rows are cut off instead of being squeezed in.
    source.height = static_cast<float>(b->height);
    const Rectangle dest{static_cast<float>(b->x), static_cast<float>(b->y), source.width, source.height};
    DrawSpriteTexturePro(*b->sprite, source, dest, Vector2{0, 0}, 0.0f, WHITE);
}

void DrawText5x7(const char* text, int x, int y, Color colour) {
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    DrawTextEx(font, text, Vector2{static_cast<float>(x), static_cast<float>(y)}, static_cast<float>(FontBase()), 1.0f,
               colour);
}

int Measure5x7(const char* text) {
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    return static_cast<int>(MeasureTextEx(font, text, static_cast<float>(FontBase()), 1.0f).x);
}

// Halves are rounded away from zero: a width of 7 gives 4, where integer division would give 3.
int RoundHalf(int width) { return static_cast<int>(std::lround(width / 2.0)); }

// Steps 3 to 8 and 14 of a frame: tabs, keys, stick, wheel, scroll bar; the thumb comes back for drawing.
struct FrameInput {
    LogThumb thumb;
    bool thumbHot;
};

void HandleTabs(LogWindowState& s) {
    for (int i = 0; i < kLogTabCount; ++i) {
        UiButton* b = s.tabButtons[i];
        if (!b) continue;
        UpdateUiButton(b);
        if (b->state == BUTTON_CLICKED) {
            // Uses the click up, so it selects the tab once.
            b->state = BUTTON_NORMAL;
            SelectLogTab(i);
        }
    }
    if (IsKeyPressed(KEY_TAB)) SelectLogTab((s.tab + 1) % kLogTabCount);
    if (IsPadPresent()) {
        // Adding 2 modulo three tabs is one step back without a negative remainder: tab 0 goes to
        // 2, tab 1 to 0.
        if (IsGamepadButtonPressed(0, kPadLeftBumper)) SelectLogTab((s.tab + 2) % kLogTabCount);
        if (IsGamepadButtonPressed(0, kPadRightBumper)) SelectLogTab((s.tab + 1) % kLogTabCount);
    }
}

// Serves the two log pages only; the notes page has its own input. Left and Right both switch
// between these two and do not lead to the notes.
void HandleLogPageKeys(LogWindowState& s) {
    if (IsKeyPressed(KEY_LEFT) || IsKeyPressed(KEY_RIGHT)) {
        SelectLogTab(s.tab == LOG_TAB_ADVENTURE ? LOG_TAB_BATTLE : LOG_TAB_ADVENTURE);
    }
    const bool pad = IsPadPresent();
    const float stickY = pad ? GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_Y) : 0.0f;
    const bool up = IsKeyDown(KEY_UP) || IsKeyDown(KEY_W) || (pad && IsGamepadButtonDown(0, kPadUp)) || stickY <= -0.5f;
    const bool down =
        IsKeyDown(KEY_DOWN) || IsKeyDown(KEY_S) || (pad && IsGamepadButtonDown(0, kPadDown)) || stickY >= 0.5f;
    // Opposite directions held together cancel out and restart the repeat, as does letting go.
    if (up != down) {
        if (HeldRepeatTick(s.repeatCounter, true)) ScrollLogBy(s, up ? -1 : 1);
    } else {
        s.repeatCounter = 0;
    }
    // A page step is one line short of the view, so one line stays visible for orientation: with
    // 14 lines shown it moves 13.
    const int page = s.visibleLines - 1;
    if (IsKeyPressed(KEY_PAGE_UP)) ScrollLogBy(s, -page);
    if (IsKeyPressed(KEY_PAGE_DOWN)) ScrollLogBy(s, page);
    if (IsKeyPressed(KEY_HOME)) s.scroll = 0;
    if (IsKeyPressed(KEY_END)) s.scroll = GetLogMaxScroll(s);
    // Home and End write the scroll position directly, so it is brought back into range here.
    ClampLogScroll(s);
}

void HandleRightStick(LogWindowState& s) {
    if (!IsPadPresent()) return;
    const float y = GetGamepadAxisMovement(0, GAMEPAD_AXIS_RIGHT_Y);
    if (std::fabs(y) > kStickDeadZone) {
        s.stickAccumulator += y * kStickSpeed;
        // Scrolls by whole lines and keeps the rest: at full tilt the sum goes 0.4, 0.8, 1.2,
        // which scrolls one line and leaves 0.2. The cast cuts towards zero, so both directions
        // behave alike.
        const int n = static_cast<int>(s.stickAccumulator);
        if (n != 0) {
            ScrollLogBy(s, n);
            s.stickAccumulator -= static_cast<float>(n);
        }
    } else {
        // Inside the dead zone the leftover fraction is dropped, so the next push starts from
        // nothing.
        s.stickAccumulator = 0.0f;
    }
}

// Serves all three tabs. The thumb is worked out again after each stage that can scroll, because
// hit tests and drawing need its present place.
FrameInput HandleScrolling(LogWindowState& s, int left, int top, bool live, int px, int py) {
    HandleRightStick(s);
    const int n = GetLogTabLineCount(s);
    // Lines beyond the view; 0 or less means that everything fits and the bar takes no clicks.
    const int m = n - s.visibleLines;
    LogThumb thumb = GetLogThumb(n, s.visibleLines, s.scroll, top);
    const float wheel = GetMouseWheelMove();
    if (wheel > 0.0f) ScrollLogBy(s, -kWheelLines);
    if (wheel < 0.0f) ScrollLogBy(s, kWheelLines);
    // Stick and wheel have moved the page by now, so a press in this same frame is tested against
    // the moved thumb.
    thumb = GetLogThumb(n, s.visibleLines, s.scroll, top);

    const bool inHotX = px >= left + kHotZoneLeft && px <= left + kHotZoneRight;
    if (!live) {
        // Without a live pointer there is no position to follow, so a drag ends.
        s.thumbDragging = 0;
    } else {
        if (IsMouseButtonPressed(MOUSE_BUTTON_LEFT) && inHotX && py >= top + kLogTextTop &&
            py <= top + kLogTextTop + kLogTextHeight && m > 0) {
            // A press on the thumb starts a drag, and one on the track above or below it moves a
            // page that way.
            if (py >= thumb.top && py < thumb.top + thumb.length) {
                s.thumbDragging = 1;
                // Remembers where on the thumb it was gripped; without this the thumb's top would
                // jump to the pointer when the drag starts.
                s.thumbGrabOffset = py - thumb.top;
            } else if (py < thumb.top) {
                ScrollLogBy(s, -(s.visibleLines - 1));
            } else {
                ScrollLogBy(s, s.visibleLines - 1);
            }
        }
        // Also runs in the frame of the press itself. The drag goes on outside the hot zone until
        // the button is up or there is nothing left to scroll.
        if (s.thumbDragging) {
            if (m < 1 || !IsMouseButtonDown(MOUSE_BUTTON_LEFT)) {
                s.thumbDragging = 0;
            } else {
                s.scroll = GetLogDragScroll(py, s.thumbGrabOffset, top, m, thumb.length);
                ClampLogScroll(s);
            }
        }
    }
    thumb = GetLogThumb(n, s.visibleLines, s.scroll, top);
    const bool hot = live && inHotX && py >= thumb.top && py < thumb.top + thumb.length;
    return FrameInput{thumb, hot};
}

void DrawWindowPicture(int left, int top) {
    const SpriteImage* picture = WindowPicture();
    if (picture) {
        DrawSpriteFrame(picture, left, top, WHITE, 0, 0, 0, 0.0f, 1.0f);
        return;
    }
    const int w = GetLogWindowWidth();
    const int h = GetLogWindowHeight();
    DrawRectangle(left, top, w, h, kLogParchment);
    DrawRectOutline(left, top, w, h, kLogBarDark);
}

void DrawTabs(LogWindowState& s, bool padHints) {
    for (int i = 0; i < kLogTabCount; ++i) {
        UiButton* b = s.tabButtons[i];
        if (!b) continue;
        // The current tab is drawn pressed by changing its state for the moment. The real state is
        // put back because UpdateUiButton works on it in the next frame.
        const uint8_t kept = b->state;
        if (i == s.tab) b->state = BUTTON_PRESSED;
        DrawTabButton(b, i);
        b->state = kept;
    }
    if (padHints && s.tabButtons[LOG_TAB_ADVENTURE] && s.tabButtons[LOG_TAB_NOTES]) {
        const UiButton* a = s.tabButtons[LOG_TAB_ADVENTURE];
        const UiButton* notes = s.tabButtons[LOG_TAB_NOTES];
        DrawPadGlyphLeftBumper(a->x - 9, a->y, 0);
        DrawPadGlyphRightBumper(notes->x - 9, notes->y, 0);
    }
}

void DrawTitle(const LogWindowState& s, int left, int top) {
    const char* title = Pick(kNotesTitle);
    if (s.tab == LOG_TAB_ADVENTURE) title = Pick(kAdventureTitle);
    if (s.tab == LOG_TAB_BATTLE) {
        // The same log is called this fight only while the battle screen is the current one, and
        // last fight elsewhere.
        title = gWorld.inGameScreen == SCREEN_BATTLE ? Pick(kBattleTitleNow) : Pick(kBattleTitleLast);
    }
    const Font font = UsableFont(GetGameFont(FONT_3X6));
    const float size = static_cast<float>(GameFontSize(FONT_3X6));
    const int w = static_cast<int>(MeasureTextEx(font, title, size, 1.0f).x);
    DrawTextEx(font, title, Vector2{static_cast<float>(left + kTitleCentre - RoundHalf(w)), static_cast<float>(top + kTitleOffsetY)},
               size, 1.0f, kLogTitleColour);
}

// Steps 13 and 14: the close button and every close request.
void HandleClosing(LogWindowState& s, bool padHints) {
    // The button is the automap's, so its place is set again in each frame. When it is null the
    // keys and the pad still close the window.
    UiButton* close = gGameButtons.automapClose;
    bool clicked = false;
    if (close) {
        close->x = kLogCloseX;
        close->y = kLogCloseY;
        UpdateUiButton(close);
        clicked = close->state == BUTTON_CLICKED;
        DrawUiButtonOrFallback(close, "x", FONT_3X6);
        if (padHints) DrawPadGlyphFaceRight(close->x - 10, close->y, 0);
    }
    const bool notes = s.tab == LOG_TAB_NOTES;
    bool asked = false;
    if (IsPadPresent() && IsGamepadButtonPressed(0, kPadClose)) {
        // While the notes are being typed the first press only ends the entry; the next one closes
        // the window.
        if (notes && IsNotesEntryActive()) {
            EndTextEntry();
        } else {
            asked = true;
        }
    }
    if (IsKeyPressed(KEY_ESCAPE)) {
        // Escape first drops a selection (an anchor of -1 means none) and closes the window on the
        // next press.
        if (notes && HasNotesSelection()) {
            gNotesEditor.anchor = -1;
        } else {
            asked = true;
        }
    }
    if (clicked) asked = true;
    // On the notes page J is a letter to type, so it closes only the log pages.
    if (!notes && IsKeyPressed(KEY_J)) asked = true;
    if (IsPadPresent() && IsGamepadButtonReleased(0, kPadLog) && !gHotkey.longHold) asked = true;
    if (!asked) return;
    // The button is shared, so its clicked state is not left behind for its next use.
    if (close) close->state = BUTTON_NORMAL;
    // Only marks the window as closing; RunLogWindowOverlay clears open once the inputs are
    // released.
    s.closing = 1;
    EndNotesEntry();
}

// The per-frame body of the window: input and drawing.
void DrawLogWindow() {
    LogWindowState& s = gLogWindow;
    const int left = GetLogWindowLeft();
    const int top = GetLogWindowTop();
    DrawWindowPicture(left, top);
    const bool live = IsPointerLive();
    const int px = GetPointerX();
    const int py = GetPointerY();
    const bool padHints = ArePadHintsShown();
    UpdateMetrics(s);
    PlaceTabButtons(s, left, top);
    // Comes before the tests of s.tab below, so a newly chosen page takes input and is drawn in
    // this same frame.
    HandleTabs(s);
    if (s.tab == LOG_TAB_NOTES) {
        // A held Shift or Ctrl makes the keyboard the device every frame; the mouse still clicks with it
        // (Shift+click extends a selection).
        const bool modifier = IsKeyDown(KEY_LEFT_SHIFT) || IsKeyDown(KEY_RIGHT_SHIFT) ||
                              IsKeyDown(KEY_LEFT_CONTROL) || IsKeyDown(KEY_RIGHT_CONTROL);
        const bool notesPointer = live || (gInput.device == INPUT_KEYBOARD && modifier);
        UpdateNotesEditorInput(left + kLogTextLeft, top + kLogTextTop, notesPointer, px, py);
    } else {
        HandleLogPageKeys(s);
    }
    const FrameInput in = HandleScrolling(s, left, top, live, px, py);
    if (s.tab == LOG_TAB_NOTES) {
        DrawNotesText(left, top, left + kLogTextLeft, top + kLogTextTop, padHints);
    } else {
        DrawLogPage(s, left, top);
    }
    // The count is asked for again rather than reused, and the bar is left out when all lines fit.
    if (GetLogTabLineCount(s) - s.visibleLines > 0) {
        DrawLogScrollBar(left + kScrollBarOffsetX, top + kLogTextTop, in.thumb.top, in.thumb.length, in.thumbHot);
    }
    DrawTabs(s, padHints);
    DrawTitle(s, left, top);
    HandleClosing(s, padHints);
    // Stands after HandleClosing, which may have ended the entry or begun to close. Being last,
    // the keyboard lies over the window; it takes rows 240 to 355.
    if (s.tab == LOG_TAB_NOTES && IsNotesEntryActive() && !s.closing) {
        gOnScreenKeyboard.areaX = left;
        gOnScreenKeyboard.areaY = kKeyboardTop;
        gOnScreenKeyboard.areaWidth = GetLogWindowWidth();
        gOnScreenKeyboard.areaHeight = kKeyboardAreaHeight;
        DrawOnScreenKeyboard();
    }
}

}  // namespace

bool IsLogWindowOpen() { return gLogWindow.open != 0; }

bool IsLogHotkeyLongHold() { return gHotkey.longHold != 0; }

int GetLogWindowWidth() {
    const SpriteImage* picture = WindowPicture();
    return picture ? picture->texture.width : NominalPictureWidth(kLogWindowEntry);
}

int GetLogWindowHeight() {
    const SpriteImage* picture = WindowPicture();
    return picture ? picture->texture.height : NominalPictureHeight(kLogWindowEntry);
}

// Width and height are centred on the point (320, 179): a width of 300 would start at 170. Mouse
// tests and drawing both build on these two corners.
int GetLogWindowLeft() { return 320 - GetLogWindowWidth() / 2; }
int GetLogWindowTop() { return 179 - GetLogWindowHeight() / 2; }

int GetLogTabHeight() {
    const SpriteImage* sheet = GetGameScreenPicture(GSP_MAP_SIDE_BUTTONS);
    const int frame = sheet ? sheet->frameHeight : kMapUiSlotHeight;
    // The smaller of the two heights, so a tall sheet frame cannot make a tab higher than its
    // slot.
    return frame < kMapUiSlotHeight ? frame : kMapUiSlotHeight;
}

bool IsMouseOverLogIcon() {
    return IsLogButtonHovered(gGameState, false, gWorld.inGameScreen, IsPointerLive(), GetPointerX(), GetPointerY());
}

// Lists the inputs that can ask for a close. The overlay stays up while one of them is down, so
// the press that closed the window is over before the game gets its frames back.
bool IsLogCloseHeld() {
    if (IsKeyDown(KEY_ESCAPE) || IsKeyDown(KEY_J) || IsMouseButtonDown(MOUSE_BUTTON_LEFT)) return true;
    return IsPadPresent() && (IsGamepadButtonDown(0, kPadClose) || IsGamepadButtonDown(0, kPadLog));
}

// The pad part runs even while the window is open, because the release after an opening hold still
// has to be tracked; the early return comes after it. Opening takes a long hold of the pad button,
// a click on the log icon or J.
void UpdateLogWindowHotkey(int fromBattle) {
    LogWindowState& s = gLogWindow;
    bool padAsks = false;
    if (IsPadPresent() && IsGamepadButtonDown(0, kPadLog)) {
        if (gHotkey.padHold >= 0 && !s.open) {
            // Holds the count before this frame, so the hold fires in frame number kLogHoldFrames:
            // if that were 30, before would be 29. The -1 set then stops it from firing again
            // until the release.
            const int32_t before = gHotkey.padHold++;
            if (before >= kLogHoldFrames - 1) {
                gHotkey.padHold = -1;
                gHotkey.longHold = 1;
                padAsks = true;
            }
        }
    } else if (!(IsPadPresent() && IsGamepadButtonReleased(0, kPadLog))) {
        // Skipped in the frame of the release itself, so longHold can still be read there; the
        // reset follows one frame later.
        gHotkey.padHold = 0;
        gHotkey.longHold = 0;
    }
    if (s.open) return;
    const bool click = IsMouseButtonPressed(MOUSE_BUTTON_LEFT) && IsMouseOverLogIcon();
    if (!click && !padAsks && !IsKeyPressed(KEY_J)) return;
    if (gTutorial.currentTopic != TUTORIAL_NONE || gTutorialBook.open) return;
    // A call from battle is not held back by the pause flag or a popup, but a tutorial topic or
    // the open tutorial book stops both kinds of call.
    if (!fromBattle && (gPauseFlag || IsPopupOpen())) return;
    OpenLogWindow(fromBattle ? LOG_TAB_BATTLE : LOG_TAB_ADVENTURE);
}

void OpenLogWindow(int tab) {
    LogWindowState& s = gLogWindow;
    MakeTabButtons(s);
    s.open = 1;
    s.closing = 0;
    // A tab number out of range opens the adventure log. The tab has to be set before
    // RebuildLogLines, which picks its builder by it.
    s.tab = (tab >= 0 && tab < kLogTabCount) ? tab : LOG_TAB_ADVENTURE;
    gNotesEditor.cursor = -1;
    gNotesEditor.anchor = -1;
    gNotesEditor.mouseSelecting = 0;
    UpdateMetrics(s);
    RebuildLogLines();
    s.repeatCounter = 0;
    s.stickAccumulator = 0.0f;
    // Counts down in RunLogWindowOverlay: its first call returns false and leaves one more
    // ordinary frame, and the second captures the backdrop and shows the window.
    s.backdropDelay = 2;
    gPointerSuppressed = true;
}

void SelectLogTab(int tab) {
    LogWindowState& s = gLogWindow;
    // Choosing the current tab again changes nothing, so its lines are not rebuilt and a running
    // entry goes on.
    if (tab == s.tab || tab < 0 || tab >= kLogTabCount) return;
    EndNotesEntry();
    s.tab = tab;
    RebuildLogLines();
}

void RebuildLogLines() {
    LogWindowState& s = gLogWindow;
    s.lineCount = 0;
    // A drag belongs to the old page's thumb and its grip offset means nothing for the new one.
    s.thumbDragging = 0;
    if (s.tab == LOG_TAB_NOTES) {
        RebuildNotesPage(s, gNotesText);
    } else if (s.tab == LOG_TAB_BATTLE) {
        BuildBattleLogLines(s);
    } else {
        BuildAdventureLogLines(s);
    }
}

// True when this call has drawn and presented the frame; false when it presented nothing, either
// because the window is shut or because the capture is still to come.
bool RunLogWindowOverlay() {
    LogWindowState& s = gLogWindow;
    if (!s.open) return false;
    if (s.backdropDelay == 2) {
        s.backdropDelay = 1;
        return false;
    }
    if (s.backdropDelay == 1) {
        CaptureOverlayBackdrop();
        s.backdropDelay = 0;
    }
    // Set for as long as Escape is down, including the frames in which the window is only waiting
    // to close.
    if (IsKeyDown(KEY_ESCAPE)) gEscapeLatch = true;
    // Closing has two stages: the request sets closing, and open is cleared only after the inputs
    // are released. In between the backdrop is shown without the window.
    if (s.closing && !IsLogCloseHeld()) {
        s.open = 0;
        s.closing = 0;
        return false;
    }
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawOverlayBackdrop();
    if (!s.closing) DrawLogWindow();
    if (IsPointerLive() && !gPointerSuppressed) DrawGamePointer();
    PresentScreenFrame();
    return true;
}

// Three overlapping bars centred on (x, y) give rows 1, 3, 5, 3 and 1 pixels wide.
void DrawSmallDiamond(int x, int y) {
    DrawRectangle(x, y - 2, 1, 5, kLogBarDark);
    DrawRectangle(x - 1, y - 1, 3, 3, kLogBarDark);
    DrawRectangle(x - 2, y, 5, 1, kLogBarDark);
}

void DrawLogScrollBar(int x, int top, int thumbTop, int thumbLength, bool hot) {
    const Color dark = kLogBarDark;
    // The track covers rows 4 to 158 below top, and the diamonds at 2 and 160 cap its ends.
    DrawRectangle(x + 1, top + 4, 1, 155, Color{dark.r, dark.g, dark.b, 90});
    DrawSmallDiamond(x + 1, top + 2);
    DrawSmallDiamond(x + 1, top + 160);
    Color body{164, 116, 62, 255};
    Color light{204, 162, 102, 255};
    // Dragging wins over hovering, so the thumb keeps its dark look when the pointer slips off it.
    if (gLogWindow.thumbDragging) {
        body = Color{96, 62, 32, 255};
        light = Color{128, 88, 50, 255};
    } else if (hot) {
        body = Color{186, 138, 80, 255};
        light = Color{222, 186, 128, 255};
    }
    const int t = thumbTop;
    const int n = thumbLength;
    // The body and the side edges leave out the first and last row, which the end caps fill; the
    // four corner pixels stay open and the thumb looks rounded.
    DrawRectangle(x, t + 1, 3, n - 2, body);
    DrawRectangle(x, t + 1, 1, n - 2, light);
    DrawRectangle(x, t, 3, 1, dark);
    DrawRectangle(x, t + n - 1, 3, 1, dark);
    DrawRectangle(x - 1, t + 1, 1, n - 2, dark);
    DrawRectangle(x + 3, t + 1, 1, n - 2, dark);
    const Color grip{dark.r, dark.g, dark.b, 150};
    for (int k = -2; k <= 2; k += 2) DrawRectangle(x, t + n / 2 + k, 3, 1, grip);
}

void DrawLogPage(const LogWindowState& s, int left, int top) {
    const int base = FontBase();
    const int x = left + kLogTextLeft;
    const int y0 = top + kLogTextTop;
    if (s.lineCount == 0) {
        const char* text = s.tab == LOG_TAB_BATTLE ? Pick(kBattleEmpty) : Pick(kAdventureEmpty);
        DrawText5x7(text, left + kPageCentre - RoundHalf(Measure5x7(text)), top + 116 - base / 2, kLogEmptyPageColour);
        return;
    }
    // Lines are given as a pointer and a length, while the text calls need a terminating zero, so
    // each is copied here first. Longer lines are cut to fit the buffer.
    static char copy[kAdventureLogTextSize];
    for (int r = 0; r < s.visibleLines && s.scroll + r < s.lineCount; ++r) {
        const LogDisplayLine& line = s.lines[s.scroll + r];
        if (line.length <= 0 || line.text == nullptr) continue;
        const int y = y0 + r * s.lineHeight;
        const Color colour = GetLogColour(line.colourClass);
        const int n = line.length < kAdventureLogTextSize - 1 ? line.length : kAdventureLogTextSize - 1;
        std::memcpy(copy, line.text, static_cast<size_t>(n));
        copy[n] = '\0';
        // The top visible row gets no rule, even when its entry asks for one. With a line height
        // of 11 and a font size of 7 the rule lies (11 - 7) / 2 + 1 = 3 pixels above the text.
        if (r > 0 && line.separator) {
            const int ruleY = y - ((s.lineHeight - base) / 2 + 1);
            for (int k = 0; k <= 42; ++k) DrawRectangle(x + 6 * k, ruleY, 3, 1, kLogSeparatorColour);
        }
        if (line.colourClass == kLogRoundHeaderClass) {
            const int w = Measure5x7(copy);
            DrawText5x7(copy, left + kPageCentre - RoundHalf(w), y, colour);
            const int lineY = y + base / 2;
            // Rules run on both sides of the centred header with a gap of 6 pixels. A header 60
            // wide leaves 61..123 on the left and 196..258 on the right. From a width of 186 on,
            // no room is left and the tests below drop both rules.
            const int leftEnd = left + 154 - w / 2;
            const int rightStart = left + 166 + w / 2;
            if (leftEnd > left + 61) DrawRectangle(left + 61, lineY, leftEnd - (left + 61), 1, colour);
            if (left + 259 > rightStart) DrawRectangle(rightStart, lineY, left + 259 - rightStart, 1, colour);
        } else {
            DrawText5x7(copy, x + line.indent, y, colour);
        }
    }
}

// Fills each line with as many words as fit and draws it when the next word does not. Runs of
// spaces count as one, and null or blank text draws nothing.
void DrawWrappedText(const char* text, int x, int y, int width, Color colour) {
    if (text == nullptr) return;
    constexpr int kLineMax = 255;
    static char line[kLineMax + 1];
    static char candidate[kLineMax + 1];
    int lineLength = 0;
    line[0] = '\0';
    const char* p = text;
    while (true) {
        while (*p == ' ') ++p;
        if (*p == '\0') break;
        const char* word = p;
        while (*p != ' ' && *p != '\0') ++p;
        int wordLength = static_cast<int>(p - word);
        // A longer word is cut to the buffer; its remaining characters are skipped, since p
        // already stands behind it.
        if (wordLength > kLineMax) wordLength = kLineMax;
        const int joined = lineLength == 0 ? wordLength : lineLength + 1 + wordLength;
        bool fits = joined <= kLineMax;
        if (fits) {
            int at = 0;
            if (lineLength > 0) {
                std::memcpy(candidate, line, static_cast<size_t>(lineLength));
                candidate[lineLength] = ' ';
                at = lineLength + 1;
            }
            std::memcpy(candidate + at, word, static_cast<size_t>(wordLength));
            candidate[joined] = '\0';
            // The first word of a line is accepted whatever its width, so a word wider than the
            // column gets a line of its own and the loop moves on.
            fits = lineLength == 0 || Measure5x7(candidate) <= width;
        }
        if (!fits) {
            // Reached only with a non-empty line, because a first word passes both tests. The word
            // that did not fit starts the next line.
            DrawText5x7(line, x, y, colour);
            y += FontBase() + 3;
            std::memcpy(line, word, static_cast<size_t>(wordLength));
            line[wordLength] = '\0';
            lineLength = wordLength;
        } else {
            std::memcpy(line, candidate, static_cast<size_t>(joined) + 1);
            lineLength = joined;
        }
    }
    // The loop draws a line only when another word pushes it out, so the last one is still waiting
    // here.
    if (lineLength > 0) DrawText5x7(line, x, y, colour);
}

namespace {

// The selection's rectangle on each visible row it touches, the line break 4 pixels wide when selected.
void DrawNotesHighlight(const LogWindowState& s, int textLeft, int textTop, int length) {
    if (!HasNotesSelection()) return;
    const int selStart = GetNotesSelectionStart();
    const int selEnd = GetNotesSelectionEnd();
    for (int r = 0; r < s.visibleLines && s.scroll + r < s.notesLineCount; ++r) {
        const NotesLine& line = s.notesLines[s.scroll + r];
        const int ls = line.start;
        const int le = line.end > length ? length : line.end;
        // True when the selection runs over the newline that ends this row. Rows ended by wrapping
        // have no newline and get no extra width.
        const bool breakSelected = selStart <= le && le < selEnd && le < length && gNotesText[le] == '\n';
        const int a = ls > selStart ? ls : selStart;
        const int b = le < selEnd ? le : selEnd;
        if (!(a < b || breakSelected)) continue;
        // Offsets are measured from the start of the row, with 1 added for the gap after the last
        // measured letter. A row that begins inside the selection starts at 0.
        const int o = ls >= selStart ? 0 : MeasureNotesText(gNotesText + ls, selStart - ls) + 1;
        int w = b <= ls ? 0 : MeasureNotesText(gNotesText + ls, b - ls) + 1;
        if (b < a) w = o;
        // A selected empty row has w and o both 0 and still shows 0 + 1 + 4 = 5 pixels, so a
        // marked blank line can be seen.
        const int width = w - o + 1 + (breakSelected ? 4 : 0);
        DrawRectangle(textLeft - 1 + o, textTop - 2 + r * s.lineHeight, width, s.lineHeight, kNotesHighlight);
    }
}

void DrawNotesPadHints(int windowLeft, int windowTop) {
    const Font font = UsableFont(GetGameFont(FONT_3X6));
    const float size = static_cast<float>(GameFontSize(FONT_3X6));
    const char* write = Pick(kWriteHint);
    const char* erase = Pick(kDeleteHint);
    const char* newLine = Pick(kNewLineHint);
    // The two right-hand hints are laid out from the right edge by their measured widths, as
    // captions differ in length between languages. Each label starts 12 pixels after its glyph.
    const int b = static_cast<int>(MeasureTextEx(font, erase, size, 1.0f).x);
    const int f = static_cast<int>(MeasureTextEx(font, newLine, size, 1.0f).x);
    const int glyphY = windowTop + 207;
    const float labelY = static_cast<float>(windowTop + 210);
    auto label = [&](const char* text, int x) {
        DrawTextEx(font, text, Vector2{static_cast<float>(x), labelY}, size, 1.0f, kNotesHintColour);
    };
    DrawPadGlyphFaceDown(windowLeft + 31, glyphY, 0);
    label(write, windowLeft + 43);
    DrawPadGlyphFaceLeft(windowLeft + 280 - b, glyphY, 0);
    label(erase, windowLeft + 292 - b);
    DrawPadGlyphFaceUp(windowLeft + 292 - b - f - 32, glyphY, 0);
    label(newLine, windowLeft + 292 - b - f - 20);
}

}  // namespace

void DrawNotesText(int windowLeft, int windowTop, int textLeft, int textTop, bool padHints) {
    const LogWindowState& s = gLogWindow;
    const int length = GetNotesLength();
    // The placeholder does not end the function: the cursor is still drawn on an empty page.
    if (length == 0) {
        DrawWrappedText(Pick(kNotesPlaceholder), textLeft + 4, textTop, 254, kNotesPlaceholderColour);
    }
    // Comes before the text, so the letters lie on top of the highlight.
    DrawNotesHighlight(s, textLeft, textTop, length);
    static char copy[kNotesBufferSize];
    for (int r = 0; r < s.visibleLines && s.scroll + r < s.notesLineCount; ++r) {
        const NotesLine& line = s.notesLines[s.scroll + r];
        const int start = line.start < 0 ? 0 : line.start;
        // Row bounds are held within the present text, so a row list older than the last edit
        // cannot make the copy read past the end.
        int end = line.end > length ? length : line.end;
        if (end <= start) continue;
        const int n = end - start;
        std::memcpy(copy, gNotesText + start, static_cast<size_t>(n));
        copy[n] = '\0';
        DrawText5x7(copy, textLeft, textTop + r * s.lineHeight, kNotesTextColour);
    }
    // Advances once per call, so the blinking speed depends on this being drawn once a frame.
    gNotesEditor.blink = (gNotesEditor.blink + 1) % kNotesBlinkPeriod;
    const int cursorLine = FindNotesLine(s, gNotesEditor.cursor);
    // The cursor may have been scrolled out of view, and then it is not drawn.
    if (cursorLine >= s.scroll && cursorLine < s.scroll + s.visibleLines) {
        const Color ink{kNotesTextColour.r, kNotesTextColour.g, kNotesTextColour.b, GetNotesCursorAlpha(gNotesEditor.blink)};
        DrawRectangle(textLeft + GetNotesCursorX(s) + 1, textTop + (cursorLine - s.scroll) * s.lineHeight, 4,
                      FontBase(), ink);
    }
    // The hints sit in the bottom strip and give way while text is being typed.
    if (padHints && !IsNotesEntryActive()) DrawNotesPadHints(windowLeft, windowTop);
}
