/*
 * Runs the sound slots against a real raylib audio device, with archives made on the spot from
 * generated WAV and MP3 data. A test builds an archive with just the entries it needs, loads the
 * slots, slows those that must stay audible for its checks, then plays, stops or updates them and
 * reads the global slot table. The last part joins the music steps to these slots through
 * UpdateMusic. Loading has to come before slowing, because the pitch is set on the loaded sound.
 */
#include "audio/sound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/archive.h"
#include "audio/wav_fixture.h"
#include "core/byte_io.h"
#include "audio/music.h"
#include "core/settings.h"
#include "raylib.h"

namespace {

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // A failed assertion leaves only this helper; the calling function carries on, with the
    // failure recorded.
    ASSERT_TRUE(WriteFileAtomic(path.c_str(), bytes.data(), bytes.size()));
}

using wav_fixture::MakeWav;

// Eight silent frames of 128 kbit/s, 44.1 kHz mono.
std::vector<uint8_t> MakeMp3() {
    // A frame's length is 144 * 128000 / 44100 = 417.96, cut to 417 bytes without padding. Each
    // header must sit exactly one frame after the last for a decoder to find it.
    std::vector<uint8_t> bytes(8 * 417, 0);
    for (size_t f = 0; f < 8; ++f) {
        bytes[f * 417 + 0] = 0xFF;
        bytes[f * 417 + 1] = 0xFB;
        bytes[f * 417 + 2] = 0x90;
        bytes[f * 417 + 3] = 0xC0;
    }
    return bytes;
}

// Builds snd.zkd in the working folder from generated sounds; returns its path.
std::string BuildSoundArchive(const std::vector<const char*>& entries) {
    const std::string archive = "snd.zkd";
    bool first = true;
    for (const char* name : entries) {
        const std::string source = std::string("src-") + name;
        const std::string n = name;
        // The extension picks the content, so a name needs at least four characters: with fewer,
        // the subtraction wraps around and substr throws.
        WriteFile(source, n.substr(n.size() - 4) == ".mp3" ? MakeMp3() : MakeWav());
        // The first entry creates the archive and the rest are appended. An empty list therefore
        // writes no archive, though the path is still returned.
        if (first) EXPECT_TRUE(CreateArchive(archive.c_str(), source.c_str(), name));
        else EXPECT_TRUE(AppendArchiveEntry(archive.c_str(), source.c_str(), name));
        first = false;
    }
    return archive;
}

// The null audio device of the tests plays a sound in a few milliseconds; a slot slowed this much
// stays playing for seconds.
void KeepPlaying(int id) { SetSoundPitch(FindSoundSlot(id)->sound, 0.0001f); }

class SoundSlots : public testing::Test {
  protected:
    // Slots and settings are global, so the settings go back to their defaults before each test;
    // otherwise a changed offset or a switched-off music would carry over. A failed assertion here
    // skips the test body.
    void SetUp() override {
        InitAudioDevice();
        ASSERT_TRUE(IsAudioDeviceReady());
        gSettings = Settings{};
    }
};

}  // namespace

TEST_F(SoundSlots, LoadFillsExactlyTheSlotsOfTheEntriesFound) {
    const std::string archive = BuildSoundArchive(
        {"button1.wav", "battle_start.mp3", "stray.wav", "campfire.wav", "rat_idle.wav", "attack.wav"});
    LoadSoundSlots(archive.c_str());

    struct Filled {
        int id;
        float baseVolume;
    };
    // Ids 100 and 145 are both filled from rat_idle.wav, so slots and entries do not pair one to
    // one.
    const Filled filled[] = {{1, 0.25f}, {2, 0.4f}, {3, 1.0f}, {12, 0.6f}, {100, 1.0f}, {145, 1.0f}};
    // Going through the whole table, slot 0 included, also catches a slot that was filled by
    // mistake.
    for (int id = 0; id < kSoundSlotCount; ++id) {
        SCOPED_TRACE(id);
        const SoundSlot& slot = gSoundSlots[id];
        const Filled* want = nullptr;
        for (const Filled& f : filled)
            if (f.id == id) want = &f;
        if (want) {
            EXPECT_EQ(slot.id, id);
            EXPECT_EQ(slot.baseVolume, want->baseVolume);
            EXPECT_TRUE(IsSoundValid(slot.sound));  // the mp3 is decoded as an mp3
        } else {
            EXPECT_EQ(slot.id, 0);
            EXPECT_EQ(slot.sound.stream.buffer, nullptr);
        }
    }
}

TEST_F(SoundSlots, MissingArchiveLeavesEverySlotEmpty) {
    LoadSoundSlots("no-such-archive.zkd");
    // The table is global, so this also requires that sounds loaded by an earlier test in the same
    // process are gone.
    for (const SoundSlot& slot : gSoundSlots) EXPECT_EQ(slot.sound.stream.buffer, nullptr);
    PlaySoundSlot(FindSoundSlot(1), true);
    EXPECT_FALSE(IsSoundIdPlaying(1));
}

