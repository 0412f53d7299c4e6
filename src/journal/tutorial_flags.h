// The tutorial bits kept in the settings file.
#pragma once

bool IsTutorialBitSet(int bit);
// Sets a bit and rewrites the settings file.
void SetTutorialBit(int bit);
