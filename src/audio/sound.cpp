// Sound slots: the sound table, loading from the sound archive, and play, stop and volume by id.
#include "audio/sound.h"

#include <vector>

#include "assets/archive.h"
#include "assets/sound_file_check.h"
#include "core/settings.h"

// Keeps one slot per sound id and loads, plays, stops and sets the volume of the sounds in them.
// The id is the index into the slot array, so the by-id calls reach their slot through one range
// check and no search. A slot that holds no sound accepts the same calls and stays silent. Volume
// changes pass through one helper that records the level in the slot before handing it to raylib.
// Effects get the player's offset added to their level, while music levels are used exactly as
// given.
std::array<SoundSlot, kSoundSlotCount> gSoundSlots;

// Ids sharing an entry (the rats, the razorleaves, ...) each load their own copy.
const std::array<SoundTableRow, kSoundTableRows> kSoundTable = {{
    {1, "button1.wav", 0.25f},
    {2, "battle_start.mp3", 0.4f},
    {3, "attack.wav", 1.0f},
    {4, "sword_hit.wav", 0.25f},
    {5, "punch_hit.wav", 0.2f},
    {6, "kick_hit.wav", 0.15f},
    {7, "shuriken.wav", 1.0f},
    {8, "bow.wav", 1.0f},
    {44, "sling.wav", 1.0f},
    {9, "bard.wav", 1.0f},
    {10, "wardance.wav", 1.0f},
    {11, "camp1.mp3", 0.25f},
    {12, "campfire.wav", 0.6f},
    {13, "portal1.wav", 0.5f},
    {14, "potion1.wav", 0.5f},
    {15, "craftfail.mp3", 1.0f},
    {16, "craftok.mp3", 1.0f},
    {17, "dead.wav", 0.4f},
    {18, "lockopen.wav", 1.0f},
    {19, "lockfail.wav", 1.0f},
    {20, "chestopen.wav", 1.0f},
    {21, "takeitem.wav", 1.0f},
    {22, "takecant.wav", 0.25f},
    {23, "takegold.wav", 1.0f},
    {24, "ouch.wav", 1.0f},
    {25, "actordie.wav", 1.0f},
    {26, "secretbtn.wav", 1.0f},
    {27, "wall_dis.mp3", 1.0f},
    {28, "jaildoor.wav", 1.0f},
    {29, "jailstep.wav", 1.0f},
    {258, "treefall.wav", 1.0f},
    {30, "mmissile.wav", 0.25f},
    {31, "mmissile_hit.wav", 0.35f},
    {33, "heal.wav", 0.25f},
    {32, "mindcr.wav", 0.25f},
    {38, "acid.mp3", 0.25f},
    {39, "electro.mp3", 0.25f},
    {40, "throw.wav", 0.25f},
    {41, "makewounds.mp3", 0.25f},
    {42, "summon.wav", 0.25f},
    {43, "cold.mp3", 0.25f},
    {45, "fire.mp3", 0.25f},
    {46, "elarrow.mp3", 0.25f},
    {47, "terror.wav", 0.25f},
    {48, "blinding.wav", 0.25f},
    {49, "lightn.wav", 0.25f},
    {50, "paral_confuse.wav", 0.25f},
    {51, "npc-meet.mp3", 0.4f},
    {250, "f1_crickets.wav", 1.0f},
    {251, "f1_birds1.wav", 1.0f},
    {252, "f1_birds2.wav", 1.0f},
    {253, "f1_birds3.wav", 1.0f},
    {254, "evgreen_night1.wav", 1.0f},
    {255, "evgreen_night2.wav", 1.0f},
    {256, "evgreen_night3.wav", 1.0f},
    {257, "evgreen_night4.wav", 1.0f},
    {100, "rat_idle.wav", 1.0f},
    {101, "rat_hit.wav", 1.0f},
    {102, "rat_attack.wav", 1.0f},
    {145, "rat_idle.wav", 1.0f},
    {146, "rat_hit.wav", 1.0f},
    {147, "rat_attack.wav", 1.0f},
    {103, "mutated_idle.wav", 1.0f},
    {105, "mutated_attack.wav", 1.0f},
    {106, "fwolf_idle.wav", 1.0f},
    {108, "fwolf_attack.wav", 1.0f},
    {109, "shkra_idle.wav", 1.0f},
    {111, "shkra_attack.wav", 1.0f},
    {112, "razorleaf_idle.wav", 1.0f},
    {114, "razorleaf_attack.wav", 1.0f},
    {148, "razorleaf_idle.wav", 1.0f},
    {150, "razorleaf_attack.wav", 1.0f},
    {115, "dwolf_idle.wav", 1.0f},
    {117, "dwolf_attack.wav", 1.0f},
    {118, "swtroll_idle.wav", 1.0f},
    {120, "swtroll_attack.wav", 1.0f},
    {121, "frcorpse_idle.wav", 1.0f},
    {123, "frcorpse_attack.wav", 1.0f},
    {124, "tritoxa_idle.wav", 1.0f},
    {126, "tritoxa_attack.wav", 1.0f},
    {127, "phantasma_idle.wav", 1.0f},
    {129, "phantasma_attack.wav", 1.0f},
    {130, "skeleton_idle.wav", 1.0f},
    {132, "skeleton_attack.wav", 1.0f},
    {133, "devilbug_idle.wav", 1.0f},
    {135, "devilbug_attack.wav", 1.0f},
    {136, "shkra_idle.wav", 1.0f},
    {138, "shkra_attack.wav", 1.0f},
    {139, "phantasma_idle.wav", 1.0f},
    {141, "phantasma_attack.wav", 1.0f},
    {142, "crud_idle.wav", 1.0f},
    {144, "crud_attack.wav", 1.0f},
    {151, "gspider_idle.wav", 1.0f},
    {153, "gspider_attack.wav", 1.0f},
    {154, "gator_idle.wav", 1.0f},
    {156, "gator_attack.wav", 1.0f},
    {157, "gorookh_idle.wav", 1.0f},
    {159, "gorookh_attack.wav", 1.0f},
    {160, "rootwalker_idle.wav", 1.0f},
    {162, "rootwalker_attack.wav", 1.0f},
    {163, "panorius_idle.wav", 1.0f},
    {164, "panorius_hit.wav", 1.0f},
    {165, "panorius_attack.wav", 1.0f},
    {169, "bimthar_idle.wav", 1.0f},
    {170, "bimthar_hit.wav", 1.0f},
    {171, "bimthar_attack.wav", 1.0f},
    {166, "warden_idle.wav", 1.0f},
    {167, "warden_hit.wav", 1.0f},
    {168, "warden_attack.wav", 1.0f},
    {172, "blackraven_idle.mp3", 1.0f},
    {173, "blackraven_hit.wav", 1.0f},
    {174, "blackraven_attack.wav", 1.0f},
    {175, "antelion_idle.wav", 1.0f},
    {176, "antelion_attack.wav", 1.0f},
    {34, "switch.wav", 1.0f},
    {35, "portcullis.wav", 1.0f},
    {36, "fountain.wav", 1.0f},
    {37, "hurt.wav", 1.0f},
    {400, "pity_music.mp3", 1.0f},
    {300, "battle.mp3", 1.0f},
    {401, "forest_backmusic.wav", 1.0f},
}};

