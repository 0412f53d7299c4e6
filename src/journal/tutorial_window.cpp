// The tutorial window: the page builder, the per-frame runner and the openings of a topic.
#include "journal/tutorial_window.h"

#include <cstdlib>
#include <cstring>

#include "core/game_state.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/exploration_state.h"
#include "journal/battle_illustration.h"
#include "journal/lockpick_illustration.h"
#include "journal/mapping_illustration.h"
#include "journal/spellbook_illustration.h"
#include "journal/crafting_illustration.h"
#include "journal/exploring_illustration.h"
#include "journal/inventory_illustration.h"
#include "journal/level_up_illustration.h"
#include "journal/rest_water_illustrations.h"
#include "journal/sheet_demo_kit.h"
#include "journal/overlay_backdrop.h"
#include "journal/tutorial_pages.h"
#include "raylib.h"
#include "ui/message_window.h"
#include "ui/screen_draw.h"
#include "ui/ui_button.h"

// Shows a tutorial topic one page at a time in a single message window. StartTutorialTopic resets
// gTutorial and BuildTutorialPage fills the window from its topic and page; RunTutorialWindow then
// steps the keys, the window and the shown page's clock once per frame. Turning a page goes
// through the window's closing: once it reaches the closed phase, DecideTutorialPageEnd picks the
// next page, the end of the topic or the chained tip. Topic, page and page count must be set
// before BuildTutorialPage, which reads them.
MessageWindow gTutorialWindow;

