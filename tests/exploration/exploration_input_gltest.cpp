/*
 * Feeds simulated key and pad input to the exploration screen and checks the party's position, the
 * tooltip switch, the character sheet and the items on the floor. A test puts the party on an open
 * field, queues input, runs frames so that the game reads it, and then looks at the global state.
 * Frame counts matter: an action shows by the second frame of a press and repeats 14 frames later
 * while the key is held. The state is shared, so each test sets it up again.
 */
#include "exploration/exploration_input.h"

#include <gtest/gtest.h>

#include <cstring>

#include "content/item_defs.h"
#include "core/game_state.h"
#include "core/text_table.h"
#include "exploration/exploration_fixture.h"
#include "party/character_sheet.h"
#include "ui/loading_box.h"
#include "ui/status_toast.h"
#include "world/floor_items.h"

using namespace exploration_fixture;

namespace {

struct Place {
    int32_t x, y;
    uint8_t facing;
};


// Facing 0 looks towards y + 1, facing 1 towards x + 1.
TEST(ExplorationInput, EachKeyMakesItsOwnMove) {
    StartOnOpenField();
    struct Row {
        const char* name;
        int key;
        bool shift;
        Place after;
    };
    const Row rows[] = {
        {"Left turns", KEY_LEFT, false, {10, 10, 3}},
        {"Shift Left strafes", KEY_LEFT, true, {9, 10, 0}},
        {"A turns, also with Shift", KEY_A, true, {10, 10, 3}},
        {"Q strafes", KEY_Q, false, {9, 10, 0}},
        {"Right turns", KEY_RIGHT, false, {10, 10, 1}},
        {"Shift Right strafes", KEY_RIGHT, true, {11, 10, 0}},
        {"D turns", KEY_D, false, {10, 10, 1}},
        {"E strafes", KEY_E, false, {11, 10, 0}},
        {"Up steps", KEY_UP, false, {10, 11, 0}},
        {"W steps", KEY_W, false, {10, 11, 0}},
        {"Down steps back", KEY_DOWN, false, {10, 9, 0}},
        {"S steps back", KEY_S, false, {10, 9, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlaceParty(kStartX, kStartY, 0);
        if (row.shift) PushKeyDown(KEY_LEFT_SHIFT);
        // Three frames are enough for the first move, seen by frame 2, and far short of the repeat
        // 14 frames later, so a row moves the party at most once.
        HoldKey(row.key, 3);
        if (row.shift) {
            PushKeyUp(KEY_LEFT_SHIFT);
            RunFrames(2);
        }
        EXPECT_EQ(gWorld.x, row.after.x);
        EXPECT_EQ(gWorld.y, row.after.y);
        EXPECT_EQ(gWorld.facing, row.after.facing);
    }
}

TEST(ExplorationInput, HeldUpStepsEveryFourteenFrames) {
    StartOnOpenField();
    PushKeyDown(KEY_UP);
    RunFrames(2);
    EXPECT_EQ(gWorld.y, 11);
    // The first step shows at frame 2, so the next is due at 2 + 14 = 16. Frame 15 must still read
    // 11, frame 16 reads 12 and frame 30 reads 13.
    RunFrames(13);
    EXPECT_EQ(gWorld.y, 11);
    RunFrames(1);
    EXPECT_EQ(gWorld.y, 12);
    RunFrames(14);
    EXPECT_EQ(gWorld.y, 13);
    PushKeyUp(KEY_UP);
    RunFrames(2);
    EXPECT_EQ(gWorld.y, 13);
}

// The order of the key events does not matter: Up goes down first, yet Q moves x from 10 to 9 and
// then to 8, while y stays at 10.
TEST(ExplorationInput, OneLatchedKeyActionPerFrameInTableOrder) {
    StartOnOpenField();
    PushKeyDown(KEY_UP);
    PushKeyDown(KEY_Q);  // Q comes before Up in the table
    RunFrames(2);
    EXPECT_EQ(gWorld.x, 9);
    EXPECT_EQ(gWorld.y, 10);
    RunFrames(14);  // the next turn of the latch goes to Q again
    EXPECT_EQ(gWorld.x, 8);
    EXPECT_EQ(gWorld.y, 10);
    PushKeyUp(KEY_UP);
    PushKeyUp(KEY_Q);
    RunFrames(2);
}

TEST(ExplorationInput, TooltipsKeyFlipsAndSaysSo) {
    StartOnOpenField();
    ASSERT_EQ(gTooltipSwitch, 1);
    HoldKey(KEY_T, 3);
    EXPECT_EQ(gTooltipSwitch, 0);
    EXPECT_STREQ(gStatusToast.text, "Tooltips OFF");
    EXPECT_GT(gStatusToast.frames, 50);
    HoldKey(KEY_T, 3);
    EXPECT_EQ(gTooltipSwitch, 1);
    EXPECT_STREQ(gStatusToast.text, "Tooltips ON");
    // Starting from 1, the switch goes to 0 at frame 2 and back to 1 at frame 16, so the two flips
    // leave it as it was.
    HoldKey(KEY_T, 16);  // held: it flips again after 14 frames
    EXPECT_EQ(gTooltipSwitch, 1);
}

TEST(ExplorationInput, OnlyTheFirstReleasedNumberKeyCounts) {
    StartOnOpenField();
    PushKeyDown(KEY_FOUR);
    PushKeyDown(KEY_ONE);
    RunFrames(2);
    // Both releases are queued before the next frame runs. Four comes first, yet the sheet opens
    // for member 0, so number order decides and not event order.
    PushKeyUp(KEY_FOUR);
    PushKeyUp(KEY_ONE);
    RunFrames(2);
    EXPECT_EQ(gGameState, STATE_CHARACTER_SHEET);
    EXPECT_EQ(gSheetMember, gParty.members[0]);
}

TEST(ExplorationInput, VirtualPointerTakesTheArrowsButNotTheHotkeys) {
    StartOnOpenField();
    HoldKey(KEY_UP, 2);  // the keyboard becomes the device
    ASSERT_EQ(gWorld.y, 11);
    // From here Down moves the pointer and Q does nothing to the party, which stays at 10, 11,
    // while T and F8 still act.
    gInput.cursor.active = 1;
    const float pointerY = gInput.cursor.y;
    HoldKey(KEY_DOWN, 10);
    HoldKey(KEY_Q, 4);
    EXPECT_EQ(gWorld.x, 10);
    EXPECT_EQ(gWorld.y, 11);
    EXPECT_GT(gInput.cursor.y, pointerY);
    HoldKey(KEY_T, 3);
    EXPECT_EQ(gTooltipSwitch, 0);
    Tap(KEY_F8);
    EXPECT_GT(gLoadCountdown, 0);
}

TEST(ExplorationInput, PadUpAndStickUpInOneFrameBothStep) {
    StartOnOpenField();
    ASSERT_TRUE(AttachRestingPad());
    // The button and the stick count as separate sources, so together they take y from 10 to 12.
    // Stick up is the negative direction.
    SetPadButton(GAMEPAD_BUTTON_LEFT_FACE_UP, true);
    SetPadAxis(GAMEPAD_AXIS_LEFT_Y, -1.0f);
    RunFrames(2);
    EXPECT_EQ(gInput.device, INPUT_GAMEPAD);
    EXPECT_EQ(gWorld.y, 12);
    SetPadButton(GAMEPAD_BUTTON_LEFT_FACE_UP, false);
    SetPadAxis(GAMEPAD_AXIS_LEFT_Y, 0.0f);
    RunFrames(2);
    // The virtual pad stores axes as 16-bit values: pushes sit just past the 0.5 edge.
    struct Row {
        const char* name;
        int button;
        int axis;
        float value;
        Place after;
    };
    // A row uses either a button or an axis, and -1 marks the one it leaves out. The values 0.51
    // and 0.45 lie on either side of the edge.
    const Row rows[] = {
        {"D-pad left turns", GAMEPAD_BUTTON_LEFT_FACE_LEFT, -1, 0, {10, 10, 3}},
        {"D-pad right turns", GAMEPAD_BUTTON_LEFT_FACE_RIGHT, -1, 0, {10, 10, 1}},
        {"D-pad down steps back", GAMEPAD_BUTTON_LEFT_FACE_DOWN, -1, 0, {10, 9, 0}},
        {"stick left turns", -1, GAMEPAD_AXIS_LEFT_X, -0.51f, {10, 10, 3}},
        {"stick down steps back", -1, GAMEPAD_AXIS_LEFT_Y, 0.6f, {10, 9, 0}},
        {"right stick strafes left", -1, GAMEPAD_AXIS_RIGHT_X, -0.9f, {9, 10, 0}},
        {"right stick strafes right", -1, GAMEPAD_AXIS_RIGHT_X, 0.51f, {11, 10, 0}},
        {"a small push does nothing", -1, GAMEPAD_AXIS_RIGHT_X, 0.45f, {10, 10, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlaceParty(kStartX, kStartY, 0);
        if (row.button >= 0) SetPadButton(row.button, true);
        else SetPadAxis(row.axis, row.value);
        RunFrames(3);
        if (row.button >= 0) SetPadButton(row.button, false);
        else SetPadAxis(row.axis, 0.0f);
        RunFrames(2);
        EXPECT_EQ(gWorld.x, row.after.x);
        EXPECT_EQ(gWorld.y, row.after.y);
        EXPECT_EQ(gWorld.facing, row.after.facing);
    }
}

// Lays two items under the party: a stack of three that has a definition, and item 901, which has
// none. The floor list holds indexes into gFloorItems, with -1 for an unused entry.
class FloorPickUp : public testing::Test {
  protected:
    void SetUp() override {
        StartOnOpenField();
        LoadFixtureSounds({{19, "lockfail.wav"}, {21, "takeitem.wav"}});
        int free = 0;
        while (free < kItemTableSize && gItemTable[free]) ++free;
        ASSERT_LT(free, kItemTableSize);
        ItemBasics basics;
        basics.id = 900;
        basics.name = "Test Herb";
        basics.stackable = true;
        gItemTable[free] = NewIngredientDef(basics);
        ClearFloorItems();
        ASSERT_TRUE(AddFloorItem(900, kFieldId, kStartX, kStartY, 3, 1, 0));
        ASSERT_TRUE(AddFloorItem(901, kFieldId, kStartX, kStartY, 1, 1, 0));  // no such definition
        // The key press makes the keyboard the input device. It also steps the party, so
        // PlaceParty has to put it back on the items' square afterwards.
        HoldKey(KEY_UP, 2);
        PlaceParty(kStartX, kStartY, 0);
        // The list is filled by hand, with the undefined item included, so that a later frame can
        // be seen to drop it.
        gExploration.floorItems[0] = 0;
        gExploration.floorItems[1] = 1;
        gExploration.selectedFloorItem = 0;
        for (ItemSlot& slot : gParty.backpack) ClearItemSlot(&slot);
    }
};

TEST_F(FloorPickUp, GTakesTheSelectedItemIntoTheBackpack) {
    Tap(KEY_G);
    ASSERT_NE(gParty.backpack[0].item, nullptr);
    EXPECT_EQ(gParty.backpack[0].item->id, 900);
    EXPECT_EQ(gParty.backpack[0].count, 3);
    EXPECT_EQ(gParty.backpack[0].identified, 1);
    // An item id of 0 marks a free floor entry: the whole stack left at once.
    EXPECT_EQ(gFloorItems[0].itemId, 0);
    ASSERT_GE(gAdventureLog.count, 1);
    const AdventureLogEntry* line = GetAdventureLogLineFromNewest(0);
    EXPECT_EQ(std::strncmp(line->text, "Picked up ", 10), 0) << line->text;
    EXPECT_NE(std::strstr(line->text, "Test Herb"), nullptr) << line->text;
    EXPECT_EQ(line->kind, 5);
    EXPECT_TRUE(IsSoundIdPlaying(21));
}

TEST_F(FloorPickUp, FullBackpackMovesNothing) {
    for (ItemSlot& slot : gParty.backpack) {
        slot.item = gItemTable[0];
        slot.count = 1;
    }
    const int lines = gAdventureLog.count;
    Tap(KEY_G);
    EXPECT_EQ(gFloorItems[0].itemId, 900);
    EXPECT_EQ(gAdventureLog.count, lines);
    EXPECT_TRUE(IsSoundIdPlaying(19));
    EXPECT_FALSE(IsSoundIdPlaying(21));
}

TEST_F(FloorPickUp, AnItemWithoutDefinitionIsNeverListed) {
    // One frame rebuilds the list: entry 0 stays, and the entry set to 1 by hand becomes -1.
    RunFrames(1);
    EXPECT_EQ(gExploration.floorItems[0], 0);
    EXPECT_EQ(gExploration.floorItems[1], -1);
    Tap(KEY_LEFT_SHIFT);  // one entry: nothing to move to
    EXPECT_EQ(gExploration.selectedFloorItem, 0);
    Tap(KEY_G);
    EXPECT_EQ(gFloorItems[0].itemId, 0);
    EXPECT_EQ(gFloorItems[1].itemId, 901);  // stays where it lies
}

}  // namespace
