// The message window under a real window: close button, Escape, checkbox, pad glyphs, body and panel pixels.
#include "ui/message_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "assets/gfx_registry.h"
#include "core/input.h"
#include "ui/pad_glyphs.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "ui/ui_button.h"
#include "message_window_fixture.h"
#include "support/game_harness.h"

namespace {

// Each test here shares this one window: InitMessageWindow prepares it, OpenMessageWindow lays it
// out, Frames drives it through WindowFrame, and FreeMessageWindow ends the test. Fields such as
// checkboxLabel and buttonHidden are set straight on it, the label before opening because the
// layout depends on it.
MessageWindow gWin;
// Switched off to hold the window still, so that pixels can be read at a known revealCounter. It
// outlives the test that clears it, so that test must set it back to true.
bool gUpdate = true;
void (*gAfterDraw)() = nullptr;

// One screen frame of an owner: update, then draw over a black screen.
void WindowFrame() {
    // The hook runs after the window is drawn and before the frame is presented, so what it draws
    // lies on top of the panel and is still seen by ScreenPixel.
    BeginScreenTarget();
    ClearBackground(BLACK);
    if (gUpdate) UpdateMessageWindow(&gWin);
    DrawMessageWindow(&gWin, WHITE);
    if (gAfterDraw) gAfterDraw();
    PresentScreenFrame();
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) RunFrameWith(WindowFrame);
}

void Noop() {}

// Tests think in virtual screen pixels, while pushed events carry window pixels, hence the scale.
void MoveMouse(int virtualX, int virtualY) {
    PushMouseMove(virtualX * gSettings.windowScale, virtualY * gSettings.windowScale);
}

// Input pushed now is polled at the end of the next frame and seen by the one after.
void Click(bool down) {
    // Only half a click: a full one needs Click(true) and then Click(false), which lets a test
    // look at the state while the button is held.
    PushMouseButton(MOUSE_BUTTON_LEFT, down);
    Frames(2);
}

// Returns void because ASSERT_TRUE may only be used in such a function. The sheet has to be
// written before InitMessageWindow runs: with it that call yields a closeButton, without it
// closeButton stays null.
void OpenWindowTest(bool withSheet) {
    OpenTestWindow();
    if (withSheet) {
        ASSERT_TRUE(WriteCloseButtonArchive());
    }
    InstallGlyphFonts(true);
    for (int i = 0; i < 3; ++i) RunFrameWith(Noop);
}

// A virtual pad with released triggers that has become the active device.
bool AttachActivePad() {
    if (!AttachVirtualPad("Virtual Test Pad")) return false;
    SetPadAxis(GAMEPAD_AXIS_LEFT_TRIGGER, -1.0f);
    SetPadAxis(GAMEPAD_AXIS_RIGHT_TRIGGER, -1.0f);
    // A press is what makes the pad the active device. This button is not one the tests check, and
    // it is released again before returning, so each test starts with no pad button held.
    SetPadButton(GAMEPAD_BUTTON_MIDDLE_RIGHT, true);
    Frames(2);
    SetPadButton(GAMEPAD_BUTTON_MIDDLE_RIGHT, false);
    Frames(2);
    return gInput.device == INPUT_GAMEPAD && gInput.padFamily != PAD_UNKNOWN;
}

// Clears only the flags. The picture already presented keeps its sparks, so a test that needs
// exact colours runs one more frame before reading.
void KillParticles() {
    for (Particle& p : gWin.particles) p.alive = 0;
}

// The pad tests compare red with the glyph number handed to the drawing call, for example 85 or
// 86. Green 77 tells them whether a glyph is there at all.
int RedAt(int x, int y) { return ScreenPixel(x, y).r; }

}  // namespace

