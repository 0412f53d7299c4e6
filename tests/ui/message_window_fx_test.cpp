// Message window staging, easing and the particle pool, without a window.
#include "ui/message_window_fx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ui/message_window.h"

namespace {

// A 200 x 100 box at (100, 50) with 24 glyphs: the default reveal then grows by exactly 1 a frame.
std::unique_ptr<MessageWindow> MakeOpenedWindow(void (*style)(MessageWindow*) = SetMessageWindowDefaultStyle) {
    auto w = std::make_unique<MessageWindow>();
    // The style comes first because the timing is worked out from it, and the glyph count must be
    // in place too: 24 glyphs plus a fade length of 6 make 30 reveal steps over 30 frames. The
    // timing call also leaves the window in its opening phase.
    style(w.get());
    w->x = 100;
    w->y = 50;
    w->width = 200;
    w->height = 100;
    w->glyphCount = 24;
    ComputeMessageWindowTiming(w.get());
    return w;
}

void Step(MessageWindow* w, int n) {
    for (int i = 0; i < n; ++i) StepMessageWindowAnimation(w);
}

// Particles spawned during the last update: their life has dropped once.
int BornLastUpdate(const MessageWindow& w, bool sparksOnly = false) {
    int n = 0;
    for (const Particle& p : w.particles) {
        // A new particle starts with life equal to maxLife, and the update that spawns it also
        // ages it once. One update later the difference is 2, so a particle is counted for a
        // single update.
        if (p.alive && p.life == p.maxLife - 1 && (!sparksOnly || p.spark)) ++n;
    }
    return n;
}

int AliveCount(const MessageWindow& w) {
    int n = 0;
    for (const Particle& p : w.particles) n += p.alive ? 1 : 0;
    return n;
}

}  // namespace

TEST(MessageWindowTiming, ScaleFrameCountNeverShortensAStageBelowOneFrame) {
    struct Case {
        int frames;
        float speed;
        int scaled;
    };
    // Frames are divided by speed and rounded, 3 / 2 = 1.5 giving 2, with a floor of one frame: 1
    // / 4 gives 1. Zero or negative frames give 0, a skipped stage. A speed of 0 or below acts as
    // 0.01, hence 4 / 0.01 = 400.
    const Case cases[] = {
        {4, 1.0f, 4}, {4, 2.0f, 2}, {6, 2.0f, 3}, {8, 2.0f, 4}, {1, 4.0f, 1}, {3, 2.0f, 2},
        {0, 1.0f, 0}, {-3, 1.0f, 0}, {4, 0.0f, 400}, {4, -1.0f, 400}, {10, 0.5f, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleFrameCount(c.frames, c.speed), c.scaled) << c.frames << " at " << c.speed;
    }
}

