// Saving a slot: the file on disk, slots and paths that are refused, and writes that fail part-way, each
// leaving the old file byte for byte and "Error!" on the status line.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/paths.h"
#include "core/text_table.h"
#include "exploration/exploration_input.h"
#include "ui/status_toast.h"
#include "frontend/load_save_dialog.h"
#include "ui/loading_box.h"
#include "frontend/save_party_sections.h"
#include "fuzz/save_world_fixture.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"

namespace {

namespace fs = std::filesystem;

// The tests save a fixture world into a fresh temporary folder, then look at the slot file's
// bytes, the folder's contents and the status line. World, party, status line and base paths are
// globals, so SetUp points them at the test's own data and TearDown puts the paths back for later
// tests. Loading the bytes back is how a test sees what a save really held.
class SaveGameSlot : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a string literal.
        char pattern[] = "/tmp/save-slot-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // The three bases are copied before InitDataDirectoriesAt points the program at the
        // temporary folder.
        std::memcpy(savedBases[0], gArchiveBase, kPathSize);
        std::memcpy(savedBases[1], gSaveBase, kPathSize);
        std::memcpy(savedBases[2], gDefinitionsBase, kPathSize);
        InitDataDirectoriesAt(folder.c_str());
        path = folder + "/data/0.zks";
        SortTextTable();
        BuildSaveFixtureWorld();
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        // An empty text lets a test tell a new message from one left by an earlier test, and lets
        // it see that no message came at all.
        gStatusToast.text[0] = '\0';
    }
    void TearDown() override {
        ClearSaveFixtureWorld();
        std::memcpy(gArchiveBase, savedBases[0], kPathSize);
        std::memcpy(gSaveBase, savedBases[1], kPathSize);
        std::memcpy(gDefinitionsBase, savedBases[2], kPathSize);
        // With an error_code, remove_all does not throw on failure, so leftover files cannot fail
        // a test that has passed.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The read's result is dropped; a failed read shows when the caller parses the bytes or
    // compares them.
    std::vector<uint8_t> ReadSlotZero() const {
        std::vector<uint8_t> bytes;
        ReadFileBytes(path.c_str(), kSaveFileMaxSize, &bytes);
        return bytes;
    }
    // Nothing but the slot file and tmp/ in data/.
    bool OnlyTheSlotIsLeft() const {
        // A temporary file left by a broken write, such as 0.zks.tmp with a process id, makes this
        // false. The accepted names need not exist, and chars.zkc is accepted too.
        for (const auto& item : fs::directory_iterator(folder + "/data")) {
            const std::string name = item.path().filename().string();
            if (name != "0.zks" && name != "tmp" && name != "chars.zkc") return false;
        }
        return true;
    }

    std::string folder;
    std::string path;
    char savedBases[3][kPathSize] = {};
};

TEST_F(SaveGameSlot, QuickSaveWritesTheFileThatLoadsBack) {
    gParty.gold = 321;
    // Starting from 5 shows that the quick save itself selects slot 0.
    gSelectedSaveSlot = 5;
    QuickSaveGame(0);
    EXPECT_STREQ(gStatusToast.text, "Game saved successfully!");
    EXPECT_EQ(gStatusToast.frames, 120);
    EXPECT_EQ(gSelectedSaveSlot, 0);
    const std::vector<uint8_t> bytes = ReadSlotZero();
    ParsedSaveFile file;
    ASSERT_TRUE(ParseSaveFile(bytes.data(), bytes.size(), &file));
    EXPECT_EQ(file.count, kSaveSectionCount);
    EXPECT_NEAR(static_cast<double>(file.saveTime), static_cast<double>(std::time(nullptr)), 60.0);
    EXPECT_TRUE(OnlyTheSlotIsLeft());
    // The gold is changed after the save, so 321 can only come from the file.
    gParty.gold = 1;
    ASSERT_TRUE(ApplyWholeSaveFile(bytes));
    EXPECT_EQ(gParty.gold, 321);
}

TEST_F(SaveGameSlot, EverySlotHasItsOwnFileAndOthersWriteNothing) {
    for (int slot = 0; slot <= 11; ++slot) {
        ASSERT_TRUE(SaveGameToSlot(slot)) << slot;
        EXPECT_TRUE(fs::exists(folder + "/data/" + std::to_string(slot) + ".zks")) << slot;
    }
    // Counted once all twelve slots exist, so a refused slot that still left a file would raise
    // the number. Walking a directory iterator uses it up, hence a new one for each count.
    const auto entries = std::distance(fs::directory_iterator(folder + "/data"), fs::directory_iterator());
    for (int slot : {-1, 12, 1000}) EXPECT_FALSE(SaveGameToSlot(slot)) << slot;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder + "/data"), fs::directory_iterator()), entries);
}

