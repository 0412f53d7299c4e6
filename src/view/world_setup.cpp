// The world set-up of every new game.
#include "view/world_setup.h"

#include "assets/anim_player.h"
#include "assets/archive.h"
#include "assets/model_cache.h"
#include "assets/picture_prefetch.h"
#include "assets/sprite.h"
#include "core/paths.h"
#include "view/environment_sets.h"
#include "view/floor_models.h"
#include "view/object_gfx_sets.h"
#include "view/set_pictures.h"
#include "view/wall_sets.h"
#include "view/world_gfx_sets.h"
#include "view/world_loading.h"
#include "view/world_records_builtin.h"
#include "world/maps/map1.h"
#include "world/maps/map11.h"
#include "world/maps/map14.h"
#include "world/maps/map2.h"
#include "world/maps/map3.h"
#include "world/maps/map4.h"
#include "world/maps/maps_12_13.h"
#include "world/maps/maps_15_16.h"
#include "world/maps/maps_17_19_27.h"
#include "world/maps/maps_22_28.h"
#include "world/maps/maps_5_6.h"
#include "world/maps/maps_7_to_10.h"
#include "world/levers_fountains.h"
#include "world/locks_traps.h"
#include "world/teleports_objects.h"

namespace {

// Sets up the graphics and world records for a new game. SetUpWorld loads the wall sets and lays
// the wall-model rows over them, then loads environment sets, doors, portals, a lever set,
// fountains and floor objects, and after those runs the map builders and adds the built-in
// records. Constant row tables supply names and values, and small functions copy them into global
// sets. Pictures in sPictures outlive a set-up, while the animation players that use them are
// refilled each time, so LoadKeptPictures has to come before SetUpDoorKinds and SetUpPortals.
constexpr Vector3 kKeep{0.0f, 0.0f, 0.0f};
constexpr Vector3 kScale085{0.85f, 0.85f, 0.85f};

// The buffers sit inside the struct, so it can be returned by value, and pointers such as
// paths.env stay valid as long as the copy in SetUpWorld lives.
struct ArchivePaths {
    char env[kPathSize];
    char basics[kPathSize];
    char models[kPathSize];
};

// All three paths hang off gArchiveBase, which must be set before a set-up starts. With a base of
// "game", env becomes "game/data/env.zkd".
ArchivePaths MakeArchivePaths() {
    ArchivePaths p{};
    FormatPath(p.env, sizeof p.env, "%s/data/env.zkd", gArchiveBase);
    FormatPath(p.basics, sizeof p.basics, "%s/data/mbasics.zkd", gArchiveBase);
    FormatPath(p.models, sizeof p.models, "%s/data/mod.zkd", gArchiveBase);
    return p;
}

// --- Environment sets -------------------------------------------------------------------------------

enum PlacementField : uint8_t {
    // Each value is one bit, so a row can combine them: snow uses 1 + 8 + 4 = 13. A bit that is
    // off leaves that field of the set as it was, whatever the row holds for it.
    FLOOR_SCALE = 1,
    FLOOR_OFFSET = 2,
    CEILING_SCALE = 4,
    CEILING_OFFSET = 8,
    FLOOR_TINT = 16,
};

// One environment set: what to load for it, when to apply it, and which placement values to
// overwrite.
struct EnvironmentRow {
    int32_t id;
    const char* module;
    const char* floor;    // model entry, or the picture of the built tile
    bool builtFloor;
    const char* ceiling;
    bool afterAll;        // models and values applied once all sets are loaded
    uint8_t fields;       // PlacementField bits
    Vector3 floorScale, floorOffset, ceilingScale, ceilingOffset;
    Color floorTint;
};

// In the environment rows this fills fields whose bit is off. In the floor object rows it can be a
// real value: the boat has setOffset on, so its offset is written as zero.
constexpr Vector3 kZero{0.0f, 0.0f, 0.0f};
constexpr Color kNoTint{0, 0, 0, 0};
// Rows stand in load order, which is not id order. Rows 11 and 13 name no ceiling model yet still
// write ceiling values, so a null ceiling does not mean the ceiling fields are idle.
constexpr EnvironmentRow kEnvironmentRows[] = {
    {1, "lvl1", "pity/floor.png", true, "pity/ceiling.glb", false, FLOOR_SCALE | CEILING_SCALE | FLOOR_TINT,
     {0.5f, 0.5f, 0.5f}, kZero, {1.0f, 1.0f, 1.0f}, kZero, {215, 205, 205, 255}},
    {2, "forest1", "dakhura/floor.glb", false, nullptr, false, FLOOR_SCALE, {1.0f, 1.0f, 1.0f}, kZero, kZero, kZero,
     kNoTint},
    {5, "abandoned", "abandoned/floor.glb", false, "abandoned/ceiling.glb", false, 0, kZero, kZero, kZero, kZero,
     kNoTint},
    {6, "evergreen", "evergreen/floor.glb", false, nullptr, false, FLOOR_SCALE | FLOOR_OFFSET, {0.52f, 0.52f, 0.52f},
     {0.0f, -0.043f, 0.0f}, kZero, kZero, kNoTint},
    {3, "sephyn", nullptr, false, nullptr, false, 0, kZero, kZero, kZero, kZero, kNoTint},
    {4, "sewers", "sewers/floor.glb", false, "sewers/ceiling.glb", false, 0, kZero, kZero, kZero, kZero, kNoTint},
    {7, "bloodmire", nullptr, false, nullptr, false, 0, kZero, kZero, kZero, kZero, kNoTint},
    {8, "mountainpass", nullptr, false, nullptr, false, 0, kZero, kZero, kZero, kZero, kNoTint},
    {16, "undergroundpass", nullptr, false, nullptr, false, 0, kZero, kZero, kZero, kZero, kNoTint},
    {17, "cave1", "cave1/floor.glb", false, "cave1/ceiling.glb", true, FLOOR_SCALE, {2.0f, 0.5f, 2.0f}, kZero, kZero,
     kZero, kNoTint},
    {18, "transplane", nullptr, false, nullptr, false, 0, kZero, kZero, kZero, kZero, kNoTint},
    {9, "crypt1", "crypt1/floor.glb", false, "crypt1/ceiling.glb", false, 0, kZero, kZero, kZero, kZero, kNoTint},
    {10, "cursed", "cursed/floor.glb", false, nullptr, true, FLOOR_SCALE, {1.05f, 1.05f, 1.05f}, kZero, kZero, kZero,
     kNoTint},
    {11, "city1", "city1/floor.glb", false, nullptr, true, FLOOR_SCALE | CEILING_OFFSET, {2.0f, 0.5f, 2.0f}, kZero,
     kZero, {0.0f, 0.1f, 0.0f}, kNoTint},
    {12, "phelontos", nullptr, false, nullptr, false, 0, kZero, kZero, kZero, kZero, kNoTint},
    {13, "snow", "snow/floor.glb", false, nullptr, true, FLOOR_SCALE | CEILING_OFFSET | CEILING_SCALE,
     {1.04f, 1.0f, 1.04f}, kZero, {2.0f, 0.5f, 2.0f}, {0.0f, 0.1f, 0.0f}, kNoTint},
    {14, "forgive", nullptr, false, nullptr, false, 0, kZero, kZero, kZero, kZero, kNoTint},
    {15, "kings", nullptr, false, nullptr, false, 0, kZero, kZero, kZero, kZero, kNoTint},
};

// Loads the row's models first and writes its values afterwards, so within this function the row
// has the last word on placement. A row with no names and no bits changes nothing.
void ApplyEnvironmentRow(const EnvironmentRow& row) {
    if (row.floor) {
        // Row 1 alone takes this branch: its floor is a PNG for BuildFloorMesh, while the other
        // named floors are GLB entries for LoadFloorModel.
        if (row.builtFloor) {
            BuildFloorMesh(row.floor, row.id);
        } else {
            LoadFloorModel(row.floor, row.id);
        }
    }
    if (row.ceiling) LoadCeilingModel(row.ceiling, row.id);
    EnvironmentSet* set = GetEnvironmentSetRecord(row.id);
    // Without a record for the id the row's values are dropped quietly; the model calls above have
    // already been made by then.
    if (!set) return;
    if (row.fields & FLOOR_SCALE) set->floorScale = row.floorScale;
    if (row.fields & FLOOR_OFFSET) set->floorOffset = row.floorOffset;
    if (row.fields & CEILING_SCALE) set->ceilingScale = row.ceilingScale;
    if (row.fields & CEILING_OFFSET) set->ceilingOffset = row.ceilingOffset;
    if (row.fields & FLOOR_TINT) set->floorTint = row.floorTint;
}

// Works in two passes. The first loads each set and applies the ordinary rows straight away; the
// second applies the rows marked afterAll, once all 18 sets have been through LoadEnvironmentSet.
void LoadEnvironmentSets(const ArchivePaths& paths) {
    for (const EnvironmentRow& row : kEnvironmentRows) {
        LoadEnvironmentSet(paths.basics, row.module, row.id);
        // Set 2 alone gets this extra sky call, made after its own LoadEnvironmentSet and before
        // its floor is applied.
        if (row.id == 2) LoadEnvironmentSky3dFromFolder(row.module, row.id);
        if (!row.afterAll) ApplyEnvironmentRow(row);
    }
    // Picks up the deferred rows in table order: 17, 10, 11 and 13.
    for (const EnvironmentRow& row : kEnvironmentRows) {
        if (row.afterAll) ApplyEnvironmentRow(row);
    }
}

// --- Door kinds and portals -------------------------------------------------------------------------

constexpr int kDoorKindPictureMax = 5;

// One door kind: its opening pictures, where each one starts in the animation, and the model.
// Starts and length use the same scale, so the last picture of kind 1 starts at 63 out of 68.
struct DoorKindRow {
    int32_t id;
    const char* pictures[kDoorKindPictureMax];  // null: no more
    int32_t starts[kDoorKindPictureMax];
    int32_t length;
    const char* model;
    uint8_t grounded;
};
// Kind 2 has four pictures, 18 apart, ending at 72. Its fifth start is filler: the loops stop at
// the null picture and do not read it.
constexpr DoorKindRow kDoorKindRows[] = {
    {1,
     {"lvl1-door1.png", "lvl1-door2.png", "lvl1-door3.png", "lvl1-door4.png", "lvl1-door5.png"},
     {0, 16, 32, 47, 63},
     68,
     "pity/door.glb",
     0},
    {2,
     {"city1-doorani1.png", "city1-doorani2.png", "city1-doorani3.png", "city1-doorani4.png", nullptr},
     {0, 18, 36, 54, 0},
     72,
     "city1/doorani.glb",
     1},
};
// Must equal the number of rows above. It sizes the kept pictures and the players and bounds the
// loops, so a row added without raising it is ignored, and a higher number would read past the
// table.
constexpr int kDoorKindRowCount = 2;

constexpr int kPortalPictureCount = 6;
constexpr int32_t kPortalViewStep = 15;
// A step of 15 fits four frames into 60. The frames are counted by kPortalRangeCount, so step,
// length and that count have to change together.
constexpr int32_t kPortalViewLength = 60;
constexpr int32_t kPortalTransferStep = 10;
// Six pictures at a step of 10 start at 0, 10, 20, 30, 40 and 50, which leaves the last one 10 as
// well.
constexpr int32_t kPortalTransferLength = 60;

// Pictures loaded at the first set-up of a run and kept; the players are rebuilt at every set-up.
struct SetUpPictures {
    bool loaded = false;
    // gDoorKinds points straight into this array, so the images must stay at the same address
    // after set-up has returned.
    std::array<std::array<SpriteImage, kDoorKindPictureMax>, kDoorKindRowCount> doorPictures{};
    std::array<SpriteImage, kPortalRangeCount> portalSheets{};
    // Unlike the two arrays above, these are pointers filled in by ReplaceSetPictureRef; the
    // images themselves are not stored here.
    std::array<SpriteImage*, kPortalPictureCount> portalPictures{};
};
SetUpPictures sPictures;
// The players are static because gDoorKinds and gPortalGfxSets keep pointers to them long after
// SetUpWorld is done.
std::array<SpriteAnimPlayer, kDoorKindRowCount> sDoorAnimations;
std::array<SpriteAnimPlayer, kPortalRangeCount> sPortalViewAnimations;
SpriteAnimPlayer sPortalDeparture;
SpriteAnimPlayer sPortalArrival;

// Runs its loads once per run. Later new games return at the first line and reuse the same images.
void LoadKeptPictures(const ArchivePaths& paths) {
    if (sPictures.loaded) return;
    // Raised before the loads, so the work is done at most once however the loads turn out.
    sPictures.loaded = true;
    char entry[kEntryNameSize];
    for (int k = 0; k < kDoorKindRowCount; ++k) {
        // Kind 1 fills all five places and has no null at the end, so the count has to be tested
        // before the picture is read.
        for (int f = 0; f < kDoorKindPictureMax && kDoorKindRows[k].pictures[f]; ++f) {
            LoadSetPicture(&sPictures.doorPictures[k][f], paths.env, kDoorKindRows[k].pictures[f]);
        }
    }
    for (int s = 0; s < kPortalRangeCount; ++s) {
        SpriteImage& sheet = sPictures.portalSheets[s];
        // The sheet starts from an empty image, so the load below has no stale size or texture to
        // build on.
        sheet = SpriteImage{SPRITE_SHEET, 0, 0, Texture2D{}};
        // Archive names count from 1 and array places from 0: sheet 0 is "teleport1-front1.png".
        FormatEntryName(entry, sizeof entry, "teleport1-front%d.png", s + 1);
        LoadSpriteImageFromArchive(&sheet, SPRITE_SHEET, paths.env, entry, 0, 0);
        // One row of kPortalRangeCount columns. SetUpPortals later picks the columns by index, so
        // that constant counts both the sheets and the frames in each sheet.
        SetSpriteGrid(&sheet, kPortalRangeCount, 1);
    }
    for (int k = 0; k < kPortalPictureCount; ++k) {
        FormatEntryName(entry, sizeof entry, "telepani-tele%d.png", k + 1);
        ReplaceSetPictureRef(&sPictures.portalPictures[k], paths.env, entry);
    }
}

// Rebuilds the door players from the kept pictures and points each gDoorKinds entry at its
// pictures, player and model. Needs LoadKeptPictures to have run.
void SetUpDoorKinds(const ArchivePaths& paths) {
    for (int k = 0; k < kDoorKindRowCount; ++k) {
        const DoorKindRow& row = kDoorKindRows[k];
        SpriteAnimPlayer* player = &sDoorAnimations[k];
        // Frames are appended below, so the player is initialised first; otherwise each new game
        // would add the same frames again.
        InitSpriteAnimPlayer(player);
        for (int f = 0; f < kDoorKindPictureMax && row.pictures[f]; ++f) {
            AddSpriteAnimFrame(player, &sPictures.doorPictures[k][f], row.starts[f], -1, 1.0f, 0.0f);
        }
        player->length = row.length;
        // Kinds are stored by row index, so id 1 is in place 0 and id 2 in place 1.
        DoorKind& kind = gDoorKinds[k];
        kind.id = row.id;
        // Points at the first of five places. For kind 2 the fifth stays an empty image, because
        // only four pictures were loaded.
        kind.pictures = sPictures.doorPictures[k].data();
        kind.openingAnimation = player;
        kind.model = GetArchiveModel(paths.models, row.model);
        kind.grounded = row.grounded;
    }
}

// Builds the portal players, empties the portal sets and teleports, fills set 0 and then adds the
// built-in teleports. The clearing must come before the filling, or it would wipe the new records.
void SetUpPortals(const ArchivePaths& paths) {
    for (int s = 0; s < kPortalRangeCount; ++s) {
        SpriteAnimPlayer* player = &sPortalViewAnimations[s];
        InitSpriteAnimPlayer(player);
        for (int f = 0; f < kPortalRangeCount; ++f) {
            // Player s shows sheet s column by column: column 2 starts at 2 * 15 = 30.
            AddSpriteAnimFrame(player, &sPictures.portalSheets[s], f * kPortalViewStep, f, 1.0f, 0.0f);
        }
        player->length = kPortalViewLength;
        player->loop = 1;
    }
    InitSpriteAnimPlayer(&sPortalDeparture);
    InitSpriteAnimPlayer(&sPortalArrival);
    for (int k = 0; k < kPortalPictureCount; ++k) {
        // Departure runs through the pictures forwards and arrival backwards. At k = 0 they take
        // pictures 0 and 5, at k = 5 pictures 5 and 0, both with the same start times.
        AddSpriteAnimFrame(&sPortalDeparture, sPictures.portalPictures[k], k * kPortalTransferStep, 0, 1.0f, 0.0f);
        AddSpriteAnimFrame(&sPortalArrival, sPictures.portalPictures[kPortalPictureCount - 1 - k],
                           k * kPortalTransferStep, 0, 1.0f, 0.0f);
    }
    sPortalDeparture.length = kPortalTransferLength;
    sPortalArrival.length = kPortalTransferLength;

    for (PortalGfxSet& set : gPortalGfxSets) set = PortalGfxSet{};
    // Each teleport is emptied, not just the first four, so none from the previous game survives
    // beside the built-in ones.
    for (TeleportRecord& t : gTeleports) {
        t.id = -1;
        t.destMap = -1;
        t.destX = -1;
        t.destY = -1;
        t.ask = 0;
        t.animated = 0;
        t.text[0] = '\0';
        t.portalSet = 255;
        t.departureSound = -1;
        t.arrivalSound = -1;
    }
    // Only this set is filled, with code 1; the others stay in the default state given by the loop
    // above.
    PortalGfxSet& portal = gPortalGfxSets[0];
    portal.code = 1;
    for (int s = 0; s < kPortalRangeCount; ++s) portal.ranges[s] = PortalRange{nullptr, &sPortalViewAnimations[s]};
    portal.departureAnimation = &sPortalDeparture;
    portal.arrivalAnimation = &sPortalArrival;
    // The model and its animations are asked for under the same entry name. Keep the two in step,
    // since the clips have to fit the model's bones.
    portal.model = GetArchiveModel(paths.models, "reuse/teleport1.glb");
    int animCount = 0;
    portal.modelAnimations = GetArchiveModelAnims(paths.models, "reuse/teleport1.glb", &animCount);
    portal.modelAnimationCount = animCount;
    portal.modelFrame = 0;
    portal.modelScale = Vector3{1.2f, 1.2f, 1.2f};
    AddBuiltinTeleports();
}

// --- Fountains and floor objects --------------------------------------------------------------------

constexpr int kFountainSetsLoaded = 4;

// Clears the fountain sets' codes and the placed fountains, then loads four sets. Set k goes into
// place k - 1 with code k, so prefix "fountain1-" fills place 0.
void SetUpFountains(const ArchivePaths& paths) {
    for (FountainGfxSet& set : gFountainGfxSets) {
        set.code = 0;
        set.classic = 1;
    }
    for (FountainRecord& f : gFountains) f = FountainRecord{-1, 0, 0, 0, 0, 0, 0};
    char prefix[kSetPrefixSize];
    for (int k = 1; k <= kFountainSetsLoaded; ++k) {
        FormatEntryName(prefix, sizeof prefix, "fountain%d-", k);
        LoadFountainGfxSet(paths.env, prefix, &gFountainGfxSets[k - 1], static_cast<uint8_t>(k), kClassicLayout);
    }
}

// The offset needs its own flag because zero is a valid offset. A scale of zero is of no use, so
// there x doubles as the sign to keep the set's own scale.
struct FloorObjectRow {
    int32_t kind;
    const char* name;
    uint8_t classic;
    const char* model;
    bool setOffset;
    Vector3 offset;
    Vector3 scale;  // x 0: keep
};
constexpr FloorObjectRow kFloorObjectRows[] = {
    {1, "boat", 1, "reuse/boat.glb", true, kZero, {0.75f, 0.75f, 0.75f}},
    {2, "ladder-floor", 1, "reuse/ladder-down.glb", true, {0.0f, 0.1f, 0.0f}, kScale085},
    {3, "ladder-ceil", 1, "reuse/ladder-up.glb", true, {0.0f, 1.25f, 0.0f}, kScale085},
    {4, "sign1", 1, "reuse/sign.glb", true, kZero, {0.3f, 0.3f, 0.3f}},
    {5, "grave", 0, "reuse/graves.glb", false, kZero, kKeep},
    {6, "singlegr", 1, "dakhura/grave.glb", false, kZero, kKeep},
    {7, "table", 1, "pity/desk.glb", false, kZero, kScale085},
};

void SetUpFloorObjects(const ArchivePaths& paths) {
    for (const FloorObjectRow& row : kFloorObjectRows) {
        // Kinds count from 1: the sign, kind 4, goes to place 3. A row with kind 0 would index
        // before the array.
        FloorObjectGfxSet& set = gFloorObjectGfxSets[row.kind - 1];
        LoadFloorObjectGfxSet(row.name, paths.env, &set, row.kind, row.classic);
        set.model = GetArchiveModel(paths.models, row.model);
        // Offset and scale are written after LoadFloorObjectGfxSet, so the row's values win. The
        // grave row sets neither and keeps what the set has by then.
        if (row.setOffset) set.modelOffset = row.offset;
        if (row.scale.x != 0.0f) set.modelScale = row.scale;
    }
}

}  // namespace

