// Using the square in front of the party, drinking at fountains, and the floor items of the party's cell.
#pragma once

#include <cstdint>

struct LeverRecord;
struct SecretButton;

inline constexpr int32_t kLeverRepeatFrames = 60;

// The use action: a chest on the party's cell, a fountain, an object or boat on the cell, a lever, an odd
// spot or a hidden button in front, the first that exists.
void InteractWithFront();
// Flips the lever, or answers "Jammed!"; nothing while the mouse repeat latch runs or a status line shows.
void PullLever(LeverRecord& lever);
// Presses the button (its effect follows later), logs it and stops it being hovered.
void PressButton(SecretButton* button);
// The member 0..5 drinks from the fountain in front.
void UseFrontSquare(int32_t member);
// Each frame while the fountain choice is open: Escape or the secondary action cancels, the primary action
// released over a portrait drinks.
void RunFountainChoice();
// Fills the floor-item strip with the first five items lying on the cell that have a definition.
void ListFloorItemsAt(int32_t mapId, int32_t x, int32_t y);
// The last live secret button on the current map at the cell and side; null when none.
SecretButton* FindLiveSecretButton(int32_t x, int32_t y, int32_t side);
