// The game-over screen: the defeat picture, the HUD and a panel that slides up, types its message and
// offers Quit Game and Load Game (the load/save dialog in load-only mode).
#include "frontend/game_over.h"

#include <cstring>

#include "assets/fonts.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/paths.h"
#include "core/render_targets.h"
#include "core/text_table.h"
#include "exploration/exploration_state.h"
#include "exploration/game_hud.h"
#include "exploration/game_screen_assets.h"
#include "frontend/game_over_rules.h"
#include "frontend/load_save_dialog.h"
#include "ui/loading_box.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"
#include "world/world_state.h"

namespace {

// Runs the defeat screen once per frame: RunGameOverScreen draws the background and HUD, lets
// UpdateGameOverPanel move the panel and drive its two buttons, then runs the load dialog and the
// pending load. Quit raises gQuitFlag, while Load opens the dialog, and gLoadCountdown later
// triggers the load itself. LoadGameOverScreen must come first to create the picture and buttons
// that gGameOver holds until UnloadGameOverScreen. The panel's height lives in
// gExploration.panelBackdropY, not here.
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 13;
constexpr int kKitPanelWidth = 294;  // the kit's panel, when its picture is missing
constexpr int kMessageSize = 256;

struct GameOverPanelState {
    SpriteImage picture{};
    SpriteButton* loadButton = nullptr;
    SpriteButton* quitButton = nullptr;
    // Counts down to 0 one step per frame and decides how many letters of the message are visible.
    int32_t letterCounter = kGameOverLetterCounterStart;
    int32_t blinkCounter = 0;
    bool loaded = false;
};

GameOverPanelState gGameOver;

// Q or L (or their pad buttons) press the button while held and click it when let go.
void KeyDriveButton(SpriteButton* b, bool held) {
    // The click comes on release, not on press. Nothing here takes a button out of the clicked
    // state except a new press, so whoever handles the click has to reset it.
    if (held) {
        b->state = BUTTON_PRESSED;
    } else if (b->state == BUTTON_PRESSED) {
        b->state = BUTTON_CLICKED;
    }
}

void DriveButton(SpriteButton* b, int key, int padButton) {
    if (!b) return;
    // A live pointer takes over the button completely, and the key or pad button is not read that
    // frame.
    if (IsPointerLive()) {
        UpdateSpriteButton(b);
        return;
    }
    // Keys are ignored while the keyboard latch is running or the dialog is open; the pad checks
    // only the dialog.
    const bool free = gInput.keyboardLatch == 0 && !gLoadSaveDialogOpen;
    if (gInput.device == INPUT_KEYBOARD) {
        KeyDriveButton(b, free && IsKeyDown(key));
    } else if (gInput.device == INPUT_GAMEPAD) {
        KeyDriveButton(b, !gLoadSaveDialogOpen && IsGamepadButtonDown(0, padButton));
    }
}

void UpdateGameOverPanel() {
    GameOverPanelState& g = gGameOver;
    // A reference, so each frame's step of the slide is stored for the next one.
    int& top = gExploration.panelBackdropY;
    top = NextGameOverPanelTop(top);
    const SpriteImage* panel = GetGameScreenPicture(GSP_INFO_FIGHT);
    const int width = panel ? panel->texture.width : kKitPanelWidth;
    if (panel) DrawSpriteFrame(panel, 173, top, WHITE, 0, 0, 0, 0.0f, 1.0f);

    if (g.letterCounter > 0) --g.letterCounter;
    const char* message = GetText(gLanguage, "gameOverInfoTXT");
    static char shown[kMessageSize];
    // Capped at 255 so the terminator always fits the 256-byte buffer; the copy relies on the
    // letter count staying within this length.
    const int length = static_cast<int>(strnlen(message, kMessageSize - 1));
    const int letters = GameOverShownLetters(g.letterCounter, length);
    std::memcpy(shown, message, static_cast<size_t>(letters));
    shown[letters] = '\0';
    // The split works on the copy, leaving the text table's own string alone.
    SplitWords(shown);
    DrawWrappedWords(GetGameFont(FONT_3X6), 190, top + 14, width - 30, GameFontSize(FONT_3X6), 1, kGameOverText);

    if (g.quitButton) {
        g.quitButton->x = 191;
        g.quitButton->y = top + 43;
        DriveButton(g.quitButton, KEY_Q, GAMEPAD_BUTTON_LEFT_THUMB);
        DrawSliceCaptionButton(g.quitButton, 255);
        if (g.quitButton->state == BUTTON_CLICKED) gQuitFlag = true;
    }
    if (g.loadButton) {
        // Follows the panel's right edge: with width 294 the panel spans 173 to 467 and the button
        // 370 to 450, a 17-pixel margin against 18 on the quit side.
        g.loadButton->x = width + 76;
        g.loadButton->y = top + 43;
        DriveButton(g.loadButton, KEY_L, GAMEPAD_BUTTON_RIGHT_FACE_UP);
        DrawSliceCaptionButton(g.loadButton, 255);
    }
    if (gInput.device == INPUT_GAMEPAD && !gInput.cursor.active) {
        if (++g.blinkCounter > 120) g.blinkCounter = 0;
        if (g.loadButton) {
            DrawPadGlyphFaceUp(g.loadButton->x + g.loadButton->width - 4, g.loadButton->y - 1,
                               g.loadButton->state == BUTTON_PRESSED ? 1 : 0);
        }
    }
    if (g.loadButton && g.loadButton->state == BUTTON_CLICKED) {
        // Reset before the dialog opens, since a click made by key would otherwise stay and scan
        // the slots again every frame.
        g.loadButton->state = BUTTON_NORMAL;
        ScanSaveSlots();
        gLoadSaveDialogOpen = 1;
    }
}

// The host's loading service: the box, then the load into the running world on the frame from 2.
void RunGameOverLoad() {
    if (gLoadCountdown < 1) return;
    DrawLoadingBox();
    // Starting from 4, the box is drawn on counts 4, 3 and 2, and the load runs on 2. The earlier
    // frames put the box on screen before the load holds up the loop.
    const int32_t before = gLoadCountdown--;
    if (before != 2) return;
    const bool loaded = LoadGameFromSlot(gSelectedSaveSlot);
    // Ends the countdown whether or not the load worked, so after a failure the box goes away and
    // the panel can be used again.
    gLoadCountdown = 0;
    if (!loaded) return;
    // The frame the party died in must not live on: popups, choices, a running search, hover pointers.
    const int32_t panelTop = gExploration.panelBackdropY;
    // Only reached after a successful load; a failed one leaves the exploration state and the
    // game-over screen as they were.
    ResetExplorationState();
    gExploration.panelBackdropY = panelTop;
    gGameState = STATE_IN_GAME;
    ShowStatusToast(2 * kStatusDefaultFrames, "%s", GetText(gLanguage, "loadSuccessTXT"));
}

}  // namespace

