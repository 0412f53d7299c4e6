// The intro cutscene in the real frame loop after a Quick Start, stepped by an injected 1/60 s: the
// narration's two skips by keys, pad and mouse, the held-Space latch, the cross-fade to the mage, the speech
// with its recording and its skip, the hand-over to exploration, and the lines drawn against CountIntroLines.
#include "frontend/intro_cutscene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "audio/sound.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "frontend/frontend_fixture.h"
#include "raylib.h"
#include "support/game_harness.h"
#include "support/intro_skip.h"
#include "support/roster_fixture.h"
#include "ui/transitions.h"
#include "world/world_state.h"

namespace {

using frontend_fixture::FlatPng;
using frontend_fixture::KitPicture;

constexpr Color kBackColour{40, 90, 200, 255};

float Sixtieth() { return 1.0f / 60.0f; }

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A 16-bit mono WAV of a quiet tone, long enough to be still playing when the test skips it.
std::vector<uint8_t> ToneWav(int seconds) {
    constexpr uint32_t kRate = 22050;
    const uint32_t samples = kRate * static_cast<uint32_t>(seconds);
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    PutLe(out, 36 + samples * 2, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, 1, 2);
    PutLe(out, kRate, 4);
    PutLe(out, kRate * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) PutLe(out, (i / 40) % 2 ? 0x0400u : 0xFC00u, 2);
    return out;
}

void WriteArchive(const char* file, const std::vector<KitPicture>& entries) {
    std::vector<uint8_t> bytes;
    archive_fixture::AppendHeader(bytes);
    for (const KitPicture& e : entries) archive_fixture::AppendEntry(bytes, e.name, e.png);
    archive_fixture::WriteWholeFile(std::string("data/") + file, bytes);
}

// Six roster characters, the speech recording (and, with a back picture, the mage's back) in the archives,
// then Quick Start: the game is in the intro.
void StartIntro(bool withBackPicture) {
    frontend_fixture::WriteDefaultConfig();
    WriteArchive("snd.zkd", {{"intro-speech.wav", ToneWav(20)}});
    if (withBackPicture) WriteArchive("gui.zkd", {{"intro-mage_back.png", FlatPng(420, 261, kBackColour)}});
    ASSERT_TRUE(WriteSixCharacterRoster());
    ASSERT_TRUE(StartUpGameForTest());
    gSettings.effectsOn = 1;
    SetIntroFrameTimeSource(Sixtieth);
    ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_INTRO);
}

class IntroTest : public testing::Test {
protected:
    void TearDown() override { SetIntroFrameTimeSource(nullptr); }
};

template <typename Done>
bool RunUntil(Done done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) RunFrames(1);
    return done();
}

bool NearWhite(Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// Near-white pixels of a box of the screen target.
int WhitePixels(int left, int top, int width, int height) {
    Image image = ReadScreenTarget();
    int count = 0;
    const auto* pixels = static_cast<const Color*>(image.data);
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) count += NearWhite(pixels[y * image.width + x]) ? 1 : 0;
    }
    UnloadImage(image);
    return count;
}

int PromptPixels() { return WhitePixels(180, kIntroPromptY - 4, 280, 14); }

enum class Way { Keys, Pad, Mouse };

void Skip(Way way) {
    switch (way) {
        case Way::Keys:
            PushKeyDown(KEY_SPACE);
            RunFrames(2);
            PushKeyUp(KEY_SPACE);
            break;
        case Way::Pad:
            SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, true);
            RunFrames(2);
            SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, false);
            break;
        case Way::Mouse:
            PushMouseButton(MOUSE_BUTTON_LEFT, true);
            RunFrames(2);
            PushMouseButton(MOUSE_BUTTON_LEFT, false);
            break;
    }
    RunFrames(3);  // a release is seen a frame later, and a finished speech hands over in the frame after
}

class IntroSkips : public IntroTest, public testing::WithParamInterface<Way> {};

