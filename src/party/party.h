// The party record and its members.
#pragma once

#include <cstdint>

struct Character {
    char name[32];
    uint8_t level;
    uint8_t deadMarker;  // 0 alive, any other value dead
};

constexpr int kPartySize = 6;

struct Party {
    Character* members[kPartySize] = {};
    uint8_t effects[4] = {};
    int32_t gold = 10;
    uint8_t resting = 0;
};

extern Party gParty;

void ResetParty(Party* party);
// Allocates six zero-filled member records.
void AllocatePartyMembers(Party* party);
