// The lock-picking screen: pins turned in time with a light, then the open button.
#include "exploration/lock_picking.h"

#include <algorithm>

#include "assets/sprite.h"
#include "content/game_types.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/random_rolls.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "core/view_camera.h"
#include "exploration/exploration_state.h"
#include "exploration/game_hud.h"
#include "exploration/game_screen_assets.h"
#include "exploration/traps.h"
#include "audio/sound.h"
#include "party/party.h"
#include "party/party_queries.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "view/view2d.h"
#include "view/view3d.h"
#include "view/view3d_camera.h"
#include "world/locks_traps.h"
#include "world/world_state.h"

// Runs the lock-picking screen: StartLockPicking fills this shared state with random target
// symbols and the odds of the light, and RunLockPickingScreen then steps and draws it once per
// frame. In a frame the light advances first, then the pin and open presses are judged against it
// by StepLockPin. The outcome is a turned pin, nothing, an opened lock or a failure, and a failure
// on a trapped lock goes on to the trap. Mouse, keys and pad all end up as button states, and the
// busy flag makes one press count once.
LockPickingState gLockPicking{};

namespace {

constexpr int kViewX = 110;
constexpr int kViewY = 49;
constexpr int kViewHalfWidth = 210;
constexpr int kViewHalfHeight = 130;
constexpr const char* kPanelEntry = "lockpick-base.png";
constexpr int kSelectLatchFrames = 14;

constexpr const LockPinPlace (&kPinPlaces)[kLockPinSlots] = kLockPinPlaces;
constexpr int kLightX = kLockLightX, kLightY = kLockLightY;
constexpr int kOpenX = kLockOpenX, kOpenY = kLockOpenY;
constexpr int kOpenGlyphX = 74, kOpenGlyphY = 33;

int gSoundAsked = 0;

void AskSound(int id) {
    // The id is recorded even with effects switched off, so GetLockSoundAsked reports the last
    // request and not what was heard.
    gSoundAsked = id;
    if (gSettings.effectsOn) PlaySoundSlot(FindSoundSlot(id), true);
}

// Hides every target of the lock's pins.
void HideAllTargets(LockPickingState& s) {
    for (int i = 0; i < kLockPinSlots; ++i) s.shown[i] = 0;
}

// Hides k distinct pins among those shown: a partial shuffle of the shown pins, the first k taken.
void HideSomeTargets(LockPickingState& s, int k) {
    uint8_t list[kLockPinSlots];
    int n = 0;
    for (int i = 0; i < s.pinCount; ++i) {
        if (s.shown[i]) list[n++] = static_cast<uint8_t>(i);
    }
    k = std::min(k, n);
    for (int i = 0; i < k; ++i) {
        const int j = i + RandomBelow(n - i);
        std::swap(list[i], list[j]);
        s.shown[list[i]] = 0;
    }
}

bool PadOrKeys() { return gInput.device != INPUT_MOUSE_KEYBOARD && !gInput.cursor.active; }

// The panel picture's size, or its nominal size while it is missing.
bool HasPanelPicture() {
    // The size checks let a picture that failed to load fall back to the nominal size, so the
    // panel and all that is placed relative to it keep their layout.
    const SpriteImage* base = GetGameScreenPicture(GSP_LOCK_BASE);
    return base && base->texture.id != 0 && base->texture.width > 0 && base->texture.height > 0;
}

int PanelWidth() {
    return HasPanelPicture() ? GetGameScreenPicture(GSP_LOCK_BASE)->texture.width : NominalPictureWidth(kPanelEntry);
}

int PanelHeight() {
    return HasPanelPicture() ? GetGameScreenPicture(GSP_LOCK_BASE)->texture.height : NominalPictureHeight(kPanelEntry);
}

// Each pin has a separate button per symbol, so after a turn the next frame works with another
// button object. A symbol out of range uses button 0 instead of indexing past the row.
UiButton* PinButton(const LockPickingState& s, int pin) {
    const int symbol = s.current[pin] < kLockSymbolCount ? s.current[pin] : 0;
    return gGameButtons.lockPins[pin][symbol];
}

bool LeavePressed() {
    return IsKeyPressed(KEY_ESCAPE) || IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
}

void DrawViewBehind() {
    if (gViewCamera.is3D) {
        DrawDungeonView3DTargets(WHITE);
    } else {
        DrawDungeonView2D();
    }
}

// Next wins when both directions are held. A selection outside the pins counts as pin 0. Adding
// count before the modulo keeps the step back from going negative: with 6 pins, pin 0 goes to (0 +
// 5) % 6 = 5.
void SelectPins() {
    LockPickingState& s = gLockPicking;
    if (s.pinCount == 0) return;
    int32_t* shoulder = gInput.shoulderLatches;
    const bool next = FireLatchRepeat(shoulder[2], IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_1)) ||
                      FireLatchRepeat(gInput.keyboardLatch, IsKeyDown(KEY_RIGHT) || IsKeyDown(KEY_D));
    const bool previous =
        !next && (FireLatchRepeat(shoulder[0], IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_TRIGGER_1)) ||
                  FireLatchRepeat(gInput.keyboardLatch, IsKeyDown(KEY_LEFT) || IsKeyDown(KEY_A)));
    const int count = s.pinCount;
    const int selected = s.selectedPin < count ? s.selectedPin : 0;
    if (next) s.selectedPin = static_cast<uint8_t>((selected + 1) % count);
    if (previous) s.selectedPin = static_cast<uint8_t>((selected + count - 1) % count);
}

}  // namespace

