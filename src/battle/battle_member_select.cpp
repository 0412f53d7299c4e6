// Hover callbacks of the order buttons: the hovered column's member becomes the one whose orders show.
#include "battle/battle_member_select.h"

#include "battle/battle_screen_state.h"

namespace {

void SelectMember(int32_t member) {
    if (NoBattleChoiceOpen()) gBattleScreen.selectedMember = member;
}

}  // namespace

void SelectBattleMember0() { SelectMember(0); }
void SelectBattleMember1() { SelectMember(1); }
void SelectBattleMember2() { SelectMember(2); }
void SelectBattleMember3() { SelectMember(3); }
void SelectBattleMember4() { SelectMember(4); }
void SelectBattleMember5() { SelectMember(5); }
