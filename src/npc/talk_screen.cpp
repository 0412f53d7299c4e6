// The talk window: the NPC's name and portrait, the talk log typed out, the input line, the keyword panel
// and the gamepad's on-screen keyboard.
#include "npc/talk_screen.h"

#include <cstdio>
#include <cstring>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/input.h"
#include "core/random_rolls.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "exploration/exploration_view.h"
#include "exploration/game_hud.h"
#include "exploration/game_screen_assets.h"
#include "npc/conversation.h"
#include "npc/keyword_panel.h"
#include "npc/npc_encounter.h"
#include "npc/npc_encounter_state.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"
#include "ui/window_frames.h"
#include "world/dialogue.h"
#include "world/npc_table.h"

// Runs the talk window over the exploration view. OpenTalk lays out the window, empties the log
// and the input and adds the greeting; RunTalkScreen then draws one frame, steps the fade and
// typewriter, and hands control to either the keyword panel or the log. Typed text, on-screen keys
// and chosen keywords all meet in gTalkInput and share one submit path, after which an inactive
// log ends the talk. Window shortcuts act on release, found by comparing the current inputs with
// the latches saved last frame. EndTalkScreen clears this state and returns to the menu.
TalkScreenState gTalkScreen;

namespace {

constexpr int kGfxTalkWindow = 598;
constexpr int kGfxNavigationCategory = 4;
constexpr int kGfxCloseButton = 159;
constexpr int kLastPortraitGfx = 866;
constexpr Color kKeyHighlight{140, 110, 60, 255};
constexpr const char* kDefaultGreetings[3] = {"Greetings, traveler. What would you like to know?",
                                              "Welcome! How can I help you?", "Hail, adventurer. Ask me anything."};
constexpr const char* kPadKeyRows[4] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL.", "ZXCVBNM,'!"};
constexpr GameFontId kLogFonts[3] = {FONT_3X6, FONT_5X7, FONT_7X12};
constexpr int kEditKeys[4] = {KEY_BACKSPACE, KEY_DELETE, KEY_LEFT, KEY_RIGHT};

// Made on first use and then kept. Their positions are written again each frame from the window's
// corner, so moving the window moves them too.
SpriteButton* gKeywordsButton = nullptr;
SpriteButton* gEndButton = nullptr;
SpriteButton* gPanelCancel = nullptr;
UiButton* gCloseButton = nullptr;

// A setting of 3 or more falls back to 1, which keeps it from running past the end of kLogFonts.
int Setting() { return gSettings.infoWindowFont < 3 ? gSettings.infoWindowFont : 1; }
GameFontId InputFont() { return Setting() == 0 ? FONT_3X6 : FONT_5X7; }

bool PadPresent() { return IsGamepadAvailable(0); }
bool PadDown(int button) { return PadPresent() && IsGamepadButtonDown(0, button); }
bool GlyphsShown() { return gInput.device == INPUT_GAMEPAD && CurrentPadGlyphSheet() != nullptr; }
bool CtrlKDown() {
    return (IsKeyDown(KEY_LEFT_CONTROL) || IsKeyDown(KEY_RIGHT_CONTROL)) && IsKeyDown(KEY_K);
}

// These are levels, not edges: a slot stays set for as long as the input is down. A missing
// gamepad reads as all its buttons up.
TalkLatches ReadTalkInputs() {
    TalkLatches in{};
    in[TALK_PAD_FACE_RIGHT] = PadDown(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    in[TALK_PAD_FACE_UP] = PadDown(GAMEPAD_BUTTON_RIGHT_FACE_UP);
    in[TALK_PAD_FACE_DOWN] = PadDown(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    in[TALK_KEY_ESCAPE] = IsKeyDown(KEY_ESCAPE);
    in[TALK_KEY_CTRL_K] = CtrlKDown();
    in[TALK_KEY_ENTER] = IsKeyDown(KEY_ENTER) || IsKeyDown(KEY_KP_ENTER);
    return in;
}

bool Released(const TalkLatches& now, TalkLatch which) {
    // True only when the input was down in the saved latches and is up now, so it depends on
    // RunTalkScreen saving the latches after all checks of the frame are done.
    return gTalkScreen.talkLatches[which] && !now[which];
}

// Uses the same font and spacing of 1 as DrawTalkInputLine, so the width limit and the cursor's
// place agree with what is drawn.
int MeasureInput(const char* text) {
    const GameFontId id = InputFont();
    return static_cast<int>(MeasureTextEx(UsableFont(GetGameFont(id)), text, static_cast<float>(GameFontSize(id)), 1.0f).x);
}

void CreateTalkButtons() {
    const SpriteImage* slices = GetGameScreenPicture(GSP_BUTTON_SLICES);
    if (gKeywordsButton == nullptr) {
        gKeywordsButton = NewSliceCaptionButton(slices, 54, 13, "Keywords", kGameCaptionBrown, kGameCaptionLight);
    }
    if (gEndButton == nullptr) {
        gEndButton = NewSliceCaptionButton(slices, 80, 13, "End Conversation", kGameCaptionBrown, kGameCaptionLight);
    }
    // The pictures are assigned on every call, not just at creation, so the buttons follow
    // whatever the lookups return now.
    gKeywordsButton->sprite = slices;
    gEndButton->sprite = slices;
    if (gCloseButton == nullptr) {
        gCloseButton = NewUiButton(0, 0, 11, 12, nullptr, 0, 1, 2, nullptr, 0, -1);
    }
    gCloseButton->sprite = GetLoadedGfxSprite(kGfxCloseButton);
}

void CreateKeywordPanelButtons() {
    if (gPanelCancel == nullptr) {
        gPanelCancel = NewSliceCaptionButton(GetGameScreenPicture(GSP_BUTTON_SLICES), 50, 13, "Cancel",
                                             kGameCaptionBrown, kGameCaptionLight);
    }
    gPanelCancel->sprite = GetGameScreenPicture(GSP_BUTTON_SLICES);
}

// The largest first line that still fills the view: 12 lines with 8 visible give 4. A log that
// fits gives 0, so it cannot be scrolled.
int32_t MaxScroll() {
    const int32_t max = gTalkLog.lineCount - gTalkLog.visibleLines;
    return max > 0 ? max : 0;
}

void ScrollBy(int32_t lines) {
    int32_t scroll = gTalkLog.scroll + lines;
    if (scroll > MaxScroll()) scroll = MaxScroll();
    if (scroll < 0) scroll = 0;
    gTalkLog.scroll = scroll;
}

void ScrollLogToEnd() {
    if (gTalkLog.lineCount > gTalkLog.visibleLines) gTalkLog.scroll = gTalkLog.lineCount - gTalkLog.visibleLines;
}

// Submits the input; a "bye" ends the talk.
void Submit() {
    SubmitTalkLine();
    // The log going inactive during the submit is the sign that the talk is over. The mode may
    // therefore have changed when this returns, and callers that go on must check it.
    if (!gTalkLog.active) EndTalkScreen();
}

void StepTypewriter() {
    TalkLog& log = gTalkLog;
    if (!log.active) return;
    if (!log.typeDone) {
        // With the delay of 1 set by OpenTalk this passes every frame. A line of 5 characters
        // takes 5 steps, and a sixth moves on to the next line.
        if (++log.typeCounter >= log.typeDelay) {
            log.typeCounter = 0;
            if (log.typeLine >= log.lineCount) {
                log.typeDone = 1;
            } else if (log.typeChar < static_cast<int32_t>(strnlen(log.lines[log.typeLine], kTalkLogLineSize))) {
                ++log.typeChar;
            } else {
                ++log.typeLine;
                log.typeChar = 0;
                if (log.typeLine >= log.lineCount) log.typeDone = 1;
            }
        }
    }
    // The cursor blinks only once typing is done, flipping every cursorPeriod frames; OpenTalk
    // sets 30.
    if (log.typeDone) {
        if (++log.cursorCounter >= log.cursorPeriod) {
            log.cursorCounter = 0;
            log.cursorVisible = !log.cursorVisible;
        }
    }
}

void DrawWindow() {
    TalkScreenState& t = gTalkScreen;
    if (!t.fadeDone) {
        // The fade takes 22 frames: 21 steps reach 252, and the next passes 255 and is capped. The
        // cap must come before the cast to unsigned char, which cannot hold more than 255.
        t.fadeAlpha += 12.0f;
        if (t.fadeAlpha >= 255.0f) {
            t.fadeAlpha = 255.0f;
            t.fadeDone = 1;
        }
    }
    const unsigned char alpha = t.fadeDone ? 255 : static_cast<unsigned char>(t.fadeAlpha);
    const Color tint{255, 255, 255, alpha};
    if (IsGfxLoaded(kGfxTalkWindow)) {
        DrawGfxFrame(kGfxTalkWindow, t.windowX, t.windowY, tint, 0, 0, 0, 0.0f, 1.0f);
    } else {
        DrawRectangle(t.windowX, t.windowY, t.windowWidth, t.windowHeight, Fade(kFallbackFill, alpha / 255.0f));
    }
    const Dialogue* dialogue = gCurrentNpc != nullptr ? gCurrentNpc->dialogue : nullptr;
    const char* name = dialogue != nullptr ? dialogue->name : "NPC";
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    const float size = static_cast<float>(GameFontSize(FONT_5X7));
    const int width = static_cast<int>(MeasureTextEx(font, name, size, 1.0f).x);
    Color colour = kTalkTextColour;
    // While the window fades in, the name takes its alpha and the portrait is left out, as the
    // function returns here.
    if (!t.fadeDone) {
        colour.a = alpha;
        DrawTextEx(font, name, {static_cast<float>(t.windowX + (260 - width) / 2 + 12), static_cast<float>(t.windowY + 5)},
                   size, 1.0f, colour);
        return;
    }
    DrawTextEx(font, name, {static_cast<float>(t.windowX + 131 - width / 2), static_cast<float>(t.windowY + 5)}, size,
               1.0f, colour);
    const int32_t portrait = gCurrentNpc != nullptr ? gCurrentNpc->portraitGfxId : 0;
    if (portrait >= 1 && portrait <= kLastPortraitGfx && IsGfxLoaded(portrait)) {
        DrawGfxFrame(portrait, t.windowX + 265, t.windowY + 3, WHITE, 0, 0, 0, 0.0f, 1.0f);
    }
}

void OpenKeywordPanel() {
    KeywordPanelState& p = gKeywordPanel;
    p.open = 1;
    p.selected = 0;
    p.topRow = 0;
    LayoutKeywordPanel();
    // RunTalkScreen lowers the cooldown before the inputs are checked, so 8 means that the next
    // seven frames ignore Escape and the right face button in the panel.
    gTalkScreen.talkCooldown = kNpcCooldownFrames;
    gTalkScreen.talkLatches = {};
}

void CloseKeywordPanel() {
    gKeywordPanel.open = 0;
    gTalkScreen.talkCooldown = kNpcCooldownFrames;
    gTalkScreen.talkLatches = {};
}

void ChooseKeyword(int32_t index) {
    const char* keyword = GetPanelKeyword(index);
    TalkInput& in = gTalkInput;
    // The copy is cut to leave room for the terminator. The cursor goes to the end, as if the
    // keyword had been typed.
    const size_t n = strnlen(keyword, kTalkInputSize - 1);
    std::memcpy(in.text, keyword, n);
    in.text[n] = '\0';
    in.length = static_cast<int32_t>(n);
    in.cursor = in.length;
    // The panel closes before the submit and without a cooldown. An empty keyword only closes it
    // and sends nothing.
    gKeywordPanel.open = 0;
    if (in.length > 0) {
        ScrollLogToEnd();
        Submit();
    }
}

void RunKeywordPanel(const TalkLatches& now) {
    TalkScreenState& t = gTalkScreen;
    DrawKeywordPanel();
    const int32_t clicked = UpdateKeywordPanel();
    CreateKeywordPanelButtons();
    gPanelCancel->x = t.windowX + 249 - gPanelCancel->width;
    gPanelCancel->y = t.windowY + 153;
    if (IsPointerLive()) UpdateSpriteButton(gPanelCancel);
    // The click is read before drawing and acted on after it, so the panel is still drawn whole in
    // the frame that closes it.
    const bool cancelClicked = gPanelCancel->state == BUTTON_CLICKED;
    DrawSliceCaptionButton(gPanelCancel, 255);
    if (GlyphsShown()) {
        DrawPadGlyphFaceRight(gPanelCancel->x + gPanelCancel->width + 2, gPanelCancel->y - 2,
                              now[TALK_PAD_FACE_RIGHT] ? 1 : 0);
    }
    // A clicked keyword wins over Cancel and over the keys in the same frame.
    if (clicked >= 0) {
        ChooseKeyword(clicked);
        return;
    }
    // The cooldown holds back only the keys; a mouse click on Cancel works at once.
    if (cancelClicked ||
        (t.talkCooldown == 0 && (Released(now, TALK_KEY_ESCAPE) || Released(now, TALK_PAD_FACE_RIGHT)))) {
        gPanelCancel->state = BUTTON_NORMAL;
        CloseKeywordPanel();
        return;
    }
    // Enter acts on release here while the input line acts on its press. The same keystroke
    // therefore cannot choose a keyword and then also submit the line once the panel is closed.
    if (Released(now, TALK_KEY_ENTER) || Released(now, TALK_PAD_FACE_DOWN)) ChooseKeyword(gKeywordPanel.selected);
}

void ScrollLog() {
    TalkScreenState& t = gTalkScreen;
    TalkLog& log = gTalkLog;
    if (!log.typeDone) {
        if (log.scroll + log.visibleLines <= log.typeLine) log.scroll = log.typeLine - log.visibleLines + 1;
        t.wheelSum = 0.0f;
        return;
    }
    // Wheel movement adds up over frames, and a total of 3 moves the log by one line. The sum then
    // restarts at zero, so any excess is lost.
    t.wheelSum += GetMouseWheelMove();
    if (t.wheelSum >= 3.0f) {
        t.wheelSum = 0.0f;
        ScrollBy(-1);
    } else if (t.wheelSum <= -3.0f) {
        t.wheelSum = 0.0f;
        ScrollBy(1);
    }
    const bool up = IsKeyDown(KEY_UP);
    const bool down = IsKeyDown(KEY_DOWN);
    if (up || down) {
        // The first frame of a press scrolls at once and sets the count to 1. If the key stays
        // down, the next scrolls come at counts 13, 17 and 21. With both keys down, up wins.
        const bool fire = t.scrollHold == 0 ? true : StepTalkScrollRepeat(&t.scrollHold);
        if (t.scrollHold == 0) t.scrollHold = 1;
        if (fire) ScrollBy(up ? -1 : 1);
    } else {
        t.scrollHold = 0;
    }
    if (PadPresent()) {
        // The stick has no repeat delay: past half tilt it scrolls one line every frame.
        const float y = GetGamepadAxisMovement(0, GAMEPAD_AXIS_RIGHT_Y);
        if (y < -0.5f) ScrollBy(-1);
        if (y > 0.5f) ScrollBy(1);
    }
}

void RunLog(const TalkLatches& now) {
    TalkScreenState& t = gTalkScreen;
    ScrollLog();
    DrawTalkLog();
    if (t.padKeyboardOpen) DrawTalkPadKeyboard();
    DrawTalkInputLine();
    if (t.padKeyboardOpen) {
        UpdateTalkPadKeyboard();
        // An entered line may have ended the talk. Going on would draw and test buttons for a
        // window that is already closed.
        if (gNpcEncounter.mode != NPC_MODE_TALK) return;
    } else if ((t.talkLatches[TALK_KEY_CTRL_K] || now[TALK_KEY_CTRL_K]) && gTalkInput.length == 0) {
        while (GetCharPressed() != 0) {
        }
    } else {
        UpdateTalkInputKeyboard();
        if (gNpcEncounter.mode != NPC_MODE_TALK) return;
    }
    gKeywordsButton->x = t.windowX + 15;
    gKeywordsButton->y = t.windowY + 153;
    gEndButton->x = t.windowX + 249 - gEndButton->width;
    gEndButton->y = t.windowY + 153;
    if (IsPointerLive()) {
        UpdateSpriteButton(gKeywordsButton);
        UpdateSpriteButton(gEndButton);
    }
    // Both clicks are saved before the held keys overwrite the states below. That overwrite only
    // makes the buttons look pressed and must not hide a click.
    const bool keywordsClicked = gKeywordsButton->state == BUTTON_CLICKED;
    const bool endClicked = gEndButton->state == BUTTON_CLICKED;
    const bool ready = t.talkCooldown == 0 && !t.padKeyboardOpen;
    if (ready && (now[TALK_PAD_FACE_UP] || now[TALK_KEY_CTRL_K])) gKeywordsButton->state = BUTTON_PRESSED;
    if (ready && (now[TALK_KEY_ESCAPE] || now[TALK_PAD_FACE_RIGHT])) gEndButton->state = BUTTON_PRESSED;
    DrawSliceCaptionButton(gKeywordsButton, 255);
    DrawSliceCaptionButton(gEndButton, 255);
    if (GlyphsShown()) {
        DrawPadGlyphFaceUp(gKeywordsButton->x + gKeywordsButton->width + 2, gKeywordsButton->y - 2,
                           now[TALK_PAD_FACE_UP] ? 1 : 0);
        DrawPadGlyphFaceRight(gEndButton->x - 18, gEndButton->y - 2, now[TALK_PAD_FACE_RIGHT] ? 1 : 0);
    }
    // Unlike the keyword panel, the log also ignores mouse clicks on its two buttons during the
    // cooldown.
    if (t.talkCooldown != 0) return;
    if (Released(now, TALK_PAD_FACE_RIGHT) || Released(now, TALK_KEY_ESCAPE) || endClicked) {
        gEndButton->state = BUTTON_NORMAL;
        // Going back closes one layer at a time: first the on-screen keyboard, then the talk.
        if (t.padKeyboardOpen) {
            t.padKeyboardOpen = 0;
        } else {
            EndTalkScreen();
        }
        return;
    }
    if ((Released(now, TALK_PAD_FACE_UP) || Released(now, TALK_KEY_CTRL_K) || keywordsClicked) && !t.padKeyboardOpen) {
        gKeywordsButton->state = BUTTON_NORMAL;
        if (CountPanelKeywords() > 0) OpenKeywordPanel();
        return;
    }
    if (gInput.device == INPUT_GAMEPAD && !t.padKeyboardOpen && Released(now, TALK_PAD_FACE_DOWN)) {
        // The ENTER key of the on-screen keyboard acts when the lower face button goes down and
        // closes the keyboard. The release of that same press arrives here and would open it
        // again, so the flag uses it up.
        if (t.padKeyboardJustSubmitted) {
            t.padKeyboardJustSubmitted = 0;
        } else {
            t.padKeyboardOpen = 1;
            t.padKeyboardRow = 1;
            t.padKeyboardColumn = 0;
            t.talkCooldown = kNpcCooldownFrames;
        }
    }
}

void DeleteBeforeCursor() {
    TalkInput& in = gTalkInput;
    if (in.cursor <= 0 || in.cursor > in.length) return;
    // The extra byte carries the terminator along. In "abc" with the cursor at 2, two bytes move
    // left over the b, giving "ac" with the cursor at 1.
    std::memmove(in.text + in.cursor - 1, in.text + in.cursor, static_cast<size_t>(in.length - in.cursor + 1));
    --in.cursor;
    --in.length;
}

void DeleteAtCursor() {
    TalkInput& in = gTalkInput;
    if (in.cursor < 0 || in.cursor >= in.length) return;
    // The count includes the terminator: in "abc" with the cursor at 1, the c and the terminator
    // move left. The cursor stays where it is.
    std::memmove(in.text + in.cursor, in.text + in.cursor + 1, static_cast<size_t>(in.length - in.cursor));
    --in.length;
}

void ApplyEditKey(int key) {
    TalkInput& in = gTalkInput;
    switch (key) {
        case KEY_BACKSPACE: DeleteBeforeCursor(); break;
        case KEY_DELETE: DeleteAtCursor(); break;
        case KEY_LEFT:
            if (in.cursor > 0) --in.cursor;
            break;
        case KEY_RIGHT:
            if (in.cursor < in.length) ++in.cursor;
            break;
        default: break;
    }
}

}  // namespace

bool StepTalkEditRepeat(int32_t* framesHeld) {
    ++*framesHeld;
    // Fires at counts 13, 16, 19 and so on. The first edit is not made here but by the caller, on
    // the press itself.
    return *framesHeld >= 13 && (*framesHeld - 13) % 3 == 0;
}

bool StepTalkScrollRepeat(int32_t* framesHeld) {
    ++*framesHeld;
    return *framesHeld >= 13 && (*framesHeld - 13) % 4 == 0;
}

void MovePadKeyboard(int32_t* row, int32_t* column, int32_t rowDelta, int32_t columnDelta) {
    int32_t r = *row < 0 ? 0 : (*row > 4 ? 4 : *row);
    int32_t c = *column < 0 ? 0 : (*column > 9 ? 9 : *column);
    if (rowDelta != 0) {
        const int32_t next = r + rowDelta < 0 ? 0 : (r + rowDelta > 4 ? 4 : r + rowDelta);
        // The bottom row has three wide keys, known by columns 1, 5 and 8. Entering it picks the
        // key below the current column, so column 4 becomes 5; moving up again keeps 5.
        if (next == 4 && r != 4) c = c <= 2 ? 1 : (c <= 6 ? 5 : 8);
        r = next;
    }
    if (columnDelta != 0) {
        if (r == 4) {
            // Sideways moves on the bottom row go from key to key: from column 5 the index is 1, a
            // step right makes it 2, and the column becomes 8.
            const int32_t wide = c <= 2 ? 0 : (c <= 6 ? 1 : 2);
            const int32_t next = wide + columnDelta < 0 ? 0 : (wide + columnDelta > 2 ? 2 : wide + columnDelta);
            c = next == 0 ? 1 : (next == 1 ? 5 : 8);
        } else {
            c += columnDelta;
            if (c < 0) c = 0;
            if (c > 9) c = 9;
        }
    }
    *row = r;
    *column = c;
}

char PadKeyboardChar(int32_t row, int32_t column) {
    // Out-of-range positions, the bottom row among them, give 0, which InsertTalkInputChar refuses
    // as unprintable.
    if (row < 0 || row > 3 || column < 0 || column > 9) return 0;
    return kPadKeyRows[row][column];
}

bool InsertTalkInputChar(int character) {
    TalkInput& in = gTalkInput;
    if (character < 32 || character > 126) return false;
    // One more character and the terminator must still fit, so the longest accepted line has
    // kTalkInputSize - 1 characters.
    if (in.length < 0 || in.length > kTalkInputSize - 2) return false;
    if (in.cursor < 0 || in.cursor > in.length) in.cursor = in.length;
    char trial[kTalkInputSize];
    std::memcpy(trial, in.text, static_cast<size_t>(in.cursor));
    trial[in.cursor] = static_cast<char>(character);
    std::memcpy(trial + in.cursor + 1, in.text + in.cursor, static_cast<size_t>(in.length - in.cursor));
    trial[in.length + 1] = '\0';
    // The new line is built in a copy and measured together with the prompt. If it is too wide,
    // the input keeps its old text, length and cursor.
    if (MeasureInput("> ") + MeasureInput(trial) > kTalkInputWidth) return false;
    std::memcpy(in.text, trial, static_cast<size_t>(in.length + 2));
    ++in.length;
    ++in.cursor;
    return true;
}

void UpdateTalkInputKeyboard() {
    TalkInput& in = gTalkInput;
    // The queue is emptied in one go, and characters that do not fit are dropped instead of
    // waiting for a later frame.
    for (int c = GetCharPressed(); c != 0; c = GetCharPressed()) InsertTalkInputChar(c);
    bool pressedAny = false;
    for (int key : kEditKeys) {
        // Each key pressed this frame is applied, but only the last one in kEditKeys order is
        // remembered for repeating. pressedAny keeps the repeat count from advancing in the same
        // frame.
        if (IsKeyPressed(key)) {
            ApplyEditKey(key);
            in.heldKey = key;
            in.heldFrames = 0;
            in.repeating = 1;
            pressedAny = true;
        }
    }
    if (!pressedAny && in.repeating) {
        if (IsKeyDown(in.heldKey)) {
            if (StepTalkEditRepeat(&in.heldFrames)) ApplyEditKey(in.heldKey);
        } else {
            in.repeating = 0;
            in.heldKey = 0;
            in.heldFrames = 0;
        }
    }
    if (IsKeyPressed(KEY_HOME)) in.cursor = 0;
    if (IsKeyPressed(KEY_END)) in.cursor = in.length;
    // Enter comes last so that characters typed in the same frame are part of the submitted line.
    // The submit may end the talk, so nothing should touch the input after it.
    if (IsKeyPressed(KEY_ENTER) || IsKeyPressed(KEY_KP_ENTER)) Submit();
}

void DrawTalkLog() {
    const TalkLog& log = gTalkLog;
    if (!log.active || log.font == nullptr || log.scroll >= log.lineCount) return;
    const Font font = UsableFont(*log.font);
    const float size = static_cast<float>(log.fontSize);
    static char cut[kTalkLogLineSize];
    for (int32_t k = 0; k < log.visibleLines; ++k) {
        const int32_t i = log.scroll + k;
        if (i < 0 || i >= log.lineCount || i >= kTalkLogLines) break;
        // Lines below the one being typed are already in the log but stay hidden until the
        // typewriter reaches them.
        if (i > log.typeLine && !log.typeDone) break;
        const char* text = log.lines[i];
        if (i == log.typeLine && !log.typeDone) {
            // Only the typed part is copied, and the count is held to both the line's length and
            // the buffer. The stored line stays whole, because its length tells StepTypewriter
            // when to move on.
            int32_t n = log.typeChar < kTalkLogLineSize - 1 ? log.typeChar : kTalkLogLineSize - 1;
            const int32_t length = static_cast<int32_t>(strnlen(log.lines[i], kTalkLogLineSize - 1));
            if (n > length) n = length;
            std::memcpy(cut, log.lines[i], static_cast<size_t>(n));
            cut[n] = '\0';
            text = cut;
        }
        const Color colour = log.lineSpeaker[i] == npcSpeakerParty ? kTalkPartyColour : log.colour;
        DrawTextEx(font, text,
                   {static_cast<float>(log.x + log.margin + log.lineIndent[i]),
                    static_cast<float>(log.y + log.margin + k * (log.fontSize + 2))},
                   size, static_cast<float>(log.spacing), colour);
    }
}

void DrawTalkInputLine() {
    const TalkScreenState& t = gTalkScreen;
    const GameFontId id = InputFont();
    const Font font = UsableFont(GetGameFont(id));
    const float size = static_cast<float>(GameFontSize(id));
    const float x = static_cast<float>(t.windowX + 14);
    const float y = static_cast<float>(t.windowY + 185);
    DrawTextEx(font, "> ", {x, y}, size, 1.0f, kTalkTextColour);
    const float textX = x + static_cast<float>(MeasureInput("> "));
    DrawTextEx(font, gTalkInput.text, {textX, y}, size, 1.0f, kTalkTextColour);
    if (gTalkLog.cursorVisible) {
        char before[kTalkInputSize];
        // The text up to the cursor is copied out so that its width gives the cursor's x. The
        // clamps keep an out-of-range cursor from reading or writing past the arrays.
        int32_t n = gTalkInput.cursor < 0 ? 0 : gTalkInput.cursor;
        if (n > kTalkInputSize - 1) n = kTalkInputSize - 1;
        std::memcpy(before, gTalkInput.text, static_cast<size_t>(n));
        before[n] = '\0';
        DrawRectangle(static_cast<int>(textX) + MeasureInput(before), static_cast<int>(y), gTalkLog.cursorWidth,
                      GameFontSize(id), kTalkTextColour);
    }
}

void DrawTalkPadKeyboard() {
    const TalkScreenState& t = gTalkScreen;
    DrawInfoWindowFrame(t.windowX + 31, t.windowY + 26, 201, 116);
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    const float size = static_cast<float>(GameFontSize(FONT_5X7));
    char key[2] = {0, 0};
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t c = 0; c < kPadKeyboardColumns; ++c) {
            // Keys are 14 by 10 pixels on a grid of 15 by 11. A fifth row would start at 63 + 4 *
            // 11 = 107, which is where the wide keys are drawn.
            const int x = t.windowX + 57 + c * 15;
            const int y = t.windowY + 63 + r * 11;
            if (r == t.padKeyboardRow && c == t.padKeyboardColumn) DrawRectangle(x, y, 14, 10, kKeyHighlight);
            key[0] = kPadKeyRows[r][c];
            DrawTextEx(font, key, {static_cast<float>(x + 4), static_cast<float>(y + 1)}, size, 1.0f, kTalkTextColour);
        }
    }
    struct WideKey {
        const char* caption;
        int32_t column, x, width;
    };
    // The columns must match those MovePadKeyboard sets on row 4, or the selected wide key would
    // not be highlighted.
    constexpr WideKey kWide[3] = {{"DEL", 1, 57, 44}, {"SPACE", 5, 102, 59}, {"ENTER", 8, 162, 44}};
    for (const WideKey& k : kWide) {
        const int x = t.windowX + k.x;
        const int y = t.windowY + 107;
        if (t.padKeyboardRow == 4 && t.padKeyboardColumn == k.column) DrawRectangle(x, y, k.width, 10, kKeyHighlight);
        DrawTextAligned(font, k.caption, x + k.width / 2, y + 1, static_cast<int>(size), 1.0f, kTalkTextColour, 1, 0, 0);
    }
}

