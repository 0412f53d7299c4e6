// A steady frame of the interface widgets allocates nothing: malloc, calloc, realloc and operator new counted.
#include <gtest/gtest.h>

#include <cstdlib>

#include "assets/gfx_registry.h"
#include "party/item_info_panel.h"
#include "ui/message_window.h"
#include "audio/music.h"
#include "ui/pad_glyphs.h"
#include "ui/text_draw.h"
#include "ui/text_entry.h"
#include "ui/transitions.h"
#include "ui/ui_button.h"
#include "ui/window_frames.h"
#include "message_window_fixture.h"
#include "support/alloc_counter.h"
#include "ui_test_fixtures.h"

namespace {

// The frame callback takes no arguments, so everything a frame touches lives at file scope. The
// test fills these before the first frame and at its end frees the window, both buttons and the
// item definition.
MessageWindow gWin;
UiButton* gButton = nullptr;
SpriteButton* gSpriteButton = nullptr;
char gName[15] = "Ada";
SpriteImage gSheet{};
Font gFont{};
const char* const kTooltip = "A tooltip";
const char* const kLongTooltip = "Several words of a tooltip|on more than one line, wrapped at a width";
const char* const kWords = "The word table | wraps these words into a narrow column";
ItemSlot gPanelSlot;

// Runs with the allocation counter switched on, so its own arguments must not allocate either:
// they are literals, fixed arrays and objects built beforehand, with no std::string among them.
// The updates come first, so the drawing sees this frame's state.
void Widgets() {
    UpdateMessageWindow(&gWin);
    UpdateUiButton(gButton);
    UpdateSpriteButton(gSpriteButton);
    ApplyKeyboardInput(KeyboardInput{false, false, true, false, false, false, false, false, false});
    UpdateMusic(0, false, false);
    PadSelectHoveredButton(&gButton, 1, false);

    DrawInfoWindowFrame(10, 10, 120, 90);
    DrawWarnWindowFrame(140, 10, 80, 30);
    SplitWords(kWords);
    DrawWrappedWords(gFont, 10, 120, 90, 7, 1, WHITE);
    DrawTextAligned(gFont, kTooltip, 320, 20, 7, 1.0f, WHITE, 1, 1, 0);
    DrawUiButton(gButton, 255, 0);
    DrawSpriteButton(gSpriteButton, 200);
    static const Color light{255, 244, 182, 255};
    DrawPadHintBar(200, 330, 240, gFont, PadHintList{{{97, "Back", &light}, {111, "Next", &kDimmedLabelColour}}});
    DrawPadGlyphFaceDown(600, 20, 1);
    DrawFireCircleMarker(600, 60, 3);
    const Rectangle rect{100, 200, 60, 20};
    DrawHoveredButtonPadGlyph(&gButton, &rect, 1, false);
    DrawOnScreenKeyboard();
    DrawMessageWindow(&gWin, WHITE);
    DrawMessageWindowPadGlyph(&gWin, 121, 122, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    DrawTooltip(kTooltip, gFont, 300, 100);
    DrawMultilineTooltip(kLongTooltip, gFont, 400, 200, 120);
    UpdateScreenFade(&gScreenFade);
    UpdatePixelateFade();
    DrawItemInfoPanel(300, 150, &gPanelSlot, 30);
}

// The counter brackets Widgets() alone. Beginning, clearing and presenting the screen target stay
// outside it, so whatever they allocate is not charged to the widgets.
long CountedFrame() {
    BeginScreenTarget();
    ClearBackground(kFixtureBackground);
    StartCountingAllocations();
    Widgets();
    const long counted = StopCountingAllocations();
    PresentScreenFrame();
    return counted;
}

// A running sum, not the last frame's count: one allocation in any single frame is enough to leave
// it above zero.
long gFrameAllocations = 0;
void Frame() { gFrameAllocations += CountedFrame(); }

}  // namespace

// Works in two stretches: 60 frames in which allocations are allowed, then 30 in which the sum
// must stay at zero. The widgets are set up once, before both, so the counted frames only update
// and draw.
TEST(WidgetFrames, ASteadyFrameAllocatesNothing) {
    OpenTestWindow();
    ASSERT_TRUE(WriteCloseButtonArchive());
    InstallGlyphFonts(true);
    gFont = GetGameFont(FONT_5X7);
    // 64 x 16 pixels in frames of 16 x 16 makes four frames, enough for the indices 0, 1 and 2
    // that both buttons use.
    gSheet = MakeSolidSprite(64, 16, Color{120, 90, 60, 255}, SPRITE_SHEET, 16, 16);
    const SpriteImage glyphs = MakeSolidSprite(256, 144, Color{200, 200, 200, 255}, SPRITE_SHEET, 16, 16);
    ASSERT_TRUE(SetGfxSprite(kGfxXboxGlyphs, &glyphs));

    InitMessageWindow(&gWin);
    ASSERT_NE(gWin.closeButton, nullptr);
    std::snprintf(gWin.checkboxLabel, sizeof gWin.checkboxLabel, "%s", "Skip tutorials");
    OpenMessageWindow(&gWin, "Title", "Caption", "A body with a **bold** run|and a forced break.", 0, 320, 180, 0,
                      0);
    gButton = NewUiButton(100, 200, 60, 20, &gSheet, 0, 1, 2, "Go", 0, -1);
    gButton->font = &gFonts[FONT_5X7];
    gButton->tooltip = kTooltip;
    gButton->tooltipDelay = 0;
    gButton->state = BUTTON_HOVER;
    gSpriteButton = NewSpriteButton(200, 200, -1, 16, &gSheet, SliceTriple{0, 1, 2}, SliceTriple{0, 1, 2},
                                    SliceTriple{0, 1, 2}, "Close", &gFonts[FONT_5X7], 7, 0, SliceTriple{0, 1, 2});
    BeginTextEntry(gName, 14, 3, nullptr);
    // This fade has to outlast the 60 warm-up frames. The check after them fails if it has ended,
    // because the counted frames would then no longer cover a running fade.
    StartScreenFadeOut(0.1f);
    StartPixelateFade(FADE_OUT);
    ItemBasics basics;
    basics.name = "Buckler";
    basics.description = "A small round shield|with a dent";
    ArmorData shield{};
    shield.armorValue = 5;
    shield.afflictionResistance[2] = 10;
    // The slot holds the only pointer to the new definition, which is why the test frees it
    // through gPanelSlot.item.
    gPanelSlot = ItemSlot{NewShieldDef(basics, shield), 1, 1, 0};

    // Past the opening, the first glyph reveals and every lazy first use.
    for (int i = 0; i < 60; ++i) RunFrameWith(Frame);
    // A count of zero proves little if the widgets have gone idle. These three checks confirm that
    // the message window is past its opening, the text entry is still active and the fade is still
    // running.
    ASSERT_EQ(gWin.phase, WINDOW_PHASE_SHOWN);
    ASSERT_TRUE(gTextEntry.active);
    ASSERT_TRUE(IsScreenFadeActive(&gScreenFade));

    // Drops what the warm-up added to the sum, so that only the next 30 frames are judged.
    gFrameAllocations = 0;
    for (int i = 0; i < 30; ++i) RunFrameWith(Frame);
    EXPECT_EQ(gFrameAllocations, 0);

    FreeUiButton(&gButton);
    FreeSpriteButton(&gSpriteButton);
    FreeMessageWindow(&gWin);
    FreeItemDef(gPanelSlot.item);
}
