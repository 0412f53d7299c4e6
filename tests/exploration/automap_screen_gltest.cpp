// The automap under the real frame loop: opening, zoom, drag, walking by two clicks, notes and the resume prompt.
#include <gtest/gtest.h>

#include <cstring>

#include "core/settings.h"
#include "core/view_camera.h"
#include "exploration/auto_walk.h"
#include "exploration/automap_screen.h"
#include "exploration/exploration_fixture.h"
#include "exploration/map_notes.h"
#include "journal/tutorial_flags.h"
#include "support/config_fixture.h"
#include "ui/status_toast.h"
#include "world/world_state.h"

using namespace exploration_fixture;
using frontend_fixture::ClickPointAt;
using frontend_fixture::MovePointerTo;

namespace {

// The kit's scroll (and its nominal size while it is missing) puts the scroll's corner at (155, 67).
constexpr int kX0 = 155;
constexpr int kY0 = 67;
// A point inside side button k's 21 x 31 slot, `down` rows below its top.
int SideX() { return kX0 + kAutomapSideX + 10; }
// The default aims near the middle of the slot; a small `down` tests the slot's top edge.
int SideY(int k, int down = 10) { return kY0 + kAutomapSideOffsets[k] + down; }
// The centre of the cell dx, dy away from the view's centre at zoom 0.
int CellX(int dx) { return kX0 + 26 + (7 + dx) * 19 + 9; }
// dy is subtracted because the map's y grows upwards while screen rows grow downwards. CellY(1) is
// 67 + 30 + 3 * 19 + 9 = 163, above CellY(0) at 182. At other zooms the cell size differs and
// these points no longer match.
int CellY(int dy) { return kY0 + 30 + (4 - dy) * 19 + 9; }

// This writes to the current map, so a map must be set before the call.
void ExploreAround(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t y = y0; y <= y1; ++y) gWorld.currentMap->explored[x][y] = 1;
    }
}

// raylib takes one character from each text event.
void TypeText(const char* text) {
    for (const char* c = text; *c; ++c) {
        const char one[2] = {*c, '\0'};
        PushText(one);
        RunFrames(1);
    }
    RunFrames(2);
}

// A failed ASSERT in a helper returns from the helper only; the calling test goes on with its next
// line.
void OpenByMapKey() {
    Tap(KEY_M);
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_AUTOMAP);
}

void StartOnExploredField() {
    // If the field cannot be set up, this returns before anything below touches the world. The
    // resets then drop the view, walk and resume offer an earlier test may have left in the
    // globals; the zoom in particular outlives a closed map.
    ASSERT_NO_FATAL_FAILURE(StartOnOpenField());
    ResetAutomapView();
    CancelAutoWalk();
    ClearAutoWalkResume();
    ExploreAround(0, 0, 30, 30);
}

TEST(AutomapScreen, OpensCentredOnThePartyAndZoomsByKeysWithinItsLevels) {
    StartOnExploredField();
    PlaceParty(14, 12, 1);
    OpenByMapKey();
    EXPECT_EQ(gAutomap.centreX, 14);
    EXPECT_EQ(gAutomap.centreY, 12);
    EXPECT_EQ(gAutomap.mode, AUTOMAP_MODE_MOVE);
    Tap(KEY_MINUS);
    EXPECT_EQ(gAutomap.zoom, 1);
    Tap(KEY_KP_SUBTRACT);
    Tap(KEY_MINUS);
    // Three presses in all, the main and keypad keys mixed, stop at level 2.
    EXPECT_EQ(gAutomap.zoom, 2);
    Tap(KEY_EQUAL);
    Tap(KEY_KP_ADD);
    Tap(KEY_EQUAL);
    EXPECT_EQ(gAutomap.zoom, 0);
    Tap(KEY_RIGHT);
    // The arrow pushes the map and not the view, so the centre goes one cell the other way, 14 to
    // 13.
    EXPECT_EQ(gAutomap.centreX, 13) << "the map moves right";
    Tap(KEY_C);
    EXPECT_EQ(gAutomap.centreX, 14);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    // The map is closed here, so this press must not change the zoom it will reopen with.
    Tap(KEY_MINUS);
    OpenByMapKey();
    EXPECT_EQ(gAutomap.zoom, 0) << "the zoom is kept between visits";
}

