// The staged opening and closing of a message window, its particle pool and its effects.
#include "ui/message_window_fx.h"

#include <algorithm>
#include <cmath>

#include "core/game_state.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Color kLilac{205, 160, 255, 255};
constexpr Color kPaleBlue{150, 220, 255, 255};
constexpr Color kDefaultParticleColours[3] = {{255, 209, 119, 255}, {205, 160, 255, 255}, {150, 220, 255, 255}};

// Lands on multiples of 1/10000 with both ends included, so callers must cope with exactly 0 and
// exactly 1.
float Rand01() { return static_cast<float>(GetRandomValue(0, 10000)) / 10000.0f; }

int RoundToInt(float x) { return static_cast<int>(std::lround(x)); }

unsigned char AlphaByte(float alpha255) {
    return static_cast<unsigned char>(std::clamp(alpha255, 0.0f, 255.0f));
}

Color WithAlpha(Color c, float alpha255) { return Color{c.r, c.g, c.b, AlphaByte(alpha255)}; }

float CentreX(const MessageWindow* w) { return static_cast<float>(w->x) + static_cast<float>(w->width) / 2.0f; }
float CentreY(const MessageWindow* w) { return static_cast<float>(w->y) + static_cast<float>(w->height) / 2.0f; }

// Values that both styles share. The style setters call this on a zeroed struct and then add the
// fields in which they differ.
void FillCommonStyle(MessageWindowStyle& s) {
    s.speed = 1.0f;
    s.panelAlpha = 1.0f;
    s.underPanelDarkening = 0.5f;
    s.ringRadius = 34.0f;
    for (int i = 0; i < 3; ++i) s.particleColours[i] = kDefaultParticleColours[i];
    s.revealFrames = 30;
    s.textFadeFrames = 14;
    s.glyphFadeLength = 6.0f;
    s.closingBurst = 1;
}

// Emitters of the stages; every velocity is multiplied by the particle speed in SpawnParticle.
void SpawnGlowLineParticle(MessageWindow* w, int i) {
    const float side = (i % 2 == 0) ? -1.0f : 1.0f;
    // Follows the growing tip of the line: the 8 pixels taken from each half match the width - 16
    // that DrawMessageWindowEffects draws, with the same easing.
    const float x = CentreX(w) + side * EaseOutCubic(w->glowLine) * (static_cast<float>(w->width) / 2.0f - 8.0f);
    const float vx = side * (0.2f + Rand01());
    const float vy = -0.8f + 1.6f * Rand01();
    SpawnParticle(w, x, CentreY(w), vx, vy, GetRandomValue(14, 26));
}

// Keeps 10 pixels clear of both side edges. This presumes a width above 20; at exactly 20 the
// result is the centre column every time.
float RandomPanelX(const MessageWindow* w) {
    return static_cast<float>(w->x) + 10.0f + Rand01() * static_cast<float>(w->width - 20);
}

// Uses the same easing as DrawMessageWindowPanel, so particles placed at the centre plus or minus
// this value sit on the moving edges of the visible strip. Change both together.
float PanelHalfHeight(const MessageWindow* w) {
    return static_cast<float>(w->height) / 2.0f * EaseOutCubic(w->panel);
}

void SpawnPanelEdgePair(MessageWindow* w) {
    const float x = RandomPanelX(w);
    const float h = PanelHalfHeight(w);
    const float cy = CentreY(w);
    float vx = -0.3f + 0.6f * Rand01();
    float vy = -(0.3f + 1.1f * Rand01());
    SpawnParticle(w, x, cy - h, vx, vy, GetRandomValue(14, 28));
    vx = -0.3f + 0.6f * Rand01();
    vy = 0.3f + 1.1f * Rand01();
    SpawnParticle(w, x, cy + h, vx, vy, GetRandomValue(14, 28));
}

// Mirror of SpawnPanelEdgePair: the top particle moves down and the bottom one up, following the
// edges as they close in on the centre line.
void SpawnClosingPair(MessageWindow* w) {
    const float x = RandomPanelX(w);
    const float h = PanelHalfHeight(w);
    const float cy = CentreY(w);
    SpawnParticle(w, x, cy - h, 0.0f, 0.2f + 0.6f * Rand01(), GetRandomValue(10, 18));
    SpawnParticle(w, x, cy + h, 0.0f, -(0.2f + 0.6f * Rand01()), GetRandomValue(10, 18));
}

