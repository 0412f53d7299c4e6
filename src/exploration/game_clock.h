// The game clock, resting, camp and ambient sounds.
#pragma once

#include <cstdint>

inline constexpr int32_t kDayTicks = 36000;
inline constexpr int32_t kTwilightTicks = 7200;
inline constexpr int32_t kRestClockTicks = 20;
inline constexpr int32_t kRestCounterWrap = 32000;
inline constexpr int32_t kAmbientWaitFrames = 120;
inline constexpr int32_t kCampFireSound = 12;
inline constexpr uint8_t kCampSleep = 10;

// Once per exploration frame: ticks and day phase, the status line, the search delay, the world timers and,
// unless the party rests, the passing of time on the characters.
void AdvanceClock();
// While resting, in place of the view: the camp picture and fire, then the rest itself.
void DrawCampScreen();
void UpdateResting();
// Makes camp unless the teleport question is open or the party's cell is water; the R key and the Rest
// button also need a rest counter of 0 (fromKeys), the action wheel does not. True when camp was made.
bool MakeCamp(bool fromKeys);
// Ends a rest: everyone wakes.
void BreakCamp();
// R or the Rest button makes camp; Escape, pad button 6 or the Rest button breaks it.
void UpdateCampKeys();
// The current map's ambient sounds for the day phase, now and then.
void PlayAmbientSounds();
