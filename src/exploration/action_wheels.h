// The pad's two radial menus over the exploration view: the action wheel (left trigger) and the party wheel
// (right trigger). Each is held open by its trigger, steered with the left stick and acts on release.
#pragma once

#include <cstdint>

inline constexpr uint8_t kWheelNone = 255;
inline constexpr int32_t kWheelStickLatchFrames = 60;
inline constexpr uint8_t kQuitHoldFrames = 60;  // the held frame after these ends the game
inline constexpr int kWheelSectors = 8;

enum WheelSector : uint8_t {
    SECTOR_OPTIONS = 0,
    SECTOR_REST = 1,
    SECTOR_SEARCH = 2,
    SECTOR_USE_ITEM = 3,
    SECTOR_QUIT = 4,
    SECTOR_CAST = 5,
    SECTOR_PICK_LOCK = 6,
    SECTOR_LOAD_SAVE = 7,
};

// Where a sector's pieces go, from the view's centre.
struct WheelSectorPlace {
    int highlightGfx;
    int highlightX, highlightY;
    int pointerFrame;
    int pointerX, pointerY;
    const char* label;
    int labelX, labelY;
};

inline constexpr int kGfxActionRing = 79;
inline constexpr int kGfxPartyBackdrop = 80;
inline constexpr int kGfxWheelPointers = 81;
inline constexpr int kActionRingSize = 176;
inline constexpr int kPartyBackdropWidth = 220;
inline constexpr int kPartyBackdropHeight = 182;
// The ring's and the backdrop's corners from the view's centre.
inline constexpr int kActionRingX = -88, kActionRingY = -88;
inline constexpr int kPartyBackdropX = -110, kPartyBackdropY = -91;

inline constexpr WheelSectorPlace kWheelSectorPlaces[kWheelSectors] = {
    {82, -4, -55, 2, -11, -86, "Game Options", -3, -88},
    {84, 5, -38, 3, 42, -66, "Rest Party", 50, -68},
    {86, 7, -4, 5, 62, -12, "Search", 70, -14},
    {89, 5, 5, 7, 42, 42, "Use Item", 50, 83},
    {87, -4, 7, 0, -11, 62, "Quit Game", -3, 103},
    {88, -39, 5, 6, -66, 42, "Cast Spell", -58, 83},
    {85, -55, -4, 1, -86, -12, "Pick Lock", -78, -14},
    {83, -38, -38, 4, -66, -66, "Load/Save Game", -58, -68},
};

// The party wheel's six slots from the backdrop's corner: portrait, highlight and its picture.
struct PartyWheelSlot {
    int portraitX, portraitY;
    bool mirrored;
    int highlightGfx;
    int highlightX, highlightY;
};
inline constexpr PartyWheelSlot kPartyWheelSlots[6] = {
    {21, 1, false, 83, 71, 51},    {152, 1, true, 84, 115, 51},  {1, 67, false, 85, 54, 86},
    {172, 67, true, 86, 117, 86},  {21, 133, false, 88, 71, 95}, {152, 133, true, 89, 115, 95},
};

struct WheelState {
    uint8_t actionSector;  // 0..7, kWheelNone
    uint8_t quitHold;      // 0..kQuitHoldFrames
    uint8_t partyMember;   // 0..5, kWheelNone
};
extern WheelState gWheels;

// What the wheels read of the pad in one frame.
struct WheelControls {
    bool leftTrigger;   // raylib button 10
    bool rightTrigger;  // raylib button 12
    bool faceDown;      // raylib button 7
    float stickX, stickY;
};
WheelControls ReadWheelControls();
// Where RunActionWheel and RunPartyWheel take their controls from; null: the pad (ReadWheelControls).
void SetWheelControlsSource(WheelControls (*source)());

// True while something keeps either wheel from opening.
bool IsWheelBlocked();
// The stick's sector, or member, with kWheelNone for a centred stick or an empty sector.
uint8_t WheelSectorOfStick(float x, float y);
uint8_t WheelMemberOfStick(float x, float y);

// One frame of each wheel's rules: open, close and act, and the selection from the stick.
void StepActionWheel(const WheelControls& in);
void StepPartyWheel(const WheelControls& in);
// The sector's action, as on release.
void ActOnWheelSector(uint8_t sector);
// One frame of the Quit hold while the action wheel is open; true in the frame that ends the game.
bool StepQuitHold(bool padDevice, bool faceDownHeld);

// The open wheel's pictures over the view; the fire circle of the Quit hold while it counts.
void DrawActionWheel();
void DrawQuitHoldMarker();
void DrawPartyWheel();

// Each runs its wheel for the frame and draws it while open.
void RunActionWheel();
void RunPartyWheel();