void UpdateTalkPadKeyboard() {
    TalkScreenState& t = gTalkScreen;
    // Opposite directions in the same frame cancel out. A diagonal is carried out as a row move
    // followed by a column move.
    const int32_t dy = (IsPadNavDownRepeat() ? 1 : 0) - (IsPadNavUpRepeat() ? 1 : 0);
    const int32_t dx = (IsPadNavRightRepeat() ? 1 : 0) - (IsPadNavLeftRepeat() ? 1 : 0);
    if (dy != 0) MovePadKeyboard(&t.padKeyboardRow, &t.padKeyboardColumn, dy, 0);
    if (dx != 0) MovePadKeyboard(&t.padKeyboardRow, &t.padKeyboardColumn, 0, dx);
    if (!(PadPresent() && IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN))) return;
    if (t.padKeyboardRow < 4) {
        char c = PadKeyboardChar(t.padKeyboardRow, t.padKeyboardColumn);
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        InsertTalkInputChar(c);
    } else if (t.padKeyboardColumn <= 2) {
        DeleteBeforeCursor();
    } else if (t.padKeyboardColumn <= 6) {
        InsertTalkInputChar(' ');
    } else {
        // Both flags are set before the submit, because a submit that ends the talk clears them in
        // EndTalkScreen. Setting them afterwards would carry the flag into the next talk.
        t.padKeyboardOpen = 0;
        t.padKeyboardJustSubmitted = 1;
        Submit();
    }
}

