// The action result panel: one step of the shown action per 60 frames (fewer at the faster battle speeds),
// its effects, sounds and damage at fixed frames, then the next action.
#include "battle/result_panel.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "assets/anim_player.h"
#include "assets/fonts.h"
#include "assets/sprite.h"
#include "audio/sound.h"
#include "battle/battle_screen_state.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/member_actions.h"
#include "battle/monster_death.h"
#include "battle/round_sequencer.h"
#include "battle/targeting_panel.h"
#include "battle/victory.h"
#include "content/actor_defs.h"
#include "content/item_accessors.h"
#include "content/spells.h"
#include "core/game_logs.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_animations.h"
#include "exploration/game_screen_assets.h"
#include "party/battle_orders.h"
#include "party/party.h"
#include "party/sheet_items.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "ui/text_draw.h"
#include "ui/window_frames.h"
#include "view/effect_anims.h"

namespace {

constexpr int kNameSize = 160;
constexpr int kSoundSlash = 3;
constexpr int kSoundHit = 4;
constexpr int kSoundPunch = 5;
constexpr int kSoundKick = 6;
constexpr int kSoundThrow = 7;
constexpr int kSoundBow = 8;
constexpr int kSoundSling = 44;
constexpr int kSoundPlay = 9;
constexpr int kSoundWardance = 10;
constexpr int kSoundPotion = 14;
constexpr int kSoundMemberDeath = 24;
// A monster's battle effect is mirrored while its xNow is below this value: 209 mirrors it, 210
// does not.
constexpr int32_t kMirrorBelowX = 210;
// A result with this code, for a member or a monster, ends on its first frame without showing a
// line.
constexpr uint8_t kCodeNothing = 4;
// Takes precedence over the hit flags: a strike with this code shows the cannot-reach line, plays
// no hit sound and counts as not hit when the end of the action is weighed.
constexpr uint8_t kCodeNoReach = 3;
// Text k describes row k of an inflicted table, so the texts must stay in the order of the rows
// and the table needs at least this many rows.
constexpr int kStateTextCount = 7;

// Shown in both languages: these texts have no second column.
constexpr const char* kStateTexts[kStateTextCount] = {"is poisoned", "falls asleep", "is paralyzed", "is terrified",
                                                      "is blinded",  "goes insane",  "dies"};

// Holds the target's name during a member's action, but the action's verb while a monster's result
// is shown.
char gTargetName[kNameSize];
char gActorName[kNameSize];
char gItemName[kNameSize];   // the missile or thrown weapon, written when the action starts
bool gItemSwitched = false;  // Use Item exchanged equipment

const char* Text(const char* key) { return GetText(gLanguage, key); }

// An id of 0 or below is silent, so definitions without a sound can be passed in directly. An id
// without a slot is silent too.
void PlaySound(int id) {
    if (id <= 0 || !gSettings.effectsOn) return;
    if (SoundSlot* slot = FindSoundSlot(id)) PlaySoundSlot(slot, true);
}

bool IsEffectRunning() {
    return (gBattleEffectSprite && gBattleEffectSprite->running) || (gBattleEffectGfx && gBattleEffectGfx->running);
}

// A player without frames would run for ever and hold every step at full length: it starts nothing.
void StartSpriteEffect(SpriteAnimPlayer* player, bool mirrored) {
    if (!player || player->frameCount == 0) return;
    StartSpriteAnimPlayer(player, nullptr);
    gBattleEffectSprite = player;
    // One flag serves the sprite effect and the gfx effect alike, so whichever started last
    // decides the mirroring.
    gBattleEffectMirror = mirrored ? 1 : 0;
}

void StartBattleEffectById(int32_t id, bool mirrored) {
    if (BattleEffect* effect = FindBattleEffectById(id)) StartSpriteEffect(effect->animation, mirrored);
}

// The item's use effect as the gfx effect; the sprite effect stops.
void StartItemEffect(const ItemDef* item, bool mirrored, bool keepRunning) {
    if (!item) return;
    EffectAnimation* effect = FindEffectAnimationById(item->useEffect);
    if (!effect || effect->player.frameCount == 0) return;
    // A potion passes keepRunning, so its effect plays on undisturbed if it is already running. A
    // shot or throw passes false and starts the effect anew each time.
    if (keepRunning && gBattleEffectGfx == &effect->player && effect->player.running) return;
    if (gBattleEffectSprite) StopSpriteAnimPlayer(gBattleEffectSprite);
    gBattleEffectSprite = nullptr;
    StartGfxAnimPlayer(&effect->player, nullptr);
    gBattleEffectGfx = &effect->player;
    gBattleEffectMirror = mirrored ? 1 : 0;
}

// True when any of the first count rows is set in column t, the target's column. The column count
// is part of the parameter type, so the member and monster tables need an overload each.
bool HasInflicted(const uint8_t (&rows)[kResultStatusRows][kPartyResultTargets], int t, int count) {
    for (int k = 0; k < count; ++k) {
        if (rows[k][t] != 0) return true;
    }
    return false;
}

bool HasInflicted(const uint8_t (&rows)[kResultStatusRows][kMonsterResultTargets], int t, int count) {
    for (int k = 0; k < count; ++k) {
        if (rows[k][t] != 0) return true;
    }
    return false;
}

template <size_t N>
void SetStateLines(const uint8_t (&rows)[kResultStatusRows][N], int t, const char* name) {
    for (int k = 0; k < kStateTextCount; ++k) {
        if (rows[k][t] != 0) SetResultLine(3, kResultRed, "%s %s", name, kStateTexts[k]);
    }
}

// --- Monster results ------------------------------------------------------------------------------------------

void HurtMember(Character* c, int32_t damage) {
    // Damage equal to the hit points kills: 8 against 8 leaves 0 and sets deadMarker, 7 against 8
    // leaves 1. Zero or negative damage returns here, so it can neither heal nor play the death
    // sound.
    if (!c || damage <= 0) return;
    if (damage < c->hitPoints) {
        c->hitPoints -= damage;
        return;
    }
    c->hitPoints = 0;
    c->deadMarker = 1;
    PlaySound(kSoundMemberDeath);
}

// Stops at the first null, so targets must be packed from index 0; one behind a gap would not be
// counted.
int CountMonsterTargets(const MonsterActionResult& r) {
    int n = 0;
    while (n < kMonsterResultTargets && r.targets[n]) ++n;
    return n;
}

// Without an animation the monster's actionPlaying is left as it was, but the caller still plays
// the sound and starts any effect.
void StartMonsterAttack(BattleMonster* m, ActorAction* action) {
    if (!action->hasAnim) return;
    StartGfxAnimPlayer(&action->player, nullptr);
    m->actionPlaying = 1;
}

void ShowMonsterResult(MonsterActionResult& r) {
    BattleMonster* m = r.actor;
    const uint8_t s = r.panelStep;
    const int32_t f = r.panelFrames;
    const uint8_t code = r.messageCode;
    ActorAction* action = r.action;
    const ActorDef* def = m ? m->definition : nullptr;
    FormatMonsterDisplayName(gActorName, sizeof gActorName, def, m && m->identified, gLanguage);
    if (action) std::snprintf(gTargetName, sizeof gTargetName, "%s", action->verb);
    const bool single = action && IsActionStrikeAtMember(action);

    switch (code) {
        case 1: SetResultLine(0, kResultYellow, Text("cowersInFearlTXT"), gActorName); break;
        case 2: SetResultLine(0, kResultYellow, Text("laughsTXT"), gActorName); break;
        case 6: SetResultLine(0, kResultYellow, Text("stumblesBlindlyTXT"), gActorName); break;
        case 7: SetResultLine(0, kResultYellow, Text("tooTiredTXT"), gActorName); break;
        case 8: SetResultLine(0, kResultYellow, Text("hidesTXT"), gActorName); break;
        case 9: SetResultLine(0, kResultYellow, Text("hidesNotTXT"), gActorName); break;
        default:
            if (!action) break;
            if (single) {
                const char* victim = r.targets[0] ? r.targets[0]->name : "";
                SetResultLine(0, kResultYellow, "%s %s %s", gActorName, gTargetName, victim);
            } else {
                SetResultLine(0, kResultYellow, "%s %s!", gActorName, gTargetName);
            }
            if (s == 1 && f == 5 && m) {
                // With code 13 an action that is not a strike keeps its line but starts no
                // animation, sound or effect.
                if (!single && code == 13) break;
                StartMonsterAttack(m, action);
                if (single) {
                    PlaySound(def ? def->attackSoundId : 0);
                } else {
                    PlaySound(action->castSoundId);
                    StartBattleEffectById(action->effectId, m->xNow < kMirrorBelowX);
                }
            }
            break;
    }
    if (s < 2) return;
    if (!action) {
        if (code == kCodeNoReach) SetResultLine(1, kResultYellow, "%s", Text("cannotReachTXT"));
        return;
    }
    if (!single) {
        // Step 2 shows target 0, step 3 target 1, and so on. A step past the last target writes
        // nothing.
        const int t = s - 2;
        if (t >= CountMonsterTargets(r)) return;
        Character* c = r.targets[t];
        // A member who was already dead is passed over. One who dies at frame 5 of this very step
        // has damage above 0, so his lines stay up for the rest of it.
        if (c->deadMarker != 0 && r.damage[t] <= 0) return;
        const bool unaffected = r.damage[t] < 1 && !HasInflicted(r.inflicted, t, kResultStatusRows);
        if (f == 1) c->afflictions[AFFLICTION_ASLEEP] = 0;
        if (f == 5) {
            HurtMember(c, r.damage[t]);
            if (!unaffected) PlaySound(action->impactSoundId);
        }
        SetResultLine(1, kResultRed, "%s HIT!", c->name);
        // In a full 60-frame step the text is blank from frame 50, which leaves a visible gap
        // before the next target's text.
        if (f >= 50) gResultLines.text[2][0] = '\0';
        else if (unaffected) SetResultLine(2, kResultYellow, "%s", Text("unaffectedTXT"));
        else SetResultLine(2, kResultYellow, Text("damageReportTXT"), r.damage[t]);
        SetStateLines(r.inflicted, t, c->name);
        return;
    }
    Character* c = r.targets[0];
    if (code == kCodeNoReach) SetResultLine(1, kResultYellow, "%s", Text("cannotReachTXT"));
    else if (!r.hit) SetResultLine(1, kResultYellow, "%s", Text("missedTXT"));
    else SetResultLine(1, kResultRed, "%s", Text("hitTXT"));
    // A landed strike sounds and wakes its target at step 2. The hit points are not touched until
    // step 3, frame 5, when the damage line is up.
    if (s == 2 && f == 5 && r.hit && code != kCodeNoReach) {
        PlaySound(kSoundHit);
        if (c) c->afflictions[AFFLICTION_ASLEEP] = 0;
    }
    if (s < 3) return;
    // Codes 14 and 5 stand in place of the damage: their branches never reach HurtMember, so no
    // hit points are lost whatever damage[0] holds.
    if (code == 14) {
        SetResultLine(2, kResultYellow, "%s", Text("blockedWithShieldTXT"));
    } else if (code == 5) {
        SetResultLine(2, kResultYellow, "%s", Text("noPenetrationTXT"));
    } else {
        SetResultLine(2, kResultYellow, Text("damageReportTXT"), r.damage[0]);
        if (s == 3 && f == 5 && c) {
            HurtMember(c, r.damage[0]);
            c->afflictions[AFFLICTION_ASLEEP] = 0;
        }
    }
    if (s >= 4 && c) SetStateLines(r.inflicted, 0, c->name);
}

// --- Member results -------------------------------------------------------------------------------------------

bool IsMemberMirrored(const Character* c) { return GetMemberIndex(c) % 2 == 0; }

// The first null target ends the count. A target that has lost its definition does not end it, but
// is not counted either.
int CountDefinedTargets(const PartyActionResult& r) {
    int n = 0;
    for (int t = 0; t < kPartyResultTargets && r.targets[t]; ++t) n += r.targets[t]->definition ? 1 : 0;
    return n;
}

// The identified flag is read from the first slot of the member's target group, not from the
// target itself, so one flag names the whole group. A targetGroup out of range falls back to group
// 0, which keeps the index inside gBattleMonsters.
void FormatMemberTargetName(const Character* c, const BattleMonster* target, char* out, size_t size) {
    const int group = c->targetGroup < kMonsterGroupCount ? c->targetGroup : 0;
    FormatMonsterDisplayName(out, size, target ? target->definition : nullptr,
                             gBattleMonsters[group * kMonsterGroupSize].identified != 0, gLanguage);
}

// Damage equal to the hit points kills, and kCriticalKillDamage kills however many are left. Zero
// or negative damage does nothing to a monster that still has hit points. The deadFlag test keeps
// a death from being applied twice.
void HurtMonster(BattleMonster* m, int32_t damage) {
    if (!m || m->deadFlag) return;
    if (damage != kCriticalKillDamage && damage < m->hitPoints) {
        if (damage > 0) m->hitPoints -= damage;
        return;
    }
    ApplyMonsterDeath(m);
}

// Needs the dead flag and a death strength of exactly 1. ShowTargetList skips a dead monster
// unless this holds, so a monster in this state keeps its lines and gets the dead text.
bool IsDying(const BattleMonster* m) { return m && m->deadFlag && m->statusStrengths[kMonsterStatusDeath] == 1; }

// The first filled slot with this id decides: if it is not identified the result is null, even
// when a later slot holds the same item identified.
ItemSlot* FindIdentifiedBackpackItem(int32_t id) {
    for (ItemSlot& slot : gParty.backpack) {
        if (slot.item && slot.count > 0 && slot.item->id == id) return slot.identified ? &slot : nullptr;
    }
    return nullptr;
}

// RunRoundStep asks this on every member frame and turns Use Item into Play Instrument when it is
// true. After that the first test fails, so the change is made once per action; EndMemberAction
// turns the order back.
bool IsInstrumentInHand(const Character* c) {
    if (c->battleOrder != ORDER_USE_ITEM) return false;
    const ItemSlot* slot = FindIdentifiedBackpackItem(c->orderArgument);
    return slot && slot->item->category == ITEM_INSTRUMENT;
}

// The four values belong together: orderArgument is a spell id under Cast Spell but an item id
// under Use Item, so restoring the order alone would leave it pointing at the wrong thing.
void RestoreSavedOrder(Character* c) {
    c->battleOrder = c->savedOrder;
    c->orderArgument = c->savedArgument;
    c->powerLevel = c->savedPowerLevel;
    c->protectedMember = c->savedProtectedMember;
}

bool IsRaceAndClassAllowed(const Character* c, const ItemSlot& slot) {
    return IsItemAllowedForRace(c->race, slot) && IsItemAllowedForClass(c->characterClass, slot);
}

// Switch Equipment with the backpack slot: missiles with slot 8, weapons with slot 9 (a two-hander first puts
// the shield into the backpack). False when refused; nothing has changed then.
bool SwitchEquipment(Character* c, ItemSlot* cell) {
    const ItemDef* item = cell->item;
    ItemSlot* equipped = nullptr;
    if (item->category == ITEM_MISSILE) {
        // Missiles are checked against the class only; weapons below must suit race and class.
        if (!IsItemAllowedForClass(c->characterClass, *cell)) return false;
        equipped = &c->equipment[EQUIP_MISSILES];
    } else {
        if (!IsRaceAndClassAllowed(c, *cell)) return false;
        // The place for the shield is looked for before anything moves, so a refusal needs no
        // undoing. The weapon still fills its own cell at this point, so a full backpack refuses
        // the switch.
        if (GetWeaponHands(item) == 2 && c->equipment[EQUIP_SHIELD].item) {
            ItemSlot* free = FindFreeBackpackSlot(&gParty);
            if (!free) return false;
            *free = c->equipment[EQUIP_SHIELD];
            ClearItemSlot(&c->equipment[EQUIP_SHIELD]);
        }
        equipped = &c->equipment[EQUIP_WEAPON];
    }
    // The copy is needed because the next line overwrites the equipped slot. Whole slots change
    // places, so counts and identification travel with the items; if nothing was equipped, the
    // backpack cell ends up empty.
    const ItemSlot leaving = *equipped;
    *equipped = *cell;
    *cell = leaving;
    gSheetLastMovedItem = leaving;
    return true;
}

// Use Item's first frame: the switch, or the item's name for the line.
void StartUseItem(PartyActionResult& r, Character* c) {
    ItemSlot* cell = FindBackpackSlotByItemId(c->orderArgument);
    if (!cell || !cell->identified) return;
    const uint8_t category = cell->item->category;
    if (category != ITEM_MISSILE && category != ITEM_WEAPON) return;
    if (!SwitchEquipment(c, cell)) {
        // Changing the code makes ShowUseItem show the refusal on this same frame, and
        // StepMemberClock later picks its end rule by the new code.
        r.messageCode = ACTION_MSG_ITEM_UNUSABLE;
        return;
    }
    gItemSwitched = true;
    RestoreSavedOrder(c);
}

void ShowUseItem(PartyActionResult& r, Character* c) {
    const uint8_t s = r.panelStep;
    const int32_t f = r.panelFrames;
    if (s == 1 && f == 1) StartUseItem(r, c);
    if (r.messageCode == ACTION_MSG_ITEM_UNUSABLE) {
        SetResultLine(0, kResultYellow, Text("cannotUseItTXT"), c->name);
        return;
    }
    // Must come before the lookup below: after a switch orderArgument is the restored one and no
    // longer names the item used. The flag holds until StepMemberClock starts the next action.
    if (gItemSwitched) {
        SetResultLine(0, kResultYellow, Text("switchedEquipmentTXT"), c->name);
        return;
    }
    ItemSlot* cell = FindBackpackSlotByItemId(c->orderArgument);
    if (!cell) return;
    SetResultLine(0, kResultYellow, Text("usesItTXT"), c->name, cell->item->name);
    if (cell->item->category != ITEM_POTION) return;
    if (s == 1 && f == 5) {
        PlaySound(kSoundPotion);
        StartItemEffect(cell->item, false, true);
    }
    // The potion is spent at this late frame so that the line can name it until then. The
    // decrement stands last in the condition and so runs on this frame only. When the last one is
    // gone, Use Item would point at nothing, so the order becomes Normal Attack on group 0, or
    // Defend & Counter if Normal Attack is not available.
    if (s == 1 && f == kResultStepFrames && --cell->count <= 0) {
        ClearItemSlot(cell);
        c->battleOrder = c->orderAvailable[ORDER_NORMAL_ATTACK] ? ORDER_NORMAL_ATTACK : ORDER_DEFEND_COUNTER;
        if (c->battleOrder == ORDER_NORMAL_ATTACK) c->targetGroup = 0;
    }
}

void ShowMissileLine(PartyActionResult& r, Character* c, int slotIndex, const char* key) {
    ItemSlot& slot = c->equipment[slotIndex];
    // The name is copied at frame 1 because frame 5 may clear the slot when the last piece leaves,
    // while the line is still rewritten on every later frame.
    if (r.panelStep == 1 && r.panelFrames == 1) std::snprintf(gItemName, sizeof gItemName, "%s", slot.item ? slot.item->name : "");
    if (r.inserted) SetResultLine(0, kResultYellow, Text("countersTXT"), c->name, gTargetName);
    else SetResultLine(0, kResultYellow, Text(key), c->name, gItemName);
    if (r.panelStep != 1 || r.panelFrames != 5 || !slot.item) return;
    StartItemEffect(slot.item, IsMemberMirrored(c), false);
    // A shot sounds by the weapon in hand, bow or sling, and is silent with any other type. A
    // throw comes from the weapon slot itself and has one fixed sound.
    if (slotIndex == EQUIP_MISSILES) {
        const uint8_t type = GetWeaponType(c->equipment[EQUIP_WEAPON].item);
        if (type == WEAPON_BOW_CROSSBOW) PlaySound(kSoundBow);
        else if (type == WEAPON_SLING) PlaySound(kSoundSling);
    } else {
        PlaySound(kSoundThrow);
    }
    // One piece is spent per action, hit or miss: 5 become 4, and 1 becomes 0 and empties the
    // slot.
    if (--slot.count <= 0) ClearItemSlot(&slot);
}

void ShowMemberLineZero(PartyActionResult& r, Character* c) {
    const uint8_t s = r.panelStep;
    const int32_t f = r.panelFrames;
    const bool mirrored = IsMemberMirrored(c);
    // These codes replace the order's own line, and with it the order's sounds, effects and use of
    // ammunition. Any other code goes on to the order below.
    switch (r.messageCode) {
        case 1: return SetResultLine(0, kResultYellow, Text("cowersInFearlTXT"), c->name);
        case 2: return SetResultLine(0, kResultYellow, Text("laughsTXT"), c->name);
        case 6: return SetResultLine(0, kResultYellow, Text("stumblesBlindlyTXT"), c->name);
        case 7: return SetResultLine(0, kResultYellow, Text("tooTiredTXT"), c->name);
        case 8: return SetResultLine(0, kResultYellow, Text("hidesTXT"), c->name);
        case 9: return SetResultLine(0, kResultYellow, Text("hidesNotTXT"), c->name);
        case 10: return SetResultLine(0, kResultYellow, Text("cannotUseItTXT"), c->name);
        case 15: return SetResultLine(0, kResultYellow, Text("noAmmoTXT"), c->name);
        case 11: return ShowUseItem(r, c);
        default: break;
    }
    switch (c->battleOrder) {
        case ORDER_NORMAL_ATTACK:
        case ORDER_GO_BERSERK:
        case ORDER_PUNCH:
        case ORDER_KICK: {
            // Indexed by the order itself, so Normal Attack, Go Berserk, Punch and Kick must keep
            // the values 0 to 3 in this sequence.
            static constexpr const char* kKeys[4] = {"attacksTXT", "goesBerserkTXT", "punchesTXT", "kicksTXT"};
            // An inserted strike is announced as a counter, except for a berserk member, who keeps
            // his own line.
            const bool counter = r.inserted && c->battleOrder != ORDER_GO_BERSERK;
            SetResultLine(0, kResultYellow, Text(counter ? "countersTXT" : kKeys[c->battleOrder]), c->name, gTargetName);
            if (s == 1 && f == 5) {
                StartSpriteEffect(&gSwooshAnimation, mirrored);
                PlaySound(kSoundSlash);
            }
            return;
        }
        case ORDER_CAST_SPELL: {
            const SpellDef* spell = FindSpellDef(c->orderArgument);
            if (!spell) return;
            SetResultLine(0, kResultYellow, Text("castsTXT"), c->name, spell->name);
            // A fizzled spell still gets its line, but neither sound nor effect. The fizzled text
            // follows from ShowMemberResult at frame 11.
            if (s == 1 && f == 5 && r.messageCode != ACTION_MSG_FIZZLES) {
                PlaySound(spell->castSound);
                StartBattleEffectById(spell->battleEffect, mirrored);
            }
            return;
        }
        case ORDER_SHOOT: return ShowMissileLine(r, c, EQUIP_MISSILES, "shootsTXT");
        case ORDER_THROW: return ShowMissileLine(r, c, EQUIP_WEAPON, "throwsTXT");
        case ORDER_PLAY_INSTRUMENT: {
            const ItemSlot* instrument = FindIdentifiedBackpackItem(c->orderArgument);
            SetResultLine(0, kResultYellow, Text("playsTXT"), c->name, instrument ? instrument->item->name : "");
            if (s == 1 && f == 5 && r.messageCode != ACTION_MSG_SONG_FAILS) {
                PlaySound(kSoundPlay);
                StartSpriteEffect(&gNotesAnimation, false);
            }
            return;
        }
        case ORDER_WARDANCE:
            SetResultLine(0, kResultYellow, Text("performsWardanceTXT"), c->name);
            if (s == 1 && f == 5 && r.messageCode != ACTION_MSG_WARDANCE_FAILS) {
                PlaySound(kSoundWardance);
                StartSpriteEffect(&gWarDanceAnimation, false);
            }
            return;
        default: return;
    }
}

// Shows one monster per step for spells, songs and wardances: step 2 is target 0, step 3 target 1.
// The spell is null for songs and dances, which then use the ordinary hit sound, as does a spell
// without an impact sound.
void ShowTargetList(PartyActionResult& r, Character* c, const SpellDef* spell) {
    const int t = r.panelStep - 2;
    if (t < 0 || t >= kPartyResultTargets || !r.targets[t]) return;
    BattleMonster* m = r.targets[t];
    if (!m->definition || (m->deadFlag && !IsDying(m))) return;
    const int32_t f = r.panelFrames;
    char name[kNameSize];
    FormatMemberTargetName(c, m, name, sizeof name);
    SetResultLine(1, kResultRed, "%s HIT!", name);
    if (f >= 50) {
        gResultLines.text[2][0] = '\0';
    } else if (r.damage[t] < 1 && !HasInflicted(r.inflicted, t, kResultStatusRows)) {
        SetResultLine(2, kResultYellow, "%s", Text("unaffectedTXT"));
    } else {
        SetResultLine(2, kResultYellow, Text("damageReportTXT"), r.damage[t]);
    }
    if (f == 5) {
        PlaySound(spell && spell->impactSound > 0 ? spell->impactSound : kSoundHit);
        if (m->hitAnimAvailable) {
            m->hitAnim.running = 1;
            // The animation is set running with its counter at half its length, such as 12 of 24,
            // where ShowStrike starts it through StartGfxAnimPlayer instead.
            m->hitAnim.counter = m->hitAnim.length / 2;
        }
    }
    // The hit points go five frames after the sound. The dying test below comes after this, so the
    // dead text can appear on the same frame.
    if (f == 10) HurtMonster(m, r.damage[t]);
    if (IsDying(m)) SetResultLine(3, kResultRed, "%s", Text("deadTXT"));
    else SetStateLines(r.inflicted, t, name);
}

// One target is shown over several steps: hit or miss from step 2, damage at step 3, states from
// step 4. The damage is taken at step 3, frame 10, and not at all when code 5 reports no
// penetration.
void ShowStrike(PartyActionResult& r, Character* c) {
    const uint8_t s = r.panelStep;
    const int32_t f = r.panelFrames;
    BattleMonster* m = r.targets[0];
    const bool struck = r.hit[0] && r.messageCode != kCodeNoReach;
    if (r.messageCode == kCodeNoReach) SetResultLine(1, kResultYellow, "%s", Text("cannotReachTXT"));
    else if (r.hit[0]) SetResultLine(1, kResultRed, "%s", Text("hitTXT"));
    else SetResultLine(1, kResultYellow, "%s", Text("missedTXT"));
    if (s == 2 && f == 5 && struck) {
        PlaySound(c->battleOrder == ORDER_PUNCH ? kSoundPunch : c->battleOrder == ORDER_KICK ? kSoundKick : kSoundHit);
        if (m) {
            if (m->hitAnimAvailable) StartGfxAnimPlayer(&m->hitAnim, nullptr);
            if (m->definition) PlaySound(m->definition->hitSoundId);
        }
    }
    if (s == 3) {
        if (r.messageCode == 5) {
            SetResultLine(2, kResultYellow, "%s", Text("noPenetrationTXT"));
        } else {
            // kCriticalKillDamage is a marker and not an amount, so the line names the critical
            // hit instead of a number. HurtMonster knows the same marker and kills outright.
            if (r.damage[0] == kCriticalKillDamage) SetResultLine(2, kResultYellow, "%s", Text("criticalHitTXT"));
            else SetResultLine(2, kResultYellow, Text("damageReportTXT"), r.damage[0]);
            if (f == 10) HurtMonster(m, r.damage[0]);
        }
        if (IsDying(m)) SetResultLine(3, kResultRed, "%s", Text("deadTXT"));
    }
    if (s >= 4) {
        // Death outranks the states: a dying monster keeps the dead text and its inflicted states
        // are not listed.
        if (IsDying(m)) {
            SetResultLine(3, kResultRed, "%s", Text("deadTXT"));
        } else if (m) {
            char name[kNameSize];
            FormatMemberTargetName(c, m, name, sizeof name);
            SetStateLines(r.inflicted, 0, name);
        }
    }
}

void ShowMemberResult(PartyActionResult& r) {
    Character* c = r.actor;
    if (r.targets[0] && r.targets[0]->definition) FormatMemberTargetName(c, r.targets[0], gTargetName, sizeof gTargetName);
    else gTargetName[0] = '\0';
    ShowMemberLineZero(r, c);
    if (gResultLines.text[0][0] != '\0' && r.panelFrames >= 11) {
        if (r.messageCode == ACTION_MSG_FIZZLES) SetResultLine(2, kResultYellow, "%s", Text("fizzledTXT"));
        else if (r.messageCode == ACTION_MSG_SONG_FAILS || r.messageCode == ACTION_MSG_WARDANCE_FAILS) {
            SetResultLine(2, kResultYellow, "%s", Text("failedTXT"));
        }
    }
    if (r.panelStep < 2) return;
    switch (c->battleOrder) {
        case ORDER_CAST_SPELL: return ShowTargetList(r, c, FindSpellDef(c->orderArgument));
        case ORDER_PLAY_INSTRUMENT:
        case ORDER_WARDANCE: return ShowTargetList(r, c, nullptr);
        case ORDER_NORMAL_ATTACK:
        case ORDER_GO_BERSERK:
        case ORDER_PUNCH:
        case ORDER_KICK:
        case ORDER_SHOOT:
        case ORDER_THROW: return ShowStrike(r, c);
        default: return;
    }
}

// --- The clock and the end of an action ------------------------------------------------------------------------

ResultClockInput ReadClockInput() {
    // The keys and triggers are read as held down, not as newly pressed, so they act on the clock
    // for as long as they are held. The pad buttons are asked for only when a pad is there.
    const bool pad = IsGamepadAvailable(0);
    return ResultClockInput{IsEffectRunning(),
                            IsKeyDown(KEY_SPACE) || (pad && IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_1)),
                            IsKeyDown(KEY_BACKSPACE) || (pad && IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_TRIGGER_1)),
                            gSettings.battleSpeed};
}

