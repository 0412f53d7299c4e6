/*
 * Checks the two script hooks of map 14: using an item in front of one of two walls opens it, and
 * stepping on a certain cell starts an event. The fixture builds the map together with the item
 * definitions and area events the hooks look up, and resets the world state that decides whether
 * an event may start. Tests place the player through gWorld, call a hook, and then read the cells,
 * the sound slot and gRunningEvent.
 */
#include "world/maps/map14.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "audio/sound.h"
#include "content/item_defs.h"
#include "core/paths.h"
#include "core/settings.h"
#include "map_fixture.h"
#include "ui/transitions.h"
#include "world/events.h"
#include "world/running_event.h"
#include "world/world_state.h"

namespace {

constexpr int32_t kSword = 500;
constexpr int32_t kAxe = 501;
constexpr int32_t kWallItem = 163;
constexpr int32_t kWallSound = 27;
constexpr float kUnplayed = -100.0f;

// The marker volume stays in place unless the sound is requested, so a test can detect the request
// without hearing it.
void MarkWallSoundUnplayed() { FindSoundSlot(kWallSound)->volume = kUnplayed; }
bool WallSoundAsked() { return FindSoundSlot(kWallSound)->volume != kUnplayed; }

// Zeroes the whole data block first, so that the weapon type is the one value set. The sword and
// the axe then differ only in id and type.
ItemDef* NewWeapon(int32_t id, uint8_t type) {
    WeaponData data;
    std::memset(&data, 0, sizeof data);
    data.weaponType = type;
    ItemBasics basics;
    basics.id = id;
    return NewWeaponDef(basics, data);
}

// Map 14 with a sword, an axe, item 163 (a key) and the world content's area events 27, 29 and 30.
class Map14 : public ::testing::Test {
protected:
    void SetUp() override {
        ClearMapTable();
        FreeItemDefs();
        gItemTable[0] = NewWeapon(kSword, WEAPON_SWORD);
        gItemTable[1] = NewWeapon(kAxe, WEAPON_AXE);
        ItemBasics key;
        key.id = kWallItem;
        gItemTable[2] = NewKeyDef(key, KeyData{});
        ClearEventTable(&gAreaEvents);
        // These cells lie away from every place where the tests stand, so a start comes from the
        // hook asking for the id. Events 27, 29 and 30 are once events; 50 is not and serves as
        // the event that already runs.
        gAreaEvents[0] = NewAreaEvent(1, 27, 14, 40, 40, 1, 1, 1);
        gAreaEvents[1] = NewAreaEvent(1, 29, 14, 41, 40, 1, 1, 1);
        gAreaEvents[2] = NewAreaEvent(1, 30, 14, 42, 40, 1, 1, 1);
        gAreaEvents[3] = NewAreaEvent(1, 50, 14, 43, 40, 1, 1, 0);
        gRunningEvent = nullptr;
        // An unfinished fade or another screen would make every start fail, so both are set to
        // values that allow it.
        gPixelateFade = PixelateFade{};
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        gSettings.effectsOn = 1;
        std::snprintf(gArchiveBase, sizeof gArchiveBase, "%s", "no-such-archive-base");
        BuildMap14();
        map = &gMaps[13];
        gWorld.currentMap = map;
    }
    void TearDown() override {
        // Dropped first because it may point at a record in the table emptied next.
        gRunningEvent = nullptr;
        ClearEventTable(&gAreaEvents);
        FreeItemDefs();
        // The map table is cleared below, so the world must not keep pointing into it.
        gWorld.currentMap = nullptr;
        gSettings.effectsOn = 1;
        ClearMapTable();
    }
    void Stand(int32_t x, int32_t y, uint8_t facing) {
        gWorld.x = x;
        gWorld.y = y;
        gWorld.facing = facing;
    }
    MapRecord* map = nullptr;
};

// A wall counts as opened only when all four sides are both without a wall and passable; the
// cell's other fields do not matter here.
bool IsOpened(const MapCell& cell) {
    return cell.walls == std::array<int32_t, 4>{0, 0, 0, 0} && cell.passable == std::array<uint8_t, 4>{1, 1, 1, 1};
}

}  // namespace

