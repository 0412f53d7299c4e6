// The trade screen through the real frame loop: the prisoner of map 1 as a fixture trader of three wares.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "content/item_defs.h"
#include "core/game_logs.h"
#include "core/input.h"
#include "npc/npc_encounter.h"
#include "npc/npc_road.h"
#include "npc/npc_screen.h"
#include "npc/trade_prices.h"
#include "npc/trade_screen.h"
#include "party/party.h"
#include "party/party_portraits.h"
#include "support/game_harness.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "world/npc_table.h"
#include "world/world_state.h"

namespace {

using npc_road::Down;
using npc_road::Tap;
using npc_road::Up;

constexpr int kFade = 22;  // frames of the fade-in from alpha 0

// The prisoner met and at his menu, trading three wares of fixture items.
NpcRecord* MeetTrader() {
    NpcRecord* npc = npc_road::MeetPrisoner();
    if (npc == nullptr) return nullptr;
    int free = 0;
    while (free < kItemTableSize - 3 && gItemTable[free]) ++free;
    gItemTable[free] = NewUnknownItemDef(ItemBasics{.id = 901, .name = "Lamp Oil", .price = 100, .stackable = true});
    gItemTable[free + 1] = NewUnknownItemDef(ItemBasics{.id = 902, .name = "Iron Key", .price = 40});
    gItemTable[free + 2] = NewUnknownItemDef(ItemBasics{.id = 903, .name = "Old Map", .price = 10});
    npc->goodsItemIds.fill(-1);
    npc->goodsCounts.fill(0);
    npc->goodsItemIds[0] = 901;
    npc->goodsCounts[0] = 3;
    npc->goodsItemIds[12] = 902;
    npc->goodsCounts[12] = 255;
    npc->traderGold = 500;
    npc->priceAdjustPercent = 1;
    npc->canTrade = 1;
    gParty.gold = 1000;
    npc_road::SkipToMenu();
    return npc;
}

void OpenTheTrade() {
    Tap(KEY_R);
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_TRADE);
    for (int i = 0; i < kFade + 2 && !gTrade.shown; ++i) RunFrames(1);
    ASSERT_TRUE(gTrade.shown);
    RunFrames(1);
}

int FindInBackpack(int32_t id) {
    for (int i = 0; i < kBackpackSize; ++i) {
        if (gParty.backpack[i].item && gParty.backpack[i].item->id == id) return i;
    }
    return -1;
}

std::string NewestLogLine() { return gAdventureLog.count > 0 ? GetAdventureLogLineFromNewest(0)->text : ""; }

TEST(TradeScreen, FadesInIgnoringInputThenKeysBuyAndEscapeClosesBackToTheMenu) {
    NpcRecord* trader = MeetTrader();
    ASSERT_NE(trader, nullptr);
    if (HasFatalFailure()) return;
    Tap(KEY_R);
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_TRADE);
    // With data/ empty the panel takes its nominal size, centred in the view.
    EXPECT_EQ(gTrade.panelX, 145);
    EXPECT_EQ(gTrade.panelY, 54);
    // Escape during the fade does nothing.
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_TRADE);
    EXPECT_FALSE(gTrade.shown);
    for (int i = 0; i < kFade; ++i) RunFrames(1);
    ASSERT_TRUE(gTrade.shown);
    RunFrames(1);
    // The keyboard starts on the first ware; Space's release buys it.
    EXPECT_EQ(gTrade.selection.ware, 0);
    const int32_t price = GetBuyPrice(FindItemDefById(901), 1);
    Tap(KEY_SPACE);
    const int slot = FindInBackpack(901);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(gParty.backpack[slot].count, 1);
    EXPECT_EQ(gParty.backpack[slot].identified, 1);
    EXPECT_EQ(gParty.gold, 1000 - price);
    EXPECT_EQ(trader->traderGold, 500 + price);
    EXPECT_EQ(trader->goodsCounts[0], 2);
    EXPECT_EQ(NewestLogLine(), "Bought Lamp Oil for " + std::to_string(price) + " gold.");
    // The stock of 3 runs out on the third.
    Tap(KEY_SPACE);
    Tap(KEY_SPACE);
    EXPECT_EQ(gParty.backpack[slot].count, 3);
    EXPECT_EQ(trader->goodsItemIds[0], -1);
    // Down and right walk to ware 12 (unlimited).
    Tap(KEY_DOWN);
    for (int i = 0; i < 4; ++i) {
        RunFrames(15);
        Tap(KEY_RIGHT);
    }
    EXPECT_EQ(gTrade.selection.ware, 12);
    // Escape closes: back to the menu with its cooldown, and its release is not a Bye.
    Down(KEY_ESCAPE);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_TRADE);
    Up(KEY_ESCAPE);
    RunFrames(1);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
    EXPECT_FALSE(gTrade.shown);
    RunFrames(12);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_NPC);
}

