/*
 * Checks the sound table row by row, then runs the slot and music functions with no audio device
 * open. The second test builds a one-entry archive in a temporary directory, loads it, and expects
 * the slots to stay empty while calls with valid, unknown and null arguments return quietly. Both
 * tests read global tables, so the second also resets the music state it changed.
 */
#include "audio/sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "assets/archive.h"
#include "audio/music.h"
#include "core/settings.h"

TEST(SoundTable, RowsCoverTheIdsOnceWithTheirVolumes) {
    // Every volume is 1.0 except these.
    struct Quiet {
        int first, last;
        float volume;
    };
    // Both ends of a range count, so {13, 14, 0.5f} covers two ids. An id outside these ranges
    // keeps 1.0.
    const Quiet quiet[] = {{1, 1, 0.25f},   {2, 2, 0.4f},   {4, 4, 0.25f},   {5, 5, 0.2f},   {6, 6, 0.15f},
                           {11, 11, 0.25f}, {12, 12, 0.6f}, {13, 14, 0.5f},  {17, 17, 0.4f}, {22, 22, 0.25f},
                           {30, 30, 0.25f}, {31, 31, 0.35f}, {32, 33, 0.25f}, {38, 43, 0.25f}, {45, 50, 0.25f},
                           {51, 51, 0.4f}};
    std::set<int> ids;
    for (const SoundTableRow& row : kSoundTable) {
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(ids.insert(row.id).second);
        EXPECT_GE(row.id, 1);
        EXPECT_LE(row.id, kSoundIdMax);
        const size_t n = std::strlen(row.entry);
        // Must stop the test here: for a shorter name, n - 4 would wrap around and the suffix
        // check would read out of bounds.
        ASSERT_GT(n, 4u);
        EXPECT_TRUE(std::strcmp(row.entry + n - 4, ".wav") == 0 || std::strcmp(row.entry + n - 4, ".mp3") == 0);
        float want = 1.0f;
        for (const Quiet& q : quiet)
            if (row.id >= q.first && row.id <= q.last) want = q.volume;
        EXPECT_EQ(row.baseVolume, want);
    }
    EXPECT_EQ(ids.size(), 121u);
    for (int id : {1, 2, 11, 12, 44, 145, 258, 300, 400, 401}) EXPECT_TRUE(ids.count(id)) << id;
}

// Without an audio device nothing loads and every call is harmless.
TEST(SoundSlots, WithoutAudioDeviceEverythingIsHarmless) {
    ASSERT_FALSE(IsAudioDeviceReady());
    char dir[] = "/tmp/vellomire-sound-XXXXXX";
    // mkdtemp writes the final name into dir, which is why dir is an array and not a pointer to a
    // literal.
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string wav = std::string(dir) + "/button1.wav";
    const std::string archive = std::string(dir) + "/snd.zkd";
    FILE* f = std::fopen(wav.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("RIFF....WAVE", f);
    std::fclose(f);
    ASSERT_TRUE(CreateArchive(archive.c_str(), wav.c_str(), "button1.wav"));

    LoadSoundSlots(archive.c_str());
    for (const SoundSlot& slot : gSoundSlots) {
        EXPECT_EQ(slot.id, 0);
        EXPECT_EQ(slot.sound.stream.buffer, nullptr);
    }

    // 401 is the last valid slot, so 402 probes one past the end.
    for (int id : {-1, 0, 1, 12, 401, 402, 100000}) {
        PlaySoundSlot(FindSoundSlot(id), true);
        PlaySoundIdIfIdle(id, 0.5f);
        PlaySoundIdAtVolume(id, 0.5f);
        SetSoundIdVolume(id, 0.3f);
        StopSoundId(id);
        EXPECT_FALSE(IsSoundIdPlaying(id));
    }
    EXPECT_EQ(FindSoundSlot(0), nullptr);
    EXPECT_EQ(FindSoundSlot(402), nullptr);
    EXPECT_EQ(FindSoundSlot(401), &gSoundSlots[401]);
    PlaySoundSlot(nullptr, false);
    EXPECT_FALSE(IsSoundSlotPlaying(nullptr));

    for (int i = 0; i < 3; ++i) UpdateMusic(401, false, false);
    EXPECT_EQ(gMusic.currentId, 401);
    gMusic = MusicState{};
    // rmdir removes only an empty directory, so both files go first.
    std::remove(wav.c_str());
    std::remove(archive.c_str());
    rmdir(dir);
}
