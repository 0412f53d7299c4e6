// Party movement on small fixture maps: what blocks a step and what the player is told, doors, the boat,
// swimming, the reveal, the step effects, the 3D glide and turn starts and placing the party.
#include "exploration/party_movement.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "exploration/movement_fixture.h"
#include "view/front_lookups.h"
#include "view/view2d_front.h"
#include "view/view3d_camera.h"
#include "view/world_gfx_sets.h"

namespace {

using movement_fixture::kFootstepSound;
using movement_fixture::MovementTest;
using PartyMovement = MovementTest;

// The four steps as seen from facing 1 (+x), the fixture's facing.
struct StepInfo {
    const char* name;
    void (*step)();
    // Asks the same question as the step without taking it, so the two can be compared on one and
    // the same state.
    bool (*probe)();
    // Cell offset of the step. Facing 1 looks along +x, which puts left at +y and right at -y.
    int32_t dx, dy;
    // Sides are numbered like facings (0 is +y, 1 is +x, 2 is -y, 3 is -x) and belong to the
    // target cell, so a step along +x comes in through its side 3.
    uint8_t side;  // the entered side
    // Expected shake direction when the step is blocked. Only the forward step has 0, so the tests
    // also use it to recognise that step.
    int32_t shake;
};
// The door tests pick the forward step as kSteps[0], so it has to stay first.
const StepInfo kSteps[] = {
    {"forward", [] { StepPartyForward(0, 0); }, CanStepForward, 1, 0, 3, 0},
    {"back", [] { StepPartyBack(0); }, CanStepBack, -1, 0, 1, 1},
    {"left", [] { StepPartyLeft(0); }, CanStepLeft, 0, 1, 2, 2},
    {"right", [] { StepPartyRight(0); }, CanStepRight, 0, -1, 0, 3},
};

// The main test loops from OPEN to OWNED_BOAT and uses the value as an index into kObstacleNames,
// so both lists must keep the same order and the same ends.
enum Obstacle {
    OPEN, OPEN_PORTCULLIS, PORTCULLIS, DOOR, WALL, EDGE, BLOCKING_OBJECT, OPEN_OBJECT, BOAT, OWNED_BOAT,
};
const char* const kObstacleNames[] = {"open", "open portcullis", "portcullis", "door", "wall", "edge",
                                      "blocking object", "open object", "boat", "owned boat"};

// Place sets up one obstacle for one step and leaves the target cell in tx_ and ty_, which the
// tests then compare with where the party ended up.
class Steps : public MovementTest {
protected:
    // Puts the obstacle on the step's target; returns the target.
    void Place(Obstacle obstacle, const StepInfo& s) {
        // The edge is made by moving the party, not by changing a cell. For the forward step it
        // stands at (298, 10), so the target (299, 10) lies just off the grid, whose last index is
        // 298.
        if (obstacle == EDGE) {
            gWorld.x = s.dx > 0 ? 298 : s.dx < 0 ? 0 : 10;
            gWorld.y = s.dy > 0 ? 298 : s.dy < 0 ? 0 : 10;
        }
        tx_ = gWorld.x + s.dx;
        ty_ = gWorld.y + s.dy;
        // An edge target has no cell, so this must return before the cell is looked up and
        // written.
        if (obstacle == EDGE) return;
        MapCell* cell = WritableCellAt(map_, tx_, ty_);
        switch (obstacle) {
            case OPEN_PORTCULLIS:
            case PORTCULLIS:
                // 263 keeps only 7 in its low byte, which matches the record's id below. A
                // comparison of the whole value would find no portcullis and let the party
                // through.
                cell->portcullises[s.side] = 256 + 7;  // compared as a byte
                gPortcullises[0].id = 7;
                // Frame 0 is the shut portcullis and the last frame the open one; the id on the
                // cell is the same in both cases.
                gPortcullises[0].frame = obstacle == PORTCULLIS ? 0 : gPortcullises[0].lastFrame;
                break;
            case DOOR:
                // The placement carries only the door's id. The state comes from the record with
                // that id, so both must say 4.
                AddDoorPlacement(4, map_, tx_, ty_, s.side);
                gDoors[0].id = 4;
                break;
            case WALL: cell->passable[s.side] = 0; break;
            case BLOCKING_OBJECT:
            case OPEN_OBJECT:
                // The two object cases differ only in the last argument: 1 lets the party step
                // onto the object's cell, 0 blocks it.
                InitWorldObject(&gWorldObjects[0], 1, map_->id, tx_, ty_, 0, obstacle == OPEN_OBJECT ? 1 : 0);
                break;
            case BOAT:
            case OWNED_BOAT:
                gParty.boatMap = map_->id;
                gParty.boatX = tx_;
                gParty.boatY = ty_;
                // Both boat cases put the boat on water at the target, so ownership alone decides
                // between boarding and being refused.
                gParty.ownsBoat = obstacle == OWNED_BOAT ? 1 : 0;
                cell->water = 1;
                break;
            default: break;
        }
    }
    int32_t tx_ = 0;
    int32_t ty_ = 0;
};

TEST_F(Steps, EveryStepAgainstEveryObstacleWithAndWithoutALineShowing) {
    for (const StepInfo& s : kSteps) {
        for (int o = OPEN; o <= OWNED_BOAT; ++o) {
            for (bool showing : {false, true}) {
                // Each combination needs a fresh world. TearDown has to come first: SetUp saves
                // the party's member pointers, and a second SetUp in a row would save the
                // fixture's own members over the real ones.
                TearDown();
                SetUp();
                const Obstacle obstacle = static_cast<Obstacle>(o);
                Place(obstacle, s);
                // Read after Place, because the edge case moves the party.
                const int32_t x0 = gWorld.x, y0 = gWorld.y;
                if (showing) ShowOtherLine();
                const std::string before = Line();
                // The probe runs before the step, while the party still stands at the start.
                const bool probe = s.probe();
                s.step();
                SCOPED_TRACE(std::string(s.name) + " / " + kObstacleNames[o] + (showing ? " / line showing" : ""));

                const bool moves = obstacle == OPEN || obstacle == OPEN_PORTCULLIS || obstacle == OPEN_OBJECT ||
                                   obstacle == OWNED_BOAT;
                // A door straight ahead is opened rather than bumped into, so it gives no move, no
                // sound, no shake and no text. A door met sideways or backwards blocks like a
                // portcullis.
                const bool forwardDoor = obstacle == DOOR && s.shake == 0;
                // These obstacles replace a line that is already showing. Walls, edges, objects
                // and the boat without an owner speak only when the status line is empty, and
                // otherwise leave the other text standing.
                const bool hardBlock = obstacle == PORTCULLIS || (obstacle == DOOR && !forwardDoor);
                std::string text = before;
                if (hardBlock) text = "Ouch!";
                if (!showing && (obstacle == WALL || obstacle == EDGE || obstacle == BLOCKING_OBJECT)) text = "Ouch!";
                if (!showing && obstacle == BOAT) text = "Boat is without power!";

                // The owned boat is the one case where probe and step disagree: the step boards
                // it, yet the probe answers no.
                EXPECT_EQ(probe, moves && obstacle != OWNED_BOAT);
                EXPECT_EQ(gWorld.x, moves ? tx_ : x0);
                EXPECT_EQ(gWorld.y, moves ? ty_ : y0);
                EXPECT_EQ(Line(), text);
                EXPECT_EQ(Played(kBumpSound), !moves && !forwardDoor);
                EXPECT_EQ(gViewCamera.shakeFrames, !moves && !forwardDoor ? 6 : 0);
                // Without a new shake the direction says nothing about this step, so it is checked
                // only for a real block.
                if (!moves && !forwardDoor) {
                    EXPECT_EQ(gViewCamera.shakeDirection, s.shake);
                }
                EXPECT_EQ(gParty.stepCounter, moves ? 1 : 0);
                EXPECT_EQ(gParty.inBoat, obstacle == OWNED_BOAT ? 1 : 0);
                if (obstacle == DOOR) {
                    EXPECT_EQ(gDoors[0].opening, forwardDoor ? 1 : 0);
                }
            }
        }
    }
}

TEST_F(Steps, ProbesRefuseAnOpenDoorAndChangeNothing) {
    Place(DOOR, kSteps[0]);
    // Even a door already part way through its opening refuses the probe, and asking must not push
    // its frame counter on.
    gDoors[0].opening = 1;
    gDoors[0].frame = 5;
    EXPECT_FALSE(CanStepForward());
    EXPECT_EQ(gDoors[0].frame, 5);
    gDoors[0].id = 9;  // the placement names no record: no door
    EXPECT_TRUE(CanStepForward());
    EXPECT_EQ(gWorld.x, 10);
    EXPECT_EQ(gStatusToast.frames, 0);
}

TEST_F(Steps, LockedDoorSaysLockedOnceAndStillShakes) {
    Place(DOOR, kSteps[0]);
    gDoors[0].lock = 3;
    // The lock shares id 3 with the door and stays locked, as nothing sets its unlocked flag.
    AddLock(10, 2, 0, 0, 3);
    StepPartyForward(0, 0);
    EXPECT_EQ(Line(), "Locked!");
    EXPECT_TRUE(Played(kBumpSound));
    EXPECT_EQ(gViewCamera.shakeFrames, 6);
    EXPECT_EQ(gDoors[0].opening, 0);

    ArmSounds();
    // A running shake is not restarted, so the counter must be back at 0 for the second press to
    // show a new one.
    gViewCamera.shakeFrames = 0;
    gStatusToast.frames = 30;
    std::strcpy(gStatusToast.text, "Other");
    // With another line showing, the locked door keeps both its text and its bump sound back, but
    // the view still shakes.
    StepPartyForward(0, 0);
    EXPECT_EQ(Line(), "Other");
    EXPECT_FALSE(Played(kBumpSound));
    EXPECT_EQ(gViewCamera.shakeFrames, 6);
    EXPECT_EQ(gWorld.x, 10);
}

TEST_F(Steps, ADoorOpensWhenItsLockIsOpenOrNamesNoLock) {
    // Lock 3 exists and is set unlocked below; 77 matches no lock record. Neither may hold the
    // door shut.
    for (int32_t lockId : {3, 77}) {
        TearDown();
        SetUp();
        Place(DOOR, kSteps[0]);
        gDoors[0].lock = lockId;
        gDoors[0].openSound = 28;
        AddLock(10, 2, 0, 0, 3)->unlocked = 1;
        StepPartyForward(0, 0);
        EXPECT_EQ(gDoors[0].opening, 1) << lockId;
        EXPECT_TRUE(Played(28)) << lockId;
        EXPECT_EQ(Line(), "") << lockId;
        // Opening a door is not a step: the party stays in its cell until the animation has run
        // far enough.
        EXPECT_EQ(gWorld.x, 10) << lockId;
    }
}

// Puts a door of kind 2 straight ahead and gives that kind an opening animation of 8 frames. Each
// AdvanceDoorAnimations call then counts the door's frame up against that length, with no need for
// a loaded sprite.
class DoorWalk : public Steps {
protected:
    void SetUp() override {
        Steps::SetUp();
        Place(DOOR, kSteps[0]);
        gDoors[0].kind = 2;
        gDoorKinds[0].id = 2;
        player_.length = kLength;
        gDoorKinds[0].openingAnimation = &player_;
    }
    void TearDown() override {
        // The global door kind points at player_, which dies with the fixture object, so it must
        // be cleared before the next test can follow that pointer.
        gDoorKinds[0] = DoorKind{};
        Steps::TearDown();
    }
    static constexpr int32_t kLength = 8;
    SpriteAnimPlayer player_{};
};

TEST_F(DoorWalk, ThePartyWalksThroughAsTheCounterPassesLMinus3AndTheDoorClosesAfterLPlus1Frames) {
    StepPartyForward(0, 0);
    ASSERT_EQ(gDoors[0].opening, 1);
    // With a length of 8 the party moves on the 6th advance, the door still counts as opening
    // after the 8th, and the 9th closes it and sets the frame back to 0.
    for (int32_t frame = 1; frame <= kLength + 1; ++frame) {
        // The presses stop after frame 5. Once the party stands in the doorway cell at x 11,
        // another press would carry it on to the next cell.
        if (frame < kLength - 2) StepPartyForward(0, 0);  // pressed again while it opens: nothing
        AdvanceDoorAnimations();
        SCOPED_TRACE(frame);
        EXPECT_EQ(gWorld.x, frame >= kLength - 2 ? 11 : 10);
        EXPECT_EQ(gDoors[0].opening, frame <= kLength ? 1 : 0);
        EXPECT_EQ(gDoors[0].frame, frame <= kLength ? frame : 0);
    }
    // The repeated presses and the walk through the door together count as one step.
    EXPECT_EQ(gParty.stepCounter, 1);
}

TEST_F(DoorWalk, TheWalkThroughIsImmediateIn3D) {
    gViewCamera.is3D = true;
    StepPartyForward(0, 0);
    // Six advances reach the frame at which the party walks through. It must already be in the new
    // cell, with no glide started, although a normal 3D step would glide.
    for (int32_t frame = 1; frame <= kLength - 2; ++frame) AdvanceDoorAnimations();
    EXPECT_EQ(gWorld.x, 11);
    EXPECT_EQ(gViewCamera.glideStepX, 0.0f);
}

TEST_F(DoorWalk, ADoorNotInFrontOpensWithoutMovingTheParty) {
    StepPartyForward(0, 0);
    // The party now faces 0 while the door stands on the +x side, so the door runs its whole cycle
    // without anyone walking through.
    TurnPartyLeft();
    for (int32_t frame = 1; frame <= kLength + 1; ++frame) AdvanceDoorAnimations();
    EXPECT_EQ(gWorld.x, 10);
    EXPECT_EQ(gDoors[0].opening, 0);
}

TEST_F(DoorWalk, AKindWithoutAnimationClosesAtOnce) {
    // Three ways to have no usable animation: a length of 0, a kind that matches no record, and a
    // frame counter already at its largest value.
    for (int32_t variant = 0; variant < 3; ++variant) {
        gDoors[0].opening = 1;
        // Adding 1 to INT32_MAX would overflow a signed integer, so this variant checks that the
        // door closes even from there.
        gDoors[0].frame = variant == 2 ? INT32_MAX : 0;
        player_.length = variant == 0 ? 0 : kLength;
        gDoors[0].kind = variant == 1 ? 9 : 2;  // 9: no such kind
        AdvanceDoorAnimations();
        EXPECT_EQ(gDoors[0].opening, 0) << variant;
        EXPECT_EQ(gDoors[0].frame, 0) << variant;
        EXPECT_EQ(gWorld.x, 10) << variant;
    }
}

// The party stands on land at (10, 10) before a strip of water from x 11 to 13, with its own boat
// waiting in the first water cell.
class BoatRide : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        for (int32_t x = 11; x <= 13; ++x) WritableCellAt(map_, x, 10)->water = 1;
        gParty.boatMap = map_->id;
        gParty.boatX = 11;
        gParty.boatY = 10;
        gParty.ownsBoat = 1;
    }
};

