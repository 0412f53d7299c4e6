// Party movement: what blocks a step, the 3D glide and turn starts, doors, the boat and the step effects.
#include "exploration/party_movement.h"

#include <cmath>

#include "audio/sound.h"
#include "battle/random_encounter.h"
#include "core/random_rolls.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "core/view_camera.h"
#include "party/party.h"
#include "ui/status_toast.h"
#include "view/front_lookups.h"
#include "view/view2d_front.h"
#include "view/view3d_camera.h"
#include "view/world_gfx_sets.h"
#include "world/locks_traps.h"
#include "world/world_state.h"

uint8_t gNpcCheckRequested = 0;

namespace {

constexpr int32_t kStepX[4] = {0, 1, 0, -1};
constexpr int32_t kStepY[4] = {1, 0, -1, 0};
constexpr float kGlideDistance = 2.0f;
constexpr float kGlideStartSpeed = 0.2f;
constexpr float kTurnSpeed = 0.1f;
constexpr float kTurnEyeShift = 0.9f;
constexpr int32_t kCalmSwimming = 99;
constexpr int32_t kDrowningSwimming = 5;

// One of the four steps: where it goes from the facing and which way a bump shakes.
struct StepRow {
    uint8_t turn;           // direction of motion = (facing + turn) mod 4
    int32_t shakeDirection;
    bool forward;           // only the forward step opens doors
};
constexpr StepRow kForward{0, 0, true};
constexpr StepRow kBack{2, 1, false};
constexpr StepRow kLeft{3, 2, false};
constexpr StepRow kRight{1, 3, false};

// The cell a step enters and the side it enters through.
struct StepTarget {
    uint8_t direction = 0;
    uint8_t side = 0;
    int64_t x = 0;
    int64_t y = 0;
    bool inside = false;
    const MapCell* cell = nullptr;
};

StepTarget TargetOf(const StepRow& row) {
    StepTarget t;
    t.direction = static_cast<uint8_t>((gWorld.facing + row.turn) % 4);
    t.side = GetSideFacingParty(t.direction);
    // In 64 bits: a position off the grid at the int32 edge must not wrap onto it.
    t.x = int64_t{gWorld.x} + kStepX[t.direction];
    t.y = int64_t{gWorld.y} + kStepY[t.direction];
    t.inside = t.x >= 0 && t.x < kMapSize && t.y >= 0 && t.y < kMapSize;
    if (t.inside) t.cell = CellAt(gWorld.currentMap, static_cast<int32_t>(t.x), static_cast<int32_t>(t.y));
    return t;
}

bool HasClosedPortcullis(const StepTarget& t) {
    if (!t.cell) return false;
    const PortcullisRecord* p = FindPortcullisOnCellSide(static_cast<int32_t>(t.x), static_cast<int32_t>(t.y), t.side);
    return p && p->frame != p->lastFrame;
}

DoorRecord* DoorOnEnteredSide(const StepTarget& t) {
    if (!t.inside) return nullptr;
    return FindDoorPlacementAt(gWorld.currentMap, static_cast<int32_t>(t.x), static_cast<int32_t>(t.y), t.side);
}

bool IsBoatCell(const StepTarget& t) {
    return gWorld.currentMap && gParty.boatMap == gWorld.currentMap->id && gParty.boatX == t.x && gParty.boatY == t.y;
}

// Grid, passable side and objects: the last test of a step and of its probe.
bool IsEnterable(const StepTarget& t) {
    if (!t.cell || t.cell->passable[t.side] != 1) return false;
    const WorldObject* object = FindObjectAtCell(static_cast<int32_t>(t.x), static_cast<int32_t>(t.y),
                                                 gWorld.currentMap->id);
    return !object || object->passable == 1;
}

bool IsToastShowing() { return gStatusToast.frames > 0; }

void ShowMessage(const char* key) { ShowStatusToast(kStatusDefaultFrames, "%s", GetText(gLanguage, key)); }

void PlayBump() {
    if (gSettings.effectsOn) PlaySoundSlot(FindSoundSlot(kBumpSound), false);
}

// A portcullis, or a door met stepping back or sideways: the message replaces any other.
void BlockHard(int32_t shakeDirection) {
    ShowMessage("ouchTXT");
    PlayBump();
    StartViewShake(shakeDirection);
}

// The forward step's door: locked, already opening, or it starts to open; the step ends either way.
void PushDoor(DoorRecord* door) {
    if (FindClosedLock(door->lock)) {
        StartViewShake(0);
        if (!IsToastShowing()) {
            ShowMessage("lockedTXT");
            PlayBump();
        }
        return;
    }
    if (door->opening != 0) return;
    door->opening = 1;
    door->frame = 0;
    if (gSettings.effectsOn && door->openSound > 0) PlaySoundSlot(FindSoundSlot(door->openSound), false);
}

// A camera left over from another mode starts its glide or turn from the party's cell.
void SettleCameraIfAtRest() {
    if (IsViewCameraAtRest(gViewCamera)) PlaceCameraAtCell(gWorld.x, gWorld.y, gWorld.facing, true);
}

void StartGlide(const StepTarget& t) {
    ViewCamera& cam = gViewCamera;
    const bool alongX = t.direction == FACING_PLUS_X || t.direction == FACING_MINUS_X;
    if ((alongX ? cam.glideStepX : cam.glideStepZ) != 0.0f) return;
    SettleCameraIfAtRest();
    // +y runs toward -z in the world.
    const float sense = (t.direction == FACING_PLUS_X || t.direction == FACING_MINUS_Y) ? 1.0f : -1.0f;
    if (alongX) {
        cam.glideTargetX = cam.eyeX + sense * kGlideDistance;
        cam.glideTargetZ = cam.eyeZ;
        cam.glideStepX = sense * kGlideStartSpeed;
    } else {
        cam.glideTargetZ = cam.eyeZ + sense * kGlideDistance;
        cam.glideTargetX = cam.eyeX;
        cam.glideStepZ = sense * kGlideStartSpeed;
    }
    cam.glideTargetCellX = static_cast<int32_t>(t.x);
    cam.glideTargetCellY = static_cast<int32_t>(t.y);
}

void MoveTo(const StepTarget& t) {
    gWorld.x = static_cast<int32_t>(t.x);
    gWorld.y = static_cast<int32_t>(t.y);
    gWorld.stepToggle ^= 1;
}

// The one routine behind the four steps.
void StepParty(const StepRow& row, uint8_t ignoreDoors, uint8_t immediate) {
    if (!gWorld.currentMap || gWorld.facing > 3) return;
    const StepTarget t = TargetOf(row);
    if (HasClosedPortcullis(t)) {
        BlockHard(row.shakeDirection);
        return;
    }
    if (DoorRecord* door = DoorOnEnteredSide(t)) {
        if (!row.forward) {
            BlockHard(row.shakeDirection);
            return;
        }
        if (ignoreDoors == 0) {
            PushDoor(door);
            return;
        }
    }
    if (IsBoatCell(t)) {
        if (gParty.ownsBoat != 1) {
            CompletePartyStep(0, 1, row.shakeDirection);
            return;
        }
        MoveTo(t);  // at once, also in 3D
        gParty.inBoat = 1;
        CompletePartyStep(1, 0, row.shakeDirection);
        return;
    }
    if (!IsEnterable(t)) {
        CompletePartyStep(0, 0, row.shakeDirection);
        return;
    }
    if (gViewCamera.is3D && immediate == 0) {
        StartGlide(t);  // the glide's arrival completes the step
        return;
    }
    MoveTo(t);
    CompletePartyStep(1, 0, row.shakeDirection);
}

bool CanStep(const StepRow& row) {
    if (!gWorld.currentMap || gWorld.facing > 3) return false;
    const StepTarget t = TargetOf(row);
    if (DoorOnEnteredSide(t) || HasClosedPortcullis(t)) return false;
    return IsEnterable(t);  // the boat is an object that does not let the party in
}

void TurnParty(uint8_t turn) {
    const uint8_t from = gWorld.facing;
    if (from > 3) return;
    const uint8_t to = static_cast<uint8_t>((from + turn) % 4);
    if (!gViewCamera.is3D) {
        gWorld.facing = to;
        gWorld.stepToggle ^= 1;
        return;
    }
    ViewCamera& cam = gViewCamera;
    if (cam.turnStepX != 0.0f || cam.turnStepZ != 0.0f) return;
    SettleCameraIfAtRest();
    cam.turnTargetDirX = kFacingDirX[to];
    cam.turnTargetDirZ = kFacingDirZ[to];
    if (to == FACING_PLUS_X || to == FACING_MINUS_X) {
        cam.turnStepX = kTurnSpeed * kFacingDirX[to];
    } else {
        cam.turnStepZ = kTurnSpeed * kFacingDirZ[to];
    }
    // The eye stands 0.9 behind the cell centre along the new facing.
    const float shiftX = kTurnEyeShift * (kFacingDirX[from] - kFacingDirX[to]);
    const float shiftZ = kTurnEyeShift * (kFacingDirZ[from] - kFacingDirZ[to]);
    cam.glideTargetX += shiftX;
    cam.glideTargetZ += shiftZ;
    cam.glideStepX = shiftX > 0.0f ? kTurnSpeed : -kTurnSpeed;
    cam.targetFacing = to;
}

// Percent of maximum Stamina a water step costs: the band's range for Swimming 5..98.
struct SwimBand {
    int32_t minSkill;
    int32_t low;
    int32_t high;
};
constexpr SwimBand kSwimBands[] = {
    {90, 12, 14}, {80, 13, 15}, {70, 15, 18}, {60, 16, 20}, {50, 17, 25},
    {40, 20, 30}, {30, 25, 35}, {20, 40, 55}, {10, 55, 65}, {5, 88, 100},
};
constexpr int32_t kCalmPercent = 12;

int32_t DrawSwimPercent(int32_t skill) {
    if (skill >= kCalmSwimming) return kCalmPercent;
    for (const SwimBand& band : kSwimBands) {
        if (skill >= band.minSkill) return band.low + RandomBelow(band.high - band.low + 1);
    }
    return 100;
}

void MarkExplored(MapRecord* map, int32_t x, int32_t y) {
    map->explored[static_cast<size_t>(x)][static_cast<size_t>(y)] = 1;
}

}  // namespace