void EndMemberAction(PartyActionResult& r, bool backToItem) {
    Character* c = r.actor;
    if (c) {
        // An instrument shown as Play Instrument goes back to Use Item; so does a failed song.
        if (backToItem || c->battleOrder == ORDER_PLAY_INSTRUMENT) c->battleOrder = ORDER_USE_ITEM;
        // Comes after the instrument case, so for an inserted action this order wins. A strike
        // marked in protectorStrike at its queue position is exempt and keeps the order it had.
        if (r.inserted && gBattleState.queue.protectorStrike[r.queuePosition] == 0) c->battleOrder = ORDER_DEFEND_COUNTER;
    }
    // Frame 0 is what IsJustPerformed looks for, so the next result starts from its beginning.
    // RunNextBattleAction comes last so that the reset cannot wipe anything it sets up.
    r.panelFrames = 0;
    r.panelStep = 1;
    ClearResultLines();
    RunNextBattleAction();
}

void EndMonsterAction(MonsterActionResult& r) {
    r.panelFrames = 0;
    r.panelStep = 1;
    ClearResultLines();
    RunNextBattleAction();
}

// An ended action leaves step 1 at frame 0, and so does a cleared result: the next one starts showing.
bool IsJustPerformed(uint8_t step, int32_t frames) { return step == 0 || frames == 0; }

