// Traps: a failed pick springs the lock's trap, which casts its spell on the party and shows what happened.
#include "exploration/traps.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "assets/anim_player.h"
#include "assets/fonts.h"
#include "audio/sound.h"
#include "content/game_types.h"
#include "content/spells.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/settings.h"
#include "exploration/event_panel.h"
#include "exploration/exploration_state.h"
#include "party/party.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/window_frames.h"
#include "world/locks_traps.h"
#include "world/world_state.h"

// Springs a lock's trap and plays out the result. TriggerTrap does all the harm at once: it finds
// the trap and its spell, picks the targets, applies the spell through ApplyTrapToMember and
// stores the messages in gTrap. RunTrapSequence, called once a frame afterwards, only shows what
// has already happened: up to two animations, then the message box until a key or click, after
// which the screen returns to exploration. Both share gTrap, and TriggerTrap clears the previous
// run before it fills it.
TrapState gTrap{};

namespace {

constexpr int kViewX = 110;
constexpr int kViewY = 49;
constexpr int kViewWidth = 420;
constexpr int kViewHeight = 261;
constexpr int kBoxMaxWidth = 412;
// Layout of a spell's effect bytes as read here: six low/high damage pairs in bytes 2 to 13, then
// six triples of kind, chance and strength in bytes 14 to 31.
constexpr int kDamagePairs = 6;
constexpr int kDamageFirstByte = 2;
constexpr int kInflictFirstByte = 14;
constexpr int kInflictTriples = 6;
constexpr int kAfflictionKindsTried = 7;  // the six afflictions, then the dead marker
constexpr const char* kTitle = "Trap triggered!";
constexpr const char* kHint = "(click to continue)";

const SoundSlot* gTrapSoundAsked = nullptr;

// The slot is remembered even with effects switched off. A null slot leaves the earlier one in
// place.
void AskTrapSound(SoundSlot* slot) {
    if (!slot) return;
    gTrapSoundAsked = slot;
    if (gSettings.effectsOn) PlaySoundSlot(slot, true);
}

// An empty name marks a party slot without a character.
bool IsAlive(const Character* c) { return c && c->name[0] != '\0' && !c->deadMarker; }

// The value wraps to a byte before the cap applies: 60 * 2 = 120 gives 100, but 60 * 5 = 300 wraps
// to 44.
int CutToByteCapped(int value) { return std::min(value & 0xFF, 100); }

// Death is checked first because it hides the rest; a killing hit carries no affliction anyway.
void DescribeHit(const Character& member, const TrapHit& hit) {
    if (hit.killed) {
        AddTrapMessage("%s takes %d damage and dies!", member.name, hit.damage);
    } else if (hit.affliction >= 0 && hit.damage >= 1) {
        AddTrapMessage("%s takes %d damage and is %s!", member.name, hit.damage, GetAfflictionName(hit.affliction));
    } else if (hit.damage >= 1) {
        AddTrapMessage("%s takes %d damage.", member.name, hit.damage);
    } else if (hit.affliction >= 0) {
        AddTrapMessage("%s is %s!", member.name, GetAfflictionName(hit.affliction));
    }
}

// Fonts of the box by the Info Window Font setting: small, medium or large.
GameFontId LineFontId() {
    switch (gSettings.infoWindowFont) {
        case 0: return FONT_3X6;
        case 2: return FONT_7X12;
        default: return FONT_5X7;
    }
}

// The title stops at the medium font even when the lines use the large one.
GameFontId TitleFontId() { return gSettings.infoWindowFont == 0 ? FONT_3X6 : FONT_5X7; }

void EndSequence() {
    gTrap.boxReady = 0;
    gTrap.active = 0;
    gTrap.trap = nullptr;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
}

void DrawCentred(const Font& font, const char* text, int centreX, int top, int size, float spacing, Color colour) {
    const float w = MeasureTextEx(font, text, static_cast<float>(size), spacing).x;
    // Half the width is rounded, so a text 45 wide centred on 320 starts at 297.
    const int x = centreX - static_cast<int>(std::lround(w / 2.0f));
    DrawTextEx(font, text, Vector2{static_cast<float>(x), static_cast<float>(top)}, static_cast<float>(size), spacing,
               colour);
}

}  // namespace

