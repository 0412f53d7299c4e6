// The saved game's "world", "members" and "party" sections: builders and appliers.
#include "frontend/save_party_sections.h"

#include <cstring>

#include "party/battle_orders.h"
#include "content/item_defs.h"
#include "core/game_state.h"
#include "world/map_record.h"
#include "world/world_state.h"

namespace {

// The highest byte values the readers below accept. A byte above its limit is replaced by a
// fallback, or makes the reader keep the old value, so a raised enum or party size must be matched
// here.
constexpr uint8_t kLastFacing = FACING_MINUS_X;
constexpr uint8_t kLastDayPhase = DAY_PHASE_DUSK;
constexpr uint8_t kLastOrder = ORDER_THROW;
constexpr uint8_t kLastPartyIndex = kPartySize - 1;  // 5
constexpr uint8_t kLastTargetMonster = 4;
constexpr uint8_t kLastTargetGroup = 3;
// Stands for no chosen monster. It lies above kLastTargetMonster, so a stored 255 reads back as
// 255, just as an out-of-range 5 does.
constexpr uint8_t kNoTargetMonster = 255;
constexpr uint8_t kLastPickAttribute = kAttributeCount - 1;  // 7

// Reads that give 0 when the value is missing, for the fields the format sets to 0.
uint8_t U8Or0(ByteReader& r) {
    // The result of the read is ignored, so the 0 set here is what a record that has run out
    // gives. The four readers below work the same way.
    uint8_t v = 0;
    ReadU8(r, &v);
    return v;
}
int8_t I8Or0(ByteReader& r) {
    int8_t v = 0;
    ReadI8(r, &v);
    return v;
}
int16_t I16Or0(ByteReader& r) {
    int16_t v = 0;
    ReadI16(r, &v);
    return v;
}
int32_t I32Or0(ByteReader& r) {
    int32_t v = 0;
    ReadI32(r, &v);
    return v;
}
uint8_t FlagOr0(ByteReader& r) { return U8Or0(r) != 0 ? 1 : 0; }

// Goes byte by byte, so an array cut off part-way keeps the bytes that are there and gets 0 for
// the rest: with 3 bytes left for an 8-byte array, 3 are taken and 5 become 0.
void ReadBytesOr0(ByteReader& r, uint8_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) out[i] = U8Or0(r);
}

// Seven bytes: the definition's id in four, then count, identified and charges. The definition is
// stored by id because a pointer means nothing in a later run; id 0 marks an empty slot.
void WriteItemSlot(ByteWriter& w, const ItemSlot& slot) {
    WriteI32(w, slot.item ? slot.item->id : 0);
    WriteU8(w, static_cast<uint8_t>(slot.count));
    WriteU8(w, slot.identified);
    WriteU8(w, slot.charges);
}

// An id without definition empties the slot; the count and the two bytes are still taken.
void ReadItemSlot(ByteReader& r, ItemSlot* slot) {
    const int32_t id = I32Or0(r);
    // Id 0 skips the lookup, as it is the writer's mark for an empty slot.
    slot->item = id != 0 ? FindItemDefById(id) : nullptr;
    slot->count = U8Or0(r);
    slot->identified = FlagOr0(r);
    slot->charges = U8Or0(r);
}

// One kind of timed modifier as the file's 6-byte groups: bonus, its duration, malus, its duration.
void WriteTimedGroups(ByteWriter& w, const int8_t* bonus, const int16_t* bonusDuration, const int8_t* malus,
                      const int16_t* malusDuration, int count) {
    // The four arrays run in parallel, and entry i of each makes up one group. Single fields can
    // be passed by address with a count of 1, as the armor modifier is.
    for (int i = 0; i < count; ++i) {
        WriteI8(w, bonus[i]);
        WriteI16(w, bonusDuration[i]);
        WriteI8(w, malus[i]);
        WriteI16(w, malusDuration[i]);
    }
}

// Must take the values in WriteTimedGroups' order. Groups beyond the record's end become 0 in
// bonus, malus and both durations.
void ReadTimedGroups(ByteReader& r, int8_t* bonus, int16_t* bonusDuration, int8_t* malus, int16_t* malusDuration,
                     int count) {
    for (int i = 0; i < count; ++i) {
        bonus[i] = I8Or0(r);
        bonusDuration[i] = I16Or0(r);
        malus[i] = I8Or0(r);
        malusDuration[i] = I16Or0(r);
    }
}