TEST(MessageWindowInput, CloseButtonSitsCentredAndItsClickStartsTheClosing) {
    OpenWindowTest(true);
    InitMessageWindow(&gWin);
    ASSERT_NE(gWin.closeButton, nullptr);
    OpenMessageWindow(&gWin, "Title", "Caption", "Some body text", 0, 320, 180, 0, 0);
    const SpriteButton* b = gWin.closeButton;
    EXPECT_EQ(b->x, gWin.x + (gWin.width - 50) / 2);
    EXPECT_EQ(b->y, gWin.y + gWin.height - 22);
    EXPECT_EQ(b->width, 50);
    EXPECT_EQ(b->height, 13);
    // Parks the pointer away from the button, so that its normal look is what shows once the
    // window has opened.
    MoveMouse(5, 5);
    Frames(27);
    ASSERT_EQ(gWin.phase, WINDOW_PHASE_SHOWN);
    EXPECT_TRUE(SameRgb(ScreenPixel(b->x + 1, b->y + 1), kSheetNormal));

    MoveMouse(b->x + 3, b->y + 6);
    Frames(2);
    EXPECT_EQ(b->state, BUTTON_HOVER);
    EXPECT_TRUE(SameRgb(ScreenPixel(b->x + 1, b->y + 1), kSheetHover));
    // The press alone must leave the window shown; the closing starts with the release two frames
    // later.
    Click(true);
    EXPECT_EQ(b->state, BUTTON_PRESSED);
    EXPECT_EQ(gWin.phase, WINDOW_PHASE_SHOWN);
    Click(false);
    EXPECT_EQ(gWin.phase, WINDOW_PHASE_CLOSING);
    EXPECT_EQ(gWin.flash, 0.0f);

    // With a checkbox the button moves to the right.
    std::snprintf(gWin.checkboxLabel, sizeof gWin.checkboxLabel, "%s", "Skip tutorials");
    // Reopens the window while it is still closing. The button is 50 wide and starts 70 from the
    // right edge, which leaves 20 beside it, and its state is back to normal before any frame has
    // run.
    OpenMessageWindow(&gWin, "Title", "Caption", "Some body text", 0, 320, 180, 0, 0);
    EXPECT_EQ(b->x, gWin.x + gWin.width - 70);
    EXPECT_EQ(b->state, BUTTON_NORMAL);
    // b is a copy of the pointer that this call resets to null, so it must not be read after this
    // line.
    FreeMessageWindow(&gWin);
    EXPECT_EQ(gWin.closeButton, nullptr);
}

TEST(MessageWindowInput, WithoutTheSheetEscapeClosesFromTheCurrentValuesDuringTheOpening) {
    OpenWindowTest(false);
    InitMessageWindow(&gWin);
    EXPECT_EQ(gWin.closeButton, nullptr);
    OpenMessageWindow(&gWin, "Title", "Caption", "Some body text", 0, 320, 180, 0, 0);
    // 13 frames end inside the opening; the other tests wait 27 to find the window shown.
    Frames(13);
    ASSERT_EQ(gWin.phase, WINDOW_PHASE_OPENING);
    PushKeyDown(KEY_ESCAPE);
    Frames(2);
    EXPECT_EQ(gWin.phase, WINDOW_PHASE_CLOSING);
    // A value strictly between 0 and 1 shows that the closing took over the half-open panel. Had
    // it started from a full panel, this would not be below the value the opening had reached so
    // far.
    const float panel = gWin.panel;
    EXPECT_GT(panel, 0.0f);
    EXPECT_LT(panel, 1.0f);
    Frames(1);
    EXPECT_LT(gWin.panel, panel);
    PushKeyUp(KEY_ESCAPE);
    // Calls the update directly, without drawing, until it reports that the window is done. The
    // bound of 50 keeps a window that never closes from hanging the test.
    int frames = 0;
    while (UpdateMessageWindow(&gWin) && frames < 50) ++frames;
    EXPECT_LT(frames, 10);
    EXPECT_EQ(gWin.phase, WINDOW_PHASE_CLOSED);

    // An owner that hides the button closes the window itself: Escape does nothing.
    gWin.buttonHidden = 1;
    OpenMessageWindow(&gWin, "Title", "Caption", "Some body text", 0, 320, 180, 0, 0);
    // Long enough to finish the opening, and also to poll the key release queued above, so that
    // the next Escape counts as a new press.
    Frames(30);
    PushKeyDown(KEY_ESCAPE);
    Frames(2);
    EXPECT_EQ(gWin.phase, WINDOW_PHASE_SHOWN);
    PushKeyUp(KEY_ESCAPE);
    FreeMessageWindow(&gWin);
}

