// Once-per-run loading of the wall sets and shared models, and the waypoint book's reset.
#include "view/world_loading.h"

#include <cstring>

#include "assets/model_cache.h"
#include "core/paths.h"
#include "view/effect_anims.h"
#include "view/ext_model.h"
#include "view/object_gfx_sets.h"
#include "view/wall_sets.h"
#include "view/world_gfx_sets.h"
#include "world/portcullises.h"

#if __has_include("view/ext_anim.h")
#include "view/ext_anim.h"
// Fills the global graphics tables in one pass, guarded by sLoaded, from three archives below
// gArchiveBase. The built-in wall table is walked twice, first for pictures and codes and then for
// 3D models, with the row's slot tying both results to the same WallSet. The portcullis set
// likewise gets its pictures before its models, and the water model and effect animations come
// from the same pass. ClearWaypoints stands apart from this: it ignores the guard and can run any
// number of times.
#define VIEW_HAS_EXT_CLIP_RECORDS 1
#endif

WaterModelState gWaterModel;
std::array<WaypointRecord, kWaypointCount> gWaypoints;

namespace {

constexpr uint8_t C = 1;  // classic layout
constexpr uint8_t F = 0;  // full layout
// As a row's scale its x of 0 means "not given", so the set keeps its own modelScale.
constexpr Vector3 kKeep{0.0f, 0.0f, 0.0f};
constexpr Vector3 kScale11{1.1f, 1.1f, 1.1f};
constexpr Vector3 kScale085{0.85f, 0.85f, 0.85f};

// Set when the load starts and never cleared.
bool sLoaded = false;

void LoadWaterModel(const char* modelArchive) {
    gWaterModel.model = LoadExtModelFromArchive(modelArchive, "reuse/water.glb");
    int clipCount = 0;
    // The same entry is read a second time for its clips. Model and clips are separate results, so
    // one can be null while the other is present.
    gWaterModel.clips = LoadExtModelClipsFromArchive(modelArchive, "reuse/water.glb", &clipCount);
    gWaterModel.clipCount = clipCount;
    TraceLog(LOG_INFO, "WATER_LOAD: path=%s model=%s ani=%s aniCount=%d", modelArchive,
             gWaterModel.model ? "OK" : "NULL", gWaterModel.clips ? "OK" : "NULL", gWaterModel.clipCount);
#ifdef VIEW_HAS_EXT_CLIP_RECORDS
    // LogWaterClips reads the fields of the clip records, so it needs the full type;
    // world_loading.h only declares ExtAnimation by name.
    LogWaterClips(gWaterModel.clips, gWaterModel.clipCount);
#else
    // Without the record type only the pointer and the count can be logged.
    if (!gWaterModel.clips || gWaterModel.clipCount <= 0) {
        TraceLog(LOG_WARNING, "WATER_DBG: Animation is NULL or count=0 (count=%d)", gWaterModel.clipCount);
    } else {
        TraceLog(LOG_INFO, "WATER_DBG: Animation loaded - count=%d", gWaterModel.clipCount);
    }
#endif
}

void LoadSharedModels(const char* modelArchive) {
    static const char* const kPortcullisModels[kPortcullisFrameCount] = {
        "abandoned/portcullis1.glb", "abandoned/portcullis2.glb", "abandoned/portcullis3.glb",
        "abandoned/portcullis4.glb"};
    for (int f = 0; f < kPortcullisFrameCount; ++f) {
        // The array order is the frame order: index 0 gets portcullis1.glb and index 3 gets
        // portcullis4.glb. These models join the pictures already loaded into set 0.
        gPortcullisGfxSets[0].models[f] = GetArchiveModel(modelArchive, kPortcullisModels[f]);
    }
    for (const WallSetRow& row : kBuiltInWallSets) {
        if (!row.model) continue;
        WallSet& set = gWallSets[row.slot];
        set.model = GetArchiveModel(modelArchive, row.model);
        // Only x is tested, but all three components are taken: slot 10 gets (0.85, 0.85, 0.55),
        // while a kKeep row leaves the default of 1.02.
        if (row.scale.x != 0.0f) set.modelScale = row.scale;
        // The lift becomes the y offset: slot 9 is raised by 0.15, slot 11 lowered by 0.5.
        if (row.lift != 0.0f) set.modelOffset = Vector3{0.0f, row.lift, 0.0f};
    }
    FountainGfxSet& fountain = gFountainGfxSets[2];
    fountain.model = GetArchiveModel(modelArchive, "fountains/fountain3.glb");
    // The loader reports the count through an int pointer, so it goes through a local variable
    // before it reaches the field.
    int animCount = 0;
    fountain.modelAnimations = GetArchiveModelAnims(modelArchive, "fountains/fountain3.glb", &animCount);
    fountain.modelAnimationCount = animCount;
    // Playback of the newly loaded clips starts at the first frame.
    fountain.modelFrame = 0;
    fountain.modelFrameCounter = 0;
    gLeverGfxSets[0].upModel = GetArchiveModel(modelArchive, "levers/lever1_up.glb");
    gLeverGfxSets[0].downModel = GetArchiveModel(modelArchive, "levers/lever1_down.glb");
}

}  // namespace