void StepPartyForward(uint8_t ignoreDoors, uint8_t immediate) { StepParty(kForward, ignoreDoors, immediate); }
void StepPartyBack(uint8_t immediate) { StepParty(kBack, 0, immediate); }
void StepPartyLeft(uint8_t immediate) { StepParty(kLeft, 0, immediate); }
void StepPartyRight(uint8_t immediate) { StepParty(kRight, 0, immediate); }
void TurnPartyLeft() { TurnParty(3); }
void TurnPartyRight() { TurnParty(1); }

bool CanStepForward() { return CanStep(kForward); }
bool CanStepBack() { return CanStep(kBack); }
bool CanStepLeft() { return CanStep(kLeft); }
bool CanStepRight() { return CanStep(kRight); }

void CompletePartyStep(uint8_t moved, uint8_t boatMessage, int32_t shakeDirection) {
    MapRecord* map = gWorld.currentMap;
    if (moved == 0) {
        RevealAutomapAroundParty();
        if (!IsToastShowing()) ShowMessage(boatMessage != 0 ? "boatNoPowerTXT" : "ouchTXT");
        PlayBump();
        if (shakeDirection >= 0) StartViewShake(shakeDirection);
        return;
    }
    const MapCell* cell = CellAt(map, gWorld.x, gWorld.y);
    const bool onWater = cell && cell->water != 0;
    if (gSettings.effectsOn && map && map->footstepSound > 0 && !onWater && !IsSoundIdPlaying(map->footstepSound)) {
        PlaySoundSlot(FindSoundSlot(map->footstepSound), false);
    }
    RevealAutomapAroundParty();
    DrainSwimmingStamina();
    ++gParty.stepCounter;
    gParty.arrivedByTeleport = 0;
    if (gParty.inBoat != 0) {
        if (onWater && map) {
            gParty.boatMap = map->id;
            gParty.boatX = gWorld.x;
            gParty.boatY = gWorld.y;
            gParty.boatFacing = gWorld.facing;
        } else {
            gParty.inBoat = 0;  // the boat stays on its last water cell
        }
    }
    RollRandomEncounter(0, 0);
    gNpcCheckRequested = 1;
}