TEST(MessageWindowInput, CheckboxTogglesOnReleaseOverItsLabelOnXAndOnThePadsFaceLeft) {
    OpenWindowTest(false);
    InitMessageWindow(&gWin);
    std::snprintf(gWin.checkboxLabel, sizeof gWin.checkboxLabel, "%s", "Skip tutorials");
    OpenMessageWindow(&gWin, "Title", "Caption", "Some body text", 0, 320, 180, 0, 0);
    MoveMouse(5, 5);
    Frames(27);
    const int x = gWin.checkboxX;
    const int y = gWin.checkboxY;
    EXPECT_TRUE(SameRgb(ScreenPixel(x, y), kDimTextColour));

    // 30 pixels to the right of the box is over the label, so this shows that the label takes part
    // in the hover and that the box itself lights up for it.
    MoveMouse(x + 30, y + 3);
    Frames(2);
    EXPECT_TRUE(SameRgb(ScreenPixel(x, y), kLightTextColour));  // hovered
    Click(true);
    EXPECT_EQ(gWin.ticked, 0);
    Click(false);
    EXPECT_EQ(gWin.ticked, 1);
    EXPECT_TRUE(SameRgb(ScreenPixel(x + 1, y + 3), kLightTextColour));  // the tick
    EXPECT_TRUE(SameRgb(ScreenPixel(x + 5, y + 1), kLightTextColour));

    // Pressed on the label, released beside it: no toggle.
    Click(true);
    // The hit width is not counted from checkboxX. With a label of 81 pixels it is 81 + 39 = 120,
    // yet x + 94 is already outside, so the area must begin to the left of the box.
    MoveMouse(x + gWin.checkboxHitWidth - 26, y + 3);
    Frames(2);
    Click(false);
    EXPECT_EQ(gWin.ticked, 1);
    EXPECT_TRUE(SameRgb(ScreenPixel(x, y), kDimTextColour));

    // The X key toggles on its press, wherever the pointer is.
    PushKeyDown(KEY_X);
    Frames(2);
    EXPECT_EQ(gWin.ticked, 0);
    PushKeyUp(KEY_X);
    Frames(2);
    EXPECT_EQ(gWin.ticked, 0);

    ASSERT_TRUE(AttachActivePad());
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_LEFT, true);
    Frames(2);
    EXPECT_EQ(gWin.ticked, 1);
    // Holding the button for further frames must not toggle again: only the change from up to down
    // counts.
    Frames(3);
    EXPECT_EQ(gWin.ticked, 1);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_LEFT, false);
    // Released and pressed in the same step: face right closes the window, just as Escape does.
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT, true);
    Frames(2);
    EXPECT_EQ(gWin.phase, WINDOW_PHASE_CLOSING);
    FreeMessageWindow(&gWin);
}

TEST(MessageWindowDrawing, BoldWordsDrawOnePixelWiderAndMarkersLeaveNoTrace) {
    OpenWindowTest(false);
    InitMessageWindow(&gWin);
    OpenMessageWindow(&gWin, "", "", "ab **cd** ef**", 0, 320, 180, 0, 0);
    // Six letters and two spaces. The three markers are not counted, including the last one, which
    // opens a bold run with nothing in it.
    ASSERT_EQ(gWin.glyphCount, 8);
    // Six letters at 6 pixels and two spaces at 4, less the last gap, give 43; c and d add one
    // pixel each, so the text is 45 wide.
    const int drawnWidth = FixtureWidth(6, 2) + 2;
    EXPECT_EQ(gWin.textLeft, gWin.x + (gWin.width - drawnWidth) / 2);
    Frames(60);
    // The counter stops at the glyph count plus 6, far enough for the last glyph to reach full
    // strength.
    EXPECT_FLOAT_EQ(gWin.revealCounter, 8.0f + 6.0f);
    KillParticles();
    gUpdate = false;
    Frames(1);

    // Glyphs are solid 5-pixel blocks: a b _ c d (bold: 6 wide, 7 apart) _ e f, then nothing.
    std::vector<int> lit;
    Image screen = ReadScreenTarget();
    // Starts left of the text and runs 15 pixels past the last lit column, 44, so a stray pixel or
    // a drawn trailing marker would show up in the list.
    for (int dx = -3; dx < 60; ++dx) {
        if (SameRgb(GetImageColor(screen, gWin.textLeft + dx, gWin.textTop + 3), kLightTextColour)) {
            lit.push_back(dx);
        }
    }
    UnloadImage(screen);
    std::vector<int> expected;
    // First and last lit column of each letter. After b the pen is at 12, the space moves it to
    // 16, bold c fills 16 to 21, d starts 7 later at 23, and the pen at 30 plus a space gives 34
    // for e.
    const int runs[6][2] = {{0, 4}, {6, 10}, {16, 21}, {23, 28}, {34, 38}, {40, 44}};
    for (const auto& r : runs) {
        for (int dx = r[0]; dx <= r[1]; ++dx) expected.push_back(dx);
    }
    EXPECT_EQ(lit, expected);

    // Half way into the reveal each glyph is fainter than the one before, and drawing stops at alpha 0.
    gWin.revealCounter = 3.0f;
    Frames(1);
    const Color a = ScreenPixel(gWin.textLeft + 2, gWin.textTop + 3);
    const Color b = ScreenPixel(gWin.textLeft + 8, gWin.textTop + 3);
    EXPECT_TRUE(SameRgb(a, Color{127, 122, 91, 255}, 3)) << Describe(a);
    EXPECT_TRUE(SameRgb(b, Color{85, 81, 61, 255}, 3)) << Describe(b);
    EXPECT_TRUE(SameRgb(ScreenPixel(gWin.textLeft + 18, gWin.textTop + 3), BLACK))
        << Describe(ScreenPixel(gWin.textLeft + 18, gWin.textTop + 3));
    gUpdate = true;
    FreeMessageWindow(&gWin);
}