// Columns follow WallSetRow: slot, code, prefix, layout, model, scale, lift. The slot is the index
// into gWallSets, while the code is what lookups compare, and the two are not in step: slot 4 has
// code 7 and slot 6 has code 5. Codes must stay unique, because FindWallSet returns the first
// match and would hide a later duplicate. A new row also needs kBuiltInWallSetCount raised and a
// slot below kWallSetCount.
const std::array<WallSetRow, kBuiltInWallSetCount> kBuiltInWallSets = {{
    {0, 1, "l1-dungn2-D2_", C, "pity/wall1.glb", kKeep, 0.0f},
    {1, 2, "l1-dungn1-D1_", C, "pity/wall2.glb", kKeep, 0.0f},
    {2, 3, "l1-stairs-S1_", C, "pity/stairs.glb", kKeep, 0.0f},
    {3, 4, "l1-arch-A1_", C, "pity/arch.glb", kKeep, 0.0f},
    {4, 7, "f1-forest1-F1_", C, "dakhura/trees1.glb", kScale11, 0.0f},
    {5, 9, "f1-mound-M1_", C, "dakhura/pity_entrance.glb", kKeep, 0.0f},
    {6, 5, "l1-door-D1_", C, "pity/doorwall.glb", kKeep, 0.0f},
    {7, 6, "l1-shkr-W1_", F, "pity/shkrawall.glb", kKeep, 0.0f},
    {8, 8, "f1-forest2-F2_", C, "dakhura/trees2.glb", kScale11, 0.0f},
    {9, 10, "evergr1-E1_", C, "evergreen/wall1.glb", kScale085, 0.15f},
    {10, 11, "evergr2-E2_", C, "evergreen/wall2.glb", {0.85f, 0.85f, 0.55f}, 0.15f},
    {11, 15, "hut-hut_", F, "evergreen/hut.glb", {1.2f, 1.2f, 1.2f}, -0.5f},
    {12, 16, "c-forest-F5_", C, "cursed/wall1.glb", kScale085, 0.0f},
    {13, 17, "c-forest2-F6_", C, "cursed/wall2.glb", kScale085, 0.0f},
    {14, 12, "pa-passpine_", C, nullptr, kKeep, 0.0f},
    {15, 13, "pa-pinetown_", C, nullptr, kKeep, 0.0f},
    {16, 14, "pa-pinecave_", C, nullptr, kKeep, 0.0f},
    {17, 18, "c-pa-passpak_", C, "cursed/passpakr.glb", kKeep, 0.0f},
    {18, 19, "c-camp-camp_", F, "cursed/camp.glb", kKeep, 0.0f},
    {19, 20, "p-crypt-C1_", C, nullptr, kKeep, 0.0f},
    {20, 21, "crypt1-W1_", C, "crypt1/wall1.glb", kKeep, 0.0f},
    {21, 22, "crypt1-W2_", C, "crypt1/wall2.glb", kKeep, 0.0f},
    {22, 23, "crypt1-D1_", C, "crypt1/wallD.glb", kKeep, 0.0f},
    {23, 24, "city1-W1_", C, "city1/wall1.glb", kKeep, 0.0f},
    {24, 25, "city1-W2_", C, "city1/wall2.glb", kKeep, 0.0f},
    {25, 26, "city1-H1_", C, "city1/house-door.glb", kKeep, 0.0f},
    {26, 27, "city1-H2_", C, "city1/house-win.glb", kKeep, 0.0f},
    {27, 28, "city1-H3_", C, nullptr, kKeep, 0.0f},
    {28, 29, "phmaze-W1_", C, nullptr, kKeep, 0.0f},
    {29, 30, "snow-W1_", C, nullptr, kKeep, 0.0f},
    {30, 31, "snow-W2_", C, nullptr, kKeep, 0.0f},
    {31, 32, "bmire-B1_", C, nullptr, kKeep, 0.0f},
    {32, 33, "bmire-B2_", C, nullptr, kKeep, 0.0f},
    {33, 34, "aband-W1_", C, "abandoned/wall1.glb", kKeep, 0.0f},
    {34, 35, "forgive-W1_", C, nullptr, kKeep, 0.0f},
    {35, 36, "forgive-W2_", C, nullptr, kKeep, 0.0f},
    {36, 37, "kings-W1_", C, nullptr, kKeep, 0.0f},
    {37, 38, "kings-W2_", C, nullptr, kKeep, 0.0f},
    {38, 39, "sephyn-W1_", C, nullptr, kKeep, 0.0f},
    {39, 40, "sephyn-W2_", C, nullptr, kKeep, 0.0f},
    {40, 41, "sephyn-W3_", C, nullptr, kKeep, 0.0f},
    {41, 42, "sewers-W1_", C, "sewers/wall1.glb", kKeep, 0.0f},
    {42, 43, "aband-W2_", C, "abandoned/wall2.glb", kKeep, 0.0f},
    {43, 44, "aband-W3_", C, "abandoned/wall3.glb", kKeep, 0.0f},
    {44, 45, "aband-PL_", C, "abandoned/plaque.glb", kKeep, 0.0f},
    {45, 46, "mountainpass-W1_", C, nullptr, kKeep, 0.0f},
    {46, 47, "mountainpass-W2_", C, nullptr, kKeep, 0.0f},
    {47, 48, "sewers-W2_", C, "sewers/wall2.glb", kKeep, 0.0f},
    {48, 49, "sewers-W3_", C, "sewers/wall3.glb", kKeep, 0.0f},
    {49, 50, "l1-dungn3-D3_", C, "pity/wall3.glb", kKeep, 0.0f},
    {50, 51, "undergroundpass-W1_", C, nullptr, kKeep, 0.0f},
    {51, 52, "undergroundpass-W2_", C, nullptr, kKeep, 0.0f},
    {52, 53, "cave1-C1_", C, "cave1/cave1.glb", kKeep, 0.0f},
    {53, 54, "cave1-C2_", C, "cave1/cave2.glb", kKeep, 0.0f},
    {54, 55, "cave1-exit_", C, "cave1/exit1.glb", kKeep, -0.6f},
    {55, 56, "transplane-C1_", C, nullptr, kKeep, 0.0f},
    {56, 57, "transplane-C2_", C, nullptr, kKeep, 0.0f},
    {57, 58, "evergr-cut-E3_", C, nullptr, kKeep, 0.0f},
}};

