// The game clock, resting, camp and ambient sounds.
#pragma once

// Once per exploration frame: the status line and the search delay count down.
void AdvanceClock();
// While resting, in place of the view (stand-ins until resting exists).
void DrawCampScreen();
void UpdateResting();
// Making and breaking camp.
void UpdateCampKeys();
void PlayAmbientSounds();
