// The intro's typewriter with an injected frame time: narration, speech segments and pause codes, and
// the line layout that drawing and counting share.
#include "frontend/intro_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

int FiveWide(char, void*) { return 5; }

IntroTextLayout FiveWideLayout() {
    IntroTextLayout layout;
    layout.letterWidth = FiveWide;
    layout.lineHeight = 7;
    return layout;
}

TEST(IntroNarrationTest, WaitsThenTypesAndSkipsInTwoSteps) {
    const char* text = "Ab|cd";
    IntroNarrationState s;
    ResetIntroNarration(s, text);
    // Start delay: three seconds of frames reveal nothing and take no skip.
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(IntroNarrationTakesSkip(s));
        EXPECT_FALSE(StepIntroNarration(s, 0.25f, true));
    }
    EXPECT_EQ(s.revealed, 0);
    EXPECT_TRUE(IntroNarrationTakesSkip(s));
    // One letter per 0.05 s; the "|" costs nothing.
    StepIntroNarration(s, 0.05f, false);
    EXPECT_EQ(s.revealed, 1);
    StepIntroNarration(s, 0.05f, false);
    EXPECT_EQ(s.revealed, 3);  // "b" and the "|" after it
    EXPECT_FALSE(s.complete);
    // First skip reveals all; the second one ends the narration.
    EXPECT_FALSE(StepIntroNarration(s, kFrame, true));
    EXPECT_TRUE(s.complete);
    EXPECT_EQ(s.revealed, 5);
    EXPECT_TRUE(StepIntroNarration(s, kFrame, true));
}

TEST(IntroNarrationTest, EndsByItself35SecondsAfterComplete) {
    IntroNarrationState s;
    ResetIntroNarration(s, "xy");
    StepIntroNarration(s, 3.0f, false);
    StepIntroNarration(s, 0.2f, false);
    ASSERT_TRUE(s.complete);
    EXPECT_FALSE(StepIntroNarration(s, 34.9f, false));
    EXPECT_TRUE(StepIntroNarration(s, 0.2f, false));
}

// An empty narration (the Slovenian column) must not hold the intro for ever: once the start delay is over
// it is complete, a skip ends it and so do 35 seconds.
TEST(IntroNarrationTest, EmptyTextIsCompleteAfterTheStartDelay) {
    for (const char* text : {"", static_cast<const char*>(nullptr)}) {
        IntroNarrationState s;
        ResetIntroNarration(s, text);
        EXPECT_FALSE(StepIntroNarration(s, 3.0f, true));
        EXPECT_FALSE(s.complete);
        ASSERT_TRUE(IntroNarrationTakesSkip(s));
        EXPECT_FALSE(StepIntroNarration(s, kFrame, false));
        EXPECT_TRUE(s.complete);
        EXPECT_TRUE(StepIntroNarration(s, kFrame, true));

        IntroNarrationState waiting;
        ResetIntroNarration(waiting, text);
        StepIntroNarration(waiting, 3.0f, false);
        StepIntroNarration(waiting, kFrame, false);
        EXPECT_FALSE(StepIntroNarration(waiting, 34.9f, false));
        EXPECT_TRUE(StepIntroNarration(waiting, 0.2f, false));
    }
}

// Runs the speech after its start delay until it finishes; records the delay each segment began with.
struct SpeechRun {
    std::vector<std::string> segments;
    std::vector<float> delays;
    std::vector<float> pauses;
};

SpeechRun RunSpeech(const char* text, float frameTime) {
    const IntroTextLayout layout = FiveWideLayout();
    IntroSpeechState s;
    StartIntroSpeech(s, text, layout);
    SpeechRun run;
    StepIntroSpeech(s, 1.0f, false, layout);
    int lastStart = -1;
    for (int frame = 0; frame < 100000 && !s.finished; ++frame) {
        if (s.segmentStart != lastStart && !s.pausing && s.segmentEnd > s.segmentStart) {
            lastStart = s.segmentStart;
            run.segments.emplace_back(text + s.segmentStart, text + s.segmentEnd);
            run.delays.push_back(s.letterDelay);
        }
        const bool wasPausing = s.pausing;
        StepIntroSpeech(s, frameTime, false, layout);
        if (s.pausing && !wasPausing) run.pauses.push_back(s.pauseLength);
    }
    EXPECT_TRUE(s.finished);
    return run;
}

