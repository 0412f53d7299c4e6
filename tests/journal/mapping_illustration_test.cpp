// The Mapping pages' frame functions: clicks and zoom, the note's typing, the auto-walk and its footprints.
#include "journal/mapping_illustration.h"

#include <gtest/gtest.h>

#include "journal/tutorial_pages.h"
#include "journal/tutorial_window.h"

namespace {

// Each group checks functions that take a frame number and return what the page shows at that
// frame, so no window is opened and nothing needs to run in order. The tables list frames on both
// sides of each change, so a schedule that slips by one frame fails. The button tests cover zoom,
// pressed state and cursor, and the note tests cover text length and glyph. The walk tests use a
// found path and two hand-made ones, and the last test looks up the table rows that tie the pages
// to their clock and area size.
TEST(MappingButtons, ZoomFollowsTheClicksFourFramesLate) {
    struct Case {
        int frame, zoom;
    };
    const Case cases[] = {{0, 0},   {83, 0},  {84, 1},  {153, 1}, {154, 2}, {263, 2},
                          {264, 1}, {333, 1}, {334, 0}, {419, 0}};
    for (const Case& c : cases) EXPECT_EQ(CountMappingDemoClicks(c.frame), c.zoom) << c.frame;
}

// A press covers eight frames with the end excluded: 80 to 87 show button 1, and 88 is back to -1,
// no button. The zoom above changes at 84, four frames into that press.
TEST(MappingButtons, AClickShowsItsButtonPressedForEightFrames) {
    struct Case {
        int frame, button;
    };
    const Case cases[] = {{79, -1}, {80, 1}, {87, 1}, {88, -1}, {150, 1}, {259, -1}, {260, 0}, {337, 0}, {338, -1}};
    for (const Case& c : cases) EXPECT_EQ(GetMappingDemoStep(c.frame), c.button) << c.frame;
}

// The height is capped at 31 while a smaller frame keeps its own size: 21x41 gives 21x31, and
// 20x25 stays 20x25. A null sprite falls back to 21x31.
TEST(MappingButtons, ButtonsUseTheTopOfTallFramesAndTheCursorAimsAtThem) {
    SpriteImage tall{};
    tall.kind = SPRITE_SHEET;
    tall.frameWidth = 21;
    tall.frameHeight = 41;
    SpriteImage small = tall;
    small.frameWidth = 20;
    small.frameHeight = 25;
    EXPECT_EQ(GetMappingButtonSize(nullptr).fw, 21);
    EXPECT_EQ(GetMappingButtonSize(nullptr).fh, 31);
    EXPECT_EQ(GetMappingButtonSize(&tall).fh, 31);
    EXPECT_EQ(GetMappingButtonSize(&small).fw, 20);
    EXPECT_EQ(GetMappingButtonSize(&small).fh, 25);
    const MappingButtonSize size = GetMappingButtonSize(&tall);
    // On Zoom Out (button 1) from its arrival until 170, on Zoom In (button 0) from 240.
    const Vector2 onOut = GetMappingButtonsCursor(100, size);
    EXPECT_FLOAT_EQ(onOut.x, 22.0f);
    EXPECT_FLOAT_EQ(onOut.y, 50.0f);
    // Buttons sit 33 pixels apart, so the aim height of 17 on button 0 becomes 33 + 17 = 50 on
    // button 1. With the same spacing, a fifth button of height 31 ends at 33 * 4 + 31 = 163.
    const Vector2 onIn = GetMappingButtonsCursor(300, size);
    EXPECT_FLOAT_EQ(onIn.y, 17.0f);
    const Vector2 rest = GetMappingButtonsCursor(410, size);
    EXPECT_FLOAT_EQ(rest.x, 255.0f);
    EXPECT_FLOAT_EQ(rest.y, 96.0f);
    // The last button ends inside the 163-pixel area.
    EXPECT_LE(33 * 4 + size.fh, kMappingButtonsHeight);
}

TEST(MappingNotes, TheNoteTypesOneCharacterInFiveFramesUpToTwenty) {
    struct Case {
        int frame, length, expected;
    };
    // Typing starts at frame 80, and the count is (frame - 80) / 5: frame 139 gives 59 / 5 = 11.
    // Frame 72 guards the lower limit, as the bare division would give -1 there.
    const Case cases[] = {
        {72, 12, 0}, {79, 12, 0}, {84, 12, 0}, {85, 12, 1}, {139, 12, 11}, {140, 12, 12}, {359, 12, 12},
        {359, 40, 20},  // a longer text never grows past 20
    };
    for (const Case& c : cases) EXPECT_EQ(GetMappingNoteLength(c.frame, c.length), c.expected) << c.frame;
}

TEST(MappingNotes, PadGlyphSchedule) {
    struct Case {
        int frame, cell;
    };
    // The cell gives way to -1 at frame 80, the frame from which the note's typing is counted.
    const Case cases[] = {{0, 85},  {14, 85},  {15, 111}, {59, 111}, {60, 85},  {67, 85},  {68, 86},
                          {75, 86}, {76, 85},  {79, 85},  {80, -1},  {199, -1}, {200, 111}, {239, 111},
                          {240, -1}, {359, -1}};
    for (const Case& c : cases) EXPECT_EQ(GetMappingNotesGlyph(c.frame), c.cell) << c.frame;
}

TEST(MappingWalk, ThePartyReachesTheChestCorridorAfterSevenSteps) {
    DemoMapPoint path[kDemoMapPathMax];
    const int count = FindDemoMapPath(9, 9, 14, 7, path);
    // Five columns and two rows make seven steps, so eight points with the start included. The
    // cases below index this path, hence the ASSERT.
    ASSERT_EQ(count, 8);
    struct Case {
        int frame, point, facing;
    };
    // The walk leaves at frame 116 and takes 18 frames a step: point 3 comes at 116 + 3 * 18 = 170
    // and point 7 at 242. Facing looks ahead to the next point, so it turns on the corner itself.
    const Case cases[] = {
        {0, 0, 1},   {115, 0, 1},  // waiting, facing right
        {116, 0, 1}, {134, 1, 1}, {170, 3, 0},  // at (12, 9) turning up
        {206, 5, 1},                            // at (12, 7) turning right
        {241, 6, 1}, {242, 7, 1}, {339, 7, 1},  // arrived, facing as it came
    };
    for (const Case& c : cases) {
        const MappingWalkStep step = GetMappingWalkStep(c.frame, path, count);
        EXPECT_EQ(step.point, c.point) << c.frame;
        EXPECT_EQ(step.facing, c.facing) << c.frame;
    }
}

TEST(MappingWalk, FootprintsPointFromThePreviousPointToTheNext) {
    // Hand-made paths with every direction; the last point compares itself with the one before.
    const DemoMapPoint eastUp[] = {{3, 9}, {4, 9}, {4, 8}, {4, 7}, {5, 7}, {5, 6}};
    const DemoMapPoint westDown[] = {{5, 7}, {4, 7}, {4, 8}, {4, 9}, {3, 9}};
    struct Case {
        const DemoMapPoint* path;
        int count, point, footprint, facing;
    };
    // Footprints count 0 left, 1 down, 2 right, 3 up, but facings count 0 up, 1 right, 2 down, 3
    // left. At a corner the sideways part decides the footprint: eastUp point 1 goes from (3, 9)
    // to (4, 8) and gives 2, while its facing is already 0. Point 0 is left out, having no
    // previous point.
    const Case cases[] = {
        {eastUp, 6, 1, 2, 0},   {eastUp, 6, 2, 3, 0},   {eastUp, 6, 3, 2, 1},   {eastUp, 6, 4, 2, 0},
        {eastUp, 6, 5, 3, 0},   {westDown, 5, 1, 0, 2}, {westDown, 5, 2, 1, 2}, {westDown, 5, 3, 0, 3},
        {westDown, 5, 4, 0, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetDemoFootprintFrame(c.path, c.count, c.point), c.footprint) << c.point;
        EXPECT_EQ(GetDemoPathFacing(c.path, c.count, c.point), c.facing) << c.point;
    }
}

TEST(MappingPages, TheThreeRowsShareOneClockAndAlwaysDraw) {
    const int pages[] = {1, 3, 4};
    for (int page : pages) {
        const TutorialIllustration* row = FindTutorialIllustration(TUTORIAL_MAPPING, page);
        ASSERT_NE(row, nullptr) << page;
        EXPECT_EQ(row->clock, CLOCK_MAPPING);
        // Zero matches no expected size, so an areaSize that wrote nothing would fail.
        int32_t w = 0, h = 0;
        row->areaSize(&w, &h);
        EXPECT_EQ(w, page == 1 ? 350 : 135);
        EXPECT_EQ(h, page == 1 ? 163 : 116);
    }
    EXPECT_EQ(FindTutorialIllustration(TUTORIAL_MAPPING, 2), nullptr);
}

}  // namespace
