/*
 * Checks raising, lowering and toggling a portcullis, its default values and its lookup by id.
 * Frame 0 is lowered and frame 3 raised, while direction is 1 going up, -1 going down and 0 at
 * rest. The calls under test set the direction and restart the tick but leave the frame as it is.
 * Whether a sound was asked for is read from the volume of its slot, which is marked before the
 * call.
 */
#include "world/portcullises.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "audio/sound.h"
#include "core/settings.h"

namespace {

// Has to be a volume that playing never sets, or a played sound would pass for an unplayed one.
constexpr float kUnplayed = -100.0f;

// A played slot takes its base volume plus the effects offset; the marker shows whether it was asked for.
void MarkPortcullisSoundUnplayed() {
    FindSoundSlot(kPortcullisSound)->volume = kUnplayed;
}
// Only means something after MarkPortcullisSoundUnplayed; without the mark it would answer for an
// older sound.
bool PortcullisSoundPlayed() {
    return FindSoundSlot(kPortcullisSound)->volume != kUnplayed;
}

enum Op { RAISE, LOWER, TOGGLE };

// Here frame and direction describe the portcullis before the call. The field expectedSound holds
// for effects on and silent 0; the other three combinations must stay quiet.
struct MoveCase {
    const char* name;
    Op op;
    uint8_t frame;
    int8_t direction;
    int8_t expectedDirection;
    bool expectedSound;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class PortcullisMoves : public ::testing::TestWithParam<MoveCase> {
protected:
    // The last pass of the loop leaves effects off in the global settings, so they are switched on
    // again for later tests.
    void TearDown() override { gSettings.effectsOn = 1; }
};

void Apply(Op op, PortcullisRecord* portcullis, uint8_t silent) {
    switch (op) {
        case RAISE: RaisePortcullis(portcullis, silent); break;
        case LOWER: LowerPortcullis(portcullis, silent); break;
        case TOGGLE: TogglePortcullis(portcullis, silent); break;
    }
}

TEST_P(PortcullisMoves, StartReverseOrStayWithTheRightSound) {
    const MoveCase& c = GetParam();
    for (uint8_t effects : {uint8_t{1}, uint8_t{0}}) {
        for (uint8_t silent : {uint8_t{0}, uint8_t{1}}) {
            gSettings.effectsOn = effects;
            PortcullisRecord portcullis;
            InitPortcullisRecord(&portcullis);
            portcullis.id = 1;
            portcullis.frame = c.frame;
            portcullis.direction = c.direction;
            // Any nonzero value would do; it makes a restart to 0 visible.
            portcullis.tick = 7;
            MarkPortcullisSoundUnplayed();
            Apply(c.op, &portcullis, silent);
            EXPECT_EQ(portcullis.direction, c.expectedDirection);
            EXPECT_EQ(portcullis.frame, c.frame);
            // The tick restarts only when the direction changes, which is separate from the sound:
            // in ToggleHalfwayStays the sound plays, yet direction 0 and tick 7 remain.
            const bool changed = c.expectedDirection != c.direction;
            EXPECT_EQ(portcullis.tick, changed ? 0 : 7);
            EXPECT_EQ(PortcullisSoundPlayed(), c.expectedSound && effects && !silent)
                << "effects " << int(effects) << " silent " << int(silent);
        }
    }
}

// Raise starts only at rest on frame 0 and lower only at rest on frame 3, and neither turns a
// moving portcullis round. Toggle does: on frame 2 going up, direction 1 becomes -1. The names
// become part of the test names, so they must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PortcullisMoves,
    ::testing::Values(MoveCase{"RaiseLowered", RAISE, 0, 0, 1, true},
                      MoveCase{"RaiseRaised", RAISE, 3, 0, 0, false},
                      MoveCase{"RaiseRaising", RAISE, 0, 1, 1, false},
                      MoveCase{"RaiseLowering", RAISE, 0, -1, -1, false},
                      MoveCase{"RaiseHalfway", RAISE, 1, 0, 0, false},
                      MoveCase{"LowerRaised", LOWER, 3, 0, -1, true},
                      MoveCase{"LowerLowered", LOWER, 0, 0, 0, false},
                      MoveCase{"LowerLowering", LOWER, 3, -1, -1, false},
                      MoveCase{"LowerRaising", LOWER, 3, 1, 1, false},
                      MoveCase{"LowerHalfway", LOWER, 1, 0, 0, false},
                      MoveCase{"ToggleLowered", TOGGLE, 0, 0, 1, true},
                      MoveCase{"ToggleRaised", TOGGLE, 3, 0, -1, true},
                      MoveCase{"ToggleRaising", TOGGLE, 2, 1, -1, true},
                      MoveCase{"ToggleLowering", TOGGLE, 1, -1, 1, true},
                      MoveCase{"ToggleHalfwayStays", TOGGLE, 1, 0, 0, true}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(Portcullises, MissingPortcullisDoesNothing) {
    MarkPortcullisSoundUnplayed();
    RaisePortcullis(nullptr, 0);
    LowerPortcullis(nullptr, 0);
    TogglePortcullis(nullptr, 0);
    EXPECT_FALSE(PortcullisSoundPlayed());
}

TEST(Portcullises, InitGivesTheDefaults) {
    PortcullisRecord portcullis;
    portcullis.id = 4;
    portcullis.lastFrame = 9;
    portcullis.effectType = 3;
    portcullis.effectArgs = {1, 2, 3, 4};
    InitPortcullisRecord(&portcullis);
    EXPECT_EQ(portcullis.id, -1);
    EXPECT_EQ(portcullis.setCode, 0);
    EXPECT_EQ(portcullis.lastFrame, 3);
    EXPECT_EQ(portcullis.frame, 0);
    EXPECT_EQ(portcullis.direction, 0);
    EXPECT_EQ(portcullis.tick, 0);
    EXPECT_EQ(portcullis.effectFrame, 255);
    EXPECT_EQ(portcullis.effectType, 0);
    EXPECT_EQ(portcullis.effectArgs, (std::array<int32_t, 4>{}));
}

TEST(Portcullises, LookupMatchesLowBytesAndStopsAtTheFirstFreeSlot) {
    for (PortcullisRecord& p : gPortcullises) InitPortcullisRecord(&p);
    gPortcullises[0].id = 7;
    gPortcullises[1].id = 44;
    gPortcullises[2].id = 300;  // low byte 44 too: the first match wins
    gPortcullises[4].id = 9;    // behind the free slot 3
    // The cast leaves 300 - 256 = 44, which slots 1 and 2 both match by low byte.
    EXPECT_EQ(FindPortcullisById(static_cast<uint8_t>(300)), &gPortcullises[1]);
    EXPECT_EQ(FindPortcullisById(7), &gPortcullises[0]);
    EXPECT_EQ(FindPortcullisById(9), nullptr);
    EXPECT_EQ(FindPortcullisById(255), nullptr);  // -1 of a free slot is never matched
    // The table is global, so it is left free for the tests that follow.
    for (PortcullisRecord& p : gPortcullises) InitPortcullisRecord(&p);
}

}  // namespace
