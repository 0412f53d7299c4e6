// Start-up, the frame loop and shutdown.
#include "core/app.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "content/item_defs.h"
#include "content/item_file.h"
#include "content/songs.h"
#include "content/spells.h"
#include "assets/anim_registry.h"
#include "assets/fonts.h"
#include "core/display_check.h"
#include "core/frame_dispatch.h"
#include "assets/gfx_registry.h"
#include "assets/model_cache.h"
#include "core/input.h"
#include "party/sheet_items.h"
#include "ui/interface_pictures.h"
#include "assets/packer.h"
#include "core/paths.h"
#include "assets/archive.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "audio/sound.h"
#include "core/text_table.h"
#include "ui/transitions.h"
#include "core/view_camera.h"
#include "party/sheet_items.h"
#include "exploration/exploration_state.h"
#include "frontend/main_menu.h"
#include "frontend/options_screen.h"
#include "party/party.h"
#include "view/ext_model.h"
#include "world/new_game.h"
#include "raylib.h"
#include "SDL.h"

// Takes the program from start-up through frames to shutdown. StartUpGame opens the window first,
// because shaders, render targets and pictures need its graphics context, then loads settings,
// archives, definitions, sounds and the main menu, naming each finished step to the optional hook.
// RunOneFrame settles the game state and hands its screen function to RunOneFrameWith, which reads
// input before it and presents after it if needed. Screens ask for a new window size or full
// screen through global flags, which are served once the frame is done.
static void LoadSettingsOrDefaults() {
    char path[kPathSize];
    if (!FormatPath(path, sizeof path, "%s/data/config.dat", gSaveBase)) return;
    // When the config file does not load, the settings in memory are written out at once, so the
    // next start finds a file, and the first-run flag is set. A path too long for the buffer skips
    // all of this.
    if (!LoadConfigFile(path)) {
        SaveConfigFile(path);
        gFirstRunFlag = true;
    }
}

static void LoadGraphicsRegistry() {
    ClearGfxRegistry();
    char path[kPathSize];
    // One fallback covers both failures: a path that does not fit the buffer and a registry file
    // that does not load.
    if (!FormatPath(path, sizeof path, "%s/data/gfx.zkg", gArchiveBase) ||
        !LoadGfxRegistryFile(path, gArchiveBase)) {
        RegisterBuiltinGfx(gArchiveBase);
    }
}

static void LoadDefinitions() {
    ResetParty(&gParty);
    AllocatePartyMembers(&gParty);
    BuildSpellTable();
    BuildSongTable();
    LoadItemDefs();
    gHeldItem = ItemSlot{};
}

static void LoadSounds() {
    // The audio device must be open before sounds are loaded, as raylib creates them on it.
    InitAudioDevice();
    char path[kPathSize];
    if (FormatPath(path, sizeof path, "%s/data/snd.zkd", gArchiveBase)) LoadSoundSlots(path);
}

static StartUpStepHook gStartUpStepHook = nullptr;

void SetStartUpStepHook(StartUpStepHook hook) { gStartUpStepHook = hook; }

static void MarkStartUpStep(const char* step) {
    if (gStartUpStepHook) gStartUpStepHook(step);
}

// An empty or missing data folder is playable, but a newcomer should learn where the pictures come from.
static void LogMissingArchives() {
    char folder[kPathSize];
    if (!FormatPath(folder, sizeof folder, "%s/data", gArchiveBase) || FolderHasArchives(folder)) return;
    TraceLog(LOG_INFO, "DATA: no resource archives in %s; the game runs without them. scripts/run (or "
                       "build/vellomire-datakit data) makes the placeholder set", folder);
}