// The low two bits of i pick the side: 0 is top, 1 left, 2 bottom, 3 right. Any run of four
// consecutive indices therefore covers the whole border evenly, with a random place along each
// side.
void SpawnBorderParticle(MessageWindow* w, int i) {
    const float bx = static_cast<float>(w->x);
    const float by = static_cast<float>(w->y);
    const float bw = static_cast<float>(w->width);
    const float bh = static_cast<float>(w->height);
    float px, py;
    if (i % 2 == 0) {
        px = bx + Rand01() * bw;
        py = (i & 2) == 0 ? by : by + bh;
    } else {
        py = by + Rand01() * bh;
        px = (i & 3) == 1 ? bx : bx + bw;
    }
    // Direction from the window centre to the spawn point, so the particle flies straight outwards
    // from the panel.
    const float a = std::atan2(py - CentreY(w), px - CentreX(w));
    const float speed = 0.5f + 1.1f * Rand01();
    SpawnParticle(w, px, py, speed * std::cos(a), speed * std::sin(a), GetRandomValue(20, 36));
}

void SpawnBorderSparkle(MessageWindow* w) {
    const float bx = static_cast<float>(w->x);
    const float by = static_cast<float>(w->y);
    const float bw = static_cast<float>(w->width);
    const float bh = static_cast<float>(w->height);
    float px, py;
    if (GetRandomValue(0, 1) == 0) {
        px = bx + 6.0f + Rand01() * (bw - 12.0f);
        // The 4 mirrors the 3 for a one-pixel dot: with a height of 100 the rows are 3 and 96,
        // each with three rows between it and the edge.
        py = GetRandomValue(0, 1) == 0 ? by + 3.0f : by + bh - 4.0f;
    } else {
        py = by + 6.0f + Rand01() * (bh - 12.0f);
        px = GetRandomValue(0, 1) == 0 ? bx + 3.0f : bx + bw - 4.0f;
    }
    const float vx = -0.1f + 0.2f * Rand01();
    const float vy = -(0.05f + 0.25f * Rand01());
    SpawnParticle(w, px, py, vx, vy, GetRandomValue(30, 50));
}

// The counter runs past the last glyph by the fade length, so 40 glyphs with a fade length of 6
// give a limit of 46.
float RevealLimit(const MessageWindow* w) {
    return static_cast<float>(w->glyphCount) + w->style.glyphFadeLength;
}

void AdvanceReveal(MessageWindow* w) {
    w->revealCounter = std::min(w->revealCounter + w->revealStep, RevealLimit(w));
}

// Stage values are computed afresh from frameCounter instead of being accumulated. R, D and O are
// the frames at which the ring, the glow line and the panel are complete, and C is the length of
// the content fade after O. With the alternative style at speed 1 they are 14, 22 and 32, and the
// window counts as shown after frame 44.
void StepOpening(MessageWindow* w) {
    const int f = w->frameCounter;
    const float ff = static_cast<float>(f);
    const int R = w->ringScaled;
    const int D = R + w->glowLineScaled;
    const int O = D + w->panelScaled;
    const int C = w->contentScaled;

    // The backdrop darkens across the ring and glow line stages together. With both skipped D is
    // 0, and the test avoids dividing by it.
    w->backdrop = D < 1 ? 1.0f : Clamp01(ff / static_cast<float>(D));
    w->ring = R < 1 ? 0.0f : Clamp01(ff / static_cast<float>(R));
    w->glowLine = GetPhaseProgress(ff, static_cast<float>(R), static_cast<float>(w->glowLineScaled));
    w->panel = GetPhaseProgress(ff, static_cast<float>(D), static_cast<float>(w->panelScaled));
    w->contentAlpha = GetPhaseProgress(ff, static_cast<float>(O), static_cast<float>(C));
    // Jumps to full strength on the frame the panel is complete, then falls as the content fades
    // in: with strength 0.8 and a content alpha of 0.5 it is 0.4.
    w->flash = f >= O ? (1.0f - w->contentAlpha) * w->style.flashStrength : 0.0f;

    if (f < R) {
        // Sparks start only in the first three quarters of the ring stage, leaving the late ones
        // time to fall inwards. For R = 14 that is frames 0 to 9.
        if (f < 3 * R / 4) {
            const int n = TakeEmitCount(w, 5.0f);
            for (int i = 0; i < n; ++i) SpawnSparkParticle(w);
        }
    } else if (f < D) {
        const int n = TakeEmitCount(w, 2.0f);
        for (int i = 0; i < n; ++i) SpawnGlowLineParticle(w, i);
    } else if (f < O) {
        const int n = TakeEmitCount(w, 3.0f);
        for (int i = 0; i < n; ++i) SpawnPanelEdgePair(w);
    }

    // The equality tests here and below fire once per opening because frameCounter grows by one
    // per step. Advancing it in larger jumps could skip a burst.
    if (R >= 1 && f == R) EmitParticleBurst(w, CentreX(w), CentreY(w), 14, 0.3f, 1.4f);
    if (f == O) {
        // An emission factor of 0.3 gives 8.4, rounded to 8 particles, two for each side of the
        // border.
        const int n = RoundToInt(w->style.emissionFactor * 28.0f);
        for (int i = 0; i < n; ++i) SpawnBorderParticle(w, i);
    }
    if (f >= O) AdvanceReveal(w);

    w->frameCounter++;
    // Uses f from before the increment, so the last opening frame is the one where the content
    // alpha has reached 1.
    if (f >= O + C) {
        w->phase = WINDOW_PHASE_SHOWN;
        // Clearing the ring matters for closing: its brightness rises again as the glow line
        // shrinks, so a leftover value would make it reappear.
        w->ring = 0.0f;
        w->flash = 0.0f;
        w->contentAlpha = 1.0f;
    }
}

