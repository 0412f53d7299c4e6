/*
 * Steps the title twinkle's sprite player one update at a time and compares the picture it shows
 * with the timetable of a 300-update cycle, once with real star pictures and once with null ones.
 */
#include "frontend/title_twinkle.h"

#include <gtest/gtest.h>

#include <vector>

#include "assets/sprite.h"

namespace {

TEST(TitleTwinkle, EightPicturesOf20FramesThen140Blank) {
    SpriteImage pictures[kTwinkleFrameCount + 1] = {};
    const SpriteImage* frames[kTwinkleFrameCount];
    for (int k = 0; k < kTwinkleFrameCount; ++k) frames[k] = &pictures[k];
    const SpriteImage* blank = &pictures[kTwinkleFrameCount];
    SpriteAnimPlayer player;
    BuildTwinklePlayer(&player, frames, blank);

    // Index of the picture each update shows: 0..7 the star, 8 the blank.
    std::vector<int> shown;
    // Four cycles leave enough room: with a steady 300-update period the search below stops
    // between index 300 and 599, and the last check reads start + 600, at most 1199 of 1200.
    for (int u = 0; u < 4 * kTwinkleCycle; ++u) {
        UpdateSpriteAnimPlayer(&player);
        shown.push_back(static_cast<int>(player.currentSprite - pictures));
    }
    // Past the first pass, every cycle is the same 300 updates from the first star picture.
    int start = kTwinkleCycle;
    while (shown[start] != 0 || shown[start - 1] != kTwinkleFrameCount) ++start;
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int i = 0; i < kTwinkleCycle; ++i) {
            // Step 45 expects picture 2 (45 / 20), and step 160 is the first blank one, since 8 x
            // 20 = 160.
            const int expected = i < 160 ? i / 20 : kTwinkleFrameCount;
            ASSERT_EQ(shown[start + cycle * kTwinkleCycle + i], expected) << "cycle " << cycle << " step " << i;
        }
    }
    EXPECT_EQ(shown[start + 2 * kTwinkleCycle], 0);
}

TEST(TitleTwinkle, MissingPicturesLeaveTheirTurnEmpty) {
    SpriteImage blank = {};
    const SpriteImage* frames[kTwinkleFrameCount] = {};
    SpriteAnimPlayer player;
    BuildTwinklePlayer(&player, frames, &blank);
    int blankSeen = 0;
    for (int u = 0; u < kTwinkleCycle; ++u) {
        UpdateSpriteAnimPlayer(&player);
        if (player.currentSprite == &blank) ++blankSeen;
        else EXPECT_EQ(player.currentSprite, nullptr);
    }
    // A null picture still takes up its 20 updates, so the blank is seen 300 - 160 = 140 times.
    EXPECT_EQ(blankSeen, 140);
}

}  // namespace
