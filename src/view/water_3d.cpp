// Animated water in 3D: a morph clip, or a flip-book of meshes 1 and 2, drawn on every water cell.
#include "view/water_3d.h"

#include <cmath>

#include "core/view_camera.h"
#include "raymath.h"
#include "view/ext_anim.h"
#include "view/ext_draw.h"
#include "view/ext_model.h"
#include "view/mesh_draw.h"
#include "view/view3d_models.h"
#include "view/world_loading.h"

// Animates one shared water model and draws it on any number of cells. StepWater advances the
// clock and poses the model, and DrawWaterCell then places that pose on a cell, so the step
// belongs before the frame's draws. What passes between them is the nodes' world matrices and
// waterTick. A model with morph targets is posed by its clip and drawn as one mesh per cell; any
// other model is posed by node scales and drawn mesh by mesh.
WaterAnimState gWaterAnim;

namespace {

constexpr float kFlipPeriod = 1.2f;
constexpr float kFlipHalf = 0.6f;
// Small but not zero: a hidden mesh is still drawn, shrunk to a thousandth of its size.
constexpr float kHidden = 0.001f;
constexpr int32_t kFramesPerTick = 24;
constexpr unsigned char kOpaqueBelow = 200;
constexpr Color kWaterOpaque{50, 60, 95, 255};

bool IsNode(const ExtModel* model, int32_t n) {
    // The count and the vector are separate fields, so an index has to lie inside both.
    return n >= 0 && n < model->nodeCount && n < static_cast<int32_t>(model->nodes.size());
}

void SetMeshNodeScale(ExtModel* model, int32_t mesh, float s) {
    const int32_t n = ExtMeshNode(model, mesh);
    if (n >= 0) model->nodes[n].scale = Vector3{s, s, s};
}

void PoseFlipBook(ExtModel* model, float time) {
    if (model->nodeCount < 3 || static_cast<int32_t>(model->nodes.size()) < model->nodeCount) return;
    // Time 1.5 gives phase 0.3 and shows mesh 1; time 2.0 gives phase 0.8 and shows mesh 2.
    const float phase = fmodf(time, kFlipPeriod);
    // All nodes return to their rest scale first, so a model with fewer than three meshes simply
    // stays at rest.
    for (int32_t i = 0; i < model->nodeCount; ++i) model->nodes[i].scale = model->nodes[i].restScale;
    if (model->meshCount >= 3) {
        const bool first = phase < kFlipHalf;
        SetMeshNodeScale(model, 0, kHidden);
        SetMeshNodeScale(model, 1, first ? 1.0f : kHidden);
        SetMeshNodeScale(model, 2, first ? kHidden : 1.0f);
    }
    // DrawWaterCell reads worldMatrix, so new scales show only after this update.
    UpdateExtNodeMatrices(model);
}

Matrix RestLocal(const ExtNode& node) {
    return ExtLocalMatrix(node.restTranslation, node.restRotation, node.restScale);
}

// Makes every texel below alpha 200 opaque, once per run; the flag is set first so it is never retried.
void FixWaterAlpha(Model* model) {
    if (gWaterAnim.waterAlphaFixed != 0) return;
    gWaterAnim.waterAlphaFixed = 1;
    for (int i = 0; i < model->materialCount; ++i) {
        if (!model->materials[i].maps) continue;
        const Texture2D t = model->materials[i].maps[MATERIAL_MAP_DIFFUSE].texture;
        // raylib's own default texture normally has id 1, so lower ids than 2 are not a picture of
        // this model.
        if (t.id < 2 || t.width < 2) continue;
        Image image = LoadImageFromTexture(t);
        if (!image.data) {
            UnloadImage(image);
            continue;
        }
        Color* colours = LoadImageColors(image);
        bool changed = false;
        const int count = image.width * image.height;
        if (colours) {
            for (int k = 0; k < count; ++k) {
                if (colours[k].a < kOpaqueBelow) {
                    // The colour is replaced along with the alpha: a texel of alpha 199 turns dark
                    // blue, one of alpha 200 stays as it is.
                    colours[k] = kWaterOpaque;
                    changed = true;
                }
            }
        }
        if (changed) {
            // ImageDrawPixel writes in the image's own pixel format, which UpdateTexture needs.
            // With a width of 128, k = 130 is the pixel (2, 1).
            for (int k = 0; k < count; ++k) ImageDrawPixel(&image, k % image.width, k / image.width, colours[k]);
            UpdateTexture(t, image.data);
            TraceLog(LOG_INFO, "WATER: Fixed alpha in material[%d] texture", i);
        }
        UnloadImageColors(colours);
        UnloadImage(image);
    }
}

}  // namespace

