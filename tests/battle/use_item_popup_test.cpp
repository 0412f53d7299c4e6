// Which backpack items a member may use in battle.
#include "battle/use_item_popup.h"

#include <gtest/gtest.h>

#include "content/game_types.h"
#include "party/party.h"
#include "party/party_fixtures.h"

namespace {

// Runs a table of items and classes through the rule, with a human each time, so only the item and
// the class change between rows.
TEST(ItemUsableInBattle, CategoryRaceAndClassDecide) {
  WeaponData open{};
  open.hands = 1;
  for (uint8_t &b : open.raceAllowed)
    b = 1;
  for (uint8_t &b : open.classAllowed)
    b = 1;
  // A copy of the open weapon that differs in one flag, so the mace's two rows can differ by class
  // alone.
  WeaponData closed = open;
  closed.classAllowed[CLASS_KNIGHT] = 0;
  ItemDefPtr sword{NewWeaponDef(BasicsOf(1), open)};
  ItemDefPtr mace{NewWeaponDef(BasicsOf(7), closed)};
  ItemDefPtr potion{NewPotionDef(BasicsOf(2), PotionData{})};
  ItemDefPtr lute{NewInstrumentDef(BasicsOf(3), InstrumentData{})};
  ItemDefPtr shield{NewTestShield(4, 5)};
  ItemDefPtr ring{NewTestRing(5, {})};
  ItemDefPtr book{NewBookDef(BasicsOf(6), BookData{})};
  struct Case {
    ItemDef *item;
    uint8_t characterClass;
    bool usable;
  };
  // The shield, the ring and the book are refused by category. The lute needs a bard. The weapons
  // follow their class flags, and an empty slot is refused without its item being read.
  const Case cases[] = {
      {sword.get(), CLASS_KNIGHT, true},   {potion.get(), CLASS_KNIGHT, true},
      {lute.get(), CLASS_KNIGHT, false},   {lute.get(), CLASS_BARD, true},
      {shield.get(), CLASS_KNIGHT, false}, {ring.get(), CLASS_BARD, false},
      {book.get(), CLASS_KNIGHT, false},   {mace.get(), CLASS_KNIGHT, false},
      {mace.get(), CLASS_BARD, true},      {nullptr, CLASS_KNIGHT, false},
  };
  for (const Case &c : cases) {
    Character member{};
    member.race = RACE_HUMAN;
    member.characterClass = c.characterClass;
    ItemSlot slot{};
    slot.item = c.item;
    // A count of 1 keeps a refusal from being put down to an empty stack.
    slot.count = 1;
    EXPECT_EQ(ItemUsableInBattle(member, slot), c.usable)
        << (c.item ? static_cast<int>(c.item->category) : -1) << " class "
        << static_cast<int>(c.characterClass);
  }
}

} // namespace
