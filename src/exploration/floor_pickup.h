// Taking a floor item into the party's backpack: the floor strip and the pointer share it.
#pragma once

struct FloorItem;

// Into the first free backpack slot (never onto a stack) with "Picked up %s." and sound 21; a full backpack
// plays 19 and leaves the item; an id without a definition stays where it lies.
void PickUpFloorItem(FloorItem& item);