void StepShown(MessageWindow* w) {
    if (w->style.borderSparkles && w->frameCounter % 7 == 0) SpawnBorderSparkle(w);
    // The reveal usually outlasts the opening, for example 30 frames against a content fade of 8,
    // so it has to go on here until AdvanceReveal caps it.
    AdvanceReveal(w);
    w->frameCounter++;
}

// Counts down from whatever values the window has now, not from a frame number, so a window closed
// halfway through its opening shrinks from that point without a jump. The order is texts, then
// panel, then glow line, then backdrop; the ring fades alongside the last three.
void StepClosing(MessageWindow* w) {
    if (w->revealCounter > 0.0f || w->contentAlpha > 0.0f) {
        // The texts fade out before anything else moves.
        w->revealCounter = std::max(0.0f, w->revealCounter - w->closeRevealStep);
        w->contentAlpha = std::max(0.0f, w->contentAlpha - w->textFadeStep);
    } else {
        w->ring = std::max(0.0f, w->ring - w->fadeCloseStep);
        // The else-if holds the glow line at its width until the step after the panel has reached
        // zero.
        if (w->panel > 0.0f) {
            w->panel = std::max(0.0f, w->panel - w->panelCloseStep);
            const int n = TakeEmitCount(w, 2.0f);
            for (int i = 0; i < n; ++i) SpawnClosingPair(w);
        } else if (w->glowLine > 0.0f) {
            w->glowLine = std::max(0.0f, w->glowLine - w->fadeCloseStep);
        }
        // Tested after the steps above, so the backdrop starts to fade in the same frame the line
        // vanishes. The phase waits for the ring too, but not for the backdrop, whose remaining
        // fade runs in the closed phase.
        if (w->panel <= 0.0f && w->glowLine <= 0.0f) {
            w->backdrop = std::max(0.0f, w->backdrop - w->fadeCloseStep);
            if (w->ring <= 0.0f) {
                if (w->style.closingBurst) EmitParticleBurst(w, CentreX(w), CentreY(w), 36, 0.45f, 2.2f);
                w->phase = WINDOW_PHASE_CLOSED;
            }
        }
    }
    w->frameCounter++;
}