TEST(TradeScreen, ASaleAsksFirstAndAHeldEnterDoesNotConfirmIt) {
    NpcRecord* trader = MeetTrader();
    ASSERT_NE(trader, nullptr);
    if (HasFatalFailure()) return;
    std::memset(static_cast<void*>(gParty.backpack), 0, sizeof gParty.backpack);
    gParty.backpack[4].item = FindItemDefById(901);
    gParty.backpack[4].count = 5;
    gParty.backpack[4].identified = 0;
    OpenTheTrade();
    if (HasFatalFailure()) return;
    Tap(KEY_DOWN);
    RunFrames(15);
    Tap(KEY_DOWN);
    RunFrames(15);
    for (int i = 0; i < 4; ++i) {
        Tap(KEY_RIGHT);
        RunFrames(15);
    }
    ASSERT_EQ(gTrade.selection.backpack, 4);
    const int32_t price = GetSellPrice(FindItemDefById(901), 1);
    // Enter held from before the request: its release does not confirm.
    Down(KEY_ENTER);
    Tap(KEY_SPACE);
    ASSERT_EQ(gTrade.confirmOpen, 1);
    EXPECT_EQ(gTrade.confirmPrice, price);
    Up(KEY_ENTER);
    RunFrames(2);
    EXPECT_EQ(gTrade.confirmOpen, 1);
    EXPECT_EQ(gParty.backpack[4].count, 5);
    // Escape cancels the box only, and its release does not close the trade.
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gTrade.confirmOpen, 0);
    RunFrames(3);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_TRADE);
    // A fresh request and a fresh press and release of Enter sell one of the five.
    Tap(KEY_SPACE);
    ASSERT_EQ(gTrade.confirmOpen, 1);
    Tap(KEY_ENTER);
    EXPECT_EQ(gTrade.confirmOpen, 0);
    EXPECT_EQ(gParty.backpack[4].count, 4);
    EXPECT_EQ(gParty.gold, 1000 + price);
    EXPECT_EQ(trader->traderGold, 500 - price);
    EXPECT_EQ(NewestLogLine(), "Sold ?? Unknown ?? for " + std::to_string(price) + " gold.");

    // A trader with 1 gold refuses before any box opens.
    trader->traderGold = 1;
    RunFrames(2);
    Tap(KEY_SPACE);
    EXPECT_EQ(gTrade.confirmOpen, 0);
    EXPECT_STREQ(gStatusToast.text, "Not enough gold!");
    EXPECT_GT(gStatusToast.frames, 50);
    const int32_t frames = gStatusToast.frames;
    RunFrames(5);
    EXPECT_EQ(gStatusToast.frames, frames - 5);  // the trade counts the status line down itself
    EXPECT_EQ(gParty.backpack[4].count, 4);
}

