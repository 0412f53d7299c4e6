/*
 * Drives StepMusic, which decides for one step which tracks to stop, start or set to a new volume.
 * MusicRig keeps the state between steps: it builds the input from its own fields, applies the
 * returned actions in order to its arrays, and carries the current track and the fade volume into
 * the next step. The tests set up a situation, run steps, then check the actions, the volumes and
 * how many steps a fade takes. Playing tracks are plain flags here, so no audio device is needed.
 */
#include "audio/music.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

constexpr int32_t kMapTrack = 401;
constexpr int32_t kOtherMapTrack = 400;

// Plays the actions of each step on a stand-in for the sound slots, the way the real layer does.
struct MusicRig {
    bool musicOn = true;
    float volume = 0.2f;
    int32_t mapTrack = kMapTrack;
    bool resting = false;
    bool inBattle = false;
    // 0 means no track yet. From there a step takes up the wanted track and starts it at once, as
    // there is nothing to fade out.
    int32_t current = 0;
    float fade = 0.2f;
    // Indexed directly by track id, so 402 entries are needed for id 401 to fit; entry 0 stays
    // unused.
    std::array<bool, 402> playing{};
    std::array<float, 402> slotVolume{};
    MusicStep last;

    // The range check lets 0, which stands for no track, be asked about like a real id: it reads
    // as not playing.
    bool Plays(int32_t id) const { return id >= 1 && id <= 401 && playing[id]; }

    // Makes id the current track, playing at the full music volume.
    void PlayAtFullVolume(int32_t id) {
        // The fade volume must match as well, or the next step would start a fade instead of
        // finding the track settled. Other tracks keep their state, so a test can have several
        // playing.
        current = id;
        fade = volume;
        playing[id] = true;
        slotVolume[id] = volume;
    }

    // Returns a reference to `last`, which the next call overwrites. A test that keeps the result
    // must finish reading it before it steps again, also through the two loops below.
    const MusicStep& Step() {
        MusicInput in;
        in.musicOn = musicOn;
        in.volume = volume;
        in.mapTrack = mapTrack;
        in.currentId = current;
        in.fadeVolume = fade;
        in.resting = resting;
        in.inBattle = inBattle;
        in.mapTrackPlaying = Plays(mapTrack);
        in.currentPlaying = Plays(current);
        in.campTrackPlaying = Plays(kCampTrackId);
        in.campFirePlaying = Plays(kCampFireId);
        in.battleTrackPlaying = Plays(kBattleTrackId);
        last = StepMusic(in);
        for (int i = 0; i < last.actionCount; ++i) {
            const MusicAction& a = last.actions[i];
            // Setting a volume does not touch the playing flag: a stopped track stays stopped
            // until a MUSIC_PLAY_AT names it.
            if (a.kind == MUSIC_STOP) playing[a.id] = false;
            if (a.kind == MUSIC_PLAY_AT) playing[a.id] = true;
            if (a.kind != MUSIC_STOP) slotVolume[a.id] = a.volume;
        }
        current = last.currentId;
        fade = last.fadeVolume;
        return last;
    }

    // Steps while the current track is still `id`; returns the number of steps taken.
    int StepWhileCurrentIs(int32_t id, int limit = 5000) {
        // The step that switches to another track is counted too. If the track never changes, the
        // loop ends at the limit and the count check fails instead of hanging.
        int n = 0;
        while (current == id && n < limit) {
            Step();
            ++n;
        }
        return n;
    }

    // Steps until the fade volume reaches the music volume; returns the number of steps taken.
    int StepUntilFullVolume(int limit = 5000) {
        int n = 0;
        // The exact comparison of floats works because a fade ends on the music volume itself, not
        // on the nearest multiple of its step size.
        while (fade != volume && n < limit) {
            Step();
            ++n;
        }
        return n;
    }
};

bool HasAction(const MusicStep& s, MusicActionKind kind, int32_t id) {
    for (int i = 0; i < s.actionCount; ++i)
        if (s.actions[i].kind == kind && s.actions[i].id == id) return true;
    return false;
}

