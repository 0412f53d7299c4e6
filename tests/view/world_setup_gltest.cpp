// The world set-up run in a window: with an empty data folder and with small fixture archives.
#include "view/world_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "assets/glb_fixture.h"
#include "assets/model_cache.h"
#include "rlgl.h"
#include "set_archive_fixture.h"
#include "support/game_harness.h"
#include "support/log_capture.h"
#include "view/effect_anims.h"
#include "view/environment_sets.h"
#include "view/floor_models.h"
#include "view/gfx_set_reset.h"
#include "view/object_gfx_sets.h"
#include "view/trap_effects.h"
#include "view/wall_sets.h"
#include "view/world_gfx_sets.h"
#include "view/world_loading.h"
#include "world/doors_chests.h"
#include "world/levers_fountains.h"
#include "world/locks_traps.h"
#include "world/portcullises.h"
#include "world/teleports_objects.h"

using namespace set_fixture;

namespace {

// The table resets of the new game that run before the set-up.
void ResetWorldTables() {
    // Chests, objects and locks lose only their id, while doors are replaced whole. The rest of
    // those records has to be rewritten by the set-up.
    for (ChestRecord& c : gChests) c.id = -1;
    for (WorldObject& o : gWorldObjects) o.id = -1;
    for (LockRecord& l : gLocks) l.id = -1;
    for (DoorRecord& d : gDoors) d = DoorRecord{};
    ResetGfxSetIds();
    ResetLevers();
}

// The reset must come first: it wipes ids in tables that SetUpWorld fills, so the opposite order
// would leave no chest, object, lock or door to find.
void NewGame() {
    ResetWorldTables();
    SetUpWorld();
}

// The bases at the case's own working folder, with data/ and data/tmp/ (models load through data/tmp/).
void UseCaseFolder() {
    char cwd[kPathSize];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    InitDataDirectoriesAt(cwd);
}

// Starts from the same base as the set-up's own path, as the water log line in the first test
// shows, so lookups through Cached use the key the set-up used.
std::string ModelArchive() { return std::string(gArchiveBase) + "/data/mod.zkd"; }

// The model entries all get the same GLB bytes, so tests tell models apart by pointer and never by
// content.
void WriteModelArchive(const std::vector<std::string>& entries, const std::vector<std::string>& pictures = {}) {
    std::vector<uint8_t> bytes;
    archive_fixture::AppendHeader(bytes);
    for (const std::string& e : entries) archive_fixture::AppendEntry(bytes, e, glb_fixture::MakeGlb());
    // Each picture gets its own width, counting up from 3, so a texture can be recognised by its
    // width; the first picture is 3 wide.
    int width = 3;
    for (const std::string& p : pictures) archive_fixture::AppendEntry(bytes, p, PngOfWidth(width++));
    MakeDirectory("data");
    archive_fixture::WriteWholeFile("data/mod.zkd", bytes);
}

// Asking with the same archive path and entry gives back the model already loaded, so pointer
// equality shows that a set took its model from that entry.
Model* Cached(const char* entry) { return GetArchiveModel(ModelArchive().c_str(), entry); }

// Copies just the first frameCount entries, since the rest of the array is not part of the
// animation. A player without frames gives an empty list.
std::vector<int32_t> FrameStarts(const SpriteAnimPlayer& p) {
    return std::vector<int32_t>(p.frameStart.begin(), p.frameStart.begin() + p.frameCount);
}

int CountLinesStartingWith(const std::string& prefix) {
    int n = 0;
    // With start position 0, rfind can match nowhere but at the beginning of the line, so this is
    // a starts-with test that does not search the rest.
    for (const std::string& line : CapturedLogLines()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// Compares within a few units in the last place, which suits values such as 1.02f. The text in
// what names the set or model when a loop fails.
void ExpectVector(Vector3 v, float x, float y, float z, const std::string& what) {
    EXPECT_FLOAT_EQ(v.x, x) << what;
    EXPECT_FLOAT_EQ(v.y, y) << what;
    EXPECT_FLOAT_EQ(v.z, z) << what;
}

TEST(WorldSetUp, EmptyDataFolderGivesCompleteRecordsAndEmptyPictures) {
    OpenTestWindow();
    UseCaseFolder();
    StartLogCapture();
    NewGame();
    // The capture covers two new games, yet the checks below want a single WATER_LOAD line and a
    // single warning: the water model is tried once and not again by the second run.
    NewGame();
    StopLogCapture();

    const std::string water = "INFO: WATER_LOAD: path=" + std::string(gArchiveBase) +
                              "/data/mod.zkd model=NULL ani=NULL aniCount=0";
    EXPECT_EQ(CountLinesStartingWith("INFO: WATER_LOAD: "), 1);
    EXPECT_TRUE(LogContains(water));
    EXPECT_EQ(CountLinesStartingWith("WARNING: WATER_DBG: Animation is NULL or count=0 (count=0)"), 1);
    // With no water model there is nothing whose extensions could be reported, so neither the info
    // nor the warning form may appear.
    EXPECT_EQ(CountLinesStartingWith("INFO: GLTF_EXT: ") + CountLinesStartingWith("WARNING: GLTF_EXT: "), 0);
    EXPECT_TRUE(AreWallSetsLoaded());

    // Codes and slots differ by one. Code 58 is the highest one that is found, in slot 57, and the
    // slot behind it keeps code 0, which marks it as free.
    EXPECT_EQ(FindWallSet(58), &gWallSets[57]);
    EXPECT_EQ(FindWallSet(59), nullptr);
    EXPECT_EQ(gWallSets[58].code, 0);

    // Records, locks and chests are complete.
    EXPECT_EQ(FindLockById(2)->difficulty, 255);
    EXPECT_EQ(FindChestById(4)->goldMax, 300);
    EXPECT_EQ(FindDoorById(6)->kind, 2);
    EXPECT_EQ(FindTeleportById(3)->portalSet, 1);
    EXPECT_EQ(gTeleports[4].id, -1);
    // A free teleport slot holds portal set 255, not the 0 that a teleport without a portal set
    // has.
    EXPECT_EQ(gTeleports[4].portalSet, 255);
    EXPECT_EQ(FindWorldObjectById(35)->kind, 5);
    EXPECT_EQ(gFountains[0].id, 1);  // map 11's fountain
    EXPECT_EQ(gFountains[1].id, -1);
    // Trap records point at the global effect players rather than at copies, so what happens to a
    // player is seen through the record too.
    EXPECT_EQ(FindTrapById(1)->effect, &gMagicMissileTrapEffect);
    EXPECT_EQ(FindTrapById(2)->effect, &gPoisonDartsTrapEffect);

    // Pictures are empty.
    for (int k = 0; k < 2; ++k) {
        const DoorKind& kind = gDoorKinds[k];
        EXPECT_EQ(kind.id, k + 1);
        // The picture array is there even though no file was found. Code that draws a door may
        // follow the pointer and then sees texture id 0.
        ASSERT_NE(kind.pictures, nullptr);
        EXPECT_EQ(kind.pictures[0].texture.id, 0u);
        EXPECT_EQ(kind.model, nullptr);
        // The opening animation starts on the first picture although that picture is empty.
        EXPECT_EQ(kind.openingAnimation->currentSprite, &kind.pictures[0]);
    }
    const PortalGfxSet& portal = gPortalGfxSets[0];
    EXPECT_EQ(portal.code, 1);
    for (const PortalRange& r : portal.ranges) {
        EXPECT_EQ(r.still, nullptr);
        // Each portal view still gets a player and a sheet. The sheet has no texture and so a
        // frame width of 0, while the optional still picture stays null.
        ASSERT_NE(r.animation, nullptr);
        ASSERT_NE(r.animation->frameSprite[0], nullptr);
        EXPECT_EQ(r.animation->frameSprite[0]->texture.id, 0u);
        EXPECT_EQ(r.animation->frameSprite[0]->frameWidth, 0);
    }
    // The departure and arrival players exist, but none of their pictures loaded, so there is no
    // sprite to make current.
    EXPECT_EQ(portal.departureAnimation->currentSprite, nullptr);
    EXPECT_EQ(portal.arrivalAnimation->currentSprite, nullptr);
    EXPECT_EQ(gLeverGfxSets[0].code, 1);
    // Lever and floor object sets keep pointers, which are null for a missing picture. Fountain
    // sets below hold their stills by value, so there the texture id is 0 instead.
    EXPECT_EQ(gLeverGfxSets[0].onPictures[0], nullptr);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(gFountainGfxSets[k].code, k + 1);
        EXPECT_EQ(gFountainGfxSets[k].classicStills[0].texture.id, 0u);
    }
    EXPECT_EQ(gFountainGfxSets[4].code, 0);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(gFloorObjectGfxSets[k].kind, k + 1);
        EXPECT_EQ(gFloorObjectGfxSets[k].front[0], nullptr);
    }
    EXPECT_EQ(gMagicMissileTrapEffect.currentSprite, nullptr);

    // The built floor tile exists without its picture and shows the default texture.
    const EnvironmentSet* lvl1 = FindEnvironmentSet(1);
    ASSERT_NE(lvl1, nullptr);
    ASSERT_NE(lvl1->floorModel, nullptr);
    // The tile mesh is built in code and needs no archive. Without its picture the material keeps
    // raylib's default texture, so the floor can still be drawn.
    EXPECT_EQ(lvl1->floorModel->materials[0].maps[MATERIAL_MAP_DIFFUSE].texture.id, rlGetTextureIdDefault());
    EXPECT_EQ(FindEnvironmentSet(2)->floorModel, nullptr);
    CloseWindow();
}

TEST(WorldSetUp, EnvironmentPlacementValues) {
    OpenTestWindow();
    UseCaseFolder();
    NewGame();
    struct Case {
        int32_t id;
        Vector3 floorScale, floorOffset, ceilingScale, ceilingOffset;
        Color floorTint;
    };
    // These three values describe a set without adjustments: unit scale, no offset and a white
    // tint. Sets 2 and 3 are expected to have nothing else.
    const Vector3 one{1, 1, 1};
    const Vector3 zero{0, 0, 0};
    const Color white{255, 255, 255, 255};
    const Case cases[] = {
        {1, {0.5f, 0.5f, 0.5f}, zero, one, zero, {215, 205, 205, 255}},
        {2, one, zero, one, zero, white},
        {6, {0.52f, 0.52f, 0.52f}, {0, -0.043f, 0}, one, zero, white},
        {10, {1.05f, 1.05f, 1.05f}, zero, one, zero, white},
        {11, {2, 0.5f, 2}, zero, one, {0, 0.1f, 0}, white},
        {13, {1.04f, 1.0f, 1.04f}, zero, {2, 0.5f, 2}, {0, 0.1f, 0}, white},
        {17, {2, 0.5f, 2}, zero, one, zero, white},
        {3, one, zero, one, zero, white},
    };
    int loaded = 0;
    // Id 0 marks an unused slot, so this counts the sets that were really filled in.
    for (const EnvironmentSet& set : gEnvironmentSets) loaded += set.id != 0 ? 1 : 0;
    EXPECT_EQ(loaded, 18);
    for (const Case& c : cases) {
        const EnvironmentSet* set = FindEnvironmentSet(c.id);
        ASSERT_NE(set, nullptr) << c.id;
        const std::string id = "set " + std::to_string(c.id);
        // No archive is written in this test, so the placement values must be set whether or not a
        // floor or ceiling model could be loaded.
        ExpectVector(set->floorScale, c.floorScale.x, c.floorScale.y, c.floorScale.z, id + " floor scale");
        ExpectVector(set->floorOffset, c.floorOffset.x, c.floorOffset.y, c.floorOffset.z, id + " floor offset");
        ExpectVector(set->ceilingScale, c.ceilingScale.x, c.ceilingScale.y, c.ceilingScale.z, id + " ceiling scale");
        ExpectVector(set->ceilingOffset, c.ceilingOffset.x, c.ceilingOffset.y, c.ceilingOffset.z, id + " ceiling offset");
        // A Color is four unsigned bytes without padding, so a byte compare checks all channels at
        // once.
        EXPECT_EQ(std::memcmp(&set->floorTint, &c.floorTint, sizeof(Color)), 0) << id;
    }
    CloseWindow();
}

TEST(WorldSetUp, EffectTablesAndPlayers) {
    OpenTestWindow();
    UseCaseFolder();
    NewGame();
    // In this table the slot does not follow from the id: id 38 is in slot 2 and id 4 in slot 4. A
    // lookup therefore has to search by id, and an unknown id such as 1 gives null.
    EXPECT_EQ(FindEffectAnimationById(38), &gEffectAnimations[2]);
    EXPECT_EQ(gEffectAnimations[2].animationId, 38);
    EXPECT_EQ(FindEffectAnimationById(4), &gEffectAnimations[4]);
    EXPECT_EQ(FindEffectAnimationById(1), nullptr);
    EXPECT_EQ(gEffectAnimations[5].id, -1);

    // Battle effects do follow their ids, with effect n in slot n - 1 for 1 to 21. Ids 0 and 22
    // lie just outside and must give null rather than a neighbouring record.
    const BattleEffect* paralyze = FindBattleEffectById(21);
    ASSERT_NE(paralyze, nullptr);
    EXPECT_EQ(paralyze, &gBattleEffects[20]);
    EXPECT_EQ(paralyze->animation->length, 25);
    EXPECT_EQ(FindBattleEffectById(22), nullptr);
    EXPECT_EQ(FindBattleEffectById(0), nullptr);
    EXPECT_EQ(FindBattleEffectById(14)->animation->length, 25);
    EXPECT_EQ(FindBattleEffectById(15)->animation->length, 24);
    for (int k = 0; k < 21; ++k) EXPECT_EQ(gBattleEffects[k].id, k + 1);

    // Eight frames share a length of 60, which is 7.5 each. The starts are the whole part of k
    // times 7.5: frame 1 starts at 7, frame 2 at 15, frame 3 at 22.
    EXPECT_EQ(FrameStarts(gCutAnimation), (std::vector<int32_t>{0, 7, 15, 22, 30, 37, 45, 52}));
    EXPECT_EQ(gCutAnimation.length, 60);
    for (const SpriteAnimPlayer* trap : {&gMagicMissileTrapEffect, &gPoisonDartsTrapEffect}) {
        // Six frames of 3 each give starts up to 15 and a length of 18. Neither player loops or
        // runs until something triggers it.
        EXPECT_EQ(FrameStarts(*trap), (std::vector<int32_t>{0, 3, 6, 9, 12, 15}));
        EXPECT_EQ(trap->length, 18);
        EXPECT_EQ(trap->loop, 0);
        EXPECT_EQ(trap->running, 0);
    }
    // Second-flag frames: every wound frame, acid attack 9-12, skeleton call 10-17.
    struct FlagCase {
        int32_t battleId;
        int frames, from, to;
    };
    for (const FlagCase& c : {FlagCase{6, 11, 1, 11}, FlagCase{7, 12, 9, 12}, FlagCase{10, 17, 10, 17},
                              FlagCase{1, 11, 0, -1}}) {
        const SpriteAnimPlayer* p = FindBattleEffectById(c.battleId)->animation;
        // Fatal on purpose: the loop below indexes the marker array by this count, so a wrong
        // count must stop the test first.
        ASSERT_EQ(p->frameCount, c.frames) << c.battleId;
        for (int f = 1; f <= c.frames; ++f) {
            // Frames are counted from 1 here but stored from 0, hence f - 1. Inside from..to the
            // marker is 2, elsewhere 1. Effect 1 uses the range 0 to -1, which no frame can meet,
            // so all its markers must be 1.
            EXPECT_EQ(p->frameMarker[f - 1], f >= c.from && f <= c.to ? 2 : 1) << c.battleId << " frame " << f;
        }
    }
    // The effect has 17 frames, so the last one starts after 16 steps; 64 is 16 times 4.
    EXPECT_EQ(FrameStarts(*FindBattleEffectById(10)->animation).back(), 64);
    CloseWindow();
}

TEST(WorldSetUp, DoorKindsAndPortalAnimations) {
    OpenTestWindow();
    UseCaseFolder();
    // The archive holds just some of the pictures on purpose: views 1 and 3 of the portal, portal
    // pictures 2 and 5 and one door picture. That lets the test see both loaded and missing
    // entries in one set.
    std::vector<std::string> names = {"teleport1-front1.png", "teleport1-front3.png", "telepani-tele2.png",
                                      "telepani-tele5.png", "lvl1-door1.png"};
    MakeDirectory("data");
    const SetArchive env = WriteSetArchive("data/env.zkd", names, 40);
    WriteModelArchive({"city1/doorani.glb", "reuse/teleport1.glb"});
    NewGame();

    const DoorKind* kind1 = FindDoorKindById(1);
    ASSERT_EQ(kind1, &gDoorKinds[0]);
    // The gaps between the starts are 16, 16, 15 and 16, and the last frame keeps the remaining 68
    // - 63 = 5.
    EXPECT_EQ(FrameStarts(*kind1->openingAnimation), (std::vector<int32_t>{0, 16, 32, 47, 63}));
    EXPECT_EQ(kind1->openingAnimation->length, 68);
    EXPECT_EQ(kind1->openingAnimation->loop, 0);
    EXPECT_EQ(env.NameOf(&kind1->pictures[0]), "lvl1-door1.png");
    EXPECT_EQ(kind1->pictures[0].kind, SPRITE_SINGLE);
    EXPECT_EQ(kind1->grounded, 0);
    EXPECT_EQ(kind1->model, nullptr);
    const DoorKind* kind2 = &gDoorKinds[1];
    EXPECT_EQ(kind2->id, 2);
    // Four frames of 18 each, so the length is 4 times 18 = 72. This kind also has a model and is
    // grounded, unlike kind 1.
    EXPECT_EQ(FrameStarts(*kind2->openingAnimation), (std::vector<int32_t>{0, 18, 36, 54}));
    EXPECT_EQ(kind2->openingAnimation->length, 72);
    EXPECT_EQ(kind2->grounded, 1);
    EXPECT_EQ(kind2->model, Cached("city1/doorani.glb"));
    ExpectVector(kind2->modelScale, 1.02f, 1.02f, 1.02f, "door kind 2 scale");

    const PortalGfxSet& portal = gPortalGfxSets[0];
    EXPECT_EQ(FindPortalGfxSet(1), &portal);
    EXPECT_EQ(portal.model, Cached("reuse/teleport1.glb"));
    ExpectVector(portal.modelScale, 1.2f, 1.2f, 1.2f, "portal scale");
    // The second portal set is not filled by the set-up and shows the scale the reset leaves,
    // 1.02. The 1.2 above is therefore a value of set 1 alone.
    ExpectVector(gPortalGfxSets[1].modelScale, 1.02f, 1.02f, 1.02f, "reset portal scale");
    for (int s = 0; s < kPortalRangeCount; ++s) {
        const SpriteAnimPlayer* view = portal.ranges[s].animation;
        EXPECT_EQ(FrameStarts(*view), (std::vector<int32_t>{0, 15, 30, 45}));
        // The frames of a view all come from one sheet and differ by the cell number, 0 to 3 from
        // left to right.
        EXPECT_EQ(std::vector<int32_t>(view->frameSheetCell.begin(), view->frameSheetCell.begin() + 4),
                  (std::vector<int32_t>{0, 1, 2, 3}));
        EXPECT_EQ(view->length, 60);
        EXPECT_EQ(view->loop, 1);
        EXPECT_EQ(view->autoStartFlag, 0);
        const SpriteImage* sheet = view->frameSprite[0];
        EXPECT_EQ(sheet->kind, SPRITE_SHEET);
        // Index s belongs to picture s + 1, so the two archived views, front1 and front3, are s 0
        // and s 2.
        const bool loaded = s == 0 || s == 2;
        // A sheet holds four frames side by side, so a frame is a quarter of the texture wide and
        // as high as the texture. A missing sheet gets 0 for both.
        EXPECT_EQ(sheet->frameWidth, loaded ? sheet->texture.width / 4 : 0) << s;
        EXPECT_EQ(sheet->frameHeight, loaded ? sheet->texture.height : 0) << s;
    }
    EXPECT_EQ(env.NameOf(portal.ranges[2].animation->frameSprite[0]), "teleport1-front3.png");
    const SpriteAnimPlayer* departure = portal.departureAnimation;
    const SpriteAnimPlayer* arrival = portal.arrivalAnimation;
    EXPECT_EQ(FrameStarts(*departure), (std::vector<int32_t>{0, 10, 20, 30, 40, 50}));
    EXPECT_EQ(departure->length, 60);
    EXPECT_EQ(departure->loop, 0);
    EXPECT_EQ(arrival->length, 60);
    // A missing first picture does not leave the player empty: the first one that loaded becomes
    // current. Departure has no tele1 and starts on tele2.
    EXPECT_EQ(env.NameOf(departure->currentSprite), "telepani-tele2.png");
    EXPECT_EQ(env.NameOf(arrival->currentSprite), "telepani-tele5.png");
    // Arrival goes through the same six pictures from the last to the first, so its entry 1 is
    // departure's entry 4, tele5. Its entry 0 would be tele6, which is not in the archive, and
    // that is why tele5 is current above.
    EXPECT_EQ(arrival->frameSprite[1], departure->frameSprite[4]);
    EXPECT_EQ(departure->frameSprite[0], nullptr);
    CloseWindow();
}

TEST(WorldSetUp, WallModelRowsFillOnlySetsWithoutAModel) {
    OpenTestWindow();
    UseCaseFolder();
    WriteModelArchive({"snow/wall1.glb", "snow/wall2.glb", "city1/house-door.glb", "city1/house-win.glb",
                       "city1/house.glb", "evergreen/passpine.glb", "evergreen/pinetown.glb",
                       "evergreen/pinecave.glb", "evergreen/wall1.glb", "fountains/fountain3.glb"});
    // The wall sets have to be loaded before the rows are applied, because a row looks at the code
    // and the model already in its slot.
    LoadWallSetsAndModels();
    const WallSet before = gWallSets[29];
    // A row may only touch its slot while the slot still holds the row's code. With 99 in place
    // the row for code 30 must leave both model and grounded alone; otherwise grounded would turn
    // 1.
    gWallSets[29].code = 99;  // slot of code 30 now holds another code
    ApplyWallModelRows(ModelArchive().c_str());
    EXPECT_EQ(gWallSets[29].model, before.model);
    EXPECT_EQ(gWallSets[29].grounded, 0);
    // With the code restored, the set-up matches the slot again and gives set 30 the snow model
    // expected in the first row below.
    gWallSets[29].code = 30;
    NewGame();

    struct Case {
        int32_t code;
        const char* model;
        Vector3 scale;
        float lift;
        uint8_t grounded;
    };
    // For codes 12, 13, 14, 28, 30 and 31 the built-in wall set names no model, so theirs comes
    // from the wall model rows. Codes 10, 26 and 27 do not depend on those rows.
    const Case cases[] = {
        {30, "snow/wall1.glb", {1.2f, 1.2f, 1.0f}, 0.0f, 1},
        {31, "snow/wall2.glb", {1.2f, 1.2f, 1.0f}, 0.0f, 1},
        {26, "city1/house-door.glb", {1.02f, 1.02f, 1.02f}, 0.0f, 1},
        {27, "city1/house-win.glb", {1.02f, 1.02f, 1.02f}, 0.0f, 1},
        {28, "city1/house.glb", {1.02f, 1.02f, 1.02f}, 0.0f, 1},
        {12, "evergreen/passpine.glb", {0.85f, 0.85f, 0.85f}, 0.0f, 0},
        {13, "evergreen/pinetown.glb", {1.02f, 1.02f, 1.02f}, 0.0f, 0},
        {14, "evergreen/pinecave.glb", {1.02f, 1.02f, 1.02f}, 0.0f, 0},
        {10, "evergreen/wall1.glb", {0.85f, 0.85f, 0.85f}, 0.15f, 0},
    };
    for (const Case& c : cases) {
        const WallSet* set = FindWallSet(c.code);
        ASSERT_NE(set, nullptr) << c.code;
        // Checked before the comparison below, since two null pointers would also be equal and
        // hide a model that failed to load.
        ASSERT_NE(Cached(c.model), nullptr) << c.model;
        EXPECT_EQ(set->model, Cached(c.model)) << c.code;
        ExpectVector(set->modelScale, c.scale.x, c.scale.y, c.scale.z, c.model);
        ExpectVector(set->modelOffset, 0.0f, c.lift, 0.0f, c.model);
        EXPECT_EQ(set->grounded, c.grounded) << c.code;
    }
    // A set whose model was not supplied must stay without one, so the rows do not spill over into
    // neighbouring sets.
    EXPECT_EQ(FindWallSet(1)->model, nullptr);

    // The fountain model of the third set survives the fountain reset.
    const FountainGfxSet& fountain = gFountainGfxSets[2];
    EXPECT_EQ(fountain.code, 3);
    EXPECT_EQ(fountain.model, Cached("fountains/fountain3.glb"));
    CloseWindow();
}

// Every texture id a set-up hands out, in a fixed order.
std::vector<unsigned int> SetUpTextureIds() {
    std::vector<unsigned int> ids;
    // A missing picture adds 0 instead of being left out. The list keeps its length and order that
    // way, and two lists can be compared entry by entry.
    auto add = [&ids](const SpriteImage* s) { ids.push_back(s ? s->texture.id : 0u); };
    for (const DoorKind& k : gDoorKinds) {
        // Unused door kinds have no opening animation; without this skip the loop below would
        // follow a null pointer.
        if (!k.openingAnimation) continue;
        for (int f = 0; f < k.openingAnimation->frameCount; ++f) add(k.openingAnimation->frameSprite[f]);
    }
    for (const PortalRange& r : gPortalGfxSets[0].ranges) add(r.animation ? r.animation->frameSprite[0] : nullptr);
    for (int f = 0; f < 6; ++f) add(gPortalGfxSets[0].departureAnimation->frameSprite[f]);
    for (const BattleEffect& e : gBattleEffects) {
        // Takes just the first frame of each battle effect, so an effect whose first picture is
        // missing adds 0 even if later pictures loaded.
        if (e.animation) add(e.animation->frameSprite[0]);
    }
    for (int f = 0; f < 6; ++f) add(gMagicMissileTrapEffect.frameSprite[f]);
    add(gFountainGfxSets[0].classicStills[0].texture.id ? &gFountainGfxSets[0].classicStills[0] : nullptr);
    add(gLeverGfxSets[0].onPictures[0]);
    add(gFloorObjectGfxSets[1].front[0]);
    return ids;
}

TEST(WorldSetUp, ASecondNewGameGivesTheSameTablesAndKeepsEveryTexture) {
    OpenTestWindow();
    UseCaseFolder();
    MakeDirectory("data");
    // One picture for each kind of owner: the two door kinds, a portal view, the departure
    // animation, a lever and a fountain. The floor ladder follows with one picture per slot.
    std::vector<std::string> env = {"lvl1-door2.png", "city1-doorani1.png", "teleport1-front2.png",
                                    "telepani-tele1.png", "lever1-on-side0-l1.png", "fountain1-side0-l1.png"};
    for (const char* slot : FloorObjectSlots) env.push_back(std::string("front-ladder-floor") + slot + ".png");
    WriteSetArchive("data/env.zkd", env, 10);
    // The first picture of the terror effect is missing: its second becomes current.
    WriteSetArchive("data/fx.zkd", {"terror-ter2.png", "terror-ter3.png", "mmissile-trap1.png", "heal-heal1.png"},
                    60);
    WriteModelArchive({}, {"pity/floor.png"});
    NewGame();

    const SpriteAnimPlayer* terror = FindBattleEffectById(14)->animation;
    EXPECT_EQ(terror->frameSprite[0], nullptr);
    ASSERT_NE(terror->currentSprite, nullptr);
    EXPECT_EQ(terror->currentSprite, terror->frameSprite[1]);
    // The number passed to WriteSetArchive is the width of its first entry, so a width of 60
    // identifies terror-ter2.png.
    EXPECT_EQ(terror->currentSprite->texture.width, 60);

    const std::vector<unsigned int> ids = SetUpTextureIds();
    int live = 0;
    for (unsigned int id : ids) live += IsLiveTexture(id) ? 1 : 0;
    // The nine are lvl1-door2, city1-doorani1, teleport1-front2, telepani-tele1, heal-heal1,
    // mmissile-trap1, fountain1, lever1 and the first ladder slot. The two terror pictures are
    // live too, but the list takes only the first frame of a battle effect, which is missing
    // there.
    EXPECT_EQ(live, 9);  // one per picture of the archives above that the list reaches
    Model* floor = FindEnvironmentSet(1)->floorModel;
    ASSERT_NE(floor, nullptr);
    const unsigned int floorTexture = floor->materials[0].maps[MATERIAL_MAP_DIFFUSE].texture.id;
    // The tile picture comes from the model archive, so here the floor must not fall back to the
    // default texture.
    EXPECT_NE(floorTexture, rlGetTextureIdDefault());

    // These are full copies of the tables, taken before anything is altered, and they serve as the
    // expected result of the second new game.
    const auto teleports = gTeleports;
    const auto objects = gWorldObjects;
    const auto chests = gChests;
    const auto doors = gDoors;
    const auto locks = gLocks;
    const auto traps = gTraps;
    const auto fountains = gFountains;
    const auto battle = gBattleEffects;
    // Portcullises are compared by id alone, not byte by byte like the other tables.
    std::vector<int32_t> portcullisIds;
    for (const PortcullisRecord& p : gPortcullises) portcullisIds.push_back(p.id);

    // Stands for changes made during play. The reset clears only the ids of chests and locks, so
    // opened and unlocked go back to 0 only if the set-up writes them again.
    gChests[0].opened = 1;
    gTeleports[2].destX = 1;
    gLocks[1].unlocked = 1;
    gFountains[0].id = 5;
    NewGame();

    // Equal ids mean that the second run reused the textures instead of loading the pictures
    // again.
    EXPECT_EQ(SetUpTextureIds(), ids);
    for (unsigned int id : ids) {
        if (id != 0) {
            // Equal numbers alone would not prove this, because an id can outlive its texture; the
            // texture itself must still exist.
            EXPECT_TRUE(IsLiveTexture(id)) << id;
        }
    }
    // The floor model must be the same object, so code holding the pointer from the first game can
    // go on using it.
    EXPECT_EQ(FindEnvironmentSet(1)->floorModel, floor);
    EXPECT_EQ(std::memcmp(&teleports, &gTeleports, sizeof teleports), 0);
    EXPECT_EQ(std::memcmp(&objects, &gWorldObjects, sizeof objects), 0);
    EXPECT_EQ(std::memcmp(&chests, &gChests, sizeof chests), 0);
    EXPECT_EQ(std::memcmp(&doors, &gDoors, sizeof doors), 0);
    EXPECT_EQ(std::memcmp(&locks, &gLocks, sizeof locks), 0);
    EXPECT_EQ(std::memcmp(&traps, &gTraps, sizeof traps), 0);
    EXPECT_EQ(std::memcmp(&fountains, &gFountains, sizeof fountains), 0);
    EXPECT_EQ(std::memcmp(&battle, &gBattleEffects, sizeof battle), 0);
    std::vector<int32_t> portcullisIdsAfter;
    for (const PortcullisRecord& p : gPortcullises) portcullisIdsAfter.push_back(p.id);
    EXPECT_EQ(portcullisIdsAfter, portcullisIds);
    CloseWindow();
}

TEST(FloorModels, BuiltTileMeshAndTheKeepRule) {
    OpenTestWindow();
    UseCaseFolder();
    WriteModelArchive({"cave1/floor.glb", "cave1/ceiling.glb", "snow/floor.glb"});
    // Id 0 frees all slots. The ids 1 and 7 then go to slots 3 and 4, so a function that took the
    // id for a slot number would miss them.
    for (EnvironmentSet& set : gEnvironmentSets) set.id = 0;
    gEnvironmentSets[3].id = 1;
    gEnvironmentSets[4].id = 7;

    BuildFloorMesh("pity/floor.png", 1);
    Model* model = gEnvironmentSets[3].floorModel;
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->meshCount, 1);
    const Mesh& mesh = model->meshes[0];
    // A grid of 5 by 5 points gives 25 vertices, and its 4 by 4 cells of two triangles each give
    // 32 triangles.
    EXPECT_EQ(mesh.vertexCount, 25);
    EXPECT_EQ(mesh.triangleCount, 32);
    // A vertex array id other than 0 shows that the mesh was uploaded and not merely filled in
    // memory.
    EXPECT_NE(mesh.vaoId, 0u);
    for (int v = 0; v < 25; ++v) {
        // Vertices run row by row, v = 5 * b + j. Vertex 7 has j 2 and b 1, so it lies at x 0 and
        // z -1; the tile spans -2 to 2 both ways.
        const int j = v % 5;
        const int b = v / 5;
        EXPECT_FLOAT_EQ(mesh.vertices[3 * v], static_cast<float>(j - 2));
        EXPECT_FLOAT_EQ(mesh.vertices[3 * v + 1], FloorTileHeight(j, b));
        EXPECT_FLOAT_EQ(mesh.vertices[3 * v + 2], static_cast<float>(b - 2));
        // Four steps of 0.25 run from 0 to 1, so the picture covers the whole tile once.
        EXPECT_FLOAT_EQ(mesh.texcoords[2 * v], 0.25f * j);
        EXPECT_FLOAT_EQ(mesh.texcoords[2 * v + 1], 0.25f * b);
        EXPECT_EQ(mesh.normals[3 * v + 1], 1.0f);
    }
    EXPECT_NEAR(mesh.vertices[3 * 6 + 1], 0.087352f, 1e-6);  // j 1, b 1
    // Each cell starting at vertex a is split into (a, a+5, a+1) and (a+1, a+5, a+6). The first
    // nine indices are cell 0 and half of cell 1.
    const std::vector<unsigned short> head(mesh.indices, mesh.indices + 9);
    // There are 32 times 3 = 96 indices, so 90 to 95 are the last cell. It starts at row 3, column
    // 3, which is vertex 5 * 3 + 3 = 18.
    const std::vector<unsigned short> tail(mesh.indices + 90, mesh.indices + 96);
    EXPECT_EQ(head, (std::vector<unsigned short>{0, 5, 1, 1, 5, 6, 1, 6, 2}));
    EXPECT_EQ(tail, (std::vector<unsigned short>{18, 23, 19, 19, 23, 24}));
    EXPECT_EQ(model->materials[0].maps[MATERIAL_MAP_DIFFUSE].texture.id, rlGetTextureIdDefault());