// True when the action ended this frame.
bool StepMemberClock(PartyActionResult& r) {
    Character* c = r.actor;
    if (IsJustPerformed(r.panelStep, r.panelFrames)) {
        r.panelStep = 1;
        r.panelFrames = 1;
        ClearResultLines();
        gItemSwitched = false;
        gItemName[0] = '\0';
        // Nothing to show; a counter that found nothing still goes back to Defend & Counter.
        if (!c || r.messageCode == kCodeNothing) {
            EndMemberAction(r, false);
            return true;
        }
        return false;
    }
    if (!c) {
        EndMemberAction(r, false);
        return true;
    }
    // The end is weighed only when the clock returns true; on all other frames the action simply
    // goes on being shown.
    if (!AdvanceResultClock(&r.panelFrames, &r.panelStep, ReadClockInput())) return false;
    const ResultEndRule rule = GetMemberEndRule(r.messageCode, c->battleOrder);
    // Only target 0 is looked at for states, as a strike has no other target to show.
    const bool state = r.targets[0] && HasInflicted(r.inflicted, 0, kResultStatusRows);
    const ResultEndInput in{rule, r.panelStep, CountDefinedTargets(r), r.hit[0] != 0 && r.messageCode != kCodeNoReach,
                            state};
    if (ShouldResultActionEnd(in)) {
        EndMemberAction(r, rule == END_NOW_BACK_TO_ITEM);
        return true;
    }
    if (rule == END_AFTER_TARGETS) {
        for (int line = 1; line < kResultLineCount; ++line) gResultLines.text[line][0] = '\0';
    }
    return false;
}

