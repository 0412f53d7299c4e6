// The saved game's world-table sections: flags and states keyed by record id, the items lying in the
// world and the cloud offsets.
#pragma once

#include "core/byte_io.h"
#include "frontend/save_section_io.h"

void WriteEventsSeenSection(ByteWriter& w);
void WriteBattleEventsSection(ByteWriter& w);
void WriteLocksSection(ByteWriter& w);
void WriteFountainsSection(ByteWriter& w);
void WriteChestsSection(ByteWriter& w);
void WritePortcullisSection(ByteWriter& w);
void WriteLeversSection(ByteWriter& w);
void WriteSecretButtonsSection(ByteWriter& w);
void WriteObjectsSection(ByteWriter& w);
void WriteGroundItemsSection(ByteWriter& w);
void WriteMapBasicsSection(ByteWriter& w);
void WriteTeleportsSection(ByteWriter& w);

// Each entry sets the first live record with its id (and, for events, its map); an entry that matches
// nothing is passed over, and the first entry that does not fit ends the list.
void ReadEventsSeenSection(ByteReader& r, const SaveSectionContext& context);
void ReadBattleEventsSection(ByteReader& r, const SaveSectionContext& context);
void ReadLocksSection(ByteReader& r, const SaveSectionContext& context);
void ReadFountainsSection(ByteReader& r, const SaveSectionContext& context);
void ReadChestsSection(ByteReader& r, const SaveSectionContext& context);
void ReadPortcullisSection(ByteReader& r, const SaveSectionContext& context);
void ReadLeversSection(ByteReader& r, const SaveSectionContext& context);
void ReadSecretButtonsSection(ByteReader& r, const SaveSectionContext& context);
void ReadObjectsSection(ByteReader& r, const SaveSectionContext& context);
// Empties all 9,999 floor slots, then packs the saved items at the front.
void ReadGroundItemsSection(ByteReader& r, const SaveSectionContext& context);
// Sets the cloud offsets of at most 20 sets; a missing value leaves its offset.
void ReadMapBasicsSection(ByteReader& r, const SaveSectionContext& context);
// Written for the record only: reading changes nothing.
void ReadTeleportsSection(ByteReader& r, const SaveSectionContext& context);
