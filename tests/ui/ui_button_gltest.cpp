#include "ui/ui_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/input.h"
#include "core/settings.h"
#include "ui/ui_test_fixtures.h"

namespace {

UiButton* gButton = nullptr;
SpriteButton* gSpriteButton = nullptr;
std::vector<uint8_t> gStates;
std::vector<uint8_t> gSpriteStates;
std::vector<uint8_t> gLatches;
std::vector<bool> gTooltipShown;

// One screen frame: update, then draw, like a screen does.
void ButtonFrame() {
    BeginScreenTarget();
    ClearBackground(kFixtureBackground);
    if (gButton) {
        UpdateUiButton(gButton);
        gStates.push_back(gButton->state);
        gLatches.push_back(gButton->clickSoundLatch);
        DrawUiButton(gButton, 255, 0);
    }
    if (gSpriteButton) {
        UpdateSpriteButton(gSpriteButton);
        gSpriteStates.push_back(gSpriteButton->state);
        DrawSpriteButton(gSpriteButton, 255);
    }
    gTooltipShown.push_back(gTooltipRequest.text != nullptr);
    PresentScreenFrame();
}

// Pushes the events, lets raylib poll them, then runs the frame that sees them; returns its state.
uint8_t Frame() {
    RunFrameWith(ButtonFrame);
    return gStates.back();
}

void MoveTo(int virtualX, int virtualY) {
    PushMouseMove(virtualX * gSettings.windowScale, virtualY * gSettings.windowScale);
    RunFrameWith(ButtonFrame);
}

void Mouse(bool down) {
    PushMouseButton(MOUSE_BUTTON_LEFT, down);
    RunFrameWith(ButtonFrame);
}

SpriteImage gSheet;

void Noop() {}

// Opens the window and lets the pointer's first position arrive before the test moves it.
void OpenButtonWindow() {
    OpenTestWindow();
    for (int i = 0; i < 3; ++i) RunFrameWith(Noop);
}

void SetUpButton() {
    OpenButtonWindow();
    gSheet = MakeSolidSprite(80, 20, WHITE, SPRITE_SHEET, 40, 20);
    gButton = NewUiButton(100, 100, 40, 20, &gSheet, 0, 1, 1, nullptr, 0, -1);
}

}  // namespace

TEST(UiButtonFrames, EdgesAreInclusiveAndAClickLastsOneFrame) {
    SetUpButton();
    MoveTo(140, 120);
    EXPECT_EQ(Frame(), BUTTON_HOVER);
    MoveTo(141, 120);
    EXPECT_EQ(Frame(), BUTTON_NORMAL);
    MoveTo(140, 121);
    EXPECT_EQ(Frame(), BUTTON_NORMAL);
    MoveTo(100, 100);
    EXPECT_EQ(Frame(), BUTTON_HOVER);
    Mouse(true);
    EXPECT_EQ(Frame(), BUTTON_PRESSED);
    EXPECT_EQ(gLatches.back(), 1);
    gStates.clear();
    Mouse(false);
    Frame();
    Frame();
    // Exactly one clicked frame, then hover again.
    int clicked = 0;
    for (uint8_t s : gStates) clicked += s == BUTTON_CLICKED ? 1 : 0;
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(gStates.back(), BUTTON_HOVER);
    FreeUiButton(&gButton);
}

TEST(UiButtonFrames, LeavingWhileHeldCancelsAndReenteringPressesAgain) {
    SetUpButton();
    MoveTo(120, 110);
    Mouse(true);
    EXPECT_EQ(Frame(), BUTTON_PRESSED);
    gStates.clear();
    gLatches.clear();
    MoveTo(200, 110);
    EXPECT_EQ(Frame(), BUTTON_NORMAL);
    EXPECT_EQ(gLatches.back(), 0);
    // Back in while still held: pressed at once, the click sound latch armed again.
    MoveTo(121, 110);
    EXPECT_EQ(Frame(), BUTTON_PRESSED);
    EXPECT_EQ(gLatches.back(), 1);
    MoveTo(200, 110);
    Mouse(false);
    Frame();
    for (uint8_t s : gStates) EXPECT_NE(s, BUTTON_CLICKED);
    EXPECT_EQ(gStates.back(), BUTTON_NORMAL);
    FreeUiButton(&gButton);
}

