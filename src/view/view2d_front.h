// The front of the party in the 2D view: the door ahead, secret buttons, the own cell, the boat overlay,
// cell overlays and weather; and the door-kind picture rules the door animation shares.
#pragma once

#include <cstdint>

#include "assets/sprite.h"
#include "view/world_gfx_sets.h"
#include "world/map_record.h"
#include "world/secret_buttons.h"

// The button under the pointer in the last view drawn, or null; recomputed by every view call.
extern SecretButton* gHoveredSecretButton;
// The secret button being pressed, until its effect is over; null otherwise.
extern SecretButton* gActiveSecretButton;

// Length of the kind's opening player; 0 without a kind or a player.
int32_t GetDoorAnimLength(const DoorKind* kind);
// Picture of the last frame whose start is not above counter; the kind's first picture without a player
// or before the first frame; null without a kind.
const SpriteImage* GetDoorFrameSprite(const DoorKind* kind, int32_t counter);

// The secret buttons on the wall in front whose target cell still has a wall; sets gHoveredSecretButton.
void PlanSecretButtons(const MapRecord* map, int32_t pointerX, int32_t pointerY);
// The last step of the view, over the cell slots; the pointer is on the virtual screen.
void PlanPartyFront(MapRecord* map, int32_t pointerX, int32_t pointerY);
