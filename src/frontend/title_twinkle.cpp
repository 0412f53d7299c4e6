// The title screen's twinkling star: eight pictures, then a blank, on a looping player.
#include "frontend/title_twinkle.h"

void BuildTwinklePlayer(SpriteAnimPlayer* player, const SpriteImage* const frames[kTwinkleFrameCount],
                        const SpriteImage* blank) {
    InitSpriteAnimPlayer(player);
    for (int k = 0; k < kTwinkleFrameCount; ++k) {
        AddSpriteAnimFrame(player, frames[k], kTwinkleFrameSteps * k, -1, 1.0f, 0.0f);
    }
    AddSpriteAnimFrame(player, blank, kTwinkleFrameSteps * kTwinkleFrameCount, -1, 1.0f, 0.0f);
    // A looping player's clock runs from 0 to its length inclusive, so the cycle is length + 1.
    player->length = kTwinkleCycle - 1;
    player->loop = 1;
    StartSpriteAnimPlayer(player, nullptr);
}