struct FadeCase {
    float volume;
    int frames;
};

// Frames are the volume divided by the 0.0015 step, rounded down: 0.2 / 0.0015 = 133.3 gives 133,
// 0.5 gives 333 and 0.8 gives 533. The volumes differ so that a fixed fade length could not pass.
const FadeCase kFadeCases[] = {{0.2f, 133}, {0.5f, 333}, {0.8f, 533}};

}  // namespace

TEST(Music, EnteringBattleStopsTheMapTrackThenFadesInTheBattleTrack) {
    for (const FadeCase& c : kFadeCases) {
        SCOPED_TRACE(c.volume);
        MusicRig rig;
        rig.volume = c.volume;
        rig.PlayAtFullVolume(kMapTrack);
        rig.inBattle = true;

        const MusicStep& first = rig.Step();
        ASSERT_GE(first.actionCount, 1);
        EXPECT_EQ(first.actions[0].kind, MUSIC_STOP);
        EXPECT_EQ(first.actions[0].id, kMapTrack);
        // The map track is cut at once, yet it stays current while the fade volume runs down,
        // which delays the battle track.
        EXPECT_FALSE(rig.playing[kMapTrack]);

        // The silent fall from V runs in steps of 0.0015; then the battle track becomes current.
        int falling = 1 + rig.StepWhileCurrentIs(kMapTrack);
        EXPECT_EQ(falling, c.frames + 1);  // the last step only switches tracks
        EXPECT_EQ(rig.current, kBattleTrackId);
        EXPECT_FALSE(rig.playing[kBattleTrackId]);

        const MusicStep& start = rig.Step();
        EXPECT_TRUE(HasAction(start, MUSIC_PLAY_AT, kBattleTrackId));
        EXPECT_FLOAT_EQ(rig.slotVolume[kBattleTrackId], 0.001f);
        // The start at 0.001 took one step already. After 132 more the volume is 0.001 + 132 *
        // 0.0015 = 0.199; the 133rd would give 0.2005 and is held at 0.2.
        EXPECT_EQ(rig.StepUntilFullVolume(), c.frames);
        EXPECT_EQ(rig.slotVolume[kBattleTrackId], c.volume);
        EXPECT_FALSE(rig.playing[kMapTrack]);

        // At the full volume nothing more is set.
        EXPECT_EQ(rig.Step().actionCount, 0);
    }
}

TEST(Music, LeavingBattleFadesOutTheBattleTrackAndRestartsTheMapTrack) {
    MusicRig rig;
    rig.PlayAtFullVolume(kBattleTrackId);
    rig.playing[kMapTrack] = false;

    std::vector<float> fall;
    while (rig.current == kBattleTrackId) {
        rig.Step();
        // Only steps that set the battle track's volume are recorded, so the final step, which
        // stops the track and switches, adds no entry.
        if (HasAction(rig.last, MUSIC_SET_VOLUME, kBattleTrackId)) fall.push_back(rig.slotVolume[kBattleTrackId]);
        ASSERT_LT(fall.size(), 1000u);
    }
    // The fall goes 0.1985, 0.197 and so on; after 133 steps about 0.0005 is left, below the 0.001
    // a track starts with.
    ASSERT_EQ(fall.size(), 133u);
    EXPECT_FLOAT_EQ(fall[0], 0.1985f);
    EXPECT_LT(fall.back(), 0.001f);
    EXPECT_TRUE(HasAction(rig.last, MUSIC_STOP, kBattleTrackId));
    EXPECT_FALSE(rig.playing[kBattleTrackId]);
    EXPECT_EQ(rig.current, kMapTrack);

    rig.Step();
    EXPECT_TRUE(HasAction(rig.last, MUSIC_PLAY_AT, kMapTrack));
    EXPECT_FLOAT_EQ(rig.fade, 0.001f);
    EXPECT_EQ(rig.StepUntilFullVolume(), 133);
}

