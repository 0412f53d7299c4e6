// The pointer over items (the information view, floor pickups, hand-slot use) and using an item.
#include "exploration/held_item.h"

#include <algorithm>
#include <cmath>

#include "audio/sound.h"
#include "battle/use_item_popup.h"
#include "content/game_types.h"
#include "content/item_accessors.h"
#include "content/item_defs.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/document_reader.h"
#include "exploration/floor_pickup.h"
#include "exploration/exploration_state.h"
#include "party/give_items.h"
#include "party/item_info_panel.h"
#include "party/party.h"
#include "party/party_portraits.h"
#include "raylib.h"
#include "ui/status_toast.h"
#include "view/effect_anims.h"
#include "view/front_lookups.h"
#include "world/floor_items.h"
#include "world/locks_traps.h"
#include "world/map_record.h"
#include "world/world_state.h"

namespace {

constexpr int kViewX = 110;
constexpr int kViewY = 49;
constexpr int kSoundPotion = 14;
constexpr int kSoundUnlock = 18;
constexpr int kSoundTreeFall = 258;
constexpr LogKind kLogItem = 5;
constexpr LogKind kLogWorld = 0;
// The one place where an axe works: the party stands at (7, 10) on map 3, faces minus y, and the
// cell ahead at (7, 9) is opened.
constexpr int32_t kTreeMap = 3;
constexpr int32_t kTreeX = 7;
constexpr int32_t kTreeY = 10;
constexpr int32_t kCutWallCode = 58;

// Index 1 is used for Slovenian, index 0 for every other language. Each entry is a format string,
// so both must take the same arguments in the same order.
constexpr const char* kUnlockedText[2] = {"%s unlocked a door with %s.", ""};
constexpr const char* kReadText[2] = {"%s read %s.", ""};
constexpr const char* kDrankText[2] = {"%s drank %s.", ""};
constexpr const char* kCutText[2] = {"Cut a path through the trees.", ""};
constexpr const char* kGlobeBoatText[2] = {"The boat's power source prevents you from using the globe.", ""};

// Set by a pickup and cleared once the button is up, so one long press takes a single floor item.
uint8_t gPickupLatch = 0;
// Points into an effect record owned elsewhere, so it must not outlive that record; null when no
// effect is followed.
GfxAnimPlayer* gItemUseEffect = nullptr;

const char* InLanguage(const char* const (&pair)[2]) { return pair[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0]; }

void PlayItemSound(int id, bool restart) {
    if (gSettings.effectsOn) PlaySoundSlot(FindSoundSlot(id), restart);
}

void CannotUse() { ShowStatusToast(kItemUseToastFrames, "%s", GetText(gLanguage, "cantUseItemTXT")); }

Character* MemberAt(int index) {
    if (index < 0 || index >= kPartySize) return nullptr;
    Character* member = gParty.members[index];
    return IsMemberPresent(member) ? member : nullptr;
}

int IdentificationLevel() { return GetPartyBestKnowledgeSkill(SKILL_ARTIFACTS); }

void EndCutAnimation(SpriteAnimPlayer*) { EndItemUseAnimation(); }

// True means the axe was used up on the trees. False lets UseItemOnMember go on to its category
// switch, where an axe lands in the default case.
bool TryCutTrees(const ItemDef& def) {
    if (def.category != ITEM_WEAPON || GetWeaponType(&def) != WEAPON_AXE) return false;
    if (gExploration.itemUseAnimation || CurrentMapId() != kTreeMap || gWorld.x != kTreeX || gWorld.y != kTreeY ||
        gWorld.facing != FACING_MINUS_Y) {
        return false;
    }
    if (MapCell* cell = WritableCellAt(gWorld.currentMap, kTreeX, kTreeY - 1)) {
        cell->kind = 1;
        for (int side : {0, 2}) {
            cell->walls[side] = kCutWallCode;
            cell->passable[side] = 1;
        }
    }
    // Set before the player starts, so that EndCutAnimation clears the flag and is not overwritten
    // by it.
    gExploration.itemUseAnimation = 1;
    StartSpriteAnimPlayer(&gCutAnimation, EndCutAnimation);
    PlayItemSound(kSoundTreeFall, false);
    AddAdventureLogLine(kLogWorld, "%s", InLanguage(kCutText));
    return true;
}

// Goes from the faced cell to its door, the door's lock and the lock's key item; a gap anywhere
// ends in the same toast. The key is not spent. Without a member, as in hand-slot use, only the
// log line is left out.
void UseKey(const ItemDef& def, const Character* member) {
    int32_t fx = 0, fy = 0;
    uint8_t side = 0;
    const MapRecord* map = gWorld.currentMap;
    // The order of the tests matters: the front cell is looked up only with a map, and fx, fy and
    // side are read only after that lookup succeeds.
    const DoorRecord* door = map && GetFrontCell(gWorld.x, gWorld.y, gWorld.facing, &fx, &fy, &side)
                                 ? FindDoorPlacementAt(map, fx, fy, side)
                                 : nullptr;
    LockRecord* lock = door ? FindLockById(door->lock) : nullptr;
    if (!lock || lock->keyItem != def.id) {
        CannotUse();
        return;
    }
    lock->unlocked = 1;
    if (member) AddAdventureLogLine(kLogItem, InLanguage(kUnlockedText), member->name, def.name);
    PlayItemSound(kSoundUnlock, false);
    ShowStatusToast(kItemUseToastFrames, "%s", GetText(gLanguage, "successTXT"));
}

void DrinkPotion(ItemSlot& slot, Character* member) {
    const ItemDef& def = *slot.item;
    // A refused potion leaves before the log, sound and count, so nothing is spent.
    if (!member || !ApplyPotion(def, *member)) {
        CannotUse();
        return;
    }
    AddAdventureLogLine(kLogItem, InLanguage(kDrankText), member->name, def.name);
    // The play call below does not ask for a restart, so a potion sound still playing is stopped
    // first.
    if (gSettings.effectsOn) StopSoundId(kSoundPotion);
    PlayItemSound(kSoundPotion, false);
    if (def.useEffect > 0) {
        EffectAnimation* effect = FindEffectAnimationById(def.useEffect);
        // Drinking again while the same effect runs lets it play on. A different effect takes over
        // the pointer, and the earlier one is no longer updated or drawn here.
        if (effect && !(gItemUseEffect == &effect->player && effect->player.running)) {
            StartGfxAnimPlayer(&effect->player, nullptr);
            gItemUseEffect = &effect->player;
        }
    }
    // A count of 3 becomes 2; a count of 1 becomes 0 and the whole slot is emptied. def stays
    // valid because it refers to the definition, not to the slot.
    if (--slot.count <= 0) slot = ItemSlot{};
}

// Lowers a strength or raises a pool by a triple's amount and mode.
int32_t PercentOf(int32_t base, int amount) { return static_cast<int32_t>(std::lround(base * amount * 0.01)); }

// The information view: the hovered item's panel, identified when the party knows enough.
void ShowHeldItemInfo(bool withBackpack) {
    const int px = GetPointerX();
    const int py = GetPointerY();
    // On the chest screen gHoveredItem is taken as it stands. Elsewhere the hand slots are tried
    // first, and the backpack only if they gave no item.
    if (gWorld.inGameScreen != SCREEN_CHEST) {
        UpdateHandSlotHover();
        if (!HasItem(gHoveredItem) && withBackpack) UpdateBackpackHover(gUseItemPopup.originX, gUseItemPopup.originY);
    }
    const int level = IdentificationLevel();
    if (HasItem(gHoveredItem)) {
        ItemSlot& shown = gHoveredItem;
        if (!shown.identified && level >= GetSlotItemIdentifyLevel(shown)) shown.identified = 1;
        DrawItemInfoPanel(px + 2, py + 22, &shown, -1);
        if (shown.identified) IdentifyFirstBackpackCopy(shown.item);
        return;
    }
    FloorItem* floor = gExploration.hoveredFloorItem;
    ItemDef* def = floor && floor->itemId > 0 ? FindItemDefById(floor->itemId) : nullptr;
    if (!def) return;
    // Identification is written to the floor item itself, and before the copy is made, so the
    // panel already shows the new state.
    if (!floor->identified && level >= GetItemIdentifyLevel(def)) floor->identified = 1;
    ItemSlot copy{def, floor->count, floor->identified, floor->charges};
    DrawItemInfoPanel(px + 2, py + 22, &copy, -1);
}

// With the virtual cursor, a release counts only while primaryArming is above zero, and it spends
// the arming, so a second call for the same release returns false.
bool HandUseReleased() {
    if (!gInput.cursor.active) return IsMouseButtonReleased(MOUSE_BUTTON_LEFT);
    const bool released = gInput.device == INPUT_GAMEPAD
                              ? IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN)
                              : IsKeyReleased(KEY_COMMA);
    if (!released || gInput.cursor.primaryArming <= 0) return false;
    gInput.cursor.primaryArming = 0;
    return true;
}

