// Cell triggers, searching, member names in event texts, world effects and the two world timers.
#include "exploration/cell_triggers.h"

#include <cstring>

#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/random_encounter.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "core/random_rolls.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/exploration_state.h"
#include "exploration/party_movement.h"
#include "npc/npc_encounter.h"
#include "party/party.h"
#include "party/party_queries.h"
#include "ui/status_toast.h"
#include "ui/transitions.h"
#include "view/view2d_front.h"
#include "world/encounters.h"
#include "world/events.h"
#include "world/locks_traps.h"
#include "world/map_record.h"
#include "world/npc_table.h"
#include "world/portcullises.h"
#include "world/running_event.h"
#include "world/secret_buttons.h"
#include "world/world_sound.h"
#include "world/world_state.h"

// Decides each frame what the party's cell sets off, and applies changes to cells, locks and
// portcullises. CheckCellTriggers tries its sources in a fixed order; one that starts a battle or
// opens an event panel sets gWorld.inGameScreen or gRunningEvent, which the guards of later ones
// read. Secret buttons whose countdown ends and portcullises that reach an end both act through
// ApplyWorldEffect, so one movement can set off another. MoveWorldPortcullises and
// FirePendingSecretButton count calls, not seconds, and so must run once per frame.
int32_t gSecretButtonCountdown = kSecretButtonFrames;
uint8_t gSearchOpenedEvent = 0;

namespace {

constexpr int32_t kScoutRollRange = 101;
constexpr LogKind kLogSearch = 2;
constexpr const char* kSearchedNothingText[2] = {"Searched the area, but found nothing.", ""};

const char* InLanguage(const char* const (&pair)[2]) { return pair[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0]; }

// The first eligible event of the table on the current map whose area covers the party; the scan stops
// at the first empty slot.
EventRecord* FindCoveringEvent(const EventTable& table) {
    const int32_t mapId = CurrentMapId();
    for (EventRecord* event : table) {
        if (!event) break;
        if (event->map == mapId && EventContains(*event, gWorld.x, gWorld.y) && IsEventEligible(*event)) return event;
    }
    return nullptr;
}

// Needs an exact match of map and cell. StartEncounterBattle sets done, which keeps the battle
// from starting again while the party still stands here.
void CheckFixedEncounter() {
    const int32_t mapId = CurrentMapId();
    for (EncounterRecord& encounter : gEncounters) {
        if (encounter.id <= 0 || !encounter.groups) continue;
        if (encounter.map != mapId || encounter.x != gWorld.x || encounter.y != gWorld.y || encounter.done) continue;
        StartEncounterBattle(&encounter);
        return;
    }
}

// Chance in percent, halves rounded away from zero; 0 for a difficulty or best value of 0.
int32_t ScoutingChance(uint8_t best, uint8_t difficulty) {
    if (best == 0 || difficulty == 0) return 0;
    // Equals 100 * best / (2 * difficulty) with a half added before the integer division: best 1
    // against difficulty 4 gives 104 / 8 = 13, from 12.5. A best equal to the difficulty gives 50.
    return (100 * best + difficulty) / (2 * difficulty);
}

void RollScouting() {
    if (gWorld.inGameScreen == SCREEN_BATTLE || gRunningEvent || gScoutingRolledThisStep) return;
    // The step's roll is spent even when no scout event covers the cell; a battle or running event
    // returns above and does not use it up.
    gScoutingRolledThisStep = 1;
    const int32_t mapId = CurrentMapId();
    for (EventRecord* event : gScoutEvents) {
        if (!event) break;
        if (event->map != mapId || !EventContains(*event, gWorld.x, gWorld.y) || !IsEventEligible(*event)) continue;
        const int32_t chance = ScoutingChance(GetBestPhysicalSkill(SKILL_SCOUTING), event->scoutDifficulty);
        if (chance <= 0) continue;
        if (RandomBelow(kScoutRollRange) < chance) {
            OpenEventPanelOn(event);
            return;
        }
    }
}

void OpenEventAfterBattle() {
    if (gBattleState.eventAfterBattle <= 0 || gWorld.inGameScreen != SCREEN_EXPLORATION || gRunningEvent) return;
    for (EventRecord* event : gAreaEvents) {
        if (!event) break;
        if (event->id != gBattleState.eventAfterBattle) continue;
        if (event->flag == 1) OpenEventPanelOn(event);
        break;
    }
    // Forgotten after one look, whether or not an active event had that id, so the search does not
    // repeat each frame.
    gBattleState.eventAfterBattle = 0;
}

void CheckAreaEvents() {
    if (IsPixelateFadeActive()) return;
    if (gWorld.inGameScreen == SCREEN_BATTLE || gRunningEvent) return;
    if (EventRecord* event = FindCoveringEvent(gAreaEvents)) OpenEventPanelOn(event);
}

void StopAndPlay(int32_t sound) {
    if (IsWorldSoundPlaying(sound)) StopWorldSound(sound);
    PlayWorldSound(sound);
}

// The cell as open floor; events, portcullises and the teleport stay.
bool ClearCell(int32_t mapId, int32_t x, int32_t y) {
    MapRecord* map = FindMapById(mapId);
    // False means nothing changed, and ApplyWorldEffect then plays no sound.
    if (!map || mapId <= 0 || !MapHasCells(map) || !IsOnMapGrid(x, y)) return false;
    MapCell* cell = WritableCellAt(map, x, y);
    if (!cell) return false;
    cell->kind = 1;
    cell->walls = {0, 0, 0, 0};
    cell->levers = {0, 0, 0, 0};
    cell->fountains = {0, 0, 0, 0};
    cell->passable = {1, 1, 1, 1};
    cell->mapWalls = 1;
    cell->water = 0;
    cell->roof = 0;
    cell->overlayA = 0;
    cell->overlayB = 0;
    return true;
}

void ApplySecretButton(SecretButton* button) {
    if (button->action == 2) {
        ApplyWorldEffect(WORLD_EFFECT_UNLOCK, button->lock, 0, 0, 0);
    } else if (button->action == 1) {
        ApplyWorldEffect(WORLD_EFFECT_CLEAR_CELL, 0, button->targetMap, button->targetX, button->targetY);
    }
}

}  // namespace

