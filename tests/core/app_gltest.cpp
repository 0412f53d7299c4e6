/*
 * Checks what start-up leaves on disk, in the window, in the globals and in the log, and how the
 * frame loop reacts to state, input and resize requests. Paths are relative to the working
 * directory, so a test that needs a settings file, roster template or damaged archive must write
 * it under data/ before the start-up call. The frame loop tests start the game, set globals such
 * as gGameState directly, and then step with RunFrames so that the loop acts on them. Those
 * globals outlive a single step, so a test sets the values it depends on first.
 */
#include "core/app.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "assets/archive.h"
#include "assets/fonts.h"
#include "core/paths.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "core/view_camera.h"
#include "exploration/exploration_state.h"
#include "party/character_sheet.h"
#include "raylib.h"
#include "rlgl.h"
#include "support/game_harness.h"
#include "support/log_capture.h"
#include "world/world_state.h"

namespace {

// Reads to the end of the stream. A file that cannot be opened gives an empty vector, the same
// result as a file of zero bytes.
std::vector<uint8_t> ReadAll(const char* path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Replaces any earlier content, because an ofstream truncates by default. It does not create
// folders, so data/ must exist first. The stream closes on return, so the bytes are written out
// before the game reads them.
void WriteAll(const char* path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool IsFolder(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TEST(StartUp, FirstRunWritesDefaultsBeforeTheFirstFrame) {
    ASSERT_TRUE(StartUpGameForTest());
    std::vector<uint8_t> expected = {0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01,
                                     0x02, 0x06, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    // The whole file is compared, so a changed length fails as well as a changed byte.
    EXPECT_EQ(ReadAll("data/config.dat"), expected);
    EXPECT_TRUE(IsFolder("data/tmp"));
    EXPECT_TRUE(gFirstRunFlag);
    EXPECT_EQ(GetScreenWidth(), 1280);
    EXPECT_EQ(GetScreenHeight(), 720);
    EXPECT_EQ(gGameState, STATE_SPLASH);
}

TEST(StartUp, StoredScaleThreeResizesAndLeavesTheFile) {
    mkdir("data", 0755);
    std::vector<uint8_t> bytes = {0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x02, 0x01, 0x03,
                                  0x01, 0x0C, 0x01, 0x02, 0x01, 0x05, 0x00, 0x00, 0x00};
    WriteAll("data/config.dat", bytes);
    ASSERT_TRUE(StartUpGameForTest());
    EXPECT_FALSE(gFirstRunFlag);
    // 1920 x 1080 is three times the 640 x 360 screen target. The globals and the actual window
    // are checked separately because either could change without the other.
    EXPECT_EQ(gWindowWidth, 1920);
    EXPECT_EQ(gWindowHeight, 1080);
    EXPECT_EQ(GetScreenWidth(), 1920);
    EXPECT_EQ(GetScreenHeight(), 1080);
    // A settings file that was read successfully must come through start-up byte for byte, not be
    // written again with defaults.
    EXPECT_EQ(ReadAll("data/config.dat"), bytes);
    EXPECT_TRUE(gViewCamera.isSmooth2D);
}

TEST(StartUp, RosterTemplateIsCopiedOnlyWhenTheRosterIsMissing) {
    mkdir("data", 0755);
    // The 417 bytes are one repeated filler value, so the check covers a plain byte copy and not
    // the meaning of the content.
    std::vector<uint8_t> templ(29 + 388, 0x5A);
    WriteAll("data/charsdef.zkc", templ);
    InitDataDirectoriesAt(".");
    EXPECT_EQ(ReadAll("data/chars.zkc"), templ);

    // An empty roster still exists, so it must not be replaced. If a size of zero counted as
    // missing, the second call would bring back the 417 template bytes.
    WriteAll("data/chars.zkc", {});
    InitDataDirectoriesAt(".");
    EXPECT_TRUE(ReadAll("data/chars.zkc").empty());
}

TEST(StartUp, PathsThatDoNotFitFail) {
    // Room for 15 characters and the terminator. The long base folder alone has 19, so formatting
    // fails and leaves an empty string instead of a cut path that could name another file.
    // "./data/x" has 8 and fits.
    char small[16];
    EXPECT_FALSE(FormatPath(small, sizeof small, "%s/data/config.dat", "/a/long/base/folder"));
    EXPECT_STREQ(small, "");
    EXPECT_TRUE(FormatPath(small, sizeof small, "%s/data/x", "."));
    EXPECT_STREQ(small, "./data/x");
}

TEST(StartUp, BothShadersCompileWithTheirLightUniforms) {
    ASSERT_TRUE(StartUpGameForTest());
    EXPECT_GT(gViewCamera.litShader.id, 0u);
    EXPECT_GT(gViewCamera.cutoutShader.id, 0u);
    // raylib falls back to its default shader when a custom one fails to build, so a nonzero id
    // alone does not prove that this one compiled.
    EXPECT_NE(gViewCamera.litShader.id, rlGetShaderIdDefault());
    // Location 0 is valid; raylib reports -1 for a uniform it cannot find.
    EXPECT_GE(gViewCamera.lightPosLoc, 0);
    EXPECT_GE(gViewCamera.lightRadiusLoc, 0);
    EXPECT_EQ(gViewCamera.lightRadius, 18.0f);
}

TEST(StartUp, FontsMissingFromTheArchiveReadAsTheDefaultFont) {
    ASSERT_TRUE(StartUpGameForTest());  // an empty folder: there is no font archive
    const Font fallback = GetFontDefault();
    for (int id = 0; id < FONT_COUNT; ++id) {
        EXPECT_FALSE(IsGameFontLoaded(static_cast<GameFontId>(id))) << id;
        const Font font = GetGameFont(static_cast<GameFontId>(id));
        // A missing font still yields something drawable: the loaded check says false, yet the
        // getter returns the default font's texture, size and glyphs.
        EXPECT_EQ(font.texture.id, fallback.texture.id) << id;
        EXPECT_EQ(font.baseSize, fallback.baseSize) << id;
        EXPECT_NE(font.glyphs, nullptr) << id;
    }
}

TEST(FrameLoop, EscapeHeldLatchesOutsideExplorationOnly) {
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_IN_GAME;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    // Starts cleared, so the check after three frames shows that exploration leaves it alone while
    // Escape is down.
    gEscapeLatch = false;
    PushKeyDown(KEY_ESCAPE);
    RunFrames(3);
    EXPECT_FALSE(gEscapeLatch);
    EXPECT_FALSE(ShouldGameLoopEnd());  // Escape never closes the window
    // The key is still held and only the screen changes, so the latch set by the next frame comes
    // from leaving exploration.
    gWorld.inGameScreen = SCREEN_BATTLE;
    RunFrames(1);
    EXPECT_TRUE(gEscapeLatch);
    PushKeyUp(KEY_ESCAPE);
    RunFrames(1);
}

TEST(FrameLoop, PauseStopsThePlayClock) {
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_IN_GAME;
    gWorld.inGameScreen = SCREEN_AUTOMAP;
    // Counting starts from zero, so 60 frames make exactly one second with no frames left over.
    // Without the pause, the 90 frames that follow would bring the clock to 2 seconds and 30
    // frames.
    ResetPlayClock();
    RunFrames(60);
    EXPECT_EQ(gPlaySeconds, 1);
    gPauseFlag = true;
    RunFrames(90);
    EXPECT_EQ(gPlaySeconds, 1);
    EXPECT_EQ(gPlayFrames, 0);
    gPauseFlag = false;
}

TEST(FrameLoop, UnknownStatesFallBackToScreensThatPresent) {
    ASSERT_TRUE(StartUpGameForTest());
    // Each bad value is replaced within one frame: an unknown state goes to the main menu, an
    // unknown in-game screen to exploration, and a character sheet without a member back to the
    // game.
    gGameState = 77;
    RunFrames(1);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    gGameState = STATE_IN_GAME;
    gWorld.inGameScreen = 42;
    RunFrames(1);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    gSheetMember = nullptr;
    gGameState = STATE_CHARACTER_SHEET;
    RunFrames(1);
    EXPECT_EQ(gGameState, STATE_IN_GAME);
}

// The splash hands over to the title in a frame that draws nothing; the loop presents it anyway.
TEST(FrameLoop, FrameThatPresentsNothingIsStillPresented) {
    ASSERT_TRUE(StartUpGameForTest());
    PushKeyDown(KEY_SPACE);
    RunFrames(1);
    PushKeyUp(KEY_SPACE);
    int frames = 0;
    // The limit of 200 frames turns a splash that never ends into a failed assertion after the
    // loop instead of a hang.
    while (gGameState == STATE_SPLASH && frames < 200) {
        RunFrames(1);
        ++frames;
        // Frames still on the splash are skipped, so the check applies just to the frame that
        // changed the state, after which the loop condition ends the loop.
        if (gGameState == STATE_SPLASH) continue;
        EXPECT_TRUE(WasFramePresented());
    }
    ASSERT_EQ(gGameState, STATE_TITLE);
}

TEST(FrameLoop, QuitEventEndsTheLoopAndShutdownRuns) {
    ASSERT_TRUE(StartUpGameForTest());
    RunFrames(2);
    EXPECT_FALSE(ShouldGameLoopEnd());
    PushQuit();
    // The loop has to run a frame after the quit event before its end condition is checked.
    RunFrames(1);
    EXPECT_TRUE(ShouldGameLoopEnd());
    ShutDownGame();
}

TEST(FrameLoop, WindowSizeRequestAppliesAfterTheFrame) {
    ASSERT_TRUE(StartUpGameForTest());
    gWindowWidth = 3 * kScreenWidth;
    gWindowHeight = 3 * kScreenHeight;
    // The size must be in the two globals before the frame runs, since the flag only asks for it
    // to be applied. The frame clears the flag once it has handled the request.
    gWindowSizeRequest = true;
    RunFrames(1);
    EXPECT_FALSE(gWindowSizeRequest);
    EXPECT_EQ(GetScreenWidth(), 1920);
    EXPECT_EQ(GetScreenHeight(), 1080);
    // The screen target is still 640 x 360 and presents.
    RunFrames(1);
    Image img = ReadScreenTarget();
    EXPECT_EQ(img.width, 640);
    EXPECT_EQ(img.height, 360);
    UnloadImage(img);
}

TEST(FrameLoop, PlaceholderScreensDrawTheirName) {
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_RACE_SELECT;
    RunFrames(2);
    Image img = ReadScreenTarget();
    // Counts bright pixels in the 200 x 40 corner at the top left. Asking for more than 20 shows
    // that something was drawn there without fixing the exact glyphs.
    int lit = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (GetImageColor(img, x, y).r > 128) ++lit;
        }
    }
    UnloadImage(img);
    EXPECT_GT(lit, 20);
}

// Start-up tells a newcomer why the screens are bare: one INFO line when data/ holds no archive, none once it
// does; a damaged archive gets one WARNING naming it and the offset where its entries stop.
TEST(StartUp, EmptyDataFolderIsReportedOnce) {
    // Capture must begin before start-up, because the line is logged during it.
    StartLogCapture();
    ASSERT_TRUE(StartUpGameForTest());
    StopLogCapture();
    int info = 0;
    for (const std::string& line : CapturedLogLines()) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (line.rfind("INFO: DATA: no resource archives", 0) == 0) {
            ++info;
            EXPECT_NE(line.find("scripts/run"), std::string::npos);
            EXPECT_NE(line.find("vellomire-datakit data"), std::string::npos);
        }
    }
    EXPECT_EQ(info, 1);
}

TEST(StartUp, DamagedArchiveIsNamedOnceWithItsOffset) {
    // A header, then an entry whose size runs past the end at byte 31.
    mkdir("data", 0755);
    std::vector<uint8_t> damaged(ARCHIVE_IDENT_TEXT, ARCHIVE_IDENT_TEXT + ARCHIVE_IDENT_SIZE);
    damaged.insert(damaged.end(), {ARCHIVE_VERSION, 0, 0xFF, 0xFF, 0x00, 0x00});
    damaged.resize(200, 0x20);
    WriteAll("data/gui.zkd", damaged);
    StartLogCapture();
    ASSERT_TRUE(StartUpGameForTest());
    StopLogCapture();
    int warnings = 0;
    for (const std::string& line : CapturedLogLines()) {
        EXPECT_EQ(line.find("no resource archives"), std::string::npos) << line;
        if (line.rfind("WARNING: ARCHIVE:", 0) == 0) {
            ++warnings;
            EXPECT_NE(line.find("data/gui.zkd"), std::string::npos) << line;
            EXPECT_NE(line.find("byte 31"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(warnings, 1);
}

// A settings file that cannot be written: the game goes on and one WARNING names the file.
TEST(StartUp, UnwritableSettingsFileIsNamedInAWarning) {
    mkdir("data", 0755);
    // The temporary file's name is taken by a folder, which stops the write even for root.
    char tmp[64];
    // The name ends in this process's id. Start-up runs in the same process, so the folder
    // occupies the very name the settings write will use.
    std::snprintf(tmp, sizeof tmp, "data/config.dat.tmp%d", static_cast<int>(getpid()));
    mkdir(tmp, 0755);
    StartLogCapture();
    ASSERT_TRUE(StartUpGameForTest());
    StopLogCapture();
    int warnings = 0;
    for (const std::string& line : CapturedLogLines()) {
        // The comparisons and the && are evaluated before +=, so each line adds 1 if it matches
        // and 0 otherwise.
        warnings += line.rfind("WARNING: FILEIO:", 0) == 0 && line.find("data/config.dat") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
    // The flag reflects that no settings file was found, so the failed write does not clear it.
    EXPECT_TRUE(gFirstRunFlag);
}