TEST_F(BoatRide, BoardingIsAtOnceEvenIn3DAndTheBoatFollowsAlongWater) {
    gViewCamera.is3D = true;
    StepPartyForward(0, 0);
    EXPECT_EQ(gWorld.x, 11);
    EXPECT_EQ(gWorld.stepToggle, 1);
    EXPECT_EQ(gParty.inBoat, 1);
    EXPECT_EQ(gViewCamera.glideStepX, 0.0f);
    EXPECT_EQ(members_[0].stamina, 50);  // no drain in the boat

    gViewCamera.is3D = false;
    // From water to water the boat's stored place moves along with the party, from x 11 to x 12.
    StepPartyForward(0, 0);
    EXPECT_EQ(gWorld.x, 12);
    EXPECT_EQ(gParty.boatX, 12);
    EXPECT_EQ(gParty.boatY, 10);
    EXPECT_EQ(gParty.boatMap, map_->id);
    TurnPartyLeft();
    StepPartyForward(0, 0);  // onto land at (12, 11)
    EXPECT_EQ(gWorld.y, 11);
    EXPECT_EQ(gParty.inBoat, 0);
    EXPECT_EQ(gParty.boatX, 12);
    EXPECT_EQ(gParty.boatY, 10);
    // The boat stays behind on the last water cell and keeps facing 1, although the party had
    // turned to 0 before it stepped ashore.
    EXPECT_EQ(gParty.boatFacing, 1);
}

