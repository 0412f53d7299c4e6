// The exploration popups: item use with its member choice, the cast flow, and the fountain choice.
#pragma once

#include <cstdint>

#include "exploration/exploration_state.h"

struct Party;

// U and the use-item button: the popup on the chosen backpack slot, or on the first filled one.
void OpenUseItemPopup();
// C and the cast button: the caster stage, nothing chosen.
void OpenCastPopup();
// The open popups, in the order use item, fountain choice, cast.
void RunExplorationPopups();
// The information panel of the item chosen in the use-item popup, while asked for.
void DrawPopupItemInfo();
// True while a member is chosen by portrait: for an item, at a fountain, or as caster or target of a spell.
bool IsChoosingMember();
// Ends the cast flow from any stage.
void CancelCastFlow();

// Walks of the keyboard and pad over the backpack grid and the six portraits.
enum ChoiceMove : uint8_t { CHOICE_LEFT, CHOICE_RIGHT, CHOICE_UP, CHOICE_DOWN };
// The slot a move goes to from the chosen slot (0..39); the same slot when no filled slot lies that way.
int32_t StepBackpackChoice(const Party& party, int32_t slot, ChoiceMove move);
// The first filled backpack slot, -1 for an empty backpack.
int32_t FirstFilledBackpackSlot(const Party& party);
// A portrait-grid move (member m in column m mod 2, row m div 2). From no member (-1): left gives 0 and right 1;
// up and down give 0 and 2 when startVertical is set (the cast stages), else stay -1.
int32_t StepPortraitChoice(int32_t member, ChoiceMove move, bool startVertical);
// The first member with a Mana maximum above 0, -1 for none.
int32_t FirstCaster(const Party& party);
// Where the pointer is parked on a member's portrait (virtual screen); member 0's place for none.
int32_t PortraitParkX(int32_t member);
int32_t PortraitParkY(int32_t member);