// A skip during the start delay does nothing; the first one after it shows every letter and the prompt, the
// second starts the cross-fade to the mage; the speech starts with its recording, and its skip stops it and
// hands over to exploration with a pixelate fade-in.
TEST_P(IntroSkips, TwoNarrationSkipsThenTheSpeechSkip) {
    StartIntro(true);
    if (HasFatalFailure()) return;
    if (GetParam() == Way::Pad) {
        ASSERT_TRUE(AttachRestingPad());
    }
    const IntroCutsceneState& c = gIntroCutscene;
    RunFrames(1);
    ASSERT_TRUE(IsIntroCutsceneLoaded());
    ASSERT_GT(c.narration.length, 500);
    RunFrames(100);
    Skip(GetParam());
    EXPECT_EQ(c.narration.revealed, 0);
    EXPECT_FALSE(c.narration.complete);

    ASSERT_TRUE(RunUntil([&] { return IntroNarrationTakesSkip(c.narration); }, 200));
    RunFrames(60);  // a second of letters, one every 0.05 s
    EXPECT_GE(c.narration.revealed, 18);
    EXPECT_LE(c.narration.revealed, 25);
    EXPECT_EQ(PromptPixels(), 0);
    // The view is darkened, and the mage not there yet.
    EXPECT_FALSE(SameColor(ScreenPixel(kIntroMageX, kIntroMageY), kBackColour, 40));

    Skip(GetParam());
    EXPECT_TRUE(c.narration.complete);
    EXPECT_EQ(c.narration.revealed, c.narration.length);
    EXPECT_FALSE(c.crossFading);
    EXPECT_GT(PromptPixels(), 0);

    RunFrames(kIntroSkipLatchFrames);
    Skip(GetParam());
    ASSERT_TRUE(c.crossFading);
    EXPECT_EQ(c.phase, 1);
    // Phase 2 after 2.5 s; the recording starts with it.
    ASSERT_TRUE(RunUntil([&] { return c.phase == 2; }, 160));
    EXPECT_FALSE(c.crossFading);
    RunFrames(1);
    EXPECT_TRUE(SameColor(ScreenPixel(kIntroMageX, kIntroMageY), kBackColour, 2));
    // The tests' null audio device plays a sound out at once: the counts show what the intro asked for.
    ASSERT_TRUE(IsAudioDeviceReady());
    EXPECT_GT(c.speechSound.sound.frameCount, 0u);
    EXPECT_EQ(c.speechStarts, 1u);
    EXPECT_EQ(c.speechStops, 0u);
    EXPECT_EQ(c.speech.revealed, 0);

    ASSERT_TRUE(RunUntil([&] { return IntroSpeechTakesSkip(c.speech); }, 70));
    RunFrames(10);
    EXPECT_GT(c.speech.revealed, 0);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_INTRO);
    Skip(GetParam());
    EXPECT_EQ(c.speechStops, 1u);
    EXPECT_FALSE(IsSoundSlotPlaying(&c.speechSound));
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_FALSE(IsIntroCutsceneLoaded());
    EXPECT_TRUE(IsPixelateFadeActive());
    if (GetParam() == Way::Pad) DetachVirtualPad();
}

std::string WayName(const testing::TestParamInfo<Way>& info) {
    return info.param == Way::Keys ? "Keys" : info.param == Way::Pad ? "Pad" : "Mouse";
}

INSTANTIATE_TEST_SUITE_P(Ways, IntroSkips, testing::Values(Way::Keys, Way::Pad, Way::Mouse), WayName);

// Space held skips once; held on, it skips again only when the 60-frame latch has run out.
TEST_F(IntroTest, HeldSpaceSkipsAgainOnlyAfterSixtyFrames) {
    StartIntro(false);
    if (HasFatalFailure()) return;
    const IntroCutsceneState& c = gIntroCutscene;
    ASSERT_TRUE(RunUntil([&] { return IntroNarrationTakesSkip(c.narration); }, 200));
    PushKeyDown(KEY_SPACE);
    ASSERT_TRUE(RunUntil([&] { return c.narration.complete; }, 3));
    RunFrames(kIntroSkipLatchFrames - 5);
    EXPECT_FALSE(c.crossFading);
    EXPECT_TRUE(RunUntil([&] { return c.crossFading; }, 10));
    PushKeyUp(KEY_SPACE);
    RunFrames(2);
}

