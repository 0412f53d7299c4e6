// The item information panel drawn where the player points at an item, and the party's identification skill.
#pragma once

#include "content/item_defs.h"

// Draws the panel of the slot's item at (x, y), moved left or up to stay on the screen. Sets the slot's
// identified byte when the party's best living Artifacts skill reaches the item's identify level.
// shieldSkill is the holder's Shield skill (0 to 255), or -1 for an item without a holder. An empty slot
// draws nothing.
void DrawItemInfoPanel(int x, int y, ItemSlot* slot, int shieldSkill);

// The highest Knowledge skill `skill` (0 to 9) among the living party members; 0 when all are dead.
int GetPartyBestKnowledgeSkill(int skill);