TEST_F(SaveGameSlot, PathThatDoesNotFitIsRefused) {
    const std::string saved = gSaveBase;
    // The base comes to kPathSize - 7 characters, so it fits its own buffer, but "/data/0.zks"
    // adds 11 more and the full path does not.
    const std::string longBase = folder + "/" + std::string(kPathSize - folder.size() - 8, 'd');
    std::snprintf(gSaveBase, sizeof gSaveBase, "%s", longBase.c_str());
    char out[kPathSize];
    EXPECT_FALSE(FormatSaveSlotPath(0, out, sizeof out));
    EXPECT_FALSE(SaveGameToSlot(0));
    std::snprintf(gSaveBase, sizeof gSaveBase, "%s", saved.c_str());
    // Slot 11 has a two-digit name, among the longest, and works again once the short base is
    // back.
    EXPECT_TRUE(FormatSaveSlotPath(11, out, sizeof out));
    EXPECT_EQ(std::string(out), folder + "/data/11.zks");
}

TEST_F(SaveGameSlot, OversizedSlotFileIsNotReadAndSaysSo) {
    ASSERT_TRUE(SaveGameToSlot(0));
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadSaveSlotFile(0, &bytes));
    EXPECT_FALSE(bytes.empty());
    // Here truncate lengthens the file to one byte over the limit, so the size alone is enough to
    // refuse it.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kSaveFileMaxSize) + 1), 0);
    StartLogCapture();
    bytes.clear();
    EXPECT_FALSE(ReadSaveSlotFile(0, &bytes));
    int warnings = 0;
    for (const std::string& line : CapturedLogLines()) {
        // A line counts only if it is a warning and also names the slot file.
        warnings += line.find("WARNING") != std::string::npos && line.find("0.zks") != std::string::npos;
    }
    StopLogCapture();
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadSaveSlotFile(1, &bytes));  // missing: refused without a word
}

// An older save exists; every failure must leave it as it was.
class SaveGameSlotFailure : public SaveGameSlot {
protected:
    void SetUp() override {
        // The base SetUp comes first, as the save below needs its folder and world.
        SaveGameSlot::SetUp();
        gParty.gold = 77;
        ASSERT_TRUE(SaveGameToSlot(0));
        original = ReadSlotZero();
        ASSERT_FALSE(original.empty());
        // The world now differs from the saved one, so a save that went through by mistake would
        // change the file's bytes.
        gParty.gold = 78;
        gSelectedSaveSlot = 3;
    }
    // Call this after a failed QuickSaveGame and once any obstacle in data/ is gone, as a leftover
    // entry there fails the check.
    void ExpectErrorAndOldFile() const {
        EXPECT_STREQ(gStatusToast.text, "Error!");
        EXPECT_EQ(gSelectedSaveSlot, 0);
        EXPECT_EQ(ReadSlotZero(), original);
        EXPECT_TRUE(OnlyTheSlotIsLeft());
    }
    std::vector<uint8_t> original;
};

TEST_F(SaveGameSlotFailure, WriteCutShortKeepsTheOldSave) {
    // Half the old size lets the write begin and then stops it midway, since the new file is about
    // as long as the old one.
    const rlim_t limit = original.size() / 2;
    EXPECT_FALSE(WithFileSizeLimit(limit, [] { return SaveGameToSlot(0); }));
    WithFileSizeLimit(limit, [] {
        QuickSaveGame(0);
        return true;
    });
    ExpectErrorAndOldFile();
}

TEST_F(SaveGameSlotFailure, FolderAtTheTemporaryNameKeepsTheOldSave) {
    // This is the name the save writes to first: the slot's path, ".tmp" and the process id. A
    // folder there cannot be opened as a file.
    const std::string blocker = path + ".tmp" + std::to_string(getpid());
    ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
    EXPECT_FALSE(SaveGameToSlot(0));
    QuickSaveGame(0);
    rmdir(blocker.c_str());
    ExpectErrorAndOldFile();
}

TEST_F(SaveGameSlotFailure, MissingDataFolderWritesNothing) {
    const std::string moved = folder + "/elsewhere";
    ASSERT_EQ(std::rename((folder + "/data").c_str(), moved.c_str()), 0);
    EXPECT_FALSE(SaveGameToSlot(0));
    QuickSaveGame(0);
    EXPECT_STREQ(gStatusToast.text, "Error!");
    EXPECT_FALSE(fs::exists(folder + "/data"));
    // The folder goes back before the final check, which reads the slot at its usual path.
    ASSERT_EQ(std::rename(moved.c_str(), (folder + "/data").c_str()), 0);
    ExpectErrorAndOldFile();
}

TEST_F(SaveGameSlotFailure, QuickSaveOutsideExplorationWritesNothing) {
    gWorld.inGameScreen = SCREEN_BATTLE;
    QuickSaveGame(0);
    // Still the empty text from SetUp: outside exploration the quick save does nothing and does
    // not even report an error.
    EXPECT_STREQ(gStatusToast.text, "");
    EXPECT_EQ(ReadSlotZero(), original);
}

}  // namespace