TEST(UiButtonFrames, PadWithoutVirtualPointerKeepsPushButtonsAndDropsSpriteButtons) {
    SetUpButton();
    // Both under the pointer.
    gSpriteButton = NewSpriteButton(110, 105, 40, 20, &gSheet, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, nullptr, nullptr, 12,
                                    0, {0, 0, 0});
    MoveTo(120, 110);
    EXPECT_EQ(Frame(), BUTTON_HOVER);
    EXPECT_EQ(gSpriteStates.back(), BUTTON_HOVER);
    // A name no controller mapping knows; its resting triggers released first.
    ASSERT_TRUE(AttachVirtualPad("Virtual Test Pad"));
    SetPadAxis(GAMEPAD_AXIS_LEFT_TRIGGER, -1.0f);
    SetPadAxis(GAMEPAD_AXIS_RIGHT_TRIGGER, -1.0f);
    RunFrameWith(ButtonFrame);
    SetPadButton(GAMEPAD_BUTTON_LEFT_FACE_UP, true);
    RunFrameWith(ButtonFrame);
    Frame();
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
    ASSERT_FALSE(gInput.cursor.active);
    EXPECT_EQ(gStates.back(), BUTTON_HOVER);
    EXPECT_EQ(gSpriteStates.back(), BUTTON_NORMAL);
    // A focus set by the screen stays too.
    gButton->state = BUTTON_PRESSED;
    EXPECT_EQ(Frame(), BUTTON_PRESSED);
    FreeUiButton(&gButton);
    FreeSpriteButton(&gSpriteButton);
}

TEST(UiButtonFrames, TooltipShowsOnTheSixtiethStillFrameAndVanishesOnAMove) {
    SetUpButton();
    gButton->tooltip = "Close";
    MoveTo(120, 110);
    gTooltipShown.clear();
    // The frame that sees the pointer arrive, then still frames.
    for (int i = 0; i < 70; ++i) Frame();
    ASSERT_EQ(gTooltipShown.size(), 70u);
    for (int i = 0; i < 70; ++i) EXPECT_EQ(gTooltipShown[i], i >= 60) << "frame " << i;
    MoveTo(121, 110);
    gTooltipShown.clear();
    Frame();
    EXPECT_FALSE(gTooltipShown.back());
    FreeUiButton(&gButton);
}

TEST(UiButtonFrames, LookByStateCaptionAndDisabledShade) {
    OpenTestWindow();
    const FixtureFont font;
    // Frames: 0 red, 1 green, 2 blue; 20 x 10 each.
    Image image = GenImageColor(60, 10, BLANK);
    const Color frames[3] = {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}};
    for (int k = 0; k < 3; ++k) ImageDrawRectangle(&image, k * 20, 0, 20, 10, frames[k]);
    SpriteImage sheet{SPRITE_SHEET, 20, 10, LoadTextureFromImage(image)};
    UnloadImage(image);

    const uint8_t states[4] = {BUTTON_NORMAL, BUTTON_HOVER, BUTTON_PRESSED, BUTTON_CLICKED};
    const int expectedFrame[4] = {0, 1, 2, 1};
    UiButton* buttons[4];
    for (int i = 0; i < 4; ++i) {
        buttons[i] = NewUiButton(20 + i * 30, 20, 20, 10, &sheet, 0, 1, 2, nullptr, 0, -1);
        buttons[i]->state = states[i];
    }
    const Color normalInk{10, 10, 10, 255};
    const Color activeInk{250, 250, 0, 255};
    const Color disabledInk{0, 250, 250, 255};
    UiButton* captioned = NewUiButton(200, 20, 40, 20, &sheet, 0, 1, 2, "ab", 0, -1);
    captioned->font = &font.font;
    captioned->fontSize = 7;
    captioned->captionNormal = normalInk;
    captioned->captionActive = activeInk;
    captioned->captionDisabled = disabledInk;
    UiButton* hovered = NewUiButton(260, 20, 40, 20, &sheet, 0, 1, 2, "ab", 0, -1);
    hovered->font = &font.font;
    hovered->fontSize = 7;
    hovered->captionNormal = normalInk;
    hovered->captionActive = activeInk;
    hovered->state = BUTTON_HOVER;
    UiButton* shaded = NewUiButton(320, 20, 20, 10, &sheet, 0, 1, 2, nullptr, 1, -1);
    UiButton* disabledFrame = NewUiButton(350, 20, 20, 10, &sheet, 0, 1, 2, nullptr, 1, 2);
    UiButton* invisible = NewUiButton(380, 20, 20, 10, nullptr, 0, 1, 2, nullptr, 0, -1);
    invisible->tooltip = "never";
    invisible->state = BUTTON_HOVER;
    invisible->tooltipDelay = 0;

    gTooltipRequest = TooltipRequest{nullptr, -1, -1};
    DrawOnScreenTarget([&] {
        for (UiButton* b : buttons) DrawUiButton(b, 255, 0);
        DrawUiButton(captioned, 128, 3);
        DrawUiButton(hovered, 255, 0);
        DrawUiButton(shaded, 255, 0);
        DrawUiButton(disabledFrame, 255, 0);
        DrawUiButton(invisible, 255, 0);
    });
    EXPECT_EQ(gTooltipRequest.text, nullptr);
    Image screen = ReadScreenTarget();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(PixelIs(screen, 20 + i * 30, 20, frames[expectedFrame[i]])) << "state " << int(states[i]);
    }
    // Alpha 128 on the sprite only: the frame blends, the caption stays opaque.
    const Color blended = GetImageColor(screen, 200, 20);
    EXPECT_NEAR(blended.r, (200 * 128 + 30 * 127) / 255, 2);
    // "ab" (11 x 7) centred: x 200 + 20 - 6, y 20 + 10 - 4 + 3.
    EXPECT_TRUE(PixelIs(screen, 214, 29, normalInk));
    EXPECT_FALSE(PixelIs(screen, 213, 29, normalInk));
    EXPECT_TRUE(PixelIs(screen, 274, 26, activeInk));
    // Disabled: a grey shade over the frame, or the disabled frame drawn over it.
    const Color shade = GetImageColor(screen, 320, 20);
    EXPECT_NEAR(shade.r, (200 * 191 + 60 * 64) / 255, 2);
    EXPECT_NEAR(shade.g, (60 * 64) / 255, 2);
    EXPECT_TRUE(PixelIs(screen, 350, 20, frames[2]));
    EXPECT_TRUE(PixelIs(screen, 385, 25, kFixtureBackground));
    UnloadImage(screen);
    for (UiButton*& b : buttons) FreeUiButton(&b);
    FreeUiButton(&captioned);
    FreeUiButton(&hovered);
    FreeUiButton(&shaded);
    FreeUiButton(&disabledFrame);
    FreeUiButton(&invisible);
}

