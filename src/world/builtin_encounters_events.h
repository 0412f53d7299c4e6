// The world's built-in fixed encounters and events, rebuilt at every new game.
#pragma once

// Empties the encounter table, then adds the built-in encounters and the search, area and scouting events
// (texts in the current language).
void AddBuiltinEncountersAndEvents();

void AddMap1Encounters();
void AddMap2Encounters();
void AddHalardoGhostEncounter();
void AddSkeletonMageEncounter();
void AddTritoxaEncounter();
// Write encounters 9, 11 and 12 straight into slots 8, 10 and 11.
void SetFixedEncounter9();
void SetFixedEncounter11();
void SetFixedEncounter12();
