// Sounds of the kit: short tones as 16-bit mono WAV, a few seconds of notes for the music tracks; the ".mp3"
// entries are the same tones encoded by the system's lame encoder.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "kit.h"

extern char** environ;

namespace {

constexpr int kSampleRate = 22050;
constexpr float kPi = 3.14159265f;

// The tracks the music layer plays; the rest are effects.
const char* const kMusicEntries[] = {"battle_start.mp3", "pity_music.mp3", "battle.mp3", "forest_backmusic.wav"};

bool IsMusic(const char* name) {
    for (const char* m : kMusicEntries) {
        if (std::strcmp(name, m) == 0) return true;
    }
    return false;
}

uint32_t NameHash(const char* name) {
    uint32_t h = 2166136261u;
    for (const char* p = name; *p; ++p) h = (h ^ static_cast<uint8_t>(*p)) * 16777619u;
    return h;
}

// Effects: one tone of 0.1 to 0.5 seconds whose pitch and length follow the name. Music: 3 seconds of notes
// of 0.25 seconds climbing a scale from the name's pitch.
std::vector<int16_t> MakeSamples(const char* name) {
    const uint32_t h = NameHash(name);
    const bool music = IsMusic(name);
    const float seconds = music ? 3.0f : 0.1f + 0.1f * static_cast<float>(h % 5);
    const int count = static_cast<int>(seconds * kSampleRate);
    const float base = 220.0f + 20.0f * static_cast<float>((h >> 4) % 24);
    const int noteLength = kSampleRate / 4;
    static const float kSteps[8] = {1.0f, 1.125f, 1.25f, 1.333f, 1.5f, 1.667f, 1.875f, 2.0f};
    std::vector<int16_t> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float frequency = music ? base * kSteps[(i / noteLength) % 8] : base;
        const int inNote = music ? i % noteLength : i;
        const int noteEnd = music ? noteLength : count;
        // Short fades at both ends keep the sound free of clicks.
        const float fade = std::fmin(1.0f, std::fmin(inNote / 200.0f, (noteEnd - inNote) / 400.0f));
        const float value = std::sin(2.0f * kPi * frequency * static_cast<float>(i) / kSampleRate) * 0.4f * fade;
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(value * 32767.0f);
    }
    return samples;
}

bool ExportTone(const char* name, const char* path) {
    std::vector<int16_t> samples = MakeSamples(name);
    Wave wave{};
    wave.frameCount = static_cast<unsigned int>(samples.size());
    wave.sampleRate = kSampleRate;
    wave.sampleSize = 16;
    wave.channels = 1;
    wave.data = samples.data();
    return ExportWave(wave, path);
}

// Runs lame without a shell; true when it ends with status 0.
bool EncodeMp3(const char* wavPath, const char* mp3Path) {
    const char* argv[] = {"lame", "--quiet", "-m", "m", "-b", "48", wavPath, mp3Path, nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        std::fprintf(stderr, "datakit: cannot run lame (the package lame provides it)\n");
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool ClaimsSound(const PackEntry& entry) { return entry.archive == PACK_SND; }

bool MakeSound(const PackEntry& entry, const char* path) {
    if (KitNameMatches("*.wav", entry.name)) return ExportTone(entry.name, path);
    if (!KitNameMatches("*.mp3", entry.name)) return false;
    char wavPath[1100];
    std::snprintf(wavPath, sizeof wavPath, "%s.tone.wav", path);
    const bool ok = ExportTone(entry.name, wavPath) && EncodeMp3(wavPath, path);
    std::remove(wavPath);
    return ok;
}

}  // namespace

extern const KitGenerator kSoundGenerator = {"sounds", ClaimsSound, MakeSound, nullptr};
