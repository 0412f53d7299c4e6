// The battle screen's own fields and the auto-battle mode.
#include "battle/battle_screen_state.h"

// Storage for the state the battle screen's parts share. The choice and cursor fields start at -1
// because 0 is a valid member or order.
BattleScreenState gBattleScreen = [] {
    BattleScreenState s{};
    s.orderMenuMember = -1;
    s.targetingMember = s.itemPopupMember = s.spellPopupMember = s.fortifyMember = kNoChoice;
    s.orderCursor = s.fortifyCursor = -1;
    return s;
}();
int32_t gAutoBattleMode = 0;
SpriteAnimPlayer* gBattleEffectSprite = nullptr;
GfxAnimPlayer* gBattleEffectGfx = nullptr;
uint8_t gBattleEffectMirror = 0;

bool NoBattleChoiceOpen() {
    // An open targeting panel or order row does not count here.
    return gBattleScreen.itemPopupMember == kNoChoice && gBattleScreen.spellPopupMember == kNoChoice &&
           gBattleScreen.fortifyMember == kNoChoice;
}
