// The group list and the targeting panel under a real window with an empty data folder: a battle of giant
// rats after a Quick Start, driven by real keys and mouse clicks through the frame loop.
#include <gtest/gtest.h>

#include "battle/battle_screen_state.h"
#include "battle/rat_battle_road.h"
#include "battle/battle_setup.h"
#include "battle/battle_monster.h"
#include "battle/battle_state.h"
#include "content/actor_defs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "exploration/exploration_state.h"
#include "frontend/frontend_fixture.h"
#include "party/party.h"
#include "assets/gfx_registry.h"
#include "support/config_fixture.h"
#include "support/glyph_sheet_fixture.h"
#include "ui/pad_glyphs.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "world/encounters.h"
#include "world/world_state.h"

using frontend_fixture::MovePointerTo;
using frontend_fixture::Press;
using frontend_fixture::Release;
using frontend_fixture::Tap;
using frontend_fixture::TapPad;

namespace {

// Grey of the frame around a health bar. The tests look for it one pixel left of a marker and five
// above it, and take it as proof that the bar was drawn.
constexpr Color kBarFrame{50, 50, 50, 255};

// counts[g]: rats in group g (0 leaves the group empty).
void StartRatBattle(std::initializer_list<int> counts) {
    // Set up with the front group, then the other groups filled by hand with the same type.
    ASSERT_NO_FATAL_FAILURE(SetUpRatBattleAfterQuickStart(counts.begin()[0]));
    // The setup filled slot 0 with a rat, so its definition serves for the rats placed by hand
    // below.
    ActorDef* rat = gBattleMonsters[0].definition;
    ASSERT_NE(rat, nullptr);
    int g = 0;
    for (int n : counts) {
        // Group 0 already came from the setup, and a count of 0 leaves its slots untouched.
        if (g > 0 && n > 0) {
            // Each group owns a run of kMonsterGroupSize slots. With groups of five, {3, 0, 2}
            // puts the last two rats in slots 10 and 11.
            for (int k = 0; k < n; ++k) SpawnBattleMonster(&gBattleMonsters[g * kMonsterGroupSize + k], rat);
            LayOutMonsterGroup(gBattleMonsters, g, n);
        }
        // Counts on past empty groups too, so the place in the list stays the group number and g
        // ends as the length of the list.
        ++g;
    }
    // Switched after the groups are filled, so the frames below run with every rat in place.
    gWorld.inGameScreen = SCREEN_BATTLE;
    // Runs frames until orders can be given. The limit of 600 makes a battle that never gets there
    // fail at the next line instead of hanging.
    for (int i = 0; i < 600 && gBattleState.phase != PHASE_ORDERS; ++i) RunFrames(1);
    ASSERT_EQ(gBattleState.phase, PHASE_ORDERS);
    // Confirms that the groups filled by hand count as present, and that the groups given 0 are
    // still empty.
    for (int i = 0; i < g; ++i) ASSERT_EQ(CountPresentMonsters(i), counts.begin()[i]) << "group " << i;
}

// Opens the panel for the selected member. A fatal assertion returns from this helper alone, so
// callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
void OpenWithT() {
    Tap(KEY_T);
    ASSERT_EQ(gBattleScreen.targetingMember, gBattleScreen.selectedMember);
}

// Used markers sit together at the front of the array, and the first one with a negative monster
// ends the count. The index is tested before the read, so a full array is not overrun.
int UsedMarkers() {
    int n = 0;
    while (n < kBattleMonsterCount && gBattleState.markers[n].monster >= 0) ++n;
    return n;
}

// Press and release each get two frames of their own, so the frame loop sees the button down
// before it sees it up.
void ClickAt(int x, int y, int button) {
    MovePointerTo(x, y);
    PushMouseButton(button, true);
    RunFrames(2);
    PushMouseButton(button, false);
    RunFrames(2);
}

TEST(TargetingPanel, TOpensTheParchmentWithABarPerMonsterAndEscapeClosesIt) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle({2, 1}));
    gParty.members[1]->knowledgeSkills[SKILL_MYTHOLOGY] = 99;  // the bars show the real share
    ASSERT_NO_FATAL_FAILURE(OpenWithT());
    // One marker for each rat: two in group 0 and one in group 1.
    ASSERT_EQ(UsedMarkers(), 3);
    BattleMonster& wounded = gBattleMonsters[gBattleState.markers[0].monster];
    wounded.maxHitPoints = 100;
    wounded.hitPoints = 25;  // a red bar of 6 pixels
    RunFrames(2);
    for (int i = 0; i < 3; ++i) {
        const MonsterMarker& m = gBattleState.markers[i];
        // The wounded rat's bar has its frame as well, because the frame does not depend on the
        // hit points.
        EXPECT_TRUE(SameColor(ScreenPixel(m.x - 1, m.y - 5), kBarFrame)) << "marker " << i;
        // Full bars run 24 pixels; the wounded one stops short in red.
        const Color end = ScreenPixel(m.x + 23, m.y - 4);
        // At 25 percent the red covers m.x to m.x + 5, so the first pixel is red and the pixel at
        // m.x + 23 is not.
        if (i == 0) {
            EXPECT_TRUE(SameColor(ScreenPixel(m.x, m.y - 4), Color{255, 0, 0, 255})) << "marker " << i;
            EXPECT_FALSE(SameColor(end, Color{255, 0, 0, 255}));
        } else {
            EXPECT_TRUE(SameColor(end, Color{0, 255, 0, 255})) << "marker " << i;
            // The row below uses the darker shade of the same colour, since a bar has an upper and
            // a lower tint.
            EXPECT_TRUE(SameColor(ScreenPixel(m.x + 23, m.y - 3), Color{0, 180, 0, 255})) << "marker " << i;
        }
    }
    // One point of lore below round(level x 1.1): every bar is grey and full.
    ActorDef* rat = wounded.definition;
    // All rats share this definition, so the level is put back before the test ends.
    const uint8_t savedLevel = rat->identifyLevel;
    // Level 20 x 1.1 gives a threshold of 22: a lore of 21 falls one short and 22 just reaches it.
    rat->identifyLevel = 20;
    gParty.members[1]->knowledgeSkills[SKILL_MYTHOLOGY] = 21;
    RunFrames(2);
    EXPECT_TRUE(SameColor(ScreenPixel(gBattleState.markers[1].x + 23, gBattleState.markers[1].y - 4),
                          Color{150, 150, 150, 255}));
    gParty.members[1]->knowledgeSkills[SKILL_MYTHOLOGY] = 22;
    RunFrames(2);
    EXPECT_TRUE(SameColor(ScreenPixel(gBattleState.markers[1].x + 23, gBattleState.markers[1].y - 4),
                          Color{0, 255, 0, 255}));
    // With no lore the bars turn grey again, so the panel follows the skill from frame to frame
    // while it is open.
    gParty.members[1]->knowledgeSkills[SKILL_MYTHOLOGY] = 0;
    RunFrames(2);
    rat->identifyLevel = savedLevel;
    const MonsterMarker& first = gBattleState.markers[0];
    // Marker 0 belongs to the rat with 25 of 100 hit points. Its bar is grey to the last pixel, so
    // without enough lore the length gives nothing away.
    EXPECT_TRUE(SameColor(ScreenPixel(first.x + 23, first.y - 4), Color{150, 150, 150, 255}));
    EXPECT_TRUE(SameColor(ScreenPixel(first.x + 23, first.y - 3), Color{100, 100, 100, 255}));

    Press(KEY_ESCAPE);
    EXPECT_EQ(gBattleScreen.targetingMember, gBattleScreen.selectedMember);  // closes on the release
    Release(KEY_ESCAPE);
    EXPECT_EQ(gBattleScreen.targetingMember, kNoChoice);
    // The Escape that closes the panel must not also pause the game.
    EXPECT_FALSE(gPauseFlag);
    EXPECT_FALSE(SameColor(ScreenPixel(first.x - 1, first.y - 5), kBarFrame));
}

