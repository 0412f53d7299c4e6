// The tutorial bits kept in the settings file.
#include "journal/tutorial_flags.h"

#include "core/settings.h"

bool IsTutorialBitSet(int bit) {
    return bit >= 0 && bit < 32 && (gSettings.tutorialWord >> bit) & 1u;
}

void SetTutorialBit(int bit) {
    if (bit < 0 || bit >= 32) return;
    gSettings.tutorialWord |= 1u << bit;
    SaveSettings();
}
