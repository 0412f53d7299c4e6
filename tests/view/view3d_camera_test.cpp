// The 3D camera's rest positions, snap and aim.
#include "view/view3d_camera.h"

#include <gtest/gtest.h>

#include "core/view_camera.h"
#include "world/world_state.h"

namespace {

// Checks where the 3D camera stands and looks for a given cell and facing, and when it jumps to
// the party. The camera lives in the global gViewCamera: PlaceCameraAtCell writes its eye and
// direction, and AimViewCamera turns these into the position and target used for drawing. Aiming
// first snaps to the party's cell in gWorld, but only if no glide or turn step is running. Because
// the tests share these globals, each one starts from a reset camera and an empty world.
class View3DCamera : public ::testing::Test {
protected:
    // The world is reset as well, since both snapping and aiming read the party's cell from it.
    void SetUp() override {
        ResetViewCamera();
        gWorld = WorldState{};
    }
};

// Compares with a small tolerance, because values such as 1 - 0.9 are not exact in floating point.
void ExpectVec(Vector3 v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

// The fields are changed first, so the test fails if the reset skips one of them.
TEST_F(View3DCamera, ResetGivesStartValues) {
    gViewCamera.eyeX = 9.0f;
    gViewCamera.glideStepX = 1.0f;
    gViewCamera.glideTargetCellY = 4;
    ResetViewCamera();
    EXPECT_EQ(gViewCamera.eyeX, 3.0f);
    EXPECT_EQ(gViewCamera.eyeZ, 0.0f);
    EXPECT_EQ(gViewCamera.eyeHeight, 0.6f);
    EXPECT_EQ(gViewCamera.glideTargetX, 3.0f);
    EXPECT_EQ(gViewCamera.glideStepX, 0.0f);
    EXPECT_EQ(gViewCamera.glideTargetCellY, 0);
}

TEST_F(View3DCamera, RestPositionPerFacing) {
    struct Case { int32_t facing; float eyeX, eyeZ, dirX, dirZ; };
    // A cell is 2 units wide and z runs negative as y grows, so cell (5, 7) has its centre at (11,
    // -15). The eye stands 0.9 behind the centre, against the view direction: facing 0 looks along
    // -z, which gives z = -15 + 0.9 = -14.1.
    const Case cases[] = {
        {0, 11.0f, -14.1f, 0.0f, -1.0f},
        {1, 10.1f, -15.0f, 1.0f, 0.0f},
        {2, 11.0f, -15.9f, 0.0f, 1.0f},
        {3, 11.9f, -15.0f, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        ResetViewCamera();
        PlaceCameraAtCell(5, 7, c.facing, false);
        EXPECT_NEAR(gViewCamera.eyeX, c.eyeX, 1e-5f) << c.facing;
        EXPECT_NEAR(gViewCamera.eyeZ, c.eyeZ, 1e-5f) << c.facing;
        EXPECT_EQ(gViewCamera.dirX, c.dirX) << c.facing;
        EXPECT_EQ(gViewCamera.dirZ, c.dirZ) << c.facing;
    }
}

// Without snap only the eye and direction are written, so a glide or turn in progress keeps its
// targets and steps.
TEST_F(View3DCamera, WithoutSnapGlideAndTurnStayUntouched) {
    gViewCamera.glideTargetX = 7.0f;
    gViewCamera.turnTargetDirZ = 0.5f;
    gViewCamera.turnStepX = 0.25f;
    gViewCamera.glideTargetCellX = 9;
    PlaceCameraAtCell(5, 7, 3, false);
    EXPECT_NEAR(gViewCamera.eyeX, 11.9f, 1e-5f);
    EXPECT_NEAR(gViewCamera.eyeZ, -15.0f, 1e-5f);
    EXPECT_EQ(gViewCamera.glideTargetX, 7.0f);
    EXPECT_EQ(gViewCamera.turnTargetDirZ, 0.5f);
    EXPECT_EQ(gViewCamera.turnStepX, 0.25f);
    EXPECT_EQ(gViewCamera.glideTargetCellX, 9);
}

TEST_F(View3DCamera, FacingOutOfRangeChangesNothing) {
    PlaceCameraAtCell(2, 2, 1, false);
    // Facings 4 and -1 must leave the camera at cell (2, 2), where facing 1 gives x = 5 - 0.9 =
    // 4.1.
    PlaceCameraAtCell(8, 8, 4, false);
    EXPECT_NEAR(gViewCamera.eyeX, 4.1f, 1e-5f);
    EXPECT_NEAR(gViewCamera.eyeZ, -5.0f, 1e-5f);
    EXPECT_EQ(gViewCamera.dirX, 1.0f);
    PlaceCameraAtCell(8, 8, -1, false);
    EXPECT_NEAR(gViewCamera.eyeX, 4.1f, 1e-5f);
}

TEST_F(View3DCamera, SnapTakesTheCellFromTheWorldAndKeepsTheGlideStep) {
    gWorld.x = 3;
    gWorld.y = 4;
    gViewCamera.glideStepZ = 0.5f;
    gViewCamera.turnStepX = 0.2f;
    // The arguments and the world name different cells on purpose to the check: the eye and its
    // glide target follow (10, 11), while the target cell comes from gWorld. The turn step is
    // cleared, but the glide step is not.
    PlaceCameraAtCell(10, 11, 2, true);
    EXPECT_EQ(gViewCamera.glideTargetCellX, 3);
    EXPECT_EQ(gViewCamera.glideTargetCellY, 4);
    EXPECT_EQ(gViewCamera.glideTargetX, gViewCamera.eyeX);
    EXPECT_EQ(gViewCamera.glideTargetZ, gViewCamera.eyeZ);
    EXPECT_EQ(gViewCamera.turnTargetDirZ, 1.0f);
    EXPECT_EQ(gViewCamera.turnStepX, 0.0f);
    EXPECT_EQ(gViewCamera.glideStepZ, 0.5f);
}

TEST_F(View3DCamera, AimAtRestSnapsToTheParty) {
    gWorld.x = 0;
    gWorld.y = 0;
    gWorld.facing = 0;
    AimViewCamera(0.0f, 0.0f);
    ExpectVec(gViewCamera.camera.position, 1.0f, 0.6f, -0.1f);
    ExpectVec(gViewCamera.camera.target, 1.0f, 0.6f, -1.1f);
    // The up vector has length 1.5, not 1; its direction is straight up.
    ExpectVec(gViewCamera.camera.up, 0.0f, 1.5f, 0.0f);
    EXPECT_EQ(gViewCamera.camera.fovy, 65.0f);
}

TEST_F(View3DCamera, AnyRunningStepPreventsTheSnap) {
    // The pointers stay valid across ResetViewCamera because they lead to fields of the one global
    // camera. Each step is tried alone, so a snap condition that forgets one of the four fails.
    float* steps[] = {&gViewCamera.glideStepX, &gViewCamera.glideStepZ, &gViewCamera.turnStepX,
                      &gViewCamera.turnStepZ};
    for (float* step : steps) {
        ResetViewCamera();
        gWorld.x = 6;
        gWorld.y = 2;
        gViewCamera.eyeX = 4.5f;
        gViewCamera.eyeZ = -2.0f;
        gViewCamera.dirX = 0.6f;
        gViewCamera.dirZ = -0.8f;
        *step = 0.1f;
        AimViewCamera(0.0f, 0.0f);
        ExpectVec(gViewCamera.camera.position, 4.5f, 0.6f, -2.0f);
        ExpectVec(gViewCamera.camera.target, 5.1f, 0.6f, -2.8f);
        // A snap would have stored the party's cell, 6, here.
        EXPECT_EQ(gViewCamera.glideTargetCellX, 0);
    }
}

TEST_F(View3DCamera, ShakeMovesPositionAndTargetTogether) {
    gWorld.x = 0;
    gWorld.y = 0;
    gWorld.facing = 1;
    AimViewCamera(0.25f, -0.5f);
    // At rest the eye is at (0.1, -1), and the shake adds 0.25 to x and -0.5 to z. The target gets
    // the same shift, so the view direction does not turn.
    ExpectVec(gViewCamera.camera.position, 0.35f, 0.6f, -1.5f);
    ExpectVec(gViewCamera.camera.target, 1.35f, 0.6f, -1.5f);
    EXPECT_NEAR(gViewCamera.eyeX, 0.1f, 1e-5f);  // the shake is for this frame only
}

TEST_F(View3DCamera, WorldToCellAndDistance) {
    // This is the centre of cell (5, 7), so the conversion undoes the cell-to-world rule used for
    // the rest positions, without the 0.9 set-back.
    SetPartyCellFromWorld(11.0f, -15.0f);
    EXPECT_EQ(gWorld.x, 5);
    EXPECT_EQ(gWorld.y, 7);
    SetPartyCellFromWorld(0.5f, -0.5f);  // truncated toward zero
    EXPECT_EQ(gWorld.x, 0);
    EXPECT_EQ(gWorld.y, 0);
    EXPECT_FLOAT_EQ(PointDistance(1.0f, 2.0f, 4.0f, 6.0f), 5.0f);
}

}  // namespace
