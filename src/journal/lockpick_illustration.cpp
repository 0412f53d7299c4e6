// The Picking Locks page's 290-frame demonstration of the lock-picking panel.
#include "journal/lockpick_illustration.h"

#include <algorithm>

#include "assets/gfx_registry.h"
#include "core/game_state.h"
#include "core/input.h"
#include "exploration/game_screen_assets.h"
#include "exploration/lock_picking.h"
#include "journal/demo_map.h"
#include "journal/tutorial_clocks.h"
#include "ui/message_window_fx.h"
#include "ui/pad_glyphs.h"

namespace {

// Plays a fixed lock-picking script in which the cursor, the pressed target, the turned symbols
// and the light are each worked out from the frame number alone. TickLockpickDemo advances the
// shared clock and emits the particle bursts, while DrawLockpickIllustration only reads the clock.
// The click table drives the pressed looks, the turns and the stone bursts together; the cursor
// path, the light and the button burst carry frame numbers of their own and have to be changed
// along with it.
struct Click {
    int frame, target;
};
constexpr Click kClicks[] = {{62, 0}, {80, 0}, {135, 1}, {185, 2}};
// Equal neighbouring keys hold the pointer still around its clicks: 45..95 covers the clicks at 62
// and 80, 120..150 the one at 135, and 175 onwards the one at 185.
constexpr DemoKeyframe kCursorKeys[] = {{0, 150, 128},  {15, 150, 128}, {45, 52, 15},  {95, 52, 15},
                                        {120, 113, 15}, {150, 113, 15}, {175, 82, 70}, {290, 82, 70}};
constexpr int kClickShown = 8;
// A turn counts halfway through the pressed look: the click at 62 looks pressed in 62..69 and its
// symbol changes at 66.
constexpr int kClickLands = 4;
constexpr int kButtonCentreX = 82, kButtonCentreY = 70;

// For a sheet the size of one frame is wanted, not that of the whole texture.
int SpriteWidth(const SpriteImage* s) { return s->kind == SPRITE_SHEET ? s->frameWidth : s->texture.width; }
int SpriteHeight(const SpriteImage* s) { return s->kind == SPRITE_SHEET ? s->frameHeight : s->texture.height; }

}  // namespace

Vector2 GetLockpickDemoCursor(int frame) { return GetDemoMapCursor(kCursorKeys, 8, frame); }

// The pressed spans in the table do not overlap, so the first match is the only one.
int GetLockpickDemoPin(int frame) {
    for (const Click& c : kClicks) {
        if (frame >= c.frame && frame < c.frame + kClickShown) return c.target;
    }
    return -1;
}

int CountLockpickDemoTurns(int target, int frame) {
    int turns = 0;
    for (const Click& c : kClicks) {
        if (c.target == target && frame >= c.frame + kClickLands) ++turns;
    }
    return turns;
}

// The light drops back to 1 while the pointer travels from the first tile to the second.
int GetLockpickDemoLight(int frame) { return frame < 55 || (frame >= 100 && frame < 125) ? 1 : 2; }

float GetLockpickDemoCursorFade(int frame) {
    if (frame < 15) return std::max(0.0f, static_cast<float>(frame) / 15.0f);
    if (frame < 255) return 1.0f;
    // The clock runs on to 289, past the end of the fade at 275, so the result is held at 0 there.
    return std::max(0.0f, 1.0f - static_cast<float>(frame - 255) / 20.0f);
}

// The right and bottom edges are outside.
bool PointInRect(float px, float py, int x, int y, int w, int h) {
    return px >= static_cast<float>(x) && px < static_cast<float>(x + w) && py >= static_cast<float>(y) &&
           py < static_cast<float>(y + h);
}

LockpickDemoTick StepLockpickDemo(int32_t clock) {
    LockpickDemoTick tick{};
    tick.clock = clock >= kLockpickDemoLastFrame || clock < 0 ? 0 : clock + 1;
    for (int tile = 0; tile < 2; ++tile) {
        bool landed = false;
        for (const Click& c : kClicks) landed |= c.target == tile && c.frame + kClickLands == tick.clock;
        // Both conditions are needed: tile 0 lands a turn at 66 but matches its stone only with
        // the second one at 84. Tile 1 bursts at 139.
        tick.stoneBurst[tile] = landed && CountLockpickDemoTurns(tile, tick.clock) == kLockpickDemoStone[tile];
    }
    // Tests the clock before the step, so the burst comes with frame 189, which is 185 +
    // kClickLands.
    tick.buttonBurst = clock == 188;
    return tick;
}

void LockpickIllustrationArea(int32_t* width, int32_t* height) {
    const SpriteImage* base = GetGameScreenPicture(GSP_LOCK_BASE);
    *width = base ? SpriteWidth(base) : 0;
    *height = base ? SpriteHeight(base) + kLockpickDemoPanelDrop : 0;
}

