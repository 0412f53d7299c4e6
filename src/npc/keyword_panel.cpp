// The talk window's keyword panel: the party's keywords, then the suggested ones, as chips to pick from.
#include "npc/keyword_panel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/input.h"
#include "npc/conversation.h"
#include "npc/npc_encounter.h"
#include "party/party.h"
#include "raylib.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"

// Lays the keywords out as rows of chips, draws the rows in view and moves the selection by keys,
// pad or pointer. LayoutKeywordPanel fills gKeywordPanel with a position, width and row for each
// chip. Drawing, navigation and the pointer test read those arrays instead of measuring again, so
// the layout must run again after the keywords or the font change. UpdateKeywordPanel moves the
// selection and then scrolls topRow to follow it.
KeywordPanelState gKeywordPanel;

namespace {

constexpr Color kHighlight{140, 110, 60, 255};

int32_t PartyKeywords() {
    if (gParty.keywordCount < 0) return 0;
    return gParty.keywordCount > kTalkKeywordCapacity ? kTalkKeywordCapacity : gParty.keywordCount;
}

int32_t SuggestedKeywords() {
    if (gTalkKeywordCount < 0) return 0;
    return gTalkKeywordCount > kShownKeywordCapacity ? kShownKeywordCapacity : gTalkKeywordCount;
}

// The cut at 31 characters plus the four of the brackets and spaces gives at most 35, which fits
// the callers' 48-byte buffers. Layout and drawing both build the text here, so the measured width
// matches what is drawn.
void ChipText(int32_t index, char* out, size_t size) {
    std::snprintf(out, size, "[ %.31s ]", GetPanelKeyword(index));
}

int32_t ChipCentre(int32_t index) { return gKeywordPanel.chipX[index] + gKeywordPanel.chipWidth[index] / 2; }

}  // namespace

int32_t CountPanelKeywords() { return PartyKeywords() + SuggestedKeywords(); }

const char* GetPanelKeyword(int32_t index) {
    const int32_t party = PartyKeywords();
    if (index < 0) return "";
    if (index < party) return gParty.talkKeywords[index];
    // Suggested keywords are indexed from the end of the party's: with 5 party keywords, panel
    // index 6 reads ShownKeywords[1].
    if (index - party < SuggestedKeywords()) return ShownKeywords[index - party];
    return "";
}

// Tests the lower bound only, so an index past the last keyword also returns true; callers pass an
// index below chipCount.
bool IsSuggestedPanelKeyword(int32_t index) { return index >= PartyKeywords(); }

void LayoutKeywordPanel() {
    KeywordPanelState& p = gKeywordPanel;
    for (int32_t& start : p.rowStart) start = -1;
    p.chipCount = CountPanelKeywords();
    if (p.chipCount > kKeywordPanelChips) p.chipCount = kKeywordPanelChips;
    p.rowCount = 0;
    int32_t rowWidth = 0;
    char chip[48];
    for (int32_t i = 0; i < p.chipCount; ++i) {
        ChipText(i, chip, sizeof chip);
        const int32_t w = MeasureTalkLogText(chip);
        // A chip wraps when it would reach the break width, but never from an empty row, so an
        // overlong chip still gets a place. With three texts 100 wide, the second fits (108 + 100
        // = 208) and the third wraps (216 + 100 = 316, past 222).
        if (p.rowCount == 0 || (rowWidth > 0 && rowWidth + w >= kKeywordRowBreak)) {
            if (p.rowCount < kKeywordPanelRows) {
                p.rowStart[p.rowCount] = i;
                ++p.rowCount;
            }
            rowWidth = 0;
        }
        p.chipRow[i] = p.rowCount - 1;
        p.chipX[i] = rowWidth + 4;
        p.chipWidth[i] = w + 4;
        rowWidth += w + 8;
    }
    // Each row takes the font size plus 4 pixels of a 124-pixel height, so size 12 shows 124 / 16
    // = 7 rows. The inner test prevents a division by zero.
    const int32_t visible = 124 / (gTalkLog.fontSize + 4 > 0 ? gTalkLog.fontSize + 4 : 1);
    p.visibleRows = visible < 1 ? 1 : visible;
    if (p.selected >= p.chipCount) p.selected = p.chipCount > 0 ? p.chipCount - 1 : 0;
    if (p.selected < 0) p.selected = 0;
}