bool StepMonsterClock(MonsterActionResult& r) {
    if (IsJustPerformed(r.panelStep, r.panelFrames)) {
        r.panelStep = 1;
        r.panelFrames = 1;
        ClearResultLines();
        if (r.messageCode == kCodeNothing || !r.actor) {
            // Step 1 and the empty lines are already set above, so putting the frame back to 0
            // completes the same reset that EndMonsterAction makes.
            r.panelFrames = 0;
            RunNextBattleAction();
            return true;
        }
        return false;
    }
    if (!AdvanceResultClock(&r.panelFrames, &r.panelStep, ReadClockInput())) return false;
    // The null test comes first because a result may have no action; it then counts as not single.
    const bool single = r.action && IsActionStrikeAtMember(r.action);
    const ResultEndRule rule = GetMonsterEndRule(r.messageCode, r.action != nullptr, single);
    const bool state = r.targets[0] && HasInflicted(r.inflicted, 0, kResultStatusRows);
    const ResultEndInput in{rule, r.panelStep, CountMonsterTargets(r), r.hit != 0 && r.messageCode != kCodeNoReach,
                            state};
    if (ShouldResultActionEnd(in)) {
        EndMonsterAction(r);
        return true;
    }
    if (rule == END_AFTER_TARGETS) {
        for (int line = 1; line < kResultLineCount; ++line) gResultLines.text[line][0] = '\0';
    }
    return false;
}