// Slot is not always code - 1: the door wall has code 5 but slot 6, so each row carries both. Rows
// without a model still count, because their grounded flag is written too. No slot appears twice,
// so row order does not matter here.
const std::array<WallModelRow, kWallModelRowCount> kWallModelRows = {{
    {1, 0, "l1-dungn2-D2_", "pity/wall1.glb", kKeep, 0.0f, 0},
    {2, 1, "l1-dungn1-D1_", "pity/wall2.glb", kKeep, 0.0f, 0},
    {3, 2, "l1-stairs-S1_", "pity/stairs.glb", kKeep, 0.0f, 0},
    {4, 3, "l1-arch-A1_", "pity/arch.glb", kKeep, 0.0f, 0},
    {5, 6, "l1-door-D1_", "pity/doorwall.glb", kKeep, 0.0f, 0},
    {6, 7, "l1-shkr-W1_", "pity/shkrawall.glb", kKeep, 0.0f, 0},
    {50, 49, "l1-dungn3-D3_", "pity/wall3.glb", kKeep, 0.0f, 0},
    {7, 4, "f1-forest1-F1_", "dakhura/trees1.glb", {1.1f, 1.1f, 1.1f}, 0.0f, 0},
    {9, 5, "f1-mound-M1_", "dakhura/pity_entrance.glb", kKeep, 0.0f, 0},
    {8, 8, "f1-forest2-F2_", "dakhura/trees2.glb", {1.1f, 1.1f, 1.1f}, 0.0f, 0},
    {10, 9, "evergr1-E1_", "evergreen/wall1.glb", kScale085, 0.15f, 0},
    {11, 10, "evergr2-E2_", "evergreen/wall2.glb", {0.85f, 0.85f, 0.55f}, 0.15f, 0},
    {12, 14, "pa-passpine_", "evergreen/passpine.glb", kScale085, 0.0f, 0},
    {13, 15, "pa-pinetown_", "evergreen/pinetown.glb", kKeep, 0.0f, 0},
    {14, 16, "pa-pinecave_", "evergreen/pinecave.glb", kKeep, 0.0f, 0},
    {15, 11, "hut-hut_", "evergreen/hut.glb", {1.2f, 1.2f, 1.2f}, -0.5f, 0},
    {16, 12, "c-forest-F5_", "cursed/wall1.glb", kScale085, 0.0f, 0},
    {17, 13, "c-forest2-F6_", "cursed/wall2.glb", kScale085, 0.0f, 0},
    {18, 17, "c-pa-passpak_", "cursed/passpakr.glb", kKeep, 0.0f, 0},
    {19, 18, "c-camp-camp_", "cursed/camp.glb", kKeep, 0.0f, 0},
    {20, 19, "p-crypt-C1_", nullptr, kKeep, 0.0f, 0},
    {21, 20, "crypt1-W1_", "crypt1/wall1.glb", kKeep, 0.0f, 0},
    {22, 21, "crypt1-W2_", "crypt1/wall2.glb", kKeep, 0.0f, 0},
    {23, 22, "crypt1-D1_", "crypt1/wallD.glb", kKeep, 0.0f, 0},
    {24, 23, "city1-W1_", "city1/wall1.glb", kKeep, 0.0f, 1},
    {25, 24, "city1-W2_", "city1/wall2.glb", kKeep, 0.0f, 1},
    {26, 25, "city1-H1_", "city1/house.glb", kKeep, 0.0f, 1},
    {27, 26, "city1-H2_", "city1/house.glb", kKeep, 0.0f, 1},
    {28, 27, "city1-H3_", "city1/house.glb", kKeep, 0.0f, 1},
    {29, 28, "phmaze-W1_", nullptr, kKeep, 0.0f, 0},
    {30, 29, "snow-W1_", "snow/wall1.glb", {1.2f, 1.2f, 1.0f}, 0.0f, 1},
    {31, 30, "snow-W2_", "snow/wall2.glb", {1.2f, 1.2f, 1.0f}, 0.0f, 1},
    {32, 31, "bmire-B1_", nullptr, kKeep, 0.0f, 0},
    {33, 32, "bmire-B2_", nullptr, kKeep, 0.0f, 0},
    {34, 33, "aband-W1_", "abandoned/wall1.glb", kKeep, 0.0f, 0},
    {43, 42, "aband-W2_", "abandoned/wall2.glb", kKeep, 0.0f, 0},
    {44, 43, "aband-W3_", "abandoned/wall3.glb", kKeep, 0.0f, 0},
    {45, 44, "aband-PL_", "abandoned/plaque.glb", kKeep, 0.0f, 0},
    {35, 34, "forgive-W1_", nullptr, kKeep, 0.0f, 0},
    {36, 35, "forgive-W2_", nullptr, kKeep, 0.0f, 0},
    {37, 36, "kings-W1_", nullptr, kKeep, 0.0f, 0},
    {38, 37, "kings-W2_", nullptr, kKeep, 0.0f, 0},
    {39, 38, "sephyn-W1_", nullptr, kKeep, 0.0f, 0},
    {40, 39, "sephyn-W2_", nullptr, kKeep, 0.0f, 0},
    {41, 40, "sephyn-W3_", nullptr, kKeep, 0.0f, 0},
    {42, 41, "sewers-W1_", "sewers/wall1.glb", kKeep, 0.0f, 0},
    {48, 47, "sewers-W2_", "sewers/wall2.glb", kKeep, 0.0f, 0},
    {49, 48, "sewers-W3_", "sewers/wall3.glb", kKeep, 0.0f, 0},
    {46, 45, "mountainpass-W1_", nullptr, kKeep, 0.0f, 0},
    {47, 46, "mountainpass-W2_", nullptr, kKeep, 0.0f, 0},
    {51, 50, "undergroundpass-W1_", nullptr, kKeep, 0.0f, 0},
    {52, 51, "undergroundpass-W2_", nullptr, kKeep, 0.0f, 0},
    {53, 52, "cave1-C1_", "cave1/cave1.glb", kKeep, 0.0f, 0},
    {54, 53, "cave1-C2_", "cave1/cave2.glb", kKeep, 0.0f, 0},
    {55, 54, "cave1-exit_", "cave1/exit1.glb", kKeep, -0.6f, 0},
}};