// A second new game in the run plays the intro again from its start, with the recording loaded anew.
TEST_F(IntroTest, ASecondNewGamePlaysItAgain) {
    StartIntro(false);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(SkipIntroAsPlayer());
    EXPECT_EQ(gIntroCutscene.speechStarts, 1u);
    SetIntroFrameTimeSource(Sixtieth);
    ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
    RunFrames(2);
    EXPECT_TRUE(IsIntroCutsceneLoaded());
    EXPECT_EQ(gIntroCutscene.phase, 1);
    EXPECT_EQ(gIntroCutscene.narration.revealed, 0);
    EXPECT_FALSE(gIntroCutscene.narration.complete);
    EXPECT_GT(gIntroCutscene.speechSound.sound.frameCount, 0u);
    EXPECT_EQ(gIntroCutscene.speechStarts, 0u);  // counted per new game: the first one played it
    ASSERT_TRUE(SkipIntroAsPlayer());
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
}

// The lit rows of a text drawn from top with lines of the font's height: the first and last line that holds
// a white pixel, and the rightmost white column.
struct DrawnText {
    int firstLine = -1;
    int lastLine = -1;
    int rightmost = -1;
};

DrawnText ReadDrawnText(int top, int lineHeight, int bottom) {
    Image image = ReadScreenTarget();
    const auto* pixels = static_cast<const Color*>(image.data);
    DrawnText d;
    for (int y = 49; y < bottom; ++y) {
        for (int x = kIntroTextLeft - 4; x < 520; ++x) {
            if (!NearWhite(pixels[y * image.width + x])) continue;
            const int line = (y - top) / lineHeight;
            if (d.firstLine < 0 || line < d.firstLine) d.firstLine = line;
            if (line > d.lastLine) d.lastLine = line;
            if (x > d.rightmost) d.rightmost = x;
        }
    }
    UnloadImage(image);
    return d;
}

// The whole narration and the speech's first segments take as many lines as CountIntroLines says, each
// segment centred on line 280, none past the right edge.
TEST_F(IntroTest, DrawnLinesMatchCountIntroLines) {
    StartIntro(false);
    if (HasFatalFailure()) return;
    const IntroCutsceneState& c = gIntroCutscene;
    const int lineHeight = IntroScreenLayout().lineHeight;
    ASSERT_TRUE(RunUntil([&] { return IntroNarrationTakesSkip(c.narration); }, 200));
    Skip(Way::Keys);
    ASSERT_TRUE(c.narration.complete);
    const int narrationLines = CountIntroLines(c.narration.text, 0, c.narration.length);
    EXPECT_GT(narrationLines, 8);
    // The prompt below it is left out.
    DrawnText narration = ReadDrawnText(kIntroNarrationTop, lineHeight, kIntroPromptY - 6);
    EXPECT_EQ(narration.firstLine, 0);
    EXPECT_EQ(narration.lastLine, narrationLines - 1);
    EXPECT_LE(narration.rightmost, kIntroTextRight);

    RunFrames(kIntroSkipLatchFrames);
    Skip(Way::Keys);
    ASSERT_TRUE(RunUntil([&] { return c.phase == 2 && IntroSpeechTakesSkip(c.speech); }, 300));
    for (int segment = 0; segment < 3; ++segment) {
        const int start = c.speech.segmentStart;
        ASSERT_TRUE(RunUntil([&] { return c.speech.segmentDone || c.speech.pausing; }, 3000)) << segment;
        RunFrames(1);  // drawn whole
        ASSERT_EQ(c.speech.segmentStart, start) << segment;
        const int lines = CountIntroLines(c.speech.text, c.speech.segmentStart, c.speech.segmentEnd);
        EXPECT_EQ(c.speech.topLine, kIntroSpeechCentreLine - (lines - 1) * lineHeight / 2) << segment;
        DrawnText drawn = ReadDrawnText(c.speech.topLine, lineHeight, 310);
        EXPECT_EQ(drawn.firstLine, 0) << segment;
        EXPECT_EQ(drawn.lastLine, lines - 1) << segment;
        EXPECT_LE(drawn.rightmost, kIntroTextRight) << segment;
        ASSERT_TRUE(RunUntil([&] { return c.speech.segmentStart != start || c.speech.finished; }, 3000)) << segment;
    }
}

}  // namespace