void LoadGameOverScreen() {
    GameOverPanelState& g = gGameOver;
    // A second call would otherwise replace the buttons without freeing the first pair.
    if (g.loaded) return;
    char archive[kPathSize];
    FormatGuiArchivePath(archive, sizeof archive);
    // With no current map this counts as outdoors and picks the second picture.
    const bool indoor = gWorld.currentMap && gWorld.currentMap->indoor;
    LoadSpriteImageFromArchive(&g.picture, SPRITE_SINGLE, archive,
                               indoor ? "gameover-gover1.png" : "gameover-gover2.png", 0, 0);
    // Shared with the game screen's assets, so UnloadGameOverScreen does not free it.
    const SpriteImage* slices = GetGameScreenPicture(GSP_BUTTON_SLICES);
    g.quitButton = NewSliceCaptionButton(slices, kButtonWidth, kButtonHeight, GetText(gLanguage, "quitGameTXT"),
                                         kGameOverCaption, kGameOverText);
    g.loadButton = NewSliceCaptionButton(slices, kButtonWidth, kButtonHeight, GetText(gLanguage, "loadGameTXT"),
                                         kGameOverCaption, kGameOverText);
    g.loaded = true;
}

bool IsGameOverScreenLoaded() { return gGameOver.loaded; }

void UnloadGameOverScreen() {
    GameOverPanelState& g = gGameOver;
    UnloadPicture(&g.picture);
    FreeSpriteButton(&g.quitButton);
    FreeSpriteButton(&g.loadButton);
    g.loaded = false;
}

void RunGameOverScreen() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    if (const SpriteImage* picture = LoadedOrNull(gGameOver.picture)) {
        DrawSpriteFrame(picture, 110, 49, WHITE, 0, 0, 0, 0.0f, 1.0f);
    }
    DrawGameHud();
    UpdateGameOverPanel();
    // Drawn after the panel so the dialog lies over it; the loading box then covers both, and the
    // pointer goes on top.
    if (gLoadSaveDialogOpen) RunLoadSaveDialog(DIALOG_LOAD_ONLY);
    RunGameOverLoad();
    if (IsPointerLive()) DrawGamePointer();
    PresentScreenFrame();
}
