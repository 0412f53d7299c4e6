// What the pointer is on in the view, drawing the pointer for it, and acting on it.
#pragma once

// The automap icon on the HUD, in screen coordinates, inclusive.
inline constexpr int kAutomapIconLeft = 550;
inline constexpr int kAutomapIconRight = 635;
inline constexpr int kAutomapIconTop = 5;
inline constexpr int kAutomapIconBottom = 70;

// Sets the hover fields from the pointer; true when the pointer is on a target. A hit leaves only its own
// hovered field set.
bool FindViewHoverTarget();
// Acts on the first hovered kind (chest, fountain, object, lever, event spot); the caller tests that the
// primary action button is held. Nothing while a window that takes the pointer is open.
void ActOnViewHoverTarget();
bool IsOverAutomapIcon(int x, int y);
// What keeps the pointer from searching for targets (and from pressing buttons or the automap icon).
bool IsPointerSearchBlocked();
// The pointer in the exploration frame: the search, its picture and the action while the primary button is
// held. The caller skips it when neither the mouse nor the virtual pointer is in use.
void RunViewPointer(bool primaryHeld);
