// Music: the per-frame choice of track and its cross-fades, as a pure step and the layer that plays it.
#pragma once

#include <cstdint>

inline constexpr int32_t kCampTrackId = 11;
inline constexpr int32_t kCampFireId = 12;
inline constexpr int32_t kBattleTrackId = 300;
inline constexpr float kMusicFadeStep = 0.0015f;
inline constexpr float kMusicStartVolume = 0.001f;

struct MusicState {
    int32_t currentId = 0;     // 0 = no track chosen yet
    float fadeVolume = 0.2f;   // the volume the current track plays at
};

extern MusicState gMusic;

// What one step sees of the world and of the sound slots.
struct MusicInput {
    bool musicOn = true;
    float volume = 0.2f;       // the level the music fades to
    int32_t mapTrack = 0;      // the current map's track; below 1 = none
    int32_t currentId = 0;
    float fadeVolume = 0.2f;
    bool resting = false;
    bool inBattle = false;
    bool mapTrackPlaying = false;
    bool currentPlaying = false;
    bool campTrackPlaying = false;
    bool campFirePlaying = false;
    bool battleTrackPlaying = false;
};

enum MusicActionKind : uint8_t { MUSIC_STOP, MUSIC_PLAY_AT, MUSIC_SET_VOLUME };

struct MusicAction {
    MusicActionKind kind;
    int32_t id;
    float volume;  // PLAY_AT and SET_VOLUME
};

inline constexpr int kMusicActionMax = 4;

struct MusicStep {
    int32_t currentId = 0;
    float fadeVolume = 0.0f;
    int actionCount = 0;
    MusicAction actions[kMusicActionMax] = {};  // to be applied in order
};

MusicStep StepMusic(const MusicInput& in);

// Once per frame from exploration, the character sheet and before every battle frame, with the current
// map's track (below 1 = none), whether the party rests and whether a battle runs.
void UpdateMusic(int32_t mapTrack, bool resting, bool inBattle);
