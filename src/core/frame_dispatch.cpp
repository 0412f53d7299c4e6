// The one place where the frame loop reaches up to the screens.
#include "core/frame_dispatch.h"

#include "battle/battle_screen.h"
#include "core/game_state.h"
#include "audio/music.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "exploration/exploration_screens.h"
#include "frontend/game_over.h"
#include "frontend/intro_cutscene.h"
#include "frontend/main_menu.h"
#include "frontend/splash_title.h"
#include "journal/tutorial_flags.h"
#include "journal/tutorial_triggers.h"
#include "journal/tutorial_window.h"
#include "npc/npc_screen.h"
#include "party/character_sheet.h"
#include "party/class_selection.h"
#include "party/creation_sheet.h"
#include "party/party.h"
#include "party/party_selection.h"
#include "party/race_selection.h"
#include "raylib.h"
#include "world/world_state.h"

// Picks the screen function for each frame from gGameState and, while in game, from
// gWorld.inGameScreen. RunGameStateFrame remembers the state it started with, runs that state's
// screen, and does the entry work of the new state when the screen changed it. Pictures load
// lazily, on the first frame that needs them or on entry. NormalizeGameState sends a state missing
// from this list to the main menu, so a new state needs a case here as well as in the switches
// below.
static bool IsKnownGameState(uint8_t state) {
    switch (state) {
        case STATE_MAIN_MENU:
        case STATE_RACE_SELECT:
        case STATE_CLASS_SELECT:
        case STATE_CREATION_SHEET:
        case STATE_PARTY_SELECT:
        case STATE_SPLASH:
        case STATE_TITLE:
        case STATE_IN_GAME:
        case STATE_CHARACTER_SHEET:
        case STATE_GAME_OVER:
            return true;
        default:
            return false;
    }
}

void NormalizeGameState() {
    if (!IsKnownGameState(gGameState)) gGameState = STATE_MAIN_MENU;
    // The order of the three checks matters: a sheet state without a member turns into
    // STATE_IN_GAME first, so the next check then covers its in-game screen too.
    if (gGameState == STATE_CHARACTER_SHEET && !gSheetMember) gGameState = STATE_IN_GAME;
    if (gGameState == STATE_IN_GAME && !IsKnownInGameScreen(gWorld.inGameScreen)) {
        gWorld.inGameScreen = SCREEN_EXPLORATION;
    }
}

static void LatchEscape() {
    // This only sets the latch; letting Escape go does not clear it here.
    if (IsKeyDown(KEY_ESCAPE)) gEscapeLatch = true;
}

// Music, the sheet's tutorial triggers and an open tutorial window come before the sheet's own frame.
static void RunCharacterSheetFrame() {
    // Without a current map the track is 0. The last argument is false here and true in the battle
    // branch of RunInGameFrame.
    UpdateMusic(gWorld.currentMap ? gWorld.currentMap->musicTrack : 0, gParty.resting != 0, false);
    TriggerInventoryTutorial();
    TriggerLevelUpTutorial();
    TriggerCraftingTutorial();
    // While the tutorial window takes the frame, the sheet behind it gets no update and so sees
    // none of the input.
    if (RunTutorialWindow()) return;
    UpdateCharacterSheet();
}

static void RunInGameFrame() {
    if (!AreGameScreenAssetsLoaded()) LoadGameScreenAssets();
    // One tick per unpaused in-game frame, whichever in-game screen runs. Character sheet frames
    // do not come through here, so they add no play time from this call.
    if (!gPauseFlag) AdvancePlayClock();
    if (gWorld.inGameScreen == SCREEN_EXPLORATION) {
        // Exploration returns before LatchEscape, so a held Escape is latched for the other
        // in-game screens but not by this function during exploration.
        RunExplorationScreen();
        return;
    }
    LatchEscape();
    switch (gWorld.inGameScreen) {
        case SCREEN_BATTLE:
            UpdateMusic(gWorld.currentMap ? gWorld.currentMap->musicTrack : 0, gParty.resting != 0, true);
            ResetViewArrowButtons();
            RunBattleScreen();  // it runs its tutorial triggers and window after the party check and the log
            break;
        case SCREEN_LOCKPICK: RunLockPickingScreen(); break;
        case SCREEN_CHEST: RunChestScreen(); break;
        case SCREEN_AUTOMAP: RunAutomapScreen(); break;
        case SCREEN_INTRO:
            if (!IsIntroCutsceneLoaded()) LoadIntroCutscene();
            RunIntroCutscene();
            break;
        case SCREEN_NPC: RunNpcEncounterScreen(); break;
        case SCREEN_DOCUMENT: RunDocumentScreen(); break;
        default: break;
    }
}

