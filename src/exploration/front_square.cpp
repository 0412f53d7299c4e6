// Using the square in front of the party, drinking at fountains, and the floor items of the party's cell.
#include "exploration/front_square.h"

#include <cmath>
#include <cstdio>

#include "content/item_defs.h"
#include "core/game_logs.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/cell_triggers.h"
#include "exploration/chest_screen.h"
#include "exploration/exploration_state.h"
#include "exploration/party_movement.h"
#include "frontend/load_save_dialog.h"
#include "frontend/options_screen.h"
#include "party/armor_rules.h"
#include "party/party.h"
#include "party/party_portraits.h"
#include "party/race_class_rules.h"
#include "raylib.h"
#include "ui/status_toast.h"
#include "view/front_lookups.h"
#include "view/view2d_front.h"
#include "world/doors_chests.h"
#include "world/events.h"
#include "world/floor_items.h"
#include "world/levers_fountains.h"
#include "world/map_record.h"
#include "world/running_event.h"
#include "world/secret_buttons.h"
#include "world/teleports_objects.h"
#include "world/world_sound.h"
#include "world/world_state.h"

namespace {

// Turns a use command into an action on the party's surroundings, lets a member drink, and lists
// what lies on the party's cell. InteractWithFront picks a single target by fixed priority; most
// targets act at once, while a fountain only raises frontUseChoice. RunFountainChoice then waits
// for a portrait and hands the member to UseFrontSquare, which looks the fountain up again from
// the party's position. ApplyFountain changes the member, and only after it succeeds do the sound,
// toast, log line and use count follow. ListFloorItemsAt stands apart and fills the floor strip's
// fields in gExploration.
constexpr int32_t kSoundLeverPulled = 34;
constexpr int32_t kSoundLeverJammed = 19;
constexpr int32_t kSoundHiddenButton = 26;
constexpr int32_t kSoundDrink = 14;
constexpr int32_t kSoundHarmfulDrink = 37;
constexpr LogKind kLogFountain = 5;
constexpr uint8_t kDeadMarker = 10;
constexpr int kMessageSize = 256;

constexpr const char* kPulledText[2] = {"Pulled a lever.", ""};
constexpr const char* kJammedLogText[2] = {"Tried a lever, but it is jammed.", ""};
constexpr const char* kPressedText[2] = {"Pressed a hidden button.", ""};
constexpr const char* kDrankText[2] = {"%s drank from a fountain. %s", ""};

// Index 6 is the dead marker.
constexpr int kFountainAfflictions = 7;
// Both affliction tables and AfflictionSlot take the same index from the fountain's amount, so
// their order must stay in step.
constexpr const char* kAfflictionNames[kFountainAfflictions] = {"Poison", "Sleep", "Paralyze", "Fear",
                                                                "Blindness", "Insanity", "Death"};
constexpr const char* kAfflictionVerbs[kFountainAfflictions] = {"is poisoned", "falls asleep", "is paralyzed",
                                                                "is terrified", "is blinded", "goes insane", "dies"};

const char* InLanguage(const char* const (&pair)[2]) { return pair[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0]; }
const char* Text(const char* key) { return GetText(gLanguage, key); }

// frontUseChoice is part of the list, so a second use cannot start while a drinker is being
// chosen. The list is shorter than IsPopupOpen: an open container or the quick-load countdown, for
// instance, does not stop a use here.
bool IsUseBlocked() {
    const ExplorationState& s = gExploration;
    return gParty.resting || gLoadSaveDialogOpen || s.globeOpen || s.itemUseAnimation || gOptionsPanel.open ||
           s.searchRunning || s.useItemPopupOpen || s.itemMemberChoice || s.teleportPromptOpen || s.castPopupOpen ||
           s.frontUseChoice || gRunningEvent != nullptr;
}

// A button counts only while its target cell still has at least one wall value above 0. Once the
// last one is gone the button is no longer found, and so cannot be pressed again through
// FindLiveSecretButton.
bool IsSecretButtonLive(const SecretButton& button) {
    const MapCell* cell = CellAt(FindMapById(button.targetMap), button.targetX, button.targetY);
    if (!cell) return false;
    for (int32_t wall : cell->walls) {
        if (wall > 0) return true;
    }
    return false;
}

// The front cell's side facing the party; null when the cell ahead lies off the grid.
const MapCell* FrontCell(int32_t* x, int32_t* y, uint8_t* side) {
    // The outputs mean something only when the result is not null, so callers test the cell before
    // they read the side.
    if (!GetFrontCell(gWorld.x, gWorld.y, gWorld.facing, x, y, side)) return nullptr;
    return CellAt(gWorld.currentMap, *x, *y);
}

void UseObject(const WorldObject& object) {
    // A destination whose map does not exist is ignored and the party stays put. The automap
    // reveal runs either way, and after the move when there is one.
    if (object.hasDestination == 1 && FindMapById(object.destMap)) {
        PlacePartyAt(object.destMap, object.destX, object.destY, -1);
    }
    RevealAutomapAroundParty();
}

}  // namespace