void DrawKeywordPanel() {
    const KeywordPanelState& p = gKeywordPanel;
    if (!gTalkLog.active || p.chipCount <= 0 || gTalkLog.font == nullptr) return;
    const Font font = UsableFont(*gTalkLog.font);
    const float size = static_cast<float>(gTalkLog.fontSize);
    char chip[48];
    for (int32_t i = 0; i < p.chipCount; ++i) {
        const int32_t row = p.chipRow[i];
        // Rows outside the scroll window are skipped, as in the pointer test, so only a drawn chip
        // can be picked.
        if (row < p.topRow || row >= p.topRow + p.visibleRows) continue;
        const int x = gTalkLog.x + p.chipX[i];
        const int y = gTalkLog.y + gTalkLog.margin + (row - p.topRow) * (gTalkLog.fontSize + 4);
        Color colour = kTalkTextColour;
        if (i == p.selected) {
            DrawRectangle(x - 1, y - 1, p.chipWidth[i] + 2, gTalkLog.fontSize + 3, kHighlight);
            colour = WHITE;
        } else if (IsSuggestedPanelKeyword(i)) {
            colour = kTalkSuggestedColour;
        }
        ChipText(i, chip, sizeof chip);
        DrawTextEx(font, chip, {static_cast<float>(x), static_cast<float>(y)}, size,
                   static_cast<float>(gTalkLog.spacing), colour);
    }
}

int32_t KeywordInNeighbourRow(int32_t selected, int32_t rowDelta) {
    const KeywordPanelState& p = gKeywordPanel;
    if (selected < 0 || selected >= p.chipCount) return selected;
    const int32_t row = p.chipRow[selected] + rowDelta;
    if (row < 0 || row >= p.rowCount || p.rowStart[row] < 0) return selected;
    const int32_t centre = ChipCentre(selected);
    int32_t best = p.rowStart[row];
    for (int32_t i = p.rowStart[row]; i < p.chipCount && p.chipRow[i] == row; ++i) {
        // The strict comparison keeps the earlier chip on a tie: from centre 60, centres 30 and 90
        // are equally far and 30 wins.
        if (std::abs(ChipCentre(i) - centre) < std::abs(ChipCentre(best) - centre)) best = i;
    }
    return best;
}

void FollowKeywordSelection() {
    KeywordPanelState& p = gKeywordPanel;
    if (p.selected < 0 || p.selected >= p.chipCount) return;
    const int32_t row = p.chipRow[p.selected];
    if (row < p.topRow) p.topRow = row;
    // Scrolls just far enough to make the row the last visible one: row 9 with 7 visible rows
    // gives topRow 3.
    if (row >= p.topRow + p.visibleRows) p.topRow = row - p.visibleRows + 1;
}

int32_t UpdateKeywordPanel() {
    KeywordPanelState& p = gKeywordPanel;
    if (p.chipCount <= 0) return -1;
    const bool left = IsKeyPressed(KEY_LEFT) || IsPadNavLeftRepeat();
    const bool right = IsKeyPressed(KEY_RIGHT) || IsPadNavRightRepeat();
    const bool up = IsKeyPressed(KEY_UP) || IsPadNavUpRepeat();
    const bool down = IsKeyPressed(KEY_DOWN) || IsPadNavDownRepeat();
    if (left && p.selected > 0) --p.selected;
    if (right && p.selected < p.chipCount - 1) ++p.selected;
    if (up) p.selected = KeywordInNeighbourRow(p.selected, -1);
    if (down) p.selected = KeywordInNeighbourRow(p.selected, 1);
    int32_t chosen = -1;
    if (IsPointerLive()) {
        const int px = GetPointerX();
        const int py = GetPointerY();
        for (int32_t i = 0; i < p.chipCount; ++i) {
            const int32_t row = p.chipRow[i];
            if (row < p.topRow || row >= p.topRow + p.visibleRows) continue;
            const int x = gTalkLog.x + p.chipX[i] - 1;
            const int y = gTalkLog.y + gTalkLog.margin + (row - p.topRow) * (gTalkLog.fontSize + 4) - 1;
            // The box matches the highlight rectangle, one pixel outside the chip. Hovering
            // selects and overrides a key move from the same frame; only a left click chooses.
            if (px >= x && px < x + p.chipWidth[i] + 2 && py >= y && py < y + gTalkLog.fontSize + 3) {
                p.selected = i;
                if (IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) chosen = i;
            }
        }
    }
    FollowKeywordSelection();
    return chosen;
}