TEST(SpriteButtonDraw, FitsTheCaptionAndTilesTheMiddle) {
    OpenTestWindow();
    const FixtureFont font;
    // Frames 8 x 12: 0 red, 1 green, 2 blue, 3 white.
    Image image = GenImageColor(32, 12, BLANK);
    const Color frames[4] = {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {255, 255, 255, 255}};
    for (int k = 0; k < 4; ++k) ImageDrawRectangle(&image, k * 8, 0, 8, 12, frames[k]);
    SpriteImage sheet{SPRITE_SHEET, 8, 12, LoadTextureFromImage(image)};
    UnloadImage(image);
    // "abc" is 17 wide: 17 + 2 x 8 + 4 = 37.
    SpriteButton* b =
        NewSpriteButton(100, 50, -1, 12, &sheet, {0, 1, 2}, {2, 1, 0}, {2, 2, 2}, "abc", &font.font, 7, 0, {3, 3, 3});
    EXPECT_EQ(b->width, 37);
    const Color ink{0, 0, 0, 255};
    b->captionNormal = ink;
    SpriteButton* dim =
        NewSpriteButton(100, 80, 40, 12, &sheet, {0, 1, 2}, {2, 1, 0}, {2, 2, 2}, nullptr, &font.font, 7, 1, {3, 3, 3});
    SpriteButton* half =
        NewSpriteButton(100, 110, 40, 12, &sheet, {0, 1, 2}, {2, 1, 0}, {2, 2, 2}, "abc", &font.font, 7, 0, {3, 3, 3});
    half->captionNormal = Color{0, 0, 0, 255};
    DrawOnScreenTarget([&] {
        DrawSpriteButton(b, 255);
        DrawSpriteButton(dim, 255);
        DrawSpriteButton(half, 0);
    });
    Image screen = ReadScreenTarget();
    EXPECT_TRUE(PixelIs(screen, 100, 50, frames[0]));
    EXPECT_TRUE(PixelIs(screen, 107, 50, frames[0]));
    EXPECT_TRUE(PixelIs(screen, 108, 50, frames[1]));
    EXPECT_TRUE(PixelIs(screen, 128, 50, frames[1]));
    EXPECT_TRUE(PixelIs(screen, 129, 50, frames[2]));
    EXPECT_TRUE(PixelIs(screen, 136, 61, frames[2]));
    EXPECT_TRUE(PixelIs(screen, 137, 50, kFixtureBackground));
    // Caption at 100 + 18 - 9, 50 + 6 + 1 - 4.
    EXPECT_TRUE(PixelIs(screen, 109, 53, ink));
    EXPECT_TRUE(PixelIs(screen, 109, 52, frames[1]));
    // Disabled slices.
    EXPECT_TRUE(PixelIs(screen, 100, 80, frames[3]));
    EXPECT_TRUE(PixelIs(screen, 120, 80, frames[3]));
    // Alpha 0: neither slices nor caption show.
    for (int x = 100; x < 140; ++x) EXPECT_TRUE(PixelIs(screen, x, 115, kFixtureBackground)) << x;
    UnloadImage(screen);
    FreeSpriteButton(&b);
    FreeSpriteButton(&dim);
    FreeSpriteButton(&half);
}