void RunRoundStep() {
    const uint8_t position = gBattleState.queuePosition;
    // The range test guards the array read; a position past the queue is handled as a member's
    // result.
    if (position < kInitiativeCapacity && gBattleState.queue.isMonster[position]) {
        MonsterActionResult& r = gBattleState.monsterResult;
        // When the clock ends the action it has already called RunNextBattleAction, so the result
        // is not shown on this frame. The member branch below works the same way.
        if (!StepMonsterClock(r)) ShowMonsterResult(r);
        return;
    }
    PartyActionResult& r = gBattleState.partyResult;
    if (r.actor && IsInstrumentInHand(r.actor)) r.actor->battleOrder = ORDER_PLAY_INSTRUMENT;
    if (!StepMemberClock(r)) ShowMemberResult(r);
}

// Runs every frame and hands over each line that is up, not only new ones. The heights are
// computed as in DrawActionResultPanel, because RecordBattleTextLine tells the lines apart by
// their y.
void RecordLines() {
    const int32_t panelY = gExploration.panelBackdropY;
    for (int line = 0; line < kResultLineCount; ++line) {
        if (gResultLines.text[line][0] == '\0') continue;
        RecordBattleTextLine(gResultLines.text[line], panelY + kResultLineOffsets[line],
                             std::memcmp(&gResultLines.colour[line], &kResultRed, sizeof(Color)) == 0);
    }
}

}  // namespace

