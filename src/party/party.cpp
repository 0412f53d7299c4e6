// The character and party records and their lookups.
#include "party/party.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

// Holds the main and the scratch party and does the small jobs on their records: resets, slot
// searches, skill lookups, talk keywords, queued picks and spells. Functions that take a Party
// work on that one, while the item id lookups, the crafting pot searches and GetMemberIndex read
// gParty. Member records are separate heap blocks reached through the party's pointers, so
// ResetParty belongs before AllocatePartyMembers; afterwards it would drop those pointers without
// freeing the records.
Party gParty;
Party gScratchParty;

namespace {

constexpr int32_t kStartingGold = 10;
constexpr int32_t kBoatStartMap = 3;
constexpr int32_t kBoatStartX = 31;
constexpr int32_t kBoatStartY = 22;

// The count bounds loops and picks the next place to write, so it is forced into range: a stored
// -5 reads as 0 and 500 as 128.
int KeywordsInUse(const Party* party) { return std::clamp(party->keywordCount, 0, kTalkKeywordCapacity); }

char FoldAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal over the stored length: a longer text matches the keyword it would have been cut to.
bool KeywordEquals(const char* stored, const char* text) {
    for (int i = 0; i < kTalkKeywordSize - 1; ++i) {
        // A terminator in only one of the two texts is a mismatch here, so neither is read past
        // its end.
        if (FoldAsciiLetter(stored[i]) != FoldAsciiLetter(text[i])) return false;
        if (stored[i] == '\0') return true;
    }
    return true;
}

uint8_t SkillAt(const Character* character, const uint8_t* skills, int count, int index) {
    // The character test must stay first: the callers pass a null skills array when there is no
    // character.
    if (!character || index < 0 || index >= count) return 0;
    return skills[index];
}

}  // namespace

void ResetParty(Party* party) {
    for (Character*& member : party->members) member = nullptr;
    std::fill(std::begin(party->effects), std::end(party->effects), uint8_t{0});
    for (ItemSlot& slot : party->backpack) ClearItemSlot(&slot);
    for (ItemSlot& slot : party->craftingPot) ClearItemSlot(&slot);
    party->gold = kStartingGold;
    party->stepCounter = 0;
    party->resting = 0;
    party->restCounter = 0;
    party->arrivedByTeleport = 0;
    party->inBoat = 0;
    party->ownsBoat = 0;
    party->boatMap = kBoatStartMap;
    party->boatX = kBoatStartX;
    party->boatY = kBoatStartY;
    party->boatFacing = 0;
    std::memset(party->talkKeywords, 0, sizeof party->talkKeywords);
    // Must be zero before the additions below, because AddTalkKeyword appends at this count and
    // compares with the entries under it. Afterwards it is 3.
    party->keywordCount = 0;
    AddTalkKeyword(party, "Quendrik");
    AddTalkKeyword(party, "Who are you?");
    AddTalkKeyword(party, "What are you doing?");
}

void AllocatePartyMembers(Party* party) {
    for (Character*& member : party->members) {
        // Overwrites whatever pointer was there, so a second call on the same party would lose the
        // first six records.
        member = static_cast<Character*>(std::calloc(1, sizeof(Character)));
    }
}

void ClearPartyMembers(Party* party) {
    for (Character* member : party->members) {
        if (!member) continue;
        // The record stays allocated and its other fields keep their old values; the empty name
        // alone makes IsMemberPresent report the slot as free.
        member->name[0] = '\0';
        member->attributes[ATTR_STRENGTH] = 0;
        for (ItemSlot& slot : member->equipment) ClearItemSlot(&slot);
    }
}

int GetMemberIndex(const Character* character) {
    for (int i = 0; i < kPartySize; ++i) {
        // Compares addresses, so a copy of a member's record also gives 0, the same answer as for
        // the first member.
        if (character && gParty.members[i] == character) return i;
    }
    return 0;
}

uint8_t GetFightingSkill(const Character* character, int index) {
    return SkillAt(character, character ? character->fightingSkills : nullptr, kFightingSkillCount, index);
}
uint8_t GetPhysicalSkill(const Character* character, int index) {
    return SkillAt(character, character ? character->physicalSkills : nullptr, kPhysicalSkillCount, index);
}
uint8_t GetKnowledgeSkill(const Character* character, int index) {
    return SkillAt(character, character ? character->knowledgeSkills : nullptr, kKnowledgeSkillCount, index);
}
uint8_t GetAncientSkill(const Character* character, int index) {
    return SkillAt(character, character ? character->ancientSkills : nullptr, kAncientSkillCount, index);
}

bool HasAncientSkill(const Character* character) {
    if (!character) return false;
    return std::any_of(std::begin(character->ancientSkills), std::end(character->ancientSkills),
                       [](uint8_t skill) { return skill > 0; });
}

// Only the item pointer decides; the count is not looked at.
bool IsSlotEmpty(const ItemSlot& slot) { return slot.item == nullptr; }

