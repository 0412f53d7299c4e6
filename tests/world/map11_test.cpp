/*
 * Checks map 11 as BuildMap11 leaves it and the step hook that moves portcullis 5 according to
 * portcullises 2, 3 and 4. The fixture empties the shared mechanism tables before each build, so
 * the map's records can be checked slot by slot. A replaceable query tells the hook whether the
 * portcullis sound is playing, and a marker volume in the sound slot shows whether the hook asked
 * for it. A last, separate test covers map 29.
 */
#include "world/maps/map11.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "audio/sound.h"
#include "core/paths.h"
#include "core/settings.h"
#include "map_fixture.h"
#include "world/levers_fountains.h"
#include "world/portcullises.h"
#include "world/world_sound.h"

namespace {

using Ids = std::array<int32_t, 4>;
using Sides = std::array<uint8_t, 4>;

bool gPortcullisSoundPlaying = false;
// Installed through SetWorldSoundQuery, so a test decides whether the sound counts as playing
// without using real audio. It answers false for every other sound.
bool AnswerPortcullisSound(int32_t id) { return id == kPortcullisSound && gPortcullisSoundPlaying; }

constexpr float kUnplayed = -100.0f;
// A played slot takes its base volume plus the effects offset; the marker shows whether it was asked for.
void MarkPortcullisSoundUnplayed() { FindSoundSlot(kPortcullisSound)->volume = kUnplayed; }
bool PortcullisSoundAsked() { return FindSoundSlot(kPortcullisSound)->volume != kUnplayed; }

class Map11 : public ::testing::Test {
protected:
    void SetUp() override {
        ClearMapTable();
        // Leftover records here, or in the levers and fountains below, would break the checks that
        // the slots after the map's own mechanisms are free.
        for (PortcullisRecord& p : gPortcullises) InitPortcullisRecord(&p);
        ResetLevers();
        for (FountainRecord& f : gFountains) f = FountainRecord{};
        // Names no existing archive, so the build does not depend on data files.
        std::snprintf(gArchiveBase, sizeof gArchiveBase, "%s", "no-such-archive-base");
        BuildMap11();
        // Maps count from 1 and table slots from 0, so map 11 is slot 10.
        map = &gMaps[10];
        gPortcullisSoundPlaying = false;
        SetWorldSoundQuery(AnswerPortcullisSound);
        gSettings.effectsOn = 1;
    }
    void TearDown() override {
        // Takes the test's function out of the global hook, so later tests do not get its answers.
        SetWorldSoundQuery(nullptr);
        ClearMapTable();
    }
    MapRecord* map = nullptr;
};

}  // namespace

TEST_F(Map11, MechanismsTakeTheFirstSlots) {
    // Portcullis n and lever n both sit in slot n - 1.
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("mechanism " + std::to_string(n));
        const PortcullisRecord& p = gPortcullises[n - 1];
        EXPECT_EQ(p.id, n);
        EXPECT_EQ(p.setCode, 1);
        EXPECT_EQ(p.lastFrame, 3);
        EXPECT_EQ(p.frame, 0);
        EXPECT_EQ(p.direction, 0);
        EXPECT_EQ(p.tick, 0);
        EXPECT_EQ(p.effectFrame, 255);
        EXPECT_EQ(p.effectType, 0);
        EXPECT_EQ(p.effectArgs, (Ids{0, 0, 0, 0}));
        EXPECT_EQ(FindPortcullisById(static_cast<uint8_t>(n)), &p);

        const LeverRecord& lever = gLevers[n - 1];
        EXPECT_EQ(lever.id, n);
        EXPECT_EQ(lever.setCode, 1);
        EXPECT_EQ(lever.state, 0);
        EXPECT_EQ(lever.jammed, 0);
        EXPECT_EQ(lever.reversible, 1);
        EXPECT_EQ(lever.extra, 0);
        EXPECT_EQ(lever.effectType, 5);
        // The first effect argument repeats the lever's number, which ties lever n to portcullis
        // n.
        EXPECT_EQ(lever.effectArgs, (Ids{n, 0, 0, 0}));
        EXPECT_EQ(lever.hotspot, (Ids{180, 50, 56, 96}));
    }
    EXPECT_EQ(FindPortcullisById(7), nullptr);
    EXPECT_LE(gPortcullises[6].id, 0);
    EXPECT_LT(gLevers[6].id, 1);
    const FountainRecord& fountain = gFountains[0];
    EXPECT_EQ(fountain.id, 1);
    EXPECT_EQ(fountain.setCode, 3);
    EXPECT_EQ(fountain.usesLeft, -1);
    EXPECT_EQ(fountain.effectKind, 1);
    EXPECT_EQ(fountain.amount, 10);
    EXPECT_EQ(fountain.amountMode, 1);
    EXPECT_EQ(fountain.extra, 0);
    EXPECT_LT(gFountains[1].id, 1);

    // A second new game puts every gate down and every lever off again.
    gPortcullises[2].frame = 3;
    // Gate and lever 3 are disturbed without emptying the tables, so the second build itself must
    // put them back.
    gLevers[2].state = 1;
    BuildMap11();
    EXPECT_EQ(gPortcullises[2].frame, 0);
    EXPECT_EQ(gLevers[2].state, 0);
}

