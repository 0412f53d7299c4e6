// Reads NPC records and party keywords from arbitrary bytes over the story characters, walks party steps
// through the NPC meeting check and submits a typed line to every NPC with a dialogue.
//
// Input: the length of an "npcs" section (4 bytes) and that many bytes; the party's keyword count (4 bytes)
// and its 128 x 32 keyword bytes; a step count (1 byte) and that many steps of map, x and y (1 byte each);
// the rest is the typed line (its first 127 characters), a speech line for the talk log and the suggested
// keywords (32 x 32 bytes, their count the first byte) laid out with the party's in the keyword panel, and an
// item file whose items every trader then prices, sells and buys back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "content/item_defs.h"
#include "content/item_file.h"
#include "content/item_npc_sections.h"
#include "core/game_logs.h"
#include "npc/conversation.h"
#include "npc/keyword_panel.h"
#include "npc/trade_prices.h"
#include "npc/trade_rules.h"
#include "npc/npc_encounter.h"
#include "party/party.h"
#include "world/builtin_npcs.h"
#include "world/npc_table.h"
#include "world/world_state.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Byte() { return at < size ? data[at++] : (at++, 0); }
    uint32_t Word() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte()) << (8 * i);
        return v;
    }
    size_t Left() const { return at < size ? size - at : 0; }
};

int FixedWidth(const char* text, void*) { return static_cast<int>(std::strlen(text)) * 6; }

