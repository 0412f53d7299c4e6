// Taking a floor item into the party's backpack: the floor strip and the pointer share it.
#include "exploration/floor_pickup.h"

#include "audio/sound.h"
#include "content/item_defs.h"
#include "core/game_logs.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "party/give_items.h"
#include "party/party.h"
#include "world/floor_items.h"

namespace {

constexpr int kSoundBackpackFull = 19;
constexpr int kSoundTakeItem = 21;
constexpr LogKind kLogPickUp = 5;
constexpr const char* kPickedUpText[2] = {"Picked up %s.", ""};

const char* InLanguage(const char* const (&pair)[2]) { return pair[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0]; }

void PlayEffect(int id) {
    if (gSettings.effectsOn) PlaySoundSlot(FindSoundSlot(id), false);
}

}  // namespace

void PickUpFloorItem(FloorItem& item) {
    // An id that names no definition is not an item the party can carry: it stays where it lies.
    ItemDef* def = item.itemId > 0 ? FindItemDefById(item.itemId) : nullptr;
    if (!def) return;
    ItemSlot* slot = FindFreeBackpackSlot(&gParty);
    if (!slot) {
        PlayEffect(kSoundBackpackFull);
        return;
    }
    slot->item = def;
    slot->count = item.count;
    slot->identified = item.identified;
    slot->charges = item.charges;
    item.itemId = 0;
    AddAdventureLogLine(kLogPickUp, InLanguage(kPickedUpText), GetItemDisplayName(def, slot->identified != 0, slot->count));
    PlayEffect(kSoundTakeItem);
}
