// Tables and helpers of the world set-up that need no window.
#include "view/world_setup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "view/floor_models.h"
#include "view/world_loading.h"

namespace {

TEST(WorldSetUpTables, EveryWallModelRowNamesTheSlotItsCodeIsLoadedInto) {
    for (const WallModelRow& row : kWallModelRows) {
        // Fatal, because the next line uses the slot as an index into the built-in table.
        ASSERT_LT(row.slot, kBuiltInWallSets.size()) << row.prefix;
        const WallSetRow& set = kBuiltInWallSets[row.slot];
        EXPECT_EQ(set.code, row.code) << row.prefix;
        EXPECT_STREQ(set.prefix, row.prefix);
    }
    // A built-in row must stand at the index it names as its slot. This is what makes looking up
    // kBuiltInWallSets by row.slot, as above, valid.
    for (size_t slot = 0; slot < kBuiltInWallSets.size(); ++slot) EXPECT_EQ(kBuiltInWallSets[slot].slot, slot);
}

TEST(WorldSetUpTables, OnlySixRowsStillSupplyAModel) {
    std::vector<int> codes;
    for (const WallModelRow& row : kWallModelRows) {
        // Counts a row that names a model for a set whose built-in entry has none. In the other
        // cases either the row brings no model or the set already names its own.
        if (row.model && !kBuiltInWallSets[row.slot].model) codes.push_back(row.code);
    }
    EXPECT_EQ(codes, (std::vector<int>{12, 13, 14, 28, 30, 31}));
}

// The builders take no arguments, so they report through this global, and the template gives each
// fake builder its own id.
std::vector<int32_t> gBuilt;
template <int Id>
void RecordBuild() {
    gBuilt.push_back(Id);
}

TEST(WorldSetUpTables, MapBuildersRunInTableOrder) {
    std::vector<int32_t> ids;
    for (const MapBuilderEntry& e : kMapBuilders) ids.push_back(e.mapId);
    // The order is that of the table and not numeric: maps 14 and 11, for example, are built
    // before map 3.
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 14, 11, 28, 29, 3, 7, 4, 5, 6, 8, 9, 10, 12, 13, 15, 16, 17, 27, 19, 22}));

    // Map 5 has no builder and must be skipped without ending the run, so map 1 and map 22 still
    // follow.
    const MapBuilderEntry fake[] = {{14, RecordBuild<14>}, {5, nullptr}, {1, RecordBuild<1>}, {22, RecordBuild<22>}};
    gBuilt.clear();
    RunMapBuilders(fake, 4);
    EXPECT_EQ(gBuilt, (std::vector<int32_t>{14, 1, 22}));
}

TEST(FloorTile, BumpsInsideAFlatBorder) {
    const float expected[3][3] = {{0.087352f, 0.103354f, 0.017212f},
                                  {0.038702f, 0.054704f, 0.108562f},
                                  {-0.009948f, 0.006054f, 0.059912f}};
    for (int b = 0; b < kFloorTileSide; ++b) {
        for (int j = 0; j < kFloorTileSide; ++j) {
            const bool border = j == 0 || b == 0 || j == 4 || b == 4;
            if (border) {
                // Exactly 0 and not merely close to it, so that neighbouring tiles meet along
                // their edges without a step.
                EXPECT_EQ(FloorTileHeight(j, b), 0.0f) << j << "," << b;
            } else {
                // The inner points have j and b from 1 to 3, hence the - 1. The expected values
                // have six decimals, so the tolerance is half of the last one.
                EXPECT_NEAR(FloorTileHeight(j, b), expected[b - 1][j - 1], 5e-7) << j << "," << b;
            }
        }
    }
}

// Clip records shaped like the water model's.
struct FakeKey {
    float time;
    float value[4];
};
struct FakeChannel {
    int32_t node, path, interpolation, keyCount;
    FakeKey* keys;
};
struct FakeClip {
    char name[64];
    float duration;
    int32_t channelCount;
    FakeChannel* channels;
};

int CountLinesStartingWith(const std::string& prefix) {
    int n = 0;
    for (const std::string& line : CapturedLogLines()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

TEST(WaterClipLog, ScaleKeysListedUpToSixUnknownPathsWithoutKeysAtMostTwentyChannels) {
    std::vector<FakeKey> keys(8);
    // Key k has time 0.5 * k and first value 1 + k. Key 5 is therefore logged as t=2.500 with
    // 6.00.
    for (int k = 0; k < 8; ++k) keys[k] = FakeKey{0.5f * k, {1.0f + k, 2.0f, 3.0f, 0.0f}};
    // All 25 channels share the same eight keys. The first two are changed below to a scale
    // channel and to one with unknown path and interpolation numbers.
    std::vector<FakeChannel> channels(25, FakeChannel{0, 0, 1, 8, keys.data()});
    channels[0] = FakeChannel{3, 2, 0, 8, keys.data()};
    channels[1] = FakeChannel{4, 5, 7, 8, keys.data()};
    FakeClip clip{};
    std::strcpy(clip.name, "wave");
    clip.duration = 3.5f;
    clip.channelCount = 25;
    clip.channels = channels.data();

    StartLogCapture();
    LogWaterClips(&clip, 1);
    StopLogCapture();
    EXPECT_TRUE(LogContains("INFO: WATER_DBG: Animation loaded - count=1"));
    EXPECT_TRUE(LogContains("INFO: WATER_DBG:   anim[0] name='wave' channels=25 duration=3.500s"));
    EXPECT_TRUE(LogContains("INFO: WATER_DBG:     ch[0] node=3 path=SCALE(2) interp=STEP keyframes=8"));
    EXPECT_TRUE(LogContains("INFO: WATER_DBG:     ch[1] node=4 path=UNKNOWN(5) interp=UNKNOWN keyframes=8"));
    EXPECT_TRUE(LogContains("INFO: WATER_DBG:     ch[19] node=0 path=TRANSLATION(0) interp=LINEAR keyframes=8"));
    // Of the 25 channels just the first 20 are listed, so ch[19] above is the last.
    EXPECT_EQ(CountLinesStartingWith("INFO: WATER_DBG:     ch["), 20);
    EXPECT_TRUE(LogContains("INFO: WATER_DBG:       kf[5] t=2.500 val=(6.00,2.00,3.00)"));
    EXPECT_EQ(CountLinesStartingWith("INFO: WATER_DBG:       kf["), 6);  // only the scale channel's first six

    StartLogCapture();
    // The type has to be written out here, because a null pointer gives the template nothing to
    // deduce it from.
    LogWaterClips<FakeClip>(nullptr, 0);
    StopLogCapture();
    EXPECT_TRUE(LogContains("WARNING: WATER_DBG: Animation is NULL or count=0 (count=0)"));
    EXPECT_EQ(CapturedLogLines().size(), 1u);
}

}  // namespace