// Party selection under its idle tutorial, which takes the frame while it is open.
static void RunPartySelectionFrame() {
    if (!IsPartySelectionLoaded()) LoadPartySelectionScreen();
    // The idle step is told the tutorial is done when another topic is already open, when this one
    // was seen before, or when tutorials are skipped.
    const bool tutorialDone =
        gTutorial.currentTopic != TUTORIAL_NONE || IsTutorialBitSet(TUTORIAL_NEW_PARTY) || IsSkipTutorials();
    // A tutorial opened here is run by the next line in the same frame, ahead of the selection
    // screen.
    if (StepPartySelectionIdle(tutorialDone)) OpenTutorial(TUTORIAL_NEW_PARTY, true);
    if (RunTutorialWindow()) return;
    UpdatePartySelectionScreen();
}

// The screen that a frame's change of state entered does its entry work at the end of that frame; the screen
// that left only set the state.
static void EnterStateScreen(uint8_t state) {
    // Splash, title, game over and in-game states have no entry work here: the first two and the
    // last load or start in their own frame branch, as does game over.
    switch (state) {
        case STATE_MAIN_MENU: EnterMainMenu(); break;
        case STATE_RACE_SELECT: LoadRaceSelectionScreen(); break;
        case STATE_CLASS_SELECT: LoadClassSelectionScreen(); break;
        case STATE_CREATION_SHEET: EnterCreationSheet(); break;
        case STATE_PARTY_SELECT: LoadPartySelectionScreen(); break;
        default: break;
    }
}

void RunGameStateFrame() {
    // The switch reads the state once, so a screen that changes it does not make a second screen
    // run in this frame. Example: the main menu sets STATE_RACE_SELECT, 0 becomes 2, and the race
    // screen is loaded below but first updated in the next frame.
    const uint8_t before = gGameState;
    switch (gGameState) {
        case STATE_MAIN_MENU:
            if (!IsMainMenuLoaded()) LoadMainMenu();
            RunMainMenu();
            break;
        case STATE_RACE_SELECT: UpdateRaceSelectionScreen(); break;
        case STATE_CLASS_SELECT: UpdateClassSelectionScreen(); break;
        case STATE_CREATION_SHEET: UpdateCreationSheet(); break;
        case STATE_PARTY_SELECT: RunPartySelectionFrame(); break;
        case STATE_SPLASH: RunSplashScreen(); break;
        case STATE_TITLE:
            if (!IsTitleScreenLoaded()) LoadTitleScreen();
            RunTitleScreen();
            break;
        case STATE_IN_GAME: RunInGameFrame(); break;
        case STATE_CHARACTER_SHEET:
            // The sheet has nothing to show without a member; NormalizeGameState turns that
            // combination into STATE_IN_GAME.
            if (gSheetMember) {
                LatchEscape();
                RunCharacterSheetFrame();
            }
            break;
        case STATE_GAME_OVER:
            LatchEscape();
            if (!IsGameOverScreenLoaded()) LoadGameOverScreen();
            RunGameOverScreen();
            break;
        default: break;
    }
    if (gGameState != before) EnterStateScreen(gGameState);
}

void UnloadCurrentStateScreen() {
    // Goes by the state at the time of the call, so it must run before anything else changes
    // gGameState.
    switch (gGameState) {
        case STATE_CLASS_SELECT: UnloadClassSelectionScreen(); break;
        case STATE_RACE_SELECT: UnloadRaceSelectionScreen(); break;
        case STATE_CREATION_SHEET: UnloadCreationSheet(); break;
        case STATE_MAIN_MENU: UnloadMainMenu(); break;
        case STATE_PARTY_SELECT: UnloadPartySelectionScreen(); break;
        case STATE_CHARACTER_SHEET: UnloadCharacterSheet(); break;
        default: break;
    }
    // Shared by every in-game screen, loaded whatever the state is now.
    UnloadGameScreenAssets();
}
