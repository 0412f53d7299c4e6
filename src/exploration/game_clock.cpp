// The game clock, resting, camp and ambient sounds.
#include "exploration/game_clock.h"

#include <cmath>

#include "assets/anim_player.h"
#include "assets/gfx_registry.h"
#include "audio/sound.h"
#include "battle/random_encounter.h"
#include "content/game_types.h"
#include "core/game_logs.h"
#include "core/random_rolls.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/cell_triggers.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_animations.h"
#include "exploration/game_screen_assets.h"
#include "party/party.h"
#include "party/passing_time.h"
#include "raylib.h"
#include "ui/status_toast.h"
#include "world/map_record.h"
#include "world/world_state.h"

namespace {

// Drives game time in two modes. AdvanceClock moves the day phase, the status toast, a pending
// search and the world timers, and runs the party's own timers only while the party is not
// resting. During a rest UpdateResting takes over that part: it speeds up the clock, rolls for an
// ambush, then heals members and wears off afflictions by the rest counter. gParty.resting selects
// the mode and gParty.restCounter paces it; MakeCamp and BreakCamp set both, and UpdateCampKeys
// turns input into those two calls.
constexpr int kGfxCampCave = 812;
constexpr int kGfxCampForest = 813;
constexpr int kCampX = 110;
constexpr int kCampY = 49;
constexpr int32_t kPartyEffectRestPeriod = 30;
constexpr int32_t kPartyEffectClockPeriod = 600;
constexpr const char* kMadeCampText[2] = {"Made camp to rest.", ""};
constexpr const char* kBrokeCampText[2] = {"Broke camp.", ""};

const char* InLanguage(const char* const (&pair)[2]) { return pair[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0]; }

int gCampFireLoadCount = -1;  // the loader run the fire last restarted for

// Compares the tick count from before the increment, so day turns to dusk on the call that finds
// 36000. The count then restarts at 0; ticks that a rest pushed past the limit, as in 36015, are
// not carried into the next phase.
void AdvanceDayPhase() {
    const int32_t was = gWorld.clockTicks;
    gWorld.clockTicks = was + 1;
    uint8_t next = gWorld.dayPhase;
    switch (gWorld.dayPhase) {
        case DAY_PHASE_DAY: if (was >= kDayTicks) next = DAY_PHASE_DUSK; break;
        case DAY_PHASE_DUSK: if (was >= kTwilightTicks) next = DAY_PHASE_NIGHT; break;
        case DAY_PHASE_NIGHT: if (was >= kDayTicks) next = DAY_PHASE_DAWN; break;
        case DAY_PHASE_DAWN: if (was >= kTwilightTicks) next = DAY_PHASE_DAY; break;
        default: break;
    }
    if (next != gWorld.dayPhase) {
        gWorld.dayPhase = next;
        gWorld.clockTicks = 0;
    }
}

void TickPartyEffectsEvery(int32_t counter, int32_t period) {
    if (counter % period != 0) return;
    for (uint8_t& effect : gParty.effects) {
        if (effect > 0) --effect;
    }
}

// Current + gain, held at the maximum; the sum is compared as unsigned like the rest of the rules.
int32_t AddUpTo(int32_t current, int32_t gain, int32_t maximum) {
    // A negative sum would become a huge unsigned number and return the maximum, so the sum must
    // not be negative. With 95 + 10 and a maximum of 100 the result is 100.
    const uint32_t sum = static_cast<uint32_t>(current) + static_cast<uint32_t>(gain);
    return sum > static_cast<uint32_t>(maximum) ? maximum : static_cast<int32_t>(sum);
}

// UpdateResting calls this at counters ending in 99, which the tests below rely on: 99 restores
// stamina, 199 adds mana, 399 adds hit points as well. With vitality 25, a stamina maximum of 50
// gives ceil(12.5) = 13 and a hit point maximum of 90 gives ceil(4.5) = 5. The dead are skipped,
// so resting does not revive them.
void RecoverMember(Character& c, int32_t counter) {
    if (c.hitPoints <= 0 || c.deadMarker) return;
    const float v = static_cast<float>(c.attributes[ATTR_VITALITY]) * 0.01f;
    c.stamina = AddUpTo(c.stamina, static_cast<int32_t>(std::ceil(static_cast<float>(c.staminaMax) * v)), c.staminaMax);
    if (counter % 400 == 399) {
        const float gain = std::ceil(static_cast<float>(c.hitPointsMax) * v / 5.0f);
        c.hitPoints = AddUpTo(c.hitPoints, static_cast<int32_t>(gain), c.hitPointsMax);
    }
    if (counter % 200 == 199 && c.manaMax != 0) {
        const float devotion = static_cast<float>(c.attributes[ATTR_STUDY_DEVOTION]);
        const float gain = std::ceil(static_cast<float>(c.manaMax) * devotion * 0.01f * 0.5f);
        c.mana = AddUpTo(c.mana, static_cast<int32_t>(gain), c.manaMax);
    }
}

uint8_t Lower(uint8_t value, int32_t by) { return static_cast<uint8_t>(value > by ? value - by : 0); }

// Poison 20 with resistance 45 and vitality 18: the member loses (20 + 4) / 5 = 4 hit points, then
// poison falls by 1 to 19, by 45 / 20 = 2 to 17 and by 18 / 4 = 4 to 13.
void WearAfflictions(Character& c, int32_t counter) {
    uint8_t* a = c.afflictions;
    if (a[AFFLICTION_POISONED] > 0 && counter % 30 == 0) {
        c.hitPoints -= (a[AFFLICTION_POISONED] + 4) / 5;
        a[AFFLICTION_POISONED] = Lower(a[AFFLICTION_POISONED], 1);
        const int32_t resisted = c.elementResistances[ELEMENT_POISON] / 20;
        // Resistance is subtracted only while the poison exceeds it, so this step by itself cannot
        // cure.
        if (a[AFFLICTION_POISONED] > resisted) a[AFFLICTION_POISONED] = Lower(a[AFFLICTION_POISONED], resisted);
        a[AFFLICTION_POISONED] = Lower(a[AFFLICTION_POISONED], c.attributes[ATTR_VITALITY] / 4);
        if (c.hitPoints <= 0) {
            c.hitPoints = 0;
            c.deadMarker = 10;
            a[AFFLICTION_POISONED] = 0;
        }
    }
    if (a[AFFLICTION_PARALYZED] > 0 && counter % 60 == 0) {
        a[AFFLICTION_PARALYZED] = Lower(Lower(a[AFFLICTION_PARALYZED], 1), c.attributes[ATTR_VITALITY] / 5);
    }
    if (a[AFFLICTION_FRIGHTENED] > 0 && counter % 30 == 0) --a[AFFLICTION_FRIGHTENED];
    if (a[AFFLICTION_BLINDED] > 0 && counter % 30 == 0) --a[AFFLICTION_BLINDED];
    if (a[AFFLICTION_INSANE] > 0 && counter % 60 == 0) --a[AFFLICTION_INSANE];
}

bool IsPartyCellWater() {
    const MapCell* cell = CellAt(gWorld.currentMap, gWorld.x, gWorld.y);
    return cell && cell->water;
}

UiButton* RestButton() { return gGameButtons.sideButtons[SIDE_REST]; }

}  // namespace