void StepWater(WaterAnimState* state, const WaterModelState& water, float frameTime) {
    state->waterTime += frameTime;
    ExtModel* model = water.model;
    if (model) {
        if (model->hasMorphTargets != 0) {
            if (water.clips && water.clipCount > 0) UpdateExtModelFirstAnimation(model, water.clips, state->waterTime);
        } else {
            PoseFlipBook(model, state->waterTime);
        }
    }
    const int32_t before = state->waterFrameCounter;
    state->waterFrameCounter += 1;
    // The counter runs from 0 to 23, and the call that finds 23 resets it and adds a tick. Ticks
    // thus follow the number of calls, not frameTime.
    if (before >= kFramesPerTick - 1) {
        state->waterFrameCounter = 0;
        state->waterTick += 1;
    }
}

void StepWater3D() { StepWater(&gWaterAnim, gWaterModel, GetFrameTime()); }

Matrix WaterRestMatrix(const ExtModel* model, int32_t node) {
    if (!model || !IsNode(model, node)) return MatrixIdentity();
    const ExtNode& n = model->nodes[node];
    Matrix r = RestLocal(n);
    // raymath applies the left matrix first: the node's own transform, then its parent's.
    if (IsNode(model, n.parent)) r = MatrixMultiply(r, RestLocal(model->nodes[n.parent]));
    return r;
}

Matrix WaterCellMatrix(int32_t x, int32_t y, Vector3 offset, Vector3 scale) {
    const Matrix s = MatrixScale(scale.x, scale.y, scale.z);
    const Vector3 c = CellCentre(static_cast<float>(x), static_cast<float>(y));
    // The cell centre gives only x and z; the height comes from the offset alone.
    const Matrix t = MatrixTranslate(c.x + offset.x, offset.y, c.z + offset.z);
    return MatrixMultiply(s, t);
}

void DrawWaterCell(int32_t x, int32_t y, uint8_t lit, Vector3 offset, Vector3 scale) {
    ExtModel* water = gWaterModel.model;
    if (!water) return;
    Model& model = water->model;
    ShadeViewModel(&model, lit);
    FixWaterAlpha(&model);
    // An empty raylib model has nothing to draw in either branch.
    if (model.meshCount <= 0 || !model.meshes || model.materialCount <= 0 || !model.materials) return;
    const Matrix ct = MatrixMultiply(model.transform, WaterCellMatrix(x, y, offset, scale));
    if (water->hasMorphTargets != 0) {
        // Even ticks draw mesh 0 and odd ticks mesh 1; a model with a single mesh stays on mesh 0.
        const int m = gWaterAnim.waterTick % 2 < model.meshCount ? gWaterAnim.waterTick % 2 : 0;
        const int32_t n = ExtMeshNode(water, 0);
        const Matrix node = n >= 0 ? water->nodes[n].worldMatrix : MatrixIdentity();
        DrawMeshAnyIndex(model.meshes[m], model.materials[ExtMeshMaterial(model, m)], MatrixMultiply(node, ct));
        return;
    }
    for (int32_t i = 0; i < model.meshCount && i < water->meshCount; ++i) {
        const int32_t n = ExtMeshNode(water, i);
        if (n < 0) continue;
        // Undoes the rest pose baked into the vertices, then applies the current pose. Without the
        // inverse the rest transform would count twice.
        const Matrix q = MatrixMultiply(MatrixInvert(WaterRestMatrix(water, n)), water->nodes[n].worldMatrix);
        DrawMeshAnyIndex(model.meshes[i], model.materials[ExtMeshMaterial(model, i)], MatrixMultiply(q, ct));
    }
}
