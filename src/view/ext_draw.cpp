// Drawing a whole extended glTF model under one placement.
#include "view/ext_draw.h"

#include "raymath.h"
#include "view/ext_model.h"
#include "view/mesh_draw.h"

// Draws an extended model mesh by mesh, each moved by its node's world matrix and then by one
// shared placement. DrawExtModelEx builds the placement once, asks ExtMeshMatrix for the matrix of
// every mesh record and passes mesh, material and matrix on to DrawMeshAnyIndex. raymath's
// MatrixMultiply applies its left operand first, so the product here scales, then rotates, then
// translates. Lookups that fall outside the model's lists yield -1, material 0 or the bare
// placement instead of stopping the draw.
Matrix ExtPlacementMatrix(Vector3 position, Vector3 rotationAxis, float rotationAngle, Vector3 scale) {
    const Matrix s = MatrixScale(scale.x, scale.y, scale.z);
    const Matrix r = MatrixRotate(rotationAxis, rotationAngle * DEG2RAD);  // normalises a non-zero axis
    const Matrix t = MatrixTranslate(position.x, position.y, position.z);
    return MatrixMultiply(MatrixMultiply(s, r), t);
}

int32_t ExtMeshNode(const ExtModel* model, int32_t mesh) {
    if (!model || mesh < 0 || mesh >= model->meshCount || mesh >= static_cast<int32_t>(model->meshes.size())) {
        return -1;
    }
    // The counts and the vectors are separate fields, so an index has to pass both bounds before
    // it is used.
    const int32_t n = model->meshes[mesh].nodeIndex;
    return n >= 0 && n < model->nodeCount && n < static_cast<int32_t>(model->nodes.size()) ? n : -1;
}

Matrix ExtMeshMatrix(const ExtModel* model, int32_t mesh, Matrix placement) {
    const int32_t n = ExtMeshNode(model, mesh);
    return n >= 0 ? MatrixMultiply(model->nodes[n].worldMatrix, placement) : placement;
}

int ExtMeshMaterial(const Model& model, int mesh) {
    if (!model.meshMaterial || mesh < 0 || mesh >= model.meshCount) return 0;
    const int m = model.meshMaterial[mesh];
    return m >= 0 && m < model.materialCount ? m : 0;
}

void DrawExtModelEx(ExtModel* model, Vector3 position, Vector3 rotationAxis, float rotationAngle, Vector3 scale) {
    if (!model) return;
    const Matrix placement = ExtPlacementMatrix(position, rotationAxis, rotationAngle, scale);
    Model& m = model->model;
    for (int32_t i = 0; i < model->meshCount; ++i) {
        const Matrix matrix = ExtMeshMatrix(model, i, placement);
        m.transform = matrix;
        // Records are counted by glTF mesh, so a record may have no raylib mesh behind it; such a
        // record is passed over.
        if (i < m.meshCount && m.materialCount > 0 && m.materials) {
            DrawMeshAnyIndex(m.meshes[i], m.materials[ExtMeshMaterial(m, i)], matrix);
        }
    }
    m.transform = MatrixIdentity();
}

void DrawExtModel(ExtModel* model, Vector3 position, float scale) {
    DrawExtModelEx(model, position, Vector3{0.0f, 1.0f, 0.0f}, 0.0f, Vector3{scale, scale, scale});
}
