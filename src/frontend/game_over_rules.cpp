/*
 * Pure arithmetic: each result depends on the arguments alone, so the caller keeps the slide
 * position and letter counter.
 */
#include "frontend/game_over_rules.h"

int NextGameOverPanelTop(int top) {
    if (top >= 324) return top - 6;
    if (top < 300) return 298;
    return top >= 307 ? top - 3 : top - 2;
}

int GameOverShownLetters(int counter, int length) {
    // Counter 180 shows 1 letter, 171 shows 10.
    const int typed = kGameOverLetterCounterStart + 1 - counter;
    if (counter < 2 || length < typed) return length;
    return typed;
}
