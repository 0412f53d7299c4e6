// The one way the world tables ask for a sound effect.
#pragma once

#include <cstdint>

// Plays the sound id from its start, when sound effects are on.
void PlayWorldSound(int32_t id);
