// Keyboard, mouse and gamepad input.
#include "core/input.h"

void UpdateInputDevice() {}