int GetLockSoundAsked() { return gSoundAsked; }
void ResetLockSoundAsked() { gSoundAsked = 0; }

// Centres the panel on x = 110 + 210 = 320, so a panel 200 wide starts at 220.
int LockPanelX(int panelWidth) { return kViewX + kViewHalfWidth - panelWidth / 2; }
int LockPanelY(int panelHeight) { return kViewY + kViewHalfHeight - panelHeight / 2; }

// Resets the whole state, then sets the pins and the three weights of the light. The weights need
// not add up to 100, because DrawLockIndicator draws against their sum. A null lock gives no pins
// and the default weights.
void SetUpLockPicking(LockPickingState& s, LockRecord* lock, uint8_t best, int dexterity) {
    s = LockPickingState{};
    s.lock = lock;
    s.selectedPin = kNoSelectedPin;
    // Content may carry any byte: more than six pins would overrun the per-pin arrays.
    s.pinCount = lock ? std::min<uint8_t>(lock->pins, kLockPinSlots) : 0;
    for (int i = 0; i < kLockPinSlots; ++i) {
        const bool real = i < s.pinCount;
        s.target[i] = real ? static_cast<uint8_t>(RandomBelow(kLockSymbolCount)) : kNoLockTarget;
        // Pins start at symbol 0, so a pin whose target is also 0 is right from the start.
        s.current[i] = 0;
        s.shown[i] = real ? 1 : 0;
    }
    s.fail = 15;
    s.neutral = 30;
    s.success = 50;
    if (!lock) return;
    const int d = lock->difficulty;
    // A lock with a key item and difficulty 201 or more cannot be picked: with these weights the
    // light is always the failing one, and no target is shown.
    if (lock->keyItem > 0 && d >= 201) {
        HideAllTargets(s);
        s.fail = 100;
        s.neutral = 0;
        s.success = 0;
    } else {
        // Half the skill, rounded up, plus Dexterity is held against the difficulty. A Dexterity
        // of -1, meaning no picker, counts as 0. An exact match keeps the weights 15, 30 and 50
        // and all targets shown.
        const int half = (best + 1) / 2;
        const int value = static_cast<uint8_t>(half + std::max(dexterity, 0));
        if (value > d) {
            // A lead of 20 gives neutral 20, fail 10 and success 60. Beyond 50 only fail and
            // success are set, and neutral stays at 30.
            const int diff = value - d;
            if (diff <= 50) {
                s.neutral = static_cast<uint8_t>((diff + 1) / 2 + 10);
                s.fail = static_cast<uint8_t>(15 - (diff + 2) / 4);
                s.success = static_cast<uint8_t>(50 + (diff + 1) / 2);
            } else {
                s.fail = 5;
                s.success = 75;
            }
        } else if (value < d) {
            const int diff = d - value;
            if (diff <= 50) {
                // Hides 2 percent of the pins per missing point, rounded up: 20 points short on 5
                // pins gives (200 + 99) / 100 = 2 hidden. From 46 points on, all are hidden.
                if (2 * diff < 91) {
                    HideSomeTargets(s, (s.pinCount * 2 * diff + 99) / 100);
                } else {
                    HideAllTargets(s);
                }
                s.neutral = static_cast<uint8_t>((diff + 1) / 2 + 10);
                s.fail = static_cast<uint8_t>(50 + (diff + 1) / 2);
                s.success = static_cast<uint8_t>(15 - (diff + 2) / 4);
            } else {
                HideAllTargets(s);
                s.fail = 75;
                s.success = 5;
            }
        }
    }
    // Without any skill, all but one point of success moves to fail and the sum stays the same:
    // 10/20/60 becomes 69/20/1. The test for success of at least 2 also leaves the unpickable lock
    // alone, whose fail must stay exactly 100.
    if (best == 0 && d >= 10 && s.success >= 2) {
        s.fail = static_cast<uint8_t>(s.fail + s.success - 1);
        s.success = 1;
    }
}