void Check() {
    if (NpcCount < 0 || NpcCount > kNpcSlots) std::abort();
    if (gTalkLog.lineCount < 0 || gTalkLog.lineCount > kTalkLogLines) std::abort();
    for (int i = 0; i < gTalkLog.lineCount; ++i) {
        if (std::memchr(gTalkLog.lines[i], 0, kTalkLogLineSize) == nullptr) std::abort();
    }
    if (gTalkKeywordCount < 0 || gTalkKeywordCount > kShownKeywordCapacity) std::abort();
    for (int i = 0; i < gTalkKeywordCount; ++i) {
        if (std::memchr(ShownKeywords[i], 0, kShownKeywordSize) == nullptr) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Font font{};
    Reader in{data, size};

    gWorld.currentMap = nullptr;
    gWorld.mapId = 1;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    gCurrentNpc = nullptr;
    gTalkKeywordCount = 0;
    ClearAdventureLog();
    AddBuiltinNpcs();

    size_t sectionSize = in.Word();
    if (sectionSize > in.Left()) sectionSize = in.Left();
    LoadNpcsSectionBytes(data + in.at, sectionSize);
    in.at += sectionSize;

    ResetParty(&gParty);
    gParty.keywordCount = static_cast<int32_t>(in.Word());
    for (int i = 0; i < kTalkKeywordCapacity; ++i) {
        for (int j = 0; j < kTalkKeywordSize; ++j) gParty.talkKeywords[i][j] = static_cast<char>(in.Byte());
    }
    const int32_t partyCountRead = gParty.keywordCount;
    const bool partyCountValid = partyCountRead >= 0 && partyCountRead <= kTalkKeywordCapacity;

    const int steps = in.Byte();
    for (int s = 0; s < steps; ++s) {
        gWorld.mapId = in.Byte();
        gWorld.x = in.Byte();
        gWorld.y = in.Byte();
        CheckNpcEncounter();
        if (gCurrentNpc != nullptr) {
            EndNpcEncounterByLeaving();
            continue;
        }
        // Every active record walked: a restored index outside the route was read as 0 and stored so.
        for (int i = 0; i < NpcCount; ++i) {
            const NpcRecord& npc = NpcTable[i];
            if (npc.active && (npc.routeIndex < 0 || npc.routeIndex >= kNpcRoutePoints)) std::abort();
        }
    }

    std::memset(static_cast<void*>(&gTalkLog), 0, sizeof gTalkLog);
    gTalkLog.width = 233;
    gTalkLog.height = 124;
    gTalkLog.margin = 2;
    gTalkLog.visibleLines = 10;
    gTalkLog.font = &font;
    gTalkLog.active = 1;
    SetTalkLogMeasure(&FixedWidth, nullptr);
    char line[kTalkInputSize] = {};
    size_t lineLength = in.Left() < kTalkInputSize - 1 ? in.Left() : kTalkInputSize - 1;
    if (lineLength > 0) std::memcpy(line, data + in.at, lineLength);
    const int count = NpcCount < 0 ? 0 : (NpcCount > kNpcSlots ? kNpcSlots : NpcCount);
    for (int i = 0; i < count; ++i) {
        if (NpcTable[i].dialogue == nullptr) continue;
        gCurrentNpc = &NpcTable[i];
        std::memcpy(gTalkInput.text, line, sizeof line);
        SubmitTalkLine();
        Check();
    }
    if (partyCountValid) {
        // Learned keywords were appended within the list, each terminated.
        if (gParty.keywordCount < partyCountRead || gParty.keywordCount > kTalkKeywordCapacity) std::abort();
        for (int i = partyCountRead; i < gParty.keywordCount; ++i) {
            if (std::memchr(gParty.talkKeywords[i], 0, kTalkKeywordSize) == nullptr) std::abort();
        }
    } else if (gParty.keywordCount != partyCountRead &&
               (gParty.keywordCount < 0 || gParty.keywordCount > kTalkKeywordCapacity)) {
        std::abort();  // a count outside the list is read clamped: it stays or becomes a count within the list
    }
    // The rest also as a whole speech line, longer than any typed one.
    static char speech[2048];
    const size_t speechLength = in.Left() < sizeof speech - 1 ? in.Left() : sizeof speech - 1;
    if (speechLength > 0) std::memcpy(speech, data + in.at, speechLength);
    speech[speechLength] = '\0';
    AddTalkLogLine(speech, npcSpeakerNpc);
    Check();

    // The keyword panel over the party's keywords and suggestions from the same bytes.
    gTalkKeywordCount = speechLength > 0 ? static_cast<uint8_t>(speech[0]) % 48 : 0;
    for (int i = 0; i < kShownKeywordCapacity; ++i) {
        for (int j = 0; j < kShownKeywordSize; ++j) {
            const size_t at = static_cast<size_t>(i * kShownKeywordSize + j);
            ShownKeywords[i][j] = at < speechLength ? speech[at] : '\0';
        }
    }
    gTalkLog.fontSize = speechLength > 1 ? static_cast<int8_t>(speech[1]) : 7;
    gKeywordPanel.selected = speechLength > 2 ? static_cast<int8_t>(speech[2]) : 0;
    LayoutKeywordPanel();
    const KeywordPanelState& panel = gKeywordPanel;
    if (panel.chipCount < 0 || panel.chipCount > kKeywordPanelChips) std::abort();
    if (panel.rowCount < 0 || panel.rowCount > kKeywordPanelRows || panel.visibleRows < 1) std::abort();
    if (panel.chipCount > 0 && panel.rowCount < 1) std::abort();
    for (int i = 0; i < panel.chipCount; ++i) {
        if (panel.chipRow[i] < 0 || panel.chipRow[i] >= panel.rowCount) std::abort();
        if (i > 0 && panel.chipRow[i] < panel.chipRow[i - 1]) std::abort();
        if (panel.rowStart[panel.chipRow[i]] < 0 || panel.rowStart[panel.chipRow[i]] > i) std::abort();
    }
    for (int r = panel.rowCount; r < kKeywordPanelRows; ++r) {
        if (panel.rowStart[r] != -1) std::abort();
    }
    for (int step = -1; step <= 1; step += 2) {
        const int32_t next = KeywordInNeighbourRow(panel.selected, step);
        if (panel.chipCount > 0 && panel.selected >= 0 && (next < 0 || next >= panel.chipCount)) std::abort();
    }
    gTalkKeywordCount = 0;

    // Trading over the fuzzed traders with items read from the same bytes.
    ReadItemDefBytes(data + in.at, in.Left(), gItemTable, kItemTableSize, true);
    gParty.gold = speechLength > 3 ? static_cast<int32_t>(static_cast<uint8_t>(speech[3])) * 1000 : 0;
    for (int n = 0; n < count; ++n) {
        NpcRecord& npc = NpcTable[n];
        for (int i = 0; i < kTradeWareCells; ++i) {
            const ItemDef* def = GetWareItem(npc, i);
            const int32_t buy = GetBuyPrice(def, npc.priceAdjustPercent);
            const int32_t sell = GetSellPrice(def, npc.priceAdjustPercent);
            if (def == nullptr ? (buy != 0 || sell != 0) : (buy < 1 || sell < 1)) std::abort();
            const int32_t partyBefore = gParty.gold;
            const int32_t traderBefore = npc.traderGold;
            BuyWareAt(&npc, &gParty, i, buy, nullptr);
            if (partyBefore >= 0 && gParty.gold < 0) std::abort();
            if (traderBefore >= 0 && npc.traderGold < 0) std::abort();
        }
        for (int j = 0; j < kBackpackSize; ++j) {
            const ItemSlot& slot = gParty.backpack[j];
            if (slot.item == nullptr) continue;
            if (slot.item->stackable && slot.count > 99) std::abort();
            const int32_t sell = GetSellPrice(slot.item, npc.priceAdjustPercent);
            if (sell < 1) std::abort();
            const int32_t partyBefore = gParty.gold;
            const int32_t traderBefore = npc.traderGold;
            SellSlotAt(&npc, &gParty, j, sell);
            if (partyBefore >= 0 && gParty.gold < 0) std::abort();
            if (traderBefore >= 0 && npc.traderGold < 0) std::abort();
        }
    }
    ResetParty(&gParty);
    FreeItemDefs();
    gCurrentNpc = nullptr;
    SetTalkLogMeasure(nullptr, nullptr);
    gTalkLog.font = nullptr;
    Check();
    return 0;
}