    // A set that already has a floor keeps it, whether the next attempt builds a tile or loads a
    // model, so the first pointer must still be there.
    BuildFloorMesh("pity/floor.png", 1);
    LoadFloorModel("cave1/floor.glb", 1);
    EXPECT_EQ(gEnvironmentSets[3].floorModel, model);

    LoadFloorModel("cave1/floor.glb", 7);
    // The same rule holds between two loaded models: the cave floor came first, and the snow floor
    // must not replace it.
    LoadFloorModel("snow/floor.glb", 7);
    EXPECT_EQ(gEnvironmentSets[4].floorModel, Cached("cave1/floor.glb"));
    LoadCeilingModel("cave1/ceiling.glb", 7);
    EXPECT_EQ(gEnvironmentSets[4].ceilingModel, Cached("cave1/ceiling.glb"));
    // No set has id 9, so these calls must not store anything; the loop below makes sure that no
    // unused slot received a model.
    LoadFloorModel("missing.glb", 9);
    LoadCeilingModel("cave1/ceiling.glb", 9);
    BuildFloorMesh("pity/floor.png", 9);  // no set has id 9: the tile is not kept
    for (const EnvironmentSet& set : gEnvironmentSets) {
        if (set.id == 0) {
            EXPECT_EQ(set.floorModel, nullptr);
            EXPECT_EQ(set.ceilingModel, nullptr);
        }
    }