void PullLever(LeverRecord& lever) {
    // The latch and the toast keep a repeated call from flipping the lever straight back or
    // stacking messages.
    if (gInput.mouseButtonLatch != 0 || gStatusToast.frames > 0) return;
    // A lever already at state 1 that is not reversible answers exactly like a jammed one, so it
    // can be pulled only once.
    if (lever.jammed == 1 || (lever.state == 1 && lever.reversible != 1)) {
        ShowStatusToast(kStatusDefaultFrames, "%s", Text("jammedTXT"));
        AddAdventureLogLine(0, "%s", InLanguage(kJammedLogText));
        PlayWorldSound(kSoundLeverJammed);
        return;
    }
    // The state flips before the effect runs, and a reversible lever applies the same effect with
    // the same arguments in both directions.
    lever.state = lever.state == 1 ? 0 : 1;
    if (lever.effectType > 0) {
        ApplyWorldEffect(lever.effectType, lever.effectArgs[0], lever.effectArgs[1], lever.effectArgs[2],
                         lever.effectArgs[3]);
    }
    gInput.mouseButtonLatch = kLeverRepeatFrames;
    AddAdventureLogLine(0, "%s", InLanguage(kPulledText));
    PlayWorldSound(kSoundLeverPulled);
}

// The hover pointer is dropped after the press, so a button just used does not stay marked as the
// one under the pointer.
void PressButton(SecretButton* button) {
    PressSecretButton(button);
    gHoveredSecretButton = nullptr;
    AddAdventureLogLine(0, "%s", InLanguage(kPressedText));
    PlayWorldSound(kSoundHiddenButton);
}

