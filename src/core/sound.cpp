// Sound effects.
#include "core/sound.h"

void LoadSoundSlots(const char*) {}
