// The battle screen's own fields, the auto-battle mode and the one effect animation of the battle view.
#pragma once

#include <cstdint>

#include "party/battle_orders.h"
#include "party/party.h"

struct SpriteAnimPlayer;
struct GfxAnimPlayer;

inline constexpr int32_t kNoChoice = -1;

// The result panel's top edge is the exploration state's panel backdrop y: one value for both screens.
struct BattleScreenState {
    int32_t selectedMember;     // whose orders the panel shows
    int8_t orderMenuMember;     // member whose list of other orders is open; -1 closed
    int32_t targetingMember;    // -1 closed
    int32_t itemPopupMember;    // -1 closed
    int32_t spellPopupMember;   // -1 closed
    int32_t fortifyMember;      // -1 closed
    int32_t fadeAlpha;          // 0..255, opacity of the order icons
    uint8_t hoveredMonster;
    uint8_t highlightedMarker;
    uint8_t markerBlinkClock;
    uint8_t markerBlinkFrame;
    uint8_t leftLatch;
    uint8_t rightLatch;
    uint8_t savedOrder;         // the member's order before the current choice, restored on cancel
    int32_t savedArgument;
    uint8_t savedPowerLevel;
    uint8_t savedProtectedMember;
    int8_t fortifyCursor;       // -1 none
    int8_t orderCursor;         // -1 none
    int32_t orderGlyphClock;    // 0..120
    int32_t groupGlyphClock;    // 0..120
    int32_t fightGlyphClock;    // 0..140
    int32_t memberShade[kPartySize];
    int32_t lastLoggedRound;
    int32_t orderTargetX[kBattleOrderCount][kPartySize];  // where each order button slides to
    int32_t fightHold;          // frames Fight has been held with the keyboard or pad
    int32_t giveUpHold;
    uint8_t enterLatch;         // frames before Enter or pad face down confirms again
    uint8_t choiceClosePressed; // pad face right held over an open item or protection choice
};

extern BattleScreenState gBattleScreen;

// 0 off, 1 this round only, 2 the whole battle.
extern int32_t gAutoBattleMode;

// The one effect animation of the battle view: at most one of the two players runs; null when idle.
extern SpriteAnimPlayer* gBattleEffectSprite;
extern GfxAnimPlayer* gBattleEffectGfx;
extern uint8_t gBattleEffectMirror;

// True while the item, spell and protection choices are all closed.
bool NoBattleChoiceOpen();