void StartViewShake(int32_t direction) {
    if (gViewCamera.shakeFrames > 0) return;
    gViewCamera.shakeFrames = kViewShakeFrames;
    gViewCamera.shakeDirection = direction;
}

void AdvanceDoorAnimations() {
    const DoorRecord* front = FindDoorInFront();
    for (DoorRecord& door : gDoors) {
        if (door.id <= 0 || door.opening == 0) continue;
        const int32_t length = GetDoorAnimLength(FindDoorKindById(door.kind));
        if (length > 0 && door.frame < length) {  // a counter already at L would pass it now
            const int32_t before = door.frame++;
            if (&door == front && before == length - 3) StepPartyForward(1, 1);
            continue;
        }
        door.opening = 0;
        door.frame = 0;
    }
}

void DrainSwimmingStamina() {
    const MapCell* cell = CellAt(gWorld.currentMap, gWorld.x, gWorld.y);
    if (gParty.inBoat != 0 || !cell || cell->water != 1) return;
    for (Character* member : gParty.members) {
        if (!member || member->deadMarker != 0) continue;
        const int32_t skill = GetPhysicalSkill(member, SKILL_SWIMMING);
        int32_t drain = member->staminaMax;
        if (skill >= kDrowningSwimming) {
            const float percent = static_cast<float>(DrawSwimPercent(skill));
            drain = static_cast<int32_t>(std::floor(static_cast<float>(member->staminaMax) * percent / 100.0f));
        }
        if (int64_t{member->stamina} - drain > 0) {
            member->stamina -= drain;
            continue;
        }
        member->stamina = 0;  // drowned
        member->hitPoints = 0;
        member->deadMarker = 1;
    }
}