// Id 300 gives slot 300; 0, negative ids and ids above kSoundIdMax give null. A non-null result
// only means the id is in range: the slot may still hold no sound.
SoundSlot* FindSoundSlot(int id) {
    if (id < 1 || id > kSoundIdMax) return nullptr;
    return &gSoundSlots[id];
}

// raylib leaves the buffer null when a sound could not be created, so this one test covers a null
// slot, a slot never filled and a failed decode.
static bool HasSound(const SoundSlot* slot) { return slot && slot->sound.stream.buffer; }

// Returns a pointer into entry, starting at its last dot: "npc-meet.mp3" gives ".mp3". The dot is
// kept because raylib matches types in that form. A name without a dot gives an empty string.
static const char* FileTypeOf(const char* entry) {
    const char* dot = nullptr;
    for (const char* p = entry; *p; ++p)
        if (*p == '.') dot = p;
    return dot ? dot : "";
}

// True means the entry was read, not that it decoded. After a failed decode the slot still gets
// its id and base volume, but no sound. On false the slot is unchanged.
bool LoadSoundFromArchive(SoundSlot* slot, const char* archivePath, const char* fileType, const char* entryName,
                          int32_t id, float baseVolume) {
    std::vector<uint8_t> payload;
    if (!slot || !fileType || !ReadArchiveEntry(archivePath, entryName, &payload)) return false;
    // Stays empty when the bounds check fails; LoadSoundFromWave then returns a sound without a
    // buffer, which HasSound reports as absent.
    Wave wave = {};
    if (IsSoundPayloadInBounds(fileType, payload.data(), payload.size())) {
        wave = LoadWaveFromMemory(fileType, payload.data(), static_cast<int>(payload.size()));
    } else {
        TraceLog(LOG_WARNING, "SOUND: %s in %s is damaged or not a %s file, not loaded", entryName, archivePath, fileType);
    }
    slot->sound = LoadSoundFromWave(wave);
    // The sound has its own copy of the samples, so the wave can be released at once.
    UnloadWave(wave);
    slot->id = id;
    slot->baseVolume = baseVolume;
    return true;
}

