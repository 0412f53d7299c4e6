// Read-only questions asked of the main party: protection, battle rows, best skills among able members.
#include "party/party_queries.h"

#include <algorithm>

#include "party/battle_orders.h"

namespace {

// Answers questions about gParty by scanning its member slots on every call, so nothing is cached
// and a change to a member shows in the next answer. Two predicates carry the rules: IsLiving asks
// only for a clear death marker, and IsCapable also rules out sleep, paralysis and blindness. The
// protection queries go through FindProtectorOfMember, so they agree on which protector counts.
// The skill queries return either the best value among the living or the slot of the best capable
// member.
constexpr int kMaxLowestLevel = 100;

bool IsLiving(const Character* c) { return c && c->deadMarker == 0; }

bool IsCapable(const Character* c) {
    return IsLiving(c) && c->afflictions[AFFLICTION_ASLEEP] == 0 && c->afflictions[AFFLICTION_PARALYZED] == 0 &&
           c->afflictions[AFFLICTION_BLINDED] == 0;
}

bool IsActiveProtectorOf(const Character* p, int memberIndex) {
    return IsLiving(p) && p->afflictions[AFFLICTION_PARALYZED] == 0 && p->afflictions[AFFLICTION_ASLEEP] == 0 &&
           p->afflictions[AFFLICTION_INSANE] == 0 && p->hitPoints > 0 && p->battleOrder == ORDER_FORTIFY &&
           p->protectedMember == memberIndex;
}

// Index of the capable member with the highest Physical skill, the earliest on a tie; -1 when none.
int FindBestCapableIndex(int skill) {
    int best = -1;
    for (int i = 0; i < kPartySize; ++i) {
        const Character* c = gParty.members[i];
        if (!IsCapable(c)) continue;
        // The strict comparison keeps the earlier slot on a tie: skills 5, 8, 8 in slots 0 to 2
        // move best to 0, then 1, and leave it there.
        if (best < 0 || GetPhysicalSkill(c, skill) > GetPhysicalSkill(gParty.members[best], skill)) best = i;
    }
    return best;
}

// The getter must return uint8_t, because std::max takes both arguments as one type.
template <typename Getter>
uint8_t BestAmongLiving(Getter get, int skill) {
    uint8_t best = 0;
    for (const Character* c : gParty.members) {
        if (IsLiving(c)) best = std::max(best, get(c, skill));
    }
    return best;
}

}  // namespace

Character* FindProtectorOfMember(const Character* character) {
    const int index = GetMemberIndex(character);
    for (Character* p : gParty.members) {
        if (IsActiveProtectorOf(p, index)) return p;
    }
    return nullptr;
}

bool IsMemberProtected(const Character* character) { return FindProtectorOfMember(character) != nullptr; }

uint8_t GetProtectorFortifySkill(const Character* character) {
    const Character* p = FindProtectorOfMember(character);
    return p ? GetPhysicalSkill(p, SKILL_FORTIFY) : 0;
}

int GetMemberBattleRow(const Character* character) {
    int position = kPartySize;  // a character outside the party counts against all six
    for (int i = 0; i < kPartySize; ++i) {
        if (character && gParty.members[i] == character) position = i;
    }
    if (position < 2) return 1;
    int livingAhead = 0;
    for (int i = 0; i < position; ++i) {
        if (IsLiving(gParty.members[i])) ++livingAhead;
    }
    // Dead members ahead do not count, so those behind move forward. Slot 4 with four living
    // members ahead is in row 3; if one of them dies, three remain and it is in row 2.
    if (livingAhead < 2) return 1;
    return livingAhead < 4 ? 2 : 3;
}

int GetLowestPartyLevel() {
    int lowest = kMaxLowestLevel;
    for (const Character* c : gParty.members) {
        if (IsLiving(c)) lowest = std::min(lowest, static_cast<int>(c->level));
    }
    return lowest;
}

uint8_t GetBestFightingSkill(int skill) { return BestAmongLiving(GetFightingSkill, skill); }
uint8_t GetBestAncientSkill(int skill) { return BestAmongLiving(GetAncientSkill, skill); }
uint8_t GetBestKnowledgeSkill(int skill) { return BestAmongLiving(GetKnowledgeSkill, skill); }
uint8_t GetBestCraftingSkill() { return GetBestKnowledgeSkill(SKILL_MICH_AN_POT); }

uint8_t GetBestPhysicalSkill(int skill) {
    const int best = FindBestCapableIndex(skill);
    return best < 0 ? 0 : GetPhysicalSkill(gParty.members[best], skill);
}

int FindBestLockpickerIndex() { return FindBestCapableIndex(SKILL_LOCKS_TRAPS); }

Character* FindBestScout() {
    const int best = FindBestCapableIndex(SKILL_SCOUTING);
    return best < 0 ? nullptr : gParty.members[best];
}