TEST_F(SoundSlots, IdsSharingAnEntryPlayTheirOwnCopy) {
    LoadSoundSlots(BuildSoundArchive({"rat_idle.wav"}).c_str());
    // Whether a sound is playing is tracked in its stream buffer; with a shared buffer, starting
    // 100 would make 145 report playing too.
    ASSERT_NE(gSoundSlots[100].sound.stream.buffer, gSoundSlots[145].sound.stream.buffer);
    KeepPlaying(100);
    PlaySoundSlot(FindSoundSlot(100), false);
    EXPECT_TRUE(IsSoundIdPlaying(100));
    EXPECT_FALSE(IsSoundIdPlaying(145));
}

TEST_F(SoundSlots, EffectVolumesArePlainSums) {
    LoadSoundSlots(BuildSoundArchive({"button1.wav", "campfire.wav"}).c_str());
    KeepPlaying(1);
    PlaySoundSlot(FindSoundSlot(1), true);
    EXPECT_FLOAT_EQ(gSoundSlots[1].volume, -0.5f);  // 0.25 + -0.75, not clamped
    EXPECT_TRUE(IsSoundIdPlaying(1));

    // The offset is read when a sound is played, so no reload is needed: 0.6 + 1.2 = 1.8, again
    // above the usual range and kept.
    gSettings.effectsOffset = 1.2f;
    PlaySoundSlot(FindSoundSlot(12), false);
    EXPECT_FLOAT_EQ(gSoundSlots[12].volume, 1.8f);

    SetSoundIdVolume(12, 1.7f);  // no offset
    EXPECT_EQ(gSoundSlots[12].volume, 1.7f);
    SetSoundIdVolume(12, -0.3f);
    EXPECT_EQ(gSoundSlots[12].volume, -0.3f);
}

TEST_F(SoundSlots, PlayIfIdleLeavesAPlayingSoundAlone) {
    LoadSoundSlots(BuildSoundArchive({"campfire.wav"}).c_str());
    KeepPlaying(12);
    PlaySoundSlot(FindSoundSlot(12), true);
    ASSERT_TRUE(IsSoundIdPlaying(12));
    // The slot holds 0.6 + -0.75 = -0.15 here. A restart by the next call would change it to 0.25,
    // so an equal volume proves that the call did nothing.
    const float before = gSoundSlots[12].volume;
    PlaySoundIdIfIdle(12, 1.0f);
    EXPECT_EQ(gSoundSlots[12].volume, before);
    EXPECT_TRUE(IsSoundIdPlaying(12));

    StopSoundId(12);
    EXPECT_FALSE(IsSoundIdPlaying(12));
    PlaySoundIdIfIdle(12, 1.0f);
    // The volume passed in replaces the slot's base of 0.6, and the offset is still added: 1.0 +
    // -0.75 = 0.25.
    EXPECT_FLOAT_EQ(gSoundSlots[12].volume, 0.25f);
    EXPECT_TRUE(IsSoundIdPlaying(12));
}

TEST_F(SoundSlots, MusicFollowsTheMapTrackOnTheRealSlots) {
    LoadSoundSlots(BuildSoundArchive({"forest_backmusic.wav", "campfire.wav"}).c_str());
    KeepPlaying(401);
    KeepPlaying(12);
    PlaySoundSlot(FindSoundSlot(12), false);  // a camp fire left burning

    UpdateMusic(401, false, false);
    EXPECT_EQ(gMusic.currentId, 401);
    EXPECT_TRUE(IsSoundIdPlaying(401));
    // Music volumes go to the slot as they are: the effects offset of -0.75 is not added.
    EXPECT_FLOAT_EQ(gSoundSlots[401].volume, 0.001f);
    EXPECT_FALSE(IsSoundIdPlaying(12));
    UpdateMusic(401, false, false);
    // The second update adds one fade step: 0.001 + 0.0015 = 0.0025.
    EXPECT_FLOAT_EQ(gSoundSlots[401].volume, 0.0025f);

    // Stopping the slot by hand stands in for the end of the track, which the slowed sound would
    // not reach in time.
    StopSoundId(401);  // the track reached its end
    UpdateMusic(401, false, false);
    EXPECT_TRUE(IsSoundIdPlaying(401));
    EXPECT_FLOAT_EQ(gSoundSlots[401].volume, 0.001f);

    gSettings.musicOn = 0;
    UpdateMusic(401, false, false);
    EXPECT_FALSE(IsSoundIdPlaying(401));
}

TEST_F(SoundSlots, LooseFileFillsASlotAndAMissingOneLeavesItAlone) {
    WriteFile("loose.wav", MakeWav());
    SoundSlot slot;
    // A failed load must leave the slot's id at 0, the mark of an empty slot, even though id 5 was
    // asked for.
    EXPECT_FALSE(LoadSoundSlotFromFile(&slot, "missing.wav", 5, 0.2f));
    EXPECT_EQ(slot.id, 0);
    EXPECT_TRUE(LoadSoundSlotFromFile(&slot, "loose.wav", 5, 0.2f));
    EXPECT_EQ(slot.id, 5);
    EXPECT_EQ(slot.baseVolume, 0.2f);
    EXPECT_TRUE(IsSoundValid(slot.sound));
}
