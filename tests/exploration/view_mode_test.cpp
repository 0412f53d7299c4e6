// Cycling the view mode: the settings file, the camera flags, the status line and the stick-press hold.
#include "exploration/view_mode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/settings.h"
#include "core/view_camera.h"
#include "ui/status_toast.h"

namespace {

// Checks mode cycling against a real config file in a temporary folder, and the stick-press hold
// as pure counting without a window. The file tests point the global save folder at their own
// directory, cycle the mode, then compare the file byte by byte along with the settings, camera
// flags and status line. The hold tests feed lists of frames to the step function through one
// counter that lives across calls. Here a file that can't be opened reads as an empty list, which
// then fails the size or content comparison.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    // Kept as an int because EOF lies outside the byte range; in a byte, 0xFF and the end of the
    // file could not be told apart.
    int c = 0;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return bytes;
}

// Replaces the process-wide save folder, settings and status line for each test, and puts the
// folder, settings and camera flags back afterwards so that other tests in the same program don't
// see them.
class ViewModeFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/view_mode_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        std::memcpy(savedBase_, gSaveBase, kPathSize);
        std::snprintf(gSaveBase, kPathSize, "%s", folder_.c_str());
        ASSERT_EQ(mkdir((folder_ + "/data").c_str(), 0755), 0);
        path_ = folder_ + "/data/config.dat";
        // Every byte a value of its own, so that a rewrite that loses one shows.
        original_ = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x02, 0x01, 0x03,
                     0x03, 0x04, 0x01, 0x02, 0x00, 0x11, 0x22, 0x33, 0x44};
        FILE* f = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(original_.data(), 1, original_.size(), f), original_.size());
        std::fclose(f);
        // Saved before the load below overwrites the settings with the fixture's values.
        savedSettings_ = gSettings;
        ASSERT_TRUE(LoadConfigFile(path_.c_str()));
        ASSERT_EQ(gSettings.viewMode, VIEW_CLASSIC_2D);
        // Clears the old message, so a line left by an earlier test can't pass for the one
        // expected here.
        gStatusToast = StatusToast{};
    }
    void TearDown() override {
        std::memcpy(gSaveBase, savedBase_, kPathSize);
        gSettings = savedSettings_;
        // The camera flags follow from the settings, so they are worked out again only after the
        // settings are back.
        ApplyViewModeFlags();
        std::string command = "rm -rf '" + folder_ + "'";
        (void)std::system(command.c_str());
    }

    std::string folder_, path_;
    // The bytes as first written, used as the expected content of every position the cycle must
    // not touch.
    std::vector<uint8_t> original_;
    char savedBase_[kPathSize];
    Settings savedSettings_;
};

TEST_F(ViewModeFile, ThreeCyclesWriteByteThirteenAndReturnToTheStart) {
    struct Step {
        uint8_t mode;
        bool is3D, smooth;
        const char* line;
    };
    const Step steps[] = {
        {1, false, true, "Viewport engine: 2D (smooth)"},
        {2, true, false, "Viewport engine: 3D"},
        {0, false, false, "Viewport engine: 2D"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        CycleViewMode();
        const std::vector<uint8_t> bytes = ReadBytes(path_);
        ASSERT_EQ(bytes.size(), 18u);
        for (size_t i = 0; i < bytes.size(); ++i) {
            // After the first cycle byte 13 must be 1 while, for instance, byte 16 is still 0x33.
            // A writer that drops or resets another setting fails at that byte's index.
            EXPECT_EQ(bytes[i], i == 13 ? step.mode : original_[i]) << "byte " << i;
        }
        EXPECT_EQ(gSettings.viewMode, step.mode);
        EXPECT_EQ(gViewCamera.is3D, step.is3D);
        EXPECT_EQ(gViewCamera.isSmooth2D, step.smooth);
        EXPECT_STREQ(gStatusToast.text, step.line);
        // Each cycle must show its message for the full default time, even though the previous one
        // is still up.
        EXPECT_EQ(gStatusToast.frames, kStatusDefaultFrames);
    }
}

TEST_F(ViewModeFile, AFailedWriteSwitchesAnywayAndKeepsTheOldFile) {
    // A folder where the temporary file would go makes the write fail.
    const std::string blocker = path_ + ".tmp" + std::to_string(getpid());
    // The name must equal the writer's temporary name, process id included. A directory there
    // can't be opened as a file for writing, whatever the user's permissions.
    ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
    CycleViewMode();
    EXPECT_EQ(gSettings.viewMode, VIEW_SMOOTH_2D);
    EXPECT_TRUE(gViewCamera.isSmooth2D);
    EXPECT_STREQ(gStatusToast.text, "Viewport engine: 2D (smooth)");
    // The new mode holds for this session only; the config on disk must be the old one, whole and
    // not truncated.
    EXPECT_EQ(ReadBytes(path_), original_);
    rmdir(blocker.c_str());
}

// One frame of the hold: (held, stick pushed, popup open), and whether the mode switches.
struct HoldFrame {
    bool held, pushed, popup;
};

// Runs the frames through the hold step and returns how often it asked for a switch. The counter
// carries over between calls, so one hold can be split across them. Indices are appended to the
// list and count from the start of the given frames.
int CountSwitches(int32_t* counter, const std::vector<HoldFrame>& frames, std::vector<int>* at) {
    int switches = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (StepViewModeHold(counter, frames[i].held, frames[i].pushed, frames[i].popup)) {
            ++switches;
            at->push_back(static_cast<int>(i));
        }
    }
    return switches;
}

TEST(ViewModeHold, TheThirtiethHeldFrameSwitchesOnceUntilReleased) {
    int32_t counter = 0;
    std::vector<int> at;
    // One frame short of the limit; the single frame added next is the thirtieth.
    std::vector<HoldFrame> frames(29, HoldFrame{true, false, false});
    EXPECT_EQ(CountSwitches(&counter, frames, &at), 0);
    EXPECT_EQ(counter, 29);
    frames.assign(1, HoldFrame{true, false, false});
    EXPECT_EQ(CountSwitches(&counter, frames, &at), 1);
    EXPECT_EQ(counter, -1);
    // Held on: no more switches, also past another 30 frames.
    frames.assign(100, HoldFrame{true, false, false});
    EXPECT_EQ(CountSwitches(&counter, frames, &at), 0);
    // Released, then held again: a new hold of 30.
    frames.assign(1, HoldFrame{false, false, false});
    frames.insert(frames.end(), 30, HoldFrame{true, false, false});
    // The list still holds index 0 from the earlier switch, which would spoil the comparison
    // below.
    at.clear();
    EXPECT_EQ(CountSwitches(&counter, frames, &at), 1);
    // Index 0 is the released frame and 1 to 30 are held, so the thirtieth held frame is index 30.
    EXPECT_EQ(at, std::vector<int>{30});
}

TEST(ViewModeHold, APushedStickOrAnOpenPopupStartsTheHoldAgain) {
    for (const HoldFrame breaker : {HoldFrame{true, true, false}, HoldFrame{true, false, true}}) {
        int32_t counter = 0;
        std::vector<int> at;
        // The breaker sits at index 20 and the new hold covers 21 to 50. If the breaker counted as
        // held, the switch would come at index 29; if it only paused the count, at index 30.
        std::vector<HoldFrame> frames(20, HoldFrame{true, false, false});
        frames.push_back(breaker);
        frames.insert(frames.end(), 30, HoldFrame{true, false, false});
        EXPECT_EQ(CountSwitches(&counter, frames, &at), 1);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_EQ(at[0], 50);  // 30 held frames after the reset
    }
}

}  // namespace