// Without the loaded parchment its nominal width is used, so the text keeps its place. The half is
// a whole number: a width of 301 adds 150.
int32_t GetResultLineCentreX() {
    const SpriteImage* parchment = GetGameScreenPicture(GSP_INFO_FIGHT);
    const int32_t width = parchment ? parchment->texture.width : NominalPictureWidth("viewport-fightinf.png");
    return kResultPanelX + width / 2;
}

void RecordBattleTextLine(const char* text, int32_t y, bool red) {
    if (!text || text[0] == '\0') return;
    const int32_t panelY = gExploration.panelBackdropY;
    const bool victory = gBattleState.phase == PHASE_VICTORY;
    const bool first = IsFirstResultLine(y, panelY);
    // The round heading is added just before the first line of a new round. With 2 announced last
    // and round 3 running, the first line adds "Round 3" and later ones add nothing. Victory lines
    // never add a heading.
    if (first && !victory && gBattleState.round != gBattleLog.lastAnnouncedRound) {
        gBattleLog.lastAnnouncedRound = gBattleState.round;
        AddBattleLogLine(3, "Round %d", gBattleState.round);
    }
    const PartyActionResult& p = gBattleState.partyResult;
    const MonsterActionResult& m = gBattleState.monsterResult;
    const int key = GetResultLineKey(p.panelStep, p.actor ? p.actor->battleOrder : 0, m.panelStep,
                                     m.action && !IsActionStrikeAtMember(m.action));
    LogBattleTextLine(text, GetResultLineBand(y, panelY), key, GetResultLineKind(victory, first, red));
}