// done matters only when once is set; a repeatable event stays eligible whatever done holds.
bool IsEventEligible(const EventRecord& event) { return event.flag == 1 && (event.once == 0 || event.done == 0); }

// Overwrites gRunningEvent without looking at it, so callers must first check that no event runs,
// as RollScouting, OpenEventAfterBattle, CheckAreaEvents and SearchArea do.
void OpenEventPanelOn(EventRecord* event) {
    gRunningEvent = event;
    event->timer = kEventStartTimer;
    event->page = 1;
}

bool StartEncounterBattle(EncounterRecord* encounter) {
    if (!encounter || !encounter->groups || encounter->done) return false;
    ResetBattleState();
    SetUpBattle(encounter->groups);
    encounter->done = 1;
    // Written after the reset and the set-up, so neither can wipe the id that OpenEventAfterBattle
    // reads later.
    gBattleState.eventAfterBattle = encounter->eventAfterBattle;
    gStatusToast.frames = 0;
    gWorld.inGameScreen = SCREEN_BATTLE;
    return true;
}

// The order is the priority. A fixed battle switches the screen, so the next three checks return
// at once; a scouting success takes the panel before an after-battle event, and that one before an
// area event.
void CheckCellTriggers() {
    CheckFixedEncounter();
    RollScouting();
    OpenEventAfterBattle();
    CheckAreaEvents();
    if (gWorld.currentMap && gWorld.currentMap->scriptHook) gWorld.currentMap->scriptHook();
    if (gNpcCheckRequested && !gRunningEvent && gWorld.inGameScreen == SCREEN_EXPLORATION) {
        // The request stays set while an event or another screen is up, so the check is delayed,
        // not lost. Clearing it before the call lets a request raised during the check survive.
        gNpcCheckRequested = 0;
        CheckNpcEncounter();
    }
}

void SearchArea() {
    gExploration.searchRunning = 0;
    gExploration.panelBackdropY = kEventPanelHiddenY;
    if (gRunningEvent) return;
    if (EventRecord* event = FindCoveringEvent(gSearchEvents)) {
        OpenEventPanelOn(event);
        gSearchOpenedEvent = 1;
        return;
    }
    ShowStatusToast(kStatusDefaultFrames, "%s", GetText(gLanguage, "nothingHereTXT"));
    AddAdventureLogLine(kLogSearch, "%s", InLanguage(kSearchedNothingText));
}