namespace {

// Mode 1: the value; mode 2: that percent of the maximum, rounded in single precision; else refused.
bool ModeAmount(int32_t mode, int32_t value, int32_t maximum, int32_t* amount) {
    // A refusal leaves amount untouched. In mode 2 halves round away from zero: 10 percent of a
    // maximum of 45 is 4.5 and gives 5.
    if (mode == 1) {
        *amount = value;
        return true;
    }
    if (mode == 2) {
        *amount = static_cast<int32_t>(std::round(static_cast<float>(maximum) * static_cast<float>(value) / 100.0f));
        return true;
    }
    return false;
}

// Caps at the maximum: 30 plus 20 with a maximum of 45 gives 45. The unsigned sum keeps a very
// large gain from overflowing a signed integer, and it then compares as above the maximum.
int32_t AddUpTo(int32_t current, int32_t gain, int32_t maximum) {
    const uint32_t sum = static_cast<uint32_t>(current) + static_cast<uint32_t>(gain);
    return sum > static_cast<uint32_t>(maximum) ? maximum : static_cast<int32_t>(sum);
}

// Does no range check of its own; callers first make sure that the index is 0..6.
uint8_t* AfflictionSlot(Character& c, int32_t index) {
    return index == kFountainAfflictions - 1 ? &c.deadMarker : &c.afflictions[index];
}

// A skill of one area by kind 8..11; null outside the area's table.
uint8_t* FountainSkill(Character& c, int32_t kind, int32_t index) {
    struct Area {
        uint8_t* skills;
        int32_t count;
    };
    const Area areas[4] = {{c.fightingSkills, kFightingSkillCount},
                           {c.physicalSkills, kPhysicalSkillCount},
                           {c.knowledgeSkills, kKnowledgeSkillCount},
                           {c.ancientSkills, kAncientSkillCount}};
    // Only kinds 8..11 may reach this, as the subtraction gives the table row directly; the switch
    // in ApplyFountain sees to that.
    const Area& area = areas[kind - 8];
    return index >= 0 && index < area.count ? &area.skills[index] : nullptr;
}

// Refuses instead of capping: with a limit of 20, a value of 19 raised by 2 stays 19 and the drink
// fails. The 64-bit sum keeps the test right for large amounts, and a result below 0 is refused
// too.
bool Raise(uint8_t* value, int32_t by, int32_t limit) {
    const int64_t result = int64_t{*value} + by;
    if (result > limit || result < 0) return false;
    *value = static_cast<uint8_t>(result);
    return true;
}

// The drink's effect on the member; false (nothing changed) when the kind refuses. harmful is set for 6, 7.
bool ApplyFountain(const FountainRecord& f, Character& c, char* message, bool* harmful) {
    // The same fields change meaning with the kind. For kinds 1..3, 6 and 15, a is the value and b
    // its mode. For 4, 5 and 7..11, a is the index of an affliction, attribute or skill and b the
    // amount. Kind 16 spreads a, b and extra over hit points, stamina and mana.
    const int32_t a = f.amount;
    const int32_t b = f.amountMode;
    const int32_t extra = f.extra;
    int32_t amount = 0;
    *harmful = false;
    switch (f.effectKind) {
        case 1:
            // The mode is checked before anything changes, as the caller relies on a refusal
            // having no effect. A member already at the maximum is not refused here, so such a
            // drink still spends a use; kind 15 differs.
            if (!ModeAmount(b, a, c.hitPointsMax, &amount)) return false;
            c.hitPoints = AddUpTo(c.hitPoints, amount, c.hitPointsMax);
            std::snprintf(message, kMessageSize, "%s", Text("healedTXT"));
            return true;
        case 2:
            if (!ModeAmount(b, a, c.staminaMax, &amount)) return false;
            c.stamina = AddUpTo(c.stamina, amount, c.staminaMax);
            std::snprintf(message, kMessageSize, "%s", Text("refreshedTXT"));
            return true;
        case 3:
            if (!ModeAmount(b, a, c.manaMax, &amount)) return false;
            c.mana = AddUpTo(c.mana, amount, c.manaMax);
            std::snprintf(message, kMessageSize, "%s", Text("mpRestoredTXT"));
            return true;
        case 4: {
            if (a < 0 || a >= kFountainAfflictions) return false;
            uint8_t* s = AfflictionSlot(c, a);
            // An affliction that is not present refuses the drink. Index 6 always stops here:
            // UseFrontSquare turns away members with a dead marker, so the marker of anyone who
            // gets this far is 0.
            if (*s == 0 || (extra != 1 && extra != 2)) return false;
            int64_t left = 0;
            if (extra == 1) {
                left = b >= *s ? 0 : int64_t{*s} - b;
            } else {
                // For extra 2, b is a percentage of the present severity: 50 reduced by 25 percent
                // loses 12.5, rounded to 13, and leaves 37. For extra 1, b is subtracted as points
                // and stops at 0.
                left = int64_t{*s} - static_cast<int64_t>(std::round(static_cast<float>(*s) * static_cast<float>(b) / 100.0f));
            }
            *s = static_cast<uint8_t>(left < 0 ? 0 : left > 255 ? 255 : left);
            // The table text is itself the format string and gets a single string argument, so a
            // translation may hold no more than one %s.
            std::snprintf(message, kMessageSize, Text("reducedSeverityTXT"), kAfflictionNames[a]);
            return true;
        }
        case 5:
            // The range test comes first so that the array is not indexed with a bad value; Raise
            // then enforces the limit of 20.
            if (a < 0 || a >= kAttributeCount || !Raise(&c.attributes[a], b, 20)) return false;
            std::snprintf(message, kMessageSize, Text("attributeIncreasedTXT"), GetAttributeName(a));
            return true;
        case 6: {
            if (c.hitPoints <= 0) return false;
            if (b == 1) {
                amount = a;
            } else if (!ModeAmount(b, a, c.hitPointsMax, &amount)) {
                return false;
            }
            c.hitPoints -= amount;
            // Loss down to 0 or below kills: 8 hit points less 12 gives -4, stored as 0 with the
            // dead marker set. From then on UseFrontSquare refuses this member.
            if (c.hitPoints <= 0) {
                c.hitPoints = 0;
                c.deadMarker = kDeadMarker;
            }
            *harmful = true;
            std::snprintf(message, kMessageSize, "%s", Text("ouchTXT"));
            return true;
        }
        case 7: {
            if (a < 0 || a >= kFountainAfflictions) return false;
            uint8_t* s = AfflictionSlot(c, a);
            // Adds to what is already there and keeps the result within 0..100, so 90 plus 25 ends
            // at 100. The wider type holds the sum before it is cut to a byte.
            const int64_t value = int64_t{*s} + b;
            *s = static_cast<uint8_t>(value > 100 ? 100 : value < 0 ? 0 : value);
            *harmful = true;
            std::snprintf(message, kMessageSize, "%s %s!", c.name, kAfflictionVerbs[a]);
            return true;
        }
        case 8:
        case 9:
        case 10:
        case 11: {
            uint8_t* skill = FountainSkill(c, f.effectKind, a);
            if (!skill) return false;
            // The old value has to be saved before Raise overwrites it, as the mana adjustment
            // below is given the skill from before the drink.
            const uint8_t old = *skill;
            if (!Raise(skill, b, 100)) return false;
            // The kind is tested along with the index because the same index in another area names
            // a different skill.
            if (f.effectKind == 11 && a == SKILL_HIGHER_MAGIC) AdjustManaForHigherMagic(&c, old);
            std::snprintf(message, kMessageSize, Text("skillIncreasedTXT"), GetSkillName(f.effectKind - 8, a));
            return true;
        }
        case 12:
            // Current value and maximum rise together, so the gap between them stays: 20 of 30
            // with an amount of 5 becomes 25 of 35.
            c.hitPoints += a;
            c.hitPointsMax += a;
            std::snprintf(message, kMessageSize, Text("attributeIncreasedTXT"), Text("HPTXT"));
            return true;
        case 13:
            c.stamina += a;
            c.staminaMax += a;
            std::snprintf(message, kMessageSize, Text("attributeIncreasedTXT"), Text("STTXT"));
            return true;
        case 14:
            // A member without a mana pool is refused, so this kind cannot create one.
            if (c.manaMax == 0) return false;
            c.mana += a;
            c.manaMax += a;
            std::snprintf(message, kMessageSize, Text("attributeIncreasedTXT"), Text("MPTXT"));
            return true;
        case 15: {
            // With the mode settled here, the three ModeAmount calls below cannot fail and their
            // results need no check.
            if (b != 1 && b != 2) return false;
            // Refuses only when all three values are full; one gap is enough. A member without
            // mana counts as full there, with 0 of 0.
            if (c.hitPoints >= c.hitPointsMax && c.stamina >= c.staminaMax && c.mana >= c.manaMax) return false;
            int32_t hp = 0, st = 0, mp = 0;
            // In mode 2 each amount is a percentage of that value's own maximum, while mode 1
            // gives the same number to all three.
            ModeAmount(b, a, c.hitPointsMax, &hp);
            ModeAmount(b, a, c.staminaMax, &st);
            ModeAmount(b, a, c.manaMax, &mp);
            c.hitPoints = AddUpTo(c.hitPoints, hp, c.hitPointsMax);
            c.stamina = AddUpTo(c.stamina, st, c.staminaMax);
            c.mana = AddUpTo(c.mana, mp, c.manaMax);
            std::snprintf(message, kMessageSize, "%s", Text("refreshedTXT"));
            return true;
        }
        case 16:
            c.hitPoints += a;
            c.hitPointsMax += a;
            c.stamina += b;
            c.staminaMax += b;
            // Without a mana pool the extra gain is left out but the drink still succeeds, unlike
            // kind 14, and the message names two values instead of three.
            if (c.manaMax != 0) {
                c.mana += extra;
                c.manaMax += extra;
            }
            if (c.manaMax != 0) {
                std::snprintf(message, kMessageSize, Text("attribute3IncreasedTXT"), Text("HPTXT"), Text("STTXT"),
                              Text("MPTXT"));
            } else {
                std::snprintf(message, kMessageSize, Text("attribute2IncreasedTXT"), Text("HPTXT"), Text("STTXT"));
            }
            return true;
        default:
            return false;
    }
}

void RefuseDrink() { ShowStatusToast(kStatusDefaultFrames, "%s", Text("cantTXT")); }

}  // namespace