TEST(AutomapScreen, SideButtonsActInTheirOwnSlotsOnly) {
    StartOnExploredField();
    OpenByMapKey();
    // Three rows into the zoom-out slot: a 41-row zoom-in button would cover this point too.
    ClickPointAt(SideX(), SideY(AUTOMAP_ZOOM_OUT, 3));
    EXPECT_EQ(gAutomap.zoom, 1);
    ClickPointAt(SideX(), SideY(AUTOMAP_ZOOM_IN));
    EXPECT_EQ(gAutomap.zoom, 0);
    // The mode buttons are also hit three rows below their tops, where a slot overlapping from
    // above would catch the click.
    ClickPointAt(SideX(), SideY(AUTOMAP_NOTE_MODE, 3));
    EXPECT_EQ(gAutomap.mode, AUTOMAP_MODE_NOTE);
    ClickPointAt(SideX(), SideY(AUTOMAP_WALK_MODE, 3));
    EXPECT_EQ(gAutomap.mode, AUTOMAP_MODE_WALK);
    ClickPointAt(SideX(), SideY(AUTOMAP_MOVE_MODE, 3));
    EXPECT_EQ(gAutomap.mode, AUTOMAP_MODE_MOVE);
    ClickPointAt(kAutomapCloseX + 4, kAutomapCloseY + 4);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
}

TEST(AutomapScreen, TheTriggersZoom) {
    StartOnExploredField();
    ASSERT_TRUE(AttachRestingPad());
    TapPad(GAMEPAD_BUTTON_RIGHT_THUMB);
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_AUTOMAP);
    // A trigger axis rests at -1 and is fully pressed at 1. It is held for three frames, yet the
    // zoom moves one level: the press counts, not the time held.
    SetPadAxis(GAMEPAD_AXIS_LEFT_TRIGGER, 1.0f);
    RunFrames(3);
    SetPadAxis(GAMEPAD_AXIS_LEFT_TRIGGER, -1.0f);
    RunFrames(3);
    EXPECT_EQ(gAutomap.zoom, 1);
    SetPadAxis(GAMEPAD_AXIS_RIGHT_TRIGGER, 1.0f);
    RunFrames(3);
    SetPadAxis(GAMEPAD_AXIS_RIGHT_TRIGGER, -1.0f);
    RunFrames(3);
    EXPECT_EQ(gAutomap.zoom, 0);
}

TEST(AutomapScreen, AMouseDragMovesTheMapAndActsOnNoCell) {
    StartOnExploredField();
    OpenByMapKey();
    MovePointerTo(300, 150);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    // The pointer goes 38 pixels left and 38 down, two cells of 19 each way. The centre moves from
    // (10, 10) to (12, 12).
    MovePointerTo(262, 188);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
    // Had the release also counted as a click, the map would have centred on the cell under the
    // pointer: (262 - 181) / 19 is column 4, three left of the middle, giving 9 instead of 12.
    EXPECT_EQ(gAutomap.centreX, 12) << "dragged two cells left";
    EXPECT_EQ(gAutomap.centreY, 12) << "dragged two cells down";
    // A plain click in move mode centres on the clicked cell.
    ClickPointAt(CellX(1), CellY(-1));
    // The click is counted from the dragged centre: 12 + 1 = 13 across and 12 - 1 = 11 up.
    EXPECT_EQ(gAutomap.centreX, 13);
    EXPECT_EQ(gAutomap.centreY, 11);
}

class AutomapWalk : public ::testing::TestWithParam<int> {};

