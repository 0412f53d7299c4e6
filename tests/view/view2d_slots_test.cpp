// The 2D view's cell slots and wall faces, checked on the list of draws with pictures that need no GL.
#include "view/view2d_slots.h"

#include <gtest/gtest.h>

#include <string>

#include "view_world_fixture.h"

namespace {

using view_fixture::ClearViewWorld;
using view_fixture::FakeSprite;
using view_fixture::MakeCurrentMap;

// Texture ids: classic wall pictures 100 + c, full ones 200 + v; levers 300 + c (off) and 320 + c (on);
// fountain stills 400 + c, their frames 450 + c; portcullis frames 500 + 20 * frame + c (classic) and
// 600 + 40 * frame + v (full); chests, objects and portals from 900.
enum : unsigned int {
    // The bases are spaced so that an id gives the kind of picture and its slot. Full portcullis
    // frames are 40 apart because a full set has 38 faces: frame 1 of face 15 is 655.
    kClassicWall = 100, kFullWall = 200, kLeverOff = 300, kLeverOn = 320, kFountainStill = 400,
    kFountainFrame = 450, kClassicPortcullis = 500, kFullPortcullis = 600, kChestA = 900, kChestB = 901,
    kObject = 902, kBoat = 903,
};

// Turns a face name into its index in the full layout, so the tests need no bare numbers. An
// unknown name gives -1, which would shift an id to its neighbour, so the table test checks for it
// first.
int IndexOfView(const char* name) {
    for (int v = 0; v < kFullSlotCount; ++v) {
        if (std::string(FullViewSlots[v]) == name) return v;
    }
    return -1;
}

// The same lookup for the classic layout, which has fewer pictures because it stores left and
// centre faces only.
int IndexOfClassic(const char* name) {
    for (int c = 0; c < kClassicSlotCount; ++c) {
        if (std::string(ClassicViewSlots[c]) == name) return c;
    }
    return -1;
}

struct Drawn {
    unsigned int id;
    int32_t x;
    bool mirrored;
};

std::vector<Drawn> Draws() {
    std::vector<Drawn> out;
    for (int32_t i = 0; i < gViewDraws.count; ++i) {
        const ViewDraw& d = gViewDraws.draws[i];
        // The view's x origin of 110 is taken off, so x is the face's shift: 0 means the picture
        // lies at its own place, and -112 one face to the left at distance 3.
        out.push_back({d.sprite->texture.id, d.x - 110, d.mirrored});
    }
    return out;
}

std::vector<unsigned int> Ids() {
    std::vector<unsigned int> out;
    for (const Drawn& d : Draws()) out.push_back(d.id);
    return out;
}

// Counts every draw with the id, because two faces may share one picture, as left and right
// classic faces do.
int Count(unsigned int id) {
    int n = 0;
    for (const Drawn& d : Draws()) n += d.id == id;
    return n;
}

class CellSlots : public ::testing::Test {
protected:
    // Wall set code 7 classic, code 8 full; fountain set 3 classic; portcullis sets 4 classic, 5 full.
    std::array<SpriteImage, kFullSlotCount> leverOff{}, leverOn{};
    // The players hold pointers to these frames, so the fixture owns them. The stills are stored
    // in the set itself.
    std::array<SpriteImage, kClassicSlotCount> fountainFrames{};
    SpriteImage chestA = FakeSprite(kChestA), chestB = FakeSprite(kChestB);
    SpriteImage object = FakeSprite(kObject), boat = FakeSprite(kBoat);
    MapRecord* map = nullptr;