void AdvanceClock() {
    AdvanceDayPhase();
    if (gStatusToast.frames > 0) --gStatusToast.frames;
    if (gExploration.searchRunning) {
        // The old value is tested, so a delay of 3 ends on the third call.
        const int32_t was = gExploration.searchFrames--;
        if (was <= 1) {
            gExploration.searchRunning = 0;
            gExploration.searchFrames = 0;
            SearchArea();
        }
    }
    MoveWorldPortcullises();
    FirePendingSecretButton();
    // The world timers above run during a rest too; the ticks below do not, because UpdateResting
    // wears off afflictions and effects at its own pace.
    if (gParty.resting) return;
    TickAfflictions(true);
    TickPartyEffects(true);
    ApplyItemRegeneration(true, 0);
    TickTimedModifiers(true);
}

void DrawCampScreen() {
    const int gfx = gWorld.currentMap && gWorld.currentMap->indoor ? kGfxCampCave : kGfxCampForest;
    if (IsGfxLoaded(gfx)) DrawGfxFrame(gfx, kCampX, kCampY, WHITE, 0, 0, 0, 0.0f, 1.0f);
    const int loads = GetGameScreenAssetsLoadCount();
    // Loading the assets rebuilds the fire player and leaves it stopped, so a new load count means
    // it must be started again.
    if (loads != gCampFireLoadCount) {
        gCampFireLoadCount = loads;
        StartSpriteAnimPlayer(&gCampFireAnimation, nullptr);
    }
    UpdateSpriteAnimPlayer(&gCampFireAnimation);
    DrawSpriteAnimPlayer(&gCampFireAnimation, kCampX, kCampY, 1.0f, kAnchorTopLeft, false);
}

