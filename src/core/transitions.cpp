// Screen transitions.
#include "core/transitions.h"

void ResetScreenFade(int, int) {}