TEST(MessageWindowDrawing, FontsThatNeverLoadedDrawWithTheDefaultFont) {
    OpenTestWindow();
    InitMessageWindow(&gWin);
    OpenMessageWindow(&gWin, "Title", "Caption", "Hello **bold** words|and a second line", 0, 320, 180, 0, 0);
    EXPECT_EQ(gWin.lineCount, 2);
    // The same rule as for the fixture font, whose height of 7 gives lines of 9.
    EXPECT_EQ(gWin.lineHeight, GetFontDefault().baseSize + 2);
    Frames(70);
    KillParticles();
    gUpdate = false;
    Frames(1);
    Image screen = ReadScreenTarget();
    // Counts only pixels in the full text colour, so the reveal must be finished. The default font
    // has real letter shapes and not solid blocks, so a lower bound is checked and not exact
    // columns.
    int lit = 0;
    for (int y = gWin.textTop; y < gWin.textTop + 2 * gWin.lineHeight; ++y) {
        for (int x = gWin.textLeft; x < gWin.x + gWin.width; ++x) {
            lit += SameRgb(GetImageColor(screen, x, y), kLightTextColour) ? 1 : 0;
        }
    }
    UnloadImage(screen);
    EXPECT_GT(lit, 50);
    gUpdate = true;
    FreeMessageWindow(&gWin);
}

namespace {
// Opening renders the panel into a texture of its own, and raylib does not nest render targets:
// ending one goes back to the window. The red square lands on the screen target only if the open
// call switches back to it.
void OpenInsideTheScreenTarget() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    OpenMessageWindow(&gWin, "", "", "ab", 0, 320, 180, 0, 0);
    DrawRectangle(0, 0, 5, 5, RED);  // must still land on the screen target
    PresentScreenFrame();
}
}  // namespace

