// Placement, door swing, animation steps and cloud pan of the 3D cell models, as pure functions.
#include "view/view3d_models.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "assets/anim_player.h"
#include "view/object_gfx_sets.h"
#include "view/world_gfx_sets.h"
#include "world/doors_chests.h"

namespace {

constexpr Vector3 kNoOffset{0.0f, 0.0f, 0.0f};

// One row of the table. The placement is computed while the table is built; x, y, z and angle are
// what it should hold, and they are not looked at when draw is false.
struct PlacementCase {
    const char* what;
    ModelPlacement placed;
    bool draw;
    float x, y, z, angle;
};

// A cell is 2 by 2 world units, with map y running towards negative z. Cell (5, 7), side 2, starts
// at x 11, z -14; the offset (0.5, 0.1, -0.25) makes that 11.5 and -14.25, and the height 0.625 +
// 0.1 = 0.725. Walls, levers and centre models refuse a side outside 0 to 3, while doors fall back
// to side 3. Grounded counts only when it is exactly 1.
TEST(View3DModels, PlacementTable) {
    const PlacementCase cases[] = {
        {"wall side 2", PlaceWallModel(0, 0, 2, kNoOffset, 0), true, 1.0f, 0.625f, 0.0f, 0.0f},
        {"wall side 1", PlaceWallModel(0, 0, 1, kNoOffset, 0), true, 2.0f, 0.625f, -1.0f, 90.0f},
        {"wall side 0", PlaceWallModel(0, 0, 0, kNoOffset, 0), true, 1.0f, 0.625f, -2.0f, 180.0f},
        {"wall side 3", PlaceWallModel(0, 0, 3, kNoOffset, 0), true, 0.0f, 0.625f, -1.0f, 270.0f},
        {"wall grounded", PlaceWallModel(0, 0, 2, kNoOffset, 1), true, 1.0f, 0.0f, 0.0f, 0.0f},
        {"wall grounded 2 is lifted", PlaceWallModel(0, 0, 2, kNoOffset, 2), true, 1.0f, 0.625f, 0.0f, 0.0f},
        {"wall offset", PlaceWallModel(5, 7, 2, Vector3{0.5f, 0.1f, -0.25f}, 0), true, 11.5f, 0.725f, -14.25f,
         0.0f},
        {"wall side 4", PlaceWallModel(0, 0, 4, kNoOffset, 0), false, 0.0f, 0.0f, 0.0f, 0.0f},
        {"door side 4 as side 3", PlaceDoorModel(0, 0, 4, kNoOffset, 0), true, 0.0f, 0.625f, -1.0f, 270.0f},
        {"door side -1 as side 3", PlaceDoorModel(0, 0, -1, kNoOffset, 1), true, 0.0f, 0.0f, -1.0f, 270.0f},
        {"lever side 0", PlaceLeverModel(0, 0, 0, kNoOffset), true, 1.0f, 0.775f, -2.1f, 180.0f},
        {"lever side 2", PlaceLeverModel(0, 0, 2, kNoOffset), true, 1.0f, 0.775f, 0.0f, 0.0f},
        {"lever side 5", PlaceLeverModel(0, 0, 5, kNoOffset), false, 0.0f, 0.0f, 0.0f, 0.0f},
        {"fountain side 3", PlaceFountainModel(0, 0, 3, kNoOffset), true, 0.0f, 0.775f, -1.0f, 270.0f},
        {"fountain side 1", PlaceFountainModel(0, 0, 1, kNoOffset), true, 2.0f, 0.625f, -1.0f, 90.0f},
        {"fountain side 0", PlaceFountainModel(0, 0, 0, kNoOffset), true, 1.0f, 0.625f, -2.1f, 180.0f},
        {"chest side 1", PlaceCentreModel(3, 4, 1, kNoOffset), true, 7.0f, 0.0f, -9.0f, 90.0f},
        {"chest side 4", PlaceCentreModel(0, 0, 4, kNoOffset), false, 0.0f, 0.0f, 0.0f, 0.0f},
        {"object facing 4", PlaceCentreModel(2, 2, 4, kNoOffset), false, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.placed.draw, c.draw);
        // The zeros in the rows that are not drawn are fillers, so the comparison stops here for
        // them.
        if (!c.draw) continue;
        EXPECT_NEAR(c.placed.position.x, c.x, 1e-5f);
        EXPECT_NEAR(c.placed.position.y, c.y, 1e-5f);
        EXPECT_NEAR(c.placed.position.z, c.z, 1e-5f);
        EXPECT_FLOAT_EQ(c.placed.angle, c.angle);
    }
}

// A door leaf 1.0 wide centred on its origin: the hinge is one of its two x edges.
TEST(View3DModels, DoorHingeBySide) {
    // The same measurements as the leaf drawn in the pixel test, so the hinges found here are the
    // ones seen there.
    const BoundingBox leaf{Vector3{-0.5f, -0.625f, -0.03f}, Vector3{0.5f, 0.625f, 0.03f}};
    const Vector3 one{1.0f, 1.0f, 1.0f};
    struct Case { int32_t side; float x, z; };
    const Case cases[] = {
        {0, 1.5f, -2.0f},   // larger world x
        {2, 0.5f, 0.0f},    // smaller world x
        {1, 2.0f, -0.5f},   // larger world z
        {3, 0.0f, -1.5f},   // smaller world z
        {7, 0.0f, -1.5f},   // placed as side 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // On side 0 the leaf is centred at x 1, z -2, which puts its edges at x 0.5 and 1.5; on
        // side 3 it is centred at x 0, z -1, with edges at z -1.5 and -0.5. The table names which
        // of the two must be chosen.
        const ModelPlacement at = PlaceDoorModel(0, 0, c.side, kNoOffset, 0);
        const Vector2 hinge = ChooseDoorHinge(leaf, c.side, at.position, one);
        EXPECT_NEAR(hinge.x, c.x, 1e-5f);
        // The hinge is a point on the floor plan: the y field of the Vector2 carries world z.
        EXPECT_NEAR(hinge.y, c.z, 1e-5f);
    }
    // A zero-width model scores both edges alike: the min x edge wins.
    const BoundingBox flat{Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f}};
    // Both edges fall on x 1.0, so the result must be the placement itself whichever edge is
    // taken.
    const Vector2 tie = ChooseDoorHinge(flat, 0, Vector3{1.0f, 0.0f, -2.0f}, one);
    EXPECT_NEAR(tie.x, 1.0f, 1e-5f);
}

