// The talk window's keyword panel: the party's keywords, then the suggested ones, as chips to pick from.
#pragma once

#include <cstdint>

#include "raylib.h"

// The NPC's lines and the input line, the party's lines, and the suggested keywords dimmed to 60 %.
inline constexpr Color kTalkTextColour{255, 244, 182, 255};
inline constexpr Color kTalkPartyColour{255, 255, 255, 255};
inline constexpr Color kTalkSuggestedColour{153, 146, 109, 255};

inline constexpr int kKeywordPanelChips = 160;  // 128 party keywords and 32 suggestions
inline constexpr int kKeywordPanelRows = 160;   // a long chip fills a row alone
inline constexpr int kKeywordRowBreak = 222;

struct KeywordPanelState {
    uint8_t open;
    int32_t selected;
    int32_t topRow;
    int32_t chipCount;
    int32_t chipX[kKeywordPanelChips];
    int32_t chipRow[kKeywordPanelChips];
    int32_t chipWidth[kKeywordPanelChips];
    int32_t rowStart[kKeywordPanelRows];  // -1: no such row
    int32_t rowCount;
    int32_t visibleRows;
};
extern KeywordPanelState gKeywordPanel;

// Party keywords (0..127) then suggested ones (0..32).
int32_t CountPanelKeywords();
// The keyword at a panel index; "" outside.
const char* GetPanelKeyword(int32_t index);
bool IsSuggestedPanelKeyword(int32_t index);
// The chip rows of every keyword, measured through the talk log's measure.
void LayoutKeywordPanel();
void DrawKeywordPanel();
// Keys, pad and pointer; returns the index chosen by a click, else -1.
int32_t UpdateKeywordPanel();
// The keyword in the next or previous row whose chip centre is nearest to the selected one's.
int32_t KeywordInNeighbourRow(int32_t selected, int32_t rowDelta);
// Keeps the selected row visible.
void FollowKeywordSelection();