void DrawBattleText(const Font& font, const char* text, int32_t x, int32_t y, float size, float spacing, Color colour,
                    bool centred) {
    if (!text || text[0] == '\0') return;
    const Font usable = UsableFont(font);
    // When centred, x is the middle of the text: at x 200 a text 81 wide has a half of 40.5,
    // rounded to 41, and starts at 159.
    if (centred) x -= static_cast<int32_t>(std::lround(MeasureTextEx(usable, text, size, spacing).x / 2.0f));
    DrawTextEx(usable, text, Vector2{static_cast<float>(x), static_cast<float>(y)}, size, spacing, colour);
    // Drawing here also records the text. DrawActionResultPanel therefore calls DrawTextEx itself,
    // as its lines have already been recorded by RecordLines.
    RecordBattleTextLine(text, y, std::memcmp(&colour, &kResultRed, sizeof(Color)) == 0);
}

// Any other phase returns before RecordLines, so texts still standing in the slots are not
// recorded then.
void UpdateActionResultPanel() {
    switch (gBattleState.phase) {
        case PHASE_ROUND: RunRoundStep(); break;
        case PHASE_VICTORY: RunVictoryFrame(); break;
        default: return;
    }
    RecordLines();
}

void DrawActionResultPanel() {
    const int32_t panelY = gExploration.panelBackdropY;
    if (const SpriteImage* parchment = GetGameScreenPicture(GSP_INFO_FIGHT)) {
        DrawSpriteFrame(parchment, kResultPanelX, panelY, WHITE, 0, 0, 0, 0.0f, 1.0f);
    }
    const int phase = gBattleState.phase;
    // While orders are given the group list takes the place of the result lines on the parchment.
    if (phase == PHASE_ORDERS) {
        RunBattleGroupList();
        return;
    }
    if (phase != PHASE_ROUND && phase != PHASE_VICTORY) return;
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    const float size = static_cast<float>(GameFontSize(FONT_5X7));
    const int32_t x = GetResultLineCentreX();
    for (int line = 0; line < kResultLineCount; ++line) {
        const char* text = gResultLines.text[line];
        if (text[0] == '\0') continue;
        const int32_t width = static_cast<int32_t>(std::lround(MeasureTextEx(font, text, size, 1.0f).x / 2.0f));
        DrawTextEx(font, text, Vector2{static_cast<float>(x - width), static_cast<float>(panelY + kResultLineOffsets[line])},
                   size, 1.0f, gResultLines.colour[line]);
    }
}

// Updating first lets the lines written on this frame be drawn on the same frame.
void RunActionResultPanel() {
    UpdateActionResultPanel();
    DrawActionResultPanel();
}