TEST_P(AutomapWalk, TwoClicksWalkThePartyToTheTarget) {
    StartOnExploredField();
    ResetViewCamera();
    // Parameter 0 leaves both flags off, 1 turns on the smooth 2D view and 2 the 3D view. The walk
    // must end on the same cell in all three.
    gViewCamera.isSmooth2D = GetParam() == 1;
    gViewCamera.is3D = GetParam() == 2;
    RunFrames(2);
    OpenByMapKey();
    ClickPointAt(SideX(), SideY(AUTOMAP_WALK_MODE));
    ASSERT_EQ(gAutomap.mode, AUTOMAP_MODE_WALK);
    ClickPointAt(CellX(2), CellY(1));
    // The first click only picks the target and its path. Two steps right and one up from (10, 10)
    // give 4 cells with the party's own, and the map stays open.
    ASSERT_EQ(gAutoWalk.targetChosen, 1);
    EXPECT_EQ(gAutoWalk.targetX, 12);
    EXPECT_EQ(gAutoWalk.targetY, 11);
    EXPECT_EQ(gAutoWalk.targetCount, 4);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_AUTOMAP);
    // Without the footprint sheet the chosen path shows as dots at its cells' centres, the party's cell bare.
    const Color dot{127, 106, 79, 255};
    // Index 0 is the party's cell, which gets no dot. The view is centred on (10, 10), so
    // subtracting 10 turns a map cell into the offset CellX and CellY expect.
    for (int i = 1; i < gAutoWalk.targetCount; ++i) {
        const AutomapCell& c = gAutoWalk.targetPath[i];
        EXPECT_TRUE(SameColor(ScreenPixel(CellX(c.x - 10), CellY(c.y - 10)), dot, 2)) << c.x << "," << c.y;
    }
    EXPECT_FALSE(SameColor(ScreenPixel(CellX(0), CellY(0)), dot, 2));
    ClickPointAt(CellX(2), CellY(1));
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_TRUE(IsAutoWalking());
    // The cap keeps a walk that never ends from hanging the test; the check below then fails
    // instead.
    for (int i = 0; i < 200 && IsAutoWalking(); ++i) RunFrames(1);
    // The position is read only after these extra frames, so a party that walked on past the
    // target would be caught.
    RunFrames(30);
    EXPECT_FALSE(IsAutoWalking());
    EXPECT_EQ(gWorld.x, 12);
    EXPECT_EQ(gWorld.y, 11);
}

INSTANTIATE_TEST_SUITE_P(ViewModes, AutomapWalk, ::testing::Values(0, 1, 2));

TEST(AutomapScreen, AKeyStopsTheWalk) {
    StartOnExploredField();
    OpenByMapKey();
    ClickPointAt(SideX(), SideY(AUTOMAP_WALK_MODE));
    ClickPointAt(CellX(0), CellY(3));
    ClickPointAt(CellX(0), CellY(3));
    ASSERT_TRUE(IsAutoWalking());
    // Long enough for the walk to be under way, but too short for its three steps up to y 13; the
    // last check relies on that.
    RunFrames(16);
    PushKeyDown(KEY_Q);
    RunFrames(2);
    PushKeyUp(KEY_Q);
    EXPECT_FALSE(IsAutoWalking());
    // The row is noted after the key press and compared 40 frames later, so a walk that merely
    // paused would show.
    const int32_t y = gWorld.y;
    RunFrames(40);
    EXPECT_EQ(gWorld.y, y);
    EXPECT_LT(y, 13);
}

TEST(AutomapScreen, ASuspendedWalkIsOfferedAndResumed) {
    StartOnExploredField();
    OpenByMapKey();
    ClickPointAt(SideX(), SideY(AUTOMAP_WALK_MODE));
    ClickPointAt(CellX(0), CellY(3));
    ClickPointAt(CellX(0), CellY(3));
    ASSERT_TRUE(IsAutoWalking());
    RunFrames(3);
    SuspendAutoWalk();  // what a battle's set-up does
    RunFrames(2);
    // Once the battle's set-up has suspended the walk, the prompt comes up by itself in the next
    // frames, without any input.
    ASSERT_EQ(gExploration.resumePromptOpen, 1);
    const int32_t y = gWorld.y;
    RunFrames(30);
    EXPECT_EQ(gWorld.y, y) << "nothing walks while the prompt is up";
    Tap(KEY_ENTER);
    EXPECT_EQ(gExploration.resumePromptOpen, 0);
    // The walk goes on to its first target, three cells above the start at y 13, with the frame
    // count capped as a guard.
    for (int i = 0; i < 120 && IsAutoWalking(); ++i) RunFrames(1);
    EXPECT_EQ(gWorld.y, 13);

    // Escape drops the offer.
    OpenByMapKey();
    // The map reopens centred on the party, now at y 13, so the offset -2 below means the cell at
    // y 11.
    ClickPointAt(SideX(), SideY(AUTOMAP_WALK_MODE));
    ClickPointAt(CellX(0), CellY(-2));
    ClickPointAt(CellX(0), CellY(-2));
    RunFrames(3);
    SuspendAutoWalk();
    RunFrames(2);
    ASSERT_EQ(gExploration.resumePromptOpen, 1);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gExploration.resumePromptOpen, 0);
    EXPECT_FALSE(IsAutoWalking());
    EXPECT_FALSE(gPauseFlag) << "the Escape that answered does not pause";
}