SecretButton* FindLiveSecretButton(int32_t x, int32_t y, int32_t side) {
    const int32_t mapId = CurrentMapId();
    SecretButton* found = nullptr;
    for (SecretButton& button : gSecretButtons) {
        // An id of -1 ends the list, so entries behind it are not looked at. The loop does not
        // stop at a match: if several live buttons share a side, the last one wins.
        if (button.id == -1) break;
        if (button.map == mapId && button.x == x && button.y == y && button.side == side && IsSecretButtonLive(button)) {
            found = &button;
        }
    }
    return found;
}

void InteractWithFront() {
    if (IsUseBlocked()) return;
    const int32_t mapId = CurrentMapId();
    // Chest and object are looked up on the party's own cell; lever, event, fountain and button
    // belong to the side of the cell ahead.
    ChestRecord* chest = FindChestAt(mapId, gWorld.x, gWorld.y);
    WorldObject* object = FindObjectAtCell(gWorld.x, gWorld.y, mapId);
    int32_t fx = 0, fy = 0;
    uint8_t side = 0;
    const MapCell* front = FrontCell(&fx, &fy, &side);
    LeverRecord* lever = nullptr;
    EventRecord* spot = nullptr;
    FountainRecord* fountain = nullptr;
    SecretButton* button = nullptr;
    if (front) {
        if (front->levers[side] > 0) lever = FindLeverById(front->levers[side]);
        if (front->events[side] > 0) spot = FindEventById(front->events[side]);
        if (front->fountains[side] > 0) fountain = FindFountainById(front->fountains[side]);
        button = FindLiveSecretButton(fx, fy, side);
    }
    // Set even when a target of higher priority is used below, and cleared to null when there is
    // no live button ahead.
    gHoveredSecretButton = button;
    // The order of the branches is the priority, and one call uses one target at most. A chest
    // underfoot therefore hides a fountain ahead until the party steps away or turns that branch
    // off by removing the chest.
    if (chest) {
        OpenChest(chest);
    } else if (fountain) {
        // Nobody drinks yet; RunFountainChoice carries on from this flag.
        gExploration.frontUseChoice = 1;
    } else if (object) {
        UseObject(*object);
    } else if (lever) {
        PullLever(*lever);
    } else if (spot) {
        if (gInput.mouseButtonLatch == 0) SearchArea();
    } else if (button) {
        PressButton(button);
    }
}

