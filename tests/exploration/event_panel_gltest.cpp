// The event panel in the real frame loop: typing, showing a page whole, turning pages, logging and rewards.
#include "exploration/event_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/battle_setup.h"
#include "content/item_defs.h"
#include "core/game_logs.h"
#include "core/settings.h"
#include "exploration/cell_triggers.h"
#include "exploration/exploration_fixture.h"
#include "exploration/game_screen_assets.h"
#include "world/encounters.h"
#include "world/events.h"
#include "world/floor_items.h"
#include "world/running_event.h"

using namespace exploration_fixture;

namespace {

constexpr int32_t kPotionId = 950;
constexpr int kRestFrames = 40;  // more than any slide-in takes

// Starts each test on the open field with no events, floor items, backpack contents or log lines,
// so whatever turns up later came from the test itself. The potion goes into the item table
// because an event's reward names its item by id.
class EventPanelTest : public testing::Test {
protected:
    void SetUp() override {
        StartOnOpenField();
        ClearEventTable(&gAreaEvents);
        ClearEventTable(&gSearchEvents);
        ClearFloorItems();
        int free = 0;
        while (free < kItemTableSize && gItemTable[free]) ++free;
        ASSERT_LT(free, kItemTableSize);
        ItemBasics basics;
        basics.id = kPotionId;
        basics.name = "Test Potion";
        basics.stackable = true;
        gItemTable[free] = NewIngredientDef(basics);
        for (ItemSlot& slot : gParty.backpack) ClearItemSlot(&slot);
        ClearAdventureLog();
    }

    // Puts an area event on the party's own cell, so it starts without a step being taken. It goes
    // into entry 0, so a test that adds a second one clears the table first. Pages count from 1,
    // and a reward adds one more page after the texts: two texts and a reward make three.
    static EventRecord* AddAreaEvent(std::initializer_list<const char*> pages, int32_t rewardCount = 0) {
        EventRecord* event = NewAreaEvent(1, 90, kFieldId, kStartX, kStartY, 1, 1, 1);
        for (const char* page : pages) AddEventText(event, page);
        if (rewardCount > 0) {
            event->itemIds[0] = kPotionId;
            event->itemCounts[0] = rewardCount;
        }
        gAreaEvents[0] = event;
        return event;
    }
    // Adds up the counts of all matching slots, so the total is the same whether the reward lies
    // in one stack or several.
    static int Potions() {
        int count = 0;
        for (const ItemSlot& slot : gParty.backpack) {
            if (slot.item && slot.item->id == kPotionId) count += slot.count;
        }
        return count;
    }
    static std::string Shown() { return gEventPanel.shownText; }
    // Runs frames until the event's page turns or it closes; false after the limit.
    static bool WaitForPage(const EventRecord* event, int page, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (gRunningEvent != event || event->page != page) return true;
            RunFrames(1);
        }
        return gRunningEvent != event || event->page != page;
    }
    // Space shows the page whole, then Enter held past its 40 frames turns it.
    static void ShowWholeAndTurn() {
        Tap(KEY_SPACE);
        RunFrames(2);
        HoldEnter(45);
    }
    // The 45 frames the tests pass are beyond the 40 a page turn needs but well short of 80, so
    // one hold cannot turn two pages even if the count started over.
    static void HoldEnter(int frames) {
        PushKeyDown(KEY_ENTER);
        RunFrames(frames);
        PushKeyUp(KEY_ENTER);
        RunFrames(2);
    }
};

TEST_F(EventPanelTest, ThePageTypesOneCharacterPerFrameOnceThePanelRests) {
    // Longer than the timer can type out, so the text cannot run out before the count is compared.
    const std::string page(300, 'x');
    EventRecord* event = AddAreaEvent({page.c_str()});
    RunFrames(1);
    ASSERT_EQ(gRunningEvent, event);
    int frames = 0;
    // The frame limit keeps a panel that never arrives from hanging the test; the ASSERT after the
    // loop then reports it.
    while (gExploration.panelBackdropY > 298 && frames++ < kRestFrames) {
        EXPECT_EQ(event->timer, kEventStartTimer);  // held while sliding in
        RunFrames(1);
    }
    ASSERT_EQ(gExploration.panelBackdropY, 298);
    RunFrames(10);
    // One character appears for each tick of the timer: at 171 there are 10. The check that the
    // timer is still above 1 makes sure that it had not run down, when this sum would no longer
    // hold.
    EXPECT_EQ(Shown().size(), static_cast<size_t>(181 - event->timer));
    EXPECT_GT(event->timer, 1);
}

