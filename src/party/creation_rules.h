// The rules of the character creation screens apart from drawing: focus moves over the race and
// profession buttons, the bar shade, the attribute pick steps, skill row changes and name typing.
#pragma once

#include <cstdint>

#include "party/party.h"

enum FocusMove : uint8_t {
    FOCUS_MOVE_UP = 0,
    FOCUS_MOVE_DOWN = 1,
    FOCUS_MOVE_LEFT = 2,
    FOCUS_MOVE_RIGHT = 3,
};

// The next focus over `count` buttons laid out in rows of two (-1: no focus yet); wraps at the edges.
int StepSelectionFocus(int count, int focus, FocusMove move);

// Width of the filled part of an 80-pixel bar: round(round(current / maximum x 100) x 0.8); 80 when full.
int BarFillPixels(int32_t current, int32_t maximum);

// The attribute pick being shown: attribute -1 and frame 0 while none is.
struct PickAnimation {
    int32_t attribute;
    int32_t frame;
};
inline constexpr int32_t kPickLastFrame = 60;
// Takes the next queued pick when none is shown: frame 1, the first nine queue places shift up one.
bool StartNextPick(Character* character, PickAnimation* pick);
// After a pick's frame is drawn: frame 1 raises the attribute; the frame drawn as 60 ends the pick.
void AdvancePick(Character* character, PickAnimation* pick);
// Glow alpha of a pick frame; the "+1" is drawn at twice that.
int PickGlowAlpha(int32_t frame);

// The skill byte of a row; null outside the area.
uint8_t* FindSkillValue(Character* character, int area, int row);
// Plus and minus of a skill row; false when nothing changed (no points, nothing added on this visit).
// Higher Magic changes move the Mana as the armour rules say.
bool RaiseSkillRow(Character* character, int area, int row, uint8_t* pointsAdded);
bool LowerSkillRow(Character* character, int area, int row, uint8_t* pointsAdded);
// Done shows when no bonus picks, skill points or spell points are left.
bool IsCreationComplete(const Character* character);

inline constexpr int kNameTypedMax = 14;
// Appends one typed code point while the name is shorter than 14 and the code is 32..125.
bool AppendNameChar(char* name, int codepoint);
// One frame of Backspace: one character at once, the next after 30 frames, then one every 10.
void StepNameBackspace(char* name, int32_t* repeat, bool held);