// Written in place of a party slot that holds no member, so that slot still fills a record of full
// size.
const Character kEmptyMember{};

}  // namespace

// The order and widths here are the file format. ReadWorldSection reads them back, and
// ReadWorldSummary in save_slot_rules.cpp walks the same bytes for the slot list, so a change here
// needs both of them and the section version.
void WriteWorldSection(ByteWriter& w) {
    const MapRecord* map = gWorld.currentMap;
    WriteI32(w, gWorld.reserved);
    // Without a current map the id is 0 and the name empty; the slot list shows such a save as an
    // empty slot, because its area id is below 1.
    WriteI32(w, map ? map->id : 0);
    WriteCountedText(w, map ? map->name : "", kSavedMapNameMax);
    WriteI32(w, gWorld.x);
    WriteI32(w, gWorld.y);
    WriteU8(w, gWorld.facing);
    WriteI32(w, gWorld.stepToggle);
    WriteU8(w, gWorld.dayPhase);
    WriteI32(w, gWorld.clockTicks);
    WriteU8(w, gWorld.inGameScreen);
    WriteI64(w, gGameStartTime);
    WriteI32(w, gPlaySeconds);
}

// Reads the fields in WriteWorldSection's order. Checked values go through locals first, so a
// value that is refused still moves the reader on to the next field.
void ReadWorldSection(ByteReader& r, const SaveSectionContext& context) {
    gWorld.reserved = I32Or0(r);
    int32_t mapId = 0;
    // The map id is taken only with the map it names, so the id and the current map never disagree.
    if (ReadI32(r, &mapId) && SetCurrentMapById(mapId)) gWorld.mapId = mapId;
    // The stored name serves the slot list. Here it is only passed over by its length, so that the
    // reader stands at x.
    uint32_t nameLength = 0;
    ReadU32(r, &nameLength);
    SkipBytes(r, nameLength);
    // Place and facing are taken together or not at all: with a good x and y but a facing above
    // kLastFacing, the party keeps its old place as well as its old facing.
    const int32_t x = I32Or0(r);
    const int32_t y = I32Or0(r);
    const uint8_t facing = U8Or0(r);
    if (IsOnMapGrid(x, y) && facing <= kLastFacing) {
        gWorld.x = x;
        gWorld.y = y;
        gWorld.facing = facing;
    }
    gWorld.stepToggle = I32Or0(r);
    const uint8_t dayPhase = U8Or0(r);
    gWorld.dayPhase = dayPhase <= kLastDayPhase ? dayPhase : uint8_t{DAY_PHASE_DAY};
    gWorld.clockTicks = I32Or0(r);
    // Takes the stored screen byte only to bring the reader to the start time.
    U8Or0(r);
    // Games are saved only in exploration; any other screen would start without its set-up.
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    // The start time exists from version 2 on. Its width follows the file's header and not the
    // section's version: 4 bytes with shortTime, else 8.
    if (context.version >= 2) {
        int64_t startTime = 0;
        if (context.shortTime) {
            startTime = I32Or0(r);
        } else {
            ReadI64(r, &startTime);
        }
        // A missing, zero or negative start time leaves the current one standing.
        if (startTime > 0) gGameStartTime = startTime;
    }
    // Versions 1 and 2 carry no played seconds and leave both counters alone. From version 3 on
    // the frame count restarts with the loaded seconds, so no frames counted before the load are
    // added to them.
    if (context.version >= 3) {
        gPlaySeconds = I32Or0(r);
        gPlayFrames = 0;
    }
}

