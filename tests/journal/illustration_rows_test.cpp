// The illustrated tutorial pages: which page shows which picture, how each clock wraps, and the resting camp.
#include <gtest/gtest.h>

#include "core/input.h"
#include "journal/crafting_illustration.h"
#include "journal/exploring_illustration.h"
#include "journal/inventory_illustration.h"
#include "journal/level_up_illustration.h"
#include "journal/rest_water_illustrations.h"
#include "journal/tutorial_window.h"
#include "exploration/game_screen_assets.h"
#include "world/map_record.h"
#include "world/world_state.h"

namespace {

// The device is saved when the guard is created and put back when it goes out of scope. That also
// covers a failed ASSERT, which returns from the test early.
struct DeviceGuard {
    uint8_t device = gInput.device;
    ~DeviceGuard() { gInput.device = device; }
};

// The period is a function that looks at the device when called, so one row serves both scripts:
// the same row is asked again after each switch. The plain keyboard shares the mouse period.
TEST(IllustrationRows, EachPageHasItsCallbackClockAndPeriodByDevice) {
    DeviceGuard guard;
    struct Case {
        int topic, page;
        MessageWindowCallback callback;
        int clock;
        int32_t mousePeriod, padPeriod;  // 0: the clock never wraps
    };
    const Case cases[] = {
        {TUTORIAL_INVENTORY, 1, DrawInventoryIllustration, CLOCK_INVENTORY, 480, 330},
        {TUTORIAL_CRAFTING, 1, DrawCraftingIllustration, CLOCK_CRAFTING, 450, 360},
        {TUTORIAL_EXPLORING, 2, DrawExploringIllustration, CLOCK_EXPLORING, 480, 400},
        {TUTORIAL_LEVELING_UP, 1, DrawLevelUpIllustration, CLOCK_LEVEL_UP, 420, 330},
        {TUTORIAL_RESTING, 1, DrawRestingIllustration, CLOCK_RESTING, 480, 480},
        {TUTORIAL_WATER, 1, DrawWaterIllustration, CLOCK_NONE, 0, 0},
    };
    for (const Case& c : cases) {
        const TutorialIllustration* row = FindTutorialIllustration(c.topic, c.page);
        ASSERT_NE(row, nullptr) << c.topic;
        EXPECT_EQ(row->callback, c.callback) << c.topic;
        EXPECT_EQ(row->clock, c.clock) << c.topic;
        // A picture without a clock has a null period function, so the row is finished before the
        // calls below.
        if (c.mousePeriod == 0) {
            EXPECT_EQ(row->clockPeriod, nullptr) << c.topic;
            continue;
        }
        ASSERT_NE(row->clockPeriod, nullptr) << c.topic;
        gInput.device = INPUT_MOUSE_KEYBOARD;
        EXPECT_EQ(row->clockPeriod(), c.mousePeriod) << c.topic;
        gInput.device = INPUT_KEYBOARD;
        EXPECT_EQ(row->clockPeriod(), c.mousePeriod) << c.topic;
        gInput.device = INPUT_GAMEPAD;
        EXPECT_EQ(row->clockPeriod(), c.padPeriod) << c.topic;
    }
    // A page without a picture gives null, even if its topic has one on another page.
    EXPECT_EQ(FindTutorialIllustration(TUTORIAL_EXPLORING, 1), nullptr);
}

// The area is asked for again after the switch because the exploring page has a different size
// with a pad. The resting and water areas are read with the pad still set.
TEST(IllustrationRows, AreasFollowThePageAndTheDevice) {
    DeviceGuard guard;
    int32_t w = 0, h = 0;
    gInput.device = INPUT_MOUSE_KEYBOARD;
    ExploringIllustrationArea(&w, &h);
    EXPECT_EQ(w, 338);
    EXPECT_EQ(h, 128);
    gInput.device = INPUT_GAMEPAD;
    ExploringIllustrationArea(&w, &h);
    EXPECT_EQ(w, 337);
    EXPECT_EQ(h, 177);
    RestingIllustrationArea(&w, &h);
    EXPECT_EQ(w, 368);
    EXPECT_EQ(h, 130);
    WaterIllustrationArea(&w, &h);
    EXPECT_EQ(w, 292);
    EXPECT_EQ(h, 124);
}

TEST(IllustrationRows, SentencesFollowTheControls) {
    EXPECT_STREQ(GetExploringDemoSentence(0), "Click an icon, or press its key:");
    EXPECT_STREQ(GetExploringDemoSentence(1), "Hold LT, aim the left stick at an action and let go of LT:");
    EXPECT_STREQ(GetExploringDemoSentence(2), "Hold L2, aim the left stick at an action and let go of L2:");
    // A control number outside 1 and 2 falls back to the mouse and keyboard sentence.
    EXPECT_STREQ(GetExploringDemoSentence(7), "Click an icon, or press its key:");
}

TEST(RestingIllustration, CampIsTheCaveIndoorsAndTheForestElse) {
    MapRecord* saved = gWorld.currentMap;
    // The world points at this local record during the test, so the old pointer must be back
    // before the function ends. The checks use EXPECT for that reason: a failed ASSERT would
    // return before the last line.
    MapRecord map{};
    gWorld.currentMap = nullptr;
    EXPECT_EQ(RestingCampPicture(), GSP_CAMP_FOREST) << "no map";
    gWorld.currentMap = &map;
    map.indoor = 0;
    EXPECT_EQ(RestingCampPicture(), GSP_CAMP_FOREST);
    map.indoor = 1;
    EXPECT_EQ(RestingCampPicture(), GSP_CAMP_CAVE);
    gWorld.currentMap = saved;
}

}  // namespace
