// Combining clips on skinned extended models: cross-fade, additive layers, layer stacks and bone masks.
#pragma once

#include <cstdint>
#include <vector>

#include "view/ext_anim.h"
#include "view/ext_model.h"

enum ExtLayerMode : uint8_t {
    LAYER_OVERRIDE = 0,
    LAYER_ADDITIVE = 1,
};

// Per-bone weights for a skeleton; owned by its creator.
struct BoneMask {
    int32_t boneCount;
    std::vector<float> boneWeights;  // empty for a skeleton without bones
};

struct ExtAnimationLayer {
    int32_t clip;    // into the clips and the model's raylib animations
    float time;      // seconds
    float weight;
    uint8_t mode;    // LAYER_ADDITIVE, anything else overrides
    BoneMask* mask;  // null: every bone at weight 1
};

void CrossFadeExtAnimations(ExtModel* model, const ExtAnimation* clips, int32_t clipA, float timeA, int32_t clipB,
                            float timeB, float factor);
void BlendExtAnimationLayer(ExtModel* model, const ExtAnimation* clips, int32_t clip, float time, float weight);
void UpdateExtAnimationLayers(ExtModel* model, const ExtAnimation* clips, const ExtAnimationLayer* layers,
                              int32_t layerCount);

BoneMask* CreateBoneMask(const ExtModel* model);
void SetBoneMaskWeight(BoneMask* mask, int32_t bone, float weight);
void SetBoneMaskByNames(const ExtModel* model, BoneMask* mask, const char* const* names, int32_t nameCount,
                        float weight);
void SetUpperBodyMask(const ExtModel* model, BoneMask* mask, float weight);
void SetLowerBodyMask(const ExtModel* model, BoneMask* mask, float weight);
void FreeBoneMask(BoneMask* mask);
