// The 3D view skips the cells and tiles the camera cannot see: the built-in maps drawn with box models from
// several cells and facings give the same pixels with and without the skip.
#include "view/view3d.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "assets/glb_writer.h"
#include "core/paths.h"
#include "core/render_targets.h"
#include "core/view_camera.h"
#include "support/game_harness.h"
#include "view/environment_sets.h"
#include "view/ext_model.h"
#include "view/object_gfx_sets.h"
#include "view/view3d_camera.h"
#include "view/view3d_models.h"
#include "view/wall_sets.h"
#include "view/world_gfx_sets.h"
#include "view/world_loading.h"
#include "view/world_setup.h"
#include "world/map_record.h"
#include "world/world_state.h"

namespace {

// Builds a material from a small PNG in one colour, made in memory without GL. The exported buffer
// belongs to raylib's allocator, so its bytes are copied and it is then given back with MemFree.
GlbMaterial PlainMaterial(Color colour) {
    Image image = GenImageColor(4, 4, colour);
    int size = 0;
    unsigned char* png = ExportImageToMemory(image, ".png", &size);
    UnloadImage(image);
    GlbMaterial material;
    material.png.assign(png, png + size);
    MemFree(png);
    return material;
}

// Returns the bytes of a model with one box and does not load it, because the water model is read
// from memory while the others go through a file. The box is the first corner x, y, z followed by
// the opposite corner.
std::vector<uint8_t> BoxGlb(std::array<float, 6> box, Color colour) {
    GlbScene scene;
    GlbMesh mesh;
    GlbPrimitive primitive;
    primitive.material = 0;
    AddGlbBox(&primitive, box.data(), box.data() + 3);
    mesh.primitives.push_back(primitive);
    scene.meshes.push_back(mesh);
    GlbNode node;
    node.mesh = 0;
    scene.nodes.push_back(node);
    scene.materials.push_back(PlainMaterial(colour));
    return WriteGlb(scene);
}

// Writes the bytes to the working directory and reads them back, so the names must differ and a
// window must be open for the upload. The cast is needed because SaveFileData takes a non-const
// pointer.
Model LoadBox(const char* file, std::array<float, 6> box, Color colour) {
    const std::vector<uint8_t> glb = BoxGlb(box, colour);
    SaveFileData(file, const_cast<uint8_t*>(glb.data()), static_cast<int>(glb.size()));
    return LoadModel(file);
}

// Where the party stands for one comparison: map id, cell and facing.
struct Place {
    int32_t map, x, y;
    uint8_t facing;
};

// Draws each place twice, once with the skip and once without, and compares the scene target pixel
// by pixel. The world is set up first, and then its sets are given box models, so the real map
// data decides what stands where.
TEST(View3DSkip, BuiltInMapsLookTheSameWithAndWithoutTheSkip) {
    OpenTestWindow();
    char cwd[kPathSize];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    InitDataDirectoriesAt(cwd);
    CompileViewShaders();
    // The window is new, so light uniform locations remembered from an earlier context must not be
    // used again.
    ForgetViewLightUniforms();
    SetUpWorld();  // the built-in maps and records; no archives, so no pictures or models

    // Walls lean out over their cell (a tall, wide box), so that a margin too thin would show.
    Model wall = LoadBox("wall.glb", {-1.6f, -0.625f, -0.3f, 1.6f, 1.8f, 0.3f}, Color{200, 60, 40, 255});
    Model leaf = LoadBox("leaf.glb", {-0.5f, -0.625f, -0.03f, 0.5f, 0.625f, 0.03f}, Color{90, 60, 200, 255});
    Model floor = LoadBox("floor.glb", {-2.0f, -0.01f, -2.0f, 2.0f, 0.0f, 2.0f}, Color{40, 180, 60, 255});
    Model ceiling = LoadBox("ceiling.glb", {-1.0f, 0.0f, -1.0f, 1.0f, 0.02f, 1.0f}, Color{120, 120, 120, 255});
    Model cube = LoadBox("cube.glb", {-0.5f, 0.0f, -0.5f, 0.5f, 1.0f, 0.5f}, Color{60, 220, 220, 255});
    // Water is held as an ExtModel and not as a raylib Model, so it takes its own loader and its
    // own unload call at the end.
    const std::vector<uint8_t> waterGlb = BoxGlb({-1.9f, -0.02f, -1.9f, 1.9f, 0.0f, 1.9f}, Color{30, 30, 220, 255});
    ExtModel* water = LoadExtModelFromMemory(waterGlb.data(), static_cast<int32_t>(waterGlb.size()));
    ASSERT_NE(water, nullptr);
    // The whole water state is kept and replaced by a fresh one, so the test does not depend on
    // what the set-up left in it.
    const WaterModelState keptWater = gWaterModel;
    gWaterModel = WaterModelState{};
    gWaterModel.model = water;

    // Every set gets the same wall, so whatever wall code the maps use finds a model and takes
    // part in the comparison.
    for (WallSet& set : gWallSets) {
        set.model = &wall;
        set.modelScale = Vector3{1.0f, 1.0f, 1.0f};
    }
    for (DoorKind& kind : gDoorKinds) kind.model = &leaf;
    // The set-up builds tile floors and ceilings even without archives: kept, and put back at the end.
    std::vector<std::pair<Model*, Model*>> keptTiles;
    for (EnvironmentSet& env : gEnvironmentSets) {
        // Stored in the order of the sets; the loop that puts the tiles back relies on the same
        // index.
        keptTiles.emplace_back(env.floorModel, env.ceilingModel);
        env.floorModel = &floor;
        env.ceilingModel = &ceiling;
    }
    for (ChestGfxSet& set : gChestGfxSets) set.closedModel = set.openModel = &cube;
    for (FloorObjectGfxSet& set : gFloorObjectGfxSets) set.model = &cube;
    for (PortalGfxSet& set : gPortalGfxSets) set.model = &cube;
    for (FountainGfxSet& set : gFountainGfxSets) set.model = &cube;

    // The first four rows turn on the spot through the four facings. The others move to different
    // cells on both maps.
    const Place places[] = {
        {1, 6, 2, 0}, {1, 6, 2, 1}, {1, 6, 2, 2}, {1, 6, 2, 3}, {1, 12, 9, 1}, {1, 3, 3, 2},
        {2, 14, 2, 1}, {2, 20, 14, 0}, {2, 27, 8, 1}, {2, 27, 8, 3}, {2, 30, 12, 2},
    };
    int skipped = 0;
    for (const Place& p : places) {
        SetCurrentMapById(p.map);
        // Stops at once if the map was not found, since the drawing below would have nothing to
        // show.
        ASSERT_NE(gWorld.currentMap, nullptr) << p.map;
        gWorld.x = p.x;
        gWorld.y = p.y;
        gWorld.facing = p.facing;
        ResetViewCamera();
        gViewCamera.is3D = true;
        Image images[2];
        for (int k = 0; k < 2; ++k) {
            SetView3DSkipsUnseenCells(k == 0);
            // Aimed again for the second picture, so both are drawn with the same camera and the
            // skip is the one setting that differs.
            AimViewCamera(0.0f, 0.0f);
            RenderDungeonView3D();
            // The count covers the last frame, so it is read straight after the frame with the
            // skip and before the other one is drawn.
            if (k == 0) skipped += CountView3DSkipsLastFrame();
            // Both rounds draw into the same target, so the picture is copied out before the next
            // round overwrites it.
            images[k] = ReadRenderTarget(gTargets.sceneWork);
        }
        int differing = 0, drawn = 0;
        for (int y = 0; y < images[0].height; ++y) {
            for (int x = 0; x < images[0].width; ++x) {
                const Color a = GetImageColor(images[0], x, y);
                // Tolerance 0: a cell skipped wrongly may show in a handful of pixels, or as a
                // small change of shade.
                differing += SameColor(a, GetImageColor(images[1], x, y), 0) ? 0 : 1;
                drawn += a.a != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "map " << p.map << " at " << p.x << "," << p.y << " facing " << int(p.facing);
        // Two empty pictures would also be equal. At least 1001 pixels with something drawn show
        // that the comparison had something to compare.
        EXPECT_GT(drawn, 1000) << "map " << p.map << " at " << p.x << "," << p.y;
        UnloadImage(images[0]);
        UnloadImage(images[1]);
    }
    // The last round of the loop leaves the skip switched off; this turns it on again for later
    // tests.
    SetView3DSkipsUnseenCells(true);
    // Roughly half of every square lies behind the camera.
    EXPECT_GT(skipped, static_cast<int>(sizeof places / sizeof places[0]) * 150);

    // The other sets hold no model without archives: leave them so.
    for (WallSet& set : gWallSets) set.model = nullptr;
    for (DoorKind& kind : gDoorKinds) kind.model = nullptr;
    for (size_t i = 0; i < keptTiles.size(); ++i) {
        gEnvironmentSets[i].floorModel = keptTiles[i].first;
        gEnvironmentSets[i].ceilingModel = keptTiles[i].second;
    }
    for (ChestGfxSet& set : gChestGfxSets) set.closedModel = set.openModel = nullptr;
    for (FloorObjectGfxSet& set : gFloorObjectGfxSets) set.model = nullptr;
    for (PortalGfxSet& set : gPortalGfxSets) set.model = nullptr;
    for (FountainGfxSet& set : gFountainGfxSets) set.model = nullptr;
    gViewCamera.is3D = false;
    // The global goes back to its former state before the model it pointed to is unloaded.
    gWaterModel = keptWater;
    UnloadExtModel(water);
    UnloadModel(wall);
    UnloadModel(leaf);
    UnloadModel(floor);
    UnloadModel(ceiling);
    UnloadModel(cube);
    // Comes after the unloading, which needs the GL context.
    CloseWindow();
}

}  // namespace