TEST_F(Map14, ItemUseCutsTheRightWallFromTheRightPlace) {
    // Tells which of the two walls a row expects to open.
    enum Wall { NONE, SWORD_WALL, ITEM_WALL };
    struct Case {
        const char* name;
        int32_t kind;
        int32_t item;
        int32_t x, y;
        uint8_t facing;
        bool eventRunning;
        bool effects;
        bool handled;
        Wall opened;
        bool sound;
        int32_t startedEvent;  // 0 none
    };
    // Facing 0 looks towards larger y: from 10,20 the sword opens 10,21, and from 16,4 item 163
    // opens 16,5. Kind, item, cell and facing must all fit, or the use is not handled. With an
    // event already running the wall still opens and the use is handled, but no new event starts,
    // so that row expects 0.
    const Case cases[] = {
        {"a sword before the sword wall", 1, kSword, 10, 20, 0, false, true, true, SWORD_WALL, true, 27},
        {"item 163 before its wall", 1, kWallItem, 16, 4, 0, false, true, true, ITEM_WALL, true, 29},
        {"a running event: the wall still goes", 1, kWallItem, 16, 4, 0, true, true, true, ITEM_WALL, true, 0},
        {"effects off: silently", 1, kSword, 10, 20, 0, false, false, true, SWORD_WALL, false, 27},
        {"a sword facing another way", 1, kSword, 10, 20, 1, false, true, false, NONE, false, 0},
        {"a sword elsewhere", 1, kSword, 10, 19, 0, false, true, false, NONE, false, 0},
        {"a sword before the item wall", 1, kSword, 16, 4, 0, false, true, false, NONE, false, 0},
        {"item 163 before the sword wall", 1, kWallItem, 10, 20, 0, false, true, false, NONE, false, 0},
        {"an axe is no sword", 1, kAxe, 10, 20, 0, false, true, false, NONE, false, 0},
        {"kind 2", 2, kSword, 10, 20, 0, false, true, false, NONE, false, 0},
        {"an id without a definition", 1, 999, 10, 20, 0, false, true, false, NONE, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An opened wall and a started event would carry over to the next row, so each row gets a
        // fresh fixture. The framework still runs its own SetUp before and TearDown after the
        // whole loop.
        TearDown();
        SetUp();
        MapCell* swordWall = WritableCellAt(map, 10, 21);
        swordWall->water = 1;  // kept by the cut
        swordWall->events[1] = 8;
        swordWall->teleport = 4;
        // Fetched after the rebuild, because each SetUp creates new event records.
        EventRecord* other = gAreaEvents[3];
        gRunningEvent = c.eventRunning ? other : nullptr;
        gSettings.effectsOn = c.effects ? 1 : 0;
        Stand(c.x, c.y, c.facing);
        MarkWallSoundUnplayed();

        EXPECT_EQ(OnItemUseMap14(c.kind, c.item, 0, 0), c.handled);

        const MapCell* sword = CellAt(map, 10, 21);
        const MapCell* item = CellAt(map, 16, 5);
        // Both walls are checked in each row, so opening the wrong one is noticed too.
        EXPECT_EQ(IsOpened(*sword), c.opened == SWORD_WALL);
        EXPECT_EQ(IsOpened(*item), c.opened == ITEM_WALL);
        EXPECT_EQ(sword->water, 1);
        EXPECT_EQ(sword->events[1], 8);
        EXPECT_EQ(sword->teleport, 4);
        EXPECT_EQ(sword->kind, 1);
        EXPECT_EQ(sword->mapWalls, 1);
        EXPECT_EQ(WallSoundAsked(), c.sound);
        // The event planted by the row counts as 0, so a number appears only when the hook started
        // something.
        const int32_t running = !gRunningEvent ? 0 : gRunningEvent == other ? 0 : gRunningEvent->id;
        EXPECT_EQ(running, c.startedEvent);
        if (c.startedEvent) {
            EXPECT_EQ(gRunningEvent->timer, 180);
            EXPECT_EQ(gRunningEvent->page, 1);
        }
    }
}

TEST_F(Map14, AWallGoneOnceIsNotCutAgain) {
    Stand(10, 20, 0);
    EXPECT_TRUE(OnItemUseMap14(1, kSword, 0, 0));
    // Removes the event started by the first use; otherwise the last check could not tell whether
    // the second use started one.
    gRunningEvent = nullptr;
    MarkWallSoundUnplayed();
    EXPECT_FALSE(OnItemUseMap14(1, kSword, 0, 0));
    EXPECT_FALSE(WallSoundAsked());
    EXPECT_EQ(gRunningEvent, nullptr);
}

TEST_F(Map14, WithoutTheWorldContentEventsTheWallsStillOpen) {
    // With no event 29 to find, the hook must still open the wall and report the use as handled.
    ClearEventTable(&gAreaEvents);
    Stand(16, 4, 0);
    EXPECT_TRUE(OnItemUseMap14(1, kWallItem, 0, 0));
    EXPECT_TRUE(IsOpened(*CellAt(map, 16, 5)));
    EXPECT_EQ(gRunningEvent, nullptr);
}

TEST_F(Map14, StepHookStartsEvent30FacingPlusXOnly) {
    // Tries the four facings on the right cell, so the facing alone decides the result.
    for (uint8_t facing = 0; facing < 4; ++facing) {
        gRunningEvent = nullptr;
        Stand(15, 20, facing);
        OnStepMap14();
        if (facing == FACING_PLUS_X) {
            ASSERT_NE(gRunningEvent, nullptr);
            EXPECT_EQ(gRunningEvent->id, 30);
        } else {
            EXPECT_EQ(gRunningEvent, nullptr) << int(facing);
        }
    }
    gRunningEvent = nullptr;
    // The facing is right and the cell is one off in y, so the position has to be what prevents
    // the start.
    Stand(15, 21, FACING_PLUS_X);
    OnStepMap14();
    EXPECT_EQ(gRunningEvent, nullptr);
    // A done once event does not start again.
    gAreaEvents[2]->done = 1;
    // Event 30 was made with once set, so marking it done is enough to block it. This also shows
    // that the hook starts it without force.
    Stand(15, 20, FACING_PLUS_X);
    OnStepMap14();
    EXPECT_EQ(gRunningEvent, nullptr);
}