TEST(TargetingPanel, KeysWalkTheMarkersAndGroupsWithWrapAndConfirmToggles) {
    // Markers 0 to 2 belong to group 0, and markers 3 and 4 to group 2.
    ASSERT_NO_FATAL_FAILURE(StartRatBattle({3, 0, 2}));
    ASSERT_NO_FATAL_FAILURE(OpenWithT());
    ASSERT_EQ(UsedMarkers(), 5);
    Character* member = gParty.members[gBattleScreen.selectedMember];
    struct Step {
        int key;
        int marker;
    };
    // Every step starts from the marker the one before it reached, so the order matters. Left and
    // right walk single markers and cross from one group to the next, as A does from 3 to 2. Up
    // and down go to the first marker of another group, and with two filled groups both of them
    // swap between 0 and 3.
    const Step steps[] = {
        {KEY_RIGHT, 0}, {KEY_LEFT, 4},  // from marker 0 back over the free markers to the last used one
        {KEY_RIGHT, 0}, {KEY_D, 1},     {KEY_UP, 3},   // to group 2's first marker, over the empty group 1
        {KEY_UP, 0},    {KEY_DOWN, 3},  {KEY_S, 0},    {KEY_W, 3}, {KEY_A, 2},
    };
    for (const Step& s : steps) {
        Tap(s.key);
        EXPECT_EQ(gBattleScreen.highlightedMarker, s.marker) << "key " << s.key;
        // The hovered monster is a slot in gBattleMonsters, not a marker number, so it is looked
        // up through the marker.
        EXPECT_EQ(gBattleScreen.hoveredMonster, gBattleState.markers[s.marker].monster) << "key " << s.key;
    }
    const int monster = gBattleState.markers[3].monster;
    Tap(KEY_W);
    ASSERT_EQ(gBattleScreen.highlightedMarker, 3);
    Tap(KEY_ENTER);
    EXPECT_EQ(member->targetMonster, monster);
    // Slots run five to a group, so slot 10 or 11 divides to group 2.
    EXPECT_EQ(member->targetGroup, monster / 5);
    // Space confirms just as Enter does, and confirming the monster already aimed at clears it.
    Tap(KEY_SPACE);
    EXPECT_EQ(member->targetMonster, kNoTargetMonster);
    EXPECT_EQ(member->targetGroup, 2);  // clearing keeps the group
    EXPECT_EQ(gBattleScreen.targetingMember, gBattleScreen.selectedMember);
}