// The party's own cell is water, so DrainSwimmingStamina can be called directly without taking a
// step.
class Swimming : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        WritableCellAt(map_, 10, 10)->water = 1;
    }
};

TEST_F(Swimming, DrainByBand) {
    struct Case {
        uint8_t skill;
        int32_t stamina, staminaMax;
        int32_t expectStamina;
        bool dead;
    };
    const Case cases[] = {
        {4, 50, 50, 0, true},     // below 5: drowns
        {99, 50, 50, 44, false},  // 12 % of 50 = 6
        {120, 7, 50, 1, false},
        {99, 6, 50, 0, true},     // 6 - 6 is not above 0
        {99, 0, 5, 0, true},      // the drain rounds to 0, Stamina 0 still dies
    };
    for (const Case& c : cases) {
        members_[0].physicalSkills[SKILL_SWIMMING] = c.skill;
        members_[0].stamina = c.stamina;
        members_[0].staminaMax = c.staminaMax;
        members_[0].hitPoints = 30;
        // The dead are skipped by the drain, so a member who drowned in one case must be revived
        // for the next.
        members_[0].deadMarker = 0;
        DrainSwimmingStamina();
        EXPECT_EQ(members_[0].stamina, c.expectStamina) << int(c.skill) << " " << c.stamina;
        EXPECT_EQ(members_[0].deadMarker != 0, c.dead) << int(c.skill) << " " << c.stamina;
        EXPECT_EQ(members_[0].hitPoints, c.dead ? 0 : 30) << int(c.skill) << " " << c.stamina;
    }
}

