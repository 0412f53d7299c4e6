// Where the event panel and the camp picture land on the screen, with flat fixture pictures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "core/settings.h"
#include "exploration/exploration_fixture.h"
#include "exploration/game_clock.h"
#include "world/events.h"
#include "world/running_event.h"

using namespace exploration_fixture;
using frontend_fixture::FlatPng;
using frontend_fixture::KitPicture;

namespace {

// Indexed by font number, like kRows below. Each panel picture has its own colour, so one pixel
// also tells which of the three was drawn.
constexpr Color kPanelColours[3] = {{0, 0, 200, 255}, {200, 0, 200, 255}, {0, 200, 200, 255}};
constexpr Color kCampColour{0, 180, 0, 255};

// Builds the archive in memory and writes it below the working directory. Both tests call it
// before starting the game, so the pictures are there to load. The result of mkdir is ignored
// because the directory may already exist.
void WriteGuiArchive() {
    const std::vector<KitPicture> pictures = {
        {"viewport-view.png", FlatPng(64, 36, Color{90, 90, 90, 255})},
        {"viewport-fightinf.png", FlatPng(294, 62, kPanelColours[0])},
        {"infowin-med.png", FlatPng(334, 69, kPanelColours[1])},
        {"infowin-big.png", FlatPng(394, 97, kPanelColours[2])},
        {"camp-camp-forest.png", FlatPng(420, 261, kCampColour)},
        {"camp-camp-cave.png", FlatPng(420, 261, kCampColour)},
    };
    std::vector<uint8_t> bytes;
    archive_fixture::AppendHeader(bytes);
    for (const KitPicture& p : pictures) archive_fixture::AppendEntry(bytes, p.name, p.png);
    mkdir("data", 0755);
    archive_fixture::WriteWholeFile("data/gui.zkd", bytes);
}

// The parameter is the information window's font number, 0 to 2.
class ReactionPixels : public testing::TestWithParam<int> {};

TEST_P(ReactionPixels, ThePanelRestsAtItsFontsHeight) {
    struct Row {
        int x, y;
    };
    // Top left corners that follow from the picture sizes: each panel is centred on x 320 and ends
    // at y 360. For font 0, 173 + 294 / 2 = 320 and 298 + 62 = 360.
    static constexpr Row kRows[3] = {{173, 298}, {153, 291}, {123, 263}};
    const int font = GetParam();
    WriteGuiArchive();
    StartOnOpenField();
    // A failed ASSERT inside a helper only leaves that helper, so the test has to stop itself.
    if (HasFatalFailure()) return;
    gSettings.infoWindowFont = static_cast<uint8_t>(font);
    // Placed on the cell where the party starts, so it runs without a step being taken.
    EventRecord* event = NewAreaEvent(1, 90, kFieldId, kStartX, kStartY, 1, 1, 1);
    AddEventText(event, "x");
    gAreaEvents[0] = event;
    RunFrames(60);
    // Without the running event the pixels below would say nothing about the panel.
    ASSERT_EQ(gRunningEvent, event);
    const Row r = kRows[font];
    // One pixel inside and one beyond each of the top and left edges pin the corner down.
    EXPECT_TRUE(SameColor(ScreenPixel(r.x + 3, r.y + 2), kPanelColours[font], 2));
    EXPECT_FALSE(SameColor(ScreenPixel(r.x + 3, r.y - 1), kPanelColours[font], 2));
    EXPECT_FALSE(SameColor(ScreenPixel(r.x - 1, r.y + 2), kPanelColours[font], 2));
    gSettings.infoWindowFont = 0;
}

INSTANTIATE_TEST_SUITE_P(Fonts, ReactionPixels, testing::Values(0, 1, 2));

TEST(CampPixels, TheCampPictureFillsTheViewFromItsCorner) {
    WriteGuiArchive();
    StartOnOpenField();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(MakeCamp(true));
    RunFrames(3);
    EXPECT_TRUE(SameColor(ScreenPixel(110, 49), kCampColour, 2));
    // The last pixel of a 420 by 261 picture, (529, 309) on the screen.
    EXPECT_TRUE(SameColor(ScreenPixel(110 + 419, 49 + 260), kCampColour, 2));
    EXPECT_FALSE(SameColor(ScreenPixel(109, 49), kCampColour, 2));
    EXPECT_FALSE(SameColor(ScreenPixel(110, 48), kCampColour, 2));
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gParty.resting, 0);
    RunFrames(2);
    // This point lay inside the camp picture, so the view has to be back after Escape.
    EXPECT_FALSE(SameColor(ScreenPixel(200, 100), kCampColour, 2));
}

}  // namespace
