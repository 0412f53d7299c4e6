// The message window's record: its phases, style, particle pool, texts, layout and animation values.
#pragma once

#include <array>
#include <cstdint>

#include "raylib.h"

constexpr int kParticlePoolSize = 220;

struct Particle {
    uint8_t alive;
    uint8_t spark;  // 1: moves on a spiral into the window centre
    float x, y;
    float vx, vy;
    float angle, radius, angularSpeed, radialSpeed;  // sparks only
    int32_t life, maxLife;                             // updates
    uint8_t size;                                      // 1 or 2 pixels
    Color colour;                                      // alpha unused
};

// Lengths in frames at speed 1 and the looks of the effects; one of the two presets of ui/message_window_fx.h.
struct MessageWindowStyle {
    int32_t ringFrames, glowLineFrames, panelFrames, contentFrames;
    int32_t panelCloseFrames, fadeCloseFrames;
    float speed;  // every frame count is divided by it (at least 0.01)
    float backdropStrength;
    float panelAlpha;
    float underPanelDarkening;  // a fraction of the panel alpha
    uint8_t ringStyle;          // 1: rotating ring with eight dots
    float ringRadius;
    float centreGlowRadius;
    float glowLineAlpha;
    float flashStrength;
    float emissionFactor;
    float particleSpeed;
    uint8_t borderSparkles;
    uint8_t closingBurst;
    Color particleColours[3];
    int32_t revealFrames, textFadeFrames;
    float glyphFadeLength;  // reveal steps from a glyph's start to its full alpha
};

enum MessageWindowPhase : uint8_t {
    WINDOW_PHASE_CLOSED = 0,
    WINDOW_PHASE_OPENING = 1,
    WINDOW_PHASE_SHOWN = 2,
    WINDOW_PHASE_CLOSING = 3,
};

constexpr int kMessageTitleSize = 96;
constexpr int kMessageCaptionSize = 64;
constexpr int kMessageBodySize = 1024;
constexpr int kMessageLabelSize = 64;
constexpr int kMessageMaxLines = 40;

constexpr Color kLightTextColour{255, 244, 182, 255};
constexpr Color kDimTextColour{124, 96, 63, 255};

struct MessageWindow;
struct SpriteButton;
// Owner drawing inside the window; it reads the illustration rectangle, the value and the content alpha.
using MessageWindowCallback = void (*)(MessageWindow* window);

struct MessageWindow {
    MessageWindowStyle style;

    uint8_t phase;  // MessageWindowPhase
    int32_t frameCounter;  // frames since the phase began

    int32_t x, y, width, height;  // the panel on the virtual screen

    char title[kMessageTitleSize];
    char caption[kMessageCaptionSize];
    char body[kMessageBodySize];  // "**" toggles bold; "|" and newline break the line
    int32_t value;                // the owner's, for its callbacks
    const Font* captionFont;      // null: no texts are drawn
    const Font* bodyFont;

    std::array<int32_t, kMessageMaxLines> lineStarts;  // byte offsets into body
    std::array<int32_t, kMessageMaxLines> lineLengths;
    int32_t lineCount;
    int32_t glyphCount;  // visible glyphs of all lines
    int32_t captionOffset;
    int32_t textLeft, textTop;
    int32_t lineHeight;

    int32_t illustrationWidth, illustrationHeight;  // width 0: no illustration
    int32_t illustrationX, illustrationY;
    MessageWindowCallback illustrationCallback;
    MessageWindowCallback backgroundCallback;

    float revealCounter;  // glyphs revealed, with the fade tail
    float revealStep, closeRevealStep, textFadeStep;
    int32_t ringScaled, glowLineScaled, panelScaled, contentScaled;
    float panelCloseStep, fadeCloseStep;
    float backdrop, ring, glowLine, panel, flash, contentAlpha;
    float emitAccumulator;

    RenderTexture2D panelTexture;  // the frame, drawn once per opening
    SpriteButton* closeButton;     // owned; null when the button sheet did not load
    uint8_t buttonHidden;          // 1: the owner closes the window itself

    char checkboxLabel[kMessageLabelSize];  // empty: no checkbox
    uint8_t ticked;
    int32_t checkboxX, checkboxY;
    int32_t checkboxHitWidth;

    std::array<Particle, kParticlePoolSize> particles;
};