TEST(TargetingPanel, BlinkFrameReachesFourAfterEightFramesAndStays) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle({2}));
    ASSERT_NO_FATAL_FAILURE(OpenWithT());
    // The key is held instead of tapped, so the frames after the move can be counted one by one.
    PushKeyDown(KEY_RIGHT);
    RunFrames(1);
    // Stops on the very frame that moves the highlight, which is frame 0 for the counts below.
    for (int i = 0; i < 4 && gBattleScreen.highlightedMarker != 0; ++i) RunFrames(1);  // the frame of the move
    ASSERT_EQ(gBattleScreen.highlightedMarker, 0);
    EXPECT_EQ(gBattleScreen.markerBlinkFrame, 0);
    // The blink frame is half the frames since the move, rounded down: 7 give 3 and 8 give 4.
    RunFrames(7);
    EXPECT_EQ(gBattleScreen.markerBlinkFrame, 3);
    RunFrames(1);
    EXPECT_EQ(gBattleScreen.markerBlinkFrame, 4);
    // After 28 frames plain halving would give 14, so this shows the stop at 4.
    RunFrames(20);
    EXPECT_EQ(gBattleScreen.markerBlinkFrame, 4);
    // The release needs frames of its own, or the next tap would not count as a new press.
    PushKeyUp(KEY_RIGHT);
    RunFrames(2);
    Tap(KEY_RIGHT);  // a move restarts it
    EXPECT_EQ(gBattleScreen.highlightedMarker, 1);
    // The tap itself runs some frames, so the test asks for a value below the end and not for 0.
    EXPECT_LT(gBattleScreen.markerBlinkFrame, 4);
}

