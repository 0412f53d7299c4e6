/*
 * Runs whole member actions in a small battle and checks the message code, the recorded targets
 * and damage, and what the action costs the member. A table of cases drives most of it: each case
 * changes a new fixture, scripts the random draws, performs the action and looks at the result.
 * Afflictions and tiredness can replace the order, and only after them does the order itself run.
 * The spell and song tables are global, so the fixture clears them for the test and puts the
 * earlier contents back afterwards.
 */
#include "battle/member_actions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "battle/battle_fixture.h"
#include "battle/combat_rules.h"
#include "content/item_def_fixture.h"
#include "content/songs.h"
#include "content/spells.h"
#include "party/battle_orders.h"
#include "support/random_script.h"

namespace {

// Four monsters stand in slots 0, 1, 2 and 5, which leaves gaps for the tests of targets and
// groups. Every member starts with Fortify, an order that makes no attack of its own, so a case
// has to choose what it wants to test.
class MemberActionTest : public BattleTest {
public:
    void SetUp() override {
        BattleTest::SetUp();
        // Only the pointers are saved, and the definitions stay where they are. Clearing the
        // tables matters for TearDown, which frees all entries it finds and would otherwise free
        // definitions that the tests did not make.
        std::memcpy(savedSpells, gSpellTable, sizeof savedSpells);
        std::memcpy(savedSongs, gSongTable, sizeof savedSongs);
        std::memset(gSpellTable, 0, sizeof gSpellTable);
        std::memset(gSongTable, 0, sizeof gSongTable);
        for (int slot : {0, 1, 2, 5}) {
            BattleMonster& m = gBattleMonsters[slot];
            m.definition = &rat.def;
            m.hitPoints = m.maxHitPoints = 50;
        }
        rat.def.defence = 8;
        rat.def.armorClass = 0;
        rat.def.strength = 8;
        for (Character& c : members) {
            c.stamina = c.staminaMax = 40;
            c.attributes[ATTR_ACCURACY] = 12;
            c.attributes[ATTR_STRENGTH] = 10;
            c.targetMonster = kNoTargetMonster;
            c.battleOrder = ORDER_FORTIFY;
        }
        WeaponData w{};
        w.damageMin = 3;
        w.damageMax = 3;
        w.range = RANGE_SHORT;
        w.weaponType = WEAPON_SWORD;
        sword = MakeItem(ITEM_WEAPON, w, "", "Sword");
        // The same record is reused for the crossbow, so it keeps the damage 3..3 set for the
        // sword. With the 1 point of a missile a shot does 4.
        w.weaponType = WEAPON_BOW_CROSSBOW;
        w.weaponSubtype = 1;
        w.range = RANGE_UNLIMITED;
        crossbow = MakeItem(ITEM_WEAPON, w, "", "Crossbow");
        MissileData missile{};
        missile.missileKind = MISSILE_ARROW;
        missile.damageMin = missile.damageMax = 1;
        arrows = MakeItem(ITEM_MISSILE, missile, "", "Arrow");
        missile.missileKind = MISSILE_BOLT;
        bolts = MakeItem(ITEM_MISSILE, missile, "", "Bolt");
        InstrumentData lute{};
        lute.songId = 9;
        instrument = MakeItem(ITEM_INSTRUMENT, lute, "", "Lute");
        // The ids 31 to 33 are what a Use Item order carries in orderArgument. The lute leads on
        // to song 9 through its own data.
        instrument->id = 31;
        PotionData potionData{};
        // A potion effect has three bytes: what it changes, the amount, and the mode, where 1
        // means points and 2 means percent.
        potionData.effects[0][0] = 1;  // Hit Points, 25 points
        potionData.effects[0][1] = 25;
        potionData.effects[0][2] = 1;
        potionData.effects[1][0] = 3;  // Mana, 10 %
        potionData.effects[1][1] = 10;
        potionData.effects[1][2] = 2;
        potionData.effects[2][0] = 6;  // fear, 50 %
        potionData.effects[2][1] = 50;
        potionData.effects[2][2] = 2;
        potion = MakeItem(ITEM_POTION, potionData, "", "Potion");
        potion->id = 32;
        ScrollData scrollData{};
        scroll = MakeItem(ITEM_SCROLL, scrollData, "", "Scroll");
        scroll->id = 33;
    }
    void TearDown() override {
        // Definitions placed in the tables by a case belong to the fixture and are freed here. The
        // entries must be freed before the saved pointers are copied back over them, or the case's
        // definitions would leak.
        for (SpellDef*& s : gSpellTable) {
            FreeSpellDef(s);
            s = nullptr;
        }
        for (SongDef*& s : gSongTable) {
            FreeSongDef(s);
            s = nullptr;
        }
        std::memcpy(gSpellTable, savedSpells, sizeof savedSpells);
        std::memcpy(gSongTable, savedSongs, sizeof savedSongs);
        BattleTest::TearDown();
    }

