// Orders allowed by gear and skills, and the groups a member's weapon reaches from its row.
#include "battle/order_availability.h"

#include <gtest/gtest.h>

#include <set>

#include "battle/battle_fixture.h"
#include "party/battle_orders.h"
#include "party/party_fixtures.h"

namespace {

// Builds a one-handed weapon with every field not named here at zero. The caller takes ownership;
// the fixture does so through ItemDefPtr.
ItemDef* Weapon(int32_t id, uint8_t type, uint8_t range, uint8_t subtype = 0) {
    WeaponData data{};
    data.hands = 1;
    data.weaponType = type;
    data.weaponSubtype = subtype;
    data.range = range;
    return NewWeaponDef(BasicsOf(id), data);
}

// The kind has to match the weapon: in the cases below bows take kind 1, slings kind 2 and
// crossbows kind 3.
ItemDef* Missile(int32_t id, uint8_t kind) {
    MissileData data{};
    data.missileKind = kind;
    return NewMissileDef(BasicsOf(id), data);
}

// Owns one item of each sort for the length of a test. The case tables and the members' equipment
// only borrow raw pointers to them.
class OrderAvailability : public BattleTest {
protected:
    ItemDefPtr sword{Weapon(1, WEAPON_SWORD, RANGE_SHORT)};
    ItemDefPtr spear{Weapon(2, WEAPON_LANCE_SPEAR, RANGE_LONG)};
    // Bow and crossbow share a weapon type, so only the subtype, 0 or 1, decides which missiles
    // fit.
    ItemDefPtr bow{Weapon(3, WEAPON_BOW_CROSSBOW, RANGE_UNLIMITED, 0)};
    ItemDefPtr crossbow{Weapon(4, WEAPON_BOW_CROSSBOW, RANGE_UNLIMITED, 1)};
    ItemDefPtr sling{Weapon(5, WEAPON_SLING, RANGE_UNLIMITED)};
    ItemDefPtr dagger{Weapon(6, WEAPON_THROWING, RANGE_SHORT)};
    ItemDefPtr arrows{Missile(7, 1)};
    ItemDefPtr stones{Missile(8, 2)};
    ItemDefPtr bolts{Missile(9, 3)};
    ItemDefPtr lute{NewInstrumentDef(BasicsOf(10), InstrumentData{})};
    ItemDefPtr shield{NewTestShield(11, 5)};
    ItemDefPtr ring{NewTestRing(12, {})};
};

// Collects the numbers of all orders switched on, so that comparing sets catches an order too many
// as well as one missing.
std::set<int> Available(const Character& c) {
    std::set<int> orders;
    for (int i = 0; i < kOrderAvailabilityCount; ++i) {
        if (c.orderAvailable[i]) orders.insert(i);
    }
    return orders;
}

// Each case rebuilds one member from nothing, gives it gear and skills, and compares the whole set
// of orders after the update.
TEST_F(OrderAvailability, GearAndSkillsDecideTheOrders) {
    struct Case {
        const char* what;
        ItemDef* weapon;
        ItemDef* missile;
        ItemDef* secondShield;
        void (*skills)(Character&);
        std::set<int> expected;
    };
    auto none = [](Character&) {};
    // These two orders stay open whatever the member holds or knows.
    const std::set<int> always = {ORDER_USE_ITEM, ORDER_DEFEND_COUNTER};
    const std::set<int> melee = {ORDER_NORMAL_ATTACK, ORDER_GO_BERSERK, ORDER_USE_ITEM, ORDER_DEFEND_COUNTER};
    const Case cases[] = {
        {"empty hand", nullptr, nullptr, nullptr, none, always},
        {"empty hand, every skill", nullptr, nullptr, nullptr,
         [](Character& c) {
             // With every skill but nothing in hand, Music and Fortify add no order, because they
             // also need an instrument, or a spear and a second shield. Punch and kick come from
             // the hands and feet skill, and casting needs both the casting skill and a school of
             // magic.
             c.fightingSkills[SKILL_HANDS_FEET] = 1;
             c.physicalSkills[SKILL_HID_UN_CHET] = 1;
             c.physicalSkills[SKILL_WARDANCE] = 1;
             c.physicalSkills[SKILL_MAGIC_CASTING] = 1;
             c.knowledgeSkills[SKILL_BLACK_MAGIC] = 1;
             c.physicalSkills[SKILL_MUSIC] = 1;
             c.physicalSkills[SKILL_FORTIFY] = 1;
         },
         {ORDER_PUNCH, ORDER_KICK, ORDER_HIDE, ORDER_WARDANCE, ORDER_CAST_SPELL, ORDER_USE_ITEM,
          ORDER_DEFEND_COUNTER}},
        {"casting without a school", nullptr, nullptr, nullptr,
         [](Character& c) { c.physicalSkills[SKILL_MAGIC_CASTING] = 5; }, always},
        {"a school without casting", nullptr, nullptr, nullptr,
         [](Character& c) { c.knowledgeSkills[SKILL_MAGIC] = 5; }, always},
        {"sword", sword.get(), nullptr, nullptr, none, melee},
        {"ring in hand counts as a weapon", ring.get(), nullptr, nullptr, none, melee},
        {"bow with arrows", bow.get(), arrows.get(), nullptr, none, {ORDER_SHOOT, ORDER_USE_ITEM, ORDER_DEFEND_COUNTER}},
        {"bow with bolts", bow.get(), bolts.get(), nullptr, none, always},
        {"crossbow with arrows", crossbow.get(), arrows.get(), nullptr, none, always},
        {"crossbow with bolts", crossbow.get(), bolts.get(), nullptr, none,
         {ORDER_SHOOT, ORDER_USE_ITEM, ORDER_DEFEND_COUNTER}},
        {"sling with stones", sling.get(), stones.get(), nullptr, none,
         {ORDER_SHOOT, ORDER_USE_ITEM, ORDER_DEFEND_COUNTER}},
        {"sling without stones", sling.get(), nullptr, nullptr, none, always},
        {"stones without a sling", sword.get(), stones.get(), nullptr, none, melee},
        {"throwing weapon", dagger.get(), nullptr, nullptr, none, {ORDER_THROW, ORDER_USE_ITEM, ORDER_DEFEND_COUNTER}},
        {"instrument without Music", lute.get(), nullptr, nullptr, none, melee},
        {"instrument with Music", lute.get(), nullptr, nullptr,
         [](Character& c) { c.physicalSkills[SKILL_MUSIC] = 1; },
         {ORDER_NORMAL_ATTACK, ORDER_GO_BERSERK, ORDER_PLAY_INSTRUMENT, ORDER_USE_ITEM, ORDER_DEFEND_COUNTER}},
        {"spear and Fortify without a second shield", spear.get(), nullptr, nullptr,
         [](Character& c) { c.physicalSkills[SKILL_FORTIFY] = 4; }, melee},
        {"spear, Fortify and a second shield", spear.get(), nullptr, shield.get(),
         [](Character& c) { c.physicalSkills[SKILL_FORTIFY] = 4; },
         {ORDER_NORMAL_ATTACK, ORDER_GO_BERSERK, ORDER_FORTIFY, ORDER_USE_ITEM, ORDER_DEFEND_COUNTER}},
        {"sword, Fortify and a second shield", sword.get(), nullptr, shield.get(),
         [](Character& c) { c.physicalSkills[SKILL_FORTIFY] = 4; }, melee},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Character& m = members[3];
        // The reset below would wipe the member's place in the battle order, so it is kept and put
        // back.
        const uint8_t order = m.battleOrder;
        // Starting from a blank character keeps the skills of one case from opening orders in the
        // next.
        m = Character{};
        m.battleOrder = order;
        m.equipment[EQUIP_WEAPON].item = c.weapon;
        m.equipment[EQUIP_MISSILES].item = c.missile;
        m.equipment[EQUIP_SECOND_SHIELD].item = c.secondShield;
        c.skills(m);
        for (uint8_t& a : m.orderAvailable) a = 1;  // stale entries are cleared, 13..19 included
        m.deadMarker = 1;                           // the dead are computed too
        UpdateAvailableOrders();
        EXPECT_EQ(Available(m), c.expected);
    }
}

// Short weapons reach 2, 1 and 0 groups from rows 1 to 3, long ones 3, 2 and 1, and class 4 is
// unlimited in these cases. The living fill rows of two from the front, so member index 5 stands
// in row 3.
TEST_F(OrderAvailability, ReachDependsOnRangeAndRow) {
    struct Case {
        const char* what;
        ItemDef* weapon;
        int deadAhead;  // members dead from the front
        int member;
        int expected;
    };
    const Case cases[] = {
        {"no weapon", nullptr, 0, 0, 0},
        {"short, row 1", sword.get(), 0, 1, 2},
        {"short, row 2", sword.get(), 0, 2, 1},
        {"short, row 3", sword.get(), 0, 5, 0},
        {"long, row 1", spear.get(), 0, 0, 3},
        {"long, row 2", spear.get(), 0, 3, 2},
        {"long, row 3 behind five living members", spear.get(), 0, 5, 1},
        {"unlimited, row 3", bow.get(), 0, 5, 4},
        {"members 1 and 2 dead: member 3 in row 1", sword.get(), 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < kPartySize; ++i) {
            // Written for all six members, so those killed in an earlier case are alive again.
            // With two dead ahead, index 2 moves up from row 2 to row 1 and its sword reaches 2
            // instead of 1.
            members[i].deadMarker = i < c.deadAhead ? 1 : 0;
            members[i].equipment[EQUIP_WEAPON].item = c.weapon;
        }
        EXPECT_EQ(GetMemberReachClass(&members[c.member]), c.expected);
    }
    EXPECT_EQ(GetMemberReachClass(nullptr), 0);
    // Bare hands reach as far as a short weapon. Rows 0 and 4 lie outside the three real rows and
    // must give 0.
    const int unarmed[] = {0, 2, 1, 0, 0};
    for (int row = 0; row <= 4; ++row) EXPECT_EQ(GetUnarmedReach(row), unarmed[row]) << row;
}

}  // namespace