// Sparks move in polar coordinates around the window centre and the rest move in straight lines
// with drag. Both kinds share the ageing at the end of the loop.
void MoveParticles(MessageWindow* w) {
    const float cx = CentreX(w);
    const float cy = CentreY(w);
    for (Particle& p : w->particles) {
        if (!p.alive) continue;
        if (p.spark) {
            p.angle += p.angularSpeed;
            p.radius += p.radialSpeed;
            p.x = cx + p.radius * std::cos(p.angle);
            p.y = cy + p.radius * std::sin(p.angle);
            // The radius shrinks every frame; without this stop it would turn negative and carry
            // the spark out on the other side of the centre.
            if (p.radius < 2.0f) {
                p.alive = 0;
                continue;
            }
        } else {
            p.x += p.vx;
            p.y += p.vy;
            // Together with the drift below, the vertical speed settles towards -0.3 pixels a
            // frame, where the 5% drag and the 0.015 lift balance.
            p.vx *= 0.95f;
            p.vy = p.vy * 0.95f - 0.015f;  // a slow upward drift
        }
        // Tested before the decrement, so a life of n gives n moves and a living particle keeps a
        // life of at least 1. The freed slot can be reused by AllocParticle.
        if (p.life < 2) p.alive = 0;
        p.life--;
    }
}

}  // namespace

// Replaces the whole style but not the frame counts and steps derived from it; those change only
// when ComputeMessageWindowTiming runs afterwards. The stages add up to 26 frames here, against 44
// in the alternative style.
void SetMessageWindowDefaultStyle(MessageWindow* window) {
    MessageWindowStyle s{};
    FillCommonStyle(s);
    s.ringFrames = 4;
    s.glowLineFrames = 6;
    s.panelFrames = 8;
    s.contentFrames = 8;
    s.panelCloseFrames = 6;
    s.fadeCloseFrames = 4;
    s.backdropStrength = 0.8f;
    // Any value but 1 leaves out the circles and orbiting dots, so only the centre glow is drawn.
    s.ringStyle = 0;
    s.centreGlowRadius = 5.0f;
    s.glowLineAlpha = 0.6f;
    s.flashStrength = 0.35f;
    s.emissionFactor = 0.3f;
    s.particleSpeed = 0.8f;
    s.borderSparkles = 0;
    window->style = s;
}

void SetMessageWindowAltStyle(MessageWindow* window) {
    MessageWindowStyle s{};
    FillCommonStyle(s);
    s.ringFrames = 14;
    s.glowLineFrames = 8;
    s.panelFrames = 10;
    s.contentFrames = 12;
    s.panelCloseFrames = 7;
    s.fadeCloseFrames = 5;
    s.backdropStrength = 1.0f;
    s.ringStyle = 1;
    s.centreGlowRadius = 12.0f;
    s.glowLineAlpha = 1.0f;
    s.flashStrength = 0.8f;
    s.emissionFactor = 1.0f;
    s.particleSpeed = 1.0f;
    s.borderSparkles = 1;
    window->style = s;
}

// Turns the style into per-frame steps and rewinds the window to the start of its opening. Style
// and glyphCount must be final before the call, as the reveal steps depend on both. Living
// particles are left in the pool.
void ComputeMessageWindowTiming(MessageWindow* window) {
    MessageWindow* w = window;
    const float s = std::max(w->style.speed, 0.01f);
    w->ringScaled = ScaleFrameCount(w->style.ringFrames, s);
    w->glowLineScaled = ScaleFrameCount(w->style.glowLineFrames, s);
    w->panelScaled = ScaleFrameCount(w->style.panelFrames, s);
    w->contentScaled = ScaleFrameCount(w->style.contentFrames, s);
    const int panelClose = ScaleFrameCount(w->style.panelCloseFrames, s);
    const int fadeClose = ScaleFrameCount(w->style.fadeCloseFrames, s);
    // A stage of zero frames gets a step of 1, which finishes it in a single frame because these
    // values do not exceed 1.
    w->panelCloseStep = panelClose > 0 ? 1.0f / static_cast<float>(panelClose) : 1.0f;
    w->fadeCloseStep = fadeClose > 0 ? 1.0f / static_cast<float>(fadeClose) : 1.0f;
    const float n = RevealLimit(w);
    const int reveal = ScaleFrameCount(w->style.revealFrames, s);
    const int textFade = ScaleFrameCount(w->style.textFadeFrames, s);
    // With 54 glyphs and a fade length of 6 the limit is 60, so 30 frames reveal 2 per frame.
    // Closing runs the same distance back in textFadeFrames.
    w->revealStep = reveal > 0 ? n / static_cast<float>(reveal) : n;
    w->closeRevealStep = textFade > 0 ? n / static_cast<float>(textFade) : n;
    w->textFadeStep = textFade > 0 ? 1.0f / static_cast<float>(textFade) : 1.0f;

    w->revealCounter = 0.0f;
    w->frameCounter = 0;
    w->backdrop = w->ring = w->glowLine = w->panel = w->flash = w->contentAlpha = 0.0f;
    w->emitAccumulator = 0.0f;
    w->phase = WINDOW_PHASE_OPENING;
}