void OpenTalk() {
    TalkScreenState& t = gTalkScreen;
    LoadGfxCategory(kGfxNavigationCategory);
    const SpriteImage* window = IsGfxLoaded(kGfxTalkWindow) ? GetLoadedGfxSprite(kGfxTalkWindow) : nullptr;
    // Without a usable picture the nominal size is taken, so the window is still centred and the
    // fallback rectangle has a size.
    const bool sized = window != nullptr && window->texture.width > 0 && window->texture.height > 0;
    t.windowWidth = sized ? window->texture.width : NominalPictureWidth("npc-talk.png");
    t.windowHeight = sized ? window->texture.height : NominalPictureHeight("npc-talk.png");
    t.windowX = static_cast<int32_t>(kViewRect.x) + (static_cast<int32_t>(kViewRect.width) - t.windowWidth) / 2;
    t.windowY = static_cast<int32_t>(kViewRect.y) + (static_cast<int32_t>(kViewRect.height) - t.windowHeight) / 2;
    t.fadeAlpha = 0.0f;
    t.fadeDone = 0;
    t.scrollHold = 0;
    t.wheelSum = 0.0f;

    TalkLog& log = gTalkLog;
    const GameFontId logFont = kLogFonts[Setting()];
    log.font = &gFonts[logFont];
    log.fontSize = GameFontSize(logFont);
    log.x = t.windowX + 15;
    log.y = t.windowY + 22;
    log.width = 233;
    log.height = 124;
    log.margin = 2;
    log.spacing = 1;
    log.colour = kTalkTextColour;
    log.lineCount = 0;
    log.scroll = 0;
    // The 120 is the log's height of 124 less the margin of 2 at top and bottom. Each line takes
    // the font size plus 2, so a size of 8 would give 12 lines.
    log.visibleLines = 120 / (log.fontSize + 2);
    log.typeLine = 0;
    log.typeChar = 0;
    log.typeDelay = 1;
    log.typeCounter = 0;
    log.typeDone = 0;
    log.cursorCounter = 0;
    log.cursorVisible = 1;
    log.cursorWidth = 4;
    log.cursorPeriod = 30;
    for (int i = 0; i < kTalkLogLines; ++i) {
        log.lines[i][0] = '\0';
        log.lineIndent[i] = 0;
        log.lineSpeaker[i] = 0;
    }
    log.active = 1;
    log.dialogue = gCurrentNpc != nullptr ? gCurrentNpc->dialogue : nullptr;

    gKeywordPanel.open = 0;
    gKeywordPanel.selected = 0;
    gKeywordPanel.topRow = 0;
    t.padKeyboardOpen = 0;
    t.padKeyboardJustSubmitted = 0;
    t.padKeyboardRow = 1;
    t.padKeyboardColumn = 0;
    t.talkLatches = {};
    t.talkCooldown = 0;
    gTalkInput = TalkInput{};

    Dialogue* dialogue = log.dialogue;
    const char* speaker = dialogue != nullptr ? dialogue->name : "NPC";
    const DialogueTopic* greeting = dialogue != nullptr ? FindGreetingTopic(dialogue) : nullptr;
    // An NPC without a dialogue or a greeting topic gets one of the three default lines at random.
    const char* text = greeting != nullptr ? greeting->answer : kDefaultGreetings[RandomValueBetween(0, 2)];
    static char line[kTalkLineMax + 72];
    // The name is cut to 63 characters and the text to 1023, and the buffer size limits the whole
    // line as well.
    std::snprintf(line, sizeof line, "%.63s> %.1023s", speaker, text);
    AddTalkLogLine(line, npcSpeakerNpc);
    CreateTalkButtons();
}