namespace {

constexpr int kCentreX = 320;
constexpr int kCentreY = 179;
constexpr int kMaxWidth = 420;
constexpr int kMaxHeight = 261;
constexpr int kPad = 0;

bool gWindowReady = false;  // InitMessageWindow has run (an empty data/ leaves it without a button)

// Titles, button captions and the checkbox: English, then Slovenian (empty falls back to English).
constexpr const char* kTutorialTitle[2] = {"Tutorial", ""};
constexpr const char* kTipTitle[2] = {"Tip", ""};
constexpr const char* kNextCaption[2] = {"Next", "Naprej"};
constexpr const char* kCloseCaption[2] = {"Close", "Zapri"};
constexpr const char* kSkipLabel[2] = {"Skip tutorials", ""};

const char* Local(const char* const pair[2]) {
    return TextOrFallback(gLanguage == LANGUAGE_SLOVENIAN ? pair[1] : pair[0], pair[0]);
}

// Pages count from 0, and a page without a row has no picture. The three mapping rows share one
// clock, which works because BuildTutorialPage zeroes the clocks whenever it builds a page.
constexpr TutorialIllustration kIllustrations[] = {
    {TUTORIAL_BATTLES, 2, DrawBattleIllustration, BattleIllustrationArea, CLOCK_NONE},
    {TUTORIAL_PICKING_LOCKS, 2, DrawLockpickIllustration, LockpickIllustrationArea, CLOCK_LOCKPICK},
    {TUTORIAL_MAPPING, 1, DrawMappingIllustration, MappingButtonsArea, CLOCK_MAPPING},
    {TUTORIAL_MAPPING, 3, DrawMappingNotesIllustration, MappingSmallArea, CLOCK_MAPPING},
    {TUTORIAL_MAPPING, 4, DrawMappingWalkIllustration, MappingSmallArea, CLOCK_MAPPING},
    {TUTORIAL_CASTING_SPELLS, 1, DrawSpellbookIllustration, SpellbookIllustrationArea, CLOCK_SPELLBOOK},
    {TUTORIAL_INVENTORY, 1, DrawInventoryIllustration, InventoryIllustrationArea, CLOCK_INVENTORY,
     GetInventoryDemoPeriod},
    {TUTORIAL_CRAFTING, 1, DrawCraftingIllustration, CraftingIllustrationArea, CLOCK_CRAFTING,
     GetCraftingDemoPeriod},
    {TUTORIAL_EXPLORING, 2, DrawExploringIllustration, ExploringIllustrationArea, CLOCK_EXPLORING,
     GetExploringDemoPeriod},
    {TUTORIAL_LEVELING_UP, 1, DrawLevelUpIllustration, LevelUpIllustrationArea, CLOCK_LEVEL_UP,
     GetLevelUpDemoPeriod},
    {TUTORIAL_RESTING, 1, DrawRestingIllustration, RestingIllustrationArea, CLOCK_RESTING,
     GetRestingDemoPeriod},
    {TUTORIAL_WATER, 1, DrawWaterIllustration, WaterIllustrationArea, CLOCK_NONE},
};

void EnsureWindow() {
    if (gWindowReady) return;
    InitMessageWindow(&gTutorialWindow);
    gWindowReady = true;
}

// The button owns its caption as a malloc block, so the literal is copied. The copy is made before
// the old text is freed: if malloc fails, the old caption stays valid. A window without a button
// is left as it is.
void SetButtonCaption(const char* caption) {
    SpriteButton* button = gTutorialWindow.closeButton;
    if (!button) return;
    if (button->caption && std::strcmp(button->caption, caption) == 0) return;
    const size_t n = std::strlen(caption);
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (!copy) return;
    std::memcpy(copy, caption, n + 1);
    std::free(button->caption);
    button->caption = copy;
}

bool PadKnown() { return gInput.padFamily != PAD_UNKNOWN; }

// A width of 0 means BuildTutorialPage left the picture out, so the page's clock stands still.
void AdvanceShownClock() {
    const TutorialIllustration* row = FindTutorialIllustration(gTutorial.currentTopic, gTutorial.page);
    if (!row || row->clock == CLOCK_NONE || gTutorialWindow.illustrationWidth <= 0) return;
    if (row->clock == CLOCK_LOCKPICK) {
        TickLockpickDemo(&gTutorialWindow);
    } else if (row->clock == CLOCK_SPELLBOOK) {
        TickSpellbookDemo(&gTutorialWindow);
    } else {
        int32_t& clock = gTutorialClocks[row->clock];
        // With a period of 100 the clock goes 98, 99, 0.
        clock = row->clockPeriod && clock + 1 >= row->clockPeriod() ? 0 : clock + 1;
    }
}

// Painted back to front: the captured screen, the window, the pad glyph, then the pointer, which
// the window would otherwise cover.
void DrawTutorialFrame() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawOverlayBackdrop();
    DrawMessageWindow(&gTutorialWindow, kTutorialTitleColour);
    DrawMessageWindowPadGlyph(&gTutorialWindow, 85, 86, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    if ((gInput.device == INPUT_MOUSE_KEYBOARD || gInput.cursor.active) && !gPointerSuppressed) DrawGamePointer();
    PresentScreenFrame();
}

}  // namespace

const TutorialIllustration* FindTutorialIllustration(int topic, int page) {
    for (const TutorialIllustration& row : kIllustrations) {
        if (row.topic == topic && row.page == page) return &row;
    }
    return nullptr;
}

// Leaves replay and modalDelay alone, so what a caller set in them survives the start. The page
// count has to be known before the page is built, because it decides the button's caption.
void StartTutorialTopic(int topic) {
    EnsureWindow();
    gTutorial.currentTopic = topic;
    gTutorial.page = 0;
    gTutorial.pageCount = GetTutorialPageCount(topic);
    gTutorial.closeRequested = 0;
    gTutorial.continued = 0;
    gTutorial.lockCounter = 0;
    MarkTutorialSeen(topic);
    BuildTutorialPage();
}

void OpenTutorial(int topic, bool modal) {
    EnsureWindow();
    if (modal) {
        // StepTutorialDelay counts this down: the first frame is left to the screen below, the
        // second captures the backdrop.
        gTutorial.modalDelay = 2;
        gPointerSuppressed = true;
    }
    StartTutorialTopic(topic);
}