// Must produce exactly kMemberRecordSize bytes, because WriteMembersSection puts that constant in
// front without measuring the record. A field added, removed or resized here changes the constant,
// and ReadMemberRecord has to follow in the same order.
void WriteMemberRecord(ByteWriter& w, const Character& c) {
    WriteFixedText(w, c.name, kCharacterNameSize);
    WriteU8(w, c.race);
    WriteU8(w, c.characterClass);
    WriteU8(w, c.portrait);
    WriteBytes(w, c.pendingPicks, sizeof c.pendingPicks);
    for (int8_t gain : c.pendingGains) WriteI8(w, gain);
    WriteBytes(w, c.attributes, sizeof c.attributes);
    for (int32_t pool : {c.hitPoints, c.hitPointsMax, c.stamina, c.staminaMax, c.mana, c.manaMax}) WriteI32(w, pool);
    WriteU32(w, c.experience);
    WriteU8(w, c.level);
    WriteBytes(w, c.elementResistances, sizeof c.elementResistances);
    WriteBytes(w, c.fightingSkills, sizeof c.fightingSkills);
    WriteBytes(w, c.physicalSkills, sizeof c.physicalSkills);
    WriteBytes(w, c.knowledgeSkills, sizeof c.knowledgeSkills);
    WriteBytes(w, c.ancientSkills, sizeof c.ancientSkills);
    WriteBytes(w, c.specialResistances, sizeof c.specialResistances);
    WriteBytes(w, c.knownSpells, sizeof c.knownSpells);
    WriteU8(w, c.bonusPicks);
    WriteU8(w, c.spellPoints);
    WriteBytes(w, c.skillPoints, sizeof c.skillPoints);
    WriteBytes(w, c.afflictions, sizeof c.afflictions);
    WriteU8(w, c.deadMarker);
    // The slot count goes in front of the slots, so the reader can take a table of fewer slots and
    // still find the fields behind it.
    WriteU32(w, kEquipSlotCount);
    for (const ItemSlot& slot : c.equipment) WriteItemSlot(w, slot);
    WriteU8(w, c.battleOrder);
    WriteI32(w, c.orderArgument);
    WriteU8(w, c.powerLevel);
    WriteU8(w, c.protectedMember);
    WriteU8(w, c.savedOrder);
    WriteI32(w, c.savedArgument);
    WriteU8(w, c.savedPowerLevel);
    WriteU8(w, c.savedProtectedMember);
    WriteU8(w, c.targetGroup);
    WriteU8(w, c.targetMonster);
    WriteBytes(w, c.orderAvailable, sizeof c.orderAvailable);
    WriteU8(w, c.hidden);
    WriteU8(w, c.battleByte);
    // This table has a count in front, as the equipment has; the timed groups after it have none,
    // so their sizes are fixed by the format.
    WriteU32(w, kBattleScratchCount);
    for (int32_t value : c.battleScratch) WriteI32(w, value);
    WriteTimedGroups(w, c.timedAttributeBonus, c.timedAttributeBonusDuration, c.timedAttributeMalus,
                     c.timedAttributeMalusDuration, kAttributeCount);
    WriteTimedGroups(w, c.timedResistanceBonus, c.timedResistanceBonusDuration, c.timedResistanceMalus,
                     c.timedResistanceMalusDuration, kElementCount);
    WriteTimedGroups(w, &c.timedArmorBonus, &c.timedArmorBonusDuration, &c.timedArmorMalus,
                     &c.timedArmorMalusDuration, 1);
    WriteTimedGroups(w, c.timedSpecialBonus, c.timedSpecialBonusDuration, c.timedSpecialMalus,
                     c.timedSpecialMalusDuration, kSpecialResistanceCount);
    WriteBytes(w, c.fightingPractice, sizeof c.fightingPractice);
}