void UseFrontSquare(int32_t member) {
    int32_t fx = 0, fy = 0;
    uint8_t side = 0;
    const MapCell* front = FrontCell(&fx, &fy, &side);
    // With no fountain ahead this returns silently, while a member or fountain that cannot be used
    // gets the refusal toast.
    if (!front || front->fountains[side] <= 0) return;
    FountainRecord* fountain = FindFountainById(front->fountains[side]);
    if (!fountain) return;
    Character* c = member >= 0 && member < kPartySize ? gParty.members[member] : nullptr;
    // usesLeft of -1 means unlimited, and 0 or another negative value means empty. An empty name
    // marks a party slot with nobody in it.
    if (!c || c->name[0] == '\0' || c->deadMarker || (fountain->usesLeft != -1 && fountain->usesLeft <= 0) ||
        fountain->effectKind < 1 || fountain->effectKind > 16) {
        RefuseDrink();
        return;
    }
    char message[kMessageSize];
    bool harmful = false;
    if (!ApplyFountain(*fountain, *c, message, &harmful)) {
        RefuseDrink();
        return;
    }
    PlayWorldSound(kSoundDrink);
    if (harmful) PlayWorldSound(kSoundHarmfulDrink);
    // The message goes in as an argument, not as the format, since it can contain a member's name
    // and a percent sign there must not be interpreted.
    ShowStatusToast(kStatusDefaultFrames, "%s", message);
    AddAdventureLogLine(kLogFountain, InLanguage(kDrankText), c->name, message);
    // Reached only after a drink that worked, so refusals cost nothing. Unlimited fountains keep
    // their -1, and one with a single use left goes to 0 and refuses from then on.
    if (fountain->usesLeft > 0) --fountain->usesLeft;
}

