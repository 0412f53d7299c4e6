// A roster file for window tests that start a game from the main menu.
#include "support/roster_fixture.h"

#include <sys/stat.h>

#include <cstdio>

#include "core/paths.h"
#include "party/party.h"
#include "party/roster_file.h"

bool WriteSixCharacterRoster() {
    InitDataDirectoriesAt(".");  // the roster path is made below the save base
    mkdir("data", 0755);
    std::remove("data/chars.zkc");
    for (int i = 0; i < kPartySize; ++i) {
        Character c{};
        std::snprintf(c.name, sizeof c.name, "Walker%d", i);
        c.characterClass = static_cast<uint8_t>(i);
        if (!AppendRosterCharacter(&c)) return false;
    }
    return CountRosterCharacters() == kPartySize;
}
