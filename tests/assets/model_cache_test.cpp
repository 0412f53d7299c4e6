#include "assets/model_cache.h"

#include <gtest/gtest.h>

#include "glb_fixture.h"

using glb_fixture::GlbOptions;
using glb_fixture::MakeGlb;

// Model payloads go to raylib's loader only when they are self-contained and valid.
TEST(ModelPayloadCheck, RefusesWhatReachesOutsideTheEntry) {
    struct Case {
        const char* what;
        GlbOptions options;
        bool modelRefused;
        bool animationsRefused;
    };
    GlbOptions external, dataUri, outsideImage, inlineImage, pastBuffer, animated, parentless;
    external.externalBuffer = true;
    dataUri.dataUriBuffer = true;
    outsideImage.imageUri = "../../../etc/hostname";
    inlineImage.imageUri = "data:image/png;base64,AAAA";
    pastBuffer.accessorPastBuffer = true;
    animated.animated = true;
    parentless.parentlessJoint = true;
    const Case cases[] = {
        {"binary chunk", {}, false, false},
        {"external buffer", external, true, true},
        {"inline buffer", dataUri, false, false},
        {"external image", outsideImage, true, true},
        {"inline image", inlineImage, false, false},
        {"accessor past its buffer", pastBuffer, true, true},
        {"skinned and animated", animated, false, false},
        {"first joint without a parent", parentless, false, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> glb = MakeGlb(c.options);
        EXPECT_EQ(IsGltfPayloadRefused(glb.data(), glb.size()), c.modelRefused) << c.what;
        EXPECT_EQ(IsGltfAnimationPayloadRefused(glb.data(), glb.size()), c.animationsRefused) << c.what;
    }
    // Bytes that are no glTF at all can reach nothing either; raylib's loader fails on them by itself.
    const uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'd', 'e', 'l'};
    EXPECT_FALSE(IsGltfPayloadRefused(junk, sizeof junk));
    EXPECT_FALSE(IsGltfPayloadRefused(nullptr, 0));
}