bool PickupHeld() {
    if (!gInput.cursor.active) return IsMouseButtonDown(MOUSE_BUTTON_LEFT);
    return gInput.device == INPUT_GAMEPAD ? IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN)
                                          : IsKeyDown(KEY_COMMA);
}

// The right mouse button works in either cursor mode; the period key and the pad button need the
// virtual cursor.
bool InfoHeld() {
    if (IsMouseButtonDown(MOUSE_BUTTON_RIGHT)) return true;
    return gInput.cursor.active && (IsKeyDown(KEY_PERIOD) || IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_UP));
}

}  // namespace

// Matches by definition pointer and marks at most one slot per call.
void IdentifyFirstBackpackCopy(const ItemDef* def) {
    for (ItemSlot& slot : gParty.backpack) {
        if (slot.item == def && !slot.identified) {
            slot.identified = 1;
            return;
        }
    }
}

// Byte 0 of the data is skipped, then come triples of kind, amount and mode: triple 2 starts at
// byte 7. Mode 1 is a flat amount, mode 2 a percentage. The result is true once a triple is
// recognised, even if it changed nothing, so a healing potion drunk at full health is still spent.
bool ApplyPotion(const ItemDef& potion, Character& member) {
    if (member.deadMarker || !potion.categoryData || potion.dataSize < sizeof(PotionData)) return false;
    static constexpr int kAffliction[5] = {AFFLICTION_POISONED, AFFLICTION_PARALYZED, AFFLICTION_FRIGHTENED,
                                           AFFLICTION_BLINDED, AFFLICTION_INSANE};
    bool applied = false;
    for (int t = 0; t < kPotionAppliedTriples; ++t) {
        const uint8_t* triple = potion.categoryData + 1 + 3 * t;
        const int kind = triple[0];
        const int amount = triple[1];
        const int mode = triple[2];
        if (mode != 1 && mode != 2) continue;
        if (kind >= 1 && kind <= 3) {
            int32_t* pools[3][2] = {{&member.hitPoints, &member.hitPointsMax},
                                    {&member.stamina, &member.staminaMax},
                                    {&member.mana, &member.manaMax}};
            int32_t& current = *pools[kind - 1][0];
            const int32_t maximum = *pools[kind - 1][1];
            // The percentage is of the maximum, not of the current value: 25 percent of 45 is
            // 11.25, rounded to 11.
            const int32_t gain = mode == 1 ? amount : PercentOf(maximum, amount);
            // Added in 64 bits so the sum cannot overflow, then capped: 40 + 11 with a maximum of
            // 45 gives 45.
            const int64_t raised = std::min<int64_t>(static_cast<int64_t>(current) + gain, maximum);
            // A pool already above its maximum is left alone: at 50 of 45, raised is 45 and the
            // value stays 50.
            if (raised > current) current = static_cast<int32_t>(raised);
            applied = true;
        } else if (kind >= 4 && kind <= 8) {
            // Kind 4 is the first entry of kAffliction, kind 8 the last.
            uint8_t& strength = member.afflictions[kAffliction[kind - 4]];
            const int32_t drop = mode == 1 ? amount : PercentOf(strength, amount);
            // Here the percentage is of the present strength: 25 percent off 80 leaves 60. The
            // floor at zero matters because a negative result would wrap round in the uint8_t.
            strength = static_cast<uint8_t>(std::max<int32_t>(0, strength - drop));
            applied = true;
        }
    }
    return applied;
}