TEST(MessageWindowDrawing, PanelIsRenderedOnceAndUnfoldsFromTheMiddle) {
    OpenWindowTest(false);
    InstallInfoFramePictures();
    InitMessageWindow(&gWin);
    RunFrameWith(OpenInsideTheScreenTarget);
    EXPECT_TRUE(SameRgb(ScreenPixel(2, 2), RED)) << Describe(ScreenPixel(2, 2));
    EXPECT_EQ(gWin.panelTexture.texture.width, gWin.width);
    EXPECT_EQ(gWin.panelTexture.texture.height, gWin.height);
    const int x = gWin.x;
    const int y = gWin.y;
    const int W = gWin.width;
    const int H = gWin.height;

    Frames(12);
    KillParticles();  // sparks and glow-line particles could brighten the pixels read
    Frames(1);  // a quarter through the panel stage
    // The panel grows from its middle row, so at this point the left edge piece already shows at
    // half height while the top corner is still uncovered.
    EXPECT_FALSE(SameRgb(ScreenPixel(x, y), InfoPieceColour(0)));
    EXPECT_TRUE(SameRgb(ScreenPixel(x + 1, y + H / 2), InfoPieceColour(3)));
    Frames(14);
    ASSERT_EQ(gWin.phase, WINDOW_PHASE_SHOWN);
    KillParticles();
    Frames(1);
    // The pieces are numbered row by row in a 3 x 3 grid: 0 is the top left corner, 1 the top
    // edge, 3 the left edge, 4 the middle and 8 the bottom right corner. A point 23 pixels in from
    // the left and the bottom already belongs to the middle.
    EXPECT_TRUE(SameRgb(ScreenPixel(x, y), InfoPieceColour(0)));
    EXPECT_TRUE(SameRgb(ScreenPixel(x + W - 1, y + H - 1), InfoPieceColour(8)));
    EXPECT_TRUE(SameRgb(ScreenPixel(x + W / 2, y + 1), InfoPieceColour(1)));
    EXPECT_TRUE(SameRgb(ScreenPixel(x + 23, y + H - 23), InfoPieceColour(4)));
    EXPECT_TRUE(SameRgb(ScreenPixel(x - 1, y), BLACK)) << Describe(ScreenPixel(x - 1, y));

    // An empty window of the same size keeps its texture; another size gets a new one.
    const unsigned int texture = gWin.panelTexture.texture.id;
    OpenEmptyMessageWindow(&gWin, x, y, W, H);
    EXPECT_EQ(gWin.panelTexture.texture.id, texture);
    // The size is compared here and not the id, because OpenGL may hand out the id of a deleted
    // texture again.
    OpenEmptyMessageWindow(&gWin, 10, 10, 150, 90);
    EXPECT_EQ(gWin.panelTexture.texture.width, 150);
    EXPECT_EQ(gWin.panelTexture.texture.height, 90);
    Frames(30);
    KillParticles();
    Frames(1);
    EXPECT_TRUE(SameRgb(ScreenPixel(10, 10), InfoPieceColour(0)));
    FreeMessageWindow(&gWin);
}

namespace {
// 85 is the glyph for the released button and 86 the one for the pressed button. It runs as
// gAfterDraw, on top of the window.
void DrawCloseGlyph() { DrawMessageWindowPadGlyph(&gWin, 85, 86, GAMEPAD_BUTTON_RIGHT_FACE_DOWN); }
}  // namespace

TEST(MessageWindowPad, GlyphBesideTheCloseButtonOnlyForThePad) {
    OpenWindowTest(true);
    SpriteImage sheet = MakeNumberedGlyphSheet();
    SetGfxSprite(kGfxXboxGlyphs, &sheet);
    InitMessageWindow(&gWin);
    OpenMessageWindow(&gWin, "Title", "Caption", "Some body text", 0, 320, 180, 0, 0);
    gAfterDraw = DrawCloseGlyph;
    MoveMouse(5, 5);
    Frames(27);
    KillParticles();
    // The glyph starts 44 to the right of the button's left edge and 4 above its top; the extra 2
    // each way moves the sample inside it.
    const int gx = gWin.closeButton->x + 44 + 2;
    const int gy = gWin.closeButton->y - 4 + 2;
    EXPECT_NE(ScreenPixel(gx, gy).g, 77);  // the mouse: no glyph

    ASSERT_TRUE(AttachActivePad());
    Frames(1);
    EXPECT_EQ(RedAt(gx, gy), 85);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, true);
    Frames(2);
    EXPECT_EQ(RedAt(gx, gy), 86);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, false);
    Frames(2);
    EXPECT_EQ(RedAt(gx, gy), 85);

    // Hiding the button must hide its glyph too, even though the pad is still the active device.
    gWin.buttonHidden = 1;
    Frames(1);
    EXPECT_NE(ScreenPixel(gx, gy).g, 77);
    // The hook is shared by the tests, so leaving it set would draw this glyph in the next one
    // that uses WindowFrame.
    gAfterDraw = nullptr;
    FreeMessageWindow(&gWin);
}

