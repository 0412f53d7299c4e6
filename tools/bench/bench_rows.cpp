// The benchmark's rows. A screen that a later change builds adds its row here.
#include "bench_rows.h"

#include <SDL2/SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assets/picture_prefetch.h"
#include "bench_probe.h"
#include "battle/battle_screen_state.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "assets/gfx_registry.h"
#include "battle/monster_sprites.h"
#include "content/actor_defs.h"
#include "content/spells.h"
#include "battle/battle_monster.h"
#include "battle/targeting_panel.h"
#include "battle/orders_panel.h"
#include "battle/result_panel.h"
#include "exploration/game_screen_animations.h"
#include "party/battle_orders.h"
#include "content/content_container.h"
#include "content/game_types.h"
#include "content/map_file.h"
#include "core/frame_dispatch.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/paths.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "core/view_camera.h"
#include "exploration/automap_path.h"
#include "exploration/automap_screen.h"
#include "exploration/action_wheels.h"
#include "exploration/exploration_screens.h"
#include "exploration/exploration_popups.h"
#include "exploration/exploration_state.h"
#include "exploration/loot_container.h"
#include "exploration/rich_text.h"
#include "party/party_portraits.h"
#include "content/item_defs.h"
#include "exploration/game_clock.h"
#include "exploration/game_hud.h"
#include "exploration/lock_picking.h"
#include "exploration/map_notes.h"
#include "exploration/move_with_slide.h"
#include "exploration/pause_menu.h"
#include "exploration/traps.h"
#include "exploration/party_movement.h"
#include "exploration/teleports.h"
#include "exploration/view_mode.h"
#include "exploration/waypoint_globe.h"
#include "frontend/main_menu.h"
#include "journal/tutorial_book.h"
#include "journal/tutorial_flags.h"
#include "journal/tutorial_window.h"
#include "frontend/options_screen.h"
#include "frontend/splash_timing.h"
#include "frontend/splash_title.h"
#include "exploration/game_screen_assets.h"
#include "party/character_sheet.h"
#include "party/class_selection.h"
#include "party/creation_sheet.h"
#include "party/item_info_panel.h"
#include "party/party_selection.h"
#include "party/race_class_rules.h"
#include "party/race_selection.h"
#include "party/roster_file.h"
#include "party/sheet_items.h"
#include "party/spellbook.h"
#include "support/alloc_counter.h"
#include "ui/loading_box.h"
#include "ui/message_window.h"
#include "ui/status_toast.h"
#include "ui/text_entry.h"
#include "ui/transitions.h"
#include "view/floor_pictures.h"
#include "view/gfx_set_reset.h"
#include "view/object_gfx_sets.h"
#include "view/view2d.h"
#include "view/world_gfx_sets.h"
#include "view/world_loading.h"
#include "view/world_setup.h"
#include "world/builtin_encounters_events.h"
#include "world/map_record.h"
#include "world/world_state.h"
#include "assets/anim_registry.h"
#include "npc/conversation.h"
#include "npc/keyword_panel.h"
#include "npc/npc_encounter.h"
#include "npc/npc_screen.h"
#include "npc/talk_screen.h"
#include "npc/trade_screen.h"
#include "party/party.h"
#include "world/dialogue.h"
#include "world/npc_table.h"
#include "bench_probe.h"
#include "core/text_table.h"
#include "frontend/intro_cutscene.h"
#include "frontend/load_save_dialog.h"
#include "frontend/save_journal_sections.h"
#include "journal/log_window.h"
#include "journal/notes_editor.h"
#include "ui/loading_box.h"
#include "core/game_logs.h"
#include "view/world_loading.h"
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
#include "world/running_event.h"
#include "world/secret_buttons.h"
#include "world/teleports_objects.h"
#include "world/world_state.h"

namespace {

MessageWindow gBenchWindow;
char gEntryText[15] = "Quendrik";

void DrawNothing() {}

// The cost every game screen pays by design: the game target cleared and drawn scaled into the window.
void DrawTargetOnly() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    PresentScreenFrame();
}

void RunStateFrame() {
    NormalizeGameState();
    RunGameStateFrame();
}

void SetUpState(uint8_t state) {
    gFirstRunFlag = false;
    SetOptionsScreenOpen(false);
    gGameState = state;
    // No tutorial opens by itself in a row: the tip seen and "Skip tutorials" ticked.
    gSettings.tutorialWord |= (1u << TUTORIAL_TIP_BOOK) | TUTORIAL_FLAG_SKIP;
    gTutorial.currentTopic = TUTORIAL_NONE;
    gTutorialBook.open = 0;
}

void SetUpEmpty() { SetUpState(STATE_MAIN_MENU); }

// A new game's intro ended at once, as a skip would: exploration fading in.
void EndIntroAtOnce() {
    if (IsIntroCutsceneLoaded()) UnloadIntroCutscene();
    if (gWorld.inGameScreen != SCREEN_INTRO) return;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    StartPixelateFade(FADE_IN);
}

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

// A weapon and a necklace, both identified, drawn side by side over a blank screen.
ItemSlot gPanelWeapon;
ItemSlot gPanelNecklace;

void SetUpItemPanels() {
    SetUpState(STATE_MAIN_MENU);
    ItemBasics basics;
    basics.id = 1;
    basics.name = "Flame Tongue";
    basics.description = "A blade that burns with a cold light.|Forged for a king who never held it.";
    WeaponData weapon{};
    weapon.hands = 1;
    weapon.damageMin = 3;
    weapon.damageMax = 9;
    weapon.range = 1;
    weapon.elementDamage[1][0] = 2;
    weapon.elementDamage[1][1] = 6;
    weapon.inflicts[0][1] = 20;
    weapon.spellId = 13;
    for (uint8_t& allowed : weapon.raceAllowed) allowed = 1;
    gPanelWeapon = ItemSlot{NewWeaponDef(basics, weapon), 1, 1, 3};
    basics.id = 2;
    basics.name = "Amber Chain";
    basics.description = "Warm to the touch.";
    JewelryData necklace{};
    necklace.armorValue = 2;
    const uint8_t bonuses[4][3] = {{1, 0, 10}, {2, 5, 2}, {7, 0, 3}, {19, 0, 15}};
    std::memcpy(necklace.bonuses, bonuses, sizeof bonuses);
    gPanelNecklace = ItemSlot{NewJewelryDef(basics, ITEM_NECKLACE, necklace), 1, 1, 0};
}

void DrawItemPanels() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawItemInfoPanel(100, 60, &gPanelWeapon, -1);
    DrawItemInfoPanel(360, 60, &gPanelNecklace, -1);
    PresentScreenFrame();
}

void TearDownItemPanels() {
    FreeItemDef(gPanelWeapon.item);
    FreeItemDef(gPanelNecklace.item);
    gPanelWeapon = ItemSlot{};
    gPanelNecklace = ItemSlot{};
}

// The 2D view of a built-in map: the world's sets and maps, plus the water, floor overlay and chest sets
// that loading a map would bring.
void SetUpView2D(int32_t mapId, int32_t x, int32_t y, uint8_t facing) {
    SetUpState(STATE_MAIN_MENU);
    SetUpWorld();
    char env[kPathSize + 16];
    std::snprintf(env, sizeof env, "%s/data/env.zkd", gArchiveBase);
    LoadWaterFrames("water1", env);
    LoadFloorOverlaySet("grass1", env, &gFloorOverlaySetsA[0], 1);
    LoadChestGfxSet("chest1", env, &gChestGfxSets[0], 1);
    MapRecord* map = FindMapById(mapId);
    if (!map) std::fprintf(stderr, "vellomire-bench: map %d is not built yet; its view row draws nothing\n", mapId);
    SetCurrentMap(map);
    gWorld.x = x;
    gWorld.y = y;
    gWorld.facing = facing;
}

void SetUpView2DMap1() { SetUpView2D(1, 6, 2, 0); }
void SetUpView2DMap2() { SetUpView2D(2, 27, 8, 1); }

void DrawView2DFrame() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawDungeonView2D();
    PresentScreenFrame();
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
    const bool graphicsLoaded = AreWallSetsLoaded();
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
    EndIntroAtOnce();
    std::sort(times.begin(), times.end());
    const size_t p99 = std::min(times.size() - 1, static_cast<size_t>(static_cast<double>(times.size()) * 0.99));
    constexpr double kMiB = 1048576.0;
    std::fprintf(stderr,
                 "new game: first build %.1f ms, heap +%.1f MiB above the menu (%s); "
                 "%d later builds: median %.1f ms, p99 %.1f ms, heap change %+.2f MiB, peak %.1f MiB above the "
                 "menu, %ld allocations per build (most %ld); static world tables %.1f MiB\n",
                 firstMs, (afterFirstHeap - menuHeap) / kMiB,
                 graphicsLoaded ? "world graphics loaded by an earlier row: see first_new_game"
                                : "once-per-run graphics included",
                 kNewGameBuilds - 1, times[times.size() / 2],
                 times[p99], (lastHeap - afterFirstHeap) / kMiB, (peakHeap - menuHeap) / kMiB,
                 allocations / (kNewGameBuilds - 1), mostAllocations,
                 static_cast<double>(StaticWorldTableBytes()) / kMiB);
}
// Later rounds: a quick game again (the world graphics are loaded by then), the row's steady frames after it.
void ResumeNewGame() {
    SetUpState(STATE_MAIN_MENU);
    gLoadCountdown = 0;
    StartQuickGame();
    EndIntroAtOnce();
}

std::string gChildExe;
std::string gChildWork;
int gChildThreads = 0;
FirstNewGameFigures gFirstNewGame;
FirstNewGameFigures gFirstNewGameOneThread;

double HeapInUseMiB() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1048576.0;
}

double ResidentMiB() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0.0;
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0.0;
}

// Runs the first new game in a fresh process with that many decoding threads and reads its one line.
FirstNewGameFigures RunFirstNewGameChild(int threads) {
    FirstNewGameFigures f;
    if (gChildExe.empty()) return f;
    const std::string command = "\"" + gChildExe + "\" --first-new-game-child " + std::to_string(threads) +
                                " --work \"" + gChildWork + "\"";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return f;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        if (std::sscanf(line, "first_new_game threads=%d wall_ms=%lf heap_mib=%lf resident_mib=%lf", &f.threads,
                        &f.wallMs, &f.heapMiB, &f.residentMiB) == 4) {
            f.measured = true;
        }
    }
    pclose(pipe);
    return f;
}

