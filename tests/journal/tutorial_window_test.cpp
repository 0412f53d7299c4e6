// The tutorial window's runner as a state machine over a small window record.
#include "journal/tutorial_window.h"

#include <gtest/gtest.h>

#include "ui/message_window.h"

namespace {

constexpr uint32_t Bit(int n) { return 1u << n; }

TutorialState Topic(int topic, int page, int pageCount) {
    TutorialState s;
    s.currentTopic = topic;
    s.page = page;
    s.pageCount = pageCount;
    return s;
}

TEST(TutorialRunner, AModalOpeningLeavesOneFrameToTheScreenThenCaptures) {
    TutorialState s = Topic(TUTORIAL_EXPLORING, 0, 8);
    // The delay starts at 2. The first step returns 1 and leaves the frame to the calling screen,
    // the second returns 2 for the capture, and from then on each step returns 3 while the topic
    // stays open.
    s.modalDelay = 2;
    EXPECT_EQ(StepTutorialDelay(&s), 1) << "the calling screen draws once more";
    EXPECT_EQ(StepTutorialDelay(&s), 2) << "capture, then the window";
    EXPECT_EQ(StepTutorialDelay(&s), 3);
    EXPECT_EQ(s.modalDelay, 0);
    s.currentTopic = TUTORIAL_NONE;
    EXPECT_EQ(StepTutorialDelay(&s), 0);
}

TEST(TutorialRunner, EscapeEndsTheTopicWhileEnterGoesToTheNextPage) {
    struct Case {
        const char* name;
        uint8_t phase;
        TutorialKeys keys;
        bool closes, requested;
    };
    // The three keys are Escape, pad cancel and confirm, in that order. Cancelling wins over
    // confirming: with both pressed on a shown page the close is requested, and the call does not
    // report a plain page close.
    const Case cases[] = {
        {"Enter on a shown page", WINDOW_PHASE_SHOWN, {false, false, true}, true, false},
        {"Enter while opening", WINDOW_PHASE_OPENING, {false, false, true}, false, false},
        {"Escape while opening", WINDOW_PHASE_OPENING, {true, false, false}, false, true},
        {"pad cancel on a shown page", WINDOW_PHASE_SHOWN, {false, true, true}, false, true},
        {"Escape while closing", WINDOW_PHASE_CLOSING, {true, false, false}, false, false},
        {"Enter while closed", WINDOW_PHASE_CLOSED, {false, false, true}, false, false},
    };
    for (const Case& c : cases) {
        TutorialState s = Topic(TUTORIAL_EXPLORING, 0, 8);
        EXPECT_EQ(StepTutorialKeys(&s, c.phase, c.keys), c.closes) << c.name;
        EXPECT_EQ(s.closeRequested != 0, c.requested) << c.name;
    }
    TutorialState escaped = Topic(TUTORIAL_EXPLORING, 0, 8);
    StepTutorialKeys(&escaped, WINDOW_PHASE_SHOWN, TutorialKeys{true, false, false});
    // The close request left by Escape is what makes page 0 of 8 end the topic. The same page
    // without it goes on to the next one.
    EXPECT_NE(DecideTutorialPageEnd(escaped, Bit(TUTORIAL_TIP_BOOK)), TUTORIAL_NEXT_PAGE);
    EXPECT_EQ(DecideTutorialPageEnd(Topic(TUTORIAL_EXPLORING, 0, 8), 0), TUTORIAL_NEXT_PAGE);
    // Pages count from 0, so 7 is the last of 8 and has no page after it, even without a close
    // request.
    EXPECT_NE(DecideTutorialPageEnd(Topic(TUTORIAL_EXPLORING, 7, 8), 0), TUTORIAL_NEXT_PAGE);
}

TEST(TutorialRunner, ATopicEndsOrChainsTheTip) {
    struct Case {
        int topic;
        bool replay, tipSeen, skip;
        TutorialPageEnd end;
    };
    const TutorialPageEnd E = TUTORIAL_END_TOPIC, C = TUTORIAL_CHAIN_TIP;
    // An unseen tip follows Exploring with or without skipping, but follows Water and Picking
    // Locks only when tutorials are skipped. A replay, a tip already seen, the tip itself and New
    // Party all simply end.
    const Case cases[] = {
        {TUTORIAL_EXPLORING, false, false, false, C},  {TUTORIAL_EXPLORING, false, false, true, C},
        {TUTORIAL_EXPLORING, false, true, false, E},   {TUTORIAL_EXPLORING, true, false, false, E},
        {TUTORIAL_WATER, false, false, false, E},      {TUTORIAL_WATER, false, false, true, C},
        {TUTORIAL_WATER, false, true, true, E},        {TUTORIAL_WATER, true, false, true, E},
        {TUTORIAL_TIP_BOOK, false, false, true, E},    {TUTORIAL_NEW_PARTY, false, false, true, E},
        {TUTORIAL_NEW_PARTY, false, false, false, E},  {TUTORIAL_PICKING_LOCKS, false, false, true, C},
    };
    for (const Case& c : cases) {
        TutorialState s = Topic(c.topic, 0, 1);
        s.replay = c.replay;
        const uint32_t word = (c.tipSeen ? Bit(TUTORIAL_TIP_BOOK) : 0) | (c.skip ? TUTORIAL_FLAG_SKIP : 0);
        EXPECT_EQ(DecideTutorialPageEnd(s, word), c.end)
            << c.topic << " replay " << c.replay << " tip " << c.tipSeen << " skip " << c.skip;
        // Each case is repeated as an early close. Without the request, page 0 of 3 would lead to
        // the next page, so this shows that leaving early follows the same rules as reading to the
        // end.
        s.pageCount = 3;
        s.closeRequested = 1;
        EXPECT_EQ(DecideTutorialPageEnd(s, word), c.end) << "closed early on page 0 of 3";
    }
}

TEST(TutorialRunner, TheWindowCountsAsGoneOnlyOnceItsBackdropHasFaded) {
    MessageWindow w{};
    // Both conditions are needed: the phase must be closed and the backdrop must have reached 0. A
    // closed window with its backdrop at 0.25 is still fading.
    w.phase = WINDOW_PHASE_CLOSING;
    EXPECT_FALSE(IsMessageWindowFadedOut(&w));
    w.phase = WINDOW_PHASE_CLOSED;
    w.backdrop = 0.25f;
    EXPECT_FALSE(IsMessageWindowFadedOut(&w));
    w.backdrop = 0.0f;
    EXPECT_TRUE(IsMessageWindowFadedOut(&w));
}

TEST(TutorialRunner, FinishingTheOpeningShowsEverythingAtOnce) {
    MessageWindow w{};
    w.phase = WINDOW_PHASE_OPENING;
    // The reveal counter ends at the glyph count plus the fade length, 40 + 3 = 43, so that even
    // the last glyph has finished its fade.
    w.glyphCount = 40;
    w.style.glyphFadeLength = 3.0f;
    // The ring runs the opposite way to the other values: finishing the opening takes it to 0,
    // while the content, panel and backdrop go to 1.
    w.ring = 0.5f;
    FinishMessageWindowOpening(&w);
    EXPECT_EQ(w.phase, WINDOW_PHASE_SHOWN);
    EXPECT_FLOAT_EQ(w.contentAlpha, 1.0f);
    EXPECT_FLOAT_EQ(w.panel, 1.0f);
    EXPECT_FLOAT_EQ(w.backdrop, 1.0f);
    EXPECT_FLOAT_EQ(w.ring, 0.0f);
    EXPECT_FLOAT_EQ(w.revealCounter, 43.0f);
    // The same window is reused in its closing phase. The call must leave that phase alone, or a
    // window on its way out would jump back to being shown.
    w.phase = WINDOW_PHASE_CLOSING;
    w.contentAlpha = 0.5f;
    FinishMessageWindowOpening(&w);
    EXPECT_EQ(w.phase, WINDOW_PHASE_CLOSING) << "only an opening is finished";
}

}  // namespace
