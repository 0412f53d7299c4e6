// The two Abandoned Dungeon maps: map 11 with its portcullis puzzle, and map 29, whose cells come from its
// map file.
#pragma once

void BuildMap11();
// Portcullises 1-6, levers 1-6 and fountain 1 of map 11, in the first slots of their tables.
void AddMap11Mechanisms();
// Runs every exploration frame while map 11 is current: portcullis 5 opens while portcullis 3 is up and
// 2 and 4 are down, and closes once that is broken; keeps no state of its own.
void OnStepMap11();
void BuildMap29();