TEST(MessageWindowTiming, EasingAndStageProgress) {
    EXPECT_FLOAT_EQ(EaseOutCubic(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(EaseOutCubic(0.5f), 0.875f);
    EXPECT_FLOAT_EQ(EaseOutCubic(1.0f), 1.0f);
    EXPECT_NEAR(EaseOutBack(0.0f), 0.0f, 1e-5);
    // 1 + 2.70158 x (-0.5)^3 + 1.70158 x (-0.5)^2 = 1 - 0.3376975 + 0.425395.
    EXPECT_NEAR(EaseOutBack(0.5f), 1.0876975f, 1e-5);  // overshoots before settling
    EXPECT_FLOAT_EQ(EaseOutBack(1.0f), 1.0f);

    struct Case {
        float frame, start, length, progress;
    };
    // Progress is (frame - start) / length held to 0..1, so frame 7 gives 3 / 6 = 0.5. A length of
    // 0 becomes a step: 0 before the start frame, 1 from it on.
    const Case cases[] = {
        {3, 4, 6, 0.0f}, {4, 4, 6, 0.0f}, {7, 4, 6, 0.5f}, {10, 4, 6, 1.0f}, {30, 4, 6, 1.0f},
        {3, 4, 0, 0.0f}, {4, 4, 0, 1.0f}, {9, 4, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GetPhaseProgress(c.frame, c.start, c.length), c.progress) << c.frame << " " << c.length;
    }
    EXPECT_FLOAT_EQ(Clamp01(-2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Clamp01(2.0f), 1.0f);
}

TEST(MessageWindowTiming, DefaultPresetIsShownAfter27UpdatesAndRevealsFromFrame18Over30) {
    auto w = MakeOpenedWindow();
    EXPECT_EQ(w->phase, WINDOW_PHASE_OPENING);
    // Update n handles frame n - 1. The stages last 4, 6, 8 and 8 frames, so the content and the
    // reveal start at frame 18, which is the 19th update, and the opening ends at frame 26, the
    // 27th.
    Step(w.get(), 18);
    EXPECT_EQ(w->revealCounter, 0.0f);
    Step(w.get(), 1);
    EXPECT_FLOAT_EQ(w->revealCounter, 1.0f);
    EXPECT_FLOAT_EQ(w->panel, 1.0f);
    Step(w.get(), 7);  // 26 updates
    EXPECT_EQ(w->phase, WINDOW_PHASE_OPENING);
    EXPECT_LT(w->contentAlpha, 1.0f);
    Step(w.get(), 1);
    EXPECT_EQ(w->phase, WINDOW_PHASE_SHOWN);
    EXPECT_FLOAT_EQ(w->contentAlpha, 1.0f);
    EXPECT_EQ(w->ring, 0.0f);
    EXPECT_EQ(w->flash, 0.0f);
    // 47 updates reach frame 46, and the reveal has grown by 1 in each frame from 18 on: 46 - 18 +
    // 1 = 29.
    Step(w.get(), 47 - 27);
    EXPECT_FLOAT_EQ(w->revealCounter, 29.0f);
    Step(w.get(), 1);
    EXPECT_FLOAT_EQ(w->revealCounter, 30.0f);  // glyphs + fade length
    Step(w.get(), 5);
    EXPECT_FLOAT_EQ(w->revealCounter, 30.0f);
}

TEST(MessageWindowTiming, SpeedTwoHalvesEveryStage) {
    auto w = std::make_unique<MessageWindow>();
    SetMessageWindowDefaultStyle(w.get());
    w->style.speed = 2.0f;
    ComputeMessageWindowTiming(w.get());
    EXPECT_EQ(w->ringScaled, 2);
    EXPECT_EQ(w->glowLineScaled, 3);
    EXPECT_EQ(w->panelScaled, 4);
    EXPECT_EQ(w->contentScaled, 4);
    EXPECT_FLOAT_EQ(w->panelCloseStep, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(w->fadeCloseStep, 1.0f / 2.0f);
    // The scaled stages add up to 2 + 3 + 4 + 4 = 13 frames, so the 14th update, for frame 13, is
    // the one that shows the window.
    Step(w.get(), 13);
    EXPECT_EQ(w->phase, WINDOW_PHASE_OPENING);
    Step(w.get(), 1);
    EXPECT_EQ(w->phase, WINDOW_PHASE_SHOWN);
}

TEST(MessageWindowTiming, ZeroFrameStagesAreInstantAndAZeroRingStaysDark) {
    struct Case {
        int ring, glow, panel, content;
        float MessageWindow::*value;
        int stageStart;  // frame at which the value jumps to 1; -1: it stays 0
    };
    // Each start is the sum of the stages before it: 4, then 4 + 6 = 10, then 4 + 6 + 8 = 18. The
    // ring has no finished value of 1 to jump to, so with no frames it never lights.
    const Case cases[] = {
        {4, 0, 8, 8, &MessageWindow::glowLine, 4},
        {4, 6, 0, 8, &MessageWindow::panel, 10},
        {4, 6, 8, 0, &MessageWindow::contentAlpha, 18},
        {0, 6, 8, 8, &MessageWindow::ring, -1},
    };
    for (const Case& c : cases) {
        auto w = std::make_unique<MessageWindow>();
        SetMessageWindowDefaultStyle(w.get());
        w->style.ringFrames = c.ring;
        w->style.glowLineFrames = c.glow;
        w->style.panelFrames = c.panel;
        w->style.contentFrames = c.content;
        ComputeMessageWindowTiming(w.get());
        for (int f = 0; f < 20 && w->phase == WINDOW_PHASE_OPENING; ++f) {
            StepMessageWindowAnimation(w.get());
            const float expected = (c.stageStart >= 0 && f >= c.stageStart) ? 1.0f : 0.0f;
            EXPECT_EQ(w.get()->*c.value, expected) << "frame " << f << " stage " << c.stageStart;
        }
    }
    // Without a content stage the window is shown from the update of frame 18.
    auto w = std::make_unique<MessageWindow>();
    SetMessageWindowDefaultStyle(w.get());
    w->style.contentFrames = 0;
    ComputeMessageWindowTiming(w.get());
    Step(w.get(), 19);
    EXPECT_EQ(w->phase, WINDOW_PHASE_SHOWN);
}

TEST(MessageWindowTiming, ClosingFadesTextsFirstThenCollapsesFromTheCurrentValues) {
    // Closed while the panel unfolds (frame 12: a quarter open) and no text is visible yet.
    auto w = MakeOpenedWindow();
    Step(w.get(), 13);
    ASSERT_FLOAT_EQ(w->panel, 0.25f);
    CloseMessageWindow(w.get());
    EXPECT_EQ(w->phase, WINDOW_PHASE_CLOSING);
    EXPECT_EQ(w->frameCounter, 0);
    Step(w.get(), 1);
    EXPECT_NEAR(w->panel, 0.25f - 1.0f / 6.0f, 1e-5);
    int updates = 1;
    while (w->phase != WINDOW_PHASE_CLOSED && updates < 100) {
        Step(w.get(), 1);
        ++updates;
    }
    EXPECT_EQ(updates, 6);  // panel 2 updates, then the glow line 4

    // Closed half way through the content fade: the texts go first, the panel waits.
    w = MakeOpenedWindow();
    // Frame 22 is 4 of 8 frames into the content stage. The reveal counter is 5 here, and closing
    // takes 30 / 14, about 2.14, off it per update, so it is used up in 3 updates while the alpha
    // needs about 7.
    Step(w.get(), 23);
    ASSERT_FLOAT_EQ(w->contentAlpha, 0.5f);
    const float reveal = w->revealCounter;
    CloseMessageWindow(w.get());
    Step(w.get(), 1);
    EXPECT_NEAR(w->contentAlpha, 0.5f - 1.0f / 14.0f, 1e-5);
    EXPECT_NEAR(w->revealCounter, reveal - 30.0f / 14.0f, 1e-4);
    EXPECT_EQ(w->panel, 1.0f);
    // The panel may start to fold only when both text values are at 0, so the alpha, the slower
    // one, sets the length of this wait.
    while (w->contentAlpha > 0.0f || w->revealCounter > 0.0f) {
        EXPECT_EQ(w->panel, 1.0f);
        Step(w.get(), 1);
    }
    Step(w.get(), 1);
    EXPECT_LT(w->panel, 1.0f);

    // Closing a closed window does nothing; the backdrop keeps fading after the close.
    while (w->phase != WINDOW_PHASE_CLOSED) Step(w.get(), 1);
    CloseMessageWindow(w.get());
    EXPECT_EQ(w->phase, WINDOW_PHASE_CLOSED);
    const float backdrop = w->backdrop;
    ASSERT_GT(backdrop, 0.0f);
    Step(w.get(), 1);
    EXPECT_NEAR(w->backdrop, std::max(0.0f, backdrop - 0.25f), 1e-5);
}

TEST(MessageWindowParticles, StageEmissionCountsOfTheDefaultPreset) {
    SetRandomSeed(11);
    auto w = MakeOpenedWindow();
    Step(w.get(), 1);
    EXPECT_EQ(BornLastUpdate(*w), 1);  // 1.5 a frame from the accumulator
    EXPECT_EQ(BornLastUpdate(*w, true), 1);
    Step(w.get(), 1);
    EXPECT_EQ(BornLastUpdate(*w, true), 2);
    Step(w.get(), 2);
    EXPECT_EQ(BornLastUpdate(*w), 0);  // frame 3: sparks stop at 3R/4
    Step(w.get(), 1);
    EXPECT_EQ(BornLastUpdate(*w), 4 + 1);  // frame 4: the burst and one glow-line particle
    Step(w.get(), 13);
    Step(w.get(), 1);
    EXPECT_EQ(BornLastUpdate(*w), 8);  // frame 18: the border ring, 0.3 x 28
    Step(w.get(), 1);
    EXPECT_EQ(BornLastUpdate(*w), 0);

    CloseMessageWindow(w.get());
    int lastBorn = -1;
    while (w->phase != WINDOW_PHASE_CLOSED) {
        Step(w.get(), 1);
        lastBorn = BornLastUpdate(*w);
    }
    // 10.8 becomes 11 while 8.4 above became 8: bursts round to the nearest whole number and,
    // unlike the steady emission, carry no fraction over.
    EXPECT_EQ(lastBorn, 11);  // the closing burst, 0.3 x 36

    // Without the closing burst the window closes all the same.
    w = MakeOpenedWindow();
    w->style.closingBurst = 0;
    Step(w.get(), 30);
    CloseMessageWindow(w.get());
    for (int i = 0; i < 40 && w->phase != WINDOW_PHASE_CLOSED; ++i) Step(w.get(), 1);
    EXPECT_EQ(w->phase, WINDOW_PHASE_CLOSED);
    EXPECT_EQ(BornLastUpdate(*w), 0);
}

TEST(MessageWindowParticles, AccumulatorCarriesFractions) {
    auto w = MakeOpenedWindow();
    // 5 x 0.3 = 1.5 a call: 1 is taken and 0.5 kept, then 0.5 + 1.5 gives 2 with nothing kept, and
    // the pattern repeats.
    const int expected[] = {1, 2, 1, 2, 1};
    for (int n : expected) EXPECT_EQ(TakeEmitCount(w.get(), 5.0f), n);
    w->style.emissionFactor = 0.0f;
    EXPECT_EQ(TakeEmitCount(w.get(), 5.0f), 0);
}

TEST(MessageWindowParticles, BurstsScaleByTheFactorAndStayInTheirBounds) {
    SetRandomSeed(5);
    auto w = MakeOpenedWindow();
    EmitParticleBurst(w.get(), 10.0f, 20.0f, 14, 0.3f, 1.4f);
    EXPECT_EQ(AliveCount(*w), 4);

    w = MakeOpenedWindow();
    w->style.emissionFactor = 1.0f;
    w->style.particleSpeed = 0.5f;
    EmitParticleBurst(w.get(), 10.0f, 20.0f, 50, 1.0f, 2.0f);
    EXPECT_EQ(AliveCount(*w), 50);
    for (const Particle& p : w->particles) {
        if (!p.alive) continue;
        const float speed = std::hypot(p.vx, p.vy);
        EXPECT_GE(speed, 0.5f - 1e-4f);
        EXPECT_LE(speed, 1.0f + 1e-4f);
        EXPECT_GE(p.life, 20);
        EXPECT_LE(p.life, 40);
        EXPECT_EQ(p.maxLife, p.life);
        EXPECT_TRUE(p.size == 1 || p.size == 2);
        EXPECT_EQ(p.x, 10.0f);
        EXPECT_EQ(p.y, 20.0f);
    }
}

TEST(MessageWindowParticles, FullPoolDropsNewParticlesAndFreedSlotsAreReusedLowestFirst) {
    auto w = MakeOpenedWindow();
    // A returned slot counts as taken at once, or the loop would run on to its limit of 1000.
    int made = 0;
    while (AllocParticle(w.get()) && made < 1000) ++made;
    EXPECT_EQ(made, kParticlePoolSize);
    EmitParticleBurst(w.get(), 0.0f, 0.0f, 100, 1.0f, 2.0f);
    SpawnSparkParticle(w.get());
    SpawnParticle(w.get(), 0.0f, 0.0f, 1.0f, 1.0f, 30);
    EXPECT_EQ(AliveCount(*w), kParticlePoolSize);

    // Slot 150 is freed first, so getting 7 back first shows that the search goes by index and not
    // by order of release.
    w->particles[150].alive = 0;
    w->particles[7].alive = 0;
    EXPECT_EQ(AllocParticle(w.get()), &w->particles[7]);
    EXPECT_EQ(AllocParticle(w.get()), &w->particles[150]);
    EXPECT_EQ(AllocParticle(w.get()), nullptr);
}

TEST(MessageWindowParticles, WholeOpeningAndClosingRunWithTheFullPool) {
    auto w = MakeOpenedWindow();
    for (int f = 0; f < 30; ++f) {
        // Refilling each slot with a life of 100 before each update keeps all of them alive, so
        // the stages have to emit into a pool with no free slot.
        for (Particle& p : w->particles) p = Particle{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 100, 1, WHITE};
        StepMessageWindowAnimation(w.get());
        EXPECT_EQ(AliveCount(*w), kParticlePoolSize);
    }
    EXPECT_EQ(w->phase, WINDOW_PHASE_SHOWN);
    CloseMessageWindow(w.get());
    for (int f = 0; f < 40 && w->phase != WINDOW_PHASE_CLOSED; ++f) StepMessageWindowAnimation(w.get());
    EXPECT_EQ(w->phase, WINDOW_PHASE_CLOSED);
}

TEST(MessageWindowParticles, MotionDampsAndDriftsUpAndLivesRunOut) {
    auto w = std::make_unique<MessageWindow>();
    SetMessageWindowDefaultStyle(w.get());
    w->style.particleSpeed = 1.0f;
    SpawnParticle(w.get(), 10.0f, 10.0f, 2.0f, 1.0f, 2);
    SpawnParticle(w.get(), 10.0f, 10.0f, 0.0f, 0.0f, 1);
    StepMessageWindowAnimation(w.get());  // closed window: only the particles move
    const Particle& p = w->particles[0];
    EXPECT_TRUE(p.alive);
    // Position moves by the old velocity first, 10 + 2 = 12, and only then is the velocity damped
    // by 0.95, with 0.015 taken off vy as the upward drift.
    EXPECT_FLOAT_EQ(p.x, 12.0f);
    EXPECT_FLOAT_EQ(p.y, 11.0f);
    EXPECT_FLOAT_EQ(p.vx, 1.9f);
    EXPECT_FLOAT_EQ(p.vy, 0.95f - 0.015f);
    EXPECT_EQ(p.life, 1);
    EXPECT_FALSE(w->particles[1].alive);  // life 1: gone at its first update
    StepMessageWindowAnimation(w.get());
    EXPECT_FALSE(p.alive);
}

TEST(MessageWindowParticles, SparksSpiralIntoTheCentreAndDieThere) {
    SetRandomSeed(3);
    auto w = MakeOpenedWindow();
    w->style.emissionFactor = 1.0f;
    SpawnSparkParticle(w.get());
    const Particle& p = w->particles[0];
    ASSERT_TRUE(p.spark);
    EXPECT_GE(p.radius, 1.8f * 34.0f - 1e-3f);
    EXPECT_LE(p.radius, 3.4f * 34.0f + 1e-3f);
    // 24 updates of life are far more than the 7 allowed below, so it is the centre that ends the
    // spark and not its age.
    EXPECT_EQ(p.life, 4 + 20);
    int frames = 0;
    // Updates keep spawning sparks into free slots, but spawning comes before ageing within an
    // update, so slot 0 cannot be reused before this loop sees it dead.
    while (p.alive && frames < 100) {
        StepMessageWindowAnimation(w.get());
        ++frames;
        if (p.alive) {
            EXPECT_NEAR(std::hypot(p.x - 200.0f, p.y - 100.0f), p.radius, 1e-3);
        }
    }
    EXPECT_GE(frames, 3);
    EXPECT_LE(frames, 7);  // about R frames, never more than R / 0.65 + 1
}

TEST(MessageWindowParticles, SecondPresetSparklesAlongTheBorderEverySevenFrames) {
    auto w = MakeOpenedWindow(SetMessageWindowAltStyle);
    EXPECT_EQ(w->ringScaled + w->glowLineScaled + w->panelScaled + w->contentScaled, 44);
    // With 44 frames of stages, the 45th update is the first one that shows the window.
    Step(w.get(), 45);
    ASSERT_EQ(w->phase, WINDOW_PHASE_SHOWN);
    int sparkles = 0;
    for (int i = 0; i < 70; ++i) {
        Step(w.get(), 1);
        sparkles += BornLastUpdate(*w);
    }
    // Any 70 updates in a row contain ten multiples of 7, so at one particle each time the total
    // does not depend on where the frame counter stands.
    EXPECT_EQ(sparkles, 10);
}
