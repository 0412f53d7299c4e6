// Traps: a failed pick springs the lock's trap, which casts its spell on the party and shows what happened.
#pragma once

#include <cstdint>

#include "raylib.h"

struct Character;
struct LockRecord;
struct SoundSlot;
struct SpellDef;
struct TrapRecord;

inline constexpr int kTrapMessageLines = 12;
inline constexpr int kTrapLineLength = 119;
inline constexpr int kTrapFormatSize = 220;
inline constexpr uint8_t kTrapLogKind = 4;
inline constexpr int kTrapMaxLevel = 9;

struct TrapState {
    uint8_t active;     // a trap sequence runs on the lock-picking screen
    TrapRecord* trap;
    uint8_t mirror;     // the animations are drawn mirrored
    uint8_t boxReady;   // the animations are over and the box is up
    char lines[kTrapMessageLines][kTrapLineLength + 1];
    int32_t lineCount;
};

extern TrapState gTrap;

struct TrapHit {
    int32_t damage;
    int32_t affliction;  // -1 none
    uint8_t killed;
    uint8_t affected;
};

// min(difficulty / 10, 8) + 1.
int TrapPowerLevel(uint8_t difficulty);
// Damage and the first affliction that takes; raylib's generator draws. True when the member was affected.
bool ApplyTrapToMember(const SpellDef* spell, Character* member, int level, TrapHit* hit);
// Logs the message (kind 4) and keeps it as a box line while fewer than 12 are kept, cut to 119 characters.
void AddTrapMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* GetAfflictionName(int kind);
// Springs the lock's trap; without one the screen returns to exploration.
void TriggerTrap(LockRecord* lock);
// The animations, then the box until a click or key; then back to exploration.
void RunTrapSequence();
void DrawTrapMessageBox();

struct TrapBoxRect {
    int x, y, width, height;
};
// The box for the widest text (truncated), the title's base size t, the lines' base size c and the line count.
TrapBoxRect LayoutTrapBox(float widest, int titleSize, int lineSize, int lines);
// The widest of the title, the kept lines and the closing hint, measured in the fonts the box draws with.
// Test seam: the slot of the last sound the trap asked for (null none), and a reset.
const SoundSlot* GetTrapSoundAsked();
void ResetTrapSoundAsked();

float MeasureTrapBoxWidest(const Font& titleFont, int titleSize, const Font& lineFont, int lineSize,
                           float lineSpacing);
