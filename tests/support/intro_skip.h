// Finishing the intro of a new game as a player would, with real input.
#pragma once

enum class SkipBy { Keys, Pad };

// Waits (at most a few hundred frames) for the game to be in the intro or in exploration; in the intro,
// while the intro steps by a fixed 1/60 s: Space (pad face-down) once the narration's start delay is over,
// again once the 60-frame skip latch has run out (the cross-fade starts), once more after the speech's start
// delay (the speech ends), then frames until exploration shows with its pixelate fade-in over. False when a
// step does not take or exploration is not reached.
bool SkipIntroAsPlayer(SkipBy how = SkipBy::Keys);
