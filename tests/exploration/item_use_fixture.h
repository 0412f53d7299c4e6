// Headless world for item use and the chest screen: the reactions world plus item definitions of every
// kind in the item table, an empty backpack, no gold, and the item sounds watched for plays.
#pragma once

#include <initializer_list>
#include <vector>

#include "content/item_defs.h"
#include "exploration/reactions_fixture.h"
#include "exploration/chest_screen.h"
#include "exploration/document_reader.h"
#include "exploration/held_item.h"
#include "exploration/loot_container.h"
#include "party/party_portraits.h"

namespace item_use_fixture {

// Builds the item world that tests derive from: SetUp clears the party's item state and fills
// gItemTable with one definition per id below, and TearDown frees them. Tests refer to items by
// id; Def turns an id into the table's pointer and Slot wraps that pointer for the backpack. Since
// slots hold pointers into the table, they are valid only between SetUp and TearDown.
inline constexpr int32_t kPotionId = 900;
inline constexpr int32_t kKeyId = 901;
inline constexpr int32_t kOtherKeyId = 902;
inline constexpr int32_t kAxeId = 903;
inline constexpr int32_t kRingId = 904;
inline constexpr int32_t kArrowId = 905;
inline constexpr int32_t kBookId = 906;
inline constexpr int32_t kSwordId = 907;
inline constexpr int32_t kHiddenRingId = 908;  // identify level 50

class ItemUseTest : public reactions_fixture::ReactionsTest {
protected:
    void SetUp() override {
        ReactionsTest::SetUp();
        for (ItemSlot& slot : gParty.backpack) slot = ItemSlot{};
        gParty.gold = 0;
        gHoveredItem = ItemSlot{};
        ResetHeldItem();
        gOpenContainer = nullptr;
        gLootContainer = LootContainer{};
        gChestScreenStart = 1;
        gChests.fill(ChestRecord{});
        // Puts each sound into the unplayed state, so a later change shows that it was played.
        for (int32_t id : {14, 18, 19, 20, 21, 22, 23, 258}) {
            gSoundSlots[id].baseVolume = 1.0f;
            gSoundSlots[id].volume = movement_fixture::kUnplayed;
        }
        // With no hook, items that fall through to the map are refused unless a test installs one.
        map_->itemUseHook = nullptr;
        // Only the first triple is filled: by the potion tests, {1, 20, 1} heals 20 points.
        AddDef(NewPotionDef(Basics(kPotionId, "Tonic", false), PotionData{0, {{1, 20, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}));
        AddDef(NewKeyDef(Basics(kKeyId, "Iron Key", false), KeyData{1, 0, 0}));
        AddDef(NewKeyDef(Basics(kOtherKeyId, "Bone Key", false), KeyData{1, 0, 0}));
        WeaponData axe{};
        axe.weaponType = WEAPON_AXE;
        AddDef(NewWeaponDef(Basics(kAxeId, "Hand Axe", false), axe));
        WeaponData sword{};
        sword.weaponType = WEAPON_SWORD;
        AddDef(NewWeaponDef(Basics(kSwordId, "Sword", false), sword));
        AddDef(NewJewelryDef(Basics(kRingId, "Ring", false), ITEM_RING, JewelryData{}));
        JewelryData hidden{};
        hidden.identifyLevel = 50;
        AddDef(NewJewelryDef(Basics(kHiddenRingId, "Odd Ring", false), ITEM_RING, hidden));
        AddDef(NewMissileDef(Basics(kArrowId, "Arrow", true), MissileData{}));
        ItemBasics book = Basics(kBookId, "Letter", false);
        book.description = "Intro|Page A|Page B";
        AddDef(NewBookDef(book, BookData{0, 0}));
    }
    void TearDown() override {
        // Only entries added through AddDef are freed, each index once, and the table entry is
        // nulled so no lookup can reach a freed definition.
        for (int index : added_) {
            FreeItemDef(gItemTable[index]);
            gItemTable[index] = nullptr;
        }
        added_.clear();
        // Backpack slots, the hovered item and the open document may still point at the freed
        // definitions, so they are cleared before the base TearDown runs.
        for (ItemSlot& slot : gParty.backpack) slot = ItemSlot{};
        gHoveredItem = ItemSlot{};
        gOpenContainer = nullptr;
        gDocumentReader.open = nullptr;
        ResetHeldItem();
        ReactionsTest::TearDown();
    }

    static ItemBasics Basics(int32_t id, const char* name, bool stackable) {
        ItemBasics b;
        b.id = id;
        b.name = name;
        b.description = "";
        b.stackable = stackable;
        return b;
    }
    // Takes ownership of def and puts it in the first empty table entry. The index has no relation
    // to the item's id.
    void AddDef(ItemDef* def) {
        int free = 0;
        while (free < kItemTableSize && gItemTable[free]) ++free;
        ASSERT_LT(free, kItemTableSize);
        gItemTable[free] = def;
        added_.push_back(free);
    }
    static ItemDef* Def(int32_t id) { return FindItemDefById(id); }
    // A slot starts unidentified and without charges; the id must already be in the table, because
    // the pointer is looked up here.
    static ItemSlot Slot(int32_t id, int32_t count = 1) { return ItemSlot{Def(id), count, 0, 0}; }

    // Holds table indices rather than pointers, so TearDown can both free the definition and null
    // its entry.
    std::vector<int> added_;
};

}  // namespace item_use_fixture