TEST(AutomapScreen, ANoteTypedWithKeysIsKeptAndEscapeClosesOnlyTheEditor) {
    StartOnExploredField();
    OpenByMapKey();
    ClickPointAt(SideX(), SideY(AUTOMAP_NOTE_MODE));
    ClickPointAt(CellX(-2), CellY(1));
    ASSERT_EQ(gNoteEditor.open, 1);
    TypeText("Well");
    EXPECT_STREQ(gNoteEditor.text, "Well");
    Tap(KEY_ENTER);
    EXPECT_EQ(gNoteEditor.open, 0);
    const MapNote& note = gWorld.currentMap->notes[0];
    ASSERT_EQ(note.used, 1);
    EXPECT_STREQ(note.text, "Well");
    // The click lands near the middle of cell (8, 11). A tolerance of 0.6 allows for pixel
    // rounding, while a note one column off would miss by about a whole cell.
    EXPECT_NEAR(note.x, 8.5f, 0.6f);
    EXPECT_NEAR(note.y, 11.0f, 0.6f);

    ClickPointAt(CellX(3), CellY(-2));
    ASSERT_EQ(gNoteEditor.open, 1);
    TypeText("x");
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gNoteEditor.open, 0);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_AUTOMAP) << "the Escape closed the editor only";
    // The typed "x" was dropped with the editor, so the first note is still the only one.
    EXPECT_EQ(CountMapNotes(gWorld.currentMap), 1);
    // With the editor closed, keys reach the map again and zoom it.
    Tap(KEY_MINUS);
    EXPECT_EQ(gAutomap.zoom, 1);
}

TEST(AutomapScreen, ANoteWrittenWithThePadsKeyboard) {
    StartOnExploredField();
    ASSERT_TRUE(AttachRestingPad());
    TapPad(GAMEPAD_BUTTON_RIGHT_THUMB);
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_AUTOMAP);
    TapPad(GAMEPAD_BUTTON_RIGHT_TRIGGER_1);
    ASSERT_EQ(gAutomap.mode, AUTOMAP_MODE_NOTE);
    ASSERT_EQ(gInput.cursor.active, 1);
    // Note mode chosen from the pad turns on the virtual pointer at (324, 183). That is inside
    // column 7, row 4, the centre cell, so the next button press opens the editor there.
    EXPECT_EQ(static_cast<int>(gInput.cursor.x), kX0 + 169);
    EXPECT_EQ(static_cast<int>(gInput.cursor.y), kY0 + 116);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    ASSERT_EQ(gNoteEditor.open, 1);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);  // the keyboard's first key
    // Only the length is checked, so the keyboard's layout may change without breaking this.
    EXPECT_EQ(std::strlen(gNoteEditor.text), 1u);
    SetPadAxis(GAMEPAD_AXIS_RIGHT_TRIGGER, 1.0f);  // OK
    RunFrames(3);
    SetPadAxis(GAMEPAD_AXIS_RIGHT_TRIGGER, -1.0f);
    RunFrames(3);
    EXPECT_EQ(gNoteEditor.open, 0);
    EXPECT_EQ(CountMapNotes(gWorld.currentMap), 1);
}

TEST(AutomapScreen, TheFirstVisitMarksTheMappingTutorialSeen) {
    // The settings are written before the start-up below, so that the game begins with them.
    std::vector<uint8_t> config = config_fixture::DefaultConfigBytes();
    config[15] |= 0x10;  // the tip seen, tutorials not skipped
    ASSERT_TRUE(config_fixture::WriteConfigBytes(config));
    ASSERT_TRUE(StartUpGameForTest());
    MapRecord* field = MakeOpenField(kMapCount - 1, kFieldId, "Open Field");
    ASSERT_TRUE(SetCurrentMap(field));
    PlaceParty(kStartX, kStartY, 0);
    gGameState = STATE_IN_GAME;
    // This marks the other topics among the low 12 bits as seen and leaves the mapping bit as it
    // was.
    gSettings.tutorialWord |= 0xFFFu & ~(1u << TUTORIAL_MAPPING);  // no other topic opens first
    gWorld.inGameScreen = SCREEN_AUTOMAP;
    RunFrames(4);
    EXPECT_NE(gSettings.tutorialWord & (1u << TUTORIAL_MAPPING), 0u);
    const std::vector<uint8_t> stored = frontend_fixture::ReadConfig();
    // Byte 14 is read next, so the file must hold at least 15 bytes.
    ASSERT_GE(stored.size(), 15u);
    // The flag has to reach the stored settings as well as the word in memory, or the tip would
    // come back at the next start.
    EXPECT_EQ(stored[14] & 0x08, 0x08);
}

}  // namespace
