// Pixels of the message window's effects: glow line, backdrop and particles.
#include "ui/message_window_fx.h"

#include <gtest/gtest.h>

#include "ui/message_window.h"
#include "core/render_targets.h"
#include "message_window_fixture.h"
#include "support/game_harness.h"

namespace {

MessageWindow gWin;

void DrawLine() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawGlowLine(320.5f, 100, 200.0f, 1.0f);
    DrawGlowLine(320.0f, 200, 0.5f, 1.0f);  // under a pixel wide: nothing
    DrawGlowLine(320.0f, 250, 200.0f, 0.0f);
    PresentScreenFrame();
}

void DrawBackdrop() {
    BeginScreenTarget();
    ClearBackground(WHITE);
    DrawMessageWindowPanel(&gWin);
    PresentScreenFrame();
}

void DrawEffects() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawMessageWindowEffects(&gWin);
    PresentScreenFrame();
}

}  // namespace

TEST(MessageWindowEffects, GlowLineHasAWhiteCoreOverItsMiddleHalfAndFadesAboveAndBelow) {
    OpenTestWindow();
    RunFrameWith(DrawLine);
    // 200 wide from 220; the core from 270, 100 wide.
    EXPECT_TRUE(SameRgb(ScreenPixel(221, 100), Color{255, 230, 170, 255}));
    EXPECT_TRUE(SameRgb(ScreenPixel(269, 100), Color{255, 230, 170, 255}));
    EXPECT_TRUE(SameRgb(ScreenPixel(270, 100), WHITE));
    EXPECT_TRUE(SameRgb(ScreenPixel(369, 100), WHITE));
    EXPECT_TRUE(SameRgb(ScreenPixel(370, 100), Color{255, 230, 170, 255}));
    EXPECT_TRUE(SameRgb(ScreenPixel(219, 100), BLACK));
    EXPECT_TRUE(SameRgb(ScreenPixel(420, 100), BLACK));
    // Lilac gradients, brightest next to the line, nothing beyond five rows.
    const Color above = ScreenPixel(300, 99);
    const Color below = ScreenPixel(300, 101);
    EXPECT_GT(above.b, ScreenPixel(300, 97).b);
    EXPECT_GT(below.b, ScreenPixel(300, 103).b);
    EXPECT_GT(above.b, above.g);
    EXPECT_TRUE(SameRgb(ScreenPixel(300, 94), BLACK));
    EXPECT_TRUE(SameRgb(ScreenPixel(300, 106), BLACK));
    EXPECT_EQ(CountLitPixels(), 200 * 11);
}

TEST(MessageWindowEffects, BackdropDimsTheScreenAndParticlesDrawWithAHalo) {
    OpenTestWindow();
    SetMessageWindowDefaultStyle(&gWin);
    gWin.x = 100;
    gWin.y = 100;
    gWin.width = 200;
    gWin.height = 100;
    gWin.backdrop = 1.0f;
    RunFrameWith(DrawBackdrop);
    // Black at 0.8 x 110 over the whole screen; no panel texture yet.
    EXPECT_TRUE(SameRgb(ScreenPixel(0, 0), Color{167, 167, 167, 255}, 1));
    EXPECT_TRUE(SameRgb(ScreenPixel(639, 359), Color{167, 167, 167, 255}, 1));

    gWin.backdrop = 0.0f;
    Particle& p = gWin.particles[0];
    p = Particle{1, 0, 50.7f, 60.2f, 0, 0, 0, 0, 0, 0, 30, 30, 2, Color{255, 0, 0, 255}};
    RunFrameWith(DrawEffects);
    // A 2 x 2 core at (50, 60) and a fainter 4 x 4 halo from (49, 59).
    const Color core = ScreenPixel(50, 60);
    const Color halo = ScreenPixel(49, 59);
    EXPECT_GT(core.r, 150);
    EXPECT_GT(halo.r, 0);
    EXPECT_LT(halo.r, core.r);
    EXPECT_EQ(core.g, 0);
    EXPECT_EQ(CountLitPixels(), 16);
}
