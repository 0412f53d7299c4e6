// The tutorial book and the exploration tutorial triggers: stand-ins; opening the book only records it.
#include "journal/tutorial_book.h"

#include "journal/tutorial_flags.h"

void TriggerExplorationTutorials() {}
void UpdateTutorialBookHotkey() {}
bool RunTutorialBookOverlay() { return false; }

void OpenTutorialBook() {
    if (!IsTutorialBitSet(kTutorialBookOpenedBit)) SetTutorialBit(kTutorialBookOpenedBit);
}