void StartLockPicking(LockRecord* lock) {
    const uint8_t best = GetBestPhysicalSkill(SKILL_LOCKS_TRAPS);
    const int picker = FindBestLockpickerIndex();
    // Stays -1 when no party member can be found as picker; SetUpLockPicking then adds nothing for
    // Dexterity.
    int dexterity = -1;
    if (picker >= 0 && picker < kPartySize && gParty.members[picker]) {
        dexterity = gParty.members[picker]->attributes[ATTR_DEXTERITY];
    }
    SetUpLockPicking(gLockPicking, lock, best, dexterity);
}

uint8_t DrawLockIndicator(const LockPickingState& s) {
    if (s.fail == 100) return LOCK_LIGHT_FAIL;
    const int total = s.fail + s.neutral + s.success;
    // Returns before the roll so that RandomBelow is not asked for a range of zero.
    if (total == 0) return LOCK_LIGHT_FAIL;
    // With weights 15/30/50, r runs from 0 to 94: 0 to 14 fail, 15 to 44 are neutral and 45 to 94
    // succeed.
    const int r = RandomBelow(total);
    if (r < s.fail) return LOCK_LIGHT_FAIL;
    if (r < s.fail + s.neutral) return LOCK_LIGHT_NEUTRAL;
    return LOCK_LIGHT_SUCCESS;
}

void RollLockIndicator(LockPickingState& s) {
    s.indicatorCounter = static_cast<uint8_t>(s.indicatorCounter + 1);
    // The light holds its state until the counter reaches kLockIndicatorFrames. A new draw may
    // give the same light again.
    if (s.indicatorCounter < kLockIndicatorFrames) return;
    s.indicatorCounter = 0;
    s.indicator = DrawLockIndicator(s);
}

// Hidden targets are compared too; hiding a target only takes away the player's view of it.
bool AreLockPinsRight(const LockPickingState& s) {
    for (int i = 0; i < s.pinCount; ++i) {
        if (s.current[i] != s.target[i]) return false;
    }
    return true;
}

