// Order availability from the weapon, missile and second-shield slots and the skills; the reach table.
#include "battle/order_availability.h"

#include <cstring>

#include "content/game_types.h"
#include "content/item_accessors.h"
#include "content/item_defs.h"
#include "party/battle_orders.h"
#include "party/party.h"
#include "party/party_queries.h"

namespace {

// Rebuilds every present member's table of allowed orders and, apart from that, works out how many
// monster groups a weapon or bare hands reach from a battle row. UpdateAvailableOrders wipes and
// refills the tables; the orders panel calls it before it reads the flags, so a change of gear or
// skill shows in the same frame. The reach functions keep no state.
constexpr uint8_t kMissileArrow = 1;
constexpr uint8_t kMissileSlingStone = 2;
constexpr uint8_t kMissileBolt = 3;
constexpr uint8_t kCrossbow = 1;

bool IsWeaponOfType(const ItemDef* def, uint8_t type) {
    return def && def->category == ITEM_WEAPON && GetWeaponType(def) == type;
}

bool CanShoot(const ItemDef* weapon, const ItemDef* missile) {
    if (!missile || missile->category != ITEM_MISSILE) return false;
    const uint8_t kind = GetMissileKind(missile);
    if (IsWeaponOfType(weapon, WEAPON_BOW_CROSSBOW)) {
        // A crossbow matches bolts alone and every other subtype of this weapon type arrows alone,
        // so a bow with bolts in the missile slot cannot shoot.
        return kind == (GetWeaponSubtype(weapon) == kCrossbow ? kMissileBolt : kMissileArrow);
    }
    return IsWeaponOfType(weapon, WEAPON_SLING) && kind == kMissileSlingStone;
}

void UpdateMemberOrders(Character* c) {
    std::memset(c->orderAvailable, 0, sizeof c->orderAvailable);
    const ItemDef* w = c->equipment[EQUIP_WEAPON].item;
    const ItemDef* missile = c->equipment[EQUIP_MISSILES].item;
    uint8_t* on = c->orderAvailable;
    const bool ranged = IsWeaponOfType(w, WEAPON_BOW_CROSSBOW) || IsWeaponOfType(w, WEAPON_SLING) ||
                        IsWeaponOfType(w, WEAPON_THROWING);
    // Whatever non-ranged item fills the weapon slot counts here, an instrument too; an empty slot
    // gives neither order.
    if (w && !ranged) on[ORDER_NORMAL_ATTACK] = on[ORDER_GO_BERSERK] = 1;
    if (c->fightingSkills[SKILL_HANDS_FEET] > 0) on[ORDER_PUNCH] = on[ORDER_KICK] = 1;
    const uint8_t* k = c->knowledgeSkills;
    if (c->physicalSkills[SKILL_MAGIC_CASTING] > 0 &&
        (k[SKILL_MAGIC] > 0 || k[SKILL_DIVINE_MAGIC] > 0 || k[SKILL_BLACK_MAGIC] > 0)) {
        on[ORDER_CAST_SPELL] = 1;
    }
    if (CanShoot(w, missile)) on[ORDER_SHOOT] = 1;
    if (w && w->category == ITEM_INSTRUMENT && c->physicalSkills[SKILL_MUSIC] > 0) on[ORDER_PLAY_INSTRUMENT] = 1;
    if (c->physicalSkills[SKILL_HID_UN_CHET] > 0) on[ORDER_HIDE] = 1;
    if (IsWeaponOfType(w, WEAPON_LANCE_SPEAR) && c->physicalSkills[SKILL_FORTIFY] > 0 &&
        c->equipment[EQUIP_SECOND_SHIELD].item) {
        on[ORDER_FORTIFY] = 1;
    }
    if (c->physicalSkills[SKILL_WARDANCE] > 0) on[ORDER_WARDANCE] = 1;
    on[ORDER_USE_ITEM] = on[ORDER_DEFEND_COUNTER] = 1;
    if (IsWeaponOfType(w, WEAPON_THROWING)) on[ORDER_THROW] = 1;
}

}  // namespace

void UpdateAvailableOrders() {
    for (Character* member : gParty.members) {
        if (member) UpdateMemberOrders(member);
    }
}

// For rows 1, 2 and 3, unlimited range gives 4, 4, 4, long range 3, 2, 1 and the rest 2, 1, 0, so
// a short weapon in the last row reaches nothing. Rows outside 1..3 give 0, which keeps the
// subtraction from going negative.
int GetWeaponReach(const ItemSlot* weapon, int row) {
    if (!weapon || !weapon->item || row < 1 || row > 3) return 0;
    switch (GetWeaponRange(*weapon)) {
        case RANGE_UNLIMITED: return 4;
        case RANGE_LONG: return 4 - row;
        default: return 3 - row;
    }
}

int GetUnarmedReach(int row) {
    if (row < 1 || row > 3) return 0;
    return 3 - row;
}

int GetMemberReachClass(const Character* member) {
    if (!member) return 0;
    return GetWeaponReach(&member->equipment[EQUIP_WEAPON], GetMemberBattleRow(member));
}
