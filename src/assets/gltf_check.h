// The check every GLB payload passes before raylib's loaders or the extended runtime read it.
#pragma once

#include <cstddef>
#include <cstdint>

struct cgltf_data;

// Vertices summed over the meshes raylib would build; more are refused.
inline constexpr long long GLTF_MAX_VERTICES = 4000000;
// Longest key time accepted in animations (raylib keeps 60 poses a second).
inline constexpr float GLTF_MAX_KEY_TIME = 600.0f;

// Loads the buffers of parsed glTF from the GLB chunk and data: URIs only; false when a buffer lies
// elsewhere, is longer than its data, or does not load.
bool LoadGltfBuffersFromMemory(cgltf_data* data);
// True when parsed glTF with its buffers loaded must not reach raylib's loaders. The animation form
// also refuses a first joint without a parent and key times beyond GLTF_MAX_KEY_TIME.
bool IsLoadedGltfRefused(cgltf_data* data, bool forAnimations);

enum GltfRead {
    GLTF_READ_OK = 0,      // parsed, buffers loaded, check passed
    GLTF_READ_UNPARSED,    // the bytes are no glTF
    GLTF_READ_REFUSED,     // buffers that do not load, or refused by the check
};

// Parses bytes, loads their buffers from memory and runs the check; *data is set only for
// GLTF_READ_OK and is the caller's to cgltf_free.
GltfRead ReadCheckedGltf(const uint8_t* bytes, size_t size, bool forAnimations, cgltf_data** data);

// The byte forms the archive loaders use: bytes that do not parse are not refused (raylib fails on
// them by itself); bytes that parse are refused when their buffers do not load or the check above fails.
bool IsGltfPayloadRefused(const uint8_t* bytes, size_t size);
bool IsGltfAnimationPayloadRefused(const uint8_t* bytes, size_t size);
