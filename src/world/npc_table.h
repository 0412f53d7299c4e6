// The NPC records: the fixed table of 99, its defaults and the operation that adds an NPC.
#pragma once

#include <array>
#include <cstdint>

#include "assets/anim_player.h"

inline constexpr int kNpcSlots = 99;
inline constexpr int kNpcRoutePoints = 9;
inline constexpr int kNpcGoods = 16;
inline constexpr int kNpcCompanionGroups = 2;
inline constexpr int kNpcIntroKeySize = 200;
inline constexpr int kNpcWanted = 5;
inline constexpr int kNpcRewards = 5;

struct Dialogue;
using NpcCallback = void (*)();

// One person the party can meet on the map. Texts are owned by whoever created the record.
struct NpcRecord {
    int32_t mapId;
    int32_t x;
    int32_t y;
    std::array<int32_t, kNpcRoutePoints> routeX;  // -1 ends the route
    std::array<int32_t, kNpcRoutePoints> routeY;
    std::array<int32_t, kNpcRoutePoints> routeWait;
    int32_t remeetSteps;
    uint8_t canTrade;
    uint8_t active;
    std::array<int32_t, kNpcGoods> goodsItemIds;  // -1 empty
    std::array<uint8_t, kNpcGoods> goodsCounts;
    int32_t traderGold;
    int32_t priceAdjustPercent;
    uint8_t canTalk;
    uint8_t canBeAttacked;
    int32_t attackActorId;
    int32_t companionGroupCount;  // 0 to 2
    std::array<int32_t, kNpcCompanionGroups> companionActorIds;
    std::array<int32_t, kNpcCompanionGroups> companionMinCounts;
    std::array<int32_t, kNpcCompanionGroups> companionMaxCounts;
    int32_t portraitGfxId;
    uint16_t animId;
    GfxAnimPlayer animPlayer;
    uint8_t animPlaying;  // both 1 once the figure's player was started
    uint8_t animRunning;
    char introKey[kNpcIntroKeySize];
    Dialogue* dialogue;  // the talk writes its topics' state bytes and angered flag
    int32_t stepsSinceMet;
    int32_t routeIndex;
    int32_t routeCounter;
    int32_t lastMetX;
    int32_t lastMetY;
    uint8_t relocationPending;
    int32_t relocationMapId;
    int32_t relocationX;
    int32_t relocationY;
    const char* farewellText;
    std::array<int32_t, kNpcWanted> wantedItemIds;  // -1 none
    std::array<uint8_t, kNpcWanted> wantedHandedOver;
    std::array<const char*, kNpcWanted> wantedRequestTexts;
    std::array<const char*, kNpcWanted> wantedThanksTexts;
    std::array<NpcCallback, kNpcWanted> wantedCallbacks;
    std::array<int32_t, kNpcRewards> rewardItemIds;  // -1 none
    std::array<uint8_t, kNpcRewards> rewardItemCounts;
    std::array<int32_t, kNpcRewards> rewardGold;
    std::array<uint8_t, kNpcRewards> rewardGiven;
    std::array<const char*, kNpcRewards> rewardTexts;
    std::array<NpcCallback, kNpcRewards> rewardCallbacks;
    NpcCallback leaveCallback;
};

// Records 0 to NpcCount - 1 are in use, without gaps.
extern std::array<NpcRecord, kNpcSlots> NpcTable;
extern int32_t NpcCount;

// Every field takes its default; everything without one is zero.
void ResetNpcRecord(NpcRecord* record);
// Starts the record's figure player from an Animation Registry entry, as adding an NPC does; an id the
// registry lacks gives an empty player.
void StartNpcAnimation(NpcRecord* record, uint16_t animId);
// Resets slot NpcCount, stores the five values, starts the figure and counts the record; null when the
// table is full.
NpcRecord* AddNpc(int32_t mapId, int32_t x, int32_t y, int32_t portraitGfxId, uint16_t animId);

void SetNpcDialogue(NpcRecord* record, Dialogue* dialogue);
// Slot 0..4; any other slot does nothing. Clears the slot's given flag.
void SetNpcReward(NpcRecord* record, int slot, int32_t itemId, uint8_t itemCount, int32_t gold, const char* text,
                  NpcCallback callback);
void SetNpcRelocation(NpcRecord* record, int32_t mapId, int32_t x, int32_t y, const char* farewellText);

// The route step: every active record but the one being met counts a step and may move to its next waypoint.
void WalkNpcRoutes(const NpcRecord* current);

// An encounter ended by leaving: the re-meet count starts again, the party's cell becomes the last-met cell,
// a pending relocation is applied and the leave callback runs.
void LeaveNpcEncounter(NpcRecord* record, int32_t partyX, int32_t partyY);
// An encounter ended by an attack: the record becomes inactive for good.
void AttackNpcEncounter(NpcRecord* record, int32_t partyX, int32_t partyY);