const SoundSlot* GetTrapSoundAsked() { return gTrapSoundAsked; }
void ResetTrapSoundAsked() { gTrapSoundAsked = nullptr; }

// Difficulty 0 to 9 gives level 1, 37 gives 4, and everything from 80 up gives 9.
int TrapPowerLevel(uint8_t difficulty) { return std::min(difficulty / 10, 8) + 1; }

const char* GetAfflictionName(int kind) {
    static constexpr const char* kNames[kAfflictionCount] = {"poisoned", "put to sleep", "paralyzed",
                                                             "frightened", "blinded", "driven insane"};
    // Kinds outside the table, such as the dead marker ApplyTrapToMember tries last, get the
    // general word.
    return kind >= 0 && kind < kAfflictionCount ? kNames[kind] : "afflicted";
}

void AddTrapMessage(const char* format, ...) {
    char text[kTrapFormatSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // Passed through "%s" because the finished text may hold a percent sign, for instance from a
    // name. The log takes the text before the box cuts it, and also takes lines the full box
    // drops.
    AddAdventureLogLine(kTrapLogKind, "%s", text);
    if (gTrap.lineCount < 0) gTrap.lineCount = 0;
    if (gTrap.lineCount < kTrapMessageLines) {
        std::snprintf(gTrap.lines[gTrap.lineCount], sizeof gTrap.lines[0], "%.*s", kTrapLineLength, text);
        ++gTrap.lineCount;
    }
}

// Rolls damage first, then looks for one affliction. A null spell or member, a spell without
// effect bytes or a dead member gives an empty result with affliction -1.
bool ApplyTrapToMember(const SpellDef* spell, Character* member, int level, TrapHit* hit) {
    TrapHit result{0, -1, 0, 0};
    if (spell && member && spell->effect && !member->deadMarker) {
        const uint8_t* bytes = spell->effect->bytes;
        for (int p = 0; p < kDamagePairs; ++p) {
            // Both ends grow with the level and wrap to a byte: a pair 3, 8 at level 4 rolls 12 to
            // 32. A pair whose scaled high end is 0 adds nothing.
            const int low = (bytes[kDamageFirstByte + 2 * p] * level) & 0xFF;
            const int high = (bytes[kDamageFirstByte + 2 * p + 1] * level) & 0xFF;
            if (high != 0) result.damage += GetRandomValue(low, high);
        }
        if (result.damage >= 1) {
            member->hitPoints -= result.damage;
            if (member->hitPoints <= 0) {
                member->hitPoints = 0;
                member->deadMarker = 1;
                result.killed = 1;
            }
        }
        // Goes by kind and not by the order of the triples. A failed roll moves on to the next
        // kind, the first success ends the search, and a member killed by the damage is not tried
        // at all.
        for (int kind = 0; kind < kAfflictionKindsTried && !result.killed; ++kind) {
            const uint8_t* triple = nullptr;
            for (int t = 0; t < kInflictTriples && !triple; ++t) {
                const uint8_t* candidate = bytes + kInflictFirstByte + 3 * t;
                // Only the first usable triple of a kind counts. The chance is read as signed, so
                // 0 and bytes from 128 up mean no entry.
                if (candidate[0] == kind && static_cast<int8_t>(candidate[1]) > 0) triple = candidate;
            }
            if (!triple) continue;
            const int chance = CutToByteCapped(triple[1] * level);
            // The roll is 1 to 100, so a chance of 100 always takes.
            if (chance == 0 || GetRandomValue(1, 100) > chance) continue;
            const int strength = CutToByteCapped(triple[2] * level);
            uint8_t& slot = kind < kAfflictionCount ? member->afflictions[kind] : member->deadMarker;
            // Strength adds to what the member already has, up to 100: 70 and 45 give 100.
            slot = static_cast<uint8_t>(std::min(slot + strength, 100));
            result.affliction = kind;
            break;
        }
        result.affected = result.damage > 0 || result.affliction >= 0;
    }
    if (hit) *hit = result;
    return result.affected != 0;
}

void TriggerTrap(LockRecord* lock) {
    // The old sequence is cleared before the lookup, so a lock without a trap leaves nothing to
    // play.
    gTrap.active = 0;
    gTrap.trap = nullptr;
    gTrap.mirror = 0;
    gTrap.boxReady = 0;
    gTrap.lineCount = 0;
    TrapRecord* trap = lock && lock->trap > 0 ? FindTrapById(lock->trap) : nullptr;
    if (!trap) {
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        return;
    }
    AddTrapMessage("You triggered %s trap!", trap->name);
    const SpellDef* spell = FindSpellDef(trap->spell & 0xFF);
    if (spell) {
        const int level = TrapPowerLevel(lock->difficulty);
        Character* targets[kPartySize] = {};
        int count = 0;
        int positions[kPartySize] = {};
        for (int i = 0; i < kPartySize; ++i) {
            if (IsAlive(gParty.members[i])) {
                // Living members are packed to the front of targets while positions keeps their
                // party index: with members 0, 2 and 3 alive it holds 0, 2, 3.
                positions[count] = i;
                targets[count++] = gParty.members[i];
            }
        }
        // Scope 1 strikes one living member at random. Other scopes strike all the living and
        // leave the animation unmirrored.
        if (count > 0 && GetSpellDefTargetScope(spell) == 1) {
            const int pick = GetRandomValue(0, count - 1);
            // Mirroring follows the victim's place in the party, not in the packed list: even
            // indexes mirror, odd ones do not.
            gTrap.mirror = positions[pick] % 2 == 0 ? 1 : 0;
            targets[0] = targets[pick];
            count = 1;
        }
        if (count == 0) {
            AddTrapMessage("...but no one is harmed.");
        } else {
            bool anyone = false;
            for (int i = 0; i < count; ++i) {
                TrapHit hit{};
                if (ApplyTrapToMember(spell, targets[i], level, &hit)) {
                    anyone = true;
                    DescribeHit(*targets[i], hit);
                }
            }
            if (!anyone) AddTrapMessage("...but no one is harmed.");
        }
    }
    // The spell's own sound comes first; the trap's fallback serves a missing spell or one without
    // a sound.
    if (spell && spell->castSound >= 1) {
        AskTrapSound(FindSoundSlot(spell->castSound));
    } else {
        AskTrapSound(trap->fallbackSound);
    }
    gTrap.trap = trap;
    gTrap.active = 1;
    // Started here so that RunTrapSequence finds it running. Without it, nothing in the sequence
    // starts the second animation either.
    if (trap->effect) StartSpriteAnimPlayer(trap->effect, nullptr);
}

void RunTrapSequence() {
    TrapRecord* trap = gTrap.trap;
    if (!trap) {
        gTrap.active = 0;
        gTrap.boxReady = 0;
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        return;
    }
    const bool mirrored = gTrap.mirror != 0;
    if (trap->effect && trap->effect->running) {
        UpdateSpriteAnimPlayer(trap->effect);
        DrawSpriteAnimPlayer(trap->effect, kViewX, kViewY, 1.0f, kAnchorTopLeft, mirrored);
        // The second animation starts in the frame the first ends; otherwise the next frame would
        // find neither running and put up the box.
        if (!trap->effect->running && trap->secondEffect) {
            StartSpriteAnimPlayer(trap->secondEffect, nullptr);
            AskTrapSound(trap->secondSound);
        }
    } else if (trap->secondEffect && trap->secondEffect->running) {
        UpdateSpriteAnimPlayer(trap->secondEffect);
        DrawSpriteAnimPlayer(trap->secondEffect, kViewX, kViewY, 1.0f, kAnchorTopLeft, mirrored);
    } else {
        gTrap.boxReady = 1;
    }
    // Once set, boxReady stays set until the sequence ends, so the box is drawn every frame. Input
    // counts from its first frame.
    if (!gTrap.boxReady) return;
    DrawTrapMessageBox();
    if (IsMouseButtonPressed(MOUSE_BUTTON_LEFT) || IsKeyPressed(KEY_SPACE) || IsKeyPressed(KEY_ENTER) ||
        IsKeyPressed(KEY_ESCAPE) || IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN)) {
        // The Escape that ends the box must not open the pause menu when it is released.
        if (IsKeyPressed(KEY_ESCAPE)) gEscapeLatch = true;
        EndSequence();
    }
}