    BuildCeilingPlane("pity/ceiling.png", 1);
    const Model* plane = gEnvironmentSets[3].ceilingModel;
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->meshes[0].vertexCount, 4);
    EXPECT_EQ(plane->meshes[0].triangleCount, 2);
    // The normal points down, because a ceiling is seen from below.
    EXPECT_EQ(plane->meshes[0].normals[1], -1.0f);
    // Two triangles share the edge from vertex 1 to vertex 2 and together cover the rectangle.
    EXPECT_EQ(std::vector<unsigned short>(plane->meshes[0].indices, plane->meshes[0].indices + 6),
              (std::vector<unsigned short>{0, 1, 2, 1, 3, 2}));
    BuildCeilingPlane("pity/ceiling.png", 1);
    EXPECT_EQ(gEnvironmentSets[3].ceilingModel, plane);
    CloseWindow();
}

TEST(FloorModels, TilePictureFromTheModelArchive) {
    OpenTestWindow();
    UseCaseFolder();
    WriteModelArchive({}, {"pity/floor.png"});
    for (EnvironmentSet& set : gEnvironmentSets) set.id = 0;
    gEnvironmentSets[0].id = 1;
    BuildFloorMesh("pity/floor.png", 1);
    const Texture2D texture = gEnvironmentSets[0].floorModel->materials[0].maps[MATERIAL_MAP_DIFFUSE].texture;
    EXPECT_TRUE(IsLiveTexture(texture.id));
    // The first picture that WriteModelArchive adds is 3 wide, so this width proves that the
    // texture is the archived one.
    EXPECT_EQ(texture.width, 3);
    CloseWindow();
}

