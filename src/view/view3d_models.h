// The models of a cell in 3D: where each kind of model stands, how it turns, its shading and its draw.
#pragma once

#include <cstdint>

#include "raylib.h"
#include "view/cell_grid.h"

struct DoorKind;
struct DoorRecord;
struct FountainGfxSet;
struct PortalGfxSet;

// Where a model is drawn: position (offset included) and the turn about the y axis in degrees.
struct ModelPlacement {
    bool draw = false;  // false: the side is outside the handled range
    Vector3 position{0.0f, 0.0f, 0.0f};
    float angle = 0.0f;
};

// Walls and portcullises: the side point at 0.625 (0 when grounded is 1); sides 0..3.
ModelPlacement PlaceWallModel(int32_t x, int32_t y, int32_t side, Vector3 offset, uint8_t grounded);
// Doors: as walls, but every side other than 0, 1, 2 is placed as side 3.
ModelPlacement PlaceDoorModel(int32_t x, int32_t y, int32_t side, Vector3 offset, uint8_t grounded);
// Levers: the side point at 0.775, on side 0 moved 0.1 further out.
ModelPlacement PlaceLeverModel(int32_t x, int32_t y, int32_t side, Vector3 offset);
// Fountains: the side point at 0.625 (side 3 at 0.775), on side 0 moved 0.1 further out.
ModelPlacement PlaceFountainModel(int32_t x, int32_t y, int32_t side, Vector3 offset);
// Chests and floor objects: the cell centre on the floor, turned by the side (facing) 0..3.
ModelPlacement PlaceCentreModel(int32_t x, int32_t y, int32_t side, Vector3 offset);

// The opening angle in degrees of a door of that kind: 0, 15, 30, 45 or 60 (0 unless opening is 1).
float DoorOpeningAngle(const DoorRecord& door, const DoorKind* kind);
// The world x and z of the door's hinge edge for a model of those bounds drawn at position on a side.
Vector2 ChooseDoorHinge(BoundingBox bounds, int32_t side, Vector3 position, Vector3 scale);
// The sky pan in pixels for a view direction: 420 per quarter turn clockwise from facing 0.
float CloudPan(float dirX, float dirZ);

// Advances the set's fountain counter; true when the frame moved and the model should be posed.
bool StepFountainAnimation(FountainGfxSet* set);
// Advances the portal frame by 3 when its first animation fits the model; true when posed.
bool StepPortalAnimation(PortalGfxSet* set);

void DrawWallModel(Model* model, int32_t x, int32_t y, int32_t side, uint8_t lit, Vector3 offset, Vector3 scale,
                   uint8_t grounded);
void DrawDoorModel(Model* model, int32_t x, int32_t y, int32_t side, uint8_t lit, Vector3 offset, Vector3 scale,
                   uint8_t grounded, float angle);
void DrawLeverModel(Model* model, int32_t x, int32_t y, int32_t side, uint8_t lit, Vector3 offset, Vector3 scale);
void DrawFountainModel(FountainGfxSet* set, int32_t x, int32_t y, int32_t side, uint8_t lit, Vector3 offset,
                       Vector3 scale);
void DrawPortalModel(PortalGfxSet* set, int32_t x, int32_t y, uint8_t lit, Vector3 offset);
void DrawChestModel(Model* model, int32_t x, int32_t y, int32_t side, uint8_t lit, Vector3 offset, Vector3 scale);
void DrawFloorObjectModel(Model* model, int32_t x, int32_t y, int32_t facing, uint8_t lit, Vector3 offset,
                          Vector3 scale);
void DrawFloorTile(Model* model, float x, float y, uint8_t lit, Vector3 offset, Vector3 scale, Color tint);
void DrawCeilingTile(Model* model, float x, float y, uint8_t lit, Vector3 offset, Vector3 scale, Color tint);

// Gives every material the lit shader (light at the eye) when lit, else raylib's default shader.
void ShadeViewModel(Model* model, uint8_t lit);

// Forgets the light values last sent to the lit shader; the next lit draw sends them again.
void ForgetViewLightUniforms();