TEST(Music, RestingCrossFadesToTheCampTrackAndBack) {
    MusicRig rig;
    rig.PlayAtFullVolume(kMapTrack);
    rig.playing[kCampFireId] = true;  // the camp fire is lit by the rest itself
    rig.resting = true;

    // 133 steps lower the volume and one more switches to the camp track, which starts only on the
    // step after that.
    EXPECT_EQ(rig.StepWhileCurrentIs(kMapTrack), 134);
    EXPECT_EQ(rig.current, kCampTrackId);
    EXPECT_FALSE(rig.playing[kMapTrack]);
    rig.Step();
    EXPECT_TRUE(rig.playing[kCampTrackId]);
    EXPECT_EQ(rig.StepUntilFullVolume(), 133);
    EXPECT_TRUE(rig.playing[kCampFireId]);  // resting never stops the fire

    rig.resting = false;
    // One step handles both sounds differently: the fire is cut at once, while the camp track only
    // begins its fade.
    rig.Step();
    EXPECT_TRUE(HasAction(rig.last, MUSIC_STOP, kCampFireId));
    EXPECT_TRUE(HasAction(rig.last, MUSIC_SET_VOLUME, kCampTrackId));
    EXPECT_EQ(rig.current, kCampTrackId);
    rig.StepWhileCurrentIs(kCampTrackId);
    EXPECT_FALSE(rig.playing[kCampTrackId]);
    rig.Step();
    EXPECT_TRUE(HasAction(rig.last, MUSIC_PLAY_AT, kMapTrack));
}

TEST(Music, BattleWhileRestingStopsTheCampTrackButNotTheFire) {
    MusicRig rig;
    rig.PlayAtFullVolume(kCampTrackId);
    rig.playing[kCampFireId] = true;
    rig.resting = true;
    rig.inBattle = true;

    const MusicStep& s = rig.Step();
    // Battle cuts the camp track just as it cuts a map track; the fire goes on because the rest
    // has not ended.
    EXPECT_TRUE(HasAction(s, MUSIC_STOP, kCampTrackId));
    EXPECT_FALSE(HasAction(s, MUSIC_STOP, kCampFireId));
    rig.StepWhileCurrentIs(kCampTrackId);
    EXPECT_EQ(rig.current, kBattleTrackId);
}

TEST(Music, MapWithoutTrackLeavesTheMusicAlone) {
    MusicRig rig;
    rig.PlayAtFullVolume(kOtherMapTrack);
    rig.fade = 0.1f;  // even in mid-fade
    rig.mapTrack = 0;

    const MusicStep& s = rig.Step();
    EXPECT_EQ(s.actionCount, 0);
    EXPECT_EQ(rig.current, kOtherMapTrack);
    EXPECT_EQ(rig.fade, 0.1f);
    EXPECT_TRUE(rig.playing[kOtherMapTrack]);
}

TEST(Music, BattleOnAMapWithoutTrackStillPlaysTheBattleTrack) {
    MusicRig rig;
    rig.mapTrack = 0;
    rig.inBattle = true;
    rig.Step();
    // With no current track to fade out, choosing the battle track and starting it both happen in
    // this single step.
    EXPECT_EQ(rig.current, kBattleTrackId);
    EXPECT_TRUE(rig.playing[kBattleTrackId]);
}

TEST(Music, CampFireStopsOnlyWhenNotResting) {
    struct Case {
        bool resting;
        bool inBattle;
        int32_t mapTrack;
        bool stopsFire;
    };
    // The result follows `resting` alone: neither a battle nor a map without a track changes it.
    const Case cases[] = {
        {false, false, kMapTrack, true},
        {false, true, kMapTrack, true},
        {false, false, 0, true},  // stopped before the check for a map without track
        {true, false, kMapTrack, false},
        {true, true, kMapTrack, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.resting << c.inBattle << c.mapTrack);
        MusicRig rig;
        rig.PlayAtFullVolume(kMapTrack);
        rig.playing[kCampFireId] = true;
        rig.resting = c.resting;
        rig.inBattle = c.inBattle;
        rig.mapTrack = c.mapTrack;
        EXPECT_EQ(HasAction(rig.Step(), MUSIC_STOP, kCampFireId), c.stopsFire);
    }
}