void RunFountainChoice() {
    ExplorationState& s = gExploration;
    if (!s.frontUseChoice) return;
    // Cancelling is tested before choosing, so it wins if both happen in the same frame.
    if (IsKeyPressed(KEY_ESCAPE) || IsActionButtonPressed(ACTION_SECONDARY)) {
        s.frontUseChoice = 0;
        return;
    }
    if (!IsActionButtonReleased(ACTION_PRIMARY)) return;
    const int member = GetPortraitIndexUnderCursor();
    // A release away from the portraits leaves the choice open for another try.
    if (member < 0 || member >= kPartySize) return;
    UseFrontSquare(member);
    // The choice closes whether the drink worked or was refused; another try needs a new use of
    // the fountain.
    s.frontUseChoice = 0;
    s.portraitArmed = 0;
}

void ListFloorItemsAt(int32_t mapId, int32_t x, int32_t y) {
    ExplorationState& s = gExploration;
    int count = 0;
    for (int32_t& entry : s.floorItems) entry = -1;
    // Rebuilds the strip from nothing in slot order and stops at five, so further items show up
    // only once earlier ones are taken. Entries are indices into gFloorItems, not copies.
    for (int i = 0; i < kFloorItemSlots && count < kFloorStripSize; ++i) {
        const FloorItem& item = gFloorItems[i];
        if (item.itemId <= 0 || item.map != mapId || item.x != x || item.y != y) continue;
        // Ids without a definition are left out, matching PickUpFloorItem, which would refuse to
        // take them.
        if (!FindItemDefById(item.itemId)) continue;
        s.floorItems[count++] = i;
    }
    // A different cell starts with its first item selected; on the same cell the selection is kept
    // as far as it still fits.
    if (s.floorCellMap != mapId || s.floorCellX != x || s.floorCellY != y) {
        s.floorCellMap = mapId;
        s.floorCellX = x;
        s.floorCellY = y;
        s.selectedFloorItem = count > 0 ? 0 : -1;
        return;
    }
    if (count == 0) {
        s.selectedFloorItem = -1;
    } else if (s.selectedFloorItem >= count) {
        // With three items and the last one selected at index 2, taking one leaves a count of 2
        // and moves the selection to 1.
        s.selectedFloorItem = count - 1;
    } else if (s.selectedFloorItem < 0) {
        // Covers an item that turns up on a cell that was empty at the previous listing.
        s.selectedFloorItem = 0;
    }
}