void LoadWallSetsAndModels() {
    if (sLoaded) return;
    // Set before any loading, so an archive that could not be read is not tried again by a later
    // call.
    sLoaded = true;
    char wallArchive[kPathSize];
    char modelArchive[kPathSize];
    char effectArchive[kPathSize];
    FormatPath(wallArchive, sizeof wallArchive, "%s/data/env2.zkd", gArchiveBase);
    FormatPath(modelArchive, sizeof modelArchive, "%s/data/mod.zkd", gArchiveBase);
    FormatPath(effectArchive, sizeof effectArchive, "%s/data/fx.zkd", gArchiveBase);

    // Clears every set, so those outside the table, slots 58 to 98, end up as not in use; the next
    // loop gives the table's sets their codes.
    for (WallSet& set : gWallSets) set.code = 0;
    for (const WallSetRow& row : kBuiltInWallSets) {
        LoadWallSet(wallArchive, row.prefix, &gWallSets[row.slot], row.code, row.classic);
    }
    // These are the placed portcullises, not their graphics; they start empty, while the graphics
    // set below gets code 1.
    for (PortcullisRecord& p : gPortcullises) {
        p.id = 0;
        p.setCode = 0;
    }
    LoadPortcullisGfxSet(wallArchive, "portcullis1-", &gPortcullisGfxSets[0], 1, kClassicLayout);
    LoadWaterModel(modelArchive);
    // Has to follow the loop over the wall sets only in that both fill the same entries; it
    // touches models, scales and offsets, never codes or pictures.
    LoadSharedModels(modelArchive);
    LoadEffectAnimations(effectArchive);
}

// Tells that the load has been started, not that each picture or model was found.
bool AreWallSetsLoaded() { return sLoaded; }

void ClearWaypoints() {
    for (WaypointRecord& w : gWaypoints) {
        w.mapId = 0;
        // Clears the whole buffer, so no part of a longer earlier name is left behind the
        // terminator.
        std::memset(w.mapName, 0, sizeof w.mapName);
        w.x = 0;
        w.y = 0;
        w.facing = 0;
        // The texture must go before the field is overwritten, or its id would be lost and its GPU
        // memory kept. A second call finds id 0 and unloads nothing.
        if (w.picture.id != 0) UnloadTexture(w.picture);
        w.picture = Texture2D{};
    }
}
