// Which orders a member's gear and skills allow, and how many monster groups its weapon reaches.
#pragma once

#include <cstdint>

struct Character;
struct ItemSlot;

// Recomputes the order-available entries of all six members.
void UpdateAvailableOrders();

// Groups 0..4, counted from the front, that a weapon reaches from a battle row (1..3); 0 without a weapon.
int GetWeaponReach(const ItemSlot* weapon, int row);
// Punch and Kick: 2 groups from row 1, 1 from row 2, none from row 3.
int GetUnarmedReach(int row);
// The reach of the member's weapon from its battle row.
int GetMemberReachClass(const Character* member);