TEST_F(EventPanelTest, SpaceEscapeAndPadFaceDownShowThePageWhole) {
    ASSERT_TRUE(AttachRestingPad());
    struct Case {
        const char* name;
        int key;  // -1: the pad's face-down button
    };
    for (const Case& c : {Case{"space", KEY_SPACE}, Case{"escape", KEY_ESCAPE}, Case{"pad", -1}}) {
        ClearEventTable(&gAreaEvents);
        gRunningEvent = nullptr;
        // At one character per frame, 150 characters are still being typed after 40 frames, so the
        // tap has a visible effect. The ASSERT below confirms that part of the page is missing
        // before the key goes down.
        const std::string page(150, 'y');
        EventRecord* event = AddAreaEvent({page.c_str()});
        RunFrames(kRestFrames);
        ASSERT_EQ(gRunningEvent, event) << c.name;
        ASSERT_LT(Shown().size(), page.size()) << c.name;
        if (c.key >= 0) {
            Tap(c.key);
        } else {
            TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
        }
        EXPECT_EQ(Shown(), page) << c.name;
        EXPECT_EQ(event->timer, 0) << c.name;
        EXPECT_FALSE(gPauseFlag) << c.name;  // Escape over the panel does not pause
        // Marks the event as finished before letting go of it, so it does not start again on the
        // party's cell.
        event->once = 1;
        event->done = 1;
        gRunningEvent = nullptr;
    }
    DetachVirtualPad();
}

TEST_F(EventPanelTest, AnEnterTapDoesNothingAFortyFrameHoldOrOkTurnsThePage) {
    EventRecord* event = AddAreaEvent({"One.", "Two.", "Three."});
    RunFrames(kRestFrames);
    EXPECT_EQ(Shown(), "One.");  // a short page shows whole at once, the OK button once its time is up
    // The text is already complete, but the timer still runs; Space ends it. The Enter tap below
    // is then tested on a page that is ready to turn, so its lack of effect comes from the short
    // hold.
    Tap(KEY_SPACE);
    RunFrames(2);
    ASSERT_EQ(event->timer, 0);
    Tap(KEY_ENTER);
    EXPECT_EQ(event->page, 1);
    HoldEnter(45);
    EXPECT_EQ(event->page, 2);
    EXPECT_EQ(Shown(), "Two.");
    Tap(KEY_SPACE);
    RunFrames(kRestFrames);
    SpriteButton* ok = gGameButtons.ok;
    ASSERT_NE(ok, nullptr);
    // Mouse positions are twice the button's coordinates, so a middle at 100 is pointed at with
    // 200.
    PushMouseMove(2 * (ok->x + ok->width / 2), 2 * (ok->y + ok->height / 2));
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
    EXPECT_EQ(event->page, 3);
}

TEST_F(EventPanelTest, PagesAndTheRewardShowInTurnAndThePotionsArriveOnce) {
    // Plays the event twice, once with the pages left to type themselves out and once with Space
    // tapped at the start of each page. Pages, reward and log must come out the same.
    for (bool spaceDuringSlide : {false, true}) {
        ClearEventTable(&gAreaEvents);
        gRunningEvent = nullptr;
        for (ItemSlot& slot : gParty.backpack) ClearItemSlot(&slot);
        ClearAdventureLog();
        EventRecord* event = AddAreaEvent({"Page one.", "Page two."}, 3);
        RunFrames(2);
        ASSERT_EQ(gRunningEvent, event);
        std::vector<std::string> shown;
        // Two texts and the reward page. Without Space the wait also covers the full timer,
        // because the Enter hold must find the page ready to turn.
        for (int page = 1; page <= 3; ++page) {
            if (spaceDuringSlide) Tap(KEY_SPACE);
            RunFrames(spaceDuringSlide ? kRestFrames : kRestFrames + kEventStartTimer);  // typed out, or whole
            shown.push_back(Shown());
            HoldEnter(45);
        }
        RunFrames(3);
        EXPECT_EQ(shown, (std::vector<std::string>{"Page one.", "Page two.",
                                                   "Found Test Potion (3x) | Added to the inventory"}))
            << spaceDuringSlide;
        EXPECT_EQ(Potions(), 3) << spaceDuringSlide;
        EXPECT_EQ(gRunningEvent, nullptr);
        EXPECT_EQ(event->done, 1);
        // A finished event is put back on its first page.
        EXPECT_EQ(event->page, 1);
        ASSERT_GE(gAdventureLog.count, 3);
        // The opening page is logged with a kind of its own, and the second text and the reward
        // share another.
        EXPECT_EQ(GetAdventureLogLine(0)->kind, 7);
        EXPECT_STREQ(GetAdventureLogLine(0)->text, "Page one.");
        EXPECT_EQ(GetAdventureLogLine(1)->kind, 135);
        EXPECT_EQ(GetAdventureLogLine(2)->kind, 135);
    }
}

