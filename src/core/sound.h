// Sound effects.
#pragma once

void LoadSoundSlots(const char* archivePath);