// Builds the result in a separate buffer, because a name longer than its seven-character marker
// would overwrite text not yet read. The result is cut to 1023 characters or size - 1, whichever
// is less.
void SubstituteMemberNames(char* text, size_t size) {
    if (!text || size == 0) return;
    constexpr size_t kWork = 1024;
    char work[kWork];
    size_t out = 0;
    for (size_t i = 0; text[i] != '\0' && i < size && out < kWork - 1;) {
        const char* p = text + i;
        // The tests stop at the first mismatch, so a text that ends inside a marker is not read
        // past its terminator.
        if (p[0] == '<' && std::strncmp(p + 1, "char", 4) == 0 && p[5] >= '0' && p[5] <= '9' && p[6] == '>') {
            const int member = p[5] - '0';
            const Character* c = member < kPartySize ? gParty.members[member] : nullptr;
            if (c && c->name[0] != '\0') {
                for (size_t k = 0; c->name[k] != '\0' && k < sizeof c->name && out < kWork - 1; ++k) work[out++] = c->name[k];
            }
            i += 7;
            continue;
        }
        work[out++] = text[i++];
    }
    work[out] = '\0';
    const size_t keep = out < size - 1 ? out : size - 1;
    std::memcpy(text, work, keep);
    text[keep] = '\0';
}

void ApplyWorldEffect(int32_t kind, int32_t value, int32_t mapId, int32_t x, int32_t y) {
    switch (kind) {
        case WORLD_EFFECT_CLEAR_CELL:
            if (ClearCell(mapId, x, y)) StopAndPlay(kClearCellSound);
            break;
        case WORLD_EFFECT_UNLOCK:
            if (LockRecord* lock = FindLockById(value)) {
                lock->unlocked = 1;
                StopAndPlay(kUnlockSound);
            }
            break;
        case WORLD_EFFECT_RAISE_PORTCULLIS:
            // The id is narrowed to a byte, so value must lie in 0..255; 257 would name id 1.
            RaisePortcullis(FindPortcullisById(static_cast<uint8_t>(value)), 0);
            break;
        case WORLD_EFFECT_LOWER_PORTCULLIS:
            LowerPortcullis(FindPortcullisById(static_cast<uint8_t>(value)), 0);
            break;
        case WORLD_EFFECT_TOGGLE_PORTCULLIS:
            if (PortcullisRecord* portcullis = FindPortcullisById(static_cast<uint8_t>(value))) {
                if (IsWorldSoundPlaying(kPortcullisSound)) StopWorldSound(kPortcullisSound);
                TogglePortcullis(portcullis, 0);
            }
            break;
        default:
            break;
    }
}

void MoveWorldPortcullises() {
    for (PortcullisRecord& p : gPortcullises) {
        if (p.id <= 0) break;
        if (p.direction != 0) {
            // A step sets tick to 0 and the increment below makes it 1 in the same call, so steps
            // come 11 calls apart; from a tick of 0 the first comes on the 12th call.
            if (p.tick >= kPortcullisStepFrames) {
                p.tick = 0;
                p.frame = static_cast<uint8_t>(p.frame + p.direction);
                const bool atTop = p.direction > 0 && p.frame >= p.lastFrame;
                const bool atBottom = p.direction < 0 && p.frame == 0;
                if (atTop || atBottom) {
                    if (atTop) p.frame = p.lastFrame;
                    // Stopped before the effect is applied, because the effect may set this same
                    // portcullis moving again and a later reset would undo that.
                    p.direction = 0;
                    const uint8_t end = atTop ? p.lastFrame : 0;
                    // Only the end named by effectFrame fires: lastFrame for the top, 0 for the
                    // bottom.
                    if (p.effectType > 0 && p.effectFrame == end) {
                        ApplyWorldEffect(p.effectType, p.effectArgs[0], p.effectArgs[1], p.effectArgs[2], p.effectArgs[3]);
                    }
                }
            }
            ++p.tick;
        }
    }
}

void FirePendingSecretButton() {
    SecretButton* button = gActiveSecretButton;
    if (!button) return;
    // was holds the value before the decrement: 60 on the first call and 1 on the 60th, which
    // applies the button.
    const int32_t was = gSecretButtonCountdown--;
    if (was > 1) return;
    gSecretButtonCountdown = kSecretButtonFrames;
    gActiveSecretButton = nullptr;
    ApplySecretButton(button);
}

void PressSecretButton(SecretButton* button) {
    if (!button) return;
    // There is one pending slot, so the earlier button must take effect now or its effect would be
    // lost.
    if (SecretButton* pending = gActiveSecretButton) {
        gActiveSecretButton = nullptr;
        ApplySecretButton(pending);
    }
    button->pressed = 1;
    gActiveSecretButton = button;
    gSecretButtonCountdown = kSecretButtonFrames;
}
