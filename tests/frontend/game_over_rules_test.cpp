// The game-over panel's slide and the typed message.
#include "frontend/game_over_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GameOverRulesTest, PanelSlidesFromRestToItsStop) {
    const std::vector<int> expected = {355, 349, 343, 337, 331, 325, 319, 316, 313, 310, 307, 304, 302, 300, 298, 298, 298};
    int top = 361;
    std::vector<int> seen;
    for (size_t i = 0; i < expected.size(); ++i) seen.push_back(top = NextGameOverPanelTop(top));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(NextGameOverPanelTop(0), 298);   // from anywhere above, straight to the stop
    EXPECT_EQ(NextGameOverPanelTop(299), 298);
}

TEST(GameOverRulesTest, MessageTypesTwoLettersThenOnePerFrameOnlyOnce) {
    constexpr int kLength = 61;
    int counter = kGameOverLetterCounterStart;
    std::vector<int> shown;
    for (int frame = 0; frame < 200; ++frame) {
        if (counter > 0) --counter;
        shown.push_back(GameOverShownLetters(counter, kLength));
    }
    EXPECT_EQ(shown[0], 2);
    EXPECT_EQ(shown[1], 3);
    EXPECT_EQ(shown[58], 60);
    EXPECT_EQ(shown[59], kLength);  // whole after 60 frames
    for (int i = 59; i < 200; ++i) EXPECT_EQ(shown[i], kLength) << i;
    // A later game over in the run: the counter has run out, the message shows whole at once.
    EXPECT_EQ(GameOverShownLetters(0, kLength), kLength);
    EXPECT_EQ(GameOverShownLetters(1, kLength), kLength);
}

}  // namespace
