// The waypoint globe: twelve remembered places, set to the party's place or travelled to.
#pragma once

#include <cstdint>

#include "world/teleports_objects.h"

inline constexpr int32_t kGlobeHoldFrames = 80;
inline constexpr int32_t kGlobeJourneySound = 13;
inline constexpr uint8_t kGlobePortalSet = 1;
inline constexpr int kGlobeWindowGfx = 145;

// The window's own state; the open flag and the selection live in gExploration.
struct WaypointGlobeState {
    uint8_t setHold;     // 0..80
    uint8_t travelHold;  // 0..80
    uint8_t ready;       // every hold key has been up since the window opened or last fired
};
extern WaypointGlobeState gGlobe;
// The globe's own journey, not one of the teleport slots.
extern TeleportRecord gGlobeJourney;

// The controls of one globe frame.
struct GlobeInput {
    bool padKeyboard;  // gamepad or keyboard device without the virtual pointer
    bool holdKeysUp;   // S, T, Enter and pad buttons 7 and 5 all up
    int32_t move;      // 0 none, +1 down, -1 up, 6 across
    int32_t pressedRow;  // pointer mode: the slot row pressed this frame, -1 none
    bool setHeld;      // S or pad button 7
    bool travelHeld;   // T or pad button 5
    bool setClicked;
    bool travelClicked;
    bool close;        // Escape, pad button 6 or the close button
};

void ResetWaypointGlobe();
// Sets a slot to the party's place and asks for its picture.
void SetWaypoint(int32_t slot);
// Sends the party to a set slot and closes the window.
void TravelToWaypoint(int32_t slot);
// One frame of the window's rules without drawing.
void StepWaypointGlobe(const GlobeInput& input);
// Updates and draws the window for one frame.
void RunWaypointGlobe();