TEST(IntroSpeechTest, PauseCodesSetThePauseAndTheLetterDelay) {
    const SpeechRun run = RunSpeech("One|48:71|Two|Three|0|Four|600", kFrame);
    ASSERT_EQ(run.segments, (std::vector<std::string>{"One", "Two", "Three", "Four"}));
    EXPECT_FLOAT_EQ(run.delays[0], 0.0625f);
    EXPECT_FLOAT_EQ(run.delays[1], 0.071f);  // after "48:71"
    EXPECT_FLOAT_EQ(run.delays[2], 0.071f);  // holds until the next code
    EXPECT_FLOAT_EQ(run.delays[3], 0.0625f); // "0": no pause, the default delay
    ASSERT_EQ(run.pauses.size(), 2u);
    EXPECT_NEAR(run.pauses[0], 0.8f, 1e-6);
    EXPECT_NEAR(run.pauses[1], 10.0f, 1e-5);  // the final "600"
}

TEST(IntroSpeechTest, FinalPauseKeepsTheLastSegmentAndStopsTalking) {
    const IntroTextLayout layout = FiveWideLayout();
    IntroSpeechState s;
    StartIntroSpeech(s, "Hi|600", layout);
    EXPECT_FALSE(IsIntroSpeechTalking(s));  // start delay
    StepIntroSpeech(s, 1.0f, false, layout);
    EXPECT_TRUE(IsIntroSpeechTalking(s));
    StepIntroSpeech(s, 0.2f, false, layout);
    ASSERT_TRUE(s.pausing);
    EXPECT_FALSE(IsIntroSpeechTalking(s));
    EXPECT_EQ(std::string(s.text + s.segmentStart, s.text + s.segmentEnd), "Hi");
    StepIntroSpeech(s, 9.9f, false, layout);
    EXPECT_FALSE(s.finished);
    StepIntroSpeech(s, 0.2f, false, layout);
    EXPECT_TRUE(s.finished);
}

TEST(IntroSpeechTest, SkipFinishesAndEmptyTextEndsAfterOneSecond) {
    const IntroTextLayout layout = FiveWideLayout();
    IntroSpeechState s;
    StartIntroSpeech(s, "Long words here|600", layout);
    StepIntroSpeech(s, 0.5f, true, layout);
    EXPECT_FALSE(s.finished);  // no skip during the start delay
    EXPECT_FALSE(IntroSpeechTakesSkip(s));
    StepIntroSpeech(s, 0.6f, false, layout);
    ASSERT_TRUE(IntroSpeechTakesSkip(s));
    StepIntroSpeech(s, kFrame, true, layout);
    EXPECT_TRUE(s.finished);

    IntroSpeechState empty;
    StartIntroSpeech(empty, "", layout);
    StepIntroSpeech(empty, 0.9f, false, layout);
    EXPECT_FALSE(empty.finished);
    StepIntroSpeech(empty, 0.2f, false, layout);
    EXPECT_TRUE(empty.finished);
}

struct Placed {
    std::vector<int> xs;
    std::vector<int> ys;
};

void Record(char, int x, int y, void* data) {
    auto* placed = static_cast<Placed*>(data);
    placed->xs.push_back(x);
    placed->ys.push_back(y);
}

TEST(IntroLayoutTest, WrapsWhereTheNextWordWouldPassTheEdgeAndCountsAsDrawn) {
    const IntroTextLayout layout = FiveWideLayout();
    // 58 letters of 6 pixels reach x 492: the next word does not fit (492 + 6 + 5 + 1 > 495).
    const std::string line(58, 'a');
    const std::string text = line + " b|c";
    Placed placed;
    const int lines = LayoutIntroText(text.c_str(), 0, static_cast<int>(text.size()), 1000, 10, layout, Record, &placed);
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(CountIntroLines(text.c_str(), 0, static_cast<int>(text.size()), layout), lines);
    ASSERT_EQ(placed.xs.size(), 60u);
    EXPECT_EQ(placed.xs[0], 144);
    EXPECT_EQ(placed.xs[58], 144);  // "b" on the second line
    EXPECT_EQ(placed.ys[58], 17);
    EXPECT_EQ(placed.ys[59], 24);   // "c" after the "|"
    // A shorter first word keeps "b" on the line, after the space.
    const std::string fits = std::string(50, 'a') + " b";
    Placed one;
    EXPECT_EQ(LayoutIntroText(fits.c_str(), 0, static_cast<int>(fits.size()), 1000, 0, layout, Record, &one), 1);
    EXPECT_EQ(one.xs.back(), 144 + 50 * 6 + 6);
}

TEST(IntroLayoutTest, SegmentIsCentredOnItsLineCount) {
    const IntroTextLayout layout = FiveWideLayout();
    const std::string three = std::string(58, 'a') + " " + std::string(58, 'b') + " c|600";
    IntroSpeechState s;
    StartIntroSpeech(s, three.c_str(), layout);
    EXPECT_EQ(CountIntroLines(s.text, s.segmentStart, s.segmentEnd, layout), 3);
    EXPECT_EQ(s.topLine, 280 - 2 * 7 / 2);
}

}  // namespace