// Measures the first new game both ways, each in a fresh process, then plays on like new_game.
void SetUpFirstNewGame() {
    gFirstNewGame = RunFirstNewGameChild(gChildThreads);
    gFirstNewGameOneThread = RunFirstNewGameChild(1);
    if (!gFirstNewGame.measured || !gFirstNewGameOneThread.measured) {
        std::fprintf(stderr, "vellomire-bench: the first new game could not be measured in a fresh process\n");
    }
    ResumeNewGame();
}
constexpr int32_t kOpeningEventId = 20;

constexpr int kSaveGameRuns = 30;

// What a long game has on top of a new one: a full Adventure Log, 12 waypoints with pictures and 6,000
// characters of notes.
void FillSavedRecords() {
    for (int i = 0; i < kAdventureLogCapacity; ++i) {
        AddAdventureLogLine(static_cast<LogKind>(i % 9), "The party walked on and found line %d of the log", i);
    }
    for (int i = 0; i < kWaypointCount; ++i) {
        WaypointRecord& waypoint = gWaypoints[i];
        waypoint.mapId = 1;
        std::snprintf(waypoint.mapName, sizeof waypoint.mapName, "Waypoint %d", i);
        waypoint.x = 6;
        waypoint.y = 2 + i;
        if (waypoint.picture.id != 0) UnloadTexture(waypoint.picture);
        Image image = GenImageGradientLinear(kSavePictureWidth, kSavePictureHeight, i * 30, RED, BLUE);
        waypoint.picture = LoadTextureFromImage(image);
        UnloadImage(image);
    }
    for (int i = 0; i < kNotesMaxLength; ++i) gNotesText[i] = i % 61 == 60 ? '\n' : static_cast<char>('a' + i % 26);
    gNotesText[kNotesMaxLength] = '\0';
}

// Times runs of fn and reports median, p99 and allocations per call on stderr.
void ReportTimedRuns(const char* what, bool (*fn)()) {
    std::vector<double> times;
    long allocations = 0;
    long mostAllocations = 0;
    int failures = 0;
    for (int i = 0; i < kSaveGameRuns; ++i) {
        const double t0 = NowMs();
        StartCountingAllocations();
        failures += fn() ? 0 : 1;
        const long counted = StopCountingAllocations();
        times.push_back(NowMs() - t0);
        allocations += counted;
        mostAllocations = std::max(mostAllocations, counted);
    }
    std::sort(times.begin(), times.end());
    const size_t p99 = std::min(times.size() - 1, static_cast<size_t>(static_cast<double>(times.size()) * 0.99));
    std::fprintf(stderr,
                 "%s: %d calls on slot 0: median %.2f ms, p99 %.2f ms, %ld allocations per call (most %ld), "
                 "%d failed\n",
                 what, kSaveGameRuns, times[times.size() / 2], times[p99], allocations / kSaveGameRuns, mostAllocations,
                 failures);
}

bool SaveSlotZero() { return SaveGameToSlot(0); }
bool LoadSlotZero() { return LoadGameFromSlot(0); }

void SetUpSavedRecordsGame() {
    SetUpState(STATE_MAIN_MENU);
    gLoadCountdown = 0;
    StartQuickGame();
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    FillSavedRecords();
}

// Times SaveGameToSlot(0), thumbnail and waypoint pictures included, over a new game's world with full
// records; the row's frames are the steady exploration frames after the saves, which must still allocate
// nothing.
void SetUpSaveGame() {
    SetUpSavedRecordsGame();
    ReportTimedRuns("save game", SaveSlotZero);
}

// Times LoadGameFromSlot(0) of such a save on the running world; the row's frames are the steady
// exploration frames after the loads.
void SetUpLoadGame() {
    SetUpSavedRecordsGame();
    SaveGameToSlot(0);
    ReportTimedRuns("load game", LoadSlotZero);
}

// A new game's world with the party placed by hand, shown in 3D by the exploration screen.
void SetUpView3D(int32_t mapId, int32_t x, int32_t y, uint8_t facing) {
    SetUpState(STATE_IN_GAME);
    for (ChestRecord& c : gChests) c.id = -1;
    for (WorldObject& o : gWorldObjects) o.id = -1;
    for (LockRecord& l : gLocks) l.id = -1;
    for (DoorRecord& d : gDoors) d = DoorRecord{};
    ResetGfxSetIds();
    ResetLevers();
    SetUpWorld();
    SetCurrentMapById(mapId);
    gWorld.x = x;
    gWorld.y = y;
    gWorld.facing = facing;
    ResetViewCamera();
    gViewCamera.is3D = true;
    // Map 1's opening event is over before anything is timed.
    if (EventRecord* opening = FindEventByIdOnMap(kOpeningEventId, 1, EVENT_AREA)) opening->done = 1;
}

void SetUpView3DMap1() { SetUpView3D(1, 6, 2, FACING_PLUS_Y); }
void SetUpView3DMap2() { SetUpView3D(2, 14, 2, FACING_PLUS_X); }
// Every water cell of map 2 in the window.
void SetUpView3DWater() { SetUpView3D(2, 27, 8, FACING_PLUS_X); }
void TearDownView3D() { gViewCamera.is3D = false; }

// Map 1 idle on the exploration screen, whole frames through the dispatch (HUD, party panel, pointer).
void SetUpExploreMap1In2D() {
    SetUpView3D(1, 6, 2, FACING_PLUS_Y);
    gViewCamera.is3D = false;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
}

void SetUpExploreMap1In3D() {
    SetUpView3D(1, 6, 2, FACING_PLUS_Y);
    gWorld.inGameScreen = SCREEN_EXPLORATION;
}

// Paused over map 1: the warm-up frames make the backdrop and take the picture.
void SetUpExplorePaused() {
    SetUpExploreMap1In2D();
    OpenPauseMenu();
}

void TearDownExplore();

// The tutorial window over map 1: Exploring's first page, and the battle icons page.
void SetUpTutorialExploring() {
    SetUpExploreMap1In2D();
    OpenTutorial(TUTORIAL_EXPLORING, true);
}

void SetUpTutorialBattleIcons() {
    SetUpExploreMap1In2D();
    OpenTutorial(TUTORIAL_BATTLES, true);
    gTutorial.page = 2;
    BuildTutorialPage();
}

// The illustrated tutorial pages over map 1, with the mouse or with a pad.
void OpenTutorialPage(int topic, int page, bool pad) {
    SetUpExploreMap1In2D();
    if (pad) {
        gInput.device = INPUT_GAMEPAD;
        gInput.cursor.active = 0;
    }
    OpenTutorial(topic, true);
    gTutorial.page = page;
    BuildTutorialPage();
}
void SetUpTutorialMapButtons() { OpenTutorialPage(TUTORIAL_MAPPING, 1, false); }
void SetUpTutorialMapNotes() { OpenTutorialPage(TUTORIAL_MAPPING, 3, false); }
void SetUpTutorialMapWalk() { OpenTutorialPage(TUTORIAL_MAPPING, 4, false); }
void SetUpTutorialLockpick() { OpenTutorialPage(TUTORIAL_PICKING_LOCKS, 2, false); }
void SetUpTutorialSpellbook() { OpenTutorialPage(TUTORIAL_CASTING_SPELLS, 1, false); }
void SetUpTutorialInventory() { OpenTutorialPage(TUTORIAL_INVENTORY, 1, false); }
void SetUpTutorialInventoryPad() { OpenTutorialPage(TUTORIAL_INVENTORY, 1, true); }
void SetUpTutorialCrafting() { OpenTutorialPage(TUTORIAL_CRAFTING, 1, false); }
void SetUpTutorialCraftingPad() { OpenTutorialPage(TUTORIAL_CRAFTING, 1, true); }
void SetUpTutorialLevelUp() { OpenTutorialPage(TUTORIAL_LEVELING_UP, 1, false); }
void SetUpTutorialLevelUpPad() { OpenTutorialPage(TUTORIAL_LEVELING_UP, 1, true); }
void SetUpTutorialExploringIcons() { OpenTutorialPage(TUTORIAL_EXPLORING, 2, false); }
void SetUpTutorialExploringWheel() { OpenTutorialPage(TUTORIAL_EXPLORING, 2, true); }
void SetUpTutorialResting() { OpenTutorialPage(TUTORIAL_RESTING, 1, false); }
void SetUpTutorialWater() { OpenTutorialPage(TUTORIAL_WATER, 1, false); }
void KeepPadOnTutorial(int) {
    gInput.device = INPUT_GAMEPAD;
    gInput.cursor.active = 0;
}

// The tutorial book over map 1.
void SetUpTutorialBook() {
    SetUpExploreMap1In2D();
    OpenTutorialBook(true);
}

void TearDownTutorials() {
    gTutorial.currentTopic = TUTORIAL_NONE;
    gTutorial.modalDelay = 0;
    gTutorialBook.open = 0;
    TearDownExplore();
}

void TearDownTutorialsPad() {
    gInput.device = INPUT_KEYBOARD;
    TearDownTutorials();
}

// The load/save dialog over map 1 with twelve used slots, slot 5 chosen.
void SetUpLoadSaveDialog() {
    SetUpExploreMap1In2D();
    for (int slot = 0; slot < kSaveSlotCount; ++slot) SaveGameToSlot(slot);
    gSelectedSaveSlot = 5;
    ScanSaveSlots();
    gLoadSaveDialogOpen = 1;
}

void TearDownLoadSaveDialog() {
    gLoadSaveDialogOpen = 0;
    TearDownExplore();
}

// The game-over panel at rest over map 1.
void SetUpGameOverPanel() {
    SetUpExploreMap1In2D();
    gExploration.panelBackdropY = 298;
    gGameState = STATE_GAME_OVER;
}

