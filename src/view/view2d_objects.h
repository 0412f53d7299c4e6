// The 2D view's object sprites: portals, chests and floor objects placed by their layout indices.
#pragma once

#include <cstdint>

#include "raylib.h"
#include "world/doors_chests.h"
#include "world/teleports_objects.h"

// Cell slot 0..21 -> chest-layout index; -1 above 21 or where the layout has no place.
int32_t GetPortalViewPos(int32_t cellSlot);
// Floor position 0..24 -> floor-object index; -1 above 24 or where the layout has no place.
int32_t GetBoatViewPos(int32_t position);

// White below 4, light dimming 4..6, dark dimming from 7, on a map whose indoor flag is exactly 1.
Color GetObjectTint(uint8_t indoor, int32_t index);
// (side - facing) mod 4, always 0..3.
uint8_t GetRelativeSide(uint8_t side, uint8_t facing);

// Each appends its picture to the list of draws at the view origin plus the index's x offset.
void DrawPortalSprite(const TeleportRecord* teleport, int32_t index);
void DrawChestSprite(const ChestRecord* chest, int32_t index);
void DrawFloorObjectSprite(WorldObject* object, int32_t index);