void RevealAutomapAroundParty() {
    MapRecord* map = gWorld.currentMap;
    if (!map || !IsOnMapGrid(gWorld.x, gWorld.y)) return;
    MarkExplored(map, gWorld.x, gWorld.y);
    for (uint8_t d = 0; d < 4; ++d) {
        int32_t x = 0, y = 0;
        GetCellAhead(gWorld.x, gWorld.y, d, &x, &y);
        if (IsOnMapGrid(x, y) && FindObjectAtCell(x, y, map->id)) MarkExplored(map, x, y);
    }
}

bool PlacePartyAt(int32_t mapId, int32_t x, int32_t y, int32_t facing) {
    MapRecord* map = FindMapById(mapId);
    if (!map || !MapHasCells(map) || !IsOnMapGrid(x, y) || facing < -1 || facing > 3) return false;
    if (!SetCurrentMap(map)) return false;
    gWorld.x = x;
    gWorld.y = y;
    if (facing >= 0) gWorld.facing = static_cast<uint8_t>(facing);
    ViewCamera& cam = gViewCamera;
    cam.glideStepX = cam.glideStepZ = 0.0f;
    cam.slideKind = SLIDE_NONE;
    cam.slideFrame = 0;
    PlaceCameraAtCell(x, y, gWorld.facing, true);
    RevealAutomapAroundParty();
    return true;
}
