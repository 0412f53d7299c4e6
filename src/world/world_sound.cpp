// Sound requests of the world tables, behind the effects switch.
#include "world/world_sound.h"

#include "audio/sound.h"
#include "core/settings.h"

namespace {

WorldSoundQuery gSoundQuery = nullptr;

}  // namespace

void PlayWorldSound(int32_t id) {
    if (!gSettings.effectsOn) return;
    PlaySoundSlot(FindSoundSlot(id), true);
}

void StopWorldSound(int32_t id) { StopSoundId(id); }

bool IsWorldSoundPlaying(int32_t id) { return gSoundQuery ? gSoundQuery(id) : IsSoundIdPlaying(id); }

void SetWorldSoundQuery(WorldSoundQuery query) { gSoundQuery = query; }
