// The story characters that every new game places in the world: a banished knight, a prisoner and the warden.
#pragma once

#include "world/dialogue.h"
#include "world/npc_table.h"

// The records the story callbacks work on; null until AddBuiltinNpcs ran.
extern NpcRecord* StoryKnightNpc;
extern NpcRecord* StoryWardenNpc;

// Empties the NPC table and builds the three story characters with their dialogues.
void AddBuiltinNpcs();
// The knight received the item he wanted: a reward, two new answers and his move to map 7.
void CompleteClearNameQuest();
// The warden leaves his post: he moves to (0, 0) on his map.
void HideQuestNpc();
