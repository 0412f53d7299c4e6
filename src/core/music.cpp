// Music tracks and their fades.
#include "core/music.h"

void UpdateMusic() {}
