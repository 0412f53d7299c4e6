// The "Battle Icons" page: every battle order with its icon and name, three to a row.
#pragma once

#include <cstdint>

#include "ui/message_window_state.h"

constexpr int kBattleIllustrationWidth = 378;
constexpr int kBattleIllustrationHeight = 179;
// The list places of the orders in the order they are shown.
constexpr int kBattleIllustrationOrder[13] = {2, 1, 6, 11, 9, 10, 0, 8, 5, 4, 7, 3, 12};

// 378 x 179 while the order icon sheet is loaded, else 0 x 0.
void BattleIllustrationArea(int32_t* width, int32_t* height);
void DrawBattleIllustration(MessageWindow* window);

// Where display entry i (0..12) sits relative to the illustration corner.
struct BattleIllustrationCell {
    int iconX, iconY;
    int nameX;
};
BattleIllustrationCell GetBattleIllustrationCell(int index);
