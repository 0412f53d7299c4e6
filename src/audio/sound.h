// Sound slots: every effect, ambient loop and music track, decoded at start-up and addressed by id.
#pragma once

#include <array>
#include <cstdint>

#include "raylib.h"

inline constexpr int kSoundIdMax = 401;
inline constexpr int kSoundSlotCount = kSoundIdMax + 1;  // slot 0 unused
inline constexpr int kSoundTableRows = 121;

struct SoundSlot {
    int32_t id = 0;
    Sound sound = {};       // empty (plays nothing) when its entry was not found
    float baseVolume = 0.0f;
    float volume = 0.0f;    // the last volume handed to raylib, which cannot be asked for it
};

// One row of the sound table: the id, its entry in the sound archive and its base volume.
struct SoundTableRow {
    int32_t id;
    const char* entry;
    float baseVolume;
};

extern const std::array<SoundTableRow, kSoundTableRows> kSoundTable;
extern std::array<SoundSlot, kSoundSlotCount> gSoundSlots;

// The slot of an id, or null outside 1..401.
SoundSlot* FindSoundSlot(int id);

// Fills the slots of the table from the sound archive; loads nothing while the audio device is not open.
void LoadSoundSlots(const char* archivePath);
// Fills a slot from an archive entry: fileType ".wav" or ".mp3"; the slot gets the sound, then the id and
// the base volume. A sound it held before is not unloaded.
bool LoadSoundFromArchive(SoundSlot* slot, const char* archivePath, const char* fileType, const char* entryName,
                          int32_t id, float baseVolume);
// Fills a slot from a loose sound file; true when the file could be read.
bool LoadSoundSlotFromFile(SoundSlot* slot, const char* path, int32_t id, float baseVolume);

// Plays a slot at its base volume plus the effects offset; restart stops a playing sound first.
void PlaySoundSlot(SoundSlot* slot, bool restart);
// Plays the id at volume plus the effects offset unless it is already playing.
void PlaySoundIdIfIdle(int id, float volume);
// Sets the volume unchanged and plays the id from the start (music).
void PlaySoundIdAtVolume(int id, float volume);
void StopSoundId(int id);
void SetSoundIdVolume(int id, float volume);
bool IsSoundIdPlaying(int id);
bool IsSoundSlotPlaying(const SoundSlot* slot);
