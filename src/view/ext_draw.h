// Drawing a whole extended glTF model under one placement, each mesh by its node's world matrix.
#pragma once

#include <cstdint>

#include "raylib.h"

struct ExtModel;

// translation x rotation (degrees about the axis, normalised unless zero) x scale.
Matrix ExtPlacementMatrix(Vector3 position, Vector3 rotationAxis, float rotationAngle, Vector3 scale);
// The node of mesh record i, or -1 when the record or its node is outside the model's lists.
int32_t ExtMeshNode(const ExtModel* model, int32_t mesh);
// The matrix of mesh record i: its node's world matrix, then the placement; the placement alone without a node.
Matrix ExtMeshMatrix(const ExtModel* model, int32_t mesh, Matrix placement);
// The material index the model's map gives for raylib mesh i, or 0 when the entry is outside the list.
int ExtMeshMaterial(const Model& model, int mesh);

void DrawExtModelEx(ExtModel* model, Vector3 position, Vector3 rotationAxis, float rotationAngle, Vector3 scale);
void DrawExtModel(ExtModel* model, Vector3 position, float scale);
