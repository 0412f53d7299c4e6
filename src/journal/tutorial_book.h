// The tutorial book and the exploration screen's own tutorial triggers (stand-ins until the book exists).
#pragma once

inline constexpr int kTutorialBookOpenedBit = 12;

// Opens a tutorial that the exploration screen has made due.
void TriggerExplorationTutorials();
// Opens the book on F1 or a tap of pad button 13.
void UpdateTutorialBookHotkey();
// True while the book is open and took the frame.
bool RunTutorialBookOverlay();
// Opens the book; the book-opened bit is set and the settings written when it was clear.
void OpenTutorialBook();