TEST_F(EventPanelTest, AFullBackpackDropsTheRewardOnThePartysCell) {
    // Occupies every slot so that the reward finds no place. Both potions must then lie on the
    // floor under the party, although this message, unlike the one for a reward that fits, leaves
    // out the count.
    for (ItemSlot& slot : gParty.backpack) {
        slot.item = gItemTable[0];
        slot.count = 1;
    }
    EventRecord* event = AddAreaEvent({"Gift."}, 2);
    RunFrames(kRestFrames);
    ShowWholeAndTurn();
    RunFrames(kRestFrames);
    EXPECT_EQ(Shown(), "Found Test Potion | No place in inventory!");
    EXPECT_EQ(gFloorItems[0].itemId, kPotionId);
    EXPECT_EQ(gFloorItems[0].count, 2);
    EXPECT_EQ(gFloorItems[0].x, kStartX);
    ShowWholeAndTurn();
    RunFrames(2);
    EXPECT_EQ(gRunningEvent, nullptr);
    EXPECT_EQ(gFloorItems[1].itemId, 0);  // once
    EXPECT_EQ(event->done, 1);
}

TEST_F(EventPanelTest, TheEndStartsTheEventsEncounterAndASearchLogsItsPrefix) {
    // An empty group is enough here, since the test checks that a battle is set up and not how it
    // is fought.
    MonsterGroupBlock block{};
    ClearEncounters();
    const int32_t id = AddEncounter(kFieldId, 40, 40, &block);
    EventRecord* spot = NewSearchEvent(1, 91, kFieldId, kStartX, kStartY, 1, 1, 0);
    AddEventText(spot, "Bones.");
    // The event refers to its encounter by id, and the battle starts when the event's last page
    // has been turned.
    spot->encounter = id;
    gSearchEvents[0] = spot;
    // The counter may already hold calls from earlier tests, so the difference is compared and not
    // the total.
    const int32_t setUps = GetSetUpBattleCalls();
    Tap(KEY_L);
    // The event does not start with the key press: the search has to run its course first, and 70
    // frames cover it.
    RunFrames(70);
    ASSERT_EQ(gRunningEvent, spot);
    RunFrames(kRestFrames);
    ASSERT_GE(gAdventureLog.count, 1);
    EXPECT_STREQ(GetAdventureLogLineFromNewest(0)->text, "Searched the area... Bones.");
    EXPECT_EQ(GetAdventureLogLineFromNewest(0)->kind, 2);
    // The event has a single page, so this turn ends it, marks both the event and the encounter as
    // done and opens the battle.
    ShowWholeAndTurn();
    RunFrames(2);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_BATTLE);
    EXPECT_EQ(GetSetUpBattleCalls(), setUps + 1);
    EXPECT_EQ(FindEncounterById(id)->done, 1);
    EXPECT_EQ(spot->done, 1);
    Tap(KEY_ESCAPE);  // a battle is not left by Escape
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_BATTLE);
    ClearEncounters();
}

class PanelFont : public EventPanelTest, public testing::WithParamInterface<int> {};

TEST_P(PanelFont, ThePanelRestsAtItsFontsHeight) {
    // Indexed by the font setting: fonts 1 and 2 need a higher panel, so it rests at a smaller y
    // than with font 0.
    static constexpr int32_t kRestY[3] = {298, 291, 263};
    gSettings.infoWindowFont = static_cast<uint8_t>(GetParam());
    AddAreaEvent({"Rest."});
    RunFrames(kRestFrames);
    EXPECT_EQ(gExploration.panelBackdropY, kRestY[GetParam()]);
    // The settings are global, and the other panel tests expect the resting height of font 0.
    gSettings.infoWindowFont = 0;
}

INSTANTIATE_TEST_SUITE_P(Fonts, PanelFont, testing::Values(0, 1, 2));

}  // namespace