TEST_F(Map11, OddCellsOfTheDungeon) {
    // Expected contents of one cell. Each array has one entry per side of the cell.
    struct Case {
        int32_t x, y;
        Ids walls;
        Sides passable;
        Ids levers;
        Ids portcullises;
        Ids events;
        Ids fountains;
    };
    // The empty value depends on the field: events and portcullises use -1, while walls, levers
    // and fountains use 0. Swapping the two constants would make a row expect an id that is not
    // there.
    const Ids none = {-1, -1, -1, -1};
    const Ids zero = {0, 0, 0, 0};
    const Sides open = {1, 1, 1, 1};
    const Sides closed = {0, 0, 0, 0};
    // A gate is stored in both cells it separates: portcullis 6 is on side 0 of 17,5 and on side 2
    // of 17,6, the next cell in y. The levers listed hang on closed cells. Cell 22,17 has a wall
    // picture on each side and is still passable.
    const Case cases[] = {
        {17, 5, zero, open, zero, {6, -1, -1, -1}, none, zero},
        {17, 6, zero, open, zero, {-1, -1, 6, -1}, none, zero},
        {18, 5, {43, 43, 43, 43}, closed, {0, 0, 0, 6}, none, none, zero},
        {13, 8, zero, open, zero, {1, -1, -1, -1}, none, zero},
        {13, 9, zero, open, zero, {-1, -1, 1, -1}, none, zero},
        {14, 8, {43, 43, 43, 43}, closed, {0, 0, 0, 1}, none, none, zero},
        {14, 9, {34, 34, 34, 34}, closed, {0, 0, 0, 1}, none, none, zero},
        {17, 12, zero, open, zero, {7, -1, -1, -1}, none, zero},
        {17, 13, zero, open, zero, {-1, -1, 7, -1}, none, zero},
        {8, 14, zero, open, zero, {2, -1, -1, -1}, none, zero},
        {8, 15, zero, open, zero, {-1, -1, 2, -1}, none, zero},
        {7, 15, {34, 34, 34, 34}, closed, {2, 0, 2, 0}, none, none, zero},
        {22, 17, {34, 34, 34, 34}, open, zero, none, none, zero},
        {4, 18, zero, open, zero, {3, -1, -1, -1}, none, zero},
        {4, 19, zero, open, zero, {-1, -1, 3, -1}, none, zero},
        {5, 19, {34, 34, 34, 34}, closed, {0, 0, 3, 0}, none, none, zero},
        {10, 18, zero, open, zero, {4, -1, -1, -1}, none, zero},
        {10, 19, zero, open, zero, {-1, -1, 4, -1}, none, zero},
        {11, 19, {34, 34, 34, 34}, closed, {0, 0, 4, 0}, none, none, zero},
        {16, 18, zero, open, zero, {5, -1, -1, -1}, none, zero},
        {16, 19, zero, open, zero, {-1, -1, 5, -1}, none, zero},
        {15, 19, {43, 43, 45, 43}, closed, zero, none, {-1, -1, 7, -1}, zero},
        {10, 22, {34, 34, 34, 34}, closed, zero, none, none, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const MapCell* cell = CellAt(map, c.x, c.y);
        EXPECT_EQ(cell->walls, c.walls);
        EXPECT_EQ(cell->passable, c.passable);
        EXPECT_EQ(cell->levers, c.levers);
        EXPECT_EQ(cell->portcullises, c.portcullises);
        EXPECT_EQ(cell->events, c.events);
        EXPECT_EQ(cell->fountains, c.fountains);
        EXPECT_EQ(cell->mapWalls, 1);
        EXPECT_EQ(cell->teleport, -1);
    }
}

TEST_F(Map11, PortcullisFiveFollowsTheCombinationOfTwoThreeAndFour) {
    // What one call of the step hook should do to portcullis 5.
    enum Result { NOTHING, RAISE, LOWER };
    // A portcullis position: frame 0 is down and 3 is up. Direction 1 means rising, -1 falling and
    // 0 at rest.
    struct Gate {
        uint8_t frame;
        int8_t direction;
    };
    struct Case {
        const char* name;
        Gate gates[4];  // portcullises 2, 3, 4, 5
        bool soundPlaying;
        int missing;    // 0 none, else the id whose record is gone
        Result result;
    };
    // The last of these is at rest between the ends, so it counts neither as down nor as up.
    const Gate down = {0, 0}, up = {3, 0}, rising = {1, 1}, falling = {2, -1}, half = {2, 0};
    // The combination is 2 down, 3 up and 4 down, all at rest. When it holds, 5 starts to rise
    // only from fully down; when it is broken, 5 starts to fall only from fully up. A missing
    // gate, a moving gate among 2 to 4 or a playing sound puts the decision off. For example, up,
    // down, down, up for gates 3, 2, 4 and 5 changes nothing, while raising gate 2 as well lowers
    // 5.
    const Case cases[] = {
        {"three up, two and four down: five rises", {down, up, down, down}, false, 0, RAISE},
        {"the combination waits for the sound", {down, up, down, down}, true, 0, NOTHING},
        {"five already up stays", {down, up, down, up}, false, 0, NOTHING},
        {"five still rising is left alone", {down, up, down, rising}, false, 0, NOTHING},
        {"five stopped halfway does not start", {down, up, down, half}, false, 0, NOTHING},
        {"two up breaks it: five lowers", {up, up, down, up}, false, 0, LOWER},
        {"three down breaks it: five lowers", {down, down, down, up}, false, 0, LOWER},
        {"four up breaks it: five lowers", {down, up, up, up}, false, 0, LOWER},
        {"broken but the sound still plays", {up, up, down, up}, true, 0, NOTHING},
        {"broken while five still rises: it finishes first", {down, down, down, rising}, false, 0, NOTHING},
        {"broken with five down: nothing to lower", {down, down, down, down}, false, 0, NOTHING},
        {"two moving: nothing", {rising, up, down, up}, false, 0, NOTHING},
        {"three moving: nothing", {down, falling, down, down}, false, 0, NOTHING},
        {"four moving: nothing", {down, up, rising, down}, false, 0, NOTHING},
        {"five moving does not hold the check", {up, up, down, falling}, false, 0, NOTHING},
        {"two missing: nothing", {down, up, down, down}, false, 2, NOTHING},
        {"three missing: nothing", {down, up, down, down}, false, 3, NOTHING},
        {"four missing: nothing", {down, up, down, down}, false, 4, NOTHING},
        {"five missing: nothing", {up, up, down, up}, false, 5, NOTHING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the six mechanisms afresh, so frames, directions and the changed id of the row
        // before do not carry over.
        AddMap11Mechanisms();
        for (int i = 0; i < 4; ++i) {
            // Entry i describes portcullis i + 2, which sits in slot i + 1.
            gPortcullises[i + 1].frame = c.gates[i].frame;
            gPortcullises[i + 1].direction = c.gates[i].direction;
        }
        // Moving a record away keeps the table packed; the missing id is simply not there.
        if (c.missing) gPortcullises[c.missing - 1].id = 99;
        gPortcullisSoundPlaying = c.soundPlaying;
        const Gate before = c.gates[3];
        // Must come right before the hook, since any play request since the last marking would be
        // counted as this row's.
        MarkPortcullisSoundUnplayed();

        OnStepMap11();

        const PortcullisRecord& fifth = gPortcullises[4];
        // When nothing should happen, the direction must stay as arranged, which is not 0 in the
        // rows where 5 already moves.
        const int8_t expectedDirection = c.result == RAISE ? 1 : c.result == LOWER ? -1 : before.direction;
        EXPECT_EQ(fifth.direction, expectedDirection);
        // The hook only gives the gate a direction; a changed frame would mean that it jumped
        // instead of starting to move.
        EXPECT_EQ(fifth.frame, before.frame);
        EXPECT_EQ(PortcullisSoundAsked(), c.result != NOTHING);
        // Gates 2 to 4 are inputs, so the hook must not move them itself.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(gPortcullises[i + 1].direction, c.gates[i].direction) << i;
    }
}

TEST_F(Map11, WithEffectsOffFiveMovesSilently) {
    gSettings.effectsOn = 0;
    // The build leaves all gates down, so raising 3 alone completes the combination.
    gPortcullises[2].frame = 3;
    MarkPortcullisSoundUnplayed();
    OnStepMap11();
    // The effects setting may silence the gate but must not stop it.
    EXPECT_EQ(gPortcullises[4].direction, 1);
    EXPECT_FALSE(PortcullisSoundAsked());
    gSettings.effectsOn = 1;
}

TEST(Map29, OpenCellsAndTheEmptyHook) {
    ClearMapTable();
    BuildMap29();
    const MapRecord& map = gMaps[28];
    int written = 0;
    // Counts the stored cells that differ from a default cell. The result must be 0 although
    // MapHasCells is true: the map has storage, and nothing is written in it.
    ForEachStoredCell(map, [&](int32_t, int32_t, const MapCell& cell) { written += cell == MapCell{} ? 0 : 1; });
    EXPECT_EQ(written, 0);
    EXPECT_TRUE(MapHasCells(&map));
    ASSERT_NE(map.scriptHook, nullptr);
    // The hook is called through its pointer, so an empty map still needs a callable function
    // here.
    map.scriptHook();  // does nothing
    ClearMapTable();
}
