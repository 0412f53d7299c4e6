// Leaving the creation sheet: the saved record, what is cleared, and a roster that cannot take it.
#include "party/name_box.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/game_state.h"
#include "core/paths.h"
#include "party/creation_sheet.h"
#include "party/roster_file.h"
#include "party/sheet_items.h"
#include "party_fixtures.h"

namespace {

// Calls LeaveCreationSheet with saving on and off and checks the roster file, the game state and
// the sheet's globals afterwards. SetUp points the data directories at a new temporary folder, so
// each test starts with an empty roster, and fills gCreationRecord with a named character. A save
// that works appends the record and returns to the main menu, while one that fails must leave the
// sheet as it was so that it can be tried again.
class LeaveCreation : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X characters, so this has to be a writable
        // array.
        char pattern[] = "/tmp/leave-creation-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        InitDataDirectoriesAt(folder.c_str());
        gCreationRecord = Character{};
        std::strcpy(gCreationRecord.name, "Abc");
        // Marks each pick as free, so a save has no attribute to raise unless a test queues one.
        std::memset(gCreationRecord.pendingPicks, kFreePick, sizeof gCreationRecord.pendingPicks);
        gGameState = STATE_CREATION_SHEET;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        gHeldItem = ItemSlot{};
    }
    std::string folder;
};

TEST_F(LeaveCreation, SaveAppendsTheRecordAndClearsTheSheetAndTheHeldItem) {
    // The test owns the sword and gHeldItem only borrows it, so leaving the sheet may drop the
    // pointer but not free the item.
    ItemDefPtr sword(NewTestWeapon(5));
    gHeldItem = ItemSlot{sword.get(), 1, 1, 0};
    gSheetUi.skillPage = 3;
    gSheetUi.pointsAdded[1][2] = 4;
    gSheetUi.cancelHold = 100;
    LeaveCreationSheet(true);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_EQ(CountRosterCharacters(), 1);
    Character stored{};
    ASSERT_TRUE(LoadRosterCharacter(&stored, 0));
    EXPECT_STREQ(stored.name, "Abc");
    EXPECT_EQ(gHeldItem.item, nullptr);
    EXPECT_EQ(gSheetUi.skillPage, 1);
    EXPECT_EQ(gSheetUi.pointsAdded[1][2], 0);
    EXPECT_EQ(gSheetUi.cancelHold, 0);
    EXPECT_EQ(gSheetUi.hoverKey, -1);
    EXPECT_STREQ(gCreationRecord.name, "Abc");  // the record itself is kept
}

TEST_F(LeaveCreation, CancelStoresNothing) {
    LeaveCreationSheet(false);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_EQ(CountRosterCharacters(), 0);
}

TEST_F(LeaveCreation, ARosterThatCannotBeWrittenKeepsTheSheetAndTheRecord) {
    char path[kPathSize];
    ASSERT_TRUE(FormatRosterPath(path, sizeof path));
    // A folder where the roster file should be: no append can replace it.
    ASSERT_EQ(mkdir(path, 0755), 0);
    // One pick waits for attribute 2, which stands at 7. The failed save must leave both
    // untouched.
    gCreationRecord.pendingPicks[0] = 2;
    gCreationRecord.attributes[2] = 7;
    gSheetUi.skillPage = 3;
    EXPECT_FALSE(LeaveCreationSheet(true));
    EXPECT_EQ(gGameState, STATE_CREATION_SHEET);
    EXPECT_EQ(gSheetUi.skillPage, 3);
    EXPECT_EQ(gCreationRecord.pendingPicks[0], 2);
    EXPECT_EQ(gCreationRecord.attributes[2], 7);
    struct stat info {};
    ASSERT_EQ(stat(path, &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // Once the roster can be written, the same record goes in once.
    ASSERT_EQ(rmdir(path), 0);
    EXPECT_TRUE(LeaveCreationSheet(true));
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_EQ(CountRosterCharacters(), 1);
    Character stored{};
    ASSERT_TRUE(LoadRosterCharacter(&stored, 0));
    // The pick raises 7 to 8 in the stored record. A 9 would mean that the failed attempt had
    // already applied it once.
    EXPECT_EQ(stored.attributes[2], 8);
}

}  // namespace