// Builders land with their maps; an entry without one builds nothing yet.
const std::array<MapBuilderEntry, kMapBuilderCount> kMapBuilders = {{
    {1, BuildMap1},  {2, BuildMap2},  {14, BuildMap14}, {11, BuildMap11}, {28, BuildMap28}, {29, BuildMap29},
    {3, BuildMap3},  {7, BuildMap7},  {4, BuildMap4},  {5, BuildMap5},  {6, BuildMap6},  {8, BuildMap8},
    {9, BuildMap9},  {10, BuildMap10}, {12, BuildMap12}, {13, BuildMap13}, {15, BuildMap15}, {16, BuildMap16},
    {17, BuildMap17}, {27, BuildMap27}, {19, BuildMap19}, {22, BuildMap22},
}};

// Pointer and count let a caller run any stretch of a table; a count of 0 runs nothing. The
// built-in table is not in map id order: 14 and 11 come before 3.
void RunMapBuilders(const MapBuilderEntry* entries, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].build) entries[i].build();
    }
}

// Goes through the rows and changes a wall set only where slot and code both match, so the wall
// sets must be loaded first.
void ApplyWallModelRows(const char* modelArchive) {
    for (const WallModelRow& row : kWallModelRows) {
        // Guards the index into gWallSets and must stay ahead of it.
        if (row.slot >= kWallSetCount) continue;
        WallSet& set = gWallSets[row.slot];
        // A slot that holds some other set is left alone, grounded flag included.
        if (set.code != row.code) continue;
        // Written before the model test, so that sets without a model, or with one already, get
        // the flag as well.
        set.grounded = row.grounded;
        // A set that already has a model keeps it together with its scale and offset, which makes
        // repeated calls harmless to them.
        if (!row.model || set.model) continue;
        set.model = GetArchiveModel(modelArchive, row.model);
        // Only x is tested, so a row that wants a scale needs a non-zero x. Code 11 gets scale
        // 0.85, 0.85, 0.55 and, from its lift of 0.15, the offset 0, 0.15, 0.
        if (row.scale.x != 0.0f) set.modelScale = row.scale;
        if (row.lift != 0.0f) set.modelOffset = Vector3{0.0f, row.lift, 0.0f};
    }
}