TEST_F(Swimming, NoDrainInTheBoatOffWaterOrForTheDead) {
    // Swimming 4 would drown the member at once, so a missed exemption below could not go
    // unnoticed.
    members_[0].physicalSkills[SKILL_SWIMMING] = 4;
    gParty.inBoat = 1;
    DrainSwimmingStamina();
    EXPECT_EQ(members_[0].stamina, 50);
    gParty.inBoat = 0;
    // Only a water value of 1 is swum in; a cell holding 2 costs nothing.
    WritableCellAt(map_, 10, 10)->water = 2;
    DrainSwimmingStamina();
    EXPECT_EQ(members_[0].stamina, 50);
    WritableCellAt(map_, 10, 10)->water = 1;
    members_[0].deadMarker = 1;
    DrainSwimmingStamina();
    EXPECT_EQ(members_[0].stamina, 50);
}

// Skill decides the share of the maximum lost: a low and a span here give the range, so skill 5
// loses 88 to 100 percent and skill 10 loses 55 to 65. A span of 0 marks members for whom no
// random number is drawn.
TEST_F(Swimming, DrawsFollowPartyOrderOnePerLivingMemberInTheBand) {
    const uint8_t skills[kPartySize] = {5, 99, 10, 4, 98, 50};
    const int32_t lows[kPartySize] = {88, 0, 55, 0, 12, 17};
    const int32_t spans[kPartySize] = {13, 0, 11, 0, 3, 9};
    for (int i = 0; i < kPartySize; ++i) {
        members_[i].physicalSkills[SKILL_SWIMMING] = skills[i];
        members_[i].stamina = members_[i].staminaMax = 200;
    }
    members_[5].deadMarker = 1;
    // The same seed is set twice. The first run of numbers works out the expected values, the
    // second feeds the real drain, so one draw too many or in another order shifts the results
    // after it.
    std::srand(1234);
    int32_t expected[kPartySize] = {};
    for (int i = 0; i < kPartySize; ++i) {
        expected[i] = 200;
        // The dead member takes no draw and keeps all 200.
        if (i == 5) continue;
        if (skills[i] < 5) {
            expected[i] = 0;
        } else {
            // For skill 10 a remainder of 0 gives 55 percent, which leaves 200 - 110 = 90.
            const int32_t p = spans[i] == 0 ? 12 : lows[i] + std::rand() % spans[i];
            expected[i] = 200 - 200 * p / 100;
        }
    }
    std::srand(1234);
    DrainSwimmingStamina();
    for (int i = 0; i < kPartySize; ++i) EXPECT_EQ(members_[i].stamina, expected[i]) << i;
}