// Mirrors WriteMemberRecord field by field and does not stop when the record runs out: the
// remaining reads then give 0, and the checks on those values still run.
void ReadMemberRecord(ByteReader& r, Character* c) {
    // A record shorter than the name keeps the old one; a present name always ends within its field.
    ReadFixedText(r, c->name, sizeof c->name, kCharacterNameSize);
    c->race = U8Or0(r);
    c->characterClass = U8Or0(r);
    // Called after both bytes are read, so it works on the file's race and class and not on a mix
    // with the member's old ones.
    ClearUnknownRaceAndClass(c);
    c->portrait = U8Or0(r);
    ReadBytesOr0(r, c->pendingPicks, sizeof c->pendingPicks);
    // Picks 0 to 7 name an attribute; a higher byte becomes kFreePick, so no stored pick can index
    // past the attributes.
    for (uint8_t& pick : c->pendingPicks) {
        if (pick > kLastPickAttribute) pick = kFreePick;
    }
    for (int8_t& gain : c->pendingGains) gain = I8Or0(r);
    ReadBytesOr0(r, c->attributes, sizeof c->attributes);
    for (int32_t* pool : {&c->hitPoints, &c->hitPointsMax, &c->stamina, &c->staminaMax, &c->mana, &c->manaMax}) {
        *pool = I32Or0(r);
    }
    // Read as signed and cast back, which keeps the 32 bits: 3000000000 arrives as -1294967296 and
    // becomes 3000000000 again.
    c->experience = static_cast<uint32_t>(I32Or0(r));
    c->level = U8Or0(r);
    ReadBytesOr0(r, c->elementResistances, sizeof c->elementResistances);
    ReadBytesOr0(r, c->fightingSkills, sizeof c->fightingSkills);
    ReadBytesOr0(r, c->physicalSkills, sizeof c->physicalSkills);
    ReadBytesOr0(r, c->knowledgeSkills, sizeof c->knowledgeSkills);
    ReadBytesOr0(r, c->ancientSkills, sizeof c->ancientSkills);
    ReadBytesOr0(r, c->specialResistances, sizeof c->specialResistances);
    ReadBytesOr0(r, c->knownSpells, sizeof c->knownSpells);
    c->bonusPicks = U8Or0(r);
    c->spellPoints = U8Or0(r);
    ReadBytesOr0(r, c->skillPoints, sizeof c->skillPoints);
    ReadBytesOr0(r, c->afflictions, sizeof c->afflictions);
    c->deadMarker = U8Or0(r);
    // Without a count the equipment stays as it was. A count below kEquipSlotCount leaves the
    // later slots untouched, while slots that are counted but lie beyond the record's end are
    // emptied.
    uint32_t equipmentCount = 0;
    if (ReadU32(r, &equipmentCount)) {
        if (equipmentCount > kEquipSlotCount) equipmentCount = kEquipSlotCount;
        for (uint32_t i = 0; i < equipmentCount; ++i) ReadItemSlot(r, &c->equipment[i]);
    }
    // An order above kLastOrder falls back to the normal attack; the saved order further down is
    // treated alike.
    const uint8_t order = U8Or0(r);
    c->battleOrder = order <= kLastOrder ? order : uint8_t{ORDER_NORMAL_ATTACK};
    c->orderArgument = I32Or0(r);
    c->powerLevel = U8Or0(r);
    // Party places are 0 to 5; a higher byte means that nobody is protected.
    const uint8_t guarded = U8Or0(r);
    c->protectedMember = guarded <= kLastPartyIndex ? guarded : kNoMember;
    const uint8_t savedOrder = U8Or0(r);
    c->savedOrder = savedOrder <= kLastOrder ? savedOrder : uint8_t{ORDER_NORMAL_ATTACK};
    c->savedArgument = I32Or0(r);
    c->savedPowerLevel = U8Or0(r);
    const uint8_t savedGuarded = U8Or0(r);
    c->savedProtectedMember = savedGuarded <= kLastPartyIndex ? savedGuarded : kNoMember;
    // An unknown group falls back to group 0, but an unknown monster to no monster, since 0 is a
    // valid choice for both.
    const uint8_t group = U8Or0(r);
    c->targetGroup = group <= kLastTargetGroup ? group : 0;
    const uint8_t monster = U8Or0(r);
    c->targetMonster = monster <= kLastTargetMonster ? monster : kNoTargetMonster;
    ReadBytesOr0(r, c->orderAvailable, sizeof c->orderAvailable);
    c->hidden = FlagOr0(r);
    c->battleByte = U8Or0(r);
    // Follows the equipment's rule: no count keeps the table, and a smaller count keeps the values
    // behind it.
    uint32_t reservedCount = 0;
    if (ReadU32(r, &reservedCount)) {
        if (reservedCount > kBattleScratchCount) reservedCount = kBattleScratchCount;
        for (uint32_t i = 0; i < reservedCount; ++i) c->battleScratch[i] = I32Or0(r);
    }
    ReadTimedGroups(r, c->timedAttributeBonus, c->timedAttributeBonusDuration, c->timedAttributeMalus,
                    c->timedAttributeMalusDuration, kAttributeCount);
    ReadTimedGroups(r, c->timedResistanceBonus, c->timedResistanceBonusDuration, c->timedResistanceMalus,
                    c->timedResistanceMalusDuration, kElementCount);
    ReadTimedGroups(r, &c->timedArmorBonus, &c->timedArmorBonusDuration, &c->timedArmorMalus,
                    &c->timedArmorMalusDuration, 1);
    ReadTimedGroups(r, c->timedSpecialBonus, c->timedSpecialBonusDuration, c->timedSpecialMalus,
                    c->timedSpecialMalusDuration, kSpecialResistanceCount);
    ReadBytesOr0(r, c->fightingPractice, sizeof c->fightingPractice);
}

