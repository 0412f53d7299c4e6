// Keyboard, mouse and gamepad input.
#pragma once

void UpdateInputDevice();
