// Feeds arbitrary bytes to the GLB payload check, model and animation forms.
#include <cstddef>
#include <cstdint>

#include "assets/gltf_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IsGltfPayloadRefused(data, size);
    IsGltfAnimationPayloadRefused(data, size);
    return 0;
}
