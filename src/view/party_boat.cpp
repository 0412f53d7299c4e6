// The party's boat fields read by the view.
#include "view/party_boat.h"

static PartyBoat gPartyBoat;

PartyBoat& PartyBoatFields() { return gPartyBoat; }