void EndTalkScreen() {
    TalkScreenState& t = gTalkScreen;
    gTalkLog.active = 0;
    gTalkLog.dialogue = nullptr;
    t.fadeAlpha = 0.0f;
    t.fadeDone = 0;
    t.padKeyboardOpen = 0;
    t.padKeyboardJustSubmitted = 0;
    gKeywordPanel.open = 0;
    t.talkLatches = {};
    t.talkCooldown = 0;
    // The return to the menu comes last, after the talk's own state is cleared. Callers learn of
    // the end by finding that the mode is no longer NPC_MODE_TALK.
    ReturnToNpcMenu();
}

void RunTalkScreen() {
    TalkScreenState& t = gTalkScreen;
    CreateTalkButtons();
    PrepareExplorationView();
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawExplorationView();
    DrawGameHud();
    DrawWindow();
    StepTypewriter();
    // Lowered before any input is checked, so a cooldown of 1 no longer blocks anything in this
    // frame.
    if (t.talkCooldown > 0) --t.talkCooldown;
    const TalkLatches now = ReadTalkInputs();

    gCloseButton->x = t.windowX + 299;
    gCloseButton->y = t.windowY + 61;
    if (IsPointerLive()) UpdateUiButton(gCloseButton);
    // The click is saved first, since a held Escape or right face button overwrites the state just
    // to show the button pressed.
    const bool closeClicked = gCloseButton->state == BUTTON_CLICKED;
    if (!t.padKeyboardOpen && t.talkCooldown == 0 && (now[TALK_KEY_ESCAPE] || now[TALK_PAD_FACE_RIGHT])) {
        gCloseButton->state = BUTTON_PRESSED;
    }
    DrawUiButtonOrFallback(gCloseButton, "x", FONT_3X6);
    if (GlyphsShown()) DrawPadGlyphFaceRight(t.windowX + 312, t.windowY + 61, now[TALK_PAD_FACE_RIGHT] ? 1 : 0);
    // The close button ends the talk even during a cooldown or with the keyword panel open.
    // Otherwise either the panel or the log runs, so a panel opened by the log first appears in
    // the next frame.
    if (closeClicked) {
        gCloseButton->state = BUTTON_NORMAL;
        EndTalkScreen();
    } else if (gKeywordPanel.open) {
        RunKeywordPanel(now);
    } else {
        RunLog(now);
    }
    // Saved only while the talk goes on, so the latches cleared by EndTalkScreen stay clear and no
    // old press counts as a release when the next talk starts.
    if (gNpcEncounter.mode == NPC_MODE_TALK) t.talkLatches = now;
    if (IsPointerLive()) DrawGamePointer();
    PresentScreenFrame();
}