// A battle on map 1: three giant rats in front and two in the second rank; six members with Hit Points.
void SetUpBattleMap1() {
    MonsterGroupBlock block;
    for (int g = 0; g < 2; ++g) {
        block.actorIds[9 * g] = 1 + g;
        block.percents[9 * g] = 100;
        block.minCounts[9 * g] = block.maxCounts[9 * g] = 3 - g;
    }
    for (Character* c : gParty.members) {
        if (!c) continue;
        c->hitPoints = c->hitPointsMax = 40;
        c->deadMarker = 0;
    }
    SetUpBattle(&block);
    gWorld.inGameScreen = SCREEN_BATTLE;
}

// The orders phase at rest: the panel in place, the icons faded in, every monster at its place.
void SetUpBattleOrders() {
    SetUpBattleMap1();
    for (BattleMonster& m : gBattleMonsters) m.xNow = m.targetX;
    gBattleState.phase = PHASE_ORDERS;
    gExploration.panelBackdropY = 298;
    gBattleScreen.fadeAlpha = 255;
}

void SetUpBattleOrders2D() {
    SetUpExploreMap1In2D();
    SetUpBattleOrders();
}

void SetUpBattleOrders3D() {
    SetUpExploreMap1In3D();
    SetUpBattleOrders();
}

// The opening walk-in over map 1 in 2D, started again every 150 frames.
void SetUpBattleOpening() {
    SetUpExploreMap1In2D();
    SetUpBattleMap1();
}

void WalkInAgain(int n) {
    if (n % 150 != 0) return;
    gBattleState.phase = PHASE_OPENING;
    gExploration.panelBackdropY = 361;
    gBattleScreen.fadeAlpha = 0;
    for (int g = 0; g < 2; ++g) LayOutMonsterGroup(gBattleMonsters, g, CountPresentMonsters(g));
}

// A round in progress: member 1's punch at its state step, the swoosh effect running and all four lines written.
void HoldMemberAttack(int) {
    PartyActionResult& r = gBattleState.partyResult;
    gBattleState.phase = PHASE_ROUND;
    r.panelStep = 4;
    r.panelFrames = 20;
    if (!gSwooshAnimation.running) StartSpriteAnimPlayer(&gSwooshAnimation, nullptr);
    gBattleEffectSprite = &gSwooshAnimation;
}

void SetUpBattleRound() {
    SetUpBattleOrders2D();
    Character* member = gParty.members[0];
    if (!member) return;
    for (int i = 0; i < kInitiativeCapacity; ++i) gBattleState.queue.done[i] = 1;
    gBattleState.queue.isMonster[0] = 0;
    gBattleState.queue.actor[0] = 0;
    gBattleState.queuePosition = 0;
    member->battleOrder = ORDER_PUNCH;
    gBattleMonsters[0].hitPoints = 1000000;
    ClearPartyActionResult();
    PartyActionResult& r = gBattleState.partyResult;
    r.actor = member;
    r.targets[0] = &gBattleMonsters[0];
    r.hit[0] = 1;
    r.damage[0] = 4;
    r.inflicted[0][0] = 1;
    r.panelStep = 3;
    r.panelFrames = 20;
    gBattleState.phase = PHASE_ROUND;
    UpdateActionResultPanel();  // writes the damage line, which stays for the state step
    HoldMemberAttack(0);
}

// The victory sequence with gold and loot: its announcements go round without paying out again.
void SetUpBattleVictory() {
    SetUpBattleOrders2D();
    gBattleState.phase = PHASE_VICTORY;
    gBattleState.victoryStep = 2;
    gBattleState.victoryFrames = 1;
    gBattleState.goldWon = 35;
    gBattleState.experienceWon = 120;
    gBattleState.lootCount = 1;
    gBattleState.lootItemIds[0] = 1;
    gBattleState.lootCounts[0] = 1;
}

void RepeatVictoryAnnouncements(int) {
    BattleState& b = gBattleState;
    if (b.victoryStep > 4) {
        b.victoryStep = 2;
        b.victoryFrames = 1;
    }
    gExploration.panelBackdropY = 298;
}

void TearDownBattle() {
    gBattleState.phase = PHASE_OPENING;
    TearDownExplore();
}

void TearDownBattle3D() {
    TearDownBattle();
    TearDownView3D();
}

// The targeting panel over a battle of ten monsters of one type: ten markers, the first one the member's target
// with its detail box, the party's lore enough for every line.
void SetUpBattleTargeting() {
    SetUpBattleOrders2D();
    // The bench's world has no actor table: the first built-in type then.
    ActorDef* rat = gBattleMonsters[0].definition ? gBattleMonsters[0].definition
                    : gActorTable[0]                ? gActorTable[0]
                                                    : GetBuiltInActorDef(0);
    for (int slot = 0; slot < 2 * kMonsterGroupSize; ++slot) {
        if (!gBattleMonsters[slot].definition && rat) SpawnBattleMonster(&gBattleMonsters[slot], rat);
    }
    for (int g = 0; g < 2; ++g) LayOutMonsterGroup(gBattleMonsters, g, CountPresentMonsters(g));
    for (BattleMonster& m : gBattleMonsters) {
        m.xNow = m.targetX;
        if (m.definition && m.hitPoints <= 0) m.hitPoints = m.maxHitPoints = 20;  // an empty type rolls 0
    }
    gBattleMonsters[0].statusStrengths[0] = 25;  // a poisoned target: the state row too
    gParty.members[0]->knowledgeSkills[SKILL_MYTHOLOGY] = 99;
    gBattleScreen.selectedMember = 0;
    OpenTargetingPanel(0);
    gParty.members[0]->targetMonster = static_cast<uint8_t>(gBattleState.markers[0].monster);
}

void TearDownBattleTargeting() {
    gBattleScreen.targetingMember = kNoChoice;
    gParty.members[0]->targetMonster = kNoTargetMonster;
    TearDownBattle();
}

// The spell window in battle: a Mage with every school at 100, page 1 full on the left, the first spell
// chosen with its description.
void SetUpBattleCastSpell() {
    SetUpBattleOrders2D();
    Character* c = gParty.members[0];
    c->characterClass = CLASS_MAGE;
    for (uint8_t& k : c->knowledgeSkills) k = 100;
    c->physicalSkills[SKILL_MAGIC_CASTING] = 60;
    c->mana = c->manaMax = 200;
    int known = 0;
    for (const SpellDef* spell : gSpellTable) {
        if (spell && known < 8) c->knownSpells[known++] = spell->id;
    }
    gBattleScreen.selectedMember = 0;
    SaveMemberOrder(0, c->battleOrder);
    c->battleOrder = ORDER_CAST_SPELL;
    gSpellbook.page = 1;
    OpenOrderChoice(0, ORDER_CAST_SPELL);
    if (gSpellbook.left[0] >= 0 && gSpellTable[gSpellbook.left[0]]) {
        gSpellbook.chosenLeft = gSpellTable[gSpellbook.left[0]]->id;
    }
}

void TearDownBattleCastSpell() {
    RestoreMemberOrder(0);
    gBattleScreen.spellPopupMember = kNoChoice;
    ResetSpellbookPages();
    TearDownBattle();
}

// Map 1's opening event typing over the view: its first page started again every 170 frames.
void SetUpEventMap1() {
    SetUpExploreMap1In2D();
    AddBuiltinEncountersAndEvents();
    EventRecord* opening = FindEventByIdOnMap(kOpeningEventId, 1, EVENT_AREA);
    if (opening) opening->done = 0;
}

// The intro over map 1 in classic 2D, stepped by a fixed 1/60 s.
float BenchIntroFrameTime() { return 1.0f / 60.0f; }

void SetUpIntro() {
    SetUpExploreMap1In2D();
    gGameState = STATE_IN_GAME;
    gWorld.inGameScreen = SCREEN_INTRO;
    SetIntroFrameTimeSource(BenchIntroFrameTime);
    LoadIntroCutscene();
}

// The narration typing: started again, past its start delay, every 600 frames (it is whole after about 590).
void KeepNarrationTyping(int n) {
    IntroNarrationState& narration = gIntroCutscene.narration;
    if (n % 600 == 0 || narration.complete) {
        ResetIntroNarration(narration, narration.text);
        narration.startDelay = kIntroNarrationStartDelay;
    }
}

// The cross-fade from the darkened view to the mage, over and over.
void KeepCrossFading(int n) {
    IntroCutsceneState& c = gIntroCutscene;
    c.phase = 1;
    c.previousPhase = 1;
    c.crossFading = true;
    c.fadeTime = static_cast<float>(n % 140) / 60.0f;
}

// The mage's speech typing by its pause codes, started again whenever it would finish.
void KeepSpeechRunning(int) {
    IntroCutsceneState& c = gIntroCutscene;
    c.phase = 2;
    c.previousPhase = 2;
    c.crossFading = false;
    IntroSpeechState& speech = c.speech;
    if (speech.text == nullptr || speech.finished || (speech.pausing && speech.read >= speech.length)) {
        StartIntroSpeech(speech, GetText(gLanguage, "speechDataTXT"), IntroScreenLayout());
        speech.startDelay = kIntroSpeechStartDelay;
    }
}

void TearDownIntro() {
    UnloadIntroCutscene();
    SetIntroFrameTimeSource(nullptr);
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    TearDownExplore();
}

void TypeOpeningEvent(int n) {
    if (gRunningEvent && n % 170 == 0) {
        gRunningEvent->page = 1;
        gRunningEvent->timer = kEventStartTimer;
    }
}

// Camp on map 1: the camp picture and its fire in place of the view.
void SetUpCampMap1() {
    SetUpExploreMap1In2D();
    MakeCamp(true);
}

// The lock panel over map 1 at door 1, its light rolling every 30 frames.
LockRecord gBenchLock{1, 20, 5, 0, 0, 0};

void SetUpLockPanelMap1() {
    SetUpExploreMap1In2D();
    LockRecord* lock = FindLockById(1);
    StartLockPicking(lock ? lock : &gBenchLock);
    gWorld.inGameScreen = SCREEN_LOCKPICK;
}

// A trap's box of twelve lines over the view, waiting for its click.
TrapRecord gBenchTrap{};

void SetUpTrapBoxMap1() {
    SetUpLockPanelMap1();
    gTrap = TrapState{};
    for (int i = 0; i < kTrapMessageLines; ++i) {
        AddTrapMessage("Bench member %d takes %d damage and is poisoned!", i, 10 + i);
    }
    gBenchTrap.id = 1;
    std::snprintf(gBenchTrap.name, sizeof gBenchTrap.name, "Bench");
    gTrap.trap = &gBenchTrap;
    gTrap.active = 1;
}