void BuildTutorialPage() {
    MessageWindow* w = &gTutorialWindow;
    const int topic = gTutorial.currentTopic;
    const int page = gTutorial.page;
    const bool slovenian = gLanguage == LANGUAGE_SLOVENIAN;
    const char* title = Local(topic == TUTORIAL_TIP_BOOK ? kTipTitle : kTutorialTitle);
    const char* heading = "";
    // Without an English page the heading stays empty; an empty translated heading falls back to
    // the English one.
    if (const TutorialPageText* en = GetTutorialPageText(topic, page, false)) {
        heading = TextOrFallback(GetTutorialPageText(topic, page, slovenian)->heading, en->heading);
    }
    FormatTutorialPageBody(topic, page, GetGlyphFamily(), slovenian, gTutorial.body, kTutorialBodySize);

    // Cleared first so that the previous page's picture can't carry over to a page without a row
    // or with an empty area.
    w->illustrationWidth = w->illustrationHeight = 0;
    w->illustrationCallback = nullptr;
    if (const TutorialIllustration* row = FindTutorialIllustration(topic, page)) {
        int32_t width = 0, height = 0;
        row->areaSize(&width, &height);
        if (width > 0 && height > 0) {
            w->illustrationWidth = width;
            w->illustrationHeight = height;
            w->illustrationCallback = row->callback;
        }
    }
    for (int32_t& clock : gTutorialClocks) clock = 0;

    // In a replay the empty label also stops RunTutorialWindow from writing the skip setting.
    const char* label = gTutorial.replay ? "" : Local(kSkipLabel);
    std::strncpy(w->checkboxLabel, label, sizeof w->checkboxLabel - 1);
    // strncpy leaves no terminator when the label fills the space it is given.
    w->checkboxLabel[sizeof w->checkboxLabel - 1] = '\0';
    w->ticked = IsSkipTutorials() ? 1 : 0;
    OpenMessageWindow(w, title, heading, gTutorial.body, topic, kCentreX, kCentreY, kMaxWidth, kMaxHeight);
    // Same page test as in DecideTutorialPageEnd, so with 3 pages, 0 and 1 read Next and 2 reads
    // Close.
    SetButtonCaption(Local(page < gTutorial.pageCount - 1 ? kNextCaption : kCloseCaption));
}

TutorialPageEnd DecideTutorialPageEnd(const TutorialState& s, uint32_t word) {
    if (!s.closeRequested && s.page < s.pageCount - 1) return TUTORIAL_NEXT_PAGE;
    const bool tipSeen = (word >> TUTORIAL_TIP_BOOK) & 1u;
    const bool skip = (word & TUTORIAL_FLAG_SKIP) != 0;
    // The tip follows if it is still unseen, this is no replay, the topic is neither the tip
    // itself nor TUTORIAL_NEW_PARTY, and either the topic is exploring or the skip flag is set. An
    // inventory topic therefore ends plainly with the flag clear, but leads to the tip with it
    // set.
    if (s.currentTopic == TUTORIAL_TIP_BOOK || s.currentTopic == TUTORIAL_NEW_PARTY || s.replay || tipSeen ||
        (s.currentTopic != TUTORIAL_EXPLORING && !skip)) {
        return TUTORIAL_END_TOPIC;
    }
    return TUTORIAL_CHAIN_TIP;
}

int StepTutorialDelay(TutorialState* s) {
    // Tested first, so a pending delay isn't used up while nothing is open.
    if (s->currentTopic == TUTORIAL_NONE) return 0;
    if (s->modalDelay == 2) {
        s->modalDelay = 1;
        return 1;
    }
    if (s->modalDelay == 1) {
        s->modalDelay = 0;
        return 2;
    }
    return 3;
}

bool StepTutorialKeys(TutorialState* s, uint8_t phase, const TutorialKeys& keys) {
    const bool open = phase == WINDOW_PHASE_OPENING || phase == WINDOW_PHASE_SHOWN;
    // Ignored once the window is closing, so a late Escape can't turn a page change under way into
    // the end of the topic. Escape and cancel win over a confirm of the same frame, and the flag
    // holds until the next StartTutorialTopic.
    if (open && (keys.escapePressed || keys.cancelPressed)) {
        s->closeRequested = 1;
        return false;
    }
    return phase == WINDOW_PHASE_SHOWN && keys.confirmPressed;
}