    void SetUp() override {
        ClearViewWorld();
        WallSet& classic = gWallSets[0];
        classic.code = 7;
        classic.classic = 1;
        for (int c = 0; c < kClassicSlotCount; ++c) classic.classicPictures[c] = FakeSprite(kClassicWall + c);
        WallSet& full = gWallSets[1];
        full.code = 8;
        for (int v = 0; v < kFullSlotCount; ++v) full.fullPictures[v] = FakeSprite(kFullWall + v);

        LeverGfxSet& levers = gLeverGfxSets[0];
        levers.code = 2;
        for (int c = 0; c < kClassicSlotCount; ++c) {
            leverOff[c] = FakeSprite(kLeverOff + c);
            leverOn[c] = FakeSprite(kLeverOn + c);
            levers.offPictures[c] = &leverOff[c];
            levers.onPictures[c] = &leverOn[c];
        }
        // A cell names a lever by this id, and the record leads to the pictures by its set code.
        // Fountains and portcullises follow the same two steps, which is why their ids and codes
        // differ here.
        gLevers[0].id = 6;
        gLevers[0].setCode = 2;

        FountainGfxSet& fountains = gFountainGfxSets[0];
        fountains.code = 3;
        fountains.classic = 1;
        for (int c = 0; c < kClassicSlotCount; ++c) {
            fountains.classicStills[c] = FakeSprite(kFountainStill + c);
            fountainFrames[c] = FakeSprite(kFountainFrame + c);
            SpriteAnimPlayer& player = fountains.classicAnimations[c];
            InitSpriteAnimPlayer(&player);
            AddSpriteAnimFrame(&player, &fountainFrames[c], 0, -1, 1.0f, 0.0f);
            // A single looping frame stays visible for any counter, so repeated planning changes
            // the counter but not the ids.
            player.length = 1000;
            player.loop = 1;
        }
        gFountains[0].id = 9;
        gFountains[0].setCode = 3;
        // Any value but 0 would serve to keep the fountain from being dry; the test of the dry
        // fountain sets 0.
        gFountains[0].usesLeft = -1;

        PortcullisGfxSet& classicGate = gPortcullisGfxSets[0];
        classicGate.code = 4;
        classicGate.classic = 1;
        for (int c = 0; c < kClassicSlotCount; ++c) {
            for (int f = 0; f < kPortcullisFrameCount; ++f) {
                classicGate.classicFrames[c][f] = FakeSprite(kClassicPortcullis + 20 * f + c);
            }
        }
        PortcullisGfxSet& fullGate = gPortcullisGfxSets[1];
        fullGate.code = 5;
        for (int v = 0; v < kFullSlotCount; ++v) {
            for (int f = 0; f < kPortcullisFrameCount; ++f) {
                fullGate.fullFrames[v][f] = FakeSprite(kFullPortcullis + 40 * f + v);
            }
        }
        gPortcullises[0].id = 0x101;  // matched on the low byte: 1
        gPortcullises[0].setCode = 4;
        // Frame 2 of the classic set gives ids from 540, so the centre face at distance 3, slot 6,
        // is 546.
        gPortcullises[0].frame = 2;

        // The party stands far from the map's edges, so the cells of all slots exist whichever way
        // it faces.
        map = MakeCurrentMap(1, 50, 50, 0);
    }
    void TearDown() override { ClearViewWorld(); }