void TearDownLockPanel() {
    gTrap = TrapState{};
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    TearDownExplore();
}

ItemSlot AnyBenchItem();

// The chest screen on chest 3 of map 1 (or a bench chest), in cursor mode with the pad: the selection
// frame's animation restarted by a cursor move every 12 frames.
ChestRecord gBenchChest{};

void FillBenchChest(ChestRecord* chest) {
    int k = 0;
    for (ItemDef* def : gItemTable) {
        if (!def || k >= 4) break;
        chest->itemIds[k] = def->id;
        chest->itemCounts[k] = static_cast<uint8_t>(k + 1);
        ++k;
    }
    chest->gold = 20;
}

void SetUpChestScreenMap1() {
    SetUpExploreMap1In2D();
    ChestRecord* chest = FindChestById(3);
    if (!chest) chest = &gBenchChest;
    chest->lock = 0;
    FillBenchChest(chest);
    OpenChest(chest);
}

void MoveChestCursorEvery12(int n) {
    gInput.device = INPUT_GAMEPAD;
    gInput.cursor.active = 0;
    if (n % 12 == 0) MoveChestCursor(gChestScreen, (n / 12) % 2 ? CHEST_MOVE_LEFT : CHEST_MOVE_RIGHT);
}

void TearDownChestScreen() {
    gLootContainer.loot = 0;
    CloseChestScreen();
    gInput.device = INPUT_KEYBOARD;
    TearDownExplore();
}

// The loot screen after a battle: seven loot items, the pointer resting on the first.
void SetUpLootScreenMap1() {
    SetUpExploreMap1In2D();
    gLootContainer = LootContainer{};
    ChestRecord& loot = gLootContainer.record;
    int k = 0;
    for (ItemDef* def : gItemTable) {
        if (!def || k >= kLootItems) break;
        loot.itemIds[k] = def->id;
        loot.itemCounts[k] = 1;
        ++k;
    }
    loot.gold = 0;
    loot.opened = 1;
    gLootContainer.loot = 1;
    gOpenContainer = &loot;
    gChestScreenStart = 1;
    gWorld.inGameScreen = SCREEN_CHEST;
}

void RestPointerOnLoot(int) {
    gInput.device = INPUT_MOUSE_KEYBOARD;
    const ChestWindowPlace w = CurrentChestWindow();
    SetPointerPosition(2 * (w.a + 116 + 10) + 1, 2 * (w.e + 40 + 10) + 1, true);
}

// The reader on the demo book (or a bench book), revealing and turning its pages in a loop of 60 frames.
ItemDef* gBenchBook = nullptr;

void SetUpDocumentReader() {
    SetUpExploreMap1In2D();
    const ItemDef* book = FindItemDefById(164);
    if (!book || book->category != ITEM_BOOK) {
        if (!gBenchBook) {
            ItemBasics basics;
            basics.id = 164;
            basics.name = "Bench Letter";
            basics.description = "Seal|A first page of <b>plain</b> words.<br>Its second line.|A second page.";
            gBenchBook = NewBookDef(basics, BookData{0, 0});
        }
        book = gBenchBook;
    }
    OpenDocument(book);
}

void TurnDocumentPages(int n) {
    DocumentReader& r = gDocumentReader;
    if (n % 60 == 59 && r.phase == DOC_SHOWN) TurnDocumentPage(r.page + 1 < r.pageCount ? r.page + 1 : 0);
}

void TearDownDocumentReader() {
    CloseDocument();
    TearDownExplore();
}

// The right button held over the first member's weapon icon: the item's panel beside the pointer.
ItemSlot gBenchSavedWeapon{};

void PushRightButton(bool down) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    SDL_PushEvent(&e);
}

void SetUpHandItemPanel() {
    SetUpExploreMap1In2D();
    Character* member = gParty.members[0];
    if (member) {
        gBenchSavedWeapon = member->equipment[EQUIP_WEAPON];
        if (!member->equipment[EQUIP_WEAPON].item) member->equipment[EQUIP_WEAPON] = AnyBenchItem();
    }
    PushRightButton(true);
}

void HoldRightButtonOnHand(int) {
    gInput.device = INPUT_MOUSE_KEYBOARD;
    const PortraitSlotPlace& at = GetPortraitSlotPlace(0);
    SetPointerPosition(2 * (at.handX + 10) + 1, 2 * (at.y + 10) + 1, true);
}

void TearDownHandItemPanel() {
    PushRightButton(false);
    if (gParty.members[0]) gParty.members[0]->equipment[EQUIP_WEAPON] = gBenchSavedWeapon;
    gInput.device = INPUT_KEYBOARD;
    TearDownExplore();
}

// The use-item popup over map 1 with the quick-start backpack (the casters' gifts; bench items when the
// content has none), walked with the pad: icons, tints, counts, the selection pointer parked every frame.
ItemSlot gBenchSavedBackpack[kBackpackSize];

void SetUpUseItemPopupMap1() {
    SetUpExploreMap1In2D();
    for (int k = 0; k < kBackpackSize; ++k) gBenchSavedBackpack[k] = gParty.backpack[k];
    for (ItemSlot& slot : gParty.backpack) slot = ItemSlot{};
    for (Character* member : gParty.members) {
        if (member) GiveStartingBackpackItems(member, &gParty);
    }
    if (FirstFilledBackpackSlot(gParty) < 0) {
        for (int k = 0; k < kBackpackSize; k += 3) {
            gParty.backpack[k] = AnyBenchItem();
            gParty.backpack[k].count = 1 + k % 5;
        }
    }
    gExploration.chosenBackpackSlot = -1;
    OpenUseItemPopup();
}

void WalkUseItemPopup(int n) {
    gInput.device = INPUT_GAMEPAD;
    gInput.cursor.active = 0;
    if (n % 20 == 19) gExploration.chosenBackpackSlot = StepBackpackChoice(gParty, gExploration.chosenBackpackSlot, CHOICE_RIGHT);
}

void TearDownUseItemPopup() {
    gExploration.useItemPopupOpen = 0;
    gExploration.itemMemberChoice = 0;
    for (int k = 0; k < kBackpackSize; ++k) gParty.backpack[k] = gBenchSavedBackpack[k];
    gInput.device = INPUT_KEYBOARD;
    TearDownExplore();
}

// The pad's wheels over map 1, held open with the stick on a sector: the action wheel on "Rest Party" with its
// label, the party wheel on member 3.
WheelControls HoldActionWheel() { return WheelControls{true, false, false, 0.7f, -0.7f}; }
WheelControls HoldPartyWheel() { return WheelControls{false, true, false, 1.0f, 0.0f}; }

// A quick-start party on map 1 (the wheels draw its portraits), its opening event over.
void SetUpWheel(WheelControls (*source)()) {
    SetUpState(STATE_MAIN_MENU);
    gLoadCountdown = 0;
    StartQuickGame();
    EndIntroAtOnce();
    if (EventRecord* opening = FindEventByIdOnMap(kOpeningEventId, 1, EVENT_AREA)) opening->done = 1;
    gGameState = STATE_IN_GAME;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    gViewCamera.is3D = false;
    gInput.device = INPUT_GAMEPAD;
    gInput.cursor.active = 0;
    gTooltipSwitch = 1;
    SetWheelControlsSource(source);
}
void SetUpActionWheel() { SetUpWheel(HoldActionWheel); }
void SetUpPartyWheel() { SetUpWheel(HoldPartyWheel); }

void TearDownWheels() {
    SetWheelControlsSource(nullptr);
    gActionWheelOpen = false;
    gExploration.partyWheelOpen = 0;
    gInput.device = INPUT_KEYBOARD;
    TearDownExplore();
}

// The cast flow's caster stage with the keyboard: the first caster chosen, the pointer parked on its portrait.
int32_t gBenchSavedManaMax = 0;

void SetUpCasterStage() {
    SetUpExploreMap1In2D();
    if (Character* member = gParty.members[0]) {
        gBenchSavedManaMax = member->manaMax;
        if (FirstCaster(gParty) < 0) member->manaMax = 10;
    }
    OpenCastPopup();
}

void KeepKeyboardDevice(int) {
    gInput.device = INPUT_KEYBOARD;
    gInput.cursor.active = 0;
}

void TearDownCasterStage() {
    CancelCastFlow();
    if (Character* member = gParty.members[0]) member->manaMax = gBenchSavedManaMax;
    TearDownExplore();
}

void TearDownCamp() {
    BreakCamp();
    TearDownExplore();
}

void TearDownExplore() {
    gPauseFlag = false;
    gViewCamera.is3D = false;
    gGameState = STATE_MAIN_MENU;
}

// The mouse sweeping over map 1's view: the pointer's target search runs every frame, nothing is clicked.
void SweepPointerOverView(int n) {
    gInput.device = INPUT_MOUSE_KEYBOARD;
    const int x = 110 + (n * 7) % 420;
    const int y = 49 + (n * 3) % 261;
    SetPointerPosition(2 * x + 1, 2 * y + 1, true);
}

void TearDownPointerSweep() {
    gInput.device = INPUT_KEYBOARD;
    TearDownExplore();
}
// An NPC met on map 1: its own record with a two-segment intro and a dialogue, so the rows need no story set-up.
NpcRecord gBenchNpc{};
Dialogue gBenchDialogue{};

void SetUpNpcMeeting() {
    SetUpExploreMap1In2D();
    // The in-game pictures load before the meeting, as in the game, where a meeting needs an exploration frame.
    if (!AreGameScreenAssetsLoaded()) LoadGameScreenAssets();
    ResetNpcRecord(&gBenchNpc);
    StartNpcAnimation(&gBenchNpc, 265);
    gBenchNpc.canTalk = 1;
    gBenchNpc.canTrade = 1;
    gBenchNpc.canBeAttacked = 1;
    std::snprintf(gBenchNpc.introKey, sizeof gBenchNpc.introKey, "%s", "npc_prisoner_intro");
    InitDialogue(&gBenchDialogue, "Bench Sage");
    AddGreetingTopic(&gBenchDialogue, "Welcome to the bench, where every frame is counted twice.");
    gBenchNpc.dialogue = &gBenchDialogue;
    gCurrentNpc = &gBenchNpc;
    gWorld.inGameScreen = SCREEN_NPC;
    StartNpcEncounter(&gBenchNpc);
    gNpcEncounter.npcX = gNpcEncounter.npcTargetX;
    gNpcEncounter.mode = NPC_MODE_INTRO;
}

