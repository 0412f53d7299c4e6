// Music: the per-frame choice of track and its cross-fades, as a pure step and the layer that plays it.
#include "audio/music.h"

#include "core/settings.h"
#include "audio/sound.h"

MusicState gMusic;

namespace {

struct PlayingId {
    int32_t id;
    bool playing;
};

// The step's view of the slots it may touch; its own stops are seen by its later checks.
struct StepView {
    PlayingId ids[5];
    MusicStep* out;
};

bool IsPlaying(const StepView& v, int32_t id) {
    if (id < 1) return false;
    for (const PlayingId& p : v.ids)
        if (p.id == id) return p.playing;
    return false;
}

void Emit(StepView& v, MusicActionKind kind, int32_t id, float volume) {
    MusicStep& out = *v.out;
    if (out.actionCount < kMusicActionMax) out.actions[out.actionCount++] = {kind, id, volume};
}

void StopIfPlaying(StepView& v, int32_t id) {
    if (!IsPlaying(v, id)) return;
    Emit(v, MUSIC_STOP, id, 0.0f);
    for (PlayingId& p : v.ids)
        if (p.id == id) p.playing = false;
}

}  // namespace

MusicStep StepMusic(const MusicInput& in) {
    MusicStep out;
    out.currentId = in.currentId;
    out.fadeVolume = in.fadeVolume;
    StepView v = {{{in.currentId, in.currentPlaying},
                   {in.mapTrack, in.mapTrackPlaying},
                   {kCampTrackId, in.campTrackPlaying},
                   {kCampFireId, in.campFirePlaying},
                   {kBattleTrackId, in.battleTrackPlaying}},
                  &out};

    if (!in.musicOn) {
        // Only the map's own track is stopped.
        if (in.mapTrack >= 1) StopIfPlaying(v, in.mapTrack);
        return out;
    }

    int32_t wanted;
    if (in.resting) {
        wanted = kCampTrackId;
    } else {
        StopIfPlaying(v, kCampFireId);
        wanted = in.mapTrack;
    }
    if (in.inBattle) {
        StopIfPlaying(v, wanted);
        wanted = kBattleTrackId;
    } else if (!in.resting && in.mapTrack < 1) {
        return out;  // a map without a track leaves the music as it is
    }

    float& fade = out.fadeVolume;
    if (wanted == out.currentId || out.currentId < 1) {
        out.currentId = wanted;
        if (!IsPlaying(v, wanted)) {
            // First start, or the track has ended: from the beginning, fading in.
            fade = kMusicStartVolume;
            Emit(v, MUSIC_PLAY_AT, wanted, fade);
        } else if (fade != in.volume) {
            if (fade > in.volume) {
                fade -= kMusicFadeStep;
                if (fade < in.volume) fade = in.volume;
            } else {
                fade += kMusicFadeStep;
                if (fade > in.volume) fade = in.volume;
            }
            Emit(v, MUSIC_SET_VOLUME, wanted, fade);
        }
    } else if (fade > kMusicStartVolume) {
        fade -= kMusicFadeStep;
        Emit(v, MUSIC_SET_VOLUME, out.currentId, fade);
    } else {
        // Faded out: the wanted track starts on the next step.
        StopIfPlaying(v, out.currentId);
        out.currentId = wanted;
    }
    return out;
}

void UpdateMusic(int32_t mapTrack, bool resting, bool inBattle) {
    MusicInput in;
    in.musicOn = gSettings.musicOn != 0;
    in.volume = gSettings.musicVolume;
    in.mapTrack = mapTrack;
    in.currentId = gMusic.currentId;
    in.fadeVolume = gMusic.fadeVolume;
    in.resting = resting;
    in.inBattle = inBattle;
    in.mapTrackPlaying = IsSoundIdPlaying(in.mapTrack);
    in.currentPlaying = IsSoundIdPlaying(in.currentId);
    in.campTrackPlaying = IsSoundIdPlaying(kCampTrackId);
    in.campFirePlaying = IsSoundIdPlaying(kCampFireId);
    in.battleTrackPlaying = IsSoundIdPlaying(kBattleTrackId);

    const MusicStep step = StepMusic(in);
    for (int i = 0; i < step.actionCount; ++i) {
        const MusicAction& a = step.actions[i];
        switch (a.kind) {
            case MUSIC_STOP: StopSoundId(a.id); break;
            case MUSIC_PLAY_AT: PlaySoundIdAtVolume(a.id, a.volume); break;
            case MUSIC_SET_VOLUME: SetSoundIdVolume(a.id, a.volume); break;
        }
    }
    gMusic.currentId = step.currentId;
    gMusic.fadeVolume = step.fadeVolume;
}