TrapBoxRect LayoutTrapBox(float widest, int titleSize, int lineSize, int lines) {
    TrapBoxRect r{};
    const int w = static_cast<int>(widest);
    // A widest text of 200.7 is cut to 200 and gives a box 248 wide; texts under 43 share a width
    // of 90.
    r.width = w < 43 ? 90 : w + 48;
    r.width = std::min(r.width, kBoxMaxWidth);
    // Must agree with the line positions in DrawTrapMessageBox. Title and lines of size 7 with
    // three lines give 7 + 7 + 33 + 24 = 71, so a height of 81.
    int h = lineSize + titleSize + (lineSize + 4) * lines + 24;
    if (h < 56) h = 55;
    r.height = h + 10;
    r.x = kViewX + (kViewWidth - r.width) / 2;
    // A box too tall for the view starts at the view's top instead of above it.
    r.y = kViewHeight - r.height < -1 ? kViewY : kViewY + (kViewHeight - r.height) / 2;
    return r;
}

// Has to use the same fonts, sizes and spacing as DrawTrapMessageBox, or the text would not fit
// the box laid out from it.
float MeasureTrapBoxWidest(const Font& titleFont, int titleSize, const Font& lineFont, int lineSize,
                           float lineSpacing) {
    float widest = MeasureTextEx(titleFont, kTitle, static_cast<float>(titleSize), 1.0f).x;
    const int count = std::clamp(gTrap.lineCount, 0, kTrapMessageLines);
    for (int i = 0; i < count; ++i) {
        widest = std::max(widest, MeasureTextEx(lineFont, gTrap.lines[i], static_cast<float>(lineSize), lineSpacing).x);
    }
    return std::max(widest, MeasureTextEx(lineFont, kHint, static_cast<float>(lineSize), lineSpacing).x);
}

