// Sound requests of the world tables, behind the effects switch.
#include "world/world_sound.h"

#include "audio/sound.h"
#include "core/settings.h"

void PlayWorldSound(int32_t id) {
    if (!gSettings.effectsOn) return;
    PlaySoundSlot(FindSoundSlot(id), true);
}