void UpdateResting() {
    const int32_t was = gParty.restCounter;
    gParty.restCounter = was + 1;
    gWorld.clockTicks += kRestClockTicks;
    // The counter goes from 32000 back to 1, not 0, since UpdateCampKeys needs it above 0 to break
    // camp. 32000 is a multiple of 400, so the recovery steps keep their spacing.
    if (was >= kRestCounterWrap) gParty.restCounter = 1;
    if (gSettings.effectsOn && !IsSoundIdPlaying(kCampFireSound)) PlaySoundSlot(FindSoundSlot(kCampFireSound), false);
    RollRandomEncounter(1, gParty.restCounter);
    if (!gParty.resting) return;  // ambushed
    const int32_t counter = gParty.restCounter;
    for (Character* member : gParty.members) {
        if (!member) continue;
        if (counter % 100 == 99) RecoverMember(*member, counter);
        WearAfflictions(*member, counter);
    }
    TickPartyEffectsEvery(counter, kPartyEffectRestPeriod);
}

bool MakeCamp(bool fromKeys) {
    if (gExploration.teleportPromptOpen || IsPartyCellWater()) return false;
    if (fromKeys && gParty.restCounter != 0) return false;
    gParty.restCounter = 0;
    gParty.resting = 1;
    AddAdventureLogLine(0, "%s", InLanguage(kMadeCampText));
    for (Character* member : gParty.members) {
        if (!member || member->deadMarker || member->afflictions[AFFLICTION_PARALYZED]) continue;
        member->afflictions[AFFLICTION_ASLEEP] = kCampSleep;
    }
    return true;
}

void BreakCamp() {
    gParty.restCounter = 0;
    gParty.resting = 0;
    // Without this the click that ended the rest could be read again and make camp at once, as the
    // counter is 0.
    if (UiButton* rest = RestButton()) rest->state = BUTTON_NORMAL;
    AddAdventureLogLine(0, "%s", InLanguage(kBrokeCampText));
    if (IsSoundIdPlaying(kCampFireSound)) StopSoundId(kCampFireSound);
    for (Character* member : gParty.members) {
        if (member) member->afflictions[AFFLICTION_ASLEEP] = 0;
    }
}

void UpdateCampKeys() {
    const UiButton* rest = RestButton();
    const bool restClicked = rest && rest->state == BUTTON_CLICKED;
    if (gParty.resting) {
        if (gParty.restCounter > 0 &&
            (IsKeyPressed(KEY_ESCAPE) || IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT) || restClicked)) {
            BreakCamp();
        }
        return;
    }
    if (IsKeyPressed(KEY_R) || restClicked) MakeCamp(true);
}

void PlayAmbientSounds() {
    MapRecord* map = gWorld.currentMap;
    if (!map || gWorld.dayPhase >= kDayPhaseCount) return;
    const int phase = gWorld.dayPhase;
    const int count = map->ambientCounts[phase] < kMapAmbientSounds ? map->ambientCounts[phase] : kMapAmbientSounds;
    if (count == 0) return;
    const int32_t was = map->ambientTimer++;
    if (was < kAmbientWaitFrames) return;
    if (RandomBelow(35) != 2) return;
    int32_t i = 0;
    if (count > 1) {
        i = RandomBelow(count);
        // Avoids the same entry twice in a row by taking a neighbour: with 3 sounds, drawing 2
        // again plays 1, and drawing 0 again also plays 1.
        if (i == map->ambientLast) i = i == count - 1 ? i - 1 : i + 1;
    }
    const int32_t id = map->ambientSounds[phase][i];
    // Returning before the timer reset lets the next call try again without another wait of 120
    // calls.
    if (IsSoundIdPlaying(id)) return;
    PlaySoundSlot(FindSoundSlot(id), false);
    map->ambientTimer = 0;
    map->ambientLast = i;
}
