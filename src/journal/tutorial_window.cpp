// The tutorial window stand-ins.
#include "journal/tutorial_window.h"

#include "journal/tutorial_flags.h"

int gOpenTutorialTopic = -1;

void OpenTutorial(int topic, bool modal) {
    (void)modal;
    SetTutorialBit(topic);
}

bool RunTutorialWindow() { return false; }
