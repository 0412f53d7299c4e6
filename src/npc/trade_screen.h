// The trade screen (a stand-in: the view and HUD until Escape is released, then back to the menu).
#pragma once

// Opens the trade with gCurrentNpc.
void OpenTrade();
// One frame of the trade.
void RunTradeScreen();
// Back to the encounter menu.
void CloseTrade();