TEST_F(PartyMovement, RevealMarksTheCellAndOnlyNeighboursWithTheBoatOrAnObject) {
    InitWorldObject(&gWorldObjects[0], 1, map_->id, 11, 10, 0, 1);
    InitWorldObject(&gWorldObjects[1], 2, map_->id, 11, 11, 0, 1);  // diagonal
    InitWorldObject(&gWorldObjects[2], 3, map_->id, 10, 9, 0, 1);
    // A removed object must not reveal its cell, although its record still holds the place.
    gWorldObjects[2].removed = 1;
    gParty.boatMap = map_->id;
    gParty.boatX = 10;
    gParty.boatY = 11;
    RevealAutomapAroundParty();
    EXPECT_EQ(map_->explored[10][10], 1);
    EXPECT_EQ(map_->explored[11][10], 1);
    EXPECT_EQ(map_->explored[10][11], 1);
    EXPECT_EQ(map_->explored[11][11], 0);
    EXPECT_EQ(map_->explored[10][9], 0);
    EXPECT_EQ(map_->explored[9][10], 0);
    gWorld.x = 0;
    // In this corner two neighbours, x -1 and y 299, fall outside the grid.
    gWorld.y = 298;
    RevealAutomapAroundParty();  // neighbours off the grid are skipped
    EXPECT_EQ(map_->explored[0][298], 1);
}