    void Arm(Character& c, ItemDef* def) { c.equipment[EQUIP_WEAPON] = ItemSlot{def, 1, 1, 0}; }
    // The backpack index is free to choose because items are found by id. The tests use several
    // slots to show that the first one has no special role.
    void Stow(ItemDef* def, int index = 0, uint8_t identified = 1) {
        gParty.backpack[index] = ItemSlot{def, 1, identified, 0};
    }

    SpellDef* savedSpells[kSpellTableSize] = {};
    SongDef* savedSongs[kSongTableSize] = {};
    DefPtr sword, crossbow, arrows, bolts, instrument, potion, scroll;
};

// One row of the action table. The functions receive the fixture and the member as arguments
// because the items are made anew for each case, so a pointer taken while the table is built would
// be stale.
struct ActionCase {
    const char* name;
    int member;
    std::function<void(MemberActionTest&, Character&)> setUp;
    std::vector<int32_t> draws;
    uint8_t code;
    std::function<void(MemberActionTest&, Character&)> check;
};

TEST_F(MemberActionTest, OrdersAndMessageCodes) {
    const auto none = [](MemberActionTest&, Character&) {};
    // A tired member recovers 2 Stamina instead of acting. Fear 60 takes effect on draws below 40,
    // and blindness and insanity of 30 on draws below 30. When fear and blindness would both
    // succeed, the message for fear remains.
    const ActionCase cases[] = {
        {"tired", 0, [](MemberActionTest&, Character& c) { c.stamina = 0; c.battleOrder = ORDER_HIDE; }, {}, 7,
         [](MemberActionTest&, Character& c) { EXPECT_EQ(c.stamina, 2); }},
        {"fear 25 is never rolled", 0,
         [](MemberActionTest&, Character& c) {
             c.afflictions[AFFLICTION_FRIGHTENED] = 25;
             c.battleOrder = ORDER_HIDE;  // the draw 0 goes to the hiding roll
         },
         {0}, 8, none},
        {"fear 60 below 40", 0, [](MemberActionTest&, Character& c) { c.afflictions[AFFLICTION_FRIGHTENED] = 60; },
         {39}, 1, none},
        {"fear 60 at 40", 0, [](MemberActionTest&, Character& c) { c.afflictions[AFFLICTION_FRIGHTENED] = 60; },
         {40}, 4, none},
        {"blind", 0, [](MemberActionTest&, Character& c) { c.afflictions[AFFLICTION_BLINDED] = 30; }, {29}, 6, none},
        {"insane", 0, [](MemberActionTest&, Character& c) { c.afflictions[AFFLICTION_INSANE] = 30; }, {29}, 2, none},
        {"fear wins over blindness", 0,
         [](MemberActionTest&, Character& c) {
             c.afflictions[AFFLICTION_FRIGHTENED] = 60;
             c.afflictions[AFFLICTION_BLINDED] = 30;
         },
         {0, 0}, 1, none},
        {"play instrument, fortify, defend", 0, [](MemberActionTest&, Character& c) { c.battleOrder = ORDER_PLAY_INSTRUMENT; },
         {}, 4, none},
        {"attack with an empty hand", 0, [](MemberActionTest&, Character& c) { c.battleOrder = ORDER_NORMAL_ATTACK; },
         {}, 4, [](MemberActionTest&, Character& c) { EXPECT_EQ(c.stamina, 38); }},
        {"short weapon from row 3", 4,
         [](MemberActionTest& t, Character& c) {
             // Member 4 stands in the third row, out of reach for a short weapon. The target is
             // picked before the reach is checked, so the result names a monster although no blow
             // is struck.
             c.battleOrder = ORDER_NORMAL_ATTACK;
             t.Arm(c, t.sword.get());
         },
         {0}, 3, [](MemberActionTest&, Character&) { EXPECT_EQ(gBattleState.partyResult.targets[0], &gBattleMonsters[0]); }},
        {"counter from row 3 strikes", 4,
         [](MemberActionTest& t, Character& c) {
             c.battleOrder = ORDER_NORMAL_ATTACK;
             t.Arm(c, t.sword.get());
             c.fightingSkills[SKILL_SWORD] = 10;
             // An inserted action is a counter: it takes its target from the queue, needs no draw
             // to pick one, and ignores the row. The two draws are therefore the hit and the
             // penetration.
             gBattleState.queue.inserted[0] = 1;
             gBattleState.queue.target[0] = &gBattleMonsters[5];
         },
         {0, 0}, kNoResultMessage,
         [](MemberActionTest&, Character&) {
             EXPECT_EQ(gBattleState.partyResult.targets[0], &gBattleMonsters[5]);
             EXPECT_EQ(gBattleState.partyResult.hit[0], 1);
             EXPECT_EQ(gBattleState.partyResult.damage[0], 2);  // 3 halved, rounded
         }},
        {"protector's strike attacks", 1,
         [](MemberActionTest& t, Character& c) {
             t.Arm(c, t.sword.get());
             c.fightingSkills[SKILL_SWORD] = 10;
             // The member still has the Fortify order from SetUp. The protector's strike changes
             // it to a normal attack, without which the member would do nothing.
             gBattleState.queue.inserted[0] = 1;
             gBattleState.queue.protectorStrike[0] = 1;
             gBattleState.queue.target[0] = &gBattleMonsters[1];
         },
         {0, 0}, kNoResultMessage,
         [](MemberActionTest&, Character& c) {
             EXPECT_EQ(c.battleOrder, ORDER_NORMAL_ATTACK);
             EXPECT_EQ(gBattleState.partyResult.hit[0], 1);
         }},
        {"armour holds", 0,
         [](MemberActionTest& t, Character& c) {
             c.battleOrder = ORDER_NORMAL_ATTACK;
             t.Arm(c, t.sword.get());
             // Penetration without skill fails before its draw, so the skill is needed for the
             // third draw, 19, to be the one that fails. The first two pick the target and hit.
             c.fightingSkills[SKILL_SWORD] = 10;
         },
         {0, 0, 19}, 5, none},
        {"a miss", 0,
         [](MemberActionTest& t, Character& c) {
             c.battleOrder = ORDER_NORMAL_ATTACK;
             // The first draw picks the target and the second, 19, misses. A miss leaves no
             // message, unlike armour that holds.
             t.Arm(c, t.sword.get());
         },
         {0, 19}, kNoResultMessage, [](MemberActionTest&, Character&) { EXPECT_EQ(gBattleState.partyResult.hit[0], 0); }},
        {"kick from row 3", 4, [](MemberActionTest&, Character& c) { c.battleOrder = ORDER_KICK; }, {}, 3, none},
        {"throw without a throwing weapon", 0,
         [](MemberActionTest& t, Character& c) {
             c.battleOrder = ORDER_THROW;
             t.Arm(c, t.sword.get());
         },
         {}, 4, none},
        {"crossbow with arrows", 0,
         [](MemberActionTest& t, Character& c) {
             c.battleOrder = ORDER_SHOOT;
             t.Arm(c, t.crossbow.get());
             // The missiles have to suit the launcher. Arrows in a crossbow end the action before
             // any draw.
             c.equipment[EQUIP_MISSILES] = ItemSlot{t.arrows.get(), 10, 1, 0};
         },
         {}, 15, none},
        {"crossbow with bolts", 0,
         [](MemberActionTest& t, Character& c) {
             c.battleOrder = ORDER_SHOOT;
             t.Arm(c, t.crossbow.get());
             c.equipment[EQUIP_MISSILES] = ItemSlot{t.bolts.get(), 10, 1, 0};
             c.fightingSkills[SKILL_BOW_CROSSBOW] = 20;
             // The member's chosen monster is used as the target, so no draw goes to picking one
             // and the shot lands on slot 5.
             c.targetMonster = 5;
         },
         {0, 0, 0}, kNoResultMessage,
         [](MemberActionTest&, Character&) {
             EXPECT_EQ(gBattleState.partyResult.targets[0], &gBattleMonsters[5]);
             EXPECT_EQ(gBattleState.partyResult.hit[0], 1);
             EXPECT_EQ(gBattleState.partyResult.damage[0], 4);
         }},
        {"hide 30 below 55", 0,
         [](MemberActionTest&, Character& c) {
             c.battleOrder = ORDER_HIDE;
             // Skill 30 hides on draws up to 54. Skill 82 succeeds at 89 and fails at 90, so a
             // high skill still leaves some draws that fail.
             c.physicalSkills[SKILL_HID_UN_CHET] = 30;
         },
         {54}, 8, [](MemberActionTest&, Character& c) { EXPECT_EQ(c.hidden, 1); }},
        {"hide 30 at 55", 0,
         [](MemberActionTest&, Character& c) {
             c.battleOrder = ORDER_HIDE;
             c.physicalSkills[SKILL_HID_UN_CHET] = 30;
         },
         {55}, 9, [](MemberActionTest&, Character& c) { EXPECT_EQ(c.hidden, 0); }},
        {"hide 82 below 90", 0,
         [](MemberActionTest&, Character& c) {
             c.battleOrder = ORDER_HIDE;
             c.physicalSkills[SKILL_HID_UN_CHET] = 82;
         },
         {89}, 8, none},
        {"hide fails but stays hidden", 0,
         [](MemberActionTest&, Character& c) {
             c.battleOrder = ORDER_HIDE;
             c.physicalSkills[SKILL_HID_UN_CHET] = 82;
             // A failed attempt does not reveal a member who is already hidden, and the message is
             // the one for success.
             c.hidden = 1;
         },
         {90}, 8, [](MemberActionTest&, Character& c) { EXPECT_EQ(c.hidden, 1); }},
        {"wardance 8 fails below 56", 0,
         [](MemberActionTest&, Character& c) {
             c.battleOrder = ORDER_WARDANCE;
             // Wardance needs a high draw where hiding needs a low one: with skill 8, 55 fails and
             // 56 succeeds. The attempt costs 10 Stamina even when it fails.
             c.physicalSkills[SKILL_WARDANCE] = 8;
         },
         {55}, 16, [](MemberActionTest&, Character& c) { EXPECT_EQ(c.stamina, 30); }},
        {"wardance 8 at 56 strikes one", 0,
         [](MemberActionTest&, Character& c) {
             c.battleOrder = ORDER_WARDANCE;
             c.physicalSkills[SKILL_WARDANCE] = 8;
         },
         {56, 0, 1}, kNoResultMessage,
         [](MemberActionTest&, Character&) {
             EXPECT_EQ(gBattleState.partyResult.targets[0], &gBattleMonsters[0]);
             EXPECT_EQ(gBattleState.partyResult.targets[1], nullptr);
             // The second draw picks the monster and the third the damage, so 1 gives 2 + 1.
             EXPECT_EQ(gBattleState.partyResult.damage[0], 3);  // 2..4
         }},
        {"wardance 60 strikes every present monster", 0,
         [](MemberActionTest&, Character& c) {
             c.battleOrder = ORDER_WARDANCE;
             c.physicalSkills[SKILL_WARDANCE] = 60;
         },
         {100}, kNoResultMessage,
         [](MemberActionTest&, Character& c) {
             // With skill 60 the dance costs 16 Stamina instead of 10. The targets are stored
             // without gaps, slot 5 directly after slot 2, and a null entry ends the list.
             EXPECT_EQ(c.stamina, 24);
             const BattleMonster* expected[] = {&gBattleMonsters[0], &gBattleMonsters[1], &gBattleMonsters[2],
                                                &gBattleMonsters[5], nullptr};
             for (int i = 0; i < 5; ++i) EXPECT_EQ(gBattleState.partyResult.targets[i], expected[i]) << i;
         }},
        {"power 9 at cost 30 with 200 Mana", 0,
         [](MemberActionTest&, Character& c) {
             uint8_t effect[kSpellEffectSize] = {};
             // At power 9 the spell would cost 9 x 30 = 270 Mana, more than the member's 200. Mana
             // has to end at 0 and not below. A cost cut down to a byte would be 14 and leave 186.
             effect[51] = 30;
             gSpellTable[0] = NewSpellDef(70, "Blast", "", SPELL_ATTACK, 1, 1, 0, 1, effect, 0, 0, 0);
             c.battleOrder = ORDER_CAST_SPELL;
             c.orderArgument = 70;
             c.powerLevel = 9;
             c.mana = 200;
         },
         {}, 13, [](MemberActionTest&, Character& c) { EXPECT_EQ(c.mana, 0); }},
        {"unknown spell", 0,
         [](MemberActionTest&, Character& c) {
             c.battleOrder = ORDER_CAST_SPELL;
             // The spell table is empty, so id 71 is not found. No message appears, but the turn
             // still costs 2 Stamina.
             c.orderArgument = 71;
         },
         {}, kNoResultMessage, [](MemberActionTest&, Character& c) { EXPECT_EQ(c.stamina, 38); }},
        {"item no longer in the backpack", 0,
         [](MemberActionTest&, Character& c) {
             c.battleOrder = ORDER_USE_ITEM;
             // Trying to use an item costs 1 Stamina even when it is gone, against 2 for an attack
             // or a spell.
             c.orderArgument = 32;
         },
         {}, 10, [](MemberActionTest&, Character& c) { EXPECT_EQ(c.stamina, 39); }},
        {"unidentified item", 0,
         [](MemberActionTest& t, Character& c) {
             c.battleOrder = ORDER_USE_ITEM;
             c.orderArgument = 32;
             // The zero marks the item as not identified, and the result is the same message as
             // for a missing item.
             t.Stow(t.potion.get(), 3, 0);
         },
         {}, 10, none},
        {"scroll is used and kept", 0,
         [](MemberActionTest& t, Character& c) {
             c.battleOrder = ORDER_USE_ITEM;
             c.orderArgument = 33;
             t.Stow(t.scroll.get(), 2);
         },
         {}, 11, [](MemberActionTest&, Character&) { EXPECT_EQ(gParty.backpack[2].count, 1); }},
        {"potion in both modes", 0,
         [](MemberActionTest& t, Character& c) {
             c.battleOrder = ORDER_USE_ITEM;
             c.orderArgument = 32;
             t.Stow(t.potion.get(), 5);
             // The potion adds 25 points to 10, which would make 35 and stops at the maximum of
             // 30. The Mana percentage is taken from the maximum of 45, since a share of the
             // current 0 would restore nothing.
             c.hitPoints = 10;
             c.hitPointsMax = 30;
             c.mana = 0;
             c.manaMax = 45;
             c.afflictions[AFFLICTION_FRIGHTENED] = 25;  // no fear roll
         },
         {}, 11,
         [](MemberActionTest&, Character& c) {
             EXPECT_EQ(c.hitPoints, 30);
             EXPECT_EQ(c.mana, 5);  // 4.5 rounds up
             EXPECT_EQ(c.afflictions[AFFLICTION_FRIGHTENED], 12);
         }},
        {"instrument leaves Stamina 3 below", 0,
         [](MemberActionTest& t, Character& c) {
             uint8_t effect[kSongEffectSize] = {};
             gSongTable[0] = NewSongDef(9, "Tune", "", SPELL_PARTY, 1, 0, effect);
             c.battleOrder = ORDER_USE_ITEM;
             c.orderArgument = 31;
             t.Stow(t.instrument.get(), 0);
             // Playing costs 3 Stamina here, 20 to 17. The next case starts from 3 and ends at
             // exactly 0.
             c.stamina = 20;
             c.physicalSkills[SKILL_MUSIC] = 5;
         },
         {0}, kNoResultMessage, [](MemberActionTest&, Character& c) { EXPECT_EQ(c.stamina, 17); }},
        {"instrument below 4 Stamina leaves 0", 0,
         [](MemberActionTest& t, Character& c) {
             uint8_t effect[kSongEffectSize] = {};
             gSongTable[0] = NewSongDef(9, "Tune", "", SPELL_PARTY, 1, 0, effect);
             c.battleOrder = ORDER_USE_ITEM;
             c.orderArgument = 31;
             t.Stow(t.instrument.get(), 0);
             c.stamina = 3;
             c.physicalSkills[SKILL_MUSIC] = 5;
         },
         {0}, kNoResultMessage, [](MemberActionTest&, Character& c) { EXPECT_EQ(c.stamina, 0); }},
        {"song fails", 0,
         [](MemberActionTest& t, Character& c) {
             uint8_t effect[kSongEffectSize] = {};
             gSongTable[0] = NewSongDef(9, "Tune", "", SPELL_PARTY, 1, 10, effect);
             c.battleOrder = ORDER_USE_ITEM;
             c.orderArgument = 31;
             t.Stow(t.instrument.get(), 0);
             // Music 10 is not enough for this song at draw 50. The failure has its own message,
             // different from that of an item that can't be used.
             c.physicalSkills[SKILL_MUSIC] = 10;
         },
         {50}, 12, none},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new battle, so the fixture is rebuilt inside the one test. TearDown
        // comes first because the test framework has already called SetUp, and a second SetUp
        // would save the cleared tables over the original pointers.
        TearDown();
        SetUp();
        Character& m = members[c.member];
        c.setUp(*this, m);
        ScopedRandomScript script(c.draws);
        PerformMemberAction(c.member, 0);
        EXPECT_EQ(gBattleState.partyResult.messageCode, c.code);
        EXPECT_EQ(gBattleState.partyResult.actor, &m);
        c.check(*this, m);
        // Whatever the order costs, Stamina must not fall below 0.
        EXPECT_GE(m.stamina, 0);
    }
}

TEST_F(MemberActionTest, DrawsUseTheirGenerators) {
    members[0].battleOrder = ORDER_WARDANCE;
    members[0].physicalSkills[SKILL_WARDANCE] = 8;
    ScopedRandomScript script({70, 0, 0});
    PerformMemberAction(0, 0);
    ASSERT_GE(script.Draws().size(), 1u);
    // The wardance roll must come from the value generator with the limits 0 and 100. The result
    // alone would not show a draw from another generator.
    EXPECT_EQ(script.Draws()[0], (ScopedRandomScript::Draw{ScopedRandomScript::kValue, 0, 100}));
}

TEST_F(MemberActionTest, CastInBattleSpendsManaAndStrikesByScope) {
    uint8_t effect[kSpellEffectSize] = {};
    effect[2] = 4;
    effect[3] = 4;
    // Scope 2 strikes a whole group, so slots 0 to 2 become targets and the monster in slot 5 does
    // not.
    effect[50] = 2;  // the target group
    effect[51] = 5;
    gSpellTable[0] = NewSpellDef(70, "Blast", "", SPELL_ATTACK, 1, 1, 0, 1, effect, 0, 0, 0);
    Character& c = members[0];
    c.battleOrder = ORDER_CAST_SPELL;
    c.orderArgument = 70;
    c.powerLevel = 2;
    c.mana = 30;
    c.physicalSkills[SKILL_MAGIC_CASTING] = 100;
    ScopedRandomScript script;
    PerformMemberAction(0, 0);
    // Power 2 doubles both the cost and the damage: 2 x 5 Mana leaves 20 of 30, and 2 x 4 gives 8
    // for each monster in the group.
    EXPECT_EQ(c.mana, 20);
    EXPECT_EQ(gBattleState.partyResult.messageCode, kNoResultMessage);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gBattleState.partyResult.targets[i], &gBattleMonsters[i]);
        EXPECT_EQ(gBattleState.partyResult.damage[i], 8);
    }
    EXPECT_EQ(gBattleState.partyResult.targets[3], nullptr);
    EXPECT_EQ(gBattleMonsters[0].hitPoints, 50);  // the result panel applies the damage
}

TEST_F(MemberActionTest, RandomMonsterIsUniformAmongTheLiving) {
    // The dead monster is left out before the draw, so there are two choices and draw 1 means slot
    // 2. Drawing among all three and rejecting the dead one would request 3.
    gBattleMonsters[1].hitPoints = 0;
    {
        ScopedRandomScript script({1});
        EXPECT_EQ(PickRandomMonsterInGroup(0), &gBattleMonsters[2]);
        EXPECT_EQ(script.Requests(), std::vector<int32_t>({2}));
    }
    // A group with no living monster and an index outside the groups both give null, which callers
    // have to expect.
    EXPECT_EQ(PickRandomMonsterInGroup(3), nullptr);
    EXPECT_EQ(PickRandomMonsterInGroup(-1), nullptr);
    EXPECT_EQ(PickRandomMonsterInGroup(4), nullptr);
}

}  // namespace
