// The tutorial book: an overlay of the exploration screen that replays any listed tutorial topic.
#pragma once

#include <cstdint>

#include "journal/tutorial_flags.h"

// Opens the book on F1 (no Shift) or a tap of pad button 13.
void UpdateTutorialBookHotkey();
// The opening steps; modal holds the book back a frame so the backdrop can be captured.
void OpenTutorialBook(bool modal);
// True when the book took the frame.
bool RunTutorialBookOverlay();
// The book's input and drawing for one frame.
void DrawTutorialBook();

// 12 while Waypoints was seen or the Strange Globe is held, else 11.
int GetTutorialBookTopicCount();
int TutorialBookTopicCount(uint32_t tutorialWord, bool globeHeld);
// +1 and -1 move and wrap within count entries; any other step changes column and keeps the cursor when
// the entry there is not listed.
int MoveTutorialBookCursor(int cursor, int step, int count);
// Pad button 13 released this frame with a known pad family, and that hold did not open the log window.
bool IsHelpButtonTapped();
