// Checks a WAV or MP3 payload's headers against its length before raylib's decoders see it.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int SOUND_MAX_CHANNELS = 8;
inline constexpr uint32_t SOUND_MAX_SAMPLE_RATE = 384000;

// A RIFF WAVE whose chunks all lie inside the bytes, with one uncompressed fmt chunk (PCM, float, A-law or
// mu-law, plain or extensible; 1..8 channels; a block size that matches) before a data chunk.
bool IsWavePayloadInBounds(const uint8_t* bytes, size_t size);
// An MP3 whose ID3v2 tag, if any, ends inside the bytes and is followed by a valid frame header.
bool IsMp3PayloadInBounds(const uint8_t* bytes, size_t size);
// By file type ".wav" or ".mp3"; any other type is refused.
bool IsSoundPayloadInBounds(const char* fileType, const uint8_t* bytes, size_t size);
