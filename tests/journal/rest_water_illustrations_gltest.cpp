// The Water and Resting illustrations drawn for real and read back.
#include "journal/rest_water_illustrations.h"

#include <gtest/gtest.h>

#include <cstring>

#include "journal/tutorial_clocks.h"
#include "party/party.h"
#include "ui/message_window_state.h"
#include "ui/ui_test_fixtures.h"

namespace {

// Draws an illustration onto a flat ground in the screen target, copies the target back as an
// image and checks colours at computed places. Both tests keep the same order: open the window,
// set the party or the clock that the drawing depends on, draw, then read back. The window, the
// members, the party and the clocks are globals, so a value set by one test stays until something
// overwrites it.
MessageWindow gWindow;
Character gMembers[kPartySize];

void OpenOnBlack(int width, int height) {
    OpenTestWindow();
    gWindow.illustrationX = 100;
    gWindow.illustrationY = 50;
    gWindow.illustrationWidth = width;
    gWindow.illustrationHeight = height;
    gWindow.contentAlpha = 1.0f;
}

// Black suits bright text, since a band nothing was drawn on then reads as red 0. The empty part
// of a bar is nearly black itself, so the bar test passes WHITE to make it visible.
void DrawOnBlack(void (*draw)(MessageWindow*), Color ground = BLACK) {
    BeginScreenTarget();
    ClearBackground(ground);
    draw(&gWindow);
    PresentScreenFrame();
}

// What the band of a text line holds: the brightest red and whether any pixel is the warning colour.
struct Band {
    int brightestRed = 0;
    bool warning = false;
    bool cream = false;
};
Band ReadBand(const Image& image, int left, int top, int width, int height) {
    Band band;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const Color c = GetImageColor(image, x, y);
            if (c.r > band.brightestRed) band.brightestRed = c.r;
            // Antialiased glyph edges blend with the ground, so one pixel within 2 of the full
            // colour is enough to identify the line's colour.
            if (SameColor(c, Color{255, 96, 64, 255}, 2)) band.warning = true;
            if (SameColor(c, Color{255, 244, 182, 255}, 2)) band.cream = true;
        }
    }
    return band;
}

TEST(WaterIllustration, NamedMembersListWithoutGapsInTheirColours) {
    OpenOnBlack(292, 124);
    struct Member {
        const char* name;
        uint8_t swimming;
        uint8_t dead;
    };
    const Member members[kPartySize] = {{"Ann", 4, 0}, {"", 50, 0}, {"Bob", 30, 1},
                                        {"", 50, 0},    {"Cy", 30, 0}, {"Dee", 2, 1}};
    for (int i = 0; i < kPartySize; ++i) {
        gMembers[i] = Character{};
        std::strncpy(gMembers[i].name, members[i].name, sizeof gMembers[i].name - 1);
        gMembers[i].physicalSkills[0] = members[i].swimming;
        gMembers[i].deadMarker = members[i].dead;
        gParty.members[i] = &gMembers[i];
    }
    DrawOnBlack(DrawWaterIllustration);
    Image image = ReadScreenTarget();
    // Lines n = 1..4 at y 16 + 12 n: Ann (Swimming 4: warning), Bob (dead: dim), Cy (cream), Dee (dead: dim).
    const int left = 100 + 176, width = 116;
    const Band ann = ReadBand(image, left, 50 + 28, width, 10);
    const Band bob = ReadBand(image, left, 50 + 40, width, 10);
    const Band cy = ReadBand(image, left, 50 + 52, width, 10);
    const Band dee = ReadBand(image, left, 50 + 64, width, 10);
    const Band none = ReadBand(image, left, 50 + 76, width, 24);
    EXPECT_TRUE(ann.warning);
    EXPECT_FALSE(ann.cream);
    EXPECT_GT(bob.brightestRed, 40) << "a dead member is listed";
    EXPECT_LT(bob.brightestRed, 100) << "and dimmed";
    EXPECT_TRUE(cy.cream);
    EXPECT_FALSE(cy.warning);
    EXPECT_LT(dee.brightestRed, 100) << "dimmed whatever its Swimming";
    EXPECT_EQ(none.brightestRed, 0) << "four named members, four lines";
    // The table's first row is in the warning colour, the others cream.
    EXPECT_TRUE(ReadBand(image, 100, 50 + 28, 150, 10).warning);
    EXPECT_TRUE(ReadBand(image, 100, 50 + 40, 150, 10).cream);
    UnloadImage(image);
    // The party is shared with other tests, so it must not keep pointing at these fixture members.
    for (Character*& m : gParty.members) m = nullptr;
}

TEST(RestingIllustration, BarsShowTheirEmptyPartAndFadeOut) {
    OpenOnBlack(368, 130);
    gTutorialClocks[CLOCK_RESTING] = 40;  // Stamina 25 of 52: the empty part from 222 + round(70.19)
    DrawOnBlack(DrawRestingIllustration, WHITE);
    Image image = ReadScreenTarget();
    const int barY = 50 + 33 + 38 + 4;
    EXPECT_TRUE(PixelIs(image, 100 + 222 + 69, barY, WHITE)) << "the full part (no bar picture here)";
    const Color empty = GetImageColor(image, 100 + 222 + 70, barY);
    // Over white, 155 * 254 / 255 is 154 in integer arithmetic, so the expected red is 255 - 154 =
    // 101, give or take 2 for blending.
    EXPECT_NEAR(empty.r, 255 - 155 * 254 / 255, 2) << "the empty part: (1, 1, 1) at alpha 155";
    EXPECT_TRUE(PixelIs(image, 100 + 222 + 145, barY, empty));
    EXPECT_TRUE(PixelIs(image, 100 + 222 + 146, barY, WHITE)) << "146 wide";
    UnloadImage(image);
    gTutorialClocks[CLOCK_RESTING] = 470;
    DrawOnBlack(DrawRestingIllustration);
    image = ReadScreenTarget();
    // The band runs from x + 210 to the right edge, 210 + 158 = 368, over the full height of 130,
    // so a leftover of a bar with any red in it would be found.
    EXPECT_EQ(ReadBand(image, 100 + 210, 50, 158, 130).brightestRed, 0) << "only camp, fire and letters from 470";
    UnloadImage(image);
}

}  // namespace