TEST(TargetingPanel, ClickTogglesTheTargetAndARightClickClearsIt) {
    // Group 0 has markers 0 and 1, group 1 has markers 2 to 4, so marker 3 is in the middle of
    // group 1.
    ASSERT_NO_FATAL_FAILURE(StartRatBattle({2, 3}));
    ASSERT_NO_FATAL_FAILURE(OpenWithT());
    Character* member = gParty.members[gBattleScreen.selectedMember];
    const MonsterMarker marker = gBattleState.markers[3];
    ASSERT_EQ(marker.group, 1);
    // A monster type without an icon is not drawn but its marker still takes clicks.
    ActorDef* def = gBattleMonsters[marker.monster].definition;
    // The definition is shared by all the rats, so this hides every icon until it is restored
    // below.
    const int32_t savedIcon = def->iconFrame;
    def->iconFrame = -1;
    // An offset of 12 lands in the middle of a marker, whose bar is 24 pixels wide.
    MovePointerTo(marker.x + 12, marker.y + 12);
    EXPECT_EQ(gBattleScreen.hoveredMonster, marker.monster);
    EXPECT_EQ(gBattleScreen.highlightedMarker, 3);
    // The missing bar frame shows that nothing is drawn here, though hovering just worked.
    EXPECT_FALSE(SameColor(ScreenPixel(marker.x - 1, marker.y - 5), kBarFrame));
    ClickAt(marker.x + 12, marker.y + 12, MOUSE_BUTTON_LEFT);
    EXPECT_EQ(member->targetMonster, marker.monster);
    EXPECT_EQ(member->targetGroup, 1);
    ClickAt(marker.x + 12, marker.y + 12, MOUSE_BUTTON_LEFT);
    EXPECT_EQ(member->targetMonster, kNoTargetMonster);
    EXPECT_EQ(member->targetGroup, 1);
    // Restored before the last check, which needs to see a bar frame again.
    def->iconFrame = savedIcon;

    ClickAt(marker.x + 12, marker.y + 12, MOUSE_BUTTON_LEFT);
    ASSERT_EQ(member->targetMonster, marker.monster);
    ClickAt(150, 60, MOUSE_BUTTON_RIGHT);  // anywhere
    EXPECT_EQ(member->targetMonster, kNoTargetMonster);
    EXPECT_EQ(gBattleScreen.targetingMember, gBattleScreen.selectedMember);

    // A monster dying while the panel is open keeps its marker.
    BattleMonster& dying = gBattleMonsters[gBattleState.markers[0].monster];
    // Both the hit points and the death status are set by hand, and the frames that follow let the
    // panel react to them.
    dying.hitPoints = 0;
    dying.statusStrengths[kMonsterStatusDeath] = 1;
    RunFrames(3);
    EXPECT_EQ(UsedMarkers(), 5);
    // The dead rat's bar frame is still drawn, so the markers do not shift while the player is
    // aiming.
    EXPECT_TRUE(SameColor(ScreenPixel(gBattleState.markers[0].x - 1, gBattleState.markers[0].y - 5), kBarFrame));
}

TEST(GroupList, KeysStepOnlyToAGroupWithMonstersAndTheHighlightFollows) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle({2, 1, 0, 1}));
    Character* member = gParty.members[gBattleScreen.selectedMember];
    ASSERT_EQ(member->targetGroup, 0);
    const int panelY = gExploration.panelBackdropY;
    // Line g starts 14 + 11 x g below the panel's top, and the sample is 4 pixels further down: 51
    // below for group 3.
    auto lineHighlighted = [&](int g) {
        const Color c = ScreenPixel(444, panelY + 14 + 11 * g + 4);  // right of the text, inside the bar
        // Even over black, alpha 125 leaves about (125, 102, 58), which clears all three limits.
        return c.r > 100 && c.g > 80 && c.b > 40 && c.r > c.b;      // (255, 209, 119) at alpha 125
    };
    EXPECT_TRUE(lineHighlighted(0));
    EXPECT_FALSE(lineHighlighted(1));
    // Group 0 is the first line, and the step up does not wrap to the last one.
    Tap(KEY_UP);
    EXPECT_EQ(member->targetGroup, 0);
    Tap(KEY_DOWN);
    EXPECT_EQ(member->targetGroup, 1);
    EXPECT_TRUE(lineHighlighted(1));
    EXPECT_FALSE(lineHighlighted(0));
    // The step is refused outright: it does not jump over the empty group to group 3.
    Tap(KEY_DOWN);  // group 2 is empty
    EXPECT_EQ(member->targetGroup, 1);
    // One rat in the first slot of group 2 is enough to let the same key go on to 2 and then 3.
    SpawnBattleMonster(&gBattleMonsters[2 * kMonsterGroupSize], gBattleMonsters[0].definition);
    Tap(KEY_DOWN);
    Tap(KEY_DOWN);
    EXPECT_EQ(member->targetGroup, 3);
    Tap(KEY_DOWN);  // nothing follows group 3
    EXPECT_EQ(member->targetGroup, 3);
    EXPECT_TRUE(lineHighlighted(3));
    Tap(KEY_UP);
    EXPECT_EQ(member->targetGroup, 2);
}