void ClearItemSlot(ItemSlot* slot) { *slot = ItemSlot{}; }

ItemSlot* FindFreeBackpackSlot(Party* party) {
    const int index = FindFreeBackpackIndex(party);
    return index < 0 ? nullptr : &party->backpack[index];
}

int FindFreeBackpackIndex(const Party* party) {
    for (int i = 0; i < kBackpackSize; ++i) {
        if (IsSlotEmpty(party->backpack[i])) return i;
    }
    return -1;
}

int FindFirstBackpackItemIndex(const Party* party) {
    for (int i = 0; i < kBackpackSize; ++i) {
        if (!IsSlotEmpty(party->backpack[i])) return i;
    }
    return -1;
}

int CountFreeBackpackSlots(const Party* party) {
    return static_cast<int>(std::count_if(std::begin(party->backpack), std::end(party->backpack),
                                          [](const ItemSlot& slot) { return IsSlotEmpty(slot); }));
}

bool IsBackpackEmpty(const Party* party) { return FindFirstBackpackItemIndex(party) < 0; }

int FindBackpackIndexByItemId(int32_t itemId) {
    for (int i = 0; i < kBackpackSize; ++i) {
        const ItemSlot& slot = gParty.backpack[i];
        // A slot whose count has dropped to 0 is passed over, so a later stack of the same id is
        // still found, although IsSlotEmpty treats the first slot as taken.
        if (slot.item && slot.item->id == itemId && slot.count > 0) return i;
    }
    return -1;
}

ItemSlot* FindBackpackSlotByItemId(int32_t itemId) {
    const int index = FindBackpackIndexByItemId(itemId);
    return index < 0 ? nullptr : &gParty.backpack[index];
}

bool IsCraftingPotEmpty() {
    return std::all_of(std::begin(gParty.craftingPot), std::end(gParty.craftingPot),
                       [](const ItemSlot& slot) { return IsSlotEmpty(slot); });
}

int FindFreeCraftingPotSlot() {
    for (int i = 0; i < kCraftingPotSize; ++i) {
        // The result is a shared slot number, not an index into craftingPot: pot place 2 comes
        // back as 42, and kBackpackSize must be taken off before indexing.
        if (IsSlotEmpty(gParty.craftingPot[i])) return kBackpackSize + i;
    }
    return -1;
}

void AddTalkKeyword(Party* party, const char* text) {
    if (!text || text[0] == '\0') return;
    const int count = KeywordsInUse(party);
    if (count >= kTalkKeywordCapacity) return;
    for (int i = 0; i < count; ++i) {
        // After a reset, adding "QUENDRIK" ends here, since it equals entry 0 once the case is
        // folded.
        if (KeywordEquals(party->talkKeywords[i], text)) return;
    }
    char* stored = party->talkKeywords[count];
    // strncpy fills the rest with zeros for a short text but writes no terminator for one of 31 or
    // more characters, hence the next line.
    std::strncpy(stored, text, kTalkKeywordSize - 1);
    stored[kTalkKeywordSize - 1] = '\0';
    // Built from the clamped count, so a negative stored count becomes 1 here.
    party->keywordCount = count + 1;
}

int FindFreePendingPick(const Character* character) {
    for (int i = 0; i < kPendingPickCount; ++i) {
        // Free places hold 255, not 0. In a zero-filled record each place reads as a queued
        // attribute 0, so the queue must be filled with kFreePick before it can take picks.
        if (character->pendingPicks[i] == kFreePick) return i;
    }
    return -1;
}

bool QueueAttributePick(Character* character, uint8_t attribute) {
    const int index = FindFreePendingPick(character);
    if (index < 0) return false;
    character->pendingPicks[index] = attribute;
    return true;
}

bool KnowsSpell(const Character* character, int spellId) {
    // The range check comes before the narrowing below: 256 would turn into 0, the mark of a free
    // place, and seem known in a list that still has room.
    if (!character || spellId < 1 || spellId > 255) return false;
    return std::find(std::begin(character->knownSpells), std::end(character->knownSpells),
                     static_cast<uint8_t>(spellId)) != std::end(character->knownSpells);
}

void LearnSpell(Character* character, int spellId) {
    if (!character || character->spellPoints == 0) return;
    uint8_t* end = std::end(character->knownSpells);
    uint8_t* free = std::find(std::begin(character->knownSpells), end, uint8_t{0});
    // With all 300 places taken the search ends at end and nothing is stored.
    if (free != end) *free = static_cast<uint8_t>(spellId);
}

int ClearUnknownRaceAndClass(Character* character) {
    if (!character) return 0;
    int cleared = 0;
    // Race and class are unsigned, so only the upper bound needs a test. Race 9 with class 12 sets
    // both to 0 and returns 3, the two flags combined.
    if (character->race >= kRaceCount) {
        character->race = 0;
        cleared |= kUnknownRaceCleared;
    }
    if (character->characterClass >= kClassCount) {
        character->characterClass = 0;
        cleared |= kUnknownClassCleared;
    }
    return cleared;
}