// A backpackIndex of zero or more replaces the slot argument, and one past the end does nothing; a
// negative index uses the slot passed in. The globe and the trees are tested before the category,
// as they depend on the item's id or the party's place.
void UseItemOnMember(int backpackIndex, int memberIndex, ItemSlot* slot) {
    if (backpackIndex >= 0) slot = backpackIndex < kBackpackSize ? &gParty.backpack[backpackIndex] : nullptr;
    if (!slot || !HasItem(*slot)) return;
    const ItemDef& def = *slot->item;
    Character* member = MemberAt(memberIndex);
    if (def.id == kStrangeGlobeId) {
        if (gParty.inBoat) {
            ShowStatusToast(kGlobeBoatToastFrames, "%s", InLanguage(kGlobeBoatText));
        } else {
            gExploration.globeSelection = -1;
            gExploration.globeOpen = 1;
        }
        return;
    }
    if (TryCutTrees(def)) return;
    switch (def.category) {
        case ITEM_KEY:
            UseKey(def, member);
            return;
        case ITEM_BOOK:
            if (member) {
                AddAdventureLogLine(kLogItem, InLanguage(kReadText), member->name,
                                    GetItemDisplayName(&def, slot->identified != 0, 1));
            }
            OpenDocument(&def);
            return;
        case ITEM_POTION:
            // With no member chosen, as in hand-slot use, a potion does nothing and shows no
            // message. The member is read directly rather than through MemberAt, and ApplyPotion
            // refuses one with a deadMarker.
            if (memberIndex < 0 || memberIndex >= kPartySize || !gParty.members[memberIndex]) return;
            DrinkPotion(*slot, gParty.members[memberIndex]);
            return;
        default: {
            // A hook that returns zero has not handled the item, which ends in the same toast as
            // having no hook.
            MapItemUseHook hook = gWorld.currentMap ? gWorld.currentMap->itemUseHook : nullptr;
            if (!hook || !hook(1, def.id, 0, 0)) CannotUse();
            return;
        }
    }
}