TEST(GroupList, PressingALineAimsAtItsGroupAndARightClickOpensThePanel) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle({2, 3}));
    const int member = gBattleScreen.selectedMember;
    Character* c = gParty.members[member];
    // Any chosen monster would do here. It is set so that the press below has something to clear.
    c->targetMonster = 3;
    const int panelY = gExploration.panelBackdropY;
    MovePointerTo(300, panelY + 14 + 11 + 4);
    // Moving the pointer over the list must leave the selected member alone, or c would be the
    // wrong character.
    ASSERT_EQ(gBattleScreen.selectedMember, member);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    // The button is still down at the checks below, so the aim is taken on the press.
    RunFrames(2);
    EXPECT_EQ(c->targetGroup, 1);
    EXPECT_EQ(c->targetMonster, kNoTargetMonster);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
    ClickAt(300, panelY + 14 + 4, MOUSE_BUTTON_RIGHT);
    EXPECT_EQ(gBattleScreen.targetingMember, member);
    EXPECT_EQ(UsedMarkers(), 5);
}

}  // namespace

namespace {

TEST(GroupList, WithThePadTheGlyphBesideTheTargetLineBlinks) {
    ASSERT_NO_FATAL_FAILURE(StartRatBattle({2}));
    ASSERT_TRUE(AttachRestingPad());
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);  // takes the device; group 1 is empty, so nothing moves
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
    ASSERT_EQ(gParty.members[gBattleScreen.selectedMember]->targetGroup, 0);
    SpriteImage glyphs = MakeNumberedGlyphSheet();
    // The sheet is stored under the id of the pad family in use, so the pad must be attached and
    // active first.
    ASSERT_TRUE(SetGfxSprite(PadGlyphSheetId(gInput.padFamily), &glyphs));
    const int lineY = gExploration.panelBackdropY + 14;
    int seen103 = 0, seen101 = 0;
    // The clock runs from 0 to 120, which is 121 frames, so 130 frames cover a whole cycle.
    for (int frame = 0; frame < 130; ++frame) {
        // Read before the frame runs, because the frame also moves the clock on.
        const int32_t clock = gBattleScreen.groupGlyphClock;  // the clock this frame draws with
        RunFrames(1);
        // The sample lies 8 pixels inside the glyph, whose corner is at 432 across and 4 above the
        // line.
        const Color c = ScreenPixel(432 + 8, lineY - 4 + 8);
        // The red value tells the two glyphs of the numbered sheet apart.
        const int want = clock < 60 ? 103 : 101;
        EXPECT_EQ(c.r, want) << "clock " << clock;
        EXPECT_EQ(c.g, 77) << "clock " << clock;
        (want == 103 ? seen103 : seen101) += 1;
        EXPECT_LE(gBattleScreen.groupGlyphClock, 120);
    }
    // Clock values 0 to 59 show one glyph for 60 frames, and 60 to 120 show the other for 61.
    EXPECT_GE(seen103, 60);
    EXPECT_GE(seen101, 61);
    DetachVirtualPad();
}

}  // namespace
