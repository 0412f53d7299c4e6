// Feeds arbitrary WAV and MP3 payloads to the header checks, then whatever passes to raylib's decoders.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "assets/sound_file_check.h"
#include "guarded_bytes.h"
#include "raylib.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceLogLevel(LOG_NONE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const char* type : {".wav", ".mp3"}) {
        if (!IsSoundPayloadInBounds(type, data, size)) continue;
        GuardedBytes copy(data, size);
        if (!copy.bytes()) return 0;
        Wave wave = LoadWaveFromMemory(type, copy.bytes(), static_cast<int>(size));
        UnloadWave(wave);
    }
    return 0;
}
