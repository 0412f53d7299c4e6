// Held-item stand-ins.
#include "exploration/held_item.h"

void UpdateHeldItem(bool) {}
void DrawItemUseAnimations() {}
