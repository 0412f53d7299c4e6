// The saved game's "world", "members" and "party" sections: builders and appliers.
#pragma once

#include <cstdint>

#include "core/byte_io.h"
#include "frontend/save_section_io.h"
#include "party/party.h"

inline constexpr uint32_t kMemberRecordSize = 4777;
inline constexpr uint8_t kWorldSectionVersion = 3;
inline constexpr uint32_t kSavedMapNameMax = 98;
inline constexpr uint32_t kPartySlotCount = kBackpackSize + kCraftingPotSize;  // 44

// The world state, the current map's id and name, the start time and the played seconds.
void WriteWorldSection(ByteWriter& w);
// The six party members, each as a 4-byte length and a member record.
void WriteMembersSection(ByteWriter& w);
// One member record, field by field.
void WriteMemberRecord(ByteWriter& w, const Character& member);
// The party's effects, 44 item slots, gold, counters, boat and rest state.
void WritePartySection(ByteWriter& w);

// Applies "world"; versions above 3 read as 3. Off-grid positions, unknown facings and day phases, screens
// other than exploration and map ids that cannot become current are not taken.
void ReadWorldSection(ByteReader& r, const SaveSectionContext& context);
// Applies at most six member records to the party's members.
void ReadMembersSection(ByteReader& r, const SaveSectionContext& context);
// Reads a record of r's size (its length) into the member: fields beyond it become 0, except the name,
// the equipment and the reserved table, which keep their values when their place or count lies beyond.
void ReadMemberRecord(ByteReader& record, Character* member);
// Applies "party"; a boat off the grid or with an unknown facing clears the boat flags.
void ReadPartySection(ByteReader& r, const SaveSectionContext& context);
