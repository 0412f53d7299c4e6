// Giving items to the main party (backpack, stacks, then the floor) and the names items are shown by.
#include "party/give_items.h"

#include <algorithm>
#include <cstdio>

#include "core/text_table.h"
#include "party/party.h"
#include "world/floor_items.h"

namespace {

// Places an item in the backpack of gParty, on stacks already there or on the floor, and builds
// the names that items are shown by. A free slot is taken before any stack is filled up. Without
// one, the code settles whether everything can be placed before it changes a stack, so a failed
// give leaves the backpack as it was.
constexpr int32_t kStackLimit = kItemStackLimit;
constexpr int32_t kFloorCountLimit = 255;  // a floor slot keeps its count in a byte

// Shared by all calls of GetItemDisplayName: the next call overwrites the text, so keep a copy if
// two names are needed together.
char gDisplayName[kItemDisplayNameSize];

bool HoldsItem(const ItemSlot& slot, int32_t itemId) { return slot.item && slot.item->id == itemId; }

int32_t StackRoom(int32_t itemId) {
    int32_t room = 0;
    for (const ItemSlot& slot : gParty.backpack) {
        // A slot at or over the limit is left out, as it would otherwise take room away from the
        // total.
        if (HoldsItem(slot, itemId) && slot.count < kStackLimit) room += kStackLimit - slot.count;
    }
    return room;
}

void DropRest(int32_t itemId, int32_t rest, int32_t map, int32_t x, int32_t y, uint8_t identified,
              uint8_t charges) {
    // Clamped before the cast, because a rest of 300 would otherwise become 44 in the byte.
    AddFloorItem(itemId, map, x, y, static_cast<uint8_t>(std::clamp(rest, 0, kFloorCountLimit)), identified,
                 charges);
}

const char* PlaceholderKey(uint8_t category) {
    switch (category) {
        case ITEM_WEAPON: return "weaponNotID";
        case ITEM_SHIELD: return "shieldNotID";
        case ITEM_ARMOR: return "armorNotID";
        case ITEM_NECKLACE: return "necklaceNotID";
        case ITEM_RING: return "ringNotID";
        case ITEM_POTION: return "potionNotID";
        case ITEM_SCROLL: return "scrollNotID";
        case ITEM_BOOK: return "bookNotID";
        case ITEM_INGREDIENT: return "ingredientNotID";
        case ITEM_INSTRUMENT: return "instrumentNotID";
        case ITEM_KEY: return "keyNotID";
        case ITEM_MISSILE: return "missileNotID";
        default: return "unknownNotID";
    }
}

}  // namespace

int32_t ClampSlotCount(const ItemDef* def, int32_t count) {
    if (def == nullptr || !def->stackable) return 1;
    return std::clamp(count, 1, kStackLimit);
}

int GiveItemToParty(int32_t itemId, int32_t count, int32_t map, int32_t x, int32_t y, uint8_t identified,
                    uint8_t charges) {
    ItemDef* def = FindItemDefById(itemId);
    if (!def) return GIVE_FAILED;
    if (ItemSlot* slot = FindFreeBackpackSlot(&gParty)) {
        *slot = ItemSlot{def, count, identified, charges};
        return GIVE_FREE_SLOT;
    }
    const int32_t room = def->stackable ? StackRoom(itemId) : 0;
    // A negative count must not reach the loop below, where std::min would pick it and take items
    // off a stack.
    if (def->stackable && count <= 0) return GIVE_STACKED;
    // A rest that neither the stacks nor the floor can take would be lost: give nothing instead.
    if ((!def->stackable || room < count) && FindFreeFloorItemIndex() < 0) return GIVE_FAILED;
    int32_t rest = count;
    for (ItemSlot& slot : gParty.backpack) {
        if (rest == 0 || !def->stackable) break;
        if (!HoldsItem(slot, itemId) || slot.count >= kStackLimit) continue;
        // With 7 to place and a stack 3 short of the limit, 3 go here and 4 move on to the next
        // stack.
        const int32_t take = std::min(rest, kStackLimit - slot.count);
        slot.count += take;
        rest -= take;
    }
    if (rest == 0 && def->stackable) return GIVE_STACKED;
    DropRest(itemId, rest, map, x, y, identified, charges);
    return GIVE_ON_FLOOR;
}

const char* GetItemDisplayName(const ItemDef* def, bool identified, int32_t count) {
    if (!def) {
        gDisplayName[0] = '\0';
        return gDisplayName;
    }
    const char* name = identified ? def->name : GetText(gLanguage, PlaceholderKey(def->category));
    // A count of 3 is shown as "name (3x)"; a single item gets no number.
    if (count < 2) {
        std::snprintf(gDisplayName, sizeof gDisplayName, "%s", name);
    } else {
        std::snprintf(gDisplayName, sizeof gDisplayName, "%s (%dx)", name, static_cast<int>(count));
    }
    return gDisplayName;
}