// Every party place gets a record, so a record's position in the file is the member's place in the
// party. The section is 4 + 6 * (4 + 4777) = 28690 bytes long.
void WriteMembersSection(ByteWriter& w) {
    WriteU32(w, kPartySize);
    for (const Character* member : gParty.members) {
        WriteU32(w, kMemberRecordSize);
        WriteMemberRecord(w, member ? *member : kEmptyMember);
    }
}

// A missing count leaves the whole party as it is, and so does a lower count for the places it
// does not reach.
void ReadMembersSection(ByteReader& r, const SaveSectionContext&) {
    uint32_t count = 0;
    if (!ReadU32(r, &count)) return;
    if (count > kPartySize) count = kPartySize;
    for (uint32_t k = 0; k < count; ++k) {
        uint32_t length = 0;
        ReadU32(r, &length);
        // Each record gets a reader of its own that ends at the record's length or the section's
        // end, whichever comes first. With a stored length of 4000, the fields behind byte 4000
        // become 0 instead of being taken from the next member, and a longer record's extra tail
        // is ignored.
        const size_t bound = length < BytesLeft(r) ? length : BytesLeft(r);
        ByteReader record = MakeByteReader(r.data ? r.data + r.pos : nullptr, bound);
        // A section that ends before the length gives the later members records of length 0.
        SkipBytes(r, length);
        // Takes the record of a place without a member; nothing here reads it back.
        static Character scratch;
        Character* member = gParty.members[k] ? gParty.members[k] : &scratch;
        ReadMemberRecord(record, member);
    }
}

void WritePartySection(ByteWriter& w) {
    WriteBytes(w, gParty.effects, sizeof gParty.effects);
    // One count covers backpack and crafting pot, which are written as a single run with the
    // backpack first.
    WriteU32(w, kPartySlotCount);
    for (const ItemSlot& slot : gParty.backpack) WriteItemSlot(w, slot);
    for (const ItemSlot& slot : gParty.craftingPot) WriteItemSlot(w, slot);
    WriteI32(w, gParty.gold);
    WriteI32(w, gParty.stepCounter);
    WriteU8(w, gParty.arrivedByTeleport);
    WriteU8(w, gParty.inBoat);
    WriteU8(w, gParty.ownsBoat);
    WriteI32(w, gParty.boatMap);
    WriteI32(w, gParty.boatX);
    WriteI32(w, gParty.boatY);
    WriteU8(w, gParty.boatFacing);
    WriteU8(w, gParty.resting);
    WriteI32(w, gParty.restCounter);
}

void ReadPartySection(ByteReader& r, const SaveSectionContext&) {
    ReadBytesOr0(r, gParty.effects, sizeof gParty.effects);
    uint32_t slotCount = 0;
    if (ReadU32(r, &slotCount)) {
        if (slotCount > kPartySlotCount) slotCount = kPartySlotCount;
        for (uint32_t i = 0; i < slotCount; ++i) {
            // Splits the single run again: the first kBackpackSize slots belong to the backpack,
            // and index kBackpackSize is slot 0 of the pot.
            ItemSlot* slot = i < kBackpackSize ? &gParty.backpack[i] : &gParty.craftingPot[i - kBackpackSize];
            ReadItemSlot(r, slot);
        }
    }
    gParty.gold = I32Or0(r);
    gParty.stepCounter = I32Or0(r);
    gParty.arrivedByTeleport = FlagOr0(r);
    gParty.inBoat = FlagOr0(r);
    gParty.ownsBoat = FlagOr0(r);
    gParty.boatMap = I32Or0(r);
    gParty.boatX = I32Or0(r);
    gParty.boatY = I32Or0(r);
    gParty.boatFacing = U8Or0(r);
    gParty.resting = FlagOr0(r);
    gParty.restCounter = I32Or0(r);
    // A boat the view could not place is no boat at all.
    if (!IsOnMapGrid(gParty.boatX, gParty.boatY) || gParty.boatFacing > kLastFacing) {
        // Only the two flags are cleared; the boat's map, place and facing stay as read.
        gParty.inBoat = 0;
        gParty.ownsBoat = 0;
    }
}