void TickLockpickDemo(MessageWindow* window) {
    const LockpickDemoTick tick = StepLockpickDemo(gTutorialClocks[CLOCK_LOCKPICK]);
    gTutorialClocks[CLOCK_LOCKPICK] = tick.clock;
    const float px = static_cast<float>(window->illustrationX);
    const float py = static_cast<float>(window->illustrationY + kLockpickDemoPanelDrop);
    for (int tile = 0; tile < 2; ++tile) {
        if (!tick.stoneBurst[tile]) continue;
        EmitParticleBurst(window, px + static_cast<float>(kLockPinPlaces[tile].targetX + 7),
                          py + static_cast<float>(kLockPinPlaces[tile].targetY + 7), 8, 0.3f, 1.0f);
    }
    if (tick.buttonBurst) {
        EmitParticleBurst(window, px + kButtonCentreX, py + kButtonCentreY, 40, 0.5f, 2.4f);
    }
}

void DrawLockpickIllustration(MessageWindow* window) {
    const int px = window->illustrationX;
    const int py = window->illustrationY + kLockpickDemoPanelDrop;
    const float A = std::clamp(window->contentAlpha, 0.0f, 1.0f);
    const unsigned char a = DemoAlphaByte(A);
    const Color tint{255, 255, 255, a};
    const int frame = gTutorialClocks[CLOCK_LOCKPICK];
    const float fade = GetLockpickDemoCursorFade(frame);
    const Vector2 cursor = GetLockpickDemoCursor(frame);
    const float cx = static_cast<float>(px) + cursor.x, cy = static_cast<float>(py) + cursor.y;
    const int pressed = GetLockpickDemoPin(frame);
    const bool pad = gInput.device == INPUT_GAMEPAD;
    // The pad selection moves at 109, in the middle of the bumper glyph's pressed look at
    // 105..112.
    const int selected = frame < 109 ? 0 : 1;

    DrawSpriteFrame(GetGameScreenPicture(GSP_LOCK_BASE), px, py, tint, 0, 0, 0, 0.0f, 1.0f);
    for (int tile = 0; tile < 2; ++tile) {
        const LockPinPlace& place = kLockPinPlaces[tile];
        const bool hovered = pad ? (fade > 0.0f && tile == selected)
                                 : PointInRect(cx, cy, px + place.buttonX, py + place.buttonY, kLockPinSize,
                                               kLockPinSize);
        // Each symbol has three frames in this order, so the sheet index is 3 * turns + state:
        // tile 0 at frame 84 shows 3 * 2 + 2 = 8.
        const int state = pressed == tile ? 2 : (hovered ? 1 : 0);
        DrawSpriteFrame(GetGameScreenPicture(GSP_LOCK_SYMBOLS), px + place.buttonX, py + place.buttonY, tint,
                        3 * CountLockpickDemoTurns(tile, frame) + state, 0, 0, 0.0f, 1.0f);
        DrawSpriteFrame(GetGameScreenPicture(GSP_LOCK_SYMBOLS_2), px + place.targetX, py + place.targetY, tint,
                        kLockpickDemoStone[tile], 0, 0, 0.0f, 1.0f);
    }
    DrawSpriteFrame(GetGameScreenPicture(GSP_LOCK_LIGHTS), px + kLockLightX, py + kLockLightY, tint,
                    GetLockpickDemoLight(frame), 0, 0, 0.0f, 1.0f);
    const bool onButton = !pad && PointInRect(cx, cy, px + kLockOpenX, py + kLockOpenY, kLockOpenSize, kLockOpenSize);
    DrawSpriteFrame(GetGameScreenPicture(GSP_LOCK_UNLOCK), px + kLockOpenX, py + kLockOpenY, tint,
                    pressed == 2 ? 2 : (onButton ? 1 : 0), 0, 0, 0.0f, 1.0f);

    // From here on only the pointer or the pad glyphs are drawn.
    if (fade <= 0.0f) return;
    const Color faded{255, 255, 255, DemoAlphaByte(A * fade)};
    if (pad) {
        const SpriteImage* glyphs = CurrentPadGlyphSheet();
        if (!glyphs) return;
        const int tx = px + kLockPinPlaces[selected].buttonX, ty = py + kLockPinPlaces[selected].buttonY;
        DrawSpriteFrame(glyphs, tx - 11, ty - 16, faded, 118, 0, 0, 0.0f, 1.0f);
        DrawSpriteFrame(glyphs, tx + 13, ty - 16, faded, frame >= 105 && frame <= 112 ? 130 : 129, 0, 0, 0.0f, 1.0f);
        DrawSpriteFrame(glyphs, tx + 1, ty + 16, faded, pressed == selected ? 110 : 109, 0, 0, 0.0f, 1.0f);
        DrawSpriteFrame(glyphs, px + 74, py + 33, faded, pressed == 2 ? 86 : 85, 0, 0, 0.0f, 1.0f);
        return;
    }
    DrawCursorSpriteFrame(GetLoadedGfxSprite(kGfxDemoPointer), static_cast<int32_t>(cx),
                          static_cast<int32_t>(cy) + (pressed >= 0 ? 1 : 0), faded, 0, 0, 0, 0.0f, 1.0f);
}
