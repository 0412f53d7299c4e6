// The party record and its members.
#include "party/party.h"

#include <cstdlib>

Party gParty;

void ResetParty(Party* party) { *party = Party{}; }

void AllocatePartyMembers(Party* party) {
    for (Character*& member : party->members) {
        member = static_cast<Character*>(std::calloc(1, sizeof(Character)));
    }
}