// Judges one pin's button and the open button against the current light. It sets a press it has
// used back to normal, so the caller must store both button states again. The pin press is checked
// first.
LockStepOutcome StepLockPin(LockPickingState& s, int pin, uint8_t& pinButton, uint8_t& openButton,
                            bool leftMouseUp) {
    if (pinButton == BUTTON_PRESSED && !s.busy) {
        s.busy = 1;
        pinButton = BUTTON_NORMAL;
        // Only the success light turns the pin, by one symbol and back to 0 after the last. A
        // neutral light uses up the press without effect.
        if (s.indicator == LOCK_LIGHT_SUCCESS) {
            s.current[pin] = static_cast<uint8_t>((s.current[pin] + 1) % kLockSymbolCount);
        } else if (s.indicator == LOCK_LIGHT_FAIL) {
            return LOCK_STEP_FAIL;
        }
        return LOCK_STEP_NONE;
    }
    if (!s.busy && openButton == BUTTON_PRESSED) {
        s.busy = 1;
        openButton = BUTTON_NORMAL;
        // Wrong pins fail under any light, and the fail light fails even with right pins. Right
        // pins under a neutral light do nothing, so the player may press again.
        if (s.indicator != LOCK_LIGHT_FAIL && AreLockPinsRight(s)) {
            return s.indicator == LOCK_LIGHT_SUCCESS ? LOCK_STEP_OPEN : LOCK_STEP_NONE;
        }
        return LOCK_STEP_FAIL;
    }
    // Busy ends in a later call, once the left button is up, so a held mouse button cannot act
    // twice. With keys or pad the mouse button is normally up already, and the next call clears
    // it.
    if (s.busy && leftMouseUp) s.busy = 0;
    return LOCK_STEP_NONE;
}

void OpenPickedLock(LockPickingState& s) {
    AskSound(kLockOpenSound);
    if (s.lock) s.lock->unlocked = 1;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    ShowStatusToast(kLockToastFrames, "Success!");
    AddAdventureLogLine(kLockLogKind, "Picked a lock.");
    s.busy = 0;
}

void FailLockPicking(LockPickingState& s) {
    AskSound(kLockFailSound);
    ShowStatusToast(kLockToastFrames, "!! FAILED !!");
    AddAdventureLogLine(kLockLogKind, "Failed to pick a lock.");
    // On a trapped lock the screen is not changed here; TriggerTrap takes over. Without a trap the
    // party goes straight back to exploration.
    if (s.lock && s.lock->trap > 0) {
        TriggerTrap(s.lock);
    } else {
        gWorld.inGameScreen = SCREEN_EXPLORATION;
    }
    s.busy = 0;
}

