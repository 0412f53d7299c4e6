// The one way the world tables ask for a sound effect.
#pragma once

#include <cstdint>

// Plays the sound id from its start, when sound effects are on.
void PlayWorldSound(int32_t id);
// Stops the id's sound when it plays.
void StopWorldSound(int32_t id);
// True while the id's sound plays (never with sound effects off, as nothing then plays).
bool IsWorldSoundPlaying(int32_t id);
// Lets tests answer IsWorldSoundPlaying; null gives the question back to the audio device.
using WorldSoundQuery = bool (*)(int32_t id);
void SetWorldSoundQuery(WorldSoundQuery query);
