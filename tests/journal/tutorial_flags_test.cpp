// The tutorial word in the settings file, the topic tables and the glyph family.
#include "journal/tutorial_flags.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/paths.h"
#include "core/settings.h"

namespace {

namespace fs = std::filesystem;

// Runs each settings test in a temporary folder of its own, so that the real configuration is
// never written. SetUp points the save base at that folder and starts from default settings, and
// TearDown puts both globals back and deletes the folder. The tests change flags through the
// tutorial functions and then read the written file byte by byte. The tests after the fixture need
// no files and check the topic tables and the choice of glyph family.
class TutorialWord : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/tutorial-word-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_EQ(mkdir((folder + "/data").c_str(), 0755), 0);
        std::memcpy(savedBase, gSaveBase, kPathSize);
        std::snprintf(gSaveBase, kPathSize, "%s", folder.c_str());
        savedSettings = gSettings;
        gSettings = Settings{};
        gTutorial = TutorialState{};
    }
    void TearDown() override {
        gSettings = savedSettings;
        gTutorial = TutorialState{};
        std::memcpy(gSaveBase, savedBase, kPathSize);
        // With an error code, a failed removal is ignored instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::string ConfigPath() const { return folder + "/data/config.dat"; }
    // A file that cannot be opened gives an empty vector, so tests check the size or existence
    // before they index.
    std::vector<uint8_t> Config() const {
        std::ifstream in(ConfigPath(), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    std::string folder;
    char savedBase[kPathSize];
    Settings savedSettings;
};

TEST_F(TutorialWord, MarkingATopicSeenWritesItsBitAtOnce) {
    // The word fills the last four of the 18 bytes, lowest byte first. Bit 16 is therefore 0x01 in
    // byte 16, and the exploring bit is 0x80 in byte 14.
    gSettings.tutorialWord = 0x00010000u;  // a bit no tutorial uses stays
    MarkTutorialSeen(TUTORIAL_EXPLORING);
    std::vector<uint8_t> config = Config();
    ASSERT_EQ(config.size(), 18u);
    EXPECT_EQ(config[14], 0x80);
    EXPECT_EQ(config[15], 0x00);
    EXPECT_EQ(config[16], 0x01);
    MarkTutorialSeen(TUTORIAL_TIP_BOOK);
    config = Config();
    EXPECT_EQ(config[15], 0x10);
    EXPECT_TRUE(IsTutorialBitSet(TUTORIAL_EXPLORING));
    EXPECT_FALSE(IsTutorialBitSet(TUTORIAL_WATER));
}

TEST_F(TutorialWord, SkipWritesOnlyWhenItChanges) {
    SetSkipTutorials(false);
    EXPECT_FALSE(fs::exists(ConfigPath())) << "the same value writes nothing";
    SetSkipTutorials(true);
    ASSERT_TRUE(fs::exists(ConfigPath()));
    // Skip is the top bit of the word, 0x80000000, which lands in the last byte.
    EXPECT_EQ(Config()[17], 0x80);
    EXPECT_TRUE(IsSkipTutorials());
    // With the file removed, its reappearance would reveal a write by the next call, which sets
    // the value already held.
    fs::remove(ConfigPath());
    SetSkipTutorials(true);
    EXPECT_FALSE(fs::exists(ConfigPath()));
    SetSkipTutorials(false);
    EXPECT_EQ(Config()[17], 0x00);
}

TEST_F(TutorialWord, ResetClearsEveryBitAndTheLockCounter) {
    gSettings.tutorialWord = 0xFFFFFFFFu;
    gTutorial.lockCounter = 7;
    ResetTutorialFlags();
    EXPECT_EQ(gSettings.tutorialWord, 0u);
    EXPECT_EQ(gTutorial.lockCounter, 0);
    const std::vector<uint8_t> config = Config();
    ASSERT_EQ(config.size(), 18u);
    // The OR of the four bytes is 0 only if each of them is 0.
    EXPECT_EQ(config[14] | config[15] | config[16] | config[17], 0);
}

TEST(TutorialTopics, PageCountsTitlesAndDescriptions) {
    const int pages[kTutorialTopicCount] = {3, 5, 3, 5, 4, 5, 4, 8, 5, 4, 3, 3, 1, 3};
    int total = 0;
    for (int t = 0; t < kTutorialTopicCount; ++t) {
        EXPECT_EQ(GetTutorialPageCount(t), pages[t]) << t;
        total += pages[t];
        // Topics from kListedTutorialTopics on have pages but need no title or description.
        if (t < kListedTutorialTopics) {
            EXPECT_STRNE(GetTutorialTitle(t), "") << t;
            EXPECT_STRNE(GetTutorialDescription(t), "") << t;
        }
    }
    EXPECT_EQ(total, 56);
    EXPECT_STREQ(GetTutorialTitle(TUTORIAL_WAYPOINTS), "Waypoints");
    EXPECT_STREQ(GetTutorialTitle(TUTORIAL_TIP_BOOK), "") << "the tip is not listed";
}

TEST(TutorialTopics, GlyphFamilyFollowsTheDeviceAndThePad) {
    struct Case {
        uint8_t device, pad;
        int family;
    };
    const Case cases[] = {
        {INPUT_MOUSE_KEYBOARD, PAD_PLAYSTATION_STYLE, 0}, {INPUT_KEYBOARD, PAD_PLAYSTATION_STYLE, 0},
        {INPUT_KEYBOARD, PAD_XBOX_STYLE, 0},              {INPUT_GAMEPAD, PAD_XBOX_STYLE, 1},
        {INPUT_GAMEPAD, PAD_UNKNOWN, 1},                  {INPUT_GAMEPAD, PAD_PLAYSTATION_STYLE, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(GlyphFamilyOf(c.device, c.pad), c.family) << int(c.device) << int(c.pad);
    // The family is computed from global input state, so that state is saved here and restored at
    // the end.
    const InputState saved = gInput;
    gInput.device = INPUT_KEYBOARD;
    gInput.padFamily = PAD_PLAYSTATION_STYLE;
    EXPECT_EQ(GetGlyphFamily(), 0);
    gInput = saved;
}

}  // namespace