void UpdateLockPicking() {
    LockPickingState& s = gLockPicking;
    const int px = LockPanelX(PanelWidth());
    const int py = LockPanelY(PanelHeight());
    DrawSpriteFrame(GetGameScreenPicture(GSP_LOCK_BASE), px, py, WHITE, 0, 0, 0, 0.0f, 1.0f);
    UiButton* open = gGameButtons.unlock;
    if (open) {
        open->x = px + kOpenX;
        open->y = py + kOpenY;
        // Updated before the pin loop, so that a click on the open button reaches StepLockPin in
        // the same frame.
        UpdateUiButton(open);
    }
    const bool keys = PadOrKeys();
    if (keys && s.selectedPin == kNoSelectedPin && s.pinCount > 0) s.selectedPin = 0;
    const bool openKey = IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) || IsKeyPressed(KEY_ENTER) ||
                         IsKeyPressed(KEY_KP_ENTER);
    const bool pinKey = IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_UP) || IsKeyPressed(KEY_SPACE);
    const bool leftUp = IsMouseButtonUp(MOUSE_BUTTON_LEFT);
    for (int i = 0; i < s.pinCount; ++i) {
        UiButton* b = PinButton(s, i);
        if (!b) continue;
        b->x = px + kPinPlaces[i].buttonX;
        b->y = py + kPinPlaces[i].buttonY;
        // While a press is being held the pin buttons are not updated, so it is not read again as
        // a new one.
        if (!s.busy) UpdateUiButton(b);
        if (keys) {
            // Keys and pad overwrite the state from the pointer: the selected pin looks hovered,
            // and pinKey presses that pin alone.
            b->state = i == s.selectedPin ? BUTTON_HOVER : BUTTON_NORMAL;
            if (open && openKey) open->state = BUTTON_PRESSED;
            if (i == s.selectedPin && pinKey) b->state = BUTTON_PRESSED;
        }
        // Drawn before StepLockPin, which sets a used press back to normal; otherwise the pressed
        // picture would not be seen.
        DrawUiButton(b, 255, 0);
        uint8_t openState = open ? open->state : static_cast<uint8_t>(BUTTON_NORMAL);
        const LockStepOutcome outcome = StepLockPin(s, i, b->state, openState, leftUp);
        if (open) open->state = openState;
        if (outcome == LOCK_STEP_OPEN) {
            OpenPickedLock(s);
            // The lock is settled, so the remaining pins must not be stepped, or a second outcome
            // could follow in the same frame.
            break;
        }
        if (outcome == LOCK_STEP_FAIL) {
            FailLockPicking(s);
            break;
        }
    }
    const SpriteImage* targets = GetGameScreenPicture(GSP_LOCK_SYMBOLS_2);
    for (int i = 0; i < s.pinCount; ++i) {
        // A hidden target, or one outside the symbols, shows the hidden frame.
        const int frame = s.shown[i] && s.target[i] < kLockSymbolCount ? s.target[i] : kLockHiddenFrame;
        DrawSpriteFrame(targets, px + kPinPlaces[i].targetX, py + kPinPlaces[i].targetY, WHITE, frame, 0, 0, 0.0f,
                        1.0f);
    }
    DrawSpriteFrame(GetGameScreenPicture(GSP_LOCK_LIGHTS), px + kLightX, py + kLightY, WHITE, s.indicator, 0, 0,
                    0.0f, 1.0f);
    if (open) DrawUiButton(open, 255, 0);
    if (gInput.device == INPUT_GAMEPAD && !gInput.cursor.active) {
        DrawPadGlyphFaceDown(px + kOpenGlyphX, py + kOpenGlyphY,
                             IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) ? 1 : 0);
        if (s.selectedPin < s.pinCount) {
            const int bx = px + kPinPlaces[s.selectedPin].buttonX;
            const int by = py + kPinPlaces[s.selectedPin].buttonY;
            DrawPadGlyphLeftBumper(bx - 11, by - 16, IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_TRIGGER_1) ? 1 : 0);
            DrawPadGlyphRightBumper(bx + 13, by - 16,
                                    IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_1) ? 1 : 0);
            DrawPadGlyphFaceUp(bx, by + 16, IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_UP) ? 1 : 0);
        }
    }
}

void RunLockPickingScreen() {
    // The 3D view is rendered before the screen target is opened; DrawViewBehind then only draws
    // the finished targets into it.
    if (gViewCamera.is3D) {
        AimViewCamera(0.0f, 0.0f);  // an idle camera snaps to the party's cell first
        RenderDungeonView3D();
    }
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawViewBehind();
    DrawGameHud();
    DrawPartyPanel();
    RollLockIndicator(gLockPicking);
    // Read once before the update, so a trap set off in this frame starts its sequence in the next
    // one. While it runs, pins, selection and leaving are all skipped.
    const bool trap = gTrap.active != 0;
    if (trap) {
        RunTrapSequence();
    } else {
        UpdateLockPicking();
    }
    if (!trap && PadOrKeys()) SelectPins();
    // The screen is checked again because opening or failing the lock in this frame may already
    // have left it. Clearing busy and the open button keeps a half-finished press from carrying
    // over.
    if (!trap && gWorld.inGameScreen == SCREEN_LOCKPICK && LeavePressed()) {
        gLockPicking.busy = 0;
        if (gGameButtons.unlock) gGameButtons.unlock->state = BUTTON_NORMAL;
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        // The Escape that left must not open the pause menu when it is released.
        gEscapeLatch = true;
    }
    if (gInput.device == INPUT_MOUSE_KEYBOARD || gInput.cursor.active) DrawGamePointer();
    PresentScreenFrame();
}