TEST(TradeScreen, TheMouseBuysOnTheReleaseOverAWare) {
    NpcRecord* trader = MeetTrader();
    ASSERT_NE(trader, nullptr);
    if (HasFatalFailure()) return;
    OpenTheTrade();
    if (HasFatalFailure()) return;
    // Ware 12 is column 4 of row 1: x 145 + 53 + 120 .. + 28, y 54 + 15 + 30.
    const int vx = 145 + 53 + 120 + 10;
    const int vy = 54 + 15 + 30 + 10;
    PushMouseMove(vx * 2, vy * 2);
    RunFrames(3);
    ASSERT_TRUE(IsPointerLive());
    EXPECT_EQ(gTrade.selection.ware, 12);
    const int32_t gold = gParty.gold;
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    EXPECT_EQ(gParty.gold, gold);  // the press does not buy
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
    EXPECT_EQ(gParty.gold, gold - GetBuyPrice(FindItemDefById(902), 1));
    EXPECT_GE(FindInBackpack(902), 0);
    EXPECT_EQ(trader->goodsCounts[12], 255);
    // Off the grid nothing is hovered.
    PushMouseMove(20, 20);
    RunFrames(3);
    EXPECT_EQ(gTrade.selection.ware, -1);
    EXPECT_EQ(gTrade.selection.backpack, -1);
}

TEST(TradeScreen, TheMousesItemPanelShowsACopyTheKeyboardsTheSlotItself) {
    NpcRecord* trader = MeetTrader();
    ASSERT_NE(trader, nullptr);
    if (HasFatalFailure()) return;
    std::memset(static_cast<void*>(gParty.backpack), 0, sizeof gParty.backpack);
    ItemSlot& oil = gParty.backpack[9];  // row 1, column 1
    oil.item = FindItemDefById(901);
    oil.count = 2;
    oil.identified = 0;
    OpenTheTrade();
    if (HasFatalFailure()) return;
    // The mouse over the slot: the hand instead of the pointer, the slot as the hovered item.
    const int vx = 145 + 53 + 30 + 10;
    const int vy = 54 + 94 + 30 + 10;
    PushMouseMove(vx * 2, vy * 2);
    RunFrames(3);
    ASSERT_EQ(gTrade.selection.backpack, 9);
    EXPECT_EQ(gTrade.handDrawn, 1);
    EXPECT_EQ(gHoveredItem.item, oil.item);
    // The right button shows the panel of a copy: the slot stays unidentified.
    PushMouseButton(MOUSE_BUTTON_RIGHT, true);
    RunFrames(4);
    PushMouseButton(MOUSE_BUTTON_RIGHT, false);
    RunFrames(2);
    EXPECT_EQ(oil.identified, 0);
    // Off the items the pointer is drawn again.
    PushMouseMove(20, 20);
    RunFrames(3);
    EXPECT_EQ(gTrade.handDrawn, 0);

    // The keyboard's panel is drawn from the slot itself, which it identifies.
    Tap(KEY_DOWN);
    ASSERT_FALSE(IsPointerLive());
    RunFrames(15);
    Tap(KEY_DOWN);
    RunFrames(15);
    Tap(KEY_DOWN);
    RunFrames(15);
    Tap(KEY_RIGHT);
    ASSERT_EQ(gTrade.selection.backpack, 9);
    Down(KEY_I);
    RunFrames(3);
    Up(KEY_I);
    EXPECT_EQ(oil.identified, 1);
}

TEST(TradeScreen, ThePadOpensWalksBuysAndCloses) {
    NpcRecord* trader = MeetTrader();
    ASSERT_NE(trader, nullptr);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(AttachRestingPad());
    auto tapPad = [](int button) {
        SetPadButton(button, true);
        RunFrames(3);
        SetPadButton(button, false);
        RunFrames(3);
    };
    RunFrames(10);
    tapPad(GAMEPAD_BUTTON_RIGHT_FACE_LEFT);  // Trade
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_TRADE);
    for (int i = 0; i < kFade + 2 && !gTrade.shown; ++i) RunFrames(1);
    ASSERT_TRUE(gTrade.shown);
    RunFrames(2);
    EXPECT_EQ(gTrade.selection.ware, 0);
    tapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    RunFrames(15);
    for (int i = 0; i < 4; ++i) {
        tapPad(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);
        RunFrames(15);
    }
    ASSERT_EQ(gTrade.selection.ware, 12);
    const int32_t gold = gParty.gold;
    tapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);  // bought on the release
    EXPECT_EQ(gParty.gold, gold - GetBuyPrice(FindItemDefById(902), 1));
    tapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);  // closes; its release is no Bye
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
    RunFrames(12);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
}

}  // namespace
