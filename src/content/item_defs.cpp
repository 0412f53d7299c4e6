// Item definitions: the record, its category data blocks, the item table and the constructors.
#include "content/item_defs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "content/definition_helpers.h"

// Builds, finds and frees item definitions, each a heap record that owns a description text and a
// raw byte block laid out by its category. The constructors with a typed struct pass it through
// NewBlockDef to NewItemDef, which copies it into a block whose size GetItemDataSize picks. They
// return the definition without entering it in gItemTable; whoever places it must keep the filled
// slots together from 0 on, because FindItemDefById gives up at the first null.
ItemDef* gItemTable[kItemTableSize];

namespace {

constexpr int32_t kWeaponUseEffect = 1;

}  // namespace

// These sizes must equal the struct sizes asserted in the header: NewItemDef allocates by this
// number, so a smaller one would cut a constructor's data and a larger one would leave zero bytes
// at the end.
uint32_t GetItemDataSize(int category) {
    switch (category) {
        case ITEM_WEAPON: return 66;
        case ITEM_SHIELD: return 35;
        case ITEM_ARMOR: return 35;
        case ITEM_NECKLACE: return 46;
        case ITEM_RING: return 46;
        case ITEM_POTION: return 13;
        case ITEM_SCROLL: return 4;
        case ITEM_BOOK: return 2;
        case ITEM_INSTRUMENT: return 2;
        case ITEM_KEY: return 3;
        case ITEM_MISSILE: return 35;
        default: return 0;
    }
}

ItemDef* FindItemDefById(int32_t id) {
    for (ItemDef* def : gItemTable) {
        if (def == nullptr) return nullptr;
        if (def->id == id) return def;
    }
    return nullptr;
}

void FreeItemDef(ItemDef* def) {
    if (def == nullptr) return;
    delete[] def->categoryData;
    delete[] def->description;
    delete def;
}

void FreeItemDefs() {
    // The loop variable is a reference to the slot, so the null is stored in the table itself and
    // no slot keeps a pointer to a freed definition.
    for (ItemDef*& def : gItemTable) {
        FreeItemDef(def);
        def = nullptr;
    }
}

ItemDef* NewItemDef(const ItemBasics& basics, uint8_t category, const uint8_t* data, uint32_t dataSize) {
    ItemDef* def = new ItemDef;
    def->id = basics.id;
    std::snprintf(def->name, sizeof(def->name), "%s", basics.name != nullptr ? basics.name : "");
    def->category = category;
    def->price = basics.price;
    def->stackable = basics.stackable ? 1 : 0;
    def->description = CopyDefinitionText(basics.description);
    def->iconFrame = basics.iconFrame;
    const uint32_t size = GetItemDataSize(category);
    if (size > 0) {
        def->categoryData = new uint8_t[size]();
        def->dataSize = size;
        // For a weapon (66 bytes), 40 bytes of data leave the last 26 zero, and of 80 bytes only
        // the first 66 are copied.
        if (data != nullptr) std::memcpy(def->categoryData, data, std::min(size, dataSize));
    }
    return def;
}

namespace {

// The struct's memory can serve as the stored block because every field is a byte; a wider field
// would bring padding and the host's byte order into it.
template <typename Block>
ItemDef* NewBlockDef(const ItemBasics& basics, uint8_t category, const Block& data) {
    return NewItemDef(basics, category, reinterpret_cast<const uint8_t*>(&data), sizeof(Block));
}

}  // namespace

ItemDef* NewWeaponDef(const ItemBasics& basics, const WeaponData& data) {
    ItemDef* def = NewBlockDef(basics, ITEM_WEAPON, data);
    def->useEffect = kWeaponUseEffect;
    return def;
}

ItemDef* NewShieldDef(const ItemBasics& basics, const ArmorData& data) {
    return NewBlockDef(basics, ITEM_SHIELD, data);
}

ItemDef* NewArmorDef(const ItemBasics& basics, const ArmorData& data) {
    return NewBlockDef(basics, ITEM_ARMOR, data);
}

ItemDef* NewJewelryDef(const ItemBasics& basics, uint8_t category, const JewelryData& data) {
    return NewBlockDef(basics, category == ITEM_RING ? ITEM_RING : ITEM_NECKLACE, data);
}

ItemDef* NewPotionDef(const ItemBasics& basics, const PotionData& data) {
    return NewBlockDef(basics, ITEM_POTION, data);
}

ItemDef* NewScrollDef(const ItemBasics& basics, const ScrollData& data) {
    return NewBlockDef(basics, ITEM_SCROLL, data);
}

ItemDef* NewBookDef(const ItemBasics& basics, const BookData& data) { return NewBlockDef(basics, ITEM_BOOK, data); }

ItemDef* NewIngredientDef(const ItemBasics& basics) { return NewItemDef(basics, ITEM_INGREDIENT, nullptr, 0); }

ItemDef* NewInstrumentDef(const ItemBasics& basics, const InstrumentData& data) {
    return NewBlockDef(basics, ITEM_INSTRUMENT, data);
}

ItemDef* NewKeyDef(const ItemBasics& basics, const KeyData& data) { return NewBlockDef(basics, ITEM_KEY, data); }

ItemDef* NewMissileDef(const ItemBasics& basics, const MissileData& data) {
    return NewBlockDef(basics, ITEM_MISSILE, data);
}

ItemDef* NewUnknownItemDef(const ItemBasics& basics) { return NewItemDef(basics, ITEM_UNKNOWN, nullptr, 0); }