// Takes the first free slot and returns null when the pool is full, so callers must check. The
// caller also has to set a life, since one left at 0 ends the particle on its next move.
Particle* AllocParticle(MessageWindow* window) {
    for (Particle& p : window->particles) {
        if (p.alive) continue;
        // Wipes the previous occupant; a stale spark flag would make MoveParticles swing an
        // ordinary particle around the centre.
        p = Particle{};
        p.alive = 1;
        p.size = GetRandomValue(0, 3) == 0 ? 2 : 1;
        p.colour = window->style.particleColours[GetRandomValue(0, 2)];
        return &p;
    }
    return nullptr;
}

// Drops the particle silently when the pool is full. maxLife keeps the starting value, against
// which the drawing code measures the remaining brightness.
void SpawnParticle(MessageWindow* window, float x, float y, float vx, float vy, int32_t life) {
    Particle* p = AllocParticle(window);
    if (!p) return;
    p->x = x;
    p->y = y;
    p->vx = vx * window->style.particleSpeed;
    p->vy = vy * window->style.particleSpeed;
    p->life = life;
    p->maxLife = life;
}

void SpawnSparkParticle(MessageWindow* window) {
    Particle* p = AllocParticle(window);
    if (!p) return;
    const float ringFrames = static_cast<float>(std::max(window->ringScaled, 1));
    p->spark = 1;
    // Starts well outside the ring: a ring radius of 34 gives 61.2 to 115.6 pixels.
    p->radius = (1.8f + 1.6f * Rand01()) * window->style.ringRadius;
    p->angle = 2.0f * kPi * Rand01();
    p->angularSpeed = (0.06f + 0.06f * Rand01()) * window->style.particleSpeed;
    // Negative, so the spark falls inwards and would reach the centre after 65 to 100% of the ring
    // stage. From radius 68 over the full 14 frames that is about -4.86 pixels a frame.
    p->radialSpeed = -p->radius / ((0.65f + 0.35f * Rand01()) * ringFrames);
    // The spare 20 frames let the radius test in MoveParticles end the spark before its life runs
    // out.
    p->life = window->ringScaled + 20;
    p->maxLife = p->life;
    p->x = CentreX(window) + p->radius * std::cos(p->angle);
    p->y = CentreY(window) + p->radius * std::sin(p->angle);
}

void EmitParticleBurst(MessageWindow* window, float x, float y, int count, float minSpeed, float maxSpeed) {
    const int n = RoundToInt(static_cast<float>(count) * window->style.emissionFactor);
    for (int i = 0; i < n; ++i) {
        const float a = RandomFloat(0.0f, 2.0f * kPi);
        const float speed = RandomFloat(minSpeed, maxSpeed);
        SpawnParticle(window, x, y, std::cos(a) * speed, std::sin(a) * speed, GetRandomValue(20, 40));
    }
}

// Carries the fraction over to later frames so that rates below one still emit. A rate of 2 with
// an emission factor of 0.3 adds 0.6 per frame and yields 0, 1, 0, 1 over the first four. The
// stages share the accumulator.
int TakeEmitCount(MessageWindow* window, float rate) {
    window->emitAccumulator += rate * window->style.emissionFactor;
    const int whole = static_cast<int>(std::floor(window->emitAccumulator));
    window->emitAccumulator -= static_cast<float>(whole);
    return whole;
}

float RandomFloat(float lo, float hi) { return lo + (hi - lo) * Rand01(); }

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// Maps 0 to 0 and 1 to 1, fast at first: 0.5 already gives 0.875.
float EaseOutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

// Overshoots before settling at 1: 0.5 gives about 1.088, so a ring of radius 34 is already about
// 37 wide at half progress.
float EaseOutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + 2.70158f * u * u * u + 1.70158f * u * u;
}

// A length below 1 becomes a hard switch at start, which also avoids dividing by zero. Otherwise
// frame 18 of a stage starting at 14 with length 8 gives 0.5.
float GetPhaseProgress(float frame, float start, float length) {
    if (length >= 1.0f) return Clamp01((frame - start) / length);
    return frame < start ? 0.0f : 1.0f;
}

