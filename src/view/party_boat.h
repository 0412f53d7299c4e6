// The party's boat as the views and lookups read it: in-boat flag, the boat's map, cell and facing.
#pragma once

#include <cstdint>

struct PartyBoat {
    uint8_t inBoat = 0;   // 1 while the party sits in its boat
    int32_t map = 0;      // map id of the boat; 0: no boat anywhere
    int32_t x = 0;
    int32_t y = 0;
    uint8_t facing = 0;
};

// The one place the view reads the boat from; the party record's boat fields once the party carries them.
PartyBoat& PartyBoatFields();
