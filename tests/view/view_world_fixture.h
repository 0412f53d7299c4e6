// Headless world for the view tests: one map made current, the world tables and view sets emptied, and
// pictures that need no GL (a texture id and size set by hand).
#pragma once

#include <cstdint>

#include "assets/sprite.h"
#include "core/render_targets.h"
#include "exploration/game_screen_assets.h"
#include "view/environment_sets.h"
#include "view/floor_pictures.h"
#include "view/object_gfx_sets.h"
#include "party/party.h"
#include "view/view2d.h"
#include "view/view2d_draws.h"
#include "view/view2d_floor.h"
#include "view/view2d_front.h"
#include "view/wall_sets.h"
#include "view/world_gfx_sets.h"
#include "world/doors_chests.h"
#include "world/events.h"
#include "world/levers_fountains.h"
#include "world/map_record.h"
#include "world/portcullises.h"
#include "world/secret_buttons.h"
#include "world/teleports_objects.h"
#include "world/world_state.h"

namespace view_fixture {

// A picture with a made-up texture id: never drawn, only compared in the list of draws.
inline SpriteImage FakeSprite(unsigned int id, int width = 420, int height = 261) {
    SpriteImage sprite{SPRITE_SINGLE, 0, 0, Texture2D{id, width, height, 1, 7}};
    return sprite;
}

inline void ClearViewWorld() {
    for (MapRecord& map : gMaps) {
        map.id = 0;
        map.indoor = 0;
        map.environmentSet = 0;
        map.backdropAnimation = nullptr;
        OpenAllMapCells(&map);
        map.cells.present = 0;
        map.doors.fill(DoorPlacement{});
        map.weatherAnimation = nullptr;
        map.overlays.fill(nullptr);
    }
    gWorld = WorldState{};
    gDoors.fill(DoorRecord{});
    gChests.fill(ChestRecord{});
    gTeleports.fill(TeleportRecord{});
    gWorldObjects.fill(WorldObject{});
    gFountains.fill(FountainRecord{});
    gLevers.fill(LeverRecord{});
    gPortcullises.fill(PortcullisRecord{});
    ClearEventTable(&gSearchEvents);
    ClearEventTable(&gAreaEvents);
    ClearEventTable(&gScoutEvents);
    gSecretButtons.fill(SecretButton{});
    gHoveredSecretButton = nullptr;
    gActiveSecretButton = nullptr;
    for (EnvironmentSet& set : gEnvironmentSets) set = EnvironmentSet{};
    for (WallSet& set : gWallSets) set = WallSet{};
    for (FountainGfxSet& set : gFountainGfxSets) set = FountainGfxSet{};
    for (PortcullisGfxSet& set : gPortcullisGfxSets) set = PortcullisGfxSet{};
    for (LeverGfxSet& set : gLeverGfxSets) set = LeverGfxSet{};
    for (DoorKind& kind : gDoorKinds) kind = DoorKind{};
    for (PortalGfxSet& set : gPortalGfxSets) set = PortalGfxSet{};
    for (ChestGfxSet& set : gChestGfxSets) set = ChestGfxSet{};
    for (FloorObjectGfxSet& set : gFloorObjectGfxSets) set = FloorObjectGfxSet{};
    for (FloorOverlaySet& set : gFloorOverlaySetsA) set = FloorOverlaySet{};
    for (FloorOverlaySet& set : gFloorOverlaySetsB) set = FloorOverlaySet{};
    for (auto& frame : gWaterFrames) frame.fill(nullptr);
    gBoatObject = WorldObject{};
    gParty.inBoat = 0;
    gParty.boatMap = 0;
    gParty.boatX = 0;
    gParty.boatY = 0;
    gParty.boatFacing = 0;
    gSkipSkyAndHorizon = 0;
    gWaterFrameCounter = 0;
    gTargets.viewOriginX = 110;
    gTargets.viewOriginY = 49;
    ClearViewDraws();
}

// Map slot 0 with this id, reset and current; the party at (x, y) facing f.
inline MapRecord* MakeCurrentMap(int32_t id, int32_t x, int32_t y, uint8_t facing, uint8_t indoor = 0) {
    MapRecord* map = &gMaps[0];
    map->id = id;
    map->indoor = indoor;
    ResetMapRecord(map);
    SetCurrentMap(map);
    gWorld.x = x;
    gWorld.y = y;
    gWorld.facing = facing;
    return map;
}

}  // namespace view_fixture