bool StartUpGame() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    SortTextTable();
    SetModelIndexFixup(ReloadMeshIndices32, DropModelIndices32);
    InitWindow(gWindowWidth, gWindowHeight, "Vellomire - The Search for Quendrik");
    // The driver SDL actually chose is checked as well as the window, so a window opened on a
    // driver that shows nothing is closed again and start-up ends with false.
    if (!IsWindowReady() || !IsVisibleVideoDriver(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"))) {
        if (IsWindowReady()) CloseWindow();
        std::fprintf(stderr, "vellomire: cannot open a window (no display?)\n");
        return false;
    }
    MarkStartUpStep("window");
    ResetViewCamera();
    CompileViewShaders();
    MarkStartUpStep("view shaders");
    InitDataDirectories();
    LoadSettingsOrDefaults();
    MarkStartUpStep("settings");
    // The window opened with the initial size, since settings are read only afterwards; now it
    // takes the saved one. A windowScale of 3 gives three times kScreenWidth by three times
    // kScreenHeight.
    gWindowWidth = gSettings.windowScale * kScreenWidth;
    gWindowHeight = gSettings.windowScale * kScreenHeight;
    SetWindowSize(gWindowWidth, gWindowHeight);
    CreateRenderTargets();
    // The call flips the mode rather than setting it, so it runs only when the saved setting asks
    // for full screen.
    if (gSettings.fullscreen == 1) ToggleFullscreen();
    // raylib closes on Escape by default; without an exit key, screens can use Escape themselves.
    SetExitKey(KEY_NULL);
    HideCursor();
    MarkStartUpStep("window size and render targets");
#ifdef VELLOMIRE_DEVELOPER
    // The developer build rebuilds the archives from resource/ below the working directory.
    PackResourceArchives(gArchiveBase, gArchiveBase);
#endif
    LogMissingArchives();
    LoadGraphicsRegistry();
    MarkStartUpStep("graphics registry");
    ClearAnimRegistry();
    RegisterBuiltinAnims();
    MarkStartUpStep("animations");
    LoadGameFonts();
    MarkStartUpStep("fonts");
    LoadInterfacePictures(LoadOptionsScreen);
    MarkStartUpStep("interface pictures");
    EnsureGfxLoaded(5);
    EnsureGfxLoaded(70);
    EnsureGfxLoaded(71);
    LogGfxRegistryStats();
    MarkStartUpStep("start-up pictures");
    LoadDefinitions();
    MarkStartUpStep("definitions");
    LoadSounds();
    MarkStartUpStep("audio device and sounds");
    LoadMainMenu();
    SetNewGameFrontEndRelease(UnloadMainMenu);
    SetNewGameScreenStateReset(ResetExplorationState);
    MarkStartUpStep("main menu");
    SetTargetFPS(60);
    gGameState = STATE_SPLASH;
    ResetScreenFade(gWindowWidth, gWindowHeight);
    return true;
}

bool ShouldGameLoopEnd() { return gQuitFlag || WindowShouldClose(); }

// Each flag is cleared as it is served, so a request acts once, however many times a screen raised
// it during the frame.
void ApplyWindowRequests() {
    if (gWindowSizeRequest) {
        SetWindowSize(gWindowWidth, gWindowHeight);
        RecreateWindowTargets();
        gWindowSizeRequest = false;
    }
    if (gFullscreenRequest) {
        ToggleFullscreen();
        gFullscreenRequest = false;
    }
}

void RunOneFrame() {
    NormalizeGameState();
    RunOneFrameWith(RunGameStateFrame);
}

void RunOneFrameWith(void (*screen)()) {
    gPointerSuppressed = false;
    UpdateInputDevice();
    // Screens ask for a tooltip anew in each frame; without this reset the last one would linger
    // after its screen stopped asking.
    gTooltipRequest = TooltipRequest{nullptr, -1, -1};
    ClearFramePresented();
    screen();
    // A frame that presented nothing still shows the screen and polls input.
    if (!WasFramePresented()) PresentScreenFrame();
    // Served after presenting, so the window targets are not replaced while a screen is still
    // drawing into them.
    ApplyWindowRequests();
}

void ShutDownGame() {
    UnloadCurrentStateScreen();
    UnloadOptionsScreen();
    // The tables are freed in the reverse of the order LoadDefinitions filled them, after the
    // screens have been unloaded.
    FreeItemDefs();
    FreeSongTable();
    FreeSpellTable();
    FreeInterfacePictures();
}