// The figure made again once the Animation Registry holds its animation, should the set-up have found none.
void KeepNpcFigure(int) {
    if (gBenchNpc.animPlayer.frameCount == 0 && IsAnimRegistered(265)) StartNpcAnimation(&gBenchNpc, 265);
}

// The intro typing out, started again every 190 frames.
void TypeNpcIntro(int n) {
    KeepNpcFigure(n);
    if (n % 190 != 0) return;
    gNpcEncounter.mode = NPC_MODE_INTRO;
    gNpcEncounter.segmentIndex = 0;
    CopyTextSegment(gNpcEncounter.introText, 0, gNpcEncounter.segment, kNpcSegmentSize);
    gNpcEncounter.typeTimer = kNpcTypeFrames;
}

void SetUpNpcMenu() {
    SetUpNpcMeeting();
    gNpcEncounter.panelY = GetNpcPanelRow(gSettings.infoWindowFont).restY;
    gNpcEncounter.mode = NPC_MODE_MENU;
}

// The talk window with a full log (199 lines), typed out, its cursor blinking.
void SetUpNpcTalk() {
    SetUpNpcMenu();
    gNpcEncounter.mode = NPC_MODE_TALK;
    OpenTalk();
    while (gTalkLog.lineCount < kTalkLogLines) {
        AddTalkLogLine("Bench Sage> A long answer that wraps over two lines of the talk log, as answers do.", 0);
    }
    gTalkLog.typeLine = gTalkLog.lineCount;
    gTalkLog.typeDone = 1;
    gTalkLog.scroll = gTalkLog.lineCount - gTalkLog.visibleLines;
    gTalkScreen.fadeAlpha = 255.0f;
    gTalkScreen.fadeDone = 1;
}

char gBenchSavedKeywords[kTalkKeywordCapacity][kTalkKeywordSize];
int32_t gBenchSavedKeywordCount = 0;
bool gBenchKeywordsSaved = false;

// The keyword panel with 160 chips: 128 party keywords and 32 suggestions.
void SetUpNpcKeywords() {
    SetUpNpcTalk();
    char keyword[32];
    std::memcpy(gBenchSavedKeywords, gParty.talkKeywords, sizeof gBenchSavedKeywords);
    gBenchSavedKeywordCount = gParty.keywordCount;
    gBenchKeywordsSaved = true;
    gParty.keywordCount = 0;
    for (int i = 0; i < kTalkKeywordCapacity; ++i) {
        std::snprintf(keyword, sizeof keyword, "Keyword %d", i);
        AddTalkKeyword(&gParty, keyword);
    }
    for (int i = 0; i < kShownKeywordCapacity; ++i) std::snprintf(ShownKeywords[i], kShownKeywordSize, "Hint %d", i);
    gTalkKeywordCount = kShownKeywordCapacity;
    gKeywordPanel.open = 1;
    gKeywordPanel.selected = 0;
    gKeywordPanel.topRow = 0;
    LayoutKeywordPanel();
}

void TearDownNpc() {
    gTalkLog.active = 0;
    gKeywordPanel.open = 0;
    gTalkKeywordCount = 0;
    gCurrentNpc = nullptr;
    gNpcEncounter.mode = NPC_MODE_NONE;
    gNpcEncounter.panelY = kNpcPanelHidden;
    if (gBenchKeywordsSaved) {
        std::memcpy(gParty.talkKeywords, gBenchSavedKeywords, sizeof gBenchSavedKeywords);
        gParty.keywordCount = gBenchSavedKeywordCount;
        gBenchKeywordsSaved = false;
    }
    TearDownExplore();
}

// Map 1 walked from (6, 2) on the whole exploration frame: a step onto (6, 3), a turn left and back and a step
// back, in a loop of 48 frames (slide first frames and glide arrivals included).
// The walks pass the tenth step on map 1 over and over: random encounters stay off for them.
uint8_t gWalkSavedFrequency = 0;

void SetUpWalkSmooth2D() {
    gWalkSavedFrequency = gSettings.encounterFrequency;
    gSettings.encounterFrequency = 0;
    SetUpView3D(1, 6, 2, FACING_PLUS_Y);
    gViewCamera.is3D = false;
    gViewCamera.isSmooth2D = true;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
}

void SetUpWalk3D() {
    gWalkSavedFrequency = gSettings.encounterFrequency;
    gSettings.encounterFrequency = 0;
    SetUpView3D(1, 6, 2, FACING_PLUS_Y);
    gWorld.inGameScreen = SCREEN_EXPLORATION;
}

void WalkMap1(int n) {
    static constexpr PartyMove kLoop[4] = {PARTY_MOVE_FORWARD, PARTY_MOVE_TURN_LEFT, PARTY_MOVE_TURN_RIGHT,
                                           PARTY_MOVE_BACK};
    if (n % 12 == 0) MovePartyWithSlide(kLoop[(n / 12) % 4]);
}

void TearDownWalk() {
    gSettings.encounterFrequency = gWalkSavedFrequency;
    gViewCamera.isSmooth2D = false;
    TearDownExplore();
}

// A roster of seven characters (two pages), chosen in cursor mode with the pad's automatic cursor.
void SetUpPartySelection() {
    SetUpState(STATE_PARTY_SELECT);
    char path[1024];
    if (FormatRosterPath(path, sizeof path)) std::remove(path);
    for (int i = 0; i < 7; ++i) {
        Character c{};
        std::snprintf(c.name, sizeof c.name, "Bench %d", i);
        c.characterClass = static_cast<uint8_t>(i);
        c.portrait = static_cast<uint8_t>(i);
        c.hitPoints = c.hitPointsMax = 20 + i;
        c.stamina = c.staminaMax = 12;
        c.mana = c.manaMax = i % 2 == 0 ? 0 : 9;
        AppendRosterCharacter(&c);
    }
    LoadPartySelectionScreen();
    gInput.device = INPUT_GAMEPAD;
    gInput.cursor.active = 0;
}

void KeepPadDevice(int) { gInput.device = INPUT_GAMEPAD; }

void SetUpPartyDeleteBox() {
    SetUpPartySelection();
    OpenDeleteCharacterDialog(0);
}

void TearDownPartySelection() {
    UnloadPartySelectionScreen();
    gGameState = STATE_MAIN_MENU;
    gInput.device = INPUT_KEYBOARD;
}

// The content step of a new game: a container written from the built world's tables and a map file of
// 299 x 299 written cells, read back every frame. Reading allocates (records, cells): the row reports it.
char gContentPath[kPathSize + 32];
char gMapFilePath[kPathSize + 32];
constexpr int kContentBenchSlot = kMapCount - 1;

void SetUpContentStep() {
    SetUpState(STATE_MAIN_MENU);
    gLoadCountdown = 1;  // build the world, keep the menu
    StartNewGame();
    gLoadCountdown = 0;
    std::snprintf(gContentPath, sizeof gContentPath, "%s/data/tmp/bench-content.zkd", gSaveBase);
    std::snprintf(gMapFilePath, sizeof gMapFilePath, "%s/data/tmp/bench-map.zkm", gSaveBase);
    if (!SaveContentContainer(gContentPath)) std::fprintf(stderr, "vellomire-bench: no content container\n");
    MapRecord* scratch = &gMaps[kContentBenchSlot];
    for (int32_t x = 0; x < kMapSize; ++x) {
        for (int32_t y = 0; y < kMapSize; ++y) WritableCellAt(scratch, x, y)->water = static_cast<uint8_t>((x + y) & 1);
    }
    if (!SaveMapFile(gMapFilePath, kContentBenchSlot, true)) std::fprintf(stderr, "vellomire-bench: no map file\n");
}

void ReadContentStep() {
    LoadContentContainer(gContentPath);
    LoadMapFile(gMapFilePath, kContentBenchSlot);
    RunStateFrame();
}

// A new game's map 1 with the in-game assets loaded, for the HUD and party panel alone.
void SetUpHud() {
    SetUpState(STATE_MAIN_MENU);
    gLoadCountdown = 1;  // build the world, keep the menu
    StartNewGame();
    gLoadCountdown = 0;
    gGameState = STATE_IN_GAME;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    LoadGameScreenAssets();
}

void DrawHudFrame() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawGameHud();
    DrawPartyPanel();
    PresentScreenFrame();
}

constexpr int kAssetLoadRuns = 10;