void EndItemUseAnimation() { gExploration.itemUseAnimation = 0; }

// At most one action per call: information comes before hand-slot use, and use before pickup.
void UpdateHeldItem(bool withBackpack) {
    if (InfoHeld()) {
        ShowHeldItemInfo(withBackpack);
    } else if (HandUseReleased()) {
        // On other screens the release does nothing, though HandUseReleased has already spent the
        // arming.
        if (gWorld.inGameScreen == SCREEN_EXPLORATION) {
            UpdateHandSlotHover();
            if (HasItem(gHoveredItem)) {
                // The use works on a copy, so its changes to the slot do not reach gHoveredItem.
                ItemSlot used = gHoveredItem;
                UseItemOnMember(-1, -1, &used);
            }
        }
    } else if (PickupHeld()) {
        FloorItem* floor = gExploration.hoveredFloorItem;
        if (floor && !gPickupLatch) {
            gPickupLatch = 1;
            PickUpFloorItem(*floor);
        }
    }
    // Outside the chain above, so the latch also clears while the information view is held.
    if (!PickupHeld()) gPickupLatch = 0;
}

// Advances the players as well as drawing them, so a second call in a frame would speed them up.
// Each running flag is read after the update, which may have ended the animation.
void DrawItemUseAnimations() {
    if (gExploration.itemUseAnimation) {
        UpdateSpriteAnimPlayer(&gCutAnimation);
        if (gCutAnimation.running) DrawSpriteAnimPlayer(&gCutAnimation, kViewX, kViewY, 1.0f, 0, false);
    }
    if (gItemUseEffect) {
        UpdateGfxAnimPlayer(gItemUseEffect);
        if (gItemUseEffect->running) {
            DrawGfxAnimPlayer(gItemUseEffect, kViewX, kViewY, 1.0f, 0, false);
        } else {
            gItemUseEffect = nullptr;
        }
    }
}

GfxAnimPlayer* GetItemUseEffect() { return gItemUseEffect; }

// Forgets the effect without stopping its player.
void ResetHeldItem() {
    gPickupLatch = 0;
    gItemUseEffect = nullptr;
}