namespace {
UiButton* gButtons[4];
bool gBlocked = false;
std::vector<int> gSelected;
Rectangle gRects[4];

// The selection runs before the drawing, so a hover that it gives back is seen by the glyph
// drawing in the same frame. One result per frame is collected, -1 meaning no button.
void ButtonListFrame() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    gSelected.push_back(PadSelectHoveredButton(gButtons, 4, gBlocked));
    DrawHoveredButtonPadGlyph(gButtons, gRects, 4, gBlocked);
    PresentScreenFrame();
}
}  // namespace

TEST(MessageWindowPad, FaceUpSelectsTheHoveredButtonAndItsHoverComesBackNextFrame) {
    OpenTestWindow();
    SpriteImage sheet = MakeNumberedGlyphSheet();
    SetGfxSprite(kGfxXboxGlyphs, &sheet);
    for (int i = 0; i < 4; ++i) {
        gRects[i] = Rectangle{100.0f + 120.0f * static_cast<float>(i % 2), 60.0f + 30.0f * static_cast<float>(i / 2),
                              100.0f, 24.0f};
        // Slot 1 stays empty on purpose: the functions under test must cope with gaps in the list.
        // The others form two columns and two rows, so button 2 is at 100, 90 and button 3 at 220,
        // 90.
        gButtons[i] = i == 1 ? nullptr
                             : NewUiButton(static_cast<int>(gRects[i].x), static_cast<int>(gRects[i].y), 100, 24,
                                           nullptr, 0, 1, 2, nullptr, 0, -1);
    }
    EXPECT_EQ(FindHoveredButton(gButtons, 4), -1);
    gButtons[3]->state = BUTTON_PRESSED;
    gButtons[2]->state = BUTTON_HOVER;
    // The pressed button 3 does not displace the hovered button 2.
    EXPECT_EQ(FindHoveredButton(gButtons, 4), 2);
    ASSERT_TRUE(AttachActivePad());

    gSelected.clear();
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_UP, true);
    RunFrameWith(ButtonListFrame);
    RunFrameWith(ButtonListFrame);
    // The press is polled at the end of the first frame, so that frame still reports -1 and the
    // second reports button 2.
    EXPECT_EQ(gSelected, (std::vector<int>{-1, 2}));
    // The face-up glyph (pressed look while held) left of an even button.
    const Rectangle& r = gRects[2];
    // An even button has its glyph 11 to the left and centred on its height: the sample is at 100
    // - 11 + 1 = 90 and 90 + 4 - 2 + 1 = 93.
    const int gx = static_cast<int>(r.x) - 11 + 1;
    const int gy = static_cast<int>(r.y) + (24 - 16) / 2 - 2 + 1;
    EXPECT_EQ(RedAt(gx, gy), 110);

    gButtons[2]->state = BUTTON_NORMAL;  // the screen's own update took the hover away
    gButtons[3]->state = BUTTON_HOVER;
    RunFrameWith(ButtonListFrame);
    // The button is still held, so nothing is selected a second time, but the call puts the hover
    // back on the button chosen the frame before.
    EXPECT_EQ(gSelected.back(), -1);
    EXPECT_EQ(gButtons[2]->state, BUTTON_HOVER);

    // Blocked: nothing, not even on a fresh press.
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_UP, false);
    // Two frames let the release be polled and seen, so that the press under the block is a fresh
    // one and would select if it were not blocked.
    RunFrameWith(ButtonListFrame);
    RunFrameWith(ButtonListFrame);
    gBlocked = true;
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_UP, true);
    RunFrameWith(ButtonListFrame);
    RunFrameWith(ButtonListFrame);
    EXPECT_EQ(gSelected.back(), -1);
    EXPECT_NE(ScreenPixel(gx, gy).g, 77);

    // An odd button gets its glyph at its right edge.
    gBlocked = false;
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_UP, false);
    // Only button 3 is left hovered, so the glyph goes to the odd side. It shows 109 and no longer
    // 110, because the pad button has been released.
    gButtons[2]->state = BUTTON_NORMAL;
    RunFrameWith(ButtonListFrame);
    RunFrameWith(ButtonListFrame);
    const Rectangle& odd = gRects[3];
    EXPECT_EQ(RedAt(static_cast<int>(odd.x + odd.width) - 5 + 1, static_cast<int>(odd.y) + 2 + 1), 109);
    for (UiButton*& b : gButtons) FreeUiButton(&b);
}