// Graphics come first, then the records and maps. The calls share global tables, so check what a
// step reads before moving it.
void SetUpWorld() {
    const ArchivePaths paths = MakeArchivePaths();
    // The first set-up of a run loads the world's pictures: workers decode them ahead of the loaders.
    const bool prefetch = !AreWallSetsLoaded();
    // The answer is taken before the wall sets load and kept in a local, so the begin here and the
    // end further down are either both run or both skipped.
    if (prefetch) {
        char walls[kPathSize];
        char effects[kPathSize];
        FormatPath(walls, sizeof walls, "%s/data/env2.zkd", gArchiveBase);
        FormatPath(effects, sizeof effects, "%s/data/fx.zkd", gArchiveBase);
        // In the order the loaders ask for them, so that workers run ahead of the uploads.
        const char* const archives[] = {walls, effects, paths.basics, paths.env};
        BeginPicturePrefetch(archives, static_cast<int32_t>(sizeof archives / sizeof archives[0]));
    }
    LoadWallSetsAndModels();
    // Needs the codes in gWallSets, hence after the loading call.
    ApplyWallModelRows(paths.models);
    ResetTraps();
    LoadEnvironmentSets(paths);
    LoadKeptPictures(paths);
    SetUpDoorKinds(paths);
    SetUpPortals(paths);
    // One lever set, in place 0 with code 1.
    LoadLeverGfxSet(paths.env, "lever1", &gLeverGfxSets[0], 1);
    SetUpFountains(paths);
    SetUpFloorObjects(paths);
    // Comes after the last of the picture loaders above, which are the ones the workers decode
    // for.
    if (prefetch) EndPicturePrefetch();
    AddBuiltinWorldObjects();
    RunMapBuilders(kMapBuilders.data(), kMapBuilders.size());
    // Locks take the first free slot, so the slots they end up in depend on what the lock table
    // holds at this point.
    AddBuiltinLocks();
    AddBuiltinDoorsAndChests();
}