bool IsConfirmHeld() {
    if (IsKeyDown(KEY_ESCAPE) || IsKeyDown(KEY_ENTER) || IsKeyDown(KEY_KP_ENTER) || IsKeyDown(KEY_SPACE) ||
        IsKeyDown(KEY_X) || IsMouseButtonDown(MOUSE_BUTTON_LEFT)) {
        return true;
    }
    // With the cursor active this pad button counts even when the pad family is unknown.
    if (gInput.cursor.active && (IsKeyDown(KEY_COMMA) || IsGamepadButtonDown(kPad, GAMEPAD_BUTTON_RIGHT_FACE_DOWN))) {
        return true;
    }
    return PadKnown() && (IsGamepadButtonDown(kPad, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) ||
                          IsGamepadButtonDown(kPad, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT) ||
                          IsGamepadButtonDown(kPad, GAMEPAD_BUTTON_RIGHT_FACE_LEFT));
}

bool RunTutorialWindow() {
    const int delay = StepTutorialDelay(&gTutorial);
    if (delay <= 1) return false;
    // Has to come before this frame is drawn, or the backdrop would contain the tutorial window.
    if (delay == 2) CaptureOverlayBackdrop();
    if (IsKeyDown(KEY_ESCAPE)) gEscapeLatch = true;

    MessageWindow* w = &gTutorialWindow;
    TutorialKeys keys{};
    keys.escapePressed = IsKeyPressed(KEY_ESCAPE);
    keys.cancelPressed = PadKnown() && IsGamepadButtonPressed(kPad, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    keys.confirmPressed = IsKeyPressed(KEY_ENTER) || IsKeyPressed(KEY_KP_ENTER) || IsKeyPressed(KEY_SPACE) ||
                          (PadKnown() && IsGamepadButtonPressed(kPad, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
    // Judged by the phase the previous frame left, before the update below can change it.
    if (StepTutorialKeys(&gTutorial, w->phase, keys)) CloseMessageWindow(w);
    UpdateMessageWindow(w);
    if (w->checkboxLabel[0] != '\0' && (w->ticked != 0) != IsSkipTutorials()) SetSkipTutorials(w->ticked != 0);
    if (w->phase == WINDOW_PHASE_SHOWN) AdvanceShownClock();

    if (w->phase == WINDOW_PHASE_CLOSED) {
        switch (DecideTutorialPageEnd(gTutorial, gSettings.tutorialWord)) {
            case TUTORIAL_NEXT_PAGE:
                ++gTutorial.page;
                BuildTutorialPage();
                break;
            case TUTORIAL_END_TOPIC:
                // Tested again each frame until it holds. Meanwhile the frame is still taken, so
                // the key that closed the window can't act on the screen below.
                if (IsMessageWindowFadedOut(w) && !IsConfirmHeld()) {
                    gTutorial.currentTopic = TUTORIAL_NONE;
                    // Read before it is cleared, so that the book reopens with the topic and the
                    // replay flag already reset.
                    const bool replay = gTutorial.replay != 0;
                    gTutorial.replay = 0;
                    if (replay) ReopenTutorialBook();
                }
                break;
            case TUTORIAL_CHAIN_TIP:
                StartTutorialTopic(TUTORIAL_TIP_BOOK);
                // Set after the start, which clears it.
                gTutorial.continued = 1;
                break;
        }
    }
    // A turned page or the chained tip skips the opening phase; a topic opened on its own goes
    // through it on page 0.
    if ((gTutorial.page > 0 || gTutorial.continued) && w->phase == WINDOW_PHASE_OPENING) {
        FinishMessageWindowOpening(w);
    }
    DrawTutorialFrame();
    return true;
}
