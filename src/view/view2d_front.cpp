// The front of the party in the 2D view.
#include "view/view2d_front.h"

#include "core/render_targets.h"
#include "party/party.h"
#include "view/front_lookups.h"
#include "view/view2d_draws.h"
#include "view/view2d_objects.h"
#include "view/view_records.h"
#include "world/doors_chests.h"
#include "world/world_state.h"

// Appends what the party sees directly ahead and on its own cell to the shared draw list, and
// finds the secret button under the pointer. PlanPartyFront sets the order: door, secret buttons,
// own cell, cell overlays, weather, each painted over the one before. Positions come from gWorld
// and the view origin in gTargets. The hovered button is rebuilt on every call, while the active
// button is only read here.
SecretButton* gHoveredSecretButton = nullptr;
SecretButton* gActiveSecretButton = nullptr;

namespace {

const SpriteImage* FirstDoorPicture(const DoorKind* kind) { return kind->pictures ? &kind->pictures[0] : nullptr; }

void PlanDoorInFront() {
    const DoorRecord* door = FindDoorInFront();
    if (!door) return;
    const DoorKind* kind = FindDoorKindById(door->kind);
    if (!kind) return;
    // Only a door whose opening is exactly 1 follows its frame counter; in any other state it
    // shows the kind's first picture.
    const SpriteImage* picture = door->opening == 1 ? GetDoorFrameSprite(kind, door->frame) : FirstDoorPicture(kind);
    AddViewSprite(picture, gTargets.viewOriginX, gTargets.viewOriginY, kViewWhite, false);
}

// One non-zero wall code on any side is enough. An unknown map or a target off the map counts as
// having no wall, which hides the button.
bool TargetCellHasWall(const SecretButton& button) {
    const int32_t index = FindMapIndexById(button.targetMap);
    if (index < 0) return false;
    const MapCell* cell = CellAt(&gMaps[index], button.targetX, button.targetY);
    if (!cell) return false;
    for (int32_t code : cell->walls) {
        if (code != 0) return true;
    }
    return false;
}

// Frame size as the sheet cuts it; a single picture is one frame.
int64_t FrameWidth(const SpriteImage& picture) {
    // A sheet with no positive frame width falls back to the full texture width.
    return picture.kind != SPRITE_SINGLE && picture.frameWidth > 0 ? picture.frameWidth : picture.texture.width;
}
int64_t FrameHeight(const SpriteImage& picture) {
    return picture.kind != SPRITE_SINGLE && picture.frameHeight > 0 ? picture.frameHeight : picture.texture.height;
}

void PlanOwnCell(const MapRecord* map) {
    // Index 0 is the party's own cell in both the chest and the floor-object layout, with no
    // sideways offset.
    DrawChestSprite(FindChestAt(map->id, gWorld.x, gWorld.y), 0);
    DrawFloorObjectSprite(FindObjectAtCell(gWorld.x, gWorld.y, map->id), 0);
    const SpriteImage* overlay = GetBoatOverlayPicture();
    if (gParty.inBoat == 1) AddViewSprite(overlay, gTargets.viewOriginX, gTargets.viewOriginY, kViewWhite, false);
}

void PlanCellOverlays(const MapRecord* map) {
    const int32_t facing = gWorld.facing;
    for (CellOverlayAnimation* overlay : map->overlays) {
        // The first null ends the list, so entries after a gap are not reached.
        if (!overlay) break;
        // -1 matches anything: x -1, y 7, facing 2 plays along the whole of row 7 while the party
        // faces 2.
        if (overlay->x != -1 && overlay->x != gWorld.x) continue;
        if (overlay->y != -1 && overlay->y != gWorld.y) continue;
        if (overlay->facing != -1 && overlay->facing != facing) continue;
        // Started with false, so an overlay whose player has stopped is not set going again by
        // being in view.
        PlayViewAnimation(overlay->animation, gTargets.viewOriginX + overlay->screenX,
                          gTargets.viewOriginY + overlay->screenY, false, false);
    }
}

}  // namespace

void PlanSecretButtons(const MapRecord* map, int32_t pointerX, int32_t pointerY) {
    gHoveredSecretButton = nullptr;
    int32_t cx = 0, cy = 0;
    uint8_t side = 0;
    if (!GetFrontCell(gWorld.x, gWorld.y, gWorld.facing, &cx, &cy, &side)) return;
    for (SecretButton& button : gSecretButtons) {
        // An id of -1 marks the end of the used entries.
        if (button.id == -1) break;
        if (button.map != map->id || button.x != cx || button.y != cy || button.side != side) continue;
        // Once the target cell has lost its walls, the button is neither drawn nor hoverable.
        if (!TargetCellHasWall(button)) continue;
        const SpriteImage* picture = button.picture;
        if (!picture || picture->texture.id == 0) continue;
        // Screen offsets come from saved games: wide sums cannot overflow.
        const int64_t bx = static_cast<int64_t>(gTargets.viewOriginX) + button.screenX;
        const int64_t by = static_cast<int64_t>(gTargets.viewOriginY) + button.screenY;
        AddViewSpriteFrame(picture, static_cast<int32_t>(bx), static_cast<int32_t>(by), button.pressed != 0 ? 1 : 0);
        // Both edges count as inside: a frame 20 wide at x 100 accepts pointer x from 100 to 120.
        const bool inside = bx <= pointerX && pointerX <= bx + FrameWidth(*picture) && by <= pointerY &&
                            pointerY <= by + FrameHeight(*picture);
        // Where buttons overlap, the last match wins, which is also the one drawn on top. A
        // pressed or active button cannot be hovered.
        if (inside && &button != gActiveSecretButton && button.pressed == 0) gHoveredSecretButton = &button;
    }
}

int32_t GetDoorAnimLength(const DoorKind* kind) {
    return kind && kind->openingAnimation ? kind->openingAnimation->length : 0;
}

const SpriteImage* GetDoorFrameSprite(const DoorKind* kind, int32_t counter) {
    if (!kind) return nullptr;
    const SpriteAnimPlayer* player = kind->openingAnimation;
    if (!player) return FirstDoorPicture(kind);
    // Capped so that the scan stays within the player's fixed frame arrays.
    const int32_t count = player->frameCount < kAnimPlayerMaxFrames ? player->frameCount : kAnimPlayerMaxFrames;
    // Scans from the last frame back. With starts 0, 10 and 20, counter 15 fails on 20 and stops
    // at 10, giving the second frame.
    for (int32_t i = count - 1; i >= 0; --i) {
        if (player->frameStart[i] <= counter) return player->frameSprite[i];
    }
    return FirstDoorPicture(kind);
}

void PlanPartyFront(MapRecord* map, int32_t pointerX, int32_t pointerY) {
    // Cleared before the guard, so no hover is left over when there is no map or the facing is
    // bad.
    gHoveredSecretButton = nullptr;
    if (!map || gWorld.facing > 3) return;
    PlanDoorInFront();
    PlanSecretButtons(map, pointerX, pointerY);
    PlanOwnCell(map);
    PlanCellOverlays(map);
    PlayViewAnimation(map->weatherAnimation, gTargets.viewOriginX, gTargets.viewOriginY, false);
}
