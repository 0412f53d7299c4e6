// The game-over panel's slide and its typed message, without a window.
#pragma once

inline constexpr int kGameOverLetterCounterStart = 180;

// The panel's top edge one frame later: fast from below, slower near the top, resting at 298.
int NextGameOverPanelTop(int top);
// Characters of a message of that length shown when the letter counter has just become counter.
int GameOverShownLetters(int counter, int length);
