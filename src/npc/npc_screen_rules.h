// The encounter screen's rules without drawing: slides, the typewriter, hold counters and the menu.
#pragma once

#include <array>
#include <cstdint>

enum NpcEncounterMode : uint8_t {
    NPC_MODE_NONE = 0,
    NPC_MODE_ARRIVE = 1,
    NPC_MODE_INTRO = 2,
    NPC_MODE_MENU = 3,
    NPC_MODE_LEAVE = 4,
    NPC_MODE_TALK = 5,
    NPC_MODE_TRADE = 6,
    NPC_MODE_WANTED = 7,
    NPC_MODE_FAREWELL = 8,
    NPC_MODE_REWARD = 9,
};

inline constexpr int32_t kNpcTypeFrames = 180;
inline constexpr int32_t kNpcHoldFrames = 40;
inline constexpr int32_t kNpcCooldownFrames = 8;
inline constexpr int32_t kNpcPanelHidden = 361;
inline constexpr int32_t kNpcDefaultHalfWidth = 32;
inline constexpr int32_t kNpcMenuButtonWidth = 40;

// One row of the text panel's layout, chosen by the info-window font setting.
struct NpcPanelRow {
    int gfxId;
    const char* entry;  // the picture's name among the nominal sizes
    int32_t x;
    int32_t restY;
    int32_t textX;
    int32_t buttonOffset;
};
const NpcPanelRow& GetNpcPanelRow(int setting);

// Pixels the figure moves this frame at distance d from its target: 4 from 61, 3 from 30, else 2.
int32_t NpcSlideStep(int32_t distance);
// The arrival: moves x towards target; true when it snapped there.
bool StepNpcArrival(int32_t* x, int32_t target);
// The leaving slide: the arrival's steps, never snapping.
void StepNpcLeaving(int32_t* x, int32_t target);
// The panel rising towards its rest y: 4, 2 or 1 pixels by distance, snapping below 2.
void StepNpcPanelRise(int32_t* y, int32_t restY);
// Characters of a text of that length shown at this typewriter timer.
int32_t NpcTypedLength(int32_t length, int32_t timer);
// The hold of the wanted, reward and farewell modes: true on the 40th frame of a hold. A counter above 39
// at the start is reset; an earlier release resets it.
bool StepNpcHold(int32_t* hold, bool down);
// The intro's press and release: counts while down (at most 40); true on the first frame all up after a hold.
bool StepNpcIntroHold(int32_t* hold, bool down);

enum NpcMenuAction : int8_t {
    NPC_ACTION_NONE = -1,
    NPC_ACTION_TALK = 0,
    NPC_ACTION_TRADE = 1,
    NPC_ACTION_ATTACK = 2,
    NPC_ACTION_BYE = 3,
};
inline constexpr int kNpcMenuButtons = 4;

// The eleven menu inputs in latch order.
enum NpcMenuInput : uint8_t {
    NPC_IN_PAD_FACE_UP,
    NPC_IN_PAD_FACE_LEFT,
    NPC_IN_PAD_FACE_RIGHT,
    NPC_IN_PAD_LEFT_BUMPER,
    NPC_IN_KEY_T,
    NPC_IN_KEY_Y,
    NPC_IN_KEY_R,
    NPC_IN_KEY_X,
    NPC_IN_KEY_A,
    NPC_IN_KEY_ESCAPE,
    NPC_IN_KEY_B,
    kNpcMenuInputs,
};
using NpcMenuInputs = std::array<uint8_t, kNpcMenuInputs>;

struct NpcMenuLayout {
    std::array<bool, kNpcMenuButtons> shown;
    std::array<int32_t, kNpcMenuButtons> x;
};
// Talk, Trade and Attack as the NPC offers them, Bye always, centred in the panel.
NpcMenuLayout LayoutNpcMenu(int32_t panelX, int32_t panelWidth, bool talk, bool trade, bool attack, bool padGlyphs);
// Whether one of the action's inputs is down now.
bool NpcMenuActionDown(int action, const NpcMenuInputs& now);
// The first shown action (Talk, Trade, Attack, Bye) with an input down last frame and up now.
int NpcMenuReleasedAction(const NpcMenuInputs& previous, const NpcMenuInputs& now,
                          const std::array<bool, kNpcMenuButtons>& shown);
// True while any of the eleven inputs is down.
bool AnyNpcMenuInputDown(const NpcMenuInputs& now);
