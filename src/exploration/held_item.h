// The held item and the item-use animations (stand-ins until item use exists).
#pragma once

// The per-frame pointer-over-item handler; withBackpack: the use-item popup's grid is a target too.
void UpdateHeldItem(bool withBackpack);
// The item-use animation and the item-use effect while they play.
void DrawItemUseAnimations();