TEST(Waypoints, ClearingEmptiesEveryWaypointAndUnloadsItsPicture) {
    OpenTestWindow();
    Image image = GenImageColor(4, 4, RED);
    const Texture2D picture = LoadTextureFromImage(image);
    // The texture has its own copy of the pixels on the graphics card, so the image can be
    // released right after loading.
    UnloadImage(image);
    ASSERT_TRUE(IsLiveTexture(picture.id));
    // All fields get values other than the cleared ones, so a field that ClearWaypoints forgets
    // will fail below.
    for (WaypointRecord& w : gWaypoints) {
        w.mapId = 3;
        std::strcpy(w.mapName, "Somewhere");
        w.x = 4;
        w.y = 5;
        w.facing = 2;
    }
    gWaypoints[7].picture = picture;
    ClearWaypoints();
    for (const WaypointRecord& w : gWaypoints) {
        EXPECT_EQ(w.mapId, 0);
        EXPECT_EQ(w.mapName[0], '\0');
        EXPECT_EQ(w.x, 0);
        EXPECT_EQ(w.y, 0);
        EXPECT_EQ(w.facing, 0);
        // Setting the id to 0 matters as much as unloading: a waypoint that kept the old id would
        // point at a texture that no longer exists.
        EXPECT_EQ(w.picture.id, 0u);
    }
    // The local handle still has the old id, which lets the test ask for the texture after the
    // waypoint has forgotten it. This has to happen before the window closes, while there is a
    // graphics context.
    EXPECT_FALSE(IsLiveTexture(picture.id));
    CloseWindow();
}

}  // namespace
