// The colours at the centres of the kit's lock pictures, so that the lock panel reads by colour: one per pin
// symbol (the same in a pin button's three frames and in the target sheet), the hidden mark and the lights.
#pragma once

#include "raylib.h"

inline constexpr int kKitLockSymbols = 6;
inline constexpr Color kKitLockSymbolColours[kKitLockSymbols] = {
    {200, 60, 200, 255}, {60, 120, 240, 255}, {240, 240, 80, 255},
    {60, 220, 220, 255}, {250, 130, 170, 255}, {140, 90, 40, 255},
};
inline constexpr Color kKitLockHiddenColour{128, 128, 128, 255};
// Fail, neutral, success.
inline constexpr Color kKitLockLightColours[3] = {{220, 40, 40, 255}, {240, 170, 30, 255}, {60, 210, 60, 255}};
