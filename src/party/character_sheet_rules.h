// Rules of the game's character sheet apart from drawing: identification on opening, the level-up gains,
// skill plus and minus, the learn hold and the member steps.
#pragma once

#include <cstdint>

#include "party/party.h"

// What the level-up animation shows: kind -1 nothing, 0..7 an attribute, or one of the pools.
struct LevelUpGain {
    int32_t kind;
    int32_t frame;  // 1..60 while running, 0 when idle
    int32_t amount;
};
inline constexpr int32_t kGainNone = -1;
inline constexpr int32_t kGainHitPoints = 100;
inline constexpr int32_t kGainStamina = 101;
inline constexpr int32_t kGainMana = 102;
inline constexpr int32_t kGainLastFrame = 60;

// The highest Artifacts skill among the living members; 0 without any.
int GetBestLivingArtifactsSkill(const Party* party);
// Marks the backpack and crafting-pot items identified whose identify level is at most the best living
// Artifacts skill (nothing at 0); worn items are left alone. Returns how many it marked.
int IdentifySheetItems(Party* party);

// While idle: takes the next pending pick (the whole queue shifts, the last place freed); a value that is
// no attribute or an attribute at 20 or more is passed over. Without picks the first pool gain above 0 is
// added to the pool and its maximum and cleared. Nothing starts while a gain runs.
void StartNextLevelUpGain(Character* character, LevelUpGain* gain);
// After a frame is drawn: frame 1 of an attribute raises it; after frame 60 the gain is idle again.
void AdvanceLevelUpGain(Character* character, LevelUpGain* gain);
// Glow alpha of a frame; the text is drawn at twice that.
int LevelUpGainAlpha(int32_t frame);

// Plus and minus of an open skill row on the game's sheet; false when nothing changed. The mouse stops a
// Fighting skill at 99 going up and at 0 going down; no path takes a skill past 255 or below 0.
bool RaiseSheetSkill(Character* character, int area, int row, uint8_t* pointsAdded, bool byMouse);
bool LowerSheetSkill(Character* character, int area, int row, uint8_t* pointsAdded, bool byMouse);

// The chosen spell to learn: the left choice when set and not known, else the right one; -1 for none.
int SheetSpellToLearn(const Character* character, int32_t chosenLeft, int32_t chosenRight);
// One frame of the learn hold: with nothing to learn or the key up it is 0; with spell points it counts,
// and in its 40th frame the spell is learnt, a point spent and the hold set back to 0 (true).
bool StepSheetLearnHold(Character* character, uint8_t* hold, bool down, int32_t chosenLeft, int32_t chosenRight);

// The member index after a step of -1 or +1 over the six places, wrapping, the dead included; from a
// non-member (-1) the previous is the sixth and the next the first.
int StepSheetMemberIndex(int index, int step);
// Index of the record among the party's members; -1 when it is none of them.
int FindSheetMemberIndex(const Party* party, const Character* character);