TEST_F(PartyMovement, EveryCompletedStepRunsTheSameEffects) {
    InitWorldObject(&gWorldObjects[0], 1, map_->id, 12, 10, 0, 1);
    for (const StepInfo& s : kSteps) {
        TearDown();
        SetUp();
        // The object lies two cells away, so it becomes a neighbour only after the first step. Its
        // cell being revealed shows that the reveal runs from the new place.
        InitWorldObject(&gWorldObjects[0], 1, map_->id, 10 + s.dx + s.dx, 10 + s.dy + s.dy, 0, 1);
        WritableCellAt(map_, 10 + s.dx, 10 + s.dy)->water = 1;
        s.step();
        SCOPED_TRACE(s.name);
        EXPECT_FALSE(Played(kFootstepSound));  // on water
        EXPECT_EQ(map_->explored[10 + s.dx][10 + s.dy], 1);
        EXPECT_EQ(map_->explored[10 + 2 * s.dx][10 + 2 * s.dy], 1);
        // Swimming 99 costs 12 percent of 50, so 6 points are gone after one step into water.
        EXPECT_EQ(members_[0].stamina, 44);
        EXPECT_EQ(gParty.stepCounter, 1);
        EXPECT_EQ(gParty.arrivedByTeleport, 0);
        EXPECT_EQ(gNpcCheckRequested, 1);
        EXPECT_FALSE(Played(kBumpSound));
        // The second step lands on the object's dry, walkable cell, where the footstep sounds
        // again.
        s.step();  // off water
        EXPECT_TRUE(Played(kFootstepSound));
        EXPECT_EQ(gParty.stepCounter, 2);
    }
}

TEST_F(PartyMovement, FootstepsOnlyWithSoundEffectsOn) {
    gSettings.effectsOn = 0;
    StepPartyForward(0, 0);
    EXPECT_EQ(gWorld.x, 11);
    EXPECT_FALSE(Played(kFootstepSound));
    // The party now stands at x 11 and enters x 12 through side 3. The setting silences the bump
    // too, but the text still appears.
    WritableCellAt(map_, 12, 10)->passable[3] = 0;
    StepPartyForward(0, 0);
    EXPECT_FALSE(Played(kBumpSound));
    EXPECT_EQ(Line(), "Ouch!");
}

TEST_F(PartyMovement, ABlockedStepOnlyRevealsBumpsAndShakes) {
    WritableCellAt(map_, 11, 10)->passable[3] = 0;
    InitWorldObject(&gWorldObjects[0], 1, map_->id, 10, 11, 0, 1);
    StepPartyForward(0, 0);
    // The reveal runs even though the step fails, while the counter, the teleport mark and the NPC
    // check stay as they were.
    EXPECT_EQ(map_->explored[10][10], 1);
    EXPECT_EQ(map_->explored[10][11], 1);
    EXPECT_EQ(gParty.stepCounter, 0);
    EXPECT_EQ(gParty.arrivedByTeleport, 1);
    EXPECT_EQ(gNpcCheckRequested, 0);
    EXPECT_FALSE(Played(kFootstepSound));
    EXPECT_TRUE(Played(kBumpSound));
    EXPECT_EQ(gViewCamera.shakeFrames, 6);
}

TEST_F(PartyMovement, AShakeDoesNotRestartWhileOneRuns) {
    StartViewShake(2);
    gViewCamera.shakeFrames = 3;
    StartViewShake(1);
    EXPECT_EQ(gViewCamera.shakeFrames, 3);
    EXPECT_EQ(gViewCamera.shakeDirection, 2);
}