// Zero means the stage is skipped, so a stage that does have frames is never rounded down to it:
// 14 frames at speed 2 give 7, while 4 frames at speed 20 still give 1.
int32_t ScaleFrameCount(int32_t frames, float speed) {
    if (frames < 1) return 0;
    const float scaled = static_cast<float>(frames) / std::max(speed, 0.01f);
    return std::max(1, static_cast<int32_t>(std::lround(scaled)));
}

// Durations are counted in calls, so this belongs in the update once per frame. Particles move
// last and in every phase, which lets the closing burst play out after the window has closed.
void StepMessageWindowAnimation(MessageWindow* window) {
    switch (window->phase) {
        case WINDOW_PHASE_OPENING: StepOpening(window); break;
        case WINDOW_PHASE_SHOWN: StepShown(window); break;
        case WINDOW_PHASE_CLOSING: StepClosing(window); break;
        default: window->backdrop = std::max(0.0f, window->backdrop - window->fadeCloseStep); break;
    }
    MoveParticles(window);
}

bool AnyParticleAlive(const MessageWindow* window) {
    for (const Particle& p : window->particles) {
        if (p.alive) return true;
    }
    return false;
}

void DrawGlowLine(float centreX, int y, float width, float alpha) {
    if (width < 1.0f || alpha <= 0.0f) return;
    const float a = std::min(alpha, 1.0f) * 255.0f;
    const int left = static_cast<int>(centreX - width / 2.0f);
    const int w = static_cast<int>(width);
    // Transparent lilac instead of transparent black keeps the hue constant along the gradient.
    const Color clear = WithAlpha(kLilac, 0.0f);
    const Color edge = WithAlpha(kLilac, 0.7f * a);
    DrawRectangleGradientV(left, y - 5, w, 5, clear, edge);
    DrawRectangleGradientV(left, y + 1, w, 5, edge, clear);
    DrawRectangle(left, y, w, 1, Color{255, 230, 170, AlphaByte(a)});
    DrawRectangle(left + w / 4, y, w / 2, 1, Color{255, 255, 255, AlphaByte(a)});
}

void DrawMessageWindowPanel(const MessageWindow* window) {
    const MessageWindow* w = window;
    if (w->backdrop > 0.0f && w->style.backdropStrength > 0.0f) {
        // Full strength stops at an alpha of 110, so the screen behind stays visible; a strength
        // of 0.8 gives 88.
        const float a = w->backdrop * std::min(w->style.backdropStrength, 1.0f) * 110.0f;
        DrawRectangle(0, 0, kScreenWidth, kScreenHeight, Color{0, 0, 0, AlphaByte(a)});
    }
    if (w->panel <= 0.0f || w->panelTexture.id == 0) return;
    const int H = w->height;
    const float half = EaseOutCubic(w->panel) * static_cast<float>(H) / 2.0f;
    // The panel opens as a strip growing from its middle, cut from the finished texture and not
    // squeezed. With a height of 200 and panel at 0.5, 175 rows show, starting at row 12.
    const int shown = std::min(H, static_cast<int>(2.0f * half));
    if (shown <= 0) return;
    const int top = (H - shown) / 2;
    // Render textures hold their rows bottom up: panel rows top.. are texture rows H - top - shown..
    const Rectangle source{0.0f, static_cast<float>(H - top - shown), static_cast<float>(w->width),
                           -static_cast<float>(shown)};
    const Vector2 at{static_cast<float>(w->x), static_cast<float>(w->y + top)};
    const Texture2D texture = w->panelTexture.texture;

    BeginBlendMode(BLEND_ALPHA_PREMULTIPLY);
    // A black copy of the same strip goes down first, darkening what lies behind the panel by the
    // panel's own shape.
    const float dark = Clamp01(w->style.underPanelDarkening) * w->style.panelAlpha * 255.0f;
    if (AlphaByte(dark) != 0) DrawTextureRec(texture, source, at, Color{0, 0, 0, AlphaByte(dark)});
    const unsigned char t = AlphaByte(Clamp01(w->style.panelAlpha) * 255.0f);
    // In premultiplied blending, fading has to scale the colour channels along with alpha; a white
    // tint with lower alpha would leave the panel too bright.
    DrawTextureRec(texture, source, at, Color{t, t, t, t});
    EndBlendMode();
    if (w->flash > 0.0f) {
        BeginBlendMode(BLEND_ADDITIVE);
        DrawTextureRec(texture, source, at, Color{255, 255, 255, AlphaByte(Clamp01(w->flash) * 255.0f)});
        EndBlendMode();
    }
}