    // The cell of slot s for the party's position and facing.
    MapCell* SlotCell(int s) {
        int64_t cx = 0, cy = 0;
        EXPECT_TRUE(GetViewCell(gWorld.x, gWorld.y, gWorld.facing, kViewPositions[s], &cx, &cy));
        return WritableCellAt(map, static_cast<int32_t>(cx), static_cast<int32_t>(cy));
    }
    // Plans the cell slots alone, without the party's own cell, overlays or weather, so the lists
    // hold only what the slots add.
    void Plan() {
        ClearViewDraws();
        PlanCellSlots(map, gWorld.x, gWorld.y, gWorld.facing);
    }
};

TEST(CellSlotTables, EverySlotHasItsFaces) {
    // The two lists go by slot number, and a null means the slot has no such face. Slot 12 has
    // both side3-r1 and front3-r1, while slot 6, straight ahead, has only front4-c because its
    // sides can't be seen.
    const char* const sides[kCellSlotCount] = {
        "side4-l3", "side4-l2", "side4-l1", "side4-r3", "side4-r2", "side4-r1", nullptr,
        "side3-l3", "side3-l2", "side3-l1", "side3-r3", "side3-r2", "side3-r1", nullptr,
        "side2-l2", "side2-l1", "side2-r2", "side2-r1", nullptr, "side1-l1", "side1-r1", nullptr,
        "side0-l1", "side0-r1"};
    const char* const fronts[kCellSlotCount] = {
        "front4-l3", "front4-l2", "front4-l1", "front4-r3", "front4-r2", "front4-r1", "front4-c",
        nullptr, "front3-l2", "front3-l1", nullptr, "front3-r2", "front3-r1", "front3-c",
        nullptr, "front2-l1", nullptr, "front2-r1", "front2-c", "front1-l1", "front1-r1", "front1-c",
        nullptr, nullptr};
    for (int s = 0; s < kCellSlotCount; ++s) {
        // A null name must correspond to kNoFace, so a face added to a slot by mistake fails as
        // well as a missing one.
        EXPECT_EQ(kCellSlotFaces[s].side, sides[s] ? IndexOfView(sides[s]) : kNoFace) << s;
        EXPECT_EQ(kCellSlotFaces[s].front, fronts[s] ? IndexOfView(fronts[s]) : kNoFace) << s;
    }
}

TEST(CellSlotTables, ClassicDerivationRows) {
    struct Row {
        const char* view;
        const char* classic;
        bool mirrored;
        int32_t dx;
    };
    // Right side faces mirror the left ones in place. Front faces move by a fixed width per cell:
    // 290, 184, 112 and 70 pixels at distances 1 to 4. Mirrored front faces occur only at distance
    // 3, off the centre.
    const Row rows[] = {
        {"side0-l1", "side0-l1", false, 0},     {"side0-r1", "side0-l1", true, 0},
        {"front1-c", "front1-c", false, 0},     {"front1-l1", "front1-c", false, -290},
        {"front1-r1", "front1-c", false, 290},  {"side1-l1", "side1-l1", false, 0},
        {"side1-r1", "side1-l1", true, 0},      {"front2-c", "front2-c", false, 0},
        {"front2-l1", "front2-c", false, -184}, {"front2-r1", "front2-c", false, 184},
        {"side2-l1", "side2-l1", false, 0},     {"side2-l2", "side2-l2", false, 0},
        {"side2-r1", "side2-l1", true, 0},      {"side2-r2", "side2-l2", true, 0},
        {"front3-c", "front3-c", false, 0},     {"front3-l1", "front3-c", true, -112},
        {"front3-l2", "front3-c", true, -224},  {"front3-r1", "front3-c", true, 112},
        {"front3-r2", "front3-c", true, 224},   {"side3-l1", "side3-l1", false, 0},
        {"side3-l2", "side3-l2", false, 0},     {"side3-l3", "side3-l3", false, 0},
        {"side3-r1", "side3-l1", true, 0},      {"side3-r2", "side3-l2", true, 0},
        {"side3-r3", "side3-l3", true, 0},      {"front4-c", "front4-c", false, 0},
        {"front4-l1", "front4-c", false, -70},  {"front4-l2", "front4-c", false, -140},
        {"front4-l3", "front4-c", false, -210}, {"front4-r1", "front4-c", false, 70},
        {"front4-r2", "front4-c", false, 140},  {"front4-r3", "front4-c", false, 210},
        {"side4-l1", "side4-l1", false, 0},     {"side4-l2", "side4-l2", false, 0},
        {"side4-l3", "side4-l3", false, 0},     {"side4-r1", "side4-l1", true, 0},
        {"side4-r2", "side4-l2", true, 0},      {"side4-r3", "side4-l3", true, 0},
    };
    // Ties the table to the layout: a view added to the full set won't compile here until it gets
    // a row.
    static_assert(std::size(rows) == kFullSlotCount);
    for (const Row& row : rows) {
        const int v = IndexOfView(row.view);
        ASSERT_GE(v, 0) << row.view;
        EXPECT_EQ(kClassicDerivation[v].classic, IndexOfClassic(row.classic)) << row.view;
        EXPECT_EQ(kClassicDerivation[v].mirrored, row.mirrored) << row.view;
        EXPECT_EQ(kClassicDerivation[v].dx, row.dx) << row.view;
    }
}

TEST_F(CellSlots, FacesShowTheCellSidesTurnedToThePartyForEveryFacing) {
    // Slot 19 (one ahead, left), 20 (one ahead, right) and 21 (one ahead): only the expected side has a
    // wall, so the face draws for that side alone.
    for (uint8_t f = 0; f < 4; ++f) {
        struct Case {
            int slot;
            uint8_t side;
            const char* view;
        };
        // The visible side turns with the party. Facing 1 shows side 2 of the left cell, side 0 of
        // the right cell and side 3 of the cell ahead.
        const Case cases[] = {{19, static_cast<uint8_t>((f + 1) % 4), "side1-l1"},
                              {20, static_cast<uint8_t>((f + 3) % 4), "side1-r1"},
                              {21, static_cast<uint8_t>((f + 2) % 4), "front1-c"}};
        for (const Case& c : cases) {
            for (uint8_t side = 0; side < 4; ++side) {
                // Each combination needs a map without earlier walls. Otherwise the expected side
                // would still be walled when the loop goes on to the next one, and its face would
                // be counted again.
                map = MakeCurrentMap(1, 50, 50, f);
                // Code 8 is the full set, where each face has a picture of its own, so the count
                // can't be raised by another face.
                SlotCell(c.slot)->walls[side] = 8;
                Plan();
                const bool expected = side == c.side;
                EXPECT_EQ(Count(kFullWall + IndexOfView(c.view)), expected ? 1 : 0)
                    << "facing " << int(f) << " slot " << c.slot << " side " << int(side);
            }
        }
    }
}

TEST_F(CellSlots, SlotsDrawFarToNearSideFaceBeforeFrontFace) {
    // With all four sides walled in every slot, no face can be skipped, and the list shows the
    // complete order.
    for (int s = 0; s < kCellSlotCount; ++s) SlotCell(s)->walls = {8, 8, 8, 8};
    Plan();
    std::vector<unsigned int> expected;
    // Slots are numbered from far to near, and later draws cover earlier ones. Within one slot the
    // side face must come first.
    for (int s = 0; s < kCellSlotCount; ++s) {
        if (kCellSlotFaces[s].side != kNoFace) expected.push_back(kFullWall + kCellSlotFaces[s].side);
        if (kCellSlotFaces[s].front != kNoFace) expected.push_back(kFullWall + kCellSlotFaces[s].front);
    }
    EXPECT_EQ(Ids(), expected);
}

TEST_F(CellSlots, ClassicSetsDeriveFullSetsDrawTheirOwn) {
    struct Case {
        const char* name;
        int slot;
        bool front;
        int32_t code;
        unsigned int id;
        int32_t x;
        bool mirrored;
    };
    const Case cases[] = {
        {"slot 17 side2-r1 classic: side2-l1 mirrored", 17, false, 7, kClassicWall + 4, 0, true},
        {"slot 8 front3-l2 classic: front3-c mirrored, 224 left", 8, true, 7, kClassicWall + 6, -224, true},
        {"slot 8 front3-l2 full: its own, unshifted", 8, true, 8, kFullWall + 16, 0, false},
        {"slot 5 front4-r1 classic: front4-c 70 right", 5, true, 7, kClassicWall + 10, 70, false},
        {"slot 23 side0-r1 full", 23, false, 8, kFullWall + 1, 0, false},
        {"code 0x107 finds the set by its low byte", 21, true, 0x107, kClassicWall + 1, 0, false},
    };
    for (const Case& c : cases) {
        map = MakeCurrentMap(1, 50, 50, 1);
        // Only this one side gets a wall, chosen by the slot's lateral position for a side face.
        // The cells' other faces stay empty, so exactly one draw is expected. Facing 1 keeps the
        // check from depending on facing 0.
        const uint8_t side = c.front ? FrontFaceSide(1) : SideFaceSide(1, kViewPositions[c.slot].lateral);
        SlotCell(c.slot)->walls[side] = c.code;
        Plan();
        // A fatal check, because the next line reads the first draw and would go out of range on
        // an empty list.
        ASSERT_EQ(gViewDraws.count, 1) << c.name;
        const Drawn d = Draws()[0];
        EXPECT_EQ(d.id, c.id) << c.name;
        EXPECT_EQ(d.x, c.x) << c.name;
        EXPECT_EQ(d.mirrored, c.mirrored) << c.name;
    }
}

TEST_F(CellSlots, FaceOrderWallLeverFountainPlayerPortcullis) {
    // Slot 12 (three ahead, one right): front3-r1, classic front3-c mirrored 112 right.
    MapCell* cell = SlotCell(12);
    const uint8_t side = FrontFaceSide(0);
    cell->walls[side] = 7;
    cell->levers[side] = 0x306;  // the low byte names lever 6
    cell->fountains[side] = 9;
    cell->portcullises[side] = 1;
    Plan();
    // The parts on a wall follow it in this order, each covering the one before: 106, 306, 406,
    // 456 and 546. A flowing fountain adds two draws, the still and then its animation frame.
    const std::vector<unsigned int> want = {kClassicWall + 6, kLeverOff + 6, kFountainStill + 6, kFountainFrame + 6,
                                            kClassicPortcullis + 40 + 6};
    EXPECT_EQ(Ids(), want);
    // Everything on the wall takes over the wall's shift and mirroring; otherwise a lever would
    // float beside its face.
    for (const Drawn& d : Draws()) {
        EXPECT_EQ(d.x, 112) << d.id;
        EXPECT_TRUE(d.mirrored) << d.id;
    }
    // The lever follows its record on the next call.
    gLevers[0].state = 1;
    // The cell is unchanged, and only the lever's record was switched, so the picture must be
    // looked up again on each call.
    Plan();
    EXPECT_EQ(Count(kLeverOn + 6), 1);
    EXPECT_EQ(Count(kLeverOff + 6), 0);
}

TEST_F(CellSlots, FullLayoutWallsShowNoLeverOrFountain) {
    MapCell* cell = SlotCell(21);
    const uint8_t side = FrontFaceSide(0);
    cell->walls[side] = 8;
    // Both ids name valid records, as in the test above, so it is the full wall alone that keeps
    // them from being drawn.
    cell->levers[side] = 6;
    cell->fountains[side] = 9;
    Plan();
    EXPECT_EQ(Ids(), std::vector<unsigned int>{kFullWall + 2});
    // Without any set for the code: no wall, lever or fountain.
    cell->walls[side] = 77;
    // With no set there is no layout to place a lever or fountain by, so they disappear together
    // with the wall. A portcullis behaves differently and is covered in its own test.
    Plan();
    EXPECT_EQ(gViewDraws.count, 0);
}

TEST_F(CellSlots, DryFountainStandsStillAndPlayersAreSharedPerSetAndSlot) {
    const uint8_t f = 0;
    // Slot 15 shows side2-l1 and slot 17 side2-r1. In the classic layout both derive from picture
    // 4, the right one mirrored, so they use the same animation player.
    SlotCell(15)->walls[SideFaceSide(f, -1)] = 7;
    SlotCell(15)->fountains[SideFaceSide(f, -1)] = 9;
    SlotCell(17)->walls[SideFaceSide(f, 1)] = 7;
    SlotCell(17)->fountains[SideFaceSide(f, 1)] = 9;
    SpriteAnimPlayer& shared = gFountainGfxSets[0].classicAnimations[4];  // side2-l1
    Plan();
    EXPECT_EQ(Count(kFountainStill + 4), 2);
    EXPECT_EQ(Count(kFountainFrame + 4), 2);
    const int32_t before = shared.counter;
    Plan();
    // The shared player is updated once per visible face, so it advances by two in one call when
    // the fountain is seen on both sides.
    EXPECT_EQ(shared.counter, before + 2);
    // With no uses left the stills remain, but the player is not updated at all, so its counter
    // stays where the previous call left it.
    gFountains[0].usesLeft = 0;
    Plan();
    EXPECT_EQ(Count(kFountainStill + 4), 2);
    EXPECT_EQ(Count(kFountainFrame + 4), 0);
    EXPECT_EQ(shared.counter, before + 2);
}

TEST_F(CellSlots, PortcullisCases) {
    struct Case {
        const char* name;
        int32_t wall;
        uint8_t setCode;
        uint8_t frame;
        std::vector<unsigned int> ids;
    };
    // Slot 9 (three ahead, one left): front3-l1 (full 15), classic front3-c (6).
    const Case cases[] = {
        {"wall code 0: only the portcullis", 0, 4, 2, {kClassicPortcullis + 40 + 6}},
        {"a code no set has: still drawn", 77, 4, 2, {kClassicPortcullis + 40 + 6}},
        {"full set over a classic wall", 7, 5, 1, {kClassicWall + 6, kFullPortcullis + 40 + 15}},
        {"frame 7 from a damaged save: wall only", 7, 4, 7, {kClassicWall + 6}},
        {"set code no set has", 7, 44, 0, {kClassicWall + 6}},
    };
    // A portcullis does not need a wall, and its own set decides its layout. Over a classic wall
    // (106), a full portcullis at frame 1 uses face 15 and gives 655, unshifted. An invalid frame
    // or an unknown set leaves out the portcullis but keeps the wall.
    for (const Case& c : cases) {
        SlotCell(9)->walls[FrontFaceSide(0)] = c.wall;
        SlotCell(9)->portcullises[FrontFaceSide(0)] = 1;
        gPortcullises[0].setCode = c.setCode;
        gPortcullises[0].frame = c.frame;
        Plan();
        EXPECT_EQ(Ids(), c.ids) << c.name;
        // The shift and mirroring are compared only where the last draw is the classic portcullis,
        // since the full picture and the bare wall follow other rules.
        if (!c.ids.empty() && c.ids.back() == kClassicPortcullis + 40 + 6) {
            EXPECT_EQ(Draws().back().x, -112) << c.name;
            EXPECT_TRUE(Draws().back().mirrored) << c.name;
        }
    }
    // An id whose low byte names no record.
    SlotCell(9)->portcullises[FrontFaceSide(0)] = 2;
    // The set and frame are made valid again, because the loop ended on an unknown set. Now the id
    // 2 is the only possible cause for the missing portcullis; the record's id 0x101 has the low
    // byte 1.
    gPortcullises[0].setCode = 4;
    gPortcullises[0].frame = 0;
    Plan();
    EXPECT_EQ(Ids(), std::vector<unsigned int>{kClassicWall + 6});
}

TEST_F(CellSlots, OffMapSlotsDrawNothingWhileNearerOnesDraw) {
    // At y 1 facing -y (2): distances 2..4 lie off the map.
    map = MakeCurrentMap(1, 50, 1, 2);
    // The cell ahead is at y 0 and the next one would be at y -1. Walls go on every slot that is
    // still on the map, since SlotCell can't give a cell outside it.
    for (int s = 0; s < kCellSlotCount; ++s) {
        int64_t cx = 0, cy = 0;
        GetViewCell(gWorld.x, gWorld.y, gWorld.facing, kViewPositions[s], &cx, &cy);
        if (cy >= 0) SlotCell(s)->walls = {8, 8, 8, 8};
    }
    Plan();
    // Slots 19 and 20 give their side and front faces (5, 3, then 6, 4), slot 21 gives 2, and
    // slots 22 and 23 give 0 and 1. The slots off the map before them must be skipped without
    // ending the loop.
    EXPECT_EQ(Ids(), (std::vector<unsigned int>{kFullWall + 5, kFullWall + 3, kFullWall + 6, kFullWall + 4,
                                                kFullWall + 2, kFullWall + 0, kFullWall + 1}));
}

TEST_F(CellSlots, FirstChestOnlyAndTheBoatReplacesTheObject) {
    ChestGfxSet& chests = gChestGfxSets[0];
    chests.id = 3;
    chests.pictures[CHEST_CLOSED_BACK][kChestCentreSlots[1]] = &chestA;
    // The second chest has a set and a picture of its own, so the id in the list tells which of
    // the two chests was drawn.
    ChestGfxSet& other = gChestGfxSets[1];
    other.id = 4;
    other.pictures[CHEST_CLOSED_BACK][kChestCentreSlots[1]] = &chestB;
    FloorObjectGfxSet& objects = gFloorObjectGfxSets[0];
    objects.kind = 1;
    objects.back[3] = &object;
    FloorObjectGfxSet& boats = gFloorObjectGfxSets[1];
    boats.kind = 2;
    boats.back[3] = &boat;

    // Slot 21, one ahead: chest-layout index 1, floor-object index 3.
    int64_t cx = 0, cy = 0;
    GetViewCell(50, 50, 0, kViewPositions[21], &cx, &cy);
    const int32_t x = static_cast<int32_t>(cx), y = static_cast<int32_t>(cy);
    // Both chests lie in the same cell, and the one earlier in the table wins. Entry 0 stays
    // unused, so the search must get past it.
    InitChestRecord(&gChests[1], 1, 1, x, y, 0, 0, 0, 0, 0, {}, {}, 3u);
    InitChestRecord(&gChests[2], 2, 1, x, y, 0, 0, 0, 0, 0, {}, {}, 4u);
    InitWorldObject(&gWorldObjects[0], 3, 1, x, y, 0, 0);
    gWorldObjects[0].kind = 1;
    Plan();
    EXPECT_EQ(Ids(), (std::vector<unsigned int>{kChestA, kObject}));

    // The boat moves onto the cell while the object is still there. It takes the object's place
    // after the chest, and the object's own picture is left out.
    gBoatObject.id = 5;
    gBoatObject.kind = 2;
    gParty.boatMap = 1;
    gParty.boatX = x;
    gParty.boatY = y;
    Plan();
    EXPECT_EQ(Ids(), (std::vector<unsigned int>{kChestA, kBoat}));
}

}  // namespace