// The leaf turns in jumps of 15 degrees, not smoothly: with a length of 68, frame 13 still gives 0
// and frame 14 gives 15. Frames beyond the ends are held at 0 and 60 degrees. An opening value
// other than 1 means a closed leaf even at the last frame, and a door without a kind is fully open
// from frame 0.
TEST(View3DModels, DoorOpeningAngle) {
    SpriteAnimPlayer animation{};
    animation.length = 68;
    DoorKind kind;
    kind.openingAnimation = &animation;
    struct Case { uint8_t opening; int32_t frame; const DoorKind* kind; float angle; };
    const Case cases[] = {
        {1, 34, &kind, 30.0f}, {1, 68, &kind, 60.0f}, {1, 0, &kind, 0.0f},   {1, 13, &kind, 0.0f},
        {1, 14, &kind, 15.0f}, {1, 200, &kind, 60.0f}, {1, -5, &kind, 0.0f}, {0, 68, &kind, 0.0f},
        {2, 68, &kind, 0.0f},  {1, 0, nullptr, 60.0f},
    };
    for (const Case& c : cases) {
        DoorRecord door;
        door.opening = c.opening;
        door.frame = c.frame;
        EXPECT_FLOAT_EQ(DoorOpeningAngle(door, c.kind), c.angle) << int(c.opening) << " " << c.frame;
    }
    animation.length = 0;  // no usable animation: fully open
    DoorRecord door;
    door.opening = 1;
    EXPECT_FLOAT_EQ(DoorOpeningAngle(door, &kind), 60.0f);
}

// The arguments are the x and z of the view direction. Starting from a look along negative z, a
// quarter turn adds 420 pixels, so a full circle is 1680. The tolerance allows for an angle worked
// out in floats.
TEST(View3DModels, CloudPanPerFacing) {
    EXPECT_NEAR(CloudPan(0.0f, -1.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(CloudPan(1.0f, 0.0f), 420.0f, 1e-3f);
    EXPECT_NEAR(CloudPan(0.0f, 1.0f), 840.0f, 1e-3f);
    EXPECT_NEAR(CloudPan(-1.0f, 0.0f), 1260.0f, 1e-3f);
}

// After frame 9 the next step would be 12, past the 10 keyframes. The run starts again at 0 and
// does not carry over the remainder of 2.
TEST(View3DModels, PortalRunsByThreesAndWraps) {
    ModelAnimation animation{};
    animation.keyframeCount = 10;
    PortalGfxSet set;
    // An empty model has no bones and neither has the empty animation, so the two fit each other
    // and the step is allowed.
    Model model{};
    set.model = &model;
    set.modelAnimations = &animation;
    set.modelAnimationCount = 1;
    std::vector<int32_t> frames;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(StepPortalAnimation(&set));
        frames.push_back(set.modelFrame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{3, 6, 9, 0, 3}));
    animation.boneCount = 4;  // does not fit the model's skeleton: not advanced, not posed
    EXPECT_FALSE(StepPortalAnimation(&set));
    // Still the 3 from the last successful step: a refused call leaves the frame alone.
    EXPECT_EQ(set.modelFrame, 3);
    set.modelAnimationCount = 0;
    // The bone count fits again, so the refusal that follows can only come from the set having no
    // animations.
    animation.boneCount = 0;
    EXPECT_FALSE(StepPortalAnimation(&set));
}

TEST(View3DModels, FountainAdvancesPerSetOnceEveryDelayPlusOneCalls) {
    ModelAnimation animation{};
    animation.keyframeCount = 3;
    FountainGfxSet set;
    set.modelAnimations = &animation;
    set.modelAnimationCount = 1;
    // A delay of 1 lets one call pass between steps. The frame moves on calls 2, 4, 6 and 8, and
    // with 3 keyframes it goes 1, 2, 0, 1.
    set.modelFrameDelay = 1;
    std::vector<int32_t> frames;
    for (int i = 0; i < 8; ++i) {
        StepFountainAnimation(&set);
        frames.push_back(set.modelFrame);
    }
    // One fountain per frame: a step every second frame.
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 1, 2, 2, 0, 0, 1}));
    // Two fountains of one set per frame: twice as fast.
    FountainGfxSet twice = set;
    // The copy carries over the frame and counter of the eight calls above; both go back to zero
    // so that the run starts like a new one.
    twice.modelFrame = 0;
    twice.modelFrameCounter = 0;
    frames.clear();
    for (int i = 0; i < 4; ++i) {
        // Frame and counter belong to the set and not to a fountain, so two calls use up the delay
        // of 1 within a single frame.
        StepFountainAnimation(&twice);
        StepFountainAnimation(&twice);
        frames.push_back(twice.modelFrame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 0, 1}));
    // Without animations the call reports false and does not even touch the counter.
    FountainGfxSet still;
    EXPECT_FALSE(StepFountainAnimation(&still));
    EXPECT_EQ(still.modelFrameCounter, 0);
}

}  // namespace
