// The title screen's twinkling star: eight pictures, then a blank, on a looping player.
#pragma once

#include "assets/anim_player.h"

struct SpriteImage;

constexpr int kTwinkleFrameCount = 8;
constexpr int kTwinkleFrameSteps = 20;
constexpr int kTwinkleCycle = 300;

// Fills and starts the looping player: picture k from update 20 k, the blank from update 160, a
// cycle of 300 updates. Missing pictures (null) draw nothing in their turn.
void BuildTwinklePlayer(SpriteAnimPlayer* player, const SpriteImage* const frames[kTwinkleFrameCount],
                        const SpriteImage* blank);
