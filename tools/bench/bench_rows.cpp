// The benchmark's rows. A screen that a later change builds adds its row here.
#include "bench_rows.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/frame_dispatch.h"
#include "core/game_state.h"
#include "core/input.h"
#include "frontend/main_menu.h"
#include "frontend/options_screen.h"
#include "frontend/splash_timing.h"
#include "frontend/splash_title.h"
#include "ui/message_window.h"
#include "ui/text_entry.h"
#include "ui/transitions.h"
#include "bench_probe.h"
#include "frontend/loading_box.h"
#include "support/alloc_counter.h"
#include "world/cell_baseline.h"
#include "world/doors_chests.h"
#include "world/encounters.h"
#include "world/events.h"
#include "world/floor_items.h"
#include "world/levers_fountains.h"
#include "world/locks_traps.h"
#include "world/map_record.h"
#include "world/new_game.h"
#include "world/portcullises.h"
#include "world/secret_buttons.h"
#include "world/teleports_objects.h"

namespace {

MessageWindow gBenchWindow;
char gEntryText[15] = "Quendrik";

void DrawNothing() {}

void RunStateFrame() {
    NormalizeGameState();
    RunGameStateFrame();
}

void SetUpState(uint8_t state) {
    gFirstRunFlag = false;
    SetOptionsScreenOpen(false);
    gGameState = state;
}

void SetUpEmpty() { SetUpState(STATE_MAIN_MENU); }

void SetUpSplash() {
    SetUpState(STATE_SPLASH);
    gSplash = SplashScreenState{};
}

// The splash stays on its logo, past the fade-in and short of the hand-over.
void HoldSplash(int) {
    if (gSplash.frameCounter > kSplashLastFrame - 2) gSplash.frameCounter = kSplashLastFrame / 2;
}

void SetUpTitle() {
    SetUpState(STATE_TITLE);
    gTitle.leaving = 0;
}

void SetUpMainMenu() { SetUpState(STATE_MAIN_MENU); }

void SetUpOptions() {
    SetUpState(STATE_MAIN_MENU);
    OpenOptionsScreen();
    SetOptionsScreenOpen(true);
}

void TearDownOptions() { SetOptionsScreenOpen(false); }

void SetUpMessageWindow() {
    SetUpState(STATE_MAIN_MENU);
    InitMessageWindow(&gBenchWindow);
    OpenMessageWindow(&gBenchWindow, "A Message", "Caption",
                      "A body of text with a **bold** run,|a forced break and enough words to wrap over more "
                      "than one line of the window.",
                      0, 320, 180, 0, 0);
}

void MenuWithMessageWindow() {
    DrawMainMenuFrame();
    UpdateMessageWindow(&gBenchWindow);
    DrawMessageWindow(&gBenchWindow, WHITE);
}

void TearDownMessageWindow() { FreeMessageWindow(&gBenchWindow); }

void SetUpKeyboard() {
    SetUpState(STATE_MAIN_MENU);
    gInput.device = INPUT_GAMEPAD;
    BeginTextEntry(gEntryText, 14, 8, nullptr);
    gOnScreenKeyboard.areaX = 0;
    gOnScreenKeyboard.areaY = 0;
    gOnScreenKeyboard.areaWidth = kScreenWidth;
    gOnScreenKeyboard.areaHeight = kScreenHeight;
}

// The focus walks along the keys, one step every eight frames.
void WalkKeyboardFocus(int n) {
    gInput.device = INPUT_GAMEPAD;
    if (n % 8 == 0) StepKeyboardFocus(gOnScreenKeyboard, false, false, false, true);
}

void MenuWithKeyboard() {
    DrawMainMenuFrame();
    UpdateOnScreenKeyboard();
    DrawOnScreenKeyboard();
}

void TearDownKeyboard() {
    EndTextEntry();
    gInput.device = INPUT_KEYBOARD;
}

constexpr int kNewGameBuilds = 15;

size_t StaticWorldTableBytes() {
    return sizeof gMaps + sizeof gMapBaselines + sizeof gEncounters + sizeof gSearchEvents + sizeof gAreaEvents +
           sizeof gScoutEvents + sizeof gChests + sizeof gDoors + sizeof gLocks + sizeof gTraps + sizeof gLevers +
           sizeof gFountains + sizeof gPortcullises + sizeof gTeleports + sizeof gWorldObjects +
           sizeof gSecretButtons + sizeof gFloorItems;
}

// Times the quick start's world build (kept in the menu by a pending load), reports it on stderr, then
// starts the game for real: the row's frames are the steady in-game frames after it. The first build also
// loads the once-per-run graphics and is reported apart; the heap change over the later builds shows
// whether a build leaves anything behind.
void SetUpNewGame() {
    SetUpState(STATE_MAIN_MENU);
    const double menuHeap = static_cast<double>(mallinfo2().uordblks);
    double firstMs = 0.0;
    double afterFirstHeap = 0.0;
    double peakHeap = 0.0;
    std::vector<double> times;
    long allocations = 0;
    long mostAllocations = 0;
    for (int i = 0; i < kNewGameBuilds; ++i) {
        gLoadCountdown = 1;
        const double t0 = NowMs();
        StartCountingAllocations();
        StartQuickGame();
        const long counted = StopCountingAllocations();
        const double ms = NowMs() - t0;
        const double heap = static_cast<double>(mallinfo2().uordblks);
        peakHeap = std::max(peakHeap, heap);
        if (i == 0) {
            firstMs = ms;
            afterFirstHeap = heap;
            continue;
        }
        times.push_back(ms);
        allocations += counted;
        mostAllocations = std::max(mostAllocations, counted);
    }
    const double lastHeap = static_cast<double>(mallinfo2().uordblks);
    gLoadCountdown = 0;
    StartQuickGame();
    std::sort(times.begin(), times.end());
    const size_t p99 = std::min(times.size() - 1, static_cast<size_t>(static_cast<double>(times.size()) * 0.99));
    constexpr double kMiB = 1048576.0;
    std::fprintf(stderr,
                 "new game: first build %.1f ms, heap +%.1f MiB above the menu (once-per-run graphics included); "
                 "%d later builds: median %.1f ms, p99 %.1f ms, heap change %+.2f MiB, peak %.1f MiB above the "
                 "menu, %ld allocations per build (most %ld); static world tables %.1f MiB\n",
                 firstMs, (afterFirstHeap - menuHeap) / kMiB, kNewGameBuilds - 1, times[times.size() / 2],
                 times[p99], (lastHeap - afterFirstHeap) / kMiB, (peakHeap - menuHeap) / kMiB,
                 allocations / (kNewGameBuilds - 1), mostAllocations,
                 static_cast<double>(StaticWorldTableBytes()) / kMiB);
}

constexpr BenchRow kRows[] = {
    {"empty", SetUpEmpty, DrawNothing, nullptr, nullptr},
    {"splash", SetUpSplash, RunStateFrame, HoldSplash, nullptr},
    {"title", SetUpTitle, RunStateFrame, nullptr, nullptr},
    {"main_menu", SetUpMainMenu, RunStateFrame, nullptr, nullptr},
    {"options_panel", SetUpOptions, RunStateFrame, nullptr, TearDownOptions},
    {"message_window", SetUpMessageWindow, MenuWithMessageWindow, nullptr, TearDownMessageWindow},
    {"on_screen_keyboard", SetUpKeyboard, MenuWithKeyboard, WalkKeyboardFocus, TearDownKeyboard},
    {"new_game", SetUpNewGame, RunStateFrame, nullptr, nullptr},
};

}  // namespace

int CountBenchRows() { return static_cast<int>(sizeof kRows / sizeof kRows[0]); }
const BenchRow& GetBenchRow(int index) { return kRows[index]; }

const BenchRow* FindBenchRow(const char* name) {
    for (const BenchRow& row : kRows) {
        if (std::strcmp(row.name, name) == 0) return &row;
    }
    return nullptr;
}