void DrawMessageWindowEffects(const MessageWindow* window) {
    const MessageWindow* w = window;
    const float cx = CentreX(w);
    const float cy = CentreY(w);
    const float frame = static_cast<float>(w->frameCounter);
    BeginBlendMode(BLEND_ADDITIVE);

    const float fade = 1.0f - w->glowLine;
    // The ring and centre glow die away quickly as the line grows: at half its length only an
    // eighth of their brightness is left.
    const float u = fade * fade * fade * w->ring * 255.0f;
    if (u > 0.0f) {
        if (w->style.ringStyle == 1) {
            const float radius = EaseOutBack(w->ring) * w->style.ringRadius;
            DrawCircleLinesV(Vector2{cx, cy}, radius, WithAlpha(kLilac, u));
            DrawCircleLinesV(Vector2{cx, cy}, radius - 4.0f, WithAlpha(kLilac, u / 2.0f));
            for (int i = 0; i < 8; ++i) {
                // Eight dots 45 degrees apart, turning 6 degrees per frame, so a full turn takes
                // 60 frames. They run midway between the two circles.
                const float a = (45.0f * static_cast<float>(i) - 6.0f * frame) * kPi / 180.0f;
                const float dx = cx + (radius - 2.0f) * std::cos(a);
                const float dy = cy + (radius - 2.0f) * std::sin(a);
                DrawRectangle(static_cast<int>(dx), static_cast<int>(dy), 2, 2, WithAlpha(kPaleBlue, u));
            }
        }
        const float g = w->style.centreGlowRadius;
        if (g > 0.0f) {
            // Grows from a quarter of the glow radius to all of it with the ring, then pulses by
            // 25% either way: 12 swings between 9 and 15.
            const float radius = (0.25f * g + 0.75f * g * w->ring) * (1.0f + 0.25f * std::sin(0.5f * frame));
            DrawCircleGradient(Vector2{cx, cy}, radius, Color{255, 230, 200, AlphaByte(u)}, WithAlpha(kLilac, 0.0f));
        }
    }

    if (w->glowLine > 0.0f && w->panel < 1.0f && w->style.glowLineAlpha > 0.0f) {
        // The line splits in two and rides on the edges of the opening panel, then rejoins when
        // the panel closes.
        const float half = EaseOutCubic(w->panel) * static_cast<float>(w->height) / 2.0f;
        const float width = EaseOutCubic(w->glowLine) * static_cast<float>(w->width - 16);
        const float alpha = (1.0f - w->panel * w->panel) * w->style.glowLineAlpha;
        DrawGlowLine(cx, static_cast<int>(cy - half), width, alpha);
        // Below one pixel both lines would fall on nearly the same rows, and additive blending
        // would double their brightness.
        if (half >= 1.0f) DrawGlowLine(cx, static_cast<int>(cy + half - 1.0f), width, alpha);
    }

    for (int i = 0; i < kParticlePoolSize; ++i) {
        const Particle& p = w->particles[i];
        if (!p.alive) continue;
        const float lifeShare = p.maxLife > 0 ? static_cast<float>(p.life) / static_cast<float>(p.maxLife) : 0.0f;
        // Brightness holds until 62.5% of the life is left, then falls in step with it. The sine
        // makes it twinkle between half and full, and the offset by pool index keeps neighbours
        // out of step.
        const float b = Clamp01(lifeShare * 1.6f) * 255.0f *
                        (0.75f + 0.25f * std::sin((frame + 13.0f * static_cast<float>(i)) * 0.6f));
        const int px = static_cast<int>(p.x);
        const int py = static_cast<int>(p.y);
        // A faint halo one pixel wider on each side; the core drawn next adds to it.
        DrawRectangle(px - 1, py - 1, p.size + 2, p.size + 2, WithAlpha(p.colour, 0.35f * b));
        DrawRectangle(px, py, p.size, p.size, WithAlpha(p.colour, b));
    }
    EndBlendMode();
}
