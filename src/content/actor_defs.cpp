// Actor definitions, the actor table and the action accessors.
#include "content/actor_defs.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "assets/anim_registry.h"
#include "core/random_rolls.h"

// Holds the shared table of monster types and the operations on one type: filling it, releasing
// it, preparing its animations and answering questions about its actions. Lookups and releases go
// through the table, where loadedFromFile separates heap records, which are deleted, from static
// ones, which are only unlinked. Damage and affliction queries decode an action's raw parameter
// bytes on each call, so no decoded copy can go stale. Most functions accept null and then do
// nothing or return a fixed default.
ActorDef* gActorTable[kActorTableSize];

namespace {

// Clearing the whole array first ends every key with a 0, since strncpy adds none when it copies
// the full 38 characters. Null text gives an empty key. The text must not lie inside out, which is
// wiped before the copy.
void CopyKey(char (&out)[kActorKeySize], const char* text) {
    std::memset(out, 0, sizeof out);
    if (!text) return;
    std::strncpy(out, text, sizeof out - 1);
}

// Element damage pair and inflict triple positions inside the parameter block.
int ElementMinIndex(uint8_t element) { return PARAM_ELEMENTS + 2 * element; }
// Triple 2 starts at 16 + 3 * 2 = 22: kind at 22, chance at 23, strength at 24. The last triple
// ends at 36, just before PARAM_ALWAYS_HITS.
int InflictIndex(int triple) { return PARAM_INFLICTS + 3 * triple; }

// The first triple of this kind whose chance counts, or -1.
int FindInflictTriple(const ActorAction* action, uint8_t kind) {
    if (!action) return -1;
    for (int t = 0; t < kInflictTripleCount; ++t) {
        const uint8_t* triple = action->params + InflictIndex(t);
        // The chance is tested as a signed byte, so 0 and 128 to 255 both disable a triple; 200
        // reads as -56. The search then goes on to a later triple of the same kind.
        if (static_cast<int8_t>(triple[1]) >= 1 && triple[0] == kind) return t;
    }
    return -1;
}

}  // namespace

ActorDef* FindActorDef(int32_t id) {
    for (ActorDef* def : gActorTable) {
        // The first empty slot ends the search, so a record placed after a gap would not be found.
        if (!def) return nullptr;
        if (def->id == id) return def;
    }
    return nullptr;
}

void FreeActorDef(ActorDef* def) {
    // Static records stop here, which lets callers pass any slot's pointer. The caller's own
    // pointer is left dangling after a delete and has to be cleared there.
    if (!def || !def->loadedFromFile) return;
    for (ActorAction*& action : def->actions) {
        delete action;
        action = nullptr;
    }
    delete def;
}

void FreeLoadedActorDefs(ActorDef** table, int capacity) {
    if (!table) return;
    for (int i = 0; i < capacity; ++i) {
        // The flag is tested here as well as in FreeActorDef, because a built-in record must also
        // keep its slot.
        if (table[i] && table[i]->loadedFromFile) {
            FreeActorDef(table[i]);
            table[i] = nullptr;
        }
    }
}

void FreeLoadedActorDefs() { FreeLoadedActorDefs(gActorTable, kActorTableSize); }

void ClearActorDefTable() {
    FreeLoadedActorDefs();
    for (ActorDef*& slot : gActorTable) slot = nullptr;
}

void InitActorDef(ActorDef* def, int32_t id, uint8_t recordFlag, uint8_t kind, const char* nameKey,
                  const char* pluralKey, const char* unidentifiedNameKey, const char* unidentifiedPluralKey,
                  int32_t hpMin, int32_t hpMax, const uint8_t stats[kActorStatCount], int32_t experience,
                  int32_t gold, uint8_t spareFlag, const uint8_t resistances[kElementCount],
                  const uint8_t specialResistances[kSpecialResistanceCount], uint8_t identifyLevel) {
    if (!def) return;
    def->id = id;
    def->recordFlag = recordFlag;
    def->kind = kind;
    CopyKey(def->nameKey, nameKey);
    CopyKey(def->pluralKey, pluralKey);
    CopyKey(def->unidentifiedNameKey, unidentifiedNameKey);
    CopyKey(def->unidentifiedPluralKey, unidentifiedPluralKey);
    def->unique = 0;
    def->hpMin = hpMin;
    def->hpMax = hpMax;
    SetActorStats(def, stats);
    def->experience = experience;
    def->gold = gold;
    def->spareFlag = spareFlag;
    // The arrays are copied at the full size of the fields with no null check, so callers must
    // supply every element.
    std::memcpy(def->resistances, resistances, sizeof def->resistances);
    std::memcpy(def->specialResistances, specialResistances, sizeof def->specialResistances);
    std::memset(def->reserved, 0, sizeof def->reserved);
    def->idleAnimId = 0;
    def->hitAnimId = 0;
    def->deathAnimId = 0;
    def->iconFrame = -1;
    def->battleCrySoundId = 0;
    def->hitSoundId = 0;
    def->attackSoundId = 0;
    def->spareSoundId = 0;
    def->identifyLevel = identifyLevel;
    // Old action pointers are overwritten, not deleted; a record that owns heap actions would lose
    // them here.
    for (ActorAction*& action : def->actions) action = nullptr;
    std::memset(def->dropItemIds, 0, sizeof def->dropItemIds);
    std::memset(def->dropCounts, 0, sizeof def->dropCounts);
    for (float& chance : def->dropChances) chance = 0.0f;
    def->loadedFromFile = 0;
}