TEST(Music, FirstTrackIsAdoptedAtOnceAndStartsQuietly) {
    MusicRig rig;  // no track yet, fade volume at its start value 0.2
    const MusicStep& s = rig.Step();
    EXPECT_EQ(rig.current, kMapTrack);
    // The old fade value of 0.2 must not leak into the start, so the new track begins at 0.001 and
    // rises from there.
    ASSERT_EQ(s.actionCount, 1);
    EXPECT_EQ(s.actions[0].kind, MUSIC_PLAY_AT);
    EXPECT_FLOAT_EQ(s.actions[0].volume, 0.001f);
    EXPECT_FLOAT_EQ(rig.fade, 0.001f);
}

TEST(Music, EndedTrackRestartsQuietlyOnTheNextStep) {
    MusicRig rig;
    rig.PlayAtFullVolume(kMapTrack);
    rig.playing[kMapTrack] = false;  // reached its end
    const MusicStep& s = rig.Step();
    EXPECT_TRUE(HasAction(s, MUSIC_PLAY_AT, kMapTrack));
    EXPECT_FLOAT_EQ(rig.fade, 0.001f);
    EXPECT_EQ(rig.StepUntilFullVolume(), 133);
}

TEST(Music, LoweredVolumeFadesDownAndStopsAtIt) {
    MusicRig rig;
    rig.volume = 0.45f;
    // The track has to settle at 0.45 before the volume is lowered, otherwise there is no distance
    // to fade.
    rig.PlayAtFullVolume(kMapTrack);
    rig.volume = 0.2f;
    // The distance is 0.45 - 0.2 = 0.25, and 0.25 / 0.0015 = 166.7, so the 167th step is cut short
    // to land on 0.2.
    EXPECT_EQ(rig.StepUntilFullVolume(), 167);
    EXPECT_EQ(rig.slotVolume[kMapTrack], 0.2f);
    EXPECT_EQ(rig.Step().actionCount, 0);
}

TEST(Music, SwitchedOffStopsOnlyTheMapTrack) {
    MusicRig rig;
    rig.PlayAtFullVolume(kMapTrack);
    rig.musicOn = false;
    const MusicStep& s = rig.Step();
    ASSERT_EQ(s.actionCount, 1);
    EXPECT_TRUE(HasAction(s, MUSIC_STOP, kMapTrack));
    // Switching off leaves the current track and the fade volume as they were; only the playing
    // flag changes.
    EXPECT_EQ(rig.current, kMapTrack);
    EXPECT_EQ(rig.fade, 0.2f);

    // The battle track playing when the music is switched off keeps playing.
    MusicRig battle;
    battle.PlayAtFullVolume(kBattleTrackId);
    battle.inBattle = true;
    battle.musicOn = false;
    // The map track is not playing in this rig, so there is nothing to stop.
    EXPECT_EQ(battle.Step().actionCount, 0);
    EXPECT_TRUE(battle.playing[kBattleTrackId]);

    // Switched on again, the map's track starts from the beginning.
    rig.musicOn = true;
    EXPECT_TRUE(HasAction(rig.Step(), MUSIC_PLAY_AT, kMapTrack));
}

TEST(Music, ChangingMapsCrossFadesBetweenTracks) {
    MusicRig rig;
    rig.PlayAtFullVolume(kOtherMapTrack);
    rig.mapTrack = kMapTrack;
    const MusicStep& s = rig.Step();
    EXPECT_TRUE(HasAction(s, MUSIC_SET_VOLUME, kOtherMapTrack));
    EXPECT_TRUE(rig.playing[kOtherMapTrack]);  // fades out, not cut
    // The step above was the first of the fade, so 133 remain of the 134 that a fall from 0.2
    // takes with its switch.
    EXPECT_EQ(rig.StepWhileCurrentIs(kOtherMapTrack), 133);
    EXPECT_FALSE(rig.playing[kOtherMapTrack]);
}
