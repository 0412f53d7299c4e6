// The NPC encounter screen: the figure slides in, its intro types out, wanted items and rewards, then the
// menu of Talk, Trade, Attack and Bye.
#pragma once

#include <cstdint>

#include "npc/npc_encounter_state.h"
#include "raylib.h"
#include "npc/npc_screen_rules.h"

struct MonsterGroupBlock;
struct NpcRecord;

// The panel's texts and the attack box's question.
inline constexpr Color kNpcPanelTextColour{255, 244, 182, 255};


// The frame function of SCREEN_NPC.
void RunNpcEncounterScreen();
// After the intro: the first wanted item the party carries, else the rewards.
void AdvanceWantedItems();
// The first reward not given yet, else the menu.
void AdvanceNpcRewards();
// The attack confirmation box, each frame while it is open.
void ConfirmAttackNpc();
// The battle an attack starts: the NPC's monster alone in group 0, its companions in groups 1 and 2.
void BuildNpcAttackBlock(const NpcRecord& npc, MonsterGroupBlock* block);
// The shown segment goes to the Adventure Log unless it is empty or "...".
void LogNpcIntroSegment();
// The screen's own buttons, made once.
void CreateNpcMenuButtons();
void CreateAttackConfirmButtons();
// The continue of the wanted mode: hands the item over (its callback first), then the thanks or the next step.
void HandOverNpcWantedItem();
// The continue of the reward mode: the reward's callback, item and gold, then the next reward or the menu.
void GiveNpcReward();
// Width of the figure's first-frame picture; 64 when it has none.
int32_t NpcFigureWidth(const NpcRecord& npc);