void SetActorStats(ActorDef* def, const uint8_t stats[kActorStatCount]) {
    if (!def) return;
    def->spareStat = stats[0];
    def->speed = stats[1];
    def->accuracy = stats[2];
    def->defence = stats[3];
    def->armorClass = stats[4];
    def->strength = stats[5];
    def->skill = stats[6];
}

void GetActorStats(const ActorDef& def, uint8_t stats[kActorStatCount]) {
    const uint8_t values[kActorStatCount] = {def.spareStat, def.speed, def.accuracy, def.defence,
                                             def.armorClass, def.strength, def.skill};
    // The size comes from values because stats is a pointer here, and its sizeof would not be the
    // seven bytes.
    std::memcpy(stats, values, sizeof values);
}

void SetActorActionParams(ActorAction* action, const uint8_t params[kActionParamSize], int32_t castSoundId,
                          int32_t impactSoundId) {
    if (!action) return;
    std::memcpy(action->params, params, sizeof action->params);
    action->castSoundId = castSoundId;
    action->impactSoundId = impactSoundId;
}

void ResetActionAnimation(ActorAction* action) {
    if (!action) return;
    InitGfxAnimPlayer(&action->player);
    // hasAnim records only that animId is not 0; the outcome of the set-up call is not consulted.
    if (action->animId != 0) {
        InitGfxAnimPlayerFromAnim(action->animId, &action->player);
        action->hasAnim = 1;
    } else {
        action->hasAnim = 0;
    }
}

void ResetActorDefAnimations(ActorDef* def) {
    if (!def) return;
    for (ActorAction* action : def->actions) ResetActionAnimation(action);
}

uint8_t GetActionSelectThreshold(const ActorAction* action) { return action ? action->params[PARAM_THRESHOLD] : 1; }

bool IsActionStrikeAtMember(const ActorAction* action) { return action ? action->params[PARAM_STRIKE] != 0 : true; }

uint8_t GetActionReach(const ActorAction* action) { return action ? action->params[PARAM_REACH] : 1; }

uint8_t GetActionMinDamage(const ActorAction* action) { return action ? action->params[PARAM_DAMAGE_MIN] : 0; }

uint8_t GetActionMaxDamage(const ActorAction* action) { return action ? action->params[PARAM_DAMAGE_MAX] : 0; }

uint8_t RollActionElementDamage(const ActorAction* action, uint8_t element) {
    if (!action || element >= kElementCount) return 0;
    const uint8_t lo = action->params[ElementMinIndex(element)];
    const uint8_t hi = action->params[ElementMinIndex(element) + 1];
    if (lo == 0 || hi == 0) return 0;
    if (hi < lo) return lo;
    // With lo 3 and hi 7 the bound passed is 5, so offsets 0 to 4 give 3 to 7, both ends included.
    return static_cast<uint8_t>(lo + RandomBelow(hi - lo + 1));
}

uint8_t GetActionInflictChance(const ActorAction* action, uint8_t kind) {
    // Chance and strength use the same search, so they describe the same triple. With (6, 0, 9)
    // before (6, 25, 3), kind 6 answers chance 25 and strength 3.
    const int t = FindInflictTriple(action, kind);
    return t < 0 ? 0 : action->params[InflictIndex(t) + 1];
}

uint8_t GetActionInflictStrength(const ActorAction* action, uint8_t kind) {
    const int t = FindInflictTriple(action, kind);
    return t < 0 ? 0 : action->params[InflictIndex(t) + 2];
}
