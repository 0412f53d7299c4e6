// Cell triggers, searching, member names in event texts, world effects and the two world timers.
#pragma once

#include <cstddef>
#include <cstdint>

struct EncounterRecord;
struct EventRecord;

enum WorldEffectKind : int32_t {
    WORLD_EFFECT_CLEAR_CELL = 1,
    WORLD_EFFECT_UNLOCK = 2,
    WORLD_EFFECT_RAISE_PORTCULLIS = 3,
    WORLD_EFFECT_LOWER_PORTCULLIS = 4,
    WORLD_EFFECT_TOGGLE_PORTCULLIS = 5,
};

inline constexpr int32_t kUnlockSound = 18;
inline constexpr int32_t kClearCellSound = 27;
inline constexpr int32_t kSecretButtonFrames = 60;
inline constexpr int32_t kPortcullisStepFrames = 11;
// The event panel's place below the screen, where a search puts it back.
inline constexpr int32_t kEventPanelHiddenY = 361;

// Frames left before the pending secret button (gActiveSecretButton) applies; 60 at rest.
extern int32_t gSecretButtonCountdown;
// Set by a search that opened the event panel: its first logged page carries the search prefix.
extern uint8_t gSearchOpenedEvent;

// Once per exploration frame: a fixed encounter, scouting once per step, the event after a battle, area
// events, the map's script and one NPC check per completed step.
void CheckCellTriggers();
// Runs a search of the party's cell at once.
void SearchArea();
// Replaces every "<charN>" with member N's name (nothing for N 6..9 or an empty slot), in place.
void SubstituteMemberNames(char* text, size_t size);
// Applies one world effect; map id, x and y name a cell for kind 1 only.
void ApplyWorldEffect(int32_t kind, int32_t value, int32_t mapId, int32_t x, int32_t y);
// Each frame: moving portcullises take a step every 11 frames and fire their chains at either end.
void MoveWorldPortcullises();
// Each frame: the pending secret button applies on its 60th frame.
void FirePendingSecretButton();
// Makes the pressed button the pending one; a button still pending applies at once first.
void PressSecretButton(struct SecretButton* button);

// Opens the event panel on the event: timer 180, page 1.
void OpenEventPanelOn(EventRecord* event);
// True when the event is active and may run: not a done once-only event.
bool IsEventEligible(const EventRecord& event);
// Starts the encounter's battle when it has a block and is not done; true when it started.
bool StartEncounterBattle(EncounterRecord* encounter);