void LoadSoundSlots(const char* archivePath) {
    // Without an audio device no sound buffer can be made, so the archive is not read at all.
    if (!IsAudioDeviceReady()) return;
    // Results are ignored on purpose of continuing: an entry that cannot be read leaves its slot
    // as it was and the next row is tried. Row ids index the array directly, so each must be below
    // kSoundSlotCount.
    for (const SoundTableRow& row : kSoundTable)
        LoadSoundFromArchive(&gSoundSlots[row.id], archivePath, FileTypeOf(row.entry), row.entry, row.id,
                             row.baseVolume);
}

// As with the archive loader, true does not promise a decoded sound, only that the device was
// ready and the file existed.
bool LoadSoundSlotFromFile(SoundSlot* slot, const char* path, int32_t id, float baseVolume) {
    if (!slot || !IsAudioDeviceReady() || !FileExists(path)) return false;
    Wave wave = LoadWave(path);
    slot->sound = LoadSoundFromWave(wave);
    UnloadWave(wave);
    slot->id = id;
    slot->baseVolume = baseVolume;
    return true;
}

// The level is recorded even when the slot has no sound, and is passed on without clamping.
static void SetSlotVolume(SoundSlot* slot, float volume) {
    slot->volume = volume;
    if (HasSound(slot)) SetSoundVolume(slot->sound, volume);
}

void PlaySoundSlot(SoundSlot* slot, bool restart) {
    if (!slot) return;
    if (restart && IsSoundSlotPlaying(slot)) StopSound(slot->sound);
    // Set before playing so the sound starts at its level: a base volume of 0.25 with an offset of
    // 0.1 plays at 0.35.
    SetSlotVolume(slot, slot->baseVolume + gSettings.effectsOffset);
    if (HasSound(slot)) PlaySound(slot->sound);
}

// A sound already playing keeps both its position and its volume. The given volume takes the place
// of the slot's base volume, and the offset is still added.
void PlaySoundIdIfIdle(int id, float volume) {
    SoundSlot* slot = FindSoundSlot(id);
    if (!slot || IsSoundSlotPlaying(slot)) return;
    SetSlotVolume(slot, volume + gSettings.effectsOffset);
    if (HasSound(slot)) PlaySound(slot->sound);
}

// Adds no effects offset, so a track that StepMusic starts at 0.001 really begins there and the
// fade continues from the same number.
void PlaySoundIdAtVolume(int id, float volume) {
    SoundSlot* slot = FindSoundSlot(id);
    if (!slot) return;
    SetSlotVolume(slot, volume);
    if (HasSound(slot)) PlaySound(slot->sound);
}

void StopSoundId(int id) {
    SoundSlot* slot = FindSoundSlot(id);
    // The playing test is false for a null slot, so an id out of range ends here without slot
    // being dereferenced.
    if (IsSoundSlotPlaying(slot)) StopSound(slot->sound);
}

// Lasts until the next play call, since each of them sets the volume anew.
void SetSoundIdVolume(int id, float volume) {
    SoundSlot* slot = FindSoundSlot(id);
    if (slot) SetSlotVolume(slot, volume);
}

// False for ids out of range too, so UpdateMusic can pass a map track of 0 unchecked.
bool IsSoundIdPlaying(int id) { return IsSoundSlotPlaying(FindSoundSlot(id)); }

bool IsSoundSlotPlaying(const SoundSlot* slot) { return HasSound(slot) && IsSoundPlaying(slot->sound); }