void DrawTrapMessageBox() {
    const GameFontId titleId = TitleFontId();
    const GameFontId lineId = LineFontId();
    const Font titleFont = UsableFont(GetGameFont(titleId));
    const Font lineFont = UsableFont(GetGameFont(lineId));
    const int t = GameFontSize(titleId);
    const int c = GameFontSize(lineId);
    const float spacing = gSettings.infoWindowFont == 2 ? 2.0f : 1.0f;
    const int lines = std::clamp(gTrap.lineCount, 0, kTrapMessageLines);
    const TrapBoxRect r = LayoutTrapBox(MeasureTrapBoxWidest(titleFont, t, lineFont, c, spacing), t, c, lines);
    DrawInfoWindowFrame(r.x, r.y, r.width, r.height);
    const int centreX = r.x + r.width / 2;
    const float titleHeight = MeasureTextEx(titleFont, kTitle, static_cast<float>(t), 1.0f).y;
    const int titleTop = r.y + (t + 16) / 2 + 2 - static_cast<int>(std::lround(titleHeight / 2.0f));
    DrawCentred(titleFont, kTitle, centreX, titleTop, t, 1.0f, kInfoTextColour);
    // The hint takes the row after the last message, which leaves 18 pixels below it in a box of
    // computed height.
    const int firstLine = r.y + t + 16;
    for (int i = 0; i < lines; ++i) {
        DrawCentred(lineFont, gTrap.lines[i], centreX, firstLine + i * (c + 4), c, spacing, kInfoTextColour);
    }
    DrawCentred(lineFont, kHint, centreX, firstLine + lines * (c + 4), c, spacing, kHintTextColour);
}
