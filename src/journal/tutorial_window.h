// The tutorial window (stand-ins until the window exists: opening only marks the topic seen).
#pragma once

inline constexpr int TUTORIAL_INVENTORY = 5;
inline constexpr int TUTORIAL_CRAFTING = 6;
inline constexpr int TUTORIAL_LEVELING_UP = 8;
inline constexpr int TUTORIAL_NEW_PARTY = 13;
inline constexpr int kTutorialSkipBit = 31;

extern int gOpenTutorialTopic;  // -1 while no tutorial window is open

void OpenTutorial(int topic, bool modal);
// True while a tutorial window is open and took the frame.
bool RunTutorialWindow();