// Cells are 2 units wide and y runs along -z, so (10, 10) has its centre at (21, -21). Facing 1,
// the eye goes from 20.1 to 22.1 in x, in increments of 0.2.
TEST_F(PartyMovement, In3DAStepStartsAGlideAndASecondOnTheSameAxisIsIgnored) {
    struct Case {
        uint8_t facing;
        float targetX, targetZ, stepX, stepZ;
        int32_t cellX, cellY;
    };
    // The eye rests 0.9 behind the centre of (10, 10) = (21, -21).
    const Case cases[] = {
        {0, 21.0f, -22.1f, 0.0f, -0.2f, 10, 11},
        {1, 22.1f, -21.0f, 0.2f, 0.0f, 11, 10},
        {2, 21.0f, -19.9f, 0.0f, 0.2f, 10, 9},
        {3, 19.9f, -21.0f, -0.2f, 0.0f, 9, 10},
    };
    for (const Case& c : cases) {
        ResetViewCamera();
        gViewCamera.is3D = true;
        gWorld.facing = c.facing;
        StepPartyForward(0, 0);
        SCOPED_TRACE(int(c.facing));
        EXPECT_EQ(gWorld.x, 10);
        EXPECT_EQ(gWorld.y, 10);
        EXPECT_NEAR(gViewCamera.glideTargetX, c.targetX, 1e-4f);
        EXPECT_NEAR(gViewCamera.glideTargetZ, c.targetZ, 1e-4f);
        EXPECT_EQ(gViewCamera.glideStepX, c.stepX);
        EXPECT_EQ(gViewCamera.glideStepZ, c.stepZ);
        EXPECT_EQ(gViewCamera.glideTargetCellX, c.cellX);
        EXPECT_EQ(gViewCamera.glideTargetCellY, c.cellY);
        // The eye is moved off its resting place so that a second press which worked out a new
        // target from it would give a different result.
        gViewCamera.eyeX += 0.5f;
        gViewCamera.eyeZ += 0.5f;
        StepPartyForward(0, 0);
        EXPECT_NEAR(gViewCamera.glideTargetX, c.targetX, 1e-4f);
        EXPECT_NEAR(gViewCamera.glideTargetZ, c.targetZ, 1e-4f);
        // Starting a glide is not yet a completed step: the cell and the counter stay unchanged.
        EXPECT_EQ(gParty.stepCounter, 0);
    }
    ResetViewCamera();
    gViewCamera.is3D = true;
    gWorld.facing = 1;
    StepPartyForward(0, 1);  // immediate
    EXPECT_EQ(gWorld.x, 11);
    EXPECT_EQ(gViewCamera.glideStepX, 0.0f);
}

TEST_F(PartyMovement, TurnsIn2DAreAtOnceAndFlipTheToggle) {
    TurnPartyLeft();
    EXPECT_EQ(gWorld.facing, 0);
    EXPECT_EQ(gWorld.stepToggle, 1);
    TurnPartyRight();
    TurnPartyRight();
    EXPECT_EQ(gWorld.facing, 2);
    // Three turns flip the toggle three times, from 0 through 1 and 0 back to 1.
    EXPECT_EQ(gWorld.stepToggle, 1);
}