// Times the in-game assets' loader on the data (every run after the first releases the one before), reports
// it on stderr with the heap change of the later runs, then keeps the set: the frames are the in-game frames.
void SetUpGameScreenAssets() {
    SetUpHud();
    std::vector<double> times;
    double firstMs = 0.0;
    double afterFirstHeap = 0.0;
    for (int i = 0; i < kAssetLoadRuns; ++i) {
        const double t0 = NowMs();
        LoadGameScreenAssets();
        const double ms = NowMs() - t0;
        if (i == 0) {
            firstMs = ms;
            afterFirstHeap = static_cast<double>(mallinfo2().uordblks);
            continue;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::fprintf(stderr,
                 "in-game screen assets: first run %.1f ms (models cached), %d later runs: median %.1f ms, "
                 "slowest %.1f ms, heap change %+.1f KiB\n",
                 firstMs, kAssetLoadRuns - 1, times[times.size() / 2], times.back(),
                 (static_cast<double>(mallinfo2().uordblks) - afterFirstHeap) / 1024.0);
}

// Character creation: the two selection screens over the main menu's backdrop, and a Mage's sheet.
void SetUpSelection(uint8_t state) {
    SetUpState(state);
    if (!IsMainMenuLoaded()) LoadMainMenu();
    ResetParty(&gScratchParty);
    InitCharacterForRace(&gCreationRecord, RACE_HUMAN);
}

void SetUpRaceSelection() {
    SetUpSelection(STATE_RACE_SELECT);
    LoadRaceSelectionScreen();
}

void SetUpClassSelection() {
    SetUpSelection(STATE_CLASS_SELECT);
    LoadClassSelectionScreen();
}

void TearDownSelection() {
    UnloadRaceSelectionScreen();
    UnloadClassSelectionScreen();
    gGameState = STATE_MAIN_MENU;
}

void SetUpMageSheet() {
    SetUpSelection(STATE_CREATION_SHEET);
    ApplyCharacterClass(&gScratchParty, &gCreationRecord, CLASS_MAGE);
    LoadCreationSheet();
    gCreationRecord.portrait = 0;
    gCreationRecord.portraitPicture = GetCreationPortrait(0);
    AssignStartingBonuses(&gCreationRecord);
    gCreationRecord.knowledgeSkills[SKILL_MAGIC] = 3;
}

// Picks keep landing: five more are queued whenever the queue runs dry.
void KeepPicksLanding(int) {
    if (gCreationRecord.pendingPicks[0] != kFreePick) return;
    for (int i = 0; i < 5; ++i) QueueAttributePick(&gCreationRecord, static_cast<uint8_t>(i));
}

void SetUpSheetSpellbook() {
    SetUpMageSheet();
    OpenCreationSpellbook();
}

void SetUpSheetNameBox() {
    SetUpMageSheet();
    std::snprintf(gCreationRecord.name, sizeof gCreationRecord.name, "Quendrik");
    gSheetUi.nameBoxOpen = 1;
}

void TearDownSheet() {
    UnloadCreationSheet();
    ResetSheetUiState();
    gGameState = STATE_MAIN_MENU;
}

// The first member's sheet after a Quick Start, with the status line showing.
void SetUpCharacterSheet() {
    SetUpState(STATE_MAIN_MENU);
    gLoadCountdown = 0;
    StartQuickGame();
    EndIntroAtOnce();
    if (!AreGameScreenAssetsLoaded()) LoadGameScreenAssets();
    gSheetMember = gParty.members[0];
    OpenCharacterSheet();
    LendSpellbookButtons();
    gGameState = STATE_CHARACTER_SHEET;
    ShowStatusToast(60, "You found 12 gold.");
}

void KeepStatusLine(int) {
    if (gStatusToast.frames < 2) gStatusToast.frames = 60;
}

// A Mage's sheet with the spellbook open (the first member made a Mage when the party has none).
void SetUpCharacterSheetBook() {
    SetUpCharacterSheet();
    Character* mage = gParty.members[0];
    for (Character* m : gParty.members) {
        if (m && m->characterClass == CLASS_MAGE) mage = m;
    }
    mage->characterClass = CLASS_MAGE;
    if (mage->manaMax <= 0) mage->mana = mage->manaMax = 10;
    gSheetMember = mage;
    OpenSheetSpellbook();
}

void TearDownCharacterSheet() {
    CloseCharacterSheet();
    gGameState = STATE_MAIN_MENU;
}

// Any item for the sheet rows: the first of the item table; none without item data.
ItemSlot AnyBenchItem() {
    for (ItemDef* def : gItemTable) {
        if (def) return ItemSlot{def, 1, 0, 0};
    }
    return ItemSlot{};
}

// Focus mode in the backpack on a filled cell with the item panel held: highlight, focus cursor, hint bar and
// panel. The pad is the device without a known family, so its handler leaves the held info flag alone.
void SetUpSheetFocus() {
    SetUpMageSheet();
    if (!gScratchParty.backpack[0].item) gScratchParty.backpack[0] = AnyBenchItem();
    gSheetUi.focusArea = 3;
    gSheetUi.backpackFocus = 0;
}

void HoldSheetInfo(int) {
    gInput.device = INPUT_GAMEPAD;
    gInput.cursor.active = 0;
    gSheetUi.infoHeld = 1;
}

// The pointer resting on the first skill row: its tooltip shows after 60 frames and stays.
void SetUpSheetTooltip() {
    SetUpMageSheet();
    gTooltipSwitch = 1;
}

void RestPointerOnSkillRow(int) {
    gInput.device = INPUT_MOUSE_KEYBOARD;
    SetPointerPosition(2 * 100 + 1, 2 * 205 + 1, true);
}

// An item on the pointer over the backpack.
void SetUpSheetHeldItem() {
    SetUpMageSheet();
    gHeldItem = AnyBenchItem();
}

void RestPointerOnBackpack(int) {
    gInput.device = INPUT_MOUSE_KEYBOARD;
    SetPointerPosition(2 * 470 + 1, 2 * 290 + 1, true);
}

void TearDownSheetInput() {
    gHeldItem = ItemSlot{};
    gInput.device = INPUT_KEYBOARD;
    TearDownSheet();
}

// The trade panel with wares of the bench item: the pointer rests on a ware with its tooltip.
void SetUpNpcTrade() {
    SetUpNpcMenu();
    const ItemSlot item = AnyBenchItem();
    gBenchNpc.goodsItemIds.fill(-1);
    for (int i = 0; i < 16; ++i) {
        gBenchNpc.goodsItemIds[i] = item.item ? item.item->id : -1;
        gBenchNpc.goodsCounts[i] = static_cast<uint8_t>(i < 8 ? 255 : 5);
    }
    gBenchNpc.traderGold = 5000;
    for (int i = 0; i < 20; ++i) gParty.backpack[i] = ItemSlot{item.item, 3, 0, 0};
    gNpcEncounter.mode = NPC_MODE_TRADE;
    OpenTrade();
    gTrade.alpha = 255.0f;
    gTrade.shown = 1;
    gTooltipSwitch = 1;
}

void RestPointerOnWare(int) {
    gInput.device = INPUT_MOUSE_KEYBOARD;
    SetPointerPosition(2 * (gTrade.panelX + 53 + 30 * 2 + 10) + 1, 2 * (gTrade.panelY + 15 + 10) + 1, true);
}

// The sale's confirmation box over the panel.
void SetUpNpcSaleBox() {
    SetUpNpcTrade();
    gTrade.confirmOpen = 1;
    gTrade.confirmSlot = 0;
    gTrade.confirmPrice = 12;
}

void TearDownNpcTrade() {
    gTrade.confirmOpen = 0;
    gTrade.shown = 0;
    for (int i = 0; i < 20; ++i) gParty.backpack[i] = ItemSlot{};
    TearDownNpc();
}

// The character sheet with an item on the pointer over the backpack; the drop target slides in and stays.
void SetUpCharacterSheetHeldItem() {
    SetUpCharacterSheet();
    gHeldItem = AnyBenchItem();
}

// The character sheet by pad on a filled backpack slot with something in the pot: focus cursor, the hint bar
// with the blinking Drop glyph, the pot's A glyph and its Remove Items bar.
void SetUpCharacterSheetPadFocus() {
    SetUpCharacterSheet();
    if (!gParty.backpack[0].item) gParty.backpack[0] = AnyBenchItem();
    if (!gParty.craftingPot[0].item) gParty.craftingPot[0] = AnyBenchItem();
    gSheetUi.focusArea = 3;
    gSheetUi.backpackFocus = 0;
}

void KeepPadDeviceOnSheet(int) {
    gInput.device = INPUT_GAMEPAD;
    gInput.cursor.active = 0;
}

void TearDownCharacterSheetItems() {
    gHeldItem = ItemSlot{};
    gParty.craftingPot[0] = ItemSlot{};
    gInput.device = INPUT_KEYBOARD;
    TearDownCharacterSheet();
}

// The log window over map 1 on a full page: 1,000 Adventure Log messages, 1,500 Battle Log messages or
// 6,000 characters of notes. The warm-up frames take the backdrop.
void FillBenchAdventureLog() {
    ClearAdventureLog();
    for (int i = 0; i < kAdventureLogCapacity; ++i) {
        const LogKind kinds[4] = {0, 1, 8, 8 | kLogKindContinuation};
        AddAdventureLogLine(kinds[i % 4], "Entry %d: the party found %d gold coins in a chest near the old mill and rested "
                                          "a while before the long road north.", i, i % 97);
    }
}

void FillBenchBattleLog() {
    ClearBattleLog();
    for (int i = 0; i < kBattleLogCapacity; ++i) {
        if (i % 10 == 0) {
            AddBattleLogLine(3, "Round %d", i / 10 + 1);
        } else {
            const uint8_t kinds[4] = {0, 1, 2, 4};
            AddBattleLogLine(kinds[i % 4], "Member %d hits the giant rat for %d damage; it staggers back.", i % 6, i % 30);
        }
    }
}

void OpenBenchLogWindow(int tab) {
    SetUpExploreMap1In2D();
    OpenLogWindow(tab);
}

void SetUpLogWindowAdventure() {
    FillBenchAdventureLog();
    OpenBenchLogWindow(LOG_TAB_ADVENTURE);
}

void SetUpLogWindowBattle() {
    FillBenchBattleLog();
    OpenBenchLogWindow(LOG_TAB_BATTLE);
}

void SetUpLogWindowNotes() {
    const char* words = "Ask the smith about the silver key; the old well hides a door. ";
    const size_t n = std::strlen(words);
    for (int i = 0; i < kNotesMaxLength; ++i) {
        gNotesText[i] = (i % 300 == 299) ? '\n' : words[static_cast<size_t>(i) % n];
    }
    gNotesText[kNotesMaxLength] = '\0';
    OpenBenchLogWindow(LOG_TAB_NOTES);
    // A selection of the last 20 wrapped lines or so, up to the cursor at the end; the cursor blinks.
    gNotesEditor.cursor = kNotesMaxLength;
    gNotesEditor.anchor = kNotesMaxLength - 20 * 42;
}

void TearDownLogWindow() {
    gLogWindow.open = 0;
    gLogWindow.closing = 0;
    ClearNotes();
    TearDownExplore();
}

// The notes page with the on-screen keyboard open under the text; the pad stays the device.
void SetUpLogWindowNotesKeyboard() {
    SetUpLogWindowNotes();
    gNotesEditor.anchor = -1;
    gInput.device = INPUT_GAMEPAD;
    BeginTextEntry(gNotesText, kNotesMaxLength, kNotesMaxLength / 2, nullptr);
}

void KeepNotesKeyboard(int) {
    gInput.device = INPUT_GAMEPAD;
    gInput.cursor.active = 0;
}

void TearDownLogWindowKeyboard() {
    EndTextEntry();
    gInput.device = INPUT_KEYBOARD;
    TearDownLogWindow();
}

// The automap over a fully explored map 2, read with Mapping 50 by every member.
void SetUpAutomapAtZoom(int zoom) {
    SetUpView3D(2, 14, 2, FACING_PLUS_X);
    gViewCamera.is3D = false;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    if (MapRecord* map = gWorld.currentMap) {
        for (auto& column : map->explored) column.fill(1);
    }
    for (Character* member : gParty.members) {
        if (member) member->knowledgeSkills[SKILL_MAPPING] = 50;
    }
    gSettings.tutorialWord |= 1u << TUTORIAL_MAPPING;
    OpenAutomapCentred();
    gAutomap.zoom = zoom;
}
void SetUpAutomapZoom0() { SetUpAutomapAtZoom(0); }
void SetUpAutomapZoom1() { SetUpAutomapAtZoom(1); }
void SetUpAutomapZoom2() { SetUpAutomapAtZoom(2); }

void TearDownAutomap() {
    ResetAutomapView();
    gInput.cursor.active = 0;
    gInput.device = INPUT_KEYBOARD;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    TearDownExplore();
}

// A note being written with the pad's on-screen keyboard.
void SetUpAutomapNoteKeyboard() {
    SetUpAutomapAtZoom(0);
    gInput.device = INPUT_GAMEPAD;
    SetAutomapMode(AUTOMAP_MODE_NOTE);
    const AutomapLayout l = CurrentAutomapLayout();
    BeginNoteEdit(gWorld.currentMap, l, l.x0 + 120, l.y0 + 100, true);
}

void KeepAutomapPad(int) { gInput.device = INPUT_GAMEPAD; }

// Walk mode with the virtual pointer crossing a cell every few frames: the preview path is searched anew.
void SetUpAutomapWalkPointer() {
    SetUpAutomapAtZoom(0);
    gInput.device = INPUT_GAMEPAD;
    SetAutomapMode(AUTOMAP_MODE_WALK);
}

void MoveAutomapPointer(int n) {
    gInput.device = INPUT_GAMEPAD;
    const AutomapLayout l = CurrentAutomapLayout();
    gInput.cursor.active = 1;
    gInput.cursor.x = static_cast<float>(l.x0 + 40 + (n * 3) % 259);
    gInput.cursor.y = static_cast<float>(l.y0 + 46 + (n / 86 * 19) % 144);
}

// One path search per frame over an open, explored 257 x 257 window, to its far corner.
constexpr int kPathBenchSlot = kMapCount - 1;
AutomapCell gBenchPath[kAutomapPathCapacity];

void SetUpPathSearch() {
    SetUpState(STATE_MAIN_MENU);
    MapRecord* map = &gMaps[kPathBenchSlot];
    ResetMapRecord(map);
    map->id = 98;
    OpenAllMapCells(map);
    for (auto& column : map->explored) column.fill(1);
    SetCurrentMap(map);
    gWorld.x = 150;
    gWorld.y = 150;
}

void RunPathSearch() {
    static int found = -1;
    const int n = FindAutomapPath(150, 150, 278, 278, gBenchPath, kAutomapPathCapacity);
    if (n != found) {
        found = n;
        if (n != 257) std::fprintf(stderr, "vellomire-bench: the path search found %d cells, not 257\n", n);
    }
    RunStateFrame();
}

void TearDownPathSearch() {
    ResetMapRecord(&gMaps[kPathBenchSlot]);
    SetCurrentMap(nullptr);
}

// The teleport prompt over map 1: a fixture teleport that asks, its question typed again every 300 frames.
TeleportRecord gBenchTeleport{};

void SetUpTeleportPrompt() {
    SetUpExploreMap1In2D();
    gBenchTeleport = TeleportRecord{};
    gBenchTeleport.id = 98;
    gBenchTeleport.destMap = 1;
    gBenchTeleport.destX = 6;
    gBenchTeleport.destY = 2;
    gBenchTeleport.ask = 1;
    std::snprintf(gBenchTeleport.text, sizeof gBenchTeleport.text, "%s",
                  "A cold light flickers in the archway. The air hums, and beyond it you glimpse another hall. "
                  "Do you want to step through?");
    gParty.arrivedByTeleport = 1;  // the cell under the party does not fire
}

void RetypeTeleportPrompt(int n) {
    if (n % 300 != 0) return;
    OpenTeleportPrompt(&gBenchTeleport);
    gExploration.panelBackdropY = 361;
}

void TearDownTeleports() {
    ResetTeleports();
    gParty.arrivedByTeleport = 0;
    TearDownExplore();
}

// Teleport 3 of map 2 in a loop: departure, the move to map 3, arrival, and back onto the cell.
void SetUpPortalJourney() {
    SetUpView3D(2, 15, 12, FACING_PLUS_Y);
    gViewCamera.is3D = false;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    gParty.arrivedByTeleport = 0;
}

void ReturnToTeleport3(int) {
    if (gExploration.portalEffect) return;
    PlacePartyAt(2, 15, 12, -1);
    gParty.arrivedByTeleport = 0;
}

// The globe over map 1 in pad-keyboard mode, slot 0 chosen with its picture.
void SetUpGlobePad() {
    SetUpExploreMap1In2D();
    if (!AreGameScreenAssetsLoaded()) LoadGameScreenAssets();
    SetWaypoint(0);
    CaptureWaypointPicture(0);
    gExploration.pictureRequest = -1;
    gStatusToast.frames = 0;
    gInput.device = INPUT_GAMEPAD;
    gInput.cursor.active = 0;
    gExploration.globeOpen = 1;
    gExploration.globeSelection = 0;
}

void KeepGlobeOpen(int) {
    gInput.device = INPUT_GAMEPAD;
    gInput.cursor.active = 0;
    gExploration.globeOpen = 1;
}

void TearDownGlobe() {
    ResetWaypointGlobe();
    gInput.device = INPUT_KEYBOARD;
    TearDownExplore();
}

// One waypoint picture per frame: the capture is the costly step; the frame is the exploration frame.
void SetUpWaypointCapture() {
    SetUpExploreMap1In2D();
    SetWaypoint(1);
    gExploration.pictureRequest = -1;
}

void CaptureWaypointStep() {
    CaptureWaypointPicture(1);
    RunStateFrame();
}

constexpr BenchRow kRows[] = {
    {"empty", SetUpEmpty, DrawNothing, nullptr, nullptr},
    {"target", SetUpEmpty, DrawTargetOnly, nullptr, nullptr},
    {"splash", SetUpSplash, RunStateFrame, HoldSplash, nullptr},
    {"title", SetUpTitle, RunStateFrame, nullptr, nullptr},
    {"main_menu", SetUpMainMenu, RunStateFrame, nullptr, nullptr},
    {"options_panel", SetUpOptions, RunStateFrame, nullptr, TearDownOptions},
    {"message_window", SetUpMessageWindow, MenuWithMessageWindow, nullptr, TearDownMessageWindow},
    {"on_screen_keyboard", SetUpKeyboard, MenuWithKeyboard, WalkKeyboardFocus, TearDownKeyboard},
    {"item_panels", SetUpItemPanels, DrawItemPanels, nullptr, TearDownItemPanels},
    {"view2d_map1", SetUpView2DMap1, DrawView2DFrame, nullptr, nullptr},
    {"view2d_map2", SetUpView2DMap2, DrawView2DFrame, nullptr, nullptr},
    {"first_new_game", SetUpFirstNewGame, RunStateFrame, nullptr, nullptr, ResumeNewGame},
    {"new_game", SetUpNewGame, RunStateFrame, nullptr, nullptr, ResumeNewGame},
    {"new_game_content", SetUpContentStep, ReadContentStep, nullptr, nullptr},
    {"save_game", SetUpSaveGame, RunStateFrame, nullptr, TearDownExplore},
    {"load_game", SetUpLoadGame, RunStateFrame, nullptr, TearDownExplore},
    {"view3d_map1", SetUpView3DMap1, RunExplorationScreen, nullptr, TearDownView3D},
    {"view3d_map2", SetUpView3DMap2, RunExplorationScreen, nullptr, TearDownView3D},
    {"view3d_water", SetUpView3DWater, RunExplorationScreen, nullptr, TearDownView3D},
    {"walk_smooth2d_map1", SetUpWalkSmooth2D, RunStateFrame, WalkMap1, TearDownWalk},
    {"walk_3d_map1", SetUpWalk3D, RunStateFrame, WalkMap1, TearDownWalk},
    {"explore_map1_2d", SetUpExploreMap1In2D, RunStateFrame, nullptr, TearDownExplore},
    {"explore_map1_3d", SetUpExploreMap1In3D, RunStateFrame, nullptr, TearDownExplore},
    {"explore_pointer_sweep", SetUpExploreMap1In2D, RunStateFrame, SweepPointerOverView, TearDownPointerSweep},
    {"explore_paused", SetUpExplorePaused, RunStateFrame, nullptr, TearDownExplore},
    {"tutorial_window_exploring", SetUpTutorialExploring, RunStateFrame, nullptr, TearDownTutorials},
    {"tutorial_window_battle_icons", SetUpTutorialBattleIcons, RunStateFrame, nullptr, TearDownTutorials},
    {"tutorial_book", SetUpTutorialBook, RunStateFrame, nullptr, TearDownTutorials},
    {"tutorial_window_map_buttons", SetUpTutorialMapButtons, RunStateFrame, nullptr, TearDownTutorials},
    {"tutorial_window_map_notes", SetUpTutorialMapNotes, RunStateFrame, nullptr, TearDownTutorials},
    {"tutorial_window_map_walk", SetUpTutorialMapWalk, RunStateFrame, nullptr, TearDownTutorials},
    {"tutorial_window_lockpick", SetUpTutorialLockpick, RunStateFrame, nullptr, TearDownTutorials},
    {"tutorial_window_spellbook", SetUpTutorialSpellbook, RunStateFrame, nullptr, TearDownTutorials},
    {"tutorial_inventory", SetUpTutorialInventory, RunStateFrame, nullptr, TearDownTutorials},
    {"tutorial_inventory_pad", SetUpTutorialInventoryPad, RunStateFrame, KeepPadOnTutorial, TearDownTutorialsPad},
    {"tutorial_crafting", SetUpTutorialCrafting, RunStateFrame, nullptr, TearDownTutorials},
    {"tutorial_crafting_pad", SetUpTutorialCraftingPad, RunStateFrame, KeepPadOnTutorial, TearDownTutorialsPad},
    {"tutorial_level_up", SetUpTutorialLevelUp, RunStateFrame, nullptr, TearDownTutorials},
    {"tutorial_level_up_pad", SetUpTutorialLevelUpPad, RunStateFrame, KeepPadOnTutorial, TearDownTutorialsPad},
    {"tutorial_exploring_icons", SetUpTutorialExploringIcons, RunStateFrame, nullptr, TearDownTutorials},
    {"tutorial_exploring_wheel", SetUpTutorialExploringWheel, RunStateFrame, KeepPadOnTutorial,
     TearDownTutorialsPad},
    {"tutorial_resting", SetUpTutorialResting, RunStateFrame, nullptr, TearDownTutorials},
    {"tutorial_water", SetUpTutorialWater, RunStateFrame, nullptr, TearDownTutorials},
    {"load_save_dialog", SetUpLoadSaveDialog, RunStateFrame, nullptr, TearDownLoadSaveDialog},
    {"game_over_panel", SetUpGameOverPanel, RunStateFrame, nullptr, TearDownExplore},
    {"battle_orders_2d", SetUpBattleOrders2D, RunStateFrame, nullptr, TearDownBattle},
    {"battle_orders_3d", SetUpBattleOrders3D, RunStateFrame, nullptr, TearDownBattle3D},
    {"battle_opening", SetUpBattleOpening, RunStateFrame, WalkInAgain, TearDownBattle},
    {"battle_targeting_panel", SetUpBattleTargeting, RunStateFrame, nullptr, TearDownBattleTargeting},
    {"battle_cast_spell", SetUpBattleCastSpell, RunStateFrame, nullptr, TearDownBattleCastSpell},
    {"battle_round_2d", SetUpBattleRound, RunStateFrame, HoldMemberAttack, TearDownBattle},
    {"battle_victory", SetUpBattleVictory, RunStateFrame, RepeatVictoryAnnouncements, TearDownBattle},
    {"event_map1", SetUpEventMap1, RunStateFrame, TypeOpeningEvent, TearDownExplore},
    {"intro_narration", SetUpIntro, RunStateFrame, KeepNarrationTyping, TearDownIntro},
    {"intro_cross_fade", SetUpIntro, RunStateFrame, KeepCrossFading, TearDownIntro},
    {"intro_speech", SetUpIntro, RunStateFrame, KeepSpeechRunning, TearDownIntro},
    {"camp_map1", SetUpCampMap1, RunStateFrame, nullptr, TearDownCamp},
    {"action_wheel_map1", SetUpActionWheel, RunStateFrame, KeepPadOnTutorial, TearDownWheels},
    {"party_wheel_map1", SetUpPartyWheel, RunStateFrame, KeepPadOnTutorial, TearDownWheels},
    {"lock_panel_map1", SetUpLockPanelMap1, RunStateFrame, nullptr, TearDownLockPanel},
    {"trap_box_map1", SetUpTrapBoxMap1, RunStateFrame, nullptr, TearDownLockPanel},
    {"chest_screen_map1", SetUpChestScreenMap1, RunStateFrame, MoveChestCursorEvery12, TearDownChestScreen},
    {"loot_screen_map1", SetUpLootScreenMap1, RunStateFrame, RestPointerOnLoot, TearDownChestScreen},
    {"document_reader", SetUpDocumentReader, RunStateFrame, TurnDocumentPages, TearDownDocumentReader},
    {"hand_item_panel_map1", SetUpHandItemPanel, RunStateFrame, HoldRightButtonOnHand, TearDownHandItemPanel},
    {"use_item_popup_map1", SetUpUseItemPopupMap1, RunStateFrame, WalkUseItemPopup, TearDownUseItemPopup},
    {"cast_caster_stage", SetUpCasterStage, RunStateFrame, KeepKeyboardDevice, TearDownCasterStage},
    {"party_selection", SetUpPartySelection, RunStateFrame, KeepPadDevice, TearDownPartySelection},
    {"party_delete_box", SetUpPartyDeleteBox, RunStateFrame, KeepPadDevice, TearDownPartySelection},
    {"hud_map1", SetUpHud, DrawHudFrame, nullptr, nullptr},
    {"game_screen_assets", SetUpGameScreenAssets, RunStateFrame, nullptr, nullptr, SetUpHud},
    {"race_selection", SetUpRaceSelection, RunStateFrame, nullptr, TearDownSelection},
    {"class_selection", SetUpClassSelection, RunStateFrame, nullptr, TearDownSelection},
    {"creation_sheet_picks", SetUpMageSheet, RunStateFrame, KeepPicksLanding, TearDownSheet},
    {"creation_spellbook", SetUpSheetSpellbook, RunStateFrame, nullptr, TearDownSheet},
    {"creation_name_box", SetUpSheetNameBox, RunStateFrame, nullptr, TearDownSheet},
    {"creation_sheet_focus", SetUpSheetFocus, RunStateFrame, HoldSheetInfo, TearDownSheetInput},
    {"creation_sheet_tooltip", SetUpSheetTooltip, RunStateFrame, RestPointerOnSkillRow, TearDownSheetInput},
    {"creation_sheet_held_item", SetUpSheetHeldItem, RunStateFrame, RestPointerOnBackpack, TearDownSheetInput},
    {"character_sheet", SetUpCharacterSheet, RunStateFrame, KeepStatusLine, TearDownCharacterSheet},
    {"character_sheet_spellbook", SetUpCharacterSheetBook, RunStateFrame, nullptr, TearDownCharacterSheet},
    {"character_sheet_held_item", SetUpCharacterSheetHeldItem, RunStateFrame, RestPointerOnBackpack,
     TearDownCharacterSheetItems},
    {"character_sheet_pad_focus", SetUpCharacterSheetPadFocus, RunStateFrame, KeepPadDeviceOnSheet,
     TearDownCharacterSheetItems},
    {"log_window_adventure", SetUpLogWindowAdventure, RunStateFrame, nullptr, TearDownLogWindow},
    {"log_window_battle", SetUpLogWindowBattle, RunStateFrame, nullptr, TearDownLogWindow},
    {"log_window_notes", SetUpLogWindowNotes, RunStateFrame, nullptr, TearDownLogWindow},
    {"log_window_notes_keyboard", SetUpLogWindowNotesKeyboard, RunStateFrame, KeepNotesKeyboard,
     TearDownLogWindowKeyboard},
    {"npc_intro", SetUpNpcMeeting, RunStateFrame, TypeNpcIntro, TearDownNpc},
    {"npc_menu", SetUpNpcMenu, RunStateFrame, KeepNpcFigure, TearDownNpc},
    {"npc_talk_log", SetUpNpcTalk, RunStateFrame, nullptr, TearDownNpc},
    {"npc_keyword_panel", SetUpNpcKeywords, RunStateFrame, nullptr, TearDownNpc},
    {"npc_trade_grid", SetUpNpcTrade, RunStateFrame, RestPointerOnWare, TearDownNpcTrade},
    {"npc_trade_sale_box", SetUpNpcSaleBox, RunStateFrame, nullptr, TearDownNpcTrade},
    {"automap_zoom0", SetUpAutomapZoom0, RunStateFrame, nullptr, TearDownAutomap},
    {"automap_zoom1", SetUpAutomapZoom1, RunStateFrame, nullptr, TearDownAutomap},
    {"automap_zoom2", SetUpAutomapZoom2, RunStateFrame, nullptr, TearDownAutomap},
    {"automap_note_keyboard", SetUpAutomapNoteKeyboard, RunStateFrame, KeepAutomapPad, TearDownAutomap},
    {"automap_walk_pointer", SetUpAutomapWalkPointer, RunStateFrame, MoveAutomapPointer, TearDownAutomap},
    {"automap_path_search", SetUpPathSearch, RunPathSearch, nullptr, TearDownPathSearch},
    {"teleport_prompt_map1", SetUpTeleportPrompt, RunStateFrame, RetypeTeleportPrompt, TearDownTeleports},
    {"portal_journey_teleport3", SetUpPortalJourney, RunStateFrame, ReturnToTeleport3, TearDownTeleports},
    {"waypoint_globe_pad", SetUpGlobePad, RunStateFrame, KeepGlobeOpen, TearDownGlobe},
    {"waypoint_picture_capture", SetUpWaypointCapture, CaptureWaypointStep, nullptr, TearDownExplore},
};

}  // namespace

int CountBenchRows() { return static_cast<int>(sizeof kRows / sizeof kRows[0]); }
const BenchRow& GetBenchRow(int index) { return kRows[index]; }

void SetBenchChildCommand(const char* exe, const char* workFolder, int decodeThreads) {
    gChildExe = exe ? exe : "";
    gChildWork = workFolder ? workFolder : "";
    gChildThreads = decodeThreads;
}

const FirstNewGameFigures& GetFirstNewGameFigures() { return gFirstNewGame; }
const FirstNewGameFigures& GetFirstNewGameFiguresOneThread() { return gFirstNewGameOneThread; }

void SetUpFirstNewGameMeasurement() { SetUpState(STATE_MAIN_MENU); }

FirstNewGameFigures MeasureFirstNewGameHere() {
    FirstNewGameFigures f;
    f.threads = GetPictureDecodeThreads();
    const double heap = HeapInUseMiB();
    const double resident = ResidentMiB();
    gLoadCountdown = 1;  // build the world, keep the menu
    const double t0 = NowMs();
    StartQuickGame();
    f.wallMs = NowMs() - t0;
    gLoadCountdown = 0;
    f.heapMiB = HeapInUseMiB() - heap;
    f.residentMiB = ResidentMiB() - resident;
    f.measured = true;
    return f;
}

const BenchRow* FindBenchRow(const char* name) {
    for (const BenchRow& row : kRows) {
        if (std::strcmp(row.name, name) == 0) return &row;
    }
    return nullptr;
}
