// The trade screen: the trader's wares and the party's backpack in one panel over the view, bought with a
// click and sold through a confirmation box.
#pragma once

#include <array>
#include <cstdint>

#include "npc/trade_rules.h"
#include "raylib.h"

// The purses, the sale question and the status line's text.
inline constexpr Color kTradeTextColour{255, 244, 182, 255};
// The counts on the quantity tags.
inline constexpr Color kTradeTagColour{0, 0, 0, 255};

// Previous-frame inputs of the grid and of the confirmation box.
enum TradeGridLatch : uint8_t { TRADE_GRID_SPACE, TRADE_GRID_PAD_DOWN, TRADE_GRID_MOUSE, TRADE_GRID_ESCAPE, TRADE_GRID_PAD_RIGHT };
enum TradeBoxLatch : uint8_t { TRADE_BOX_ENTER, TRADE_BOX_ESCAPE, TRADE_BOX_PAD_DOWN, TRADE_BOX_PAD_RIGHT };

struct TradeState {
    int32_t panelX = 0, panelY = 0;
    int32_t panelWidth = 0, panelHeight = 0;
    float alpha = 0.0f;
    uint8_t shown = 0;
    uint8_t confirmOpen = 0;
    int32_t confirmSlot = -1;
    int32_t confirmPrice = 0;
    TradeCell selection;
    std::array<uint8_t, 5> gridLatches = {};
    std::array<uint8_t, 4> boxLatches = {};
    uint8_t closePressed = 0;
    uint8_t okPressed = 0;
    uint8_t cancelPressed = 0;
    int32_t selectionFrame = 0;
    int32_t selectionTick = 0;
    uint8_t handDrawn = 0;
};
extern TradeState gTrade;

// Opens the trade with gCurrentNpc: the panel's place, fading in.
void OpenTrade();
// One frame of the trade.
void RunTradeScreen();
void DrawTradePanel();
void UpdateTradeGrid();
void ConfirmSell();
// Back to the encounter menu with its cooldown.
void CloseTrade();
void EnsureTradeCloseButton();
void EnsureSellConfirmButtons();
// Buys one of ware i, or says why not on the status line.
void BuyTradeWare(int ware);
// Asks to sell one of backpack slot j, or says why not.
void RequestTradeSale(int slot);
// The trader's name: the dialogue's, "Trader" without one.
const char* GetTraderName();