TEST_F(PartyMovement, TheEightTurnRowsIn3D) {
    struct Case {
        uint8_t facing;
        bool left;
        float dirX, dirZ, turnX, turnZ, shiftX, shiftZ, glideX;
        uint8_t target;
    };
    // The shift swings the eye round the cell's centre. Turning left from facing 0, it goes from
    // (21, -20.1), behind facing 0, to (21.9, -21), behind facing 3: 0.9 in x and -0.9 in z.
    const Case cases[] = {
        {0, true, -1, 0, -0.1f, 0, 0.9f, -0.9f, 0.1f, 3},  {1, true, 0, -1, 0, -0.1f, 0.9f, 0.9f, 0.1f, 0},
        {2, true, 1, 0, 0.1f, 0, -0.9f, 0.9f, -0.1f, 1},   {3, true, 0, 1, 0, 0.1f, -0.9f, -0.9f, -0.1f, 2},
        {0, false, 1, 0, 0.1f, 0, -0.9f, -0.9f, -0.1f, 1}, {1, false, 0, 1, 0, 0.1f, 0.9f, -0.9f, 0.1f, 2},
        {2, false, -1, 0, -0.1f, 0, 0.9f, 0.9f, 0.1f, 3},  {3, false, 0, -1, 0, -0.1f, -0.9f, 0.9f, -0.1f, 0},
    };
    for (const Case& c : cases) {
        ResetViewCamera();
        gViewCamera.is3D = true;
        gWorld.facing = c.facing;
        // The expected shifts are measured from the eye, so it must first rest in its proper place
        // for this facing.
        PlaceCameraAtCell(10, 10, c.facing, true);
        const float eyeX = gViewCamera.eyeX, eyeZ = gViewCamera.eyeZ;
        c.left ? TurnPartyLeft() : TurnPartyRight();
        SCOPED_TRACE(std::to_string(c.facing) + (c.left ? " left" : " right"));
        // In 3D the key press only starts the turn, so the party's facing and toggle are still the
        // old ones and the new facing waits in targetFacing.
        EXPECT_EQ(gWorld.facing, c.facing);
        EXPECT_EQ(gWorld.stepToggle, 0);
        EXPECT_EQ(gViewCamera.turnTargetDirX, c.dirX);
        EXPECT_EQ(gViewCamera.turnTargetDirZ, c.dirZ);
        EXPECT_EQ(gViewCamera.turnStepX, c.turnX);
        EXPECT_EQ(gViewCamera.turnStepZ, c.turnZ);
        EXPECT_NEAR(gViewCamera.glideTargetX - eyeX, c.shiftX, 1e-5f);
        EXPECT_NEAR(gViewCamera.glideTargetZ - eyeZ, c.shiftZ, 1e-5f);
        EXPECT_EQ(gViewCamera.glideStepX, c.glideX);
        EXPECT_EQ(gViewCamera.targetFacing, c.target);
        const float targetX = gViewCamera.glideTargetX;
        c.left ? TurnPartyRight() : TurnPartyLeft();  // nothing while a turn runs
        EXPECT_EQ(gViewCamera.glideTargetX, targetX);
        EXPECT_EQ(gViewCamera.targetFacing, c.target);
    }
}

TEST_F(PartyMovement, PlacePartyAtRefusesBadPlacesAndChangesNothing) {
    MapRecord* other = &gMaps[1];
    other->id = 8;
    ResetMapRecord(other);
    struct Case {
        int32_t map, x, y, facing;
    };
    // One fault in each row: an unknown map, x below 0, y past 298, facing above 3, facing below
    // -1, and map id 0.
    const Case refused[] = {{99, 4, 4, 0}, {8, -1, 4, 0}, {8, 4, 299, 0}, {8, 4, 4, 4}, {8, 4, 4, -2}, {0, 4, 4, 0}};
    for (const Case& c : refused) {
        EXPECT_FALSE(PlacePartyAt(c.map, c.x, c.y, c.facing)) << c.map << " " << c.x << " " << c.y << " " << c.facing;
        EXPECT_EQ(gWorld.currentMap, map_);
        EXPECT_EQ(gWorld.x, 10);
        EXPECT_EQ(gWorld.y, 10);
        EXPECT_EQ(gWorld.facing, 1);
    }
    // Leftover camera motion, there so that the successful placement has something to clear.
    gViewCamera.glideStepZ = 0.2f;
    gViewCamera.slideKind = SLIDE_FORWARD;
    InitWorldObject(&gWorldObjects[0], 1, 8, 4, 5, 0, 1);
    // A facing of -1 is allowed and keeps the present one, here 1.
    EXPECT_TRUE(PlacePartyAt(8, 4, 4, -1));
    EXPECT_EQ(gWorld.currentMap, other);
    EXPECT_EQ(gWorld.x, 4);
    EXPECT_EQ(gWorld.facing, 1);
    EXPECT_EQ(other->explored[4][4], 1);
    EXPECT_EQ(other->explored[4][5], 1);
    EXPECT_EQ(gViewCamera.glideStepZ, 0.0f);
    EXPECT_EQ(gViewCamera.slideKind, SLIDE_NONE);
    EXPECT_EQ(gViewCamera.glideTargetCellX, 4);
    // The last valid x and the first valid y are both accepted.
    EXPECT_TRUE(PlacePartyAt(8, 298, 0, 3));
    EXPECT_EQ(gWorld.facing, 3);
}

}  // namespace
